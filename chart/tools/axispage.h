// chart/tools/axispage.h: TFormTeeAxis, the "Axis" page of the chart editor: the chart's axes
// listed on the left, and a page control whose controls edit the selected axis at once.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TBitBtn;
class TButton;
class TButtonPen;
class TChartAxis;
class TCheckBox;
class TComboBox;
class TCustomAxisPanel;
class TEdit;
class TLabel;
class TListBox;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTeeFontEditor;
class TUpDown;

class TFormTeeAxis : public TForm {
public:
    TFormTeeAxis(TComponent* AOwner, TChartAxis* AAxis);

    TChartAxis* Axis() const { return FAxis; }
    TCustomAxisPanel* Chart() const { return FChart; }

    // The left panel.
    TListBox* LBAxes;
    TCheckBox* CBShow;
    TCheckBox* CBAxisBeh;
    TButton* BAdd;
    TButton* BDelete;
    TPageControl* PageAxis;
    TTabSheet* TabScales;
    TTabSheet* TabTitle;
    TTabSheet* TabLabels;
    TTabSheet* TabTicks;
    TTabSheet* TabMinor;
    TTabSheet* TabPositions;
    // "Scales".
    TCheckBox* CBVisible;
    TCheckBox* CBAutomatic;
    TCheckBox* CBAutoMax;
    TCheckBox* CBAutoMin;
    TButton* BAxisMax;
    TButton* BAxisMin;
    TButton* BIncre;
    TLabel* LAxisMax;
    TLabel* LAxisMin;
    TLabel* LAxisIncre;
    TCheckBox* CBLogarithmic;
    TCheckBox* CBInverted;
    TLabel* LLogBase;
    TEdit* ELogBase;
    TUpDown* UDLogBase;
    // "Title".
    TPageControl* PageTitle;
    TTabSheet* TabTitleStyle;
    TTabSheet* TabTitleFont;
    TEdit* ETitle;
    TEdit* SETitleAngle;
    TUpDown* UDTitleAngle;
    TEdit* SETitleSize;
    TUpDown* UDTitleSize;
    TCheckBox* CBTitleVisible;
    // "Labels".
    TPageControl* PageLabels;
    TTabSheet* TabLabelsStyle;
    TTabSheet* TabLabelsFormat;
    TTabSheet* TabLabelsFont;
    TCheckBox* CBLabels;
    TCheckBox* CBMultiline;
    TCheckBox* CBOnAxis;
    TCheckBox* CBRoundFirst;
    TEdit* SELabelsSize;
    TUpDown* UDLabelsSize;
    TEdit* SELabelsAngle;
    TUpDown* UDLabelsAngle;
    TEdit* SESepar;
    TUpDown* UDSepar;
    TRadioGroup* RGLabelStyle;
    TLabel* LabelAxisFormat;
    TComboBox* CBFormat;
    TCheckBox* CBExpo;
    TCheckBox* CBLabelAlign;
    // "Ticks" and "Minor".
    TButtonPen* BAxisPen;
    TButtonPen* BTickPen;
    TButtonPen* BTickInner;
    TButtonPen* BAxisGrid;
    TEdit* SEAxisTickLength;
    TUpDown* UDAxisTickLength;
    TEdit* SEInnerTicksLength;
    TUpDown* UDInnerTicksLength;
    TCheckBox* CBTickOnLabels;
    TCheckBox* CBGridCentered;
    TButtonPen* BTickMinor;
    TButtonPen* BMinorGrid;
    TEdit* SEAxisMinorTickLen;
    TUpDown* UDAxisMinorTickLen;
    TEdit* SEMinorCount;
    TUpDown* UDMinorCount;
    // "Position".
    TEdit* EPos;
    TUpDown* UDPos;
    TEdit* EStart;
    TUpDown* UDStart;
    TEdit* EEnd;
    TUpDown* UDEnd;
    TCheckBox* CBOtherSide;
    TCheckBox* CBHorizAxis;
    // The fonts of the title and of the labels.
    TTeeFontEditor* TitleFontEditor;
    TTeeFontEditor* LabelsFontEditor;

    void FormShow(TObject* Sender);
    void PageAxisChange(TObject* Sender);
    void LBAxesClick(TObject* Sender);
    void BAxisMaxClick(TObject* Sender);
    void BAxisMinClick(TObject* Sender);
    void BIncreClick(TObject* Sender);
    void CBFormatChange(TObject* Sender);
    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);

    // The controls bound to one property each.
    TPageBindings Bindings;

private:
    void MakeLeftPanel();
    void MakeScales();
    void MakeTitle();
    void MakeLabels();
    void MakeTicks();
    void MakePosition();
    void BindProperties();

    void FillAxisList();
    void RefreshScales();
    void RefreshLabels();
    void RefreshPosition();
    void ChangeLimit(bool Maximum);
    void SetAutomatic(bool Value);
    void SetAutomaticLimit(bool Maximum, bool Value);
    void SetLogarithmic(bool Value);
    void SetStart(int Value);
    void SetEnd(int Value);
    bool IsCustom() const;

    TComponentRef<TCustomAxisPanel> FChart{this, [this] { FAxis = nullptr; }};
    TChartAxis* FAxis;
    // Numeric fields write nothing while set: from creation to the first refresh, while pages
    // change and while another axis is chosen.
    bool FRefreshing = true;
    // The automatic boxes write nothing while they are loaded.
    bool FScalesRefreshing = false;
};
