// The radio button and the radio group, each unfocused, focused, framed, transparent and
// disabled, against their golden pictures.
#include "dataaware/edit/wwradiobutton.h"
#include "dataaware/edit/wwradiogroup.h"
#include "tests/platform/stdctrls/controlsheet.h"

#include <gtest/gtest.h>

#include <functional>

namespace WwRadioGoldenTest {

// The five states drawn for each control; both sheets go through the same list, so each state
// appears in both golden pictures.
enum TState { Unfocused, Focused, Framed, Transparent, Disabled };
const TState States[] = {Unfocused, Focused, Framed, Transparent, Disabled};

// The form behind a transparent control shows a colour of its own.
constexpr TColor Behind = static_cast<TColor>(0x00A0D0F0);

class WwRadioGolden : public ::testing::Test {
protected:
    TDeterministicFonts Fonts;
    TTestApplication App;
};

TEST_F(WwRadioGolden, TheButtonInEachState)
{
    TControlSheet Sheet(&App, 160, 50, TGoldenSheet::Rows, 5, 3, "dataaware/");
    for (TState State : States)
        Sheet.Add([State](TForm* Form) -> TControl* {
            auto* Button = new TwwRadioButton(Form);
            Button->SetParent(Form);
            Button->SetBounds(10, 10, 110, 21);
            Button->SetCaption("Delivery");
            // Only the unfocused button is unchecked.
            Button->SetChecked(State != Unfocused);
            if (State == Framed) {
                Button->Frame()->SetEnabled(true);
                // Framed: the frame is on and draws all four borders while unfocused.
                Button->Frame()->SetNonFocusBorders(
                    {efLeftBorder, efTopBorder, efRightBorder, efBottomBorder});
            }
            if (State == Transparent) {
                // Transparent: the form takes the Behind colour so transparency shows as that
                // colour; the frame is on and transparent, with no borders.
                Form->SetColor(Behind);
                Button->Frame()->SetEnabled(true);
                Button->Frame()->SetTransparent(true);
                Button->Frame()->SetNonFocusBorders({});
            }
            if (State == Disabled)
                Button->SetEnabled(false);
            // The focus is taken last, once everything else is set.
            if (State == Focused)
                Button->SetFocus();
            return Button;
        });
    // The sheet is compared with the stored golden picture under this name.
    Sheet.ExpectMatches("wwradiobutton_states.png");
}

TEST_F(WwRadioGolden, TheGroupInEachState)
{
    TControlSheet Sheet(&App, 200, 120, TGoldenSheet::Rows, 5, 3, "dataaware/");
    for (TState State : States)
        Sheet.Add([State](TForm* Form) -> TControl* {
            auto* Group = new TwwRadioGroup(Form);
            Group->SetParent(Form);
            Group->SetBounds(10, 10, 170, 90);
            Group->SetCaption("Payment");
            Group->SetColumns(2);
            for (const char* Item : {"Cash", "Card", "Cheque", "Invoice", "Voucher"})
                Group->Items()->Add(Item);
            // The unfocused group chooses nothing; every other state chooses "Card".
            Group->SetItemIndex(State == Unfocused ? -1 : 1);
            if (State == Framed) {
                // The framed group hides its own border so only the frame's four borders show.
                Group->SetShowBorder(false);
                Group->Frame()->SetEnabled(true);
                Group->Frame()->SetNonFocusBorders(
                    {efLeftBorder, efTopBorder, efRightBorder, efBottomBorder});
            }
            if (State == Transparent) {
                Form->SetColor(Behind);
                // The group itself is made transparent, not through its frame as the button is.
                Group->SetTransparent(true);
            }
            if (State == Disabled)
                Group->SetEnabled(false);
            if (State == Focused)
                Group->SetFocus();
            return Group;
        });
    Sheet.ExpectMatches("wwradiogroup_states.png");
}

} // namespace WwRadioGoldenTest
