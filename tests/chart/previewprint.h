// tests/chart/previewprint.h: a chart's print preview against its printed page. The preview's
// picture of the print rectangle and the chart's parts in it (the plot with its walls, the
// legend, the title, the bottom and left axis labels), and the printed PDF page rendered by
// pdftoppm at the resolution that gives the printer's rectangle the preview's size: each part
// has its ink in the same place, within a few pixels, and hardly a pixel differs far (the
// preview is the printed page made smaller, at any size, its thin lines whole pixels in the
// colours the paper has there). TARNWICK_PRINT_PICTURES names a folder that keeps both pictures
// side by side.
#pragma once

#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartlegend.h"
#include "chart/core/charttitle.h"
#include "chart/tools/teepreviewpanel.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/convert.h"
#include "platform/ui/printers.h"
#include "tests/support/picturecompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace PreviewPrint {

// The print rectangle as the preview shows it, and the chart's parts in it.
struct TPreviewShot {
    TestSupport::TPicture24 Picture;
    std::vector<TestSupport::TPicturePart> Parts;
};

inline TestSupport::TPicture24 Picture24(TBitmap& Bitmap, const TRect& R)
{
    TestSupport::TPicture24 Out;
    Out.Width = R.Width();
    Out.Height = R.Height();
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            Out.Pixels.push_back(ColorToRGB(Bitmap.Canvas()->Pixels(X, Y)) & 0xFFFFFF);
    // TColor is blue-green-red; the pictures are red-green-blue.
    for (std::uint32_t& P : Out.Pixels)
        P = (P & 0xFF) << 16 | (P & 0xFF00) | (P >> 16 & 0xFF);
    return Out;
}

// Preview paints the chart; the chart's parts are where that painting put them, in the chart's
// own pixels, scaled into the print rectangle.
inline TPreviewShot ShootPreview(TTeePreviewPanel* Preview, TCustomChart* Chart)
{
    std::unique_ptr<TBitmap> Whole = Preview->RenderToBitmap(clWhite, Preview->GetRectangle());
    const TRect R = Preview->PrintRect();
    TPreviewShot Shot;
    Shot.Picture = Picture24(*Whole, R);
    const double SX = double(R.Width()) / Chart->Width();
    const double SY = double(R.Height()) / Chart->Height();
    auto Add = [&](const std::string& Name, const TRect& C) {
        if (C.Width() <= 0 || C.Height() <= 0)
            return;
        Shot.Parts.push_back({Name, int(std::lround(C.Left * SX)), int(std::lround(C.Top * SY)),
                              int(std::lround(C.Right * SX)), int(std::lround(C.Bottom * SY))});
    };
    const TRect Plot = Chart->ChartRect();
    const int Deep = Chart->View3D() ? Chart->Width3D() : 0;
    const int High = Chart->View3D() ? Chart->Height3D() : 0;
    // What the margins leave of the panel.
    const int Left = MulDiv(Chart->MarginLeft(), Chart->Width(), 100);
    const int Bottom = Chart->Height() - MulDiv(Chart->MarginBottom(), Chart->Height(), 100);
    Add("plot", TRect{Plot.Left, Plot.Top - High, Plot.Right + Deep, Plot.Bottom});
    if (Chart->Legend()->Visible())
        Add("legend", Chart->Legend()->ShapeBounds());
    if (Chart->Title()->Visible())
        Add("title", Chart->Title()->ShapeBounds());
    Add("bottom labels", TRect{Plot.Left, Plot.Bottom + 1, Plot.Right + Deep, Bottom});
    Add("left labels", TRect{Left, Plot.Top, Plot.Left, Plot.Bottom});
    return Shot;
}

// The chart's printer rectangle of the printed page: rendered so that it has the preview's size
// (each pixel the average of the paper's), and as the paper has it, at the printer's resolution.
struct TPrintedRectangle {
    TestSupport::TPicture24 Shrunk;
    TestSupport::TPicture24 Paper;
};

// The printed page of FileName, its chart's printer rectangle at Size and as on paper.
inline TPrintedRectangle PrintedRectangle(const std::string& FileName, TCustomTeePanel* Chart,
                                          const TSize& Size)
{
    const TRect PR = Chart->MarginsToPrinterRect();
    const double PW = Printer()->PageWidth();
    const double PH = Printer()->PageHeight();
    const int W = int(std::lround(PW * Size.cx / PR.Width()));
    const int H = int(std::lround(PH * Size.cy / PR.Height()));
    const std::vector<TestSupport::TPicture24> Pages = TestSupport::RenderPdf(FileName, W, H);
    const std::vector<TestSupport::TPicture24> Paper =
        TestSupport::RenderPdf(FileName, int(PW), int(PH));
    if (Pages.empty() || Paper.empty()) {
        ADD_FAILURE() << "no page in " << FileName;
        return {};
    }
    return TPrintedRectangle{
        TestSupport::CropPicture(Pages[0], int(std::lround(PR.Left * W / PW)),
                                 int(std::lround(PR.Top * H / PH)), Size.cx, Size.cy),
        TestSupport::CropPicture(Paper[0], PR.Left, PR.Top, PR.Width(), PR.Height())};
}

inline void KeepSideBySide(const TPreviewShot& Shot, const TestSupport::TPicture24& Printed,
                           const std::string& Name)
{
    const char* Folder = std::getenv("TARNWICK_PRINT_PICTURES");
    if (Folder == nullptr || *Folder == 0)
        return;
    TPngImage Picture;
    Picture.SetPixelFormat(pf24bit);
    const int Gap = 8;
    Picture.SetSize(Shot.Picture.Width + Gap + Printed.Width,
                    std::max(Shot.Picture.Height, Printed.Height));
    Picture.Canvas()->Brush()->SetColor(clGray);
    Picture.Canvas()->FillRect(TRect{0, 0, Picture.Width(), Picture.Height()});
    auto Put = [&](const TestSupport::TPicture24& P, int Left) {
        for (int Y = 0; Y < P.Height; ++Y)
            for (int X = 0; X < P.Width; ++X) {
                const std::uint32_t C = P.At(X, Y);
                Picture.Canvas()->SetPixels(Left + X, Y,
                                            RGB(C >> 16 & 0xFF, C >> 8 & 0xFF, C & 0xFF));
            }
    };
    Put(Shot.Picture, 0);
    Put(Printed, Shot.Picture.Width + Gap);
    Picture.SaveToFile(std::string(Folder) + "/" + Name + ".png");
}

// The share of A's pixels that differ far (a channel by more than 96) from every pixel of the
// printed rectangle shrunk within Reach pixels of it, and from every pixel of the paper it covers:
// sharp edges a pixel apart, as two roundings of one rectangle leave them, and a thin line shown a
// whole pixel wide in the colour it has on paper do not count; a text of another width or a line of
// another colour does.
inline double FarShareWithin(const TestSupport::TPicture24& A, const TPrintedRectangle& B,
                             int Reach)
{
    auto Near = [](std::uint32_t P, std::uint32_t Q) {
        for (int Shift : {0, 8, 16})
            if (std::abs(int(P >> Shift & 0xFF) - int(Q >> Shift & 0xFF)) > 96)
                return false;
        return true;
    };
    const TestSupport::TPicture24& Shrunk = B.Shrunk;
    const TestSupport::TPicture24& Paper = B.Paper;
    // The paper under the pixel itself.
    auto OnPaper = [&](int X, int Y) {
        const int Left = MulDiv(X, Paper.Width, A.Width);
        const int Right = std::min(Paper.Width, MulDiv(X + 1, Paper.Width, A.Width));
        const int Top = MulDiv(Y, Paper.Height, A.Height);
        const int Bottom = std::min(Paper.Height, MulDiv(Y + 1, Paper.Height, A.Height));
        for (int PY = Top; PY < Bottom; ++PY)
            for (int PX = Left; PX < Right; ++PX)
                if (Near(A.At(X, Y), Paper.At(PX, PY)))
                    return true;
        return false;
    };
    std::size_t Far = 0;
    for (int Y = 0; Y < A.Height; ++Y)
        for (int X = 0; X < A.Width; ++X) {
            bool Matched = false;
            for (int DY = -Reach; DY <= Reach && !Matched; ++DY)
                for (int DX = -Reach; DX <= Reach && !Matched; ++DX) {
                    const int BX = X + DX, BY = Y + DY;
                    Matched = BX >= 0 && BY >= 0 && BX < Shrunk.Width && BY < Shrunk.Height &&
                              Near(A.At(X, Y), Shrunk.At(BX, BY));
                }
            Far += !Matched && !OnPaper(X, Y);
        }
    return A.Pixels.empty() ? 0 : double(Far) / double(A.Pixels.size());
}

// Colour (a TColor) as the pictures hold it, red-green-blue.
inline std::uint32_t PictureRgb(TColor Colour)
{
    const std::uint32_t C = static_cast<std::uint32_t>(ColorToRGB(Colour));
    return (C & 0xFF) << 16 | (C & 0xFF00) | (C >> 16 & 0xFF);
}

// Whether a pixel has Rgb, each channel within 24: a line shown whole in its colour.
inline bool InColour(std::uint32_t Pixel, std::uint32_t Rgb)
{
    for (int Shift : {0, 8, 16})
        if (std::abs(int(Pixel >> Shift & 0xFF) - int(Rgb >> Shift & 0xFF)) > 24)
            return false;
    return true;
}

// The rows of Picture in which at least Share of the pixels from column Left to Right have Rgb:
// lines across it in that colour.
inline int RowsInColour(const TestSupport::TPicture24& Picture, std::uint32_t Rgb, int Left,
                        int Right, double Share)
{
    int Rows = 0;
    for (int Y = 0; Y < Picture.Height; ++Y) {
        int Hits = 0;
        for (int X = std::max(Left, 0); X < std::min(Right, Picture.Width); ++X)
            Hits += InColour(Picture.At(X, Y), Rgb);
        Rows += Hits >= Share * (Right - Left);
    }
    return Rows;
}

// Axis's grid lines inside the plot (a vertical axis's, at its ticks as the preview's page last
// laid them out; those on the plot's edges lie under its frame), and how many of them the preview
// shows: a few pixels of the grid's colour on the tick's row, or next to it, inside the plot.
struct TGridLines {
    std::size_t Inside = 0;
    std::size_t Shown = 0;
};
inline TGridLines GridLinesShown(const TPreviewShot& Shot, TCustomChart* Chart, TChartAxis* Axis)
{
    const double SX = double(Shot.Picture.Width) / Chart->Width();
    const double SY = double(Shot.Picture.Height) / Chart->Height();
    const std::uint32_t Grid = PictureRgb(Axis->Grid()->Color());
    const TRect Plot = Chart->ChartRect();
    const int Left = int(std::lround(Plot.Left * SX)) + 1;
    const int Right = int(std::lround(Plot.Right * SX)) - 1;
    TGridLines Lines;
    for (int Tick : Axis->TickPositions()) {
        if (Tick <= Plot.Top || Tick >= Plot.Bottom)
            continue;
        ++Lines.Inside;
        const int Row = int(std::lround(Tick * SY));
        int Hits = 0;
        for (int Y = std::max(Row - 1, 0); Y <= std::min(Row + 1, Shot.Picture.Height - 1); ++Y)
            for (int X = std::max(Left, 0); X < std::min(Right, Shot.Picture.Width); ++X)
                Hits += InColour(Shot.Picture.At(X, Y), Grid);
        Lines.Shown += Hits >= 4;
    }
    return Lines;
}

// Of the paper's pixels in Rgb (lines of that colour, as printed) that lie within the preview's
// rectangle Within, the share whose place in the preview, or a pixel next to it, shows Rgb too: the
// preview shows the lines the paper shows.
inline double PaperColourShown(const TPreviewShot& Shot, const TPrintedRectangle& Printed,
                               std::uint32_t Rgb, const TRect& Within)
{
    const TestSupport::TPicture24& A = Shot.Picture;
    const TestSupport::TPicture24& Paper = Printed.Paper;
    std::size_t Inked = 0, Shown = 0;
    for (int PY = 0; PY < Paper.Height; ++PY)
        for (int PX = 0; PX < Paper.Width; ++PX) {
            const std::uint32_t P = Paper.At(PX, PY);
            bool Same = true;
            for (int Shift : {0, 8, 16})
                Same = Same && std::abs(int(P >> Shift & 0xFF) - int(Rgb >> Shift & 0xFF)) <= 8;
            if (!Same)
                continue;
            const int X = PX * A.Width / Paper.Width;
            const int Y = PY * A.Height / Paper.Height;
            if (!PtInRect(Within, TPoint{X, Y}))
                continue;
            ++Inked;
            bool Seen = false;
            for (int DY = -1; DY <= 1 && !Seen; ++DY)
                for (int DX = -1; DX <= 1 && !Seen; ++DX)
                    Seen = X + DX >= 0 && Y + DY >= 0 && X + DX < A.Width && Y + DY < A.Height &&
                           InColour(A.At(X + DX, Y + DY), Rgb);
            Shown += Seen;
        }
    return Inked == 0 ? 0 : double(Shown) / double(Inked);
}

// The columns of Picture that hold a pixel of Rgb.
inline int ColumnsHolding(const TestSupport::TPicture24& Picture, std::uint32_t Rgb)
{
    int Columns = 0;
    for (int X = 0; X < Picture.Width; ++X) {
        bool Hit = false;
        for (int Y = 0; Y < Picture.Height && !Hit; ++Y)
            Hit = InColour(Picture.At(X, Y), Rgb);
        Columns += Hit;
    }
    return Columns;
}

// The ink of every part of the preview (the part's rectangle widened by Reach) lies where the
// printed rectangle's does, each edge within Reach pixels. Parts without ink in the preview
// prove nothing and are left out; at least two (the plot and the legend) must remain. Of the
// whole rectangle, at most MaxFarShare of the pixels differ far from the print within a pixel
// (FarShareWithin): texts of other widths, lines of other colours would.
inline void ExpectPartsInPlace(const TPreviewShot& Shot, const TPrintedRectangle& PrintedRect,
                               const std::string& Name, int Reach = 3, double MaxFarShare = 0.01)
{
    const TestSupport::TPicture24& Printed = PrintedRect.Shrunk;
    KeepSideBySide(Shot, Printed, Name);
    ASSERT_EQ(Printed.Width, Shot.Picture.Width);
    ASSERT_EQ(Printed.Height, Shot.Picture.Height);
    EXPECT_LT(FarShareWithin(Shot.Picture, PrintedRect, 1), MaxFarShare)
        << Name << ": the preview is not its print made smaller";
    int Inked = 0;
    for (TestSupport::TPicturePart Part : Shot.Parts) {
        Part.Left -= Reach;
        Part.Top -= Reach;
        Part.Right += Reach;
        Part.Bottom += Reach;
        const TestSupport::TPicturePart Want = TestSupport::InkBounds(Shot.Picture, Part);
        const TestSupport::TPicturePart Have = TestSupport::InkBounds(Printed, Part);
        if (Want.Right <= Want.Left)
            continue; // the axis labels of a chart without axes
        ++Inked;
        const std::string Where =
            Name + ": " + Part.Name + " inked at (" + std::to_string(Have.Left) + ", " +
            std::to_string(Have.Top) + ", " + std::to_string(Have.Right) + ", " +
            std::to_string(Have.Bottom) + "), the preview's (" + std::to_string(Want.Left) + ", " +
            std::to_string(Want.Top) + ", " + std::to_string(Want.Right) + ", " +
            std::to_string(Want.Bottom) + ")";
        EXPECT_LE(std::abs(Have.Left - Want.Left), Reach) << Where;
        EXPECT_LE(std::abs(Have.Top - Want.Top), Reach) << Where;
        EXPECT_LE(std::abs(Have.Right - Want.Right), Reach) << Where;
        EXPECT_LE(std::abs(Have.Bottom - Want.Bottom), Reach) << Where;
    }
    EXPECT_GE(Inked, 2) << Name << ": too little of the preview to compare";
}

} // namespace PreviewPrint
