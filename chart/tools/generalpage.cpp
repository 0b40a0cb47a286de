/*
 * Builds the chart editor's "General" page and binds each control to a property of the chart being
 * edited. The constructor creates the controls in three steps, then registers one binding per
 * control on Bindings, each with a getter, a setter and a guard that blocks writes. FormShow loads
 * every binding from the chart and sets which controls are enabled. Each margin is checked against
 * its opposite margin, and the zoom controls follow the "Allow" box.
 */
#include "chart/tools/generalpage.h"

#include "chart/core/chart.h"
#include "chart/core/teezoom.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeprevi.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"

#include <initializer_list>

namespace {

TComboBox* NewList(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top,
                   std::initializer_list<const char*> Items)
{
    // Drop-down lists with a fixed width of 90 whose text cannot be typed in; the bindings read
    // and write their item index.
    auto* Box = NewControl<TComboBox>(Owner, Parent, Name, Left, Top, 90, 21);
    Box->SetStyle(csDropDownList);
    for (const char* Item : Items)
        Box->Items()->Add(Item);
    return Box;
}

// The bindings cast an item's index straight to TMouseButton, so item 0 stands for the enum's
// first value.
const std::initializer_list<const char*> MouseButtons = {"Left", "Right", "Middle"};

} // namespace

TFormTeeGeneral::TFormTeeGeneral(TComponent* AOwner, TCustomChart* AChart) : TForm(AOwner)
{
    SetName("FormTeeGeneral");
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(352);
    SetClientHeight(218);
    FChart = AChart;
    // MakeControls must run first because it creates the page control and the two tab sheets that
    // MakeZoom and MakeScroll fill; BindProperties then needs every control to exist.
    MakeControls();
    MakeZoom();
    MakeScroll();
    BindProperties();
    PageControl1->SetActivePage(TabSheet1);
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeeGeneral::MakeControls()
{
    BPrint = NewControl<TButton>(this, this, "BPrint", 8, 8, 110, 25, "Print &Preview...");
    BPrint->OnClick = [this](TObject* Sender) { BPrintClick(Sender); };
    CBClipPoints = NewCheck(this, this, "CBClipPoints", "&Clip Points", 8, 42, 110);
    GBMargins = NewControl<TGroupBox>(this, this, "GBMargins", 8, 66, 120, 140, "Margins (%)");
    const auto Margin = [this](const char* EditName, const char* UpDownName, int Left, int Top) {
        const TNumberField Field = NewNumber(this, GBMargins, EditName, UpDownName, Left, Top, 40);
        // Each margin field starts at "3" until the bindings show the chart's own value.
        Field.Edit->SetText("3");
        return Field;
    };
    const TNumberField Top = Margin("SETopMa", "UDTopMa", 40, 20);
    const TNumberField Left = Margin("SELeftMa", "UDLeftMa", 6, 56);
    const TNumberField Right = Margin("SERightMa", "UDRightMa", 74, 56);
    const TNumberField Bottom = Margin("SEBotMa", "UDBotMa", 40, 92);
    SETopMa = Top.Edit;
    UDTopMa = Top.UpDown;
    SELeftMa = Left.Edit;
    UDLeftMa = Left.UpDown;
    SERightMa = Right.Edit;
    UDRightMa = Right.UpDown;
    SEBotMa = Bottom.Edit;
    UDBotMa = Bottom.UpDown;
    PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 136, 4, 212, 208);
    TabSheet1 = NewSheet(this, PageControl1, "TabSheet1", "Zoom");
    TabSheet2 = NewSheet(this, PageControl1, "TabSheet2", "Scroll");
}

void TFormTeeGeneral::MakeZoom()
{
    TTabSheet* S = TabSheet1;
    CBAllowZoom = NewCheck(this, S, "CBAllowZoom", "&Allow", 8, 6, 90);
    CBAnimatedZoom = NewCheck(this, S, "CBAnimatedZoom", "An&imated", 8, 26, 90);
    NewLabel(this, S, "LSteps", "&Steps:", 104, 28);
    const TNumberField Steps = NewNumber(this, S, "SEAniZoomSteps", "UDAniZoomSteps", 150, 24, 40);
    SEAniZoomSteps = Steps.Edit;
    UDAniZoomSteps = Steps.UpDown;
    SEAniZoomSteps->SetText("8");
    BZoomPen = NewControl<TButtonPen>(this, S, "BZoomPen", 8, 52, 75, 25, "P&en...");
    BZoomColor = NewControl<TButton>(this, S, "BZoomColor", 104, 52, 75, 25, "P&attern...");
    BZoomColor->OnClick = [this](TObject* Sender) { BZoomColorClick(Sender); };
    NewLabel(this, S, "LMinPix", "&Minimum pixels:", 8, 90);
    const TNumberField MinPix = NewNumber(this, S, "EMinPix", "UDMinPix", 104, 86, 40);
    EMinPix = MinPix.Edit;
    UDMinPix = MinPix.UpDown;
    EMinPix->SetText("16");
    NewLabel(this, S, "LDir", "&Direction:", 8, 120);
    CBDir = NewList(this, S, "CBDir", 104, 116, {"Horizontal", "Vertical", "Both"});
    NewLabel(this, S, "LZoomMouse", "&Mouse Button:", 8, 150);
    CBZoomMouse = NewList(this, S, "CBZoomMouse", 104, 146, MouseButtons);
}

void TFormTeeGeneral::MakeScroll()
{
    TTabSheet* S = TabSheet2;
    RGPanning = NewControl<TRadioGroup>(this, S, "RGPanning", 8, 4, 110, 100, "Allow Scroll:");
    for (const char* Item : {"&None", "&Horizontal", "&Vertical", "&Both"})
        RGPanning->Items()->Add(Item);
    NewLabel(this, S, "LScrollMouse", "&Mouse Button:", 8, 116);
    CBScrollMouse = NewList(this, S, "CBScrollMouse", 96, 112, MouseButtons);
}

void TFormTeeGeneral::BindProperties()
{
    TPageBindings& B = Bindings;
    // Hidden blocks writes while the page is not showing or has no chart; NoChart blocks them only
    // when there is no chart.
    const TPageGuard Hidden = [this] { return !Showing() || !FChart; };
    const TPageGuard NoChart = [this] { return !FChart; };
    // A field put back by LimitMargin writes nothing: the margin it shows is already stored.
    const TPageGuard Margin = [this] { return !Showing() || !FChart || FResetting; };
    B.Check(
        CBClipPoints, [this] { return FChart->ClipPoints(); },
        [this](bool V) { FChart->SetClipPoints(V); }, NoChart);
    B.Number(
        SETopMa, UDTopMa, {0, 100, 5}, [this] { return FChart->MarginTop(); },
        [this](int V) {
            // Each margin is checked against the one facing it: top against bottom and left
            // against right.
            FChart->SetMarginTop(
                LimitMargin(UDTopMa, V, FChart->MarginTop(), FChart->MarginBottom()));
        },
        Margin);
    B.Number(
        SELeftMa, UDLeftMa, {0, 100, 5}, [this] { return FChart->MarginLeft(); },
        [this](int V) {
            FChart->SetMarginLeft(
                LimitMargin(UDLeftMa, V, FChart->MarginLeft(), FChart->MarginRight()));
        },
        Margin);
    B.Number(
        SEBotMa, UDBotMa, {0, 100, 5}, [this] { return FChart->MarginBottom(); },
        [this](int V) {
            FChart->SetMarginBottom(
                LimitMargin(UDBotMa, V, FChart->MarginBottom(), FChart->MarginTop()));
        },
        Margin);
    B.Number(
        SERightMa, UDRightMa, {0, 100, 5}, [this] { return FChart->MarginRight(); },
        [this](int V) {
            FChart->SetMarginRight(
                LimitMargin(UDRightMa, V, FChart->MarginRight(), FChart->MarginLeft()));
        },
        Margin);
    B.Check(
        CBAllowZoom, [this] { return FChart->Zoom()->Allow(); },
        [this](bool V) {
            FChart->Zoom()->SetAllow(V);
            // Enables or greys the other zoom controls to match the new setting.
            EnableZoom();
        },
        NoChart);
    B.Check(
        CBAnimatedZoom, [this] { return FChart->Zoom()->Animated(); },
        [this](bool V) { FChart->Zoom()->SetAnimated(V); }, NoChart);
    B.Number(
        SEAniZoomSteps, UDAniZoomSteps, {0, 100, 1},
        [this] { return FChart->Zoom()->AnimatedSteps(); },
        [this](int V) { FChart->Zoom()->SetAnimatedSteps(V); }, Hidden);
    B.Number(
        EMinPix, UDMinPix, {0, 100, 1}, [this] { return FChart->Zoom()->MinimumPixels(); },
        [this](int V) { FChart->Zoom()->SetMinimumPixels(V); }, Hidden);
    B.Index(
        CBDir, [this] { return int(FChart->Zoom()->Direction()); },
        [this](int V) {
            // An index of -1 means no item is chosen, and then nothing is written.
            if (V >= 0)
                FChart->Zoom()->SetDirection(TTeeZoomDirection(V));
        },
        NoChart);
    B.Index(
        CBZoomMouse, [this] { return int(FChart->Zoom()->MouseButton()); },
        [this](int V) {
            if (V >= 0)
                FChart->Zoom()->SetMouseButton(TMouseButton(V));
        },
        NoChart);
    B.Index(
        RGPanning, [this] { return int(FChart->AllowPanning()); },
        [this](int V) {
            if (V < 0)
                return;
            FChart->SetAllowPanning(TPanningMode(V));
            // The scroll mouse button only matters when some scrolling is allowed, so its list is
            // enabled only then.
            CBScrollMouse->SetEnabled(V != pmNone);
        },
        NoChart);
    B.Index(
        CBScrollMouse, [this] { return int(FChart->ScrollMouseButton()); },
        [this](int V) {
            if (V >= 0)
                FChart->SetScrollMouseButton(TMouseButton(V));
        },
        NoChart);
}

void TFormTeeGeneral::FormShow(TObject*)
{
    if (!FChart)
        return;
    // Loads every bound control from the chart before the enable states below are set from the
    // same chart.
    Bindings.Show();
    BZoomPen->LinkPen(FChart->Zoom()->Pen());
    // Set here as well as in the panning setter, so the state is right on the first show.
    CBScrollMouse->SetEnabled(FChart->AllowPanning() != pmNone);
    EnableZoom();
}

void TFormTeeGeneral::EnableZoom()
{
    const bool Allow = FChart->Zoom()->Allow();
    // Every zoom control except the "Allow" box is enabled only while zooming is allowed.
    for (TControl* C :
         std::initializer_list<TControl*>{CBAnimatedZoom, UDAniZoomSteps, SEAniZoomSteps, EMinPix,
                                          UDMinPix, BZoomPen, BZoomColor, CBDir, CBZoomMouse})
        C->SetEnabled(Allow);
}

int TFormTeeGeneral::LimitMargin(TUpDown* UpDown, int Wanted, int Current, int Opposite)
{
    // Wanting 60 while the opposite margin is 45 makes 105, so the old value stays; wanting 50
    // against 45 makes 95, so 50 is taken.
    if (Wanted + Opposite < 100)
        return Wanted;
    // Both margins together would leave no room for the chart: the field goes back.
    FResetting = true;
    UpDown->SetPosition(Current);
    FResetting = false;
    return Current;
}

void TFormTeeGeneral::BPrintClick(TObject*)
{
    // Both buttons do nothing when there is no chart.
    if (FChart)
        ShowChartPreview(nullptr, FChart);
}

void TFormTeeGeneral::BZoomColorClick(TObject*)
{
    if (FChart)
        ShowBrushDialog(this, FChart->Zoom()->Brush());
}
