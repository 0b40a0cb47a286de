// controls/entry/ovceddisplay.cpp: the editor's display: metrics from its fixed font, painting
// of the text, the selection, the margin with its bookmark glyphs and the borders, the window's
// scroll bars (with their scale for long texts) and scrolling.
#include "controls/entry/ovccmd.h"
#include "controls/entry/ovcedcols.h"
#include "controls/entry/ovcedit.h"
#include "controls/entry/ovcedres.h"
#include "controls/entry/ovcmisc.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The bookmark bitmap is one strip split into this many equal-width glyphs; glyph N belongs to
// marker N.
constexpr int GlyphCount = 10;
// The widest horizontal range the bar offers without word wrap.
constexpr int MaxHorzRange = 512;

// The cells of a screen line from its first column: each the text one column shows, tabs as
// spaces up to the next tab stop.
std::vector<std::string> LineCells(std::string_view Line, int TabSize, bool Utf8)
{
    std::vector<std::string> Cells;
    for (int I = 0; I < static_cast<int>(Line.size());) {
        // In UTF-8 a whole multi-byte character becomes one cell, so cell index equals display
        // column.
        const int Next = NextCharOffset(Line, I, Utf8);
        if (Line[static_cast<std::size_t>(I)] == '\t') {
            // Pads with single-space cells up to the next tab stop counted in cells: with 5 cells
            // and TabSize 4 the stop is 8, so the tab adds 3 cells.
            const int Stop = (static_cast<int>(Cells.size()) / TabSize + 1) * TabSize;
            Cells.resize(static_cast<std::size_t>(Stop), " ");
        } else {
            Cells.emplace_back(
                Line.substr(static_cast<std::size_t>(I), static_cast<std::size_t>(Next - I)));
        }
        I = Next;
    }
    return Cells;
}

} // namespace

// Metrics ----------------------------------------------------------------------------------------

void TOvcCustomEditor::ComputeMetrics()
{
    // FInMetrics stops re-entry while the scroll bars or the wrap column change the window; WMSize
    // checks it as well.
    if (!HandleAllocated() || FInMetrics)
        return;
    FInMetrics = true;
    // Showing or hiding a bar changes the client area, so repeat until nothing changes.
    for (int Pass = 0; Pass < 4; ++Pass) {
        Canvas()->Font()->Assign(FFixedFont->Font());
        TTextMetric M{};
        Canvas()->GetTextMetrics(M);
        // These minimums of 1 keep the later divisions by CharWidth and LineHeight from dividing
        // by zero.
        const int CharWidth = std::max(1, static_cast<int>(M.tmAveCharWidth));
        const int LineHeight = std::max(1, static_cast<int>(M.tmHeight + M.tmExternalLeading) + 1);
        // Counts only whole characters between the margins.
        const int Cols = std::max(1, (ClientWidth() - FLeftMargin - FRightMargin) / CharWidth);
        const int Rows = std::max(1, ClientHeight() / LineHeight);
        const bool Changed = CharWidth != FCharWidth || LineHeight != FLineHeight ||
                             Cols != FVisibleCols || Rows != FVisibleLines;
        FCharWidth = CharWidth;
        FLineHeight = LineHeight;
        FVisibleCols = Cols;
        FVisibleLines = Rows;
        // Keeps the wrap two columns inside the window: 80 visible columns give wrap column 78.
        if (FWrapToWindow && WordWrap() && Cols > 2 && WrapColumn() != Cols - 2)
            SetWrapColumn(Cols - 2);
        // The first pass always updates the bars; later passes stop as soon as nothing has
        // changed.
        if (!Changed && Pass > 0)
            break;
        UpdateScrollBars();
        // When every column fits, any horizontal scroll is dropped so the text starts at column 0.
        if (FLeftCol > 0 && FVisibleCols >= FHScrollMax) {
            FLeftCol = 0;
            UpdateScrollBars();
        }
    }
    FInMetrics = false;
    // The caret is sized only after the metrics have settled.
    FCaretPair->SetCellHeight(FLineHeight);
    FCaretPair->SetCellWidth(FCharWidth);
    FRepaintPending = true;
    Invalidate();
}

void TOvcCustomEditor::WMSize(TMessage& Message)
{
    Inherited(Message);
    if (FInMetrics)
        return;
    const bool FittedBefore = LineCount() <= FVisibleLines;
    ComputeMetrics();
    if (!FittedBefore && LineCount() <= FVisibleLines)
        SetTopLineInternal(1);
}

void TOvcCustomEditor::CMCtl3DChanged(TMessage& Message)
{
    Inherited(Message);
    // The sunken edge replaces the single border, or gives way to it.
    if (HandleAllocated() && FBorderStyle == bsSingle && !Loading())
        RecreateWnd();
}

void TOvcCustomEditor::PlaceCaret()
{
    const int Row = FCaretLine - FTopLine;
    // Caret column 5 with FLeftCol 2, FCharWidth 8 and margin 15 gives x = 15 + 2 * 8 = 31. A
    // caret scrolled out of view gets coordinates outside the client area.
    const int X = FLeftMargin + (ShownCaretColumn() - 1 - FLeftCol) * FCharWidth;
    FCaretPair->SetPosition(X, Row * FLineHeight);
}

// Painting ---------------------------------------------------------------------------------------

bool TOvcCustomEditor::ShownSelection(int& HBLine, int& HBCol, int& HELine, int& HECol) const
{
    // All four outputs are zero whenever false is returned.
    HBLine = HBCol = HELine = HECol = 0;
    if (!Enabled() || !HasSelection() || (FHideSelection && !FFocused))
        return false;
    const auto LineAndColumn = [this](TParaPos P, int& Line, int& Col) {
        int Pos = 1;
        FParas->ParaToLine(P.Para, P.Pos, Line, Pos);
        const TParaPos Start = LineStart(Line);
        // Both Pos values are offset + 1, so their difference is the offset within the screen
        // line; the column returned is from 1.
        Col = ColumnOfOffset(FParas->LineText(Line), P.Pos - Start.Pos, TabSize(),
                             ParaIsUtf8(P.Para)) +
              1;
    };
    LineAndColumn(SelStart(), HBLine, HBCol);
    LineAndColumn(SelEnd(), HELine, HECol);
    return true;
}

void TOvcCustomEditor::Paint()
{
    TCanvas* C = Canvas();
    C->Font()->Assign(FFixedFont->Font());
    C->Brush()->SetStyle(bsSolid);
    const TRect Clip = C->ClipRect();
    const int W = ClientWidth();
    const int H = ClientHeight();
    const int TextRight = FLeftMargin + FVisibleCols * FCharWidth;
    // Rows are from 1. The clip's top row is found by rounding down and its bottom row by rounding
    // up.
    const int FirstRow = std::max(0, Clip.Top) / FLineHeight + 1;
    int LastRow = (Clip.Bottom + FLineHeight - 1) / FLineHeight;
    // FVisibleLines counts whole rows only. A clip ending at the last whole row (bottom 96 with
    // 16-pixel lines and 6 rows) therefore also paints the partial row below it.
    if (LastRow == FVisibleLines)
        ++LastRow;

    C->Brush()->SetColor(Color());
    // The margin and the strip right of the last column get the background before the margin and
    // the rows paint over it.
    C->FillRect(TRect{0, 0, FLeftMargin, H});
    C->FillRect(TRect{TextRight, 0, W, H});
    if (Clip.Left < FLeftMargin)
        PaintMargin(C, Clip, FirstRow, LastRow);

    int HBLine = 0, HBCol = 0, HELine = 0, HECol = 0;
    const bool HasSel = ShownSelection(HBLine, HBCol, HELine, HECol);
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        PaintRow(C, Row, Enabled(), HasSel, HBLine, HBCol, HELine, HECol);

    FRepaintPending = false;
    // Scroll bars deferred by TextChanged are brought up to date once the text is painted.
    if (FScrollBarsPending)
        UpdateScrollBars();
    if (FFocused)
        PlaceCaret();
    // Borders come last so they lie over the text.
    PaintBorders(C);
}

void TOvcCustomEditor::PaintMargin(TCanvas* C, const TRect&, int FirstRow, int LastRow)
{
    C->Brush()->SetColor(FMarginColor);
    // Only the rows being painted are filled.
    C->FillRect(TRect{0, (FirstRow - 1) * FLineHeight, FLeftMargin, LastRow * FLineHeight});
    if (!FShowBookmarks)
        return;
    // The glyph strip is loaded on first use and kept.
    if (!FGlyphs)
        FGlyphs = LoadLibraryBitmap(OvcBookmarkGlyphsName);
    if (!FGlyphs)
        return;
    const int GlyphW = FGlyphs->Width() / GlyphCount;
    const int GlyphH = FGlyphs->Height();
    // A glyph wider than the margin is not drawn at all.
    if (GlyphW > FLeftMargin)
        return;
    std::vector<int> Drawn;
    for (int N = 0; N < GlyphCount; ++N) {
        const TParaPos M = FParas->Marker(N);
        // Markers whose paragraph lies outside the text are skipped.
        if (M.Para < 1 || M.Para > ParaCount())
            continue;
        int Line = 1, Col = 1;
        FParas->ParaToLine(M.Para, M.Pos, Line, Col);
        const int Row = Line - FTopLine + 1;
        // Drawn keeps one glyph per screen line: the lowest-numbered marker on a line wins.
        if (Row < FirstRow || Row > LastRow ||
            std::find(Drawn.begin(), Drawn.end(), Line) != Drawn.end())
            continue;
        Drawn.push_back(Line);
        int Y = (Row - 1) * FLineHeight;
        // Centres the glyph only when the line is at least two pixels taller; otherwise it stays
        // at the row's top.
        if (FLineHeight >= GlyphH + 2)
            Y += (FLineHeight - GlyphH) / 2;
        C->CopyRect(TRect{1, Y, 1 + GlyphW, Y + GlyphH}, FGlyphs->Canvas(),
                    TRect{N * GlyphW, 0, (N + 1) * GlyphW, GlyphH});
    }
}

void TOvcCustomEditor::PaintRow(TCanvas* C, int Row, bool Enabled, bool HasSel, int HBLine,
                                int HBCol, int HELine, int HECol)
{
    const int Y = (Row - 1) * FLineHeight;
    const TRect R{FLeftMargin, Y, FLeftMargin + FVisibleCols * FCharWidth, Y + FLineHeight};
    const int Line = FTopLine + Row - 1;
    std::vector<std::string> Cells;
    // Rows below the text keep Cells empty: they paint as blank, and OnDrawLine gets an empty S.
    if (Line <= LineCount())
        Cells = LineCells(FParas->LineText(Line), TabSize(), ParaIsUtf8(LineStart(Line).Para));
    // The handler gets the line with tabs expanded. If it sets WasDrawn, the default painting is
    // skipped.
    if (OnDrawLine) {
        std::string S;
        for (const std::string& Cell : Cells)
            S += Cell;
        bool WasDrawn = false;
        DoDrawLine(C, R, S, Line, HBLine, HBCol, HELine, HECol, WasDrawn);
        if (WasDrawn)
            return;
    }
    const TColor Fore = Enabled ? FFixedFont->Color() : clGrayText;
    // Lines holding right-to-left text are drawn by PaintDrawnRow. The shown selection's display
    // columns are turned back into byte offsets, and a line inside a multi-line selection is
    // selected to its end.
    if (const TDrawnLine Drawn = DrawnLine(Line); !Drawn.Starts.empty()) {
        const std::string_view Text = FParas->LineText(Line);
        int SelFrom = 0, SelTo = 0;
        if (HasSel && Line >= HBLine && Line <= HELine) {
            SelFrom = Line == HBLine ? OffsetOfColumn(Text, HBCol - 1, TabSize(), true) : 0;
            SelTo = Line == HELine ? OffsetOfColumn(Text, HECol - 1, TabSize(), true)
                                   : static_cast<int>(Text.size());
        }
        PaintDrawnRow(C, Drawn, Line, R, SelFrom, SelTo, Fore);
        return;
    }
    const int Total = static_cast<int>(Cells.size());
    const int From = FLeftCol;
    // Only cells FLeftCol .. To - 1 are visible.
    const int To = std::min(Total, FLeftCol + FVisibleCols);
    // Without a selection, SelFrom = SelTo = To, so the whole visible part is one unselected run.
    int SelFrom = To, SelTo = To;
    if (HasSel && Line >= HBLine && Line <= HELine) {
        // Columns from 1 become cell indexes and are clamped to the visible range. HBCol 4, HECol
        // 9, FLeftCol 2, 20 visible and 30 cells give runs [2,3), [3,8) selected, and [8,22).
        SelFrom = std::clamp(Line == HBLine ? HBCol - 1 : 0, From, To);
        SelTo = std::clamp(Line == HELine ? HECol - 1 : Total, SelFrom, To);
    }
    const TColor Back = Color();
    // Each run is drawn as one opaque, clipped text output at its columns' position; an empty run
    // draws nothing.
    const auto Run = [&](int ColFrom, int ColTo, bool Selected) {
        if (ColTo <= ColFrom)
            return;
        std::string Text;
        for (int I = ColFrom; I < ColTo; ++I)
            Text += Cells[static_cast<std::size_t>(I)];
        const TRect RunRect{FLeftMargin + (ColFrom - FLeftCol) * FCharWidth, Y,
                            FLeftMargin + (ColTo - FLeftCol) * FCharWidth, Y + FLineHeight};
        C->Brush()->SetColor(Selected ? FHighlightColors->BackColor() : Back);
        C->Font()->SetColor(Selected ? FHighlightColors->TextColor() : Fore);
        C->ExtTextOut(RunRect.Left, Y + 1, ETO_OPAQUE | ETO_CLIPPED, &RunRect, Text);
    };
    Run(From, SelFrom, false);
    Run(SelFrom, SelTo, true);
    Run(SelTo, To, false);
    // Fills the rest of the row past the text; max keeps a left column beyond the line's end from
    // giving a negative width.
    const int RestLeft = FLeftMargin + std::max(0, To - From) * FCharWidth;
    if (RestLeft < R.Right) {
        C->Brush()->SetColor(Back);
        C->FillRect(TRect{RestLeft, Y, R.Right, R.Bottom});
    }
}

void TOvcCustomEditor::PaintBorders(TCanvas* C)
{
    DrawBorders(C, *FBorders, ClientWidth(), ClientHeight());
}

void TOvcCustomEditor::DoDrawLine(TCanvas* Canvas, const TRect& Rect, const std::string& S,
                                  int Line, int HBLine, int HBCol, int HELine, int HECol,
                                  bool& WasDrawn)
{
    // WasDrawn stays false when no handler is set. The handler gets FLeftCol as Pos and
    // FVisibleCols as Count.
    WasDrawn = false;
    if (OnDrawLine)
        OnDrawLine(this, Canvas, Rect, S, static_cast<int>(S.size()), Line, FLeftCol, FVisibleCols,
                   HBLine, HBCol, HELine, HECol, WasDrawn);
}

void TOvcCustomEditor::InvalidateLines(int First, int Last)
{
    if (!HandleAllocated())
        return;
    const int FirstRow = std::max(First, FTopLine) - FTopLine;
    const int LastRow = std::min(Last, FTopLine + FVisibleLines) - FTopLine;
    if (LastRow < FirstRow)
        return;
    const TRect R{0, FirstRow * FLineHeight, ClientWidth(),
                  std::min(ClientHeight(), (LastRow + 1) * FLineHeight)};
    // Invalidates without erasing, because Paint fills every pixel.
    InvalidateRect(Handle(), &R, false);
}

void TOvcCustomEditor::TextChanged(int OldLineCount)
{
    const bool CountChanged = LineCount() != OldLineCount;
    const int First = FParas->ChangedFirst();
    const int Last = FParas->ChangedLast();
    // Visits each view in the ring sharing the store through FNextView, starting here and stopping
    // on returning to this view or reaching null.
    for (TOvcCustomEditor* V = this;;) {
        // A pending update from earlier is kept.
        V->FScrollBarsPending = V->FScrollBarsPending || CountChanged;
        // A ChangedFirst of 0 or less gives no usable range, so the whole view repaints.
        if (CountChanged || First <= 0) {
            V->FRepaintPending = true;
            V->Invalidate();
        } else {
            // The caret's line too, where a replaced selection may have been shown.
            V->InvalidateLines(First, Last);
            if (V == this)
                V->InvalidateLines(FCaretLine, FCaretLine);
        }
        if (CountChanged)
            V->UpdateScrollBars();
        V = V->FNextView;
        if (V == this || V == nullptr)
            break;
    }
}

// Scroll bars and scrolling ----------------------------------------------------------------------

void TOvcCustomEditor::UpdateScrollBars()
{
    FScrollBarsPending = false;
    const int Lines = LineCount();
    // A counts the possible top lines: 100 lines with 30 visible give 71.
    const int A = std::max(0, Lines - FVisibleLines + 1);
    // The bar's positions are 16-bit. A = 100000 gives scale (100000 / 32768) * 2 = 6, so the
    // bar's range stays under 32768.
    FVScale = A > 32767 ? (A / 32768) * 2 : 1;
    // The horizontal range is the wrap column, or else the paragraph length limit capped at
    // MaxHorzRange.
    int M = WordWrap() ? WrapColumn() : std::min(ParaLengthLimit(), MaxHorzRange);
    if (M <= 0 && FScrollBarsAlways)
        M = 1;
    FHScrollMax = std::max(0, M);
    // The ranges and scale are kept even without a window; only the bar calls need a handle.
    if (!HandleAllocated())
        return;
    // SIF_DISABLENOSCROLL leaves a bar that is not needed shown but disabled, instead of hidden.
    const UINT Keep = FScrollBarsAlways ? UINT{SIF_DISABLENOSCROLL} : UINT{0};
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
        TScrollInfo SI;
        SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | Keep;
        SI.nMin = 1;
        SI.nMax = std::max(1, Lines / FVScale);
        // The page in the bar's own units, so that its last position shows the last page.
        SI.nPage = static_cast<UINT>(std::max(1, (FVisibleLines + FVScale - 1) / FVScale));
        // With 30 visible lines and scale 6 the page is (30 + 5) / 6 = 5 units; the position is in
        // scaled units too.
        SI.nPos = FTopLine / FVScale;
        SetScrollInfo(Handle(), SB_VERT, SI, true);
        const int Reachable = SI.nMax - static_cast<int>(SI.nPage) + 1;
        // FVThumbMax is the highest thumb position that can be reached. WMVScroll maps it to the
        // last page.
        FVThumbMax = std::min(A / FVScale, Reachable);
        if (FVThumbMax <= 1 && FScrollBarsAlways)
            FVThumbMax = 2;
        FVThumbMax = std::max(FVThumbMax, 1);
    }
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
        // A range of 0 hides the horizontal bar when every column fits, unless the bars are always
        // shown.
        const bool Show = FVisibleCols < M || FScrollBarsAlways;
        TScrollInfo SI;
        SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | Keep;
        SI.nMin = 0;
        SI.nMax = Show ? std::max(0, M) : 0;
        SI.nPage = 0;
        SI.nPos = FLeftCol;
        SetScrollInfo(Handle(), SB_HORZ, SI, true);
    }
}

void TOvcCustomEditor::ScrollLines(int Delta)
{
    ScrollText(0, Delta);
}

void TOvcCustomEditor::ScrollText(int DX, int DY)
{
    const int Lines = LineCount();
    int NewLeft = std::max(0, FLeftCol + DX);
    // The left column is capped only when scrolling sideways and a horizontal range exists.
    if (DX != 0 && FHScrollMax > 0)
        NewLeft = std::min(NewLeft, FHScrollMax);
    const int NewTop =
        Lines <= FVisibleLines ? 1 : std::clamp(FTopLine + DY, 1, Lines - FVisibleLines + 1);
    if (NewLeft == FLeftCol && NewTop == FTopLine) {
        if (FFocused)
            PlaceCaret();
        return;
    }
    // Paints pending areas first, so the pixels ScrollWindow moves already show the current text.
    if (FRepaintPending && HandleAllocated())
        UpdateWindow(Handle());
    const int DCol = NewLeft - FLeftCol;
    const int DLine = NewTop - FTopLine;
    FLeftCol = NewLeft;
    FTopLine = NewTop;
    // FTopPara keeps the top line as a paragraph position as well.
    FTopPara = LineStart(NewTop);
    if (HandleAllocated()) {
        // Repaints everything when the view moves both ways at once or by a full page or more;
        // otherwise the existing pixels are moved.
        if ((DCol != 0 && DLine != 0) || std::abs(DCol) >= FVisibleCols ||
            std::abs(DLine) >= FVisibleLines) {
            Invalidate();
        } else {
            TRect Area{FLeftMargin, 0, FLeftMargin + FVisibleCols * FCharWidth, ClientHeight()};
            // With bookmarks shown, the margin moves along in a vertical scroll so glyphs stay
            // beside their lines.
            if (DLine != 0 && FShowBookmarks)
                Area.Left = 0;
            ScrollWindow(Handle(), -DCol * FCharWidth, -DLine * FLineHeight, &Area, &Area);
        }
    }
    UpdateScrollBars();
    if (FFocused)
        PlaceCaret();
    // Only vertical moves raise OnTopLineChanged.
    if (DLine != 0)
        DoOnTopLineChanged(FTopLine);
}

void TOvcCustomEditor::WMVScroll(TMessage& Message)
{
    const int Lines = LineCount();
    int Top = FTopLine;
    switch (LoWord(Message.WParam)) {
    case SB_LINEUP:
        --Top;
        break;
    case SB_LINEDOWN:
        ++Top;
        break;
    case SB_PAGEUP:
        Top -= FVisibleLines;
        break;
    case SB_PAGEDOWN:
        Top += FVisibleLines;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The thumb position is in the bar's scaled units.
        const int P = static_cast<int>(HiWord(Message.WParam));
        if (P <= 1)
            Top = 1;
        else if (P >= FVThumbMax)
            Top = FVisibleLines >= Lines - 1 ? 1 : Lines - FVisibleLines + 1;
        else
            Top = P * FVScale;
        break;
    }
    case SB_TOP:
        Top = 1;
        break;
    case SB_BOTTOM:
        Top = Lines;
        break;
    // Other requests, such as the end of a scroll, are ignored.
    default:
        return;
    }
    // This clamp keeps Top between 1 and Lines - 1; ScrollText then clips it to the last full
    // page.
    Top = std::clamp(Top, 1, std::max(1, Lines - 1));
    ScrollText(0, Top - FTopLine);
}

void TOvcCustomEditor::WMHScroll(TMessage& Message)
{
    switch (LoWord(Message.WParam)) {
    case SB_LINELEFT:
        ScrollText(-1, 0);
        break;
    case SB_LINERIGHT:
        ScrollText(1, 0);
        break;
    case SB_PAGELEFT:
        // Pages by one column less than the view, and by at least one column.
        ScrollText(-std::max(1, FVisibleCols - 1), 0);
        break;
    case SB_PAGERIGHT:
        ScrollText(std::max(1, FVisibleCols - 1), 0);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb gives an absolute column, so the move is taken relative to FLeftCol.
        ScrollText(static_cast<int>(HiWord(Message.WParam)) - FLeftCol, 0);
        break;
    default:
        break;
    }
}

bool TOvcCustomEditor::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // The editor scrolls only when the base class did not handle the wheel, and it always reports
    // the wheel as handled.
    if (!TOvcEditBase::DoMouseWheelDown(Shift, MousePos))
        ProcessCommand(ccScrollDown, 0);
    return true;
}

bool TOvcCustomEditor::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    if (!TOvcEditBase::DoMouseWheelUp(Shift, MousePos))
        ProcessCommand(ccScrollUp, 0);
    return true;
}
