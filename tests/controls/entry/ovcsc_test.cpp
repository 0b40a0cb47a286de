// The spinner: its properties, the button layouts and hit test, stepping an edit once per click
// and with accelerated repeat while held (on virtual time), and its look.
#include "controls/entry/ovcsc.h"

#include "controls/entry/ovccmd.h"
#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovcef.h"
#include "controls/entry/ovcmsgs.h"
#include "controls/entry/ovcnf.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/messages.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens up the state the spinner keeps while a button is held, and what it repaints.
class TProbeSpinner : public TOvcSpinner {
public:
    using TOvcSpinner::CurrentState;
    using TOvcSpinner::Pressed;
    using TOvcSpinner::Regions;
    using TOvcSpinner::TOvcSpinner;
    // Drives a TOvcSpinner placed beside a TEdit on a shown form, with the clock faked by
    // TVirtualTime so held-button repeats can be timed to the millisecond. Presses, moves and
    // releases are scheduled through After as one-shot TTimers before Press starts the hold, so
    // they fire from the loop that runs while the button is down. Every OnClick is recorded with
    // its tick for Pauses to compare. TProbeSpinner exposes the held state and records the clip
    // rectangle of each paint, and TStepField stands in for an entry field, logging the steps and
    // caret commands it receives. The region and hit-test tests call SpinnerRegions and
    // SpinnerHitTest directly, with no window.
    std::vector<TRect> PaintClips;

protected:
    void Paint() override
    {
        PaintClips.push_back(Canvas()->ClipRect());
        TOvcSpinner::Paint();
    }
};

// An entry field that only records what the spinner asks of it.
class TStepField : public TOvcBaseEntryField {
public:
    using TOvcBaseEntryField::SetBounds;
    using TOvcBaseEntryField::TOvcBaseEntryField;
    std::vector<std::string> Calls;

    // Records the delta truncated to an int, so the cases use whole deltas only.
    void StepValue(bool Wrap, double Delta) override
    {
        Calls.push_back("step " + std::to_string(static_cast<int>(Delta)) + (Wrap ? " wrap" : ""));
    }
    // Only the two caret commands are logged; any other command leaves Calls unchanged.
    void EditCommand(TMessage&, Word Cmd) override
    {
        if (Cmd == ccLeft || Cmd == ccRight)
            Calls.push_back(Cmd == ccLeft ? "left" : "right");
    }
    Word CheckEditText() override { return 0; }
};

// One OnClick call, with the virtual tick at which it came.
struct TClickRecord {
    TOvcSpinState State;
    double Delta;
    bool Wrap;
    std::uint32_t Tick;
};

class SpinnerTest : public ::testing::Test {
protected:
    // StartTicks sets where the virtual tick count begins; SpinnerAcrossTheTickWrap starts it just
    // below the 32-bit top.
    explicit SpinnerTest(std::uint32_t StartTicks = 1000000) : Time(StartTicks) {}

    void SetUp() override
    {
        Form = ShownForm(&App);
        Edit = Place<TEdit>(Form, 10, 20, 80, 21);
        Edit->SetText("5");
        Spinner = new TProbeSpinner(Form);
        Spinner->SetParent(Form);
        Spinner->SetLeft(90);
        Spinner->SetTop(18);
        // Each step the spinner makes goes to Edit, which starts at "5".
        Spinner->SetFocusedControl(Edit);
        // Replaced in some tests, and Clicks then stays empty.
        Spinner->OnClick = [this](TObject*, TOvcSpinState State, double Delta, bool Wrap) {
            Clicks.push_back(TClickRecord{State, Delta, Wrap, GetTickCount()});
        };
        // Handles the queued messages, so each test starts on a settled form.
        Pump();
    }

    // Runs Action once, Ms milliseconds from now, from inside whatever loop is pumping then.
    void After(int Ms, std::function<void()> Action)
    {
        // Owned by Form, so it is freed along with the form; disabling it in its handler makes it
        // fire once.
        auto* Timer = new TTimer(Form);
        Timer->SetInterval(Ms);
        Timer->OnTimer = [Timer, Action](TObject*) {
            Timer->SetEnabled(false);
            Action();
        };
    }

    void Press(int X, int Y) { MouseButtonAt(Spinner, X, Y, true); }
    void ReleaseAfter(int Ms, int X, int Y)
    {
        After(Ms, [this, X, Y] {
            // The injection is addressed to the form's handle, so spinner coordinates are first
            // turned into form coordinates.
            const TPoint P = InFormOf(Spinner, X, Y);
            InjectMouseButton(Form->Handle(), 0, false, P.X, P.Y);
        });
    }
    void MoveAfter(int Ms, int X, int Y)
    {
        After(Ms, [this, X, Y] {
            const TPoint P = InFormOf(Spinner, X, Y);
            InjectMouseMove(Form->Handle(), P.X, P.Y);
        });
    }

    std::vector<int> Pauses() const
    {
        std::vector<int> Result;
        // Unsigned subtraction keeps pauses right across the wrap: from tick 0xFFFFFFF0 to tick 4
        // gives 20.
        for (std::size_t I = 1; I < Clicks.size(); ++I)
            Result.push_back(static_cast<int>(Clicks[I].Tick - Clicks[I - 1].Tick));
        return Result;
    }

    // The pauses a held button gives with the defaults, up to the release at 2805 ms.
    static std::vector<int> DefaultPauses()
    {
        // Fifteen pauses for sixteen clicks: 500 down to 50 by 50 sums to 2750, plus five of 10
        // makes 2800, so the last step lands 5 ms before the release and the edit goes from 5 to
        // 21.
        return {500, 450, 400, 350, 300, 250, 200, 150, 100, 50, 10, 10, 10, 10, 10};
    }

    TTestApplication App;
    TVirtualTime Time;
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TProbeSpinner* Spinner = nullptr;
    std::vector<TClickRecord> Clicks;
};

// The up button of the default 16 x 25 spinner, and the down button.
constexpr int UpX = 8, UpY = 5, DownX = 8, DownY = 20;

} // namespace

TEST_F(SpinnerTest, StartsWithTheDefaultProperties)
{
    EXPECT_EQ(Spinner->Acceleration(), 5);
    EXPECT_TRUE(Spinner->AutoRepeat());
    EXPECT_EQ(Spinner->Delta(), 1.0);
    EXPECT_EQ(Spinner->DelayTime(), 500);
    EXPECT_TRUE(Spinner->ShowArrows());
    EXPECT_EQ(Spinner->Style(), stNormalVertical);
    EXPECT_TRUE(Spinner->WrapMode());
    EXPECT_EQ(Spinner->Width(), 16);
    EXPECT_EQ(Spinner->Height(), 25);
    EXPECT_FALSE(Spinner->TabStop());
    for (const char* Name : {"Acceleration", "AutoRepeat", "Delta", "DelayTime", "FocusedControl",
                             "ShowArrows", "Style", "WrapMode", "OnClick"})
        EXPECT_TRUE(IsPublishedProp(Spinner, Name)) << Name;
}

// A value above 10 leaves the previous one: 11 after 10 keeps 10, and 100 after 0 keeps 0.
TEST_F(SpinnerTest, AccelerationAboveTenIsIgnored)
{
    struct TCase {
        int Value;
        int Expected;
    };
    const std::vector<TCase> Cases = {{10, 10}, {11, 10}, {0, 0}, {100, 0}, {3, 3}};
    for (const TCase& Case : Cases) {
        Spinner->SetAcceleration(Case.Value);
        EXPECT_EQ(Spinner->Acceleration(), Case.Expected) << Case.Value;
    }
}

TEST_F(SpinnerTest, ForgetsTheFocusedControlWhenItIsDestroyed)
{
    ASSERT_EQ(Spinner->FocusedControl(), Edit);
    // Deleting the edit must clear the spinner's link to it, with no call from the test.
    delete Edit;
    EXPECT_EQ(Spinner->FocusedControl(), nullptr);
}

TEST_F(SpinnerTest, AnswersTheDialogCodeQueryAsAStaticControl)
{
    EXPECT_EQ(SendMessage(Spinner->Handle(), WM_GETDLGCODE, 0, 0), LRESULT(DLGC_STATIC));
}

TEST_F(SpinnerTest, RecreatesItsWindowOnTheLibraryMessageAndOnANewStyle)
{
    const HWND First = Spinner->Handle();
    // The message alone must give a new, live window.
    SendMessage(First, OM_RECREATEWND, 0, 0);
    const HWND Second = Spinner->Handle();
    EXPECT_NE(Second, First);
    EXPECT_TRUE(IsWindow(Second));

    Spinner->SetStyle(stStar);
    EXPECT_NE(Spinner->Handle(), Second);
    // Index 4 is the centre button, which only the star style fills here.
    EXPECT_FALSE(Spinner->Regions()[4].Empty()) << "the star has a centre button";
}

TEST(SpinnerRegions, HitTestFindsTheButtonOfEachStyle)
{
    struct TCase {
        TOvcSpinnerStyle Style;
        int W, H;
        TPoint P;
        TOvcSpinState Expected;
    };
    // For the default 16 x 25 vertical spinner, rows 0 to 12 are the up button and rows 13 to 24
    // the down button, so row 25 and columns -1 and 16 fall outside.
    const std::vector<TCase> Cases = {
        {stNormalVertical, 16, 25, {8, 0}, TOvcSpinState::ssUpBtn},
        {stNormalVertical, 16, 25, {8, 12}, TOvcSpinState::ssUpBtn},
        {stNormalVertical, 16, 25, {8, 13}, TOvcSpinState::ssDownBtn},
        {stNormalVertical, 16, 25, {15, 24}, TOvcSpinState::ssDownBtn},
        {stNormalVertical, 16, 25, {-1, 5}, TOvcSpinState::ssOutOfControl},
        {stNormalVertical, 16, 25, {16, 5}, TOvcSpinState::ssOutOfControl},
        {stNormalVertical, 16, 25, {3, 25}, TOvcSpinState::ssOutOfControl},
        {stNormalHorizontal, 25, 16, {12, 8}, TOvcSpinState::ssRightBtn},
        {stNormalHorizontal, 25, 16, {24, 8}, TOvcSpinState::ssRightBtn},
        {stNormalHorizontal, 25, 16, {11, 8}, TOvcSpinState::ssLeftBtn},
        {stFourWay, 24, 24, {12, 2}, TOvcSpinState::ssUpBtn},
        {stFourWay, 24, 24, {12, 21}, TOvcSpinState::ssDownBtn},
        {stFourWay, 24, 24, {2, 12}, TOvcSpinState::ssLeftBtn},
        {stFourWay, 24, 24, {21, 12}, TOvcSpinState::ssRightBtn},
        {stFourWay,
         24,
         24,
         {0, 0},
         TOvcSpinState::ssUpBtn}, // corners go to the first region holding them
        {stStar, 24, 24, {12, 3}, TOvcSpinState::ssUpBtn},
        {stStar, 24, 24, {12, 20}, TOvcSpinState::ssDownBtn},
        {stStar, 24, 24, {3, 12}, TOvcSpinState::ssLeftBtn},
        {stStar, 24, 24, {20, 12}, TOvcSpinState::ssRightBtn},
        {stStar, 24, 24, {12, 12}, TOvcSpinState::ssCenterBtn},
        {stStar, 24, 24, {1, 1}, TOvcSpinState::ssNormal},
        {stDiagonalVertical, 16, 25, {1, 1}, TOvcSpinState::ssUpBtn},
        {stDiagonalVertical, 16, 25, {14, 23}, TOvcSpinState::ssDownBtn},
        {stDiagonalHorizontal, 16, 25, {1, 1}, TOvcSpinState::ssLeftBtn},
        {stDiagonalHorizontal, 16, 25, {14, 23}, TOvcSpinState::ssRightBtn},
        {stDiagonalFourWay, 24, 24, {2, 12}, TOvcSpinState::ssLeftBtn},
        {stDiagonalFourWay, 24, 24, {21, 12}, TOvcSpinState::ssRightBtn},
        {stDiagonalFourWay, 24, 24, {8, 2}, TOvcSpinState::ssUpBtn},
        {stDiagonalFourWay, 24, 24, {16, 21}, TOvcSpinState::ssDownBtn},
        {stPlainStar, 24, 24, {12, 3}, TOvcSpinState::ssUpBtn},
        {stPlainStar, 24, 24, {12, 20}, TOvcSpinState::ssDownBtn},
        {stPlainStar, 24, 24, {3, 12}, TOvcSpinState::ssLeftBtn},
        {stPlainStar, 24, 24, {20, 12}, TOvcSpinState::ssRightBtn},
        {stPlainStar,
         24,
         24,
         {12, 12},
         TOvcSpinState::ssUpBtn}, // the centre is a corner of all four
        {stPlainStar, 24, 24, {1, 1}, TOvcSpinState::ssNormal},
    };
    for (const TCase& C : Cases) {
        const TSpinRegions R = SpinnerRegions(C.Style, C.W, C.H);
        // The last argument says whether a button went down on the control.
        EXPECT_EQ(SpinnerHitTest(C.Style, R, C.W, C.H, C.P, true), C.Expected)
            << "style " << C.Style << " at " << C.P.X << "," << C.P.Y;
        // Before a button went down on the control, inside counts as no button.
        if (C.Expected != TOvcSpinState::ssOutOfControl) {
            EXPECT_EQ(SpinnerHitTest(C.Style, R, C.W, C.H, C.P, false), TOvcSpinState::ssNormal);
        }
    }
}

// Checks the star's region bounds at 30 x 30, where the up button covers x 10 to 21 and y 0 to 11.
TEST(SpinnerRegions, StarButtonsSpanTheReferencePoints)
{
    const TSpinRegions R = SpinnerRegions(stStar, 30, 30);
    // Up: the top middle and the two upper inner points; centre: the inner square.
    EXPECT_EQ(R[0].Bounds(), Rect(10, 0, 21, 11));
    EXPECT_EQ(R[4].Bounds(), Rect(10, 10, 21, 21));
}

TEST_F(SpinnerTest, AClickStepsTheEditOnce)
{
    Edit->SetFocus();
    Pump();
    ClickAt(Spinner, UpX, UpY);
    // Two virtual seconds pass with no further step, showing that a click does not start a repeat.
    Spend(Time, 2000);
    EXPECT_EQ(Edit->Text(), "6");
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0].State, TOvcSpinState::ssUpBtn);
    EXPECT_EQ(Clicks[0].Delta, 1.0);
    EXPECT_TRUE(Clicks[0].Wrap);
    EXPECT_FALSE(Spinner->Pressed());
    EXPECT_EQ(Spinner->CurrentState(), TOvcSpinState::ssNormal);

    Spinner->SetDelta(2.5);
    // With Delta 2.5, a down click takes 6 to 3.5.
    ClickAt(Spinner, DownX, DownY);
    EXPECT_EQ(Edit->Text(), "3.5");
}

TEST_F(SpinnerTest, StepsAnEntryFieldAndMovesItsCaretOnlyWhileItHasTheFocus)
{
    new TOvcController(Form);
    auto* Field = Place<TStepField>(Form, 10, 100, 80, 21);
    Spinner->SetFocusedControl(Field);
    Spinner->SetStyle(stFourWay);
    Spinner->SetBounds(90, 18, 30, 30);
    Field->SetFocus();
    Pump();
    struct TCase {
        int X, Y;
        bool Wrap;
        double Delta;
        const char* Expected;
    };
    // Up sends a step with the wrap mode and delta in force, down sends the negated delta, and
    // left and right send caret commands.
    const std::vector<TCase> Cases = {
        {15, 3, true, 1, "step 1 wrap"},
        {15, 26, false, 100, "step -100"},
        {3, 15, true, 1, "left"},
        {26, 15, true, 1, "right"},
    };
    for (const TCase& Case : Cases) {
        Field->Calls.clear();
        Spinner->SetWrapMode(Case.Wrap);
        Spinner->SetDelta(Case.Delta);
        ClickAt(Spinner, Case.X, Case.Y);
        EXPECT_EQ(Field->Calls, std::vector<std::string>{Case.Expected}) << Case.Expected;
    }
    // Without the focus the caret buttons leave the field alone; the spinner takes the focus
    // for the field first, so it is taken away again while the button is held.
    Field->Calls.clear();
    After(50, [this] { Edit->SetFocus(); });
    ReleaseAfter(2000, 3, 15);
    // The first step comes at the press, before the 50 ms timer moves the focus, so it is the only
    // one logged; later due steps find the field unfocused.
    Press(3, 15);
    EXPECT_EQ(Field->Calls, std::vector<std::string>{"left"});
}

TEST_F(SpinnerTest, APressTakesTheFocusForTheFocusedControl)
{
    auto* Other = Place<TEdit>(Form, 10, 60, 80, 21);
    Other->SetFocus();
    Pump();
    std::vector<std::string> Entered;
    Spinner->OnEnter = [&](TObject*) { Entered.push_back("spinner"); };
    Edit->OnEnter = [&](TObject*) { Entered.push_back("edit"); };
    ReleaseAfter(100, UpX, UpY);
    Press(UpX, UpY);
    Pump();
    // The spinner is entered first and then hands the focus on to the edit, before the step is
    // made.
    EXPECT_EQ(Entered, (std::vector<std::string>{"spinner", "edit"}));
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), "6");
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(SpinnerTest, AControlThatKeepsTheFocusStopsThePress)
{
    auto* Other = Place<TEdit>(Form, 10, 60, 80, 21);
    Other->SetFocus();
    Pump();
    // Validation refuses to let go: the focus goes straight back.
    Other->OnExit = [Other](TObject*) { PostMessage(Other->Handle(), WM_SETFOCUS, 0, 0); };
    Spinner->OnEnter = [Other](TObject*) { Other->SetFocus(); };
    ReleaseAfter(100, UpX, UpY);
    Press(UpX, UpY);
    Pump();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Edit->Text(), "5");
    // With the focus held by the other edit, no step is made and OnClick never fires.
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(SpinnerTest, HoldingRepeatsFasterAndFasterUntilReleased)
{
    Edit->SetFocus();
    Pump();
    // The release comes at 2805, just after the sixteenth step at 2800.
    ReleaseAfter(2805, UpX, UpY);
    Press(UpX, UpY);
    EXPECT_EQ(Pauses(), DefaultPauses());
    EXPECT_EQ(Edit->Text(), "21");
    EXPECT_FALSE(Spinner->Pressed());
    // Nothing more once released.
    Spend(Time, 1000);
    // A further virtual second after the release brings no more clicks.
    EXPECT_EQ(Clicks.size(), 16u);
}

class SpinnerAcrossTheTickWrap : public SpinnerTest {
protected:
    // Starting 1500 ms below the top, the count wraps about midway through the 2805 ms hold.
    SpinnerAcrossTheTickWrap() : SpinnerTest(0xFFFFFFFFu - 1500) {}
};

TEST_F(SpinnerAcrossTheTickWrap, RepeatsAtTheSamePaces)
{
    Edit->SetFocus();
    Pump();
    const std::uint32_t Start = GetTickCount();
    // The mouse trembles inside the button all along: every wake-up must find the step not due.
    auto* Tremble = new TTimer(Form);
    Tremble->SetInterval(7);
    Tremble->OnTimer = [this](TObject*) {
        // Moves between UpY and UpY plus one by tick parity; both rows lie inside the up button,
        // so no move may trigger an early step.
        const TPoint P = InFormOf(Spinner, UpX, UpY + static_cast<int>(GetTickCount() % 2));
        InjectMouseMove(Form->Handle(), P.X, P.Y);
    };
    ReleaseAfter(2805, UpX, UpY);
    Press(UpX, UpY);
    // The start can only be greater than the last click's tick if the count wrapped.
    EXPECT_GT(Start, Clicks.back().Tick) << "the count wrapped meanwhile";
    EXPECT_EQ(Pauses(), DefaultPauses());
    EXPECT_EQ(Edit->Text(), "21");
}

TEST_F(SpinnerTest, MovingOntoTheDownButtonReversesTheSteps)
{
    Edit->SetFocus();
    Pump();
    MoveAfter(1000, DownX, DownY);
    ReleaseAfter(2000, DownX, DownY);
    Press(UpX, UpY);
    // Up at 0, 500 and 950; down from the next due time on: 1350, 1700, 2000.
    std::vector<TOvcSpinState> States;
    for (const TClickRecord& C : Clicks)
        States.push_back(C.State);
    EXPECT_EQ(States,
              (std::vector<TOvcSpinState>{TOvcSpinState::ssUpBtn, TOvcSpinState::ssUpBtn,
                                          TOvcSpinState::ssUpBtn, TOvcSpinState::ssDownBtn,
                                          TOvcSpinState::ssDownBtn, TOvcSpinState::ssDownBtn}));
    // Three steps up and three down bring the edit back to 5.
    EXPECT_EQ(Edit->Text(), "5");
}

TEST_F(SpinnerTest, LeavingTheControlWhileHeldPausesTheSteps)
{
    Edit->SetFocus();
    Pump();
    MoveAfter(1000, 30, UpY); // beside the spinner
    MoveAfter(2000, UpX, UpY);
    ReleaseAfter(2500, UpX, UpY);
    const std::uint32_t Start = GetTickCount();
    Press(UpX, UpY);
    // Back on the button the overdue step comes at once, then the pauses go on.
    std::vector<int> Ticks;
    for (const TClickRecord& C : Clicks)
        Ticks.push_back(static_cast<int>(C.Tick - Start));
    // The mouse leaves at 1000 and the step due at 1350 is held back. It comes at 2000 when the
    // mouse returns, and the next pause of 350 gives 2350, before the release at 2500.
    EXPECT_EQ(Ticks, (std::vector<int>{0, 500, 950, 2000, 2350}));
}

TEST_F(SpinnerTest, AQuickSecondClickStepsAgain)
{
    Edit->SetFocus();
    Pump();
    ClickAt(Spinner, UpX, UpY);
    ClickAt(Spinner, UpX, UpY);
    // Two clicks in a row give two steps, 5 to 7.
    EXPECT_EQ(Edit->Text(), "7");
}

TEST_F(SpinnerTest, LeavesAnEditWithoutANumberAlone)
{
    Edit->SetText("abc");
    Edit->SetFocus();
    Pump();
    ReleaseAfter(600, UpX, UpY);
    Press(UpX, UpY);
    EXPECT_EQ(Edit->Text(), "abc");
    // The release at 600 allows the steps at 0 and 500, so two clicks, while the text "abc" is
    // left as it is.
    EXPECT_EQ(Clicks.size(), 2u) << "OnClick still hears of each step";
}

TEST_F(SpinnerTest, WithoutAutoRepeatAHeldButtonStepsOnce)
{
    Spinner->SetAutoRepeat(false);
    Edit->SetFocus();
    Pump();
    ReleaseAfter(3000, UpX, UpY);
    Press(UpX, UpY);
    // A three-second hold gives only the step made at the press.
    EXPECT_EQ(Edit->Text(), "6");
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(SpinnerTest, AFailingStepStillReleasesTheButton)
{
    std::vector<std::string> Errors;
    App.OnException = [&](TObject*, const Exception& E) { Errors.push_back(E.Message()); };
    // The exception must reach App.OnException exactly once, and the held state must still end.
    Spinner->OnClick = [](TObject*, TOvcSpinState, double, bool) { throw Exception("no more"); };
    Edit->SetFocus();
    Pump();
    ReleaseAfter(100, UpX, UpY);
    Press(UpX, UpY);
    Pump();
    EXPECT_EQ(Errors, (std::vector<std::string>{"no more"}));
    EXPECT_FALSE(Spinner->Pressed());
    EXPECT_EQ(Spinner->CurrentState(), TOvcSpinState::ssNormal);
}

TEST_F(SpinnerTest, RepaintsOnlyTheButtonsWhoseStateChanged)
{
    Spinner->SetStyle(stStar);
    Spinner->SetBounds(90, 18, 30, 30);
    Edit->SetFocus();
    Pump();
    // Clears the paints from setup, so only those caused by the press are checked.
    Spinner->PaintClips.clear();
    ReleaseAfter(100, 15, 4);
    Press(15, 4);
    Pump();
    const TRect Up = Spinner->Regions()[0].Bounds();
    ASSERT_FALSE(Spinner->PaintClips.empty());
    // Every paint during the press and release must be clipped to the up button alone.
    for (const TRect& Clip : Spinner->PaintClips)
        EXPECT_EQ(Clip, Up);
}

TEST_F(SpinnerTest, LooksLikeItsGoldenPictures)
{
    struct TCase {
        const char* File;
        TOvcSpinnerStyle Style;
        int W, H;
        int PressX, PressY; // -1: not pressed
    };
    const std::vector<TCase> Cases = {
        {"spinner_normalvertical.png", stNormalVertical, 16, 25, -1, -1},
        {"spinner_normalvertical_up.png", stNormalVertical, 16, 25, UpX, UpY},
        {"spinner_normalhorizontal.png", stNormalHorizontal, 25, 16, -1, -1},
        {"spinner_fourway.png", stFourWay, 30, 30, -1, -1},
        {"spinner_fourway_left.png", stFourWay, 30, 30, 3, 15},
        {"spinner_star.png", stStar, 30, 30, -1, -1},
        {"spinner_diagonalvertical.png", stDiagonalVertical, 16, 25, -1, -1},
        {"spinner_diagonalhorizontal.png", stDiagonalHorizontal, 25, 16, -1, -1},
        {"spinner_diagonalfourway.png", stDiagonalFourWay, 30, 30, -1, -1},
        {"spinner_plainstar.png", stPlainStar, 30, 30, -1, -1},
    };
    Edit->SetFocus();
    for (const TCase& Case : Cases) {
        Spinner->SetStyle(Case.Style);
        Spinner->SetBounds(90, 18, Case.W, Case.H);
        Pump();
        TRasterDevice Device(Case.W, Case.H, clWhite);
        if (Case.PressX < 0) {
            // An unpressed spinner is captured at once.
            CopyWindowPicture(Spinner->Handle(), Device, 0, 0);
        } else {
            // A pressed spinner is captured at 50 ms while still held; UpdateWindow first carries
            // out the pending paint. Device is captured by reference, which works because Press
            // only returns after the release at 100.
            After(50, [&] {
                UpdateWindow(Spinner->Handle());
                CopyWindowPicture(Spinner->Handle(), Device, 0, 0);
            });
            ReleaseAfter(100, Case.PressX, Case.PressY);
            Press(Case.PressX, Case.PressY);
        }
        ExpectMatchesGoldenPng(Device, std::string("entry/") + Case.File);
    }
}

TEST_F(SpinnerTest, HoldingUpOnANumericFieldWrapsFromTheTopToTheBottom)
{
    new TOvcController(Form);
    auto* Field = new TOvcNumericField(Form);
    Field->SetParent(Form);
    // The entry field keeps SetBounds protected; the control's is public.
    static_cast<TControl*>(Field)->SetBounds(10, 100, 80, 21);
    Field->SetPictureMask("###");
    Field->SetRangeLo("1");
    Field->SetRangeHi("100");
    Field->SetIntegerValue(98);
    Spinner->SetFocusedControl(Field);
    Spinner->SetWrapMode(true);
    Spinner->SetDelta(1);
    Field->SetFocus();
    Pump();
    std::vector<std::int32_t> Values;
    // Reads the value after each step; this handler replaces the recorder, so Clicks stays empty.
    Spinner->OnClick = [&](TObject*, TOvcSpinState, double, bool) {
        Values.push_back(Field->GetIntegerValue());
    };
    // Steps at 0, 500, 950 and 1350 ms.
    ReleaseAfter(1500, UpX, UpY);
    Press(UpX, UpY);
    // Wrap mode with range 1 to 100 takes 98 up through 99 and 100, then wraps to 1 and 2.
    EXPECT_EQ(Values, (std::vector<std::int32_t>{99, 100, 1, 2}));
    EXPECT_EQ(Field->GetDisplayText(), "2");
    // Wrapping must leave no error on the field.
    EXPECT_EQ(Field->LastError(), 0);
}
