// Track bars: keys by line and page sizes, channel clicks paging on a timer, dragging the thumb,
// positions at the bounds of the range, ticks, and the look in its states.
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/loop/virtualtime.h"
#include "platform/stdctrls/trackbar.h"
#include "platform/stdctrls/trackbarwindow.h"

#include <gtest/gtest.h>

namespace {

// Fixture with one horizontal bar on a shown form; the handlers installed in SetUp record into
// Changes, Codes, Reported and Vertical, which each test reads after its input has been pumped.
class TrackBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ShownForm(&App, 320, 240);
        Bar = Place<TTrackBar>(Form, 10, 10, 150, 45);
        // Counts OnChange calls, so a test can tell a request that moved the position from one
        // that was sent but left it where it was.
        Bar->OnChange = [this](TObject*) { ++Changes; };
        // The codes the parent heard, and the positions the thumb reported with them.
        Intercept(Bar, [this](TMessage& M) {
            // The notifications reflected back to the bar: the low word of WParam is the TB_
            // request code, and the high word carries a position only for TB_THUMBTRACK and
            // TB_THUMBPOSITION.
            if (M.Msg == CN_HSCROLL || M.Msg == CN_VSCROLL) {
                Codes.push_back(LoWord(M.WParam));
                if (LoWord(M.WParam) == TB_THUMBTRACK || LoWord(M.WParam) == TB_THUMBPOSITION)
                    Reported.push_back(static_cast<int>(HiWord(M.WParam)));
                Vertical = M.Msg == CN_VSCROLL;
            }
            return false;
        });
        // Lets the form and bar finish being shown before a test begins injecting input.
        Pump();
    }

    // Timers run on the fixture's virtual clock, so the paging repeat fires only when a test
    // spends time here.
    void Spend(int Ms) { ::Spend(Time, Ms); }
    void Press(int X, int Y) { MouseButtonAt(Bar, X, Y, true); }
    void MoveTo(int X, int Y) { MouseMoveAt(Bar, X, Y); }
    void Release(int X, int Y) { MouseButtonAt(Bar, X, Y, false, false); }
    // TBM_GETTHUMBRECT fills the rectangle whose address travels in LPARAM, in the bar's client
    // coordinates.
    TRect ThumbRect()
    {
        TRect R;
        Bar->Perform(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&R));
        return R;
    }

    // Declared before App, so the clock is constructed before the application and destroyed after
    // it.
    TVirtualTime Time;
    TTestApplication App;
    TForm* Form = nullptr;
    TTrackBar* Bar = nullptr;
    int Changes = 0;
    std::vector<unsigned> Codes;
    std::vector<int> Reported;
    bool Vertical = false;
};

} // namespace

TEST_F(TrackBars, KeysStepByLineAndPageSizesAndStopAtTheEnds)
{
    // Range 0..20, line size 2, page size 5, starting at 10: the cases below step from this state
    // in order, each starting where the one before ended.
    Bar->SetMax(20);
    Bar->SetLineSize(2);
    Bar->SetPageSize(5);
    Bar->SetPosition(10);
    Bar->SetFocus();
    Pump();
    struct TCase {
        int Key;
        int Position;
        unsigned Code;
        bool Moved;
    };
    // Right and Down both send TB_LINEDOWN; Left and Up send TB_LINEUP. At 20, a further page or
    // line down still notifies but leaves the position unchanged, so Moved is false and OnChange
    // does not fire.
    const std::vector<TCase> Cases = {
        {VK_RIGHT, 12, TB_LINEDOWN, true}, {VK_DOWN, 14, TB_LINEDOWN, true},
        {VK_LEFT, 12, TB_LINEUP, true},    {VK_UP, 10, TB_LINEUP, true},
        {VK_NEXT, 15, TB_PAGEDOWN, true},  {VK_NEXT, 20, TB_PAGEDOWN, true},
        {VK_NEXT, 20, TB_PAGEDOWN, false}, {VK_RIGHT, 20, TB_LINEDOWN, false},
        {VK_PRIOR, 15, TB_PAGEUP, true},   {VK_HOME, 0, TB_TOP, true},
        {VK_LEFT, 0, TB_LINEUP, false},    {VK_END, 20, TB_BOTTOM, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << "key " << Case.Key << " to " << Case.Position);
        Codes.clear();
        const int Before = Changes;
        InjectKeyPress(Case.Key);
        Pump();
        EXPECT_EQ(Bar->Position(), Case.Position);
        // Every request is told, then its end when the key comes up.
        EXPECT_EQ(Codes, (std::vector<unsigned>{Case.Code, TB_ENDTRACK}));
        EXPECT_EQ(Changes - Before, Case.Moved ? 1 : 0);
        EXPECT_FALSE(Vertical);
    }
}

TEST_F(TrackBars, AVerticalBarTellsItsParentWithVerticalScrollMessages)
{
    Bar->SetOrientation(trVertical);
    // Switching to vertical swaps 150x45 into 45x150.
    EXPECT_EQ(Bar->Width(), 45); // the sides swap
    EXPECT_EQ(Bar->Height(), 150);
    Bar->SetFocus();
    InjectKeyPress(VK_DOWN);
    Pump();
    // With the default line size, one line down from 0 gives 1.
    EXPECT_EQ(Bar->Position(), 1);
    EXPECT_TRUE(Vertical);
    const TRect Thumb = ThumbRect();
    EXPECT_GT(Thumb.Height(), 0);
    EXPECT_LT(Thumb.Height(), Thumb.Width()); // lying across a standing channel
}

TEST_F(TrackBars, HoldingTheMouseBesideTheThumbPagesTowardsItOnATimer)
{
    Bar->SetMax(100);
    Bar->SetPageSize(10);
    Bar->SetPosition(0);
    const TRect Start = ThumbRect();
    // A point about half-way: paging stops once the thumb covers it.
    const int X = 75, Y = (Start.Top + Start.Bottom) / 2;
    Press(X, Y);
    EXPECT_TRUE(Bar->Focused());
    struct TStep {
        int Wait;
        int Position;
    };
    // The press pages once at once (0 to 10); nothing follows for the first 390 ms, the repeat
    // starts after 400 ms in all, then comes every 100 ms, up to 50, where the thumb covers X. A
    // further 1000 ms changes nothing.
    const std::vector<TStep> Steps = {
        {0, 10}, {390, 10}, {10, 20}, {100, 30}, {100, 40}, {100, 50}, {1000, 50},
    };
    for (const TStep& Step : Steps) {
        Spend(Step.Wait);
        EXPECT_EQ(Bar->Position(), Step.Position) << "after " << Step.Wait << " ms more";
    }
    const TRect Reached = ThumbRect();
    EXPECT_TRUE(X >= Reached.Left && X < Reached.Right);
    Release(X, Y);
    // Five pages down, then the end sent on release; one OnChange for each page.
    EXPECT_EQ(Codes, (std::vector<unsigned>{TB_PAGEDOWN, TB_PAGEDOWN, TB_PAGEDOWN, TB_PAGEDOWN,
                                            TB_PAGEDOWN, TB_ENDTRACK}));
    EXPECT_EQ(Changes, 5);
    // Left of the thumb pages back; the release stops the repeat.
    Codes.clear();
    // Pressing left of the thumb at 50 pages up once to 40; releasing after 50 ms, before the
    // repeat delay, means the 1000 ms that follow bring no further page.
    Press(10, Y);
    Spend(50);
    Release(10, Y);
    Spend(1000);
    EXPECT_EQ(Bar->Position(), 40);
    EXPECT_EQ(Codes, (std::vector<unsigned>{TB_PAGEUP, TB_ENDTRACK}));
}

TEST_F(TrackBars, DraggingTheThumbFollowsThePointerWithinTheRange)
{
    Bar->SetMax(20);
    const TRect Thumb = ThumbRect();
    // Pressing at the thumb's centre starts a drag instead of paging.
    const int Grip = (Thumb.Left + Thumb.Right) / 2, Y = (Thumb.Top + Thumb.Bottom) / 2;
    TRect Channel;
    Bar->Perform(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&Channel));
    const int Middle = (Channel.Left + Channel.Right) / 2;
    Press(Grip, Y);
    struct TCase {
        const char* Name;
        int X;
        int Position;
    };
    // On 0..20, the channel's middle maps to 10 and a quarter in to 5; points past either end
    // clamp to 20 and 0.
    const std::vector<TCase> Cases = {
        {"the middle of the channel", Middle, 10},
        {"beyond the right end", Bar->Width() + 200, 20},
        {"beyond the left end", -300, 0},
        {"a quarter in", Channel.Left + (Channel.Right - Channel.Left) / 4, 5},
    };
    for (const TCase& Case : Cases) {
        MoveTo(Case.X, Y + 3); // a little off the line is still a drag
        EXPECT_EQ(Bar->Position(), Case.Position) << Case.Name;
        // Each move sends TB_THUMBTRACK with the new position in the high word.
        EXPECT_EQ(Reported.back(), Case.Position) << Case.Name;
    }
    Codes.clear();
    Release(Cases.back().X, Y);
    EXPECT_EQ(Codes, (std::vector<unsigned>{TB_THUMBPOSITION, TB_ENDTRACK}));
    // The release sends TB_THUMBPOSITION with the last position, 5; the four moves give four
    // changes (10, 20, 0, 5) and the release adds none.
    EXPECT_EQ(Reported.back(), 5);
    EXPECT_EQ(Changes, 4);
    // Once let go, moving the mouse moves nothing.
    MoveTo(Middle, Y);
    EXPECT_EQ(Bar->Position(), 5);
}

TEST_F(TrackBars, PositionsAreKeptWithinTheRangeAndTheRangeCannotTurnOver)
{
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        int Min, Max, Position;
    };
    // The cases run in order on one bar, so each starts from the range and position the previous
    // one left. A bound moved past the position drags the position with it; a Min above Max or a
    // Max below Min leaves both unchanged.
    const std::vector<TCase> Cases = {
        {"defaults", [] {}, 0, 10, 0},
        {"above Max", [&] { Bar->SetPosition(50); }, 0, 10, 10},
        {"below Min", [&] { Bar->SetPosition(-5); }, 0, 10, 0},
        {"Max lowered under the position",
         [&] {
             Bar->SetPosition(8);
             Bar->SetMax(6);
         },
         0, 6, 6},
        {"Min raised over the position", [&] { Bar->SetMin(3); }, 3, 6, 6},
        {"Min above Max refused", [&] { Bar->SetMin(9); }, 3, 6, 6},
        {"Max below Min refused", [&] { Bar->SetMax(1); }, 3, 6, 6},
        {"Min equal to Max", [&] { Bar->SetMin(6); }, 6, 6, 6},
        {"negative range",
         [&] {
             Bar->SetMin(-40);
             // The position clamps to the new Min, -40.
             Bar->SetPosition(-41);
         },
         -40, 6, -40},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Act();
        EXPECT_EQ(Bar->Min(), Case.Min);
        EXPECT_EQ(Bar->Max(), Case.Max);
        EXPECT_EQ(Bar->Position(), Case.Position);
        // The window's own range must agree with the properties after every case.
        EXPECT_EQ(Bar->Perform(TBM_GETRANGEMIN, 0, 0), Case.Min);
        EXPECT_EQ(Bar->Perform(TBM_GETRANGEMAX, 0, 0), Case.Max);
    }
}

TEST_F(TrackBars, TheWindowPinsThePositionWhenItsMinPassesItsMax)
{
    const HWND Wnd = Bar->Handle();
    // Sent to the window directly, skipping the property's check, so Min 30 passes Max 10; a
    // WParam of 1 asks for a redraw.
    SendMessage(Wnd, TBM_SETRANGEMIN, 1, 30); // Max stays 10
    EXPECT_EQ(SendMessage(Wnd, TBM_GETPOS, 0, 0), 30);
    SendMessage(Wnd, TBM_SETPOS, 1, 20);
    // With Min over Max, the position stays pinned at Min, 30, whatever is set.
    EXPECT_EQ(SendMessage(Wnd, TBM_GETPOS, 0, 0), 30);
    TRect Thumb, Channel;
    SendMessage(Wnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&Thumb));
    SendMessage(Wnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&Channel));
    EXPECT_EQ(Thumb.Left, Channel.Left); // no division by an empty range
    Bar->SetFocus();
    InjectKeyPress(VK_END);
    InjectKeyPress(VK_LEFT);
    Pump();
    // End and Left both leave it at 30 as well.
    EXPECT_EQ(SendMessage(Wnd, TBM_GETPOS, 0, 0), 30);
}

TEST_F(TrackBars, TicksFollowTheStyleFrequencyAndRange)
{
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        int NumTics;
    };
    // Cumulative cases; the count includes both ends of the range, as 0..10 at frequency 1 gives
    // 11.
    const std::vector<TCase> Cases = {
        {"every position of 0..10", [] {}, 11},
        {"every fourth", [&] { Bar->SetFrequency(4); }, 4}, // 0, 4, 8, 10
        {"a wider range", [&] { Bar->SetMax(20); }, 6},     // 0, 4 ... 16, 20
        {"manual ticks",
         [&] {
             Bar->SetTickStyle(tsManual);
             Bar->SetTick(5);
             Bar->SetTick(5);
             Bar->SetTick(25); // outside: not drawn
         },
         3},
        {"manual ticks outside the new range go", [&] { Bar->SetMax(4); }, 2},
        {"no ticks", [&] { Bar->SetTickStyle(tsNone); }, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Act();
        EXPECT_EQ(Bar->Perform(TBM_GETNUMTICS, 0, 0), Case.NumTics);
    }
    // With tsNone set, adding a tick is expected to return 0.
    EXPECT_EQ(Bar->Perform(TBM_SETTIC, 0, 100), 0);
}

TEST_F(TrackBars, LookLikeTheirGoldenPictures)
{
    struct TCase {
        const char* File;
        std::function<void(TTrackBar*)> Set;
    };
    const std::vector<TCase> Cases = {
        {"trackbar_horizontal.png", [](TTrackBar* B) { B->SetPosition(3); }},
        {"trackbar_both_selection.png",
         [](TTrackBar* B) {
             B->SetTickMarks(tmBoth);
             B->SetSelStart(2);
             B->SetSelEnd(6);
             B->SetPosition(4);
         }},
        {"trackbar_focused_top.png",
         [](TTrackBar* B) {
             B->SetTickMarks(tmTopLeft);
             B->SetPosition(10);
             B->SetFocus();
         }},
        {"trackbar_vertical.png",
         [](TTrackBar* B) {
             B->SetOrientation(trVertical);
             B->SetMax(20);
             B->SetFrequency(5);
             B->SetPosition(15);
         }},
        {"trackbar_vertical_left.png",
         [](TTrackBar* B) {
             B->SetOrientation(trVertical);
             B->SetTickMarks(tmTopLeft);
             B->SetPosition(2);
         }},
        {"trackbar_noticks_disabled.png",
         [](TTrackBar* B) {
             B->SetTickStyle(tsNone);
             B->SetPosition(7);
             B->SetEnabled(false);
         }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.File);
        // Each picture uses a fresh bar beside the fixture's, so no setting carries over from an
        // earlier case.
        auto* B = Place<TTrackBar>(Form, 170, 10, 150, 45);
        Case.Set(B);
        Pump();
        TRasterDevice Device(B->Width(), B->Height());
        // Copies the pixels the window painted into a device of the bar's size for comparison with
        // the stored picture.
        CopyWindowPicture(B->Handle(), Device, 0, 0);
        ExpectMatchesGoldenPng(Device, std::string("stdctrls/") + Case.File);
        delete B;
        // Processes the deleted bar's removal before the next case places a new one.
        Pump();
    }
}
