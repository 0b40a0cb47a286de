// controls/grid/advgridprintint.h: what the grid's printing files share: one layout pass over
// the print rectangle, which counts the pages (mode 2) or prints them (mode 1), in units of
// 0.1 mm with y running downwards to negative values.
#pragma once

#include "controls/grid/advgrid.h"
#include "controls/grid/advgridprinttarget.h"

#include <string>
#include <vector>

namespace advgridprint {

enum TPassMode { pmPrint = 1, pmCount = 2 };

// The cells a print covers: display columns and rows, both ends included.
struct TPrintRect {
    int Col1 = 0;
    int Row1 = 0;
    int Col2 = 0;
    int Row2 = 0;
};

// Points to printer units (0.1 mm) at a scale, as a font height.
int FontHeight(int Points, double Scale);

// While it lives, the low-metric canvas maps with y running down (y' = -y) at the same scale,
// for drawing code that stacks its lines downwards.
class TDownwardMapping {
public:
    explicit TDownwardMapping(TCanvas* Canvas);
    ~TDownwardMapping();
    TDownwardMapping(const TDownwardMapping&) = delete;
    TDownwardMapping& operator=(const TDownwardMapping&) = delete;
    // A low-metric rectangle in the downward mapping.
    static TRect Flip(const TRect& R) { return TRect{R.Left, -R.Top, R.Right, -R.Bottom}; }

private:
    TCanvas* C;
};

// A band: the columns printed side by side on its pages, and the fixed columns repeated in
// front of them. X positions are the columns' left edges; Right is where the last one ends.
struct TBand {
    std::vector<int> FixedCols;
    std::vector<int> FixedX;
    int First = 0;
    int Last = -1;
    std::vector<int> X; // for First..Last
    int Left = 0;
    int Right = 0;
};

class TPrintPass {
public:
    // Canvas is in the low-metric mode; PageSize in 0.1 mm.
    TPrintPass(TAdvStringGrid* Grid, TCanvas* Canvas, TGridPrintTarget* Target,
               const TPrintRect& Rect, TSize PageSize, int FromPage, int ToPage);
    ~TPrintPass();
    TPrintPass(const TPrintPass&) = delete;
    TPrintPass& operator=(const TPrintPass&) = delete;

    // The number of pages; TotalPages is the count of an earlier counting pass (mode 1).
    int Run(TPassMode Mode, int TotalPages);

private:
    // advgridprintlayout.cpp
    void Measure();
    void MeasureColumns();
    void FitToPage();
    void LayoutBands();
    void BlockHeights();
    int RowHeight(int ARow);
    int PrintedRowHeight(int ARow);
    // PrintWidth: the width the cell prints in, once the columns are laid out; rich text wraps
    // to it.
    TPoint MeasureCell(int ACol, int ARow, int PrintWidth = 0);
    void StartPage(int PageNr);
    bool Drawn(int PageNr) const;

    // advgridprintrow.cpp
    void SelectCellFont(int ACol, int ARow, TBrush* Brush, TFont* Font);
    std::string CellText(int ACol, int ARow);
    void PrintRow(const TBand& Band, int ARow, int Y);
    void PrintCell(int ACol, int ARow, const TRect& R);
    void PrintCellGraphic(int ACol, int ARow, TRect& TextArea, const TRect& R);
    void PrintCellText(int ACol, int ARow, const std::string& Text, const TRect& R);
    void PrintCellBorders(int ACol, int ARow, TRect R);
    void FrameLines(const TBand& Band, int Top, int Bottom);
    void Line(int X1, int Y1, int X2, int Y2);

    // advgridprinttexts.cpp
    void HeaderAndFooter(int PageNr, int PageInBand, int BandNr);
    std::string PageText(int PageNr, int PageInBand, int BandNr) const;
    void DrawHtmlTitle(const std::string& Html, bool Top);

    int ColWidth(int ACol) const { return Widths[ACol - Rect.Col1]; }
    int RealCol(int ACol) const;
    void SetPrintFont(const TFont* Source, double AScale);

    TAdvStringGrid* Grid;
    const TAdvStringGrid::TPrintSettings* PS;
    TCanvas* C;
    TGridPrintTarget* Target;
    TPrintRect Rect;
    TSize PageSize;
    int FromPage;
    int ToPage;
    TPassMode Mode = pmCount;
    int TotalPages = 0;

    // Screen pixels to printer units.
    double S = 1.0;
    double Scale = 1.0;
    // The fit-to-page factor, the print scale while rows print.
    double Fit = 1.0;
    int W = 0;
    int B = 0;
    int Margin = 0;
    int Pad = 0;
    int Spacing = 0;
    int HeaderTH = 0;
    int FooterTH = 0;
    int HeaderBlock = 0;
    int FooterBlock = 0;
    std::vector<int> Widths;
    std::vector<TBand> Bands;
    int CachedRow = -1;
    int CachedHeight = 0;
    // Whether the target's document has had its first page drawn on.
    bool DocPageUsed = false;

    // The canvas state the pass changes, put back at the end.
    TPen SavedPen;
    TBrush SavedBrush;
    TFont SavedFont;
};

} // namespace advgridprint
