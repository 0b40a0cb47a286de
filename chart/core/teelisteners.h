// chart/core/teelisteners.h: a chart panel's listeners and the broadcast that hands them its
// events, together with the flag by which one of them stops a mouse event from going further.
#pragma once

#include "chart/core/teeevents.h"

#include <vector>

// A listener removed during a broadcast is not called afterwards, one added is called from the
// next broadcast on, and a list destroyed during a broadcast (its panel freed by a listener)
// ends it at once: the broadcast never reads past the list or after it.
class TTeeEventListeners : public TObject {
public:
    // Panel: the sender of every event, whose destruction silences the list.
    explicit TTeeEventListeners(TComponent* Panel);
    ~TTeeEventListeners() override;
    TTeeEventListeners(const TTeeEventListeners&) = delete;
    TTeeEventListeners& operator=(const TTeeEventListeners&) = delete;

    // Appends Listener and returns its position; nil is refused with -1.
    int Add(IChartEventSink* Listener);
    // The former position of Listener, or -1 when it is not in the list (which stays as it is).
    int Remove(IChartEventSink* Listener);
    int Count() const { return static_cast<int>(FItems.size()); }
    // Nil for a position outside the list.
    IChartEventSink* Get(int Index) const;

    // Set by a listener or a click handler to stop the current mouse event.
    bool CancelMouse() const { return FCancelMouse; }
    void SetCancelMouse(bool Value) { FCancelMouse = Value; }

    // Hands Event to the listeners in order, with the panel as Sender; nothing while the panel
    // is being destroyed. A mouse event stops after a listener that set the cancel flag. False
    // when the list (and so its panel) was destroyed meanwhile: the caller must touch neither.
    bool Broadcast(TTeeEvent* Event);
    // A mouse event of these fields, broadcast and freed (also when a listener raises).
    bool BroadcastMouseEvent(TTeeMouseEventKind Kind, TMouseButton Button, TShiftState Shift, int X,
                             int Y);

private:
    // A broadcast under way: the next position to call and the end, kept in step with removals.
    struct TRun {
        int Next = 0;
        int End = 0;
        bool Gone = false;
    };
    class TRunGuard;

    TComponent* FPanel;
    std::vector<IChartEventSink*> FItems;
    std::vector<TRun*> FRuns;
    bool FCancelMouse = false;
};
