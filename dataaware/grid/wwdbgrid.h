// dataaware/grid/wwdbgrid.h: TwwDBGrid, the grid forms place: the core with the record
// selection behind its hooks, the column layout kept where IniAttributes says, and controls,
// memos and check boxes in its cells (wwgridcellcontrols.h).
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgridcellcontrols.h"
#include "dataaware/grid/wwgridstore.h"

#include <memory>

class TwwDBGrid : public TwwCustomDBGrid {
public:
    explicit TwwDBGrid(TComponent* AOwner);
    ~TwwDBGrid() override;

    TwwIniAttributes* IniAttributes() const { return FIniAttributes.get(); }
    void SetIniAttributes(const TwwIniAttributes* Value) { FIniAttributes->Assign(Value); }
    void LoadIniAttributes() { FIniAttributes->LoadLayout(); }
    void SaveIniAttributes() { FIniAttributes->SaveLayout(); }

    TwwMultiSelectRecordEvent& OnMultiSelectRecord() { return Selection()->OnMultiSelectRecord; }
    TwwMultiSelectRecordEvent& OnMultiSelectAllRecords()
    {
        return Selection()->OnMultiSelectAllRecords;
    }

    // The selection hooks of the core.
    void UpdateRowSelectionFlags() override { Selection()->UpdateRowSelectionFlags(); }
    void UnselectAll() override { Selection()->UnselectAll(); }
    void SelectRecord() override { Selection()->SelectRecord(); }
    void UnselectRecord() override { Selection()->UnselectRecord(); }
    bool IsRowSelected(int ARow) override { return Selection()->IsRowSelected(ARow); }
    bool IsActiveRowSelected() override { return Selection()->IsActiveRowSelected(); }

    // Controls in cells, memo and check-box cells (wwgridcellcontrols.cpp).
    TwwGridCellControls* CellControls() const { return FCellControls.get(); }
    TwwMemoAttributes MemoAttributes() const { return FCellControls->MemoAttributes(); }
    void SetMemoAttributes(TwwMemoAttributes Value) { FCellControls->SetMemoAttributes(Value); }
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
    void ShowActiveControl() { FCellControls->ShowActiveControl(); }
    void PlaceCellControl() { FCellControls->PlaceCellControl(); }
    void ToggleCheckBoxCell(int ACol, int ARow) { FCellControls->ToggleCheckBoxCell(ACol, ARow); }
    void ShowMemoDialog() { FCellControls->ShowMemoDialog(); }
    TwwDBRichEdit* FindRichEditControl() { return FCellControls->FindRichEditControl(); }
    bool IsControlCell(int ACol, int ARow) override;
    void LinkActive(bool Active) override;
    void HideCellControl() override { FCellControls->HideCellControl(); }
    std::string GetCellText(int DataCol) override { return FCellControls->GetCellText(DataCol); }
    void UpdateData() override;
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

private:
    std::unique_ptr<TwwIniAttributes> FIniAttributes;
    std::unique_ptr<TwwGridCellControls> FCellControls;
    // The stored layout is read once, when the first window is made.
    bool FLayoutPending = true;
};
