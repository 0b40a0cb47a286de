// chart/core/teeevents.h: the events a chart panel hands to the controls that follow it (the
// series list, the page navigator, the chart grid), and the interface those controls implement.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TComponent;

// Made by the panel, handed to every listener and freed right after: a listener must not keep it.
class TTeeEvent : public TObject {
public:
    // The panel that broadcasts; set by the broadcast.
    TComponent* Sender = nullptr;
};

enum TTeeMouseEventKind : Byte { meDown, meUp, meMove };

class TTeeMouseEvent : public TTeeEvent {
public:
    TTeeMouseEventKind Event = meDown;
    TMouseButton Button = mbLeft; // mbLeft for moves
    TShiftState Shift;
    int X = 0; // client coordinates of the panel
    int Y = 0;
};

// View3D changed.
class TTeeView3DEvent : public TTeeEvent {};

class IChartEventSink {
public:
    virtual ~IChartEventSink() = default;
    virtual void ReceiveChartEvent(TTeeEvent* Event) = 0;
};
