// dataaware/grid/wwdbgrid.h: TwwDBGrid, the grid forms place: the core with its properties
// published (wwdbgridpublish.cpp), frozen data columns (wwgridfrozen.h), the column layout
// applied (wwgridapply.h) and kept where IniAttributes says (wwgridstore.h), the in-cell date
// picker (wwgridpicker.h), the record selection behind the core's hooks, and the export
// callbacks. Each operation here is a call into its part.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgridapply.h"
#include "dataaware/grid/wwgridfrozen.h"
#include "dataaware/grid/wwgridpicker.h"
#include "dataaware/grid/wwgridstore.h"
#include "dataaware/grid/wwmemodialog.h"
#include "platform/db/bookmarks.h"

#include <functional>
#include <memory>
#include <string>

class TField;
class TwwDBCustomDateTimePicker;
class TwwDBDateTimePicker;
class TwwDBGrid;

// The indicator's glyph colour scheme; carried, not stored.
enum TwwGridIndicatorColor { icBlack, icYellow };

using TwwExportFieldEvent = std::function<void(TwwDBGrid* Grid, TField* Field, bool& Accept)>;
using TwwExportSYLKFormatEvent =
    std::function<void(TwwDBGrid* Grid, TField* Field, std::string& SYLKFormat)>;
using TwwMemoOpenEvent = std::function<void(TwwDBGrid* Grid, TwwMemoDialog* MemoDialog)>;
using TwwMemoCloseEvent = std::function<void(TwwDBGrid* Grid, bool Cancel)>;
using TwwCreateDateTimePickerEvent =
    std::function<void(TObject* Sender, TwwDBCustomDateTimePicker* ADateTimePicker)>;

class TwwDBGrid : public TwwCustomDBGrid {
public:
    explicit TwwDBGrid(TComponent* AOwner);
    ~TwwDBGrid() override;

    // The parts of the published grid.
    TwwGridFrozenColumns* Frozen() const { return FFrozen.get(); }
    TwwGridApply* Apply() const { return FApply.get(); }
    TwwGridDatePicker* DatePicker() const { return FDatePicker.get(); }

    TwwIniAttributes* IniAttributes() const { return FIniAttributes.get(); }
    void SetIniAttributes(const TwwIniAttributes* Value) { FIniAttributes->Assign(Value); }
    // Frozen data columns, the indicator not counted.
    int FixedCols() const { return FFrozen->FixedCols(); }
    void SetFixedCols(int Value) { FFrozen->SetFixedCols(Value); }
    TwwMemoAttributes MemoAttributes() const { return FMemoAttributes; }
    void SetMemoAttributes(TwwMemoAttributes Value);
    void SetTitleColor(TColor Value);
    bool LoadAllRTF() const { return FLoadAllRTF; }
    void SetLoadAllRTF(bool Value) { FLoadAllRTF = Value; }
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }
    bool DisableThemesInTitle() const { return FDisableThemesInTitle; }
    void SetDisableThemesInTitle(bool Value) { FDisableThemesInTitle = Value; }
    TwwGridIndicatorColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(TwwGridIndicatorColor Value) { FIndicatorColor = Value; }

    TwwMultiSelectRecordEvent& OnMultiSelectRecord() { return Selection()->OnMultiSelectRecord; }
    TwwMultiSelectRecordEvent& OnMultiSelectAllRecords()
    {
        return Selection()->OnMultiSelectAllRecords;
    }
    TwwExportFieldEvent OnExportField;
    TwwExportSYLKFormatEvent OnExportSYLKFormat;
    TwwMemoOpenEvent OnMemoOpen;
    TwwMemoCloseEvent OnMemoClose;
    TwwCreateDateTimePickerEvent OnCreateDateTimePicker;

    // The layout applied after a dataset is linked or the memo looks change.
    void ApplyLayout() { FApply->ApplyLayout(); }

    // The grid's own virtual operations, in slot order.
    virtual void ShowActiveControl() {}                                 // 1 cell controls
    virtual void ApplyFixedCols() { FFrozen->Apply(); }                 // 2 wwgridfrozen
    virtual TwwDBDateTimePicker* CreateDateTimePicker();                // 3 wwgridpicker
    virtual void DoCreateDateTimePicker(TwwDBDateTimePicker* APicker);  // 4 wwgridpicker
    virtual void SelectRecordRange(TBookmark Clicked, TBookmark Anchor) // 5 selection
    {
        Selection()->SelectRecordRange(Clicked, Anchor);
    }
    virtual void UnselectRecordRange(TBookmark First, TBookmark Last) // 6 selection
    {
        Selection()->UnselectRecordRange(First, Last);
    }
    virtual void PlaceCellControl() {}                                     // 7 cell controls
    virtual void LoadIniAttributes() { FIniAttributes->LoadLayout(); }     // 8 wwgridstore
    virtual void SaveIniAttributes() { FIniAttributes->SaveLayout(); }     // 9 wwgridstore
    virtual void ExportField(TField* Field, bool& Accept);                 // 10 here
    virtual void ExportSYLKFormat(TField* Field, std::string& SYLKFormat); // 11 here

    // The core's hooks.
    void SetColumnAttributes() override;
    void LinkActive(bool Active) override;
    TColor FixedColumnColor(int ACol) override { return FFrozen->ColumnColor(ACol); }
    void UpdateRowSelectionFlags() override { Selection()->UpdateRowSelectionFlags(); }
    void UnselectAll() override { Selection()->UnselectAll(); }
    void ControlTypeOfField(const std::string& FieldName, std::string& Type,
                            std::string& Params) override;
    void ApplySelected() override;
    void SelectRecord() override { Selection()->SelectRecord(); }
    void UnselectRecord() override { Selection()->UnselectRecord(); }
    void UpdateData() override;
    bool IsRowSelected(int ARow) override { return Selection()->IsRowSelected(ARow); }
    bool IsActiveRowSelected() override { return Selection()->IsActiveRowSelected(); }
    void ColEnter() override;
    void ColExit() override;

protected:
    void Loaded() override;
    void CreateWnd() override;
    void Paint() override;
    void TopLeftChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                         int& SizingOfs, TGridDrawInfo& FixedInfo) override;

private:
    std::unique_ptr<TwwIniAttributes> FIniAttributes;
    std::unique_ptr<TwwGridFrozenColumns> FFrozen;
    std::unique_ptr<TwwGridApply> FApply;
    std::unique_ptr<TwwGridDatePicker> FDatePicker;
    TwwMemoAttributes FMemoAttributes = wwDefaultMemoAttributes;
    bool FLoadAllRTF = false;
    bool FDisableThemes = false;
    bool FDisableThemesInTitle = false;
    TwwGridIndicatorColor FIndicatorColor = icBlack;
    // The stored layout is read once, when the first window is made.
    bool FLayoutPending = true;
};

// Registers TwwDBGrid and what it publishes (wwdbgridpublish.cpp).
void PublishDBGrid();
