// dataaware/grid/wwlookupcombo.h: TwwDBCustomLookupCombo, an edit bound to a field whose value
// is picked from a second dataset, the lookup table: typing searches it, the text may be
// completed with the matching record's display value, and a grid of it drops down under the
// edit. The class is a facade over its parts: the drop-down list, which also keeps the values
// and fields of the lookup side (TwwPopupGrid, wwdblookuplist.h), the searches
// (wwlookupsearch.h), writing the chosen values back and
// following the bound record (wwlookupwrite.h), the keys (wwlookupkeys.h), the drop-down and
// its mouse hook (wwlookupdropdown.h, placed by wwlookupplace.h).
#pragma once

#include "dataaware/base/wwtypes.h"
#include "dataaware/edit/wwdbcomb.h"
#include "dataaware/grid/wwdblookuplist.h"
#include "dataaware/grid/wwdropdowngridoptions.h"
#include "dataaware/grid/wwlookupdropdown.h"
#include "dataaware/grid/wwlookupkeys.h"
#include "dataaware/grid/wwlookupsearch.h"
#include "dataaware/grid/wwlookupstate.h"
#include "dataaware/grid/wwlookupwrite.h"
#include "platform/rtl/sets.h"
#include "platform/stdctrls/combobox.h"

#include <functional>
#include <memory>
#include <string>

class TDataSet;
class TTimer;

using TwwDBLookupComboStyle = TComboBoxStyle; // csDropDown or csDropDownList

enum TwwSeqSearchOption { ssoEnabled, ssoCaseSensitive };
using TwwSeqSearchOptions = TSet<TwwSeqSearchOption>;

using TNotifyCloseUpEvent =
    std::function<void(TObject* Sender, TDataSet* LookupTable, TDataSet* FillTable, bool Modified)>;
using TwwUnmatchedTextEvent = std::function<void(TObject* Sender, TDataSet* LookupTable,
                                                 const std::string& NewValue, bool& Accept)>;

class TwwDBCustomLookupCombo : public TwwDBCustomCombo, public TwwLookupListHost {
public:
    explicit TwwDBCustomLookupCombo(TComponent* AOwner);
    ~TwwDBCustomLookupCombo() override;

    // The parts.
    TwwLookupSearch* Search() const { return FSearch.get(); }
    TwwLookupWriter* Writer() const { return FWriter.get(); }
    TwwLookupKeys* Keys() const { return FKeys.get(); }
    TwwLookupDropDown* DropDownPart() const { return FDropDown.get(); }
    // The drop-down list over the lookup table (hidden between drop-downs); it keeps V1 to V3
    // and D.
    TwwPopupGrid* List() const { return FList; }
    TTimer* SearchTimer() const { return FTimer; }

    // A data source whose dataset is the lookup table is refused.
    void SetDataSource(TDataSource* Value);
    void SetDataField(const std::string& Value);
    TDataSet* LookupTable() const { return FList->LookupTable(); }
    void SetLookupTable(TDataSet* Value);
    const std::string& LookupField() const { return FList->LookupField(); }
    void SetLookupField(const std::string& Value);
    TStringList* Selected() const { return FList->Selected(); }
    TwwDBLookupComboStyle Style() const { return FStyle; }
    void SetStyle(TwwDBLookupComboStyle Value);
    int SearchDelay() const { return FSearchDelay; }
    void SetSearchDelay(int Value) { FSearchDelay = Value; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
    TwwSeqSearchOptions SeqSearchOptions() const { return FSeqSearchOptions; }
    void SetSeqSearchOptions(TwwSeqSearchOptions Value) { FSeqSearchOptions = Value; }
    bool OrderByDisplay() const { return FOrderByDisplay; }
    void SetOrderByDisplay(bool Value) { FOrderByDisplay = Value; }
    bool AllowClearKey() const { return FAllowClearKey; }
    void SetAllowClearKey(bool Value) { FAllowClearKey = Value; }
    bool UseTFields() const { return FUseTFields; }
    void SetUseTFields(bool Value);
    bool ShowMatchText() const { return FShowMatchText; }
    void SetShowMatchText(bool Value) { FShowMatchText = Value; }
    void SetReadOnly(bool Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    TwwDropDownGridOptions* DropDownGridOptions() const { return FGridOptions.get(); }
    TwwDBLookupListOptions ListOptions() const { return FList->ListOptions(); }
    void SetListOptions(TwwDBLookupListOptions Value) { FList->SetListOptions(Value); }

    // The texts of the chosen record: value fields 1 to 3 and the display field.
    const std::string& LookupValue() const { return FList->Value(); }
    const std::string& DisplayValue() const { return FList->DisplayValue(); }
    bool Found() const { return FState.Found; }
    // Whether the list is showing.
    bool ListVisible() const;
    bool IsDroppedDown() const override { return ListVisible(); }
    bool AllowsTyping() const override;
    bool AllowsEditMouse() const override;
    // The display text of the record whose value field holds Value (empty when none): what the
    // unfocused combo and the grid's cells and exports show of a field's value.
    bool MapDisplayValue(const std::string& Value, std::string& Display) const override;
    // The drop-down grid is a part of the combo, never streamed as a child.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // The operations other controls call.
    void DropDown() override;
    void CloseUp(bool Accept) override;
    virtual void PerformSearch();
    virtual bool IsDialogStyle() const { return false; }
    bool FindLookupValue(const std::string& Value, const std::string& FieldName,
                         bool Partial) override;
    bool LocateLookupValue(const std::string& Value, const std::string& FieldName, bool Partial,
                           bool CaseSensitive, bool PerformLookup) override;
    virtual void DoPerformCustomSearch(const std::string& SearchField,
                                       const std::string& SearchValue, bool PerformLookup,
                                       bool& Found);
    void SyncTextWithLookup() { FWriter->SyncTextWithLookup(); }
    void ApplyListSelection() { FWriter->ApplyListSelection(); }
    void TakeListSelection() { FWriter->TakeListSelection(); }
    void SetLookupOrder(bool ForDisplay) override { FSearch->SetLookupOrder(ForDisplay); }
    void DataChange() override { FWriter->DataChange(); }
    void SetLookupValue(const std::string& Value) { FWriter->SetLookupValue(Value); }
    void SetDisplayValue(const std::string& Value) { FWriter->SetDisplayValue(Value); }

    // The terms the parts share.
    // The list is visible, or free text is allowed, or typing drops the list down.
    bool TextEditable() const;
    bool CanEditValue();
    // A dataset to bind and a calculated or lookup field named by DataField.
    bool IsLinkedLookup() const;
    TField* BoundField() const { return Field(); }
    TDataSet* BoundDataSet() const;
    static bool IsSearchKey(Word Key);
    // The data link's Edit under the internal-update flag.
    void EditDataSet() override;

    // What a lookup list asks of its combo.
    TDataSource* HostDataSource() override { return DataSource(); }
    TField* HostBoundField() override { return BoundField(); }
    bool HostLinkEditing() override { return DataLink()->Editing(); }
    bool HostReadOnly() override { return ReadOnly(); }
    bool HostLinkedLookup() override { return IsLinkedLookup(); }
    bool HostVisible() override { return Visible(); }
    bool HostSequentialSearch() override { return FSearch->UsesSequentialPath(); }
    bool HostCaseSensitive() override { return FSeqSearchOptions.Contains(ssoCaseSensitive); }
    bool HostCustomSearchRunning() override { return FState.CustomSearchRunning; }
    bool HostDroppingDown() override { return FState.DroppingDown; }
    std::string HostText() override { return Text(); }
    void HostSearchDone(bool Found, const std::string& TextAtLastSearch) override;
    void HostSetModified(bool Value) override { TCustomEdit::SetModified(Value); }

    TNotifyEvent OnBeforeDropDown;
    TNotifyCloseUpEvent OnCloseUp;
    TwwPerformSearchEvent OnPerformCustomSearch;
    TwwUnmatchedTextEvent OnUnmatchedText;

protected:
    friend class TwwLookupSearch;
    friend class TwwLookupWriter;
    friend class TwwLookupKeys;
    friend class TwwLookupDropDown;

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void Change() override;
    void DoEnter() override;
    void ButtonClick() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

    // The keys of the edit without the combo base's drop-down keys, for the keys part.
    void InheritedKeyDown(Word& Key, TShiftState Shift);
    void InheritedKeyPress(char& Key);
    void InheritedKeyUp(Word& Key, TShiftState Shift);

    void CNKeyDown(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMPaste(TMessage& Message);
    void CMCancelMode(TMessage& Message);
    void CMExit(TMessage& Message);
    TW_MESSAGE_MAP();

    TwwLookupComboState FState;

private:
    void TimerFired(TObject* Sender);
    void ActiveChange(TObject* Sender);

    std::unique_ptr<TwwLookupSearch> FSearch;
    std::unique_ptr<TwwLookupWriter> FWriter;
    std::unique_ptr<TwwLookupKeys> FKeys;
    std::unique_ptr<TwwLookupDropDown> FDropDown;
    std::unique_ptr<TwwDropDownGridOptions> FGridOptions;
    TwwPopupGrid* FList = nullptr;
    TTimer* FTimer = nullptr;
    TwwDBLookupComboStyle FStyle = csDropDown;
    int FSearchDelay = 0;
    bool FAutoDropDown = false;
    TwwSeqSearchOptions FSeqSearchOptions{ssoEnabled};
    bool FOrderByDisplay = true;
    bool FAllowClearKey = false;
    bool FUseTFields = true;
    bool FShowMatchText = false;
    int FDropDownCount = 8;
};
