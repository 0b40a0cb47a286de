// chart/core/chartpen.h: TChartPen, the pen every chart element draws its lines with: a pen
// that can be hidden and drawn as alternate one-pixel dots.
#pragma once

#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/events.h"

// The reserved colours of chart styling: the owner's own colour, and no colour at all.
constexpr TColor clTeeColor = 0x20000000;

class TChartPen : public TPen {
public:
    explicit TChartPen(TNotifyEvent ChangedEvent = nullptr);
    // From a chart pen: Visible and SmallDots, then the rest; from a plain pen only the rest.
    void Assign(const TPersistent* Source) override;

    bool SmallDots() const { return FSmallDots; }
    void SetSmallDots(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

private:
    bool FSmallDots = false;
    bool FVisible = true;
};

// Publishes the chart pens (their constructors call it).
void PublishChartPens();
