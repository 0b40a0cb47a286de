// chart/tools/circledserieseditor.h: TCircledSeriesEditor, the "Circled" page of round series:
// circled shape, the chart's 3-D, rotation, the two radii (0: automatic) and the back colour.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButtonColor;
class TCheckBox;
class TCircledSeries;
class TEdit;
class TUpDown;

class TCircledSeriesEditor : public TForm {
public:
    explicit TCircledSeriesEditor(TComponent* AOwner);

    TCheckBox* CBCircled;
    TCheckBox* CB3D;
    TEdit* Edit1;
    TUpDown* UDRot;
    TEdit* Edit2;
    TUpDown* UDX;
    TCheckBox* CBAutoXR;
    TEdit* Edit3;
    TUpDown* UDY;
    TCheckBox* CBAutoYR;
    TButtonColor* BBack;

    void FormShow(TObject* Sender);

private:
    void RadiusChanged(TUpDown* UpDown, TCheckBox* Auto, bool Horizontal);

    TComponentRef<TCircledSeries> FSeries{this};
    bool FLoading = false;
};

void RegisterCircledSeriesEditor();
