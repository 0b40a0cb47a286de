// The grid's paint and the drawing of one cell: fonts and colours, the row indicator, borders,
// the edges of the cells only this grid treats as fixed, the cell's picture and the focus.
#include "controls/grid/advgrid.h"
#include "controls/grid/advgridpaintint.h"
#include "controls/grid/advutil.h"
#include "platform/stdctrls/inplaceedit.h"

#include <algorithm>

using namespace advgridpaint;

namespace {

// Draws from (X1,Y1) to (X2,Y2) with the current pen, leaving the pen at the end point.
void Line(TCanvas* C, int X1, int Y1, int X2, int Y2)
{
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
}

// The black lines of a cell that the base grid does not know to be fixed.
void FixedCellLines(TCanvas* C, const TRect& R, TGridOptions Options)
{
    // The bottom line runs along R.Bottom. The vertical lines sit on R.Right and one pixel left of
    // R.Left, on the grid line that the left neighbour owns; for R.Left = 50 that line is at x =
    // 49.
    if (Options.Contains(goFixedHorzLine))
        Line(C, R.Left, R.Bottom, R.Right, R.Bottom);
    if (Options.Contains(goFixedVertLine)) {
        Line(C, R.Right, R.Top, R.Right, R.Bottom);
        Line(C, R.Left - 1, R.Top, R.Left - 1, R.Bottom);
    }
}

} // namespace

namespace advgridpaint {

TCellGraphic* CellGraphicOf(TAdvStringGrid* Grid, int ACol, int ARow)
{
    // With graphics switched off no cell has a graphic. Otherwise dynamic_cast gives nullptr for
    // any cell object that is not a TCellGraphic.
    if (!Grid->EnableGraphics())
        return nullptr;
    return dynamic_cast<TCellGraphic*>(Grid->Objects(ACol, ARow));
}

bool GridHasFocus(TAdvStringGrid* Grid)
{
    // The in-place editor counts as the grid's focus, so a cell being edited keeps its focused
    // look.
    if (Grid->Focused())
        return true;
    TInplaceEdit* Editor = Grid->InplaceEditor();
    return Editor != nullptr && Editor->Focused();
}

void DrawCellGraphic(TAdvStringGrid* Grid, TCanvas* C, const TCellPaint& Cell)
{
    TCellGraphic* Graphic = CellGraphicOf(Grid, Cell.Col, Cell.Row);
    TCustomImageList* Images = Grid->GridImages();
    // Only an image-index graphic is drawn here, and only while the grid has an image list. Any
    // other cell leaves the canvas untouched.
    if (Graphic == nullptr || Graphic->CellType != TCellGraphic::KindImageIndex ||
        Images == nullptr)
        return;
    const TRect& R = Cell.R;
    const int W = Cell.GraphicWidth;
    const int H = Cell.GraphicHeight;
    int X = R.Left + 1;
    // Placement before or after the text uses the same x as left or right: the text step has
    // already narrowed its own rectangle by GraphicWidth to make room.
    switch (Cell.HPlace) {
    case ihpLeft:
    case ihpBeforeText: // before the text whatever its alignment: the text step leaves room there
        X = R.Left + 1;
        break;
    case ihpRight:
    case ihpAfterText:
        X = R.Right - W - 1;
        break;
    case ihpCentre:
        // Centred only when the picture is narrower than the cell. For R.Left = 10, width 100 and
        // W = 16, X = 10 + 42 = 52. A wider picture falls back to the left edge.
        X = W < R.Width() ? R.Left + (R.Width() - W) / 2 : R.Left + 1;
        break;
    }
    int Y = R.Top + 1;
    switch (Cell.VPlace) {
    case ivpTop:
    case ivpAboveText:
        Y = R.Top + 1;
        break;
    case ivpBottom:
        Y = R.Bottom - H - 1;
        break;
    case ivpCentre:
        Y = H < R.Height() ? R.Top + (R.Height() - H) / 2 : R.Top + 1;
        break;
    case ivpBelowText:
        // LineHeight is set by DrawBackgroundAndText only for plain text with ivpBelowText. For
        // HTML, rich text, or without default drawing it stays 0, so the picture lands at R.Top +
        // 1.
        Y = R.Top + Cell.LineHeight + 1;
        break;
    }
    Images->Draw(C, X, Y, Graphic->CellIndex, true);
}

} // namespace advgridpaint

void TAdvStringGrid::Paint()
{
    // While updates are held, nothing is painted, including the base grid.
    if (FUpdateCount > 0)
        return;
    // The base grid paints first. The lines below are drawn over its result with a plain black
    // pen.
    TStringGrid::Paint();
    TCanvas* C = Canvas();
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    const TGridOptions Opts = Options();

    // The draw info is worked out once: each of these counts recomputes it.
    const int Top = TopRow();
    const int VisibleRows = VisibleRowCount();
    const int Rows = RowCount();
    // The range stops before the fixed right columns and footer rows, which are handled separately
    // below. With ColCount 10, two right columns, LeftCol 3 and 8 visible, LastCol = min(11, 7) =
    // 7.
    const int FirstCol = std::max(LeftCol(), FixedCols());
    const int LastCol = std::min(LeftCol() + VisibleColCount(), ColCount() - 1 - FFixedRightCols);
    const int FirstRow = std::max(Top, FixedRows());
    const int LastRow = std::min(Top + VisibleRows, Rows - 1 - FFixedFooters);
    if (GridLineWidth() > 0)
        for (int ARow = FirstRow; ARow <= LastRow; ++ARow)
            for (int ACol = FirstCol; ACol <= LastCol; ++ACol) {
                // IsFixedCell reports through its reference argument; starting from false leaves a
                // cell non-fixed when nothing sets it.
                bool Fixed = false;
                IsFixedCell(RealColIndex(ACol), ARow, Fixed);
                if (!Fixed)
                    continue;
                const TRect R = CellRect(ACol, ARow);
                // Cells whose CellRect is empty get no lines.
                if (!IsRectEmpty(R))
                    FixedCellLines(C, R, Opts);
            }

    // Right-hand fixed columns get lines only while some ordinary column remains.
    if (FFixedRightCols > 0 && FFixedRightCols < ColCount()) {
        // The visible rows: the fixed ones and those in view.
        std::vector<int> Shown;
        for (int ARow = 0; ARow < std::min(FixedRows(), Rows); ++ARow)
            Shown.push_back(ARow);
        // Unlike the first loop, this range reaches Rows - 1, so footer rows in view are included.
        for (int ARow = std::max(Top, FixedRows()); ARow <= std::min(Top + VisibleRows, Rows - 1);
             ++ARow)
            Shown.push_back(ARow);
        for (int ACol = ColCount() - FFixedRightCols; ACol < ColCount(); ++ACol)
            for (int ARow : Shown) {
                const TRect R = CellRect(ACol, ARow);
                if (!IsRectEmpty(R))
                    FixedCellLines(C, R, Opts);
            }
    }

    if (FFixedFooters > 0 && FFixedFooters < Rows) {
        TGridDrawInfo D;
        // GridBoundary gives the horizontal extent of the drawn grid, so footer lines run from x =
        // 0 to the last drawn column.
        CalcDrawInfo(D);
        for (int ARow = Rows - FFixedFooters; ARow < Rows; ++ARow) {
            const TRect RowRect = CellRect(0, ARow);
            if (IsRectEmpty(RowRect))
                continue;
            if (Opts.Contains(goFixedHorzLine)) {
                // One line sits just above the footer row and one on its bottom edge, framing each
                // footer row.
                Line(C, 0, RowRect.Top - 1, D.Horz.GridBoundary, RowRect.Top - 1);
                Line(C, 0, RowRect.Bottom, D.Horz.GridBoundary, RowRect.Bottom);
            }
            if (Opts.Contains(goFixedVertLine))
                for (int ACol = 0; ACol < ColCount(); ++ACol) {
                    const TRect R = CellRect(ACol, ARow);
                    if (!IsRectEmpty(R))
                        Line(C, R.Right, R.Top, R.Right, R.Bottom);
                }
        }
    }
}

void TAdvStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    TCanvas* C = Canvas();
    TCellPaint Cell;
    Cell.DisplCol = ACol;
    Cell.Row = ARow;
    Cell.R = ARect;
    Cell.State = AState;
    // The text step reads this to leave disjunct row colours alone while the mouse is still
    // selecting.
    Cell.MouseSelecting = FGridState == gsSelecting;
    // Default drawing filled the cell with the brush it hands over: solid, without a pattern.
    if (DefaultDrawing() && C->Brush()->Style() == bsSolid && C->Brush()->Bitmap() == nullptr)
        Cell.BaseFill = C->Brush()->Color();

    if (Ctl3D() == FFlat)
        SetCtl3D(!FFlat);
    const int RCol = RealColIndex(ACol);
    // DisplCol stays the displayed column, which selection and tiling offsets use. Col is the real
    // column, which data, colours and fonts use.
    Cell.Col = RCol;

    // The fixed font is chosen by real column, so a moved column keeps the font of where its data
    // belongs.
    C->SetFont(RCol < FixedCols() || ARow < FixedRows() ? FFixedFont.get() : Font());

    if (TCellGraphic* Graphic = CellGraphicOf(this, RCol, ARow)) {
        Cell.HPlace = static_cast<TCellImageHPlace>(Graphic->CellHAlign);
        Cell.VPlace = static_cast<TCellImageVPlace>(Graphic->CellVAlign);
        // GraphicWidth and GraphicHeight stay 0 for other graphics, so the text step reserves no
        // room for them.
        if (Graphic->CellType == TCellGraphic::KindImageIndex && FGridImages != nullptr) {
            Cell.GraphicWidth = FGridImages->Width();
            Cell.GraphicHeight = FGridImages->Height();
        }
    }

    const bool FixedByRule = IsFixed(RCol, ARow);
    if (FixedByRule) {
        C->Brush()->SetColor(FixedColor());
        // A cell fixed by this rule loses its selected and focused state. Later steps and
        // OnDrawCell see it as fixed only.
        Cell.State = TGridDrawState{gdFixed};
    }
    // GetCellColor runs after FixedColor, so it can still override the brush and font of any cell.
    GetCellColor(RCol, ARow, Cell.State, C->Brush(), C->Font());
    if (Cell.State.Contains(gdSelected) && !Cell.State.Contains(gdFocused) &&
        FSelectionColor == clNone)
        C->Brush()->SetColor(clHighlight);
    if (FZoomFactor != 0)
        C->Font()->SetSize(C->Font()->Size() + FZoomFactor);

    if (RCol == 0 && ARow == Row() && FixedCols() > 0 && !FRowIndicator->Empty()) {
        DrawTransparentBitmap(C, FRowIndicator.get(), FixedColor(), Cell.R);
        // Only Cell.R moves right past the indicator. ARect, passed to OnDrawCell and the focus
        // rectangle, keeps the full cell.
        Cell.R.Left += FRowIndicator->Width();
    }

    // Without default drawing the base grid would only raise OnDrawCell, which comes below.
    if (DefaultDrawing())
        DrawBackgroundAndText(this, Cell);

    DrawCellBorders(this, C, RCol, ARow, Cell.R);

    if (FixedByRule) {
        const TGridOptions Opts = Options();
        if (!FFlat) {
            TRect Edge = Cell.R;
            // Far and Near are drawn in separate calls. Edge is restored from Cell.R in between,
            // so both calls start from the same rectangle.
            unsigned Far = (Opts.Contains(goFixedVertLine) ? BF_RIGHT : 0u) |
                           (Opts.Contains(goFixedHorzLine) ? BF_BOTTOM : 0u);
            unsigned Near = (Opts.Contains(goFixedVertLine) ? BF_LEFT : 0u) |
                            (Opts.Contains(goFixedHorzLine) ? BF_TOP : 0u);
            if (Far != 0)
                C->DrawEdge(Edge, BDR_RAISEDINNER, Far);
            Edge = Cell.R;
            if (Near != 0)
                C->DrawEdge(Edge, BDR_RAISEDINNER, Near);
        } else {
            const TRect& R = Cell.R;
            C->Pen()->SetColor(clBlack);
            C->Pen()->SetWidth(1);
            if (Opts.Contains(goFixedHorzLine)) {
                // The flat frame lies one pixel outside the top and left and reaches one past each
                // end, covering the grid line positions around the cell.
                Line(C, R.Left - 1, R.Top - 1, R.Right + 1, R.Top - 1);
                Line(C, R.Left - 1, R.Bottom, R.Right + 1, R.Bottom);
            }
            if (Opts.Contains(goFixedVertLine)) {
                Line(C, R.Left - 1, R.Top - 1, R.Left - 1, R.Bottom + 1);
                Line(C, R.Right, R.Top - 1, R.Right, R.Bottom + 1);
            }
        }
    }

    if (FEnableGraphics)
        DrawCellGraphic(this, C, Cell);

    if (OnDrawCell)
        OnDrawCell(this, RCol, ARow, ARect, Cell.State);

    // The base grid draws its focus rectangle (an inversion) after this cell exactly under
    // these conditions; drawing it here as well cancels it out.
    const TGridOptions Opts = Options();
    const bool EditorAlways = Opts.Contains(goEditing) && Opts.Contains(goAlwaysShowEditor);
    // The test uses AState, not Cell.State, so a cell forced to gdFixed still counts as focused
    // here.
    if (FHideFocusRect && AState.Contains(gdFocused) && !Opts.Contains(goRowSelect) &&
        DefaultDrawing() && !EditorAlways) {
        C->Brush()->SetStyle(bsSolid);
        C->DrawFocusRect(ARect);
    }
}
