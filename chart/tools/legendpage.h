// chart/tools/legendpage.h: TFormTeeLegend, the "Legend" page of the chart editor: style,
// position and symbols of the chart's legend, then the framed-shape pages on the same legend.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TButtonPen;
class TChartLegend;
class TCheckBox;
class TComboBox;
class TCustomTeePanel;
class TEdit;
class TFormTeeShape;
class TGroupBox;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TUpDown;

class TFormTeeLegend : public TForm {
public:
    TFormTeeLegend(TComponent* AOwner, TChartLegend* ALegend);

    TChartLegend* Legend() const { return FLegend; }

    TPageControl* PageControl1;
    TTabSheet* TabStyle;
    TTabSheet* TabPosition;
    TTabSheet* TabSymbols;
    // "Style".
    TCheckBox* CBShow;
    TCheckBox* CBInverted;
    TComboBox* CBLegendStyle;
    TComboBox* CBLegStyle;
    TCheckBox* CBBoxes;
    TButtonPen* BDivLines;
    TEdit* EVertSpacing;
    TUpDown* UDVertSpacing;
    TCheckBox* CBFontColor;
    // "Position".
    TCheckBox* CBResizeChart;
    TEdit* SETopPos;
    TUpDown* UDTopPos;
    TEdit* SEMargin;
    TUpDown* UDMargin;
    TRadioGroup* RGPosition;
    TGroupBox* GroupBox1;
    TCheckBox* CBCustPos;
    TEdit* ECustLeft;
    TUpDown* UDLeft;
    TEdit* ECustTop;
    TUpDown* UDTop;
    // "Symbols".
    TEdit* SEColWi;
    TUpDown* UDColWi;
    TComboBox* CBColWUnits;
    TComboBox* CBSymbolPos;
    TCheckBox* CBContinuous;

    TFormTeeShape* ShapeEditor;
    TPageBindings Bindings;

    void FormShow(TObject* Sender);

private:
    void MakeStyle();
    void MakePosition();
    void MakeSymbols();
    void BindProperties();
    void RefreshCustom();

    TComponentRef<TCustomTeePanel> FChart{this, [this] { FLegend = nullptr; }};
    TChartLegend* FLegend;
    // Guarded fields write nothing while set: from creation to the end of the first show, and
    // while the custom position is loaded.
    bool FRefreshing = true;
};
