#include "chart/core/horizbarseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teehittest.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cstdint>

THorizBarSeries::THorizBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner)
{
    PublishHorizBarSeries();
    SetHorizontalOrientation();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
    Gradient()->SetDirection(gdLeftRight);
    XValues()->SetName("Bar");
}

int THorizBarSeries::MarkExtent(int ValueIndex)
{
    if (ValueIndex == -1)
        return MaxMarkBoxSize().cx;
    return MarkBoxSize(GetMarkText(ValueIndex)).cx;
}

void THorizBarSeries::GetVertMargins(int& Top, int& Bottom)
{
    TCustomBarSeries::GetVertMargins(Top, Bottom);
    const int Margin = CategoryMargin();
    Top += Margin;
    Bottom += Margin;
    // A mark is centred on its bar and may be taller than the bar with its margin: the first and
    // last bars' marks, shadow included, then need room to stay off the axis lines. The box's
    // bounds end a row past its painted frame, which leaves a clear row beside the line.
    if (!MarksTakeRoom())
        return;
    int Above = 0;
    int Below = 0;
    MarkReachAcross(MaxMarkBoxSize().cy, Above, Below);
    const int Pen = HorizAxisObject() != nullptr ? HorizAxisObject()->Axis()->Width() : 1;
    const int Clear = std::max(Pen, 1) / 2;
    // In 3-D the marks stand before the floor, whose far edge line lies the depth's height above
    // the bottom: the lowest mark keeps a clear row above that line too, and so does the lowest
    // bar where it reaches lower than its mark (a bar thicker than a mark is tall), its outline
    // counted as the box's frame is.
    TCustomAxisPanel* Chart = ParentChart();
    int Floor = 0;
    if (Chart->View3D()) {
        Floor = Chart->Height3D() + 1;
        const int Outline = BarPen()->Visible() ? std::max(BarPen()->Width(), 1) / 2 : 0;
        Below = std::max(Below, CategoryOffset() + BarSize() + Outline + 1);
    }
    int Up = std::max(0, Above + Clear - Margin);
    int Down = std::max(0, Below + Clear + Floor - Margin);
    // The bars keep three quarters of the category axis: in a wide, short
    // chart the marks and the floor give way (DrawMark) rather than squeeze the bars to nothing.
    if (const TChartAxis* Axis = CategoryAxis(); Axis != nullptr && Up + Down > 0) {
        const int Room = std::max(0, Axis->SizePixels() / 4);
        if (Up + Down > Room) {
            const int Share = static_cast<int>(std::int64_t{Up} * Room / (Up + Down));
            Down = Room - Share;
            Up = Share;
        }
    }
    Top += Up;
    Bottom += Down;
}

void THorizBarSeries::GetHorizMargins(int& Left, int& Right)
{
    TCustomBarSeries::GetHorizMargins(Left, Right);
    const int Extra = MarkExtra();
    if (Extra <= 0)
        return;
    const bool Inverted = HorizAxisObject() != nullptr && HorizAxisObject()->Inverted();
    const bool AtLow = UseYOrigin() && TChartSeries::LowestX() < YOrigin();
    const bool AtHigh = !(UseYOrigin() && TChartSeries::HighestX() <= YOrigin());
    // The bars keep half the axis: marks longer than their room give way (DrawMark).
    const int E = MarkRoomAlongValues(Extra + 1, int{AtLow} + int{AtHigh});
    if (AtLow)
        Left += E;
    if (AtHigh)
        (Inverted ? Left : Right) += E;
    AddMarksShadowRoom(Left, Right, AtLow || (AtHigh && Inverted), AtHigh && !Inverted);
}

int THorizBarSeries::PointScreenX(int ValueIndex)
{
    return ValueEndPosition(ValueIndex);
}

int THorizBarSeries::PointScreenY(int ValueIndex)
{
    return CategoryPosition(ValueIndex);
}

double THorizBarSeries::HighestY() const
{
    if (MultiBar() == TMultiBar::mbSideAll)
        return Count() + GroupFigures().PointsBefore - 1;
    return TCustomBarSeries::HighestY();
}

double THorizBarSeries::HighestX() const
{
    if (MultiBar() == TMultiBar::mbStacked100)
        return 100;
    double Result = TCustomBarSeries::HighestX();
    if (MultiBar() == TMultiBar::mbStacked && Count() > 0)
        Result = std::max(Result, StackedHighest());
    if (UseYOrigin())
        Result = std::max(Result, YOrigin());
    return Result;
}

double THorizBarSeries::LowestX() const
{
    if (MultiBar() == TMultiBar::mbStacked100)
        return Stacked100Lowest();
    double Result = TCustomBarSeries::LowestX();
    if (MultiBar() == TMultiBar::mbStacked && Count() > 0)
        Result = std::min(Result, StackedLowest());
    if (UseYOrigin())
        Result = std::min(Result, YOrigin());
    return Result;
}

void THorizBarSeries::DrawValue(int ValueIndex)
{
    const TColor Color = GetPointColor(ValueIndex);
    if (Color == clTeeNullPoint)
        return;
    SetCurrentBarColor(Color);
    TRect& R = MutableBarRect();
    R.Top = PointScreenY(ValueIndex);
    R.Bottom = R.Top + BarSize();
    R.Right = PointScreenX(ValueIndex);
    R.Left = DrawnOriginPosition(ValueIndex, R.Right);
    const TRect Extent{std::min(R.Left, R.Right), R.Top, std::max(R.Left, R.Right), R.Bottom};
    if (!BarPen()->Visible()) {
        if (R.Right > R.Left)
            ++R.Right;
        else {
            ++R.Left;
            --R.Right;
        }
    }
    // A bar reaching past the plot is cut short of the axis lines, which stay whole.
    TCustomAxisPanel* Chart = ParentChart();
    const bool Cut = Chart->ClipBarWithinAxisLines(this, Extent);
    PaintBar(ValueIndex, std::min(R.Left, R.Right), std::max(R.Left, R.Right));
    if (Cut)
        Chart->ChartCanvas()->ReleaseClip();
}

void THorizBarSeries::PaintBar(int ValueIndex, int Start, int End)
{
    PaintBarShape(ValueIndex, Start, End, false);
}

void THorizBarSeries::DrawMark(int ValueIndex, const std::string& Text,
                               TSeriesMarkPosition* Position)
{
    const int Half = BarSize() / 2;
    int A = Marks()->ArrowLength();
    // A bar reaching left of its base gets its mark on the left.
    if (Position->ArrowFrom.X < OriginPosition(ValueIndex))
        A = -Marks()->ArrowLength() - Position->Width;
    Position->LeftTop.X += A + Position->Width / 2;
    Position->LeftTop.Y += Half + Position->Height / 2;
    Position->ArrowTo.X += A;
    Position->ArrowTo.Y += Half;
    Position->ArrowFrom.Y += Half;
    // In 3-D the mark stands at the bar's front, beside the face it names: lifted to the middle
    // depth, a box as tall as the room between two bars lies on the outline of the bar above.
    // The arrow then starts right past the bar's end face, which it would paint over, as it
    // starts right past a flat bar's end.
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart != nullptr ? Chart->ChartCanvas() : nullptr;
    if (Chart != nullptr && Chart->View3D() && C != nullptr) {
        Marks()->SetZPosition(StartZ());
        if (A > 0) {
            const TPoint Front =
                C->ProjectPoint(Position->ArrowFrom.X, Position->ArrowFrom.Y, StartZ());
            TPoint Back = C->ProjectPoint(Position->ArrowFrom.X, Position->ArrowFrom.Y, EndZ());
            // A face deeper than half the bar rises above the arrow's row before its back edge:
            // the arrow starts where the face's far edge crosses that row.
            const int Rise = Front.Y - Back.Y;
            if (Rise > Half)
                Back.X = Front.X + (Back.X - Front.X) * Half / Rise;
            Back.Y = Front.Y;
            C->UnprojectPoint(Back.X, Back.Y, StartZ());
            Position->ArrowFrom.X =
                std::clamp(Back.X, Position->ArrowFrom.X,
                           std::max(Position->ArrowFrom.X, Position->ArrowTo.X));
            // A bar reaching the plot's edge: the arrow still starts inside the plot.
            TRect Plot;
            UnionRect(Plot, C->RectAroundScreen(Chart->ChartRect(), 0),
                      C->RectAroundScreen(Chart->ChartRect(), Chart->Width3D()));
            const int Past =
                C->ProjectPoint(Position->ArrowFrom.X, Position->ArrowFrom.Y, StartZ()).X -
                (Plot.Right - 1);
            if (Past > 0)
                Position->ArrowFrom.X =
                    std::max(Position->ArrowFrom.X - Past, std::min(Position->ArrowFrom.X, Back.X));
        }
    }
    // Beside its bar the mark keeps to the plot: a text longer than the room up to the plot's
    // edge loses its end to an ellipsis (a box shorter still is moved over the plot).
    std::string Shown = Text;
    if (Chart != nullptr && C != nullptr) {
        const TRect Area = Chart->MarksArea();
        const TPoint To =
            Chart->View3D()
                ? C->ProjectPoint(Position->ArrowTo.X, Position->ArrowTo.Y, Marks()->ZPosition())
                : Position->ArrowTo;
        const int Left = Position->LeftTop.X + To.X - Position->ArrowTo.X;
        const int Shadow = Marks()->ShadowOffset();
        const int Room = A > 0 ? Area.Right - std::max(Shadow, 0) - Left
                               : Left + Position->Width - std::min(Shadow, 0) - Area.Left;
        if (Room > 0) {
            // On the left the arrow ends at the box's far edge, under the box: it goes with it.
            const int Was = Position->LeftTop.X;
            Shown = MarkTextWithin(Text, Room, Position, A > 0 ? 0.0 : 1.0);
            if (A < 0)
                Position->ArrowTo.X += Position->LeftTop.X - Was;
        }
    }
    TCustomBarSeries::DrawMark(ValueIndex, Shown, Position);
}

bool THorizBarSeries::PointInBar(int ValueIndex, const TPoint& P)
{
    const int Y = PointScreenY(ValueIndex);
    if (P.Y < Y || P.Y > Y + BarSize())
        return false;
    int A = PointScreenX(ValueIndex);
    int B = OriginPosition(ValueIndex);
    if (A > B)
        std::swap(A, B);
    switch (BarStyle()) {
    case bsPyramid:
    case bsCone:
        return PointInsideSideTriangle(P, Y, Y + BarSize(), B, A);
    case bsInvPyramid:
        return PointInsideSideTriangle(P, Y, Y + BarSize(), A, B);
    case bsEllipse:
        return PointInsideEllipse(P, TRect{A, Y, B, Y + BarSize()});
    default:
        return P.X >= A && P.X <= B;
    }
}

bool THorizBarSeries::DrawValuesAscending() const
{
    return VertAxisObject() == nullptr || !VertAxisObject()->Inverted();
}

bool THorizBarSeries::DrawSeriesAscendingAt(int ValueIndex) const
{
    (void)ValueIndex;
    // The stacked modes go outward from the origin after those of DrawsFirstAt.
    return MultiBar() != TMultiBar::mbSide && MultiBar() != TMultiBar::mbSideAll;
}

// Stacked in 3-D, the boxes left of the origin on the screen are drawn first, far end first, and
// then those right of it outward from the origin, in list order: each side face is covered by
// the box next to it.
bool THorizBarSeries::DrawsFirstAt(int ValueIndex) const
{
    if (MultiBar() != TMultiBar::mbStacked && MultiBar() != TMultiBar::mbStacked100)
        return false;
    const bool Inverted = HorizAxisObject() != nullptr && HorizAxisObject()->Inverted();
    return (XValues()->Value(ValueIndex) < 0) != Inverted;
}

void PublishHorizBarSeries()
{
    static const bool Done = [] {
        PublishCustomBarSeries();
        TPublished<THorizBarSeries>()
            .Property("CustomBarHeight", &THorizBarSeries::CustomBarHeight,
                      &THorizBarSeries::SetCustomBarHeight)
            .Default(0);
        RegisterClass<THorizBarSeries>();
        return true;
    }();
    (void)Done;
}
