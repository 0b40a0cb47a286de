// chart/tools/teeedit.cpp: TCustomChartEditor.
#include "chart/tools/teeedit.h"

TCustomChartEditor::TCustomChartEditor(TComponent* AOwner) : TComponent(AOwner) {}

// Overrides run both for a new chart and for the reset when the chart is freed.
void TCustomChartEditor::SetChart(TCustomChart* Value)
{
    FChart = Value;
}
