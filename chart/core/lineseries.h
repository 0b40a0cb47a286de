// chart/core/lineseries.h: TLineSeries, points joined by lines; the pointers are hidden.
#pragma once

#include "chart/core/customseries.h"

class TLineSeries : public TCustomSeries {
public:
    explicit TLineSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;
    void AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style) override;
};

void PublishLineSeries();
