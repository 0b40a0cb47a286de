// platform/richtext/richlayout.h: the lines of a rich-text document laid out on a canvas at its
// resolution (word wrap or none), the hit tests between positions and points, and the drawing
// of those lines with a selection. Glyphs are drawn at the very positions measured, so what the
// hit tests report is what the reader sees.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/drawnline.h"
#include "platform/richtext/richdocument.h"
#include "platform/rtl/geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A piece of a line holding right-to-left text: bytes [From, To) of the line, of one run and
// one embedding level (or a tab, a line break or an object alone), drawn with its left side at
// X as one text in its reading order.
struct TRichPiece {
    int From = 0;
    int To = 0;
    int X = 0;
    bool RightToLeft = false; // its level is odd: it reads right to left, blanks and all
};

// One laid-out line. Offsets count bytes within its paragraph; X holds Length + 1 positions
// (relative to the layout's left edge): entry I is where the byte at Offset + I starts, so a
// character's bytes share one entry and the last entry is the line's end.
struct TRichLine {
    int Offset = 0;
    int Length = 0; // bytes, the paragraph end left out
    int Shown = 0;  // bytes drawn: the blanks where a line wraps are not
    bool LastInParagraph = false;
    int Top = 0; // within its paragraph
    int Height = 0;
    int Baseline = 0; // from Top
    std::vector<int> X;
    // Only for a line with right-to-left text: its pieces left to right in the line's
    // reading order, and Length + 1 caret stops where its characters are drawn. X stays in
    // stored order, for widths.
    std::vector<TRichPiece> Pieces;
    std::vector<TCaretStop> Drawn;
    int Left() const { return X.front(); }
    int Right() const { return X.back(); }
};

// Colours and selection of a drawing pass.
struct TRichPaintOptions {
    int SelStart = 0;
    int SelEnd = 0; // an empty range draws no selection
    TColor WindowColor = clWindow;
    TColor TextColor = clWindowText;
    TColor HighlightColor = clHighlight;
    TColor HighlightTextColor = clHighlightText;
    TColor LinkColor = clBlue;  // links of the automatic colour; links are underlined
    bool FillBackground = true; // else only back colours and the selection are filled
};

class TRichLayout {
public:
    explicit TRichLayout(const TRichDocument& Doc);
    ~TRichLayout();
    TRichLayout(const TRichLayout&) = delete;
    TRichLayout& operator=(const TRichLayout&) = delete;

    // The canvas whose resolution (LOGPIXELSX/Y) and fonts the layout measures with; its
    // mapping mode must be MM_TEXT. Not owned. Changing it lays everything out again.
    void SetCanvas(TCanvas* Canvas);
    TCanvas* Canvas() const { return FCanvas; }
    // The width lines wrap at, in the canvas's pixels (indents count from its edges).
    void SetWidth(int Value);
    int Width() const { return FWidth; }
    // Without word wrap lines break only at line breaks and paragraph ends.
    void SetWordWrap(bool Value);
    bool WordWrap() const { return FWordWrap; }
    // The paragraphs read right to left (a right-to-left control's), every line by the
    // reading order, ASCII alone too, and their sides change places: a paragraph aligned left
    // stands at the right, one aligned right at the left. Else left to right, whatever letter
    // they start with.
    void SetRightToLeft(bool Value);
    bool RightToLeft() const { return FRightToLeft; }

    // The document's paragraphs changed (its OnChange): they are laid out again when next
    // asked for.
    void Changed(const TRichChange& Change);
    // Everything laid out again (formats of the whole text, a new canvas font cache).
    void Invalidate();

    // Whole-document figures; each lays out what is out of date first.
    int Height();
    int ContentWidth(); // the widest line's right end
    int LineCount();
    const TRichLine& Line(int Index);
    // The paragraph of a line, and the document position of its first byte.
    int ParagraphOfLine(int Index);
    int LineStart(int Index);
    int LineTop(int Index);
    // The line holding Pos; a paragraph end belongs to its paragraph's last line, and a position
    // where a wrapped line ends to the next line.
    int LineFromChar(int Pos);
    // The line at a height (the first or last when above or below the text); in a table row,
    // in its first cell.
    int LineFromY(int Y);
    // The line at a point: in a table row, in the cell under (or nearest to) P.X.
    int LineFromPoint(TPoint P);

    // The caret's place for Pos: x and the top of its line.
    TPoint PosFromChar(int Pos);
    // The position nearest to P: the character boundary closest to P.X on the line at P.Y.
    // Beyond a wrapped line's end it is the start of the line's last character, so that the
    // caret stays on that line.
    int CharFromPos(TPoint P);
    // The character under P (its first byte), or -1 when P is beside the text of its line.
    int CharAtPoint(TPoint P);
    // The position whose caret stands next to Pos's across its line as drawn, in a line with
    // right-to-left text; -1 in a line without, or at the line's edge.
    int DrawnStep(int Pos, bool Right);

    // Draws the lines that meet Clip, the layout's origin at Origin of Canvas (which should be
    // the measuring canvas or one of its resolution).
    void Draw(TCanvas* Canvas, TPoint Origin, const TRect& Clip, const TRichPaintOptions& Options);

    // Pages: the lines from the one holding From that fit in Height (at least one), drawn with
    // their top at Origin when Canvas is given. Returns the first position not placed
    // (TextLength() when the text is done) and the height used in Used.
    int DrawPage(TCanvas* Canvas, TPoint Origin, int From, int Height, int* Used,
                 const TRichPaintOptions& Options);

    // Twips and pixels at the canvas's resolution.
    int TwipsToX(int Twips) const;
    int TwipsToY(int Twips) const;
    int XToTwips(int Pixels) const;
    int YToTwips(int Pixels) const;

private:
    struct TParaLines {
        bool Valid = false;
        int Top = 0; // in the layout, kept by Update
        int FirstLine = 0;
        int Height = 0;
        // The band across the layout the paragraph stands in: itself, or its table row. Bands
        // follow each other down the layout; a row's cells stand side by side in one.
        int BandTop = 0;
        int BandHeight = 0;
        // The paragraphs of the bands that cells merged across rows join, drawn and printed
        // as one (the paragraph's own band without merges).
        int GroupFirst = 0;
        int GroupLast = 0;
        // A table paragraph's cell, its borders included, in the layout's pixels (a nested
        // table's paragraph: its nested cell, inside the outer one), and where its text starts.
        int CellLeft = 0;
        int CellRight = 0;
        int TextLeft = 0;
        // A nested table's paragraph: the outer cell, and its nested row's band in that cell.
        int OuterLeft = 0;
        int OuterRight = 0;
        int InnerTop = 0;
        int InnerHeight = 0;
        // A list item's number, drawn before its first line as a bullet is.
        std::string Number;
        std::vector<TRichLine> Lines;
    };

    struct TMeasured;
    struct TFontAdvances {
        std::shared_ptr<TFontInstance> Font;
        int Ascii[128];
        std::unordered_map<char32_t, int> Others; // each asked for once
        int Ascent = 0;
        int Descent = 0;
    };
    // What of a character format picks its font, so that runs find theirs without a request.
    struct TFontKey {
        std::string Face;
        int Height = 0;
        std::uint8_t Effects = 0;
        bool Link = false;
        std::uint8_t Charset = 0;
        std::uint8_t PitchAndFamily = 0;
        friend bool operator==(const TFontKey&, const TFontKey&) = default;
    };
    struct TFontKeyHash {
        std::size_t operator()(const TFontKey& K) const;
    };
    TFontAdvances& Advances(const TRichCharFormat& Format) const;
    void Measure(const TRichParagraph& P, TMeasured& M) const;
    void Update();
    void LayOut(int Paragraph, TParaLines& Into) const;
    int ParagraphFromY(int Y);
    int ParagraphAt(TPoint P);
    // The table row of a paragraph (null outside tables), and the paragraphs of its band.
    const TRichTableRow* RowOf(int Paragraph) const;
    void BandOf(int Paragraph, int& First, int& Last) const;
    // Cells merged across rows: whether a paragraph's cell goes on into the row below, whether
    // a cell of a paragraph's row is merged into the one above, and whether any is.
    bool MergedDown(int Paragraph) const;
    bool Continues(int Paragraph, int Cell) const;
    bool JoinsAbove(int Paragraph) const;
    // Where a cell of a row stands, its borders included, in pixels.
    void CellSpan(const TRichTableRow& Row, int Cell, int& Left, int& Right) const;
    // Tables inside cells: the nested row of a paragraph (null for none), the last paragraph of
    // the nested row that paragraph K starts, that row's height, where a cell of it stands
    // (inside the outer cell's text, shrunk to it when wider), and the height of a cell's
    // paragraphs [First, Last] stacked, a nested row's counting once.
    const TRichTableRow* InnerRowOf(int Paragraph) const;
    int NestedEnd(int K) const;
    int NestedHeight(int First, int Last) const;
    void NestedCellSpan(const TRichTablePlace& Place, int Cell, int& Left, int& Right) const;
    int CellStackHeight(int First, int Last, int Cell) const;
    // The lines of a row's cells between Top and Bottom; Next is the row below it, if any.
    void DrawRowLines(TCanvas* Canvas, const TRichTableRow& Row, const TRichTableRow* Next, int Top,
                      int Bottom, const std::function<void(int, int&, int&)>& SpanOf,
                      const TRichPaintOptions& Options) const;
    // Pixels between a cell's borders and its text, above and below.
    int CellPadding() const;
    void DrawBorders(TCanvas* Canvas, int First, int Last, TPoint Origin,
                     const TRichPaintOptions& Options) const;
    int ParagraphOfPos(int Pos, int& Offset) const;
    // A line with right-to-left text as drawn (positions from its start).
    TDrawnLine DrawnLine(int Paragraph, const TRichLine& Line) const;
    void SetDrawn(const TRichParagraph& P, const TMeasured& M, TRichLine& Line) const;
    void DrawPieces(TCanvas* Canvas, int Paragraph, const TRichLine& Line, TPoint Origin,
                    const TRichPaintOptions& Options) const;
    void DrawLine(TCanvas* Canvas, int Paragraph, const TRichLine& Line, TPoint Origin,
                  const TRichPaintOptions& Options) const;
    // A paragraph reads right to left in a right-to-left control or where it says so.
    bool ReadsRightToLeft(const TRichParagraph& P) const
    {
        return FRightToLeft || P.Format.RightToLeft;
    }

    const TRichDocument& FDoc;
    TCanvas* FCanvas = nullptr;
    int FWidth = 0;
    bool FWordWrap = true;
    bool FRightToLeft = false;
    int FDpiX = 96;
    int FDpiY = 96;
    std::vector<TParaLines> FParas;
    std::unique_ptr<TMeasured> FMeasured; // scratch of LayOut
    mutable std::unordered_map<const TFontInstance*, TFontAdvances> FAdvances;
    mutable std::unordered_map<TFontKey, TFontAdvances*, TFontKeyHash> FFormatFonts;
    bool FLinesValid = false; // every paragraph laid out
    bool FTopsValid = false;
    int FLineCount = 0;
    int FHeight = 0;
    int FContentWidth = 0;
};
