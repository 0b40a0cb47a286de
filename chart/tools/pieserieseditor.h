// chart/tools/pieserieseditor.h: TPieSeriesEditor, the "Format" page of pie series: explosion,
// total angle, 3-D look, patterns, border, shadow and the grouping of small slices, with the
// "Circled" page beside it.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboBox;
class TEdit;
class TPieSeries;
class TUpDown;

class TPieSeriesEditor : public TForm {
public:
    explicit TPieSeriesEditor(TComponent* AOwner);

    TEdit* SEExpBig;
    TUpDown* UDExpBig;
    TEdit* Edit1;
    TUpDown* UDAngleSize;
    TCheckBox* CBDark3d;
    TCheckBox* CBPatterns;
    TButtonPen* BPen;
    TButtonColor* BShadowColor;
    TEdit* Edit3;
    TUpDown* UDShadowHoriz;
    TEdit* Edit4;
    TUpDown* UDShadowVert;
    TComboBox* CBOther;
    TEdit* EOtherValue;
    TEdit* EOtherLabel;

    void FormShow(TObject* Sender);
    // A non-empty text becomes the other slice's value; one that does not convert raises.
    void EOtherValueChange(TObject* Sender);

private:
    void EnableOther();
    bool Writing() const;

    TComponentRef<TPieSeries> FSeries{this};
    bool FLoading = false;
    bool FPageAdded = false;
};

void RegisterPieSeriesEditor();
