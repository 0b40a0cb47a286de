// chart/core/chartbrush.h: TChartBrush, the fill of chart elements: a colour (the owner's own
// colour until set) or a picture.
#pragma once

#include "chart/core/chartpen.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/graphicsobjects.h"

#include <memory>

class TChartBrush : public TBrush {
public:
    explicit TChartBrush(TNotifyEvent ChangedEvent = nullptr);
    ~TChartBrush() override;
    // From a chart brush: the picture, then colour and style.
    void Assign(const TPersistent* Source) override;

    TPicture* Image() const { return FImage.get(); }
    // Copies Value into the owned picture.
    void SetImage(TPicture* Value);
    bool HasImage() const { return FImage->Graphic() != nullptr && !FImage->Graphic()->Empty(); }

private:
    std::unique_ptr<TPicture> FImage;
};

// The rubber band's fill: white and clear.
class TTeeZoomBrush : public TChartBrush {
public:
    explicit TTeeZoomBrush(TNotifyEvent ChangedEvent = nullptr);
};

void PublishChartBrushes();
