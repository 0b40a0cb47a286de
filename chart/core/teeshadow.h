// chart/core/teeshadow.h: TTeeShadow, the drop shadow of chart texts.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/events.h"
#include "platform/rtl/object.h"

class TTeeShadow : public TPersistent {
public:
    explicit TTeeShadow(TNotifyEvent ChangedEvent = nullptr);
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Offsets in pixels; a negative one moves the text instead of its shadow.
    int HorizSize() const { return FHorizSize; }
    void SetHorizSize(int Value);
    int VertSize() const { return FVertSize; }
    void SetVertSize(int Value);
    bool Visible() const { return FHorizSize != 0 || FVertSize != 0; }

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clSilver;
    int FHorizSize = 0;
    int FVertSize = 0;
};
