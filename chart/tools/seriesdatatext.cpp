/*
 * Writes each point as one delimited line with the series side by side and no header, each field
 * escaped for the delimiter.
 */
#include "chart/tools/seriesdatatext.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/exportescape.h"

std::string TSeriesDataText::PointText(int Index)
{
    std::string Line = IncludeIndex ? std::to_string(Index) : std::string();
    // A field after the first is set off by the delimiter; an empty first one leaves nothing.
    auto Add = [&](const std::string& Field) {
        if (Line.empty())
            Line = ExportEscape::DelimitedField(Field, Delimiter);
        else
            Line += Delimiter + ExportEscape::DelimitedField(Field, Delimiter);
    };
    for (TChartSeries* S : ExportedSeries()) {
        if (Index >= S->Count()) {
            // A series with no point at this row adds an empty field for each of its columns, so
            // later series keep their place.
            for (int C = ColumnCount(S); C > 0; --C)
                Add({});
            continue;
        }
        if (HasLabelColumn())
            Add(S->PointLabel(Index));
        if (HasPositionColumn())
            Add(Number(S->PositionValues()->Value(Index)));
        Add(Number(S->MainValues()->Value(Index)));
        for (TChartValueList* L : FurtherLists(S))
            Add(Number(L->Value(Index)));
    }
    return Line;
}
