// chart/tools/arrowserieseditor.h: TArrowSeriesEditor, the "Format" page of arrow series:
// border, fill, the arrow heads' size and the colours.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TArrowSeries;
class TButton;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TEdit;
class TUpDown;

class TArrowSeriesEditor : public TForm {
public:
    explicit TArrowSeriesEditor(TComponent* AOwner);

    TButtonPen* BPen;
    TButton* BBrush;
    TEdit* SEArrowWidth;
    TUpDown* UDArrowWidth;
    TEdit* SEArrowHeight;
    TUpDown* UDArrowHeight;
    TCheckBox* CBColorEach;
    TButtonColor* BArrowColor;

    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);

private:
    TComponentRef<TArrowSeries> FSeries{this};
    bool FLoading = false;
};

void RegisterArrowSeriesEditor();
