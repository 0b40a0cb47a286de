/*
 * Reduces a chart pen, a colour and the monochrome and printing flags to one canvas pen choice,
 * then writes that choice onto a canvas pen.
 */
#include "chart/core/chartpenselect.h"

TChartPenChoice ChooseChartPen(const TChartPen& Pen, TColor Color, bool Monochrome, bool Printing)
{
    TChartPenChoice Choice;
    Choice.Color = Monochrome ? clBlack : Color;
    Choice.Width = Pen.Width();
    Choice.Style = Pen.Style();
    Choice.Mode = Pen.Mode();
    // Cases in priority order: a hidden or clear pen, then small dots (forced to width 1 and
    // solid), then a wide dashed pen, else the pen as it is. Width 3 with psDash is geometric;
    // width 1 with psDot while printing becomes width 0.
    if (!Pen.Visible() || Pen.Style() == psClear) {
        Choice.Kind = cpkClear;
        Choice.Style = psClear;
    } else if (Pen.SmallDots()) {
        Choice.Kind = cpkSmallDots;
        Choice.Width = 1;
        Choice.Style = psSolid;
    } else if (Pen.Width() > 1 && Pen.Style() != psSolid && Pen.Style() != psInsideFrame) {
        Choice.Kind = cpkGeometric;
    } else {
        Choice.Kind = cpkPlain;
        if (Printing && Pen.Width() == 1 && Pen.Style() != psSolid)
            Choice.Width = 0;
    }
    return Choice;
}

void ApplyChartPen(TCanvas* Canvas, const TChartPenChoice& Choice)
{
    TPen* Target = Canvas->Pen();
    // Alternate is set false for every other kind, so a small-dots setting never carries over to
    // the next pen.
    Target->SetAlternate(Choice.Kind == cpkSmallDots);
    Target->SetStyle(Choice.Style);
    Target->SetWidth(Choice.Width);
    Target->SetMode(Choice.Mode);
    Target->SetColor(Choice.Color);
}
