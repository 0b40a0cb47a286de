/*
 * Implements the text shadow's colour and two offsets, and publishes them once for streaming with
 * their defaults. Each setter stores a changed value and fires OnChange, while Assign copies all
 * three values without sending a change notification.
 */
#include "chart/core/teeshadow.h"

#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/properties.h"

namespace {

void PublishShadow()
{
    // The initialiser runs only once, when the first shadow is constructed, so every instance
    // shares one published table. The graphics objects are published before the shadow's own
    // properties.
    static const bool Done = [] {
        PublishGraphicsObjects();
        TPublished<TTeeShadow>()
            .Property("Color", &TTeeShadow::Color, &TTeeShadow::SetColor, "TColor")
            .Default(clSilver)
            .Property("HorizSize", &TTeeShadow::HorizSize, &TTeeShadow::SetHorizSize)
            .Default(0)
            .Property("VertSize", &TTeeShadow::VertSize, &TTeeShadow::SetVertSize)
            .Default(0);
        return true;
    }();
    (void)Done;
}

} // namespace

TTeeShadow::TTeeShadow(TNotifyEvent ChangedEvent) : OnChange(std::move(ChangedEvent))
{
    PublishShadow();
}

void TTeeShadow::Assign(const TPersistent* Source)
{
    if (auto* Shadow = dynamic_cast<const TTeeShadow*>(Source)) {
        FColor = Shadow->FColor;
        FHorizSize = Shadow->FHorizSize;
        FVertSize = Shadow->FVertSize;
        return;
    }
    TPersistent::Assign(Source);
}

void TTeeShadow::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TTeeShadow::SetColor(TColor Value)
{
    // An equal value returns early, so setting the current value fires no OnChange and causes no
    // repaint.
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TTeeShadow::SetHorizSize(int Value)
{
    if (FHorizSize == Value)
        return;
    FHorizSize = Value;
    Changed();
}

void TTeeShadow::SetVertSize(int Value)
{
    if (FVertSize == Value)
        return;
    FVertSize = Value;
    Changed();
}
