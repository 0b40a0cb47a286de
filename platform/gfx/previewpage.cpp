#include "platform/gfx/previewpage.h"

#include <algorithm>
#include <cmath>
#include <utility>

int TPreviewPageDevice::TAxis::Start(long long I) const
{
    return TRasterDevice::StretchBlockStart(I, Page, Shown);
}

long long TPreviewPageDevice::TAxis::Of(int P) const
{
    long long I = static_cast<long long>(std::floor(double(P) * Shown / Page));
    while (Start(I + 1) <= P)
        ++I;
    while (Start(I) > P)
        --I;
    return I;
}

int TPreviewPageDevice::TAxis::Middle(int P) const
{
    const long long I = Of(P);
    return (Start(I) + Start(I + 1)) / 2;
}

TPreviewPageDevice::TPreviewPageDevice(TSize Page, TSize Shown, TColor Paper)
    : FPage(std::max(Page.cx, 1), std::max(Page.cy, 1), Paper)
{
    FX.Page = FPage.Width();
    FX.Shown = std::max(Shown.cx, 1);
    FY.Page = FPage.Height();
    FY.Shown = std::max(Shown.cy, 1);
}

TPreviewPageDevice::TLineKind TPreviewPageDevice::Kind(const TDeviceState& State) const
{
    if (State.Pen.Style == psClear || FX.Shown >= FX.Page || FY.Shown >= FY.Page)
        return lkAsPrinted;
    // A line this wide holds a whole shown pixel wherever it falls: averaging shows it.
    const int Widest =
        std::max((FX.Page + FX.Shown - 1) / FX.Shown, (FY.Page + FY.Shown - 1) / FY.Shown);
    if (std::max(State.Pen.Width, 1) >= 2 * Widest - 1)
        return lkAsPrinted;
    // Drawn over what lies under it (an inverted line), a line can only be made wider.
    return State.Rop2 == R2_COPYPEN ? lkShownPixels : lkWidened;
}

bool TPreviewPageDevice::Framed(const TRect& Box) const
{
    // Along the axes a frame of whole shown pixels covers the shown pixels its fill's edges fall
    // in, and with a shown pixel of fill left between its sides the fill still shows. A slanted
    // or curved outline walked in shown pixels would stand off its averaged fill by parts of a
    // pixel, and one round a fill a pixel or two across would hide it (a 3-D line's ribbon, a
    // pie's thin rim): those are drawn as printed, the fill's colour ruling their pixels.
    if (Box.Right <= Box.Left || Box.Bottom <= Box.Top)
        return false;
    return FX.Of(Box.Right - 1) - FX.Of(Box.Left) >= 2 &&
           FY.Of(Box.Bottom - 1) - FY.Of(Box.Top) >= 2;
}

TRect TPreviewPageDevice::AxisRectangle(const std::vector<TPoint>& Polygon)
{
    // Four corners (a fifth may close it) joined by level and upright sides only.
    std::size_t N = Polygon.size();
    if (N == 5 && Polygon[4] == Polygon[0])
        N = 4;
    if (N != 4)
        return TRect{};
    TRect Box{Polygon[0].X, Polygon[0].Y, Polygon[0].X, Polygon[0].Y};
    for (std::size_t I = 0; I < N; ++I) {
        const TPoint A = Polygon[I], B = Polygon[(I + 1) % N];
        if ((A.X == B.X) == (A.Y == B.Y))
            return TRect{};
        Box.Left = std::min(Box.Left, A.X);
        Box.Top = std::min(Box.Top, A.Y);
        Box.Right = std::max(Box.Right, A.X);
        Box.Bottom = std::max(Box.Bottom, A.Y);
    }
    // As a frame of a rectangle it covers the last column and row too.
    return TRect{Box.Left, Box.Top, Box.Right + 1, Box.Bottom + 1};
}

int TPreviewPageDevice::ShownWidth(const TPenData& Pen) const
{
    const double Shown = std::max(double(FX.Page) / FX.Shown, double(FY.Page) / FY.Shown);
    return std::max(1, static_cast<int>(std::lround(std::max(Pen.Width, 1) / Shown)));
}

TDeviceState TPreviewPageDevice::Widened(const TDeviceState& State) const
{
    const double Shown = std::max(double(FX.Page) / FX.Shown, double(FY.Page) / FY.Shown);
    TDeviceState Wide = State;
    Wide.Pen.Width =
        std::max(State.Pen.Width, static_cast<int>(std::ceil(ShownWidth(State.Pen) * Shown)));
    if (Wide.Pen.Style != psInsideFrame)
        Wide.Pen.Style = psSolid;
    Wide.Pen.Alternate = false;
    Wide.Pen.Geometric = false;
    return Wide;
}

void TPreviewPageDevice::ShownLine(const TDeviceState& State, const std::vector<TPoint>& Points,
                                   bool Closed)
{
    if (Points.size() < 2)
        return;
    const int Wide = ShownWidth(State.Pen);
    // The pen's dashes, one shown pixel a step, their phase carried from segment to segment.
    const std::vector<int> Dashes = TRasterDevice::DashPattern(State.Pen);
    std::size_t Dash = 0;
    int Left = Dashes.empty() ? 0 : Dashes[0];
    auto NextOn = [&] {
        if (Dashes.empty())
            return true;
        const bool On = Dash % 2 == 0;
        if (--Left <= 0) {
            Dash = (Dash + 1) % Dashes.size();
            Left = Dashes[Dash];
        }
        return On;
    };
    long long Period = 0;
    for (int Length : Dashes)
        Period += Length;
    auto SkipDashes = [&](long long Count) {
        for (long long I = Period > 0 ? Count % Period : 0; I > 0; --I)
            NextOn();
    };
    TDeviceState Ink = State;
    Ink.Brush = TBrushData{State.Pen.Color, bsSolid, nullptr};
    TDeviceState Gap = State;
    Gap.Brush = TBrushData{State.BkColor, bsSolid, nullptr};
    const bool GapsShow = State.BkMode == OPAQUE && !State.Pen.Alternate && !Dashes.empty();
    // A run of shown pixels along one axis: from First to Last (either way) at Across, Wide of
    // them across from there, all on or all off.
    struct TRun {
        bool AlongX = true;
        long long First = 0, Last = 0, Across = 0;
        bool On = true;
    };
    auto Flush = [&](const TRun& Run) {
        if (!Run.On && !GapsShow)
            return;
        const TAxis& Along = Run.AlongX ? FX : FY;
        const TAxis& Over = Run.AlongX ? FY : FX;
        const int P = Along.Start(std::min(Run.First, Run.Last));
        const int Q = Along.Start(std::max(Run.First, Run.Last) + 1);
        const int Near = Over.Start(Run.Across);
        const int Far = Over.Start(Run.Across + Wide);
        FPage.FillRect(Run.On ? Ink : Gap,
                       Run.AlongX ? TRect{P, Near, Q, Far} : TRect{Near, P, Far, Q});
    };
    // The shown pixel of a page point, Wide of them centred across a line along the other axis.
    auto Centred = [&](const TAxis& Axis, int P) {
        const double Half = (Wide - 1) * double(Axis.Page) / Axis.Shown / 2;
        return Axis.Of(P - static_cast<int>(std::lround(Half)));
    };
    const std::size_t Segments = Closed ? Points.size() : Points.size() - 1;
    for (std::size_t S = 0; S < Segments; ++S) {
        const TPoint A = Points[S];
        const TPoint B = Points[(S + 1) % Points.size()];
        if (A == B)
            continue;
        // The shown pixels of the segment's first page pixel and of its last (the end point is
        // left out, a step back along the longer axis), and a line of shown pixels between them
        // stepped as the integer walk steps a line: along the longer way one shown pixel a step.
        const bool PageAlongX = std::abs(B.X - A.X) >= std::abs(B.Y - A.Y);
        const TPoint End = PageAlongX ? TPoint{B.X + (B.X > A.X ? -1 : 1), B.Y}
                                      : TPoint{B.X, B.Y + (B.Y > A.Y ? -1 : 1)};
        const long long X0 = FX.Of(A.X), Y0 = FY.Of(A.Y);
        const long long X1 = FX.Of(End.X), Y1 = FY.Of(End.Y);
        const long long DX = std::llabs(X1 - X0), DY = std::llabs(Y1 - Y0);
        const bool AlongX = DX != DY ? DX > DY : PageAlongX;
        const long long Major = std::max(DX, DY), Minor = std::min(DX, DY);
        const int StepX = X1 >= X0 ? 1 : -1, StepY = Y1 >= Y0 ? 1 : -1;
        // Across the line, Wide shown pixels round the page line itself.
        const long long AcrossShift = AlongX ? Centred(FY, A.Y) - Y0 : Centred(FX, A.X) - X0;
        // Only the steps whose shown pixels lie on the page or next to it are walked (a line may
        // reach far off the page); the dashes keep their phase past the others.
        const long long Start = AlongX ? X0 : Y0;
        const int Step = AlongX ? StepX : StepY;
        const long long Limit = (AlongX ? FX.Shown : FY.Shown) + 1;
        const long long First = std::max<long long>(0, Step > 0 ? -1 - Start : Start - Limit);
        const long long Last = std::min<long long>(Major, Step > 0 ? Limit - Start : Start + 1);
        SkipDashes(First);
        TRun Run;
        bool Started = false;
        for (long long I = First; I <= Last; ++I) {
            const long long M =
                static_cast<long long>((static_cast<__int128>(2) * Minor * I + Major) /
                                       (2 * std::max<long long>(Major, 1)));
            const long long X = AlongX ? X0 + StepX * I : X0 + StepX * M;
            const long long Y = AlongX ? Y0 + StepY * M : Y0 + StepY * I;
            const bool On = NextOn();
            const long long Along = AlongX ? X : Y;
            const long long Across = (AlongX ? Y : X) + AcrossShift;
            if (Started && Run.On == On && Run.Across == Across) {
                Run.Last = Along;
                continue;
            }
            if (Started)
                Flush(Run);
            Run = TRun{AlongX, Along, Along, Across, On};
            Started = true;
        }
        if (Started)
            Flush(Run);
        SkipDashes(Major - std::max(Last, First - 1));
    }
}

void TPreviewPageDevice::Polyline(const TDeviceState& State, const std::vector<TPoint>& Points)
{
    switch (Kind(State)) {
    case lkAsPrinted:
        FPage.Polyline(State, Points);
        return;
    case lkWidened:
        FPage.Polyline(Widened(State), Points);
        return;
    case lkShownPixels:
        ShownLine(State, Points, false);
        return;
    }
}

void TPreviewPageDevice::PolyPolygon(const TDeviceState& State,
                                     const std::vector<std::vector<TPoint>>& Polygons, bool Winding,
                                     bool Fill, bool Stroke)
{
    TLineKind Line = Stroke ? Kind(State) : lkAsPrinted;
    // A filled shape's outline is drawn with its fill, as printed, unless it frames a rectangle
    // along the axes with room inside (see Framed).
    if (Line != lkAsPrinted && Fill && State.Brush.Style != bsClear) {
        const bool AllFramed = std::all_of(Polygons.begin(), Polygons.end(), [&](const auto& P) {
            const TRect Box = AxisRectangle(P);
            return Box.Right > Box.Left && Framed(Box);
        });
        if (!AllFramed)
            Line = lkAsPrinted;
    }
    if (Line == lkAsPrinted) {
        FPage.PolyPolygon(State, Polygons, Winding, Fill, Stroke);
        return;
    }
    if (Line == lkWidened) {
        FPage.PolyPolygon(Widened(State), Polygons, Winding, Fill, Stroke);
        return;
    }
    // The inside as it prints, the outlines over it.
    if (Fill)
        FPage.PolyPolygon(State, Polygons, Winding, true, false);
    for (const auto& Polygon : Polygons)
        ShownLine(State, Polygon, true);
}

void TPreviewPageDevice::Shape(const TDeviceState& State, const TShapeCall& Call)
{
    TLineKind Line = Kind(State);
    // A filled shape's outline is drawn with its fill, as printed, unless it frames a rectangle
    // with room inside (see Framed).
    if (Line != lkAsPrinted && State.Brush.Style != bsClear && Call.Kind != shArc &&
        (Call.Kind != shRectangle || !Framed(Call.Box)))
        Line = lkAsPrinted;
    if (Line == lkAsPrinted) {
        FPage.Shape(State, Call);
        return;
    }
    if (Line == lkWidened || Call.Kind != shRectangle) {
        FPage.Shape(Widened(State), Call);
        return;
    }
    // A rectangle: its inside as it prints (without a pen it stops a pixel short of the right
    // and bottom edges, which the frame covers), its frame over it.
    const TRect& Box = Call.Box;
    if (State.Brush.Style != bsClear) {
        TDeviceState Inside = State;
        Inside.Pen.Style = psClear;
        TShapeCall Filled = Call;
        ++Filled.Box.Right;
        ++Filled.Box.Bottom;
        FPage.Shape(Inside, Filled);
    }
    if (Box.Right <= Box.Left || Box.Bottom <= Box.Top)
        return;
    ShownLine(State,
              {TPoint{Box.Left, Box.Top}, TPoint{Box.Right - 1, Box.Top},
               TPoint{Box.Right - 1, Box.Bottom - 1}, TPoint{Box.Left, Box.Bottom - 1}},
              true);
}
