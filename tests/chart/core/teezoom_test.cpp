// The zoom and panning state: the dragged rectangle put in order, and the zoom's settings
// with their defaults, copied without the drag.
#include "chart/core/teezoom.h"

#include <gtest/gtest.h>

namespace TeeZoomTest {

TEST(TeeZoom, ADragStartsAtAPointAndIsPutInOrder)
{
    struct {
        int X0, Y0, X1, Y1;
        int WantX0, WantY0, WantX1, WantY1;
    } Cases[] = {
        {10, 20, 30, 40, 10, 20, 30, 40}, {30, 40, 10, 20, 10, 20, 30, 40},
        {30, 20, 10, 40, 10, 20, 30, 40}, {5, 5, 5, 5, 5, 5, 5, 5},
        {-3, 7, -9, -1, -9, -1, -3, 7},
    };
    for (const auto& C : Cases) {
        // A fresh drag for each case, so no corner or Active flag carries over from the previous
        // case.
        TZoomPanning Drag;
        // Activate sets Active and puts the second corner on the start point too, which the next
        // two checks confirm.
        Drag.Activate(C.X0, C.Y0);
        EXPECT_TRUE(Drag.Active);
        EXPECT_EQ(Drag.X1, C.X0);
        EXPECT_EQ(Drag.Y1, C.Y0);
        Drag.X1 = C.X1;
        Drag.Y1 = C.Y1;
        // Check orders each axis on its own so that X0 <= X1 and Y0 <= Y1. For example, (30,
        // 20)-(10, 40) swaps only X to give (10, 20)-(30, 40), and a drag to the same point stays
        // as it is.
        Drag.Check();
        EXPECT_EQ(Drag.X0, C.WantX0);
        EXPECT_EQ(Drag.Y0, C.WantY0);
        EXPECT_EQ(Drag.X1, C.WantX1);
        EXPECT_EQ(Drag.Y1, C.WantY1);
    }
}

TEST(TeeZoom, StartsWithItsDefaultsAndCopiesTheSettingsNotTheDrag)
{
    TTeeZoom Zoom;
    EXPECT_TRUE(Zoom.Allow());
    EXPECT_FALSE(Zoom.Animated());
    EXPECT_EQ(Zoom.AnimatedSteps(), 8);
    EXPECT_EQ(Zoom.Brush()->Color(), clWhite);
    EXPECT_EQ(Zoom.Brush()->Style(), bsClear);
    EXPECT_EQ(Zoom.Direction(), tzdBoth);
    EXPECT_TRUE(Zoom.KeyShift().Empty());
    EXPECT_EQ(Zoom.MinimumPixels(), 16);
    EXPECT_EQ(Zoom.MouseButton(), mbLeft);
    EXPECT_EQ(Zoom.Pen()->Color(), clWhite);

    Zoom.SetAllow(false);
    Zoom.SetAnimated(true);
    Zoom.SetAnimatedSteps(3);
    Zoom.Brush()->SetColor(clRed);
    Zoom.SetDirection(tzdVertical);
    Zoom.SetKeyShift(TShiftState{ssAlt});
    Zoom.SetMinimumPixels(4);
    Zoom.SetMouseButton(mbRight);
    Zoom.Pen()->SetColor(clBlue);
    // The source's drag is started so that the copy can show Assign leaves the drag state out.
    Zoom.Activate(5, 6);
    TTeeZoom Copy;
    Copy.Assign(&Zoom);
    EXPECT_FALSE(Copy.Allow());
    EXPECT_TRUE(Copy.Animated());
    EXPECT_EQ(Copy.AnimatedSteps(), 3);
    EXPECT_EQ(Copy.Brush()->Color(), clRed);
    EXPECT_EQ(Copy.Direction(), tzdVertical);
    EXPECT_EQ(Copy.KeyShift(), TShiftState{ssAlt});
    EXPECT_EQ(Copy.MinimumPixels(), 4);
    EXPECT_EQ(Copy.MouseButton(), mbRight);
    EXPECT_EQ(Copy.Pen()->Color(), clBlue);
    // The copy keeps its own idle drag: it is not active and its X0 is still 0, although the
    // source was activated at (5, 6).
    EXPECT_FALSE(Copy.Active);
    EXPECT_EQ(Copy.X0, 0);
}

} // namespace TeeZoomTest
