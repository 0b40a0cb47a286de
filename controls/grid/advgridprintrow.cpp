// One printed row of the grid: its cells' colours, text, HTML, rich text and pictures, the cell
// borders, the grid lines and a page's frame lines.
#include "controls/grid/advgridhtml.h"
#include "controls/grid/advgridpaintint.h"
#include "controls/grid/advgridprintint.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advutil.h"

#include <algorithm>
#include <cmath>

namespace advgridprint {

namespace {

// These borders draw lines between rows: PrintRow draws each row's top line, and FrameLines draws
// the last row's bottom line.
bool RowLines(TPrintBorders B)
{
    return B == pbSingle || B == pbDouble || B == pbHorizontal || B == pbAroundHorizontal;
}

// These borders draw the lines between columns, which FrameLines draws.
bool ColumnLines(TPrintBorders B)
{
    return B == pbSingle || B == pbDouble || B == pbVertical || B == pbAroundVertical;
}

// These borders draw a frame around a page's rows.
bool Around(TPrintBorders B)
{
    return B == pbAround || B == pbAroundVertical || B == pbAroundHorizontal;
}

} // namespace

// A window extent of 254 against the device's pixels per inch keeps one unit at 0.1 mm, as in
// low-metric, while the anisotropic mode lets y grow downwards. The destructor returns to
// low-metric, not to the mode it found.
TDownwardMapping::TDownwardMapping(TCanvas* Canvas) : C(Canvas)
{
    C->SetMapMode(MM_ANISOTROPIC);
    C->SetWindowExtEx(254, 254);
    C->SetViewportExtEx(GetDeviceCaps(C, LOGPIXELSX), GetDeviceCaps(C, LOGPIXELSY));
}

TDownwardMapping::~TDownwardMapping()
{
    C->SetMapMode(MM_LOMETRIC);
}

// Formulas (text starting with '=') print their displayed result, and rich text becomes plain
// text.
std::string TPrintPass::CellText(int ACol, int ARow)
{
    std::string Text = Grid->Cells(ACol, ARow);
    if (!Text.empty() && Text[0] == '=')
        Text = Grid->GetDisplText(ACol, ARow);
    else if (CellTextKind(Text, false) == ctkRichText)
        Text = Grid->RichTextToPlain(Text);
    return Text;
}

// The cell starts from the print font at the current Scale, is marked fixed for fixed rows or
// columns, and is coloured by the grid before both brush and font are selected on the canvas.
void TPrintPass::SelectCellFont(int ACol, int ARow, TBrush* Brush, TFont* Font)
{
    Font->SetPixelsPerInch(C->Font()->PixelsPerInch());
    Font->Assign(PS->Font());
    Font->SetHeight(FontHeight(PS->Font()->Size(), Scale));
    TGridDrawState State;
    if (ARow < Grid->FixedRows() || ACol < Grid->FixedCols())
        State.Include(gdFixed);
    Grid->GetCellPrintColor(ACol, ARow, State, Brush, Font);
    C->SetFont(Font);
    C->SetBrush(Brush);
}

void TPrintPass::Line(int X1, int Y1, int X2, int Y2)
{
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
}

// Each cell runs from Y down by the printed row height and ends where the next begins. The last
// fixed column ends at the band's first column and the last column at Band.Right, so spacing
// belongs to the cell on its left. Scale is Fit while the cells print and goes back to 1
// afterwards.
void TPrintPass::PrintRow(const TBand& Band, int ARow, int Y)
{
    Scale = Fit;
    const int H = PrintedRowHeight(ARow);
    for (std::size_t I = 0; I < Band.FixedCols.size(); ++I) {
        const int Right = I + 1 < Band.FixedX.size() ? Band.FixedX[I + 1] : Band.X.front();
        PrintCell(Band.FixedCols[I], ARow, TRect{Band.FixedX[I], Y, Right, Y - H});
    }
    for (int Col = Band.First; Col <= Band.Last; ++Col) {
        const std::size_t I = static_cast<std::size_t>(Col - Band.First);
        const int Right = I + 1 < Band.X.size() ? Band.X[I + 1] : Band.Right;
        PrintCell(Col, ARow, TRect{Band.X[I], Y, Right, Y - H});
    }
    if (RowLines(PS->Borders))
        Line(Band.Left, Y, Band.Right, Y);
    Scale = 1.0;
}

// The background fills the whole cell. A picture may narrow the area the text gets, and the text
// prints transparently over the background. Rich text passes its raw source to the renderer; the
// other kinds print the text from CellText.
void TPrintPass::PrintCell(int ACol, int ARow, const TRect& R)
{
    const int Real = RealCol(ACol);
    TBrush Brush;
    TFont Font;
    SelectCellFont(Real, ARow, &Brush, &Font);
    C->FillRect(R);
    const std::string Source = Grid->Cells(Real, ARow);
    const bool Rich = CellTextKind(Source, false) == ctkRichText;
    const std::string Text = Rich ? Source : CellText(Real, ARow);
    TRect Area = R;
    if (PS->PrintGraphics)
        PrintCellGraphic(Real, ARow, Area, R);
    C->Brush()->SetStyle(bsClear);
    const int OldMode = C->SetBkMode(TRANSPARENT);
    TGridRichCells* RichCells = Grid->RichCells();
    if (Rich && RichCells != nullptr) {
        if (RichCells->LoadRenderer(Text))
            RichCells->Print(C, Area);
    } else if (CellTextKind(Text, Grid->EnableHTML()) == ctkHtml) {
        // HTML draws under the downward mapping, so the area's y values are negated for it.
        TDownwardMapping Down(C);
        std::string Anchor, Plain;
        int TextW = 0, TextH = 0;
        RenderHtml(C, Text, TDownwardMapping::Flip(Area),
                   dynamic_cast<TImageList*>(Grid->GridImages()), 0, 0, false, false, true, false,
                   true, false, S * Scale, Grid->URLColor(), Anchor, Plain, TextW, TextH);
    } else
        PrintCellText(ACol, ARow, Text, Area);
    C->SetBkMode(OldMode);
    PrintCellBorders(Real, ARow, R);
}

// Only image-index pictures from the grid's images print, stretched to the list's size in 0.1 mm.
// Codes 0 and 3 place the picture one scaled pixel in from the left and move the text past it.
// Codes 1 and 4 place it at the right and end the text before it. Code 2 centres it, and other
// codes stretch it across the cell. Vertically, 3 and 4 also move the text's bottom or top, and
// other codes stretch it over the cell's height.
void TPrintPass::PrintCellGraphic(int ACol, int ARow, TRect& TextArea, const TRect& R)
{
    TCellGraphic* Graphic = Grid->GetCellGraphic(ACol, ARow);
    TCustomImageList* Images = Grid->GridImages();
    if (!Graphic || Graphic->CellType != TCellGraphic::KindImageIndex || !Images)
        return;
    TBitmap Picture;
    if (!Images->GetBitmap(Graphic->CellIndex, &Picture))
        return;
    const int OnePixel = static_cast<int>(std::lround(S * Scale));
    int GW = static_cast<int>(std::lround(Images->Width() * S * Scale));
    int GH = static_cast<int>(std::lround(Images->Height() * S * Scale));
    const int CellW = R.Right - R.Left;
    const int CellH = R.Top - R.Bottom;
    int X = R.Left + OnePixel;
    switch (Graphic->CellHAlign) {
    case 0:
    case 3:
        TextArea.Left = X + GW;
        break;
    case 1:
    case 4:
        X = R.Right - GW;
        TextArea.Right = X;
        break;
    case 2:
        X = R.Left + (CellW - GW) / 2;
        break;
    default:
        X = R.Left;
        GW = CellW;
        break;
    }
    int Y = R.Top;
    switch (Graphic->CellVAlign) {
    case 0:
        break;
    case 1:
        Y = R.Bottom + GH;
        break;
    case 2:
        Y = R.Top - (CellH - GH) / 2;
        break;
    case 3:
        Y = R.Bottom + GH;
        TextArea.Bottom = Y;
        break;
    case 4:
        TextArea.Top = R.Top - GH;
        break;
    default:
        GH = CellH;
        break;
    }
    C->StretchDraw(TRect{X, Y, X + GW, Y - GH}, &Picture);
}

void TPrintPass::PrintCellText(int ACol, int ARow, const std::string& Text, const TRect& R)
{
    const int Real = RealCol(ACol);
    // Wrapped text starts 2 screen pixels in and wraps to the column width, with no alignment or
    // line spacing of its own.
    if (Grid->WordWrap() && PS->NoAutoSize) {
        TRect Wrap{R.Left + static_cast<int>(std::lround(2 * S)), R.Top, R.Left + ColWidth(ACol),
                   R.Bottom};
        C->DrawText(Text, Wrap, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        return;
    }
    std::vector<std::string> Lines = CellLines(Text, Grid->Multilinecells());
    for (std::string& Line : Lines)
        if (Grid->URLShow() && !Grid->URLFull() && IsUrlText(Line))
            StripUrlPrefix(Line);
    // Lines are TH + RowSpacing plus an eighth apart, so TH 35 gives 39. A single line's block is
    // only TH, which matters for centred or bottom-aligned text.
    const int TH = C->TextHeight("gh");
    int LH = TH + PS->RowSpacing;
    LH += LH / 8;
    const int N = static_cast<int>(Lines.size());
    const int Block = N == 1 ? TH : N * LH;
    const int RowH = R.Top - R.Bottom;
    int Top = R.Top - Margin;
    // Top alignment starts one margin below the cell's top. Bottom alignment ends the block one
    // margin above the cell's bottom.
    if (Grid->VAlignment() == vtaCenter)
        Top = R.Top - (RowH - Block) / 2;
    else if (Grid->VAlignment() == vtaBottom)
        Top = R.Bottom + Margin + Block;
    const TAlignment Alignment = advgridpaint::CellAlignment(Grid, Real, ARow);
    for (int I = 0; I < N; ++I) {
        const int TW = C->TextWidth(Lines[I]);
        int X = R.Left + Pad;
        if (Alignment == taRightJustify)
            X = R.Right - Pad - TW;
        else if (Alignment == taCenter)
            X = R.Left + (R.Right - R.Left - TW) / 2;
        // TextRect clips each line to the cell.
        C->TextRect(R, X, Top - I * LH, Lines[I]);
    }
}

// The grid chooses the pen and the sides to draw. The lines move in by half the pen width, and one
// more unit on the right and bottom, so they stay inside the cell; the pen is put back afterwards.
void TPrintPass::PrintCellBorders(int ACol, int ARow, TRect R)
{
    TPen Saved;
    Saved.Assign(C->Pen());
    TCellBorders Borders;
    Grid->GetCellPrintBorder(ACol, ARow, C->Pen(), Borders);
    if (!Borders.Empty()) {
        const int Half = C->Pen()->Width() / 2;
        R = TRect{R.Left + Half, R.Top - Half, R.Right - Half - 1, R.Bottom + Half + 1};
        if (Borders.Contains(cbLeft))
            Line(R.Left, R.Top, R.Left, R.Bottom);
        if (Borders.Contains(cbRight))
            Line(R.Right, R.Top, R.Right, R.Bottom);
        if (Borders.Contains(cbTop))
            Line(R.Left, R.Top, R.Right, R.Top);
        if (Borders.Contains(cbBottom))
            Line(R.Left, R.Bottom, R.Right, R.Bottom);
    }
    C->SetPen(&Saved);
}

// The frame runs from the top of the rows area, below the header and title spacing, down to half a
// margin below the last row. Row lines close the last row. Column lines stand at each column's
// left edge and at Band.Right.
void TPrintPass::FrameLines(const TBand& Band, int Top, int Bottom)
{
    const TPrintBorders Kind = PS->Borders;
    if (Around(Kind)) {
        const int Frame = Bottom - Margin / 2;
        Line(Band.Left, -(HeaderBlock + PS->TitleSpacing), Band.Right,
             -(HeaderBlock + PS->TitleSpacing));
        Line(Band.Right, -(HeaderBlock + PS->TitleSpacing), Band.Right, Frame);
        Line(Band.Right, Frame, Band.Left, Frame);
        Line(Band.Left, Frame, Band.Left, -(HeaderBlock + PS->TitleSpacing));
    }
    if (RowLines(Kind))
        Line(Band.Left, Bottom, Band.Right, Bottom);
    if (ColumnLines(Kind)) {
        for (int X : Band.FixedX)
            Line(X, Top, X, Bottom);
        for (int X : Band.X)
            Line(X, Top, X, Bottom);
        Line(Band.Right, Top, Band.Right, Bottom);
    }
}

} // namespace advgridprint
