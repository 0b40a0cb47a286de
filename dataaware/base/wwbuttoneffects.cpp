/*
 * Keeps the Flat and Transparent settings of a control's button and writes them into the button's
 * own published properties by name. Each setter ignores an unchanged value, stores the new one and
 * pushes it to the button; the first construction publishes both properties for the class.
 */
#include "dataaware/base/wwbuttoneffects.h"

#include "dataaware/base/wwcommon_props.h"
#include "platform/forms/control.h"
#include "platform/rtl/properties.h"

namespace {

void PublishButtonEffects()
{
    // The lambda runs once per process, on the first construction, so the published list is built
    // only once.
    static const bool Done = [] {
        TPublished<TwwButtonEffects>()
            .Property("Transparent", &TwwButtonEffects::Transparent,
                      &TwwButtonEffects::SetTransparent)
            .Default(false)
            .Property("Flat", &TwwButtonEffects::Flat, &TwwButtonEffects::SetFlat)
            .Default(false);
        return true;
    }();
    (void)Done;
}

} // namespace

TwwButtonEffects::TwwButtonEffects(TControl* AControl, TControl* AButton)
    : FControl(AControl), FButton(AButton)
{
    PublishButtonEffects();
}

void TwwButtonEffects::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwButtonEffects*>(Source)) {
        CopyFrom(Other);
        return;
    }
    TPersistent::Assign(Source);
}

void TwwButtonEffects::CopyFrom(const TwwButtonEffects* Source)
{
    // Goes through the setters so that each changed value reaches the button, Flat first and then
    // Transparent.
    SetFlat(Source->FFlat);
    SetTransparent(Source->FTransparent);
}

// A transparent button is drawn flat too.
void TwwButtonEffects::PushToButton(bool WithTransparent)
{
    if (FButton == nullptr)
        return;
    // Only a Transparent change rewrites the button's Transparent, but Flat is rewritten on every
    // push; for example, Flat false with Transparent true still writes Flat 1.
    if (WithTransparent)
        wwcommon::WriteOrdinalProperty(FButton, "Transparent", FTransparent ? 1 : 0);
    wwcommon::WriteOrdinalProperty(FButton, "Flat", FFlat || FTransparent ? 1 : 0);
    // The hook runs before the repaint request, and not at all when there is no button.
    EffectsChanged();
    FButton->Invalidate();
}

void TwwButtonEffects::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    PushToButton(true);
}

void TwwButtonEffects::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    PushToButton(false);
}
