// The canvas' clip: a region in device coordinates, changed through logical rectangles.
#include "platform/gfx/canvas.h"

// The box's device corners in logical units, as they map: where y runs upwards (the metric
// modes) its top is above its bottom, Top > Bottom, as units that print in those modes expect.
int TCanvas::GetClipBox(TRect& R) const
{
    // With no clip the box is the whole device surface, or an empty rectangle when there is no
    // device. The corners are mapped but not reordered, so under a y-up mapping the device top
    // gives a larger logical Y than the device bottom.
    const TRect Device = FSettings.Clip ? FSettings.Clip->Bounds() : DeviceBounds();
    const TPoint A = DPtoLP(Device.TopLeft());
    const TPoint B = DPtoLP(Device.BottomRight());
    R = TRect{A.X, A.Y, B.X, B.Y};
    // Having no clip counts as a simple region, the device rectangle.
    return FSettings.Clip ? RegionKind(*FSettings.Clip) : SIMPLEREGION;
}

TRect TCanvas::ClipRect() const
{
    TRect R;
    // The region kind that GetClipBox returns is dropped; only the box is kept.
    GetClipBox(R);
    return R;
}

int TCanvas::SelectClipRgn(const TRegion* Region)
{
    // A null region removes the clip, so drawing reaches the whole device again.
    if (!Region) {
        FSettings.Clip.reset();
        return SIMPLEREGION;
    }
    // The canvas keeps its own region in the optional, separate from the caller's object.
    FSettings.Clip = *Region;
    return RegionKind(*FSettings.Clip);
}

int TCanvas::GetClipRgn(TRegion& Dest) const
{
    // 0 means no clip is set and Dest is left as it was; 1 means Dest received the clip.
    if (!FSettings.Clip)
        return 0;
    Dest = *FSettings.Clip;
    return 1;
}

int TCanvas::IntersectClipRect(int Left, int Top, int Right, int Bottom)
{
    // DeviceRect maps the corners and reorders them, so a flipped y axis still yields a proper
    // rectangle.
    const TRegion R(DeviceRect(Left, Top, Right, Bottom));
    // With no clip yet, the rectangle alone becomes the clip; the device bounds are not
    // intersected in.
    FSettings.Clip = FSettings.Clip ? TRegion::Intersect(*FSettings.Clip, R) : R;
    return RegionKind(*FSettings.Clip);
}

int TCanvas::ExcludeClipRect(int Left, int Top, int Right, int Bottom)
{
    // Excluding from no clip starts from the whole device, leaving the device minus the rectangle.
    const TRegion All = FSettings.Clip ? *FSettings.Clip : TRegion(DeviceBounds());
    FSettings.Clip = TRegion::Diff(All, TRegion(DeviceRect(Left, Top, Right, Bottom)));
    return RegionKind(*FSettings.Clip);
}

int TCanvas::OffsetClipRgn(int DX, int DY)
{
    if (!FSettings.Clip)
        return SIMPLEREGION;
    // DX and DY are a logical distance. Subtracting the mapped origin cancels both origins and
    // leaves only the scale. For example, with window extent 254 and viewport 96,-96, a DX of 254
    // moves 96 pixels and a DY of 254 moves -96.
    const TPoint O = LPtoDP(TPoint{0, 0});
    const TPoint D = LPtoDP(TPoint{DX, DY});
    FSettings.Clip->Offset(D.X - O.X, D.Y - O.Y);
    return RegionKind(*FSettings.Clip);
}

bool TCanvas::PtVisible(int X, int Y) const
{
    const TPoint D = LPtoDP(TPoint{X, Y});
    if (FSettings.Clip)
        return FSettings.Clip->Contains(D.X, D.Y);
    return PtInRect(DeviceBounds(), D);
}

bool TCanvas::RectVisible(const TRect& R) const
{
    const TRect D = DeviceRect(R.Left, R.Top, R.Right, R.Bottom);
    TRect Part;
    // A cheap bounding-box test runs first; the exact region test runs only when the boxes meet.
    if (!IntersectRect(Part, D, FSettings.Clip ? FSettings.Clip->Bounds() : DeviceBounds()))
        return false;
    // With no clip, touching the device bounds is enough.
    return !FSettings.Clip || !TRegion::Intersect(*FSettings.Clip, TRegion(Part)).Empty();
}

TRect TCanvas::DeviceBounds() const
{
    // With no device the bounds are empty, so no point or rectangle tests as visible.
    return FDevice ? TRect{0, 0, FDevice->Width(), FDevice->Height()} : TRect{};
}
