#include "chart/core/chartsolids.h"

#include "chart/core/teemath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Twice the signed area of a polygon on the screen: positive when it runs clockwise there.
double ScreenArea(const std::vector<TPoint>& Points)
{
    double Sum = 0;
    for (std::size_t I = 0; I < Points.size(); ++I) {
        const TPoint& A = Points[I];
        const TPoint& B = Points[(I + 1) % Points.size()];
        Sum += static_cast<double>(A.X) * B.Y - static_cast<double>(B.X) * A.Y;
    }
    return Sum;
}

int MidPoint(int A, int B)
{
    return static_cast<int>((std::int64_t{A} + B) / 2);
}

// How far apart two samples of a cone or cylinder lie across its body on the screen.
int AcrossBody(bool Vertical, const TPoint& A, const TPoint& B)
{
    return Vertical ? B.X - A.X : B.Y - A.Y;
}

// Whether the side face from sample K of the base to the next one faces the viewer.
bool FacingSide(bool Vertical, const std::vector<TPoint>& Full, int K)
{
    return AcrossBody(Vertical, Full[static_cast<std::size_t>(K)],
                      Full[static_cast<std::size_t>((K + 1) % 16)]) > 0;
}

} // namespace

TPoint TChartSolids::P(double X, double Y, double Z) const
{
    return FProjection.Project(TeeRound(X), TeeRound(Y), TeeRound(Z));
}

TColor TChartSolids::FaceColor() const
{
    if (FCanvas->Brush()->Style() == bsSolid)
        return FCanvas->Brush()->Color();
    return FCanvas->BkColor();
}

void TChartSolids::SetFaceColor(TColor Value)
{
    if (FCanvas->Brush()->Style() == bsSolid)
        FCanvas->Brush()->SetColor(Value);
    else
        FCanvas->SetBkColor(Value);
}

TColor TChartSolids::Darker(TColor Color, int Amount)
{
    const TColor C = ColorToRGB(Color);
    return RGB(std::max(GetRValue(C) - Amount, 0), std::max(GetGValue(C) - Amount, 0),
               std::max(GetBValue(C) - Amount, 0));
}

void TChartSolids::Fill(const std::vector<TPoint>& Points)
{
    FCanvas->Polygon(Points);
}

void TChartSolids::FillDarker(const std::vector<TPoint>& Points, TColor Base, int Amount,
                              bool DarkSides)
{
    if (DarkSides)
        SetFaceColor(Darker(Base, Amount));
    Fill(Points);
    if (DarkSides)
        SetFaceColor(Base);
}

void TChartSolids::Box3D(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides)
{
    const TColor Base = FaceColor();
    Fill({P(Left, Top, Z0), P(Right, Top, Z0), P(Right, Bottom, Z0), P(Left, Bottom, Z0)});
    const TPoint Q = P(Right, Bottom, Z1);
    if (P(Right, Bottom, Z0).X < Q.X)
        FillDarker({P(Right, Top, Z0), P(Right, Top, Z1), Q, P(Right, Bottom, Z0)}, Base, 128,
                   DarkSides);
    else if (P(Left, Bottom, Z1).X < P(Left, Bottom, Z0).X)
        FillDarker({P(Left, Top, Z0), P(Left, Top, Z1), P(Left, Bottom, Z1), P(Left, Bottom, Z0)},
                   Base, 128, DarkSides);
    if (P(Left, Top, Z1).Y < P(Right, Top, Z0).Y)
        FillDarker({P(Left, Top, Z0), P(Right, Top, Z0), P(Right, Top, Z1), P(Left, Top, Z1)}, Base,
                   64, DarkSides);
}

void TChartSolids::Cone3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                          bool DarkSides, int ConePercent)
{
    if (ConePercent == 0)
        ConePercent = 10;
    const double Scale = std::clamp(ConePercent, -1000, 1000) / 100.0;
    const TColor Base = FaceColor();
    const double CZ = (static_cast<double>(Z0) + Z1) / 2;
    const double RZ = (static_cast<double>(Z1) - Z0) / 2;
    // The far end's radii, rounded; a cylinder keeps the full ones, so that a half-pixel radius
    // does not step its outline out for half its length.
    auto Narrowed = [Scale](double R) { return Scale == 1 ? R : TeeRound(R * Scale); };
    std::vector<TPoint> Full(16), Scaled(16);
    if (Vertical) {
        const double CX = (static_cast<double>(Left) + Right) / 2;
        const double RX = (static_cast<double>(Right) - Left) / 2;
        for (int K = 1; K <= 16; ++K) {
            const double A = (K - 4) * std::numbers::pi / 8;
            const double S = std::sin(A), C = std::cos(A);
            Full[K - 1] = P(CX + RX * S, Bottom, CZ - RZ * C);
            Scaled[K - 1] = P(CX + Narrowed(RX) * S, Top, CZ - Narrowed(RZ) * C);
        }
    } else {
        const double CY = (static_cast<double>(Top) + Bottom) / 2;
        const double RY = (static_cast<double>(Bottom) - Top) / 2;
        for (int K = 1; K <= 16; ++K) {
            const double A = (K - 5) * std::numbers::pi / 8;
            const double S = std::sin(A), C = std::cos(A);
            Full[K - 1] = P(Left, CY + RY * S, CZ - RZ * C);
            Scaled[K - 1] = P(Right, CY + Narrowed(RY) * S, CZ - Narrowed(RZ) * C);
        }
    }
    TPen* Pen = FCanvas->Pen();
    // A cone's faces narrow toward the tip, and a cylinder's (a cone's too) turn edge-on along
    // its silhouette, where their outlines would run into one dark band. So the faces are filled
    // alone and outlined below.
    const bool OutlineApart = Pen->Style() != psClear;
    const TPenStyle Style = Pen->Style();
    if (OutlineApart)
        Pen->SetStyle(psClear);
    for (int K = 0; K < 16; ++K)
        if (FacingSide(Vertical, Full, K))
            FillDarker({Full[K], Full[(K + 1) % 16], Scaled[(K + 1) % 16], Scaled[K]}, Base, 16 * K,
                       DarkSides);
    if (OutlineApart) {
        Pen->SetStyle(Style);
        OutlineConeSides(Full, Scaled, Vertical);
    }
    FillDarker(Scaled, Base, 64, DarkSides);
}

// The outline of a cone's (or cylinder's) facing sides: the front of its base, its two outer
// edges, and the lines between the faces, each only as far as both faces beside it keep a pixel
// clear between their lines.
void TChartSolids::OutlineConeSides(const std::vector<TPoint>& Full,
                                    const std::vector<TPoint>& Scaled, bool Vertical)
{
    auto Facing = [&](int K) { return FacingSide(Vertical, Full, K); };
    // The facing faces run round from First, Count of them.
    int First = -1;
    int Count = 0;
    for (int K = 0; K < 16; ++K)
        if (Facing(K)) {
            ++Count;
            if (!Facing((K + 15) % 16))
                First = K;
        }
    if (Count == 0 || First < 0)
        return;
    // Two lines a pen's width apart and a pixel more keep a pixel clear; one more pixel allows
    // for each line's own rounding to pixels.
    const int Gap = std::max(FCanvas->Pen()->Width(), 1) + 2;
    // The part From .. To of face K's length (0 at the base, 1 at the far end) along which it
    // is at least Gap wide; empty when it never is.
    auto Wide = [&](int K, double& From, double& To) {
        const int N = (K + 1) % 16;
        const double A = AcrossBody(Vertical, Full[K], Full[N]);
        const double B = AcrossBody(Vertical, Scaled[K], Scaled[N]);
        From = 0;
        To = 1;
        if (A < Gap && B < Gap) {
            To = 0;
            return;
        }
        const double T = A == B ? 0 : (Gap - A) / (B - A);
        if (A < Gap)
            From = T;
        else if (B < Gap)
            To = T;
    };
    auto Along = [](const TPoint& A, const TPoint& B, double T) {
        return TPoint{TeeRound(A.X + (B.X - A.X) * T), TeeRound(A.Y + (B.Y - A.Y) * T)};
    };
    std::vector<TPoint> Front;
    for (int I = 0; I <= Count; ++I)
        Front.push_back(Full[(First + I) % 16]);
    FCanvas->Polyline(Front);
    const int Last = (First + Count) % 16;
    FCanvas->Polyline({Full[First], Scaled[First]});
    FCanvas->Polyline({Full[Last], Scaled[Last]});
    for (int I = 1; I < Count; ++I) {
        const int K = (First + I) % 16;
        double From1 = 0, To1 = 1, From2 = 0, To2 = 1;
        Wide((K + 15) % 16, From1, To1);
        Wide(K, From2, To2);
        const double From = std::max(From1, From2);
        const double To = std::min(To1, To2);
        if (To > From)
            FCanvas->Polyline({Along(Full[K], Scaled[K], From), Along(Full[K], Scaled[K], To)});
    }
}

void TChartSolids::Pie3DSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle,
                              int Z0, int Z1, bool DarkSides, bool DrawSides)
{
    if (!std::isfinite(StartAngle) || !std::isfinite(EndAngle))
        return;
    const double Degrees = std::abs(EndAngle - StartAngle) / TeePiStep;
    const int N = static_cast<int>(std::min(30.0, std::nearbyint(std::min(Degrees, 1e6) / 10))) + 2;
    std::vector<TPoint> Front(N), Back(N);
    for (int K = 0; K < N; ++K) {
        const double A = StartAngle + K * (EndAngle - StartAngle) / (N - 1);
        const double X = static_cast<double>(XC) + TeeRound(XR * std::cos(A));
        const double Y = static_cast<double>(YC) - TeeRound(YR * std::sin(A));
        Front[K] = P(X, Y, Z0);
        Back[K] = P(X, Y, Z1);
    }
    const TPoint C0 = P(XC, YC, Z0);
    const TPoint C1 = P(XC, YC, Z1);
    const TColor Base = FaceColor();
    // A radial wall shows when it turns to the viewer: the start wall when the depth runs to the
    // right of the way from the centre to the start of the arc, the end wall when it runs to its
    // left. Where the depth runs straight down the screen (the pie's own view) that is the start
    // wall when the arc starts right of the centre and the end wall when it ends left of it; a
    // wall turned away would only be painted over the slices around it.
    if (DrawSides) {
        const double DX = static_cast<double>(C1.X) - C0.X;
        const double DY = static_cast<double>(C1.Y) - C0.Y;
        auto Turn = [&](const TPoint& Arc) {
            return (static_cast<double>(Arc.X) - C0.X) * DY -
                   (static_cast<double>(Arc.Y) - C0.Y) * DX;
        };
        if (Turn(Front[N - 1]) < 0)
            FillDarker({C0, Front[N - 1], Back[N - 1], C1}, Base, 32, DarkSides);
        if (Turn(Front[0]) > 0)
            FillDarker({C0, Front[0], Back[0], C1}, Base, 32, DarkSides);
    }
    SetFaceColor(Base);
    std::vector<TPoint> Face{C0};
    Face.insert(Face.end(), Front.begin(), Front.end());
    Fill(Face);
    auto Facing = [&](int K) {
        return ScreenArea({Front[K], Front[K + 1], Back[K + 1], Back[K]}) > 0;
    };
    // The outer wall in runs of facing segments: the first found from the start of the arc
    // and one that reaches its end.
    int Runs = 0;
    int K = 0;
    while (K < N - 1 && Runs < 2) {
        if (!Facing(K)) {
            ++K;
            continue;
        }
        int End = K + 1;
        while (End < N - 1 && Facing(End))
            ++End;
        if (Runs == 0 || End == N - 1) {
            std::vector<TPoint> Wall(Front.begin() + K, Front.begin() + End + 1);
            for (int B = End; B >= K; --B)
                Wall.push_back(Back[B]);
            FillDarker(Wall, Base, 32, DarkSides);
            ++Runs;
        }
        K = End;
    }
}

void TChartSolids::Pyramid3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0,
                             int Z1, bool DarkSides)
{
    const TColor Base = FaceColor();
    const int ZC = MidPoint(Z0, Z1);
    if (Vertical) {
        const TPoint Apex = P(MidPoint(Left, Right), Top, ZC);
        Fill({P(Left, Bottom, Z0), P(Right, Bottom, Z0), Apex});
        if (P(Left, Bottom, Z1).X < P(Left, Bottom, Z0).X)
            Fill({P(Left, Bottom, Z0), P(Left, Bottom, Z1), Apex});
        if (P(Right, Bottom, Z1).X > P(Right, Bottom, Z0).X)
            FillDarker({P(Right, Bottom, Z0), P(Right, Bottom, Z1), Apex}, Base, 128, DarkSides);
        if (Apex.Y >= P(Left, Bottom, Z0).Y)
            FillDarker({P(Left, Bottom, Z0), P(Right, Bottom, Z0), P(Right, Bottom, Z1),
                        P(Left, Bottom, Z1)},
                       Base, 64, DarkSides);
    } else {
        const TPoint Apex = P(Right, MidPoint(Top, Bottom), ZC);
        Fill({P(Left, Top, Z0), P(Left, Bottom, Z0), Apex});
        if (P(Left, Top, Z1).Y < P(Left, Top, Z0).Y)
            FillDarker({P(Left, Top, Z0), P(Left, Top, Z1), Apex}, Base, 64, DarkSides);
        if (Apex.X <= P(Left, Top, Z0).X)
            FillDarker(
                {P(Left, Top, Z0), P(Left, Top, Z1), P(Left, Bottom, Z1), P(Left, Bottom, Z0)},
                Base, 128, DarkSides);
    }
}

void TChartSolids::TruncatedPyramid3D(const TRect& R, int Z0, int Z1, int TruncX, int TruncZ)
{
    const double L = R.Left, Rt = R.Right, T = R.Top, B = R.Bottom;
    const double TL = L + TruncX, TR = Rt - TruncX;
    const double TZ0 = static_cast<double>(Z0) + TruncZ, TZ1 = static_cast<double>(Z1) - TruncZ;
    // Left side, front, right side, top: the far ones are left out.
    if (P(L, B, Z1).X < P(L, B, Z0).X)
        Fill({P(L, B, Z0), P(TL, T, TZ0), P(TL, T, TZ1), P(L, B, Z1)});
    Fill({P(L, B, Z0), P(Rt, B, Z0), P(TR, T, TZ0), P(TL, T, TZ0)});
    if (P(Rt, B, Z1).X > P(Rt, B, Z0).X)
        Fill({P(Rt, B, Z0), P(Rt, B, Z1), P(TR, T, TZ1), P(TR, T, TZ0)});
    if (P(TL, T, TZ1).Y < P(TL, T, TZ0).Y)
        Fill({P(TL, T, TZ0), P(TR, T, TZ0), P(TR, T, TZ1), P(TL, T, TZ1)});
}

void TChartSolids::Ellipse3D(int X1, int Y1, int X2, int Y2, int Z)
{
    if (FProjection.Orthogonal()) {
        const TPoint A = FProjection.Project(X1, Y1, Z);
        const TPoint B = FProjection.Project(X2, Y2, Z);
        FCanvas->Ellipse(A.X, A.Y, B.X, B.Y);
        return;
    }
    const double CX = (static_cast<double>(X1) + X2) / 2;
    const double CY = (static_cast<double>(Y1) + Y2) / 2;
    const double RX = std::trunc((static_cast<double>(X2) - X1) / 2);
    const double RY = (static_cast<double>(Y2) - Y1) / 2;
    std::vector<TPoint> Points(32);
    for (int K = 0; K < 32; ++K) {
        const double A = K * std::numbers::pi / 10;
        Points[K] = P(CX + RX * std::sin(A), CY + RY * std::cos(A), Z);
    }
    const TPoint Centre = P(CX, CY, Z);
    if (FCanvas->Brush()->Style() != bsClear || FCanvas->Brush()->Pattern()) {
        TPen Saved;
        Saved.Assign(FCanvas->Pen());
        FCanvas->Pen()->SetStyle(psClear);
        for (int K = 0; K < 31; ++K)
            FCanvas->Polygon({Centre, Points[K], Points[K + 1]});
        FCanvas->Pen()->Assign(&Saved);
    }
    if (FCanvas->Pen()->Style() != psClear)
        FCanvas->Polyline(Points);
}

void TChartSolids::Arrow3D(bool Filled, const TPoint& From, int Z, int HeadWidth, int HeadHeight,
                           const TPoint& To)
{
    const double DX = static_cast<double>(To.X) - From.X;
    const double DY = static_cast<double>(To.Y) - From.Y;
    const double L = std::hypot(DX, DY);
    if (L == 0)
        return;
    const double Head = std::min<double>(TeeRound(L), HeadHeight);
    const double UX = DX / L, UY = DY / L; // along the shaft
    const double NX = -UY, NY = UX;        // across it
    const double BX = To.X - UX * Head, BY = To.Y - UY * Head;
    const double W2 = HeadWidth / 2.0, W4 = HeadWidth / 4.0;
    if (!Filled) {
        const TPoint S = P(From.X, From.Y, Z), E = P(To.X, To.Y, Z);
        FCanvas->MoveTo(S.X, S.Y);
        FCanvas->LineTo(E.X, E.Y);
        const TPoint H1 = P(BX + NX * W2, BY + NY * W2, Z);
        const TPoint H2 = P(BX - NX * W2, BY - NY * W2, Z);
        FCanvas->MoveTo(E.X, E.Y);
        FCanvas->LineTo(H1.X, H1.Y);
        FCanvas->MoveTo(E.X, E.Y);
        FCanvas->LineTo(H2.X, H2.Y);
        return;
    }
    Fill({P(From.X + NX * W4, From.Y + NY * W4, Z), P(BX + NX * W4, BY + NY * W4, Z),
          P(BX + NX * W2, BY + NY * W2, Z), P(To.X, To.Y, Z), P(BX - NX * W2, BY - NY * W2, Z),
          P(BX - NX * W4, BY - NY * W4, Z), P(From.X - NX * W4, From.Y - NY * W4, Z)});
}

std::vector<TPoint> TChartSolids::HorizPlanePoints(int Left, int Y, int Z0, int Z1, int Right) const
{
    return {P(Left, Y, Z0), P(Right, Y, Z0), P(Right, Y, Z1), P(Left, Y, Z1)};
}

void TChartSolids::HorizPlane3D(int Left, int Y, int Z0, int Z1, int Right)
{
    Fill(HorizPlanePoints(Left, Y, Z0, Z1, Right));
}

std::vector<TPoint> TChartSolids::SidePlanePoints(int X, int Top, int Z0, int Z1, int Bottom) const
{
    return {P(X, Top, Z0), P(X, Top, Z1), P(X, Bottom, Z1), P(X, Bottom, Z0)};
}

void TChartSolids::SidePlane3D(int X, int Top, int Z0, int Z1, int Bottom)
{
    Fill(SidePlanePoints(X, Top, Z0, Z1, Bottom));
}

void TChartSolids::DepthPlane3D(const TPoint& A, const TPoint& B, int Z0, int Z1)
{
    Fill({P(A.X, A.Y, Z1), P(B.X, B.Y, Z1), P(B.X, B.Y, Z0), P(A.X, A.Y, Z0)});
}

void TChartSolids::Quad3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                          int Z)
{
    Fill({P(P0.X, P0.Y, Z), P(P1.X, P1.Y, Z), P(P2.X, P2.Y, Z), P(P3.X, P3.Y, Z)});
}

void TChartSolids::QuadDepth3D(const TPoint& P0, const TPoint& P1, const TPoint& P2,
                               const TPoint& P3, int Z0, int Z1)
{
    Fill({P(P0.X, P0.Y, Z0), P(P1.X, P1.Y, Z0), P(P2.X, P2.Y, Z1), P(P3.X, P3.Y, Z1)});
}

void TChartSolids::Polygon3D(const std::vector<TPoint>& Points, int Z)
{
    std::vector<TPoint> Projected;
    Projected.reserve(Points.size());
    for (const TPoint& Point : Points)
        Projected.push_back(FProjection.Project(Point.X, Point.Y, Z));
    Fill(Projected);
}

void TChartSolids::Rectangle3D(const TRect& R, int Z)
{
    Fill(RectanglePoints(R, Z));
}

std::vector<TPoint> TChartSolids::RectanglePoints(const TRect& R, int Z) const
{
    const TPoint TL = FProjection.Project(R.Left, R.Top, Z);
    const TPoint TR = FProjection.Project(R.Right, R.Top, Z);
    const TPoint BR = FProjection.Project(R.Right, R.Bottom, Z);
    const TPoint BL = FProjection.Project(R.Left, R.Bottom, Z);
    const auto Near = [](const TPoint& A, int X, int Y) {
        return std::abs(std::int64_t{A.X} - X) <= 1 && std::abs(std::int64_t{A.Y} - Y) <= 1;
    };
    if (Near(TR, BR.X, TL.Y) && Near(BL, TL.X, BR.Y))
        return {TL, {BR.X, TL.Y}, BR, {TL.X, BR.Y}};
    return {TL, TR, BR, BL};
}

void TChartSolids::DonutSlice(TCanvas* Canvas, int XC, int YC, int XR, int YR, double StartAngle,
                              double EndAngle, int HolePercent)
{
    if (!std::isfinite(StartAngle) || !std::isfinite(EndAngle))
        return;
    const double Span = EndAngle - StartAngle;
    const int N =
        static_cast<int>(std::clamp(std::nearbyint(Span * 128 / std::numbers::pi), 2.0, 128.0));
    const double Hole = std::clamp(HolePercent, -1000, 1000) / 100.0;
    std::vector<TPoint> Points;
    Points.reserve(2 * static_cast<std::size_t>(N));
    for (int K = 0; K < N; ++K) {
        const double A = StartAngle + K * Span / (N - 1);
        Points.push_back(TeeClampPoint(std::int64_t{XC} + TeeRound(XR * std::cos(A)),
                                       std::int64_t{YC} - TeeRound(YR * std::sin(A))));
    }
    for (int K = N - 1; K >= 0; --K) {
        const double A = StartAngle + K * Span / (N - 1);
        Points.push_back(TeeClampPoint(std::int64_t{XC} + TeeRound(XR * Hole * std::cos(A)),
                                       std::int64_t{YC} - TeeRound(YR * Hole * std::sin(A))));
    }
    Canvas->Polygon(Points);
}
