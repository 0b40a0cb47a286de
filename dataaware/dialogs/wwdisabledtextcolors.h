// dataaware/dialogs/wwdisabledtextcolors.h: TwwDisabledTextColors, the two colours a disabled
// glyph speed button embosses its caption in.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/events.h"
#include "platform/rtl/object.h"

class TwwDisabledTextColors : public TPersistent {
public:
    TwwDisabledTextColors();

    void Assign(const TPersistent* Source) override;

    TColor ShadeColor() const { return FShadeColor; }
    void SetShadeColor(TColor Value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value);

    // A colour changed: the owner repaints.
    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FShadeColor = clGray;
    TColor FHighlightColor = clBtnHighlight;
};
