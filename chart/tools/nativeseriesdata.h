// chart/tools/nativeseriesdata.h: the series blocks of the native chart file: a flag byte,
// the point count and one fixed-layout little-endian record per point.
#pragma once

class TChartSeries;
class TStream;

// The longest label stored, in bytes (cut at a character boundary).
constexpr int NativeLabelLimit = 255;
// The bytes of a mark position.
constexpr int NativeMarkPositionSize = 34;

void WriteNativeSeriesData(const TChartSeries* Series, TStream* Stream);
