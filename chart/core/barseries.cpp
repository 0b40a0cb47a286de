#include "chart/core/barseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teehittest.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>

TBarSeries::TBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner)
{
    PublishBarSeries();
    Gradient()->SetDirection(gdTopBottom);
    YValues()->SetName("Bar");
}

int TBarSeries::MarkExtent(int ValueIndex)
{
    if (ValueIndex == -1)
        return MaxMarkBoxSize().cy;
    return MarkBoxSize(GetMarkText(ValueIndex)).cy;
}

void TBarSeries::GetHorizMargins(int& Left, int& Right)
{
    TCustomBarSeries::GetHorizMargins(Left, Right);
    const int Margin = CategoryMargin();
    Left += Margin;
    Right += Margin;
    // A mark is centred on its bar and may be wider than the bar with its margin: the first and
    // last bars' marks, shadow included, then need room to stay off the plot's sides, a clear
    // column beside the left axis line. The box's bounds end a column past its painted frame on
    // the right, not on the left.
    if (!MarksTakeRoom())
        return;
    int Before = 0;
    int After = 0;
    // A mark is no wider than its category (DrawMark shortens its text).
    int Widest = MaxMarkBoxSize().cx;
    if (const int Pitch = CategoryPitch(); Pitch > 1)
        Widest = std::min(Widest, Pitch - 1);
    MarkReachAcross(Widest, Before, After);
    const int Pen =
        std::max(VertAxisObject() != nullptr ? VertAxisObject()->Axis()->Width() : 1, 1);
    // In 3-D the marks stand at the series' middle depth, before the left wall, whose far edge
    // line lies the rest of the depth right of the axis: the first mark keeps clear of it too.
    TCustomAxisPanel* Chart = ParentChart();
    const int Wall = Chart->View3D() ? std::max(0, Chart->Width3D() - MiddleZ()) : 0;
    Left += std::max(0, Before + (Pen - 1) / 2 + 2 + Wall - Margin);
    Right += std::max(0, After + Pen / 2 - Margin);
}

void TBarSeries::GetVertMargins(int& Top, int& Bottom)
{
    TCustomBarSeries::GetVertMargins(Top, Bottom);
    const bool Inverted = VertAxisObject() != nullptr && VertAxisObject()->Inverted();
    int& Low = Inverted ? Top : Bottom;
    int& High = Inverted ? Bottom : Top;
    const bool AtLow = UseYOrigin() && TChartSeries::LowestY() < YOrigin();
    const bool AtHigh = !(UseYOrigin() && TChartSeries::HighestY() <= YOrigin());
    const int E = MarkExtra();
    if (E > 0) {
        const int Room = MarkRoomAlongValues(E + 1, int{AtLow} + int{AtHigh});
        if (AtLow)
            Low += Room;
        if (AtHigh)
            High += Room;
        AddMarksShadowRoom(Top, Bottom, Inverted ? AtLow : AtHigh, Inverted ? AtHigh : AtLow);
    }
}

bool TBarSeries::OutlinesOnPlotTop() const
{
    return BarPen()->Visible();
}

int TBarSeries::PointScreenX(int ValueIndex)
{
    return CategoryPosition(ValueIndex);
}

int TBarSeries::PointScreenY(int ValueIndex)
{
    return ValueEndPosition(ValueIndex);
}

double TBarSeries::HighestX() const
{
    if (MultiBar() == TMultiBar::mbSideAll)
        return Count() + GroupFigures().PointsBefore - 1;
    return TCustomBarSeries::HighestX();
}

double TBarSeries::HighestY() const
{
    if (MultiBar() == TMultiBar::mbStacked100)
        return 100;
    double Result = TCustomBarSeries::HighestY();
    if (MultiBar() == TMultiBar::mbStacked && Count() > 0)
        Result = std::max(Result, StackedHighest());
    if (UseYOrigin())
        Result = std::max(Result, YOrigin());
    return Result;
}

double TBarSeries::LowestY() const
{
    if (MultiBar() == TMultiBar::mbStacked100)
        return Stacked100Lowest();
    double Result = TCustomBarSeries::LowestY();
    if (MultiBar() == TMultiBar::mbStacked && Count() > 0)
        Result = std::min(Result, StackedLowest());
    if (UseYOrigin())
        Result = std::min(Result, YOrigin());
    return Result;
}

void TBarSeries::DrawValue(int ValueIndex)
{
    const TColor Color = GetPointColor(ValueIndex);
    if (Color == clTeeNullPoint)
        return;
    SetCurrentBarColor(Color);
    TRect& R = MutableBarRect();
    R.Left = PointScreenX(ValueIndex);
    R.Right = R.Left + BarSize();
    R.Top = PointScreenY(ValueIndex);
    R.Bottom = DrawnOriginPosition(ValueIndex, R.Top);
    const TRect Extent{R.Left, std::min(R.Top, R.Bottom), R.Right, std::max(R.Top, R.Bottom)};
    if (!BarPen()->Visible()) {
        if (R.Top < R.Bottom)
            ++R.Bottom;
        else
            ++R.Top;
        ++R.Right;
    }
    // The series clip keeps the plot's top row for the end outline of a bar at the maximum; a
    // bar reaching past the plot (a zoomed or fixed scale) is cut short of the frame and the
    // axis lines, which stay whole.
    TCustomAxisPanel* Chart = ParentChart();
    const bool Cut = Chart->ClipBarWithinAxisLines(this, Extent);
    PaintBar(ValueIndex, std::min(R.Top, R.Bottom), std::max(R.Top, R.Bottom));
    if (Cut)
        Chart->ChartCanvas()->ReleaseClip();
}

void TBarSeries::PaintBar(int ValueIndex, int Start, int End)
{
    PaintBarShape(ValueIndex, Start, End, true);
}

void TBarSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position)
{
    // Marks of neighbouring categories keep apart: a mark wider than its category gives way.
    std::string Shown = Text;
    if (const int Pitch = CategoryPitch(); Pitch > 1)
        Shown = MarkTextWithin(Text, Pitch - 1, Position, 0.5);
    const int Half = BarSize() / 2;
    int A = Marks()->ArrowLength();
    // A bar hanging down from its base gets its mark below.
    if (OriginPosition(ValueIndex) < Position->ArrowFrom.Y)
        A = -Marks()->ArrowLength() - Position->Height;
    Position->LeftTop.X += Half;
    Position->LeftTop.Y -= A;
    Position->ArrowTo.X += Half;
    Position->ArrowTo.Y -= A;
    Position->ArrowFrom.X += Half;
    if (AutoMarkPosition()) {
        TRect R = Position->Bounds();
        R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        // The marks are drawn point after point: those before this one are filed once, so that
        // each mark looks only at the boxes around it.
        const int First = std::max(0, FirstVisible());
        TCustomAxisPanel* Chart = ParentChart();
        const std::uint64_t Drawing = Chart != nullptr ? Chart->DrawingNumber() : 0;
        if (Chart == nullptr || !Chart->Drawing() || Drawing != FEarlierDrawing ||
            ValueIndex < FEarlierUpTo || FEarlierUpTo < First) {
            FEarlierMarks.Clear();
            FEarlierUpTo = First;
            FEarlierDrawing = Drawing;
        }
        for (; FEarlierUpTo < ValueIndex; ++FEarlierUpTo)
            if (const TSeriesMarkPosition* Other = Marks()->Positions()->Get(FEarlierUpTo)) {
                const TRect R2 = Other->Bounds();
                FEarlierMarks.Add(TRect{R2.Left + 1, R2.Top + 1, R2.Right - 1, R2.Bottom - 1});
            }
        int Up = 0;
        FEarlierMarks.ForEachMeeting(R, [&](const TRect& R2) { Up += R.Bottom - R2.Top; });
        Position->LeftTop.Y -= Up;
        Position->ArrowTo.Y -= Up;
        if (Chart == nullptr || !Chart->Drawing())
            FEarlierUpTo = -1;
    }
    TCustomBarSeries::DrawMark(ValueIndex, Shown, Position);
}

bool TBarSeries::PointInBar(int ValueIndex, const TPoint& P)
{
    const int X = PointScreenX(ValueIndex);
    if (P.X < X || P.X > X + BarSize())
        return false;
    int Y1 = PointScreenY(ValueIndex);
    int Y0 = OriginPosition(ValueIndex);
    if (Y1 > Y0)
        std::swap(Y1, Y0);
    switch (BarStyle()) {
    case bsPyramid:
    case bsCone:
        return PointInsideUpTriangle(P, X, X + BarSize(), Y0, Y1);
    case bsInvPyramid:
        return PointInsideUpTriangle(P, X, X + BarSize(), Y1, Y0);
    case bsEllipse:
        return PointInsideEllipse(P, TRect{X, Y1, X + BarSize(), Y0});
    default:
        return P.Y >= Y1 && P.Y <= Y0;
    }
}

bool TBarSeries::SharesDepthWithOther() const
{
    if (MultiBar() == TMultiBar::mbSideAll)
        return false;
    return TCustomBarSeries::SharesDepthWithOther();
}

bool TBarSeries::DrawValuesAscending() const
{
    return HorizAxisObject() == nullptr || !HorizAxisObject()->Inverted();
}

// Stacked in 3-D, the boxes below the origin on the screen are drawn first, far end first, and
// then those above it upward from the origin, in list order: no box's top face lies over the
// foot of the box standing on it, whatever the signs.
bool TBarSeries::DrawsFirstAt(int ValueIndex) const
{
    if (MultiBar() != TMultiBar::mbStacked && MultiBar() != TMultiBar::mbStacked100)
        return false;
    const bool Inverted = VertAxisObject() != nullptr && VertAxisObject()->Inverted();
    return (YValues()->Value(ValueIndex) < 0) != Inverted;
}

void PublishBarSeries()
{
    static const bool Done = [] {
        PublishCustomBarSeries();
        TPublished<TBarSeries>()
            .Property("CustomBarWidth", &TBarSeries::CustomBarWidth, &TBarSeries::SetCustomBarWidth)
            .Default(0);
        RegisterClass<TBarSeries>();
        return true;
    }();
    (void)Done;
}
