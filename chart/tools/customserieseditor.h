// chart/tools/customserieseditor.h: TCustomSeriesEditor, the "Format" page of line series:
// border, colour, pattern, stairs, colour per point, 3-D look, stacking and line height, with
// the pointer's page beside it.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButton;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboBox;
class TCustomSeries;
class TEdit;
class TGroupBox;
class TLabel;
class TUpDown;

class TCustomSeriesEditor : public TForm {
public:
    explicit TCustomSeriesEditor(TComponent* AOwner);

    TButtonPen* BLineBorder;
    TButtonColor* BLineColor;
    TButton* BBrush;
    TGroupBox* GBStair;
    TCheckBox* CBStairs;
    TCheckBox* CBInvStairs;
    TCheckBox* CBColorEach;
    TCheckBox* CBDark3D;
    TComboBox* CBStack;
    TLabel* LHeight;
    TEdit* EHeight;
    TUpDown* UDHeight;
    TCheckBox* CBClick;

    void FormShow(TObject* Sender);

private:
    TComponentRef<TCustomSeries> FSeries{this};
    bool FPageAdded = false;
    bool FLoading = false;
};

void RegisterCustomSeriesEditor();
