/*
 * Maps the rows of the axis list to the chart's axes and back, and picks the label formats offered
 * for date-time axes. Rows 0 to 4 are the standard axes in a fixed order, taken from the chart's
 * named accessors; each later row is the Axes() item at the same index, named "Custom n" with n
 * counted from zero.
 */
#include "chart/tools/axislist.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "platform/rtl/formatsettings.h"

namespace {

const char* const StandardNames[] = {"Left Axis", "Right Axis", "Top Axis", "Bottom Axis",
                                     "Depth Axis"};
// Must match the five names above and the five cases of StandardAxis.
const int StandardCount = 5;

TChartAxis* StandardAxis(const TCustomAxisPanel* Chart, int Index)
{
    switch (Index) {
    case 0:
        return Chart->LeftAxis();
    case 1:
        return Chart->RightAxis();
    case 2:
        return Chart->TopAxis();
    case 3:
        return Chart->BottomAxis();
    default:
        // Index 4 and any other index reach this case, so callers pass only 0 to 4.
        return Chart->DepthAxis();
    }
}

} // namespace

std::vector<std::string> AxisListNames(const TCustomAxisPanel* Chart)
{
    std::vector<std::string> Names(std::begin(StandardNames), std::end(StandardNames));
    for (int I = StandardCount; I < Chart->Axes()->Count(); ++I)
        Names.push_back("Custom " + std::to_string(I - StandardCount));
    return Names;
}

TChartAxis* AxisOfListIndex(const TCustomAxisPanel* Chart, int Index)
{
    // Rows are bounded by Axes()->Count(), so a row the chart's axis list does not reach gives
    // nil.
    if (Index < 0 || Index >= Chart->Axes()->Count())
        return nullptr;
    return Index < StandardCount ? StandardAxis(Chart, Index) : Chart->Axes()->Items(Index);
}

int ListIndexOfAxis(const TCustomAxisPanel* Chart, const TChartAxis* Axis)
{
    // Compares each row's axis in turn; the first match gives the row.
    for (int I = 0; I < Chart->Axes()->Count(); ++I)
        if (AxisOfListIndex(Chart, I) == Axis)
            return I;
    return -1;
}

std::string AxisDisplayName(const TCustomAxisPanel* Chart, const TChartAxis* Axis)
{
    const int Index = ListIndexOfAxis(Chart, Axis);
    return Index < 0 ? std::string() : AxisListNames(Chart)[Index];
}

std::vector<std::string> AxisLabelFormats(bool IsDateTime, double Range)
{
    if (!IsDateTime)
        return {};
    // The range is in days: more than one day offers date formats, one day or less the time
    // formats.
    if (Range > 1)
        return {FormatSettings.ShortDateFormat,
                FormatSettings.LongDateFormat,
                "yyyy-mm-dd",
                "mm-dd-yyyy",
                "dd-mm-yyyy",
                "ddd",
                "dddd",
                "mmm",
                "mmmm"};
    return {FormatSettings.ShortTimeFormat, FormatSettings.LongTimeFormat, "hh:mm", "hh:mm:ss",
            "hh:mm:ss.zzz"};
}
