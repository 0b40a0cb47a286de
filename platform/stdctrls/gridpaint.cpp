// platform/stdctrls/gridpaint.cpp: TCustomGrid's painting: the cells that meet the invalid area,
// each through DrawCell with its state, the lines between them and the focus rectangle.
#include "platform/stdctrls/grids.h"

#include "platform/stdctrls/gridspans.h"
#include "platform/stdctrls/inplaceedit.h"
#include <algorithm>
#include <vector>

// The base draws nothing; with default drawing on, Paint has already filled the cell's background.
void TCustomGrid::DrawCell(int, int, TRect, TGridDrawState) {}

void TCustomGrid::Paint()
{
    TCanvas* C = Canvas();
    // Lines, cells and the blank margins that do not meet the clip rectangle are skipped.
    const TRect Clip = C->ClipRect();
    TGridDrawInfo D;
    CalcDrawInfo(D);
    // Each span gives a visible cell's index and its pixel start and end along one axis.
    const std::vector<TGridSpan> Cols =
        VisibleGridSpans(D.Horz, [this](int I) { return ColWidths(I); });
    const std::vector<TGridSpan> Rows =
        VisibleGridSpans(D.Vert, [this](int I) { return RowHeights(I); });
    // The editor's focus is the grid's.
    const bool HasFocus = HasEditFocus();
    // EditorShown decides whether the current cell is left for the in-place editor to paint.
    const bool EditorShown = FEditorMode && FOptions.Contains(goEditing) &&
                             FInplaceEdit != nullptr && FInplaceEdit->Visible();
    const TGridRect Sel = Selection();
    // While the editor is always shown, no focus rectangle is drawn.
    const bool EditorAlways = FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor);

    C->Brush()->SetStyle(bsSolid);
    // Lines first. A line is a fixed one (black, goFixed...Line) where it runs between fixed
    // cells, that is after a fixed cell or across the other axis' fixed cells; elsewhere it is
    // a grid line (silver, goVertLine / goHorzLine).
    auto Lines = [&](const std::vector<TGridSpan>& Spans, int Fixed, int LineWidth, bool Vert) {
        // The effective line width is 0 when that axis' line option is off, so no lines are drawn.
        if (LineWidth <= 0)
            return;
        const TGridAxisDrawInfo& Across = Vert ? D.Vert : D.Horz;
        const TGridOption FixedOpt = Vert ? goFixedVertLine : goFixedHorzLine;
        const TGridOption GridOpt = Vert ? goVertLine : goHorzLine;
        auto Segment = [&](int At, int From, int To, bool IsFixed) {
            if (From >= To)
                return;
            const TGridOption Opt = IsFixed ? FixedOpt : GridOpt;
            // A line whose option is off is painted in the background color, not skipped.
            C->Brush()->SetColor(FOptions.Contains(Opt) ? (IsFixed ? clBlack : clSilver) : Color());
            const TRect R =
                Vert ? TRect{At, From, At + LineWidth, To} : TRect{From, At, To, At + LineWidth};
            if (RectsMeet(R, Clip))
                C->FillRect(R);
        };
        for (const TGridSpan& S : Spans) {
            const bool IsFixed = S.Index < Fixed;
            // The part of a line that runs across the other axis' fixed cells is always a fixed
            // line; the rest is fixed only after a fixed cell.
            Segment(S.End, 0, Across.FixedBoundary, true);
            Segment(S.End, Across.FixedBoundary, Across.GridBoundary, IsFixed);
        }
    };
    Lines(Cols, FFixedCols, D.Horz.EffectiveLineWidth, true);
    Lines(Rows, FFixedRows, D.Vert.EffectiveLineWidth, false);

    for (const TGridSpan& RowSpan : Rows)
        for (const TGridSpan& ColSpan : Cols) {
            TRect Where{ColSpan.Start, RowSpan.Start, ColSpan.End, RowSpan.End};
            if (!RectsMeet(Where, Clip))
                continue;
            const int ACol = ColSpan.Index;
            const int ARow = RowSpan.Index;
            TGridDrawState State;
            // Fixed cells never get the focused or selected state.
            if (ACol < FFixedCols || ARow < FFixedRows)
                State.Include(gdFixed);
            else {
                if (HasFocus && ACol == FCurrent.X && ARow == FCurrent.Y)
                    State.Include(gdFocused);
                if (ACol >= Sel.Left && ACol <= Sel.Right && ARow >= Sel.Top && ARow <= Sel.Bottom)
                    State.Include(gdSelected);
            }
            // The editor paints the current cell.
            if (State.Contains(gdFocused) && EditorShown)
                continue;
            if (FDefaultDrawing) {
                C->SetFont(Font());
                C->Brush()->SetStyle(bsSolid);
                // The focused cell is highlighted only with goDrawFocusSelected or row select;
                // otherwise only its focus rectangle marks it.
                const bool Highlight =
                    State.Contains(gdSelected) &&
                    (!State.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                     FOptions.Contains(goRowSelect));
                if (State.Contains(gdFixed))
                    C->Brush()->SetColor(FFixedColor);
                else if (Highlight) {
                    C->Brush()->SetColor(clHighlight);
                    C->Font()->SetColor(clHighlightText);
                } else
                    C->Brush()->SetColor(Color());
                C->FillRect(Where);
            }
            DrawCell(ACol, ARow, Where, State);
            // The raised edge is drawn after DrawCell, so it lies over what DrawCell painted.
            if (FDefaultDrawing && State.Contains(gdFixed)) {
                TRect Edge = Where;
                C->DrawEdge(Edge, BDR_RAISEDINNER, BF_TOPLEFT | BF_BOTTOMRIGHT);
            }
            if (FDefaultDrawing && State.Contains(gdFocused) && !EditorAlways &&
                !FOptions.Contains(goRowSelect)) {
                C->Brush()->SetStyle(bsSolid);
                C->DrawFocusRect(Where);
            }
        }
    // A selected row has its focus rectangle around the whole row.
    if (FDefaultDrawing && HasFocus && FOptions.Contains(goRowSelect)) {
        const TRect Row = BoxRect(TGridRect{FFixedCols, FCurrent.Y, FColCount - 1, FCurrent.Y});
        if (!IsRectEmpty(Row) && RectsMeet(Row, Clip))
            C->DrawFocusRect(Row);
    }
    // The client area past the last cells.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    const TRect Client = ClientRect();
    // Right covers the full height and Below stops at the horizontal grid boundary, so the corner
    // is filled only once.
    const TRect Right{D.Horz.GridBoundary, 0, Client.Right, Client.Bottom};
    const TRect Below{0, D.Vert.GridBoundary, D.Horz.GridBoundary, Client.Bottom};
    if (!IsRectEmpty(Right) && RectsMeet(Right, Clip))
        C->FillRect(Right);
    if (!IsRectEmpty(Below) && RectsMeet(Below, Clip))
        C->FillRect(Below);
}
