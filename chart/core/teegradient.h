// chart/core/teegradient.h: TTeeGradient, the colour gradient of panel backgrounds, walls and
// shapes: seven directions and an optional middle colour.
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

class TTeeGradient : public TPersistent {
public:
    explicit TTeeGradient(TNotifyEvent ChangedEvent = nullptr);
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
