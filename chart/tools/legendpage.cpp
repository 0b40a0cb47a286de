/*
 * Builds the legend editor's three tab sheets of controls in code, binds each control to a legend
 * property through one TPageBindings table, and loads them all when the form is shown. The
 * constructor must run the Make steps before BindProperties, because the bindings hook events on
 * the control pointers those steps store. FRefreshing starts true, so the number fields guarded by
 * it write nothing until FormShow has loaded every control. RefreshCustom raises FRefreshing again
 * while it reloads the custom-position fields and switches between the custom and the automatic
 * position controls.
 */
#include "chart/tools/legendpage.h"

#include "chart/core/chartlegend.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeshapeeditor.h"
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

// Creates a drop-down list (csDropDownList, so only a listed item can be chosen) with the items
// added in the given order; the bindings pass the item index straight to the setter, so an item's
// position is the number the property receives.
TComboBox* NewLegendList(TComponent* Owner, TWinControl* Parent, const char* Name, int Left,
                         int Top, int Width, int Help, std::initializer_list<const char*> Items)
{
    auto* Box = NewControl<TComboBox>(Owner, Parent, Name, Left, Top, Width, 21);
    Box->SetStyle(csDropDownList);
    Box->SetHelpContext(Help);
    for (const char* Item : Items)
        Box->Items()->Add(Item);
    return Box;
}

} // namespace

TFormTeeLegend::TFormTeeLegend(TComponent* AOwner, TChartLegend* ALegend)
    : TForm(AOwner), FLegend(ALegend)
{
    SetName("FormTeeLegend");
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(374);
    SetClientHeight(224);
    // FChart records the legend's chart, or null when there is no legend; its callback, given
    // where the member is declared, sets FLegend to null, and FormShow tests FLegend before
    // loading anything.
    FChart = ALegend ? ALegend->ParentChart() : nullptr;
    PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 0, 0, 374, 224);
    TabStyle = NewSheet(this, PageControl1, "TabStyle", "Style");
    TabPosition = NewSheet(this, PageControl1, "TabPosition", "Position");
    TabSymbols = NewSheet(this, PageControl1, "TabSymbols", "Symbols");
    MakeStyle();
    MakePosition();
    MakeSymbols();
    // Needs every control created above, since binding hooks their events and stores them in the
    // table.
    BindProperties();
    ShapeEditor = EmbedShapeEditor(PageControl1, FLegend);
    PageControl1->SetActivePage(TabStyle);
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeeLegend::MakeStyle()
{
    TTabSheet* S = TabStyle;
    CBShow = NewCheck(this, S, "CBShow", "&Visible", 8, 8, 90, 679);
    CBInverted = NewCheck(this, S, "CBInverted", "&Inverted", 8, 28, 90, 250);
    TLabel* LegendStyle = NewLabel(this, S, "LLegendStyle", "Legend &Style:", 110, 10);
    CBLegendStyle = NewLegendList(this, S, "CBLegendStyle", 190, 6, 150, 273,
                                  {"Automatic", "Series Names", "Series Values", "Last Values"});
    KeepBesideLabel(LegendStyle, CBLegendStyle);
    TLabel* TextStyle = NewLabel(this, S, "LLegStyle", "Text St&yle:", 110, 38);
    CBLegStyle =
        NewLegendList(this, S, "CBLegStyle", 190, 34, 150, 642,
                      {"Plain", "Left Value", "Right Value", "Left Percent", "Right Percent",
                       "X Value", "Value", "Percent", "X and Value", "X and Percent"});
    KeepBesideLabel(TextStyle, CBLegStyle);
    CBBoxes = NewCheck(this, S, "CBBoxes", "C&heck boxes", 8, 48, 100, 1285);
    // BDivLines is not in the binding table; FormShow links it to the legend's dividing-line pen
    // each time the form is shown.
    BDivLines = NewControl<TButtonPen>(this, S, "BDivLines", 8, 72, 129, 25);
    BDivLines->SetCaption("&Dividing Lines...");
    BDivLines->SetHelpContext(185);
    NewLabel(this, S, "LVertSpacing", "V&ert. Spacing:", 145, 78);
    // NewNumber returns the edit and its up-down as a pair; both are kept, because the binding
    // loads the up-down and writes from its position.
    const TNumberField Spacing =
        NewNumber(this, S, "EVertSpacing", "UDVertSpacing", 214, 74, 40, 1292);
    EVertSpacing = Spacing.Edit;
    UDVertSpacing = Spacing.UpDown;
    CBFontColor = NewCheck(this, S, "CBFontColor", "&Font Series Color", 8, 106, 140, 1287);
}

void TFormTeeLegend::MakePosition()
{
    TTabSheet* S = TabPosition;
    CBResizeChart = NewCheck(this, S, "CBResizeChart", "Resi&ze Chart", 8, 8, 110, 407);
    NewLabel(this, S, "LTopPos", "&Position Offset %:", 8, 34);
    const TNumberField TopPos = NewNumber(this, S, "SETopPos", "UDTopPos", 110, 30, 40, 654);
    SETopPos = TopPos.Edit;
    UDTopPos = TopPos.UpDown;
    NewLabel(this, S, "LMargin", "&Margin:", 8, 62);
    const TNumberField Margin = NewNumber(this, S, "SEMargin", "UDMargin", 110, 58, 40, 244);
    SEMargin = Margin.Edit;
    UDMargin = Margin.UpDown;
    RGPosition = NewControl<TRadioGroup>(this, S, "RGPosition", 180, 4, 80, 100);
    RGPosition->SetCaption("Position");
    RGPosition->SetHelpContext(40);
    // The binding hands ItemIndex straight to TLegendAlignment, so choosing item 0 ("Left") writes
    // TLegendAlignment(0).
    for (const char* Item : {"&Left", "&Right", "&Top", "&Bottom"})
        RGPosition->Items()->Add(Item);
    // The custom-position check box and its Left and Top fields share this group box;
    // RefreshCustom enables these fields only while the legend has a custom position.
    GroupBox1 = NewControl<TGroupBox>(this, S, "GroupBox1", 8, 110, 250, 80);
    CBCustPos = NewCheck(this, GroupBox1, "CBCustPos", "&Custom:", 8, 0, 70, 1442);
    NewLabel(this, GroupBox1, "LCustLeft", "L&eft:", 8, 28);
    const TNumberField Left = NewNumber(this, GroupBox1, "ECustLeft", "UDLeft", 48, 24, 40, 1461);
    ECustLeft = Left.Edit;
    UDLeft = Left.UpDown;
    NewLabel(this, GroupBox1, "LCustTop", "T&op:", 110, 28);
    const TNumberField Top = NewNumber(this, GroupBox1, "ECustTop", "UDTop", 150, 24, 40, 1462);
    ECustTop = Top.Edit;
    UDTop = Top.UpDown;
}

void TFormTeeLegend::MakeSymbols()
{
    TTabSheet* S = TabSymbols;
    NewLabel(this, S, "LColWi", "&Width:", 8, 12);
    const TNumberField Width = NewNumber(this, S, "SEColWi", "UDColWi", 90, 8, 40, 1298);
    SEColWi = Width.Edit;
    UDColWi = Width.UpDown;
    NewLabel(this, S, "LColWUnits", "Width &Units:", 8, 40);
    CBColWUnits = NewLegendList(this, S, "CBColWUnits", 90, 36, 90, 1299, {"Percent", "Pixels"});
    NewLabel(this, S, "LSymbolPos", "&Position:", 8, 68);
    CBSymbolPos = NewLegendList(this, S, "CBSymbolPos", 90, 64, 90, 1297, {"Left", "Right"});
    CBContinuous = NewCheck(this, S, "CBContinuous", "&Continuous", 8, 96, 100, 1296);
}

// Builds the table in tab order: Style, Position, Symbols. Only the number fields carry a guard.
// Refreshing holds while FRefreshing is set. Custom also holds while the legend has no custom
// position, so ECustLeft and ECustTop never write Left or Top for a legend placed automatically.
void TFormTeeLegend::BindProperties()
{
    TPageBindings& B = Bindings;
    const TPageGuard Refreshing = WhileSet(FRefreshing);
    const TPageGuard Custom = [this] { return FRefreshing || !FLegend->CustomPosition(); };
    TChartLegend*& L = FLegend;

    B.Check(
        CBShow, [&L] { return L->Visible(); }, [&L](bool V) { L->SetVisible(V); });
    B.Check(
        CBInverted, [&L] { return L->Inverted(); }, [&L](bool V) { L->SetInverted(V); });
    B.Index(
        CBLegendStyle, [&L] { return int(L->LegendStyle()); },
        [&L](int V) { L->SetLegendStyle(TLegendStyle(V)); });
    B.Index(
        CBLegStyle, [&L] { return int(L->TextStyle()); },
        [&L](int V) { L->SetTextStyle(TLegendTextStyle(V)); });
    B.Check(
        CBBoxes, [&L] { return L->CheckBoxes(); }, [&L](bool V) { L->SetCheckBoxes(V); });
    B.Number(
        EVertSpacing, UDVertSpacing, {-10, 100, 1}, [&L] { return L->VertSpacing(); },
        [&L](int V) { L->SetVertSpacing(V); }, Refreshing);
    B.Check(
        CBFontColor, [&L] { return L->FontSeriesColor(); },
        [&L](bool V) { L->SetFontSeriesColor(V); });

    B.Check(
        CBResizeChart, [&L] { return L->ResizeChart(); }, [&L](bool V) { L->SetResizeChart(V); });
    B.Number(
        SETopPos, UDTopPos, {-100, 100, 1}, [&L] { return L->TopPos(); },
        [&L](int V) { L->SetTopPos(V); }, Refreshing);
    // The margin across the legend: horizontal beside the chart, vertical above or below it.
    B.Number(
        SEMargin, UDMargin, {-1000, 1000, 1},
        [&L] { return L->IsVertical() ? L->HorizMargin() : L->VertMargin(); },
        [&L](int V) { L->IsVertical() ? L->SetHorizMargin(V) : L->SetVertMargin(V); }, Refreshing);
    B.Index(
        RGPosition, [&L] { return int(L->Alignment()); },
        [&L](int V) { L->SetAlignment(TLegendAlignment(V)); });
    // Turning the custom position on or off also switches which position controls are enabled, and
    // reloads Left and Top when it turns on.
    B.Check(
        CBCustPos, [&L] { return L->CustomPosition(); },
        [this](bool V) {
            FLegend->SetCustomPosition(V);
            RefreshCustom();
        });
    B.Number(
        ECustLeft, UDLeft, {-100, 1000, 5}, [&L] { return L->Left(); },
        [&L](int V) { L->SetLeft(V); }, Custom);
    B.Number(
        ECustTop, UDTop, {-100, 1000, 5}, [&L] { return L->Top(); }, [&L](int V) { L->SetTop(V); },
        Custom);

    B.Number(
        SEColWi, UDColWi, {0, 100, 5}, [&L] { return L->Symbol()->Width(); },
        [&L](int V) { L->Symbol()->SetWidth(V); }, Refreshing);
    // Percent is index 0 and Pixels index 1: any unit other than lcsPixels loads as 0, and any
    // index other than 1 writes lcsPercent.
    B.Index(
        CBColWUnits, [&L] { return L->Symbol()->WidthUnits() == lcsPixels ? 1 : 0; },
        [&L](int V) { L->Symbol()->SetWidthUnits(V == 1 ? lcsPixels : lcsPercent); });
    // Same mapping as the units list: only spRight loads as 1, and only index 1 writes spRight.
    B.Index(
        CBSymbolPos, [&L] { return L->Symbol()->Position() == spRight ? 1 : 0; },
        [&L](int V) { L->Symbol()->SetPosition(V == 1 ? spRight : spLeft); });
    B.Check(
        CBContinuous, [&L] { return L->Symbol()->Continuous(); },
        [&L](bool V) { L->Symbol()->SetContinuous(V); });
}

// Loads every bound control from the legend, then links the pen button, sets the position
// controls' enabled state and binds the shape editor. Only at the end is FRefreshing cleared,
// which lets the guarded number fields write from then on. With no legend nothing is loaded and
// FRefreshing stays set.
void TFormTeeLegend::FormShow(TObject*)
{
    if (!FLegend)
        return;
    Bindings.Show();
    BDivLines->LinkPen(FLegend->DividingLines());
    RefreshCustom();
    ShapeEditor->BindShape(FLegend);
    FRefreshing = false;
}

// Saves and restores FRefreshing rather than clearing it, so a call made during the first show
// leaves it set until FormShow clears it. With the custom position on, ECustLeft, ECustTop and
// their up-downs are enabled and reloaded, while Resize Chart, Margin and Position Offset are
// disabled. With it off, the reverse holds and nothing is reloaded.
void TFormTeeLegend::RefreshCustom()
{
    const bool Was = FRefreshing;
    FRefreshing = true;
    const bool Custom = FLegend->CustomPosition();
    for (TControl* Control : std::initializer_list<TControl*>{ECustLeft, ECustTop, UDLeft, UDTop})
        Control->SetEnabled(Custom);
    if (Custom) {
        Bindings.ShowControl(ECustLeft);
        Bindings.ShowControl(ECustTop);
    }
    for (TControl* Control :
         std::initializer_list<TControl*>{CBResizeChart, SEMargin, UDMargin, SETopPos, UDTopPos})
        Control->SetEnabled(!Custom);
    FRefreshing = Was;
}
