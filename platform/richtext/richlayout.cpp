// Line breaking, hit tests and drawing of a rich-text document.
#include "platform/richtext/richlayout.h"

#include "platform/gfx/linebreaks.h"
#include "platform/gfx/textbidi.h"

#include "platform/richtext/richfonts.h"
#include "platform/richtext/richlists.h"
#include "platform/richtext/richobject.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <optional>

// A paragraph's text with what measuring it needs: the advance after each byte (a character's
// width on its last byte), the run of each byte and each run's metrics. Kept between
// paragraphs so that laying out a long text allocates little.
struct TRichLayout::TMeasured {
    // The paragraph's runs concatenated. Advance and RunOf hold one entry per byte of it; Ascent,
    // Descent and Beyond hold one entry per run.
    std::string Text;
    // Tabs and vertical tabs have 0 here; a tab's width depends on where it stands, so LayOut
    // works it out.
    std::vector<int> Advance;
    // Index into the paragraph's Runs for each byte of Text.
    std::vector<int> RunOf;
    std::vector<int> Ascent;  // per run
    std::vector<int> Descent; // per run
    // Object runs always record false.
    std::vector<bool> Beyond; // per run: it has bytes beyond ASCII
};

namespace {

// An object on the baseline with its left at X, framed in the highlight colour when selected.
void DrawObject(TCanvas* Canvas, TRichObject& Object, int X, int Width, int Height, int Baseline,
                bool Selected, TColor Highlight)
{
    // The box stands on the baseline: its bottom edge is Baseline and its top is Height above.
    const TRect Box{X, Baseline - Height, X + Width, Baseline};
    Object.Draw(Canvas, Box);
    if (!Selected)
        return;
    // The brush is cleared so that the frame's rectangle does not paint over the object drawn just
    // before. The pen width goes back to 1 afterwards.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(2);
    Canvas->Pen()->SetColor(Highlight);
    Canvas->Rectangle(Box);
    Canvas->Pen()->SetWidth(1);
}

// The text shaping looks at around bytes [From, To) of a paragraph, gathered from its runs
// without the whole text; only a piece whose text TextMayJoin needs it.
TTextContext ContextAround(const TRichParagraph& P, std::size_t From, std::size_t To)
{
    // Four bytes a character at most.
    const std::size_t Reach = TextContextLength * 4;
    // The window runs from Reach bytes before From (or from 0) to Reach bytes past To, clipped to
    // the runs. From and To are then given relative to First, the window's start in Near.
    const std::size_t First = From > Reach ? From - Reach : 0;
    std::string Near;
    std::size_t Start = 0;
    for (const TRichRun& Run : P.Runs) {
        const std::size_t End = Start + Run.Text.size();
        const std::size_t A = std::max(Start, First), B = std::min(End, To + Reach);
        if (A < B)
            Near.append(Run.Text, A - Start, B - A);
        // Once a run reaches the window's end, later runs add nothing, so the loop stops there.
        if (End >= To + Reach)
            break;
        Start = End;
    }
    return TextContextOf(Near, From - First, To - First);
}

// How a character's run reads against its paragraph: its own way the paragraph's, or none.
enum TRunWay : std::uint8_t { rwNone, rwOther, rwSame };

// The levels of a line's characters in a paragraph of the given direction, where each stretch of
// runs that read the other way is an embedding of their direction. (Runs marked with the
// paragraph's own way are none: an embedding of that way beside one of the other would turn
// the line round.)
std::vector<std::uint8_t> EmbeddedLevels(const std::u32string& Codes,
                                         const std::vector<TRunWay>& Ways, bool RightToLeft)
{
    // Builds a copy of the line with embedding controls around each stretch of rwOther characters.
    // Index records where each original character lands in that copy, so levels can be read back
    // for the original characters only.
    const std::size_t Count = Codes.size();
    std::u32string With;
    std::vector<std::size_t> Index(Count);
    for (std::size_t I = 0; I < Count; ++I) {
        const bool Embedded = Ways[I] == rwOther;
        // An embedding opens before the first rwOther character of a stretch and closes after its
        // last. For "ab" then "cd" with c and d marked other, With is a, b, control, c, d, PDF and
        // Index is {0, 1, 3, 4}.
        if (Embedded && (I == 0 || Ways[I - 1] != rwOther))
            With += RightToLeft ? U'\u202A' : U'\u202B'; // LRE, RLE
        Index[I] = With.size();
        With += Codes[I];
        if (Embedded && (I + 1 == Count || Ways[I + 1] != rwOther))
            With += U'\u202C'; // PDF
    }
    // The controls' own levels are dropped by reading through Index.
    const std::vector<std::uint8_t> Levels = BidiLevels(With, RightToLeft);
    std::vector<std::uint8_t> Result(Count);
    for (std::size_t I = 0; I < Count; ++I)
        Result[I] = Levels[Index[I]];
    return Result;
}

std::size_t CharLength(const std::string& Text, std::size_t At)
{
    // The lead byte plus the continuation bytes after it, stopping at the text's end; the result
    // is always at least 1.
    std::size_t N = 1;
    while (At + N < Text.size() && IsUtf8Continuation(Text[At + N]))
        ++N;
    return N;
}

} // namespace

TRichLayout::TRichLayout(const TRichDocument& Doc)
    : FDoc(Doc), FMeasured(std::make_unique<TMeasured>())
{
}

TRichLayout::~TRichLayout() = default;

void TRichLayout::SetCanvas(TCanvas* Canvas)
{
    FCanvas = Canvas;
    // Without a canvas the layout assumes 96 pixels per inch. Both values are at least 1, so
    // XToTwips and YToTwips never divide by zero.
    FDpiX = Canvas ? std::max(1, GetDeviceCaps(Canvas, LOGPIXELSX)) : 96;
    FDpiY = Canvas ? std::max(1, GetDeviceCaps(Canvas, LOGPIXELSY)) : 96;
    // Both font caches are dropped because fonts are built for this canvas's FDpiY.
    FFormatFonts.clear();
    FAdvances.clear();
    Invalidate();
}

void TRichLayout::SetWidth(int Value)
{
    if (Value == FWidth)
        return;
    FWidth = Value;
    // Without word wrap the lines laid out so far are kept as they are.
    if (FWordWrap)
        Invalidate();
}

void TRichLayout::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    Invalidate();
}

void TRichLayout::SetRightToLeft(bool Value)
{
    if (Value == FRightToLeft)
        return;
    FRightToLeft = Value;
    Invalidate();
}

void TRichLayout::Changed(const TRichChange& Change)
{
    const int Size = static_cast<int>(FParas.size());
    // A change whose range does not fit the current entries means they are out of step with the
    // document, so everything is laid out again.
    if (Change.FirstParagraph < 0 || Change.FirstParagraph + Change.OldCount > Size) {
        Invalidate();
        return;
    }
    // Tops, line numbering and list numbers depend on other paragraphs, so Update works them out
    // again.
    FTopsValid = false;
    FLinesValid = false;
    if (Change.OldCount == Change.NewCount) {
        // Same count: the entries stay in place and are only marked for LayOut.
        for (int I = 0; I < Change.NewCount; ++I)
            FParas[static_cast<std::size_t>(Change.FirstParagraph + I)].Valid = false;
        return;
    }
    const auto First = FParas.begin() + Change.FirstParagraph;
    // Otherwise the old entries are replaced by fresh ones that are not Valid, so the indices
    // after the change line up with the document's paragraphs again.
    FParas.erase(First, First + Change.OldCount);
    FParas.insert(FParas.begin() + Change.FirstParagraph, static_cast<std::size_t>(Change.NewCount),
                  TParaLines{});
    FTopsValid = false;
    FLinesValid = false;
}

void TRichLayout::Invalidate()
{
    FFormatFonts.clear();
    FAdvances.clear(); // fonts may have changed with the metrics mode
    // One fresh entry per paragraph of the document, none Valid, so the next Update lays out every
    // paragraph.
    FParas.assign(static_cast<std::size_t>(FDoc.ParagraphCount()), TParaLines{});
    FTopsValid = false;
    FLinesValid = false;
}

int TRichLayout::TwipsToX(int Twips) const
{
    // 1440 twips to the inch: at 96 dpi, 720 twips is 48 pixels.
    return MulDiv(Twips, FDpiX, 1440);
}

int TRichLayout::TwipsToY(int Twips) const
{
    return MulDiv(Twips, FDpiY, 1440);
}

int TRichLayout::XToTwips(int Pixels) const
{
    return MulDiv(Pixels, 1440, FDpiX);
}

int TRichLayout::YToTwips(int Pixels) const
{
    return MulDiv(Pixels, 1440, FDpiY);
}

std::size_t TRichLayout::TFontKeyHash::operator()(const TFontKey& K) const
{
    // The face's hash combined with the other key members placed at separate bit offsets; equal
    // keys always give equal hashes.
    return std::hash<std::string>()(K.Face) ^
           (static_cast<std::size_t>(K.Height) * 0x9E3779B1u +
            (static_cast<std::size_t>(K.Effects) << 8) + (static_cast<std::size_t>(K.Link) << 12) +
            (static_cast<std::size_t>(K.Charset) << 16) +
            (static_cast<std::size_t>(K.PitchAndFamily) << 24));
}

// The advances of a font's ASCII characters, asked for once per font; the font of a format is
// looked up once per format.
TRichLayout::TFontAdvances& TRichLayout::Advances(const TRichCharFormat& Format) const
{
    // The key holds exactly the format members RichFontRequest reads. Formats that differ only in
    // colour, protection, field or direction share one entry.
    TFontKey Key{Format.FaceName, Format.Height,  Format.Effects,
                 Format.Link,     Format.Charset, Format.PitchAndFamily};
    auto Known = FFormatFonts.find(Key);
    if (Known != FFormatFonts.end())
        return *Known->second;
    // Different keys can yield the same shared font instance. FAdvances is keyed by that instance,
    // so its ASCII table is built only once.
    auto Font = RichFont(Format, FDpiY);
    auto It = FAdvances.find(Font.get());
    if (It == FAdvances.end()) {
        TFontAdvances A;
        // The advances of the 128 ASCII codes are fetched up front; Measure fills in other
        // characters in Others when it first meets them.
        for (char32_t C = 0; C < 128; ++C)
            A.Ascii[C] = Font->CharAdvance(C);
        A.Ascent = Font->Metrics().tmAscent;
        A.Descent = Font->Metrics().tmDescent;
        A.Font = Font;
        It = FAdvances.emplace(Font.get(), std::move(A)).first;
    }
    // FFormatFonts holds pointers into FAdvances. std::unordered_map keeps its elements' addresses
    // across inserts, and the two maps are only ever cleared together.
    FFormatFonts.emplace(std::move(Key), &It->second);
    return It->second;
}

void TRichLayout::Measure(const TRichParagraph& P, TMeasured& M) const
{
    // M is reused between paragraphs; clearing its vectors keeps their capacity.
    M.Text.clear();
    M.Advance.clear();
    M.RunOf.clear();
    M.Beyond.clear();
    M.Ascent.clear();
    M.Descent.clear();
    for (std::size_t R = 0; R < P.Runs.size(); ++R) {
        const TRichRun& Run = P.Runs[R];
        TFontAdvances& A = Advances(Run.Format);
        const std::string& T = Run.Text;
        if (Run.Object) {
            // An object stands on the baseline at its goal size.
            const TSize Size = Run.Object->Size();
            // An object adds a single advance, its width in pixels (at least 1). Its height
            // becomes the run's ascent, so a tall object makes its whole line tall.
            M.Advance.push_back(std::max(1, TwipsToX(Size.cx)));
            M.RunOf.push_back(static_cast<int>(R));
            M.Text += T;
            M.Ascent.push_back(std::max(1, TwipsToY(Size.cy)));
            M.Beyond.push_back(false);
            M.Descent.push_back(A.Descent);
            continue;
        }
        // Text beyond ASCII takes the widths the font draws it with: a character may join
        // its neighbours or come from a fallback face.
        std::vector<int> Carets;
        // Any byte with its high bit set makes the run count as text beyond ASCII.
        const bool Beyond = std::any_of(T.begin(), T.end(), [](char C) { return C & 0x80; });
        M.Beyond.push_back(Beyond);
        // Invalid UTF-8 gets no shaped carets and is measured character by character below.
        if (Beyond && IsValidUtf8(T)) {
            const TTextContext Context =
                TextMayJoin(T) ? ContextAround(P, M.Text.size(), M.Text.size() + T.size())
                               : TTextContext{};
            // The carets are read at each character's first byte and at the next character's first
            // byte; their difference is the width the character is drawn with, joining included.
            Carets = A.Font->CaretPositions(T, 0, tcUtf8, &Context);
        }
        std::size_t I = 0;
        while (I < T.size()) {
            const auto B = static_cast<unsigned char>(T[I]);
            if (!Carets.empty()) {
                std::size_t Next = I;
                char32_t Code = 0;
                // A byte that does not decode counts as a character of one byte.
                if (!DecodeUtf8At(T, Next, Code))
                    Next = I + 1;
                for (std::size_t K = I; K + 1 < Next; ++K)
                    M.Advance.push_back(0);
                // A vertical tab ends the line and takes no room. A tab gets its width in LayOut,
                // from the place it stands.
                M.Advance.push_back(B == '\t' || B == '\v' ? 0 : Carets[Next] - Carets[I]);
                I = Next;
                continue;
            }
            if (B < 0x80) {
                M.Advance.push_back(B == '\t' || B == '\v' ? 0 : A.Ascii[B]);
                ++I;
                continue;
            }
            // A character of several bytes: its width on its last byte.
            std::size_t Next = I;
            char32_t Code = 0;
            // An undecodable byte is measured alone, as the character whose code is the byte's
            // value.
            if (!DecodeUtf8At(T, Next, Code)) {
                Next = I + 1;
                Code = B;
            }
            for (std::size_t K = I; K + 1 < Next; ++K)
                M.Advance.push_back(0);
            // Others caches the width per code. Formats sharing a font share this entry, since A
            // comes from FAdvances.
            auto Known = A.Others.find(Code);
            if (Known == A.Others.end())
                Known = A.Others.emplace(Code, A.Font->CharAdvance(Code)).first;
            M.Advance.push_back(Known->second);
            I = Next;
        }
        // Every byte of a text run maps to R.
        M.RunOf.insert(M.RunOf.end(), T.size(), static_cast<int>(R));
        M.Text += T;
        // A line is as tall as the tallest face it is drawn with, fallback faces included.
        const TFontInstance::TDrawnCell Cell =
            Beyond ? A.Font->DrawnCell(T) : TFontInstance::TDrawnCell{A.Ascent, A.Descent};
        M.Ascent.push_back(Cell.Ascent);
        M.Descent.push_back(Cell.Descent);
    }
}

void TRichLayout::LayOut(int Paragraph, TParaLines& Into) const
{
    const TRichParagraph& P = FDoc.Paragraph(Paragraph);
    const TRichParaFormat& F = P.Format;
    TMeasured& M = *FMeasured;
    Measure(P, M);
    const int Size = static_cast<int>(M.Text.size());
    // The first run's format, or the paragraph end's when there are no runs, gives the font of the
    // bullet or number.
    const TRichCharFormat& FirstFormat = P.Runs.empty() ? P.EndFormat : P.Runs.front().Format;

    // A bullet, or a list item's number, stands before the first line, which starts at the
    // hanging indent or after it.
    const std::string Mark = F.Bullet ? BulletMark(F) : Into.Number;
    int BulletWidth = 0;
    if (!Mark.empty()) {
        const auto Font = RichFont(FirstFormat, FDpiY);
        // The mark plus a blank is its room, so the text stands at least a space after the mark.
        BulletWidth = Font->TextExtent(Mark + " ").cx;
    }
    // A cell's text stands between its gaps and always wraps there.
    int Origin = 0;
    int Right = FWidth;
    Into.CellLeft = Into.CellRight = Into.OuterLeft = Into.OuterRight = 0;
    if (const TRichTableRow* Row = F.Table.Row.get()) {
        // The cell's span comes first. For a nested table, OuterLeft and OuterRight keep the outer
        // cell for hit tests, while CellLeft and CellRight narrow to the inner cell.
        CellSpan(*Row, F.Table.Cell, Into.CellLeft, Into.CellRight);
        Into.OuterLeft = Into.CellLeft;
        Into.OuterRight = Into.CellRight;
        int Gap = TwipsToX(Row->Gap);
        if (F.Table.Nested()) {
            NestedCellSpan(F.Table, F.Table.InnerCell, Into.CellLeft, Into.CellRight);
            // The nested gap is capped at a quarter of the inner cell's width, so a narrow cell
            // keeps room for its text: a 100-pixel cell with a 40-pixel gap uses 25.
            Gap = std::min(TwipsToX(F.Table.InnerRow->Gap), (Into.CellRight - Into.CellLeft) / 4);
        }
        Origin = Into.CellLeft + Gap;
        // Right stays at least one pixel past Origin, so a gap wider than the cell still leaves a
        // line.
        Right = std::max(Origin + 1, Into.CellRight - Gap);
    }
    Into.TextLeft = Origin;
    const int Start = Origin + std::max(0, TwipsToX(F.StartIndent));
    // With a mark, the first line starts at the hanging indent or after the mark, whichever is
    // further right, and never left of Origin. StartIndent 0, Offset 360 twips (24 pixels at 96
    // dpi) and a 30-pixel mark start it at 30.
    const int FirstLeft =
        !Mark.empty() ? std::max(Origin, Start + std::max(TwipsToX(F.Offset), BulletWidth)) : Start;
    // The other lines start at StartIndent + Offset from Origin, never left of it.
    const int OtherLeft = Origin + std::max(0, TwipsToX(F.StartIndent + F.Offset));
    const int RightEdge = Right - TwipsToX(F.RightIndent);
    // Table cells always wrap. Otherwise wrapping needs word wrap and a width above zero.
    const bool Wrap = F.Table.InTable() || (FWordWrap && FWidth > 0);

    std::vector<int> Stops;
    for (int T : F.Tabs)
        Stops.push_back(TwipsToX(T));
    // Past the last explicit stop, tabs stop every 720 twips: every 48 pixels at 96 dpi.
    const int DefaultStop = std::max(1, TwipsToX(720));
    // The first explicit stop right of X, else the next multiple of DefaultStop. A tab standing
    // exactly on a stop jumps to the next one, so a tab never has zero width: at X 48 it advances
    // 48, at X 50 it advances 46.
    auto TabAdvance = [&](int X) {
        for (int S : Stops)
            if (S > X)
                return S - X;
        return (X / DefaultStop + 1) * DefaultStop - X;
    };
    auto Advance = [&](int At, int X) {
        // A tab's width depends on X, which is why widths are always summed as X moves along the
        // line.
        return M.Text[At] == '\t' ? TabAdvance(X) : M.Advance[At];
    };
    // The width of a character: its bytes' advances.
    auto CharWidth = [&](int At, int N, int X) {
        int W = 0;
        for (int I = 0; I < N; ++I)
            W += Advance(At + I, X + W);
        return W;
    };

    // Where a line may break: by the Unicode rules (blanks, and between the words of scripts
    // written without them), and before and after an object.
    // (Only for a paragraph that may not fit one line.)
    std::optional<TLineBreaks> Breaks;
    if (Wrap) {
        // The sum leaves out tab widths, so any tab at all forces the break search.
        long long Whole = 0;
        for (int A : M.Advance)
            Whole += A;
        // A paragraph that fits the narrower of its two line widths needs no break search.
        if (M.Text.find('\t') != std::string::npos ||
            Whole > RightEdge - std::max(FirstLeft, OtherLeft))
            Breaks.emplace(M.Text);
    }

    Into.Lines.clear();
    // Line tops are relative to the paragraph's top and start below SpaceBefore.
    int Top = TwipsToY(F.SpaceBefore);
    int Pos = 0;
    // Each pass makes one line from Pos. The loop ends after the line that reaches the text's end.
    // A vertical tab at the very end is followed by one empty line, and an empty paragraph gets
    // one empty line.
    for (;;) {
        const bool First = Into.Lines.empty();
        const int Left = First ? FirstLeft : OtherLeft;
        const int Avail = RightEdge - Left;
        int End = Pos;
        int LastBreak = -1;
        bool Forced = false;
        int X = Left;
        while (End < Size) {
            const char C = M.Text[End];
            // A vertical tab belongs to the line it ends.
            if (C == '\v') {
                ++End;
                Forced = true;
                break;
            }
            // A line may break before and after an object.
            const bool Object = P.Runs[static_cast<std::size_t>(M.RunOf[End])].Object != nullptr;
            // Break points count only past Pos, so backing up to one never leaves the line empty.
            if (End > Pos && (Object || (Breaks && Breaks->At(static_cast<std::size_t>(End)))))
                LastBreak = End;
            const int N = static_cast<int>(CharLength(M.Text, static_cast<std::size_t>(End)));
            const int W = CharWidth(End, N, X);
            // Blanks never cause a wrap; they hang past the edge. The line always takes its first
            // character, however wide, so each pass moves on.
            if (Wrap && C != ' ' && End > Pos && X - Left + W > Avail) {
                // Back to the last break point; if there is none, the overflowing character starts
                // the next line, so a word longer than the line is split.
                if (LastBreak > Pos)
                    End = LastBreak;
                break;
            }
            X += W;
            End += N;
            // The place after an object is a break point as well.
            if (Object)
                LastBreak = End;
        }
        TRichLine Line;
        Line.Offset = Pos;
        Line.Length = End - Pos;
        // A line ended by a vertical tab is not the paragraph's last line, even at the text's end.
        Line.LastInParagraph = End >= Size && !Forced;
        // Positions left-aligned first; trailing blanks hang beyond the content.
        Line.X.resize(static_cast<std::size_t>(Line.Length) + 1);
        X = Left;
        int ContentEnd = Left;
        int Spaces = 0;
        // ContentEnd becomes the right edge of the last character that is not a blank, tab or
        // vertical tab.
        for (int I = Pos; I < End; ++I) {
            Line.X[static_cast<std::size_t>(I - Pos)] = X;
            X += Advance(I, X);
            const char C = M.Text[I];
            if (C != ' ' && C != '\t' && C != '\v')
                ContentEnd = X;
        }
        Line.X.back() = X;
        // The blanks where a line wraps are not drawn: they take no room, in either direction.
        Line.Shown = Line.Length;
        // Only on a wrapped line do the trailing blanks collapse: every position after the first
        // of them takes that blank's X. For "ab  " with X {0, 7, 14, 18, 22}, X becomes {0, 7, 14,
        // 14, 14} and Shown is 2.
        if (!Line.LastInParagraph && !Forced) {
            int Blanks = End;
            while (Blanks > Pos && M.Text[static_cast<std::size_t>(Blanks - 1)] == ' ')
                --Blanks;
            Line.Shown = Blanks - Pos;
            for (int I = Blanks + 1; I <= End; ++I)
                Line.X[static_cast<std::size_t>(I - Pos)] =
                    Line.X[static_cast<std::size_t>(Blanks - Pos)];
        }
        // Only blanks that stand before ContentEnd count as justification gaps; trailing blanks do
        // not.
        for (int I = Pos; I < End; ++I)
            if (M.Text[I] == ' ' && Line.X[static_cast<std::size_t>(I - Pos)] < ContentEnd)
                ++Spaces;
        const int Extra = RightEdge - ContentEnd;
        const bool Justified =
            F.Alignment == raJustify && Wrap && !Line.LastInParagraph && !Forced && Spaces > 0;
        // A right-to-left paragraph starts at the right: its sides change places. Its blanks
        // at the end stand at the left, inside the line.
        int Shift = 0;
        // A right-to-left line aligned to its start moves to the right edge by the line's full
        // width, hanging blanks included. raRight in such a paragraph means its end, the left, and
        // takes no shift.
        if (ReadsRightToLeft(P) &&
            (F.Alignment == raLeft || (F.Alignment == raJustify && !Justified)))
            Shift = RightEdge - Line.X.back();
        else if (F.Alignment == raRight && !ReadsRightToLeft(P))
            Shift = Extra;
        else if (F.Alignment == raCenter)
            Shift = Extra / 2;
        // A negative shift, from an overfull line, is not applied; the line stays at its left.
        if (Shift > 0)
            for (int& V : Line.X)
                V += Shift;
        // Extra is spread over the counted blanks, and the first Extra % Spaces of them get one
        // pixel more: 10 pixels over 3 blanks gives 4, 3 and 3. Each position after a blank moves
        // by everything given so far.
        if (Justified && Extra > 0) {
            int Given = 0, Seen = 0;
            for (int I = Pos; I < End; ++I) {
                Line.X[static_cast<std::size_t>(I - Pos)] += Given;
                if (M.Text[I] == ' ' && Seen < Spaces) {
                    Given += Extra / Spaces + (Seen < Extra % Spaces ? 1 : 0);
                    ++Seen;
                }
            }
            Line.X.back() += Given;
        }
        // Only a line with text beyond ASCII may need its reading order, or any line of a
        // right-to-left paragraph, whose blanks and punctuation take their places by it, or
        // a line with a run marked right to left.
        if (End > Pos &&
            (ReadsRightToLeft(P) ||
             std::any_of(M.Beyond.begin() + M.RunOf[Pos], M.Beyond.begin() + M.RunOf[End - 1] + 1,
                         [](bool B) { return B; }) ||
             std::any_of(P.Runs.begin() + M.RunOf[Pos], P.Runs.begin() + M.RunOf[End - 1] + 1,
                         [](const TRichRun& R) { return R.Format.Direction == rrdRightToLeft; })))
            SetDrawn(P, M, Line);
        // Height from the runs the line holds, or the format an empty line types with.
        int Ascent = 0, Descent = 0;
        // The tallest ascent and descent of the runs from the line's first byte to its last,
        // objects included.
        if (End > Pos) {
            for (int R = M.RunOf[Pos]; R <= M.RunOf[End - 1]; ++R) {
                Ascent = std::max(Ascent, M.Ascent[R]);
                Descent = std::max(Descent, M.Descent[R]);
            }
        } else {
            // An empty line takes the font of the last run, or of the end format when there are no
            // runs.
            const auto Font = RichFont(P.Runs.empty() ? P.EndFormat : P.Runs.back().Format, FDpiY);
            Ascent = Font->Metrics().tmAscent;
            Descent = Font->Metrics().tmDescent;
        }
        // The mark's font counts in the first line's height, even when the text's own font is
        // smaller.
        if (First && !Mark.empty()) {
            const auto Font = RichFont(FirstFormat, FDpiY);
            Ascent = std::max(Ascent, Font->Metrics().tmAscent);
            Descent = std::max(Descent, Font->Metrics().tmDescent);
        }
        const int Natural = Ascent + Descent;
        int Height = Natural;
        // For a natural height of 16: one and a half gives 24 and double gives 32. At least 240
        // twips gives 16 at 96 dpi. Multiple with LineSpacing 30 gives 16 * 30 / 20 = 24.
        switch (F.LineSpacingRule) {
        case rlsSingle:
            break;
        case rlsOneAndHalf:
            Height = Natural * 3 / 2;
            break;
        case rlsDouble:
            Height = Natural * 2;
            break;
        case rlsAtLeast:
            Height = std::max(Natural, TwipsToY(F.LineSpacing));
            break;
        case rlsExactly:
            Height = F.LineSpacing > 0 ? std::max(1, TwipsToY(F.LineSpacing)) : Natural;
            break;
        case rlsMultiple:
            Height = F.LineSpacing > 0 ? std::max(1, Natural * F.LineSpacing / 20) : Natural;
            break;
        }
        Line.Top = Top;
        Line.Height = Height;
        // When the spacing squeezes a line below its natural height, the baseline rises so the
        // descent stays inside the line: Height 12 with Descent 4 puts the baseline at 8.
        Line.Baseline = Height >= Natural ? Ascent : std::max(0, Height - Descent);
        Top += Height;
        Into.Lines.push_back(std::move(Line));
        Pos = End;
        if (Pos >= Size && !Forced)
            break;
    }
    // The paragraph's height adds SpaceAfter below its last line.
    Into.Height = Top + TwipsToY(F.SpaceAfter);
    Into.Valid = true;
}

void TRichLayout::Update()
{
    // A paragraph count out of step with the document means the entries no longer match, so
    // everything is laid out again.
    if (static_cast<int>(FParas.size()) != FDoc.ParagraphCount())
        Invalidate();
    if (!FLinesValid) {
        // An edit renumbers the items of a list after it: those are laid out again too.
        TRichListCounter Counter;
        for (std::size_t I = 0; I < FParas.size(); ++I) {
            const TRichListPlace& Place = FDoc.Paragraph(static_cast<int>(I)).Format.List;
            std::string Number = Place.InList() ? Counter.Next(Place) : std::string();
            if (FParas[I].Number != Number) {
                FParas[I].Number = std::move(Number);
                FParas[I].Valid = false;
            }
        }
        // Only paragraphs that are not Valid are laid out. Any of them changes heights, so tops
        // must be worked out again.
        for (std::size_t I = 0; I < FParas.size(); ++I)
            if (!FParas[I].Valid) {
                LayOut(static_cast<int>(I), FParas[I]);
                FTopsValid = false;
            }
        FLinesValid = true;
    }
    if (FTopsValid)
        return;
    // The bands, each with the height its own text needs; a cell merged with the rows below
    // it does not count in its first row.
    struct TBand {
        int First = 0;
        int Last = 0;
        int Height = 0;
        int Top = 0;
    };
    std::vector<TBand> Bands;
    const int Count = static_cast<int>(FParas.size());
    const int Pad = CellPadding();
    // A band is either one paragraph outside tables, or all consecutive paragraphs that hold the
    // same row.
    for (int I = 0; I < Count;) {
        TBand B;
        BandOf(I, B.First, B.Last);
        if (RowOf(I) == nullptr) {
            B.Height = FParas[static_cast<std::size_t>(I)].Height;
        } else {
            std::vector<int> CellHeight;
            int Spanning = 0; // the first line of a merged cell, for a row holding nothing else
            for (int K = B.First; K <= B.Last; ++K) {
                const TParaLines& P = FParas[static_cast<std::size_t>(K)];
                const int Cell = FDoc.Paragraph(K).Format.Table.Cell;
                // Paragraphs of a cell merged downward add nothing here. Spanning keeps the first
                // such line's bottom, so a row with nothing but merged cells still has a height.
                if (MergedDown(K)) {
                    if (Spanning == 0 && !P.Lines.empty())
                        Spanning = P.Lines.front().Top + P.Lines.front().Height;
                    continue;
                }
                // CellHeight grows to the highest cell index seen; each entry sums that cell's
                // stacked paragraphs.
                if (CellHeight.size() <= static_cast<std::size_t>(Cell))
                    CellHeight.resize(static_cast<std::size_t>(Cell) + 1, 0);
                int Height = P.Height;
                // A nested table counts as one block: its tallest inner cell plus padding. K then
                // skips to the block's last paragraph.
                if (InnerRowOf(K) != nullptr) {
                    const int End = NestedEnd(K);
                    Height = NestedHeight(K, End);
                    K = End;
                }
                CellHeight[static_cast<std::size_t>(Cell)] += Height;
            }
            const int Tallest = CellHeight.empty()
                                    ? Spanning
                                    : *std::max_element(CellHeight.begin(), CellHeight.end());
            // The tallest cell, with padding above and below.
            B.Height = Tallest + 2 * Pad;
        }
        Bands.push_back(B);
        I = B.Last + 1;
    }
    // A merged cell's text flows over its rows: the last of them grows only when the text needs
    // more than all of them give.
    for (std::size_t BI = 0; BI < Bands.size(); ++BI) {
        const TRichTableRow* Row = RowOf(Bands[BI].First);
        if (Row == nullptr)
            continue;
        for (std::size_t C = 0; C < Row->Cells.size(); ++C) {
            if (Row->Cells[C].Merge != rvmFirst)
                continue;
            // For each rvmFirst cell, End walks over the following bands whose row continues that
            // cell.
            std::size_t End = BI + 1;
            while (End < Bands.size() && Continues(Bands[End].First, static_cast<int>(C)))
                ++End;
            if (End == BI + 1)
                continue;
            // Only the first band's paragraphs count, because the text of a merged cell lives in
            // its first row.
            const int Needed =
                2 * Pad + CellStackHeight(Bands[BI].First, Bands[BI].Last, static_cast<int>(C));
            int Given = 0;
            for (std::size_t K = BI; K < End; ++K)
                Given += Bands[K].Height;
            // Only the last band of the merge grows, by the shortfall: text needing 100 over bands
            // of 30 and 40 adds 30 to the second.
            if (Needed > Given)
                Bands[End - 1].Height += Needed - Given;
        }
    }
    // Lines numbers every line of the document in order. Widest tracks the widest line end or cell
    // right edge.
    int Top = 0, Lines = 0, Widest = 0;
    for (TBand& B : Bands) {
        B.Top = Top;
        std::vector<int> CellBottom;
        // Records a paragraph's band, top and first line number. Line numbers come from the order
        // of calls, so paragraphs must be placed in document order, as both loops below do.
        const auto Place = [&](int K, int At) {
            TParaLines& P = FParas[static_cast<std::size_t>(K)];
            P.BandTop = Top;
            P.BandHeight = B.Height;
            P.Top = At;
            if (RowOf(K) != nullptr)
                Widest = std::max(Widest, P.CellRight + 1);
            P.FirstLine = Lines;
            Lines += static_cast<int>(P.Lines.size());
            for (const TRichLine& L : P.Lines)
                Widest = std::max(Widest, L.Right());
        };
        for (int K = B.First; K <= B.Last; ++K) {
            if (RowOf(K) == nullptr) {
                Place(K, Top);
                continue;
            }
            // Each cell's paragraphs stack from the row's top; a nested row's cells stand side
            // by side in the band it takes there, each cell's paragraphs stacking in it.
            const auto Cell = static_cast<std::size_t>(FDoc.Paragraph(K).Format.Table.Cell);
            // Each cell's paragraphs stack from the band's top plus padding, and CellBottom grows
            // as they are placed.
            if (CellBottom.size() <= Cell)
                CellBottom.resize(Cell + 1, Top + Pad);
            if (InnerRowOf(K) == nullptr) {
                Place(K, CellBottom[Cell]);
                CellBottom[Cell] += FParas[static_cast<std::size_t>(K)].Height;
                continue;
            }
            const int End = NestedEnd(K);
            const int InnerTop = CellBottom[Cell];
            const int InnerHeight = NestedHeight(K, End);
            std::vector<int> InnerBottom;
            // The inner cells stand side by side, each stacking from the nested block's top plus
            // padding. The outer cell then moves down by the block's whole height.
            for (int J = K; J <= End; ++J) {
                TParaLines& P = FParas[static_cast<std::size_t>(J)];
                const auto Inner =
                    static_cast<std::size_t>(FDoc.Paragraph(J).Format.Table.InnerCell);
                if (InnerBottom.size() <= Inner)
                    InnerBottom.resize(Inner + 1, InnerTop + Pad);
                P.InnerTop = InnerTop;
                P.InnerHeight = InnerHeight;
                Place(J, InnerBottom[Inner]);
                InnerBottom[Inner] += P.Height;
            }
            CellBottom[Cell] += InnerHeight;
            K = End;
        }
        Top += B.Height;
    }
    // The bands a merged cell joins go together: drawn, printed and hit as one.
    for (std::size_t BI = 0; BI < Bands.size();) {
        std::size_t End = BI + 1;
        while (End < Bands.size() && JoinsAbove(Bands[End].First))
            ++End;
        for (std::size_t K = BI; K < End; ++K)
            for (int P = Bands[K].First; P <= Bands[K].Last; ++P) {
                FParas[static_cast<std::size_t>(P)].GroupFirst = Bands[BI].First;
                FParas[static_cast<std::size_t>(P)].GroupLast = Bands[End - 1].Last;
            }
        BI = End;
    }
    // Top is now the bottom of the last band, which is the document's height.
    FHeight = Top;
    FLineCount = Lines;
    FContentWidth = Widest;
    FTopsValid = true;
}

// Whether paragraph K is in a cell merged with the row below it.
bool TRichLayout::MergedDown(int K) const
{
    // Only a paragraph in an rvmFirst cell counts, and only when the next band continues the same
    // cell index. A row at the document's end merges with nothing.
    const TRichTablePlace& Place = FDoc.Paragraph(K).Format.Table;
    if (!Place.InTable() || Place.Cell >= static_cast<int>(Place.Row->Cells.size()) ||
        Place.Row->Cells[static_cast<std::size_t>(Place.Cell)].Merge != rvmFirst)
        return false;
    int First = 0, Last = 0;
    BandOf(K, First, Last);
    return Last + 1 < FDoc.ParagraphCount() && Continues(Last + 1, Place.Cell);
}

// Whether cell Cell of the row of paragraph K is merged into the cell above it.
bool TRichLayout::Continues(int K, int Cell) const
{
    const TRichTableRow* Row = RowOf(K);
    return Row != nullptr && Cell >= 0 && Cell < static_cast<int>(Row->Cells.size()) &&
           Row->Cells[static_cast<std::size_t>(Cell)].Merge == rvmContinued;
}

// Whether the row of paragraph K has a cell merged into the row above it.
bool TRichLayout::JoinsAbove(int K) const
{
    const TRichTableRow* Row = RowOf(K);
    // A continued cell joins something only when a table row stands directly before it.
    if (Row == nullptr || K == 0 || RowOf(K - 1) == nullptr)
        return false;
    for (std::size_t C = 0; C < Row->Cells.size(); ++C)
        if (Row->Cells[C].Merge == rvmContinued)
            return true;
    return false;
}

int TRichLayout::Height()
{
    Update();
    return FHeight;
}

int TRichLayout::ContentWidth()
{
    Update();
    return FContentWidth;
}

int TRichLayout::LineCount()
{
    Update();
    return FLineCount;
}

int TRichLayout::ParagraphOfLine(int Index)
{
    Update();
    // Clamped, so an index past the end gives the last line's paragraph. FirstLine rises with the
    // paragraph index, and LayOut gives each paragraph at least one line.
    Index = std::clamp(Index, 0, FLineCount - 1);
    auto It = std::upper_bound(FParas.begin(), FParas.end(), Index,
                               [](int I, const TParaLines& P) { return I < P.FirstLine; });
    // upper_bound finds the first paragraph starting after Index; the one before it holds the
    // line.
    return static_cast<int>(It - FParas.begin()) - 1;
}

const TRichLine& TRichLayout::Line(int Index)
{
    const int P = ParagraphOfLine(Index);
    const TParaLines& Para = FParas[static_cast<std::size_t>(P)];
    // The index is clamped the same way as in ParagraphOfLine, so an index out of range gives the
    // first or last line.
    return Para
        .Lines[static_cast<std::size_t>(std::clamp(Index, 0, FLineCount - 1) - Para.FirstLine)];
}

int TRichLayout::LineStart(int Index)
{
    const int P = ParagraphOfLine(Index);
    return FDoc.ParagraphStart(P) + Line(Index).Offset;
}

int TRichLayout::LineTop(int Index)
{
    const int P = ParagraphOfLine(Index);
    return FParas[static_cast<std::size_t>(P)].Top + Line(Index).Top;
}

int TRichLayout::ParagraphOfPos(int Pos, int& Offset) const
{
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    Offset = Place.Offset;
    return Place.Paragraph;
}

int TRichLayout::LineFromChar(int Pos)
{
    Update();
    int Offset = 0;
    const int P = ParagraphOfPos(Pos, Offset);
    const TParaLines& Para = FParas[static_cast<std::size_t>(P)];
    // The last line whose offset is at or before the position's, so a position at a wrap point
    // belongs to the line it starts.
    int L = 0;
    while (L + 1 < static_cast<int>(Para.Lines.size()) &&
           Para.Lines[static_cast<std::size_t>(L + 1)].Offset <= Offset)
        ++L;
    return Para.FirstLine + L;
}

const TRichTableRow* TRichLayout::RowOf(int Paragraph) const
{
    return FDoc.Paragraph(Paragraph).Format.Table.Row.get();
}

void TRichLayout::BandOf(int Paragraph, int& First, int& Last) const
{
    First = Last = Paragraph;
    const TRichTableRow* Row = RowOf(Paragraph);
    if (Row == nullptr)
        return;
    // Rows are compared by pointer: paragraphs share a band only when they hold the same row
    // object.
    while (First > 0 && RowOf(First - 1) == Row)
        --First;
    while (Last + 1 < FDoc.ParagraphCount() && RowOf(Last + 1) == Row)
        ++Last;
}

void TRichLayout::CellSpan(const TRichTableRow& Row, int Cell, int& Left, int& Right) const
{
    int RowLeft = TwipsToX(Row.Left);
    const int RowWidth = TwipsToX(Row.Width());
    // Centring and right alignment act only when the layout is wider than the row. A width of 600
    // with a centred 400-pixel row and Left 0 gives RowLeft 100. A negative result is then pulled
    // back to 0.
    if (FWidth > RowWidth && Row.Alignment == raCenter)
        RowLeft += (FWidth - RowWidth) / 2;
    else if (FWidth > RowWidth && Row.Alignment == raRight)
        RowLeft = std::max(RowLeft, FWidth - RowWidth);
    RowLeft = std::max(0, RowLeft);
    // The cell index is clamped to the row. An empty row gives a single cell of 1440 twips, one
    // inch.
    const int Index = std::clamp(Cell, 0, std::max(0, static_cast<int>(Row.Cells.size()) - 1));
    Left = RowLeft + TwipsToX(Row.CellLeft(Index));
    Right =
        RowLeft + (Row.Cells.empty() ? TwipsToX(1440)
                                     : TwipsToX(Row.Cells[static_cast<std::size_t>(Index)].Right));
}

int TRichLayout::CellPadding() const
{
    // 30 twips, at least one pixel: 2 at 96 dpi.
    return std::max(1, TwipsToY(30));
}

const TRichTableRow* TRichLayout::InnerRowOf(int Paragraph) const
{
    const TRichTablePlace& Place = FDoc.Paragraph(Paragraph).Format.Table;
    return Place.Nested() ? Place.InnerRow.get() : nullptr;
}

int TRichLayout::NestedEnd(int K) const
{
    const TRichTablePlace& A = FDoc.Paragraph(K).Format.Table;
    int End = K;
    while (End + 1 < FDoc.ParagraphCount()) {
        const TRichTablePlace& B = FDoc.Paragraph(End + 1).Format.Table;
        // The block is the run of consecutive nested paragraphs with the same outer row, outer
        // cell and inner row pointer.
        if (B.Row != A.Row || B.Cell != A.Cell || B.InnerRow != A.InnerRow || !B.Nested())
            break;
        ++End;
    }
    return End;
}

int TRichLayout::NestedHeight(int First, int Last) const
{
    std::vector<int> CellHeight;
    for (int K = First; K <= Last; ++K) {
        const auto Inner = static_cast<std::size_t>(FDoc.Paragraph(K).Format.Table.InnerCell);
        if (CellHeight.size() <= Inner)
            CellHeight.resize(Inner + 1, 0);
        CellHeight[Inner] += FParas[static_cast<std::size_t>(K)].Height;
    }
    // Worked out like a band: the tallest inner cell, plus padding twice.
    return 2 * CellPadding() + *std::max_element(CellHeight.begin(), CellHeight.end());
}

int TRichLayout::CellStackHeight(int First, int Last, int Cell) const
{
    int Height = 0;
    for (int K = First; K <= Last; ++K) {
        if (FDoc.Paragraph(K).Format.Table.Cell != Cell)
            continue;
        // A nested block counts once, as its whole height, and K skips past it.
        if (InnerRowOf(K) != nullptr) {
            const int End = NestedEnd(K);
            Height += NestedHeight(K, End);
            K = End;
        } else {
            Height += FParas[static_cast<std::size_t>(K)].Height;
        }
    }
    return Height;
}

// A nested row stands in the outer cell's text as a row in the layout does, aligned in it; a
// row wider than that text (writers give one as wide as the page) is shrunk to it, so that its
// cells stay inside the outer cell.
void TRichLayout::NestedCellSpan(const TRichTablePlace& Place, int Cell, int& Left,
                                 int& Right) const
{
    int OuterLeft = 0, OuterRight = 0;
    CellSpan(*Place.Row, Place.Cell, OuterLeft, OuterRight);
    const int Gap = TwipsToX(Place.Row->Gap);
    // The box is the outer cell less its gap on each side, the gap capped at a quarter of the
    // cell's width.
    const int BoxLeft = OuterLeft + std::min(Gap, (OuterRight - OuterLeft) / 4);
    const int Box = std::max(1, OuterRight - (BoxLeft - OuterLeft) - BoxLeft);
    const TRichTableRow& Row = *Place.InnerRow;
    const int RowLeft = std::max(0, Row.Left);
    const int Whole = RowLeft + (Row.Cells.empty() ? 1440 : Row.Width());
    const int Natural = TwipsToX(Whole);
    // A row that fits is converted at the screen's resolution. A row too wide is scaled so that
    // Whole maps to Box: in a 200-pixel box, 2160 twips of a 4320-twip row fall at 100.
    const auto X = [&](int Twips) {
        return Natural <= Box
                   ? TwipsToX(Twips)
                   : static_cast<int>(static_cast<long long>(Twips) * Box / std::max(1, Whole));
    };
    // Alignment shifts only a row narrower than the box.
    int Shift = 0;
    if (Natural < Box && Row.Alignment == raCenter)
        Shift = (Box - Natural) / 2;
    else if (Natural < Box && Row.Alignment == raRight)
        Shift = Box - Natural;
    if (Row.Cells.empty()) {
        Left = BoxLeft + Shift + X(RowLeft);
        Right = BoxLeft + Shift + X(Whole);
        return;
    }
    const int Index = std::clamp(Cell, 0, static_cast<int>(Row.Cells.size()) - 1);
    Left = BoxLeft + Shift + X(RowLeft + Row.CellLeft(Index));
    Right = BoxLeft + Shift + X(RowLeft + Row.Cells[static_cast<std::size_t>(Index)].Right);
}

int TRichLayout::ParagraphFromY(int Y)
{
    return ParagraphAt(TPoint{0, Y});
}

int TRichLayout::ParagraphAt(TPoint P)
{
    Update();
    // The last paragraph whose band top is at or above Y; a Y above the first band gives 0.
    auto It = std::upper_bound(FParas.begin(), FParas.end(), P.Y,
                               [](int V, const TParaLines& L) { return V < L.BandTop; });
    const int Found = std::max(0, static_cast<int>(It - FParas.begin()) - 1);
    if (RowOf(Found) == nullptr)
        return Found;
    int First = 0, Last = 0;
    BandOf(Found, First, Last);
    // The cell under P.X, else the nearest one; in it, the paragraph at P.Y. (Nested: of the
    // nested row's cells.)
    const auto NearestCell = [&](int From, int To, bool Nested) {
        // Distance is 0 inside a span, otherwise the distance to the nearer edge. Only a strictly
        // smaller distance replaces the current choice, so among equal ones the first wins.
        int Near = -1, Distance = 0;
        for (int K = From; K <= To; ++K) {
            const TParaLines& L = FParas[static_cast<std::size_t>(K)];
            const int Left = Nested ? L.CellLeft : L.OuterLeft;
            const int Right = Nested ? L.CellRight : L.OuterRight;
            const int D = P.X < Left ? Left - P.X : P.X >= Right ? P.X - Right + 1 : 0;
            if (Near < 0 || D < Distance) {
                const TRichTablePlace& Place = FDoc.Paragraph(K).Format.Table;
                Near = Nested ? Place.InnerCell : Place.Cell;
                Distance = D;
            }
        }
        return Near;
    };
    // NearestCell returns a cell index, not a paragraph; the paragraph is chosen below.
    const int Cell = NearestCell(First, Last, false);
    // A cell merged into the one above it is that cell: its text is the first one's.
    if (Continues(First, Cell)) {
        // Walks up band by band while the cell is continued. The rows above are searched only when
        // the cell is rvmFirst in the row reached.
        int Above = First, AboveLast = Last;
        while (Continues(Above, Cell) && Above > 0 && RowOf(Above - 1) != nullptr)
            BandOf(Above - 1, Above, AboveLast);
        const TRichTableRow& Row = *RowOf(Above);
        if (Cell < static_cast<int>(Row.Cells.size()) &&
            Row.Cells[static_cast<std::size_t>(Cell)].Merge == rvmFirst) {
            First = Above;
            Last = AboveLast;
        }
    }
    int Best = -1;
    for (int K = First; K <= Last; ++K) {
        if (FDoc.Paragraph(K).Format.Table.Cell != Cell)
            continue;
        int End = K;
        if (InnerRowOf(K) != nullptr) {
            // In a nested row: its cell under (or nearest to) P.X, in it the paragraph at P.Y.
            End = NestedEnd(K);
            const TParaLines& Band = FParas[static_cast<std::size_t>(K)];
            // Inside the nested block's rows, the inner cell is chosen and its paragraph is
            // returned at once. Outside them, the block counts as the outer cell's paragraphs.
            if (P.Y >= Band.InnerTop && P.Y < Band.InnerTop + Band.InnerHeight) {
                const int Inner = NearestCell(K, End, true);
                Best = -1;
                for (int J = K; J <= End; ++J)
                    if (FDoc.Paragraph(J).Format.Table.InnerCell == Inner &&
                        (Best < 0 || FParas[static_cast<std::size_t>(J)].Top <= P.Y))
                        Best = J;
                return Best;
            }
        }
        // The last of the cell's paragraphs whose top is at or above Y, else the cell's first one.
        for (int J = K; J <= End; ++J)
            if (Best < 0 || FParas[static_cast<std::size_t>(J)].Top <= P.Y)
                Best = J;
        K = End;
    }
    return Best;
}

int TRichLayout::LineFromY(int Y)
{
    return LineFromPoint(TPoint{0, Y});
}

int TRichLayout::LineFromPoint(TPoint Point)
{
    const int Y = Point.Y;
    const int P = ParagraphAt(Point);
    const TParaLines& Para = FParas[static_cast<std::size_t>(P)];
    // Y relative to the paragraph's own top, which is what its lines' tops are measured from.
    const int Within = Y - Para.Top;
    int L = 0;
    while (L + 1 < static_cast<int>(Para.Lines.size()) &&
           Para.Lines[static_cast<std::size_t>(L + 1)].Top <= Within)
        ++L;
    return Para.FirstLine + L;
}

// The line's embedding levels (FriBidi, over the whole line whatever runs hold it) cut it into
// pieces of one run and one level; the pieces stand in the visual order of their levels, each
// drawn as one text whose characters the font engine puts in its reading order.
void TRichLayout::SetDrawn(const TRichParagraph& P, const TMeasured& M, TRichLine& Line) const
{
    Line.Pieces.clear();
    Line.Drawn.clear();
    const std::string Text =
        M.Text.substr(static_cast<std::size_t>(Line.Offset), static_cast<std::size_t>(Line.Length));
    const bool RightToLeft = ReadsRightToLeft(P);
    const auto WayOf = [&](const TRichRun& R) {
        return R.Format.Direction == rrdNone                           ? rwNone
               : (R.Format.Direction == rrdRightToLeft) == RightToLeft ? rwSame
                                                                       : rwOther;
    };
    const bool Against = std::any_of(P.Runs.begin(), P.Runs.end(),
                                     [&](const TRichRun& R) { return WayOf(R) == rwOther; });
    // A left-to-right line with no run against the paragraph and no character that may reorder
    // keeps no drawn stops. Callers then go by X alone.
    if (!RightToLeft && !Against && !TextMayReorder(Text))
        return;
    // The characters, with their first bytes.
    std::u32string Codes;
    std::vector<int> Starts;
    for (std::size_t I = 0; I < Text.size();) {
        Starts.push_back(static_cast<int>(I));
        char32_t Code = 0;
        // A byte that does not decode becomes a character of its own value.
        if (!DecodeUtf8At(Text, I, Code))
            Code = static_cast<unsigned char>(Text[I++]);
        Codes += Code;
    }
    const auto RunAt = [&](int At) { return M.RunOf[static_cast<std::size_t>(Line.Offset + At)]; };
    std::vector<TRunWay> Ways;
    if (Against)
        for (int At : Starts)
            Ways.push_back(WayOf(P.Runs[static_cast<std::size_t>(RunAt(At))]));
    const std::vector<std::uint8_t> Levels =
        Against ? EmbeddedLevels(Codes, Ways, RightToLeft) : BidiLevels(Codes, RightToLeft);
    const auto Alone = [&](int At) {
        const char C = Text[static_cast<std::size_t>(At)];
        return C == '\t' || C == '\v' || P.Runs[static_cast<std::size_t>(RunAt(At))].Object;
    };
    std::vector<TRichPiece> Logical;
    std::vector<std::uint8_t> PieceLevels;
    for (std::size_t C = 0; C < Codes.size(); ++C) {
        const int At = Starts[C];
        // A piece ends wherever the run or the level changes. Tabs, vertical tabs and objects each
        // form a piece of their own.
        if (C == 0 || Alone(At) || Alone(Starts[C - 1]) || RunAt(At) != RunAt(Starts[C - 1]) ||
            Levels[C] != PieceLevels.back()) {
            Logical.push_back(TRichPiece{At, At, 0, Levels[C] % 2 != 0});
            PieceLevels.push_back(Levels[C]);
        }
        // To always runs to the next character's first byte, or to the line's end for the last
        // character.
        Logical.back().To = C + 1 < Codes.size() ? Starts[C + 1] : Line.Length;
    }
    const auto XOf = [&](int At) { return Line.X[static_cast<std::size_t>(At)]; };
    // Pieces are laid left to right from the line's left in visual order. Each is as wide as its
    // span in X, so the pieces fill exactly the room the line was laid out with.
    int X = Line.Left();
    for (std::size_t V : VisualOrder(PieceLevels)) {
        Logical[V].X = X;
        X += XOf(Logical[V].To) - XOf(Logical[V].From);
    }
    Line.Drawn.resize(Line.X.size());
    for (std::size_t K = 0; K < Logical.size(); ++K) {
        const TRichPiece& Piece = Logical[K];
        const bool Odd = PieceLevels[K] % 2 != 0;
        const int Width = XOf(Piece.To) - XOf(Piece.From);
        std::vector<TCaretStop> Stops;
        if (!Alone(Piece.From)) {
            const std::string T = Text.substr(static_cast<std::size_t>(Piece.From),
                                              static_cast<std::size_t>(Piece.To - Piece.From));
            const auto& Font =
                Advances(P.Runs[static_cast<std::size_t>(RunAt(Piece.From))].Format).Font;
            std::vector<std::size_t> Offsets;
            // Decode gives each character's byte offset in T. Steps is each character's width
            // taken from X, so the drawn stops keep the laid-out widths.
            Font->Decode(T, &Offsets);
            std::vector<int> Steps;
            for (std::size_t C = 0; C < Offsets.size(); ++C)
                Steps.push_back(
                    XOf(Piece.From +
                        static_cast<int>(C + 1 < Offsets.size() ? Offsets[C + 1] : T.size())) -
                    XOf(Piece.From + static_cast<int>(Offsets[C])));
            TTextContext Reading;
            Reading.RightToLeft = Odd;
            Stops = Font->DrawnCaretStops(T, Steps, tcAuto, &Reading);
        } else {
            // A piece that stands alone puts every byte's stop on the side its reading starts from
            // and the end stop on the other side; an odd level starts on the right.
            Stops.assign(static_cast<std::size_t>(Piece.To - Piece.From),
                         TCaretStop{Odd ? Width : 0, Odd});
            Stops.push_back(TCaretStop{Odd ? 0 : Width, Odd});
        }
        for (int B = Piece.From; B < Piece.To; ++B)
            Line.Drawn[static_cast<std::size_t>(B)] = TCaretStop{
                Piece.X + Stops[static_cast<std::size_t>(B - Piece.From)].X,
                Stops[static_cast<std::size_t>(B - Piece.From)].RightToLeft, PieceLevels[K]};
        // The line's end stop comes from the piece that holds the line's last byte.
        if (Piece.To == Line.Length)
            Line.Drawn.back() =
                TCaretStop{Piece.X + Stops.back().X, Stops.back().RightToLeft, PieceLevels[K]};
    }
    // When nothing turned out to read right to left, the stops are dropped and the line is drawn
    // plainly.
    if (!RightToLeft && !Against &&
        std::none_of(Line.Drawn.begin(), Line.Drawn.end(),
                     [](TCaretStop S) { return S.RightToLeft; })) {
        Line.Drawn.clear();
        return;
    }
    // Sorted by X, the pieces are in the order they stand, left to right.
    Line.Pieces = Logical;
    std::sort(Line.Pieces.begin(), Line.Pieces.end(),
              [](const TRichPiece& A, const TRichPiece& B) { return A.X < B.X; });
}

// The pieces where they stand: back colours and the selection's marks first, then each piece's
// text beside the marks in its colour and over them in the selection's.
void TRichLayout::DrawPieces(TCanvas* Canvas, int Paragraph, const TRichLine& Line, TPoint Origin,
                             const TRichPaintOptions& Options) const
{
    const TRichParagraph& P = FDoc.Paragraph(Paragraph);
    const int LineStart = FDoc.ParagraphStart(Paragraph) + Line.Offset;
    const int Bottom = Origin.Y + Line.Height;
    const int Baseline = Origin.Y + Line.Baseline;
    // The run of each piece, and the piece's bytes from the run's start.
    std::vector<std::size_t> RunStarts;
    int Start = 0;
    for (const TRichRun& Run : P.Runs) {
        RunStarts.push_back(static_cast<std::size_t>(Start));
        Start += static_cast<int>(Run.Text.size());
    }
    const auto RunOf = [&](int At) {
        const auto It = std::upper_bound(RunStarts.begin(), RunStarts.end(),
                                         static_cast<std::size_t>(Line.Offset + At));
        return static_cast<std::size_t>(It - RunStarts.begin()) - 1;
    };
    const TDrawnLine Drawn = DrawnLine(Paragraph, Line);
    const auto Within = [&](int Pos) {
        return static_cast<std::size_t>(std::clamp(Pos - LineStart, 0, Line.Length));
    };
    auto Fill = [&](int X1, int X2, TColor Color) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Color);
        Canvas->FillRect(TRect{Origin.X + X1, Origin.Y, Origin.X + X2, Bottom});
    };
    // Back colours come first, for each piece of a text run that has its own.
    for (const TRichPiece& Piece : Line.Pieces) {
        const TRichRun& Run = P.Runs[RunOf(Piece.From)];
        if (!Run.Object && !Run.Format.AutoBackColor)
            Fill(Piece.X,
                 Piece.X + Line.X[static_cast<std::size_t>(Piece.To)] -
                     Line.X[static_cast<std::size_t>(Piece.From)],
                 Run.Format.BackColor);
    }
    std::vector<std::pair<int, int>> Marks;
    // The marks are the selection's spans on screen, from the selection clamped to this line.
    if (Options.SelEnd > Options.SelStart)
        Marks = Drawn.Marks(Within(Options.SelStart), Within(Options.SelEnd));
    for (const auto& [Left, Right] : Marks)
        Fill(Left, Right, Options.HighlightColor);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetBkMode(TRANSPARENT);
    for (const TRichPiece& Piece : Line.Pieces) {
        const std::size_t R = RunOf(Piece.From);
        const TRichRun& Run = P.Runs[R];
        const int Width = Line.X[static_cast<std::size_t>(Piece.To)] -
                          Line.X[static_cast<std::size_t>(Piece.From)];
        if (Run.Object) {
            const int Height = std::max(1, TwipsToY(Run.Object->Size().cy));
            DrawObject(Canvas, *Run.Object, Origin.X + Piece.X, Width, Height, Baseline,
                       LineStart + Piece.From >= Options.SelStart &&
                           LineStart + Piece.From < Options.SelEnd,
                       Options.HighlightColor);
            continue;
        }
        // A tab or vertical tab piece draws no text; any fill for it was made above.
        const char First =
            Run.Text[static_cast<std::size_t>(Line.Offset + Piece.From) - RunStarts[R]];
        if (First == '\t' || First == '\v')
            continue;
        const std::string Text =
            Run.Text.substr(static_cast<std::size_t>(Line.Offset + Piece.From) - RunStarts[R],
                            static_cast<std::size_t>(Piece.To - Piece.From));
        std::vector<int> Dx(Text.size());
        for (int I = Piece.From; I < Piece.To; ++I)
            Dx[static_cast<std::size_t>(I - Piece.From)] =
                Line.X[static_cast<std::size_t>(I + 1)] - Line.X[static_cast<std::size_t>(I)];
        TTextContext Context =
            TextMayJoin(Text) ? ContextAround(P, static_cast<std::size_t>(Line.Offset + Piece.From),
                                              static_cast<std::size_t>(Line.Offset + Piece.To))
                              : TTextContext{};
        // The piece's reading direction goes with its text, so the font engine puts its characters
        // in that order.
        Context.RightToLeft = Piece.RightToLeft;
        SelectRichFont(Canvas, Run.Format, FDpiY);
        const int X = Origin.X + Piece.X;
        // The text is drawn first in its own colour with the marks clipped out. Then it is drawn
        // again over each mark, clipped to it, in the highlight text colour.
        int Saved = Canvas->SaveDC();
        for (const auto& [Left, Right] : Marks)
            Canvas->ExcludeClipRect(Origin.X + Left, Origin.Y, Origin.X + Right, Bottom);
        // A link with automatic colour takes LinkColor; a link with a colour of its own keeps that
        // colour.
        Canvas->SetTextColor(Run.Format.Link && Run.Format.AutoColor ? Options.LinkColor
                             : Run.Format.AutoColor                  ? Options.TextColor
                                                                     : Run.Format.Color);
        Canvas->ExtTextOut(X, Baseline, 0, nullptr, Text, Dx.data(), &Context);
        Canvas->RestoreDC(Saved);
        Canvas->SetTextColor(Options.HighlightTextColor);
        for (const auto& [Left, Right] : Marks) {
            // Marks that do not overlap the piece are skipped.
            if (Origin.X + Right <= X || Origin.X + Left >= X + Width)
                continue;
            Saved = Canvas->SaveDC();
            Canvas->IntersectClipRect(Origin.X + Left, Origin.Y, Origin.X + Right, Bottom);
            Canvas->ExtTextOut(X, Baseline, 0, nullptr, Text, Dx.data(), &Context);
            Canvas->RestoreDC(Saved);
        }
    }
}

TDrawnLine TRichLayout::DrawnLine(int Paragraph, const TRichLine& Line) const
{
    // Each byte's width comes from X. Together with the drawn stops, these widths feed
    // MakeDrawnLine.
    std::vector<int> Widths(static_cast<std::size_t>(Line.Length));
    for (std::size_t I = 0; I < Widths.size(); ++I)
        Widths[I] = Line.X[I + 1] - Line.X[I];
    TDrawnLine Drawn = MakeDrawnLine(
        FDoc.Paragraph(Paragraph).Text().substr(static_cast<std::size_t>(Line.Offset),
                                                static_cast<std::size_t>(Line.Length)),
        Line.Drawn, Widths, ReadsRightToLeft(FDoc.Paragraph(Paragraph)));
    // The caret may stand at a line's end only on the paragraph's last line or on an empty line;
    // elsewhere that end is the next line's start.
    Drawn.EndTakesCaret = Line.LastInParagraph || Line.Length == 0;
    return Drawn;
}

int TRichLayout::DrawnStep(int Pos, bool Right)
{
    const int Index = LineFromChar(Pos);
    const TRichLine& L = Line(Index);
    // -1 tells the caller the line has no drawn stops, so it must step by logical positions.
    if (L.Drawn.empty())
        return -1;
    const int Start = LineStart(Index);
    const int Para = ParagraphOfLine(Index);
    const TDrawnLine Drawn = DrawnLine(Para, L);
    const std::size_t At = Drawn.Step(static_cast<std::size_t>(Pos - Start), Right);
    if (At != std::string::npos)
        return Start + static_cast<int>(At);
    // Past the line's edge: on to the next line where the line reads on (the right in
    // left-to-right text), else back to the line before.
    if (Right != ReadsRightToLeft(FDoc.Paragraph(Para)))
        return Index + 1 < LineCount() ? LineStart(Index + 1) : Pos;
    // Stepping back from the document's first line stays where it is.
    if (Index == 0)
        return Pos;
    if (L.Offset == 0)
        return Start - 1; // the end of the paragraph before
    const std::string Text = FDoc.Paragraph(Para).Text();
    // Otherwise it moves to the first byte of the character that ends the line before.
    int Before = L.Offset - 1;
    while (Before > 0 && IsUtf8Continuation(Text[static_cast<std::size_t>(Before)]))
        --Before;
    return FDoc.ParagraphStart(Para) + Before;
}

TPoint TRichLayout::PosFromChar(int Pos)
{
    const int Index = LineFromChar(Pos);
    const int P = ParagraphOfLine(Index);
    const TRichLine& L = Line(Index);
    int Offset = 0;
    ParagraphOfPos(Pos, Offset);
    const auto I = static_cast<std::size_t>(std::clamp(Offset - L.Offset, 0, L.Length));
    // X comes from the drawn stops when the line has them; Y is the line's top.
    return TPoint{L.Drawn.empty() ? L.X[I] : DrawnLine(P, L).Stops[I].X,
                  FParas[static_cast<std::size_t>(P)].Top + L.Top};
}

int TRichLayout::CharFromPos(TPoint P)
{
    const int Index = LineFromPoint(P);
    const int Para = ParagraphOfLine(Index);
    const TRichLine& L = Line(Index);
    const std::string Text = FDoc.Paragraph(Para).Text();
    if (L.Offset + L.Length > static_cast<int>(Text.size()))
        return FDoc.ParagraphStart(Para); // laid out for an older text
    if (!L.Drawn.empty())
        return FDoc.ParagraphStart(Para) + L.Offset + static_cast<int>(DrawnLine(Para, L).Hit(P.X));
    // Candidates: character starts on the line, and its end when the caret may stand there.
    int Last = L.Length;
    // On a wrapped line the end is the next line's start, so the last candidate is the first byte
    // of the line's last character.
    if (!L.LastInParagraph && L.Length > 0) {
        Last = L.Length - 1;
        while (Last > 0 && IsUtf8Continuation(Text[static_cast<std::size_t>(L.Offset + Last)]))
            --Last;
    }
    int Best = 0;
    int BestDistance = -1;
    // The character start nearest P.X. On a tie the earlier start is kept.
    for (int I = 0; I <= Last; ++I) {
        if (I < L.Length && I > 0 &&
            IsUtf8Continuation(Text[static_cast<std::size_t>(L.Offset + I)]))
            continue;
        const int D = std::abs(L.X[static_cast<std::size_t>(I)] - P.X);
        if (BestDistance < 0 || D < BestDistance) {
            Best = I;
            BestDistance = D;
        }
    }
    return FDoc.ParagraphStart(Para) + L.Offset + Best;
}

int TRichLayout::CharAtPoint(TPoint P)
{
    Update();
    // Unlike CharFromPos, a point outside the document's height, or beside every character, hits
    // nothing and gives -1.
    if (P.Y < 0 || P.Y >= FHeight)
        return -1;
    const int Index = LineFromPoint(P);
    const int Para = ParagraphOfLine(Index);
    const TRichLine& L = Line(Index);
    const std::string Text = FDoc.Paragraph(Para).Text();
    if (L.Offset + L.Length > static_cast<int>(Text.size()))
        return -1; // laid out for an older text
    if (!L.Drawn.empty()) {
        const std::size_t At = DrawnLine(Para, L).CharAt(P.X);
        return At == std::string::npos
                   ? -1
                   : FDoc.ParagraphStart(Para) + L.Offset + static_cast<int>(At);
    }
    for (int I = 0; I < L.Length; ++I) {
        if (IsUtf8Continuation(Text[static_cast<std::size_t>(L.Offset + I)]))
            continue;
        const int N = static_cast<int>(CharLength(Text, static_cast<std::size_t>(L.Offset + I)));
        // A character covers the pixels from its first byte's X up to, but not including, the next
        // character's X.
        if (P.X >= L.X[static_cast<std::size_t>(I)] && P.X < L.X[static_cast<std::size_t>(I + N)])
            return FDoc.ParagraphStart(Para) + L.Offset + I;
    }
    return -1;
}

void TRichLayout::Draw(TCanvas* Canvas, TPoint Origin, const TRect& Clip,
                       const TRichPaintOptions& Options)
{
    Update();
    if (!Canvas || FParas.empty())
        return;
    // Band by band, and the bands cells merged across rows join as one: all their rooms
    // filled before their lines, since a merged cell's text goes on into the rows below.
    const int From =
        FParas[static_cast<std::size_t>(ParagraphFromY(Clip.Top - Origin.Y))].GroupFirst;
    // Drawing starts at the group of the paragraph at the clip's top, so a merged cell that began
    // above the clip is still drawn whole.
    for (int First = From; First < static_cast<int>(FParas.size());) {
        const TParaLines& Group = FParas[static_cast<std::size_t>(First)];
        const int Last = Group.GroupLast;
        // Groups are in vertical order, so the first one that starts below the clip ends the
        // drawing.
        if (Origin.Y + Group.BandTop >= Clip.Bottom)
            break;
        const bool Row = RowOf(First) != nullptr;
        if (Row && Options.FillBackground) {
            // The rows' room around and below their cells' lines.
            const TParaLines& End = FParas[static_cast<std::size_t>(Last)];
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(Options.WindowColor);
            Canvas->FillRect(TRect{Origin.X, Origin.Y + Group.BandTop,
                                   Origin.X + std::max(FWidth, FContentWidth),
                                   Origin.Y + End.BandTop + End.BandHeight});
        }
        for (int P = First; P <= Last; ++P) {
            const TParaLines& Para = FParas[static_cast<std::size_t>(P)];
            for (const TRichLine& L : Para.Lines) {
                const int Top = Origin.Y + Para.Top + L.Top;
                if (Top + L.Height <= Clip.Top || Top >= Clip.Bottom)
                    continue;
                DrawLine(Canvas, P, L, TPoint{Origin.X, Top}, Options);
            }
        }
        // Borders come after all the lines of the group, band by band, so the line fills do not
        // cover them.
        for (int Band = First, BandLast = First; Row && Band <= Last; Band = BandLast + 1) {
            BandOf(Band, Band, BandLast);
            DrawBorders(Canvas, Band, BandLast, Origin, Options);
        }
        First = Last + 1;
    }
}

// Lines of one pixel on the cells' sides that have them. Where two cells or rows meet, one
// line stands for both: a cell leaves its right side to a next cell with a left side, and its
// bottom to a next row's cell with a top side.
void TRichLayout::DrawBorders(TCanvas* Canvas, int First, int Last, TPoint Origin,
                              const TRichPaintOptions& Options) const
{
    const TRichTableRow& Row = *RowOf(First);
    const TParaLines& Band = FParas[static_cast<std::size_t>(First)];
    const int Top = Origin.Y + Band.BandTop;
    const TRichTableRow* Next = Last + 1 < FDoc.ParagraphCount() ? RowOf(Last + 1) : nullptr;
    DrawRowLines(
        Canvas, Row, Next, Top, Top + Band.BandHeight,
        [&](int C, int& Left, int& Right) {
            CellSpan(Row, C, Left, Right);
            Left += Origin.X;
            Right += Origin.X;
        },
        Options);
    // The nested rows in the cells, each in its band; one below another in the same cell
    // shares the line between them.
    for (int K = First; K <= Last; ++K) {
        const TRichTableRow* Inner = InnerRowOf(K);
        if (Inner == nullptr)
            continue;
        const int End = NestedEnd(K);
        const TRichTablePlace& Place = FDoc.Paragraph(K).Format.Table;
        const TRichTableRow* Below = nullptr;
        if (End + 1 <= Last && InnerRowOf(End + 1) != nullptr) {
            const TRichTablePlace& After = FDoc.Paragraph(End + 1).Format.Table;
            if (After.Cell == Place.Cell)
                Below = After.InnerRow.get();
        }
        const TParaLines& Nested = FParas[static_cast<std::size_t>(K)];
        const int InnerTop = Origin.Y + Nested.InnerTop;
        DrawRowLines(
            Canvas, *Inner, Below, InnerTop, InnerTop + Nested.InnerHeight,
            [&](int C, int& Left, int& Right) {
                NestedCellSpan(Place, C, Left, Right);
                Left += Origin.X;
                Right += Origin.X;
            },
            Options);
        K = End;
    }
}

void TRichLayout::DrawRowLines(TCanvas* Canvas, const TRichTableRow& Row, const TRichTableRow* Next,
                               int Top, int Bottom,
                               const std::function<void(int, int&, int&)>& SpanOf,
                               const TRichPaintOptions& Options) const
{
    Canvas->Brush()->SetStyle(bsSolid);
    const int Cells = static_cast<int>(Row.Cells.size());
    for (int C = 0; C < Cells; ++C) {
        const TRichTableCell& Cell = Row.Cells[static_cast<std::size_t>(C)];
        const std::uint8_t Sides = Cell.Borders;
        Canvas->Brush()->SetColor(Cell.AutoBorderColor ? Options.TextColor : Cell.BorderColor);
        int Left = 0, Right = 0;
        SpanOf(C, Left, Right);
        // A right side is left to the next cell's left line, and a bottom side to the top line of
        // the row below. Each line is one pixel, drawn inside the cell's span.
        const bool NextHasLeft =
            C + 1 < Cells && (Row.Cells[static_cast<std::size_t>(C + 1)].Borders & rbsLeft);
        const TRichTableCell* Below = Next != nullptr && C < static_cast<int>(Next->Cells.size())
                                          ? &Next->Cells[static_cast<std::size_t>(C)]
                                          : nullptr;
        const bool BelowHasTop = Below != nullptr && (Below->Borders & rbsTop);
        // A cell merged into the one above it is one cell with it: no line between them.
        const bool MergedBelow = Below != nullptr && Below->Merge == rvmContinued;
        if (Sides & rbsLeft)
            Canvas->FillRect(TRect{Left, Top, Left + 1, Bottom});
        if ((Sides & rbsRight) && !NextHasLeft)
            Canvas->FillRect(TRect{Right - 1, Top, Right, Bottom});
        // A continued cell draws no top line; it is one cell with the cell above.
        if ((Sides & rbsTop) && Cell.Merge != rvmContinued)
            Canvas->FillRect(TRect{Left, Top, Right, Top + 1});
        if ((Sides & rbsBottom) && !BelowHasTop && !MergedBelow)
            Canvas->FillRect(TRect{Left, Bottom - 1, Right, Bottom});
    }
}

int TRichLayout::DrawPage(TCanvas* Canvas, TPoint Origin, int From, int Height, int* Used,
                          const TRichPaintOptions& Options)
{
    Update();
    // The page starts at From's line, or at the top of its group when that line is in a table.
    const int First = LineFromChar(From);
    // A table row goes on a page whole: it starts at its band's top.
    int StartTop = LineTop(First);
    {
        const int P = ParagraphOfLine(First);
        if (RowOf(P) != nullptr)
            StartTop =
                FParas[static_cast<std::size_t>(FParas[static_cast<std::size_t>(P)].GroupFirst)]
                    .BandTop;
    }
    int Index = First;
    int Bottom = StartTop;
    while (Index < FLineCount) {
        const int P = ParagraphOfLine(Index);
        if (RowOf(P) != nullptr) {
            // The row's lines all, on this page or (unless it comes first) the next; rows
            // that cells merged across join, all together.
            const int A = FParas[static_cast<std::size_t>(P)].GroupFirst;
            const int B = FParas[static_cast<std::size_t>(P)].GroupLast;
            const TParaLines& LastPara = FParas[static_cast<std::size_t>(B)];
            const int After = LastPara.FirstLine + static_cast<int>(LastPara.Lines.size());
            const int BandBottom = LastPara.BandTop + LastPara.BandHeight;
            // A group too tall for the rest of the page moves to the next page, unless it is the
            // page's first item, which is drawn even when it overflows.
            if (Index > First && BandBottom - StartTop > Height)
                break;
            // Lines are placed relative to StartTop. Without a canvas nothing is drawn and only
            // the page's extent is measured.
            for (; Index < After; ++Index)
                if (Canvas)
                    DrawLine(Canvas, ParagraphOfLine(Index), Line(Index),
                             TPoint{Origin.X, Origin.Y + LineTop(Index) - StartTop}, Options);
            for (int Band = A, BandLast = A; Canvas && Band <= B; Band = BandLast + 1) {
                BandOf(Band, Band, BandLast);
                DrawBorders(Canvas, Band, BandLast, TPoint{Origin.X, Origin.Y - StartTop}, Options);
            }
            Bottom = BandBottom;
            continue;
        }
        const TRichLine& L = Line(Index);
        const int Top = LineTop(Index);
        if (Index > First && Top + L.Height - StartTop > Height)
            break;
        if (Canvas)
            DrawLine(Canvas, P, L, TPoint{Origin.X, Origin.Y + Top - StartTop}, Options);
        Bottom = Top + L.Height;
        ++Index;
    }
    if (Used)
        *Used = Bottom - StartTop;
    // The position where the next page starts, or the text's length when everything fitted.
    return Index < FLineCount ? LineStart(Index) : FDoc.TextLength();
}

void TRichLayout::DrawLine(TCanvas* Canvas, int Paragraph, const TRichLine& Line, TPoint Origin,
                           const TRichPaintOptions& Options) const
{
    const TRichParagraph& P = FDoc.Paragraph(Paragraph);
    const int ParaStart = FDoc.ParagraphStart(Paragraph);
    const int LineStart = ParaStart + Line.Offset;
    const int Bottom = Origin.Y + Line.Height;
    const int Baseline = Origin.Y + Line.Baseline;
    auto XAt = [&](int Pos) {
        return Origin.X + Line.X[static_cast<std::size_t>(Pos - LineStart)];
    };
    auto Selected = [&](int Pos) { return Pos >= Options.SelStart && Pos < Options.SelEnd; };

    // The text alignment and background mode are put back at the end.
    const unsigned OldAlign = Canvas->SetTextAlign(TA_LEFT | TA_BASELINE);
    const int OldMode = Canvas->BkMode();
    // Text goes over the fills: a solid brush would make the canvas draw its cells opaque.
    auto Transparent = [Canvas] {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->SetBkMode(TRANSPARENT);
    };
    // A cell merged into the one above shows that cell's text: its own lines fill nothing.
    if (Options.FillBackground && !Continues(Paragraph, P.Format.Table.Cell)) {
        // A cell's line fills its cell only: its neighbours stand beside it.
        const TParaLines& Para = FParas[static_cast<std::size_t>(Paragraph)];
        // A cell line fills inside its borders, one pixel in from each side. Outside tables the
        // fill covers the whole width, or up to the line's right end when that is wider.
        const bool Cell = P.Format.Table.InTable();
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Options.WindowColor);
        Canvas->FillRect(
            TRect{Origin.X + (Cell ? Para.CellLeft + 1 : 0), Origin.Y,
                  Origin.X + (Cell ? Para.CellRight - 1 : std::max(FWidth, Line.Right())), Bottom});
    }
    auto Fill = [&](int X1, int X2, TColor Color) {
        if (X2 <= X1)
            return;
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Color);
        Canvas->FillRect(TRect{X1, Origin.Y, X2, Bottom});
    };

    const TParaLines& Lines = FParas[static_cast<std::size_t>(Paragraph)];
    // The mark goes only on the paragraph's first line, without effects or a link's underline, at
    // StartIndent from the text's left.
    if (Line.Offset == 0 && (P.Format.Bullet || !Lines.Number.empty())) {
        const TRichCharFormat& F = P.Runs.empty() ? P.EndFormat : P.Runs.front().Format;
        TRichCharFormat Plain = F;
        Plain.Effects = 0;
        Plain.Link = false;
        SelectRichFont(Canvas, Plain, FDpiY);
        Canvas->SetTextColor(F.AutoColor ? Options.TextColor : F.Color);
        Transparent();
        const int CellOrigin = FParas[static_cast<std::size_t>(Paragraph)].TextLeft;
        Canvas->TextOut(Origin.X + CellOrigin + std::max(0, TwipsToX(P.Format.StartIndent)),
                        Baseline, P.Format.Bullet ? BulletMark(P.Format) : Lines.Number);
    }

    // A line with right-to-left text goes by its pieces in their reading order; any other by
    // pieces of one run with one selection state, drawn between tabs and line breaks.
    if (!Line.Pieces.empty())
        DrawPieces(Canvas, Paragraph, Line, Origin, Options);
    // When the line has pieces, DrawPieces has drawn everything and the run loop stops at once.
    int RunStart = ParaStart;
    for (const TRichRun& Run : P.Runs) {
        if (!Line.Pieces.empty())
            break;
        const int RunEnd = RunStart + static_cast<int>(Run.Text.size());
        const int From = std::max(RunStart, LineStart);
        // Only Shown bytes are drawn, so the blanks where a line wraps are left out.
        const int To = std::min(RunEnd, LineStart + Line.Shown);
        if (Run.Object && From < To) {
            const int Height = std::max(1, TwipsToY(Run.Object->Size().cy));
            DrawObject(Canvas, *Run.Object, XAt(From), XAt(From + 1) - XAt(From), Height, Baseline,
                       Selected(From), Options.HighlightColor);
            RunStart = RunEnd;
            continue;
        }
        int Piece = From;
        // Each run is split by selection state. Each part is filled first, then drawn in its
        // colour.
        while (Piece < To) {
            const bool Sel = Selected(Piece);
            int End = Piece;
            while (End < To && Selected(End) == Sel)
                ++End;
            if (Sel)
                Fill(XAt(Piece), XAt(End), Options.HighlightColor);
            else if (!Run.Format.AutoBackColor)
                Fill(XAt(Piece), XAt(End), Run.Format.BackColor);
            SelectRichFont(Canvas, Run.Format, FDpiY);
            Transparent();
            Canvas->SetTextColor(Sel ? Options.HighlightTextColor
                                 : Run.Format.Link && Run.Format.AutoColor ? Options.LinkColor
                                 : Run.Format.AutoColor                    ? Options.TextColor
                                                                           : Run.Format.Color);
            int Seg = Piece;
            while (Seg < End) {
                int SegEnd = Seg;
                // Tabs and vertical tabs split the text. Each segment between them is drawn with
                // its widths taken from X.
                while (SegEnd < End) {
                    const char C = Run.Text[static_cast<std::size_t>(SegEnd - RunStart)];
                    if (C == '\t' || C == '\v')
                        break;
                    ++SegEnd;
                }
                if (SegEnd > Seg) {
                    const std::string Text =
                        Run.Text.substr(static_cast<std::size_t>(Seg - RunStart),
                                        static_cast<std::size_t>(SegEnd - Seg));
                    std::vector<int> Dx(Text.size());
                    for (int I = Seg; I < SegEnd; ++I)
                        Dx[static_cast<std::size_t>(I - Seg)] = XAt(I + 1) - XAt(I);
                    const TTextContext Context =
                        TextMayJoin(Text)
                            ? ContextAround(P, static_cast<std::size_t>(Seg - ParaStart),
                                            static_cast<std::size_t>(SegEnd - ParaStart))
                            : TTextContext{};
                    Canvas->ExtTextOut(XAt(Seg), Baseline, 0, nullptr, Text, Dx.data(), &Context);
                }
                // The split character is stepped over; it has no text to draw.
                Seg = SegEnd < End ? SegEnd + 1 : SegEnd;
            }
            Piece = End;
        }
        RunStart = RunEnd;
    }
    // A selected paragraph end shows as a blank's width past the line.
    if (Line.LastInParagraph && Selected(LineStart + Line.Length) &&
        Paragraph + 1 < FDoc.ParagraphCount()) {
        const auto Font = RichFont(P.EndFormat, FDpiY);
        Fill(Origin.X + Line.Right(), Origin.X + Line.Right() + Font->CharAdvance(U' '),
             Options.HighlightColor);
    }
    Canvas->SetBkMode(OldMode);
    Canvas->SetTextAlign(OldAlign);
}
