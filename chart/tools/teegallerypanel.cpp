/*
 * Lays out a grid of small preview charts, one for each registered series type on the requested
 * gallery page, and tracks which one is selected. LoadPage clears the grid, recomputes the cell
 * size and creates a chart for each matching type. Each chart's click, focus and double-click feed
 * SelectChart and ChooseChart, which raise OnChangeChart and OnSelectedChart. Freed charts leave
 * FCharts through Notification, and the sub-gallery form is tracked the same way.
 */
#include "chart/tools/teegallerypanel.h"

#include "chart/core/basicseriestypes.h"
#include "chart/core/lineseries.h"
#include "chart/core/seriesfactory.h"
#include "chart/core/teecontrolutils.h"
#include "chart/core/teefunction.h"
#include "chart/tools/gallerylooks.h"
#include "chart/tools/gallerysubpopup.h"
#include "platform/forms/form.h"
#include "platform/forms/messagemap.h"
#include "platform/rtl/classregistry.h"

#include <algorithm>

void InitTeeGalleryPanel()
{
    // The function-local static makes the registration run once, however often this is called.
    static const bool Done = (RegisterBasicSeriesTypes(), true);
    (void)Done;
}

namespace {
// Runs during this unit's static initialization; the constructor also calls InitTeeGalleryPanel,
// so the types are registered even when a panel is built before this initializer has run.
const bool UnitStarted = (InitTeeGalleryPanel(), true);
} // namespace

int TChartList::IndexOf(const TGalleryChart* Chart) const
{
    const auto It = std::find(FItems.begin(), FItems.end(), Chart);
    // -1 for a chart that is not in the list, nullptr included.
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TChartList::Remove(const TGalleryChart* Chart)
{
    // Removes every occurrence; nothing happens when the chart is absent.
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Chart), FItems.end());
}

void TChartList::Clear()
{
    // Each chart leaves the list as it goes (the panel hears of it), so take them first.
    std::vector<TGalleryChart*> Items;
    Items.swap(FItems);
    for (TGalleryChart* Chart : Items)
        delete Chart;
}

TChartGalleryPanel::TChartGalleryPanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner)
{
    (void)UnitStarted;
    InitTeeGalleryPanel();
}

TChartGalleryPanel::~TChartGalleryPanel()
{
    delete FSubForm;
    FSubForm = nullptr;
    ClearCharts();
}

int TChartGalleryPanel::Border() const
{
    return BevelWidth() + BorderWidth();
}

void TChartGalleryPanel::SetNumRows(int Value)
{
    FNumRows = Value;
    LayoutCharts();
}

void TChartGalleryPanel::SetNumCols(int Value)
{
    FNumCols = Value;
    LayoutCharts();
}

void TChartGalleryPanel::SetView3D(bool Value)
{
    // An unchanged value returns early; otherwise only each chart's first series gets the flag,
    // and the margins are recomputed.
    if (FView3D == Value)
        return;
    FView3D = Value;
    for (int I = 0; I < FCharts.Count(); ++I) {
        TGalleryChart* Chart = FCharts.Items(I);
        if (Chart->SeriesCount() > 0)
            Chart->Series(0)->SetChartView3D(Value);
        SetGalleryMargins(Chart);
    }
}

void TChartGalleryPanel::CalcCellSize()
{
    // The cell size depends on the panel size, the border and the grid; LayoutCharts and LoadPage
    // recompute it before they place charts.
    FCell = GalleryCellSize(Width(), Height(), Border(), FNumRows, FNumCols);
}

void TChartGalleryPanel::PlaceChart(TGalleryChart* Chart, int Offset)
{
    TRect R;
    // When GalleryChartBounds refuses, the chart keeps its old bounds.
    if (!GalleryChartBounds(FCharts.IndexOf(Chart), FCell, Width(), Height(), Border(), FNumRows,
                            FNumCols, Offset, R))
        return;
    Chart->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    UpdateGalleryAxisLabels(Chart);
}

void TChartGalleryPanel::LayoutCharts()
{
    CalcCellSize();
    for (int I = 0; I < FCharts.Count(); ++I)
        PlaceChart(FCharts.Items(I), 0);
}

void TChartGalleryPanel::Resize()
{
    TCustomPanelNoCaption::Resize();
    LayoutCharts();
}

TGalleryChart* TChartGalleryPanel::CreateGalleryChart(const TTeeSeriesType& Entry)
{
    // An entry without a series class previews as line series that carry its function.
    const TMetaClass* SeriesClass =
        Entry.SeriesClass != nullptr ? Entry.SeriesClass : TMetaClass::Of<TLineSeries>();
    auto* Chart = new TGalleryChart(this);
    // The chart is added to FCharts before PlaceChart, which needs its index to find its cell.
    FCharts.Add(Chart);
    Chart->Title()->Text()->Clear();
    Chart->Title()->Text()->Add(Entry.Description);
    Chart->SetParent(this);
    Chart->SetName(MakeUniqueComponentName(this, "TeeGalleryChart"));
    PlaceChart(Chart, 0);
    // A NumGallerySeries of 0 or less still makes one series, which the Series(0) calls below rely
    // on.
    const int Count = std::max(1, Entry.NumGallerySeries);
    for (int I = 0; I < Count; ++I)
        MakeSeriesOfClass(nullptr, Chart, SeriesClass, Entry.FunctionClass);
    // With CheckSeries set and a reference series present, a type whose first series cannot be a
    // source of that series is shown disabled and gets no mouse or focus handlers.
    const bool Disabled = CheckSeries && FReferenceSeries != nullptr &&
                          !Chart->Series(0)->IsValidSourceOf(FReferenceSeries);
    SetSelectableLook(Chart, !Disabled);
    if (!Disabled) {
        Chart->OnClick = [this](TObject* Sender) {
            if (auto* C = dynamic_cast<TGalleryChart*>(Sender))
                SelectChart(C);
        };
        // Gaining focus selects the chart just as a click does; SelectChart guards against the
        // re-entry this causes.
        Chart->OnEnter = Chart->OnClick;
        Chart->OnDblClick = [this](TObject* Sender) {
            ChooseChart(dynamic_cast<TGalleryChart*>(Sender));
        };
    }
    Chart->Series(0)->SetChartView3D(FView3D);
    for (int I = 0; I < Chart->SeriesCount(); ++I)
        Chart->Series(I)->PrepareForGallery(!Disabled);
    SetGalleryMargins(Chart);
    UpdateGalleryAxisLabels(Chart);
    return Chart;
}

bool TChartGalleryPanel::TypeMatches(const TTeeSeriesType& Entry) const
{
    // FunctionsMode shows only function entries; otherwise only entries without a function are
    // shown.
    return FunctionsMode ? Entry.FunctionClass != nullptr : Entry.FunctionClass == nullptr;
}

void TChartGalleryPanel::ClearCharts()
{
    // Cleared first, so no stale pointer survives while the charts are freed.
    FSelectedChart = nullptr;
    FCharts.Clear();
}

void TChartGalleryPanel::LoadPage(const std::string& PageName)
{
    ClearCharts();
    CalcCellSize();
    const TTeeSeriesTypes& Types = TeeSeriesTypes();
    for (int I = 0; I < Types.Count(); ++I) {
        const TTeeSeriesType* Entry = Types.Items(I);
        if (Entry->GalleryPage == PageName && TypeMatches(*Entry))
            CreateGalleryChart(*Entry);
    }
    SelectInitialChart();
}

void TChartGalleryPanel::SelectInitialChart()
{
    // Picks the first chart whose first series has the reference series' class and no function;
    // otherwise HighlightSelected falls back to the first chart.
    FSelectedChart = nullptr;
    if (FReferenceSeries != nullptr)
        for (int I = 0; I < FCharts.Count(); ++I) {
            TGalleryChart* Chart = FCharts.Items(I);
            TChartSeries* First = Chart->Series(0);
            if (First->ClassType() == FReferenceSeries->ClassType() &&
                First->FunctionType() == nullptr) {
                FSelectedChart = Chart;
                break;
            }
        }
    HighlightSelected();
}

void TChartGalleryPanel::HighlightSelected()
{
    // The fallback takes the first chart, even a disabled one; with no charts nothing is
    // highlighted and OnChangeChart is not raised.
    if (FSelectedChart == nullptr && FCharts.Count() > 0)
        FSelectedChart = FCharts.Items(0);
    if (FSelectedChart == nullptr)
        return;
    SetHighlightLook(FSelectedChart, FView3D);
    if (OnChangeChart)
        OnChangeChart(this);
}

void TChartGalleryPanel::SelectChart(TGalleryChart* Chart)
{
    // Taking the focus selects again through OnEnter: that inner call has nothing to add, and
    // must not open the sub-gallery a second time.
    if (FSelecting)
        return;
    FSelecting = true;
    FSelectedChart = Chart;
    HighlightSelected();
    // The chosen chart was highlighted by HighlightSelected; every other chart is reset to the
    // plain look.
    for (int I = 0; I < FCharts.Count(); ++I)
        if (FCharts.Items(I) != FSelectedChart)
            SetPlainLook(FCharts.Items(I), FView3D);
    FSelecting = false;
    // Once the guard is lifted, selecting while the cursor is over the chart's sub-gallery marker
    // opens the sub-gallery.
    if (FDisplaySub && Chart != nullptr &&
        InSubGalleryMarker(GetCursorClientPos(Chart), Chart->Height()))
        ShowSubGallery();
}

void TChartGalleryPanel::ChooseChart(TGalleryChart* Chart)
{
    // The selection changes without any highlighting, and OnSelectedChart reports it.
    FSelectedChart = Chart;
    if (OnSelectedChart)
        OnSelectedChart(this);
}

bool TChartGalleryPanel::GetSelectedType(TChartSeriesClass& SeriesClass,
                                         TTeeFunctionClass& FunctionClass, int& SubStyle) const
{
    // Returns false with no selection or with a chart that has no series, leaving the outputs
    // untouched; SubStyle comes from the chart's Tag.
    if (FSelectedChart == nullptr || FSelectedChart->SeriesCount() == 0)
        return false;
    TChartSeries* First = FSelectedChart->Series(0);
    SeriesClass = First->ClassType();
    FunctionClass = First->FunctionType() != nullptr ? First->FunctionType()->ClassType() : nullptr;
    SubStyle = static_cast<int>(FSelectedChart->Tag());
    return true;
}

void TChartGalleryPanel::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomPanelNoCaption::KeyDown(Key, Shift);
    // The starting cell comes from the selected chart's index, which is -1 when nothing is
    // selected.
    const TGalleryCell From = GalleryChartCell(FCharts.IndexOf(FSelectedChart), FNumCols);
    const TGalleryKeyResult Result =
        GalleryKeyTarget(From, Key, Shift.Contains(ssAlt), FDisplaySub, FNumRows, FNumCols);
    switch (Result.Action) {
    case TGalleryKey::Choose:
        ChooseChart(FSelectedChart);
        break;
    case TGalleryKey::SubGallery:
        ShowSubGallery();
        break;
    case TGalleryKey::Move: {
        const int Index = GalleryIndexAt(Result.Target, FNumCols, FCharts.Count());
        // Moves only onto an existing chart that is selectable.
        if (Index >= 0 && FCharts.Items(Index)->Selectable())
            SelectChart(FCharts.Items(Index));
        break;
    }
    case TGalleryKey::None:
        break;
    }
}

void TChartGalleryPanel::ShowSubGallery()
{
    RunSubGallery(this);
}

void TChartGalleryPanel::FillSubGallery(TChartGalleryPanel* Sub, TChartSeriesClass SeriesClass)
{
    FillSubGalleryPanel(Sub, SeriesClass);
}

void TChartGalleryPanel::SubChartChosen(TObject* Sender)
{
    ApplyChosenSubStyle(this, dynamic_cast<TChartGalleryPanel*>(Sender));
}

void TChartGalleryPanel::SetSubGallery(TForm* Form, TChartGalleryPanel* Panel)
{
    FSubForm = Form;
    FSubPanel = Panel;
    // FreeNotification lets Notification clear both pointers when the form is freed elsewhere.
    if (Form != nullptr)
        Form->FreeNotification(this);
}

void TChartGalleryPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomPanelNoCaption::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Any gallery chart being freed leaves FCharts and the selection; TChartList::Clear relies on
    // this while it deletes the charts.
    if (auto* Chart = dynamic_cast<TGalleryChart*>(AComponent)) {
        FCharts.Remove(Chart);
        if (FSelectedChart == Chart)
            FSelectedChart = nullptr;
    }
    if (AComponent == FSubForm) {
        FSubForm = nullptr;
        FSubPanel = nullptr;
    }
}

void TChartGalleryPanel::WMGetDlgCode(TMessage& Message)
{
    // Asks for the arrow keys, so that KeyDown gets them instead of the dialog's own navigation.
    Message.Result = DLGC_WANTARROWS;
}

const TMessageMap& TChartGalleryPanel::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TChartGalleryPanel::WMGetDlgCode>(WM_GETDLGCODE),
    });
    // Messages without a handler here go on to the base class's map.
    static constexpr TMessageMap Map{Handlers, &TCustomPanelNoCaption::ClassMessageMap};
    return Map;
}
