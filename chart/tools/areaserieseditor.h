// chart/tools/areaserieseditor.h: TAreaSeriesEditor, the "Format" page of area series: how
// several areas combine, stairs, the fill pattern, the lines, colours and the origin, with the
// pointer's page beside it.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TAreaSeries;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboBox;
class TEdit;
class TRadioGroup;
class TUpDown;

class TAreaSeriesEditor : public TForm {
public:
    explicit TAreaSeriesEditor(TComponent* AOwner);

    TRadioGroup* RGMultiArea;
    TCheckBox* CBStairs;
    TCheckBox* CBInvStairs;
    TComboBox* CBAreaBrush;
    TButtonPen* BAreaLinesPen;
    TButtonPen* BAreaLinePen;
    TCheckBox* CBColorEach;
    TButtonColor* BAreaColor;
    TCheckBox* CBUseOrigin;
    TEdit* EOrigin;
    TUpDown* UDOrigin;

    void FormShow(TObject* Sender);

private:
    void EnableOrigin();

    TComponentRef<TAreaSeries> FSeries{this};
    bool FLoading = false;
    bool FPageAdded = false;
};

void RegisterAreaSeriesEditor();
