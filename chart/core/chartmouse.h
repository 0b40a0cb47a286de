// chart/core/chartmouse.h: TChartMouse, the part of a chart that turns drags into zooms and
// scrolls: it keeps the four main axes' state from the first zoom or scroll until the zoom is
// undone, zooms to a dragged rectangle, scrolls by a dragged distance and by the wheel.
#pragma once

#include "platform/forms/controltypes.h"

class TChartAxis;
class TCustomChart;

class TChartMouse {
public:
    explicit TChartMouse(TCustomChart& Chart) : FChart(Chart) {}
    TChartMouse(const TChartMouse&) = delete;
    TChartMouse& operator=(const TChartMouse&) = delete;

    // Starts a zoom or a scroll at (X, Y) when the button and keys ask for one.
    void StartZoomOrScroll(TMouseButton Button, TShiftState Shift, int X, int Y);
    // A move while a zoom or a scroll is active; false when neither is.
    bool Move(int X, int Y);
    // The button went up: a zoom ends in a zoom or its undoing, a scroll stops.
    void Release(TMouseButton Button, int X, int Y);
    // Zooms the four main axes to the pixel rectangle (ordered first).
    void ZoomRect(int X0, int Y0, int X1, int Y1);
    // The saved axis state back; true when there was one.
    bool RestoreAxes();
    // Every vertical axis moves by 3 percent of its range: down adds, up subtracts.
    void Wheel(bool Down);
    // The four main axes' state, once until it is restored.
    void SaveAxes();
    bool Saved() const { return !FNoSavedState; }

private:
    struct TAxisState {
        bool Automatic = true;
        bool AutomaticMinimum = true;
        bool AutomaticMaximum = true;
        double Minimum = 0;
        double Maximum = 0;
    };
    void Save(int Index, TChartAxis* Axis);
    void Restore(int Index, TChartAxis* Axis) const;
    // Scrolls the axes of one orientation from pixel From to To; true when one moved.
    bool ScrollAxes(bool Horizontal, int From, int To);
    // The zoom's end corner, pinned to the chart's edge for one-way zooms.
    void AdjustZoomCorner(int& X, int& Y) const;

    TCustomChart& FChart;
    TAxisState FState[4];
    bool FNoSavedState = true;
};
