// Up-down controls: the associated edit beside them showing the position, clicks with and
// without wrapping, OnChanging refusing a step, auto-repeat and acceleration on virtual time,
// the edit's arrow keys, and the look in its states.
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/loop/virtualtime.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/updown.h"
#include "platform/stdctrls/updownwindow.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from an 80-wide edit at (10, 10) with the up-down associated to it. OnClick
// pushes each button it reports onto Clicks, so a test can compare the whole sequence. Time is
// declared before App, so it is built first and destroyed last of the members.
class UpDowns : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ShownForm(&App, 320, 240);
        Edit = Place<TEdit>(Form, 10, 10, 80, 21);
        Up = Place<TUpDown>(Form, 200, 10, 16, 24);
        // Associating shrinks the edit by the up-down's 16 pixels, to 64, and moves the up-down to
        // the edit's right edge at the edit's height; the first tests check those numbers.
        Up->SetAssociate(Edit);
        Up->OnClick = [this](TObject*, TUDBtnType Button) { Clicks.push_back(Button); };
        Pump();
    }

    void Spend(int Ms) { ::Spend(Time, Ms); }
    void Mouse(int X, int Y, bool Down) { MouseButtonAt(Up, X, Y, Down); }
    void MoveTo(int X, int Y) { MouseMoveAt(Up, X, Y); }
    // Both points are 3 pixels inside the top and bottom edges, in the middle column. With the
    // up-down 16 wide and as tall as the 21-pixel edit, the up arrow is hit at (8, 3) and the down
    // arrow at (8, 18).
    TPoint UpArrow() const { return TPoint{Up->Width() / 2, 3}; }
    TPoint DownArrow() const { return TPoint{Up->Width() / 2, Up->Height() - 3}; }
    void ClickArrow(TPoint P) { ClickAt(Up, P.X, P.Y); }

    TVirtualTime Time;
    TTestApplication App;
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TUpDown* Up = nullptr;
    std::vector<TUDBtnType> Clicks;
};

} // namespace

TEST_F(UpDowns, AssociatedEditGivesUpRoomAndShowsThePosition)
{
    // 80 minus the up-down's 16 leaves 64, so the up-down starts at 10 + 64 = 74.
    EXPECT_EQ(Edit->Width(), 64);
    EXPECT_EQ(Up->Left(), Edit->Left() + Edit->Width());
    EXPECT_EQ(Up->Top(), Edit->Top());
    EXPECT_EQ(Up->Height(), Edit->Height());
    EXPECT_EQ(Edit->Text(), "0");
    // Told again, the edit does not give up more room.
    Up->Perform(UDM_SETBUDDY, reinterpret_cast<WPARAM>(Edit->Handle()), 0);
    EXPECT_EQ(Edit->Width(), 64);

    // At the left, the edit moves over.
    auto* Other = Place<TEdit>(Form, 10, 60, 80, 21);
    auto* Left = Place<TUpDown>(Form, 200, 60, 16, 24);
    // With udLeft the up-down takes the edit's old left edge of 10, and the edit moves right by 16
    // to 26, still giving up 16 of its width.
    Left->SetAlignButton(udLeft);
    Left->SetAssociate(Other);
    EXPECT_EQ(Left->Left(), 10);
    EXPECT_EQ(Other->Left(), 26);
    EXPECT_EQ(Other->Width(), 64);

    // The cases below run in order on whatever the one before left. The Max of 100000 is what
    // "typed past Max" clamps to, and the down step then leaves the position at 99999.
    Up->SetMax(100000);
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        int Position;
        const char* Text;
    };
    // Text typed into the edit is read back as the position, clamped to the range, while the edit
    // keeps what was typed. Text that is no number leaves the position alone. Grouping, turned off
    // in the second case, stays off, so the step shows "99999".
    const std::vector<TCase> Cases = {
        {"set in code", [&] { Up->SetPosition(1234); }, 1234, "1,234"},
        {"no thousands separator", [&] { Up->SetThousands(false); }, 1234, "1234"},
        {"typed text read back", [&] { Edit->SetText("57"); }, 57, "57"},
        {"typed with separators", [&] { Edit->SetText("2,500"); }, 2500, "2,500"},
        {"typed past Max", [&] { Edit->SetText("900000"); }, 100000, "900000"},
        {"no number keeps the last", [&] { Edit->SetText("abc"); }, 100000, "abc"},
        {"a step rewrites a text that was no number", [&] { ClickArrow(DownArrow()); }, 99999,
         "99999"},
        {"hexadecimal", [&] { Up->Perform(UDM_SETBASE, 16, 0); }, 99999, "0x1869F"},
        {"hexadecimal typed", [&] { Edit->SetText("0x1F"); }, 31, "0x1F"},
        {"back to decimal", [&] { Up->Perform(UDM_SETBASE, 10, 0); }, 31, "31"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Act();
        EXPECT_EQ(Up->Position(), Case.Position);
        EXPECT_EQ(Edit->Text(), Case.Text);
    }
}

// What the up-down says its associate shows at a value is what it writes there.
TEST_F(UpDowns, TextOfAValueIsWhatTheAssociateShowsThere)
{
    Up->SetMin(-100000);
    Up->SetMax(100000);
    // Grouping is on by default, and the minus sign comes before the grouped digits.
    EXPECT_EQ(Up->TextOf(-1000), "-1,000");
    // Both grouping settings are compared with negative, three-digit and zero values, so TextOf
    // must format exactly as the associate's text is written at every one of them.
    for (const bool Thousands : {true, false}) {
        Up->SetThousands(Thousands);
        for (const int Value : {-100000, -1000, -999, 0, 1000, 32000}) {
            SCOPED_TRACE(std::to_string(Value) + (Thousands ? " grouped" : ""));
            Up->SetPosition(Value);
            EXPECT_EQ(Up->TextOf(Value), Edit->Text());
        }
    }
}

// The associate gives up the up-down's width once: windows made again keep both in place, the
// up-down as tall as its associate, which an auto-sized edit made again takes from its font.
TEST_F(UpDowns, TheAssociateGivesUpItsRoomOnce)
{
    // The panel gives the third case a second parent to move both controls to and back from.
    auto* Panel = Place<TPanel>(Form, 0, 100, 300, 60);
    // A height other than the edit's 21 makes the height checks follow the edit, whatever it takes
    // its height from after a remake.
    Edit->SetHeight(40);
    struct TCase {
        const char* Name;
        std::function<void()> Remake;
    };
    // Each remake runs twice. If the room were given up again, the edit would shrink to 48 in the
    // second round and the width check of 64 would fail.
    const std::vector<TCase> Cases = {
        {"the up-down's window made again", [&] { Up->RecreateWnd(); }},
        {"the form's border style changes",
         [&] { Form->SetBorderStyle(Form->BorderStyle() == bsSizeable ? bsDialog : bsSizeable); }},
        {"both moved to another parent",
         [&] {
             // Alternating between panel and form means the second round moves the pair back to
             // where the first round took them from.
             TWinControl* Other = Edit->Parent() == Panel ? static_cast<TWinControl*>(Form) : Panel;
             Edit->SetParent(Other);
             Up->SetParent(Other);
         }},
    };
    for (const TCase& Case : Cases)
        for (int Round = 1; Round <= 2; ++Round) {
            SCOPED_TRACE(std::string(Case.Name) + ", time " + std::to_string(Round));
            Case.Remake();
            Pump();
            ASSERT_TRUE(Up->HandleAllocated());
            EXPECT_EQ(Edit->Width(), 64);
            EXPECT_EQ(Up->Left(), Edit->Left() + Edit->Width());
            EXPECT_EQ(Up->Width(), 16);
            EXPECT_EQ(Up->Top(), Edit->Top());
            EXPECT_EQ(Up->Height(), Edit->Height());
            // UDM_GETBUDDY answers the associate's window handle, so this check shows the
            // association survived the new window.
            EXPECT_EQ(Up->Perform(UDM_GETBUDDY, 0, 0),
                      static_cast<LRESULT>(reinterpret_cast<WPARAM>(Edit->Handle())));
        }
    // A new associate gives up its room in turn.
    auto* Other = Place<TEdit>(Form, 10, 60, 80, 21);
    // The new edit, at left 10 and 80 wide, shrinks to 64, and the up-down moves beside it to 10 +
    // 64 = 74.
    Up->SetAssociate(Other);
    EXPECT_EQ(Other->Width(), 64);
    EXPECT_EQ(Up->Left(), 74);
}

TEST_F(UpDowns, ClicksStepWithinTheRangeAndWrapWhenAsked)
{
    // With Min 0 and Max 3 the cases run in order from position 0. Three steps up reach 3, and a
    // fourth without wrap stays at 3 and fires no OnClick. With wrap on, an up step from 3 gives 0
    // and a down step from 0 gives 3.
    Up->SetMax(3);
    struct TCase {
        const char* Name;
        bool Wrap;
        bool UpArrowClicked;
        int Position;
        bool Clicked;
    };
    const std::vector<TCase> Cases = {
        {"up", false, true, 1, true},          {"up", false, true, 2, true},
        {"up to Max", false, true, 3, true},   {"held at Max", false, true, 3, false},
        {"wraps to Min", true, true, 0, true}, {"wraps back to Max", true, false, 3, true},
        {"down", true, false, 2, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Up->SetWrap(Case.Wrap);
        // Cleared for each case, so each one compares only the click its own step produced.
        Clicks.clear();
        ClickArrow(Case.UpArrowClicked ? UpArrow() : DownArrow());
        EXPECT_EQ(Up->Position(), Case.Position);
        EXPECT_EQ(Edit->Text(), std::to_string(Case.Position));
        if (Case.Clicked)
            EXPECT_EQ(Clicks, std::vector<TUDBtnType>{Case.UpArrowClicked ? btNext : btPrev});
        else
            EXPECT_TRUE(Clicks.empty());
    }
    EXPECT_TRUE(Edit->Focused()); // a click on the arrows puts the focus in the edit
}

TEST_F(UpDowns, OnChangingRefusesAStep)
{
    Up->SetPosition(5);
    int Asked = 0;
    // Position is read before the step is taken: at 5 the step is allowed and gives 6, and at 6
    // both further steps are refused.
    Up->OnChanging = [&](TObject*, bool& Allow) {
        ++Asked;
        Allow = Up->Position() < 6;
    };
    ClickArrow(UpArrow());
    ClickArrow(UpArrow());
    ClickArrow(UpArrow());
    EXPECT_EQ(Asked, 3);
    EXPECT_EQ(Up->Position(), 6);
    EXPECT_EQ(Edit->Text(), "6");
    // The handler was asked three times but OnClick fired once, so a refused step fires no click.
    EXPECT_EQ(Clicks, std::vector<TUDBtnType>{btNext});
}

TEST_F(UpDowns, HoldingAnArrowRepeatsAfterADelayAndSpeedsUp)
{
    Up->SetMax(1000);
    // The button goes down and stays down until the release below, so the steps that follow come
    // from the repeat timer on virtual time.
    Mouse(UpArrow().X, UpArrow().Y, true);
    struct TStep {
        int Wait;
        int Position;
    };
    // One step at once, the next after the delay, then every repeat; from two seconds on, five
    // at a time, as the default acceleration has it.
    const std::vector<TStep> Steps = {
        {0, 1}, {490, 1}, {10, 2}, {100, 3}, {1300, 16}, {100, 21}, {100, 26},
    };
    // The waits add up to 0, 490, 500, 600, 1900, 2000 and 2100 ms after the press. The 500 ms
    // delay gives the step to 2 and 600 gives 3. Thirteen repeats from 700 through 1900 ms bring
    // it to 16, and each repeat after that adds 5.
    for (const TStep& Step : Steps) {
        Spend(Step.Wait);
        EXPECT_EQ(Up->Position(), Step.Position) << "after " << Step.Wait << " ms more";
    }
    // Off the arrow it waits; back on it goes on.
    MoveTo(UpArrow().X, Up->Height() + 20);
    Spend(500);
    EXPECT_EQ(Up->Position(), 26);
    MoveTo(UpArrow().X, UpArrow().Y);
    // Back on the arrow, one 100 ms repeat adds 5, taking 26 to 31, so the acceleration reached
    // earlier is kept.
    Spend(100);
    EXPECT_EQ(Up->Position(), 31);
    Mouse(UpArrow().X, UpArrow().Y, false);
    // After the release a full second passes without a step, which shows the repeat stopped.
    Spend(1000);
    EXPECT_EQ(Up->Position(), 31);
    EXPECT_EQ(Edit->Text(), "31");
}

TEST_F(UpDowns, IncrementAndItsOwnAccelerationTable)
{
    Up->SetMax(1000);
    // With Increment 2, a single click steps from 0 to 2.
    Up->SetIncrement(2);
    ClickArrow(UpArrow());
    EXPECT_EQ(Up->Position(), 2);
    // Each entry pairs seconds held with a step size. Once the table is set, the press steps from
    // 2 to 5, by the table's 3 rather than by the Increment.
    const UDACCEL Table[] = {{0, 3}, {1, 10}};
    Up->Perform(UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(Table));
    Mouse(UpArrow().X, UpArrow().Y, true); // 5
    Spend(500);                            // 8
    Spend(400);                            // 20 (12 ... 20: at 600, 700, 800, 900)
    Spend(100);                            // a second held: 30
    Mouse(UpArrow().X, UpArrow().Y, false);
    EXPECT_EQ(Up->Position(), 30);
    UDACCEL Back[3];
    // Given room for three entries, the up-down answers the count of the two the table holds.
    EXPECT_EQ(Up->Perform(UDM_GETACCEL, 3, reinterpret_cast<LPARAM>(Back)), 2);
    EXPECT_EQ(Back[1].nInc, 10u);
}

TEST_F(UpDowns, ArrowKeysInTheEditStepWhenAllowed)
{
    Up->SetPosition(10);
    Edit->SetFocus();
    // From 10, two steps up and one down leave 11, and each key fires OnClick just as a click
    // would.
    InjectKeyPress(VK_UP);
    InjectKeyPress(VK_UP);
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(Up->Position(), 11);
    EXPECT_EQ(Edit->Text(), "11");
    EXPECT_EQ(Clicks, (std::vector<TUDBtnType>{btNext, btNext, btPrev}));
    // With ArrowKeys off, the key no longer steps the position.
    Up->SetArrowKeys(false);
    InjectKeyPress(VK_UP);
    Pump();
    EXPECT_EQ(Up->Position(), 11);
}

TEST_F(UpDowns, AHorizontalUpDownStepsUpWithItsRightArrow)
{
    Up->SetOrientation(udHorizontal);
    EXPECT_GT(Up->Width(), Up->Height());
    // The points are 3 pixels inside the right and left ends. Two clicks at the right end step 0
    // to 2 as btNext, and one at the left end steps back to 1 as btPrev.
    ClickAt(Up, Up->Width() - 3, Up->Height() / 2);
    ClickAt(Up, Up->Width() - 3, Up->Height() / 2);
    ClickAt(Up, 3, Up->Height() / 2);
    EXPECT_EQ(Up->Position(), 1);
    EXPECT_EQ(Clicks, (std::vector<TUDBtnType>{btNext, btNext, btPrev}));
}

TEST_F(UpDowns, AnAssociateThatGoesIsLetGo)
{
    // The edit is destroyed while the up-down still names it. After pumping, the up-down holds no
    // associate, and a click still steps the position on its own.
    delete Edit;
    Pump();
    EXPECT_EQ(Up->Associate(), nullptr);
    EXPECT_EQ(Up->Perform(UDM_GETBUDDY, 0, 0), 0);
    ClickArrow(UpArrow());
    EXPECT_EQ(Up->Position(), 1);
}

TEST_F(UpDowns, LookLikeTheirGoldenPictures)
{
    struct TCase {
        const char* File;
        std::function<void(TUpDown*)> Set;
        bool Hold;
    };
    const std::vector<TCase> Cases = {
        {"updown_normal.png", [](TUpDown*) {}, false},
        {"updown_pressed.png", [](TUpDown*) {}, true},
        {"updown_disabled.png", [](TUpDown* U) { U->SetEnabled(false); }, false},
        {"updown_horizontal.png", [](TUpDown* U) { U->SetOrientation(udHorizontal); }, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.File);
        // Each case places a new 17 by 26 up-down with no associate, so no earlier case leaves
        // state on it.
        auto* U = Place<TUpDown>(Form, 250, 100, 17, 26);
        Case.Set(U);
        Pump();
        if (Case.Hold) {
            // The point (8, 3) on the up-down lies over its up arrow; it is turned into the form's
            // client coordinates because the mouse is injected at the form's window.
            const TPoint P = Form->ScreenToClient(U->ClientToScreen(TPoint{8, 3}));
            InjectMouseMove(Form->Handle(), P.X, P.Y);
            InjectMouseButton(Form->Handle(), 0, true, P.X, P.Y);
            Pump();
        }
        // A device exactly the size of the control holds its picture for the comparison with the
        // golden file.
        TRasterDevice Device(U->Width(), U->Height());
        CopyWindowPicture(U->Handle(), Device, 0, 0);
        ExpectMatchesGoldenPng(Device, std::string("stdctrls/") + Case.File);
        // The up-down is deleted and pumped away before the next case places its own one at the
        // same spot.
        delete U;
        Pump();
    }
}
