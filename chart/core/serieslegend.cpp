/*
 * Builds the legend and mark texts of one series point from its label, its primary value, its X
 * value and its share of the series' absolute total. Legend styles join their two columns with
 * LegendColumnSeparator. Mark styles join their parts with a space or, when MultiLine, a carriage
 * return. Both paths compute percentages through PercentOf and format them with the series'
 * PercentFormat.
 */
#include "chart/core/serieslegend.h"

#include "platform/rtl/convert.h"

#include <cmath>

namespace {

std::string Joined(const std::string& A, char Separator, const std::string& B)
{
    return A + Separator + B;
}

// Text and the label beside it, without the separator when the label is empty.
std::string WithLabel(const std::string& Label, const std::string& Text, bool LabelFirst)
{
    // An empty label gives Text alone, so no empty column or stray separator appears.
    if (Label.empty())
        return Text;
    return LabelFirst ? Joined(Label, LegendColumnSeparator, Text)
                      : Joined(Text, LegendColumnSeparator, Label);
}

double PercentOf(const TChartSeries* Series, double Value)
{
    const double Total = Series->MainValues()->TotalABS();
    // A zero absolute total (no points, or all values zero) gives 100 instead of dividing by zero.
    if (Total == 0)
        return 100;
    // For example, Value 25 with an absolute total of 200 gives 12.5.
    return Value * 100 / Total;
}

} // namespace

std::string SeriesLegendText(const TChartSeries* Series, int Index, TLegendTextStyle Style)
{
    const std::string Label = Series->PointLabel(Index);
    // The plain style needs no value, so it returns before reading one.
    if (Style == ltsPlain)
        return Label;
    const double V = Series->GetPrimaryValue(Index);
    auto Value = [&] { return Series->ValueText(V); };
    auto Percent = [&] { return FormatFloat(Series->PercentFormat(), PercentOf(Series, V)); };
    switch (Style) {
    // Left and Right name where the value sits: ltsLeftValue puts the value in the first column
    // and the label after it.
    case ltsLeftValue:
        return WithLabel(Label, Value(), false);
    case ltsRightValue:
        return WithLabel(Label, Value(), true);
    case ltsLeftPercent:
        return WithLabel(Label, Percent(), false);
    case ltsRightPercent:
        return WithLabel(Label, Percent(), true);
    case ltsXValue:
        return Series->XValueText(Index);
    case ltsValue:
        return Value();
    case ltsPercent:
        return Percent();
    case ltsXAndValue:
        return Joined(Series->XValueText(Index), LegendColumnSeparator, Value());
    case ltsXAndPercent:
        return Joined(Series->XValueText(Index), LegendColumnSeparator, Percent());
    case ltsPlain:
        break;
    }
    return Label;
}

std::string SeriesPercentText(const TChartSeries* Series, int Index, bool WithTotal, bool MultiLine)
{
    // The absolute value is taken here, so a point of -25 in a total of 200 shows 12.5. The
    // legend's percent styles instead pass the signed value and would show -12.5.
    const double P = PercentOf(Series, std::fabs(Series->GetPrimaryValue(Index)));
    std::string Text = FormatFloat(Series->PercentFormat(), P);
    if (!WithTotal)
        return Text;
    const std::string Total = FormatFloat(Series->ValueFormat(), Series->MainValues()->TotalABS());
    // The two-line form puts the total on a new line after a carriage return.
    return Text + (MultiLine ? "\rof " : " of ") + Total;
}

std::string SeriesMarkText(const TChartSeries* Series, int Index, TSeriesMarksStyle Style,
                           bool MultiLine, const std::string& LegendText)
{
    const char Separator = MultiLine ? '\r' : ' ';
    auto Value = [&] { return Series->ValueText(Series->GetPrimaryValue(Index)); };
    auto LabelOrValue = [&] {
        std::string Label = Series->PointLabel(Index);
        // A point without a label falls back to its value text.
        return Label.empty() ? Value() : Label;
    };
    switch (Style) {
    case smsValue:
        return Value();
    case smsPercent:
        return SeriesPercentText(Series, Index, false, MultiLine);
    case smsLabel:
        return LabelOrValue();
    case smsLabelPercent:
        return Joined(LabelOrValue(), Separator,
                      SeriesPercentText(Series, Index, false, MultiLine));
    case smsLabelValue:
        return Joined(LabelOrValue(), Separator, Value());
    case smsLegend:
        return LegendText;
    case smsPercentTotal:
        return SeriesPercentText(Series, Index, true, MultiLine);
    case smsLabelPercentTotal:
        return Joined(LabelOrValue(), Separator, SeriesPercentText(Series, Index, true, MultiLine));
    case smsXValue:
        return Series->XValueText(Index);
    case smsXY:
        return Joined(Series->XValueText(Index), Separator, Value());
    }
    // A style outside the enumeration gives an empty text.
    return {};
}
