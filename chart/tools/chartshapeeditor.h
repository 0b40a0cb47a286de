// chart/tools/chartshapeeditor.h: TChartShapeEditor, the "Format" page of shape series: style,
// colours, border, pattern, gradient, text with its alignment and font, and the position.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButton;
class TButtonColor;
class TButtonPen;
class TChartShape;
class TCheckBox;
class TComboBox;
class TEdit;
class TMemo;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTeeFontEditor;

class TChartShapeEditor : public TForm {
public:
    explicit TChartShapeEditor(TComponent* AOwner);

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TTabSheet* TabSheet2;
    TTabSheet* TabFont;
    TComboBox* CBStyle;
    TButtonColor* BShapeColor;
    TButtonPen* BShapePen;
    TButton* BShapeBrush;
    TButton* Button1;
    TCheckBox* CBTrans;
    TCheckBox* CBRound;
    TMemo* MemoText;
    TRadioGroup* RGAlign;
    TRadioGroup* RGVertAlign;
    TEdit* SEX0;
    TEdit* SEX1;
    TEdit* SEY0;
    TEdit* SEY1;
    TComboBox* CBUnits;
    TTeeFontEditor* FontEditor() const { return FFontEditor; }

    void FormShow(TObject* Sender);
    void CBStyleChange(TObject* Sender);

private:
    void RoundedCornerRule();
    // A text that converts sets the coordinate; any other is ignored.
    void PositionChanged(TEdit* Edit, void (TChartShape::*Setter)(double));

    TComponentRef<TChartShape> FSeries{this};
    TTeeFontEditor* FFontEditor = nullptr; // owned by the form
    bool FLoading = true;
};

void RegisterChartShapeEditor();
