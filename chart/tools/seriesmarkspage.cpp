/*
 * Builds and runs the Marks page of a series editor. The page holds a nested page control whose
 * first tab has the marks' style, visibility, clipping, multi-line, spacing, angle and arrow
 * controls. On the first Load, a shape editor is embedded after that tab. Load copies the marks of
 * the series returned by Edited into the controls and binds the shape editor to them. Each handler
 * writes one value back through Target, which is null only while loading. Guarded is checked
 * separately by the all-series, angle and arrow-length handlers.
 */
#include "chart/tools/seriesmarkspage.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeshapeeditor.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/pagecontrol.h"

#include <utility>

namespace {

// The style list's item index is cast straight to TSeriesMarksStyle, so this order must match the
// enum.
const char* const MarkStyles[] = {
    "Value",           "Percent",       "Label",         "Label and Percent",
    "Label and Value", "Legend",        "Percent Total", "Label && Percent Total",
    "X value",         "X and Y values"};

// The Multi line box is enabled only for styles that combine two parts, such as label and value,
// or X and Y.
bool AllowsMultiLine(TSeriesMarksStyle Style)
{
    return Style == smsLabelPercent || Style == smsLabelValue || Style == smsPercentTotal ||
           Style == smsLabelPercentTotal || Style == smsXY;
}

} // namespace

TSeriesMarksPage::TSeriesMarksPage(TComponent* Owner, TTabSheet* Sheet,
                                   std::function<TChartSeries*()> AEdited,
                                   std::function<bool()> AGuarded)
    : Edited(std::move(AEdited)), Guarded(std::move(AGuarded))
{
    PageControlMarks = NewControl<TPageControl>(Owner, Sheet, "PageControlMarks", 0, 0, 390, 220);
    PageControlMarks->SetAlign(alClient);
    TabSheet1 = new TTabSheet(Owner);
    TabSheet1->SetName("TabSheet1");
    TabSheet1->SetPageControl(PageControlMarks);
    TabSheet1->SetCaption("Style");
    CBMarksVisible =
        NewControl<TCheckBox>(Owner, TabSheet1, "CBMarksVisible", 8, 6, 120, 17, "&Visible");
    CBAllVisible = NewControl<TCheckBox>(Owner, TabSheet1, "CBAllVisible", 8, 26, 140, 17,
                                         "All Series Visi&ble");
    CBMarkClip = NewControl<TCheckBox>(Owner, TabSheet1, "CBMarkClip", 8, 46, 120, 17, "Cl&ipped");
    CBMultiLine =
        NewControl<TCheckBox>(Owner, TabSheet1, "CBMultiLine", 8, 66, 120, 17, "&Multi line");
    RGMarkStyle = NewControl<TComboBox>(Owner, TabSheet1, "RGMarkStyle", 200, 4, 150, 21);
    RGMarkStyle->SetStyle(csDropDownList);
    for (const char* Style : MarkStyles)
        RGMarkStyle->Items()->Add(Style);
    NewLabelFor(Owner, TabSheet1, "LabelMarkStyle", 160, 8, "&Style:", RGMarkStyle);
    // Every style shows whole; the list has the room at the page's right.
    if (const int Grow = ComboWidthWanting(RGMarkStyle); Grow > 0)
        RGMarkStyle->SetWidth(RGMarkStyle->Width() + Grow);
    EMarksEvery = NewControl<TEdit>(Owner, TabSheet1, "EMarksEvery", 240, 32, 40, 21, "1");
    UDEvery = NewUpDownFor(Owner, "UDEvery", EMarksEvery, 1, 5000, 1, false, 1);
    NewLabelFor(Owner, TabSheet1, "LabelEvery", 160, 36, "Draw &every:", EMarksEvery);
    SEMarksAngle = NewControl<TEdit>(Owner, TabSheet1, "SEMarksAngle", 240, 60, 40, 21, "0");
    UDMarksAngle = NewUpDownFor(Owner, "UDMarksAngle", SEMarksAngle, 0, 360, 5, true);
    NewLabelFor(Owner, TabSheet1, "LabelAngle", 160, 64, "&Angle:", SEMarksAngle);
    auto* GB3 = NewControl<TGroupBox>(Owner, TabSheet1, "GB3", 8, 92, 280, 50, "Arrows");
    BMarkLinCol = NewControl<TButtonPen>(Owner, GB3, "BMarkLinCol", 8, 16, 80, 25, "&Color...");
    SEArrowLength = NewControl<TEdit>(Owner, GB3, "SEArrowLength", 160, 18, 44, 21, "0");
    UDArrowsLength = NewUpDownFor(Owner, "UDArrowsLength", SEArrowLength, -1000, 1000);
    NewLabelFor(Owner, GB3, "LabelArrowLength", 110, 22, "&Length:", SEArrowLength);

    RGMarkStyle->OnChange = [this](TObject* S) { RGMarkStyleChange(S); };
    CBMarksVisible->OnClick = [this](TObject* S) { CBMarksVisibleClick(S); };
    CBAllVisible->OnClick = [this](TObject* S) { CBAllVisibleClick(S); };
    CBMarkClip->OnClick = [this](TObject* S) { CBMarkClipClick(S); };
    CBMultiLine->OnClick = [this](TObject* S) { CBMultiLineClick(S); };
    EMarksEvery->OnChange = [this](TObject* S) { EMarksEveryChange(S); };
    SEMarksAngle->OnChange = [this](TObject* S) { SEMarksAngleChange(S); };
    SEArrowLength->OnChange = [this](TObject* S) { SEArrowLengthChange(S); };
}

TChartSeries* TSeriesMarksPage::Target() const
{
    // Unlike the General page, Target here ignores Guarded; the handlers that must respect Guarded
    // check it themselves.
    return Loading ? nullptr : Edited();
}

void TSeriesMarksPage::Load()
{
    TChartSeries* Series = Edited();
    if (Series == nullptr)
        return;
    // The shape editor is created once and kept across loads; each later load only rebinds it to
    // the current series' marks.
    if (FShapeEditor == nullptr)
        FShapeEditor = EmbedShapeEditor(PageControlMarks, nullptr);
    Loading = true;
    TSeriesMarks* Marks = Series->Marks();
    RGMarkStyle->SetItemIndex(static_cast<int>(Marks->Style()));
    UDArrowsLength->SetPosition(Marks->ArrowLength());
    UDMarksAngle->SetPosition(Marks->Angle());
    CBMarkClip->SetChecked(Marks->Clip());
    UDEvery->SetPosition(Marks->DrawEvery());
    CBMultiLine->SetChecked(Marks->MultiLine());
    CBMarksVisible->SetChecked(Marks->Visible());
    BMarkLinCol->LinkPen(Marks->Arrow());
    // The All box is ticked only when every series in the chart shows its marks. A series with no
    // chart leaves it ticked.
    bool All = true;
    if (TCustomAxisPanel* Chart = Series->ParentChart())
        for (int I = 0; I < Chart->SeriesCount(); ++I)
            All = All && Chart->Series(I)->Marks()->Visible();
    CBAllVisible->SetChecked(All);
    // Runs while Loading is set, so the Multi line box is enabled or disabled to match the loaded
    // style.
    ApplyMultiLineRule();
    FShapeEditor->BindShape(Marks);
    Loading = false;
}

void TSeriesMarksPage::ApplyMultiLineRule()
{
    const int Index = RGMarkStyle->ItemIndex();
    CBMultiLine->SetEnabled(Index >= 0 && AllowsMultiLine(static_cast<TSeriesMarksStyle>(Index)));
}

void TSeriesMarksPage::RGMarkStyleChange(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->Marks()->SetStyle(static_cast<TSeriesMarksStyle>(RGMarkStyle->ItemIndex()));
    // Runs even when nothing is written, keeping the Multi line box's enabled state in step with
    // the selected style.
    ApplyMultiLineRule();
}

void TSeriesMarksPage::CBMarksVisibleClick(TObject*)
{
    TChartSeries* Series = Target();
    if (Series == nullptr)
        return;
    Series->Marks()->SetVisible(CBMarksVisible->Checked());
    // Only the tick follows; the other series keep their marks.
    Loading = true;
    CBAllVisible->SetChecked(CBMarksVisible->Checked());
    Loading = false;
}

void TSeriesMarksPage::CBAllVisibleClick(TObject*)
{
    TChartSeries* Series = Target();
    // Only this handler, the angle handler and the arrow-length handler also refuse to write while
    // Guarded answers true.
    if (Series == nullptr || Guarded())
        return;
    if (TCustomAxisPanel* Chart = Series->ParentChart())
        for (int I = 0; I < Chart->SeriesCount(); ++I)
            Chart->Series(I)->Marks()->SetVisible(CBAllVisible->Checked());
    // Mirrors the new state into this series' own box without letting its click handler write a
    // second time.
    Loading = true;
    CBMarksVisible->SetChecked(CBAllVisible->Checked());
    Loading = false;
}

void TSeriesMarksPage::CBMarkClipClick(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->Marks()->SetClip(CBMarkClip->Checked());
}

void TSeriesMarksPage::CBMultiLineClick(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->Marks()->SetMultiLine(CBMultiLine->Checked());
}

void TSeriesMarksPage::EMarksEveryChange(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->Marks()->SetDrawEvery(UDEvery->Position());
}

void TSeriesMarksPage::SEMarksAngleChange(TObject*)
{
    // The angle up-down runs from 0 to 360 and the arrow length from -1000 to 1000; each is
    // written only when the page is neither loading nor guarded.
    if (TChartSeries* Series = Target(); Series != nullptr && !Guarded())
        Series->Marks()->SetAngle(UDMarksAngle->Position());
}

void TSeriesMarksPage::SEArrowLengthChange(TObject*)
{
    if (TChartSeries* Series = Target(); Series != nullptr && !Guarded())
        Series->Marks()->SetArrowLength(UDArrowsLength->Position());
}
