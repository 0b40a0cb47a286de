// The raised label without a screen: the angle and rotation rules, blinking in step on virtual
// time with the one shared list, fly-by and the hand cursor under the mouse, clicks, auto-size
// by frames and shadow, and what is drawn for captions too long and arcs too small.
#include "controls/decor/rzlabel.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/ui/timers.h"

#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// With virtual time, timers fire only when the test calls Time.Advance or Spend, so blink timings
// can be checked to the nearest step.
class RzLabelTest : public ::testing::Test {
protected:
    TTestApplication App;
    TVirtualTime Time;
    TDeterministicFonts Fonts;

    // The label keeps its default auto-size. The auto-size test depends on this: setting a caption
    // resizes the label to its text.
    TRzLabel* NewLabel(TForm* Form, int Left = 10, int Top = 10)
    {
        auto* Label = new TRzLabel(Form);
        Label->SetParent(Form);
        Label->SetLeft(Left);
        Label->SetTop(Top);
        return Label;
    }
};

// The calls a label makes when it paints onto a recording device.
std::vector<TRecordingDevice::TCall> PaintCalls(TRzLabel* Label)
{
    // The canvas pointer goes in the message's wParam, so the label paints onto the recording
    // device instead of its window.
    TRecordingDevice Recording(400, 400);
    TCanvas DC(&Recording);
    Label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&DC), 0);
    return Recording.Calls();
}

// Calls keep the order they were drawn in, so shadow and highlight copies come before the text
// itself.
std::vector<TRecordingDevice::TCall> TextCalls(TRzLabel* Label)
{
    std::vector<TRecordingDevice::TCall> Texts;
    for (const auto& Call : PaintCalls(Label))
        if (Call.Name == "TextOut")
            Texts.push_back(Call);
    return Texts;
}

// Recorded text colours are plain RGB values, so expected colours, including system colours, are
// converted the same way.
TColor Rgb(TColor Color)
{
    return ColorToRGB(Color) & 0xFFFFFF;
}

} // namespace

// A stored angle is the set angle brought into 0..359: -90 gives 270, 1000 - 720 gives 280, and
// -1000 + 1080 gives 80. A label that is not rotated switches to roFlat only when the stored angle
// is not 0, so 360 and -720 stay roNone.
TEST_F(RzLabelTest, AnglesAreKeptInZeroTo359AndANonZeroAngleTurnsTheText)
{
    struct TCase {
        int Set;
        int Stored;
    };
    const std::vector<TCase> Cases = {{-90, 270}, {450, 90}, {-450, 270}, {359, 359},  {-1, 359},
                                      {720, 0},   {-720, 0}, {360, 0},    {1000, 280}, {-1000, 80}};
    for (const TCase& Case : Cases) {
        // A label with no owner and no parent is enough for property rules, since nothing is
        // painted.
        TRzLabel Label(nullptr);
        ASSERT_EQ(Label.Rotation(), roNone);
        Label.SetAngle(Case.Set);
        EXPECT_EQ(Label.Angle(), Case.Stored) << Case.Set;
        EXPECT_EQ(Label.Rotation(), Case.Stored != 0 ? roFlat : roNone) << Case.Set;
    }
    // A curved label keeps its rotation.
    TRzLabel Curved(nullptr);
    Curved.SetRotation(roCurve);
    Curved.SetAngle(30);
    EXPECT_EQ(Curved.Rotation(), roCurve);
}

// While loading, the angle is still brought into range at once (-90 gives 270). The font colour
// reaches DrawingColor only at EndLoading, and the rotation is checked only after it.
TEST_F(RzLabelTest, WhileLoadingTheFontColourWaitsForLoaded)
{
    TRzLabel Label(nullptr);
    Label.BeginLoading();
    Label.SetAngle(-90);
    Label.Font()->SetColor(clMaroon);
    EXPECT_EQ(Label.Angle(), 270);
    EXPECT_NE(Label.DrawingColor(), clMaroon);
    Label.EndLoading();
    EXPECT_EQ(Label.Rotation(), roFlat);
    EXPECT_EQ(Label.DrawingColor(), clMaroon);
}

// A stored roFlat keeps a stored angle of 270, where outside loading SetRotation(roFlat) would
// reset it to 0. With no rotation stored, 45 turns into roFlat. A stored roCurve with angle 0
// stays curved.
TEST_F(RzLabelTest, AStoredAngleAndRotationLoadAsTheyWereStored)
{
    struct TCase {
        int Angle;
        // Set after the angle, as properties load in their declared order; roNone, the
        // default, is not stored.
        TRotation Stored;
        TRotation Rotation;
    };
    const std::vector<TCase> Cases = {
        {45, roFlat, roFlat}, {270, roFlat, roFlat}, {45, roCurve, roCurve},
        {45, roNone, roFlat}, {0, roCurve, roCurve},
    };
    for (const TCase& Case : Cases) {
        TRzLabel Label(nullptr);
        Label.BeginLoading();
        Label.SetAngle(Case.Angle);
        if (Case.Stored != roNone)
            Label.SetRotation(Case.Stored);
        Label.EndLoading();
        EXPECT_EQ(Label.Angle(), Case.Angle) << Case.Angle << " " << Case.Stored;
        EXPECT_EQ(Label.Rotation(), Case.Rotation) << Case.Angle << " " << Case.Stored;
    }
}

// Outside loading, roFlat sets the angle to 0 and the centre back to cpCenter, and roNone sets the
// angle to 0.
TEST_F(RzLabelTest, FlatRotationResetsAngleAndCentrePointAndNoRotationResetsTheAngle)
{
    TRzLabel Label(nullptr);
    Label.SetRotation(roCurve);
    Label.SetAngle(30);
    Label.SetCenterPoint(cpUpperLeft);
    Label.SetRotation(roFlat);
    EXPECT_EQ(Label.Angle(), 0);
    EXPECT_EQ(Label.CenterPoint(), cpCenter);
    Label.SetAngle(45);
    Label.SetRotation(roNone);
    EXPECT_EQ(Label.Angle(), 0);
    EXPECT_EQ(Label.Rotation(), roNone);
}

// The shared list is created by the first label's constructor and counts each label. Once the last
// label is deleted it is gone again, as BlinkingControls() returns nullptr. NextTimerDelay shows
// whether any timer is armed.
TEST_F(RzLabelTest, TheFirstLabelCreatesTheBlinkListWhoseTimerRunsOnlyWhileOneBlinks)
{
    EXPECT_EQ(rzcommon::BlinkingControls(), nullptr);
    EXPECT_FALSE(NextTimerDelay().has_value());
    auto* First = new TRzLabel(nullptr);
    TRzBlinkingControlsList* List = rzcommon::BlinkingControls();
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->Count(), 1);
    // Labels that do not blink arm no timer: an idle program is not woken for them.
    EXPECT_FALSE(NextTimerDelay().has_value());
    auto* Second = new TRzLabel(nullptr);
    EXPECT_EQ(rzcommon::BlinkingControls(), List);
    EXPECT_EQ(List->Count(), 2);
    EXPECT_FALSE(NextTimerDelay().has_value());
    // The intervals are the list's, shared by every label.
    First->SetBlinkIntervalOn(700);
    EXPECT_EQ(Second->BlinkIntervalOn(), 700);
    EXPECT_EQ(Second->BlinkIntervalOff(), 500);
    // The timer runs while one of them blinks: from its start to its end, or to its going.
    for (const bool Deleting : {false, true}) {
        Second->SetBlinking(true);
        EXPECT_TRUE(List->TimerRunning());
        EXPECT_TRUE(NextTimerDelay().has_value());
        // 1200 ms spans more than one tick, so the timer keeps running across its own ticks.
        Spend(Time, 1200);
        EXPECT_TRUE(List->TimerRunning());
        if (Deleting) {
            delete Second;
            Second = nullptr;
        } else {
            Second->SetBlinking(false);
        }
        EXPECT_FALSE(List->TimerRunning()) << Deleting;
        EXPECT_FALSE(NextTimerDelay().has_value()) << Deleting;
        if (Deleting)
            break;
        // One that is not blinking going away leaves the timer off.
        First->SetBlinking(true);
        First->SetBlinking(false);
        EXPECT_FALSE(List->TimerRunning());
    }
    // After Second is deleted the same list remains, holding only First.
    EXPECT_EQ(rzcommon::BlinkingControls(), List);
    EXPECT_EQ(List->Count(), 1);
    delete First;
    EXPECT_EQ(rzcommon::BlinkingControls(), nullptr);
    EXPECT_FALSE(NextTimerDelay().has_value());
}

// The intervals are changed after blinking starts. The first tick still comes at 500, then 300 off
// gives on at 800, off at 1500, on at 1800, off at 2500 and on at 2800: five changes within 3000
// ms.
TEST_F(RzLabelTest, BlinkingLabelsShowTheirNormalColourForTheOffIntervalAndTheBlinkColourForTheOn)
{
    TForm* Form = ShownForm(&App);
    TRzLabel* A = NewLabel(Form);
    TRzLabel* B = NewLabel(Form, 10, 40);
    TRzLabel* Still = NewLabel(Form, 10, 70);
    for (TRzLabel* L : {A, B, Still}) {
        L->SetCaption("Blink");
        L->Font()->SetColor(clNavy);
        L->SetBlinkColor(clRed);
    }
    A->SetBlinking(true);
    B->SetBlinking(true);
    A->SetBlinkIntervalOff(300);
    A->SetBlinkIntervalOn(700);
    // The list's first tick comes after the off interval it was made with (500 ms).
    std::vector<std::pair<int, TColor>> Changes;
    TColor Last = A->DrawingColor();
    // The 10 ms steps are why each timing is checked to within 10.
    for (int T = 10; T <= 3000; T += 10) {
        Time.Advance(10);
        Pump();
        // B matches A at every step, so both labels switch in the same tick of the shared timer.
        EXPECT_EQ(B->DrawingColor(), A->DrawingColor()) << T;
        EXPECT_EQ(Still->DrawingColor(), clNavy) << T;
        if (A->DrawingColor() != Last) {
            Last = A->DrawingColor();
            Changes.emplace_back(T, Last);
        }
    }
    ASSERT_EQ(Changes.size(), 5u);
    // On at 800 (after 500 ms of the first tick and 300 off), off 700 later, on 300 later...
    EXPECT_NEAR(Changes[0].first, 800, 10);
    EXPECT_EQ(Changes[0].second, clRed);
    EXPECT_NEAR(Changes[1].first - Changes[0].first, 700, 10);
    EXPECT_EQ(Changes[1].second, clNavy);
    EXPECT_NEAR(Changes[2].first - Changes[1].first, 300, 10);
    EXPECT_NEAR(Changes[3].first - Changes[2].first, 700, 10);
    EXPECT_EQ(Changes[3].second, clNavy);
    EXPECT_NEAR(Changes[4].first - Changes[3].first, 300, 10);
    EXPECT_EQ(Changes[4].second, clRed);
    // Turning blinking off in the on phase brings the normal colour back at once.
    Spend(Time, 400);
    ASSERT_EQ(A->DrawingColor(), clRed);
    A->SetBlinking(false);
    EXPECT_EQ(A->DrawingColor(), clNavy);
    bool OtherBlinked = false;
    // Over 2000 ms, B must still reach the blink colour, showing that stopping A leaves the shared
    // timer running for B.
    for (int T = 0; T < 2000; T += 10) {
        Time.Advance(10);
        Pump();
        EXPECT_EQ(A->DrawingColor(), clNavy);
        OtherBlinked = OtherBlinked || B->DrawingColor() == clRed;
    }
    EXPECT_TRUE(OtherBlinked);
}

// On enter, the font colour becomes the fly-by colour. On leave, the colour held before entering
// comes back, even over a colour set in between.
TEST_F(RzLabelTest, FlyByColourShowsWhileTheMouseIsOverAndAColourSetMeanwhileIsLost)
{
    TForm* Form = ShownForm(&App);
    TRzLabel* Label = NewLabel(Form, 20, 20);
    Label->SetCaption("foo.exe");
    Label->Font()->SetColor(clNavy);
    Label->SetFlyByEnabled(true);
    Label->SetFlyByColor(clLime);
    Label->SetCursor(crHandPoint);
    int Entered = 0, Left = 0;
    Label->OnMouseEnter = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Label);
        ++Entered;
    };
    Label->OnMouseLeave = [&](TObject*) { ++Left; };
    // The mouse first moves to a point on the form away from the label, so the next move into the
    // label counts as an enter.
    MouseMoveAt(Form, 200, 150);
    MouseMoveAt(Label, 3, 3);
    EXPECT_EQ(Entered, 1);
    EXPECT_EQ(Label->Font()->Color(), clLime);
    EXPECT_EQ(Label->DrawingColor(), clLime);
    EXPECT_EQ(GetCursor(), crHandPoint);
    // A colour given while the mouse is over the label gives way to the saved one.
    Label->Font()->SetColor(clRed);
    MouseMoveAt(Form, 200, 150);
    EXPECT_EQ(Left, 1);
    EXPECT_EQ(Label->Font()->Color(), clNavy);
    EXPECT_EQ(Label->DrawingColor(), clNavy);
    EXPECT_NE(GetCursor(), crHandPoint);
    // Without fly-by the colour stays.
    Label->SetFlyByEnabled(false);
    // With fly-by off, OnMouseEnter still fires (Entered reaches 2), but the font colour stays.
    MouseMoveAt(Label, 3, 3);
    EXPECT_EQ(Label->Font()->Color(), clNavy);
    EXPECT_EQ(Entered, 2);
    // Switching fly-by off while it shows puts the font's own colour back.
    MouseMoveAt(Form, 200, 150);
    Label->SetFlyByEnabled(true);
    MouseMoveAt(Label, 3, 3);
    ASSERT_EQ(Label->Font()->Color(), clLime);
    Label->SetFlyByEnabled(false);
    EXPECT_EQ(Label->Font()->Color(), clNavy);
}

// Clicks are made in virtual time. The first click stands alone. After 1000 ms, two clicks with no
// time between them make one double click.
TEST_F(RzLabelTest, ClickAndDoubleClickReachTheirEvents)
{
    TForm* Form = ShownForm(&App);
    TRzLabel* Label = NewLabel(Form, 20, 20);
    Label->SetCaption("0");
    int Clicks = 0, Doubles = 0;
    Label->OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Label);
        ++Clicks;
    };
    Label->OnDblClick = [&](TObject*) { ++Doubles; };
    ClickCentre(Label);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Doubles, 0);
    // Spending 1000 ms keeps the first click from pairing with the next one into a double click.
    Spend(Time, 1000);
    ClickCentre(Label);
    ClickCentre(Label);
    EXPECT_EQ(Doubles, 1);
}

// Frame lines add 1 per side (+2). A groove adds 2 per side (+4). Flat plus lowered adds 1 + 2 per
// side (+6). A bevel of 3 on left and top only adds +3. A band of 2 adds +4. A shadow of 3 adds 3
// to each dimension. A 90-degree turn swaps width and height.
TEST_F(RzLabelTest, AutoSizeGrowsByFramesBandAndShadowAndARightAlignedLabelKeepsItsRightEdge)
{
    TForm* Form = ShownForm(&App);
    TRzLabel* Plain = NewLabel(Form);
    Plain->SetCaption("Counter");
    const int W = Plain->Width(), H = Plain->Height();
    TCanvas Measure;
    Measure.SetFont(Plain->Font());
    ASSERT_EQ(W, Measure.TextWidth("Counter"));
    ASSERT_EQ(H, Measure.TextHeight("Counter"));
    struct TCase {
        const char* Name;
        std::function<void(TRzLabel*)> Set;
        int DW, DH;
    };
    const std::vector<TCase> Cases = {
        {"frame lines", [](TRzLabel* L) { L->SetFrameSides(rzcommon::AllSides); }, 2, 2},
        {"groove", [](TRzLabel* L) { L->SetBorderOuter(fsGroove); }, 4, 4},
        {"flat and lowered",
         [](TRzLabel* L) {
             L->SetBorderOuter(fsFlat);
             L->SetBorderInner(fsLowered);
         },
         6, 6},
        {"status bevel of 3 on left and top",
         [](TRzLabel* L) {
             L->SetBevelWidth(3);
             L->SetBorderSides(rzcommon::TSides{rzcommon::sdLeft, rzcommon::sdTop});
             L->SetBorderOuter(fsStatus);
         },
         3, 3},
        {"band", [](TRzLabel* L) { L->SetBorderWidth(2); }, 4, 4},
        {"shadow",
         [](TRzLabel* L) {
             L->SetTextStyle(tsShadow);
             L->SetShadowDepth(3);
         },
         3, 3},
        {"turned by 90", [](TRzLabel* L) { L->SetAngle(90); }, 0, 0},
    };
    for (const TCase& Case : Cases) {
        // Each case gets a fresh label, deleted afterwards, so one setting cannot carry into the
        // next case.
        TRzLabel* L = NewLabel(Form, 100, 10);
        Case.Set(L);
        L->SetCaption("Counter"); // sizes anew
        if (std::string(Case.Name) == "turned by 90") {
            EXPECT_EQ(L->Width(), H) << Case.Name;
            EXPECT_EQ(L->Height(), W) << Case.Name;
        } else {
            EXPECT_EQ(L->Width(), W + Case.DW) << Case.Name;
            EXPECT_EQ(L->Height(), H + Case.DH) << Case.Name;
        }
        delete L;
    }
    // A right-aligned label grows to the left when its caption lengthens, so Left + Width stays
    // the same.
    TRzLabel* Right = NewLabel(Form, 100, 100);
    Right->SetAlignment(taRightJustify);
    Right->SetCaption("1");
    const int Edge = Right->Left() + Right->Width();
    Right->SetCaption("12345");
    EXPECT_EQ(Right->Left() + Right->Width(), Edge);
    EXPECT_EQ(Right->Width(), Measure.TextWidth("12345"));
}

TEST_F(RzLabelTest, ARaisedLabelWithLightTextStyleDrawsOnlyTheHighlightCopyUnderTheText)
{
    TForm* Form = ShownForm(&App);
    TRzLabel* Label = NewLabel(Form);
    Label->SetCaption("Title");
    Label->Font()->SetColor(clNavy);
    Label->SetTextStyle(tsRaised);
    // A raised label draws three copies: the shadow, the highlight, then the text in the font
    // colour.
    auto Texts = TextCalls(Label);
    ASSERT_EQ(Texts.size(), 3u);
    EXPECT_EQ(Texts[0].State.TextColor, Rgb(clBtnShadow));
    EXPECT_EQ(Texts[1].State.TextColor, Rgb(clBtnHighlight));
    EXPECT_EQ(Texts[2].State.TextColor, Rgb(clNavy));
    Label->SetLightTextStyle(true);
    Texts = TextCalls(Label);
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].State.TextColor, Rgb(clBtnHighlight));
    EXPECT_EQ(Texts[1].State.TextColor, Rgb(clNavy));
    ASSERT_FALSE(Texts[0].Points.empty());
    ASSERT_FALSE(Texts[1].Points.empty());
    // With the light text style, the highlight copy sits one pixel left of and above the text.
    EXPECT_EQ(Texts[0].Points[0].X, Texts[1].Points[0].X - 1);
    EXPECT_EQ(Texts[0].Points[0].Y, Texts[1].Points[0].Y - 1);
    // Disabled: the embossed pair whatever the style.
    Label->SetEnabled(false);
    Texts = TextCalls(Label);
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].State.TextColor, Rgb(clBtnHighlight));
    EXPECT_EQ(Texts[1].State.TextColor, Rgb(clGrayText));
}

// In 120x120 the five letters of "Curve" are drawn one by one, each with a smaller escapement than
// the one before. Each following case leaves no room for the arc: a 10-pixel side, a zero size, or
// a band that takes up the box (20 on each side of 40x40, 15 on each side of 30-wide), and then no
// text is drawn.
TEST_F(RzLabelTest, CurvedTextWithoutRoomForItsArcDrawsNothing)
{
    TForm* Form = ShownForm(&App);
    TRzLabel* Label = NewLabel(Form);
    Label->SetAutoSize(false);
    Label->SetCaption("Curve");
    Label->SetTextStyle(tsNormal);
    Label->SetRotation(roCurve);
    Label->SetBounds(10, 10, 120, 120);
    const auto Texts = TextCalls(Label);
    ASSERT_EQ(Texts.size(), 5u);
    // Letter by letter, each turned further clockwise.
    for (std::size_t I = 1; I < Texts.size(); ++I)
        EXPECT_LT(Texts[I].State.Font.Escapement, Texts[I - 1].State.Font.Escapement);
    struct TCase {
        TCenterPoint Centre;
        int Width, Height, Band;
    };
    const std::vector<TCase> Cases = {
        {cpCenter, 10, 120, 3},   {cpCenter, 120, 10, 3},      {cpUpperLeft, 40, 40, 20},
        {cpLowerCenter, 0, 0, 0}, {cpRightCenter, 30, 60, 15},
    };
    for (const TCase& Case : Cases) {
        Label->SetCenterPoint(Case.Centre);
        Label->SetBorderWidth(Case.Band);
        Label->SetBounds(10, 10, Case.Width, Case.Height);
        EXPECT_TRUE(TextCalls(Label).empty()) << Case.Centre << " " << Case.Width;
    }
}

// The drawn text is cut to at most 255 bytes and never inside a multi-byte character. 254 bytes
// plus a three-byte character would make 257, so that character is dropped, while 252 + 3 = 255
// fits. Single bytes such as 0xE9 are cut at exactly 255.
TEST_F(RzLabelTest, CaptionsAreCutTo255BytesBetweenCharacters)
{
    TForm* Form = ShownForm(&App);
    TRzLabel* Label = NewLabel(Form);
    Label->SetAutoSize(false);
    Label->SetTextStyle(tsNormal);
    Label->SetWidth(390);
    const std::string Euro = "\xE2\x82\xAC";
    struct TCase {
        std::string Caption;
        std::string Drawn;
    };
    const std::vector<TCase> Cases = {
        {std::string(200, 'a'), std::string(200, 'a')},
        {std::string(300, 'a'), std::string(255, 'a')},
        // 254 bytes then a three-byte character: it does not fit whole.
        {std::string(254, 'a') + Euro + "bc", std::string(254, 'a')},
        {std::string(252, 'a') + Euro + "bc", std::string(252, 'a') + Euro},
        // Windows-1252 text is cut at 255 bytes.
        {std::string(254, 'a') + "\xE9\xE9\xE9", std::string(254, 'a') + "\xE9"},
    };
    for (const TCase& Case : Cases) {
        Label->SetCaption(Case.Caption);
        const auto Texts = TextCalls(Label);
        ASSERT_EQ(Texts.size(), 1u);
        EXPECT_EQ(Texts[0].Text, Case.Drawn) << Case.Caption.size();
    }
}
