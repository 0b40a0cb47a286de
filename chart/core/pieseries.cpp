#include "chart/core/pieseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/markplacement.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teemath.h"
#include "chart/core/textfit.h"
#include "chart/core/view3doptions.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <utility>

namespace {

constexpr TBrushStyle SlicePatterns[] = {bsHorizontal, bsVertical, bsFDiagonal,
                                         bsBDiagonal,  bsCross,    bsDiagCross};

TBrushStyle SlicePattern(int Index)
{
    return SlicePatterns[static_cast<std::size_t>(std::abs(Index) % 6)];
}

} // namespace

TPieSeries::TPieSeries(TComponent* AOwner)
    : TCircledSeries(AOwner), FExplodedSlices(std::make_unique<TExplodedSlices>(this)),
      FOtherSlice(std::make_unique<TPieOtherSlice>(this)),
      FShadow(std::make_unique<TTeeShadow>([this](TObject*) { RepaintChart(); }))
{
    PublishPieSeries();
    FShadow->OnChange = nullptr;
    FShadow->SetColor(static_cast<TColor>(0xA0A0A0));
    FShadow->OnChange = [this](TObject*) { RepaintChart(); };
    XValues()->SetName("");
    YValues()->SetName("Pie");
    Marks()->SetVisible(true);
    Marks()->SetArrowLength(8);
    SetColorEachPoint(true);
    SetHasSeriesColor(false);
}

TPieSeries::~TPieSeries() = default;

void TPieSeries::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TPieSeries*>(Source)) {
        FAngleSize = Other->FAngleSize;
        FDark3D = Other->FDark3D;
        FRingPercent = Other->FRingPercent;
        FUsePatterns = Other->FUsePatterns;
        FExplodeBiggest = Other->FExplodeBiggest;
        FOtherSlice->Assign(Other->FOtherSlice.get());
        FShadow->Assign(Other->FShadow.get());
    }
    TCircledSeries::Assign(Source);
    SetColorEachPoint(true);
}

std::vector<double> TPieSeries::PieValueVector() const
{
    std::vector<double> Values;
    for (int i = 0; i < Count(); ++i)
        Values.push_back(PieValues()->Value(i));
    return Values;
}

std::vector<bool> TPieSeries::GroupedVector() const
{
    std::vector<bool> Grouped;
    for (int i = 0; i < Count(); ++i)
        Grouped.push_back(IsGrouped(i));
    return Grouped;
}

bool TPieSeries::IsGrouped(int ValueIndex) const
{
    return XValues()->Value(ValueIndex) == -1;
}

void TPieSeries::ExplodeBiggestSlice()
{
    // A pie without points has no biggest slice to move.
    const int Biggest = BiggestSlice(PieValueVector());
    if (Biggest >= 0)
        FExplodedSlices->Put(Biggest, FExplodeBiggest);
}

void TPieSeries::SetExplodeBiggest(int Value)
{
    ChangeIntegerField(FExplodeBiggest, Value);
    ExplodeBiggestSlice();
}

int TPieSeries::PointScreenX(int ValueIndex)
{
    if (XValues()->Value(ValueIndex) == PieOtherSliceX)
        return 0;
    return TCircledSeries::PointScreenX(ValueIndex);
}

double TPieSeries::HighestX() const
{
    return HorizAxisObject() != nullptr ? HorizAxisObject()->Maximum() : 0;
}

double TPieSeries::LowestX() const
{
    return HorizAxisObject() != nullptr ? HorizAxisObject()->Minimum() : 0;
}

double TPieSeries::HighestY() const
{
    return VertAxisObject() != nullptr ? VertAxisObject()->Maximum() : 0;
}

double TPieSeries::LowestY() const
{
    return VertAxisObject() != nullptr ? VertAxisObject()->Minimum() : 0;
}

void TPieSeries::DiscardPoints()
{
    TCircledSeries::DiscardPoints();
    FExplodedSlices->Clear();
}

void TPieSeries::ExchangePoints(int Index1, int Index2)
{
    TCircledSeries::ExchangePoints(Index1, Index2);
    FExplodedSlices->Grow(Count());
    FExplodedSlices->Exchange(Index1, Index2);
}

int TPieSeries::GetPointCount() const
{
    int Result = Count();
    for (int i = 0; i < Count(); ++i)
        if (IsGrouped(i))
            --Result;
    return Result;
}

int TPieSeries::LegendItemToPoint(int Line) const
{
    return ::LegendItemToPoint(GroupedVector(), Line);
}

TColor TPieSeries::GetLegendItemColor(int Line) const
{
    return GetPointColor(LegendItemToPoint(Line));
}

void TPieSeries::GetLegendItemText(int Line, TLegendTextStyle Style, std::string& Text)
{
    TCircledSeries::GetLegendItemText(Line, Style, Text);
}

void TPieSeries::AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style)
{
    BackColor = ResolvedCircleBackColor();
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart != nullptr && Chart->ChartCanvas() != nullptr)
        Chart->ChartCanvas()->AssignVisiblePen(PiePen());
    if (FUsePatterns || (Chart != nullptr && Chart->Monochrome()))
        Style = SlicePattern(Line);
}

TPoint TPieSeries::SliceOffset(int ValueIndex) const
{
    const int Amount = FExplodedSlices->Get(ValueIndex);
    if (!FAnyExploded || Amount <= 0 || ValueIndex >= static_cast<int>(FAngles.size()))
        return TPoint{0, 0};
    return ExplodeOffset(ExplodeAngle(ValueIndex), RotationRadians(), RadiusX(), RadiusY(), Amount);
}

double TPieSeries::ExplodeAngle(int ValueIndex) const
{
    double A = FAngles[static_cast<std::size_t>(ValueIndex)].MidAngle;
    const TCustomAxisPanel* Chart = ParentChart();
    if (Chart != nullptr && Chart->ChartCanvas() != nullptr &&
        Chart->ChartCanvas()->HasFullRotation())
        A += FAngleSize * (std::numbers::pi / 2) / 360 + std::numbers::pi;
    return A;
}

// The circle leaves room for its marks past its 3-D side and for their clear pixels when shown
// shrunk, for its shadow on the side the shadow falls to, and shrinks so that the slice moved
// out furthest still fits where the whole circle was.
void TPieSeries::MakeRoomForShadowAndExplode(int Most)
{
    TRect R = EllipseRect();
    // The room for the marks holds the clear pixels of the screen's picture; one shown shrunk
    // keeps as many clear pixels of its own, which take more of the drawing's.
    const TCustomAxisPanel* Chart = ParentChart();
    const int More = Chart == nullptr || !Marks()->Visible()
                         ? 0
                         : PlotEdgeClearance(Chart->ShownScale()) - PlotEdgeClearance(1);
    // A mark that would stand on the side moves out past it (DrawMark): as far as the marks
    // move, each way, the circle gives room.
    TRect Moved{0, 0, 0, 0};
    if (Marks()->Visible() && Chart != nullptr && Chart->View3D() &&
        Chart->ChartCanvas() != nullptr && StartZ() != EndZ()) {
        const int L = Marks()->ArrowLength();
        for (int i = 0; i < Count() && i < static_cast<int>(FAngles.size()); ++i) {
            if (IsGrouped(i))
                continue;
            const double F = 1 + FExplodedSlices->Get(i) * 0.01;
            const int RX = TeeRound(RadiusX() * F) + L, RY = TeeRound(F * RadiusY()) + L;
            const double Angle = MarkAngle(i);
            const TPoint Own = EllipsePoint(CenterX(), CenterY(), RX, RY, Angle, RotationRadians());
            const TPoint To = PastTheSide(RX, RY, Angle);
            Moved.Left = std::max(Moved.Left, Own.X - To.X);
            Moved.Top = std::max(Moved.Top, Own.Y - To.Y);
            Moved.Right = std::max(Moved.Right, To.X - Own.X);
            Moved.Bottom = std::max(Moved.Bottom, To.Y - Own.Y);
        }
    }
    // Marks past a deep side give way rather than squeeze the pie out of sight: the circle
    // gives them at most a quarter of its rectangle each way.
    Moved = TRect{std::min(Moved.Left, R.Width() / 4), std::min(Moved.Top, R.Height() / 4),
                  std::min(Moved.Right, R.Width() / 4), std::min(Moved.Bottom, R.Height() / 4)};
    if (More > 0 || Moved != TRect{0, 0, 0, 0}) {
        R = TRect{R.Left + More + Moved.Left, R.Top + More + Moved.Top,
                  R.Right - More - Moved.Right, R.Bottom - More - Moved.Bottom};
        SetEllipseRect(AdjustEllipseRect(R));
        R = EllipseRect();
    }
    if (HasShadow()) {
        R.Left -= std::min(FShadow->HorizSize(), 0);
        R.Right -= std::max(FShadow->HorizSize(), 0);
        R.Top -= std::min(FShadow->VertSize(), 0);
        R.Bottom -= std::max(FShadow->VertSize(), 0);
        SetEllipseRect(AdjustEllipseRect(R));
        R = EllipseRect();
    }
    if (FAnyExploded)
        SetEllipseRect(ExplodedEllipseRect(R, ExplodeAngle(Most), RotationRadians(),
                                           FExplodedSlices->Get(Most)));
}

bool TPieSeries::HasShadow() const
{
    return FShadow->Color() != clNone && (FShadow->HorizSize() != 0 || FShadow->VertSize() != 0);
}

int TPieSeries::FaceZ() const
{
    // Everyone reads an elliptic pie as a disc lying flat seen from above, its thickness along
    // the front below the face: in a turned view the face is the depth that projects higher on
    // the screen (the back, when the chart is seen from above). In the oblique view the pie
    // stands facing the viewer like the fronts of the bars, the face at the front.
    const TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || !Chart->View3D() || Chart->ChartCanvas() == nullptr)
        return StartZ();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    if (C->IsOrthogonal() || C->HasFullRotation())
        return StartZ();
    const TPoint Front = C->ProjectPoint(CenterX(), CenterY(), StartZ());
    const TPoint Back = C->ProjectPoint(CenterX(), CenterY(), EndZ());
    return Back.Y < Front.Y ? EndZ() : StartZ();
}

int TPieSeries::HitTestPoint(int X, int Y)
{
    const int Result = TCircledSeries::HitTestPoint(X, Y);
    if (Result != -1)
        return Result;
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart != nullptr && Chart->ChartCanvas() != nullptr)
        Chart->ChartCanvas()->UnprojectPoint(X, Y, FaceZ());
    const double A = AngleOfPoint(X, Y);
    for (int i = 0; i < Count() && i < static_cast<int>(FAngles.size()); ++i) {
        if (IsGrouped(i))
            continue;
        const TPoint D = SliceOffset(i);
        const TPieAngle& S = FAngles[static_cast<std::size_t>(i)];
        if (std::abs(X - CenterX()) < RadiusX() + D.X &&
            std::abs(Y - CenterY()) < RadiusY() + D.Y && S.StartAngle <= A && A <= S.EndAngle)
            return i;
    }
    return -1;
}

void TPieSeries::AddSampleValues(int NumValues)
{
    static const char* const Labels[] = {"Cars",  "Phones",    "Tables", "Monitors",
                                         "Lamps", "Keyboards", "Bikes",  "Chairs"};
    for (int i = 0; i < NumValues; ++i)
        AddValue(1 + Random(1000), Labels[i % 8], clTeeSeriesColor);
}

void TPieSeries::PrepareForGallery(bool Enabled)
{
    TCircledSeries::PrepareForGallery(Enabled);
    FillSampleValues(8);
    Marks()->SetArrowLength(0);
    Marks()->SetDrawEvery(1);
    if (TCustomAxisPanel* Chart = ParentChart()) {
        Chart->SetChart3DPercent(75);
        Chart->View3DOptions()->SetOrthogonal(false);
        Chart->View3DOptions()->SetRotation(0);
        Chart->View3DOptions()->SetElevation(305);
    }
    SetColorEachPoint(Enabled);
}

void TPieSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TCircledSeries::ListGalleryStyles(Callback);
    for (const char* Name : {"Patterns", "Exploded", "Shadow", "Marks", "Semi Pie", "No Border"})
        Callback(Name);
}

void TPieSeries::ApplyGalleryStyle(int Index)
{
    switch (Index) {
    case 1:
        SetUsePatterns(true);
        break;
    case 2:
        SetExplodeBiggest(30);
        break;
    case 3:
        FShadow->SetHorizSize(10);
        FShadow->SetVertSize(10);
        break;
    case 4:
        Marks()->SetVisible(true);
        Clear();
        AddSlice(30, "A");
        AddSlice(70, "B");
        break;
    case 5:
        SetAngleSize(180);
        break;
    case 6:
        PiePen()->SetVisible(false);
        break;
    default:
        TCircledSeries::ApplyGalleryStyle(Index);
    }
}

void TPieSeries::PrepareForDraw()
{
    TCircledSeries::PrepareForDraw();
    if (PieValues()->Order() != loNone)
        PieValues()->SortByOrder();
    const int Other = XValues()->IndexOfValue(PieOtherSliceX);
    if (Other != -1)
        DeletePoint(Other);
    XValues()->FillWithIndexes();
    if (FOtherSlice->Style() == poNone || !(PieValues()->TotalABS() > 0))
        return;
    const TOtherGrouping G =
        GroupOtherSlice(PieValueVector(), FOtherSlice->Style(), FOtherSlice->Value());
    for (int i = 0; i < Count(); ++i)
        if (G.Grouped[static_cast<std::size_t>(i)])
            XValues()->SetValue(i, -1);
    if (G.Sum != 0) {
        AddPoint(PieOtherSliceX, G.Sum, FOtherSlice->Text(), FOtherSlice->Color());
        PieValues()->LowerTotalABS(G.Sum);
    }
}

void TPieSeries::CalcAngles()
{
    FAngles = PieAngles(PieValueVector(), GroupedVector(), FAngleSize);
}

void TPieSeries::DrawAllValues()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return;
    // Nothing to share out: no slice, and so no mark and nothing under the mouse.
    if (!(PieValues()->TotalABS() > 0)) {
        FAngles.clear();
        return;
    }
    TTeeCanvas3D* C = Chart->ChartCanvas();
    if (FExplodeBiggest > 0)
        ExplodeBiggestSlice();
    const int Most = FExplodedSlices->MostExploded();
    CalcAngles();
    FAnyExploded = Most != -1 && Most < Count();
    MakeRoomForShadowAndExplode(Most);
    FOldEdge = EllipsePoint(CenterX(), CenterY(), RadiusX(), RadiusY(), 0, RotationRadians());
    if (HasShadow()) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FShadow->Color());
        C->Pen()->SetStyle(psClear);
        const TRect& R = EllipseRect();
        C->Ellipse3D(R.Left + FShadow->HorizSize(), R.Top + FShadow->VertSize(),
                     R.Right + FShadow->HorizSize(), R.Bottom + FShadow->VertSize(), EndZ() - 10);
    }
    if (Chart->View3D() && FAnyExploded && !C->HasFullRotation()) {
        const double Full = FAngleSize * 2 * std::numbers::pi / 360;
        // Far slices first, so that the nearer ones cover their walls: the far side lies opposite
        // to where the thickness runs from the face on the screen (the top in the pie's own
        // view, where it hangs below the face). Each side of the pie goes from its far point to
        // its front by the slices' middles, except that the middle of a slice that holds the far
        // point or the front does not tell where it stands (a large one can have its middle
        // beyond that of its neighbour, or level with it): the one that holds the far point
        // comes first and the one that holds the front last.
        const double Far = PieFarAngle(C->ProjectPoint(CenterX(), CenterY(), FaceZ()),
                                       C->ProjectPoint(CenterX(), CenterY(), RearZ()));
        const double Rot = RotationRadians();
        // Keys made once, a value that is not a number counting as 0, keep the order strict.
        std::vector<std::pair<int, double>> Keys;
        for (const TPieAngle& A : FAngles) {
            const double Key = PieDrawKey(A.MidAngle, Rot, Full, Far);
            const double Start = A.StartAngle + Rot, End = A.EndAngle + Rot;
            const int Place = PieArcHolds(Start, End, Far)                      ? 0
                              : PieArcHolds(Start, End, Far + std::numbers::pi) ? 2
                                                                                : 1;
            Keys.emplace_back(Place, std::isnan(Key) ? 0 : Key);
        }
        std::vector<int> Order(Keys.size());
        std::iota(Order.begin(), Order.end(), 0);
        std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) {
            return Keys[static_cast<std::size_t>(A)] < Keys[static_cast<std::size_t>(B)];
        });
        for (int i : Order)
            DrawValue(i);
    } else {
        TCircledSeries::DrawAllValues();
    }
    NoteSlices();
}

// The screen the slices cover, front, back and side, noted as the series' bars: its marks keep
// off it as off other marks, and other series' marks that must move keep a pixel clear of it.
// Each slice is noted in sectors narrow enough to be convex with their side, by the points of its
// rim the canvas draws it through in 3-D.
void TPieSeries::NoteSlices()
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    if (C == nullptr || EllipseWidth() < 5 || EllipseHeight() < 5)
        return;
    const bool Is3D = Chart->View3D();
    const double Rot = RotationRadians();
    constexpr double Sector = std::numbers::pi / 6;
    std::vector<TPoint> Corners;
    for (int i = 0; i < Count() && i < static_cast<int>(FAngles.size()); ++i) {
        if (IsGrouped(i))
            continue;
        const TPieAngle& A = FAngles[static_cast<std::size_t>(i)];
        const TPoint D = SliceOffset(i);
        const int X = CenterX() + D.X, Y = CenterY() - D.Y;
        const auto Add = [&](TPoint P) {
            if (!Is3D) {
                Corners.push_back(P);
                return;
            }
            Corners.push_back(C->ProjectPoint(P.X, P.Y, FaceZ()));
            Corners.push_back(C->ProjectPoint(P.X, P.Y, RearZ()));
        };
        // A 3-D slice is a polygon of at most 32 points on its rim (TChartSolids::Pie3DSlice);
        // a flat one is drawn round.
        // Values that are not numbers leave a slice without a finite angle: it covers nothing.
        if (!std::isfinite(A.EndAngle - A.StartAngle))
            continue;
        const double Degrees =
            std::clamp((A.EndAngle - A.StartAngle) * 180 / std::numbers::pi, 0.0, 360.0);
        const int Steps = Is3D ? static_cast<int>(std::min(30.0, std::nearbyint(Degrees / 10))) + 1
                               : std::max(1, static_cast<int>(std::ceil(Degrees / 2)));
        for (int First = 0; First < Steps;) {
            int Last = First + 1;
            while (Last < Steps &&
                   (Last - First + 1) * (A.EndAngle - A.StartAngle) <= Sector * Steps)
                ++Last;
            Corners.clear();
            Add(TPoint{X, Y});
            for (int K = First; K <= Last; ++K)
                Add(EllipsePoint(X, Y, RadiusX(), RadiusY(),
                                 A.StartAngle + (A.EndAngle - A.StartAngle) * K / Steps, Rot));
            First = Last;
            for (const TRect& Row : ConvexHullRows(Corners))
                Chart->NoteBarBox(this, Row);
        }
    }
}

void TPieSeries::DrawValue(int ValueIndex)
{
    if (EllipseWidth() < 5 || EllipseHeight() < 5 || IsGrouped(ValueIndex) ||
        ValueIndex >= static_cast<int>(FAngles.size()))
        return;
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const bool Mono = Chart->Monochrome();
    const TBrushStyle Style = FUsePatterns || Mono ? SlicePattern(ValueIndex) : bsSolid;
    TColor Color = Mono ? clBlack : GetPointColor(ValueIndex);
    const TColor Back = ResolvedCircleBackColor();
    if (Style != bsSolid && Color == Back)
        Color = Back == clBlack ? clWhite : clBlack;
    C->AssignBrush(Brush(), Color, Back);
    if (!Brush()->HasImage())
        C->Brush()->SetStyle(Style);
    PaintSlice(ValueIndex);
}

void TPieSeries::PaintSlice(int ValueIndex)
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    C->AssignVisiblePen(PiePen());
    const TPoint D = SliceOffset(ValueIndex);
    const TPieAngle& A = FAngles[static_cast<std::size_t>(ValueIndex)];
    const double Rot = RotationRadians();
    if (Chart->View3D()) {
        C->Pie3DSlice(CenterX() + D.X, CenterY() - D.Y, RadiusX(), RadiusY(), A.StartAngle + Rot,
                      A.EndAngle + Rot, FaceZ(), RearZ(), FDark3D, FAnyExploded);
        return;
    }
    if (FRingPercent > 0) {
        C->DonutSlice(CenterX() + D.X, CenterY() - D.Y, RadiusX(), RadiusY(), A.StartAngle + Rot,
                      A.EndAngle + Rot, FRingPercent);
        return;
    }
    const TPoint Edge = EllipsePoint(CenterX(), CenterY(), RadiusX(), RadiusY(), A.EndAngle, Rot);
    // A slice too thin to move the end point on the pixel grid is left to the next one.
    if (Edge.X != FOldEdge.X || Edge.Y != FOldEdge.Y || Count() == 1 ||
        (Count() > 1 && A.EndAngle - A.StartAngle > 1)) {
        const TRect& R = EllipseRect();
        C->Pie(R.Left + D.X, R.Top - D.Y, R.Right + D.X, R.Bottom - D.Y, FOldEdge.X + D.X,
               FOldEdge.Y - D.Y, Edge.X + D.X, Edge.Y - D.Y);
        FOldEdge = Edge;
    }
}

// A mark moved out past the pie's side can reach beyond the room the pie leaves for its marks.
// It goes no further than keeps its box and shadow, as the screen shows them, inside the plot
// (the chart rectangle at the front and at the back) and clear of the lines along its edges
// (the axes' and walls'); it never moves back behind its own place (Own), which that room
// holds.
TPoint TPieSeries::KeptInsidePlot(TPoint To, TPoint Own, int Width, int Height, int Z)
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const TRect Area = Chart->MarksArea();
    const int Shadow = std::max(0, Marks()->ShadowOffset());
    const TPoint S = C->ProjectPoint(To.X, To.Y, Z);
    // The box hangs from the arrow's end away from the pie's centre.
    const int Left = To.X > CenterX() ? S.X : S.X - Width;
    const int Top = To.Y > CenterY() ? S.Y : S.Y - Height;
    const auto Shift = [](int Low, int High, int Min, int Max) {
        if (High > Max)
            return Max - High;
        if (Low < Min)
            return Min - Low;
        return 0;
    };
    const int DX = Shift(Left, Left + Width + Shadow, Area.Left, Area.Right);
    const int DY = Shift(Top, Top + Height + Shadow, Area.Top, Area.Bottom);
    if (DX == 0 && DY == 0)
        return To;
    int X = S.X + DX, Y = S.Y + DY;
    C->UnprojectPoint(X, Y, Z);
    const auto Between = [](int V, int Moved, int Mine) {
        return std::clamp(V, std::min(Moved, Mine), std::max(Moved, Mine));
    };
    if (DX != 0)
        To.X = Between(X, To.X, Own.X);
    if (DY != 0)
        To.Y = Between(Y, To.Y, Own.Y);
    return To;
}

double TPieSeries::MarkAngle(int ValueIndex) const
{
    double Angle = FAngles[static_cast<std::size_t>(ValueIndex)].MidAngle;
    const TCustomAxisPanel* Chart = ParentChart();
    if (Chart->ChartCanvas()->HasFullRotation())
        Angle += std::numbers::pi + std::numbers::pi / 2;
    return Angle;
}

int TPieSeries::MarksDepth() const
{
    return ParentChart()->ChartCanvas()->HasFullRotation() ? StartZ() : EndZ();
}

// The pie's outline is its ellipse at both depths. A point of the ellipse with radii RX and RY
// at the marks' depth that falls inside the ellipse at the other depth, where the pie's side
// shows, moves out as far as that ellipse's point of the same angle.
TPoint TPieSeries::PastTheSide(int RX, int RY, double Angle) const
{
    const TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const int Z = MarksDepth();
    const int Other = Z == StartZ() ? EndZ() : StartZ();
    TPoint Centre{CenterX(), CenterY()};
    if (Chart->View3D() && C != nullptr && Other != Z) {
        // The other depth's centre, seen at the marks' depth.
        Centre = C->ProjectPoint(CenterX(), CenterY(), Other);
        C->UnprojectPoint(Centre.X, Centre.Y, Z);
    }
    TPoint P = EllipsePoint(CenterX(), CenterY(), RX, RY, Angle, RotationRadians());
    const double DX = (double(P.X) - Centre.X) / std::max(RX, 1);
    const double DY = (double(P.Y) - Centre.Y) / std::max(RY, 1);
    if (DX * DX + DY * DY >= 1)
        return P;
    const TPoint Q = EllipsePoint(Centre.X, Centre.Y, RX, RY, Angle, RotationRadians());
    const auto Farther = [](int A, int B, int Middle) {
        return (A > Middle) == (B > Middle) &&
               std::llabs(std::int64_t{A} - Middle) > std::llabs(std::int64_t{B} - Middle);
    };
    if (Farther(Q.X, P.X, CenterX()))
        P.X = Q.X;
    if (Farther(Q.Y, P.Y, CenterY()))
        P.Y = Q.Y;
    return P;
}

void TPieSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position)
{
    if (IsGrouped(ValueIndex) || ValueIndex >= static_cast<int>(FAngles.size()))
        return;
    const double F = 1 + FExplodedSlices->Get(ValueIndex) * 0.01;
    const int EX = TeeRound(RadiusX() * F);
    const int EY = TeeRound(F * RadiusY());
    const double Angle = MarkAngle(ValueIndex);
    const int Z = MarksDepth();
    Marks()->SetZPosition(Z);
    const int L = Marks()->ArrowLength();
    Position->ArrowFix = true;
    const auto Outside = [&](int RX, int RY) { return PastTheSide(RX, RY, Angle); };
    const TPoint Own = EllipsePoint(CenterX(), CenterY(), EX + L, EY + L, Angle, RotationRadians());
    TPoint To = Outside(EX + L, EY + L);
    // The box hangs from the arrow's end away from the centre, and may move back over its arrow
    // up to the slice's edge: a text longer than the room from there to the plot's edge on its
    // side loses its end to an ellipsis.
    std::string Shown = Text;
    if (TTeeCanvas3D* C = ParentChart()->ChartCanvas()) {
        const TRect Area = ParentChart()->MarksArea();
        const TPoint Edge =
            EllipsePoint(CenterX(), CenterY(), EX + 1, EY + 1, Angle, RotationRadians());
        const TPoint S = C->ProjectPoint(Edge.X, Edge.Y, Z);
        const int Room = To.X > CenterX() ? Area.Right - std::max(0, Marks()->ShadowOffset()) - S.X
                                          : S.X - Area.Left;
        if (Position->Width > Room && Room > 0) {
            Shown =
                FittedText(Text, Room, [this](const std::string& T) { return MarkBoxSize(T).cx; });
            Position->Width = MarkBoxSize(Shown).cx;
        }
    }
    const int W = Position->Width, H = Position->Height;
    if (To != Own)
        To = KeptInsidePlot(To, Own, W, H, Z);
    Position->ArrowTo = To;
    // The connector starts just past the outline, so that it does not paint over it.
    const int Outline = PiePen()->Visible() ? std::max(PiePen()->Width(), 1) : 0;
    Position->ArrowFrom = Outside(EX + Outline, EY + Outline);
    Position->LeftTop.X = To.X > CenterX() ? To.X : To.X - W;
    Position->LeftTop.Y = To.Y > CenterY() ? To.Y : To.Y - H;
    TCircledSeries::DrawMark(ValueIndex, Shown, Position);
}

void PublishPieSeries()
{
    static const bool Done = [] {
        PublishCircledSeries();
        PublishPieOtherSlice();
        using P = TPieSeries;
        TPublished<P>()
            .Property("AngleSize", &P::AngleSize, &P::SetAngleSize)
            .Default(360)
            .Property("CircleBackColor", &P::CircleBackColor, &P::SetCircleBackColor, "TColor")
            .Default(clTeeSeriesColor)
            .Property("Dark3D", &P::Dark3D, &P::SetDark3D)
            .Default(true)
            .Property("ExplodeBiggest", &P::ExplodeBiggest, &P::SetExplodeBiggest)
            .Default(0)
            .Property("OtherSlice", &P::OtherSlice, &P::SetOtherSlice)
            .Property("PiePen", &P::PiePen, &P::SetPiePen)
            .Property("PieValues", &P::PieValues, &P::SetPieValues)
            .Property("RotationAngle", &P::RotationAngle, &P::SetRotationAngle)
            .Default(0)
            .Property("Shadow", &P::Shadow, &P::SetShadow)
            .Property("UsePatterns", &P::UsePatterns, &P::SetUsePatterns)
            .Default(false);
        RegisterClass<TPieSeries>();
        return true;
    }();
    (void)Done;
}
