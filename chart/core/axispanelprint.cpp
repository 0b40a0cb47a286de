#include "chart/core/axispanelprint.h"

#include "platform/ui/printers.h"

void PrintPageRange(TPrinter* Printer, const TPageRangeJob& Job, int FromPage, int ToPage)
{
    if (!Job.Title.empty())
        Printer->SetTitle(Job.Title);
    Printer->BeginDoc();
    const int Saved = Job.Page();
    try {
        if (ToPage == 0)
            ToPage = Job.NumPages();
        if (FromPage == 0)
            FromPage = 1;
        const TRect R = Job.PrinterRect();
        for (int Page = FromPage; Page <= ToPage; ++Page) {
            Job.SetPage(Page);
            Job.PrintInRect(R);
            if (Page < ToPage)
                Printer->NewPage();
        }
    } catch (...) {
        // The page comes back before the printer forgets the job, so that a repaint the
        // restore asks for shows the chart as it was.
        try {
            Job.SetPage(Saved);
        } catch (...) {
        }
        Printer->Abort();
        throw;
    }
    Job.SetPage(Saved);
    Printer->EndDoc();
}
