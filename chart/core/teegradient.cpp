/*
 * Keeps a gradient's direction, three colours and visibility, and publishes them as streamable
 * properties once per process, on the first construction. Every setter goes through Set, which
 * stores only a changed value and then calls OnChange with the gradient as sender. Assign copies
 * all five fields from another gradient and notifies once. Any other source is handed to
 * TPersistent::Assign.
 */
#include "chart/core/teegradient.h"

#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/properties.h"

namespace {

void PublishGradient()
{
    // The lambda runs once per process, when this static is first initialised. Later constructors
    // only read Done, so building many gradients never registers the table twice.
    static const bool Done = [] {
        // Runs first, so that what it registers is in place before the gradient's own table.
        PublishGraphicsObjects();
        // The names follow the declaration order of TGradientDirection.
        RegisterEnumeration<TGradientDirection>({"gdTopBottom", "gdBottomTop", "gdLeftRight",
                                                 "gdRightLeft", "gdFromCenter", "gdFromTopLeft",
                                                 "gdFromBottomLeft"});
        // Each Default equals the field's initial value in the header (gdTopBottom, clYellow,
        // clNone, clWhite, false), and the two must be kept in step.
        TPublished<TCustomTeeGradient>()
            .Property("Direction", &TCustomTeeGradient::Direction,
                      &TCustomTeeGradient::SetDirection)
            .Default(gdTopBottom)
            .Property("EndColor", &TCustomTeeGradient::EndColor, &TCustomTeeGradient::SetEndColor,
                      "TColor")
            .Default(clYellow)
            .Property("MidColor", &TCustomTeeGradient::MidColor, &TCustomTeeGradient::SetMidColor,
                      "TColor")
            .Default(clNone)
            .Property("StartColor", &TCustomTeeGradient::StartColor,
                      &TCustomTeeGradient::SetStartColor, "TColor")
            .Default(clWhite)
            .Property("Visible", &TCustomTeeGradient::Visible, &TCustomTeeGradient::SetVisible)
            .Default(false);
        return true;
    }();
    (void)Done;
}

} // namespace

TCustomTeeGradient::TCustomTeeGradient(TNotifyEvent ChangedEvent)
    : OnChange(std::move(ChangedEvent))
{
    PublishGradient();
}

void TCustomTeeGradient::Assign(const TPersistent* Source)
{
    if (auto* Gradient = dynamic_cast<const TCustomTeeGradient*>(Source)) {
        // Fields are written directly rather than through the setters, so OnChange fires once for
        // the whole copy, and it fires even when nothing differed.
        FDirection = Gradient->FDirection;
        FStartColor = Gradient->FStartColor;
        FMidColor = Gradient->FMidColor;
        FEndColor = Gradient->FEndColor;
        FVisible = Gradient->FVisible;
        if (OnChange)
            OnChange(this);
        return;
    }
    TPersistent::Assign(Source);
}

template <class V>
void TCustomTeeGradient::Set(V& Field, V Value)
{
    // An equal value returns without notifying. For example, SetVisible(false) on a new gradient
    // calls nothing.
    if (Field == Value)
        return;
    Field = Value;
    if (OnChange)
        OnChange(this);
}

void TCustomTeeGradient::SetDirection(TGradientDirection Value)
{
    Set(FDirection, Value);
}

void TCustomTeeGradient::SetStartColor(TColor Value)
{
    Set(FStartColor, Value);
}

void TCustomTeeGradient::SetMidColor(TColor Value)
{
    Set(FMidColor, Value);
}

void TCustomTeeGradient::SetEndColor(TColor Value)
{
    Set(FEndColor, Value);
}

void TCustomTeeGradient::SetVisible(bool Value)
{
    Set(FVisible, Value);
}
