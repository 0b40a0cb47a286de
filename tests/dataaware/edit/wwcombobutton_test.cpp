// The drop-down button: Down only in a group, latching and the group's message, the mouse's
// states, the flat hot state, double-clicks only while down, and its look in every state.
#include "dataaware/edit/wwcombobutton.h"

#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace WwComboButtonTest {

// A 16 x 16 picture on olive (its bottom-left pixel): a red square with a navy outline.
std::unique_ptr<TBitmap> Square(int Columns = 1)
{
    auto Picture = std::make_unique<TBitmap>();
    Picture->SetSize(16 * Columns, 16);
    TCanvas* C = Picture->Canvas();
    C->Brush()->SetColor(clOlive);
    C->FillRect(Rect(0, 0, 16 * Columns, 16));
    // Columns must stay within 1 to 4, the size of Fills; Square(4) is the widest strip these
    // tests build.
    const TColor Fills[] = {clRed, clGray, clBlue, clGreen};
    for (int I = 0; I < Columns; ++I) {
        C->Brush()->SetColor(Fills[I]);
        C->Pen()->SetColor(clNavy);
        // Each outline spans x 3 to 13 inside its own 16-pixel column, leaving the olive ground
        // around it.
        C->Rectangle(16 * I + 3, 3, 16 * I + 13, 13);
    }
    return Picture;
}

// Every button is 40 × 24 at y 20. Callers pass different Left values (10, 60, 70, 100) so buttons
// on one form do not overlap.
TwwComboButton* ButtonOn(TForm* Form, int Left = 20)
{
    auto* Button = new TwwComboButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(Left, 20, 40, 24);
    return Button;
}

TEST(WwComboButton, DefaultsOfANewButton)
{
    TwwComboButton Button(nullptr);
    EXPECT_EQ(Button.Width(), 23);
    EXPECT_EQ(Button.Height(), 22);
    EXPECT_EQ(Button.Spacing(), 4);
    EXPECT_EQ(Button.Margin(), -1);
    EXPECT_EQ(Button.Layout(), blGlyphLeft);
    EXPECT_TRUE(Button.Transparent());
    EXPECT_TRUE(Button.ParentFont());
    // A transparent button leaves csOpaque off, and switching transparency off adds it.
    EXPECT_FALSE(Button.ControlStyle().Contains(csOpaque));
    Button.SetTransparent(false);
    EXPECT_TRUE(Button.ControlStyle().Contains(csOpaque));
    // A margin below -1 is refused and the old value stays; -1 and upwards are taken.
    Button.SetMargin(-2);
    EXPECT_EQ(Button.Margin(), -1);
    Button.SetMargin(3);
    EXPECT_EQ(Button.Margin(), 3);
}

TEST(WwComboButton, DownNeedsAGroupAndStaysDownWithoutAllowAllUp)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TwwComboButton* A = ButtonOn(Form, 10);
    TwwComboButton* B = ButtonOn(Form, 60);
    // Without a group index, SetDown(true) has no effect.
    A->SetDown(true);
    EXPECT_FALSE(A->Down());
    A->SetGroupIndex(1);
    B->SetGroupIndex(1);
    A->SetDown(true);
    EXPECT_TRUE(A->Down());
    EXPECT_EQ(A->State(), bsExclusive);
    // With AllowAllUp off, a down button in a group cannot be raised by SetDown(false) or by a
    // click, only by another group member going down.
    A->SetDown(false); // latched
    EXPECT_TRUE(A->Down());
    // Clicking the down button keeps it down.
    ClickCentre(A);
    EXPECT_TRUE(A->Down());
    // Another of the group going down raises it.
    B->SetDown(true);
    EXPECT_TRUE(B->Down());
    EXPECT_FALSE(A->Down());
    EXPECT_EQ(A->State(), bsUp);
    // AllowAllUp passes to the group.
    B->SetAllowAllUp(true);
    EXPECT_TRUE(A->AllowAllUp());
    B->SetDown(false);
    EXPECT_FALSE(B->Down());
    delete Form;
}

TEST(WwComboButton, TheMouseMovesThroughTheStatesAndClicksInside)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TwwComboButton* Button = ButtonOn(Form);
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    // The press at (5, 5) inside the 40-wide button gives bsDown and starts dragging. Moving to x
    // 60, outside the width, shows bsUp; moving back shows bsDown again; releasing inside produces
    // exactly one click.
    MouseButtonAt(Button, 5, 5, true);
    EXPECT_EQ(Button->State(), bsDown);
    EXPECT_TRUE(Button->Dragging());
    MouseMoveAt(Button, 60, 5);
    EXPECT_EQ(Button->State(), bsUp);
    MouseMoveAt(Button, 6, 6);
    EXPECT_EQ(Button->State(), bsDown);
    MouseButtonAt(Button, 6, 6, false);
    EXPECT_EQ(Button->State(), bsUp);
    EXPECT_EQ(Clicks, 1);
    // Released outside: no click.
    MouseButtonAt(Button, 5, 5, true);
    MouseButtonAt(Button, 80, 5, false);
    EXPECT_EQ(Clicks, 1);
    // A disabled button takes no press.
    Button->SetEnabled(false);
    MouseButtonAt(Button, 5, 5, true);
    MouseButtonAt(Button, 5, 5, false);
    EXPECT_EQ(Clicks, 1);
    delete Form;
}

TEST(WwComboButton, InAGroupAClickTogglesDown)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TwwComboButton* Button = ButtonOn(Form);
    // Group 3 with AllowAllUp on: the first click latches the button and the second raises it.
    Button->SetGroupIndex(3);
    Button->SetAllowAllUp(true);
    ClickCentre(Button);
    EXPECT_TRUE(Button->Down());
    EXPECT_EQ(Button->State(), bsExclusive);
    // Pressed and released outside: it stays latched.
    MouseButtonAt(Button, 5, 5, true);
    EXPECT_EQ(Button->State(), bsExclusive);
    MouseButtonAt(Button, 90, 5, false);
    EXPECT_TRUE(Button->Down());
    ClickCentre(Button);
    EXPECT_FALSE(Button->Down());
    delete Form;
}

TEST(WwComboButton, DoubleClicksCountOnlyWhileDown)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TwwComboButton* Button = ButtonOn(Form);
    int DoubleClicks = 0;
    Button->OnDblClick = [&](TObject*) { ++DoubleClicks; };
    const TPoint P = InFormOf(Button, 5, 5);
    // Perform delivers the messages straight to the button. While the button is up, the
    // double-click is not counted.
    Button->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(5, 5));
    Button->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    EXPECT_EQ(DoubleClicks, 0);
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Button->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(5, 5));
    Button->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    EXPECT_EQ(DoubleClicks, 1);
    (void)P;
    delete Form;
}

TEST(WwComboButton, AFlatButtonIsHotWhileTheMouseIsOverIt)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TwwComboButton* Button = ButtonOn(Form);
    // While the button is not flat, entering it does not set MouseInControl.
    MouseMoveAt(Button, 5, 5);
    EXPECT_FALSE(Button->MouseInControl()); // not flat
    // The mouse is moved out first so that the next move at (5, 5) is a fresh entry.
    MouseMoveAt(Button, 90, 90);
    Button->SetFlat(true);
    MouseMoveAt(Button, 5, 5);
    EXPECT_TRUE(Button->MouseInControl());
    MouseMoveAt(Button, 90, 90);
    EXPECT_FALSE(Button->MouseInControl());
    delete Form;
}

TEST(WwComboButton, AnAcceleratorClicksAnEnabledButton)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TwwComboButton* Button = ButtonOn(Form);
    Button->SetCaption("&Go");
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    // The '&' in the caption makes G the accelerator; a lower-case 'g' still matches, returns 1
    // and clicks. Any other character, or the same one while the button is disabled, returns 0 and
    // does not click.
    EXPECT_EQ(Button->Perform(CM_DIALOGCHAR, 'g', 0), 1);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Button->Perform(CM_DIALOGCHAR, 'x', 0), 0);
    Button->SetEnabled(false);
    EXPECT_EQ(Button->Perform(CM_DIALOGCHAR, 'g', 0), 0);
    EXPECT_EQ(Clicks, 1);
    delete Form;
}

TEST(WwComboButton, AnActionsCheckedStateFollowsDownInAGroupThatAllowsAllUp)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TwwComboButton* Button = ButtonOn(Form);
    auto* List = new TActionList(Form);
    auto* Action = new TAction(Form);
    Action->SetActionList(List);
    Action->SetGroupIndex(4);
    Button->SetAction(Action);
    // Assigned, the action's group comes over.
    EXPECT_EQ(Button->GroupIndex(), 4);
    // With AllowAllUp off, checking the action does not move Down; once AllowAllUp is on, Checked
    // and Down follow each other both ways.
    Action->SetChecked(true); // AllowAllUp is off: not linked
    EXPECT_FALSE(Button->Down());
    Action->SetChecked(false);
    Button->SetAllowAllUp(true);
    Action->SetChecked(true);
    EXPECT_TRUE(Button->Down());
    Action->SetChecked(false);
    EXPECT_FALSE(Button->Down());
    // Raised by another button of its group, the button unchecks its action.
    Action->SetChecked(true);
    TwwComboButton* Other = ButtonOn(Form, 70);
    Other->SetGroupIndex(4);
    Other->SetAllowAllUp(true);
    // Other, in the same group 4, goes down and raises Button, and that unchecks the action.
    Other->SetDown(true);
    EXPECT_FALSE(Button->Down());
    EXPECT_FALSE(Action->Checked());
    delete Form;
}

TEST(WwComboButton, AnActionsImageBecomesTheEmptyGlyph)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Images = new TImageList(Form);
    Images->SetWidth(12);
    Images->SetHeight(10);
    auto Picture = std::make_unique<TBitmap>();
    Picture->SetSize(12, 10);
    Picture->Canvas()->Brush()->SetColor(clBlue);
    Picture->Canvas()->FillRect(Rect(0, 0, 12, 10));
    Images->Add(Picture.get(), nullptr);
    auto* List = new TActionList(Form);
    List->SetImages(Images);
    auto* Action = new TAction(Form);
    Action->SetActionList(List);
    Action->SetImageIndex(0);

    TwwComboButton* Button = ButtonOn(Form);
    Button->SetAction(Action);
    // The action's 12 × 10 blue image from the list becomes the glyph of a button that had none.
    // The mask drops the colour's top byte before comparing.
    ASSERT_FALSE(Button->Glyph()->Empty());
    EXPECT_EQ(Button->Glyph()->Width(), 12);
    EXPECT_EQ(Button->Glyph()->Height(), 10);
    EXPECT_EQ(Button->Glyph()->Canvas()->Pixels(5, 5) & 0xFFFFFF, clBlue);

    // A glyph of its own stays.
    TwwComboButton* Own = ButtonOn(Form, 70);
    auto Square16 = Square();
    Own->SetGlyph(Square16.get());
    // A button that already has a glyph keeps its own 16-wide glyph when the action is assigned.
    Own->SetAction(Action);
    EXPECT_EQ(Own->Glyph()->Width(), 16);
    // An index outside the list gives nothing.
    Action->SetImageIndex(3);
    TwwComboButton* None = ButtonOn(Form, 100);
    None->SetAction(Action);
    EXPECT_TRUE(None->Glyph()->Empty());
    delete Form;
}

// Cells side by side: each button with a margin of its form around it.
void AddButton(TGoldenSheet& Sheet, TControl* Control)
{
    // The cell grows by 3 pixels on each side, so a margin of the form shows around the button.
    TRect Area = Control->BoundsRect();
    InflateRect(Area, 3, 3);
    Sheet.AddCell(Control->ParentForm()->Handle(), Area);
}

TEST(WwComboButtonLook, EachState)
{
    // Text is drawn with deterministic fonts so that the captions in the sheet compare exactly
    // with the stored image.
    TDeterministicFonts Fonts;
    TTestApplication App;
    using TSetUp = std::function<void(TwwComboButton*)>;
    // The cells are added in the order of this list, so entries can only be appended or reordered
    // together with the stored image.
    const std::vector<TSetUp> States = {
        [](TwwComboButton*) {},                                  // up
        [](TwwComboButton* B) { MouseButtonAt(B, 5, 5, true); }, // pressed
        [](TwwComboButton* B) { B->SetEnabled(false); },         // disabled, embossed
        [](TwwComboButton* B) {                                  // latched
            B->SetGroupIndex(1);
            B->SetDown(true);
        },
        [](TwwComboButton* B) { B->SetFlat(true); }, // flat
        [](TwwComboButton* B) {                      // flat and hot
            B->SetFlat(true);
            MouseMoveAt(B, 5, 5);
        },
        [](TwwComboButton* B) { // with a caption
            B->SetWidth(60);
            B->SetCaption("Go");
        },
        [](TwwComboButton* B) { // disabled caption
            B->SetWidth(60);
            B->SetCaption("Go");
            B->SetEnabled(false);
        },
        [](TwwComboButton* B) { // four pictures, down
            auto Four = Square(4);
            B->SetGlyph(Four.get());
            MouseButtonAt(B, 5, 5, true);
        },
        [](TwwComboButton* B) { // four, disabled
            auto Four = Square(4);
            B->SetGlyph(Four.get());
            B->SetEnabled(false);
        },
    };
    TGoldenSheet Sheet;
    for (const TSetUp& SetUp : States) {
        // Each state gets its own form, so nothing set by one state carries over to the next.
        TForm* Form = ShownForm(&App, 140, 100);
        TwwComboButton* Button = ButtonOn(Form);
        auto Picture = Square();
        Button->SetGlyph(Picture.get());
        // Pumping before and after the set-up lets the form process messages both before the state
        // changes and after it, before the cell is taken.
        Pump();
        SetUp(Button);
        Pump();
        AddButton(Sheet, Button);
        delete Form;
    }
    Sheet.ExpectMatches("dataaware/wwcombobutton_states.png");
}

} // namespace WwComboButtonTest
