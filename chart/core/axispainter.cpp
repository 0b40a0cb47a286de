/*
 * Paints one chart axis on a 3D canvas: its title, labels, ticks, grid, minor marks and line. Draw
 * clears the per-pass state (tick pixels with their values, queued labels, depth label boxes) and
 * picks one label source by style. Each source records ticks through AddTick and hands labels to
 * DrawLabel, which draws depth labels at once and queues the rest. DrawWaitingLabels lays out the
 * queue, moves labels inside the panel and away from other axes' labels, drops the crowded ones
 * and draws the rest. Ticks and grid follow from the recorded pixels. ValueLabelsOverhang runs the
 * value-label path without drawing to measure how far labels reach past the panel.
 */
#include "chart/core/axispainter.h"

#include "chart/core/axislabels.h"
#include "chart/core/axisscale.h"
#include "chart/core/chartaxis.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teedatetimestep.h"
#include "chart/core/teepanel.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/device.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Splits on carriage returns alone. "a\rb" gives two lines, "a\r" gives only "a", and an empty
// text gives one empty line, so callers always get at least one line.
std::vector<std::string> SplitLines(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = Text.find('\r', Start);
        if (End == std::string::npos) {
            if (Start < Text.size() || Lines.empty())
                Lines.push_back(Text.substr(Start));
            break;
        }
        Lines.push_back(Text.substr(Start, End - Start));
        Start = End + 1;
    }
    return Lines;
}

// Pixel sums clamped to 32 bits: lengths and sizes come from streams as any integer.
int Add(std::int64_t A, std::int64_t B, std::int64_t C = 0)
{
    // The sum is exact in 64 bits and then held in the int range: INT_MAX + 1 stays INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(A + B + C, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Past this many labels an axis stops placing: a point axis or a calendar run-away.
constexpr std::size_t MaxLabels = 1000000;

} // namespace

TAxisPainter::TAxisPainter(TChartAxis& Axis, TCanvas3D& Canvas) : FAxis(Axis), FCanvas(Canvas) {}

TAxisPainter::TSide TAxisPainter::Side() const
{
    // A depth axis is checked first, so OtherSide and Horizontal never decide its side.
    if (FAxis.IsDepthAxis())
        return sDepth;
    if (FAxis.Horizontal())
        return FAxis.OtherSide() ? sTop : sBottom;
    return FAxis.OtherSide() ? sRight : sLeft;
}

TRect TAxisPainter::ChartRect() const
{
    return FAxis.ChartRect();
}

bool TAxisPainter::View3D() const
{
    TChartAxisHost* Host = FAxis.ParentChart();
    // Without a host or panel the axis is treated as flat.
    return Host != nullptr && Host->AxisPanel() != nullptr && Host->AxisPanel()->View3D();
}

void TAxisPainter::AddTick(int Pixel, double Value)
{
    // Both vectors grow together, so a tick's pixel and value share an index; DrawMinorMarks reads
    // them in pairs.
    FTicks.push_back(Pixel);
    FTickValues.push_back(Value);
}

void TAxisPainter::TakeDepthAndWall()
{
    TChartAxisHost* Host = FAxis.ParentChart();
    // Without a host both are 0, so ticks and lines sit right on the axis pixel.
    FDepth = Host != nullptr ? Host->AxisTotalDepth() : 0;
    FWall = Host != nullptr ? Host->GetAxisWallSize(&FAxis) : 0;
}

void TAxisPainter::Draw(double Step, bool WithLine)
{
    TChartAxisHost* Host = FAxis.ParentChart();
    FStep = Step;
    TakeDepthAndWall();
    DrawTitle();
    // The entry has to be set before any label source runs, because DrawValueLabels and
    // DrawLabelsByEvent step by it.
    FStepEntry =
        ExactDateTimeEntry(FAxis.DateTimeAxis(), FAxis.ExactDateTime(), FAxis.Increment(), Step);
    FTicks.clear();
    FTickValues.clear();
    FWaiting.clear();
    FDepthBoxes.clear();
    const bool CalendarEntry = FStepEntry >= dtHalfMonth && FStepEntry <= dtOneYear;
    // A calendar entry steps by the calendar even without a positive Step. A reversed scale gets
    // no labels or ticks, but still gets its title and line.
    if ((Step > 0 || CalendarEntry) && FAxis.ScaleMaximum() >= FAxis.ScaleMinimum()) {
        const TAxisLabelStyle Style =
            FAxis.LabelStyle() == talAuto ? FAxis.EffectiveLabelStyle() : FAxis.LabelStyle();
        switch (Style) {
        case talValue:
            // A host with a next-label event takes precedence; a logarithmic axis with no fixed
            // increment labels its powers; every other axis steps down from its maximum.
            if (Host != nullptr && Host->HasGetNextAxisLabel())
                DrawLabelsByEvent(Step, FStepEntry);
            else if (FAxis.Logarithmic() && FAxis.Increment() == 0)
                DrawLogLabels();
            else
                DrawValueLabels(Step, FStepEntry);
            break;
        case talMark:
            DrawPointLabels(true);
            break;
        case talText:
            if (FAxis.IsDepthAxis())
                DrawDepthTitles();
            else
                DrawPointLabels(false);
            break;
        default:
            break;
        }
    }
    // The queued labels are drawn before the ticks, grid and minor marks.
    DrawWaitingLabels();
    DrawTicksAndGrid();
    // The line last, so that no tick, grid line or minor mark cuts into it.
    if (WithLine)
        DrawLine();
}

// Returns the pixels by which value labels reach past the left and right of the panel's chart
// bounds, and {0, 0} for anything but a horizontal, non-depth axis with level labels and no
// next-label event. Left and Right start at the bounds, so neither result goes below 0, and each
// is held to the int range. The labels are produced as Draw would, measured without drawing, and
// then the queue and ticks are cleared so a later Draw starts clean.
std::pair<int, int> TAxisPainter::ValueLabelsOverhang(double Step)
{
    TChartAxisHost* Host = FAxis.ParentChart();
    const int Angle = FAxis.LabelsAngle() == 360 ? 0 : FAxis.LabelsAngle();
    if (Host == nullptr || Host->AxisPanel() == nullptr || !FAxis.Horizontal() ||
        FAxis.IsDepthAxis() || !FAxis.Labels() || Angle != 0 || Host->HasGetNextAxisLabel())
        return {0, 0};
    const TAxisLabelStyle Style =
        FAxis.LabelStyle() == talAuto ? FAxis.EffectiveLabelStyle() : FAxis.LabelStyle();
    if (Style != talValue || FAxis.ScaleMaximum() < FAxis.ScaleMinimum())
        return {0, 0};
    FStep = Step;
    TakeDepthAndWall();
    FStepEntry =
        ExactDateTimeEntry(FAxis.DateTimeAxis(), FAxis.ExactDateTime(), FAxis.Increment(), Step);
    FWaiting.clear();
    const bool CalendarEntry = FStepEntry >= dtHalfMonth && FStepEntry <= dtOneYear;
    if (Step <= 0 && !CalendarEntry)
        return {0, 0};
    if (FAxis.Logarithmic() && FAxis.Increment() == 0)
        DrawLogLabels();
    else
        DrawValueLabels(Step, FStepEntry);
    const TRect Bounds = Host->AxisPanel()->ChartBounds();
    FCanvas.AssignFont(FAxis.LabelsFont());
    std::int64_t Left = Bounds.Left;
    std::int64_t Right = Bounds.Right;
    for (const TWaitingLabel& Label : FWaiting) {
        // Horizontal axes only reach here, so the tick pixel is X and the labels pixel is Y, as in
        // DrawWaitingLabels.
        const TAxisText T = LayOutAxisText(Label.Pixel, FAxis.LabelsPixel(), Label.Text, Angle);
        FCanvas.SetTextAlign(T.Align);
        const std::int64_t VX = ViewShift(T).X;
        int Y = T.Y;
        for (const std::string& Line : T.Lines) {
            Y = Add(Y, T.L);
            const TRect Box = LevelLine(T.X, Y, T.Z, Line, false);
            // Each line's box is widened by the view shift, which is how the label lands on the
            // screen.
            Left = std::min(Left, Box.Left + VX);
            Right = std::max(Right, Box.Right + VX);
        }
    }
    FCanvas.SetTextAlign(TA_LEFT);
    FWaiting.clear();
    FTicks.clear();
    FTickValues.clear();
    return {static_cast<int>(
                std::min<std::int64_t>(Bounds.Left - Left, std::numeric_limits<int>::max())),
            static_cast<int>(
                std::min<std::int64_t>(Right - Bounds.Right, std::numeric_limits<int>::max()))};
}

void TAxisPainter::DrawTitle()
{
    TChartAxisTitle* Title = FAxis.Title();
    // A hidden title or an empty caption draws nothing, and the canvas font is left as it was.
    if (!Title->Visible() || Title->Caption().empty())
        return;
    FCanvas.AssignFont(Title->Font());
    FCanvas.SetBackgroundMode(TRANSPARENT);
    if (FAxis.IsDepthAxis()) {
        FCanvas.SetTextAlign(TA_LEFT);
        // A depth axis puts its title at half the depth, at the chart's bottom.
        FCanvas.TextOut3D(FAxis.TitlePixel(), ChartRect().Bottom, FDepth / 2, Title->Caption());
        return;
    }
    if (FAxis.Horizontal())
        DrawAxisText(FAxis.CentrePixel(), FAxis.TitlePixel(), Title->Caption(), Title->Angle());
    else
        DrawAxisText(FAxis.TitlePixel(), FAxis.CentrePixel(), Title->Caption(), Title->Angle());
}

void TAxisPainter::PlaceValueLabel(double Value, TLabelSeparation* Separation)
{
    const int P = FAxis.ValueToPixel(Value);
    // Unless labels may sit on the axis ends, a value needs a pixel strictly between StartPixel
    // and EndPixel. With TickOnLabelsOnly the tick is recorded later, by DrawLabel, and only for a
    // label that passes the separation. Without a separation every label is drawn.
    if (FAxis.LabelsOnAxis() || (FAxis.StartPixel() < P && P < FAxis.EndPixel())) {
        if (!FAxis.TickOnLabelsOnly())
            AddTick(P, Value);
        if (!FAxis.Labels())
            return;
        const std::string Text = FAxis.FormatLabelValue(Value);
        if (Separation == nullptr || Separation->Accept(P, LabelExtent(Text)))
            DrawLabel(P, Text, Value);
    }
}

// Returns the label's size along its axis. A horizontal axis with turned text, or a vertical one
// with level text, measures font height times lines; for 3 lines at height 12 that is 36. The
// other cases measure the widest line.
int TAxisPainter::LabelExtent(const std::string& Text)
{
    FCanvas.AssignFont(FAxis.LabelsFont());
    const int Angle = FAxis.LabelsAngle();
    const std::vector<std::string> Lines = SplitLines(Text);
    if (FAxis.Horizontal() == (Angle == 90 || Angle == 270))
        return FCanvas.FontHeight() * static_cast<int>(Lines.size());
    int Widest = 0;
    for (const std::string& Line : Lines)
        Widest = std::max(Widest, FCanvas.TextWidth(Line));
    return Widest;
}

void TAxisPainter::DrawLabel(int Pixel, const std::string& Text, double Value)
{
    // Records the tick here, when ticks go only with labels, so the tick and the label stay
    // together.
    if (FAxis.TickOnLabelsOnly())
        AddTick(Pixel, Value);
    if (FAxis.IsDepthAxis())
        DrawDepthLabel(Pixel, Text);
    else
        FWaiting.push_back({Pixel, FAxis.LabelWithinRoom(Text)});
}

void TAxisPainter::DrawDepthLabel(int Pixel, const std::string& Text)
{
    FCanvas.AssignFont(FAxis.LabelsFont());
    FCanvas.SetBackgroundMode(TRANSPARENT);
    int Z = Pixel;
    TChartAxisHost* Host = FAxis.ParentChart();
    TView3DOptions* View = Host != nullptr && Host->AxisPanel() != nullptr
                               ? Host->AxisPanel()->View3DOptions()
                               : nullptr;
    // An orthogonal view, or a rotation of 360, moves the label half a font height further along
    // the depth.
    if (View != nullptr && (View->Orthogonal() || View->Rotation() == 360))
        Z += FCanvas.FontHeight() / 2;
    // Labels along the depth come close on the screen: one that would meet a label drawn
    // before is left out.
    const TPoint At = FCanvas.ProjectPoint(FAxis.LabelsPixel(), ChartRect().Bottom, Z);
    const TRect Box{At.X, At.Y, Add(At.X, FCanvas.TextWidth(Text)),
                    Add(At.Y, FCanvas.FontHeight())};
    const int Gap = TAxisScale::MinimumLabelGap;
    // The test widens both boxes by MinimumLabelGap. Boxes are cleared in each Draw, so the
    // spacing holds within one pass.
    for (const TRect& Other : FDepthBoxes)
        if (Box.Left < Other.Right + Gap && Other.Left < Box.Right + Gap &&
            Box.Top < Other.Bottom + Gap && Other.Top < Box.Bottom + Gap)
            return;
    FDepthBoxes.push_back(Box);
    FCanvas.SetTextAlign(TA_LEFT);
    FCanvas.TextOut3D(FAxis.LabelsPixel(), ChartRect().Bottom, Z, Text);
}

void TAxisPainter::DrawValueLabels(double Step, int StepEntry)
{
    TValueLabelRule Rule;
    Rule.ScaleMinimum = FAxis.ScaleMinimum();
    Rule.ScaleMaximum = FAxis.ScaleMaximum();
    Rule.Step = Step;
    Rule.StepEntry = StepEntry;
    Rule.RoundFirstLabel = FAxis.RoundFirstLabel();
    // An axis stretched far past the panel has thousands of labels no one sees, each of which
    // would be measured and laid out, only to be moved onto the panel's edge over the labels
    // whose ticks are there.
    for (double Value : ValueLabelValues(Rule))
        if (FAxis.NearPanel(Value))
            PlaceValueLabel(Value);
}

void TAxisPainter::DrawLogLabels()
{
    // Decades nearer each other than their labels are long keep their ticks, and every other
    // label, as point labels do.
    TLabelSeparation Separation(FAxis.LabelsSeparation());
    for (double Value :
         LogLabelValues(FAxis.ScaleMinimum(), FAxis.ScaleMaximum(), FAxis.LogarithmicBase())) {
        // From a minimum of 0 the labels start below 1, which the scale puts at the axis' end:
        // only the values the axis shows get labels.
        const int P = FAxis.ValueToPixel(Value);
        // The pixel is compared with the smaller and larger of the axis ends, so the test also
        // holds for an inverted axis.
        if (P < std::min(FAxis.StartPixel(), FAxis.EndPixel()) ||
            P > std::max(FAxis.StartPixel(), FAxis.EndPixel()))
            continue;
        PlaceValueLabel(Value, &Separation);
    }
}

// Calls the host's next-label event for indexes 0 to 2000, at most 2001 labels. Value starts at
// the minimum and is passed back each time, so the handler sees the value it returned before. Stop
// is set true only once, before the loop, so after that the handler's own setting carries over.
// Stopping at the first call falls back to the default labels. A value more than 1e-7 outside the
// scale ends the run.
void TAxisPainter::DrawLabelsByEvent(double Step, int StepEntry)
{
    TChartAxisHost* Host = FAxis.ParentChart();
    double Value = FAxis.ScaleMinimum();
    bool Stop = true;
    for (int Index = 0; Index <= 2000; ++Index) {
        Host->DoGetNextAxisLabel(&FAxis, Index, Value, Stop);
        if (Stop) {
            if (Index == 0) {
                if (FAxis.Logarithmic() && FAxis.Increment() == 0)
                    DrawLogLabels();
                else
                    DrawValueLabels(Step, StepEntry);
            }
            return;
        }
        if (!(Value >= FAxis.ScaleMinimum() - 1e-7 && Value <= FAxis.ScaleMaximum() + 1e-7))
            return;
        PlaceValueLabel(Value);
    }
}

void TAxisPainter::DrawPointLabels(bool MarkTexts)
{
    TChartAxisHost* Host = FAxis.ParentChart();
    if (Host == nullptr)
        return;
    TLabelSeparation Separation(FAxis.LabelsSeparation());
    std::size_t Placed = 0;
    // The host's label event may replace each text before it is shortened and spaced.
    for (TAxisPointLabel& Label : Host->AxisPointLabels(&FAxis, MarkTexts)) {
        Host->DoGetAxisLabel(&FAxis, Label.Series, Label.ValueIndex, Label.Text);
        // Spaced as drawn: shortened to its room.
        Label.Text = FAxis.LabelWithinRoom(Label.Text);
        // Labels outside the scale are skipped before counting, so MaxLabels limits only labels
        // that lie on the axis.
        if (!(Label.Value >= FAxis.ScaleMinimum() && Label.Value <= FAxis.ScaleMaximum()))
            continue;
        if (++Placed > MaxLabels)
            break;
        const int P = FAxis.ValueToPixel(Label.Value);
        // The tick is recorded even when labels are hidden or the text is empty.
        if (!FAxis.TickOnLabelsOnly())
            AddTick(P, Label.Value);
        if (!FAxis.Labels() || Label.Text.empty())
            continue;
        if (Separation.Accept(P, LabelExtent(Label.Text)))
            DrawLabel(P, Label.Text, Label.Value);
    }
}

// Gives one slot to each whole number from trunc(Min) to trunc(Max), at the middle of the slot
// counted from Max. With Min 0 and Max 3 the slots sit at the values 2.5, 1.5, 0.5 and -0.5. The
// range check keeps the count under MaxLabelSteps.
void TAxisPainter::DrawDepthTitles()
{
    TChartAxisHost* Host = FAxis.ParentChart();
    if (Host == nullptr)
        return;
    const std::vector<std::string> Titles = Host->AxisDepthTitles();
    if (Titles.empty())
        return;
    const double Min = FAxis.ScaleMinimum();
    const double Max = FAxis.ScaleMaximum();
    if (!std::isfinite(Min) || !std::isfinite(Max) || Max - Min > MaxLabelSteps)
        return;
    // Counted in integers: at large magnitudes adding 1 to a double changes nothing.
    const double First = std::trunc(Min);
    const int Count = static_cast<int>(std::trunc(Max) - First);
    for (int K = 0; K <= Count; ++K) {
        const double A = First + K;
        const int P = FAxis.ValueToPixelY(Max - A - 0.5);
        if (!FAxis.TickOnLabelsOnly())
            AddTick(P, A);
        if (FAxis.Labels()) {
            // A slot outside the titles, whether negative or past the end, gets index -1 and empty
            // text, which the host's event may still fill.
            const bool Listed = A >= 0 && A < static_cast<double>(Titles.size());
            const int Index = Listed ? static_cast<int>(A) : -1;
            std::string Text = Listed ? Titles[static_cast<std::size_t>(Index)] : std::string();
            Host->DoGetAxisLabel(&FAxis, nullptr, Index, Text);
            DrawLabel(P, Text, A);
        }
    }
}

// Works out the alignment and start of a multi-line text at X, Y for the axis side and an angle of
// 0, 90, 180 or 270, with 360 read as 0. Any other angle keeps TA_LEFT and no offset. The start
// lies one line before the first line, because DrawLaidOut adds L before each line. A text on the
// other side is placed at the full depth.
TAxisPainter::TAxisText TAxisPainter::LayOutAxisText(int X, int Y, const std::string& Text,
                                                     int Angle)
{
    TAxisText T;
    T.RX = X;
    T.RY = Y;
    T.Lines = SplitLines(Text);
    const int N = static_cast<int>(T.Lines.size());
    const int H = FCanvas.FontHeight() / 2;
    // A text turned by 180 or 270 degrees lies on the other side of its reference point: it
    // moves by the other half of an odd font height to centre on the same pixel.
    const int TurnedH = FCanvas.FontHeight() - H;
    T.Z = FAxis.OtherSide() ? FDepth : 0;
    const TSide S = Side();
    const bool Horizontal = S == sBottom || S == sTop;
    if (Angle == 360)
        Angle = 0;
    unsigned Align = TA_LEFT;
    const bool Opposite = FAxis.LabelsAlign() == alOpposite;
    switch (Angle) {
    case 0:
        if (S == sBottom)
            Align = TA_CENTER;
        else if (S == sTop)
            Align = TA_CENTER | TA_BOTTOM;
        else if (S == sLeft) {
            // With the opposite alignment, a left axis left-aligns its text at the far edge of its
            // labels room.
            Align = Opposite ? TA_LEFT : TA_RIGHT;
            if (Opposite)
                X = Add(X, -std::int64_t{FAxis.LabelsRoom()});
        } else {
            Align = Opposite ? TA_RIGHT : TA_LEFT;
            if (Opposite)
                X = Add(X, FAxis.LabelsRoom());
        }
        // Level text beside a vertical axis moves up half a font height to centre on the tick.
        if (!Horizontal)
            Y -= H;
        break;
    case 90:
        if (S == sBottom) {
            Align = TA_RIGHT;
            X -= H;
        } else if (S == sTop) {
            Align = TA_LEFT;
            X -= H;
        } else
            Align = S == sLeft ? TA_CENTER | TA_BOTTOM : TA_CENTER;
        break;
    case 180:
        if (S == sBottom)
            Align = TA_CENTER | TA_BOTTOM;
        else if (S == sTop)
            Align = TA_CENTER;
        else {
            Align = S == sLeft ? TA_LEFT : TA_RIGHT;
            Y += TurnedH;
        }
        break;
    case 270:
        if (S == sBottom) {
            Align = TA_LEFT;
            X += TurnedH;
        } else if (S == sTop) {
            Align = TA_RIGHT;
            X += TurnedH;
        } else
            Align = S == sLeft ? TA_CENTER : TA_CENTER | TA_BOTTOM;
        break;
    default:
        break;
    }
    T.Align = Align;

    // L is the signed step from one line to the next. It is negative for 180 and 270, so turned
    // lines stack the other way.
    int L = FCanvas.FontHeight();
    if (Angle == 180 || Angle == 270)
        L = -L;
    const int Half = AxisRound(L * 0.5 * (N + 1));
    if (Horizontal) {
        if (Angle == 0)
            Y -= S == sTop ? N * L : L;
        else if (Angle == 90 || Angle == 270)
            X -= Half;
        else if (Angle == 180)
            Y -= S == sBottom ? N * L : L;
    } else {
        if (Angle == 0 || Angle == 180)
            Y -= Half;
        else if (Angle == 90)
            X -= S == sRight ? L : N * L;
        else if (Angle == 270)
            X -= S == sRight ? N * L : L;
    }
    T.X = X;
    T.Y = Y;
    T.L = L;
    T.Angle = Angle;
    return T;
}

void TAxisPainter::DrawAxisText(int X, int Y, const std::string& Text, int Angle)
{
    DrawLaidOut(LayOutAxisText(X, Y, Text, Angle), {}, 0);
}

// Returns how far the canvas projection moves the reference point at the text's depth.
// Screen-space positions add it while projection is suspended.
TPoint TAxisPainter::ViewShift(const TAxisText& T)
{
    const TPoint Seen = FCanvas.ProjectPoint(T.RX, T.RY, T.Z);
    return TPoint{Add(Seen.X, -std::int64_t{T.RX}), Add(Seen.Y, -std::int64_t{T.RY})};
}

// Shifts holds per-line X offsets and DY a vertical offset, both used as DrawWaitingLabels
// measured them. Only level lines take the offsets and exponent formatting, through LevelLine;
// turned lines go to RotatedText3D as they are. Projection is suspended because the coordinates
// already carry the view shift, and the alignment goes back to TA_LEFT afterwards.
void TAxisPainter::DrawLaidOut(const TAxisText& T, const std::vector<int>& Shifts, int DY)
{
    FCanvas.SetTextAlign(T.Align);
    const TPoint V = ViewShift(T);
    int X = Add(T.X, V.X);
    int Y = Add(T.Y, DY, V.Y);
    FCanvas.SuspendProjection();
    for (std::size_t I = 0; I < T.Lines.size(); ++I) {
        const std::string& Line = T.Lines[I];
        if (T.Angle == 0) {
            Y += T.L;
            LevelLine(Add(X, I < Shifts.size() ? Shifts[I] : 0), Y, T.Z, Line, true);
            continue;
        }
        if (T.Angle == 90 || T.Angle == 270)
            X += T.L;
        else if (T.Angle == 180)
            Y += T.L;
        FCanvas.RotatedText3D(X, Y, T.Z, T.Angle, Line);
    }
    FCanvas.ResumeProjection();
    FCanvas.SetTextAlign(TA_LEFT);
}

namespace {

// The span [Low, High) of Width pixels aligned at X as the canvas aligns texts.
std::pair<std::int64_t, std::int64_t> AlignedSpan(std::int64_t X, int Width, unsigned Align)
{
    std::int64_t Left = X;
    // TA_CENTER is tested as a whole mask before TA_RIGHT because in GDI the centre value includes
    // the right bit. Width 10 at X 100 spans [95, 105) centred and [90, 100) right-aligned.
    if ((Align & TA_CENTER) == TA_CENTER)
        Left = X - Width / 2;
    else if (Align & TA_RIGHT)
        Left = X - Width;
    return {Left, Left + Width};
}

// The least shift that brings [Low, High) inside [Min, Max), from Min when it is longer.
std::int64_t ShiftInside(std::int64_t Low, std::int64_t High, std::int64_t Min, std::int64_t Max)
{
    // Empty bounds never shift anything.
    if (Max <= Min)
        return 0;
    std::int64_t Shift = 0;
    // [90, 110) inside [0, 100) moves by -10 and [-5, 20) moves by 5. [-10, 120) first moves by
    // -20, but its start then falls below 0, so it moves by 10 instead and begins at Min.
    if (High > Max)
        Shift = Max - High;
    if (Low + Shift < Min)
        Shift = Min - Low;
    return Shift;
}

int Clamped(std::int64_t Value)
{
    return static_cast<int>(std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

TRect Union(const TRect& A, const TRect& B)
{
    return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                 std::max(A.Bottom, B.Bottom)};
}

} // namespace

// Draws one line when Draw is set, and always returns its box. With LabelsExponent the first 'e'
// or 'E' splits the text, and the part after it is drawn a quarter smaller and raised. For font
// height 13, H is 12 and the exponent sits at Y - 4. The font size is restored before returning.
TRect TAxisPainter::LevelLine(int X, int Y, int Z, const std::string& Text, bool Draw)
{
    const unsigned Align = FCanvas.GetTextAlign();
    const auto Box = [&](std::int64_t At, std::int64_t Top, const std::string& Part) {
        // The height is read at each call, so the exponent's box uses the smaller font.
        const int Height = FCanvas.FontHeight();
        const auto [Left, Right] = AlignedSpan(At, FCanvas.TextWidth(Part), Align);
        if (Align & TA_BOTTOM)
            Top -= Height;
        return TRect{Clamped(Left), Clamped(Top), Clamped(Right), Clamped(Top + Height)};
    };
    std::size_t E = std::string::npos;
    if (FAxis.LabelsExponent())
        for (std::size_t I = 0; I < Text.size(); ++I)
            if (std::toupper(static_cast<unsigned char>(Text[I])) == 'E') {
                E = I;
                break;
            }
    if (E == std::string::npos) {
        if (Draw)
            FCanvas.TextOut3D(X, Y, Z, Text);
        return Box(X, Y, Text);
    }
    const std::string Mantissa = Text.substr(0, E);
    const std::string Exponent = Text.substr(E + 1);
    const int H = FCanvas.FontHeight() - 1;
    const int Raised = Y - H / 2 + 2;
    TFont* Font = FCanvas.Font();
    const int Size = Font->Size();
    TRect Result;
    // Left-aligned text draws the mantissa at X and the exponent one pixel past it. Right or
    // centre alignment draws the exponent at X and ends the mantissa one pixel before it.
    if ((Align & (TA_RIGHT | TA_CENTER)) == 0) {
        if (Draw)
            FCanvas.TextOut3D(X, Y, Z, Mantissa);
        Result = Box(X, Y, Mantissa);
        const int MantissaWidth = FCanvas.TextWidth(Mantissa);
        Font->SetSize(Size - Size / 4);
        if (Draw)
            FCanvas.TextOut3D(X + MantissaWidth + 1, Raised, Z, Exponent);
        Result = Union(Result, Box(std::int64_t{X} + MantissaWidth + 1, Raised, Exponent));
    } else {
        Font->SetSize(Size - Size / 4);
        const int ExponentWidth = FCanvas.TextWidth(Exponent);
        if (Draw)
            FCanvas.TextOut3D(X, Raised, Z, Exponent);
        Result = Box(X, Raised, Exponent);
        Font->SetSize(Size);
        if (Draw)
            FCanvas.TextOut3D(X - ExponentWidth - 1, Y, Z, Mantissa);
        Result = Union(Result, Box(std::int64_t{X} - ExponentWidth - 1, Y, Mantissa));
    }
    Font->SetSize(Size);
    return Result;
}

// Lays out every queued label and empties the queue. Turned labels are drawn as laid out. Level
// labels are measured line by line and kept one pixel inside the panel's top and bottom. On a
// horizontal axis each line is also moved inside the left and right bounds; on a vertical axis the
// label moves away from other axes' labels at a corner. LabelsBesideMovedOnes then decides which
// labels are drawn. Each drawn box joins the host's list, so axes drawn later avoid it.
void TAxisPainter::DrawWaitingLabels()
{
    if (FWaiting.empty())
        return;
    FCanvas.AssignFont(FAxis.LabelsFont());
    FCanvas.SetBackgroundMode(TRANSPARENT);
    const bool Horizontal = FAxis.Horizontal();
    const int Angle = FAxis.LabelsAngle() == 360 ? 0 : FAxis.LabelsAngle();
    std::vector<TAxisText> Texts;
    for (const TWaitingLabel& Label : FWaiting)
        Texts.push_back(Horizontal
                            ? LayOutAxisText(Label.Pixel, FAxis.LabelsPixel(), Label.Text, Angle)
                            : LayOutAxisText(FAxis.LabelsPixel(), Label.Pixel, Label.Text, Angle));
    FWaiting.clear();
    if (Angle != 0) {
        for (const TAxisText& Text : Texts)
            DrawLaidOut(Text, {}, 0);
        return;
    }
    // The bounds a label stays inside: the panel's, and along a custom axis the plot's.
    TRect Bounds{};
    TChartAxisHost* Host = FAxis.ParentChart();
    if (Host != nullptr && Host->AxisPanel() != nullptr)
        Bounds = Host->AxisPanel()->ChartBounds();
    if (FAxis.IsCustomAxis()) {
        const TRect Plot = ChartRect();
        if (Horizontal) {
            Bounds.Left = Plot.Left;
            Bounds.Right = Plot.Right;
        } else {
            Bounds.Top = Plot.Top;
            Bounds.Bottom = Plot.Bottom;
        }
    }
    struct TShift {
        std::vector<int> Lines;
        int DY = 0;
    };
    std::vector<TShift> Shifts(Texts.size());
    std::vector<TLabelRun> Runs(Texts.size());
    // The boxes on the screen, once moved.
    std::vector<TRect> Boxes(Texts.size());
    std::vector<TRect>* Others = Host != nullptr ? Host->AxisLabelBoxes() : nullptr;
    // How far each label moved to keep clear of another axis' labels at a corner.
    std::vector<std::int64_t> Cornered(Texts.size(), 0);
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        const TAxisText& T = Texts[I];
        FCanvas.SetTextAlign(T.Align);
        // What the view adds on the screen.
        const TPoint Seen = ViewShift(T);
        const std::int64_t VX = Seen.X;
        const std::int64_t VY = Seen.Y;
        std::vector<TRect> Lines;
        TRect Whole{};
        int Y = T.Y;
        for (const std::string& Line : T.Lines) {
            Y = Add(Y, T.L);
            const TRect Box = LevelLine(T.X, Y, T.Z, Line, false);
            Whole = Lines.empty() ? Box : Union(Whole, Box);
            Lines.push_back(Box);
        }
        TShift& S = Shifts[I];
        // Without a host and panel the bounds stay empty, and no label is moved.
        const bool Measured = Bounds.Right > Bounds.Left && Bounds.Bottom > Bounds.Top;
        // A clear row between a label and the panel's top and bottom: an exponent raised over
        // a label at the top would otherwise start on the panel's edge.
        if (Measured)
            S.DY =
                Clamped(ShiftInside(Whole.Top + VY, Whole.Bottom + VY, std::int64_t{Bounds.Top} + 1,
                                    std::int64_t{Bounds.Bottom} - 1));
        TLabelRun& Run = Runs[I];
        if (Horizontal) {
            // Each line as close to its tick as the bounds allow.
            std::int64_t Low = 0;
            std::int64_t High = 0;
            std::int64_t Widest = 0;
            for (std::size_t K = 0; K < Lines.size(); ++K) {
                const std::int64_t DX = Measured
                                            ? ShiftInside(Lines[K].Left + VX, Lines[K].Right + VX,
                                                          Bounds.Left, Bounds.Right)
                                            : 0;
                S.Lines.push_back(Clamped(DX));
                Run.Moved = Run.Moved || DX != 0;
                // Run spans all lines after their shifts, in unshifted coordinates, which is what
                // LabelsBesideMovedOnes compares.
                Low = K == 0 ? Lines[K].Left + DX : std::min(Low, Lines[K].Left + DX);
                High = K == 0 ? Lines[K].Right + DX : std::max(High, Lines[K].Right + DX);
                Widest = std::max<std::int64_t>(Widest, Lines[K].Width());
            }
            Run.Low = Low;
            Run.High = High;
            // The gap the axis keeps between its labels: a moved label leaves out only the
            // neighbours that its own spacing would not have kept either.
            Run.Gap = TAxisScale::LabelGap(Clamped(Widest), FAxis.LabelsSeparation());
            // Boxes are in screen pixels, with the view shift and vertical shift included, as the
            // other axes compare them.
            Boxes[I] = TRect{Clamped(Low + VX), Clamped(Whole.Top + VY + S.DY), Clamped(High + VX),
                             Clamped(Whole.Bottom + VY + S.DY)};
        } else {
            // Crowding counts the lines, not a raised exponent beside the next label's.
            const std::int64_t Top = std::int64_t{T.Y} + T.L;
            const std::int64_t Height = std::int64_t{T.L} * static_cast<int>(Lines.size());
            Run.Gap = TAxisScale::LabelGap(Clamped(Height), FAxis.LabelsSeparation());
            // At a corner, clear of the labels of the axes drawn before (the bottom and top
            // ones): moved along the axis, away from them.
            const int Inside = S.DY;
            if (Others != nullptr) {
                const int Gap = std::max(Clamped(Run.Gap), TAxisScale::MinimumLabelGap);
                for (const TRect& Other : *Others) {
                    const std::int64_t Low = Whole.Top + VY + S.DY;
                    const std::int64_t High = Whole.Bottom + VY + S.DY;
                    const bool Across = Whole.Left + VX < std::int64_t{Other.Right} + Gap &&
                                        Other.Left < Whole.Right + VX + Gap;
                    if (!Across || !(Low < std::int64_t{Other.Bottom} + Gap) ||
                        !(Other.Top < High + Gap))
                        continue;
                    // Compares doubled centres. A label at 100 to 112 against a box at 105 to 120
                    // with Gap 4 has the box's centre lower, so it moves up by 105 - 4 - 112 = -11
                    // and sits at 89 to 101.
                    if (std::int64_t{Other.Top} + Other.Bottom > Low + High)
                        S.DY = Clamped(S.DY + (Other.Top - Gap - High));
                    else
                        S.DY = Clamped(S.DY + (Other.Bottom + Gap - Low));
                }
            }
            // Only the corner move is kept here, apart from the move inside the bounds. Moved
            // counts only the inside move, so a corner move alone hides no neighbours.
            Cornered[I] = S.DY - Inside;
            Run.Low = Top + S.DY;
            Run.High = Top + Height + S.DY;
            Run.Moved = Inside != 0;
            Boxes[I] = TRect{Clamped(Whole.Left + VX), Clamped(Whole.Top + VY + S.DY),
                             Clamped(Whole.Right + VX), Clamped(Whole.Bottom + VY + S.DY)};
        }
    }
    // A label moved at a corner stops short of its own axis' neighbours: a corner a little
    // crowded rather than a value left out.
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        std::int64_t Move = Cornered[I];
        if (Move == 0)
            continue;
        // Low and High are the span before the corner move. A move up stops MinimumLabelGap below
        // a neighbour above, and a move down stops that far above a neighbour below, never
        // reversing. With Low 100, Move -11, a neighbour ending at 95 and a gap of 2, the move
        // becomes -3, and Back adds 8.
        const std::int64_t Low = Runs[I].Low - Move;
        const std::int64_t High = Runs[I].High - Move;
        for (std::size_t J = 0; J < Runs.size(); ++J) {
            if (J == I)
                continue;
            if (Move < 0 && Runs[J].High <= Low)
                Move = std::max(Move, std::min<std::int64_t>(
                                          0, Runs[J].High + TAxisScale::MinimumLabelGap - Low));
            else if (Move > 0 && Runs[J].Low >= High)
                Move = std::min(Move, std::max<std::int64_t>(
                                          0, Runs[J].Low - TAxisScale::MinimumLabelGap - High));
        }
        const std::int64_t Back = Move - Cornered[I];
        Shifts[I].DY = Clamped(Shifts[I].DY + Back);
        Runs[I].Low += Back;
        Runs[I].High += Back;
        Boxes[I].Top = Clamped(Boxes[I].Top + Back);
        Boxes[I].Bottom = Clamped(Boxes[I].Bottom + Back);
    }
    const std::vector<bool> Shown = LabelsBesideMovedOnes(Runs);
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        if (!Shown[I])
            continue;
        DrawLaidOut(Texts[I], Shifts[I].Lines, Shifts[I].DY);
        if (Others != nullptr)
            Others->push_back(Boxes[I]);
    }
}

// Offset and Length count outward from the axis pixel. A bottom axis adds its wall going down and
// a left one subtracts it going left; top and right ticks sit at full depth without a wall; depth
// ticks run along the chart's bottom at depth P. A negative offset and length point inner ticks
// into the chart, and every sum is held in the int range by Add.
void TAxisPainter::DrawTick(int P, int Offset, int Length)
{
    const int A = FAxis.AxisPixel();
    switch (Side()) {
    case sBottom:
        FCanvas.VertLine3D(P, Add(A, FWall, Offset), Add(A, FWall, Add(Offset, Length)), 0);
        break;
    case sLeft:
        FCanvas.HorizLine3D(Add(A, -std::int64_t{FWall}, -std::int64_t{Offset}),
                            Add(A, -std::int64_t{FWall}, -std::int64_t{Add(Offset, Length)}), P, 0);
        break;
    case sTop:
        FCanvas.VertLine3D(P, Add(A, -std::int64_t{Offset}),
                           Add(A, -std::int64_t{Offset}, -std::int64_t{Length}), FDepth);
        break;
    case sRight:
        FCanvas.HorizLine3D(Add(A, Offset), Add(A, Offset, Length), P, FDepth);
        break;
    case sDepth:
        FCanvas.HorizLine3D(Add(A, Offset), Add(A, Offset, Length), ChartRect().Bottom, P);
        break;
    }
}

// A depth grid line runs up the left edge and across the bottom at depth P. In 3D with axes
// behind, a standard-side line runs from the axis back through the depth and then over the back
// wall. Otherwise it lies at depth 0, or at full depth for an other-side axis in 3D.
void TAxisPainter::DrawGridLine(int P)
{
    const TRect R = ChartRect();
    TChartAxisHost* Host = FAxis.ParentChart();
    const bool Behind = Host != nullptr && Host->AxesBehind();
    const TSide S = Side();
    if (S == sDepth) {
        FCanvas.VertLine3D(R.Left, R.Top, R.Bottom, P);
        FCanvas.HorizLine3D(R.Left, R.Right, R.Bottom, P);
        return;
    }
    const bool Standard = !FAxis.OtherSide();
    if (FAxis.Horizontal()) {
        if (View3D() && Behind && Standard) {
            FCanvas.DepthLine3D(P, FAxis.AxisPixel(), 0, FDepth);
            FCanvas.VertLine3D(P, R.Top, R.Bottom, FDepth);
        } else {
            FCanvas.VertLine3D(P, R.Top, R.Bottom, View3D() && !Standard ? FDepth : 0);
        }
    } else {
        if (View3D() && Behind && Standard) {
            FCanvas.DepthLine3D(FAxis.AxisPixel(), P, 0, FDepth);
            FCanvas.HorizLine3D(R.Left, R.Right, P, FDepth);
        } else {
            FCanvas.HorizLine3D(R.Left, R.Right, P, View3D() && !Standard ? FDepth : 0);
        }
    }
}

void TAxisPainter::DrawMinorMarks(bool Grid)
{
    std::vector<int> Positions;
    if (FAxis.Logarithmic()) {
        const int Base = FAxis.LogarithmicBase();
        const int Count = FAxis.MinorTickCount();
        // Between a tick V and the next, the marks split V to Base * V evenly by value. Base 10, V
        // 1 and Count 8 give 2 to 9. No marks come before the first tick or after the last here,
        // and marks above the scale's maximum stop the pair.
        for (std::size_t I = 1; I < FTickValues.size(); ++I) {
            const double V = FTickValues[I - 1];
            // No more marks than pixels between the two ticks.
            const double Room = std::fabs(double(FTicks[I]) - FTicks[I - 1]);
            const int N = static_cast<int>(std::min<double>(Count, Room));
            for (int K = 1; K <= N; ++K) {
                const double M = V + K * (Base * V - V) / (Count + 1.0);
                if (M > FAxis.ScaleMaximum())
                    break;
                Positions.push_back(FAxis.ValueToPixel(M));
            }
        }
    } else {
        Positions = LinearMinorPositions(FTicks, FAxis.MinorTickCount());
    }
    for (int P : Positions) {
        // Every position, including those the linear marks put past the end ticks, must lie
        // strictly inside the axis.
        if (!(FAxis.StartPixel() < P && P < FAxis.EndPixel()))
            continue;
        if (Grid)
            DrawGridLine(P);
        else
            DrawTick(P, 1, FAxis.MinorTickLength());
    }
}

// Paints in a fixed order: ticks, then the grid, then inner ticks, then minor ticks and the minor
// grid. Minor marks need at least one recorded tick. A grid whose colour is clTeeColor is drawn in
// a fixed colour. Backgrounds are transparent while painting and opaque again afterwards.
void TAxisPainter::DrawTicksAndGrid()
{
    FCanvas.Brush()->SetStyle(bsClear);
    FCanvas.SetBackgroundMode(TRANSPARENT);
    if (FAxis.Ticks()->Visible()) {
        FCanvas.AssignVisiblePen(FAxis.Ticks());
        for (int P : FTicks)
            DrawTick(P, 1, FAxis.TickLength());
    }
    if (FAxis.Grid()->Visible()) {
        TChartPen* Grid = FAxis.Grid();
        FCanvas.AssignVisiblePenColor(Grid, Grid->Color() == clTeeColor ? TColor(0x808080)
                                                                        : Grid->Color());
        for (int P : FAxis.GridCentered() ? CentredGridPositions(FTicks) : FTicks)
            DrawGridLine(P);
    }
    if (FAxis.TicksInner()->Visible()) {
        FCanvas.AssignVisiblePen(FAxis.TicksInner());
        for (int P : FTicks)
            DrawTick(P, -1, -FAxis.TickInnerLength());
    }
    if (!FTicks.empty() && FAxis.MinorTicks()->Visible()) {
        FCanvas.AssignVisiblePen(FAxis.MinorTicks());
        DrawMinorMarks(false);
    }
    if (!FTicks.empty() && FAxis.MinorGrid()->Visible()) {
        FCanvas.AssignVisiblePen(FAxis.MinorGrid());
        DrawMinorMarks(true);
    }
    FCanvas.SetBackgroundMode(OPAQUE);
}

void TAxisPainter::DrawLine()
{
    if (!FAxis.Axis()->Visible())
        return;
    TChartAxisHost* Host = FAxis.ParentChart();
    // Takes depth and wall itself instead of relying on values left by Draw.
    TakeDepthAndWall();
    FCanvas.Brush()->SetStyle(bsClear);
    FCanvas.SetBackgroundMode(TRANSPARENT);
    const TRect R = ChartRect();
    // Gives the wall of the host's axis at Index, and 0 when there is no host, no list or no such
    // axis.
    auto WallOf = [Host](int Index) {
        if (Host == nullptr || Host->AxesList() == nullptr || Host->AxesList()->Count() <= Index)
            return 0;
        return Host->GetAxisWallSize(Host->AxesList()->Items(Index));
    };
    FCanvas.AssignVisiblePen(FAxis.Axis());
    // Positions and wall sizes read from a stream may lie anywhere in the int range: each sum
    // is taken wide and kept in it.
    const int A = FAxis.AxisPixel();
    switch (Side()) {
    case sDepth:
        FCanvas.DepthLine3D(R.Right, Add(R.Bottom, WallOf(0)), 0, FDepth);
        break;
    case sTop:
        FCanvas.HorizLine3D(FAxis.StartPixel(), FAxis.EndPixel(), A, FDepth);
        break;
    case sBottom:
        // The bottom line reaches left by the wall of axis 2 and sits below the axis by its own
        // wall.
        FCanvas.HorizLine3D(Add(FAxis.StartPixel(), -std::int64_t{WallOf(2)}), FAxis.EndPixel(),
                            Add(A, FWall), 0);
        break;
    case sRight:
        FCanvas.VertLine3D(A, FAxis.StartPixel(), FAxis.EndPixel(), FDepth);
        break;
    case sLeft:
        // The left line sits left of the axis by its own wall and reaches past its end by the wall
        // of axis 0.
        FCanvas.VertLine3D(Add(A, -std::int64_t{FWall}), FAxis.StartPixel(),
                           Add(FAxis.EndPixel(), WallOf(0)), 0);
        break;
    }
    FCanvas.SetBackgroundMode(OPAQUE);
}
