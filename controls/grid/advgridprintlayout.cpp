// The grid's print layout: column widths in 0.1 mm, fitting them to the page, the bands of
// columns, row heights and the pages of each band.
#include "controls/grid/advgridhtml.h"
#include "controls/grid/advgridprintint.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advutil.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace advgridprint {

namespace {

// True for the three top positions; BlockHeights reserves a header line only when the time, date,
// page number or title sits at one of them.
bool IsTop(TPrintPosition P)
{
    return P == ppTopLeft || P == ppTopRight || P == ppTopCenter;
}

bool IsBottom(TPrintPosition P)
{
    return P == ppBottomLeft || P == ppBottomRight || P == ppBottomCenter;
}

} // namespace

// The result is negative, so the font reads it as a character height. One point is 254/72 tenths
// of a millimetre: 10 points at scale 1 give 10 × 3.528 = 35.28, rounded to -35.
int FontHeight(int Points, double Scale)
{
    return -static_cast<int>(std::lround(Points * 254.0 / 72.0 * Scale));
}

// The constructor saves the canvas pen, brush and font, so the destructor can put them back after
// the pass has changed them.
TPrintPass::TPrintPass(TAdvStringGrid* AGrid, TCanvas* Canvas, TGridPrintTarget* ATarget,
                       const TPrintRect& ARect, TSize APageSize, int AFromPage, int AToPage)
    : Grid(AGrid), PS(AGrid->PrintSettings()), C(Canvas), Target(ATarget), Rect(ARect),
      PageSize(APageSize), FromPage(AFromPage), ToPage(AToPage)
{
    SavedPen.Assign(C->Pen());
    SavedBrush.Assign(C->Brush());
    SavedFont.Assign(C->Font());
    // S turns screen pixels into 0.1 mm. At 96 pixels per inch it is 254 / 96 ≈ 2.646. 96 is used
    // when there is no screen or the screen reports no resolution.
    const int ScreenPpi = Screen ? Screen->PixelsPerInch() : 96;
    S = 254.0 / (ScreenPpi > 0 ? ScreenPpi : 96);
}

TPrintPass::~TPrintPass()
{
    C->SetPen(&SavedPen);
    C->SetBrush(&SavedBrush);
    C->SetFont(&SavedFont);
}

int TPrintPass::RealCol(int ACol) const
{
    return Grid->RealColIndex(ACol);
}

bool TPrintPass::Drawn(int PageNr) const
{
    return Mode == pmPrint && PageNr >= FromPage && PageNr <= ToPage;
}

void TPrintPass::SetPrintFont(const TFont* Source, double AScale)
{
    TFont F;
    F.SetPixelsPerInch(C->Font()->PixelsPerInch());
    F.Assign(Source);
    F.SetHeight(FontHeight(Source->Size(), AScale));
    C->SetFont(&F);
}

// Run lays out the columns, then walks the pages. Each band of columns runs over all rows from
// Row1 to Row2, so page numbers carry on from one band to the next. Counting (mode 2) and printing
// (mode 1) take the same walk, so they agree on every page number.
int TPrintPass::Run(TPassMode AMode, int ATotalPages)
{
    Mode = AMode;
    TotalPages = ATotalPages;
    Scale = 1.0;
    Fit = 1.0;
    CachedRow = -1;
    // An empty rectangle gives no pages. PrintRange then stops before the document starts.
    if (Rect.Col1 > Rect.Col2 || Rect.Row1 > Rect.Row2)
        return 0;

    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(PS->BorderStyle);
    // Borders are 1 mm wide for double borders and 0.2 mm otherwise.
    C->Pen()->SetWidth(PS->Borders == pbDouble ? 10 : 2);
    C->Brush()->SetStyle(bsSolid);
    Measure();
    // Printing takes the width and bottom of the canvas's clip area. Counting uses PageSize
    // instead: 2100 × 2970 gives W = 2100 and B = -2970, since y runs down to negative values.
    if (Mode == pmPrint) {
        const TRect Clip = C->ClipRect();
        W = Clip.Right - Clip.Left;
        B = Clip.Bottom;
    } else {
        W = PageSize.cx;
        B = -PageSize.cy;
    }
    // Autosized columns get 2 mm on top of the set spacing; fixed-width columns sit with no gap.
    Spacing = PS->UseFixedWidth ? 0 : PS->ColumnSpacing + 20;
    MeasureColumns();
    FitToPage();
    // The event is handed each column's width after fitting, before the block heights and bands
    // are worked out from Widths.
    if (Grid->OnPrintSetColumnWidth)
        for (int Col = Rect.Col1; Col <= Rect.Col2; ++Col)
            Grid->OnPrintSetColumnWidth(Grid, Col, Widths[Col - Rect.Col1]);
    BlockHeights();
    LayoutBands();

    const int FixedRows = std::min(Grid->FixedRows(), Grid->RowCount());
    int Pages = 0;
    for (std::size_t BandIndex = 0; BandIndex < Bands.size(); ++BandIndex) {
        const TBand& Band = Bands[BandIndex];
        int Row = Rect.Row1;
        int PageInBand = 0;
        for (;;) {
            ++Pages;
            ++PageInBand;
            const bool Draw = Drawn(Pages);
            StartPage(Pages);
            // Rows start below the header block and the title spacing. Each row moves Y further
            // down, to more negative values.
            int Y = -HeaderBlock;
            if (Draw)
                HeaderAndFooter(Pages, PageInBand, static_cast<int>(BandIndex) + 1);
            Y -= PS->TitleSpacing;
            const int Top = Y;
            // Fixed rows repeat at the top of a page unless that page is a band's first and the
            // range itself starts inside the fixed rows; there they print as ordinary rows. Row !=
            // 0 likewise keeps them off a page that starts at the grid's first row.
            if (PS->RepeatFixedRows && FixedRows > 0 && Row != 0 &&
                (PageInBand > 1 || Rect.Row1 >= FixedRows))
                for (int Fixed = 0; Fixed < FixedRows; ++Fixed) {
                    if (Draw)
                        PrintRow(Band, Fixed, Y);
                    Y -= PrintedRowHeight(Fixed);
                }
            // Every page takes at least one row, so that no print runs on without end.
            bool NewPage = false;
            // The loop goes on while rows remain, while the new-page event has not asked for a
            // break before the next row, and while that row still ends above the footer. With B =
            // -2970 and FooterBlock = 100, the row must end at -2870 or higher.
            do {
                if (Draw)
                    PrintRow(Band, Row, Y);
                Y -= PrintedRowHeight(Row);
                ++Row;
                NewPage = false;
                if (Row <= Rect.Row2 && Grid->OnPrintNewPage)
                    Grid->OnPrintNewPage(Grid, Row, NewPage);
            } while (Row <= Rect.Row2 && !NewPage && Y - PrintedRowHeight(Row) >= B + FooterBlock);
            // The page-done event gets the zero-based page index and the Y where the last row
            // ended.
            if (Draw) {
                if (Grid->OnPrintPageDone)
                    Grid->OnPrintPageDone(Grid, C, Row, Y, Pages - 1, W, B);
                FrameLines(Band, Top, Y);
            }
            // A band is finished once its last page holds Row2; the next band starts again at
            // Row1.
            if (Row > Rect.Row2)
                break;
        }
    }
    return Pages;
}

// Only pages in the chosen range of a printing pass reach the target. A skipped page gets no new
// page and no page event.
void TPrintPass::StartPage(int PageNr)
{
    if (!Drawn(PageNr))
        return;
    // The document starts with a page: the first page drawn goes there, with no blank page
    // before it when the range starts later.
    if (DocPageUsed)
        Target->NewPage();
    DocPageUsed = true;
    if (Grid->OnPrintPage)
        Grid->OnPrintPage(Grid, C, PageNr, W, B);
}

// Measure takes the header and footer text heights in their own fonts. Margin is an eighth of a
// body line and Pad is the width of an 'a'. It leaves the canvas in the body font for the column
// measuring that follows.
void TPrintPass::Measure()
{
    SetPrintFont(PS->HeaderFont(), 1.0);
    HeaderTH = C->TextHeight("gh");
    SetPrintFont(PS->FooterFont(), 1.0);
    FooterTH = C->TextHeight("gh");
    SetPrintFont(PS->Font(), 1.0);
    Margin = C->TextHeight("gh") / 8;
    Pad = C->TextWidth("a");
}

// A width comes from one of three sources. It can be the screen width less 4 pixels, e.g. (64 - 4)
// × 2.646 ≈ 159. It can be the fixed width. Otherwise it is the widest cell of the column within
// the range, measured at scale 1 and without a print width.
void TPrintPass::MeasureColumns()
{
    Widths.assign(static_cast<std::size_t>(Rect.Col2 - Rect.Col1 + 1), 0);
    for (int Col = Rect.Col1; Col <= Rect.Col2; ++Col) {
        int& Width = Widths[Col - Rect.Col1];
        if (PS->NoAutoSize)
            Width = static_cast<int>(std::lround((Grid->ColWidths(Col) - 4) * S));
        else if (PS->UseFixedWidth)
            Width = PS->FixedWidth;
        else
            for (int Row = Rect.Row1; Row <= Rect.Row2; ++Row)
                Width = std::max(Width, MeasureCell(Col, Row).X);
    }
}

// F is the room between the side margins, less the spaces, divided by the sum of the widths (Total
// less Spaces). With W = 2000, margins of 100 each, three columns, Spacing 20 and widths summing
// to 2300: F = 1740 / 2300 ≈ 0.757. Shrink keeps F only when it is below 1 and grow only when it
// is above 1. The custom event may change F or refuse it.
void TPrintPass::FitToPage()
{
    if (PS->FitToPage == fpNever)
        return;
    const int N = static_cast<int>(Widths.size());
    long long Total = 0;
    for (int Width : Widths)
        Total += Width + Spacing;
    const long long Spaces = static_cast<long long>(N) * Spacing;
    // When every width is zero there is nothing to scale.
    if (Total == Spaces)
        return;
    double F = double(W - PS->RightSize - PS->LeftSize - Spaces) / double(Total - Spaces);
    // Margins and spacing wider than the page leave nothing to scale to.
    if (!(F > 0))
        F = 1.0;
    if (PS->FitToPage == fpShrink && F > 1)
        F = 1.0;
    if (PS->FitToPage == fpGrow && F < 1)
        F = 1.0;
    if (PS->FitToPage == fpCustom && F != 1.0 && Grid->OnFitToPage) {
        bool Allow = true;
        Grid->OnFitToPage(Grid, F, Allow);
        if (!Allow || !(F > 0))
            F = 1.0;
    }
    if (F == 1.0)
        return;
    for (int& Width : Widths)
        Width = static_cast<int>(std::lround(Width * F));
    Fit = F;
}

// The header block is one header line plus its margin and HeaderSize when any item sits on top,
// with a line more for each title line past the first when the title is there; otherwise it is
// only HeaderSize. The footer always keeps one footer line and its margin, and two when an item
// sits at the bottom. With Margin 4, FooterTH 35 and FooterSize 0 that gives 39 or 78.
void TPrintPass::BlockHeights()
{
    const TPrintPosition Items[] = {PS->Time, PS->Date, PS->PageNr, PS->Title};
    const bool Top = std::any_of(std::begin(Items), std::end(Items), IsTop);
    const bool Bottom = std::any_of(std::begin(Items), std::end(Items), IsBottom);
    const int ExtraLines = std::max(0, PS->TitleLines()->Count() - 1);
    if (Top) {
        HeaderBlock = Margin + HeaderTH + PS->HeaderSize;
        if (IsTop(PS->Title))
            HeaderBlock += ExtraLines * HeaderTH;
    } else
        HeaderBlock = PS->HeaderSize;
    if (Bottom) {
        FooterBlock = 2 * (Margin + FooterTH) + PS->FooterSize;
        if (IsBottom(PS->Title))
            FooterBlock += ExtraLines * FooterTH;
    } else
        FooterBlock = Margin + FooterTH + PS->FooterSize;
}

// Bands fill left to right. A centred band starts at 0 and is shifted afterwards; any other band
// starts at the left margin.
void TPrintPass::LayoutBands()
{
    Bands.clear();
    const int Start = PS->Centered ? 0 : PS->LeftSize;
    const int Limit = W - PS->RightSize;
    int Col = Rect.Col1;
    while (Col <= Rect.Col2) {
        TBand Band;
        int X = Start;
        // Fixed columns repeat in front of every band but the first. Only those from Col1 up to
        // the fixed count, and before the band's first column, are repeated.
        if (PS->RepeatFixedCols && Col != Rect.Col1 && Grid->FixedCols() > 0)
            for (int Fixed = Rect.Col1; Fixed < std::min(Grid->FixedCols(), Col); ++Fixed) {
                Band.FixedCols.push_back(Fixed);
                Band.FixedX.push_back(X);
                X += ColWidth(Fixed) + Spacing;
            }
        Band.First = Col;
        const int Remaining = Rect.Col2 - Col + 1;
        int Count = 0;
        // A band holds the columns that fit, at least one, and two when two remain.
        while (Col <= Rect.Col2) {
            const bool Fits = X + ColWidth(Col) + Spacing <= Limit;
            // Trace: the first column is always taken, and when it overflows it ends the band
            // alone. If it fits and another column remains, that second one is taken even when it
            // overflows, and it then ends the band. From the third column on, one that does not
            // fit starts the next band.
            if (!Fits && Count >= 1 && !(Count == 1 && Remaining >= 2))
                break;
            Band.X.push_back(X);
            X += ColWidth(Col) + Spacing;
            ++Count;
            ++Col;
            if (!Fits)
                break;
        }
        Band.Last = Col - 1;
        Band.Right = X;
        Band.Left = Band.FixedX.empty() ? Band.X.front() : Band.FixedX.front();
        // Centring moves the whole band by half the free width: W = 2000 and X = 1400 give a shift
        // of 300. Right includes the spacing after the last column.
        if (PS->Centered && X < W) {
            const int Shift = (W - X) / 2;
            for (int& V : Band.FixedX)
                V += Shift;
            for (int& V : Band.X)
                V += Shift;
            Band.Left += Shift;
            Band.Right += Shift;
        }
        Bands.push_back(std::move(Band));
    }
}

// One row is cached because the page loop asks for the same row's height twice: once to check
// whether it fits, and again when it prints and moves down.
int TPrintPass::RowHeight(int ARow)
{
    if (ARow == CachedRow)
        return CachedHeight;
    int Height = 0;
    if (PS->UseFixedHeight)
        Height = PS->FixedHeight;
    else if (Grid->OnPrintSetRowHeight) {
        // The event is handed FixedHeight as the starting height.
        Height = PS->FixedHeight;
        Grid->OnPrintSetRowHeight(Grid, ARow, Height);
    } else {
        // Cells are measured at the fit scale and at their printed width plus spacing, so that
        // rich text wraps as it will print.
        const double OldScale = Scale;
        Scale = Fit;
        for (int Col = Rect.Col1; Col <= Rect.Col2; ++Col)
            Height = std::max(Height, MeasureCell(Col, ARow, ColWidth(Col) + Spacing).Y);
        Scale = OldScale;
    }
    CachedRow = ARow;
    CachedHeight = Height;
    return Height;
}

// The printed height is the content height plus an eighth, a margin above and below, and the row
// spacing. 35 with Margin 4 and RowSpacing 0 gives 35 + 4 + 8 = 47.
int TPrintPass::PrintedRowHeight(int ARow)
{
    const int H = RowHeight(ARow);
    return H + H / 8 + 2 * Margin + PS->RowSpacing;
}

// MeasureCell returns a cell's size in 0.1 mm at the current Scale, in the cell's own font and
// colours. A picture's size counts in both directions, turned from screen pixels with S and Scale.
TPoint TPrintPass::MeasureCell(int ACol, int ARow, int PrintWidth)
{
    const int Real = RealCol(ACol);
    TBrush Brush;
    TFont Font;
    SelectCellFont(Real, ARow, &Brush, &Font);
    std::string Text = CellText(Real, ARow);
    TPoint Size{0, 0};
    const TPoint Graphic = PS->PrintGraphics ? Grid->GetCellGraphicSize(Real, ARow) : TPoint{0, 0};
    const int GraphicW = static_cast<int>(std::lround(Graphic.X * S * Scale));
    const int GraphicH = static_cast<int>(std::lround(Graphic.Y * S * Scale));
    const std::string Source = Grid->Cells(Real, ARow);
    TGridRichCells* RichCells = Grid->RichCells();
    // Rich text is measured this way only when the renderer takes the cell's source; otherwise the
    // cell falls through to the other kinds.
    if (CellTextKind(Source, false) == ctkRichText && RichCells != nullptr &&
        RichCells->LoadRenderer(Source)) {
        // Rich text prints in its own fonts at their own size: its lines are as wide as in the
        // font of its selection, and as high as the edit lays them out in the printed width.
        RichCells->SelectionFont(&Font);
        Font.SetHeight(FontHeight(Font.Size(), 1.0));
        C->SetFont(&Font);
        for (const std::string& Line : CellLines(Text, Grid->Multilinecells()))
            Size.X = std::max(Size.X, C->TextWidth(Line));
        // Without a print width, as while columns are being measured, the height is taken at the
        // widest line's width.
        Size.Y = RichCells->PrintHeight(C, PrintWidth > 0 ? PrintWidth : Size.X);
        Size.X += GraphicW;
    } else if (CellTextKind(Text, Grid->EnableHTML()) == ctkHtml) {
        std::string Anchor, Plain;
        int TextW = 0, TextH = 0;
        // HTML is sized under the downward mapping, in a rectangle far larger than any page, and
        // takes the size RenderHtml reports.
        TDownwardMapping Down(C);
        RenderHtml(C, Text, TRect{0, 0, 1000000, 1000000},
                   dynamic_cast<TImageList*>(Grid->GridImages()), 0, 0, false, true, true, false,
                   true, false, S * Scale, Grid->URLColor(), Anchor, Plain, TextW, TextH);
        Size = TPoint{TextW, TextH};
    } else if (Grid->WordWrap() && PS->NoAutoSize) {
        TRect R{0, 0, ColWidth(ACol), -1};
        Size.Y = C->DrawText(Text, R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        Size.X = ColWidth(ACol);
    } else {
        const std::vector<std::string> Lines = CellLines(Text, Grid->Multilinecells());
        for (std::string Line : Lines) {
            if (Grid->URLShow() && !Grid->URLFull() && IsUrlText(Line))
                StripUrlPrefix(Line);
            Size.X = std::max(Size.X, C->TextWidth(Line));
        }
        Size.X += GraphicW;
        Size.Y = C->TextHeight("gh") * static_cast<int>(Lines.size());
    }
    Size.X = std::max(Size.X, GraphicW);
    Size.Y = std::max(Size.Y, GraphicH);
    return Size;
}

} // namespace advgridprint
