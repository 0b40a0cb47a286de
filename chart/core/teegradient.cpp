#include "chart/core/teegradient.h"

#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/properties.h"

namespace {

void PublishGradient()
{
    static const bool Done = [] {
        PublishGraphicsObjects();
        RegisterEnumeration<TGradientDirection>({"gdTopBottom", "gdBottomTop", "gdLeftRight",
                                                 "gdRightLeft", "gdFromCenter", "gdFromTopLeft",
                                                 "gdFromBottomLeft"});
        TPublished<TTeeGradient>()
            .Property("Direction", &TTeeGradient::Direction, &TTeeGradient::SetDirection)
            .Default(gdTopBottom)
            .Property("EndColor", &TTeeGradient::EndColor, &TTeeGradient::SetEndColor, "TColor")
            .Default(clYellow)
            .Property("MidColor", &TTeeGradient::MidColor, &TTeeGradient::SetMidColor, "TColor")
            .Default(clNone)
            .Property("StartColor", &TTeeGradient::StartColor, &TTeeGradient::SetStartColor,
                      "TColor")
            .Default(clWhite)
            .Property("Visible", &TTeeGradient::Visible, &TTeeGradient::SetVisible)
            .Default(false);
        return true;
    }();
    (void)Done;
}

} // namespace

TTeeGradient::TTeeGradient(TNotifyEvent ChangedEvent) : OnChange(std::move(ChangedEvent))
{
    PublishGradient();
}

void TTeeGradient::Assign(const TPersistent* Source)
{
    if (auto* Gradient = dynamic_cast<const TTeeGradient*>(Source)) {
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
void TTeeGradient::Set(V& Field, V Value)
{
    if (Field == Value)
        return;
    Field = Value;
    if (OnChange)
        OnChange(this);
}

void TTeeGradient::SetDirection(TGradientDirection Value)
{
    Set(FDirection, Value);
}

void TTeeGradient::SetStartColor(TColor Value)
{
    Set(FStartColor, Value);
}

void TTeeGradient::SetMidColor(TColor Value)
{
    Set(FMidColor, Value);
}

void TTeeGradient::SetEndColor(TColor Value)
{
    Set(FEndColor, Value);
}

void TTeeGradient::SetVisible(bool Value)
{
    Set(FVisible, Value);
}
