/*
 * Builds the chart editor's Data, Tools, Export and Print pages into their tab sheets on first
 * use, each form owned by FOwner and kept in a field for reuse. ShowData and ShowTools still do
 * work on later calls, rebinding the grid or selecting a tool, while ShowExport and ShowPrint
 * return at once once built.
 */
#include "chart/tools/editformmainpages.h"

#include "chart/core/chart.h"
#include "chart/tools/chartgrid.h"
#include "chart/tools/chartgridnavigator.h"
#include "chart/tools/chartpreviewform.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teeexportform.h"
#include "chart/tools/toolspage.h"
#include "platform/stdctrls/pagecontrol.h"

namespace {

// Casting to TCustomTeePanel before the implicit conversion to TObject fixes which base the tag
// holds, so the pages' cast back yields the panel.
TObject* AsTag(TCustomChart* Chart)
{
    // The pages read their panel back from the tag as a TCustomTeePanel.
    return static_cast<TCustomTeePanel*>(Chart);
}

} // namespace

void TEditFormMainPages::ShowData(TTabSheet* Sheet, TCustomChart* Chart)
{
    if (FGrid == nullptr) {
        FGrid = new TChartGrid(FOwner);
        FGrid->SetAlign(alClient);
        FGrid->SetParent(Sheet);
        FNavigator = new TChartGridNavigator(FOwner);
        FNavigator->SetAlign(alBottom);
        FNavigator->SetShowHint(true);
        FNavigator->SetTabStop(true);
        FNavigator->SetParent(Sheet);
        FNavigator->SetGrid(FGrid);
    }
    // Every call rebinds the grid to the chart and recalculates it, not only the first.
    FGrid->SetChart(Chart);
    FGrid->RecalcDimensions();
    if (FGrid->CanFocus())
        FGrid->SetFocus();
}

void TEditFormMainPages::ShowTools(TTabSheet* Sheet, TCustomChart* Chart, TTeeCustomTool* Tool)
{
    if (FTools == nullptr) {
        FTools = new TFormTeeTools(FOwner);
        FTools->SetAlign(alClient);
        // Tools gets the chart itself as its tag, while Export and Print get AsTag(Chart).
        EmbedEditorForm(FTools, Sheet, Chart);
    }
    if (Tool != nullptr)
        FTools->SelectTool(Tool);
}

void TEditFormMainPages::ShowExport(TTabSheet* Sheet, TCustomChart* Chart)
{
    if (FExport != nullptr)
        return;
    FExport = new TTeeExportForm(FOwner);
    // The form's own close button is hidden because the editor's sheet holds it.
    FExport->BClose->SetVisible(false);
    FExport->SetAlign(alClient);
    EmbedEditorForm(FExport, Sheet, AsTag(Chart));
    FExport->UpdateExportButtons();
}

void TEditFormMainPages::ShowPrint(TTabSheet* Sheet, TCustomChart* Chart)
{
    if (FPreview != nullptr)
        return;
    FPreview = new TChartPreview(FOwner);
    FPreview->GBMargins->SetVisible(false);
    FPreview->PanelMargins->SetVisible(false);
    FPreview->BClose->SetVisible(false);
    FPreview->SetAlign(alClient);
    EmbedEditorForm(FPreview, Sheet, AsTag(Chart));
}
