// chart/tools/teestore.h: the native chart file: a four-byte header, the chart as a component
// stream and, on request, the values of every series.
#pragma once

#include "chart/core/chart.h"

#include <string>

class TChartSeries;
class TStream;

// Chart classes a native file may name; they behave as TChart.
class TChartChart : public TChart {
public:
    explicit TChartChart(TComponent* AOwner = nullptr) : TChart(AOwner) {}
};

class TODBCChart : public TChartChart {
public:
    explicit TODBCChart(TComponent* AOwner = nullptr) : TChartChart(AOwner) {}
};

// Makes TChartChart and TODBCChart known to the stream (once).
void RegisterNativeChartClasses();

// The header bytes: magic $3060 and version $0140, little-endian.
constexpr unsigned short NativeChartMagic = 0x3060;
constexpr unsigned short NativeChartVersion = 0x0140;

// At the stream's position: the header, the chart (its Name written empty unless designed,
// rooted at its owner) and, with IncludeData, one series block per series in chart order.
void WriteNativeChart(TCustomChart* Chart, TStream* Stream, bool IncludeData);
// FileName gets ".tee" when it has no extension. The file is replaced whole: a failing
// write raises and leaves the old file as it was.
void WriteNativeChartFile(TCustomChart* Chart, const std::string& FileName, bool IncludeData);
// The name WriteNativeChartFile writes to.
std::string NativeChartFileName(const std::string& FileName);
