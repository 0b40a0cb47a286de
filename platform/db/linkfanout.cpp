// platform/db/linkfanout.cpp: passing a dataset's events on to its sources.
#include "platform/db/linkfanout.h"

#include "platform/db/datasource.h"

#include <algorithm>

void TLinkFanOut::Add(TDataSource* Source)
{
    // A source is kept only once, and a second Add of the same one is ignored.
    if (std::find(FSources.begin(), FSources.end(), Source) == FSources.end())
        FSources.push_back(Source);
}

void TLinkFanOut::Remove(TDataSource* Source)
{
    FSources.erase(std::remove(FSources.begin(), FSources.end(), Source), FSources.end());
}

int TLinkFanOut::MaxBufferCount() const
{
    // Starting at 1 gives 1 when there are no sources.
    int Result = 1;
    for (TDataSource* Source : FSources)
        Result = std::max(Result, Source->MaxBufferCount());
    return Result;
}

void TLinkFanOut::Disable(TDataSetState State)
{
    // Only the outermost Disable records the state and resets the pending event; nested calls only
    // count.
    if (FDisableCount == 0) {
        FDisableState = State;
        FEnableEvent = deDataSetChange;
    }
    ++FDisableCount;
}

std::vector<TDataEvent> TLinkFanOut::Enable(TDataSetState State)
{
    std::vector<TDataEvent> Events;
    // An Enable without a matching Disable returns nothing and leaves the count at zero.
    if (FDisableCount == 0)
        return Events;
    if (--FDisableCount > 0)
        return Events;
    if (FDisableState != State)
        Events.push_back(deUpdateState);
    // The change event goes out only when the dataset was open both at disabling and now.
    if (FDisableState != dsInactive && State != dsInactive)
        Events.push_back(FEnableEvent);
    return Events;
}

void TLinkFanOut::Send(TDataEvent Event, std::intptr_t Info, TDataSetState State)
{
    if (FDisableCount == 0) {
        // A source may leave while the event runs.
        std::vector<TDataSource*> Sources = FSources;
        for (TDataSource* Source : Sources)
            if (std::find(FSources.begin(), FSources.end(), Source) != FSources.end())
                Source->DataEvent(Event, Info);
    } else if ((Event == deUpdateState && State == dsInactive) || Event == deLayoutChange) {
        FEnableEvent = deLayoutChange;
    }
}
