// chart/tools/fastlineserieseditor.h: TFastLineSeriesEditor, the "Format" page of fast-line
// series: the pen dialog without its OK and Cancel buttons, on the series' line pen.
#pragma once

#include "chart/tools/teependlg.h"
#include "platform/rtl/component.h"

class TChartSeries;

class TFastLineSeriesEditor : public TPenDialog {
public:
    explicit TFastLineSeriesEditor(TComponent* AOwner);

    void FastLineShow(TObject* Sender);

private:
    TComponentRef<TChartSeries> FSeries{this};
};

void RegisterFastLineSeriesEditor();
