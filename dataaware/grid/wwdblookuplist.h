// dataaware/grid/wwdblookuplist.h: TwwDBLookupList, a grid over a lookup table that keeps, for
// the record matching the current value, the value texts V1 to V3 and the display text D; and
// TwwPopupGrid, its form as a lookup combo's drop-down (a desktop tool window the combo sizes,
// places, shows and hides). The list asks its combo through TwwLookupListHost, which the combo
// implements, so the list does not depend on the combo's unit.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/rtl/sets.h"

#include <memory>
#include <string>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TFieldDataLink;
class TTable;

enum TwwDBLookupListOption {
    loColLines,
    loRowLines,
    loTitles,
    loFixedDropDownHeight,
    loSearchOnBackspace,
};
using TwwDBLookupListOptions = TSet<TwwDBLookupListOption>;

// The grid options a list's Options stand for.
TwwDBGridOptions LookupListGridOptions(TwwDBLookupListOptions Options);

// The width the last of the columns Widths gets in a list ClientWidth wide: what the others
// leave (each with its line), when there is one column or they leave more than 15 pixels; -1
// leaves it as it is.
int LookupListLastColumnWidth(const std::vector<int>& Widths, int ClientWidth, bool ColLines);

// The text a data source or lookup table is refused with that would feed the other.
extern const char* const wwDuplicateSourceText;
// A field's text; empty without a field.
std::string LookupFieldText(TField* Field);

// The table's key search on its current index for the texts, in index order; a text the index
// field cannot hold (a word for a number, or nothing) finds nothing rather than failing.
bool FindKeyTexts(TTable* Table, const std::vector<std::string>& Texts);

// What a lookup list asks of the combo that owns it. The combo (the lookup combo) implements it;
// a list always has one.
class TwwLookupListHost {
public:
    virtual ~TwwLookupListHost() = default;

    // The combo's bound data: its data source (nil without), the bound field (nil without) and
    // whether its data link is editing or read-only.
    virtual TDataSource* HostDataSource() = 0;
    virtual TField* HostBoundField() = 0;
    virtual bool HostLinkEditing() = 0;
    virtual bool HostReadOnly() = 0;
    // The chosen values go into the key fields of the bound record (the bound field is
    // calculated or a lookup field).
    virtual bool HostLinkedLookup() = 0;
    virtual bool HostVisible() = 0;
    // The combo searches sequentially rather than by index.
    virtual bool HostSequentialSearch() = 0;
    virtual bool HostCaseSensitive() = 0;
    // A custom search handler is running.
    virtual bool HostCustomSearchRunning() = 0;
    // The combo is dropping the list down (its window may be made again for its scroll bars).
    virtual bool HostDroppingDown() = 0;
    // The combo's edit text.
    virtual std::string HostText() = 0;
    // The combo's search state after a search of the list: found, and the text at last search.
    virtual void HostSearchDone(bool Found, const std::string& TextAtLastSearch) = 0;
    virtual void HostSetModified(bool Value) = 0;

    virtual bool FindLookupValue(const std::string& Value, const std::string& FieldName,
                                 bool Partial) = 0;
    virtual bool LocateLookupValue(const std::string& Value, const std::string& FieldName,
                                   bool Partial, bool CaseSensitive, bool PerformLookup) = 0;
    virtual void SetLookupOrder(bool ForDisplay) = 0;
    // Shows the bound value again.
    virtual void DataChange() = 0;
    virtual void CloseUp(bool Accept) = 0;
    // Puts the combo's data set into edit before the list is clicked.
    virtual void EditDataSet() = 0;
};

class TwwDBLookupList : public TwwCustomDBGrid {
public:
    // Host is the owning combo; it must outlive the list.
    TwwDBLookupList(TComponent* AOwner, TwwLookupListHost* Host);
    ~TwwDBLookupList() override;

    TwwLookupListHost* Host() const { return FHost; }

    TDataSet* LookupTable() const;
    void SetLookupTable(TDataSet* Value);
    // The lookup source the grid shows (created by the list).
    TDataSource* LookupSource() const { return FLookupSource; }
    const std::string& LookupField() const { return FLookupField; }
    void SetLookupField(const std::string& Value);
    TDataSource* ListDataSource() const;
    void SetListDataSource(TDataSource* Value);
    const std::string& DataField() const;
    void SetDataField(const std::string& Value);
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    TwwDBLookupListOptions ListOptions() const { return FListOptions; }
    void SetListOptions(TwwDBLookupListOptions Value);
    TFieldDataLink* FieldLink() const { return FFieldLink.get(); }

    // The value texts and the display text of the matching record.
    const std::string& Value() const { return FValue[0]; }
    const std::string& Value2() const { return FValue[1]; }
    const std::string& Value3() const { return FValue[2]; }
    const std::string& DisplayValue() const { return FDisplayValue; }
    TField* ValueField(int I) const { return FValueFields[I]; } // I 0..2
    int ValueFieldCount() const { return FValueFieldCount; }
    TField* DisplayField() const { return FDisplayField; }
    std::string DisplayFieldName() const;
    // The value field is the display field.
    bool ValueIsDisplay() const
    {
        return FValueFields[0] != nullptr && FValueFields[0] == FDisplayField;
    }
    // The lookup table is open.
    bool LookupActive() const;
    // The combo keeps the texts: what it takes from a record, restores or clears. Index 0..2.
    void SetValueText(int Index, const std::string& Text) { FValue[Index] = Text; }
    void SetDisplayText(const std::string& Text) { FDisplayValue = Text; }
    // V1 to V3 from the value fields of the current record (V2, V3 only where they exist).
    void ReadValueFields();
    // Raised while the combo shows its bound value: data changes of the list's own making are
    // not followed, and a linked lookup shows the bound field's text.
    void BeginBoundChange() { ++FDataChangeDepth; }
    void EndBoundChange() { --FDataChangeDepth; }
    // The data row (title rows not counted) of the matching record among those shown; -1.
    int SelectedRow() const { return FSelectedRow; }
    void SetSelectedRow(int Value) { FSelectedRow = Value; }
    int TitleRows() const { return FListOptions.Contains(loTitles) ? 1 : 0; }
    bool Found() const { return FFound; }
    // Set by the combo while it sizes the drop-down.
    bool Sizing() const { return FSizing; }
    void SetSizing(bool Value) { FSizing = Value; }

    // Stores V1 and finds the matching record, computing D.
    void SetValue(const std::string& Text);
    // Relocates the record of V1 and makes D the text.
    void SearchDisplay(const std::string& Text);
    // Locates the record of the combo's bound values; sets the found flag.
    void FindCurrent(bool WithDisplayOrder);
    // Resolves the value and display fields again.
    void UpdateLookupFields(bool RaiseWhenMissing);
    // Takes the current record as the selection and fires OnClick.
    virtual void RecordChosen();
    virtual bool CanEdit();

    TNotifyEvent OnClick;

    // Core operations the list changes.
    void Scroll(int Distance) override;
    bool IsHighlightedCell(int ACol, int ARow, TGridDrawState State,
                           const std::string& Text) override;
    void DefineFieldMap() override;
    void SetColumnAttributes() override;
    void LinkActive(bool Active) override;
    void DataChanged() override;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateWnd() override;
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    bool CanGridAcceptKey(Word Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void WMSize(TMessage& Message);
    void WMVScroll(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    TW_MESSAGE_MAP();

    // The list's field in the combo's bound record of the same name as a value field, or nil.
    TField* BoundFieldLike(TField* ValueField) const;
    // First, then the bound record's texts of value fields 2 and 3 (V2, V3 without them).
    std::vector<std::string> KeyTexts(const std::string& First) const;
    void ResetLookup();
    // Positions the lookup table on the record of the combo's bound value.
    void LocateCurrent();
    // Repaints one data row.
    void InvalidateDataRow(int DataRow);
    void ShowBoundValue();

    TwwLookupListHost* FHost;
    std::unique_ptr<TFieldDataLink> FFieldLink;
    TDataSource* FLookupSource = nullptr;
    std::string FLookupField;
    TField* FValueFields[3] = {nullptr, nullptr, nullptr};
    int FValueFieldCount = 0;
    TField* FDisplayField = nullptr;
    std::string FValue[3];
    std::string FDisplayValue;
    int FSelectedRow = -1;
    TwwDBLookupListOptions FListOptions;
    bool FFound = false;
    bool FInKeyDown = false;
    bool FSizing = false;
    int FDataChangeDepth = 0;
};

// A lookup combo's drop-down: a tool window on the desktop that never takes the focus.
class TwwPopupGrid : public TwwDBLookupList {
public:
    TwwPopupGrid(TComponent* AOwner, TwwLookupListHost* Host);

    bool CanEdit() override;
    void LinkActive(bool Active) override;
    // The navigation keys the combo's edit hands to its open list.
    using TwwDBLookupList::KeyDown;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void WMLButtonUp(TMessage& Message);
    void WMMouseActivate(TMessage& Message);
    TW_MESSAGE_MAP();
};
