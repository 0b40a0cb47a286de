/*
 * Registers the zoom's published properties once, keeps the rectangle being dragged, and copies
 * zoom settings from one object to another. The constructor triggers registration. Activate starts
 * a drag at a single point, Check puts its corners in order, and Assign copies only the settings,
 * leaving the drag as it is.
 */
#include "chart/core/teezoom.h"

#include "platform/rtl/properties.h"

#include <utility>

namespace {

void PublishZoom()
{
    // As a function-local static, this lambda runs on the first call only, so every later TTeeZoom
    // construction skips registration.
    static const bool Done = [] {
        PublishChartBrushes();
        RegisterEnumeration<TPanningMode>({"pmNone", "pmHorizontal", "pmVertical", "pmBoth"});
        RegisterEnumeration<TTeeZoomDirection>({"tzdHorizontal", "tzdVertical", "tzdBoth"});
        RegisterEnumeration<TMouseButton>({"mbLeft", "mbRight", "mbMiddle"});
        RegisterEnumeration<TShiftStateItem>(
            {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
        using Z = TTeeZoom;
        // Each Default repeats the field initializer in the header, for example Allow true,
        // AnimatedSteps 8 and MinimumPixels 16. Brush and Pen have no default.
        TPublished<Z>()
            .Property("Allow", &Z::Allow, &Z::SetAllow)
            .Default(true)
            .Property("Animated", &Z::Animated, &Z::SetAnimated)
            .Default(false)
            .Property("AnimatedSteps", &Z::AnimatedSteps, &Z::SetAnimatedSteps)
            .Default(8)
            .Property("Brush", &Z::Brush, &Z::SetBrush)
            .Property("Direction", &Z::Direction, &Z::SetDirection)
            .Default(tzdBoth)
            .Property("KeyShift", &Z::KeyShift, &Z::SetKeyShift)
            .Default(0)
            .Property("MinimumPixels", &Z::MinimumPixels, &Z::SetMinimumPixels)
            .Default(16)
            .Property("MouseButton", &Z::MouseButton, &Z::SetMouseButton)
            .Default(mbLeft)
            .Property("Pen", &Z::Pen, &Z::SetPen);
        return true;
    }();
    (void)Done;
}

} // namespace

void TZoomPanning::Activate(int X, int Y)
{
    X0 = X1 = X;
    Y0 = Y1 = Y;
    Active = true;
}

void TZoomPanning::Check()
{
    // Example: Activate(50, 80), then a drag back to (10, 20), gives X0 10, X1 50, Y0 20, Y1 80
    // after Check.
    if (X0 > X1)
        std::swap(X0, X1);
    if (Y0 > Y1)
        std::swap(Y0, Y1);
}

TTeeZoom::TTeeZoom()
    : FBrush(std::make_unique<TTeeZoomBrush>()), FPen(std::make_unique<TTeeZoomPen>())
{
    PublishZoom();
}

TTeeZoom::~TTeeZoom() = default;

void TTeeZoom::Assign(const TPersistent* Source)
{
    // Only another TTeeZoom is copied. Brush and Pen go through their own Assign, so each zoom
    // keeps its own objects. X0 to Y1 and Active are left unchanged, and any other source goes to
    // TPersistent::Assign.
    if (auto* Other = dynamic_cast<const TTeeZoom*>(Source)) {
        FAllow = Other->FAllow;
        FAnimated = Other->FAnimated;
        FAnimatedSteps = Other->FAnimatedSteps;
        FBrush->Assign(Other->FBrush.get());
        FDirection = Other->FDirection;
        FKeyShift = Other->FKeyShift;
        FMinimumPixels = Other->FMinimumPixels;
        FMouseButton = Other->FMouseButton;
        FPen->Assign(Other->FPen.get());
        return;
    }
    TPersistent::Assign(Source);
}
