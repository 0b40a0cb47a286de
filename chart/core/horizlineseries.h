// chart/core/horizlineseries.h: THorizLineSeries, the line series with the roles of X and Y
// exchanged; every point is drawn, in the order of its Y values.
#pragma once

#include "chart/core/lineseries.h"

class THorizLineSeries : public TLineSeries {
public:
    explicit THorizLineSeries(TComponent* AOwner = nullptr);
};

void PublishHorizLineSeries();
