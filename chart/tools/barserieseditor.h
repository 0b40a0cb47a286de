// chart/tools/barserieseditor.h: TBarSeriesEditor, the "Format" page of bar series: style,
// width and offset, pattern, border, gradient, 3-D sides, margins, mark position and colours,
// with the "Stack" page beside it.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButton;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboBox;
class TCustomBarSeries;
class TEdit;
class TUpDown;

class TBarSeriesEditor : public TForm {
public:
    explicit TBarSeriesEditor(TComponent* AOwner);

    TComboBox* CBBarStyle;
    TEdit* SEBarwidth;
    TUpDown* UDBarWidth;
    TEdit* SEBarOffset;
    TUpDown* UDBarOffset;
    TButton* BBarBrush;
    TButtonPen* BBarPen;
    TButton* BGradient;
    TCheckBox* CBDarkBar;
    TCheckBox* CBBarSideMargins;
    TCheckBox* CBMarksAutoPosition;
    TCheckBox* CBColorEach;
    TButtonColor* BBarColor;

    void FormShow(TObject* Sender);

private:
    void EnableColor();

    TComponentRef<TCustomBarSeries> FSeries{this};
    bool FLoading = true;
    bool FPageAdded = false;
};

void RegisterBarSeriesEditor();
