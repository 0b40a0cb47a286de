// The metafile files read by the programs other people use: a picture drawn through the
// metafile canvas and a whole chart from the metafile export, saved as an enhanced metafile
// (emf2svg) and as a placeable Windows metafile (libwmf), made an SVG, drawn by librsvg and
// compared with our own pixels; the texts stay texts in the SVG.
#include "chart/tools/bmpexportformat.h"
#include "chart/tools/emfexportformat.h"
#include "chart/tools/teebmpoptions.h"
#include "chart/tools/teeemfoptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "tests/chart/tools/exporttesthost.h"
#include "tests/interop/chart/tools/exportpeers.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace MetafileFilesInteropTest {

using ExportPeers::RunTool;
using ExportPeers::SvgTexts;
using TestSupport::ReadAll;

void WriteAll(const std::string& File, const std::string& Data)
{
    const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(Fd, 0);
    ASSERT_EQ(::write(Fd, Data.data(), Data.size()), static_cast<ssize_t>(Data.size()));
    ::close(Fd);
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

// Colours alike but for a step of rounding in each channel.
bool Near(TColor A, TColor B)
{
    for (int Shift = 0; Shift < 24; Shift += 8)
        if (std::abs(static_cast<int>(A >> Shift & 0xFF) - static_cast<int>(B >> Shift & 0xFF)) > 4)
            return false;
    return true;
}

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
            EXPECT_EQ(RunTool({"/usr/bin/wmf2svg", "--inline", "-o", SvgFile, File}, Log), 0);
        Svg = ReadAll(SvgFile);
        if (!Enhanced) {
            // libwmf writes the file's Windows-1252 text bytes as they are and uses xlink
            // without declaring it: said here, so that librsvg reads the SVG.
            const std::string Declaration = "<?xml version=\"1.0\"";
            if (Svg.compare(0, Declaration.size(), Declaration) == 0)
                Svg.insert(Declaration.size(), " encoding=\"windows-1252\"");
            if (const auto At = Svg.find("<svg "); At != std::string::npos)
                Svg.insert(At + 5, "xmlns:xlink=\"http://www.w3.org/1999/xlink\" ");
            WriteAll(SvgFile, Svg);
        }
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

// A bitmap stretched to 36 x 36 at (200, 110), and a rectangle clipped to (100, 110)-(180, 140).
void DrawClipAndBitmap(TCanvas& C)
{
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
    C.Rectangle(90, 100, 190, 170);
    C.SelectClipRgn(nullptr);
}

// Lines, rectangles, an ellipse, polygons, text, a bitmap and a clip region.
void DrawPicture(TCanvas& C, bool ClipAndBitmap = true)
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

    if (ClipAndBitmap)
        DrawClipAndBitmap(C);

    C.Font()->SetName("Arial");
    C.Font()->SetHeight(-16);
    C.Font()->SetColor(clMaroon);
    C.SetBkMode(TRANSPARENT);
    C.TextOut(10, 150, "Spam caught");
    C.TextOut(120, 150, "Grüße");
}

// The picture recorded, and our own drawing of it.
struct TRecordedPicture {
    TMetafile Metafile;
    TPicturePixels Own;
    explicit TRecordedPicture(bool ClipAndBitmap)
    {
        Metafile.SetWidth(240);
        Metafile.SetHeight(180);
        {
            TMetafileCanvas C(&Metafile, nullptr);
            DrawPicture(C, ClipAndBitmap);
        }
        TRasterDevice Raster(240, 180);
        TCanvas Canvas(&Raster);
        Metafile.Draw(&Canvas, TRect{0, 0, 240, 180});
        Own = PixelsOf(Canvas, 240, 180);
        // The tolerance takes in smoothed edges and the peers' rounding of the size; an empty
        // picture is far outside it.
        TPicturePixels White = Own;
        White.Rgb.assign(White.Rgb.size(), '\xFF');
        EXPECT_GT(MeanDifference(Own, White), 3 * Tolerance);
    }
};

TEST_F(MetafileFiles, AnEnhancedMetafileThroughEmf2svgLooksAsOurOwnDrawing)
{
    TRecordedPicture Picture(true);
    const std::string File = Folder + "picture.emf";
    Picture.Metafile.SaveToFile(File);
    std::string Svg;
    const TPicturePixels Peer = ThroughPeer(File, true, 240, 180, Svg);
    EXPECT_LT(MeanDifference(Picture.Own, Peer), Tolerance);
    const std::string Texts = SvgTexts(Svg);
    EXPECT_NE(Texts.find("Spam caught"), std::string::npos);
    EXPECT_NE(Texts.find("Grüße"), std::string::npos);
}

// libwmf's SVG leaves clipping out and places inline pictures twice as far from the origin, so
// the whole picture is compared without them; its raster renderer shows both.
TEST_F(MetafileFiles, AWindowsMetafileThroughLibwmfLooksAsOurOwnDrawing)
{
    TRecordedPicture Picture(false);
    Picture.Metafile.SetEnhanced(false);
    const std::string File = Folder + "picture.wmf";
    Picture.Metafile.SaveToFile(File);
    std::string Svg;
    const TPicturePixels Peer = ThroughPeer(File, false, 240, 180, Svg);
    EXPECT_LT(MeanDifference(Picture.Own, Peer), Tolerance);
    const std::string Texts = SvgTexts(Svg);
    EXPECT_NE(Texts.find("Spam caught"), std::string::npos);
    EXPECT_NE(Texts.find("Gr\xFC\xDF"
                         "e"),
              std::string::npos);
}

TEST_F(MetafileFiles, AWindowsMetafileKeepsItsClipAndBitmapForLibwmf)
{
    TRecordedPicture Picture(true);
    Picture.Metafile.SetEnhanced(false);
    const std::string File = Folder + "clip.wmf";
    Picture.Metafile.SaveToFile(File);
    // 96 units an inch drawn at 72 dpi: three quarters of the size.
    ASSERT_EQ(RunTool({"/usr/bin/wmf2gd", "-o", File + ".png", File}, Folder + "log"), 0);
    ASSERT_EQ(RunTool({"/usr/bin/convert", File + ".png", "-alpha", "off", "ppm:-"}, File + ".ppm"),
              0);
    const std::string Ppm = ReadAll(File + ".ppm");
    const std::string Header = "P6\n180 135\n255\n";
    ASSERT_EQ(Ppm.substr(0, Header.size()), Header);
    auto At = [&](int X, int Y) {
        const std::size_t I = Header.size() + (std::size_t(Y * 3 / 4) * 180 + X * 3 / 4) * 3;
        return RGB(static_cast<unsigned char>(Ppm[I]), static_cast<unsigned char>(Ppm[I + 1]),
                   static_cast<unsigned char>(Ppm[I + 2]));
    };
    // The bitmap's quarters.
    EXPECT_TRUE(Near(At(209, 119), clRed)) << 209 << "," << 119;
    EXPECT_TRUE(Near(At(227, 119), clLime)) << 227 << "," << 119;
    EXPECT_TRUE(Near(At(209, 137), clBlue)) << 209 << "," << 137;
    EXPECT_TRUE(Near(At(227, 137), clFuchsia)) << 227 << "," << 137;
    // The rectangle within its clip only.
    EXPECT_TRUE(Near(At(140, 125), clBlue)) << 140 << "," << 125;
    EXPECT_TRUE(Near(At(140, 160), clWhite)) << 140 << "," << 160;
    EXPECT_TRUE(Near(At(95, 125), clWhite)) << 95 << "," << 125;
}

// A whole chart as the metafile export writes it, against the bitmap export of the same panel.
class ChartMetafileFiles : public MetafileFiles {
protected:
    void SetUp() override
    {
        MetafileFiles::SetUp();
        Chart = new TChart(&Host);
        Chart->SetParent(&Host);
        Chart->SetBounds(0, 0, 320, 240);
        AddTestSeries(*Chart, "Spam", 6);
        AddTestSeries(*Chart, "Ham", 6, 25);
        Chart->Title()->Text()->Add("Caught today");
        Bitmap.Panel = Chart;
        Metafile.Panel = Chart;
        Metafile.Options();
    }

    TTestApplication App;
    TForm Host{nullptr};
    TChart* Chart = nullptr;
    TBMPExportFormat Bitmap;
    TEMFExportFormat Metafile;
    TPicturePixels Own;
};

TEST_F(ChartMetafileFiles, EachKindThroughItsPeerLooksAsTheBitmapExport)
{
    Bitmap.Options()->CBColors->SetItemIndex(6); // 24 bits
    Bitmap.Width = 320;
    Bitmap.Height = 240;
    const std::unique_ptr<TBitmap> Picture = Bitmap.Bitmap();
    Own = PixelsOf(*Picture->Canvas(), 320, 240);
    for (bool Enhanced : {true, false}) {
        Metafile.Options()->CBEnhanced->SetChecked(Enhanced);
        const std::string File = Folder + "chart." + Metafile.FileExtension();
        Metafile.SaveToFile(File);
        std::string Svg;
        const TPicturePixels Peer = ThroughPeer(File, Enhanced, 320, 240, Svg);
        EXPECT_LT(MeanDifference(Own, Peer), Tolerance) << File;
        EXPECT_NE(SvgTexts(Svg).find("Caught today"), std::string::npos) << File;
    }
}

} // namespace MetafileFilesInteropTest
