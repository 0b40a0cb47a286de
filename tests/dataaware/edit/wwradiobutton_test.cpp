// The library's radio button: where its mark lies, the check-mark pictures, a grid cell's button
// that only takes the focus from a press beside its mark, embossed text when disabled, and its
// indents.
#include "dataaware/edit/wwradiobutton.h"

#include "dataaware/edit/wwradiogroup.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/grids.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

namespace WwRadioButtonTest {

// The button's client pixel (X, Y) as its form shows it.
TColor ShownPixel(TControl* Control, int X, int Y)
{
    // Maps the client point into its form's coordinates and reads the form's back buffer there,
    // keeping only the low 24 colour bits.
    const TPoint P = InFormOf(Control, X, Y);
    const HWND Form = Control->ParentForm()->Handle();
    return WindowBackBuffer(Form)->Raster().Pixel(P.X, P.Y) & 0xFFFFFF;
}

bool Same(TColor A, TColor B)
{
    // Both colours go through ColorToRGB so system colours such as clWindow compare by their RGB
    // value.
    return (ColorToRGB(A) & 0xFFFFFF) == (ColorToRGB(B) & 0xFFFFFF);
}

class WwRadioButton : public ::testing::Test {
protected:
    void SetUp() override { Form = ShownForm(&App, 300, 200); }

    // Each button is parented, 100 by 17 at (10, 10), and pumped so its window exists and has
    // painted before a test reads pixels or rectangles.
    TwwRadioButton* MakeButton(const std::string& Caption = "Radio")
    {
        auto* Button = new TwwRadioButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 10, 100, 17);
        Button->SetCaption(Caption);
        Pump();
        return Button;
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
};

TEST_F(WwRadioButton, StartsWithItsDefaults)
{
    TwwRadioButton* Button = MakeButton();
    EXPECT_FALSE(Button->TabStop());
    EXPECT_FALSE(Button->Checked());
    EXPECT_TRUE(Button->ShowFocusRect());
    EXPECT_FALSE(Button->AlwaysTransparent());
    EXPECT_FALSE(Button->WordWrap());
    EXPECT_EQ(Button->ValueChecked(), "True");
    EXPECT_EQ(Button->ValueUnchecked(), "False");
    EXPECT_EQ(Button->Alignment(), taRightJustify);
    EXPECT_EQ(Button->Indents()->ButtonX(), 0);
    EXPECT_EQ(Button->Indents()->TextY(), 0);
    EXPECT_FALSE(Button->Frame()->Enabled());
}

TEST_F(WwRadioButton, TheMarkLiesAtTheTextsSide)
{
    TwwRadioButton* Button = MakeButton();
    TRect Mark;
    Button->GetRadioRect(Mark);
    // Right-justified text puts the 13 by 13 mark at the left; in a height of 17 its top is (17 -
    // 13) / 2 = 2.
    EXPECT_EQ(Mark, (TRect{0, 2, 13, 15}));
    Button->SetAlignment(taLeftJustify);
    Button->GetRadioRect(Mark);
    // Left-justified text puts the mark at the right: its right edge is 99, one short of the width
    // of 100, so it starts at 86.
    EXPECT_EQ(Mark, (TRect{86, 2, 99, 15}));
    TRect Text;
    Button->GetTextRect(Text);
    EXPECT_EQ(Text.Left, 2);
    // The text then runs from 2 up to the mark's left edge.
    EXPECT_EQ(Text.Right, 86);

    // Indents move the mark and the text and repaint.
    Button->SetAlignment(taRightJustify);
    Button->Indents()->SetButtonX(5);
    Button->Indents()->SetTextX(4);
    Button->GetRadioRect(Mark);
    Button->GetTextRect(Text);
    EXPECT_EQ(Mark.Left, 5);
    // ButtonX 5 moves the mark to span 5 to 18; the text starts at that right edge, plus TextX 4,
    // plus the usual gap of 2.
    EXPECT_EQ(Text.Left, 18 + 4 + 2);
}

TEST_F(WwRadioButton, ACheckMarkPictureReplacesTheMarkOnlyForTheStatesItHas)
{
    TwwRadioButton* Button = MakeButton();
    auto* Marks = new TImageList(Form);
    Marks->SetWidth(13);
    Marks->SetHeight(13);
    TBitmap Picture;
    Picture.SetSize(13, 13);
    Picture.Canvas()->Brush()->SetColor(clRed);
    Picture.Canvas()->FillRect(TRect{0, 0, 13, 13});
    // The list holds a single red picture: it replaces the unchecked mark, while the checked
    // state, with no picture of its own here, is drawn as usual.
    Marks->Add(&Picture, nullptr);
    Button->SetImages(Marks);
    Pump();
    EXPECT_TRUE(Same(ShownPixel(Button, 1, 3), clRed));
    Button->SetChecked(true);
    Pump();
    EXPECT_FALSE(Same(ShownPixel(Button, 1, 3), clRed));
    // The list going away leaves the drawn mark.
    delete Marks;
    // Deleting the list clears the button's reference to it.
    EXPECT_EQ(Button->Images(), nullptr);
}

TEST_F(WwRadioButton, AGridCellsButtonChecksOnlyFromItsMark)
{
    auto* Grid = new TStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 280, 180);
    auto* Group = new TwwRadioGroup(Form);
    Group->SetParent(Grid);
    Group->SetBounds(10, 10, 200, 60);
    Group->Items()->Add("Red");
    Group->Items()->Add("Green");
    Pump();
    // Inside a grid the group shows no border and turns its buttons' frames on.
    EXPECT_FALSE(Group->ShowsBorder());
    EXPECT_TRUE(Group->Buttons(1)->Frame()->Enabled());
    TGroupButton* Green = Group->Buttons(1);
    TRect Text;
    Green->GetTextRect(Text);
    // A press on the text beside the mark focuses the button without checking it, so the group
    // still has no item.
    ClickAt(Green, Text.Left + 3, Green->Height() / 2);
    EXPECT_TRUE(Green->Focused());
    EXPECT_FALSE(Green->Checked());
    EXPECT_EQ(Group->ItemIndex(), -1);
    TRect Mark;
    Green->GetRadioRect(Mark);
    // A press inside the mark checks it, and the group's item index follows.
    ClickAt(Green, Mark.Left + 6, Mark.Top + 6);
    EXPECT_TRUE(Green->Checked());
    EXPECT_EQ(Group->ItemIndex(), 1);
}

TEST_F(WwRadioButton, ADisabledButtonEmbossesItsText)
{
    TwwRadioButton* Button = MakeButton("WWWW");
    TRect Text;
    Button->GetTextRect(Text);
    // Counts the pixels of one colour over the text's left 40 columns, with two rows past its
    // bottom.
    auto Count = [&](TColor Colour) {
        int N = 0;
        for (int Y = Text.Top; Y < Text.Bottom + 2; ++Y)
            for (int X = Text.Left; X < Text.Left + 40; ++X)
                N += Same(ShownPixel(Button, X, Y), Colour) ? 1 : 0;
        return N;
    };
    EXPECT_GT(Count(clWindowText), 0);
    EXPECT_EQ(Count(clGrayText), 0);
    Button->SetEnabled(false);
    Pump();
    EXPECT_EQ(Count(clWindowText), 0);
    // Disabled text has no window-text pixels at all; grey and highlight pixels appear together.
    EXPECT_GT(Count(clGrayText), 0);
    EXPECT_GT(Count(clBtnHighlight), 0);
}

TEST_F(WwRadioButton, ClickingChecksAndUnchecksItsSiblings)
{
    TwwRadioButton* First = MakeButton("One");
    TwwRadioButton* Second = MakeButton("Two");
    Second->SetTop(40);
    int Clicks = 0;
    Second->OnClick = [&](TObject*) { ++Clicks; };
    First->SetChecked(true);
    // (6, 8) lies inside the second button's mark; checking it unchecks its sibling and fires its
    // OnClick once.
    ClickAt(Second, 6, 8);
    EXPECT_TRUE(Second->Checked());
    EXPECT_FALSE(First->Checked());
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WwRadioButton, TheMouseEnteringAndLeavingIsTold)
{
    TwwRadioButton* Button = MakeButton();
    int Entered = 0;
    int Left = 0;
    Button->OnMouseEnter = [&](TObject*) { ++Entered; };
    Button->OnMouseLeave = [&](TObject*) { ++Left; };
    MouseMoveAt(Button, 5, 5);
    EXPECT_EQ(Entered, 1);
    // (150, 150) lies outside the 100 by 17 button, so the leave is reported.
    MouseMoveAt(Button, 150, 150);
    EXPECT_EQ(Left, 1);
    // A handler that raises ends the notice quietly.
    Button->OnMouseEnter = [&](TObject*) { throw Exception("no"); };
    // The handler's exception does not come out of MouseMoveAt.
    EXPECT_NO_THROW(MouseMoveAt(Button, 5, 5));
}

} // namespace WwRadioButtonTest

namespace WwRadioButtonTest {

TEST_F(WwRadioButton, RightToLeftTheMarkStandsAtTheRight)
{
    TwwRadioButton* Button = MakeButton();
    // The mark's inside is the window colour; beside it lies the button's face.
    EXPECT_TRUE(Same(ShownPixel(Button, 6, 8), clWindow));
    EXPECT_FALSE(Same(ShownPixel(Button, 93, 8), clWindow));
    // Right to left the mark moves to the right edge, so the two pixels swap colours.
    Button->SetBiDiMode(bdRightToLeft);
    Button->Invalidate();
    Pump();
    EXPECT_TRUE(Same(ShownPixel(Button, 93, 8), clWindow));
    EXPECT_FALSE(Same(ShownPixel(Button, 6, 8), clWindow));
}

TEST_F(WwRadioButton, IndentsAreCopiedWholeAndAGroupsLayTheButtonsOutAgain)
{
    // Indents with no owner; Assign copies all four values onto the button's.
    TwwWinButtonIndents Source(nullptr);
    Source.SetButtonX(1);
    Source.SetButtonY(2);
    Source.SetTextX(3);
    Source.SetTextY(4);
    TwwRadioButton* Button = MakeButton();
    Button->Indents()->Assign(&Source);
    EXPECT_EQ(Button->Indents()->ButtonX(), 1);
    EXPECT_EQ(Button->Indents()->ButtonY(), 2);
    EXPECT_EQ(Button->Indents()->TextX(), 3);
    EXPECT_EQ(Button->Indents()->TextY(), 4);

    auto* Group = new TwwRadioGroup(Form);
    Group->SetParent(Form);
    Group->SetBounds(10, 40, 200, 80);
    Group->Items()->Add("One");
    // Indents set on the group reach its buttons.
    Group->Indents()->SetTextX(7);
    EXPECT_EQ(Group->Buttons(0)->Indents()->TextX(), 7);
}

} // namespace WwRadioButtonTest
