// dataaware/grid/wwdbgrid.h: TwwDBGrid, the grid forms place: the core with its properties
// published (wwdbgridpublish.cpp), frozen data columns (wwgridfrozen.h), the column layout
// applied (wwgridapply.h) and kept where IniAttributes says (wwgridstore.h), controls, memos,
// check boxes and the date picker in its cells (wwgridcellcontrols.h), the record selection
// behind the core's hooks, and the export callbacks. Each operation here is a call into its
// part.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwexportoptions.h"
#include "dataaware/grid/wwgridapply.h"
#include "dataaware/grid/wwgridcellcontrols.h"
#include "dataaware/grid/wwgridfrozen.h"
#include "dataaware/grid/wwgridstore.h"
#include "dataaware/grid/wwmemodialog.h"
#include "platform/db/bookmarks.h"

#include <functional>
#include <memory>
#include <string>

class TField;
class TwwDBDateTimePicker;
class TwwDBGrid;
class TwwDBRichEdit;

// The indicator's glyph colour scheme; carried, not stored.
enum TwwGridIndicatorColor { icBlack, icYellow };

using TwwExportFieldEvent = std::function<void(TwwDBGrid* Grid, TField* Field, bool& Accept)>;
using TwwExportSYLKFormatEvent =
    std::function<void(TwwDBGrid* Grid, TField* Field, std::string& SYLKFormat)>;

class TwwDBGrid : public TwwCustomDBGrid {
public:
    explicit TwwDBGrid(TComponent* AOwner);
    ~TwwDBGrid() override;

    // The parts of the published grid.
    TwwGridFrozenColumns* Frozen() const { return FFrozen.get(); }
    TwwGridApply* Apply() const { return FApply.get(); }
    TwwGridCellControls* CellControls() const { return FCellControls.get(); }

    TwwIniAttributes* IniAttributes() const { return FIniAttributes.get(); }
    void SetIniAttributes(const TwwIniAttributes* Value) { FIniAttributes->Assign(Value); }
    // Frozen data columns, the indicator not counted.
    int FixedCols() const { return FFrozen->FixedCols(); }
    void SetFixedCols(int Value) { FFrozen->SetFixedCols(Value); }
    void SetTitleColor(TColor Value);
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }
    bool DisableThemesInTitle() const { return FDisableThemesInTitle; }
    void SetDisableThemesInTitle(bool Value) { FDisableThemesInTitle = Value; }
    TwwGridIndicatorColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(TwwGridIndicatorColor Value) { FIndicatorColor = Value; }

    // Controls in cells, memo and check-box cells (wwgridcellcontrols.cpp).
    TwwMemoAttributes MemoAttributes() const { return FCellControls->MemoAttributes(); }
    void SetMemoAttributes(TwwMemoAttributes Value);
    bool LoadAllRTF() const { return FCellControls->LoadAllRTF(); }
    void SetLoadAllRTF(bool Value) { FCellControls->SetLoadAllRTF(Value); }
    TwwMemoOpenEvent& OnMemoOpen() { return FCellControls->OnMemoOpen; }
    TwwMemoCloseEvent& OnMemoClose() { return FCellControls->OnMemoClose; }
    TwwCreateDateTimePickerEvent& OnCreateDateTimePicker()
    {
        return FCellControls->OnCreateDateTimePicker;
    }
    TwwDBDateTimePicker* DateTimePicker() const { return FCellControls->DateTimePicker(); }
    void PrepareEmbeddedControls() { FCellControls->PrepareEmbeddedControls(true); }
    void PrepareCellControls() { FCellControls->PrepareCellControls(); }
    void ToggleCheckBoxCell(int ACol, int ARow) { FCellControls->ToggleCheckBoxCell(ACol, ARow); }
    void ShowMemoDialog() { FCellControls->ShowMemoDialog(); }
    TwwDBRichEdit* FindRichEditControl() { return FCellControls->FindRichEditControl(); }

    // The export's settings; it asks ExportField and ExportSYLKFormat (slots 10 and 11).
    TwwExportOptions* ExportOptions() const { return FExportOptions.get(); }
    void SetExportOptions(const TwwExportOptions* Value) { FExportOptions->Assign(Value); }

    TwwMultiSelectRecordEvent& OnMultiSelectRecord() { return Selection()->OnMultiSelectRecord; }
    TwwMultiSelectRecordEvent& OnMultiSelectAllRecords()
    {
        return Selection()->OnMultiSelectAllRecords;
    }
    TwwExportFieldEvent OnExportField;
    TwwExportSYLKFormatEvent OnExportSYLKFormat;

    // The layout applied after a dataset is linked or the memo looks change.
    void ApplyLayout() { FApply->ApplyLayout(); }

    // The grid's own virtual operations, in slot order.
    virtual void ShowActiveControl() { FCellControls->ShowActiveControl(); } // 1 cell controls
    virtual void ApplyFixedCols() { FFrozen->Apply(); }                      // 2 wwgridfrozen
    virtual TwwDBDateTimePicker* CreateDateTimePicker()                      // 3 cell controls
    {
        return FCellControls->CreateDateTimePicker();
    }
    virtual void DoCreateDateTimePicker(TwwDBDateTimePicker* APicker) // 4 cell controls
    {
        FCellControls->DoCreateDateTimePicker(APicker);
    }
    virtual void SelectRecordRange(TBookmark Clicked, TBookmark Anchor) // 5 selection
    {
        Selection()->SelectRecordRange(Clicked, Anchor);
    }
    virtual void UnselectRecordRange(TBookmark First, TBookmark Last) // 6 selection
    {
        Selection()->UnselectRecordRange(First, Last);
    }
    virtual void PlaceCellControl() { FCellControls->PlaceCellControl(); } // 7 cell controls
    virtual void LoadIniAttributes() { FIniAttributes->LoadLayout(); }     // 8 wwgridstore
    virtual void SaveIniAttributes() { FIniAttributes->SaveLayout(); }     // 9 wwgridstore
    virtual void ExportField(TField* Field, bool& Accept);                 // 10 here
    virtual void ExportSYLKFormat(TField* Field, std::string& SYLKFormat); // 11 here

    // The core's hooks.
    void SetColumnAttributes() override;
    void LinkActive(bool Active) override;
    bool IsControlCell(int ACol, int ARow) override;
    TColor FixedColumnColor(int ACol) override { return FFrozen->ColumnColor(ACol); }
    void UpdateRowSelectionFlags() override { Selection()->UpdateRowSelectionFlags(); }
    void HideCellControl() override { FCellControls->HideCellControl(); }
    void UnselectAll() override { Selection()->UnselectAll(); }
    void ControlTypeOfField(const std::string& FieldName, std::string& Type,
                            std::string& Params) override;
    void ApplySelected() override;
    void SelectRecord() override { Selection()->SelectRecord(); }
    void UnselectRecord() override { Selection()->UnselectRecord(); }
    void UpdateData() override;
    std::string GetCellText(int DataCol) override { return FCellControls->GetCellText(DataCol); }
    bool IsRowSelected(int ARow) override { return Selection()->IsRowSelected(ARow); }
    bool IsActiveRowSelected() override { return Selection()->IsActiveRowSelected(); }
    void ColEnter() override;
    void ColExit() override;

    using TCustomGrid::SetEditorMode;

protected:
    void Loaded() override;
    void CreateWnd() override;
    void Paint() override;
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    bool CanEditShow() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TopLeftChanged() override;
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                         int& SizingOfs, TGridDrawInfo& FixedInfo) override;

private:
    std::unique_ptr<TwwIniAttributes> FIniAttributes;
    std::unique_ptr<TwwGridFrozenColumns> FFrozen;
    std::unique_ptr<TwwGridApply> FApply;
    std::unique_ptr<TwwGridCellControls> FCellControls;
    std::unique_ptr<TwwExportOptions> FExportOptions;
    bool FDisableThemes = false;
    bool FDisableThemesInTitle = false;
    TwwGridIndicatorColor FIndicatorColor = icBlack;
    // The stored layout is read once, when the first window is made.
    bool FLayoutPending = true;
};

// Registers TwwDBGrid and what it publishes (wwdbgridpublish.cpp).
void PublishDBGrid();
