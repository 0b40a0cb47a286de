/*
 * Writes a panel in native form: charts go to the chart file writer, and other panels go to a
 * component stream with their visibility forced on and then restored.
 */
#include "chart/tools/exportnative.h"

#include "chart/core/chart.h"
#include "chart/tools/teestore.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/stream.h"

void WritePanelNative(TCustomTeePanel* Panel, TStream* Stream, bool IncludeData, bool ForceVisible)
{
    if (auto* Chart = dynamic_cast<TCustomChart*>(Panel)) {
        // ForceVisible and the visibility restore do not apply to charts.
        WriteNativeChart(Chart, Stream, IncludeData);
        return;
    }
    const bool WasVisible = Panel->Visible();
    if (ForceVisible)
        Panel->SetVisible(true);
    try {
        Stream->WriteComponent(Panel);
    } catch (...) {
        // Visibility is restored even when writing throws.
        Panel->SetVisible(WasVisible);
        throw;
    }
    Panel->SetVisible(WasVisible);
}

void SavePanelNative(TCustomTeePanel* Panel, const std::string& FileName, bool IncludeData)
{
    if (auto* Chart = dynamic_cast<TCustomChart*>(Panel)) {
        WriteNativeChartFile(Chart, FileName, IncludeData);
        return;
    }
    TAtomicFileStream File(FileName);
    WritePanelNative(Panel, &File, IncludeData, true);
    // Commit is reached only after the write has succeeded.
    File.Commit();
}
