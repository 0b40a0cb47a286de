// chart/tools/axislist.h: the axis list of the axis page: the five standard axes by name, then
// every further axis of the chart as "Custom <n>", and the axis each line stands for.
#pragma once

#include <string>
#include <vector>

class TChartAxis;
class TCustomAxisPanel;

// The names in list order.
std::vector<std::string> AxisListNames(const TCustomAxisPanel* Chart);
// The axis of list line Index, nil outside the list.
TChartAxis* AxisOfListIndex(const TCustomAxisPanel* Chart, int Index);
// The line of Axis, -1 when the chart has no such axis.
int ListIndexOfAxis(const TCustomAxisPanel* Chart, const TChartAxis* Axis);
// The name of Axis as the list shows it; empty for an axis the chart does not have.
std::string AxisDisplayName(const TCustomAxisPanel* Chart, const TChartAxis* Axis);

// The label formats the page offers: for date-time labels over more than a day the date
// formats, over less the time formats; for values the standard number formats (localized).
std::vector<std::string> AxisLabelFormats(bool IsDateTime, double Range);
