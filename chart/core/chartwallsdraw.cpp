#include "chart/core/chartwallsdraw.h"

#include "chart/core/chart.h"
#include "chart/core/chartsolids.h"
#include "chart/core/teeblend.h"
#include "chart/core/teemath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

TRect ChartRectForWalls(const TRect& Chart, const TWallsSizes& S)
{
    TRect R = Chart;
    if (!S.Is3D || !S.Orthogonal)
        return R;
    const int Size = S.UseWalls ? S.BackWallSize : 0;
    R.Right -= std::abs(S.Width3D) + Size;
    R.Top += Size + std::abs(S.Height3D);
    if (S.RightWallVisible)
        R.Right -= S.RightWallSize + 1;
    return R;
}

namespace {

// Under a grid drawn behind the series, a 3-D plane is filled first and outlined once the grid
// is over it (a frame drawn twice is heavier where a metafile is drawn smoothed). In a turned
// view only while every wall is a plane: a thick wall's box there keeps its frame as drawn.
bool PlaneOutlinesAfterGrid(TCustomChart& Chart)
{
    if (!Chart.View3D() || !Chart.View3DWalls() || !Chart.AxisVisible() || !Chart.AxisBehind())
        return false;
    if (Chart.View3DOptions()->Orthogonal())
        return true;
    for (const TCustomChartWall* Wall : {static_cast<const TCustomChartWall*>(Chart.BackWall()),
                                         static_cast<const TCustomChartWall*>(Chart.LeftWall()),
                                         static_cast<const TCustomChartWall*>(Chart.BottomWall())})
        if (Wall->Visible() && Wall->Size() >= 1)
            return false;
    return true;
}

// A plane's fill, its outline left for later when it waits for the grid.
void FillPlane(TCustomChart& Chart)
{
    if (PlaneOutlinesAfterGrid(Chart))
        Chart.ChartCanvas()->Pen()->SetStyle(psClear);
}

// The wall's frame pen and its fill (none when transparent).
void SelectWall(TTeeCanvas3D* Canvas, const TCustomChartWall* Wall)
{
    Canvas->AssignVisiblePen(Wall->Pen());
    if (Wall->Transparent())
        Canvas->Brush()->SetStyle(bsClear);
    else
        Canvas->AssignBrush(Wall->Brush(), Wall->Color());
}

void DrawBackGradient3D(TCustomChart& Chart)
{
    TChartBackWall* Wall = Chart.BackWall();
    if (Wall->Transparent() || !Wall->Gradient()->Visible())
        return;
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TRect& R = Chart.ChartRect();
    const int Z = Chart.Width3D();
    if (Chart.View3DOptions()->Orthogonal()) {
        Canvas->DrawGradient(Canvas->RectToScreen(R, Z), *Wall->Gradient());
    } else {
        const TRect Around = Canvas->RectAroundScreen(R, Z);
        Canvas->ClipToRect(Around);
        Canvas->DrawGradient(Around, *Wall->Gradient());
        Canvas->ReleaseClip();
    }
    Canvas->Brush()->SetStyle(bsClear);
}

// The sides of a blended frame as drawn, Area being the rectangle the frame was drawn with.
void KeepFrameSides(TTeeCanvas3D* Canvas, TChartBackWall* Wall, const TRect& Area)
{
    // A pen and an area read from a stream may be of any size: the sides are worked out wide.
    const std::int64_t W = std::max(1, Canvas->Pen()->Width());
    const std::int64_t Low = W / 2;
    const std::int64_t High = W - Low;
    const std::int64_t L = Area.Left, T = Area.Top, R = std::int64_t{Area.Right} - 1,
                       B = std::int64_t{Area.Bottom} - 1;
    const auto Side = [](std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1) {
        return TRect{TeeClamp(X0), TeeClamp(Y0), TeeClamp(X1), TeeClamp(Y1)};
    };
    for (const TRect& S :
         {Side(L - Low, T - Low, R + High, T + High), Side(L - Low, B - Low, R + High, B + High),
          Side(L - Low, T - Low, L + High, B + High), Side(R - Low, T - Low, R + High, B + High)})
        Wall->KeptFrame().push_back(std::make_unique<TTeeBlend>(Canvas, S));
}

void DrawBackWall(TCustomChart& Chart)
{
    TChartBackWall* Wall = Chart.BackWall();
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TRect& R = Chart.ChartRect();
    Wall->KeptFrame().clear();
    if (!Wall->Visible())
        return;
    SelectWall(Canvas, Wall);
    if (!Chart.View3D()) {
        const TRect Area{R.Left, R.Top, R.Right + 1, R.Bottom + 1};
        std::unique_ptr<TTeeBlend> Blend;
        if (Wall->Transparency() > 0)
            Blend = std::make_unique<TTeeBlend>(Canvas, Area);
        if (Wall->Gradient()->Visible() && !Wall->Transparent()) {
            Canvas->DrawGradient(Area, *Wall->Gradient());
            Canvas->Brush()->SetStyle(bsClear);
        }
        Canvas->Rectangle(Area.Left, Area.Top, Area.Right, Area.Bottom);
        if (Blend) {
            Blend->DoBlend(Wall->Transparency());
            if (Wall->Pen()->Visible())
                KeepFrameSides(Canvas, Wall, Area);
        }
    } else if (Chart.View3DWalls()) {
        const int W3D = Chart.Width3D();
        DrawBackGradient3D(Chart);
        if (Wall->Size() < 1) {
            FillPlane(Chart);
            Canvas->Rectangle3D(R, W3D);
        } else {
            const int Size = W3D < 0 ? -Wall->Size() : Wall->Size();
            Canvas->Box3D(R.Left - Chart.LeftWall()->Size(), R.Right, R.Top,
                          R.Bottom + Chart.BottomWall()->Size(), W3D, W3D + Size,
                          Wall->ShadeSides());
        }
    }
    if (Chart.Background().HasBackImage() && Chart.BackImageInside()) {
        TRect Inside = R;
        if (Wall->Pen()->Visible()) {
            ++Inside.Top;
            --Inside.Bottom;
        }
        Chart.Background().DrawBackImage(Canvas, Inside, Chart.Width3D(), Chart.Look());
    }
}

void DrawSideWalls(TCustomChart& Chart)
{
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TRect& R = Chart.ChartRect();
    const int W3D = Chart.Width3D();
    const int BottomSize = Chart.BottomWall()->Size();
    if (TChartWall* Left = Chart.LeftWall(); Left->Visible()) {
        SelectWall(Canvas, Left);
        if (Left->Size() < 1) {
            FillPlane(Chart);
            Canvas->SidePlane3D(R.Left, R.Top, 0, W3D, R.Bottom + BottomSize);
        } else {
            Canvas->Box3D(R.Left - Left->Size(), R.Left, R.Top, R.Bottom + BottomSize, 0, W3D,
                          Left->ShadeSides());
        }
    }
    if (TChartWall* Bottom = Chart.BottomWall(); Bottom->Visible()) {
        SelectWall(Canvas, Bottom);
        const int Y = R.Bottom + (Canvas->HasFullRotation() ? 1 : 0);
        if (Bottom->Size() < 1) {
            FillPlane(Chart);
            Canvas->HorizPlane3D(R.Left, Y, 0, W3D, R.Right);
        } else {
            Canvas->Box3D(R.Left, R.Right, R.Bottom, R.Bottom + Bottom->Size(), 0, W3D,
                          Bottom->ShadeSides());
        }
    }
}

} // namespace

bool RightWallInFront(TCustomChart& Chart)
{
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TRect& R = Chart.ChartRect();
    const TPoint Far = Canvas->ProjectPoint(R.Right, R.Bottom + Chart.BottomWall()->Size(),
                                            Chart.Width3D() + Chart.BackWall()->Size());
    const TPoint Near = Canvas->ProjectPoint(R.Right, R.Top, 0);
    return Far.X >= Near.X;
}

void DrawRightWall(TCustomChart& Chart)
{
    TChartRightWall* Wall = Chart.RightWall();
    if (!Chart.View3D() || !Chart.View3DWalls() || !Chart.SeriesUseWalls() || !Wall->Visible())
        return;
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TRect& R = Chart.ChartRect();
    const int W3D = Chart.Width3D();
    const int Bottom = R.Bottom + Chart.BottomWall()->Size();
    SelectWall(Canvas, Wall);
    if (Wall->Size() < 1)
        Canvas->SidePlane3D(R.Right, R.Top, 0, W3D + 1, Bottom);
    else
        Canvas->Box3D(R.Right, R.Right + Wall->Size(), R.Top, Bottom, 0,
                      W3D + Chart.BackWall()->Size(), Wall->ShadeSides());
}

namespace {

// A plane's outline: lines from corner to corner round the very corners its fill took. Lines, as
// the grid's are: a metafile shown stretched places a polygon's corners and a line's pixels
// apart. Single lines, not a polyline: metafile readers that write vector pictures fill a
// polyline's inside.
void OutlinePlane(TTeeCanvas3D* Canvas, const std::vector<TPoint>& Corners)
{
    TCanvas* C = Canvas->ReferenceCanvas();
    C->MoveTo(Corners.front().X, Corners.front().Y);
    for (std::size_t I = 1; I <= Corners.size(); ++I)
        C->LineTo(Corners[I % Corners.size()].X, Corners[I % Corners.size()].Y);
}

// The corners the back, left and bottom walls take as planes, as their fills take them.
std::vector<TPoint> BackPlane(TCustomChart& Chart, const TChartSolids& Planes)
{
    return Planes.RectanglePoints(Chart.ChartRect(), Chart.Width3D());
}

std::vector<TPoint> LeftPlane(TCustomChart& Chart, const TChartSolids& Planes)
{
    const TRect& R = Chart.ChartRect();
    return Planes.SidePlanePoints(R.Left, R.Top, 0, Chart.Width3D(),
                                  R.Bottom + Chart.BottomWall()->Size());
}

std::vector<TPoint> BottomPlane(TCustomChart& Chart, const TChartSolids& Planes)
{
    const TRect& R = Chart.ChartRect();
    return Planes.HorizPlanePoints(R.Left,
                                   R.Bottom + (Chart.ChartCanvas()->HasFullRotation() ? 1 : 0), 0,
                                   Chart.Width3D(), R.Right);
}

// Orthogonal, the grid lines run along the 3-D planes' edges: the planes' outlines drawn over
// them. A thick back wall's front face is drawn again along its top and right edges only; its
// others lie behind the side walls.
void DrawWallOutlines3D(TCustomChart& Chart)
{
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TChartSolids Planes(Canvas->ReferenceCanvas(), Canvas->Projection());
    const TRect& R = Chart.ChartRect();
    const int W3D = Chart.Width3D();
    const int BottomSize = Chart.BottomWall()->Size();
    auto Outlined = [Canvas](const TCustomChartWall* Wall) {
        if (!Wall->Visible() || !Wall->Pen()->Visible())
            return false;
        Canvas->AssignVisiblePen(Wall->Pen());
        Canvas->Brush()->SetStyle(bsClear);
        return true;
    };
    if (TChartBackWall* Back = Chart.BackWall(); Outlined(Back)) {
        if (Back->Size() < 1) {
            OutlinePlane(Canvas, BackPlane(Chart, Planes));
        } else {
            Canvas->MoveTo3D(R.Left - Chart.LeftWall()->Size(), R.Top, W3D);
            Canvas->LineTo3D(R.Right, R.Top, W3D);
            Canvas->LineTo3D(R.Right, R.Bottom + BottomSize, W3D);
        }
    }
    // A thick side wall: the far edge of its face on the plot's side, where that face shows.
    if (TChartWall* Left = Chart.LeftWall(); Outlined(Left)) {
        if (Left->Size() < 1) {
            OutlinePlane(Canvas, LeftPlane(Chart, Planes));
        } else if (Canvas->ProjectPoint(R.Left, R.Bottom, 0).X <
                   Canvas->ProjectPoint(R.Left, R.Bottom, W3D).X) {
            Canvas->MoveTo3D(R.Left, R.Top, W3D);
            Canvas->LineTo3D(R.Left, R.Bottom, W3D);
        }
    }
    if (TChartWall* Bottom = Chart.BottomWall(); Outlined(Bottom)) {
        if (Bottom->Size() < 1) {
            OutlinePlane(Canvas, BottomPlane(Chart, Planes));
        } else if (Canvas->ProjectPoint(R.Left, R.Bottom, W3D).Y <
                   Canvas->ProjectPoint(R.Right, R.Bottom, 0).Y) {
            Canvas->MoveTo3D(R.Left, R.Bottom, W3D);
            Canvas->LineTo3D(R.Right, R.Bottom, W3D);
        }
    }
}

// Turned, every wall a plane: each plane's outline stays off the filled planes drawn after it,
// as it did when it was drawn with its fill.
void DrawTurnedPlaneOutlines(TCustomChart& Chart)
{
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TChartSolids Planes(Canvas->ReferenceCanvas(), Canvas->Projection());
    struct TPlane {
        const TCustomChartWall* Wall;
        std::vector<TPoint> Corners;
    };
    std::vector<TPlane> Drawn;
    if (Chart.BackWall()->Visible())
        Drawn.push_back({Chart.BackWall(), BackPlane(Chart, Planes)});
    if (Chart.LeftWall()->Visible())
        Drawn.push_back({Chart.LeftWall(), LeftPlane(Chart, Planes)});
    if (Chart.BottomWall()->Visible())
        Drawn.push_back({Chart.BottomWall(), BottomPlane(Chart, Planes)});
    for (std::size_t I = 0; I < Drawn.size(); ++I) {
        const TCustomChartWall* Wall = Drawn[I].Wall;
        if (!Wall->Pen()->Visible())
            continue;
        std::vector<std::vector<TPoint>> Later;
        for (std::size_t J = I + 1; J < Drawn.size(); ++J)
            if (!Drawn[J].Wall->Transparent())
                Later.push_back(Drawn[J].Corners);
        Canvas->AssignVisiblePen(Wall->Pen());
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->ClipOutPolygons(Later);
        OutlinePlane(Canvas, Drawn[I].Corners);
        Canvas->ReleaseClip();
    }
}

} // namespace

void DrawChartWallFrames(TCustomChart& Chart)
{
    TChartBackWall* Wall = Chart.BackWall();
    const auto Kept = std::move(Wall->KeptFrame());
    Wall->KeptFrame().clear();
    if (!Chart.SeriesUseWalls())
        return;
    if (Chart.View3D()) {
        if (!PlaneOutlinesAfterGrid(Chart))
            return;
        if (Chart.View3DOptions()->Orthogonal())
            DrawWallOutlines3D(Chart);
        else
            DrawTurnedPlaneOutlines(Chart);
        return;
    }
    if (!Wall->Visible() || !Wall->Pen()->Visible())
        return;
    if (Wall->Transparency() > 0) {
        for (const auto& Side : Kept)
            Side->DoBlend(100);
        return;
    }
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TRect& R = Chart.ChartRect();
    Canvas->AssignVisiblePen(Wall->Pen());
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
}

void DrawChartWalls(TCustomChart& Chart)
{
    if (!Chart.SeriesUseWalls())
        return;
    if (!RightWallInFront(Chart))
        DrawRightWall(Chart);
    DrawBackWall(Chart);
    if (Chart.View3D() && Chart.View3DWalls())
        DrawSideWalls(Chart);
}
