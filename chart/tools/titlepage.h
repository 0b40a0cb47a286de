// chart/tools/titlepage.h: TFormTeeTitle, the "Titles" page of the chart editor: one of the
// chart's four titles, chosen at the top, with its text, alignment and custom position, then
// the framed-shape pages on the same title.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TChartTitle;
class TCheckBox;
class TComboBox;
class TCustomChart;
class TEdit;
class TFormTeeShape;
class TGroupBox;
class TMemo;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
class TUpDown;

class TFormTeeTitle : public TForm {
public:
    TFormTeeTitle(TComponent* AOwner, TChartTitle* ATitle, TCustomChart* AChart);

    TChartTitle* Title() const { return FTitle; }

    TPanel* Panel1;
    TComboBox* CBTitles;
    TPageControl* PageControlTitle;
    TTabSheet* TabStyle;
    TTabSheet* TabPosition;
    // "Style".
    TMemo* MText;
    TCheckBox* CBVisible;
    TCheckBox* CBAdjust;
    TRadioGroup* RGAlign;
    // "Position".
    TGroupBox* GroupBox1;
    TCheckBox* CBCustPos;
    TEdit* ECustLeft;
    TUpDown* UDLeft;
    TEdit* ECustTop;
    TUpDown* UDTop;

    TFormTeeShape* ShapeEditor;
    TPageBindings Bindings;

    void FormShow(TObject* Sender);
    void CBTitlesChange(TObject* Sender);
    void MTextChange(TObject* Sender);

private:
    void MakeStyle();
    void MakePosition();
    void BindProperties();
    void RefreshTitle();
    void RefreshCustom();

    TComponentRef<TCustomChart> FChart{this, [this] { FTitle = nullptr; }};
    TChartTitle* FTitle;
    // Set while the memo is loaded: its change writes nothing.
    bool FMemoLoading = false;
    // Set from creation to the end of the first show and while the position is loaded.
    bool FPositionLoading = true;
};
