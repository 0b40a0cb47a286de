/*
 * Holds a chart panel's ten 3-D viewing values and publishes them once to the property system.
 * Each setter goes through Set, which stores a value only when it changed and then calls the
 * invalidate callback. The two offsets also fire OnScrolled, Zoom fires OnZoomChanged before
 * storing, and Assign copies without either.
 */
#include "chart/core/view3doptions.h"

#include "platform/rtl/properties.h"

namespace {

void PublishView3D()
{
    // Runs on first construction only; each Default repeats the field initializer in the header.
    static const bool Done = [] {
        using V = TView3DOptions;
        TPublished<V>()
            .Property("Elevation", &V::Elevation, &V::SetElevation)
            .Default(345)
            .Property("HorizOffset", &V::HorizOffset, &V::SetHorizOffset)
            .Default(0)
            .Property("OrthoAngle", &V::OrthoAngle, &V::SetOrthoAngle)
            .Default(45)
            .Property("Orthogonal", &V::Orthogonal, &V::SetOrthogonal)
            .Default(true)
            .Property("Perspective", &V::Perspective, &V::SetPerspective)
            .Default(15)
            .Property("Rotation", &V::Rotation, &V::SetRotation)
            .Default(345)
            .Property("Tilt", &V::Tilt, &V::SetTilt)
            .Default(0)
            .Property("VertOffset", &V::VertOffset, &V::SetVertOffset)
            .Default(0)
            .Property("Zoom", &V::Zoom, &V::SetZoom)
            .Default(100)
            .Property("ZoomText", &V::ZoomText, &V::SetZoomText)
            .Default(true);
        return true;
    }();
    (void)Done;
}

} // namespace

TView3DOptions::TView3DOptions(std::function<void()> Invalidate)
    : FInvalidate(std::move(Invalidate))
{
    PublishView3D();
}

void TView3DOptions::Assign(const TPersistent* Source)
{
    // A source of another type, or nil, leaves every value as it is, with no fallback to
    // TPersistent::Assign.
    auto* View = dynamic_cast<const TView3DOptions*>(Source);
    if (View == nullptr)
        return;
    FElevation = View->FElevation;
    FHorizOffset = View->FHorizOffset;
    FOrthogonal = View->FOrthogonal;
    FOrthoAngle = View->FOrthoAngle;
    FPerspective = View->FPerspective;
    FRotation = View->FRotation;
    FTilt = View->FTilt;
    FVertOffset = View->FVertOffset;
    FZoom = View->FZoom;
    // The copy calls neither FInvalidate nor OnScrolled nor OnZoomChanged.
    FZoomText = View->FZoomText;
}

template <class V>
bool TView3DOptions::Set(V& Field, V Value)
{
    // The result tells the caller whether the value changed, so the offset setters fire OnScrolled
    // only after a real change.
    if (Field == Value)
        return false;
    Field = Value;
    // FInvalidate is empty when the object was built with nullptr, and the call is then skipped.
    if (FInvalidate)
        FInvalidate();
    return true;
}

void TView3DOptions::SetElevation(int Value)
{
    Set(FElevation, Value);
}

void TView3DOptions::SetHorizOffset(int Value)
{
    // OnScrolled receives true for the horizontal offset and false for the vertical one, after the
    // repaint request.
    if (Set(FHorizOffset, Value) && OnScrolled)
        OnScrolled(true);
}

void TView3DOptions::SetOrthoAngle(int Value)
{
    Set(FOrthoAngle, Value);
}

void TView3DOptions::SetOrthogonal(bool Value)
{
    Set(FOrthogonal, Value);
}

void TView3DOptions::SetPerspective(int Value)
{
    Set(FPerspective, Value);
}

void TView3DOptions::SetRotation(int Value)
{
    Set(FRotation, Value);
}

void TView3DOptions::SetTilt(int Value)
{
    Set(FTilt, Value);
}

void TView3DOptions::SetVertOffset(int Value)
{
    if (Set(FVertOffset, Value) && OnScrolled)
        OnScrolled(false);
}

void TView3DOptions::SetZoom(int Value)
{
    if (FZoom == Value)
        return;
    // OnZoomChanged receives the new value while Zoom() still returns the old one. The early
    // return above keeps an unchanged value from firing it.
    if (OnZoomChanged)
        OnZoomChanged(Value);
    Set(FZoom, Value);
}

void TView3DOptions::SetZoomText(bool Value)
{
    Set(FZoomText, Value);
}
