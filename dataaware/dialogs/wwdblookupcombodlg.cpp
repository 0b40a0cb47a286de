/*
 * Builds the lookup combo's drop-down, which opens the modal lookup form through
 * ExecuteLookupDialog instead of a list under the edit, using settings copied from the combo's
 * properties. DropDown checks the lookup table, fills in a default selected column and works out
 * the initial search text. It then branches: DropDownLinked handles a linked lookup that has a
 * bound dataset, and DropDownValue handles the rest. DropDownValue first puts the table on the
 * current value, then writes the chosen value into the bound field. KeyUp sets FTyping so DropDown
 * knows a search key started it. TControlsDisabled keeps the bound dataset's controls disabled
 * from the form's close through OnCloseUp.
 */
#include "dataaware/dialogs/wwdblookupcombodlg.h"

#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/grid/wwdblookuplist.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/rtl/flagscope.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"

#include <vector>

namespace {

// Texts handed on are cut as the form's fixed buffers would.
constexpr std::size_t LookupTextLimit = 63;

// True only for a TwwTable with no master source; other datasets and detail tables are not
// reordered or re-indexed here.
bool IsMasterLookup(TDataSet* Table)
{
    auto* WwTable = dynamic_cast<TwwTable*>(Table);
    return WwTable != nullptr && WwTable->MasterSource() == nullptr;
}

// Re-enables the bound dataset's controls however the dialog's results end.
class TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet* DataSet) : FDataSet(DataSet)
    {
        if (FDataSet != nullptr)
            FDataSet->DisableControls();
    }
    ~TControlsDisabled()
    {
        if (FDataSet != nullptr)
            FDataSet->EnableControls();
    }
    // Copying is deleted so that each DisableControls is matched by exactly one EnableControls; a
    // null dataset makes both ends do nothing.
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TDataSet* FDataSet;
};

} // namespace

TwwDBLookupComboDlg::TwwDBLookupComboDlg(TComponent* AOwner)
    : TwwDBCustomLookupCombo(AOwner), FControlType(std::make_unique<TStringList>()),
      FPictureMasks(std::make_unique<TStringList>())
{
    // Publishing is ensured at construction. The list's records ignore data changes, since the
    // form, not the list, shows the records.
    PublishLookupComboDlg();
    SetButtonStyle(cbsEllipsis);
    List()->Records()->SetIgnoreDataChanged(true);
}

TwwDBLookupComboDlg::~TwwDBLookupComboDlg() = default;

// Copies the combo's state into the settings the form is built from; InitialText is the text the
// form's search starts with.
TwwLookupDlgSettings TwwDBLookupComboDlg::Settings(const std::string& InitialText) const
{
    TwwLookupDlgSettings S;
    S.Selected = Selected();
    S.PictureMaskFromField = FPictureMaskFromField;
    S.UseTFields = UseTFields();
    S.InitialText = InitialText;
    S.OnSortChange = OnSortChange;
    S.OnCloseDialog = OnCloseDialog;
    S.OnInitDialog = OnInitDialog;
    S.OnUserButton2Click = OnUserButton2Click;
    S.OnUserButton1Click = OnUserButton1Click;
    S.UserButton2Caption = FUserButton2Caption;
    S.UserButton1Caption = FUserButton1Caption;
    S.CharCase = CharCase();
    S.MaxHeight = FMaxHeight;
    S.MaxWidth = FMaxWidth;
    S.Caption = FCaption;
    S.TitleAlignment = FGridTitleAlignment;
    S.GridColor = FGridColor;
    S.GridOptions = FGridOptions;
    S.Options = FOptions;
    return S;
}

bool TwwDBLookupComboDlg::RunDialog(const std::string& InitialText)
{
    // The form is shown over the active form, or with no owner form when there is no Screen.
    return ExecuteLookupDialog(Screen != nullptr ? Screen->ActiveForm() : nullptr, this,
                               Settings(InitialText), LookupTable());
}

void TwwDBLookupComboDlg::OrderTableByDisplay(TDataSet* Table)
{
    // The static_cast relies on IsMasterLookup having confirmed a TwwTable; the index chosen is
    // the one for the first selected field.
    if (OrderByDisplay() && IsMasterLookup(Table))
        static_cast<TwwTable*>(Table)->SelectIndexForFirstField(Selected());
}

void TwwDBLookupComboDlg::KeyUp(Word& Key, TShiftState Shift)
{
    // Typing is true only for a search key under AutoDropDown. FTyping is set before the base
    // KeyUp, so a DropDown that it triggers sees the value; Flag is taken over FTyping around that
    // call.
    const bool Typing = IsSearchKey(Key) && AutoDropDown();
    TFlagScope Flag(FTyping);
    FTyping = Typing;
    TwwDBCustomLookupCombo::KeyUp(Key, Shift);
}

void TwwDBLookupComboDlg::DropDown()
{
    if (ReadOnly())
        return;
    if (OnDropDown)
        OnDropDown(this);
    TDataSet* Table = LookupTable();
    // FTyping is read once here, so later calls inside the drop-down do not change which path is
    // taken.
    const bool Typing = FTyping;
    bool Linked = false;
    // Finish runs on both normal and exceptional exit: it clears the closing-up flag, and in
    // linked mode it resyncs the active lookup table so its cursor matches the record the form
    // left.
    auto Finish = [&] {
        SetClosingUp(false);
        if (Linked && Table != nullptr && Table->Active()) {
            Table->UpdateCursorPos();
            Table->Resync({});
        }
    };
    try {
        if (Table == nullptr || !Table->Active()) {
            MessageDlg("No lookup table specified!", mtWarning, {mbOK}, 0);
        } else {
            // The value field is the first ';'-separated name in LookupField, cut to 63
            // characters; an empty LookupField gives an empty name and no field.
            const std::vector<std::string> Parts = wwcommon::SplitFieldLine(LookupField(), ';');
            const std::string ValueName = wwcommon::CutToCharacters(
                Parts.empty() ? std::string() : Parts[0], LookupTextLimit);
            // With no selected columns, one is added in the form "name, tab, display width, tab,
            // label": a field CustNo of width 10 labelled Cust No gives "CustNo\t10\tCust No".
            if (Selected()->Count() == 0) {
                TField* Shown =
                    IsLinkedLookup() ? List()->DisplayField() : Table->FindField(ValueName);
                if (Shown != nullptr)
                    Selected()->Add(Shown->FieldName() + "\t" +
                                    std::to_string(Shown->DisplayWidth()) + "\t" +
                                    Shown->DisplayLabel());
            }
            std::string Initial;
            // Under ShowMatchText only the typed prefix is kept: text "Smithers" with SelStart 3
            // gives "Smi", and a negative SelStart gives "". Otherwise the whole text is used;
            // either way it is cut to 63 characters.
            if (AutoDropDown() && Typing) {
                const std::string Whole = Text();
                Initial =
                    ShowMatchText() ? Whole.substr(0, std::size_t(std::max(0, SelStart()))) : Whole;
                Initial = wwcommon::CutToCharacters(Initial, LookupTextLimit);
            }
            Linked = IsLinkedLookup() && BoundDataSet() != nullptr;
            if (Linked)
                DropDownLinked(Initial, Typing);
            else
                DropDownValue(Initial, Typing);
        }
        // Everything is selected afterwards, except for a drop-down list without AutoDropDown.
        if (Style() != csDropDownList || AutoDropDown())
            SelectAll();
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

// When the drop-down was not started by typing, the list first finds the bound record's current
// entry.
void TwwDBLookupComboDlg::DropDownLinked(const std::string& InitialText, bool Typing)
{
    TDataSet* Table = LookupTable();
    TDataSet* Bound = BoundDataSet();
    if (!Typing)
        List()->FindCurrent(true);
    OrderTableByDisplay(Table);
    const bool Accepted = RunDialog(InitialText);
    // Controls are disabled only after the form has closed, and they stay disabled through
    // OnCloseUp until return; Changed comes from WriteLookupValues.
    TControlsDisabled Disabled(Bound);
    bool Changed = false;
    if (Accepted) {
        if (!LookupField().empty()) {
            TakeListSelection();
            Writer()->WriteLookupValues(Changed);
            SetText(List()->DisplayValue());
        }
    }
    if (OnCloseUp)
        OnCloseUp(this, Table, Bound, Changed);
}

// An early return happens when the list holds a value and every value field's current text equals
// the value held for it. Otherwise a master TwwTable switches to an index on the lookup fields,
// and the table is then searched.
void TwwDBLookupComboDlg::PutTableOnValue(TDataSet* Table)
{
    TwwPopupGrid* V = List();
    bool OnValue = !V->Value().empty();
    const std::string* Held[] = {&V->Value(), &V->Value2(), &V->Value3()};
    for (int I = 0; OnValue && I < V->ValueFieldCount(); ++I)
        if (TField* F = V->ValueField(I))
            OnValue = F->AsString() == *Held[I];
    if (OnValue)
        return;
    auto* WwTable = dynamic_cast<TwwTable*>(Table);
    if (WwTable != nullptr && WwTable->MasterSource() == nullptr)
        WwTable->SelectIndexForFields(LookupField());
    auto* AsTable = dynamic_cast<TTable*>(Table);
    const int Count = V->ValueFieldCount();
    TDataSet* Bound = BoundDataSet();
    // Takes the text of the bound dataset's field named like the list's value field I, or "" when
    // either one is missing.
    auto BoundText = [Bound, V](int I) {
        TField* Named = V->ValueField(I);
        TField* F =
            Bound != nullptr && Named != nullptr ? Bound->FindField(Named->FieldName()) : nullptr;
        return F != nullptr ? F->AsString() : std::string();
    };
    // Three or more value fields are keyed on the list value plus the bound record's second and
    // third fields, and two fields on the list's two values. Non-TTable datasets, the sequential
    // path or a table without index fields use a locate; the rest use a one-field key.
    if (AsTable != nullptr && Count >= 3) {
        TableFindKey(AsTable, {Variant(V->Value()), Variant(BoundText(1)), Variant(BoundText(2))},
                     2);
    } else if (AsTable != nullptr && Count == 2) {
        TableFindKey(AsTable, {Variant(V->Value()), Variant(V->Value2())}, 1);
    } else if (AsTable == nullptr || Search()->UsesSequentialPath() ||
               AsTable->IndexFieldCount() == 0) {
        LocateLookupValue(V->Value(), LookupField(), false,
                          SeqSearchOptions().Contains(ssoCaseSensitive), false);
    } else {
        TableFindKey(AsTable, {Variant(V->Value())}, 0);
    }
}

void TwwDBLookupComboDlg::DropDownValue(const std::string& InitialText, bool Typing)
{
    TDataSet* Table = LookupTable();
    PutTableOnValue(Table);
    OrderTableByDisplay(Table);
    // The combo follows no data change of its own writing back.
    SetClosingUp(true);
    const bool Accepted = RunDialog(InitialText);
    TDataSet* Bound = BoundDataSet();
    TControlsDisabled Disabled(Bound);
    if (Accepted) {
        const std::vector<std::string> Parts = wwcommon::SplitFieldLine(LookupField(), ';');
        // The chosen value is taken from the table's first lookup field as edit text, before the
        // data link starts editing.
        TField* ValueField = Parts.empty() ? nullptr : Table->FindField(Parts[0]);
        if (ValueField != nullptr) {
            const std::string Value = ValueField->EditText();
            DataLink()->Edit();
            // Without a bound dataset, the list selection and display text are taken before
            // Modified.
            if (Bound == nullptr) {
                TakeListSelection();
                SetText(List()->DisplayValue());
            }
            DataLink()->Modified();
            // With a bound field, the value is written there and the text shows the list's display
            // field, or the raw value when there is none; UpdateRecord then moves it into the
            // record.
            if (TField* Target = BoundField()) {
                Target->SetAsString(Value);
                TakeListSelection();
                TField* Display = List()->DisplayField();
                SetText(Display != nullptr ? Display->AsString() : Value);
                DataLink()->UpdateRecord();
            }
        }
    } else if (Typing && Style() == csDropDownList && HandleAllocated()) {
        // Escape restores the text and value the combo had before the typing.
        SendMessage(Handle(), WM_CHAR, 27, 0);
    }
    // OnCloseUp is told whether the form was accepted, which is reported as its change flag.
    if (OnCloseUp)
        OnCloseUp(this, Table, Bound, Accepted);
}
