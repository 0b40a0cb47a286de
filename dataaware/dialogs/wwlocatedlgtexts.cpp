/*
 * Gives the locate form its captions and hints from the intl texts object through one constant
 * table. Each row pairs an accessor that picks a control out of the form with pointers to the intl
 * member functions that return that control's caption and hint. ApplyLocateDlgTexts walks the
 * table in order and sets whatever each row names.
 */
#include "dataaware/dialogs/wwlocatedlgtexts.h"

#include "dataaware/dialogs/wwlocatedlg.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/radiobutton.h"

namespace {

using I = TwwLocateDialogIntl;
using F = const TwwLocateDlg&;

// A row with a null caption or hint leaves that text of the control unchanged. SearchValue and
// FieldNameComboBox get only hints, and the three group boxes get only captions.
constexpr TwwLocateDlgText LocateTexts[] = {
    {[](F D) -> TControl* { return D.FieldValueGroup; }, &I::FieldValueLabel, nullptr},
    {[](F D) -> TControl* { return D.SearchValue; }, nullptr, &I::FieldValueHint},
    {[](F D) -> TControl* { return D.SearchTypeGroup; }, &I::SearchTypeLabel, nullptr},
    {[](F D) -> TControl* { return D.CaseSensitiveCheckBox; }, &I::CaseSensitiveLabel,
     &I::CaseSensitiveHint},
    {[](F D) -> TControl* { return D.ExactMatchBtn; }, &I::MatchExactLabel, &I::MatchExactHint},
    {[](F D) -> TControl* { return D.PartialMatchStartBtn; }, &I::MatchStartLabel,
     &I::MatchStartHint},
    {[](F D) -> TControl* { return D.PartialMatchAnyBtn; }, &I::MatchAnyLabel, &I::MatchAnyHint},
    {[](F D) -> TControl* { return D.FieldsGroup; }, &I::FieldsLabel, nullptr},
    {[](F D) -> TControl* { return D.FieldNameComboBox; }, nullptr, &I::FieldNameHint},
    {[](F D) -> TControl* { return D.FirstButton; }, &I::BtnFirst, &I::BtnFirstHint},
    {[](F D) -> TControl* { return D.NextButton; }, &I::BtnNext, &I::BtnNextHint},
};

} // namespace

std::span<const TwwLocateDlgText> LocateDlgTexts()
{
    return LocateTexts;
}

void ApplyLocateDlgTexts(TwwLocateDlg* Form, const TwwLocateDialogIntl* Intl)
{
    for (const TwwLocateDlgText& Row : LocateDlgTexts()) {
        // Form must point to a fully built form. The accessor dereferences it, and the control it
        // returns is used with no null check.
        TControl* Control = Row.Control(*Form);
        if (Row.Caption != nullptr)
            Control->SetCaption((Intl->*Row.Caption)());
        if (Row.Hint != nullptr)
            Control->SetHint((Intl->*Row.Hint)());
    }
}
