// chart/core/axispanelprint.h: printing a range of a chart's pages, one printer page each, with
// the chart's page put back however the job ends.
#pragma once

#include "platform/rtl/geometry.h"

#include <functional>
#include <string>

class TPrinter;

struct TPageRangeJob {
    // Given to the printer as the job's title when not empty.
    std::string Title;
    std::function<int()> NumPages;
    std::function<int()> Page;
    std::function<void(int)> SetPage;
    // The page rectangle inside the print margins (asked once the job has begun).
    std::function<TRect()> PrinterRect;
    // Draws the chart into R of the printer's canvas.
    std::function<void(const TRect& R)> PrintInRect;
};

// FromPage 0 means 1, ToPage 0 the last page. An error aborts the job (nothing is written),
// restores the page and is raised again.
void PrintPageRange(TPrinter* Printer, const TPageRangeJob& Job, int FromPage, int ToPage);
