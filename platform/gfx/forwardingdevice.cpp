/*
 * Passes each drawing call to DrawTarget and each read to ReadTarget, asking for the target anew
 * on every call, so the target may change between calls. Without a draw target, drawing is
 * dropped. Without a read target, reads report nothing: GetPixel gives CLR_INVALID and ReadPixels
 * gives false.
 */
#include "platform/gfx/forwardingdevice.h"

void TForwardingDevice::Polyline(const TDeviceState& State, const std::vector<TPoint>& Points)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->Polyline(State, Points);
}

void TForwardingDevice::PolyPolygon(const TDeviceState& State,
                                    const std::vector<std::vector<TPoint>>& Polygons, bool Winding,
                                    bool Fill, bool Stroke)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->PolyPolygon(State, Polygons, Winding, Fill, Stroke);
}

void TForwardingDevice::Shape(const TDeviceState& State, const TShapeCall& Call)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->Shape(State, Call);
}

void TForwardingDevice::FillRect(const TDeviceState& State, const TRect& R)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->FillRect(State, R);
}

void TForwardingDevice::PatBlt(const TDeviceState& State, const TRect& R, std::uint32_t Rop)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->PatBlt(State, R, Rop);
}

void TForwardingDevice::StretchBlt(const TDeviceState& State, const TRect& Dest,
                                   const TCanvasDevice& Source, const TRect& Src, std::uint32_t Rop,
                                   int StretchMode)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->StretchBlt(State, Dest, Source, Src, Rop, StretchMode);
}

void TForwardingDevice::SetPixel(const TDeviceState& State, int X, int Y, TColor Color)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->SetPixel(State, X, Y, Color);
}

TColor TForwardingDevice::GetPixel(int X, int Y) const
{
    const TRasterDevice* Source = ReadTarget();
    return Source ? Source->GetPixel(X, Y) : CLR_INVALID;
}

void TForwardingDevice::TextOut(const TDeviceState& State, const TDeviceText& Text)
{
    if (TRasterDevice* Target = DrawTarget())
        Target->TextOut(State, Text);
}

bool TForwardingDevice::DrawableArea(const TDeviceState& State, TRect& Area) const
{
    // Uses this device's own Width() and Height(), not the target's.
    Area = TRect{0, 0, Width(), Height()};
    // A clip that misses the device leaves an empty area, yet the result stays true.
    if (State.Clip && !IntersectRect(Area, Area, State.Clip->Bounds()))
        Area = TRect{};
    return true;
}

bool TForwardingDevice::ReadPixels(const TRect& R, std::vector<TColor>& Pixels) const
{
    const TRasterDevice* Source = ReadTarget();
    // False when there is no read target; otherwise the target's own answer.
    return Source && Source->ReadPixels(R, Pixels);
}
