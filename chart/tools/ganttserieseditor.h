// chart/tools/ganttserieseditor.h: TGanttSeriesEditor, the "Format" page of Gantt series: bar
// height, connecting lines and colours, with the pointer's "Gantt" page beside it.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButtonColor;
class TButtonPen;
class TCheckBox;
class TEdit;
class TGanttSeries;
class TUpDown;

class TGanttSeriesEditor : public TForm {
public:
    explicit TGanttSeriesEditor(TComponent* AOwner);

    TEdit* SEPointVertSize;
    TUpDown* UDPointVertSize;
    TButtonPen* BConnLines;
    TButtonColor* BColor;
    TCheckBox* CBColorEach;

    void FormShow(TObject* Sender);

private:
    TComponentRef<TGanttSeries> FSeries{this};
    bool FLoading = false;
    bool FPageAdded = false;
};

void RegisterGanttSeriesEditor();
