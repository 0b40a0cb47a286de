// chart/tools/seriesdataflags.h: which per-point columns a series needs, the same answer for
// the native chart file, the data exports and the chart grid.
#pragma once

#include <cstdint>

class TChartSeries;

// Bits of the flag byte.
constexpr std::uint8_t sdfPositions = 0x01;     // X values other than 0, 1, ..., N-1
constexpr std::uint8_t sdfColors = 0x02;        // a point of its own colour
constexpr std::uint8_t sdfLabels = 0x04;        // a point with a label
constexpr std::uint8_t sdfMarkPositions = 0x08; // a mark the user moved

// Every point is looked at: a colour, a label or an X out of line late in a long series
// still counts.
std::uint8_t SeriesDataFlags(const TChartSeries* Series);
bool SeriesHasPositionValues(const TChartSeries* Series);
