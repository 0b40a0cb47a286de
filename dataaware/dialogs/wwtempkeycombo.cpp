/*
 * Implements the lookup form's key combo. Its owner is cast to the lookup form once, at
 * construction. Each change of the combo is passed on to that form.
 */
#include "dataaware/dialogs/wwtempkeycombo.h"

#include "dataaware/dialogs/wwlookupdlg.h"
#include "platform/ui/input.h"

TwwTempKeyCombo::TwwTempKeyCombo(TComponent* AOwner)
    : TwwKeyCombo(AOwner), FDlgForm(dynamic_cast<TwwLookupDlg*>(AOwner))
{
}

void TwwTempKeyCombo::KeyDown(Word& Key, TShiftState Shift)
{
    // The combo base's keys would search the list; here the list only opens.
    if (Key == VK_DOWN && !Shift.Contains(ssAlt) && !IsDroppedDown()) {
        if (CanFocus())
            SetFocus();
        SetDroppedDownState(true);
        Key = 0;
        return;
    }
    // This skips TwwKeyCombo's own KeyDown and goes straight to the edit's.
    TwwDBCustomEdit::KeyDown(Key, Shift);
}

void TwwTempKeyCombo::Change()
{
    TwwKeyCombo::Change();
    // The form is told only after the base change has run; an owner that is not a TwwLookupDlg
    // gets no call.
    if (FDlgForm != nullptr)
        FDlgForm->wwKeyCombo1Change(this);
}
