// dataaware/edit/wwdbcombobox.cpp: the combo box's state, mapping, history and data change.
#include "dataaware/edit/wwdbcombobox.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwfieldtests.h"
#include "dataaware/edit/wwcombolistfill.h"
#include "dataaware/edit/wwcombomap.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/messages.h"

TwwDBCustomComboBox::TwwDBCustomComboBox(TComponent* AOwner)
    : TwwDBCustomCombo(AOwner), FItems(std::make_unique<TwwComboStringList>()),
      FHistoryList(std::make_unique<TwwHistoryList>(this))
{
    // Any change to the items marks the popup list stale; the next fill rebuilds it.
    FItems->OnItemsChanged = [this] { FItemsChanged = true; };
    SetButtonStyle(cbsDownArrow);
    // Keeps the edit's own data-change handler and routes it through ComboDataChange, which
    // decides whether it runs.
    const TNotifyEvent EditRule = DataLink()->OnDataChange;
    DataLink()->OnDataChange = [this, EditRule](TObject* Sender) {
        ComboDataChange(Sender, EditRule);
    };
}

TwwDBCustomComboBox::~TwwDBCustomComboBox()
{
    // Set first, so data-change calls during teardown return early.
    FDestroying = true;
    FListDropped = false;
    FHistoryList.reset();
    // Clears the items callback, which captures this, before the popup list is deleted.
    FItems->OnItemsChanged = nullptr;
    delete FPopupList;
    FPopupList = nullptr;
    RemoveComboMouseHookFor(this);
}

bool TwwDBCustomComboBox::IsInGrid() const
{
    return dynamic_cast<const TCustomGrid*>(Parent()) != nullptr;
}

void TwwDBCustomComboBox::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TwwDBCustomCombo::GetChildren(
        [this, &Proc](TComponent* Child) {
            // The popup list is internal too and is never streamed as a child.
            if (Child != FPopupList)
                Proc(Child);
        },
        Root);
}

void TwwDBCustomComboBox::SetItems(const TStrings* Value)
{
    FItems->Assign(Value);
    // Raises a data change so the shown text is matched against the new items.
    if (DataLink()->OnDataChange)
        DataLink()->OnDataChange(this);
}

void TwwDBCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (Value == FStyle)
        return;
    const bool WasSimple = FStyle == csSimple;
    FStyle = Value;
    // csSimple hides the button, and leaving csSimple shows it again; other style changes leave
    // the button as it is.
    if (Value == csSimple)
        SetShowButton(false);
    else if (WasSimple)
        SetShowButton(true);
    Invalidate();
}

int TwwDBCustomComboBox::ItemIndex() const
{
    // The stored index stands in until a popup list exists.
    return FPopupList != nullptr ? FPopupList->ItemIndex() : FStoredIndex;
}

void TwwDBCustomComboBox::SetItemIndex(int Value)
{
    FStoredIndex = Value;
    // A missing, stale or empty popup list is filled first, so FPopupList is dereferenced only
    // after the fill.
    if (FPopupList == nullptr || FItemsChanged || FPopupList->Items()->Count() == 0)
        FillDropDownList();
    FPopupList->SetItemIndex(Value);
    const int Count = FPopupList->Items()->Count();
    // An in-range index shows its entry and -1 clears the text; any other value leaves the text
    // unchanged.
    if (Value >= 0 && Value < Count)
        SetText(FPopupList->Items()->Get(Value));
    else if (Value == -1)
        SetText("");
}

void TwwDBCustomComboBox::SetDroppedDownState(bool Value)
{
    if (Value && !FListDropped)
        DropDown();
    else if (!Value && FListDropped)
        CloseUp(true);
}

std::vector<std::string> TwwDBCustomComboBox::ListEntries() const
{
    // A filled popup list's lines take precedence, history entries included; otherwise the raw
    // item lines are returned.
    if (FPopupList != nullptr && FPopupList->Items()->Count() > 0)
        return FPopupList->Lines();
    std::vector<std::string> Lines;
    for (int I = 0; I < FItems->Count(); ++I)
        Lines.push_back(FItems->LineRef(I));
    return Lines;
}

int TwwDBCustomComboBox::MRUCount() const
{
    return FPopupList != nullptr ? FPopupList->MRUCount() : 0;
}

void TwwDBCustomComboBox::FillDropDownList()
{
    // Recorded before MakePopupList, so the stored index is applied only when the list was made
    // here.
    const bool Made = FPopupList == nullptr;
    MakePopupList();
    // Builds the lines from the items, the mapping flag, the sort flag and the history.
    const TwwComboListLines Lines =
        ComboListLines(*FItems, FMapList, FItems->Sorted(), FHistoryList.get());
    FPopupList->SetLines(Lines.Lines, Lines.Sorted, Lines.MRUCount);
    FItemsChanged = false;
    // A list made now takes the index kept while there was none.
    if (Made && FStoredIndex < FPopupList->Items()->Count())
        FPopupList->SetItemIndex(FStoredIndex);
}

int TwwDBCustomComboBox::FindItem(const std::string& Text, int Start)
{
    // Without a filled popup list, items are matched case-insensitively from the first item and
    // Start is ignored. Otherwise the type-ahead search runs on the popup lines from Start.
    if (FPopupList == nullptr || FPopupList->Items()->Count() == 0) {
        for (int I = 0; I < FItems->Count(); ++I)
            if (AnsiSameText(FItems->LineRef(I), Text))
                return I;
        return -1;
    }
    return wwcombotypeahead::FindEntry(FPopupList->Lines(), Text, Start);
}

void TwwDBCustomComboBox::RemoveHistoryItem(const std::string& Text, bool FromHistory)
{
    if (FromHistory) {
        const int At = FHistoryList->History()->IndexOf(Text);
        if (At >= 0)
            FHistoryList->History()->Delete(At);
    }
    if (FPopupList == nullptr)
        return;
    // Deletes at most two matching popup entries.
    for (int Removed = 0; Removed < 2; ++Removed) {
        const int At = FPopupList->Items()->IndexOf(Text);
        if (At < 0)
            break;
        FPopupList->Items()->Delete(At);
    }
}

void TwwDBCustomComboBox::AddHistoryItem(const std::string& Text, bool AddToHistory)
{
    std::string Value = Text;
    // Trailing blanks and tabs are cut, and an empty result adds nothing.
    while (!Value.empty() && (Value.back() == ' ' || Value.back() == '\t'))
        Value.pop_back();
    if (Value.empty())
        return;
    TStringList* History = FHistoryList->History();
    // OnAddHistoryItem is asked only about values not yet in the history, and it may veto them.
    if (History->IndexOf(Value) < 0 && OnAddHistoryItem) {
        bool Accept = true;
        OnAddHistoryItem(this, Value, Accept);
        if (!Accept)
            return;
    }
    if (AddToHistory) {
        // Deleting before adding moves an existing entry to the end of the history instead of
        // duplicating it.
        const int At = History->IndexOf(Value);
        if (At >= 0)
            History->Delete(At);
        History->Add(Value);
    }
    // The popup list gains the value even when AddToHistory is false, but only if it is absent.
    if (FPopupList != nullptr && FPopupList->Items()->IndexOf(Value) < 0)
        FPopupList->Items()->Add(Value);
}

void TwwDBCustomComboBox::ClearHistory()
{
    FHistoryList->History()->Clear();
    // The cleared history is saved at once.
    FHistoryList->Save();
}

bool TwwDBCustomComboBox::UseCustomTextDraw() const
{
    return OwnerDrawStyle();
}

bool TwwDBCustomComboBox::AllowsTyping() const
{
    // Typing is refused for owner-draw styles and for a drop-down list that does not show match
    // text.
    return !OwnerDrawStyle() && !(FStyle == csDropDownList && !FShowMatchText);
}

bool TwwDBCustomComboBox::AllowsEditMouse() const
{
    // When false, presses in the edit area toggle the list through the combo's EditMouseDown.
    return !OwnerDrawStyle() && FStyle != csDropDownList;
}

void TwwDBCustomComboBox::GetStoredValue(std::string& Result) const
{
    const std::string Shown = Text();
    // An empty drop-down text stores empty without a list lookup.
    if (FStyle == csDropDown && Shown.empty()) {
        Result.clear();
        return;
    }
    if (FMapList) {
        const int Line = wwcombomap::LineOfText(*FItems, Shown);
        // Mapped: the line matching the shown text gives its second token; text not in the list
        // stores empty.
        Result = Line < 0 ? std::string() : wwcombomap::SecondToken(FItems->LineRef(Line));
        return;
    }
    Result = wwcombomap::DisplayToValue(*FItems, Shown, FMapList, FTwoColumnDisplay);
}

void TwwDBCustomComboBox::CheckStoredValue() const
{
    const std::string Shown = Text();
    // Only mapped, non-empty text outside the list raises.
    if (FMapList && !Shown.empty() && wwcombomap::LineOfText(*FItems, Shown) < 0)
        DatabaseError("'" + Shown + "' is not in the list");
}

bool TwwDBCustomComboBox::MapDisplayValue(const std::string& Value, std::string& Display) const
{
    if (!FMapList)
        return false;
    Display = wwcombomap::ValueToDisplay(*FItems, Value, FMapList, FTwoColumnDisplay);
    return true;
}

void TwwDBCustomComboBox::ShowValue(const std::string& Value)
{
    std::string Stored;
    GetStoredValue(Stored);
    // Returns when the value is already shown, except for an empty mapped value, which still goes
    // through the lookup so the text is cleared.
    if (Value == Stored && !(Value.empty() && FMapList))
        return;
    // An unmapped drop-down shows the value verbatim and only looks up its index.
    if (FStyle == csDropDown && !FMapList) {
        SetText(Value);
        FStoredIndex = FindItem(Value, 0);
        return;
    }
    if (FMapList && (FPopupList == nullptr || FItemsChanged || FPopupList->Items()->Count() == 0))
        FillDropDownList();
    int Index = -1;
    if (FMapList) {
        // Mapped: the line holding the stored value gives its display token, and that token is
        // found in the popup list.
        const int Line = wwcombomap::LineOfValue(*FItems, Value);
        if (Line >= 0)
            Index = FindItem(wwcombomap::FirstToken(FItems->LineRef(Line)), 0);
    } else if (!Value.empty()) {
        Index = FindItem(Value, 0);
    }
    // Without a popup list only the index is kept; with one, SetItemIndex also sets the text.
    if (FPopupList == nullptr)
        FStoredIndex = Index;
    else
        SetItemIndex(Index);
    if (Index < 0)
        SetText("");
    else if (FPopupList == nullptr && Index < FItems->Count())
        SetText(wwcombomap::ListEntry(FItems->LineRef(Index), FMapList));
}

void TwwDBCustomComboBox::ComboDataChange(TObject* Sender, const TNotifyEvent& EditRule)
{
    // Skipped during close-up and destruction.
    if (ClosingUp() || FDestroying || ComponentState().Contains(csDestroying))
        return;
    // Mapping and history both need a current popup list before the field value is matched.
    if (FMapList || FHistoryList->Enabled()) {
        if (FPopupList == nullptr || FItemsChanged || FPopupList->Items()->Count() == 0)
            FillDropDownList();
    }
    TField* AField = Field();
    // A mapped combo shows the field's value, or its Name at design time, and never runs the
    // edit's data-change handler.
    if (FMapList) {
        if (AField != nullptr)
            ShowValue(AField->AsString());
        else
            ShowValue(ComponentState().Contains(csDesigning) ? Name() : std::string());
        return;
    }
    // Owner-draw styles only track the index and repaint the items themselves.
    if (AField != nullptr && OwnerDrawStyle()) {
        FStoredIndex = FindItem(AField->AsString(), 0);
        Invalidate();
    }
    if (EditRule)
        EditRule(Sender);
    if (AField != nullptr && !OwnerDrawStyle()) {
        // The item index follows the field, so that the arrows step from its item.
        FStoredIndex = FindItem(AField->AsString(), 0);
        if (FPopupList != nullptr)
            FPopupList->SetItemIndex(FStoredIndex);
    }
}

bool TwwDBCustomComboBox::AskToEdit()
{
    // An unbound combo is always editable.
    if (DataSource() == nullptr)
        return true;
    if (DataLink()->Edit())
        return true;
    TField* AField = Field();
    // Calculated and lookup fields put their dataset in edit mode directly, provided the control
    // may modify it.
    if (AField != nullptr && wwcommon::IsCalculatedOrLookupField(AField) && EditCanModify() &&
        AField->DataSet() != nullptr) {
        AField->DataSet()->Edit();
        return true;
    }
    return false;
}

void TwwDBCustomComboBox::SelectIndexFromKey(int Index)
{
    // The bound is the count of ListEntries, so history lines count as well.
    if (Index < 0 || Index >= static_cast<int>(ListEntries().size()))
        return;
    if (!AskToEdit())
        return;
    SetItemIndex(Index);
    SetModified(true);
}

bool TwwDBCustomComboBox::RefusesCutOrClear() const
{
    // A drop-down list showing match text refuses cut and clear unless the clear key is allowed.
    return FStyle == csDropDownList && FShowMatchText && !FAllowClearKey;
}

void TwwDBCustomComboBox::WMPaste(TMessage& Message)
{
    // Pasting is refused for any drop-down list.
    if (FStyle != csDropDownList)
        Inherited(Message);
}

void TwwDBCustomComboBox::WMCut(TMessage& Message)
{
    if (!RefusesCutOrClear())
        Inherited(Message);
}

void TwwDBCustomComboBox::WMClear(TMessage& Message)
{
    if (!RefusesCutOrClear())
        Inherited(Message);
}

void TwwDBCustomComboBox::CMCancelMode(TMessage& Message)
{
    Inherited(Message);
    // lParam carries the control that started cancel mode. The combo, its popup list or its button
    // leave the list open.
    const auto* From = reinterpret_cast<const TControl*>(Message.LParam);
    if (From == this || (From != nullptr && (From == FPopupList || From == Button())))
        return;
    if (FListDropped)
        CloseUp(true);
}

void TwwDBCustomComboBox::DoEnter()
{
    TwwDBCustomCombo::DoEnter();
    // Entering with history enabled refills the list so the saved history shows.
    if (FHistoryList->Enabled())
        FillDropDownList();
}

void TwwDBCustomComboBox::DoExit()
{
    // The list is closed before the text is read for history; only modified text is added and
    // saved.
    CloseUp(true);
    if (FHistoryList->Enabled() && Modified()) {
        AddHistoryItem(Text(), true);
        FHistoryList->Save();
    }
    TwwDBCustomCombo::DoExit();
}

const TMessageMap& TwwDBCustomComboBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBCustomComboBox::WMPaste>(WM_PASTE),
        OnMessage<&TwwDBCustomComboBox::WMCut>(WM_CUT),
        OnMessage<&TwwDBCustomComboBox::WMClear>(WM_CLEAR),
        OnMessage<&TwwDBCustomComboBox::CMCancelMode>(CM_CANCELMODE),
    });
    // Unlisted messages fall through to the combo's map.
    static constexpr TMessageMap Map{Handlers, &TwwDBCustomCombo::ClassMessageMap};
    return Map;
}

TwwDBComboBox::TwwDBComboBox(TComponent* AOwner) : TwwDBCustomComboBox(AOwner)
{
    PublishDBComboBox();
}
