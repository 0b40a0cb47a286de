/*
 * Fills the lookup form's captions and hints from the search dialog texts by walking one constant
 * table. Each row reaches its control through a function of the form and names a caption getter, a
 * hint getter, or one of each.
 */
#include "dataaware/dialogs/wwlookupdlgtexts.h"

#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwtempkeycombo.h"
#include "platform/stdctrls/label.h"

namespace {

using SI = TwwSearchDialogIntl;
using LF = const TwwLookupDlg&;

// Giving another control its text means adding a row here. A null member pointer leaves that
// property as it is.
constexpr TwwLookupDlgText LookupTexts[] = {
    {[](LF D) -> TControl* { return D.SearchCharacterLabel; }, &SI::SearchCharLabel, nullptr},
    {[](LF D) -> TControl* { return D.SortByLabel; }, &SI::SearchByLabel, nullptr},
    {[](LF D) -> TControl* { return D.wwIncrementalSearch1; }, nullptr, &SI::SearchCharHint},
    {[](LF D) -> TControl* { return D.wwKeyCombo1; }, nullptr, &SI::SearchByHint},
};

} // namespace

std::span<const TwwLookupDlgText> LookupDlgTexts()
{
    return LookupTexts;
}

void ApplyLookupDlgTexts(TwwLookupDlg* Form, const TwwSearchDialogIntl* Intl)
{
    for (const TwwLookupDlgText& Row : LookupDlgTexts()) {
        TControl* Control = Row.Control(*Form);
        if (Row.Caption != nullptr)
            Control->SetCaption((Intl->*Row.Caption)());
        if (Row.Hint != nullptr)
            Control->SetHint((Intl->*Row.Hint)());
    }
}
