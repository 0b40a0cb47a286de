// Printing a chart panel: the page rectangle of the print margins, the proportional margins,
// the scaling into a rectangle of the page with fonts and texts measured as on the screen, and
// the mapping, clip, font resolution and flag that come back whatever the drawing did.
#include "chart/core/panelprinting.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/referencescreen.h"
#include "platform/gfx/region.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace PanelPrintingTest {

// An A4 page at 300 pixels per inch.
constexpr int PageW = 2480;
constexpr int PageH = 3508;

TEST(PanelPrinting, MarginsMakeThePageRectangle)
{
    struct {
        TRect Margins;
        TRect Want;
    } Cases[] = {
        {{15, 15, 15, 15}, {372, 526, 2108, 2982}},
        {{10, 20, 0, 5}, {248, 702, 2480, 3333}},
        {{0, 0, 0, 0}, {0, 0, PageW, PageH}},
        {{50, 50, 50, 50}, {1240, 1754, 1240, 1754}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TPanelPrinting::MarginsToRect(C.Margins, PageW, PageH), C.Want)
            << C.Margins.Left << " " << C.Margins.Top;
}

TEST(PanelPrinting, ProportionalMarginsKeepTheChartsAspect)
{
    struct {
        TRect Client;
        int PPX, PPY;
        TRect Want;
    } Cases[] = {
        // Wider than high: 15 at the sides, the rest above and below.
        {{0, 0, 400, 250}, 300, 300, {15, 36, 15, 36}},
        // Higher than wide (and square): 15 above and below.
        {{0, 0, 250, 400}, 300, 300, {23, 15, 23, 15}},
        {{0, 0, 300, 300}, 300, 300, {7, 15, 7, 15}},
        {{10, 10, 410, 260}, 300, 300, {15, 36, 15, 36}},
        // Pixels twice as high as wide.
        {{0, 0, 400, 250}, 300, 150, {15, 23, 15, 23}},
        // Nothing to keep the aspect of.
        {{0, 0, 0, 0}, 300, 300, {15, 15, 15, 15}},
        {{0, 0, 0, 100}, 300, 300, {15, 15, 15, 15}},
        {{5, 5, 100, 5}, 300, 300, {15, 15, 15, 15}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TPanelPrinting::ProportionalMargins(C.Client, PageW, PageH, C.PPX, C.PPY), C.Want)
            << C.Client.Width() << "x" << C.Client.Height() << " at " << C.PPX << "/" << C.PPY;
}

TEST(PanelPrinting, TheTargetIsScaledToTheLogicalSizeLessTheDetail)
{
    struct {
        TRect Target;
        int Detail;
        TSize Logical;
        TRect Want;
    } Cases[] = {
        {{100, 200, 1100, 900}, 0, {400, 250}, {40, 71, 440, 321}},
        {{0, 0, 800, 500}, 0, {400, 250}, {0, 0, 400, 250}},
        {{0, 0, 800, 500}, 50, {200, 125}, {0, 0, 200, 125}},
        {{0, 0, 800, 500}, -100, {800, 500}, {0, 0, 800, 500}},
    };
    for (const auto& C : Cases) {
        TSize Logical;
        EXPECT_EQ(
            TPanelPrinting::ScalePrintBounds(C.Target, TRect{0, 0, 400, 250}, C.Detail, Logical),
            C.Want);
        EXPECT_EQ(Logical, C.Logical);
    }
}

TEST(PanelPrinting, PrintMarginsAreStoredUnlessFifteenAllRound)
{
    TPanelPrinting P;
    EXPECT_FALSE(P.IsPrintMarginsStored());
    EXPECT_FALSE(P.SetPrintMargins(TRect{15, 15, 15, 15}));
    EXPECT_TRUE(P.SetPrintMargins(TRect{10, 15, 15, 15}));
    EXPECT_TRUE(P.IsPrintMarginsStored());
}

// What a drawing saw of its canvas.
struct TSeen {
    int Calls = 0;
    TRect Rect{};
    int MapMode = 0;
    TSize WindowExt{};
    TSize ViewportExt{};
    bool Printing = false;
    TRect ClipBox{};
    int FontPixelsPerInch = 0;
    bool LogicalText = false;
};

class PartialCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        Page.SetSize(1000, 800);
        // A mapping and a clip of the caller's that must come back.
        C()->SetMapMode(MM_ANISOTROPIC);
        C()->SetWindowExtEx(3, 3);
        C()->SetViewportExtEx(2, 2);
        C()->SetWindowOrgEx(1, 1);
        C()->SetViewportOrgEx(4, 4);
        Clip = TRegion(TRect{0, 0, 900, 700});
        C()->SelectClipRgn(&Clip);
        // A printer's resolution, which the panel's layout in screen pixels must not see.
        C()->Font()->SetPixelsPerInch(300);
    }
    TCanvas* C() { return Page.Canvas(); }

    void Print(const TRect& Target, const TRect& Client, bool Raise = false)
    {
        Printing.PrintPartialCanvas(
            C(), Target, Client, true, [&](bool On) { Flags.push_back(On); },
            [&](TCanvas* Canvas, const TRect& R) {
                ++Seen.Calls;
                Seen.Rect = R;
                Seen.MapMode = Canvas->MapMode();
                Seen.WindowExt = Canvas->WindowExt();
                Seen.ViewportExt = Canvas->ViewportExt();
                Seen.Printing = Printing.Printing();
                Canvas->GetClipBox(Seen.ClipBox);
                Seen.FontPixelsPerInch = Canvas->Font()->PixelsPerInch();
                Seen.LogicalText = Canvas->LogicalTextMetrics();
                if (Raise)
                    throw std::runtime_error("drawing failed");
            });
    }

    void ExpectRestored()
    {
        EXPECT_EQ(C()->MapMode(), MM_ANISOTROPIC);
        EXPECT_EQ(C()->WindowExt(), (TSize{3, 3}));
        EXPECT_EQ(C()->ViewportExt(), (TSize{2, 2}));
        EXPECT_EQ(C()->WindowOrg(), (TPoint{1, 1}));
        EXPECT_EQ(C()->ViewportOrg(), (TPoint{4, 4}));
        TRegion Now;
        ASSERT_EQ(C()->GetClipRgn(Now), 1);
        EXPECT_TRUE(Now == Clip);
        EXPECT_FALSE(Printing.Printing());
        EXPECT_EQ(C()->Font()->PixelsPerInch(), 300);
        EXPECT_FALSE(C()->LogicalTextMetrics());
    }

    TBitmap Page;
    TRegion Clip;
    TPanelPrinting Printing;
    TSeen Seen;
    std::vector<bool> Flags;
};

TEST_F(PartialCanvas, DrawsScaledIntoTheOrderedTargetAndRestoresTheCanvas)
{
    Print(TRect{800, 500, 0, 0}, TRect{0, 0, 400, 250});
    EXPECT_EQ(Seen.Calls, 1);
    EXPECT_EQ(Seen.Rect, (TRect{0, 0, 400, 250}));
    EXPECT_EQ(Seen.MapMode, MM_ANISOTROPIC);
    EXPECT_EQ(Seen.WindowExt, (TSize{400, 250}));
    EXPECT_EQ(Seen.ViewportExt, (TSize{800, 500}));
    EXPECT_TRUE(Seen.Printing);
    // Fonts and texts measured as on the screen the client rectangle is measured in.
    EXPECT_EQ(Seen.FontPixelsPerInch, ReferenceScreen().PixelsPerInch);
    EXPECT_TRUE(Seen.LogicalText);
    // Clipped to the target within the caller's clip.
    EXPECT_EQ(Seen.ClipBox, (TRect{0, 0, 400, 250}));
    EXPECT_EQ(Flags, (std::vector<bool>{true, false}));
    ExpectRestored();
}

TEST_F(PartialCanvas, AnEmptyTargetOrClientDrawsNothing)
{
    for (const auto& [Target, Client] : {std::pair{TRect{10, 10, 10, 500}, TRect{0, 0, 400, 250}},
                                         std::pair{TRect{10, 10, 600, 10}, TRect{0, 0, 400, 250}},
                                         std::pair{TRect{0, 0, 800, 500}, TRect{0, 0, 0, 250}},
                                         std::pair{TRect{0, 0, 800, 500}, TRect{0, 0, 400, 0}}}) {
        Print(Target, Client);
        EXPECT_EQ(Seen.Calls, 0);
        EXPECT_TRUE(Flags.empty());
        ExpectRestored();
    }
}

TEST_F(PartialCanvas, AFailingDrawingStillRestoresTheCanvas)
{
    EXPECT_THROW(Print(TRect{0, 0, 800, 500}, TRect{0, 0, 400, 250}, true), std::runtime_error);
    EXPECT_EQ(Seen.Calls, 1);
    EXPECT_EQ(Flags, (std::vector<bool>{true, false}));
    ExpectRestored();
}

} // namespace PanelPrintingTest
