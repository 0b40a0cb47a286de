// The progress bar: positions kept within the range, with and without a window, steps, and an
// empty range (Min = Max) that draws an empty bar.
#include "tests/platform/stdctrls/stdctrlstest.h"

#include "platform/stdctrls/progressbar.h"
#include "platform/stdctrls/progressbarwindow.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/paint.h"

#include <gtest/gtest.h>

#include <vector>

// Each case sets Min, then Max, then Position, and expects Position clamped into Min..Max. For
// example, 101 in 0..100 becomes 100, and 5 in 10..20 becomes 10.
TEST(ProgressBars, PositionsStayWithinTheRange)
{
    struct TCase {
        int Min, Max, Set, Kept;
    };
    // Max = 3000000 checks that a range beyond 16 bits is kept whole, including in the range the
    // window reports.
    const std::vector<TCase> Cases = {
        {0, 100, 40, 40},
        {0, 100, 101, 100},
        {0, 100, -1, 0},
        {10, 20, 5, 10},
        {0, 0, 7, 0},
        {-50, 50, -20, -20},
        {0, 3000000, 2500000, 2500000}, // beyond 16 bits
        {5, 5, 5, 5},
    };
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // The same cases run first on a bar with no window and then on one with a window. The windowed
    // run also reads the range back from the window.
    for (bool Windowed : {false, true}) {
        auto* Bar = new TProgressBar(Form);
        if (Windowed) {
            Bar->SetParent(Form);
            Bar->HandleNeeded();
        }
        // The cases run one after another on the same bar, so each new Min and Max is set while
        // the previous case's range is still in force.
        for (const TCase& Case : Cases) {
            Bar->SetMin(Case.Min);
            Bar->SetMax(Case.Max);
            Bar->SetPosition(Case.Set);
            EXPECT_EQ(Bar->Position(), Case.Kept)
                << Case.Min << ".." << Case.Max << " " << Case.Set;
            EXPECT_EQ(Bar->Min(), Case.Min);
            EXPECT_EQ(Bar->Max(), Case.Max);
            if (Windowed) {
                TPBRange Range;
                Bar->Perform(PBM_GETRANGE, 1, reinterpret_cast<LPARAM>(&Range));
                EXPECT_EQ(Range.iLow, Case.Min);
                EXPECT_EQ(Range.iHigh, Case.Max);
            }
        }
        delete Bar;
    }
    delete Form;
}

// In the default range 0..100, steps of 30 give 30, 60, 90. The next step reaches 120, which
// passes Max 100, and the bar starts over at 20.
TEST(ProgressBars, StepItStartsOverPastMaxAndStepByStopsAtTheBounds)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Bar = Place<TProgressBar>(Form, 10, 10, 150, 16);
    Bar->SetStep(30);
    std::vector<int> Seen;
    for (int I = 0; I < 4; ++I) {
        Bar->StepIt();
        Seen.push_back(Bar->Position());
    }
    EXPECT_EQ(Seen, (std::vector<int>{30, 60, 90, 20}));
    // StepBy stops at the bounds: 20 + 500 stops at 100, and 100 - 500 stops at 0.
    Bar->StepBy(500);
    EXPECT_EQ(Bar->Position(), 100);
    Bar->StepBy(-500);
    EXPECT_EQ(Bar->Position(), 0);
    // PBM_SETPOS returns the old position, 0. PBM_DELTAPOS adds 5 and returns the old position,
    // 50, leaving 55.
    EXPECT_EQ(Bar->Perform(PBM_SETPOS, 50, 0), 0) << "the old position";
    EXPECT_EQ(Bar->Perform(PBM_DELTAPOS, 5, 0), 50);
    EXPECT_EQ(Bar->Position(), 55);
    delete Form;
}

TEST(ProgressBars, AnEmptyRangeDrawsAnEmptyBar)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Bar = Place<TProgressBar>(Form, 10, 10, 150, 16);
    Bar->SetSmooth(true);
    Bar->SetPosition(100);
    Pump();
    const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
    // The bar's middle pixel, 75 across and 8 down, in form coordinates.
    const TPoint Inside{Bar->Left() + 75, Bar->Top() + 8};
    // Position 100 of 0..100 fills the bar, so the middle pixel has the highlight colour.
    EXPECT_EQ(Raster.Pixel(Inside.X, Inside.Y), ColorToRGB(clHighlight));
    // Min = Max, at 0 and at 100: the bar draws empty (button face), even though Position equals
    // Max.
    for (int Max : {0, 100}) {
        Bar->SetMin(Max);
        Bar->SetMax(Max);
        Bar->SetPosition(Max);
        Bar->Invalidate();
        Pump();
        EXPECT_EQ(Raster.Pixel(Inside.X, Inside.Y), ColorToRGB(clBtnFace)) << Max;
    }
    delete Form;
}

// A position that moves no pixel of the bar asks for no repaint, and the bar stepped one
// position at a time always shows what a bar painted afresh at that position shows.
TEST(ProgressBars, AMoveWithinOnePixelOrBlockRepaintsNothingAndLeavesNoStalePixels)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = ShownForm(&App, 400, 200);
    for (bool Smooth : {true, false}) {
        // Stepped moves one position at a time, while Fresh is set to the same position and
        // repainted whole each time, as the reference. The two are compared pixel by pixel, at
        // rows 10 and 40 of the form.
        auto* Stepped = Place<TProgressBar>(Form, 10, 10, 150, 16);
        auto* Fresh = Place<TProgressBar>(Form, 10, 40, 150, 16);
        for (TProgressBar* Bar : {Stepped, Fresh}) {
            Bar->SetSmooth(Smooth);
            Bar->SetMax(1000);
        }
        Pump();
        const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
        int Repaints = 0;
        for (int Pos = 1; Pos <= 1000; ++Pos) {
            Stepped->SetPosition(Pos);
            // GetUpdateRect is asked before Pump, so it counts the positions whose SetPosition
            // left part of the bar to repaint.
            if (GetUpdateRect(Stepped->Handle(), nullptr))
                ++Repaints;
            Fresh->SetPosition(Pos);
            Fresh->Invalidate();
            Pump();
            bool Same = true;
            for (int Y = 0; Y < 16 && Same; ++Y)
                for (int X = 0; X < 150 && Same; ++X)
                    Same = Raster.Pixel(10 + X, 10 + Y) == Raster.Pixel(10 + X, 40 + Y);
            ASSERT_TRUE(Same) << (Smooth ? "smooth" : "blocks") << " at " << Pos;
        }
        // 146 pixels of bar: one repaint per pixel (smooth) or per block begun.
        EXPECT_GT(Repaints, 0);
        // 1000 positions share 146 pixels of bar, so most steps move no pixel and must not ask for
        // a repaint.
        EXPECT_LE(Repaints, 146) << (Smooth ? "smooth" : "blocks");
        delete Stepped;
        delete Fresh;
    }
    delete Form;
}
