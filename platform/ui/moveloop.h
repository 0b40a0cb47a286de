// platform/ui/moveloop.h: the move of a window with the mouse (system command SC_MOVE) as our own
// loop, so that it works the same with or without a window manager.
#pragma once

#include "platform/ui/wintypes.h"

// Moves Wnd with the pointer until the left button is released, Esc is pressed (the window goes
// back where it was) or the window loses the capture (WM_CANCELMODE). Each step sends WM_MOVING
// with the proposed rectangle, which the window may change, and moves the window (WM_MOVE).
// Waits for messages; never spins.
void RunMoveLoop(HWND Wnd);
