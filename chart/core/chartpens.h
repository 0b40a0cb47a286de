// chart/core/chartpens.h: the chart pens that differ from TChartPen only by their defaults,
// which are also their declared stream defaults.
#pragma once

#include "chart/core/chartpen.h"

// Font outlines, legend dividers, optional frames: hidden until asked for.
class TChartHiddenPen : public TChartPen {
public:
    explicit TChartHiddenPen(TNotifyEvent ChangedEvent = nullptr);
};

// Grid lines.
class TDottedGrayPen : public TChartPen {
public:
    explicit TDottedGrayPen(TNotifyEvent ChangedEvent = nullptr);
};

// Minor ticks.
class TDarkGrayPen : public TChartPen {
public:
    explicit TDarkGrayPen(TNotifyEvent ChangedEvent = nullptr);
};

class TChartArrowPen : public TChartPen {
public:
    explicit TChartArrowPen(TNotifyEvent ChangedEvent = nullptr);
};

class TChartAxisPen : public TChartPen {
public:
    explicit TChartAxisPen(TNotifyEvent ChangedEvent = nullptr);
};

// The rubber band of zooming.
class TTeeZoomPen : public TChartPen {
public:
    explicit TTeeZoomPen(TNotifyEvent ChangedEvent = nullptr);
};
