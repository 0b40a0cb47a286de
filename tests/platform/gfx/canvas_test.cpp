#include "platform/gfx/canvas.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/convert.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include <algorithm>
#include <vector>

namespace {

class CanvasText : public ::testing::Test {
protected:
    void SetUp() override { SetDeterministicFontMetrics(true); }
    void TearDown() override { SetDeterministicFontMetrics(false); }
};

TRect InkBox(const TRasterDevice& D, TColor Background = clWhite)
{
    TRect R{1 << 20, 1 << 20, -1, -1};
    for (int Y = 0; Y < D.Height(); ++Y)
        for (int X = 0; X < D.Width(); ++X)
            if (D.Pixel(X, Y) != Background) {
                R.Left = std::min(R.Left, X);
                R.Top = std::min(R.Top, Y);
                R.Right = std::max(R.Right, X + 1);
                R.Bottom = std::max(R.Bottom, Y + 1);
            }
    return R.Right < 0 ? TRect{} : R;
}

} // namespace

TEST(Canvas, LoMetricMapsTenthsOfAMillimetreWithYUp)
{
    TRasterDevice D(1000, 1000);
    D.SetPixelsPerInch(254, 254); // 10 pixels per millimetre
    TCanvas Canvas(&D);
    Canvas.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(Canvas.LPtoDP(Point(100, -50)), Point(100, 50));
    EXPECT_EQ(Canvas.DPtoLP(Point(100, 50)), Point(100, -50));
    D.SetPixelsPerInch(600, 600);
    Canvas.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(Canvas.LPtoDP(Point(254, -254)), Point(600, 600)); // one inch
    TPoint Pts[] = {{0, 0}, {127, -127}};
    Canvas.LPtoDP(Pts, 2);
    EXPECT_EQ(Pts[1], Point(300, 300));
    // A rectangle given top-down in logical units lands the right way up.
    Canvas.Brush()->SetColor(clBlack);
    Canvas.FillRect(Rect(0, 0, 254, -127));
    EXPECT_EQ(InkBox(D), Rect(0, 0, 600, 300));
}

TEST(Canvas, AnisotropicAndIsotropicMappingsScaleAndShift)
{
    TRasterDevice D(400, 300);
    TCanvas Canvas(&D);
    Canvas.SetMapMode(MM_ANISOTROPIC);
    Canvas.SetWindowExtEx(100, 100);
    Canvas.SetViewportExtEx(400, -300);
    Canvas.SetWindowOrgEx(-50, -50);
    Canvas.SetViewportOrgEx(0, 300);
    struct TCase {
        TPoint Logical;
        TPoint Device;
    };
    const std::vector<TCase> Cases = {{{-50, -50}, {0, 300}},
                                      {{50, 50}, {400, 0}},
                                      {{0, 0}, {200, 150}},
                                      {{25, -25}, {300, 225}}};
    for (const TCase& C : Cases) {
        EXPECT_EQ(Canvas.LPtoDP(C.Logical), C.Device);
        EXPECT_EQ(Canvas.DPtoLP(C.Device), C.Logical);
    }
    TSize Old;
    Canvas.SetMapMode(MM_ISOTROPIC);
    Canvas.SetWindowExtEx(100, 100, &Old);
    Canvas.SetViewportExtEx(400, -300);
    EXPECT_EQ(Canvas.ViewportExt().cx, 300); // the smaller scale wins
    EXPECT_EQ(Canvas.ViewportExt().cy, -300);
    Canvas.SetMapMode(MM_TEXT);
    Canvas.SetWindowOrgEx(0, 0);
    Canvas.SetViewportOrgEx(10, 20);
    EXPECT_EQ(Canvas.LPtoDP(Point(1, 1)), Point(11, 21));
}

// Each mapping rounds halves away from zero and stops at the ends of the int range, whether the
// extents are equal, small or as large as they go.
TEST(Canvas, MappingRoundsHalvesAwayAndStopsAtTheIntRange)
{
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct TCase {
        int WindowOrg, WindowExt, ViewportOrg, ViewportExt, Logical, Device;
    };
    const std::vector<TCase> Cases = {
        {0, 1, 10, 1, 5, 15},       {0, 1, 10, 1, Max, Max},      {5, 7, -10, 7, Min, Min},
        {0, 2, 0, 1, 1, 1},         {0, 2, 0, 1, -1, -1},         {0, 3, 0, 2, 1, 1},
        {0, -2, 0, 1, 3, -2},       {0, 1, 0, -3, 7, -21},        {0, 1, 0, 2, Max, Max},
        {0, 1, 0, 2, Min, Min},     {Min, 1, 0, 1, Max, Max},     {Max, 2, 0, Max, Min, Min},
        {0, Max, 0, Min, Max, Min}, {-1000, 1000, 0, 3, 1000, 6},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.WindowOrg << " " << C.WindowExt << " " << C.ViewportOrg
                                        << " " << C.ViewportExt << " " << C.Logical);
        TRasterDevice D(10, 10);
        TCanvas Canvas(&D);
        Canvas.SetMapMode(MM_ANISOTROPIC);
        Canvas.SetWindowExtEx(C.WindowExt, 1);
        Canvas.SetViewportExtEx(C.ViewportExt, 1);
        Canvas.SetWindowOrgEx(C.WindowOrg, 0);
        Canvas.SetViewportOrgEx(C.ViewportOrg, 0);
        EXPECT_EQ(Canvas.LPtoDP(Point(C.Logical, 0)).X, C.Device);
    }
}

TEST(Canvas, PenWidthScalesWithTheMapping)
{
    TRasterDevice D(100, 100);
    TCanvas Canvas(&D);
    Canvas.SetMapMode(MM_ANISOTROPIC);
    Canvas.SetWindowExtEx(10, 10);
    Canvas.SetViewportExtEx(100, 100);
    Canvas.Pen()->SetWidth(1);
    Canvas.MoveTo(1, 5);
    Canvas.LineTo(9, 5);
    EXPECT_EQ(InkBox(D).Height(), 10);
}

// A line laid out at 96 pixels per inch and drawn 4.5 times larger, as a chart is printed: with
// logical text metrics it measures what it measures on the screen (hinted small sizes are wider
// than the scaled large ones) and its characters are drawn across that width scaled.
TEST(Canvas, LogicalTextMetricsKeepTheLayoutOfTheLogicalSize)
{
    const std::string Text = "Checked Deleted";
    TRasterDevice Screen(200, 40);
    TCanvas OnScreen(&Screen);
    OnScreen.Font()->SetName("Arial");
    OnScreen.Font()->SetSize(8);
    const TSize Want = OnScreen.TextExtent(Text);
    TTextMetric WantMetrics{};
    OnScreen.GetTextMetrics(WantMetrics);

    TRasterDevice Page(900, 180);
    Page.SetPixelsPerInch(96, 96);
    TCanvas Printed(&Page);
    Printed.SetMapMode(MM_ANISOTROPIC);
    Printed.SetWindowExtEx(200, 40);
    Printed.SetViewportExtEx(900, 180);
    Printed.Font()->Assign(OnScreen.Font());
    EXPECT_FALSE(Printed.LogicalTextMetrics());
    Printed.SetLogicalTextMetrics(true);
    EXPECT_EQ(Printed.TextExtent(Text), Want);
    TTextMetric Metrics{};
    Printed.GetTextMetrics(Metrics);
    EXPECT_EQ(Metrics.tmHeight, WantMetrics.tmHeight);
    EXPECT_EQ(Metrics.tmAscent, WantMetrics.tmAscent);
    Printed.TextOut(10, 5, Text);
    const TRect Ink = InkBox(Page);
    EXPECT_NEAR(Ink.Left, 45, 6);
    // The last character's ink ends a little before its step.
    EXPECT_NEAR(Ink.Right, (10 + Want.cx) * 9 / 2, 12);
    EXPECT_EQ(Printed.PenPos(), Point(10 + Want.cx, 5));
}

// Under logical text metrics each word starts where the logical layout puts it, scaled, and its
// letters take the steps of the font at the device's size: the small font's rounded steps scaled
// would spread them unevenly. Stretched across (a print rectangle of other proportions), as much
// as down, or less: then the font follows the smaller scale, so that the line fits the room laid
// out for it and its words stay a whole space apart ("Spambyday" when the font took the page's
// height). The line is laid out at the scale its font took: at the page's scale across where
// the font took the smaller one down, each blank stood several of the font's spaces wide.
TEST(Canvas, LogicalTextMetricsSetEachWordsLettersAtTheDeviceFontsSteps)
{
    const std::string Text = "watch deals example";
    const std::vector<std::pair<std::size_t, std::size_t>> Words = {{0, 5}, {6, 11}, {12, 19}};
    for (const TSize Page : {TSize{700, 180}, TSize{900, 180}, TSize{1400, 180}}) {
        SCOPED_TRACE(Page.cx);
        TRecordingDevice Device(Page.cx, Page.cy, 300);
        TCanvas Printed(&Device);
        Printed.SetMapMode(MM_ANISOTROPIC);
        Printed.SetWindowExtEx(200, 40);
        Printed.SetViewportExtEx(Page.cx, Page.cy);
        Printed.Font()->SetPixelsPerInch(96);
        Printed.Font()->SetName("Arial");
        Printed.Font()->SetSize(8);
        Printed.SetLogicalTextMetrics(true);
        Printed.TextOut(10, 5, Text);
        ASSERT_EQ(Device.Calls().size(), 1u);
        const TDeviceText& Drawn = Device.Calls()[0].DeviceText;
        ASSERT_EQ(Drawn.Advances.size(), Text.size());
        // The device's font: the logical one mapped to the page by the smaller of its scales.
        const int Height = Printed.Font()->Height();
        TCanvas Plain;
        Plain.Font()->SetName("Arial");
        Plain.Font()->SetHeight(
            -std::min(MulDiv(-Height, Page.cy, 40), MulDiv(-Height, Page.cx, 200)));
        std::vector<int> Pen(1, 0);
        for (int Advance : Drawn.Advances)
            Pen.push_back(Pen.back() + Advance);
        // The scale the font took, the smaller of the page's: logical lengths along the line.
        auto Scaled = [&](int Logical) {
            return std::min(MulDiv(Logical, Page.cx, 200), MulDiv(Logical, Page.cy, 40));
        };
        // The font's steps at the page's size may pass the logical ones, rounded to whole logical
        // pixels, by up to half a logical pixel a letter.
        auto Rounding = [&](std::size_t Letters) { return Scaled(int(Letters)) / 2; };
        for (const auto& [From, To] : Words) {
            // Where the logical layout puts the word: the logical width before it, scaled as
            // the font is, or as far on as the letters before it came out wider.
            const int Logical = Scaled(Printed.TextWidth(Text.substr(0, From)));
            EXPECT_GE(Pen[From], Logical - 1) << Text.substr(From);
            EXPECT_LE(Pen[From], Logical + Rounding(From)) << Text.substr(From);
            if (From > 0) {
                EXPECT_GE(Drawn.Advances[From - 1], Plain.TextWidth(" "))
                    << "the space before " << Text.substr(From, To - From);
            }
            for (std::size_t I = From; I < To; ++I)
                EXPECT_EQ(Drawn.Advances[I], Plain.TextWidth(Text.substr(I, 1)))
                    << Text.substr(From, To - From) << " at " << I;
        }
        EXPECT_LE(Pen.back(), MulDiv(Printed.TextWidth(Text), Page.cx, 200) + Rounding(Text.size()))
            << "the line is wider than its room";
    }
}

TEST(Canvas, SaveAndRestoreBringBackTheDrawingState)
{
    TRasterDevice D(10, 10);
    TCanvas Canvas(&D);
    Canvas.Pen()->SetColor(clRed);
    const int Level = Canvas.SaveDC();
    EXPECT_EQ(Level, 1);
    Canvas.Pen()->SetColor(clBlue);
    Canvas.Font()->SetName("Arial");
    Canvas.IntersectClipRect(0, 0, 2, 2);
    Canvas.SetMapMode(MM_LOMETRIC);
    Canvas.SaveDC();
    EXPECT_TRUE(Canvas.RestoreDC(Level));
    EXPECT_EQ(Canvas.Pen()->Color(), clRed);
    EXPECT_EQ(Canvas.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Canvas.MapMode(), MM_TEXT);
    EXPECT_EQ(Canvas.ClipRect(), Rect(0, 0, 10, 10));
    EXPECT_FALSE(Canvas.RestoreDC(-1)); // nothing left
}

namespace {

// What SaveDC keeps besides the objects, set and read through the canvas' own calls.
struct TCanvasSettings {
    TColor TextColor;
    TColor BkColor;
    int BkMode;
    unsigned TextAlign;
    int CharExtra;
    int StretchMode;
    int PolyFillMode;
    std::uint32_t CopyMode;
    TPoint PenPos;
    TPoint WindowOrg;
    TPoint ViewportOrg;
    TSize WindowExt;
    TSize ViewportExt;

    void ApplyTo(TCanvas& C) const
    {
        C.SetTextColor(TextColor);
        C.SetBkColor(BkColor);
        C.SetBkMode(BkMode);
        C.SetTextAlign(TextAlign);
        C.SetTextCharacterExtra(CharExtra);
        C.SetStretchBltMode(StretchMode);
        C.SetPolyFillMode(PolyFillMode);
        C.SetCopyMode(CopyMode);
        C.MoveTo(PenPos.X, PenPos.Y);
        C.SetMapMode(MM_ANISOTROPIC);
        C.SetWindowOrgEx(WindowOrg.X, WindowOrg.Y);
        C.SetViewportOrgEx(ViewportOrg.X, ViewportOrg.Y);
        C.SetWindowExtEx(WindowExt.cx, WindowExt.cy);
        C.SetViewportExtEx(ViewportExt.cx, ViewportExt.cy);
    }
    static TCanvasSettings Of(const TCanvas& C)
    {
        return TCanvasSettings{C.TextColor(),
                               C.BkColor(),
                               C.BkMode(),
                               C.TextAlign(),
                               C.TextCharacterExtra(),
                               C.StretchBltMode(),
                               C.PolyFillMode(),
                               C.CopyMode(),
                               C.PenPos(),
                               C.WindowOrg(),
                               C.ViewportOrg(),
                               C.WindowExt(),
                               C.ViewportExt()};
    }
    friend bool operator==(const TCanvasSettings&, const TCanvasSettings&) = default;
};

} // namespace

TEST(Canvas, RestoreDCBringsBackEverySettingOverWhatTheObjectsSet)
{
    const TCanvasSettings Saved{clGreen,     clNavy,      TRANSPARENT, TA_BASELINE, 2,
                                HALFTONE,    WINDING,     SRCAND,      Point(3, 4), Point(5, 6),
                                Point(7, 8), TSize{2, 3}, TSize{4, 9}};
    const TCanvasSettings Changed{clLime,       clMaroon,    OPAQUE,     TA_UPDATECP, 0,
                                  COLORONCOLOR, ALTERNATE,   SRCCOPY,    Point(0, 0), Point(1, 1),
                                  Point(2, 2),  TSize{5, 5}, TSize{6, 7}};
    TRasterDevice D(10, 10);
    TCanvas Canvas(&D);
    Saved.ApplyTo(Canvas);
    ASSERT_EQ(Canvas.SaveDC(), 1);
    Changed.ApplyTo(Canvas);
    ASSERT_TRUE(TCanvasSettings::Of(Canvas) == Changed);
    // The brush and font set the text colours as well: restoring them must not win.
    Canvas.Brush()->SetColor(clYellow);
    Canvas.Font()->SetColor(clRed);
    Canvas.SetMapMode(MM_TEXT);
    ASSERT_TRUE(Canvas.RestoreDC(-1));
    EXPECT_TRUE(TCanvasSettings::Of(Canvas) == Saved);
    EXPECT_EQ(Canvas.MapMode(), MM_ANISOTROPIC);
}

TEST(Canvas, WithoutADeviceTheCapabilitiesAreThoseOfAnEmptyScreen)
{
    TCanvas Canvas;
    struct TCase {
        int Index;
        int Value;
    };
    for (const TCase& C : std::vector<TCase>{{TECHNOLOGY, DT_RASDISPLAY},
                                             {BITSPIXEL, 32},
                                             {PLANES, 1},
                                             {NUMCOLORS, -1},
                                             {LOGPIXELSX, 96},
                                             {LOGPIXELSY, 96},
                                             {HORZRES, 0},
                                             {VERTSIZE, 0},
                                             {PHYSICALWIDTH, 0}}) {
        EXPECT_EQ(GetDeviceCaps(Canvas.Handle(), C.Index), C.Value) << C.Index;
        EXPECT_EQ(GetDeviceCaps(nullptr, C.Index), C.Value) << C.Index;
    }
    TRasterDevice D(30, 20);
    Canvas.SetDevice(&D);
    EXPECT_EQ(GetDeviceCaps(Canvas.Handle(), HORZRES), 30);
}

TEST(Canvas, TheBrushSetsTheTextBackground)
{
    TCanvas Canvas;
    Canvas.Brush()->SetColor(clYellow);
    EXPECT_EQ(Canvas.BkMode(), OPAQUE);
    EXPECT_EQ(Canvas.BkColor(), clYellow);
    Canvas.Brush()->SetStyle(bsClear);
    EXPECT_EQ(Canvas.BkMode(), TRANSPARENT);
    Canvas.SetBkMode(OPAQUE); // a direct call holds until the brush changes again
    EXPECT_EQ(Canvas.BkMode(), OPAQUE);
    Canvas.Font()->SetColor(clRed);
    EXPECT_EQ(Canvas.TextColor(), clRed);
}

TEST(Canvas, LockIsReentrantForItsThread)
{
    TCanvas Canvas;
    Canvas.Lock();
    EXPECT_TRUE(Canvas.TryLock());
    EXPECT_EQ(Canvas.LockCount(), 2);
    Canvas.Unlock();
    Canvas.Unlock();
    EXPECT_EQ(Canvas.LockCount(), 0);
}

TEST(Canvas, PathsStrokeAndFillWhatWasDrawnBetweenBeginAndEnd)
{
    TRasterDevice D(20, 20);
    TCanvas Canvas(&D);
    Canvas.BeginPath();
    Canvas.MoveTo(2, 2);
    Canvas.LineTo(17, 2);
    Canvas.LineTo(17, 17);
    Canvas.LineTo(2, 17);
    Canvas.CloseFigure();
    EXPECT_EQ(InkBox(D), TRect{}); // nothing drawn yet
    Canvas.EndPath();
    Canvas.Brush()->SetColor(clRed);
    Canvas.Pen()->SetColor(clBlue);
    EXPECT_TRUE(Canvas.StrokeAndFillPath());
    EXPECT_EQ(D.Pixel(10, 10), clRed);
    EXPECT_EQ(D.Pixel(2, 10), clBlue);
    EXPECT_EQ(D.Pixel(17, 10), clBlue); // a closed figure's last side is drawn
    EXPECT_FALSE(Canvas.StrokePath());  // the path is used up
}

TEST_F(CanvasText, TextOutPlacesTheCellByTheAlignment)
{
    // Deterministic metrics: a 20-pixel cell, characters 10 wide, ascent 16.
    TRasterDevice D(200, 100);
    TCanvas Canvas(&D);
    Canvas.Font()->SetHeight(20);
    Canvas.Font()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsClear);
    EXPECT_EQ(Canvas.TextExtent("abc"), (TSize{30, 20}));
    struct TCase {
        unsigned Align;
        TRect Ink;
    };
    const std::vector<TCase> Cases = {
        {TA_LEFT | TA_TOP, Rect(50, 40, 80, 60)},    {TA_RIGHT | TA_TOP, Rect(20, 40, 50, 60)},
        {TA_CENTER | TA_TOP, Rect(35, 40, 65, 60)},  {TA_LEFT | TA_BASELINE, Rect(50, 24, 80, 44)},
        {TA_LEFT | TA_BOTTOM, Rect(50, 20, 80, 40)},
    };
    for (const TCase& C : Cases) {
        D.Clear(clWhite);
        Canvas.SetTextAlign(C.Align);
        Canvas.TextOut(50, 40, "abc");
        EXPECT_EQ(InkBox(D), C.Ink) << C.Align;
    }
    Canvas.SetTextAlign(TA_LEFT | TA_TOP);
    Canvas.TextOut(0, 0, "ab");
    EXPECT_EQ(Canvas.PenPos(), Point(20, 0));
}

TEST_F(CanvasText, ExtTextOutClipsAndFillsItsRectangle)
{
    TRasterDevice D(100, 40);
    TCanvas Canvas(&D);
    Canvas.Font()->SetHeight(20);
    Canvas.Font()->SetColor(clBlack);
    Canvas.SetBkColor(clYellow);
    const TRect R = Rect(5, 5, 35, 30);
    Canvas.ExtTextOut(10, 10, ETO_OPAQUE | ETO_CLIPPED, &R, "abcdef");
    EXPECT_EQ(D.Pixel(5, 5), clYellow);
    EXPECT_EQ(D.Pixel(6, 29), clYellow);
    EXPECT_EQ(D.Pixel(34, 29), clBlack);
    EXPECT_EQ(D.Pixel(12, 12), clBlack);
    EXPECT_EQ(D.Pixel(40, 12), clWhite); // clipped at the rectangle
    // Inter-character spacing widens every step.
    Canvas.SetTextCharacterExtra(3);
    EXPECT_EQ(Canvas.TextWidth("abcd"), 4 * 13);
}

TEST_F(CanvasText, DrawTextLaysOutAndCalculatesItsRectangle)
{
    TRasterDevice D(100, 100);
    TCanvas Canvas(&D);
    Canvas.Font()->SetHeight(10); // characters 5 wide
    Canvas.Font()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsClear);
    TRect Calc = Rect(0, 0, 40, 0);
    const int H = Canvas.DrawText("aaaa bbbb cccc", Calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(H, 30);
    EXPECT_EQ(Calc.Bottom, 30);
    EXPECT_EQ(InkBox(D), TRect{}); // measuring draws nothing
    TRect R = Rect(10, 10, 90, 40);
    Canvas.DrawText("abc", R, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(InkBox(D), Rect(42, 20, 57, 30));
}

// A single line drawn by DrawText is the text written with TextOut where the rectangle and the
// alignment put its cell, clipped to the rectangle: over random texts (plain, prefixed, with
// tabs, line breaks, accents, other scripts, bytes that are not UTF-8), formats and rectangles
// that cut it, with the real fonts, pixel for pixel.
TEST(CanvasDrawText, ASingleLineIsTheTextWrittenWhereItsAlignmentPutsIt)
{
    if (!FontFamilyInstalled("Liberation Sans"))
        GTEST_SKIP() << "the Liberation fonts are not installed";
    SetDeterministicFontMetrics(false);
    std::mt19937 Random(102);
    const std::vector<std::string> Pieces = {"cell",
                                             " ",
                                             "12.5",
                                             "&",
                                             "&&",
                                             "\t",
                                             "\r\n",
                                             "\xC3\xA9",
                                             "\xE9",
                                             "W",
                                             "i",
                                             "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                                             "\xD0\x9F\xD1\x80\xD0\xB8",
                                             "e\xCC\x81"};
    const unsigned Horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const unsigned Vertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    TRasterDevice Drawn(160, 60), Written(160, 60);
    TCanvas A(&Drawn), B(&Written);
    for (TCanvas* C : {&A, &B}) {
        C->Font()->SetName("Arial");
        C->Font()->SetHeight(-13);
        C->Font()->SetColor(clBlack);
        C->Brush()->SetStyle(bsClear);
    }
    for (int Case = 0; Case < 400; ++Case) {
        std::string Text;
        for (int N = 1 + static_cast<int>(Random() % 6); N > 0; --N)
            Text += Pieces[Random() % Pieces.size()];
        if (Case % 50 == 0)
            Text = std::string(300, 'x'); // past what a cell usually holds
        unsigned Format = DT_SINGLELINE | Horizontal[Random() % 3] | Vertical[Random() % 3];
        for (const unsigned Flag : {DT_NOPREFIX, DT_EXPANDTABS, DT_NOCLIP, DT_EXTERNALLEADING})
            if (Random() % 2)
                Format |= Flag;
        const int AtX = static_cast<int>(Random() % 40), AtY = static_cast<int>(Random() % 20);
        TRect R = Rect(AtX, AtY, AtX + 10 + static_cast<int>(Random() % 100),
                       AtY + 5 + static_cast<int>(Random() % 30));
        SCOPED_TRACE(testing::Message() << "text \"" << Text << "\" format " << Format);
        // Prefixes and tab stops change what is written.
        if ((!(Format & DT_NOPREFIX) && Text.find('&') != std::string::npos) ||
            ((Format & DT_EXPANDTABS) && Text.find('\t') != std::string::npos))
            continue;
        Drawn.Clear(clWhite);
        Written.Clear(clWhite);
        // The canvas's own clip: none, a rectangle, or two; DrawText cuts it to the cell and
        // leaves it as it was.
        const TRegion Clips[] = {
            TRegion(Rect(0, 0, 160, 60)), TRegion(Rect(15, 5, 90, 40)),
            TRegion::Union(TRegion(Rect(0, 0, 60, 25)), TRegion(Rect(30, 30, 150, 55)))};
        const int ClipKind = Case % 4;
        for (TCanvas* C : {&A, &B})
            C->SelectClipRgn(ClipKind == 3 ? nullptr : &Clips[ClipKind]);
        TRegion ClipBefore, ClipAfter;
        const int KindBefore = A.GetClipRgn(ClipBefore);
        TRect Given = R;
        const int Height = A.DrawText(Text, Given, Format);
        EXPECT_EQ(Given, R);
        EXPECT_EQ(A.GetClipRgn(ClipAfter), KindBefore);
        EXPECT_EQ(ClipAfter, ClipBefore);
        int LineHeight = B.TextHeight(Text);
        TTextMetric Metrics;
        B.GetTextMetrics(Metrics);
        if (Format & DT_EXTERNALLEADING)
            LineHeight += Metrics.tmExternalLeading;
        const int Width = B.TextWidth(Text);
        int X = R.Left, Y = R.Top;
        if (Format & DT_CENTER)
            X = R.Left + (R.Width() - Width) / 2;
        else if (Format & DT_RIGHT)
            X = R.Right - Width;
        if (Format & DT_VCENTER)
            Y = R.Top + (R.Height() - LineHeight) / 2;
        else if (Format & DT_BOTTOM)
            Y = R.Bottom - LineHeight;
        EXPECT_EQ(Height, Format & (DT_VCENTER | DT_BOTTOM) ? Y + LineHeight - R.Top : LineHeight);
        const int Level = B.SaveDC();
        if (!(Format & DT_NOCLIP))
            B.IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
        B.TextOut(X, Y, Text);
        B.RestoreDC(Level);
        int Differ = 0;
        for (int PY = 0; PY < Drawn.Height(); ++PY)
            for (int PX = 0; PX < Drawn.Width(); ++PX)
                Differ += Drawn.Pixel(PX, PY) != Written.Pixel(PX, PY);
        EXPECT_EQ(Differ, 0);
    }
}

// A single line with an end ellipsis draws as the general layout draws it (DT_MODIFYSTRING
// takes that way and changes nothing drawn): over random texts (plain, accents, other scripts,
// bytes that are not UTF-8), cells that hold them or cut them, alignments, clips, text colours
// and backgrounds of random blocks, with the real fonts, pixel for pixel.
TEST(CanvasDrawText, ALineWithAnEndEllipsisDrawsAsTheLayoutPlacesIt)
{
    if (!FontFamilyInstalled("Liberation Sans"))
        GTEST_SKIP() << "the Liberation fonts are not installed";
    SetDeterministicFontMetrics(false);
    std::mt19937 Random(1021);
    const std::vector<std::string> Pieces = {"Re: ",
                                             "cell",
                                             " ",
                                             "12.5",
                                             "W",
                                             "i",
                                             "&",
                                             "\xC3\xA9",
                                             "\xE9",
                                             "\xE2\x82\xAC",
                                             "\xD0\x9F\xD1\x80\xD0\xB8",
                                             "e\xCC\x81",
                                             "\xCE\xB1\xCE\xB2",
                                             "\r\n"};
    const unsigned Horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const unsigned Vertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    TRasterDevice Fast(200, 60), Laid(200, 60);
    TCanvas A(&Fast), B(&Laid);
    for (TCanvas* C : {&A, &B}) {
        C->Font()->SetName("Arial");
        C->Brush()->SetStyle(bsClear);
    }
    int Fitting = 0;
    for (int Case = 0; Case < 600; ++Case) {
        std::string Text;
        for (int N = 1 + static_cast<int>(Random() % 6); N > 0; --N)
            Text += Pieces[Random() % Pieces.size()];
        unsigned Format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | Horizontal[Random() % 3] |
                          Vertical[Random() % 3];
        if (Random() % 4 == 0)
            Format |= DT_NOCLIP;
        const int AtX = static_cast<int>(Random() % 60), AtY = static_cast<int>(Random() % 20);
        const TRect R = Rect(AtX, AtY, AtX + 5 + static_cast<int>(Random() % 130),
                             AtY + 8 + static_cast<int>(Random() % 30));
        const TRect Clip =
            Rect(static_cast<int>(Random() % 100), static_cast<int>(Random() % 30),
                 100 + static_cast<int>(Random() % 100), 30 + static_cast<int>(Random() % 30));
        const bool Clipped = Random() % 2;
        const TColor Ink = static_cast<TColor>(Random() & 0xFFFFFF);
        const int Height = Random() % 2 ? -13 : -11;
        SCOPED_TRACE(testing::Message() << "text \"" << Text << "\" format " << Format);
        // The same background for both: blocks of random colours.
        Fast.Clear(clWhite);
        for (int Block = 0; Block < 6; ++Block) {
            const int X = static_cast<int>(Random() % 200), Y = static_cast<int>(Random() % 60);
            A.Brush()->SetStyle(bsSolid);
            A.Brush()->SetColor(static_cast<TColor>(Random() & 0xFFFFFF));
            A.FillRect(Rect(X, Y, X + 10 + static_cast<int>(Random() % 80),
                            Y + 5 + static_cast<int>(Random() % 30)));
            A.Brush()->SetStyle(bsClear);
        }
        std::copy(Fast.Bits(), Fast.Bits() + 200 * 60, Laid.Bits());
        for (TCanvas* C : {&A, &B}) {
            C->Font()->SetHeight(Height);
            C->Font()->SetColor(Ink);
        }
        Fitting += B.TextWidth(Text) <= R.Width();
        for (const auto& [C, Flags] :
             {std::pair{&A, Format}, std::pair{&B, Format | DT_MODIFYSTRING}}) {
            const int Level = C->SaveDC();
            if (Clipped)
                C->IntersectClipRect(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
            TRect Given = R;
            C->DrawText(Text, Given, Flags);
            C->RestoreDC(Level);
        }
        int Differ = 0;
        for (int Y = 0; Y < 60; ++Y)
            for (int X = 0; X < 200; ++X)
                Differ += Fast.Pixel(X, Y) != Laid.Pixel(X, Y);
        EXPECT_EQ(Differ, 0);
    }
    // Both kinds of line were drawn: those that fit and those cut with "...".
    EXPECT_GT(Fitting, 100);
    EXPECT_LT(Fitting, 500);
}

TEST_F(CanvasText, AWrappedPieceReadsAsTheWholeTextReads)
{
    // The whole text is Windows-1252 (a lone 0xE9 is not UTF-8), though its first line alone,
    // "\xC3\xA9", would be valid UTF-8: it must still draw as two characters.
    TRasterDevice D(100, 100);
    TCanvas Canvas(&D);
    Canvas.Font()->SetHeight(10); // characters 5 wide
    Canvas.Font()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsClear);
    TRect R = Rect(0, 0, 15, 40);
    Canvas.DrawText("\xC3\xA9 \xE9", R, DT_WORDBREAK);
    EXPECT_EQ(InkBox(D), Rect(0, 0, 10, 20));
}

TEST_F(CanvasText, TextInAPathBecomesItsOutline)
{
    TRasterDevice D(100, 40);
    TCanvas Canvas(&D);
    Canvas.Font()->SetHeight(20);
    Canvas.BeginPath();
    Canvas.TextOut(10, 10, "ab");
    Canvas.EndPath();
    Canvas.Brush()->SetColor(clRed);
    Canvas.FillPath();
    EXPECT_EQ(InkBox(D), Rect(10, 10, 30, 30));
}

TEST(Canvas, RecordingReproducesASceneCallByCall)
{
    SetDeterministicFontMetrics(true);
    TRecordingDevice Log(200, 100);
    TCanvas Canvas(&Log);
    Canvas.Pen()->SetColor(clNavy);
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.Rectangle(10, 10, 50, 40);
    Canvas.Pen()->SetWidth(2);
    Canvas.Pen()->SetMode(pmXor);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(20, 5);
    Canvas.IntersectClipRect(0, 0, 100, 50);
    Canvas.Brush()->SetStyle(bsCross);
    Canvas.Ellipse(5, 5, 25, 15);
    Canvas.Font()->SetName("Arial");
    Canvas.Font()->SetHeight(-12);
    Canvas.Font()->SetStyle(TFontStyles{fsBold});
    Canvas.Font()->SetColor(clRed);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.TextOut(30, 20, "Hi");
    SetDeterministicFontMetrics(false);
    const std::vector<std::string> Expected = {
        "Rectangle (10,10)-(50,40) pen(clNavy,1,psSolid) brush(clSilver,bsSolid)",
        "Polyline (0,0)(20,5) pen(clNavy,2,psSolid,pmXor)",
        "Ellipse (5,5)-(25,15) pen(clNavy,2,psSolid,pmXor) brush(clSilver,bsCross) "
        "clip=(0,0)-(100,50)",
        "TextOut (30,30) \"Hi\" font(Arial,-12,bold,clRed) transparent clip=(0,0)-(100,50)",
    };
    EXPECT_EQ(Log.Lines(), Expected);
    ASSERT_EQ(Log.Calls().size(), 4u);
    EXPECT_EQ(Log.Calls()[3].Text, "Hi");
    EXPECT_EQ(Log.Calls()[1].State.Pen.Width, 2);
}
