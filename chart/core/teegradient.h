// chart/core/teegradient.h: TCustomTeeGradient, the colour gradient of panel backgrounds, walls,
// shapes and bars: seven directions and an optional middle colour; TChartGradient, the one of
// panels, shapes, legends and marks.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/events.h"
#include "platform/rtl/object.h"

enum TGradientDirection {
    gdTopBottom,
    gdBottomTop,
    gdLeftRight,
    gdRightLeft,
    gdFromCenter,
    gdFromTopLeft,
    gdFromBottomLeft
};

class TCustomTeeGradient : public TPersistent {
public:
    explicit TCustomTeeGradient(TNotifyEvent ChangedEvent = nullptr);
    void Assign(const TPersistent* Source) override;

    TGradientDirection Direction() const { return FDirection; }
    void SetDirection(TGradientDirection Value);
    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor Value);
    // clNone: two colours only.
    TColor MidColor() const { return FMidColor; }
    void SetMidColor(TColor Value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    TNotifyEvent OnChange;

private:
    template <class V>
    void Set(V& Field, V Value);

    TGradientDirection FDirection = gdTopBottom;
    TColor FStartColor = clWhite;
    TColor FMidColor = clNone;
    TColor FEndColor = clYellow;
    bool FVisible = false;
};

// The gradient of panels, walls, shapes, legends and marks.
class TChartGradient : public TCustomTeeGradient {
public:
    using TCustomTeeGradient::TCustomTeeGradient;
};
