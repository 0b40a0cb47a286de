// chart/core/panellisteners.h: TPanelListeners, the part of a chart panel that hands its events
// to the controls following it, and the order a mouse event takes: the cancel flag cleared,
// the control's own handling (and its event), then the listeners.
#pragma once

#include "chart/core/teelisteners.h"

#include <functional>

class TPanelListeners {
public:
    // Panel: the sender of every event. Registers the chart's hand cursor.
    explicit TPanelListeners(TComponent* Panel);
    TPanelListeners(const TPanelListeners&) = delete;
    TPanelListeners& operator=(const TPanelListeners&) = delete;

    TTeeEventListeners* List() { return &FList; }
    int Add(IChartEventSink* Listener) { return FList.Add(Listener); }
    int Remove(IChartEventSink* Listener) { return FList.Remove(Listener); }
    bool Broadcast(TTeeEvent* Event) { return FList.Broadcast(Event); }
    bool CancelMouse() const { return FList.CancelMouse(); }
    void SetCancelMouse(bool Value) { FList.SetCancelMouse(Value); }

    // Clears the cancel flag, runs Inherited, then broadcasts the mouse event. False when the
    // panel went meanwhile.
    bool Mouse(TTeeMouseEventKind Kind, TMouseButton Button, TShiftState Shift, int X, int Y,
               const std::function<void()>& Inherited);

private:
    TTeeEventListeners FList;
};
