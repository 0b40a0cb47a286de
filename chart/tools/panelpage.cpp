/*
 * Builds the panel editor dialog with three tabs: background colour and back image, bevels and
 * border widths, and an embedded gradient editor. The constructor builds the first two tabs and
 * binds their controls to the panel through Bindings, then embeds the gradient editor in the third
 * tab. FormShow loads the bound controls, sets the image-dependent controls through RefreshImage,
 * and links the colour button and the gradient editor to the panel. The browse button changes the
 * back image through TogglePictureFromFile and calls RefreshImage again.
 */
#include "chart/tools/panelpage.h"

#include "chart/core/teebutton.h"
#include "chart/core/teepanel.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teeedigrad.h"
#include "chart/tools/teepicturefile.h"
#include "platform/gfx/graphic.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"

namespace {

// Help context shared by the bevel groups, the border fields and checks, and the panel colour
// button.
const int BordersHelp = 1468;

// Both bevel groups share top and size; the item order None, Lowered, Raised is what BevelItem
// maps a bevel's value onto.
TRadioGroup* NewBevelGroup(TComponent* Owner, TWinControl* Parent, const char* Name,
                           const char* Caption, int Left)
{
    auto* Group = NewControl<TRadioGroup>(Owner, Parent, Name, Left, 4, 110, 84);
    Group->SetCaption(Caption);
    Group->SetHelpContext(BordersHelp);
    for (const char* Item : {"None", "Lowered", "Raised"})
        Group->Items()->Add(Item);
    return Group;
}

// The item of a bevel; bvSpace has none.
int BevelItem(TBevelCut Bevel)
{
    // Bevels past bvRaised give -1, the index of no item; the bevel writers below skip negatives,
    // so showing such a bevel never writes one back.
    return Bevel <= bvRaised ? int(Bevel) : -1;
}

} // namespace

TFormTeePanel::TFormTeePanel(TComponent* AOwner, TCustomTeePanelExtended* AChart) : TForm(AOwner)
{
    SetName("FormTeePanel");
    SetCaption("Panel Editor");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(302);
    SetClientHeight(174);
    FChart = AChart;
    PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 0, 0, 302, 174);
    TabBack = NewSheet(this, PageControl1, "TabBack", "Background");
    TabBorders = NewSheet(this, PageControl1, "TabBorders", "Borders");
    TabGradient = NewSheet(this, PageControl1, "TabGradient", "Gradient");
    MakeBackground();
    MakeBorders();
    BindProperties();

    // The gradient editor is embedded without its own buttons; its gradient is bound only in
    // FormShow.
    GradientEditor = new TTeeGradientEditor(this);
    GradientEditor->HideButtons();
    EmbedEditorForm(GradientEditor, TabGradient, nullptr);
    PageControl1->SetActivePage(TabBack);
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeePanel::MakeBackground()
{
    TTabSheet* S = TabBack;
    BPanelColor = NewControl<TButtonColor>(this, S, "BPanelColor", 8, 8, 113, 25);
    BPanelColor->SetCaption("&Panel Color...");
    BPanelColor->SetHelpContext(BordersHelp);
    // A click only repaints; the colour reaches the panel through the link to its Color property
    // made in FormShow.
    BPanelColor->OnClick = [this](TObject*) { FChart->Repaint(); };
    GB6 = NewControl<TGroupBox>(this, S, "GB6", 125, 4, 167, 140);
    GB6->SetCaption("Back Image");
    GB6->SetHelpContext(89);
    BBrowseImage = NewControl<TButton>(this, GB6, "BBrowseImage", 8, 18, 75, 25);
    BBrowseImage->SetCaption("B&rowse...");
    BBrowseImage->SetHelpContext(727);
    BBrowseImage->OnClick = [this](TObject* Sender) { BBrowseImageClick(Sender); };
    RGBitmap = NewControl<TRadioGroup>(this, GB6, "RGBitmap", 4, 48, 72, 80);
    RGBitmap->SetCaption("St&yle");
    RGBitmap->SetHelpContext(91);
    for (const char* Item : {"Stretch", "Tile", "Center"})
        RGBitmap->Items()->Add(Item);
    RGBitmap->SetItemIndex(0);
    CBImageInside = NewCheck(this, GB6, "CBImageInside", "I&nside", 78, 50, 84, 90);
    CBTransp = NewCheck(this, GB6, "CBTransp", "&Transparent", 78, 72, 84);
}

void TFormTeePanel::MakeBorders()
{
    TTabSheet* S = TabBorders;
    RGBevelIn = NewBevelGroup(this, S, "RGBevelIn", "Bevel &Inner:", 8);
    RGBevelOut = NewBevelGroup(this, S, "RGBevelOut", "Bevel &Outer:", 130);
    NewLabel(this, S, "LPanelBor", "&Width:", 8, 98);
    const TNumberField Border =
        NewNumber(this, S, "SEPanelBor", "UDPanelBor", 50, 94, 40, BordersHelp);
    SEPanelBor = Border.Edit;
    UDPanelBor = Border.UpDown;
    NewLabel(this, S, "LPanelWi", "Widt&h:", 130, 98);
    const TNumberField Width =
        NewNumber(this, S, "SEPanelWi", "UDPanelWi", 172, 94, 40, BordersHelp);
    SEPanelWi = Width.Edit;
    UDPanelWi = Width.UpDown;
    CBPanelBorder = NewCheck(this, S, "CBPanelBorder", "&Border", 8, 124, 80, BordersHelp);
}

void TFormTeePanel::BindProperties()
{
    TPageBindings& B = Bindings;
    // Guard for the two number fields; it returns true while the form is not showing.
    const TPageGuard Hidden = [this] { return !Showing(); };
    B.Index(
        RGBitmap, [this] { return int(FChart->BackImageMode()); },
        [this](int V) { FChart->SetBackImageMode(TTeeBackImageMode(V)); });
    B.Check(
        CBImageInside, [this] { return FChart->BackImageInside(); },
        [this](bool V) { FChart->SetBackImageInside(V); });
    B.Check(
        CBTransp,
        [this] {
            // Read from the back image's graphic; with no image the box reads unchecked.
            const TGraphic* Graphic = FChart->BackImage()->Graphic();
            return Graphic && Graphic->Transparent();
        },
        [this](bool V) {
            // Writes reach only an existing graphic and only while the box is enabled, which
            // RefreshImage ties to an image being present.
            if (TGraphic* Graphic = FChart->BackImage()->Graphic(); Graphic && CBTransp->Enabled())
                Graphic->SetTransparent(V);
        });
    B.Index(
        RGBevelIn, [this] { return BevelItem(FChart->BevelInner()); },
        [this](int V) {
            // The setter runs only when the chosen bevel differs from the current one, so
            // reloading the same value calls no setter.
            if (V >= 0 && TBevelCut(V) != FChart->BevelInner())
                FChart->SetBevelInner(TBevelCut(V));
        });
    B.Index(
        RGBevelOut, [this] { return BevelItem(FChart->BevelOuter()); },
        [this](int V) {
            if (V >= 0 && TBevelCut(V) != FChart->BevelOuter())
                FChart->SetBevelOuter(TBevelCut(V));
        });
    B.Number(
        SEPanelBor, UDPanelBor, {0, 100, 1}, [this] { return FChart->BorderWidth(); },
        [this](int V) {
            if (V != FChart->BorderWidth())
                FChart->SetBorderWidth(V);
        },
        Hidden);
    B.Number(
        SEPanelWi, UDPanelWi, {0, 100, 1}, [this] { return FChart->BevelWidth(); },
        [this](int V) {
            if (V != FChart->BevelWidth())
                FChart->SetBevelWidth(V);
        },
        Hidden);
    UDPanelWi->SetPosition(1);
    B.Check(
        CBPanelBorder, [this] { return FChart->BorderStyle() == bsSingle; },
        [this](bool V) { FChart->SetBorderStyle(V ? bsSingle : bsNone); });
}

void TFormTeePanel::FormShow(TObject*)
{
    if (!FChart)
        return;
    // The transparency box is hidden while the panel is being designed; RefreshImage then leaves
    // it untouched.
    CBTransp->SetVisible(!FChart->ComponentState().Contains(csDesigning));
    Bindings.Show();
    RefreshImage();
    // The colour button and gradient editor are relinked on every show, after the bindings have
    // loaded.
    BPanelColor->LinkProperty(FChart, "Color");
    GradientEditor->BindGradient(FChart->Gradient());
    GradientEditor->SetVisible(true);
    PageControl1->SetActivePage(TabBack);
}

void TFormTeePanel::RefreshImage()
{
    const TGraphic* Graphic = FChart->BackImage()->Graphic();
    const bool HasImage = Graphic != nullptr;
    RGBitmap->SetEnabled(HasImage);
    CBImageInside->SetEnabled(HasImage);
    // The caption tells what the next click does: "Clear" while an image is present, "Browse..."
    // otherwise.
    BBrowseImage->SetCaption(HasImage ? "Clea&r" : "B&rowse...");
    if (CBTransp->Visible()) {
        CBTransp->SetEnabled(HasImage);
        // Reloaded after enabling so its check follows the current image's transparency.
        Bindings.ShowControl(CBTransp);
    }
}

void TFormTeePanel::BBrowseImageClick(TObject*)
{
    if (!FChart)
        return;
    // After the picture changes, RefreshImage updates the enabled states and the button caption.
    TogglePictureFromFile(this, FChart->BackImage());
    RefreshImage();
}
