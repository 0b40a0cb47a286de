// chart/core/teezoom.h: the state of a chart panel's zooming and panning: the rectangle the
// user drags, and the settings of the zoom (which button, which keys, how far, animated).
#pragma once

#include "chart/core/chartbrush.h"
#include "chart/core/chartpens.h"
#include "platform/forms/controltypes.h"
#include "platform/rtl/object.h"

#include <memory>

enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };
enum TTeeZoomDirection { tzdHorizontal, tzdVertical, tzdBoth };

// The rectangle a drag spans: from where the button went down (X0, Y0) to where it is now.
class TZoomPanning : public TPersistent {
public:
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;
    bool Active = false;

    // Both corners at the point; the drag is under way.
    void Activate(int X, int Y);
    // Orders the corners: X0 <= X1, Y0 <= Y1.
    void Check();
};

class TTeeZoom : public TZoomPanning {
public:
    TTeeZoom();
    ~TTeeZoom() override;
    // The settings, not the drag.
    void Assign(const TPersistent* Source) override;

    bool Allow() const { return FAllow; }
    void SetAllow(bool Value) { FAllow = Value; }
    bool Animated() const { return FAnimated; }
    void SetAnimated(bool Value) { FAnimated = Value; }
    int AnimatedSteps() const { return FAnimatedSteps; }
    void SetAnimatedSteps(int Value) { FAnimatedSteps = Value; }
    TTeeZoomBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TTeeZoomBrush* Value) { FBrush->Assign(Value); }
    TTeeZoomDirection Direction() const { return FDirection; }
    void SetDirection(TTeeZoomDirection Value) { FDirection = Value; }
    TShiftState KeyShift() const { return FKeyShift; }
    void SetKeyShift(TShiftState Value) { FKeyShift = Value; }
    int MinimumPixels() const { return FMinimumPixels; }
    void SetMinimumPixels(int Value) { FMinimumPixels = Value; }
    TMouseButton MouseButton() const { return FMouseButton; }
    void SetMouseButton(TMouseButton Value) { FMouseButton = Value; }
    TTeeZoomPen* Pen() const { return FPen.get(); }
    void SetPen(TTeeZoomPen* Value) { FPen->Assign(Value); }

private:
    bool FAllow = true;
    bool FAnimated = false;
    int FAnimatedSteps = 8;
    std::unique_ptr<TTeeZoomBrush> FBrush;
    TTeeZoomDirection FDirection = tzdBoth;
    TShiftState FKeyShift;
    int FMinimumPixels = 16;
    TMouseButton FMouseButton = mbLeft;
    std::unique_ptr<TTeeZoomPen> FPen;
};
