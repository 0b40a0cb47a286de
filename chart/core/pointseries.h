// chart/core/pointseries.h: TPointSeries, free-standing point marks without lines.
#pragma once

#include "chart/core/customseries.h"

class TPointSeries : public TCustomSeries {
public:
    explicit TPointSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "TSeriesPointerEditor"; }
    // Turning it on lets every mark take its point's colour.
    void SetColorEachPoint(bool Value) override;
    void PrepareForGallery(bool Enabled) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;
    virtual bool OffersPointerStyles() const { return true; }
};

void PublishPointSeries();
