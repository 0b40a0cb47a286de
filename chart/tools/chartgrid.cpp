// chart/tools/chartgrid.cpp: TCustomChartGrid.
#include "chart/tools/chartgrid.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/seriessymbol.h"
#include "chart/tools/chartgridcells.h"
#include "chart/tools/chartgridnavigator.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/input.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>

namespace {

void PublishChartGrid()
{
    // The lambda runs once, on the first grid constructed; later constructors only read Done.
    static const bool Done = [] {
        using G = TCustomChartGrid;
        TPublished<G>()
            .Property("Chart", &G::Chart, &G::SetChart)
            .Property("Series", &G::Series, &G::SetSeries)
            .Property("ShowLabels", &G::ShowLabels, &G::SetShowLabels)
            .Default(true);
        RegisterClass<TChartGrid>();
        return true;
    }();
    (void)Done;
}

} // namespace

TCustomChartGrid::TCustomChartGrid(TComponent* AOwner) : TCustomGrid(AOwner)
{
    PublishChartGrid();
    SetGridLineWidth(1);
    // Column 0 is the index column; FitColumns also keeps it at least 30 pixels wide.
    SetColWidths(0, 30);
    SetDefaultRowHeight(16);
    // The one fixed column is the index column, which SelectCell also refuses.
    SetFixedCols(1);
    SetRowHeights(0, 20);
    SetOptions(TGridOptions{goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSizing,
                            goColSizing, goEditing, goTabs, goThumbTracking});
    // With neither chart nor series this gives the empty layout: one column and two rows.
    RecalcDimensions();
}

TCustomChartGrid::~TCustomChartGrid()
{
    // Leaves the chart's listener list; SetChart skips relayout and repaint when the component
    // state holds csDestroying.
    SetChart(nullptr);
}

void TCustomChartGrid::Loaded()
{
    TCustomGrid::Loaded();
    // Row 0 is set back to 20 after the inherited load, so the header keeps that height whatever
    // was loaded.
    SetRowHeights(0, 20);
}

void TCustomChartGrid::SetNavigator(TChartGridNavigator* Value)
{
    FNavigator = Value;
}

std::vector<TChartSeries*> TCustomChartGrid::ShownSeries() const
{
    std::vector<TChartSeries*> Out;
    // A single series takes precedence over Chart; SetSeries also clears Chart when given a
    // series.
    if (TChartSeries* S = FSeries) {
        Out.push_back(S);
    } else if (TCustomChart* C = FChart) {
        for (int i = 0; i < C->SeriesCount(); ++i)
            Out.push_back(C->Series(i));
    }
    return Out;
}

void TCustomChartGrid::NotifyChange()
{
    if (OnChange)
        OnChange(this);
}

void TCustomChartGrid::RecalcDimensions()
{
    // Neither source: one index column and the default two rows, a header row and one empty body
    // row.
    if (FSeries.Get() == nullptr && FChart.Get() == nullptr) {
        FLayout = TChartGridLayout{};
        FLayout.Columns.resize(1);
    } else {
        FLayout = LayoutChartGrid(ShownSeries(), FShowLabels);
    }
    // Counts follow the layout, so a grid column number indexes FLayout.Columns directly.
    SetColCount(static_cast<int>(FLayout.Columns.size()));
    SetRowCount(FLayout.RowCount);
    // Widths are fitted after the counts change, because FitColumns walks ColCount and RowCount.
    FitColumns();
    NotifyChange();
}

// Each column as wide as its heading and its values as DrawCell puts them: texts 2 pixels in
// from either side, a value heading past the series' symbol; no column narrower than the index
// column's 30 pixels or the others' default.
void TCustomChartGrid::FitColumns()
{
    if (FSeries.Get() == nullptr && FChart.Get() == nullptr)
        return;
    TCanvas Measure;
    Measure.SetFont(Font());
    for (int Col = 0; Col < ColCount(); ++Col) {
        const TChartGridColumn& Column = FLayout.Columns[std::size_t(Col)];
        int Need = 0;
        if (Column.Kind == TChartGridColumn::ckValue) {
            // In single-series mode each value heading shows its list name; with a chart only a
            // series' first column carries its name, e.g. a 60 pixel name needs 18 + 60 + 2 = 80.
            if (FSeries.Get() != nullptr)
                Need = 18 + Measure.TextWidth(Column.List->Name()) + 2;
            else if (Column.FirstOfSeries)
                Need = 18 + Measure.TextWidth(FChart->SeriesDisplayName(Column.Series)) + 2;
        }
        for (int Row = 0; Row < RowCount(); ++Row) {
            // Value headings were measured above; index and label headings are measured as
            // ordinary text.
            if (Row == 0 && Column.Kind == TChartGridColumn::ckValue)
                continue;
            // A cell text 40 pixels wide needs 2 + 40 + 2 = 44.
            Need = std::max(Need, 2 + Measure.TextWidth(CellText(Col, Row)) + 2);
        }
        SetColWidths(Col, std::max(Need, Col == 0 ? 30 : DefaultColWidth()));
    }
}

void TCustomChartGrid::SetChart(TCustomChart* Value)
{
    FChart.Set(Value);
    // FChart.Set has already run, so the listener list is updated even while destroying; only
    // relayout and repaint are skipped.
    if (ComponentState().Contains(csDestroying))
        return;
    RecalcDimensions();
    // Focus goes to column 1, the first selectable column, or to column 0 when only the index
    // column exists.
    SetCol(std::min(ColCount() - 1, 1));
    Invalidate();
}

void TCustomChartGrid::SetSeries(TChartSeries* Value)
{
    FSeries = Value;
    // A series replaces the chart: Chart is cleared and its listener left, so ShownSeries returns
    // only this series.
    if (Value != nullptr)
        FChart.Set(nullptr);
    if (ComponentState().Contains(csDestroying))
        return;
    RecalcDimensions();
    SetCol(std::min(ColCount() - 1, 1));
    Invalidate();
}

void TCustomChartGrid::SetShowLabels(bool Value)
{
    FShowLabels = Value;
    // Adds or removes the label column, which shifts every value column by one.
    RecalcDimensions();
}

bool TCustomChartGrid::HasPoints() const
{
    for (const TChartSeries* S : ShownSeries())
        if (S->Count() > 0)
            return true;
    return false;
}

std::string TCustomChartGrid::CellText(int ACol, int ARow) const
{
    // SeriesMode is true when a single series is shown; label cells then read only that series.
    return ChartGridCellText(FLayout, ShownSeries(), FSeries.Get() != nullptr, ACol, ARow);
}

TChartSeries* TCustomChartGrid::ColumnSeries(int ACol) const
{
    if (ACol < 0 || ACol >= static_cast<int>(FLayout.Columns.size()))
        return nullptr;
    return FLayout.Columns[static_cast<std::size_t>(ACol)].Series;
}

void TCustomChartGrid::ReceiveChartEvent(TTeeEvent* Event)
{
    if (ComponentState().Contains(csDestroying))
        return;
    auto* SeriesEvent = dynamic_cast<TTeeSeriesEvent*>(Event);
    if (SeriesEvent == nullptr)
        return;
    // Title, colour and active changes only alter what is painted, so a repaint suffices; any
    // other series event may change point counts or value lists and rebuilds the layout.
    switch (SeriesEvent->Event) {
    case TTeeSeriesEvent::seChangeTitle:
    case TTeeSeriesEvent::seChangeColor:
    case TTeeSeriesEvent::seChangeActive:
        Invalidate();
        break;
    default:
        RecalcDimensions();
        break;
    }
}

void TCustomChartGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    if (FSeries.Get() == nullptr && FChart.Get() == nullptr) {
        TCustomGrid::DrawCell(ACol, ARow, ARect, AState);
        return;
    }
    TCanvas* C = Canvas();
    // The index column's background takes the fixed colour before its text is drawn.
    if (ACol == 0) {
        C->Brush()->SetColor(FixedColor());
        C->FillRect(ARect);
    }
    const bool Header = ARow == 0 && ACol > 0;
    // Column is null for a column beyond the layout; such cells take the right-aligned path, where
    // CellText returns empty.
    const TChartGridColumn* Column = ACol < static_cast<int>(FLayout.Columns.size())
                                         ? &FLayout.Columns[std::size_t(ACol)]
                                         : nullptr;
    // Value headings are painted here because CellText returns empty for them.
    if (Header && Column != nullptr && Column->Kind == TChartGridColumn::ckValue) {
        if (FSeries.Get() != nullptr) {
            C->TextOut(ARect.Left + 18, ARect.Top + 4, Column->List->Name());
        } else if (Column->FirstOfSeries) {
            // The symbol fills the 12 pixel box from 4 to 16; the name starts at 18, the offset
            // FitColumns counts.
            PaintSeriesSymbolOnCanvas(
                Column->Series, C,
                TRect{ARect.Left + 4, ARect.Top + 4, ARect.Left + 16, ARect.Top + 16});
            // A clear brush draws the name without a filled background; solid is restored for
            // later cells.
            C->Brush()->SetStyle(bsClear);
            C->TextOut(ARect.Left + 18, ARect.Top + 4, FChart->SeriesDisplayName(Column->Series));
            C->Brush()->SetStyle(bsSolid);
        }
        return;
    }
    const std::string Text = CellText(ACol, ARow);
    // Labels are left-aligned 2 pixels in; other texts end 2 pixels before the right edge, e.g. a
    // 40 pixel text in a cell with Right 100 starts at 58.
    if (Column != nullptr && Column->Kind == TChartGridColumn::ckLabel)
        C->TextOut(ARect.Left + 2, ARect.Top + 2, Text);
    else
        C->TextOut(ARect.Right - 2 - C->TextWidth(Text), ARect.Top + 2, Text);
}

bool TCustomChartGrid::SelectCell(int ACol, int ARow)
{
    // The index column is never selectable; OnSelectCell may then veto before the inherited check
    // runs.
    if (ACol == 0)
        return false;
    bool CanSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, CanSelect, ARow);
    return CanSelect && TCustomGrid::SelectCell(ACol, ARow);
}

std::string TCustomChartGrid::GetEditText(int ACol, int ARow)
{
    // A null or missing point edits as empty text; FStartedOnNull and FSavedText are what
    // EndEdit(true) writes back.
    FStartedOnNull = ChartGridCellIsNull(FLayout, ACol, ARow);
    FSavedText = FStartedOnNull ? std::string() : CellText(ACol, ARow);
    return FSavedText;
}

void TCustomChartGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    TCustomGrid::SetEditText(ACol, ARow, Value);
    const std::vector<TChartSeries*> Shown = ShownSeries();
    if (Shown.empty())
        return;
    // Only a change that reached a series refits the columns and repaints.
    if (ChartGridSetCellText(FLayout, Shown, ACol, ARow, Value)) {
        FitColumns();
        // Single-series mode repaints through the series, chart mode invalidates the chart.
        if (TChartSeries* S = FSeries)
            S->RepaintChart();
        else if (TCustomChart* C = FChart)
            C->Invalidate();
    }
}

bool TCustomChartGrid::CanEditModify()
{
    // The navigator's buttons are refreshed whenever the grid asks whether the editor may open.
    UpdateNavigator();
    return TCustomGrid::CanEditModify();
}

void TCustomChartGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomGrid::MouseDown(Button, Shift, X, Y);
    UpdateNavigator();
}

void TCustomChartGrid::UpdateNavigator()
{
    if (TChartGridNavigator* N = FNavigator)
        N->EnableButtons();
}

void TCustomChartGrid::StartEdit()
{
    // Editing needs goEditing, no editor already open and a column other than the index column.
    if (!Options().Contains(goEditing) || EditorMode() || Col() == 0)
        return;
    TChartSeries* S = ColumnSeries(Col());
    // Only value columns have a series, and series fed from a DataSource are not edited here.
    if (S == nullptr || S->DataSource() != nullptr)
        return;
    SetEditorMode(true);
    // Opening the editor read the cell through GetEditText; the state is set here again so
    // that it holds however the editor was opened.
    FStartedOnNull = ChartGridCellIsNull(FLayout, Col(), Row());
    FSavedText = FStartedOnNull ? std::string() : CellText(Col(), Row());
    NotifyChange();
}

void TCustomChartGrid::EndEdit(bool Restore)
{
    if (!EditorMode())
        return;
    SetEditorMode(false);
    // Only a cell that started with a value is written back; one that started null keeps what the
    // edit wrote.
    if (Restore && !FStartedOnNull)
        SetEditText(Col(), Row(), FSavedText);
    Invalidate();
    NotifyChange();
}

void TCustomChartGrid::AppendRow()
{
    // Each shown series gets a null point at its end; HadPoints ends as the check on the last
    // series in the loop.
    bool HadPoints = false;
    for (TChartSeries* S : ShownSeries()) {
        HadPoints = S->Count() > 0;
        S->AddNullPoint(S->Count(), 0);
    }
    // With no points the layout already has one empty body row, which now shows the new point, so
    // the count stays at 2.
    if (HadPoints)
        SetRowCount(RowCount() + 1);
    SetRow(RowCount() - 1);
}

void TCustomChartGrid::DeleteRow()
{
    // Row 1 is point 0.
    const int Point = Row() - 1;
    const std::vector<TChartSeries*> Shown = ShownSeries();
    for (std::size_t i = 0; i < Shown.size(); ++i) {
        TChartSeries* S = Shown[i];
        // Series shorter than the row are skipped.
        if (Point < 0 || Point >= S->Count())
            continue;
        // The column shown decides: X values 0, 1, 2... stay that way without the point.
        const bool Positions =
            i < FLayout.PositionColumns.size() ? FLayout.PositionColumns[i] : true;
        S->DeletePoint(Point);
        if (!Positions && S->PositionValues() != nullptr)
            S->PositionValues()->FillWithIndexes();
    }
    // Fewer than 3 rows means header plus one body row, which stays; otherwise one row goes, e.g.
    // 5 rows become 4.
    if (RowCount() < 3) {
        Invalidate();
        NotifyChange();
    } else {
        SetRowCount(RowCount() - 1);
    }
}

void TCustomChartGrid::KeyDown(Word& Key, TShiftState Shift)
{
    // Ctrl combinations go straight to the inherited handling.
    if (Shift.Contains(ssCtrl)) {
        TCustomGrid::KeyDown(Key, Shift);
        return;
    }
    switch (Key) {
    case VK_ESCAPE:
        EndEdit(true);
        return;
    case VK_UP: {
        TChartSeries* S = ColumnSeries(Col());
        const int Point = Row() - 1;
        // Up from the last row removes that row's point when it is null and unlabelled, taking
        // back an empty row added with Down.
        if (Row() == RowCount() - 1 && S != nullptr && Point >= 0 && Point < S->Count() &&
            S->IsNull(Point) && S->PointLabel(Point).empty()) {
            SetRowCount(RowCount() - 1);
            S->DeletePoint(Point);
            return;
        }
        break;
    }
    case VK_DOWN: {
        TChartSeries* S = ColumnSeries(Col());
        // Down from the last row appends a null point to the focused column's series and a row for
        // it.
        if (Row() == RowCount() - 1 && S != nullptr) {
            S->AddNullValue();
            SetRowCount(RowCount() + 1);
            SetRow(RowCount() - 1);
            return;
        }
        break;
    }
    case VK_INSERT:
        AppendRow();
        return;
    case VK_DELETE:
        // Delete opens the editor before the key passes to the inherited handler.
        if (!EditorMode())
            SetEditorMode(true);
        break;
    case VK_F2:
        StartEdit();
        return;
    default:
        break;
    }
    TCustomGrid::KeyDown(Key, Shift);
}
