/*
 * Turns the line series on its side: horizontal orientation, X unordered, Y ascending and clipping
 * by order off, so the points join in Y order.
 */
#include "chart/core/horizlineseries.h"

#include "platform/rtl/classregistry.h"

THorizLineSeries::THorizLineSeries(TComponent* AOwner) : TLineSeries(AOwner)
{
    PublishHorizLineSeries();
    SetHorizontalOrientation();
    SetClipToVisibleByOrder(false);
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

void PublishHorizLineSeries()
{
    static const bool Done = [] {
        PublishLineSeries();
        RegisterClass<THorizLineSeries>();
        return true;
    }();
    (void)Done;
}
