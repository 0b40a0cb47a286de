/*
 * Builds the axis editor page and binds its controls to properties of the chart or of the axis in
 * view. The constructor makes the controls sheet by sheet, then BindProperties registers getter
 * and setter pairs in Bindings; Bindings.Show and ShowControl copy axis values into the controls,
 * and user edits go back through the setters. FAxis is the axis in view and changes when a list
 * row is picked, an axis is added or one is deleted; PageAxisChange then relinks the pen buttons
 * and font editors and refreshes every sheet. FRefreshing and FScalesRefreshing are raised while
 * controls are filled, and the guards handed to Bindings are built from them and from FAxis being
 * nil. Limits and the increment are edited through modal dialogs and shown as captions.
 */
#include "chart/tools/axispage.h"

#include "chart/core/axispanel.h"
#include "chart/core/axisscale.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartaxistitle.h"
#include "chart/core/teedatetimestep.h"
#include "chart/core/teenumberformat.h"
#include "chart/tools/axisincrement.h"
#include "chart/tools/axislist.h"
#include "chart/tools/axismaxmin.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeedifont.h"
#include "chart/tools/teeeditroutines.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Used both to write numeric limits and as the format shown when the axis has none.
const char* const DefaultValueFormat = "#,##0.###";
const char* const StandardValueFormats[] = {
    "#,##0.###",       "0",         "0.0", "0.#", "#.#", "#,##0.00;(#,##0.00)", "00e-0",
    "#.0 \"x10\" E+0", "#.# x10E-#"};

// Axis percentages are doubles but the up-downs hold integers; rounding is to nearest in the
// current mode, so with the default mode 12.6 gives 13 and 12.5 gives 12.
int RoundedPercent(double Value)
{
    return static_cast<int>(std::nearbyint(Value));
}

TButtonPen* NewAxisPenButton(TComponent* Owner, TWinControl* Parent, const char* Name,
                             const std::string& Caption, int Left, int Top)
{
    auto* Button = NewControl<TButtonPen>(Owner, Parent, Name, Left, Top, 75, 25);
    Button->SetCaption(Caption);
    return Button;
}

// Help defaults to 0, no help context, for the plus and minus buttons.
TButton* NewAxisButton(TComponent* Owner, TWinControl* Parent, const char* Name,
                       const std::string& Caption, int Left, int Top, int Width, int Help = 0)
{
    auto* Button = NewControl<TButton>(Owner, Parent, Name, Left, Top, Width, 25);
    Button->SetCaption(Caption);
    Button->SetHelpContext(Help);
    return Button;
}

} // namespace

TFormTeeAxis::TFormTeeAxis(TComponent* AOwner, TChartAxis* AAxis) : TForm(AOwner), FAxis(AAxis)
{
    SetName("FormTeeAxis");
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(402);
    SetClientHeight(228);
    // FChart is nil when no axis is given or the axis' parent chart is not an axis panel; FormShow
    // then fills nothing.
    FChart = AAxis ? dynamic_cast<TCustomAxisPanel*>(AAxis->ParentChart()) : nullptr;
    MakeLeftPanel();
    MakeScales();
    MakeTitle();
    MakeLabels();
    MakeTicks();
    MakePosition();
    // Must run after the Make methods, since it registers the control pointers they fill in.
    BindProperties();
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeeAxis::MakeLeftPanel()
{
    LBAxes = NewControl<TListBox>(this, this, "LBAxes", 4, 4, 90, 150);
    LBAxes->SetHelpContext(1456);
    LBAxes->OnClick = [this](TObject* Sender) { LBAxesClick(Sender); };
    CBShow = NewCheck(this, this, "CBShow", "Visible", 4, 160, 90, 85);
    CBAxisBeh = NewCheck(this, this, "CBAxisBeh", "&Behind", 4, 180, 90, 891);
    BAdd = NewAxisButton(this, this, "BAdd", "+", 4, 200, 25);
    BAdd->OnClick = [this](TObject* Sender) { BAddClick(Sender); };
    BDelete = NewAxisButton(this, this, "BDelete", "-", 34, 200, 25);
    // Starts disabled; PageAxisChange enables it only for custom rows.
    BDelete->SetEnabled(false);
    BDelete->OnClick = [this](TObject* Sender) { BDeleteClick(Sender); };

    PageAxis = NewControl<TPageControl>(this, this, "PageAxis", 100, 4, 298, 220);
    TabScales = NewSheet(this, PageAxis, "TabScales", "Scales");
    TabTitle = NewSheet(this, PageAxis, "TabTitle", "Title");
    TabLabels = NewSheet(this, PageAxis, "TabLabels", "Labels");
    TabTicks = NewSheet(this, PageAxis, "TabTicks", "Ticks");
    TabMinor = NewSheet(this, PageAxis, "TabMinor", "Minor");
    TabPositions = NewSheet(this, PageAxis, "TabPositions", "Position");
    // FRefreshing is raised before the sheet changes and lowered at the end of PageAxisChange, so
    // refilling the controls does not write into the axis.
    PageAxis->OnChanging = [this](TObject*, bool&) { FRefreshing = true; };
    PageAxis->OnChange = [this](TObject* Sender) { PageAxisChange(Sender); };
}

void TFormTeeAxis::MakeScales()
{
    TTabSheet* S = TabScales;
    CBVisible = NewCheck(this, S, "CBVisible", "&Visible", 8, 6, 80, 677);
    CBAutomatic = NewCheck(this, S, "CBAutomatic", "&Automatic", 8, 26, 80, 79);
    const TLabel* LMaximum = NewLabel(this, S, "LMaximum", "Maximum:", 8, 52);
    LAxisMax = NewLabel(this, S, "LAxisMax", "(max)", 74, 52);
    KeepBesideLabel(LMaximum, LAxisMax);
    CBAutoMax = NewCheck(this, S, "CBAutoMax", "A&uto", 150, 50, 50, 80);
    BAxisMax = NewAxisButton(this, S, "BAxisMax", "C&hange...", 204, 46, 75, 288);
    BAxisMax->OnClick = [this](TObject* Sender) { BAxisMaxClick(Sender); };
    const TLabel* LMinimum = NewLabel(this, S, "LMinimum", "Minimum:", 8, 82);
    LAxisMin = NewLabel(this, S, "LAxisMin", "(min)", 74, 82);
    KeepBesideLabel(LMinimum, LAxisMin);
    CBAutoMin = NewCheck(this, S, "CBAutoMin", "Aut&o", 150, 80, 50, 81);
    BAxisMin = NewAxisButton(this, S, "BAxisMin", "Cha&nge...", 204, 76, 75, 292);
    BAxisMin->OnClick = [this](TObject* Sender) { BAxisMinClick(Sender); };
    const TLabel* LIncrement = NewLabel(this, S, "LIncrement", "Desired Increment:", 8, 112);
    // The increment's value stands in the column of the maximum's and the minimum's.
    LAxisIncre = NewLabel(this, S, "LAxisIncre", "(increment)", 74, 112);
    KeepBesideLabel(LIncrement, LAxisIncre);
    BIncre = NewAxisButton(this, S, "BIncre", "&Change...", 204, 106, 75, 248);
    BIncre->OnClick = [this](TObject* Sender) { BIncreClick(Sender); };
    CBLogarithmic = NewCheck(this, S, "CBLogarithmic", "Logarith&mic", 8, 140, 90, 277);
    CBInverted = NewCheck(this, S, "CBInverted", "&Inverted", 8, 160, 90, 250);
    LLogBase = NewLabel(this, S, "LLogBase", "L&og Base:", 110, 142);
    // NewNumber returns the edit and its up-down as a pair; the label then focuses the edit.
    const TNumberField LogBase = NewNumber(this, S, "ELogBase", "UDLogBase", 170, 138, 44, 895);
    ELogBase = LogBase.Edit;
    UDLogBase = LogBase.UpDown;
    LLogBase->SetFocusControl(ELogBase);
}

void TFormTeeAxis::MakeTitle()
{
    PageTitle = NewControl<TPageControl>(this, TabTitle, "PageTitle", 2, 2, 288, 188);
    TabTitleStyle = NewSheet(this, PageTitle, "TabTitleStyle", "Style");
    TabTitleFont = NewSheet(this, PageTitle, "TabTitleFont", "Text");
    TTabSheet* S = TabTitleStyle;
    // ETitle is created inside the call so that the label focuses the new edit.
    NewLabel(this, S, "LTitle", "T&itle:", 8, 12)
        ->SetFocusControl(ETitle = NewControl<TEdit>(this, S, "ETitle", 56, 8, 200, 21));
    ETitle->SetHelpContext(135);
    NewLabel(this, S, "LTitleAngle", "&Angle:", 8, 42);
    const TNumberField Angle = NewNumber(this, S, "SETitleAngle", "UDTitleAngle", 56, 38, 40, 45);
    SETitleAngle = Angle.Edit;
    UDTitleAngle = Angle.UpDown;
    NewLabel(this, S, "LTitleSize", "Si&ze:", 8, 72);
    const TNumberField Size = NewNumber(this, S, "SETitleSize", "UDTitleSize", 56, 68, 40, 652);
    SETitleSize = Size.Edit;
    UDTitleSize = Size.UpDown;
    CBTitleVisible = NewCheck(this, S, "CBTitleVisible", "&Visible", 8, 100, 80);
    TitleFontEditor = EmbedFontEditor(TabTitleFont);
    // The page holds two font editors: each needs a name of its own.
    TitleFontEditor->SetName("TitleFontEditor");
}

void TFormTeeAxis::MakeLabels()
{
    PageLabels = NewControl<TPageControl>(this, TabLabels, "PageLabels", 2, 2, 288, 188);
    TabLabelsStyle = NewSheet(this, PageLabels, "TabLabelsStyle", "Style");
    TabLabelsFormat = NewSheet(this, PageLabels, "TabLabelsFormat", "Format");
    TabLabelsFont = NewSheet(this, PageLabels, "TabLabelsFont", "Text");
    TTabSheet* S = TabLabelsStyle;
    CBLabels = NewCheck(this, S, "CBLabels", "V&isible", 8, 6, 90, 261);
    CBMultiline = NewCheck(this, S, "CBMultiline", "Multi-lin&e", 8, 26, 90, 777);
    CBOnAxis = NewCheck(this, S, "CBOnAxis", "Label On A&xis", 8, 46, 100, 264);
    CBRoundFirst = NewCheck(this, S, "CBRoundFirst", "Ro&und First", 8, 66, 100, 411);
    NewLabel(this, S, "LLabelsSize", "Si&ze:", 120, 10);
    const TNumberField Size = NewNumber(this, S, "SELabelsSize", "UDLabelsSize", 216, 6, 40, 266);
    SELabelsSize = Size.Edit;
    UDLabelsSize = Size.UpDown;
    NewLabel(this, S, "LLabelsAngle", "An&gle:", 120, 38);
    const TNumberField Angle =
        NewNumber(this, S, "SELabelsAngle", "UDLabelsAngle", 216, 34, 40, 45);
    SELabelsAngle = Angle.Edit;
    UDLabelsAngle = Angle.UpDown;
    NewLabel(this, S, "LSepar", "Min. Se&paration %:", 120, 66);
    const TNumberField Separ = NewNumber(this, S, "SESepar", "UDSepar", 236, 62, 40, 265);
    SESepar = Separ.Edit;
    UDSepar = Separ.UpDown;
    RGLabelStyle = NewControl<TRadioGroup>(this, S, "RGLabelStyle", 8, 96, 270, 40);
    RGLabelStyle->SetCaption("St&yle:");
    RGLabelStyle->SetColumns(5);
    RGLabelStyle->SetHelpContext(258);
    // The item order must follow TAxisLabelStyle, because the binding converts ItemIndex to that
    // enum by value.
    for (const char* Item : {"Auto", "None", "Value", "Mark", "Text"})
        RGLabelStyle->Items()->Add(Item);

    TTabSheet* F = TabLabelsFormat;
    LabelAxisFormat = NewLabel(this, F, "LabelAxisFormat", "Values For&mat:", 8, 12);
    CBFormat = NewControl<TComboBox>(this, F, "CBFormat", 100, 8, 150, 21);
    CBFormat->SetHelpContext(84);
    LabelAxisFormat->SetFocusControl(CBFormat);
    CBFormat->OnChange = [this](TObject* Sender) { CBFormatChange(Sender); };
    CBExpo = NewCheck(this, F, "CBExpo", "&Exponential", 8, 40, 120, 1459);
    CBLabelAlign = NewCheck(this, F, "CBLabelAlign", "&Default Alignment", 8, 60, 140, 1460);
    LabelsFontEditor = EmbedFontEditor(TabLabelsFont);
    LabelsFontEditor->SetName("LabelsFontEditor");
}

void TFormTeeAxis::MakeTicks()
{
    TTabSheet* S = TabTicks;
    BAxisPen = NewAxisPenButton(this, S, "BAxisPen", "&Axis...", 8, 8);
    BTickPen = NewAxisPenButton(this, S, "BTickPen", "T&icks...", 8, 38);
    BTickInner = NewAxisPenButton(this, S, "BTickInner", "I&nner...", 8, 68);
    BAxisGrid = NewAxisPenButton(this, S, "BAxisGrid", "&Grid...", 8, 98);
    NewLabel(this, S, "LTickLength", "Len:", 92, 44);
    const TNumberField Tick =
        NewNumber(this, S, "SEAxisTickLength", "UDAxisTickLength", 120, 40, 40, 644);
    SEAxisTickLength = Tick.Edit;
    UDAxisTickLength = Tick.UpDown;
    NewLabel(this, S, "LInnerLength", "Len:", 92, 74);
    const TNumberField Inner =
        NewNumber(this, S, "SEInnerTicksLength", "UDInnerTicksLength", 120, 70, 40, 643);
    SEInnerTicksLength = Inner.Edit;
    UDInnerTicksLength = Inner.UpDown;
    CBTickOnLabels = NewCheck(this, S, "CBTickOnLabels", "At Labels Onl&y", 8, 130, 120, 645);
    CBGridCentered = NewCheck(this, S, "CBGridCentered", "C&entered", 8, 150, 120, 761);

    TTabSheet* M = TabMinor;
    BTickMinor = NewAxisPenButton(this, M, "BTickMinor", "&Ticks...", 8, 8);
    BMinorGrid = NewAxisPenButton(this, M, "BMinorGrid", "&Grid...", 8, 38);
    NewLabel(this, M, "LMinorLength", "Len:", 92, 14);
    const TNumberField Minor =
        NewNumber(this, M, "SEAxisMinorTickLen", "UDAxisMinorTickLen", 120, 10, 40, 294);
    SEAxisMinorTickLen = Minor.Edit;
    UDAxisMinorTickLen = Minor.UpDown;
    NewLabel(this, M, "LMinorCount", "&Count:", 8, 74);
    const TNumberField Count = NewNumber(this, M, "SEMinorCount", "UDMinorCount", 56, 70, 40, 293);
    SEMinorCount = Count.Edit;
    UDMinorCount = Count.UpDown;
}

void TFormTeeAxis::MakePosition()
{
    TTabSheet* S = TabPositions;
    NewLabel(this, S, "LPos", "&Position %:", 8, 12);
    const TNumberField Pos = NewNumber(this, S, "EPos", "UDPos", 80, 8, 40, 774);
    EPos = Pos.Edit;
    UDPos = Pos.UpDown;
    NewLabel(this, S, "LStart", "St&art %:", 8, 42);
    const TNumberField Start = NewNumber(this, S, "EStart", "UDStart", 80, 38, 40, 775);
    EStart = Start.Edit;
    UDStart = Start.UpDown;
    NewLabel(this, S, "LEnd", "&End %:", 8, 72);
    const TNumberField End = NewNumber(this, S, "EEnd", "UDEnd", 80, 68, 40, 776);
    EEnd = End.Edit;
    UDEnd = End.UpDown;
    CBOtherSide = NewCheck(this, S, "CBOtherSide", "&Other side", 8, 104, 100);
    CBHorizAxis = NewCheck(this, S, "CBHorizAxis", "&Horizontal", 8, 124, 100);
}

void TFormTeeAxis::BindProperties()
{
    TPageBindings& B = Bindings;
    // Number bindings are guarded by FRefreshing; check, text and index bindings of the axis by
    // FAxis being nil.
    const TPageGuard Refreshing = WhileSet(FRefreshing);
    const TPageGuard NoAxis = [this] { return FAxis == nullptr; };
    // Flag and Number register a pair of TChartAxis member pointers that are applied to whatever
    // FAxis holds when they run, so one set of bindings serves every axis the page switches to.
    const auto Flag = [&B, NoAxis, this](TCheckBox* Box, bool (TChartAxis::*Get)() const,
                                         void (TChartAxis::*Set)(bool)) {
        B.Check(
            Box, [this, Get] { return (FAxis->*Get)(); }, [this, Set](bool V) { (FAxis->*Set)(V); },
            NoAxis);
    };
    const auto Number = [&B, Refreshing, this](TEdit* Edit, TUpDown* UpDown, TPageRange Range,
                                               int (TChartAxis::*Get)() const,
                                               void (TChartAxis::*Set)(int)) {
        B.Number(
            Edit, UpDown, Range, [this, Get] { return (FAxis->*Get)(); },
            [this, Set](int V) { (FAxis->*Set)(V); }, Refreshing);
    };

    // These two edit the chart rather than the axis, so they take no guard.
    B.Check(
        CBShow, [this] { return FChart->AxisVisible(); },
        [this](bool V) { FChart->SetAxisVisible(V); });
    B.Check(
        CBAxisBeh, [this] { return FChart->AxisBehind(); },
        [this](bool V) { FChart->SetAxisBehind(V); });

    Flag(CBVisible, &TChartAxis::Visible, &TChartAxis::SetVisible);
    // The three automatic checks are also guarded by FScalesRefreshing, because their setters call
    // RefreshScales, which fills the same checks again.
    const TPageGuard Scales = [this] { return FScalesRefreshing || FAxis == nullptr; };
    B.Check(
        CBAutomatic, [this] { return FAxis->Automatic(); }, [this](bool V) { SetAutomatic(V); },
        Scales);
    B.Check(
        CBAutoMax, [this] { return FAxis->AutomaticMaximum(); },
        [this](bool V) { SetAutomaticLimit(true, V); }, Scales);
    B.Check(
        CBAutoMin, [this] { return FAxis->AutomaticMinimum(); },
        [this](bool V) { SetAutomaticLimit(false, V); }, Scales);
    B.Check(
        CBLogarithmic, [this] { return FAxis->Logarithmic(); },
        [this](bool V) { SetLogarithmic(V); }, NoAxis);
    Flag(CBInverted, &TChartAxis::Inverted, &TChartAxis::SetInverted);
    Number(ELogBase, UDLogBase, {2, 100, 1}, &TChartAxis::LogarithmicBase,
           &TChartAxis::SetLogarithmicBase);

    B.Text(
        ETitle, [this] { return FAxis->Title()->Caption(); },
        [this](const std::string& V) { FAxis->Title()->SetCaption(V); }, NoAxis);
    B.Number(
        SETitleAngle, UDTitleAngle, {0, 360, 90}, [this] { return FAxis->Title()->Angle(); },
        [this](int V) { FAxis->Title()->SetAngle(V); }, Refreshing);
    Number(SETitleSize, UDTitleSize, {0, 1000, 1}, &TChartAxis::TitleSize,
           &TChartAxis::SetTitleSize);
    B.Check(
        CBTitleVisible, [this] { return FAxis->Title()->Visible(); },
        [this](bool V) { FAxis->Title()->SetVisible(V); }, NoAxis);

    Flag(CBLabels, &TChartAxis::Labels, &TChartAxis::SetLabels);
    Flag(CBMultiline, &TChartAxis::LabelsMultiLine, &TChartAxis::SetLabelsMultiLine);
    Flag(CBOnAxis, &TChartAxis::LabelsOnAxis, &TChartAxis::SetLabelsOnAxis);
    Flag(CBRoundFirst, &TChartAxis::RoundFirstLabel, &TChartAxis::SetRoundFirstLabel);
    Number(SELabelsSize, UDLabelsSize, {0, 1000, 1}, &TChartAxis::LabelsSize,
           &TChartAxis::SetLabelsSize);
    Number(SELabelsAngle, UDLabelsAngle, {0, 360, 90}, &TChartAxis::LabelsAngle,
           &TChartAxis::SetLabelsAngle);
    Number(SESepar, UDSepar, {0, 100, 10}, &TChartAxis::LabelsSeparation,
           &TChartAxis::SetLabelsSeparation);
    B.Index(
        RGLabelStyle, [this] { return int(FAxis->LabelStyle()); },
        [this](int V) { FAxis->SetLabelStyle(TAxisLabelStyle(V)); }, NoAxis);
    Flag(CBExpo, &TChartAxis::LabelsExponent, &TChartAxis::SetLabelsExponent);
    // Checked only for alDefault; unchecking writes alOpposite.
    B.Check(
        CBLabelAlign, [this] { return FAxis->LabelsAlign() == alDefault; },
        [this](bool V) { FAxis->SetLabelsAlign(V ? alDefault : alOpposite); }, NoAxis);

    Number(SEAxisTickLength, UDAxisTickLength, {0, 1000, 1}, &TChartAxis::TickLength,
           &TChartAxis::SetTickLength);
    Number(SEInnerTicksLength, UDInnerTicksLength, {0, 1000, 1}, &TChartAxis::TickInnerLength,
           &TChartAxis::SetTickInnerLength);
    Flag(CBTickOnLabels, &TChartAxis::TickOnLabelsOnly, &TChartAxis::SetTickOnLabelsOnly);
    Flag(CBGridCentered, &TChartAxis::GridCentered, &TChartAxis::SetGridCentered);
    Number(SEAxisMinorTickLen, UDAxisMinorTickLen, {0, 1000, 1}, &TChartAxis::MinorTickLength,
           &TChartAxis::SetMinorTickLength);
    Number(SEMinorCount, UDMinorCount, {0, 1000, 1}, &TChartAxis::MinorTickCount,
           &TChartAxis::SetMinorTickCount);

    B.Number(
        EPos, UDPos, {-100, 100, 1}, [this] { return RoundedPercent(FAxis->PositionPercent()); },
        [this](int V) { FAxis->SetPositionPercent(V); }, Refreshing);
    // Start and end go through SetStart and SetEnd, which refuse a start at or past the end and an
    // end at or before the start.
    B.Number(
        EStart, UDStart, {0, 100, 1}, [this] { return RoundedPercent(FAxis->StartPosition()); },
        [this](int V) { SetStart(V); }, Refreshing);
    B.Number(
        EEnd, UDEnd, {0, 100, 1}, [this] { return RoundedPercent(FAxis->EndPosition()); },
        [this](int V) { SetEnd(V); }, Refreshing);
    Flag(CBOtherSide, &TChartAxis::OtherSide, &TChartAxis::SetOtherSide);
    Flag(CBHorizAxis, &TChartAxis::Horizontal, &TChartAxis::SetHorizontal);
    // The log base up-down starts at 10 once its binding exists.
    UDLogBase->SetPosition(10);
}

bool TFormTeeAxis::IsCustom() const
{
    // Rows above 4 are custom axes, matching the five standard rows of the axis list.
    return LBAxes->ItemIndex() > 4;
}

void TFormTeeAxis::FillAxisList()
{
    LBAxes->Items()->Clear();
    for (const std::string& Name : AxisListNames(FChart))
        LBAxes->Items()->Add(Name);
    // An axis the chart does not have gives -1, and no row is selected.
    LBAxes->SetItemIndex(ListIndexOfAxis(FChart, FAxis));
}

void TFormTeeAxis::FormShow(TObject*)
{
    if (!FChart || !FAxis)
        return;
    FillAxisList();
    Bindings.ShowControl(CBShow);
    Bindings.ShowControl(CBAxisBeh);
    // Raised before the sheets are switched below, so the page changes do not write into the axis;
    // PageAxisChange lowers it.
    FRefreshing = true;
    PageAxis->SetActivePage(TabScales);
    PageLabels->SetActivePage(TabLabelsStyle);
    PageTitle->SetActivePage(TabTitleStyle);
    PageAxisChange(this);
}

void TFormTeeAxis::PageAxisChange(TObject*)
{
    // With no axis nothing is filled, but the flag raised by the caller or by OnChanging is still
    // lowered.
    if (!FAxis) {
        FRefreshing = false;
        return;
    }
    FRefreshing = true;
    // The pen buttons and the title font editor are relinked on each call, since FAxis may now be
    // a different axis.
    BAxisPen->LinkPen(FAxis->Axis());
    BTickPen->LinkPen(FAxis->Ticks());
    BTickInner->LinkPen(FAxis->TicksInner());
    BAxisGrid->LinkPen(FAxis->Grid());
    BTickMinor->LinkPen(FAxis->MinorTicks());
    BMinorGrid->LinkPen(FAxis->MinorGrid());
    // Raised around the full fill so that the automatic checks' setters, which call RefreshScales,
    // do not run while values are copied in.
    FScalesRefreshing = true;
    Bindings.Show();
    FScalesRefreshing = false;
    RefreshScales();
    RefreshLabels();
    RefreshPosition();
    TitleFontEditor->BindFont(FAxis->Title()->Font());
    BDelete->SetEnabled(IsCustom());
    // Label alignment is offered only for vertical axes that are not the depth axis.
    CBLabelAlign->SetEnabled(!FAxis->Horizontal() && !FAxis->IsDepthAxis());
    FRefreshing = false;
}

void TFormTeeAxis::RefreshScales()
{
    std::string Text;
    const bool DateTime = FAxis->IsDateTimeAxis();
    // Passing true shows a step name when the increment matches a date-time step.
    FormatIncrementText(this, DateTime, true, Text, FAxis->AxisValuesFormat(), FAxis->Increment());
    LAxisIncre->SetCaption(Text);
    const auto LimitText = [&](double Value) {
        // Date-time values of 1 or more show date and time, smaller ones only the time; numbers
        // use the axis' values format, or DefaultValueFormat when it is empty.
        if (DateTime)
            return Value >= 1 ? DateTimeToStr(Value) : TimeToStr(Value);
        const std::string Format = FAxis->AxisValuesFormat();
        return FormatFloat(Format.empty() ? DefaultValueFormat : Format, Value);
    };
    LAxisMax->SetCaption(LimitText(FAxis->Maximum()));
    LAxisMin->SetCaption(LimitText(FAxis->Minimum()));
    FScalesRefreshing = true;
    // Only these three are guarded by FScalesRefreshing, since their setters call back into this
    // method.
    Bindings.ShowControl(CBAutomatic);
    Bindings.ShowControl(CBAutoMax);
    Bindings.ShowControl(CBAutoMin);
    FScalesRefreshing = false;
    Bindings.ShowControl(CBLogarithmic);
    CBLogarithmic->SetEnabled(!FAxis->IsDepthAxis());
    // The log base is editable only while logarithmic is checked and allowed, which excludes the
    // depth axis.
    const bool LogOn = CBLogarithmic->Checked() && CBLogarithmic->Enabled();
    ELogBase->SetEnabled(LogOn);
    UDLogBase->SetEnabled(LogOn);
    Bindings.ShowControl(CBInverted);
    Bindings.ShowControl(CBVisible);
    // A limit button is enabled only when neither Automatic nor that limit's own automatic flag is
    // set; the limit checks are disabled while Automatic is set.
    BAxisMax->SetEnabled(!FAxis->Automatic() && !FAxis->AutomaticMaximum());
    BAxisMin->SetEnabled(!FAxis->Automatic() && !FAxis->AutomaticMinimum());
    CBAutoMax->SetEnabled(!FAxis->Automatic());
    CBAutoMin->SetEnabled(!FAxis->Automatic());
}

void TFormTeeAxis::RefreshLabels()
{
    // The list is rebuilt on each call because the offered formats depend on the axis type and its
    // range.
    CBFormat->Items()->Clear();
    std::string Shown;
    if (FAxis->IsDateTimeAxis()) {
        const double Range = FAxis->Maximum() - FAxis->Minimum();
        for (const std::string& Format : AxisLabelFormats(true, Range))
            CBFormat->Items()->Add(Format);
        LabelAxisFormat->SetCaption("DateTime For&mat:");
        Shown = FAxis->DateTimeFormat();
        // An axis with no date-time format shows the one PickDateTimeFormatForStep chooses for the
        // range.
        if (Shown.empty())
            Shown = PickDateTimeFormatForStep(Range);
    } else {
        AddValueFormats(CBFormat->Items());
        LabelAxisFormat->SetCaption("Values For&mat:");
        Shown = FAxis->AxisValuesFormat();
        if (Shown.empty())
            Shown = DefaultValueFormat;
        // The stored format is localized for display; CBFormatChange delocalizes it before
        // storing.
        Shown = LocalizeNumberFormat(Shown);
    }
    // A format not in the list is added so that the combo text matches an item.
    if (CBFormat->Items()->IndexOf(Shown) < 0)
        CBFormat->Items()->Add(Shown);
    // Saved and restored rather than cleared, because PageAxisChange calls this with FRefreshing
    // already raised and lowers it itself.
    const bool Was = FRefreshing;
    FRefreshing = true;
    CBFormat->SetText(Shown);
    FRefreshing = Was;
    LabelsFontEditor->BindFont(FAxis->LabelsFont());
}

void TFormTeeAxis::RefreshPosition()
{
    // The position percentages don't apply to the depth axis, and side and orientation can be
    // changed only on custom axes.
    const bool Depth = FAxis->IsDepthAxis();
    EPos->SetEnabled(!Depth);
    EStart->SetEnabled(!Depth);
    EEnd->SetEnabled(!Depth);
    CBOtherSide->SetEnabled(IsCustom());
    CBHorizAxis->SetEnabled(IsCustom());
}

void TFormTeeAxis::LBAxesClick(TObject*)
{
    TChartAxis* Chosen = AxisOfListIndex(FChart, LBAxes->ItemIndex());
    // A row outside the list gives nil, and the axis in view stays as it was.
    if (!Chosen)
        return;
    FAxis = Chosen;
    FRefreshing = true;
    PageAxisChange(this);
}

void TFormTeeAxis::SetAutomatic(bool Value)
{
    FAxis->SetAutomatic(Value);
    // Turning Automatic on recalculates the limits; turning it off also clears both limit flags,
    // so the current limits stay fixed.
    if (Value)
        FAxis->RecalcMinMax();
    else {
        FAxis->SetAutomaticMaximum(false);
        FAxis->SetAutomaticMinimum(false);
    }
    RefreshScales();
}

void TFormTeeAxis::SetAutomaticLimit(bool Maximum, bool Value)
{
    if (Maximum)
        FAxis->SetAutomaticMaximum(Value);
    else
        FAxis->SetAutomaticMinimum(Value);
    // The limits are recalculated in both cases, then RefreshScales updates the captions and which
    // buttons are enabled.
    FAxis->RecalcMinMax();
    RefreshScales();
}

void TFormTeeAxis::SetLogarithmic(bool Value)
{
    const auto UpdateLogBase = [this] {
        const bool LogOn = CBLogarithmic->Checked() && CBLogarithmic->Enabled();
        ELogBase->SetEnabled(LogOn);
        UDLogBase->SetEnabled(LogOn);
    };
    try {
        // When the axis refuses logarithmic scale, the axis and the check are set back to linear,
        // the base controls are disabled, and the exception still reaches the caller.
        FAxis->SetLogarithmic(Value);
    } catch (const AxisException&) {
        FAxis->SetLogarithmic(false);
        CBLogarithmic->SetChecked(false);
        UpdateLogBase();
        throw;
    }
    UpdateLogBase();
}

void TFormTeeAxis::SetStart(int Value)
{
    // Example: with the end at 80, typing 85 puts the up-down back at the rounded start and writes
    // nothing; typing 70 sets the start.
    if (Value >= FAxis->EndPosition())
        UDStart->SetPosition(RoundedPercent(FAxis->StartPosition()));
    else
        FAxis->SetStartPosition(Value);
}

void TFormTeeAxis::SetEnd(int Value)
{
    // The mirror of SetStart: an end at or below the start puts the up-down back at the rounded
    // end.
    if (Value <= FAxis->StartPosition())
        UDEnd->SetPosition(RoundedPercent(FAxis->EndPosition()));
    else
        FAxis->SetEndPosition(Value);
}

void TFormTeeAxis::ChangeLimit(bool Maximum)
{
    const auto Dialog = std::make_unique<TAxisMaxMin>(this);
    // Gives captions such as "Maximum Left Axis"; the unique_ptr frees the dialog on every return
    // path.
    Dialog->SetCaption(std::string(Maximum ? "Maximum" : "Minimum") + " " +
                       AxisDisplayName(FChart, FAxis));
    Dialog->IsDateTime = FAxis->IsDateTimeAxis();
    Dialog->Value = Maximum ? FAxis->Maximum() : FAxis->Minimum();
    if (Dialog->ShowModal() != mrOk)
        return;
    // A limit the user set is no longer automatic, so the matching Auto check is cleared.
    if (Maximum) {
        FAxis->SetMaximum(Dialog->Value);
        CBAutoMax->SetChecked(false);
    } else {
        FAxis->SetMinimum(Dialog->Value);
        CBAutoMin->SetChecked(false);
    }
    RefreshScales();
}

void TFormTeeAxis::BAxisMaxClick(TObject*)
{
    ChangeLimit(true);
}

void TFormTeeAxis::BAxisMinClick(TObject*)
{
    ChangeLimit(false);
}

void TFormTeeAxis::BIncreClick(TObject*)
{
    const auto Dialog = std::make_unique<TAxisIncrement>(this);
    Dialog->SetCaption(Format("Desired %s Increment", AxisDisplayName(FChart, FAxis)));
    Dialog->IsDateTime = FAxis->IsDateTimeAxis();
    Dialog->IsExact = FAxis->ExactDateTime();
    Dialog->Increment = FAxis->Increment();
    // Step lets the dialog preselect the date-time step that equals the current increment.
    Dialog->Step = LocateDateTimeStep(FAxis->Increment());
    if (Dialog->ShowModal() != mrOk)
        return;
    // The increment and the exact flag are written back only after OK.
    FAxis->SetIncrement(Dialog->Increment);
    FAxis->SetExactDateTime(Dialog->IsExact);
    RefreshScales();
}

void TFormTeeAxis::CBFormatChange(TObject*)
{
    if (FRefreshing || !FAxis)
        return;
    // Date-time axes store the text as typed; numeric formats are delocalized, the reverse of
    // RefreshLabels.
    if (FAxis->IsDateTimeAxis())
        FAxis->SetDateTimeFormat(CBFormat->Text());
    else
        FAxis->SetAxisValuesFormat(DelocalizeNumberFormat(CBFormat->Text()));
}

void TFormTeeAxis::BAddClick(TObject*)
{
    // The new custom axis becomes the axis in view, and FillAxisList selects its row.
    FAxis = FChart->CustomAxes()->Add();
    FillAxisList();
    FRefreshing = true;
    PageAxisChange(this);
}

void TFormTeeAxis::BDeleteClick(TObject*)
{
    const int Index = LBAxes->ItemIndex();
    // Rows 0 to 4 are the standard axes and are never deleted.
    if (Index <= 4)
        return;
    TChartAxis* Gone = FAxis;
    // FAxis is cleared before the delete, so nothing reaches the deleted axis through it.
    FAxis = nullptr;
    delete Gone;
    LBAxes->Items()->Delete(Index);
    // Selects the row above, and LBAxesClick makes its axis the one in view; deleting row 5
    // selects row 4, the depth axis row.
    LBAxes->SetItemIndex(Index - 1);
    LBAxesClick(this);
}
