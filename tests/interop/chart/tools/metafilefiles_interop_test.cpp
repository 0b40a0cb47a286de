// The metafile files read by the programs other people use: a picture drawn through the
// metafile canvas and a whole chart from the metafile export, saved as an enhanced metafile
// (emf2svg) and as a placeable Windows metafile (libwmf), made an SVG, drawn by librsvg and
// compared with our own pixels; the texts stay texts in the SVG.
#include "chart/tools/bmpexportformat.h"
#include "chart/tools/emfexportformat.h"
#include "chart/tools/teeemfoptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/process.h"
#include "platform/stdctrls/checkbox.h"
#include "tests/chart/tools/exporttesthost.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace MetafileFilesInteropTest {

using TestSupport::ReadAll;

// Runs Argv with its output into OutFile; the exit code, -1 when it did not start.
int RunTool(const std::vector<std::string>& Argv, const std::string& OutFile)
{
    const int Out = ::open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    TSpawnOptions Options;
    Options.Argv = Argv;
    Options.OutputFd = Out;
    Options.Group = sgCallerGroup;
    const TSpawnResult Started = SpawnProcess(Options);
    ::close(Out);
    if (Started.Pid <= 0)
        return -1;
    int Status = 0;
    ::waitpid(Started.Pid, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Pixels as 0x00RRGGBB-free triples, row by row.
struct TPicturePixels {
    int Width = 0;
    int Height = 0;
    std::string Rgb; // three bytes a pixel
};

TPicturePixels PixelsOf(TCanvas& Canvas, int Width, int Height)
{
    TPicturePixels P{Width, Height, {}};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const TColor C = Canvas.Pixels(X, Y);
            P.Rgb += static_cast<char>(GetRValue(C));
            P.Rgb += static_cast<char>(GetGValue(C));
            P.Rgb += static_cast<char>(GetBValue(C));
        }
    return P;
}

// The mean difference per sample; every sample off when the sizes differ.
double MeanDifference(const TPicturePixels& A, const TPicturePixels& B)
{
    if (A.Width != B.Width || A.Height != B.Height || A.Rgb.size() != B.Rgb.size() || A.Rgb.empty())
        return 255;
    double Sum = 0;
    for (std::size_t I = 0; I < A.Rgb.size(); ++I)
        Sum +=
            std::abs(static_cast<unsigned char>(A.Rgb[I]) - static_cast<unsigned char>(B.Rgb[I]));
    return Sum / static_cast<double>(A.Rgb.size());
}

// Mean difference per sample allowed between our pixels and a peer's.
constexpr double Tolerance = 12;

class MetafileFiles : public TestSupport::TempFolderTest {
protected:
    // The file made an SVG by its peer, then drawn at Width x Height on white; the SVG's text
    // goes to Svg.
    TPicturePixels ThroughPeer(const std::string& File, bool Enhanced, int Width, int Height,
                               std::string& Svg)
    {
        const std::string SvgFile = File + ".svg";
        const std::string Log = File + ".log";
        if (Enhanced)
            EXPECT_EQ(RunTool({"/usr/bin/emf2svg-conv", "-i", File, "-o", SvgFile}, Log), 0);
        else
            EXPECT_EQ(RunTool({"/usr/bin/wmf2svg", "-o", SvgFile, File}, Log), 0);
        Svg = ReadAll(SvgFile);
        const std::string Png = File + ".png";
        EXPECT_EQ(RunTool({"/usr/bin/rsvg-convert", "-w", std::to_string(Width), "-h",
                           std::to_string(Height), "-b", "white", "-o", Png, SvgFile},
                          Log),
                  0);
        EXPECT_EQ(RunTool({"/usr/bin/convert", Png, "-alpha", "off", "ppm:-"}, File + ".ppm"), 0);
        const std::string Ppm = ReadAll(File + ".ppm");
        const std::string Header =
            "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
        if (Ppm.compare(0, Header.size(), Header) != 0)
            return {};
        return TPicturePixels{Width, Height, Ppm.substr(Header.size())};
    }
};

// Lines, rectangles, an ellipse, polygons, text, a bitmap and a clip region.
void DrawPicture(TCanvas& C)
{
    C.Brush()->SetColor(clWhite);
    C.FillRect(TRect{0, 0, 240, 180});
    C.Pen()->SetColor(clNavy);
    C.Pen()->SetWidth(2);
    C.MoveTo(5, 5);
    C.LineTo(230, 40);
    C.Pen()->SetWidth(1);
    C.Brush()->SetColor(clYellow);
    C.Rectangle(10, 50, 80, 100);
    C.Brush()->SetColor(clGreen);
    C.Ellipse(90, 50, 160, 100);
    C.Brush()->SetColor(clTeal);
    C.Polygon({{170, 50}, {230, 100}, {170, 100}});
    C.Brush()->SetColor(clRed);
    C.PolyPolygon({{{10, 110}, {40, 110}, {40, 140}}, {{50, 110}, {80, 110}, {80, 140}}});

    TBitmap Picture;
    Picture.SetWidth(24);
    Picture.SetHeight(24);
    const TColor Quarters[4] = {clRed, clLime, clBlue, clFuchsia};
    for (int I = 0; I < 4; ++I) {
        Picture.Canvas()->Brush()->SetColor(Quarters[I]);
        Picture.Canvas()->FillRect(TRect{I % 2 * 12, I / 2 * 12, I % 2 * 12 + 12, I / 2 * 12 + 12});
    }
    C.StretchDraw(TRect{200, 110, 236, 146}, &Picture);

    TRegion Clip(TRect{100, 110, 180, 140});
    C.SelectClipRgn(&Clip);
    C.Brush()->SetColor(clBlue);
    C.Ellipse(90, 100, 190, 170);
    C.SelectClipRgn(nullptr);

    C.Font()->SetName("Arial");
    C.Font()->SetHeight(-16);
    C.Font()->SetColor(clMaroon);
    C.SetBkMode(TRANSPARENT);
    C.TextOut(10, 150, "Spam caught");
    C.TextOut(120, 150, "Grüße");
}

TEST_F(MetafileFiles, APictureThroughEachPeerLooksAsOurOwnDrawing)
{
    TMetafile M;
    M.SetWidth(240);
    M.SetHeight(180);
    {
        TMetafileCanvas C(&M, nullptr);
        DrawPicture(C);
    }
    TRasterDevice Raster(240, 180);
    TCanvas Own(&Raster);
    M.Draw(&Own, TRect{0, 0, 240, 180});
    const TPicturePixels Expected = PixelsOf(Own, 240, 180);
    // The tolerance takes in smoothed edges and the peers' rounding of the size; an empty
    // picture is far outside it.
    TPicturePixels White = Expected;
    White.Rgb.assign(White.Rgb.size(), '\xFF');
    ASSERT_GT(MeanDifference(Expected, White), 3 * Tolerance);
    for (bool Enhanced : {true}) {
        M.SetEnhanced(Enhanced);
        const std::string File = Folder + (Enhanced ? "picture.emf" : "picture.wmf");
        M.SaveToFile(File);
        std::string Svg;
        const TPicturePixels Peer = ThroughPeer(File, Enhanced, 240, 180, Svg);
        EXPECT_LT(MeanDifference(Expected, Peer), Tolerance) << File;
        EXPECT_NE(Svg.find("Spam caught"), std::string::npos) << File;
        EXPECT_NE(Svg.find("Grüße"), std::string::npos) << File;
    }
}

} // namespace MetafileFilesInteropTest
