/*
 * Checks the grid's blink timer. Each WM_TIMER carrying the grid's own TimerID flips the blink
 * phase, and a tick with any other ID leaves it alone. Painting a cell with blink markup starts
 * the timer. Over a waited minute, ticks keep coming only while blinking text stays in view, or
 * for one tick after hovering. A subclass counts the ticks that reach its window procedure, and
 * each timed case runs under its own TVirtualTime.
 */
#include "tests/controls/grid/advgridfixture.h"

#include "platform/gfx/bitmap.h"
#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/ui/messages.h"

#include <functional>

namespace {

TEST_F(AdvGridTest, TimerTicksToggleTheBlinkPhase)
{
    Grid->SetCells(1, 1, "<bli>x</bli>");
    (void)Grid->Handle();
    // Once the window exists the phase starts off; two ticks of TimerID take it on and back off.
    EXPECT_FALSE(Grid->BlinkOn());
    Grid->Perform(WM_TIMER, TAdvStringGrid::TimerID, 0);
    EXPECT_TRUE(Grid->BlinkOn());
    Grid->Perform(WM_TIMER, TAdvStringGrid::TimerID, 0);
    EXPECT_FALSE(Grid->BlinkOn());
    Grid->Perform(WM_TIMER, 5, 0); // the base grid's timer
    EXPECT_FALSE(Grid->BlinkOn());
}

// Counts the ticks of the 500 ms timer that reach it.
class TTickCountingGrid : public TAdvStringGrid {
public:
    using TAdvStringGrid::TAdvStringGrid;
    int Ticks = 0;

protected:
    void WndProc(TMessage& Message) override
    {
        // Only timer messages with the grid's own ID are counted, and every message still goes to
        // the base procedure, so blinking and stopping the timer work as in the plain grid.
        if (Message.Msg == WM_TIMER && Message.WParam == TimerID)
            ++Ticks;
        TAdvStringGrid::WndProc(Message);
    }
};

// The ticks of one minute with nothing else happening.
int TicksInAMinute(TTickCountingGrid& G)
{
    const int Before = G.Ticks;
    // The predicate never succeeds, so the wait must end by timing out after 60000 ms, and every
    // tick delivered meanwhile lands in Ticks.
    EXPECT_EQ(WaitUntil([] { return false; }, 60000), prTimedOut);
    return G.Ticks - Before;
}

TEST_F(AdvGridTest, TheTimerWakesOnlyWhileSomethingNeedsIt)
{
    struct TCase {
        const char* Name;
        std::function<void(TTickCountingGrid&)> Setup; // after the first paint
        int MinTicks;
        int MaxTicks;
        bool RunningAfter;
    };
    // At one tick per 500 ms a minute holds 120 ticks, so the blinking case accepts 110 to 121.
    // Replacing the text allows at most one late tick, and hovering expects exactly one.
    const TCase Cases[] = {
        {"idle plain cells", [](TTickCountingGrid&) {}, 0, 0, false},
        {"blinking text in view", [](TTickCountingGrid&) {}, 110, 121, true},
        {"blinking text replaced",
         [](TTickCountingGrid& G) {
             for (int R = 0; R < G.RowCount(); ++R)
                 G.SetCells(1, R, "plain");
         },
         0, 1, false},
        {"hovering, the mouse moved over the grid and gone",
         [](TTickCountingGrid& G) {
             G.SetHovering(true);
             G.Perform(WM_MOUSEMOVE, 0, MakeLParam(30, 30));
         },
         1, 1, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TVirtualTime Clock;
        auto* G = new TTickCountingGrid(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(5);
        for (int R = 0; R < 5; ++R)
            G->SetCells(1, R, "cell " + std::to_string(R));
        // Only cases whose name contains "blinking" put blink markup in row 2. The "replaced" case
        // therefore starts out blinking, and its Setup then overwrites column 1 of every row.
        if (std::string(Case.Name).find("blinking") != std::string::npos)
            G->SetCells(1, 2, "<b>now <blink>on</blink></b>");
        (void)G->Handle();
        TBitmap Picture;
        Picture.SetSize(G->Width(), G->Height());
        // The paint goes to an off-screen bitmap whose canvas travels in WParam; this first paint
        // is what lets blinking text start the timer.
        G->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Picture.Canvas()), 0);
        Case.Setup(*G);
        const int Ticks = TicksInAMinute(*G);
        EXPECT_GE(Ticks, Case.MinTicks);
        EXPECT_LE(Ticks, Case.MaxTicks);
        EXPECT_EQ(G->TimerRunning(), Case.RunningAfter);
        // Each case builds, counts and frees its own grid under its own clock, so one case's timer
        // cannot feed another's count.
        delete G;
    }
}

// After plain cells are painted the timer stays off. Upper-case BLINK markup starts it on the next
// paint, and the phase must then change within 2000 ms.
TEST_F(AdvGridTest, BlinkingTextStartsTheTimerWhenItIsPainted)
{
    TVirtualTime Clock;
    (void)Grid->Handle();
    TBitmap Picture;
    Picture.SetSize(Grid->Width(), Grid->Height());
    Grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Picture.Canvas()), 0);
    EXPECT_FALSE(Grid->TimerRunning());
    Grid->SetCells(1, 1, "<BLINK>x</BLINK>");
    Grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Picture.Canvas()), 0);
    EXPECT_TRUE(Grid->TimerRunning());
    const bool Phase = Grid->BlinkOn();
    EXPECT_EQ(WaitUntil([&] { return Grid->BlinkOn() != Phase; }, 2000), prDone);
}

} // namespace
