/*
 * Writes the series as an XML document. A single series puts its series element right after the
 * declaration, while several are wrapped in a chart element. Each point becomes an empty point
 * element whose attributes are the label, the position and the values, each named after its value
 * list.
 */
#include "chart/tools/seriesdataxml.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/teeseriestypes.h"
#include "chart/tools/exportescape.h"

namespace {

void Attribute(std::string& Out, const std::string& Name, const std::string& Value)
{
    Out += ' ';
    Out += ExportEscape::XmlName(Name);
    Out += "=\"";
    Out += ExportEscape::Xml(Value);
    Out += '"';
}

} // namespace

std::string TSeriesDataXML::SeriesElement(TChartSeries* Series)
{
    std::string Out = "<series title=\"";
    // The title is the chart's display name for the series when a chart is known, and otherwise
    // the series' own title.
    Out += ExportEscape::Xml(Chart() != nullptr ? Chart()->SeriesDisplayName(Series)
                                                : Series->Title());
    Out += "\" type=\"" + ExportEscape::Xml(SeriesTypeDescription(Series)) + "\">\r\n";
    const int N = Series->Count();
    Out += "<points count=\"" + std::to_string(N) + "\">\r\n";
    const std::vector<TChartValueList*> Further = FurtherLists(Series);
    for (int I = 0; I < N; ++I) {
        Out += "<point";
        if (IncludeIndex)
            Out += " index=\"" + std::to_string(I) + "\"";
        else
            Out += ' ';
        if (HasLabelColumn())
            Attribute(Out, "text", Series->PointLabel(I));
        if (HasPositionColumn())
            Attribute(Out, Series->PositionValues()->Name(),
                      Number(Series->PositionValues()->Value(I)));
        Attribute(Out, Series->MainValues()->Name(), Number(Series->MainValues()->Value(I)));
        for (TChartValueList* L : Further)
            Attribute(Out, L->Name(), Number(L->Value(I)));
        Out += "/>\r\n";
    }
    // A blank line follows the points only when there was at least one.
    if (N > 0)
        Out += "\r\n";
    Out += "</points>\r\n</series>\r\n\r\n";
    return Out;
}

std::string TSeriesDataXML::BuildText()
{
    PrepareFlags();
    std::string Out = "<?xml version=\"1.0\" ?>\r\n";
    if (Series() != nullptr)
        return Out + SeriesElement(Series());
    Out += "<chart>";
    for (TChartSeries* S : ExportedSeries())
        Out += SeriesElement(S);
    Out += "</chart>";
    return Out;
}
