// The axis panel's side of the series' marks (chart/core/axispanel.h): the area mark boxes keep
// inside and where a mark goes among the marks and points drawn before it.
#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/core/markplacement.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/textfit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// An outline is kept in pieces this many pixels long, each of which a mark keeps off.
constexpr int OutlinePiece = 4;

} // namespace

void TCustomAxisPanel::NoteOutline(const TChartSeries* Series, TPoint A, TPoint B, int Width)
{
    // Only the part on the panel counts (a far point's line runs a long way off it): the
    // segment is cut to the panel, in doubles.
    double T0 = 0, T1 = 1;
    const double AX = A.X, AY = A.Y, DX = double(B.X) - A.X, DY = double(B.Y) - A.Y;
    const auto Cut = [&](double P, double Q) {
        if (P == 0)
            return Q >= 0;
        const double T = Q / P;
        if (P < 0)
            T0 = std::max(T0, T);
        else
            T1 = std::min(T1, T);
        return T0 <= T1;
    };
    if (!Cut(-DX, AX) || !Cut(DX, double(this->Width()) - AX) || !Cut(-DY, AY) ||
        !Cut(DY, double(this->Height()) - AY))
        return;
    const double Long = std::max(std::abs(DX), std::abs(DY)) * (T1 - T0);
    const int Pieces = std::max(1, static_cast<int>(std::ceil(Long / OutlinePiece)));
    const int Half = std::max(Width, 1) / 2;
    const auto At = [&](int K) {
        const double T = T0 + (T1 - T0) * K / Pieces;
        return TPoint{static_cast<int>(std::lround(AX + DX * T)),
                      static_cast<int>(std::lround(AY + DY * T))};
    };
    TPoint From = At(0);
    for (int K = 1; K <= Pieces; ++K) {
        const TPoint To = At(K);
        // A box's bounds end a pixel past its last painted one.
        FOutlinePieces.emplace_back(
            Series, TRect{std::min(From.X, To.X) - Half, std::min(From.Y, To.Y) - Half,
                          std::max(From.X, To.X) + 1 + Half, std::max(From.Y, To.Y) + 1 + Half});
        From = To;
    }
}

TRect TCustomAxisPanel::MarksArea()
{
    TTeeCanvas3D* C = ChartCanvas();
    const TRect& R = ChartRect();
    TRect Area = R;
    if (C != nullptr && View3D())
        UnionRect(Area, C->RectAroundScreen(R, 0), C->RectAroundScreen(R, Width3D()));
    const int Clear = PlotEdgeClearance(ShownScale());
    InflateRect(Area, -Clear, -Clear);
    return Area;
}

bool TCustomAxisPanel::PlaceMark(TChartSeries* Series, std::string& Text,
                                 TSeriesMarkPosition& Position)
{
    TTeeCanvas3D* C = ChartCanvas();
    if (C == nullptr)
        return true;
    TSeriesMarks* Marks = Series->Marks();
    const int Z = Marks->ZPosition();
    const bool Is3D = View3D();
    // The box is drawn flat at its offset from the arrow's projected end, its shadow beside it.
    const auto Projected = [&] {
        return Is3D ? C->ProjectPoint(Position.ArrowTo.X, Position.ArrowTo.Y, Z) : Position.ArrowTo;
    };
    const int Shadow = Marks->ShadowOffset();
    const auto OnScreen = [&] {
        const TPoint To = Projected();
        TRect B = Position.Bounds();
        OffsetRect(B, To.X - Position.ArrowTo.X, To.Y - Position.ArrowTo.Y);
        (Shadow > 0 ? B.Right : B.Left) += Shadow;
        (Shadow > 0 ? B.Bottom : B.Top) += Shadow;
        return B;
    };
    // The box moves By on the screen, and the arrow's end with it.
    const auto Shift = [&](TPoint By) {
        if (By.X == 0 && By.Y == 0)
            return;
        const TPoint To = Projected();
        const TPoint From = Position.ArrowTo;
        int X = To.X + By.X, Y = To.Y + By.Y;
        if (Is3D)
            C->UnprojectPoint(X, Y, Z);
        Position.ArrowTo = TPoint{X, Y};
        const TPoint After = Projected();
        Position.LeftTop.X += To.X - From.X + By.X - After.X + X;
        Position.LeftTop.Y += To.Y - From.Y + By.Y - After.Y + Y;
    };
    const TRect Area = MarksArea();
    if (Area.Width() <= 0 || Area.Height() <= 0)
        return false;
    const auto WidthOf = [Series](const std::string& T) { return Series->MarkBoxSize(T).cx; };
    // The text shortened to Fitted: the box keeps its place about the arrow's end.
    const auto Narrow = [&](const std::string& Fitted) {
        const int Width = WidthOf(Fitted);
        if (Position.Width > 0)
            Position.LeftTop.X =
                Position.ArrowTo.X -
                static_cast<int>(std::int64_t{Position.ArrowTo.X - Position.LeftTop.X} * Width /
                                 Position.Width);
        Position.Width = Width;
    };
    // Wider than the plot: the text gives way.
    const int Room = Area.Width() - std::abs(Shadow);
    if (Position.Width > Room) {
        const std::string Fitted = FittedText(Text, Room, WidthOf);
        Narrow(Fitted);
        Text = Fitted;
    }
    if (Position.Height > Area.Height() - std::abs(Shadow))
        return false;
    const TPoint LeftTop = Position.LeftTop, ArrowTo = Position.ArrowTo;
    const int Width = Position.Width;
    if (KeepClear(Series, Area, OnScreen, Shift))
        return true;
    // No room at its length: the text gives way, shorter by an eighth of the box at a time,
    // before the mark is left out.
    std::string Tried = Text;
    for (int Eighths = 7; Eighths >= 0; --Eighths) {
        const std::string Fitted = FittedText(Text, Width * Eighths / 8, WidthOf);
        if (Fitted == Tried)
            continue;
        Tried = Fitted;
        Position.LeftTop = LeftTop;
        Position.ArrowTo = ArrowTo;
        Position.Width = Width;
        Narrow(Fitted);
        if (Position.Width >= Width)
            continue;
        if (KeepClear(Series, Area, OnScreen, Shift)) {
            Text = Fitted;
            return true;
        }
    }
    Position.LeftTop = LeftTop;
    Position.ArrowTo = ArrowTo;
    Position.Width = Width;
    return false;
}

bool TCustomAxisPanel::KeepClear(const TChartSeries* Series, const TRect& Area,
                                 const std::function<TRect()>& OnScreen,
                                 const std::function<void(TPoint)>& Shift)
{
    Shift(MoveInside(OnScreen(), Area));
    // Clear of every mark drawn before, its own series' too, moved along the series' values
    // first (along its bar): not so far that the mark no longer reads as its point's, its own
    // length along them or half its size across them. Only boxes within that reach count.
    const TRect Box = OnScreen();
    const bool Lying = !Series->VerticalValues();
    const int AlongX = Lying ? Box.Width() : Box.Width() / 2;
    const int AlongY = Lying ? Box.Height() / 2 : Box.Height();
    TRect Reach = Box;
    InflateRect(Reach, AlongX, AlongY);
    // A mark names its series' bars and line: it lies on none of them (a tall one of many lines
    // would).
    TOwnCover& Own = SyncMarkCovers(Series, Area);
    std::vector<const TMarkCover*> Taken{&FMarkCovers.Marks, &Own.Cover};
    TPoint Move;
    if (!MoveClear(Box, Area, Reach, Taken, Move, Lying))
        return false;
    // A mark that must move keeps a clear pixel off every bar as well, as off the other marks (a
    // box's bounds end a pixel past its last painted one), rather than come to lie on a bar's end.
    if (Move.X != 0 || Move.Y != 0) {
        Taken.push_back(&FMarkCovers.BarsClear);
        if (!MoveClear(Box, Area, Reach, Taken, Move, Lying))
            return false;
    }
    if (std::abs(Move.X) > AlongX || std::abs(Move.Y) > AlongY)
        return false;
    Shift(Move);
    FMarkBoxes.push_back(OnScreen());
    return true;
}

TCustomAxisPanel::TOwnCover& TCustomAxisPanel::SyncMarkCovers(const TChartSeries* Series,
                                                              const TRect& Area)
{
    TMarkCovers& M = FMarkCovers;
    TRect Domain = Area;
    InflateRect(Domain, 1, 1);
    if (M.Marks.Domain() != Domain) {
        ForgetMarkCovers();
        M.Marks.Reset(Domain);
        M.BarsClear.Reset(Domain);
    }
    for (; M.MarksTaken < FMarkBoxes.size(); ++M.MarksTaken)
        M.Marks.Add(FMarkBoxes[M.MarksTaken]);
    for (; M.PointsTaken < FPointBoxes.size(); ++M.PointsTaken)
        M.Marks.Add(FPointBoxes[M.PointsTaken]);
    for (; M.BarsTaken < FBarBoxes.size(); ++M.BarsTaken) {
        const TRect& Bar = FBarBoxes[M.BarsTaken].second;
        M.BarsClear.Add(TRect{Bar.Left - 1, Bar.Top - 1, Bar.Right + 1, Bar.Bottom + 1});
    }
    const auto [It, New] = M.Own.try_emplace(Series);
    TOwnCover& Own = It->second;
    if (New)
        Own.Cover.Reset(Domain);
    for (; Own.BarsTaken < FBarBoxes.size(); ++Own.BarsTaken)
        if (FBarBoxes[Own.BarsTaken].first == Series)
            Own.Cover.Add(FBarBoxes[Own.BarsTaken].second);
    for (; Own.PiecesTaken < FOutlinePieces.size(); ++Own.PiecesTaken)
        if (FOutlinePieces[Own.PiecesTaken].first == Series)
            Own.Cover.Add(FOutlinePieces[Own.PiecesTaken].second);
    return Own;
}

void TCustomAxisPanel::ForgetMarkCovers()
{
    FMarkCovers = TMarkCovers{};
}
