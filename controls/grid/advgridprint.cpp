// The grid's printing: Print and PrintRange, which count the pages, let OnPrintStart choose a
// range and print it on the print target in units of 0.1 mm.
#include "controls/grid/advgridprintint.h"
#include "controls/grid/advgridprinttarget.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The canvas in the low-metric mode, with its font at the same scale, for as long as it lives.
class TLowMetricScope {
public:
    explicit TLowMetricScope(TCanvas* Canvas) : C(Canvas), OldMode(Canvas->MapMode())
    {
        OldPpi = C->Font()->PixelsPerInch();
        C->SetMapMode(MM_LOMETRIC);
        C->Font()->SetPixelsPerInch(254);
    }
    ~TLowMetricScope()
    {
        C->Font()->SetPixelsPerInch(OldPpi);
        C->SetMapMode(OldMode);
    }
    TLowMetricScope(const TLowMetricScope&) = delete;
    TLowMetricScope& operator=(const TLowMetricScope&) = delete;

private:
    TCanvas* C;
    int OldMode;
    int OldPpi = 96;
};

int PageLength(int Pixels, int PixelsPerInch)
{
    return static_cast<int>(
        std::lround(254.0 / (PixelsPerInch > 0 ? PixelsPerInch : 300) * Pixels));
}

} // namespace

void TAdvStringGrid::Print()
{
    PrintRange(0, 0, ColCount() - 1, RowCount() - 1);
}

void TAdvStringGrid::PrintRange(int ACol1, int ARow1, int ACol2, int ARow2)
{
    using namespace advgridprint;
    TPrintRect Rect;
    Rect.Col1 = std::max(ACol1, 0);
    Rect.Row1 = std::max(ARow1, 0);
    Rect.Col2 = std::min(ACol2, ColCount() - 1);
    Rect.Row2 = std::min(ARow2, RowCount() - 1);

    std::optional<TGridPrinterTarget> SharedPrinter;
    TGridPrintTarget* Target = FPrintTarget;
    if (!Target)
        Target = &SharedPrinter.emplace();
    Target->SetOrientation(FPrintSettings->Orientation);
    const TSize PageSize{PageLength(Target->PageWidth(), Target->PixelsPerInchX()),
                         PageLength(Target->PageHeight(), Target->PixelsPerInchY())};
    TCanvas* Canvas = Target->Canvas();

    int Pages = 0;
    {
        // The count measures in the same units as the print, so that both agree.
        TLowMetricScope LowMetric(Canvas);
        TPrintPass Count(this, Canvas, Target, Rect, PageSize, 0, 0);
        Pages = Count.Run(pmCount, 0);
    }
    FPrintFromPage = 1;
    FPrintToPage = Pages;
    if (OnPrintStart)
        OnPrintStart(this, Pages, FPrintFromPage, FPrintToPage);
    // A range past the last page is cut to it.
    FPrintToPage = std::min(FPrintToPage, Pages);
    if (FPrintFromPage <= 0 || FPrintToPage <= 0 || FPrintToPage < FPrintFromPage)
        return;

    Target->SetTitle(FPrintSettings->JobName);
    Target->BeginDoc();
    try {
        TLowMetricScope LowMetric(Canvas);
        TPrintPass Printing(this, Canvas, Target, Rect, PageSize, FPrintFromPage, FPrintToPage);
        Printing.Run(pmPrint, Pages);
    } catch (...) {
        Target->Abort();
        throw;
    }
    Target->EndDoc();
}
