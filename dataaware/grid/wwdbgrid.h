// dataaware/grid/wwdbgrid.h: TwwDBGrid, the grid forms place: the core with the record
// selection behind its hooks and the column layout kept where IniAttributes says.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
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

protected:
    void Loaded() override;
    void CreateWnd() override;

private:
    std::unique_ptr<TwwIniAttributes> FIniAttributes;
    // The stored layout is read once, when the first window is made.
    bool FLayoutPending = true;
};
