/*
 * Keeps an ordered list of event sinks and broadcasts events to them while the list may change
 * under the broadcast. Each broadcast places a TRun cursor (Next, End) in FRuns through a
 * TRunGuard. Remove shifts every live cursor so that no sink is skipped or called twice. The
 * destructor flags the live runs Gone, so a broadcast whose list was freed by a listener returns
 * false without reading it again.
 */
#include "chart/core/teelisteners.h"

#include "platform/rtl/component.h"

#include <algorithm>

// Registers a run with the list for as long as it goes on, unless the list went first.
class TTeeEventListeners::TRunGuard {
public:
    // The run is registered on construction and unregistered on destruction, including when a
    // listener throws. The erase is skipped once the list is gone, since FList then points at
    // freed memory.
    TRunGuard(TTeeEventListeners* List, TRun* Run) : FList(List), FRun(Run)
    {
        FList->FRuns.push_back(FRun);
    }
    ~TRunGuard()
    {
        if (!FRun->Gone)
            std::erase(FList->FRuns, FRun);
    }
    TRunGuard(const TRunGuard&) = delete;
    TRunGuard& operator=(const TRunGuard&) = delete;

private:
    TTeeEventListeners* FList;
    TRun* FRun;
};

TTeeEventListeners::TTeeEventListeners(TComponent* Panel) : FPanel(Panel) {}

TTeeEventListeners::~TTeeEventListeners()
{
    // Runs belong to the broadcasts' stack frames, so they are only flagged here, never freed.
    for (TRun* Run : FRuns)
        Run->Gone = true;
}

int TTeeEventListeners::Add(IChartEventSink* Listener)
{
    if (Listener == nullptr)
        return -1;
    FItems.push_back(Listener);
    return Count() - 1;
}

int TTeeEventListeners::Remove(IChartEventSink* Listener)
{
    auto Found = std::find(FItems.begin(), FItems.end(), Listener);
    if (Found == FItems.end())
        return -1;
    const int Index = static_cast<int>(Found - FItems.begin());
    FItems.erase(Found);
    // Example: a run with Next 3 and End 5. Removing index 1 gives Next 2 and End 4, so the sink
    // formerly at 3 is still called next. Removing index 3 leaves Next at 3 and makes End 4.
    for (TRun* Run : FRuns) {
        if (Index < Run->Next) {
            --Run->Next;
            --Run->End;
        } else if (Index < Run->End) {
            --Run->End;
        }
    }
    return Index;
}

IChartEventSink* TTeeEventListeners::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[static_cast<std::size_t>(Index)];
}

bool TTeeEventListeners::Broadcast(TTeeEvent* Event)
{
    // While the panel is being destroyed, nothing is called and the result is still true.
    if (FPanel != nullptr && FPanel->ComponentState().Contains(csDestroying))
        return true;
    Event->Sender = FPanel;
    const bool Mouse = dynamic_cast<TTeeMouseEvent*>(Event) != nullptr;
    // Listeners added meanwhile wait for the next broadcast.
    TRun Run;
    // End is fixed here, so sinks appended by Add during the loop lie beyond it.
    Run.End = Count();
    TRunGuard Guard(this, &Run);
    while (Run.Next < Run.End) {
        IChartEventSink* Listener = FItems[static_cast<std::size_t>(Run.Next++)];
        Listener->ReceiveChartEvent(Event);
        // Gone is checked before anything else, because after destruction neither FPanel nor
        // FCancelMouse may be read.
        if (Run.Gone)
            return false;
        // FCancelMouse is not reset here, so it stays set for later mouse broadcasts until someone
        // clears it.
        if (Mouse && FCancelMouse)
            break;
        if (FPanel != nullptr && FPanel->ComponentState().Contains(csDestroying))
            break;
    }
    return true;
}

bool TTeeEventListeners::BroadcastMouseEvent(TTeeMouseEventKind Kind, TMouseButton Button,
                                             TShiftState Shift, int X, int Y)
{
    TTeeMouseEvent Event;
    Event.Event = Kind;
    Event.Button = Button;
    Event.Shift = Shift;
    Event.X = X;
    Event.Y = Y;
    return Broadcast(&Event);
}
