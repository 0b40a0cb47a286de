/*
 * Holds the two colours and publishes them, with their defaults, for streaming once per process.
 * OnChange fires whenever Assign copies both colours or a setter stores a different value.
 */
#include "dataaware/dialogs/wwdisabledtextcolors.h"

#include "platform/rtl/properties.h"

TwwDisabledTextColors::TwwDisabledTextColors()
{
    // The static initializer runs the registration only on the first construction; later instances
    // skip it.
    static const bool Done = [] {
        TPublished<TwwDisabledTextColors>()
            .Property("ShadeColor", &TwwDisabledTextColors::ShadeColor,
                      &TwwDisabledTextColors::SetShadeColor, "TColor")
            .Default(clGray)
            .Property("HighlightColor", &TwwDisabledTextColors::HighlightColor,
                      &TwwDisabledTextColors::SetHighlightColor, "TColor")
            .Default(clBtnHighlight);
        return true;
    }();
    (void)Done;
}

void TwwDisabledTextColors::Assign(const TPersistent* Source)
{
    // Only another colour pair is copied, with one OnChange for both colours; any other source
    // goes to the base Assign.
    if (auto* Other = dynamic_cast<const TwwDisabledTextColors*>(Source)) {
        FShadeColor = Other->FShadeColor;
        FHighlightColor = Other->FHighlightColor;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TwwDisabledTextColors::SetShadeColor(TColor Value)
{
    // Setting the colour it already has raises no OnChange.
    if (Value != FShadeColor) {
        FShadeColor = Value;
        Changed();
    }
}

void TwwDisabledTextColors::SetHighlightColor(TColor Value)
{
    if (Value != FHighlightColor) {
        FHighlightColor = Value;
        Changed();
    }
}

void TwwDisabledTextColors::Changed()
{
    if (OnChange)
        OnChange(this);
}
