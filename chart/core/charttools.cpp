#include "chart/core/charttools.h"

#include "chart/core/chartelement.h"

TChartTools::~TChartTools()
{
    TChartTools::Clear();
}

void TChartTools::Clear()
{
    // A tool freed from the front may look at the list while it goes: take it out first.
    while (Count() > 0) {
        auto* Item = Tool(0);
        Delete(0);
        delete Item;
    }
    TList::Clear();
}

void TChartTools::Notify(int Event) const
{
    for (int i = 0; i < Count(); ++i)
        if (Tool(i)->Active())
            Tool(i)->ChartEvent(Event);
}

bool TTeeCustomTool::LoadClassBitmap(TBitmap* Bitmap) const
{
    return ::LoadClassBitmap(ClassType(), Bitmap);
}
