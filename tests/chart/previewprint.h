// tests/chart/previewprint.h: a chart's print preview against its printed page. The preview's
// picture of the print rectangle and the chart's parts in it (the plot with its walls, the
// legend, the title, the bottom and left axis labels), and the printed PDF page rendered by
// pdftoppm at the resolution that gives the printer's rectangle the preview's size: each part
// has its ink in the same place, within a few pixels, and hardly a pixel differs far (the
// preview is the printed page made smaller, at any size). TARNWICK_PRINT_PICTURES names a folder
// that keeps both pictures side by side.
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

// The printed page of FileName rendered so that the chart's printer rectangle has Size, and
// that rectangle of it.
inline TestSupport::TPicture24 PrintedRectangle(const std::string& FileName, TCustomTeePanel* Chart,
                                                const TSize& Size)
{
    const TRect PR = Chart->MarginsToPrinterRect();
    const double PW = Printer()->PageWidth();
    const double PH = Printer()->PageHeight();
    const int W = int(std::lround(PW * Size.cx / PR.Width()));
    const int H = int(std::lround(PH * Size.cy / PR.Height()));
    const std::vector<TestSupport::TPicture24> Pages = TestSupport::RenderPdf(FileName, W, H);
    if (Pages.empty()) {
        ADD_FAILURE() << "no page in " << FileName;
        return {};
    }
    return TestSupport::CropPicture(Pages[0], int(std::lround(PR.Left * W / PW)),
                                    int(std::lround(PR.Top * H / PH)), Size.cx, Size.cy);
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

// The share of A's pixels that differ far (a channel by more than 96) from every pixel of B within
// Reach pixels of it: sharp edges a pixel apart, as two roundings of one rectangle leave them, do
// not count; a text of another width or a line of another colour does.
inline double FarShareWithin(const TestSupport::TPicture24& A, const TestSupport::TPicture24& B,
                             int Reach)
{
    auto Near = [](std::uint32_t P, std::uint32_t Q) {
        for (int Shift : {0, 8, 16})
            if (std::abs(int(P >> Shift & 0xFF) - int(Q >> Shift & 0xFF)) > 96)
                return false;
        return true;
    };
    std::size_t Far = 0;
    for (int Y = 0; Y < A.Height; ++Y)
        for (int X = 0; X < A.Width; ++X) {
            bool Matched = false;
            for (int DY = -Reach; DY <= Reach && !Matched; ++DY)
                for (int DX = -Reach; DX <= Reach && !Matched; ++DX) {
                    const int BX = X + DX, BY = Y + DY;
                    Matched = BX >= 0 && BY >= 0 && BX < B.Width && BY < B.Height &&
                              Near(A.At(X, Y), B.At(BX, BY));
                }
            Far += !Matched;
        }
    return A.Pixels.empty() ? 0 : double(Far) / double(A.Pixels.size());
}

// The ink of every part of the preview (the part's rectangle widened by Reach) lies where the
// printed rectangle's does, each edge within Reach pixels. Parts without ink in the preview
// prove nothing and are left out; at least two (the plot and the legend) must remain. Of the
// whole rectangle, at most MaxFarShare of the pixels differ far from the print within a pixel
// (FarShareWithin): texts of other widths, lines of other colours would.
inline void ExpectPartsInPlace(const TPreviewShot& Shot, const TestSupport::TPicture24& Printed,
                               const std::string& Name, int Reach = 3, double MaxFarShare = 0.01)
{
    KeepSideBySide(Shot, Printed, Name);
    ASSERT_EQ(Printed.Width, Shot.Picture.Width);
    ASSERT_EQ(Printed.Height, Shot.Picture.Height);
    EXPECT_LT(FarShareWithin(Shot.Picture, Printed, 1), MaxFarShare)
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
