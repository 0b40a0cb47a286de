/*
 * Turns mouse presses, drags, releases and wheel turns on a chart into zooming and panning of its
 * axes. StartZoomOrScroll activates the chart's zoom object, its panning object, or both, at the
 * press point. Move then either redraws the rubber band or shifts axis scales by the dragged pixel
 * distance, and Release either zooms to the band through ZoomRect or undoes the zoom. Before the
 * first zoom or scroll, SaveAxes copies the four main axes' automatic flags and limits once;
 * RestoreAxes puts them back and arms the next save. Wheel scrolls vertical axes without saving
 * any state.
 */
#include "chart/core/chartmouse.h"

#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"

#include <algorithm>
#include <cstdlib>

namespace {

// True when every modifier or button in Keys is also held in Shift; extra held keys do not matter,
// and an empty Keys always matches. For example, Keys {ssCtrl} passes with Shift {ssCtrl, ssLeft}
// and fails with Shift {ssLeft}.
bool HasKeys(TShiftState Shift, TShiftState Keys)
{
    for (TShiftStateItem Key : {ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble})
        if (Keys.Contains(Key) && !Shift.Contains(Key))
            return false;
    return true;
}

} // namespace

void TChartMouse::StartZoomOrScroll(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Nothing starts, neither zoom nor panning, when the chart's series do not use walls.
    if (!FChart.SeriesUseWalls())
        return;
    TTeeZoom* Zoom = FChart.Zoom();
    const TRect& R = FChart.ChartRect();
    bool Started = false;
    // For a one-way zoom the start corner is pinned to the chart rectangle's left or top edge and
    // the end corner to the opposite edge, so the band spans the whole other direction. For
    // example, a vertical zoom on a ChartRect of (10,20,310,220) pressed at (150,80) starts at
    // (10,80) with X1 at 310.
    if (Zoom->Allow() && Button == Zoom->MouseButton() && HasKeys(Shift, Zoom->KeyShift())) {
        if (Zoom->Direction() == tzdVertical)
            X = R.Left;
        if (Zoom->Direction() == tzdHorizontal)
            Y = R.Top;
        Zoom->Activate(X, Y);
        if (Zoom->Direction() == tzdVertical)
            Zoom->X1 = R.Right;
        if (Zoom->Direction() == tzdHorizontal)
            Zoom->Y1 = R.Bottom;
        // Move and Release each draw the band once with the old corner before changing it, so this
        // first drawing pairs with that later call.
        FChart.DrawZoomRectangle();
        Started = true;
    }
    // Panning can start on the same press as a zoom when the scroll button is the zoom button; X
    // and Y here were pinned only if the zoom started.
    if (FChart.AllowPanning() != pmNone && Button == FChart.ScrollMouseButton()) {
        FChart.Panning()->Activate(X, Y);
        Started = true;
    }
    if (Started)
        FChart.SetCursor(crDefault);
}

// A vertical zoom keeps X on the right edge and a horizontal zoom keeps Y on the bottom edge; any
// other direction leaves the point as it is.
void TChartMouse::AdjustZoomCorner(int& X, int& Y) const
{
    const TRect& R = FChart.ChartRect();
    if (FChart.Zoom()->Direction() == tzdVertical)
        X = R.Right;
    if (FChart.Zoom()->Direction() == tzdHorizontal)
        Y = R.Bottom;
}

bool TChartMouse::Move(int X, int Y)
{
    TTeeZoom* Zoom = FChart.Zoom();
    // While zooming, the band is redrawn only when the pinned corner really changed: first over
    // the old band, then with the new corner. True tells the caller the move was handled.
    if (Zoom->Active) {
        AdjustZoomCorner(X, Y);
        if (X != Zoom->X1 || Y != Zoom->Y1) {
            FChart.DrawZoomRectangle();
            Zoom->X1 = X;
            Zoom->Y1 = Y;
            FChart.DrawZoomRectangle();
        }
        return true;
    }
    TZoomPanning* Pan = FChart.Panning();
    if (!Pan->Active)
        return false;
    // Leaving the chart rectangle ends panning, but the move still counts as handled.
    if (!PtInRect(FChart.ChartRect(), TPoint{X, Y})) {
        Pan->Active = false;
        return true;
    }
    if (X == Pan->X1 && Y == Pan->Y1)
        return true;
    // X1, Y1 stay the last point of the drag: the distance is measured from there.
    SaveAxes();
    const TPanningMode Mode = FChart.AllowPanning();
    bool Moved = false;
    // ScrollAxes is written before "|| Moved", so it runs for each allowed direction even when an
    // earlier one already moved; a direction is tried only when the mode permits it and the
    // pointer moved along it.
    if ((Mode == pmHorizontal || Mode == pmBoth) && X != Pan->X1)
        Moved = ScrollAxes(true, Pan->X1, X) || Moved;
    if ((Mode == pmVertical || Mode == pmBoth) && Y != Pan->Y1)
        Moved = ScrollAxes(false, Pan->Y1, Y) || Moved;
    Pan->X1 = X;
    Pan->Y1 = Y;
    // OnScroll and the repaint happen only when at least one axis accepted the move.
    if (Moved) {
        if (FChart.OnScroll)
            FChart.OnScroll(&FChart);
        FChart.Invalidate();
    }
    return true;
}

bool TChartMouse::ScrollAxes(bool Horizontal, int From, int To)
{
    bool Moved = false;
    TChartAxes* Axes = FChart.Axes();
    for (int i = 0; i < Axes->Count(); ++i) {
        TChartAxis* Axis = Axes->Items(i);
        // Depth axes and axes of the other orientation are left alone.
        if (Axis->IsDepthAxis() || Axis->Horizontal() != Horizontal)
            continue;
        // From the scale shown: the limits alone would lose the room series' margins add, and
        // the first step would jump by it.
        const double Delta = Axis->PixelToValue(From) - Axis->PixelToValue(To);
        // Worked example: if PixelToValue(From=100) is 5 and PixelToValue(To=120) is 6, Delta is
        // -1 and both limits drop by 1, so the data follows the pointer.
        double Min = Axis->ScaleMinimum() + Delta;
        double Max = Axis->ScaleMaximum() + Delta;
        bool Allow = true;
        // The handler may change Min and Max or veto the move of this axis alone; the other axes
        // still move.
        if (FChart.OnAllowScroll)
            FChart.OnAllowScroll(Axis, Min, Max, Allow);
        if (!Allow)
            continue;
        Axis->SetScaleLimits(Min, Max);
        // The next move, before a repaint, measures on the scale moved to.
        Axis->RecalcMinMax();
        Moved = true;
    }
    return Moved;
}

void TChartMouse::Release(TMouseButton Button, int X, int Y)
{
    TTeeZoom* Zoom = FChart.Zoom();
    // Only a release of the button that started the zoom ends it; any release stops panning.
    if (Zoom->Active && Button == Zoom->MouseButton()) {
        Zoom->Active = false;
        FChart.DrawZoomRectangle();
        // The band's last drawing is done, so the reference canvas pen goes back to copy mode.
        FChart.ChartCanvas()->ReferenceCanvas()->Pen()->SetMode(pmCopy);
        AdjustZoomCorner(X, Y);
        Zoom->X1 = X;
        Zoom->Y1 = Y;
        const int Min = Zoom->MinimumPixels();
        // Both sides must exceed MinimumPixels or the drag does nothing. A drag to the right and
        // down zooms; any other direction undoes the zoom, e.g. from (200,150) to (100,300).
        if (std::abs(Zoom->X1 - Zoom->X0) > Min && std::abs(Zoom->Y1 - Zoom->Y0) > Min) {
            if (Zoom->X0 < Zoom->X1 && Zoom->Y0 < Zoom->Y1)
                ZoomRect(Zoom->X0, Zoom->Y0, Zoom->X1, Zoom->Y1);
            else
                FChart.UndoZoom();
            FChart.Invalidate();
        }
    }
    FChart.Panning()->Active = false;
}

// Index follows SaveAxes' order: top, bottom, left, right.
void TChartMouse::Save(int Index, TChartAxis* Axis)
{
    TAxisState& S = FState[Index];
    S.Automatic = Axis->Automatic();
    S.AutomaticMinimum = Axis->AutomaticMinimum();
    S.AutomaticMaximum = Axis->AutomaticMaximum();
    S.Minimum = Axis->Minimum();
    S.Maximum = Axis->Maximum();
}

void TChartMouse::Restore(int Index, TChartAxis* Axis) const
{
    const TAxisState& S = FState[Index];
    // Limits are written back only for an axis that was manual; an automatic one gets only its
    // flags.
    if (!S.Automatic)
        Axis->SetScaleLimits(S.Minimum, S.Maximum);
    Axis->SetAutomatic(S.Automatic);
    Axis->SetAutomaticMinimum(S.AutomaticMinimum);
    Axis->SetAutomaticMaximum(S.AutomaticMaximum);
}

void TChartMouse::SaveAxes()
{
    // Saves only once: while a state is held, later zooms and scrolls keep the first one, so
    // RestoreAxes returns to the scale before the first of them.
    if (!FNoSavedState)
        return;
    TChartAxis* Axes[] = {FChart.TopAxis(), FChart.BottomAxis(), FChart.LeftAxis(),
                          FChart.RightAxis()};
    for (int i = 0; i < 4; ++i)
        Save(i, Axes[i]);
    FNoSavedState = false;
}

bool TChartMouse::RestoreAxes()
{
    // False, with nothing changed, when no state is saved.
    if (FNoSavedState)
        return false;
    TChartAxis* Axes[] = {FChart.TopAxis(), FChart.BottomAxis(), FChart.LeftAxis(),
                          FChart.RightAxis()};
    for (int i = 0; i < 4; ++i)
        Restore(i, Axes[i]);
    FNoSavedState = true;
    return true;
}

void TChartMouse::ZoomRect(int X0, int Y0, int X1, int Y1)
{
    if (X0 > X1)
        std::swap(X0, X1);
    if (Y0 > Y1)
        std::swap(Y0, Y1);
    // All pixel edges are turned into values before any limit changes, because changing an axis
    // changes its pixel-to-value mapping.
    TChartAxis* Horizontal[] = {FChart.TopAxis(), FChart.BottomAxis()};
    TChartAxis* Vertical[] = {FChart.LeftAxis(), FChart.RightAxis()};
    struct TTarget {
        TChartAxis* Axis;
        double Min;
        double Max;
    };
    std::vector<TTarget> Targets;
    for (TChartAxis* A : Horizontal)
        Targets.push_back({A, A->PixelToValue(X0), A->PixelToValue(X1)});
    for (TChartAxis* A : Vertical)
        Targets.push_back({A, A->PixelToValue(Y1), A->PixelToValue(Y0)});
    SaveAxes();
    TTeeZoom* Zoom = FChart.Zoom();
    // Each animated step moves every axis a third of the remaining way and repaints. With
    // AnimatedSteps 4 there are 3 steps; a minimum going from 0 to 90 passes 30, 50 and 63.33
    // before the final exact setting.
    if (Zoom->Animated()) {
        for (int Step = 1; Step < Zoom->AnimatedSteps(); ++Step) {
            for (const TTarget& T : Targets) {
                const double Min = T.Axis->Minimum() + (T.Min - T.Axis->Minimum()) / 3;
                const double Max = T.Axis->Maximum() + (T.Max - T.Axis->Maximum()) / 3;
                T.Axis->SetScaleLimits(Min, Max);
            }
            FChart.Repaint();
        }
    }
    // The exact target limits are always set last, animated or not.
    for (const TTarget& T : Targets)
        T.Axis->SetScaleLimits(T.Min, T.Max);
    FChart.SetZoomed(true);
    if (FChart.OnZoom)
        FChart.OnZoom(&FChart);
}

void TChartMouse::Wheel(bool Down)
{
    TChartAxes* Axes = FChart.Axes();
    for (int i = 0; i < Axes->Count(); ++i) {
        TChartAxis* Axis = Axes->Items(i);
        if (Axis->IsDepthAxis() || Axis->Horizontal())
            continue;
        // The step is 3 percent of the current range: a range of 0 to 200 gives 6, added when Down
        // and subtracted otherwise.
        const double Step = (Axis->Maximum() - Axis->Minimum()) * 0.03;
        Axis->Scroll(Down ? Step : -Step, false);
    }
}
