// A cell's background (colour or bitmap), its selection look and rectangle, its text as plain,
// "=", HTML or rich text, and the sort glyph of the header.
#include "controls/grid/advgrid.h"
#include "controls/grid/advgridhtml.h"
#include "controls/grid/advgridpaintint.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advutil.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace advgridpaint {

namespace {

void Line(TCanvas* C, int X1, int Y1, int X2, int Y2)
{
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
}

// Gives the sort glyph's vertical centre. For Top 20 and Bottom 40 it is 30 when centred, 32 at
// the bottom and 28 at the top.
int GlyphY(TAdvStringGrid* Grid, const TRect& R)
{
    switch (Grid->VAlignment()) {
    case vtaCenter:
        return (R.Top + R.Bottom) / 2;
    case vtaBottom:
        return R.Bottom - 8;
    case vtaTop:
        break;
    }
    return R.Top + 8;
}

} // namespace

unsigned VerticalFlag(TVAlignFlag Flag)
{
    // Any alignment other than centre or bottom maps to DT_TOP.
    switch (Flag) {
    case vfCenter:
        return DT_VCENTER;
    case vfBottom:
        return DT_BOTTOM;
    case vfTop:
        break;
    }
    return DT_TOP;
}

bool SortGlyphApplies(TAdvStringGrid* Grid, int ACol, int ARow)
{
    // The glyph needs the header row 0, at least one fixed row and more than two rows in all.
    if (!Grid->SortShow() || ARow != 0 || Grid->RowCount() <= 2 || Grid->FixedRows() < 1)
        return false;
    const int Pos = Grid->SortIndexes()->FindIndex(ACol);
    // The column must be the sort column or appear in the sort index list.
    if (ACol != Grid->SortColumn() && Pos < 0)
        return false;
    if (ACol < Grid->FixedCols() && !Grid->SortFixedCols())
        return false;
    // Pos of -1 (not listed) or 0 (first key) always shows. Later keys, such as the third of
    // three, show only with SortIndexShow.
    return Pos <= 0 || Grid->SortIndexShow();
}

int SortMarkRoom(TAdvStringGrid* Grid, int ACol, int ARow, TAlignment Alignment)
{
    // Only SortColumn is checked here, so a column that is only in the index list keeps no room,
    // even when its glyph is drawn.
    if (ARow != 0 || !Grid->SortShow() || ACol != Grid->SortColumn())
        return 0;
    return TAdvStringGrid::SortMarkWidth + (Alignment == taCenter ? 10 : 0);
}

void DrawSortGlyph(TAdvStringGrid* Grid, TCanvas* C, int ACol, int X, int Y)
{
    TSortIndexList* Indexes = Grid->SortIndexes();
    const int Pos = Indexes->FindIndex(ACol);
    // (X,Y) is the glyph's centre. In index mode a yellow triangle points down for a false
    // SortDirections entry and up otherwise, and carries the one-based key number: Pos 0 shows
    // "1".
    if (Grid->SortIndexShow() && Pos >= 0) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clYellow);
        if (!Indexes->SortDirections(Pos))
            C->Polygon({TPoint{X - 7, Y - 5}, TPoint{X + 7, Y - 5}, TPoint{X, Y + 8}});
        else
            C->Polygon({TPoint{X - 6, Y + 8}, TPoint{X + 6, Y + 8}, TPoint{X, Y - 4}});
        // The canvas font is copied before the 5-point black digit and put back afterwards, so
        // later text keeps the cell's font.
        TFont Saved;
        Saved.Assign(C->Font());
        const int OldMode = C->SetBkMode(TRANSPARENT);
        C->Font()->SetColor(clBlack);
        C->Font()->SetSize(5);
        C->TextOut(X - 2, Y - 4, std::to_string(Pos + 1));
        C->SetBkMode(OldMode);
        C->SetFont(&Saved);
        return;
    }
    TBitmap* Up = Grid->SortUpGlyph();
    TBitmap* Down = Grid->SortDownGlyph();
    const bool Descending = Grid->SortDirection() == sdDescending;
    // Bitmap glyphs are used only when both are loaded. The chosen one is drawn with its top-left
    // corner 4 pixels up and left of the centre.
    if (!Up->Empty() && !Down->Empty()) {
        TBitmap* Glyph = Descending ? Down : Up;
        Glyph->SetTransparent(true);
        C->Draw(X - 4, Y - 4, Glyph);
        C->SetBkColor(Grid->Color());
        return;
    }
    // Without bitmaps a line triangle is drawn, white on its lit sides and grey on the rest. The
    // pen is left black for the steps after it.
    const TColor Grey = RGB(128, 128, 128);
    C->Pen()->SetWidth(1);
    if (Descending) {
        C->Pen()->SetColor(clWhite);
        Line(C, X + 4, Y - 4, X, Y + 4);
        C->Pen()->SetColor(Grey);
        C->LineTo(X - 4, Y - 4);
        C->LineTo(X + 4, Y - 4);
    } else {
        C->Pen()->SetColor(clWhite);
        Line(C, X - 4, Y + 4, X + 4, Y + 4);
        C->LineTo(X, Y - 4);
        C->Pen()->SetColor(Grey);
        C->LineTo(X - 4, Y + 4);
    }
    C->Pen()->SetColor(clBlack);
}

void DrawBackGroundBitmap(TAdvStringGrid* Grid, TCanvas* C, const TCellPaint& Cell)
{
    TBackGround* Back = Grid->BackGround();
    TBitmap* Bitmap = Back->Bitmap();
    const int BW = Bitmap->Width();
    const int BH = Bitmap->Height();
    // An empty bitmap draws nothing, which also keeps the modulo below from dividing by zero.
    if (BW <= 0 || BH <= 0)
        return;
    const TRect& R = Cell.R;
    if (Back->Display() == bdFixed) {
        // Pic is where the bitmap lies in client coordinates. For Pic at (100,50) and a cell at
        // (120,60,180,80), the source is (20,10,80,30).
        const TRect Pic{Back->Left(), Back->Top(), Back->Left() + BW, Back->Top() + BH};
        TRect Part;
        if (!IntersectRect(Part, Pic, R))
            return;
        const int OldMode = C->SetBkMode(TRANSPARENT);
        C->CopyRect(Part, Bitmap->Canvas(),
                    TRect{Part.Left - Pic.Left, Part.Top - Pic.Top, Part.Right - Pic.Left,
                          Part.Bottom - Pic.Top});
        C->SetBkMode(OldMode);
        return;
    }
    const bool Normal = Back->Cells() == bcNormal;
    int OffX = 0;
    // The offsets add the widths and heights of every column and row before the cell, from the
    // first non-fixed one for bcNormal, so the pattern moves with scrolling. For 64-pixel tiles
    // and 90 pixels of columns before the cell, OffX = 26.
    for (int I = Normal ? Grid->FixedCols() : 0; I < Cell.DisplCol; ++I)
        OffX += Grid->ColWidths(I);
    int OffY = 0;
    for (int I = Normal ? Grid->FixedRows() : 0; I < Cell.Row; ++I)
        OffY += Grid->RowHeights(I);
    OffX %= BW;
    OffY %= BH;
    // Only the first piece in each direction starts inside the tile. For a 100-pixel cell with
    // OffX 26, the pieces are 38 and then 62 pixels wide.
    for (int Y = R.Top, SY = OffY; Y < R.Bottom; SY = 0) {
        const int H = std::min(BH - SY, R.Bottom - Y);
        for (int X = R.Left, SX = OffX; X < R.Right; SX = 0) {
            const int W = std::min(BW - SX, R.Right - X);
            C->CopyRect(TRect{X, Y, X + W, Y + H}, Bitmap->Canvas(), TRect{SX, SY, SX + W, SY + H});
            X += W;
        }
        Y += H;
    }
}

namespace {

// The cell's rich text through the grid's hidden rich edit; a selected cell other than the
// focused one shows it in the selection's text colour unless SelectionRTFKeep.
void DrawRichText(TAdvStringGrid* Grid, TCanvas* C, const TCellPaint& Cell, const std::string& Text,
                  bool Selected, bool Focused)
{
    const TRect& R = Cell.R;
    // With the pen in the brush colour, Rectangle fills the cell without a visible frame. A cell
    // selected but not focused, with no SelectionColor, keeps its existing background instead.
    C->Pen()->SetColor(C->Brush()->Color());
    if (!(Selected && !Focused && Grid->SelectionColor() == clNone))
        C->Rectangle(R);
    C->Brush()->SetStyle(bsClear);
    TGridRichCells* Rich = Grid->RichCells();
    // If the renderer cannot load the text, only the background is left.
    if (Rich != nullptr && Rich->LoadRenderer(Text)) {
        const bool FocusedCell = Cell.DisplCol == Grid->Col() && Cell.Row == Grid->Row() &&
                                 GridHasFocus(Grid) &&
                                 !Grid->Options().Contains(goDrawFocusSelected);
        const TGridRect Sel = Grid->Selection();
        const bool InSelection = Cell.DisplCol >= Sel.Left && Cell.DisplCol <= Sel.Right &&
                                 Cell.Row >= Sel.Top && Cell.Row <= Sel.Bottom;
        const bool Recolour =
            InSelection && !FocusedCell && !Grid->SelectionRTFKeep() && C->MapMode() == MM_TEXT;
        Rich->Draw(C, R, Recolour ? Grid->SelectionTextColor() : clNone);
    }
    C->Brush()->SetStyle(bsSolid);
}

} // namespace

void DrawBackgroundAndText(TAdvStringGrid* Grid, TCellPaint& Cell)
{
    TCanvas* C = Grid->Canvas();
    const TGridOptions Opts = Grid->Options();
    const int ACol = Cell.Col;
    const int ARow = Cell.Row;
    TRect R = Cell.R;
    TColor LinkColor = Grid->URLColor();

    const bool RowFlagged = Grid->RowSelected(ARow);
    // Under goRowSelect, rows flagged by RowSelected count as selected in non-fixed columns even
    // without gdSelected.
    const bool Selected = Cell.State.Contains(gdSelected) ||
                          (RowFlagged && Opts.Contains(goRowSelect) && ACol >= Grid->FixedCols());
    const bool Focused = Cell.State.Contains(gdFocused);
    const bool SelectedLook = Selected && (!Focused || Opts.Contains(goDrawFocusSelected));
    if (SelectedLook) {
        if (Grid->SelectionColor() != clNone)
            C->Brush()->SetColor(Grid->SelectionColor());
        if (Grid->SelectionTextColor() != clNone) {
            C->Font()->SetColor(Grid->SelectionTextColor());
            LinkColor = Grid->SelectionTextColor();
        }
        // When the selection is hidden and neither the grid nor its editor has focus, the cell's
        // normal colours come back through GetCellColor with an empty state.
        if (!Grid->ShowSelection() && !GridHasFocus(Grid)) {
            C->Brush()->SetColor(Grid->Color());
            C->Font()->SetColor(Grid->Font()->Color());
            Grid->GetCellColor(ACol, ARow, TGridDrawState{}, C->Brush(), C->Font());
            LinkColor = Grid->URLColor();
        }
    }

    std::string Text = Grid->Cells(ACol, ARow);
    int Kind = CellTextKind(Text, Grid->EnableHTML());
    if (Kind == 3)
        Text = Grid->GetDisplText(ACol, ARow);
    bool Password = false;
    Grid->IsPasswordCell(ACol, ARow, Password);
    if (Password) {
        // An empty PasswordChar falls back to '*'.
        FillWithChar(Text, Grid->PasswordChar().empty() ? '*' : Grid->PasswordChar()[0]);
        // A masked text shows its characters, never their markup.
        Kind = 0;
    }

    if (Grid->MouseActions()->DisjunctRowSelect && !Cell.MouseSelecting &&
        ACol >= Grid->FixedCols() && ARow >= Grid->FixedRows() && !RowFlagged) {
        C->Brush()->SetColor(Grid->Color());
        C->Font()->SetColor(Grid->Font()->Color());
        Grid->GetCellColor(ACol, ARow, Cell.State, C->Brush(), C->Font());
    }

    C->Brush()->SetStyle(bsSolid);
    TBackGround* Back = Grid->BackGround();
    const bool Fixed = Cell.State.Contains(gdFixed);
    // The bitmap covers fixed cells under bcFixed and the other cells under bcNormal. A selected
    // cell that shows its selection is filled with the selection brush instead.
    if (!Back->Bitmap()->Empty() &&
        ((Back->Cells() == bcFixed && Fixed) || (Back->Cells() == bcNormal && !Fixed))) {
        if (SelectedLook && Grid->ShowSelection())
            C->FillRect(R);
        else
            DrawBackGroundBitmap(Grid, C, Cell);
    } else if (C->Brush()->Color() != Cell.BaseFill || C->Brush()->Bitmap() != nullptr) {
        C->FillRect(R);
    }

    if (Grid->SelectionRectangle()) {
        const TGridRect Sel = Grid->Selection();
        const int DCol = Cell.DisplCol;
        // The selection is in displayed columns, hence DCol. Each cell draws only the sides that
        // lie on the selection's border, so together the cells outline the whole block.
        if (DCol >= Sel.Left && DCol <= Sel.Right && ARow >= Sel.Top && ARow <= Sel.Bottom) {
            C->Pen()->SetColor(clBlack);
            C->Pen()->SetWidth(2);
            if (DCol == Sel.Left)
                Line(C, R.Left + 1, R.Top, R.Left + 1, R.Bottom);
            if (DCol == Sel.Right)
                Line(C, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
            if (ARow == Sel.Top)
                Line(C, R.Left, R.Top + 1, R.Right, R.Top + 1);
            if (ARow == Sel.Bottom)
                Line(C, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
            C->Pen()->SetWidth(1);
        }
    }

    // The rich text branch does not draw the sort glyph, even when this is true.
    const bool Glyph = SortGlyphApplies(Grid, ACol, ARow);
    if (Kind == 1) {
        // Blinking text needs the 500 ms tick while it is in view.
        if (!Grid->TimerRunning() && Pos("<BLI", UpperCase(Text)) > 0)
            Grid->StartTimerIfDue();
        // HTML gets a 2-pixel inset and, with a glyph, 10 pixels on the right. The glyph then goes
        // 2 pixels past the shortened edge.
        R.Left += 2;
        R.Top += 2;
        if (Glyph)
            R.Right -= 10;
        std::string Anchor, Plain;
        int Width = 0, Height = 0;
        RenderHtml(C, Text, R, dynamic_cast<TImageList*>(Grid->GridImages()), 0, 0, false, false,
                   false, false, Grid->BlinkOn(), !Grid->EnhTextSize(), 1.0, LinkColor, Anchor,
                   Plain, Width, Height);
        if (Glyph)
            DrawSortGlyph(Grid, C, ACol, R.Right + 2, GlyphY(Grid, R));
        // Returning here leaves LineHeight at 0.
        return;
    }

    if (Kind == ctkRichText) {
        DrawRichText(Grid, C, Cell, Text, Selected, Focused);
        return;
    }

    const TAlignment Align = CellAlignment(Grid, ACol, ARow);
    Cell.Alignment = Align;
    TRect TR = R;
    // TR is the text's own rectangle: 2 pixels off the right, shifted by the XY offsets and
    // narrowed for the picture and the sort mark.
    TR.Right -= 2;
    TR.Left += Grid->XYOffsetX();
    // Room for the picture: before the text at the left edge, after it at the right edge,
    // whatever the alignment, where the picture is drawn.
    if (Cell.HPlace == ihpBeforeText)
        TR.Left += Cell.GraphicWidth;
    else if (Cell.HPlace == ihpAfterText)
        TR.Right -= Cell.GraphicWidth;
    if (Cell.VPlace == ivpAboveText)
        TR.Top += Cell.GraphicHeight;
    else if (Cell.VPlace == ivpBelowText)
        TR.Bottom -= Cell.GraphicHeight;
    TR.Top += Grid->XYOffsetY();
    const int SortSpace = SortMarkRoom(Grid, ACol, ARow, Align);

    if (Grid->URLShow() && IsUrlText(Text)) {
        // Unless URLFull is set, the prefix is cut from the shown text. The link is underlined in
        // LinkColor, which is the selection text colour when that applies.
        if (!Grid->URLFull())
            StripUrlPrefix(Text);
        TFontStyles Style = C->Font()->Style();
        Style.Include(fsUnderline);
        C->Font()->SetStyle(Style);
        C->Font()->SetColor(LinkColor);
    }

    const int Lines = LineCount(Text, Grid->Multilinecells());
    unsigned Flags = DT_NOPREFIX | DT_EXPANDTABS | VerticalFlag(Grid->VAlignFlag());
    // Only single-line text without word wrap is drawn as one line, which is vertically aligned
    // and, with EnhTextSize, ends in an ellipsis when cut.
    if (Lines == 1 && !Grid->WordWrap()) {
        Flags |= DT_SINGLELINE;
        if (Grid->EnhTextSize())
            Flags |= DT_END_ELLIPSIS;
    }
    if (Grid->WordWrap())
        Flags |= DT_WORDBREAK | DT_EDITCONTROL;
    Flags |= Align == taRightJustify ? DT_RIGHT : Align == taCenter ? DT_CENTER : DT_LEFT;
    // Left-aligned text gives up the sort room at its right. Centred and right-aligned text give
    // it up at the left, where the glyph goes.
    if (Align == taLeftJustify)
        TR.Right -= SortSpace;
    else
        TR.Left += SortSpace;

    // A transparent background keeps the fill or bitmap drawn above visible behind the text.
    const int OldMode = C->SetBkMode(TRANSPARENT);
    TRect Drawn = TR;
    C->DrawText(Text, Drawn, Flags);
    C->SetBkMode(OldMode);
    // Only a picture below the text needs the line's height.
    if (Cell.VPlace == ivpBelowText)
        Cell.LineHeight = C->TextHeight("hg");

    if (Glyph) {
        // Used is capped at the text rectangle's width. For R.Left 0, left alignment, 40 pixels of
        // text and a 100-pixel TR, X = 0 + 40 + 10 = 50. Centred text puts the glyph at R.Left +
        // 8.
        const int Used = std::min(TR.Right - TR.Left, C->TextWidth(Text));
        int X = R.Left + 8;
        if (Align == taLeftJustify)
            X = R.Left + Used + 10;
        else if (Align == taRightJustify)
            X = R.Right - Used - 10;
        DrawSortGlyph(Grid, C, ACol, X, GlyphY(Grid, R));
    }
}

} // namespace advgridpaint
