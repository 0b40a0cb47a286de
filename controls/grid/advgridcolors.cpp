// The grid's cell colours on screen and on paper, cell borders, the text alignment rule and the
// measuring of a cell's text (rich text through the hidden rich edit).
#include "controls/grid/advgrid.h"
#include "controls/grid/advgridhtml.h"
#include "controls/grid/advgridpaintint.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advutil.h"

#include <algorithm>

namespace {

// The band colour of a normal cell's row; false when the bands have no period.
bool BandColor(const TBands* Bands, int ARow, int FixedRows, TColor& Color)
{
    // The period is the primary plus secondary length, counted from the first non-fixed row.
    // Example: primary 2, secondary 1, FixedRows 1: rows 1 and 2 get the primary colour, row 3 the
    // secondary, and row 4 the primary again.
    const int Period = Bands->PrimaryLength() + Bands->SecondaryLength();
    if (Period <= 0)
        return false;
    Color = (ARow - FixedRows) % Period < Bands->PrimaryLength() ? Bands->PrimaryColor()
                                                                 : Bands->SecondaryColor();
    return true;
}

} // namespace

void TAdvStringGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush,
                                  TFont* AFont)
{
    TColor Band = clNone;
    // Bands apply only to normal cells: not fixed columns or rows, not the fixed right columns,
    // not footers. Without a band, the caller's brush stays as it is.
    if (FBands->Active() && ACol >= FixedCols() &&
        ACol < ColCount() + FNumHidden - FFixedRightCols && ARow >= FixedRows() &&
        ARow < RowCount() - FFixedFooters && BandColor(FBands.get(), ARow, FixedRows(), Band))
        ABrush->SetColor(Band);
    // With FActiveCellShow, the header cell in column 0 of the current row and the header cell in
    // row 0 of the current real column get the active cell font.
    if (FActiveCellShow && ((ACol == 0 && ARow == Row() && FixedCols() > 0) ||
                            (ARow == 0 && ACol == RealCol() && FixedRows() > 0)))
        AFont->Assign(FActiveCellFont.get());
    // The event runs last, so it can override the band colour and the active font.
    if (OnGetCellColor)
        OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TAdvStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush,
                                       TFont* AFont)
{
    TColor Band = clNone;
    // On paper, bands apply only when their Print setting is on, and no active-cell font is used.
    if (FBands->Active() && FBands->Print() && ACol >= FixedCols() &&
        ACol < ColCount() - FFixedRightCols && ARow >= FixedRows() &&
        ARow < RowCount() - FFixedFooters && BandColor(FBands.get(), ARow, FixedRows(), Band))
        ABrush->SetColor(Band);
    if (OnGetCellPrintColor)
        OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

TPoint TAdvStringGrid::CellTextExtent(int ACol, int ARow)
{
    TCanvas* C = Canvas();
    // The canvas font and brush are saved and restored, so measuring leaves the caller's drawing
    // state unchanged.
    TFont OldFont;
    OldFont.Assign(C->Font());
    TBrush OldBrush;
    OldBrush.Assign(C->Brush());
    // Fixed cells use the fixed font. GetCellColor can still change the font, through the
    // active-cell rule or the event, so the text is measured in the font that painting uses.
    C->SetFont(ACol < FixedCols() || ARow < FixedRows() ? FFixedFont.get() : Font());
    GetCellColor(ACol, ARow, TGridDrawState{}, C->Brush(), C->Font());

    TPoint Size{0, 0};
    std::string Text = Cells(ACol, ARow);
    // This text kind is laid out by RenderHtml in a 65535-pixel square, and the width and height
    // it reports become the extent.
    if (CellTextKind(Text, FEnableHTML) == 1) {
        std::string Anchor, Plain;
        int Width = 0, Height = 0;
        RenderHtml(C, Text, TRect{0, 0, 65535, 65535}, dynamic_cast<TImageList*>(FGridImages.Get()),
                   0, 0, false, true, false, true, true, !FEnhTextSize, 1.0, FURLColor, Anchor,
                   Plain, Width, Height);
        Size = TPoint{Width, Height};
    } else {
        // Rich text: its plain form in the font of its selection, then the size the hidden rich
        // edit asks for at that width.
        const bool Rich = CellTextKind(Text, FEnableHTML) == ctkRichText && FRichCells &&
                          FRichCells->LoadRenderer(Text);
        if (Rich) {
            FRichCells->SelectionFont(C->Font());
            Text = FRichCells->PlainText(Text);
        }
        std::vector<std::string> Lines;
        if (FMultilinecells) {
            std::string Rest = Text;
            std::string::size_type At;
            // Lines break at CR with an optional LF after it; a lone LF is no break.
            while ((At = Rest.find('\r')) != std::string::npos) {
                Lines.push_back(Rest.substr(0, At));
                Rest.erase(0, At + 1);
                if (!Rest.empty() && Rest[0] == '\n')
                    Rest.erase(0, 1);
            }
            Lines.push_back(Rest);
        } else
            Lines.push_back(Text);
        for (std::string& Line : Lines) {
            // When URLs are shown in short form, the prefix is stripped, so the width matches what
            // is displayed.
            if (FURLShow && !FURLFull && IsUrlText(Line))
                StripUrlPrefix(Line);
            Size.X = std::max(Size.X, C->TextWidth(Line));
        }
        // Height is the height of "gh" times the line count; for example, 3 lines of 16 pixels
        // give 48.
        Size.Y = C->TextHeight("gh") * static_cast<int>(Lines.size());
        // For rich text, the width from its plain form goes to RequestedSize, whose result
        // replaces both width and height.
        if (Rich)
            Size = FRichCells->RequestedSize(Size.X);
    }
    C->SetFont(&OldFont);
    C->SetBrush(&OldBrush);
    return Size;
}

namespace advgridpaint {

TAlignment CellAlignment(TAdvStringGrid* Grid, int ACol, int ARow)
{
    TAlignment Alignment = taLeftJustify;
    // An empty text is no number: its picture and the cell look stay at the left.
    const std::string Text = Grid->Cells(ACol, ARow);
    // With AutoNumAlign, non-empty text whose NumberTextKind is below 2 is right-aligned.
    // GetCellAlignment still has the final say.
    if (Grid->AutoNumAlign() && !Text.empty() && NumberTextKind(Text) < 2)
        Alignment = taRightJustify;
    Grid->GetCellAlignment(ACol, ARow, Alignment);
    return Alignment;
}

void DrawCellBorders(TAdvStringGrid* Grid, TCanvas* C, int ACol, int ARow, TRect R)
{
    TPen Saved;
    Saved.Assign(C->Pen());
    TCellBorders Borders;
    // GetCellBorder sets the pen and chooses the sides; the saved pen is restored at the end in
    // every case.
    Grid->GetCellBorder(ACol, ARow, C->Pen(), Borders);
    if (!Borders.Empty()) {
        // The rectangle is inset by half the pen width so thick lines stay inside the cell.
        // Example: width 3 gives Half 1, a 1-pixel inset on each side.
        const int Half = C->Pen()->Width() / 2;
        R.Left += Half;
        R.Top += Half;
        R.Right -= Half;
        R.Bottom -= Half;
        auto Line = [C](int X1, int Y1, int X2, int Y2) {
            C->MoveTo(X1, Y1);
            C->LineTo(X2, Y2);
        };
        if (Borders.Contains(cbLeft))
            Line(R.Left, R.Top, R.Left, R.Bottom);
        // Right and bottom lines are drawn at Right - 1 and Bottom - 1 because those rectangle
        // edges lie outside the cell.
        if (Borders.Contains(cbRight))
            Line(R.Right - 1, R.Top, R.Right - 1, R.Bottom);
        if (Borders.Contains(cbTop))
            Line(R.Left, R.Top, R.Right, R.Top);
        if (Borders.Contains(cbBottom))
            Line(R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
    }
    C->SetPen(&Saved);
}

} // namespace advgridpaint
