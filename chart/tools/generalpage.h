// chart/tools/generalpage.h: TFormTeeGeneral, the "General" page of the chart editor: the
// print preview button, point clipping, the four margins, and the zoom and scroll settings.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TButton;
class TButtonPen;
class TCheckBox;
class TComboBox;
class TCustomChart;
class TEdit;
class TGroupBox;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TUpDown;

class TFormTeeGeneral : public TForm {
public:
    TFormTeeGeneral(TComponent* AOwner, TCustomChart* AChart);

    TCustomChart* Chart() const { return FChart; }

    TButton* BPrint;
    TCheckBox* CBClipPoints;
    TGroupBox* GBMargins;
    TEdit* SETopMa;
    TUpDown* UDTopMa;
    TEdit* SELeftMa;
    TUpDown* UDLeftMa;
    TEdit* SEBotMa;
    TUpDown* UDBotMa;
    TEdit* SERightMa;
    TUpDown* UDRightMa;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1; // "Zoom"
    TTabSheet* TabSheet2; // "Scroll"
    // "Zoom".
    TCheckBox* CBAllowZoom;
    TCheckBox* CBAnimatedZoom;
    TEdit* SEAniZoomSteps;
    TUpDown* UDAniZoomSteps;
    TButtonPen* BZoomPen;
    TButton* BZoomColor;
    TEdit* EMinPix;
    TUpDown* UDMinPix;
    TComboBox* CBDir;
    TComboBox* CBZoomMouse;
    // "Scroll".
    TRadioGroup* RGPanning;
    TComboBox* CBScrollMouse;

    TPageBindings Bindings;

    void FormShow(TObject* Sender);
    void BPrintClick(TObject* Sender);
    void BZoomColorClick(TObject* Sender);

    // The margin a margin field's new value leaves: Wanted when it and the opposite margin stay
    // below 100 percent together, else Current, with UpDown put back to it.
    int LimitMargin(TUpDown* UpDown, int Wanted, int Current, int Opposite);

private:
    void MakeControls();
    void MakeZoom();
    void MakeScroll();
    void BindProperties();
    void EnableZoom();

    TComponentRef<TCustomChart> FChart{this};
    // Set while LimitMargin puts a field back.
    bool FResetting = false;
};
