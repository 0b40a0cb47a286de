/*
 * Routes a chart panel's mouse events to its listeners, after clearing the cancel flag and running
 * the panel's own handling.
 */
#include "chart/core/panellisteners.h"

#include "chart/core/teecursor.h"

TPanelListeners::TPanelListeners(TComponent* Panel) : FList(Panel)
{
    RegisterTeeHandCursor();
}

bool TPanelListeners::Mouse(TTeeMouseEventKind Kind, TMouseButton Button, TShiftState Shift, int X,
                            int Y, const std::function<void()>& Inherited)
{
    FList.SetCancelMouse(false);
    if (Inherited)
        Inherited();
    return FList.BroadcastMouseEvent(Kind, Button, Shift, X, Y);
}
