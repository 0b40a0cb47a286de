// dataaware/grid/wwlookupcombo.cpp: the lookup combo's construction, settings, the terms its
// parts share, and the message map, one line per handler into the parts.
#include "dataaware/grid/wwlookupcombo.h"

#include "dataaware/grid/wwgridinput.h"
#include "dataaware/grid/wwlookupcombobutton.h"
#include "dataaware/grid/wwlookupdropdown.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"

TwwDBCustomLookupCombo::TwwDBCustomLookupCombo(TComponent* AOwner)
    : TwwDBCustomCombo(AOwner, [](TComponent* Owner) { return new TwwLookupComboButton(Owner); }),
      FSearch(std::make_unique<TwwLookupSearch>(*this)),
      FWriter(std::make_unique<TwwLookupWriter>(*this)),
      FKeys(std::make_unique<TwwLookupKeys>(*this)),
      FDropDown(std::make_unique<TwwLookupDropDown>(*this)),
      FGridOptions(std::make_unique<TwwDropDownGridOptions>())
{
    SetButtonStyle(cbsDownArrow);
    SetHeight(25);
    TFieldDataLink* Link = DataLink();
    // Data-link events are routed to the writer. The edit's own read-only state is recomputed from
    // CanEditValue whenever the link's editing state changes.
    Link->OnDataChange = [this](TObject*) { FWriter->DataChange(); };
    Link->OnUpdateData = [this](TObject*) { FWriter->UpdateData(); };
    Link->OnEditingChange = [this](TObject*) { TCustomEdit::SetReadOnly(!CanEditValue()); };
    Link->OnActiveChange = [this](TObject* Sender) { ActiveChange(Sender); };
    // The list is a hidden, zero-height child of the combo; a click on it applies its selection.
    FList = new TwwPopupGrid(this, this);
    FList->SetVisible(false);
    FList->SetHeight(0);
    FList->SetParent(this);
    FList->OnClick = [this](TObject*) { ApplyListSelection(); };
    // Mouse moves over the button, and over the edit in MouseMove, go to the drop-down part's
    // HandOverPress.
    Button()->OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
        FDropDown->HandOverPress(Button(), Shift, X, Y);
    };
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    // A disabled 200 ms timer whose firing runs PerformSearch.
    FTimer->SetInterval(200);
    FTimer->OnTimer = [this](TObject* Sender) { TimerFired(Sender); };
}

TwwDBCustomLookupCombo::~TwwDBCustomLookupCombo()
{
    TFieldDataLink* Link = DataLink();
    // Handlers are cleared first, so nothing raised during teardown reaches the combo's parts.
    Link->OnDataChange = nullptr;
    Link->OnUpdateData = nullptr;
    Link->OnEditingChange = nullptr;
    Link->OnActiveChange = nullptr;
    FTimer->OnTimer = nullptr;
    // The list asks its combo: it goes while the combo is whole.
    FList->OnClick = nullptr;
    delete FList;
    FList = nullptr;
}

bool TwwDBCustomLookupCombo::MapDisplayValue(const std::string& Value, std::string& Display) const
{
    // A value shows its own record's display text: the grid paints and exports every row through
    // this, not only the current one. A linked lookup field holds its display text itself.
    Display = Value;
    // Display starts as the stored value, which is kept by every early return.
    TField* ValueField = FList->ValueField(0);
    TField* Shown = FList->DisplayField();
    if (IsLinkedLookup() || FList->ValueIsDisplay() || Value.empty() || !FList->LookupActive() ||
        ValueField == nullptr || Shown == nullptr)
        return true;
    // Read without moving the lookup table, which the combo's own list stands on. A code the
    // lookup table lacks shows as it is stored.
    const Variant Found = LookupTable()->Lookup(ValueField->FieldName(), Variant(Value),
                                                ValueField->FieldName() + ";" + Shown->FieldName());
    // Anything but an array from Lookup leaves Display as the stored value.
    if (!VarIsArray(Found))
        return true;
    // The result holds the value field, then the display field, so the element after the low bound
    // is the display text.
    const Variant Text = Found[VarArrayLowBound(Found, 1) + 1];
    // A null display value shows as an empty string.
    Display = Text.IsNull() ? std::string() : VarToStr(Text);
    return true;
}

void TwwDBCustomLookupCombo::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TwwDBCustomCombo::GetChildren(
        [this, &Proc](TComponent* Child) {
            // The list and the search timer are the combo's own parts, made by its constructor.
            if (Child != FList && Child != FTimer)
                Proc(Child);
        },
        Root);
}

// ---- settings

void TwwDBCustomLookupCombo::SetDataSource(TDataSource* Value)
{
    // The bound dataset may not be the lookup table. SetLookupTable checks the same pairing from
    // the other side.
    if (Value != nullptr && Value->DataSet() != nullptr && Value->DataSet() == LookupTable())
        throw EInvalidOperation(wwDuplicateSourceText);
    TwwDBCustomEdit::SetDataSource(Value);
}

void TwwDBCustomLookupCombo::SetDataField(const std::string& Value)
{
    TwwDBCustomEdit::SetDataField(Value);
    // The lookup field is derived again for the new data field.
    FWriter->DeriveLookupField();
}

void TwwDBCustomLookupCombo::SetLookupTable(TDataSet* Value)
{
    if (Value != nullptr && Value == BoundDataSet())
        throw EInvalidOperation(wwDuplicateSourceText);
    FList->SetLookupTable(Value);
    // The shown text is refreshed from the new table.
    FWriter->DataChange();
}

void TwwDBCustomLookupCombo::SetLookupField(const std::string& Value)
{
    // The same field name changes nothing and triggers no refresh.
    if (Value == FList->LookupField())
        return;
    FList->SetLookupField(Value);
    FWriter->DataChange();
}

void TwwDBCustomLookupCombo::SetStyle(TwwDBLookupComboStyle Value)
{
    FStyle = Value;
    Invalidate();
}

void TwwDBCustomLookupCombo::SetUseTFields(bool Value)
{
    FUseTFields = Value;
    FList->SetUseTFields(Value);
}

void TwwDBCustomLookupCombo::SetReadOnly(bool Value)
{
    TwwDBCustomEdit::SetReadOnly(Value);
    // The edit's own read-only state also depends on the style and on the list, not only on the
    // property.
    TCustomEdit::SetReadOnly(!CanEditValue());
}

bool TwwDBCustomLookupCombo::ListVisible() const
{
    return FList->Visible();
}

// ---- the terms the parts share

bool TwwDBCustomLookupCombo::TextEditable() const
{
    // The text can be typed when the list is open, when the style is not list-only, or when
    // AutoDropDown is set.
    return ListVisible() || FStyle != csDropDownList || FAutoDropDown;
}

bool TwwDBCustomLookupCombo::AllowsTyping() const
{
    return TextEditable();
}

bool TwwDBCustomLookupCombo::AllowsEditMouse() const
{
    // A list-only combo's edit is a button even while its list is open: a click closes it.
    return FStyle != csDropDownList;
}

bool TwwDBCustomLookupCombo::CanEditValue()
{
    // Without a data source the value is always editable, and a read-only link never is. Otherwise
    // editing is allowed with no data field, with an editing link and editable text, or, for a
    // calculated or lookup field, when the record is in edit or insert or the source auto-edits.
    if (DataSource() == nullptr)
        return true;
    if (DataLink()->ReadOnly())
        return false;
    bool Result = false;
    if (DataField().empty())
        Result = true;
    else if (DataLink()->Editing() && TextEditable())
        Result = true;
    else if (IsLinkedLookup()) {
        const TDataSetState State = DataSource()->State();
        Result = State == dsEdit || State == dsInsert || DataSource()->AutoEdit();
    }
    // A closed list-only combo without AutoDropDown always refuses, whatever was decided above.
    if (!ListVisible() && FStyle == csDropDownList && !FAutoDropDown)
        Result = false;
    return Result;
}

bool TwwDBCustomLookupCombo::IsLinkedLookup() const
{
    TField* Bound = BoundField();
    return Bound != nullptr && BoundDataSet() != nullptr &&
           (Bound->Calculated() || Bound->Lookup());
}

TDataSet* TwwDBCustomLookupCombo::BoundDataSet() const
{
    return DataSource() != nullptr ? DataSource()->DataSet() : nullptr;
}

bool TwwDBCustomLookupCombo::IsSearchKey(Word Key)
{
    // The codes 48 to 111 cover digits, letters and numeric-keypad keys; codes above 145 count as
    // well.
    return Key == VK_BACK || Key == VK_SPACE || Key == VK_DELETE || (Key >= 48 && Key <= 111) ||
           Key > 145;
}

void TwwDBCustomLookupCombo::EditDataSet()
{
    // InternalUpdate is raised by the scope object for the whole call, including the early return.
    TFlagScope Update(FState.InternalUpdate);
    if (!DataLink()->Active() || BoundField() == nullptr)
        return;
    DataLink()->Edit();
    // A calculated or lookup field cannot be edited itself: its record can.
    if (IsLinkedLookup() && DataSource()->State() == dsBrowse && !ReadOnly())
        DataSource()->Edit();
}

void TwwDBCustomLookupCombo::HostSearchDone(bool Found, const std::string& TextAtLastSearch)
{
    // The found flag is read later by ButtonClick, CNKeyDown and CMCancelMode to decide whether to
    // apply the list selection.
    FState.Found = Found;
    FState.TextAtLastSearch = TextAtLastSearch;
}

// ---- the operations

void TwwDBCustomLookupCombo::DropDown()
{
    FDropDown->DropDown();
}

void TwwDBCustomLookupCombo::CloseUp(bool Accept)
{
    FWriter->CloseUp(Accept);
}

void TwwDBCustomLookupCombo::PerformSearch()
{
    FSearch->PerformSearch();
}

bool TwwDBCustomLookupCombo::FindLookupValue(const std::string& Value, const std::string& FieldName,
                                             bool Partial)
{
    return FSearch->FindLookupValue(Value, FieldName, Partial);
}

bool TwwDBCustomLookupCombo::LocateLookupValue(const std::string& Value,
                                               const std::string& FieldName, bool Partial,
                                               bool CaseSensitive, bool PerformLookup)
{
    return FSearch->LocateLookupValue(Value, FieldName, Partial, CaseSensitive, PerformLookup);
}

void TwwDBCustomLookupCombo::DoPerformCustomSearch(const std::string& SearchField,
                                                   const std::string& SearchValue,
                                                   bool PerformLookup, bool& Found)
{
    if (OnPerformCustomSearch)
        OnPerformCustomSearch(this, LookupTable(), SearchField, SearchValue, PerformLookup, Found);
}

void TwwDBCustomLookupCombo::TimerFired(TObject*)
{
    PerformSearch();
}

void TwwDBCustomLookupCombo::ActiveChange(TObject*)
{
    if (!DataLink()->Active())
        return;
    FWriter->DeriveLookupField();
    // The list value is cleared and the text redisplayed only with an active lookup and no custom
    // search running.
    if (FList->LookupActive() && !FState.CustomSearchRunning) {
        FList->SetValue("");
        FWriter->DataChange();
    }
}

// ---- overrides

void TwwDBCustomLookupCombo::Loaded()
{
    TwwDBCustomCombo::Loaded();
    // The text is shown once the combo's properties have been loaded.
    FWriter->DataChange();
}

void TwwDBCustomLookupCombo::Notification(TComponent* AComponent, TOperation Operation)
{
    TwwDBCustomCombo::Notification(AComponent, Operation);
}

void TwwDBCustomLookupCombo::KeyDown(Word& Key, TShiftState Shift)
{
    FKeys->KeyDown(Key, Shift);
}

void TwwDBCustomLookupCombo::KeyPress(char& Key)
{
    FKeys->KeyPress(Key);
}

void TwwDBCustomLookupCombo::KeyUp(Word& Key, TShiftState Shift)
{
    FKeys->KeyUp(Key, Shift);
}

void TwwDBCustomLookupCombo::InheritedKeyDown(Word& Key, TShiftState Shift)
{
    // The combo base's own drop-down keys are this class's. With the list open a hosting grid
    // gets none of the keys: they move in the list.
    if (ListVisible() && dynamic_cast<TCustomGrid*>(Parent()) != nullptr) {
        TwwCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    TwwDBCustomEdit::KeyDown(Key, Shift);
}

void TwwDBCustomLookupCombo::InheritedKeyPress(char& Key)
{
    TwwDBCustomCombo::KeyPress(Key);
}

void TwwDBCustomLookupCombo::InheritedKeyUp(Word& Key, TShiftState Shift)
{
    TwwDBCustomCombo::KeyUp(Key, Shift);
}

void TwwDBCustomLookupCombo::Change()
{
    if (DataLink()->Editing()) {
        DataLink()->Modified();
        // Text set from the list also marks the edit modified.
        if (FState.SettingTextFromList)
            TCustomEdit::SetModified(true);
    }
    TwwDBCustomCombo::Change();
}

void TwwDBCustomLookupCombo::DoEnter()
{
    // The list is given the current text before the base DoEnter runs.
    FList->SetDisplayText(Text());
    TwwDBCustomCombo::DoEnter();
    // Suppress is raised while CMExit refocuses after a failed update. The modified flag and the
    // saved text and value are then left as they were.
    if (!FState.Suppress) {
        TCustomEdit::SetModified(false);
        if (!ListVisible())
            FWriter->SaveTextAndValue();
    }
}

void TwwDBCustomLookupCombo::ButtonClick()
{
    if (!ListVisible()) {
        TwwDBCustomCombo::ButtonClick();
        return;
    }
    // With the list open, a click applies the selection only if the last search found a match,
    // then closes accepting.
    if (FState.Found)
        ApplyListSelection();
    CloseUp(true);
}

void TwwDBCustomLookupCombo::MouseMove(TShiftState Shift, int X, int Y)
{
    TwwDBCustomCombo::MouseMove(Shift, X, Y);
    FDropDown->HandOverPress(this, Shift, X, Y);
}

bool TwwDBCustomLookupCombo::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    if (!ListVisible())
        return TwwDBCustomCombo::DoMouseWheelDown(Shift, MousePos);
    // With the list open the wheel is always consumed. It moves in the list like an arrow key only
    // when the lookup table is active, after putting the record into edit.
    if (LookupTable() != nullptr && LookupTable()->Active()) {
        EditDataSet();
        FDropDown->ListKey(VK_DOWN, Shift);
    }
    return true;
}

bool TwwDBCustomLookupCombo::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    if (!ListVisible())
        return TwwDBCustomCombo::DoMouseWheelUp(Shift, MousePos);
    if (LookupTable() != nullptr && LookupTable()->Active()) {
        EditDataSet();
        FDropDown->ListKey(VK_UP, Shift);
    }
    return true;
}

// ---- messages

void TwwDBCustomLookupCombo::CNKeyDown(TMessage& Message)
{
    if (ComponentState().Contains(csDesigning)) {
        TwwDBCustomCombo::CNKeyDown(Message);
        return;
    }
    const Word Key = static_cast<Word>(Message.WParam);
    // Escape stops here when the keys part reports it handled.
    if (Key == VK_ESCAPE && FKeys->CancelKey())
        return;
    // A key that is dropping the list down goes to the window as it is.
    if (FState.TypingDropDown)
        return;
    auto* Grid = dynamic_cast<TwwCustomDBGrid*>(Parent());
    const bool EnterTabs =
        Key == VK_RETURN && Grid != nullptr && Grid->Input()->KeyOptions().Contains(dgEnterToTab);
    // Tab, or Enter acting as Tab, with the list open takes and applies the selection, closes and
    // selects the text. The message goes no further.
    if ((Key == VK_TAB || EnterTabs) && ListVisible()) {
        TakeListSelection();
        if (FState.Found)
            ApplyListSelection();
        CloseUp(true);
        SelectAll();
        return;
    }
    // Enter with the list open is swallowed.
    if (Key == VK_RETURN && ListVisible())
        return;
    TwwDBCustomCombo::CNKeyDown(Message);
}

void TwwDBCustomLookupCombo::WMKillFocus(TMessage& Message)
{
    // An emptied, modified text is replaced by the list's selection unless clearing is allowed.
    // The list then closes, accepting either way.
    if (ListVisible() && Modified() && Text().empty() && !FAllowClearKey)
        TakeListSelection();
    CloseUp(true);
    Inherited(Message);
}

void TwwDBCustomLookupCombo::WMPaste(TMessage& Message)
{
    if (TextEditable())
        EditDataSet();
    // The paste is refused when the value cannot be edited, or when a closed list-only combo would
    // drop down instead.
    if (!CanEditValue() || (FAutoDropDown && !ListVisible() && FStyle == csDropDownList))
        return;
    TwwDBCustomCombo::WMPaste(Message);
    if (DataLink()->Active() && DataLink()->Editing())
        DataLink()->Modified();
    if (ListVisible()) {
        // LastSearched is cleared so the pasted text is searched even if it equals the last
        // search.
        FState.LastSearched.clear();
        PerformSearch();
    }
}

void TwwDBCustomLookupCombo::CMCancelMode(TMessage& Message)
{
    // Changed text with no match still puts the record into edit and marks it modified.
    if (Modified() && !FState.Found && BoundField() != nullptr) {
        DataLink()->Edit();
        if (DataLink()->Editing())
            DataLink()->Modified();
    }
    // The focus moving within the combo's own parts leaves the list open.
    const auto* Sender = reinterpret_cast<const TControl*>(Message.LParam);
    if (Sender != nullptr &&
        (Sender == this || Sender == ButtonContainer() || Sender == Button() || Sender == FList))
        return;
    if (ListVisible()) {
        TakeListSelection();
        if (FState.Found)
            ApplyListSelection();
    }
    CloseUp(true);
}

void TwwDBCustomLookupCombo::CMExit(TMessage& Message)
{
    if (!FState.Suppress) {
        // If the record update throws, the text is selected and the focus taken back under
        // Suppress, so DoEnter keeps its state. The exception is rethrown, and the base CMExit
        // does not run.
        try {
            if (DataLink()->Active())
                DataLink()->UpdateRecord();
        } catch (...) {
            SelectAll();
            if (CanFocus()) {
                TFlagScope Suppress(FState.Suppress);
                SetFocus();
            }
            throw;
        }
        // After a successful update the caret goes to the start.
        SetSelStart(0);
    }
    TwwDBCustomCombo::CMExit(Message);
    FState.Focused = false;
}

const TMessageMap& TwwDBCustomLookupCombo::ClassMessageMap()
{
    // The handlers are sorted at compile time, and the map is chained to TwwDBCustomCombo's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBCustomLookupCombo::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TwwDBCustomLookupCombo::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TwwDBCustomLookupCombo::WMPaste>(WM_PASTE),
        OnMessage<&TwwDBCustomLookupCombo::CMCancelMode>(CM_CANCELMODE),
        OnMessage<&TwwDBCustomLookupCombo::CMExit>(CM_EXIT),
    });
    static constexpr TMessageMap Map{Handlers, &TwwDBCustomCombo::ClassMessageMap};
    return Map;
}
