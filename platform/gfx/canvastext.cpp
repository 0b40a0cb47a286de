// Text on the canvas: placing, measuring and laying out, and the text settings.
#include "platform/gfx/canvas.h"

#include "platform/gfx/lineplaces.h"
#include "platform/gfx/linewindow.h"
#include "platform/gfx/longline.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace {

// A line no longer than this is drawn whole: what it may leave out is not worth the looking.
constexpr std::size_t ShortLine = 256;

// A letter that reads left to right whatever surrounds it. One before the part of a line that
// shows makes the line read left to right, so that no character after that part moves the
// characters before it.
bool StrongLeftToRight(char32_t Code)
{
    return (Code >= 'A' && Code <= 'Z') || (Code >= 'a' && Code <= 'z') ||
           (Code >= 0xC0 && Code <= 0x24F && Code != 0xD7 && Code != 0xF7);
}

// The stretch [Lo, Hi] along the base line of a line drawn from Start (the device base-line
// origin of its first character) where a glyph may reach into Area: no glyph's ink lies
// farther from its pen position than a cell's height and the widest advance.
void ReachOfArea(const TFontInstance& Font, TPoint Start, const TRect& Area, double& Lo, double& Hi)
{
    const TPoint Unit = Font.Turn(1 << 16, 0);
    const double C = Unit.X / 65536.0, S = Unit.Y / 65536.0;
    Lo = 1e300;
    Hi = -1e300;
    for (const TPoint P : {Area.TopLeft(), Area.BottomRight(), TPoint{Area.Left, Area.Bottom},
                           TPoint{Area.Right, Area.Top}}) {
        const double Along = (P.X - Start.X) * C + (P.Y - Start.Y) * S;
        Lo = std::min(Lo, Along);
        Hi = std::max(Hi, Along);
    }
    const TTextMetric& M = Font.Metrics();
    const double Reach = 2.0 * (M.tmHeight + M.tmMaxCharWidth) + 2;
    Lo -= Reach;
    Hi += Reach;
}

// The characters of a line that may show between Lo and Hi along its base line: bytes
// [From, To), with Lead the pen's offset of From along the base line. Worked out while the
// characters up to the part are drawn plain (one glyph each, their steps known alone, none
// going back) and the line reads left to right; false otherwise.
bool ShownPart(const TFontInstance& Font, double Lo, double Hi, const std::string& Text,
               TTextCoding Coding, int CharExtra, std::size_t& From, std::size_t& To, int& Lead)
{
    const TPoint Unit = Font.Turn(1 << 16, 0);
    long long Pen = 0;
    bool Started = false, Past = false, Back = false, Ordered = false;
    From = Text.size();
    To = Text.size();
    Lead = 0;
    const std::size_t End =
        Font.WalkPlain(Text, 0, Coding, CharExtra, [&](std::size_t At, char32_t Code, int Step) {
            if (Step < 0) {
                Back = true;
                return false;
            }
            if (Pen > Hi) {
                Past = true;
                To = At;
                return false;
            }
            Ordered = Ordered || StrongLeftToRight(Code);
            // A turned line keeps its head: its glyphs lie at fractions of pixels from its
            // origin, which a whole-pixel origin after the head would move.
            if (!Started && (Pen + Step >= Lo || Unit.Y != 0)) {
                Started = true;
                From = At;
                Lead = static_cast<int>(Pen);
            }
            Pen += Step;
            return true;
        });
    if (Back)
        return false;
    const bool Whole = End == Text.size();
    if (!Whole && !Past) {
        // A character not drawn plain: past what shows, it changes nothing before it.
        if (Pen <= Hi)
            return false;
        To = End;
    }
    if (!Started) {
        // Nothing reaches into the area.
        From = To;
        Lead = static_cast<int>(std::min<long long>(Pen, INT_MAX));
    }
    // Left out on either side only where nothing after the part can change its order.
    return Whole || Ordered;
}

// Past this along its base line, what shows of a line is found from the places of the whole
// line, laid out once and kept, rather than from its head laid out up to there at every paint.
constexpr double FarIn = 4096;

// A window of a long upright line of shaped UTF-8 around [Lo, Hi] along its base line, found
// from the places of the whole line where they are kept (a line placed by its width, centred or
// at the right, was measured whole) or where what shows lies far in; drawn Shift along the
// base line from the line's origin.
bool WindowOfKeptLine(const TFontInstance& Font, const std::string& Text, int CharExtra, double Lo,
                      double Hi, std::string& Window, std::vector<int>& Steps, int& Shift)
{
    // A turned line keeps its head: a whole-pixel shift would move its glyphs' fractions.
    if (Font.Turn(1 << 16, 0).Y != 0)
        return false;
    auto Places = Font.KeptLinePlaces(Text, CharExtra, tcUtf8);
    if (!Places && Lo > FarIn)
        Places = Font.LinePlaces(Text, CharExtra, tcUtf8);
    return Places &&
           WindowOfPlacedLine(Font, Text, CharExtra, *Places, Lo, Hi, Window, Steps, Shift);
}

// Widths for DrawText, with the inter-character spacing the canvas adds.
class TSpacedMeasure : public TTextMeasure {
public:
    TSpacedMeasure(const TFontInstance& AFont, int ACharExtra) : Font(AFont), CharExtra(ACharExtra)
    {
    }
    int LineHeight() const override { return Font.LineHeight(); }
    int ExternalLeading() const override { return Font.ExternalLeading(); }
    int AveCharWidth() const override { return Font.AveCharWidth(); }
    int TextWidth(const std::string& Text) const override
    {
        return Font.TextExtent(Text, CharExtra).cx;
    }
    int CodedTextWidth(const std::string& Text, TTextCoding Coding) const override
    {
        return Font.TextExtent(Text, CharExtra, Coding).cx;
    }
    int CodedTextWidthUpTo(const std::string& Text, TTextCoding Coding, int Limit) const override
    {
        return Font.TextWidthUpTo(Text, Limit, CharExtra, Coding);
    }

private:
    const TFontInstance& Font;
    int CharExtra;
};

} // namespace

std::vector<int> TCanvas::CharAdvances(const TFontInstance& Font, const std::string& Text,
                                       const int* Dx, TTextCoding Coding,
                                       const TTextContext* Context) const
{
    const auto Logical = Dx ? nullptr : LogicalFontInstance();
    if (!Dx && !Logical)
        return Font.CharSteps(Text, DeviceLength(FSettings.CharExtra, false), Coding, Context);
    std::vector<std::size_t> Offsets;
    const std::u32string Codes = Font.Decode(Text, &Offsets, Coding);
    std::vector<int> Advances;
    Advances.reserve(Codes.size());
    if (Dx) {
        for (std::size_t I = 0; I < Codes.size(); ++I) {
            const std::size_t From = Offsets[I];
            const std::size_t To = I + 1 < Codes.size() ? Offsets[I + 1] : Text.size();
            int Step = 0;
            for (std::size_t B = From; B < To; ++B)
                Step += Dx[B];
            Advances.push_back(Step < 0 ? -TextLength(-Step) : TextLength(Step));
        }
        return Advances;
    }
    // Printing: the device font's own steps, each word then placed where its logical layout
    // puts it.
    const std::vector<int> Carets =
        Font.CaretPositions(Text, TextLength(FSettings.CharExtra), Coding, Context);
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        const std::size_t From = Offsets[I];
        const std::size_t To = I + 1 < Codes.size() ? Offsets[I + 1] : Text.size();
        Advances.push_back(Carets[To] - Carets[From]);
    }
    PlaceWordsAsLaidOut(Codes, Offsets, Text.size(),
                        Logical->CaretPositions(Text, FSettings.CharExtra, Coding, Context),
                        Advances);
    return Advances;
}

void TCanvas::PlaceWordsAsLaidOut(const std::u32string& Codes,
                                  const std::vector<std::size_t>& Offsets, std::size_t Length,
                                  const std::vector<int>& LogicalCarets,
                                  std::vector<int>& Advances) const
{
    // Each word starts where its scaled logical position falls and its letters keep the
    // device font's own steps: scaling the rounded steps of a small font instead spreads a
    // word's letters unevenly. The spaces take up the difference, and a word that comes out
    // wider than its layout pushes the next one on by at least the font's own space, so that
    // words never stand as close as letters do.
    auto IsSpace = [](char32_t C) { return C == U' ' || C == U'\t' || C == 0xA0; };
    int Pen = 0;
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        if (!IsSpace(Codes[I])) {
            Pen += Advances[I];
            continue;
        }
        const std::size_t To = I + 1 < Codes.size() ? Offsets[I + 1] : Length;
        const int Next = std::max(TextLength(LogicalCarets[To]), Pen + Advances[I]);
        Advances[I] = Next - Pen;
        Pen = Next;
    }
}

void TCanvas::DeviceText(TPoint Origin, const std::string& Text, std::vector<int> Advances,
                         unsigned Options, const TRect& DeviceRect, TTextCoding Coding,
                         const TTextContext* Context)
{
    if (!FDevice)
        return;
    TDeviceText T;
    T.Origin = Origin;
    T.Text = Text;
    T.Advances = std::move(Advances);
    T.CharExtra = DeviceLength(FSettings.CharExtra, false);
    T.Options = Options;
    T.Rect = DeviceRect;
    T.Coding = Coding;
    if (Context)
        T.Context = *Context;
    FDevice->TextOut(State(), T);
}

void TCanvas::DeviceLine(TPoint Origin, const std::string& Text, unsigned Options,
                         const TRect& DeviceRect, TTextCoding Coding, const TTextContext* Context)
{
    const auto Font = FontInstance();
    TRect Area;
    std::size_t From = 0, To = Text.size();
    int Lead = 0;
    // A line read right to left is ordered whole: a part cut from it would read in another order.
    if (Context == nullptr && Text.size() > ShortLine && FDevice && !LogicalFontInstance() &&
        FDevice->DrawableArea(State(), Area)) {
        if ((Options & ETO_CLIPPED) && !IntersectRect(Area, Area, DeviceRect))
            Area = TRect{};
        if (Coding == tcAuto)
            Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
        double Lo = 0, Hi = 0;
        ReachOfArea(*Font, Origin, Area, Lo, Hi);
        const int CharExtra = DeviceLength(FSettings.CharExtra, false);
        if (!ShownPart(*Font, Lo, Hi, Text, Coding, CharExtra, From, To, Lead)) {
            From = 0;
            To = Text.size();
            Lead = 0;
            // Text that is shaped: a window of it in the measure of what shows.
            std::string Window;
            std::vector<int> Steps;
            int Shift = 0;
            if (Coding == tcUtf8 &&
                WindowOfKeptLine(*Font, Text, CharExtra, Lo, Hi, Window, Steps, Shift)) {
                const TPoint Moved = Font->Turn(Shift, 0);
                DeviceText(TPoint{Origin.X + Moved.X, Origin.Y + Moved.Y}, Window, std::move(Steps),
                           Options, DeviceRect, Coding);
                return;
            }
            if (Coding == tcUtf8 &&
                WindowOfLine(*Font, Text, CharExtra,
                             static_cast<long long>(std::clamp(Hi, -1.0, 1e15)), Window, Steps)) {
                DeviceText(Origin, Window, std::move(Steps), Options, DeviceRect, Coding);
                return;
            }
        }
    }
    if (From == 0 && To == Text.size()) {
        DeviceText(Origin, Text, CharAdvances(*Font, Text, nullptr, Coding, Context), Options,
                   DeviceRect, Coding, Context);
        return;
    }
    const std::string Part = Text.substr(From, To - From);
    const TPoint Shift = Font->Turn(Lead, 0);
    DeviceText(TPoint{Origin.X + Shift.X, Origin.Y + Shift.Y}, Part,
               CharAdvances(*Font, Part, nullptr, Coding), Options, DeviceRect, Coding);
}

bool TCanvas::ExtTextOut(int X, int Y, unsigned Options, const TRect* R, const std::string& Text,
                         const int* Dx, const TTextContext* Context)
{
    TTextContext Reading;
    if ((Options & ETO_RTLREADING) || (FSettings.TextAlign & TA_RTLREADING)) {
        if (Context)
            Reading = *Context;
        Reading.RightToLeft = true;
        Context = &Reading;
    }
    // A line longer than any screen shows is laid out cut.
    TTextCoding Coding = tcAuto;
    std::string Cut;
    if (Dx == nullptr && CutLongLine(Text, Coding, Cut))
        return CodedTextOut(X, Y, Options, R, Cut, nullptr, Context, Coding);
    return CodedTextOut(X, Y, Options, R, Text, Dx, Context, Coding);
}

bool TCanvas::CodedTextOut(int X, int Y, unsigned Options, const TRect* R, const std::string& Text,
                           const int* Dx, const TTextContext* Context, TTextCoding Coding)
{
    const auto Font = FontInstance();
    // A long line at the font's steps from its left end is laid out only as far as it shows;
    // its width is then asked only where the alignment needs it.
    const bool Centred = (FSettings.TextAlign & TA_CENTER) == TA_CENTER;
    const bool Plain = Dx == nullptr && Context == nullptr && !FPathOpen &&
                       !(FSettings.TextAlign & TA_UPDATECP) && Text.size() > ShortLine &&
                       FDevice != nullptr && !LogicalFontInstance();
    std::vector<int> Advances;
    int Width = 0;
    if (!Plain) {
        Advances = CharAdvances(*Font, Text, Dx, Coding, Context);
        for (int A : Advances)
            Width += A;
    } else if (Centred || (FSettings.TextAlign & TA_RIGHT)) {
        Width = Font->TextExtent(Text, DeviceLength(FSettings.CharExtra, false), Coding).cx;
    }
    const TPoint Ref = (FSettings.TextAlign & TA_UPDATECP) ? FSettings.PenPos : TPoint{X, Y};
    const TPoint DRef = LPtoDP(Ref);
    int DX = 0;
    if ((FSettings.TextAlign & TA_CENTER) == TA_CENTER)
        DX = -Width / 2;
    else if (FSettings.TextAlign & TA_RIGHT)
        DX = -Width;
    int DY = Font->Metrics().tmAscent;
    if ((FSettings.TextAlign & TA_BASELINE) == TA_BASELINE)
        DY = 0;
    else if (FSettings.TextAlign & TA_BOTTOM)
        DY = -Font->Metrics().tmDescent;
    const TPoint Shift = Font->Turn(DX, DY);
    const TPoint Origin{DRef.X + Shift.X, DRef.Y + Shift.Y};
    if (FSettings.TextAlign & TA_UPDATECP) {
        const int L = LogicalLength(Width, false);
        if ((FSettings.TextAlign & TA_CENTER) != TA_CENTER)
            FSettings.PenPos.X += (FSettings.TextAlign & TA_RIGHT) ? -L : L;
    }
    if (FPathOpen) {
        for (auto& Poly : Font->Outline(Text, DeviceLength(FSettings.CharExtra, false), Coding)) {
            for (TPoint& P : Poly) {
                P.X += Origin.X;
                P.Y += Origin.Y;
            }
            AddFigure(std::move(Poly), true);
        }
        return true;
    }
    if (!FDevice)
        return true;
    TChangeScope Scope(this);
    TRect DR;
    if (R)
        DR = DeviceRect(R->Left, R->Top, R->Right, R->Bottom);
    else
        Options &= ~(ETO_OPAQUE | ETO_CLIPPED);
    if (Plain)
        DeviceLine(Origin, Text, Options, DR, Coding);
    else
        DeviceText(Origin, Text, std::move(Advances), Options, DR, Coding, Context);
    return true;
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    ExtTextOut(X, Y, 0, nullptr, Text);
    if (!(FSettings.TextAlign & TA_UPDATECP))
        MoveTo(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    unsigned Options = ETO_CLIPPED;
    if (FBrush->Style() != bsClear)
        Options |= ETO_OPAQUE;
    ExtTextOut(X, Y, Options, &R, Text);
}

TSize TCanvas::TextExtent(const std::string& Text) const
{
    // A line longer than any screen shows measures as it is drawn: cut.
    TTextCoding Coding = tcAuto;
    std::string Cut;
    const std::string& Measured = CutLongLine(Text, Coding, Cut) ? Cut : Text;
    if (const auto Logical = LogicalFontInstance())
        return Logical->TextExtent(Measured, FSettings.CharExtra, Coding);
    const auto Font = FontInstance();
    const TSize S = Font->TextExtent(Measured, DeviceLength(FSettings.CharExtra, false), Coding);
    return TSize{LogicalLength(S.cx, false), LogicalLength(S.cy, true)};
}

std::vector<int> TCanvas::CharPositions(const std::string& Text) const
{
    std::vector<int> Positions =
        FontInstance()->CaretPositions(Text, DeviceLength(FSettings.CharExtra, false));
    for (int& X : Positions)
        X = LogicalLength(X, false);
    return Positions;
}

std::vector<TCaretStop> TCanvas::DrawnCaretStops(const std::string& Text, const int* Dx) const
{
    const auto Font = FontInstance();
    TTextContext Reading;
    Reading.RightToLeft = FSettings.TextAlign & TA_RTLREADING;
    std::vector<TCaretStop> Stops =
        Dx ? Font->DrawnCaretStops(Text, CharAdvances(*Font, Text, Dx), tcAuto, &Reading)
           : Font->DrawnCaretStops(Text, DeviceLength(FSettings.CharExtra, false), tcAuto,
                                   &Reading);
    for (TCaretStop& Stop : Stops)
        Stop.X = LogicalLength(Stop.X, false);
    return Stops;
}

int TCanvas::TextWidth(const std::string& Text) const
{
    return TextExtent(Text).cx;
}

int TCanvas::TextHeight(const std::string& Text) const
{
    return TextExtent(Text).cy;
}

bool TCanvas::GetTextMetrics(TTextMetric& Metrics) const
{
    if (const auto Logical = LogicalFontInstance()) {
        Metrics = Logical->Metrics();
        return true;
    }
    Metrics = FontInstance()->Metrics();
    if (FSettings.MapMode != MM_TEXT) {
        for (int* V : {&Metrics.tmHeight, &Metrics.tmAscent, &Metrics.tmDescent,
                       &Metrics.tmInternalLeading, &Metrics.tmExternalLeading})
            *V = LogicalLength(*V, true);
        for (int* V : {&Metrics.tmAveCharWidth, &Metrics.tmMaxCharWidth, &Metrics.tmOverhang})
            *V = LogicalLength(*V, false);
    }
    return true;
}

namespace {

// A short text that DrawText shows as one run placed by the rectangle and the text's width
// alone: one line (no breaks, no tab stops, no prefix, no ellipsis but at the end, read in the
// usual direction), drawn rather than measured. An end ellipsis is left to the caller: it
// changes nothing on a line that fits.
// Long texts take the general way, which draws only what the clip shows.
bool OneShortRun(const std::string& Text, unsigned Format)
{
    constexpr std::size_t Short = 256;
    constexpr unsigned Laid = DT_CALCRECT | DT_TABSTOP | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS |
                              DT_MODIFYSTRING | DT_PREFIXONLY | DT_RTLREADING;
    if (!(Format & DT_SINGLELINE) || (Format & Laid) || Text.empty() || Text.size() > Short)
        return false;
    const bool Prefix = !(Format & DT_NOPREFIX);
    const bool Tabs = Format & DT_EXPANDTABS;
    for (const char C : Text)
        if ((Prefix && C == '&') || (Tabs && C == '\t'))
            return false;
    return true;
}

} // namespace

int TCanvas::DrawText(const std::string& Text, TRect& R, unsigned Format)
{
    const auto Font = FontInstance();
    const TRect DR = DeviceRect(R.Left, R.Top, R.Right, R.Bottom);
    const TTextCoding Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
    // A line with an end ellipsis is drawn as it is when it fits, by the measure the layouter
    // takes (a list view's cells: most fit).
    if (FDevice && OneShortRun(Text, Format) && !LogicalFontInstance() &&
        (!(Format & DT_END_ELLIPSIS) ||
         Font->TextWidthUpTo(Text, DR.Width(), DeviceLength(FSettings.CharExtra, false), Coding) <=
             DR.Width())) {
        // As LayoutDrawText places a single line, the width taken from the advances drawn.
        std::vector<int> Advances = CharAdvances(*Font, Text, nullptr, Coding);
        int X = DR.Left;
        if (Format & (DT_CENTER | DT_RIGHT)) {
            int Width = 0;
            for (const int A : Advances)
                Width += A;
            X = Format & DT_CENTER ? DR.Left + (DR.Width() - Width) / 2 : DR.Right - Width;
        }
        int LineHeight = Font->LineHeight();
        if (Format & DT_EXTERNALLEADING)
            LineHeight += Font->ExternalLeading();
        int Y = DR.Top;
        if (Format & DT_VCENTER)
            Y = DR.Top + (DR.Height() - LineHeight) / 2;
        else if (Format & DT_BOTTOM)
            Y = DR.Bottom - LineHeight;
        TChangeScope Scope(this);
        // The clip is moved aside, not copied, and put back after.
        std::optional<TRegion> Saved;
        if (!(Format & DT_NOCLIP))
            ClipToCell(Saved, DR);
        const TPoint Down = Font->BaselineFromTop();
        DeviceText(TPoint{X + Down.X, Y + Down.Y}, Text, std::move(Advances), 0, TRect{}, Coding);
        if (!(Format & DT_NOCLIP))
            RestoreCellClip(Saved);
        const int Height = Format & (DT_VCENTER | DT_BOTTOM) ? Y + LineHeight - DR.Top : LineHeight;
        return LogicalLength(Height, true);
    }
    const TSpacedMeasure Measure(*Font, DeviceLength(FSettings.CharExtra, false));
    // Drawing lays out what shows: no lines below a clipped rectangle (the height returned is
    // then that of the lines down to its bottom), no widths that place nothing.
    TDrawTextNeeds Needs;
    if (!(Format & DT_CALCRECT) && FDevice) {
        Needs.Widths = false;
        if (!(Format & DT_NOCLIP))
            Needs.Bottom = DR.Bottom;
    }
    const TDrawTextLayout Layout = LayoutDrawText(Measure, Text, DR, Format, 0, Coding, Needs);
    if (Format & DT_CALCRECT) {
        const TPoint A = DPtoLP(Layout.CalcRect.TopLeft());
        const TPoint B = DPtoLP(Layout.CalcRect.BottomRight());
        R = TRect{A.X, A.Y, B.X, B.Y};
        return LogicalLength(Layout.Height, true);
    }
    if (!FDevice)
        return LogicalLength(Layout.Height, true);
    TChangeScope Scope(this);
    std::optional<TRegion> Saved;
    if (!(Format & DT_NOCLIP))
        ClipToCell(Saved, DR);
    const TPoint Down = Font->BaselineFromTop();
    TTextContext Reading;
    Reading.RightToLeft = Format & DT_RTLREADING;
    for (const TDrawTextLine& Line : Layout.Lines) {
        for (const TTextRun& Run : Line.Runs)
            DeviceLine(TPoint{Run.X + Down.X, Line.Y + Down.Y}, Run.Text, 0, TRect{}, Layout.Coding,
                       Reading.RightToLeft ? &Reading : nullptr);
        if (Line.Underlined && Line.UnderlineRight > Line.UnderlineLeft) {
            const int Base = Line.Y + Font->Metrics().tmAscent + 1;
            FillDeviceRect(TRect{Line.UnderlineLeft, Base, Line.UnderlineRight, Base + 1},
                           FSettings.TextColor);
        }
    }
    if (!(Format & DT_NOCLIP))
        RestoreCellClip(Saved);
    return LogicalLength(Layout.Height, true);
}

void TCanvas::ClipToCell(std::optional<TRegion>& Saved, const TRect& R)
{
    Saved = std::move(FSettings.Clip);
    if (Saved && !Saved->IsRectangle()) {
        FSettings.Clip = TRegion::Intersect(*Saved, TRegion(R));
        return;
    }
    TRect Cut = R;
    if (Saved)
        IntersectRect(Cut, Saved->Bounds(), R);
    FCellClip.Assign(Cut);
    FSettings.Clip = std::move(FCellClip);
}

void TCanvas::RestoreCellClip(std::optional<TRegion>& Saved)
{
    if (FSettings.Clip)
        FCellClip = std::move(*FSettings.Clip);
    FSettings.Clip = std::move(Saved);
}

unsigned TCanvas::SetTextAlign(unsigned Value)
{
    return std::exchange(FSettings.TextAlign, Value);
}

int TCanvas::SetBkMode(int Value)
{
    if (Value != TRANSPARENT && Value != OPAQUE)
        return FSettings.BkMode;
    return std::exchange(FSettings.BkMode, Value);
}

TColor TCanvas::SetBkColor(TColor Value)
{
    return std::exchange(FSettings.BkColor, Value);
}

TColor TCanvas::SetTextColor(TColor Value)
{
    return std::exchange(FSettings.TextColor, Value);
}

int TCanvas::SetTextCharacterExtra(int Value)
{
    return std::exchange(FSettings.CharExtra, Value);
}
