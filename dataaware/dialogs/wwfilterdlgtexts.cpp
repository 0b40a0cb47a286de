// TwwFilterDlg's texts: one table of (control, item, caption text, hint text) in TwwIntl's
// filter dialog texts, walked when the form shows.
#include "dataaware/dialogs/wwfilterdlg.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/tabcontrol.h"

namespace {

using FI = TwwFilterDialogIntl;
constexpr int None = -1;

struct TTextRow {
    TControl* (*Control)(TwwFilterDlg& Form);
    int Item; // an item of a radio group or a tab of a tab control; None: the caption
    int Caption;
    int Hint;
};

#define TW_FORM_CONTROL(Name) [](TwwFilterDlg& Form) -> TControl* { return Form.Name; }

const TTextRow TextRows[] = {
    {TW_FORM_CONTROL(ViewButton), None, FI::ixBtnViewSummary, FI::ixBtnViewSummaryHint},
    {TW_FORM_CONTROL(ClearSearchButton), None, FI::ixBtnNewSearch, FI::ixBtnNewSearchHint},
    {TW_FORM_CONTROL(FieldOrder), None, FI::ixFieldOrderLabel, FI::ixFieldOrderHint},
    {TW_FORM_CONTROL(FieldOrder), 0, FI::ixAlphabeticLabel, None},
    {TW_FORM_CONTROL(FieldOrder), 1, FI::ixLogicalLabel, None},
    {TW_FORM_CONTROL(FieldTabSet), 0, FI::ixAllFieldsLabel, None},
    {TW_FORM_CONTROL(FieldTabSet), 1, FI::ixSearchedFieldsLabel, None},
    {TW_FORM_CONTROL(FieldTabSet), None, None, FI::ixAllSearchedTabHint},
    {TW_FORM_CONTROL(StartingRangeLbl), None, FI::ixStartingRangeLabel, None},
    {TW_FORM_CONTROL(MinValueEdit), None, None, FI::ixStartingRangeHint},
    {TW_FORM_CONTROL(MinDateEdit), None, None, FI::ixStartingRangeHint},
    {TW_FORM_CONTROL(EndingRangeLbl), None, FI::ixEndingRangeLabel, None},
    {TW_FORM_CONTROL(MaxValueEdit), None, None, FI::ixEndingRangeHint},
    {TW_FORM_CONTROL(MaxDateEdit), None, None, FI::ixEndingRangeHint},
    {TW_FORM_CONTROL(MinValueClearButton), None, FI::ixBtnClearMin, FI::ixBtnClearMinHint},
    {TW_FORM_CONTROL(MaxValueClearButton), None, FI::ixBtnClearMax, FI::ixBtnClearMaxHint},
    {TW_FORM_CONTROL(FilterValueClearButton), None, FI::ixBtnClearFilterValue,
     FI::ixBtnClearFilterValueHint},
    {TW_FORM_CONTROL(TabSheet1), None, FI::ixByValueLabel, None},
    {TW_FORM_CONTROL(TabSheet2), None, FI::ixByRangeLabel, None},
    {TW_FORM_CONTROL(SelectNotebook), None, None, FI::ixValueRangeTabHint},
    {TW_FORM_CONTROL(FieldValueLbl), None, FI::ixFieldValueLabel, None},
    {TW_FORM_CONTROL(FilterValueEdit), None, None, FI::ixFieldValueHint},
    {TW_FORM_CONTROL(FilterValueCombo), None, None, FI::ixFieldValueHint},
    {TW_FORM_CONTROL(MatchTypeGroup), None, FI::ixSearchTypeLabel, FI::ixSearchTypeHint},
    {TW_FORM_CONTROL(MatchTypeGroup), 0, FI::ixMatchExactLabel, None},
    {TW_FORM_CONTROL(MatchTypeGroup), 1, FI::ixMatchStartLabel, None},
    {TW_FORM_CONTROL(MatchTypeGroup), 2, FI::ixMatchAnyLabel, None},
    {TW_FORM_CONTROL(CaseSensitive), None, FI::ixCaseSensitiveLabel, FI::ixCaseSensitiveHint},
    {TW_FORM_CONTROL(Nonmatching), None, FI::ixNonMatchingLabel, FI::ixNonMatchingHint},
    {TW_FORM_CONTROL(FieldsLbl), None, FI::ixFieldsLabel, None},
};

#undef TW_FORM_CONTROL

} // namespace

void TwwFilterDlg::ApplyIntlTexts()
{
    const TwwFilterDialogIntl* Texts = DefaultIntl()->FilterDialog();
    for (const TTextRow& Row : TextRows) {
        TControl* Control = Row.Control(*this);
        if (Row.Item != None) {
            TStrings* Items = nullptr;
            if (auto* Group = dynamic_cast<TRadioGroup*>(Control))
                Items = Group->Items();
            else if (auto* Tabs = dynamic_cast<TTabControl*>(Control))
                Items = Tabs->Tabs();
            // The third match item goes while "any" is not offered.
            if (Items != nullptr && Row.Item < Items->Count())
                Items->SetStrings(Row.Item, Texts->Text(Row.Caption));
            continue;
        }
        if (Row.Caption != None)
            Control->SetCaption(Texts->Text(Row.Caption));
        if (Row.Hint != None)
            Control->SetHint(Texts->Text(Row.Hint));
    }
    TFontStyles Style = DefaultIntl()->DialogFontStyle();
    Font()->SetStyle(Style);
    FieldTabSet->Font()->SetStyle(Style);
}
