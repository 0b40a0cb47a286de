// chart/tools/teegally.h: TTeeGallery, the modal dialog around the gallery panel ("Series" and
// "Functions" tabs, a tab per gallery page, the 3D box), and the entry points that pick a type
// in it, add a series of the picked type and change a series' type.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/teeseriestypes.h"
#include "chart/tools/teegallerypanel.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/tabcontrol.h"

class TCustomAxisPanel;

class TTeeGallery : public TForm {
public:
    explicit TTeeGallery(TComponent* AOwner);

    TPanel* P1 = nullptr;
    TButton* BOk = nullptr;
    TButton* BCancel = nullptr;
    TCheckBox* CB3D = nullptr;
    TTabControl* TabTypes = nullptr;
    TTabControl* TabPages = nullptr;
    TChartGalleryPanel* ChartGalleryPanel1 = nullptr;

    // The handlers, public so that tests drive them as the controls would.
    void FormShow(TObject* Sender);
    void TabTypesChange(TObject* Sender);
    void TabPagesChange(TObject* Sender);
    void CB3DClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void ChartGalleryPanel1SelectedChart(TObject* Sender);
};

// Runs the gallery; true with the chosen classes, sub-style and 3-D state when it closes with OK
// and a sample is selected.
bool PickSeriesTypeInGallery(TComponent* Owner, TChartSeries* ReferenceSeries, bool AllowFunctions,
                             int& SubStyle, bool CheckSeries, TTeeFunctionClass& FunctionClass,
                             bool& View3D, TChartSeriesClass& SeriesClass);
// A new series of the type picked in the gallery in Chart, or nil when nothing was picked.
TChartSeries* AddSeriesFromGallery(TComponent* Owner, TChartSeries* ReferenceSeries,
                                   TCustomAxisPanel* Chart, int& SubStyle, bool CheckSeries,
                                   bool AllowFunctions);
// Series is replaced by a series of the type picked in the gallery (the old one is freed);
// unchanged when nothing was picked.
void ChangeSeriesTypeFromGallery(TComponent* Owner, TChartSeries*& Series);
