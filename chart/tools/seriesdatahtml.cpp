/*
 * Writes the series as an HTML table. BuildText opens the table, adds the header row when asked
 * for, then adds the base class's rows, one per point, with each cell escaped by Cell.
 */
#include "chart/tools/seriesdatahtml.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/exportescape.h"
#include "chart/tools/teeexporttexts.h"

namespace {

std::string Cell(const std::string& Text)
{
    return "<td>" + ExportEscape::Html(Text) + "</td>";
}

} // namespace

std::string TSeriesDataHTML::PointText(int Index)
{
    std::string Row = "<tr>";
    if (IncludeIndex)
        Row += Cell(std::to_string(Index));
    for (TChartSeries* S : ExportedSeries()) {
        // A series with no point at this row gets one empty cell for each of its columns, so later
        // series stay under their headers: with series of 3 and 5 points, rows 3 and 4 hold empty
        // cells for the first one.
        if (Index >= S->Count()) {
            for (int C = ColumnCount(S); C > 0; --C)
                Row += "<td></td>";
            continue;
        }
        if (HasLabelColumn())
            Row += Cell(S->PointLabel(Index));
        if (HasPositionColumn())
            Row += Cell(Number(S->PositionValues()->Value(Index)));
        Row += Cell(Number(S->MainValues()->Value(Index)));
        for (TChartValueList* L : FurtherLists(S))
            Row += Cell(Number(L->Value(Index)));
    }
    return Row + "</tr>";
}

std::string TSeriesDataHTML::HeaderRow()
{
    std::string Row = "<tr>";
    if (IncludeIndex)
        Row += Cell(TeeExportTexts::IndexHeader);
    for (TChartSeries* S : ExportedSeries()) {
        if (HasLabelColumn())
            Row += Cell(TeeExportTexts::TextHeader);
        if (HasPositionColumn())
            Row += Cell(S->PositionValues()->Name());
        const std::vector<TChartValueList*> Further = FurtherLists(S);
        // A series with no further lists heads its single value column with the series' name;
        // otherwise each value column is headed by its list's name.
        if (Further.empty()) {
            Row += Cell(Chart() != nullptr ? Chart()->SeriesDisplayName(S) : S->Title());
        } else {
            Row += Cell(S->MainValues()->Name());
            for (TChartValueList* L : Further)
                Row += Cell(L->Name());
        }
    }
    return Row + "</tr>";
}

std::string TSeriesDataHTML::BuildText()
{
    // The flags are set here because the header row below reads them.
    PrepareFlags();
    std::string Out = "<table border=\"1\">\r\n";
    if (IncludeHeader)
        Out += HeaderRow() + "\r\n";
    Out += TSeriesData::BuildText();
    Out += "\r\n</table>";
    return Out;
}
