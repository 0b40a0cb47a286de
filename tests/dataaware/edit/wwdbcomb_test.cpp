// The combo base: button styles and glyphs, the button's place and the text beside it, F4,
// Alt+arrows, Enter and Escape, list-only clicks, the button's click, the base's drop-down,
// and the button's look in the combo.
#include "dataaware/edit/wwdbcomb.h"

#include "dataaware/edit/wwcombogeometry.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace WwDBCombTest {

// A combo whose drop-down stays open until closed, as its descendants' do.
class TTestCombo : public TwwDBCustomCombo {
public:
    explicit TTestCombo(TComponent* AOwner) : TwwDBCustomCombo(AOwner) {}
    // Each DropDown and CloseUp call is recorded, in order, for the key test.
    std::vector<std::string> Calls;
    using TwwDBCustomCombo::SetListOnlyStyle;

    // Sets the flag and keeps it up, unlike the base DropDown, whose flag is down again once its
    // event returns.
    void DropDown() override
    {
        Calls.push_back("DropDown");
        SetDroppedDown(true);
    }
    // Clears the flag before the base CloseUp runs.
    void CloseUp(bool Accept) override
    {
        Calls.push_back(Accept ? "CloseUp(accept)" : "CloseUp(cancel)");
        SetDroppedDown(false);
        TwwDBCustomCombo::CloseUp(Accept);
    }
};

// Places a 120 by 21 combo at Top on the form; the tests free it by deleting the form.
template <class C = TTestCombo>
C* ComboOn(TForm* Form, int Top = 20)
{
    auto* Combo = new C(Form);
    Combo->SetParent(Form);
    Combo->SetBounds(20, Top, 120, 21);
    return Combo;
}

TEST(WwDBCustomCombo, ANewComboHasAnEllipsisButtonAtItsRightEdge)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // Uses the base class itself, not the recording descendant.
    auto* Combo = ComboOn<TwwDBCustomCombo>(Form);
    Pump();
    EXPECT_EQ(Combo->ButtonStyle(), cbsEllipsis);
    EXPECT_TRUE(Combo->ShowButton());
    EXPECT_TRUE(Combo->BeginEditOnDrop());
    EXPECT_FALSE(Combo->LimitEditRect());
    // A width of 0 gives the default: the button takes DefaultComboButtonWidth, and the container
    // fits it, flush with the client area's right and as high as it. Setting 20 moves the
    // container's left to ClientWidth - 20.
    EXPECT_EQ(Combo->ButtonWidth(), 0);
    EXPECT_EQ(Combo->Button()->Width(), DefaultComboButtonWidth());
    EXPECT_EQ(Combo->ButtonContainer()->Width(), Combo->Button()->Width());
    EXPECT_EQ(Combo->ButtonContainer()->Left() + Combo->ButtonContainer()->Width(),
              Combo->ClientWidth());
    EXPECT_EQ(Combo->ButtonContainer()->Height(), Combo->ClientHeight());
    Combo->SetButtonWidth(20);
    EXPECT_EQ(Combo->Button()->Width(), 20);
    EXPECT_EQ(Combo->ButtonContainer()->Left(), Combo->ClientWidth() - 20);
    delete Form;
}

TEST(WwDBCustomCombo, TheTextStopsShortOfTheButtonOrOfTheEdge)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboOn(Form);
    Combo->HandleNeeded();
    Pump();
    TRect R;
    // EM_GETRECT returns the text's formatting rectangle, whose right edge lies 2 pixels left of
    // the container, as in the geometry cases.
    Combo->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    EXPECT_EQ(R.Right, Combo->ButtonContainer()->Left() - 2);
    // Without the button the text ends 2 pixels short of the client edge, and GetEditRect gives
    // the whole client rectangle.
    Combo->SetShowButton(false);
    EXPECT_FALSE(Combo->ShowButton());
    Combo->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    EXPECT_EQ(R.Right, Combo->ClientWidth() - 2);
    TRect EditRect;
    Combo->GetEditRect(EditRect);
    EXPECT_EQ(EditRect, Combo->ClientRect());
    delete Form;
}

TEST(WwDBCustomCombo, TheStyleDecidesTheGlyphAndOnlyACustomOneIsStored)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboOn(Form);
    // The unflat down arrow is drawn, so it has no glyph. Made flat, it gets a 10 by 8 glyph that
    // comes with the style and is not stored.
    Combo->SetButtonStyle(cbsDownArrow);
    EXPECT_TRUE(Combo->ButtonGlyph()->Empty()); // the 3-D arrow is drawn
    Combo->ButtonEffects()->SetFlat(true);
    ASSERT_FALSE(Combo->ButtonGlyph()->Empty());
    EXPECT_EQ(Combo->ButtonGlyph()->Width(), 10);
    EXPECT_EQ(Combo->ButtonGlyph()->Height(), 8);
    EXPECT_TRUE(Combo->Button()->Flat());
    EXPECT_FALSE(Combo->IsButtonGlyphStored());
    // Three dots instead: no glyph.
    Combo->SetButtonStyle(cbsEllipsis);
    EXPECT_TRUE(Combo->ButtonGlyph()->Empty());
    TBitmap Own;
    Own.SetSize(12, 12);
    // A custom glyph keeps its 12-pixel width through a change of effects, and it is the kind that
    // is stored.
    Combo->SetButtonStyle(cbsCustom);
    Combo->SetButtonGlyph(&Own);
    EXPECT_EQ(Combo->ButtonGlyph()->Width(), 12);
    Combo->ButtonEffects()->SetTransparent(true);
    EXPECT_EQ(Combo->ButtonGlyph()->Width(), 12);
    EXPECT_TRUE(Combo->IsButtonGlyphStored());
    delete Form;
}

TEST(WwDBCustomCombo, KeysOpenAndCloseTheDropDown)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboOn(Form);
    Combo->SetFocus();
    Pump();
    ASSERT_TRUE(Combo->Focused());
    // Each key goes down and up, and the queue is pumped so the combo handles it before the next
    // check.
    const auto Press = [](int Key) {
        InjectKeyDown(Key);
        InjectKeyUp(Key);
        Pump();
    };
    Press(VK_F4);
    EXPECT_TRUE(Combo->IsDroppedDown());
    Press(VK_F4);
    EXPECT_FALSE(Combo->IsDroppedDown());
    // Alt is held around Down, making Alt+Down.
    InjectKeyDown(VK_MENU);
    Press(VK_DOWN);
    InjectKeyUp(VK_MENU);
    Pump();
    EXPECT_TRUE(Combo->IsDroppedDown());
    Press(VK_RETURN);
    EXPECT_FALSE(Combo->IsDroppedDown());
    // Enter closes the list accepting, which marks the combo modified.
    EXPECT_TRUE(Combo->Modified());
    Press(VK_F4);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Combo->IsDroppedDown());
    // Down alone moves nothing open; Escape while closed is the edit's.
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    // Down alone and Escape while closed add nothing, so the record ends with the third open and
    // its cancel.
    const std::vector<std::string> Expected = {"DropDown", "CloseUp(accept)",
                                               "DropDown", "CloseUp(accept)",
                                               "DropDown", "CloseUp(cancel)"};
    EXPECT_EQ(Combo->Calls, Expected);
    delete Form;
}

TEST(WwDBCustomCombo, AListOnlyComboTogglesOnAClickInItsTextAndTakesNoTyping)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboOn(Form);
    // This is the protected setter made public by the using line in the class.
    Combo->SetListOnlyStyle(1);
    EXPECT_FALSE(Combo->AllowsEditMouse());
    EXPECT_FALSE(Combo->AllowsTyping());
    // The first click in the text focuses the combo and opens it, and typing is allowed while it
    // is open. A second click closes it.
    ClickAt(Combo, 10, 8);
    EXPECT_TRUE(Combo->Focused());
    EXPECT_TRUE(Combo->IsDroppedDown());
    EXPECT_TRUE(Combo->AllowsTyping()); // while open
    ClickAt(Combo, 30, 8);
    EXPECT_FALSE(Combo->IsDroppedDown());
    // Typed letters do not reach the text.
    InjectKeyPress('A', "a");
    Pump();
    // The key press above is swallowed, so the text stays empty.
    EXPECT_EQ(Combo->Text(), "");

    // A second combo, 40 pixels lower and without the list-only style: its text takes the click,
    // and nothing is opened.
    auto* Typing = ComboOn(Form, 60);
    EXPECT_TRUE(Typing->AllowsEditMouse());
    ClickAt(Typing, 10, 8);
    EXPECT_TRUE(Typing->Calls.empty());
    delete Form;
}

TEST(WwDBCustomCombo, TheButtonFocusesAndOpensThenCloses)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboOn(Form);
    // Clicking the button focuses the combo and opens it; a second click closes it.
    ClickCentre(Combo->Button());
    EXPECT_TRUE(Combo->Focused());
    EXPECT_TRUE(Combo->IsDroppedDown());
    ClickCentre(Combo->Button());
    EXPECT_FALSE(Combo->IsDroppedDown());
    // Disabled with the combo.
    Combo->SetEnabled(false);
    // The button's enabled state follows the combo's.
    EXPECT_FALSE(Combo->Button()->Enabled());
    delete Form;
}

TEST(WwDBCustomCombo, AFrameMovesTheButtonDown)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboOn(Form);
    Pump();
    EXPECT_EQ(Combo->ButtonContainer()->Top(), 0);
    Combo->Frame()->SetEnabled(true);
    // Resizing makes the combo place its button again, now 2 pixels down and shorter than the
    // client area.
    Combo->SetWidth(Combo->Width() + 1); // placed again on resize
    Pump();
    EXPECT_EQ(Combo->ButtonContainer()->Top(), 2);
    EXPECT_LT(Combo->ButtonContainer()->Height(), Combo->ClientHeight());
    delete Form;
}

TEST(WwDBCustomCombo, TheBasesDropDownRaisesItsFlagOnlyWhileTheEventRuns)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboOn<TwwDBCustomCombo>(Form);
    // Without OnDropDown the base does nothing. With a handler, the flag is up only while the
    // handler runs, and it is down again afterwards, even when the handler throws and the
    // exception leaves DropDown.
    Combo->DropDown(); // no event: nothing
    bool SeenOpen = false;
    Combo->OnDropDown = [&](TObject*) { SeenOpen = Combo->IsDroppedDown(); };
    Combo->DropDown();
    EXPECT_TRUE(SeenOpen);
    EXPECT_FALSE(Combo->IsDroppedDown());
    Combo->OnDropDown = [](TObject*) { throw Exception("no list"); };
    EXPECT_THROW(Combo->DropDown(), Exception);
    EXPECT_FALSE(Combo->IsDroppedDown());
    delete Form;
}

TEST(WwDBCustomComboLook, StylesAndStates)
{
    // Fixed fonts make the pixels repeatable for the golden comparison.
    TDeterministicFonts Fonts;
    TTestApplication App;
    using TSetUp = std::function<void(TwwDBCustomCombo*)>;
    // There is one cell per look, laid across in this order, so reordering the looks changes the
    // expected picture.
    const std::vector<TSetUp> Looks = {
        [](TwwDBCustomCombo*) {},                                     // ellipsis
        [](TwwDBCustomCombo* C) { C->SetButtonStyle(cbsDownArrow); }, // 3-D arrow
        [](TwwDBCustomCombo* C) {                                     // flat arrow
            C->SetButtonStyle(cbsDownArrow);
            C->ButtonEffects()->SetFlat(true);
        },
        [](TwwDBCustomCombo* C) { // flat, focused
            C->SetButtonStyle(cbsDownArrow);
            C->ButtonEffects()->SetFlat(true);
            C->SetFocus();
        },
        [](TwwDBCustomCombo* C) { // transparent arrow
            C->SetButtonStyle(cbsDownArrow);
            C->ButtonEffects()->SetTransparent(true);
        },
        [](TwwDBCustomCombo* C) { C->ButtonEffects()->SetFlat(true); }, // flat dots
        [](TwwDBCustomCombo* C) {                                       // flat and hot
            C->ButtonEffects()->SetFlat(true);
            // Hovering over the flat button makes it hot.
            MouseMoveAt(C->Button(), 3, 3);
        },
        [](TwwDBCustomCombo* C) { C->Frame()->SetEnabled(true); }, // framed
        [](TwwDBCustomCombo* C) { C->SetEnabled(false); },         // disabled
        [](TwwDBCustomCombo* C) {                                  // pressed
            // The button is pressed and not released, so the cell shows it down.
            MouseButtonAt(C->Button(), 3, 3, true);
        },
    };
    // The button's container: the text beside it is the edit's own painting.
    TGoldenSheet Sheet(TGoldenSheet::Across);
    for (const TSetUp& SetUp : Looks) {
        // A fresh form for each look keeps state from carrying over. The set-up runs after a first
        // pump, and the text is set after it.
        TForm* Form = ShownForm(&App, 200, 80);
        auto* Combo = ComboOn<TwwDBCustomCombo>(Form);
        Combo->SetColor(clWindow);
        Pump();
        SetUp(Combo);
        Combo->SetText("Text");
        Pump();
        TWinControl* Container = Combo->ButtonContainer();
        // Converts the container's origin to form coordinates, since the cell is cut from the
        // form's window.
        const TPoint At = Form->ScreenToClient(Container->ClientToScreen(TPoint{0, 0}));
        Sheet.AddCell(Form->Handle(), Bounds(At.X, At.Y, Container->Width(), Container->Height()));
        delete Form;
    }
    // Compares the sheet of all cells with the stored picture.
    Sheet.ExpectMatches("dataaware/wwdbcomb_looks.png");
}

} // namespace WwDBCombTest
