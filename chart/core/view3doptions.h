// chart/core/view3doptions.h: TView3DOptions, how a chart panel looks at its 3-D scene.
#pragma once

#include "platform/rtl/events.h"
#include "platform/rtl/object.h"

#include <functional>

class TView3DOptions : public TPersistent {
public:
    // Invalidate: the owning panel's repaint (nil: none).
    explicit TView3DOptions(std::function<void()> Invalidate = nullptr);
    // Copies the ten values without repainting; any other source is ignored.
    void Assign(const TPersistent* Source) override;

    int Elevation() const { return FElevation; }
    void SetElevation(int Value);
    int HorizOffset() const { return FHorizOffset; }
    void SetHorizOffset(int Value);
    int OrthoAngle() const { return FOrthoAngle; }
    void SetOrthoAngle(int Value);
    bool Orthogonal() const { return FOrthogonal; }
    void SetOrthogonal(bool Value);
    int Perspective() const { return FPerspective; }
    void SetPerspective(int Value);
    int Rotation() const { return FRotation; }
    void SetRotation(int Value);
    int Tilt() const { return FTilt; }
    void SetTilt(int Value);
    int VertOffset() const { return FVertOffset; }
    void SetVertOffset(int Value);
    int Zoom() const { return FZoom; }
    void SetZoom(int Value);
    bool ZoomText() const { return FZoomText; }
    void SetZoomText(bool Value);

    // True for a horizontal scroll.
    std::function<void(bool Horizontal)> OnScrolled;
    std::function<void(int Zoom)> OnZoomChanged;

private:
    template <class V>
    bool Set(V& Field, V Value);

    int FElevation = 345;
    int FHorizOffset = 0;
    bool FOrthogonal = true;
    int FOrthoAngle = 45;
    int FPerspective = 15;
    int FRotation = 345;
    int FTilt = 0;
    int FVertOffset = 0;
    int FZoom = 100;
    bool FZoomText = true;
    std::function<void()> FInvalidate;
};
