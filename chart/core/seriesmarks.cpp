/*
 * Implements the marks of a series: publishes their properties for streaming, holds their
 * settings, and draws each mark as an arrow, a box and its text lines. DrawItem first passes the
 * computed position to UsePosition. There a Custom position stored in Positions takes its place;
 * otherwise the computed position is recorded. HitTestMarks reads the same stored positions, so it
 * finds only marks that were drawn or placed before. The arrow pen's change handler repaints the
 * owning series' chart, or the marks alone when there is no series.
 */
#include "chart/core/seriesmarks.h"

#include "chart/core/chartseries.h"
#include "chart/core/teeblend.h"
#include "chart/core/teecanvas.h"
#include "chart/core/teepanel.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

// These are the colours of a new marks box and its shadow; the box colour is also BackColor's
// streaming default.
constexpr TColor MarksBackColor = static_cast<TColor>(0x80000018);
constexpr TColor MarksShadowColor = static_cast<TColor>(0x00808080);

} // namespace

void PublishSeriesMarks()
{
    // The function-local static runs the registration only once, however many marks and the
    // startup line call it.
    static const bool Done = [] {
        RegisterEnumeration<TSeriesMarksStyle>(
            {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend",
             "smsPercentTotal", "smsLabelPercentTotal", "smsXValue", "smsXY"});
        using M = TSeriesMarks;
        // Each Default applies to the property just before it; Arrow and ArrowLength declare none.
        TPublished<M>()
            .Property("Angle", &M::Angle, &M::SetAngle)
            .Default(0)
            .Property("Arrow", &M::Arrow, &M::SetArrow)
            .Property("ArrowLength", &M::ArrowLength, &M::SetArrowLength)
            .Property("BackColor", &M::BackColor, &M::SetBackColor, "TColor")
            .Default(MarksBackColor)
            .Property("Clip", &M::Clip, &M::SetClip)
            .Default(false)
            .Property("DrawEvery", &M::DrawEvery, &M::SetDrawEvery)
            .Default(1)
            .Property("MultiLine", &M::MultiLine, &M::SetMultiLine)
            .Default(false)
            .Property("Style", &M::Style, &M::SetStyle)
            .Default(smsLabel);
        RegisterClass(TMetaClass::Of<TSeriesMarks>());
        return true;
    }();
    (void)Done;
}

// Registered when the library starts, so a stream names the class before any series exists.
static const bool SeriesMarksRegistered = (PublishSeriesMarks(), true);

TSeriesMarksGradient::TSeriesMarksGradient(TNotifyEvent ChangedEvent)
    : TChartGradient(std::move(ChangedEvent))
{
    SetDirection(gdRightLeft);
    SetEndColor(clWhite);
    SetStartColor(clSilver);
}

TSeriesMarks::TSeriesMarks(TChartSeries* ASeries)
    : TTeeCustomShape(nullptr, std::make_unique<TSeriesMarksGradient>()), FSeries(ASeries),
      FArrow(std::make_unique<TChartArrowPen>([this](TObject*) { SeriesChanged(); })),
      FPositions(std::make_unique<TSeriesMarksPositions>())
{
    (void)SeriesMarksRegistered;
    // Registration is guarded by the static inside PublishSeriesMarks, so this call does nothing
    // after the first time.
    PublishSeriesMarks();
    SetColor(MarksBackColor);
    SetShadowSize(1);
    SetShadowColor(MarksShadowColor);
    // A new marks object starts hidden.
    SetVisible(false);
}

TSeriesMarks::~TSeriesMarks() = default;

void TSeriesMarks::Assign(const TPersistent* Source)
{
    // Own fields are copied only from another TSeriesMarks, and any source still goes on to the
    // shape's Assign. The series, the positions and ZPosition are not copied.
    if (auto Other = dynamic_cast<const TSeriesMarks*>(Source)) {
        FAngle = Other->FAngle;
        FArrow->Assign(Other->FArrow.get());
        FArrowLength = Other->FArrowLength;
        FClip = Other->FClip;
        FDrawEvery = Other->FDrawEvery;
        FStyle = Other->FStyle;
        FMultiLine = Other->FMultiLine;
    }
    TTeeCustomShape::Assign(Source);
}

void TSeriesMarks::SeriesChanged()
{
    if (FSeries != nullptr)
        FSeries->RepaintChart();
    else
        Repaint();
}

void TSeriesMarks::SetAngle(int Value)
{
    Change(FAngle, Value);
}

void TSeriesMarks::SetArrowLength(int Value)
{
    Change(FArrowLength, Value);
}

void TSeriesMarks::SetClip(bool Value)
{
    Change(FClip, Value);
}

void TSeriesMarks::SetDrawEvery(int Value)
{
    Change(FDrawEvery, Value);
}

void TSeriesMarks::SetMultiLine(bool Value)
{
    Change(FMultiLine, Value);
}

void TSeriesMarks::SetStyle(TSeriesMarksStyle Value)
{
    Change(FStyle, Value);
}

void TSeriesMarks::ApplyArrowLength(TSeriesMarkPosition* Position) const
{
    // Both the box and the arrow's end move while ArrowFrom stays, so the arrow lengthens. For
    // example, ArrowLength 8 moves ArrowTo.Y from 100 to 92.
    Position->LeftTop.Y -= FArrowLength;
    Position->ArrowTo.Y -= FArrowLength;
}

void TSeriesMarks::UsePosition(int Index, TSeriesMarkPosition* Position)
{
    TSeriesMarkPosition* Stored = FPositions->Ensure(Index);
    // A computed position overwrites the stored one unless the user placed it. The stored ArrowFix
    // survives because Assign skips it.
    if (!Stored->Custom) {
        Stored->Assign(Position);
        return;
    }
    // For a Custom entry the drawing takes the stored box and arrow. When the computed position
    // has ArrowFix, its own arrow start is kept at the point.
    const TPoint OwnFrom = Position->ArrowFrom;
    const bool Fix = Position->ArrowFix;
    Position->Assign(Stored);
    if (Fix)
        Position->ArrowFrom = OwnFrom;
}

int TSeriesMarks::HitTestMarks(int X, int Y) const
{
    TCustomTeePanel* Chart = ParentChart();
    // In 3-D the screen point is turned back into chart coordinates at the marks' depth, the space
    // in which the positions are stored.
    if (Chart != nullptr && Chart->ChartCanvas() != nullptr && Chart->View3D())
        Chart->ChartCanvas()->UnprojectPoint(X, Y, FZPosition);
    const int Every = EffectiveDrawEvery();
    for (int I = 0; I < FPositions->Count(); ++I) {
        // Only every Every-th index is drawn, so only those are tested. For example, DrawEvery 3
        // tests 0, 3 and 6.
        if (I % Every != 0)
            continue;
        const TSeriesMarkPosition* P = FPositions->Get(I);
        if (P == nullptr)
            continue;
        const TRect R = P->Bounds();
        // Right and Bottom are exclusive, so a box of width 10 at Left 20 answers X from 20 to 29.
        // The lowest matching index wins.
        if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)
            return I;
    }
    return -1;
}

void TSeriesMarks::DrawItem(int Index, TColor AColor, TSeriesMarkPosition* Position,
                            const std::string& Text)
{
    (void)AColor;
    // The position is resolved before the chart check. This way a stored Custom position is
    // applied, or the computed one remembered, even when nothing can be drawn.
    UsePosition(Index, Position);
    TCustomTeePanel* Chart = ParentChart();
    if (Chart == nullptr || Chart->ChartCanvas() == nullptr)
        return;
    TCanvas3D* Canvas = Chart->ChartCanvas();
    const bool Is3D = Chart->View3D();
    if (FArrow->Visible()) {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->AssignVisiblePen(FArrow.get());
        if (Is3D)
            Canvas->Line3D(Position->ArrowFrom.X, Position->ArrowFrom.Y, Position->ArrowTo.X,
                           Position->ArrowTo.Y, FZPosition);
        else
            Canvas->DrawLine(Position->ArrowFrom.X, Position->ArrowFrom.Y, Position->ArrowTo.X,
                             Position->ArrowTo.Y);
    }
    // The box is drawn flat on the screen: it keeps its offset from the projected arrow end.
    TSeriesMarkPosition Drawn;
    // Drawn is a separate object, so the moves made for 3-D leave the caller's position unchanged.
    Drawn.Assign(Position);
    if (Is3D) {
        const TPoint To =
            Canvas->ProjectPoint(Position->ArrowTo.X, Position->ArrowTo.Y, FZPosition);
        // For example, ArrowTo (100,50) projected to (110,45) shifts LeftTop by (10,-5).
        Drawn.LeftTop.X += To.X - Position->ArrowTo.X;
        Drawn.LeftTop.Y += To.Y - Position->ArrowTo.Y;
        Drawn.ArrowTo = To;
    }
    const TRect R = Drawn.Bounds();
    std::optional<TTeeBlend> Blend;
    // A blend is set up over the box before it is drawn and applied after. This happens only when
    // there is transparency and the shape is not fully Transparent.
    if (Transparency() > 0 && !Transparent())
        Blend.emplace(Canvas, R);
    // The angle is reduced modulo 360, so 450 draws at 90.
    DrawRectRotated(Canvas, R, FAngle % 360, 0);
    if (Blend)
        Blend->DoBlend(Transparency());

    // The text in the font its box was measured in, grown or shrunk with the 3-D zoom.
    if (FSeries != nullptr && FSeries->ParentChart() != nullptr)
        FSeries->AssignMarksFont();
    else
        Canvas->AssignFont(Font());
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetBackgroundMode(TRANSPARENT);
    // Centred alignment places each line by its middle X; left alignment is restored at the end.
    Canvas->SetTextAlign(TA_CENTER);
    const int H = Canvas->FontHeight();
    TRect T = R;
    T.Left += 2;
    const int CX = (T.Left + T.Right) / 2;
    const int CY = (T.Top + T.Bottom) / 2;
    // A visible frame moves unrotated lines down by its width.
    const int FrameWidth = Frame()->Visible() ? Frame()->Width() : 0;
    std::string_view Rest = Text;
    for (int Line = 0;; ++Line) {
        const std::size_t Break = Rest.find('\r');
        std::string_view Piece = Rest.substr(0, Break);
        const std::string LineText(Piece);
        if (FAngle % 360 == 0) {
            // Unrotated lines stack downward from the box top, one font height apart.
            Canvas->TextOut(CX, T.Top + Line * H + FrameWidth, LineText);
        } else {
            const double A = (FAngle % 360) * std::numbers::pi / 180;
            const double B = Line * H + CY - T.Bottom;
            int X = CX + static_cast<int>(std::lround(std::sin(A) * B));
            if (FAngle % 360 == 90)
                X += 2;
            const int Y = CY + static_cast<int>(std::lround(std::cos(A) * B));
            Canvas->RotatedText(X, Y, FAngle % 360, LineText);
        }
        if (Break == std::string_view::npos)
            break;
        Rest = Rest.substr(Break + 1);
        // A carriage return followed by a line feed counts as a single break.
        if (!Rest.empty() && Rest.front() == '\n')
            Rest.remove_prefix(1);
        // After each break the remaining text is cut to at most 255 characters before the next
        // line is looked for.
        if (Rest.size() > 255)
            Rest = Rest.substr(0, 255);
    }
    // Restores left alignment for later drawing on the same canvas.
    Canvas->SetTextAlign(TA_LEFT);
}
