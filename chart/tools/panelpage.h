// chart/tools/panelpage.h: TFormTeePanel, the "Panel" page of the chart editor: the chart
// panel's colour, back image, bevels and border, and its gradient.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TButton;
class TButtonColor;
class TCheckBox;
class TCustomTeePanelExtended;
class TEdit;
class TGroupBox;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTeeGradientEditor;
class TUpDown;

class TFormTeePanel : public TForm {
public:
    TFormTeePanel(TComponent* AOwner, TCustomTeePanelExtended* AChart);

    TCustomTeePanelExtended* Chart() const { return FChart; }

    // Created in code by MakeBackground and MakeBorders, each under the same name as its member.
    TPageControl* PageControl1;
    TTabSheet* TabBack;
    TTabSheet* TabBorders;
    TTabSheet* TabGradient;
    // "Background".
    TButtonColor* BPanelColor;
    TGroupBox* GB6;
    TButton* BBrowseImage;
    TRadioGroup* RGBitmap;
    TCheckBox* CBImageInside;
    TCheckBox* CBTransp;
    // "Borders".
    TRadioGroup* RGBevelIn;
    TRadioGroup* RGBevelOut;
    TEdit* SEPanelBor;
    TUpDown* UDPanelBor;
    TEdit* SEPanelWi;
    TUpDown* UDPanelWi;
    TCheckBox* CBPanelBorder;

    TTeeGradientEditor* GradientEditor;
    // Ties the background and border controls to the panel's properties; FormShow loads them
    // through it.
    TPageBindings Bindings;

    void FormShow(TObject* Sender);
    void BBrowseImageClick(TObject* Sender);

private:
    // The constructor calls both Make methods before BindProperties, which binds the controls they
    // create.
    void MakeBackground();
    void MakeBorders();
    void BindProperties();
    void RefreshImage();

    // The edited panel; FormShow and BBrowseImageClick return early while it is null.
    TComponentRef<TCustomTeePanelExtended> FChart{this};
};
