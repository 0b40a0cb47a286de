// dataaware/grid/wwdbgrid.h: TwwDBGrid, the grid forms place: the core with the record
// selection behind its hooks and the column layout kept where IniAttributes says.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwexportoptions.h"
#include "dataaware/grid/wwgridstore.h"

#include <functional>
#include <memory>
#include <string>

class TwwDBGrid;
using TwwExportFieldEvent = std::function<void(TwwDBGrid* Grid, TField* Field, bool& Accept)>;
using TwwExportSYLKFormatEvent =
    std::function<void(TwwDBGrid* Grid, TField* Field, std::string& SYLKFormat)>;

class TwwDBGrid : public TwwCustomDBGrid {
public:
    explicit TwwDBGrid(TComponent* AOwner);
    ~TwwDBGrid() override;

    TwwIniAttributes* IniAttributes() const { return FIniAttributes.get(); }
    void SetIniAttributes(const TwwIniAttributes* Value) { FIniAttributes->Assign(Value); }
    void LoadIniAttributes() { FIniAttributes->LoadLayout(); }
    void SaveIniAttributes() { FIniAttributes->SaveLayout(); }

    TwwExportOptions* ExportOptions() const { return FExportOptions.get(); }
    void SetExportOptions(const TwwExportOptions* Value) { FExportOptions->Assign(Value); }
    // Asked by the export: whether a field is exported, and its SYLK number format.
    virtual void ExportField(TField* Field, bool& Accept);
    virtual void ExportSYLKFormat(TField* Field, std::string& SYLKFormat);
    TwwExportFieldEvent OnExportField;
    TwwExportSYLKFormatEvent OnExportSYLKFormat;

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
    std::unique_ptr<TwwExportOptions> FExportOptions;
    // The stored layout is read once, when the first window is made.
    bool FLayoutPending = true;
};
