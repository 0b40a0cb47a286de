// chart/tools/chartgridcells.cpp: the chart grid's cell texts and editing.
#include "chart/tools/chartgridcells.h"

#include "chart/core/chartpen.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"

#include <exception>

namespace {

// Bounds-checked lookup; callers treat null as an empty, unchangeable cell.
const TChartGridColumn* ColumnAt(const TChartGridLayout& Layout, int ACol)
{
    if (ACol < 0 || ACol >= static_cast<int>(Layout.Columns.size()))
        return nullptr;
    return &Layout.Columns[static_cast<std::size_t>(ACol)];
}

std::string FormatOf(const TChartSeries* Series)
{
    // Series without a ValueFormat show grouped thousands and up to three decimals, e.g. 1234.5 as
    // 1,234.5.
    return Series->ValueFormat().empty() ? std::string("#,##0.###") : Series->ValueFormat();
}

} // namespace

std::string ChartGridCellText(const TChartGridLayout& Layout,
                              const std::vector<TChartSeries*>& Series, bool SeriesMode, int ACol,
                              int ARow)
{
    const TChartGridColumn* C = ColumnAt(Layout, ACol);
    if (C == nullptr)
        return {};
    // Index column: a # heading, then point numbers from 0, so row 3 shows 2.
    if (C->Kind == TChartGridColumn::ckIndex)
        return ARow == 0 ? std::string("#") : IntToStr(ARow - 1);
    // Header row: Text over labels; value headings are painted by the grid, so they get empty
    // text.
    if (ARow == 0)
        return C->Kind == TChartGridColumn::ckLabel ? std::string("Text") : std::string();
    const int Point = ARow - 1;
    if (C->Kind == TChartGridColumn::ckLabel) {
        if (SeriesMode)
            return !Series.empty() && Point < Series[0]->Count() ? Series[0]->PointLabel(Point)
                                                                 : std::string();
        // With a chart, a row's label is the first non-empty label, in chart order, among series
        // that have that point.
        for (const TChartSeries* Each : Series) {
            const std::vector<std::string>& Labels = Each->PointLabels();
            if (Point < Each->Count() && Point < static_cast<int>(Labels.size()) &&
                !Labels[static_cast<std::size_t>(Point)].empty())
                return Labels[static_cast<std::size_t>(Point)];
        }
        return {};
    }
    // Rows past the series' end and null points show empty.
    if (Point >= C->Series->Count() || C->Series->IsNull(Point))
        return {};
    const double Value = C->List->Value(Point);
    if (C->List->DateTime())
        return DateTimeToStr(Value);
    return FormatFloat(FormatOf(C->Series), Value);
}

bool ChartGridCellIsNull(const TChartGridLayout& Layout, int ACol, int ARow)
{
    const TChartGridColumn* C = ColumnAt(Layout, ACol);
    // Index and label columns have no series and count as null, so their editing starts from empty
    // text.
    if (C == nullptr || C->Series == nullptr)
        return true;
    return ARow - 1 >= C->Series->Count() || C->Series->IsNull(ARow - 1);
}

bool ChartGridSetCellText(const TChartGridLayout& Layout, const std::vector<TChartSeries*>& Series,
                          int ACol, int ARow, const std::string& Text)
{
    const TChartGridColumn* C = ColumnAt(Layout, ACol);
    // Row 0 and columns outside the layout are never written.
    if (C == nullptr || Series.empty() || ARow < 1)
        return false;
    const int Point = ARow - 1;
    try {
        if (C->Kind == TChartGridColumn::ckLabel) {
            // Labels always go to the first shown series, also in chart mode, and only to a point
            // it already has.
            TChartSeries* Target = Series[0];
            if (Point >= Target->Count())
                return false;
            Target->SetPointLabel(Point, Text);
            return true;
        }
        if (C->Kind != TChartGridColumn::ckValue)
            return false;
        TChartSeries* S = C->Series;
        // Empty text makes the point null by colouring it clTeeNullPoint; its value stays.
        if (Text.empty()) {
            if (Point >= S->Count())
                return false;
            S->SetPointColor(Point, clTeeNullPoint);
            return true;
        }
        double Value = 0;
        // A parse that throws a std::exception is caught below and reported as no change.
        if (C->List->DateTime())
            Value = StrToDateTime(Text);
        else if (!TryStrToFloat(Text, Value))
            return false;
        // Writing past the end pads with null points, e.g. row 6 on a 3-point series adds points
        // 3, 4 and 5.
        while (S->Count() <= Point)
            S->AddNullValue();
        const bool WasNull = S->IsNull(Point);
        C->List->SetValue(Point, Value);
        // A null point that receives a value is given clTeeColor, so it no longer shows as null.
        if (WasNull)
            S->SetPointColor(Point, clTeeColor);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
