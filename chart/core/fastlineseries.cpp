/*
 * Draws the series as one polyline. DrawAllValues sets the pen and a clipping rectangle widened by
 * the pen, then the base class calls DrawValue point by point, and DrawValue carries the line on
 * from the previous position kept in FLastX and FLastY. Each segment actually drawn is passed to
 * the chart through NoteSegment. SetPen, SetSeriesColor, Added and the pen's change hook keep the
 * pen colour and the series colour equal. With AutoRepaint off, PointAdded draws only the new
 * segment, straight onto the chart's window, and then marks the kept picture dirty.
 */
#include "chart/core/fastlineseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teehittest.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

void PublishFastLineSeries()
{
    // The lambda runs once per process, so every constructor can call this freely. The default of
    // true matches FAutoRepaint's initial value.
    static const bool Done = [] {
        using F = TFastLineSeries;
        TPublished<F>()
            .Property("AutoRepaint", &F::AutoRepaint, &F::SetAutoRepaint)
            .Default(true)
            .Property("LinePen", &F::LinePen, &F::SetLinePen);
        return true;
    }();
    (void)Done;
}

TFastLineSeries::TFastLineSeries(TComponent* AOwner) : TCustomLineSeries(AOwner)
{
    PublishFastLineSeries();
    SetSinglePointResult(false);
    SetDrawOnePastEdge(true);
    // A colour set on the pen directly becomes the series' colour too.
    TNotifyEvent Repaint = Pen()->OnChange;
    Pen()->OnChange = [this, Repaint](TObject* Sender) {
        SeriesColorFromPen();
        if (Repaint)
            Repaint(Sender);
    };
}

void TFastLineSeries::Assign(const TPersistent* Source)
{
    // Only AutoRepaint is copied here; everything else comes through the base Assign.
    if (auto Other = dynamic_cast<const TFastLineSeries*>(Source))
        FAutoRepaint = Other->FAutoRepaint;
    TCustomLineSeries::Assign(Source);
}

void TFastLineSeries::SetPen(TChartPen* Value)
{
    TCustomLineSeries::SetPen(Value);
    SeriesColorFromPen();
}

void TFastLineSeries::SetSeriesColor(TColor Value)
{
    TCustomLineSeries::SetSeriesColor(Value);
    // An equal colour is not set again, which spares the pen a change notification.
    if (Pen()->Color() != Value)
        Pen()->SetColor(Value);
}

void TFastLineSeries::SeriesColorFromPen()
{
    // The base SetSeriesColor is called, not this class's override, so the colour is not pushed
    // back onto the pen.
    if (SeriesColor() != Pen()->Color())
        TCustomLineSeries::SetSeriesColor(Pen()->Color());
}

void TFastLineSeries::Added()
{
    TCustomLineSeries::Added();
    // While SeriesColor is still clTeeSeriesColor, the pen keeps its own colour.
    if (SeriesColor() != clTeeSeriesColor && Pen()->Color() != SeriesColor())
        Pen()->SetColor(SeriesColor());
}

void TFastLineSeries::PrepareCanvas()
{
    TCanvas3D* Canvas = ParentChart()->ChartCanvas();
    Canvas->AssignVisiblePen(LinePen());
    // With the brush cleared and a transparent background, the gaps of a styled pen show what lies
    // underneath.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetBackgroundMode(TRANSPARENT);
}

void TFastLineSeries::PointAdded(int Index)
{
    if (FAutoRepaint) {
        TCustomLineSeries::PointAdded(Index);
        return;
    }
    TCustomAxisPanel* Chart = ParentChart();
    // With no chart, or an inactive series, nothing is drawn.
    if (Chart == nullptr || !Active())
        return;
    TTeeCanvas3D* Canvas = Chart->ChartCanvas();
    // Outside a paint the segment goes straight onto the window; the kept picture no longer
    // matches it, so the next paint draws afresh.
    TCanvas* Old = Canvas->ReferenceCanvas();
    // Drawing is redirected to the window's canvas. The old reference canvas is put back on both
    // the normal path and the exception path.
    Canvas->SetReferenceCanvas(Chart->Canvas());
    try {
        PrepareCanvas();
        // The pen starts at the previous point: for Index 5 it moves to point 4, and DrawValue(5)
        // then draws the segment 4→5. Index 0 moves to point 0 itself.
        const int From = Index > 0 ? Index - 1 : 0;
        const int X = CalcXPos(From);
        const int Y = CalcYPos(From);
        if (Chart->View3D())
            Canvas->MoveTo3D(X, Y, MiddleZ());
        else
            Canvas->MoveToPoint(X, Y);
        // DrawValue compares against these, so they must hold the previous point.
        FLastX = X;
        FLastY = Y;
        DrawValue(Index);
    } catch (...) {
        Canvas->SetReferenceCanvas(Old);
        Canvas->MarkDirty();
        throw;
    }
    Canvas->SetReferenceCanvas(Old);
    Canvas->MarkDirty();
}

void TFastLineSeries::DrawAllValues()
{
    PrepareCanvas();
    TCustomAxisPanel* Chart = ParentChart();
    // Clipping is tested only in 2-D, because HiddenByClip compares unprojected coordinates.
    FClipped = Chart->ClipPoints() && Chart->ClippingAllowed() && !Chart->View3D();
    // A thick line whose centre lies just outside the chart still shows. A pen 3 wide widens each
    // side by 4 pixels.
    const int Margin = LinePen()->Width() + 1;
    FVisible = Chart->ChartRect();
    FVisible.Left -= Margin;
    FVisible.Top -= Margin;
    FVisible.Right += Margin;
    FVisible.Bottom += Margin;
    try {
        TCustomLineSeries::DrawAllValues();
    } catch (...) {
        // Reset on every exit, so a DrawValue outside a full paint (such as from PointAdded) never
        // skips a segment.
        FClipped = false;
        throw;
    }
    FClipped = false;
}

bool TFastLineSeries::HiddenByClip(int X, int Y) const
{
    if (!FClipped)
        return false;
    // Both ends lie beyond the same side, so the segment cannot cross the rectangle. With Left 10,
    // the ends X 2 and FLastX 5 are hidden; ends beyond two different sides are still drawn.
    return (X < FVisible.Left && FLastX < FVisible.Left) ||
           (X > FVisible.Right && FLastX > FVisible.Right) ||
           (Y < FVisible.Top && FLastY < FVisible.Top) ||
           (Y > FVisible.Bottom && FLastY > FVisible.Bottom);
}

void TFastLineSeries::LineToPoint(int X, int Y)
{
    TCanvas3D* Canvas = ParentChart()->ChartCanvas();
    if (ParentChart()->View3D())
        Canvas->LineTo3D(X, Y, MiddleZ());
    else
        Canvas->LineTo(X, Y);
}

void TFastLineSeries::NoteSegment(int X0, int Y0, int X1, int Y1)
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const bool Is3D = Chart->View3D();
    // In 3-D the ends are projected, so the chart receives screen positions. When the pen is
    // hidden, a width of 1 is reported.
    const TPoint A = Is3D ? C->ProjectPoint(X0, Y0, MiddleZ()) : TPoint{X0, Y0};
    const TPoint B = Is3D ? C->ProjectPoint(X1, Y1, MiddleZ()) : TPoint{X1, Y1};
    Chart->NoteOutline(this, A, B, LinePen()->Visible() ? LinePen()->Width() : 1);
}

void TFastLineSeries::DrawValue(int Index)
{
    const int X = CalcXPos(Index);
    const int Y = CalcYPos(Index);
    TCanvas3D* Canvas = ParentChart()->ChartCanvas();
    // This is the first visible point, or there are no visible points. Point 0 only places the
    // pen; a later point draws its entry segment from the point before it.
    if (Index == FirstVisible() || FirstVisible() < 0) {
        if (Index == 0) {
            if (ParentChart()->View3D())
                Canvas->MoveTo3D(X, Y, MiddleZ());
            else
                Canvas->MoveToPoint(X, Y);
        } else {
            // The line enters the chart from the point before the visible ones.
            const int PX = CalcXPos(Index - 1);
            const int PY = CalcYPos(Index - 1);
            if (ParentChart()->View3D())
                Canvas->Line3D(PX, PY, X, Y, MiddleZ());
            else
                Canvas->DrawLine(PX, PY, X, Y);
            NoteSegment(PX, PY, X, Y);
        }
    } else if (X != FLastX || Y != FLastY) {
        if (HiddenByClip(X, Y))
            Canvas->MoveToPoint(X, Y);
        else {
            LineToPoint(X, Y);
            NoteSegment(FLastX, FLastY, X, Y);
        }
    }
    // These are updated even when nothing was drawn.
    FLastX = X;
    FLastY = Y;
}

void TFastLineSeries::PaintLegendShape(int, const TRect& R)
{
    if (ParentChart() == nullptr)
        return;
    PrepareCanvas();
    // A horizontal line across the middle of the legend box. The line index is not used.
    const int Y = (R.Top + R.Bottom) / 2;
    ParentChart()->ChartCanvas()->DrawLine(R.Left, Y, R.Right, Y);
}

void TFastLineSeries::DrawMark(int Index, const std::string& Text, TSeriesMarkPosition* Position)
{
    Marks()->ApplyArrowLength(Position);
    TCustomLineSeries::DrawMark(Index, Text, Position);
}

int TFastLineSeries::HitTestPoint(int X, int Y)
{
    // With no chart or no visible points, nothing is hit.
    if (FirstVisible() < 0 || LastVisible() < 0 || ParentChart() == nullptr)
        return -1;
    TPoint P{X, Y};
    // The click is moved into the series' plane at MiddleZ, so it compares with CalcXPos and
    // CalcYPos.
    ParentChart()->ChartCanvas()->UnprojectPoint(P.X, P.Y, MiddleZ());
    TPoint Previous{};
    // The walk stops at LastVisible or at the last point, whichever comes first. Previous holds a
    // real point only after the first pass, hence the I > FirstVisible test.
    for (int I = FirstVisible(); I <= LastVisible() && I < Count(); ++I) {
        const TPoint At{CalcXPos(I), CalcYPos(I)};
        if (At.X == P.X && At.Y == P.Y)
            return I;
        // A hit on a segment returns the index of its starting point: a hit between points 3 and 4
        // gives 3.
        if (I > FirstVisible() && PointOnSegment(P, Previous, At))
            return I - 1;
        Previous = At;
    }
    return -1;
}

void TFastLineSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TCustomLineSeries::ListGalleryStyles(Callback);
    Callback("Marks");
    Callback("Dotted");
}

void TFastLineSeries::ApplyGalleryStyle(int Index)
{
    // Index 1 shows the marks and 2 makes the line dotted; any other index changes nothing.
    if (Index == 1)
        Marks()->SetVisible(true);
    else if (Index == 2)
        LinePen()->SetSmallDots(true);
}
