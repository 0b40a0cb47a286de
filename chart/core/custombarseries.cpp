/*
 * Implements the bar series shared by the vertical and horizontal bars: sizing and placing each
 * bar along the category axis, its extent along the value axis (plain, stacked or stacked to 100
 * %), drawing of every bar style in 2D and 3D, the room marks need, the gallery styles and
 * property publishing. A drawing runs through PrepareForDraw, which lays out the group figures
 * once per chart drawing, then CategoryMargin, which turns those figures and the category axis
 * into FBarSize. After that, CategoryPosition, ValueEndPosition and DrawnOriginPosition give a
 * bar's rectangle, and PaintBarShape draws FBarRect. MultiBar and SideMargins are kept equal
 * across related series by SetParentChart and CopyGroupSettings. Stacking walks the chart's series
 * list in order, so a series' place in that list decides where its segment sits.
 */
#include "chart/core/custombarseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/markplacement.h"
#include "chart/core/seriesgroup.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teemath.h"
#include "chart/core/textfit.h"
#include "chart/core/view3doptions.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

TBarSeriesGradient::TBarSeriesGradient(TNotifyEvent ChangedEvent)
    : TCustomTeeGradient(std::move(ChangedEvent))
{
}

// The gradient's change event repaints the chart; marks start visible with a 20-pixel arrow.
TCustomBarSeries::TCustomBarSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FGradient(std::make_unique<TBarSeriesGradient>([this](TObject*) { RepaintChart(); }))
{
    // Registration runs only on the first construction, guarded by the function-local static in
    // PublishCustomBarSeries.
    PublishCustomBarSeries();
    Marks()->SetVisible(true);
    Marks()->SetArrowLength(20);
}

TCustomBarSeries::~TCustomBarSeries() = default;

// Bar fields are copied only when Source is a bar series; the base Assign runs in every case.
void TCustomBarSeries::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TCustomBarSeries*>(Source)) {
        FAutoBarSize = Other->FAutoBarSize;
        FAutoMarkPosition = Other->FAutoMarkPosition;
        FBarStyle = Other->FBarStyle;
        FBarWidthPercent = Other->FBarWidthPercent;
        FDark3D = Other->FDark3D;
        FGradient->Assign(Other->FGradient.get());
        FMultiBar = Other->FMultiBar;
        FOffsetPercent = Other->FOffsetPercent;
        FSideMargins = Other->FSideMargins;
        FStackGroup = Other->FStackGroup;
        FUseYOrigin = Other->FUseYOrigin;
        FYOrigin = Other->FYOrigin;
        FCustomBarSize = Other->FCustomBarSize;
    }
    TChartSeries::Assign(Source);
}

// Example: with a negative Value below -MaxCustomBarSize the stored size is -MaxCustomBarSize, and
// ChangeIntegerField is left to decide whether anything changed.
void TCustomBarSeries::SetCustomBarSize(int Value)
{
    // A stream may give any width: one beyond every screen and page is as good as the widest,
    // and the margins made of it stay in range.
    ChangeIntegerField(FCustomBarSize, std::clamp(Value, -MaxCustomBarSize, MaxCustomBarSize));
}

// The static_cast in the loop relies on SeriesRelated holding only between bar series.
void TCustomBarSeries::SetParentChart(TChartElementParent* Value)
{
    TChartSeries::SetParentChart(Value);
    // The group's settings, from the first series related to this one.
    const TCustomAxisPanel* Chart = ParentChart();
    // When detached the chart is null, the loop does not run, and the series keeps its own
    // MultiBar and SideMargins.
    for (int i = 0; Chart != nullptr && i < Chart->SeriesCount(); ++i)
        if (SeriesRelated(Chart->Series(i), this)) {
            auto* Bar = static_cast<TCustomBarSeries*>(Chart->Series(i));
            FMultiBar = Bar->FMultiBar;
            FSideMargins = Bar->FSideMargins;
            break;
        }
}

// Writes the fields directly rather than through the setters, so the related series neither
// repaint one by one nor call back into CopyGroupSettings.
void TCustomBarSeries::CopyGroupSettings()
{
    for (TChartSeries* S : RelatedSeries(this, false)) {
        auto* Bar = static_cast<TCustomBarSeries*>(S);
        Bar->FMultiBar = FMultiBar;
        Bar->FSideMargins = FSideMargins;
    }
}

// The early return skips both propagation and repaint when nothing changes.
void TCustomBarSeries::SetMultiBar(TMultiBar Value)
{
    if (FMultiBar == Value)
        return;
    FMultiBar = Value;
    CopyGroupSettings();
    RepaintChart();
}

// Unlike SetMultiBar, the group copy runs even when the value was already set.
void TCustomBarSeries::SetSideMargins(bool Value)
{
    ChangeBooleanField(FSideMargins, Value);
    CopyGroupSettings();
}

// Upright bars (vertical values) have their categories on the horizontal axis; horizontal bars
// have them on the vertical axis.
TChartAxis* TCustomBarSeries::CategoryAxis() const
{
    return VerticalValues() ? HorizAxisObject() : VertAxisObject();
}

TChartAxis* TCustomBarSeries::ValueAxis() const
{
    return VerticalValues() ? VertAxisObject() : HorizAxisObject();
}

void TCustomBarSeries::PrepareForDraw()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr) {
        // Without a chart the figures come from an empty member list, so later steps read defined
        // values.
        FFigures = BarGroupFigures({}, FMultiBar, FStackGroup, 0);
        return;
    }
    // Series of one class have the same related series: the first of them in a drawing lays
    // the group out for all, so that a chart of many bars does not walk its series for each.
    if (FFiguresDrawing == Chart->DrawingNumber())
        return;
    // Members and Modes hold one entry per active related series, of any class. SameClass maps
    // each series of exactly this class to its slot in Members.
    std::vector<TBarGroupMember> Members;
    std::vector<TMultiBar> Modes;
    std::vector<std::pair<TCustomBarSeries*, std::size_t>> SameClass;
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* S = Chart->Series(i);
        if (!S->Active() || !SeriesRelated(S, this))
            continue;
        auto* Bar = static_cast<TCustomBarSeries*>(S);
        // Only exact class matches get figures written here. Example: for related A (this class),
        // B (another bar class) and C (this class), SameClass is {A,0},{C,2}; B still counts in
        // the layout but writes its own figures in its own PrepareForDraw.
        if (S->ClassType() == ClassType())
            SameClass.emplace_back(Bar, Members.size());
        Members.push_back({S->Count(), Bar->FStackGroup, false});
        Modes.push_back(Bar->FMultiBar);
    }
    const std::vector<TBarGroupFigures> Figures =
        EachBarGroupFigures(Members, Modes, Chart->MaxPointsPerPage());
    for (const auto& [Bar, Index] : SameClass) {
        Bar->FFigures = Figures[Index];
        Bar->FFiguresDrawing = Chart->DrawingNumber();
    }
}

// Must run before CategoryOffset, CategoryPosition and PaintBarShape, which all read the FBarSize
// it stores. With no category axis, the axis fields of In keep their defaults.
int TCustomBarSeries::CategoryMargin()
{
    TBarSizeInput In;
    In.CustomBarSize = FCustomBarSize;
    In.GroupMaxPoints = FFigures.GroupMaxPoints;
    In.GroupBarCount = FFigures.GroupBarCount;
    In.AutoBarSize = FAutoBarSize;
    In.SideMargins = FSideMargins;
    In.BarWidthPercent = FBarWidthPercent;
    if (TChartAxis* Axis = CategoryAxis()) {
        In.AxisSizePixels = Axis->SizePixels();
        In.AxisMinimum = Axis->Minimum();
        In.AxisMaximum = Axis->Maximum();
    }
    FBarSize = BarWidth(In);
    return BarCategoryMargin(FBarSize, FFigures.GroupBarCount, FMultiBar, FSideMargins);
}

// In a multi-bar mode, a series takes the depth of the first active related series listed before
// it, so the group shares one depth slot. The first of the group, or any series in mbNone, gets
// the base behaviour.
void TCustomBarSeries::AssignDepthOrder()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || FMultiBar == TMultiBar::mbNone) {
        TChartSeries::AssignDepthOrder();
        return;
    }
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* S = Chart->Series(i);
        if (S == this)
            break;
        if (S->Active() && SeriesRelated(S, this)) {
            SetDepthOrder(S->DepthPosition());
            return;
        }
    }
    TChartSeries::AssignDepthOrder();
}

// Outside the two stacked modes every bar stands on YOrigin. Stacked, the values below this series
// are combined with its own value by StackSameSign.
double TCustomBarSeries::StackBase(int ValueIndex, bool SumAll) const
{
    if (FMultiBar != TMultiBar::mbStacked && FMultiBar != TMultiBar::mbStacked100)
        return FYOrigin;
    return StackSameSign(StackValues(ValueIndex, SumAll), BarValue(ValueIndex));
}

// Without SumAll the walk stops before this series; with SumAll it includes this series and those
// after it. Series with too few points or another stack group are skipped. Example: with A, B and
// C and this = B, the result is [A] or, with SumAll, [A,B,C].
std::vector<double> TCustomBarSeries::StackValues(int ValueIndex, bool SumAll) const
{
    std::vector<double> Values;
    const TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return Values;
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* S = Chart->Series(i);
        if (S == this && !SumAll)
            break;
        if (!S->Active() || !SeriesRelated(S, this) || S->Count() <= ValueIndex ||
            static_cast<TCustomBarSeries*>(S)->FStackGroup != FStackGroup)
            continue;
        Values.push_back(S->GetStackingValue(ValueIndex));
    }
    return Values;
}

// In mbSideAll the bar is centred on its category: a BarSize of 21 gives -10. OffsetPercent then
// shifts it further in both cases.
int TCustomBarSeries::CategoryOffset() const
{
    int Offset = FMultiBar == TMultiBar::mbSideAll
                     ? -(FBarSize / 2)
                     : BarOffsetFromCentre(FMultiBar, FFigures.GroupPosition,
                                           FFigures.GroupBarCount, FBarSize);
    if (FOffsetPercent != 0)
        Offset += BarPercentOffset(FOffsetPercent, FBarSize);
    return Offset;
}

// mbSideAll lays every related series' points end to end. Example: with 5 points before this
// series, point 2 sits at category 7. Otherwise the point's own X value is used.
int TCustomBarSeries::CategoryPosition(int ValueIndex)
{
    const double Category = FMultiBar == TMultiBar::mbSideAll ? ValueIndex + FFigures.PointsBefore
                                                              : PositionValues()->Value(ValueIndex);
    return (VerticalValues() ? XValueToPixel(Category) : YValueToPixel(Category)) +
           CategoryOffset();
}

// Stacked bars end at their base plus their value; stacked-100 bars end at that sum as a percent
// of the whole stack. A zero stack gives pixel 0.
int TCustomBarSeries::ValueEndPosition(int ValueIndex)
{
    const double V = BarValue(ValueIndex);
    switch (FMultiBar) {
    case TMultiBar::mbStacked:
        return MainValueToPixel(StackBase(ValueIndex, false) + V);
    case TMultiBar::mbStacked100: {
        bool Zero = false;
        const double P =
            StackPercent(StackBase(ValueIndex, false) + V, StackBase(ValueIndex, true), Zero);
        return Zero ? 0 : MainValueToPixel(P);
    }
    default:
        return MainValueToPixel(V);
    }
}

// Unstacked with UseYOrigin off, the base is the value axis' end pixel for upright bars and its
// start pixel for horizontal ones; with no axis it is 0.
int TCustomBarSeries::OriginPosition(int ValueIndex)
{
    switch (FMultiBar) {
    case TMultiBar::mbStacked:
        return MainValueToPixel(StackBase(ValueIndex, false));
    case TMultiBar::mbStacked100: {
        bool Zero = false;
        const double P =
            StackPercent(StackBase(ValueIndex, false), StackBase(ValueIndex, true), Zero);
        return Zero ? 0 : MainValueToPixel(P);
    }
    default:
        if (FUseYOrigin)
            return MainValueToPixel(FYOrigin);
        if (TChartAxis* Axis = ValueAxis())
            return VerticalValues() ? Axis->EndPixel() : Axis->StartPixel();
        return 0;
    }
}

// Example: Origin 200 and ValueEnd 150 give Away 201. With Origin at INT_MAX, the clamp keeps Away
// at INT_MAX instead of overflowing.
int TCustomBarSeries::DrawnOriginPosition(int ValueIndex, int ValueEnd)
{
    const int Origin = OriginPosition(ValueIndex);
    if (OddPenReach() == 0)
        return Origin;
    // An origin from a value far off the axis may lie at either end of the int range.
    const int Away = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{Origin} + (ValueEnd < Origin ? 1 : -1),
                                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Unstacked, a bar below its origin shares the origin's line with the bars above it.
    if (FMultiBar != TMultiBar::mbStacked && FMultiBar != TMultiBar::mbStacked100)
        return FUseYOrigin && BarValue(ValueIndex) < FYOrigin ? Away : Origin;
    // On a segment below it, or, hanging down, under the stack's first segment above zero.
    bool OnAnother = StackBase(ValueIndex, false) != 0;
    if (!OnAnother && BarValue(ValueIndex) < 0) {
        const std::vector<double> Values = StackValues(ValueIndex, true);
        OnAnother = std::any_of(Values.begin(), Values.end(), [](double V) { return V > 0; });
    }
    return OnAnother ? Away : Origin;
}

// A width of 0 is counted as 1, so it gives 1; width 2 gives 0 and width 3 gives 1.
int TCustomBarSeries::OddPenReach() const
{
    return Pen()->Visible() && std::max(Pen()->Width(), 1) % 2 == 1 ? 1 : 0;
}

// The first point seeds Result, so an all-negative series is not capped at 0. An empty series
// gives 0; StackedLowest follows the same rule.
double TCustomBarSeries::StackedHighest() const
{
    double Result = 0;
    for (int i = 0; i < Count(); ++i) {
        const double V = StackBase(i, false) + BarValue(i);
        Result = i == 0 ? V : std::max(Result, V);
    }
    return Result;
}

double TCustomBarSeries::StackedLowest() const
{
    double Result = 0;
    for (int i = 0; i < Count(); ++i) {
        const double V = StackBase(i, false) + BarValue(i);
        Result = i == 0 ? V : std::min(Result, V);
    }
    return Result;
}

// Seeded at 0 and skipping zero stacks, the result is never above 0.
double TCustomBarSeries::Stacked100Lowest() const
{
    double Result = 0;
    for (int i = 0; i < Count(); ++i) {
        bool Zero = false;
        const double P = StackPercent(StackBase(i, false) + BarValue(i), StackBase(i, true), Zero);
        if (!Zero)
            Result = std::min(Result, P);
    }
    return Result;
}

// Setting the marks font here is a needed side effect: MarkExtent measures in the canvas' current
// font.
bool TCustomBarSeries::MarksTakeRoom()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Count() == 0 || !Marks()->Visible() || Chart == nullptr || !Chart->ChartCanvas())
        return false;
    AssignMarksFont();
    return true;
}

// Example: a largest box of 14 pixels and an arrow of 20 give 34.
int TCustomBarSeries::MarkExtra()
{
    if (!MarksTakeRoom())
        return 0;
    return MarkExtent(-1) + Marks()->ArrowLength();
}

// abs keeps the pitch positive on an inverted axis; an axis with no size yet gives 0.
int TCustomBarSeries::CategoryPitch() const
{
    const TChartAxis* Axis = CategoryAxis();
    if (Axis == nullptr || Axis->SizePixels() <= 0)
        return 0;
    return std::abs(Axis->ValueToPixel(1.0) - Axis->ValueToPixel(0.0));
}

// Example: a 300-pixel axis with 2 sides caps each side at 75, so Extra 100 becomes 75; a negative
// Extra becomes 0.
int TCustomBarSeries::MarkRoomAlongValues(int Extra, int Sides) const
{
    const TChartAxis* Axis = ValueAxis();
    if (Axis == nullptr || Sides <= 0)
        return Extra;
    return std::max(0, std::min(Extra, Axis->SizePixels() / (2 * Sides)));
}

// Example: Width 80 and a fitted width of 50 with Anchor 0.5 move the box 15 pixels right, keeping
// its centre. Anchor 1 moves it 30, keeping its right edge.
std::string TCustomBarSeries::MarkTextWithin(const std::string& Text, int Width,
                                             TSeriesMarkPosition* Position, double Anchor)
{
    if (Position->Width <= Width)
        return Text;
    const std::string Fitted =
        FittedText(Text, Width, [this](const std::string& T) { return MarkBoxSize(T).cx; });
    const int NewWidth = MarkBoxSize(Fitted).cx;
    Position->LeftTop.X += static_cast<int>(std::lround((Position->Width - NewWidth) * Anchor));
    Position->Width = NewWidth;
    return Fitted;
}

// Centre is the bar's middle relative to the category pixel. Example: Extent 40, Centre 5, Shadow
// 3 give Before 15 and After 28; an odd extent's extra pixel goes to After.
void TCustomBarSeries::MarkReachAcross(int Extent, int& Before, int& After) const
{
    const int Centre = CategoryOffset() + FBarSize / 2;
    const int Shadow = Marks()->ShadowOffset();
    Before = std::max(0, Extent / 2 - Centre + std::max(0, -Shadow));
    After = std::max(0, Extent - Extent / 2 + Centre + std::max(0, Shadow));
}

void TCustomBarSeries::AddMarksShadowRoom(int& LeftOrTop, int& RightOrBottom, bool AtLeftOrTop,
                                          bool AtRightOrBottom)
{
    const int Offset = Marks()->ShadowOffset();
    if (AtLeftOrTop)
        LeftOrTop += std::max(0, -Offset);
    if (AtRightOrBottom)
        RightOrBottom += std::max(0, Offset);
}

// The handler may change Style for each point; without one, BarStyle applies.
TBarStyle TCustomBarSeries::StyleOf(int ValueIndex)
{
    TBarStyle Style = FBarStyle;
    if (OnGetBarStyle)
        OnGetBarStyle(this, ValueIndex, Style);
    return Style;
}

// Requires a parent chart with a canvas, since both are dereferenced. A brush left at the series
// colour takes the chart's colour as background.
void TCustomBarSeries::PrepareBarCanvas()
{
    TCustomAxisPanel* Chart = ParentChart();
    TCanvas3D* C = Chart->ChartCanvas();
    C->AssignVisiblePen(Pen());
    const TColor Back = Brush()->Color() == clTeeSeriesColor ? Chart->Color() : Brush()->Color();
    SelectSeriesBrush(C, Brush(), FCurrentBarColor, Back);
}

// Thin-bar rules apply to solid brushes only. A zero width or height also draws a line in the fill
// colour so the bar stays visible. A bar narrower than the pen (say pen 3, width 2) is outlined in
// the fill colour with its brush cleared.
void TCustomBarSeries::DrawBarRectangle(const TRect& R)
{
    TCanvas3D* C = ParentChart()->ChartCanvas();
    if (C->Brush()->Style() == bsSolid) {
        const int PenWidth = Pen()->Visible() ? Pen()->Width() : 0;
        const int W = R.Right - R.Left;
        const int H = R.Bottom - R.Top;
        if (W == 0 || H == 0) {
            C->Pen()->SetColor(C->Brush()->Color());
            if (C->Pen()->Style() == psClear)
                C->Pen()->SetStyle(psSolid);
            C->DrawLine(R.Left, R.Top, R.Right, R.Bottom);
        } else if (std::abs(W) < PenWidth || std::abs(H) < PenWidth) {
            C->Pen()->SetColor(C->Brush()->Color());
            if (C->Pen()->Style() == psClear)
                C->Pen()->SetStyle(psSolid);
            C->Brush()->SetStyle(bsClear);
        }
    }
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

// In 3D the value end is pulled back 1 pixel when the pen is hidden or odd in width, and kept as
// it is for an even pen. The noted box pads by half the pen width (1 for width 3), plus one row on
// right and bottom. In 3D it is widened to the projections at the front and back depths.
void TCustomBarSeries::PaintBarShape(int ValueIndex, int Start, int End, bool Vertical)
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    PrepareBarCanvas();
    const TBarStyle Style = StyleOf(ValueIndex);
    const TRect& B = FBarRect;
    // A solid is drawn through its corners, which covers one pixel more at End than the flat
    // bar's rectangle unless the pen is even in width: it stops short by that pixel, so that
    // it stands on the axis line as the flat bar does.
    if (Chart->View3D() && Style != bsEllipse && End > Start)
        End -= Pen()->Visible() ? OddPenReach() : 1;
    // The bar's extent: categories across, Start..End along the values.
    const TRect R =
        Vertical ? TRect{B.Left, Start, B.Right, End} : TRect{Start, B.Top, End, B.Bottom};
    const int Z0 = StartZ();
    const int Z1 = EndZ();
    const int Zm = MiddleZ();
    // The bar's screen box, faces and pen included (its last pixels on Right and Bottom), for the
    // marks moved later to keep off.
    {
        const int Reach = Pen()->Visible() ? Pen()->Width() / 2 : 0;
        TRect Box{std::min(R.Left, R.Right) - Reach, std::min(R.Top, R.Bottom) - Reach,
                  std::max(R.Left, R.Right) + Reach + 1, std::max(R.Top, R.Bottom) + Reach + 1};
        if (Chart->View3D())
            UnionRect(Box, C->RectAroundScreen(Box, Z0), C->RectAroundScreen(Box, Z1));
        Chart->NoteBarBox(this, Box);
    }
    // Bar ends from values far off the axis lie anywhere in the int range.
    int CentreX = 0, CentreY = 0;
    RectCenter(R, CentreX, CentreY);
    // The arrow runs along the bar's centre line, from End to Start when upright and from Start to
    // End when horizontal. Flat arrows sit at depth 0, solid ones at the middle depth.
    auto DrawArrow = [&](bool Flat) {
        const TPoint From = Vertical ? TPoint{CentreX, End} : TPoint{Start, CentreY};
        const TPoint To = Vertical ? TPoint{CentreX, Start} : TPoint{End, CentreY};
        C->Arrow3D(true, From, Flat ? 0 : Zm, FBarSize, FBarSize / 2, To);
    };
    // The change event is detached while the end colour is set to this bar's colour, so painting
    // each bar does not trigger a chart repaint; the event is then restored.
    auto DrawGradient = [&](const TRect& G) {
        TNotifyEvent Keep = std::move(FGradient->OnChange);
        FGradient->OnChange = nullptr;
        FGradient->SetEndColor(FCurrentBarColor);
        FGradient->OnChange = std::move(Keep);
        C->DrawGradient(G, *FGradient);
    };
    // The 3D branch returns after drawing, so the 2D shapes below are never also drawn.
    if (Chart->View3D()) {
        switch (Style) {
        case bsRectangle:
        case bsRectGradient:
            C->Box3D(R.Left, R.Right, R.Top, R.Bottom, Z0, Z1, FDark3D);
            // The gradient goes on the front face only on an orthogonal or fully rotated canvas.
            // It is inset 1 pixel at left and top, and by the pen width less one at right and
            // bottom.
            if (Style == bsRectGradient &&
                (Chart->View3DOptions()->Orthogonal() || C->HasFullRotation())) {
                const int Inner = Pen()->Visible() ? Pen()->Width() - 1 : 0;
                const TPoint A = C->ProjectPoint(R.Left + 1, R.Top + 1, Z0);
                const TPoint D = C->ProjectPoint(R.Right - Inner, R.Bottom - Inner, Z0);
                DrawGradient(TRect{A.X, A.Y, D.X, D.Y});
            }
            break;
        case bsPyramid:
            if (Vertical)
                C->Pyramid3D(true, R.Left, Start, R.Right, End, Z0, Z1, FDark3D);
            else
                C->Pyramid3D(false, Start, R.Top, End, R.Bottom, Z0, Z1, FDark3D);
            break;
        // The same call as bsPyramid, with Start and End swapped.
        case bsInvPyramid:
            if (Vertical)
                C->Pyramid3D(true, R.Left, End, R.Right, Start, Z0, Z1, FDark3D);
            else
                C->Pyramid3D(false, End, R.Top, Start, R.Bottom, Z0, Z1, FDark3D);
            break;
        case bsCilinder:
            C->Cylinder3D(Vertical, R.Left, R.Top, R.Right, R.Bottom, Z0, Z1, FDark3D);
            break;
        case bsEllipse:
            C->Ellipse3D(R.Left, R.Top, R.Right, R.Bottom, Zm);
            break;
        case bsArrow:
            DrawArrow(false);
            break;
        case bsCone:
            C->Cone3D(Vertical, R.Left, R.Top, R.Right, R.Bottom, Z0, Z1, FDark3D, FConeTipPercent);
            break;
        }
        return;
    }
    // In 2D, pyramids and cones are both triangles with their tip at Start on the bar's centre
    // line; inverted pyramids put the tip at End. Cylinders fall back to plain rectangles.
    switch (Style) {
    case bsPyramid:
    case bsCone:
        if (Vertical)
            C->Polygon({{R.Left, End}, {CentreX, Start}, {R.Right, End}}, 2);
        else
            C->Polygon({{Start, R.Top}, {End, CentreY}, {Start, R.Bottom}}, 2);
        break;
    case bsInvPyramid:
        if (Vertical)
            C->Polygon({{R.Left, Start}, {CentreX, End}, {R.Right, Start}}, 2);
        else
            C->Polygon({{End, R.Top}, {Start, CentreY}, {End, R.Bottom}}, 2);
        break;
    case bsEllipse:
        C->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
        break;
    case bsArrow:
        DrawArrow(true);
        break;
    // Gradient bars get an outline drawn with a clear brush only when the pen is visible.
    case bsRectGradient:
        DrawGradient(R);
        if (Pen()->Visible()) {
            C->Brush()->SetStyle(bsClear);
            DrawBarRectangle(R);
        }
        break;
    case bsRectangle:
    case bsCilinder:
        DrawBarRectangle(R);
        break;
    }
}

// After the base test fails, the canvas is handed X, Y and StartZ before each visible point is
// tried. The Count bound keeps the loop from indexing past the last point.
int TCustomBarSeries::HitTestPoint(int X, int Y)
{
    int Result = TChartSeries::HitTestPoint(X, Y);
    if (Result != -1 || FirstVisible() < 0)
        return Result;
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart != nullptr && Chart->ChartCanvas() != nullptr)
        Chart->ChartCanvas()->UnprojectPoint(X, Y, StartZ());
    for (int i = FirstVisible(); i <= LastVisible() && i < Count(); ++i)
        if (PointInBar(i, TPoint{X, Y}))
            return i;
    return -1;
}

// The legend symbol takes the bar's pen and brush style, with the same background rule as
// PrepareBarCanvas.
void TCustomBarSeries::AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style)
{
    (void)Line;
    if (TCustomAxisPanel* Chart = ParentChart()) {
        if (Chart->ChartCanvas() != nullptr)
            Chart->ChartCanvas()->AssignVisiblePen(Pen());
        BackColor = Brush()->Color() == clTeeSeriesColor ? Chart->Color() : Brush()->Color();
    }
    Style = Brush()->Style();
}

// The order here must match the indexes ApplyGalleryStyle handles: Colors through Inv. Pyramid are
// 1 to 4, then Stack, Stack 100%, Sides and Side All.
void TCustomBarSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TChartSeries::ListGalleryStyles(Callback);
    for (const char* Name : {"Colors", "Pyramid", "Ellipse", "Inv. Pyramid"})
        Callback(Name);
    if (OffersStackStyles()) {
        Callback("Stack");
        Callback("Stack 100%");
    }
    Callback("Sides");
    Callback("Side All");
}

// For the group styles on a single-series chart, a second series of the same class is added, named
// Series<N> with the first free N. Both series get two sample points and hidden marks. By the time
// Second applies the style the chart has two series, so no third is added.
void TCustomBarSeries::ApplyGalleryStyle(int Index)
{
    switch (Index) {
    case 0:
        return;
    case 1:
        SetColorEachPoint(true);
        return;
    case 2:
        SetBarStyle(bsPyramid);
        return;
    case 3:
        SetBarStyle(bsEllipse);
        return;
    case 4:
        SetBarStyle(bsInvPyramid);
        return;
    default:
        break;
    }
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart != nullptr && Chart->SeriesCount() == 1) {
        FillSampleValues(2);
        TComponent* Owner = Chart->Owner() != nullptr ? Chart->Owner() : Chart;
        auto* Second = static_cast<TCustomBarSeries*>(ClassType()->Create(Owner));
        int N = 1;
        while (Owner->FindComponent("Series" + std::to_string(N)) != nullptr)
            ++N;
        Second->SetName("Series" + std::to_string(N));
        Second->SetParentChart(Chart);
        Second->SetTitle("");
        Second->FillSampleValues(2);
        Marks()->SetVisible(false);
        Second->Marks()->SetVisible(false);
        Second->ApplyGalleryStyle(Index);
    }
    // Without the stack entries, Sides and Side All are listed at 5 and 6; shifting by 2 maps them
    // to cases 7 and 8.
    if (!OffersStackStyles())
        Index += 2;
    switch (Index) {
    case 5:
        SetMultiBar(TMultiBar::mbStacked);
        break;
    case 6:
        SetMultiBar(TMultiBar::mbStacked100);
        break;
    case 7:
        SetMultiBar(TMultiBar::mbSide);
        break;
    case 8:
        SetMultiBar(TMultiBar::mbSideAll);
        break;
    default:
        TChartSeries::ApplyGalleryStyle(Index);
    }
}

// Gallery previews use bars 85 % wide and no grouping.
void TCustomBarSeries::PrepareForGallery(bool Enabled)
{
    TChartSeries::PrepareForGallery(Enabled);
    SetBarWidthPercent(85);
    SetMultiBar(TMultiBar::mbNone);
}

// The static initializer runs the registration once. The base series properties are published
// first. The bar defaults listed agree with the field initial values in the header.
void PublishCustomBarSeries()
{
    static const bool Done = [] {
        PublishChartSeries();
        RegisterEnumeration<TMultiBar>(
            {"mbNone", "mbSide", "mbStacked", "mbStacked100", "mbSideAll"});
        RegisterEnumeration<TBarStyle>({"bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder",
                                        "bsEllipse", "bsArrow", "bsRectGradient", "bsCone"});
        using G = TBarSeriesGradient;
        TPublished<G>()
            .Property("Direction", &G::Direction, &G::SetDirection)
            .Default(gdTopBottom)
            .Property("MidColor", &G::MidColor, &G::SetMidColor, "TColor")
            .Default(clNone)
            .Property("StartColor", &G::StartColor, &G::SetStartColor, "TColor")
            .Default(clWhite);
        using B = TCustomBarSeries;
        TPublished<B>()
            .Property("AutoBarSize", &B::AutoBarSize, &B::SetAutoBarSize)
            .Default(false)
            .Property("AutoMarkPosition", &B::AutoMarkPosition, &B::SetAutoMarkPosition)
            .Default(true)
            .Property("BarBrush", &B::BarBrush, &B::SetBarBrush)
            .Property("BarPen", &B::BarPen, &B::SetBarPen)
            .Property("BarStyle", &B::BarStyle, &B::SetBarStyle)
            .Default(bsRectangle)
            .Property("BarWidthPercent", &B::BarWidthPercent, &B::SetBarWidthPercent)
            .Default(70)
            .Property("Dark3D", &B::Dark3D, &B::SetDark3D)
            .Default(true)
            .Property("Gradient", &B::Gradient, &B::SetGradient)
            .Property("MultiBar", &B::MultiBar, &B::SetMultiBar)
            .Default(TMultiBar::mbSide)
            .Property("OffsetPercent", &B::OffsetPercent, &B::SetOffsetPercent)
            .Default(0)
            .Property("SideMargins", &B::SideMargins, &B::SetSideMargins)
            .Default(true)
            .Property("StackGroup", &B::StackGroup, &B::SetStackGroup)
            .Default(0)
            .Property("UseYOrigin", &B::UseYOrigin, &B::SetUseYOrigin)
            .Default(true)
            .Property("YOrigin", &B::YOrigin, &B::SetYOrigin)
            .Default(0.0)
            .Field("OnGetBarStyle", &B::OnGetBarStyle);
        return true;
    }();
    (void)Done;
}
