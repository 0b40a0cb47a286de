// dataaware/base/wwcommon_input.h: small window, key and mouse helpers of the library's controls.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/ui/wintypes.h"

class TWinControl;

namespace wwcommon {

// Clears WS_CLIPCHILDREN from the control window's style.
void RemoveClipChildren(TWinControl* Control);
// A visible windowed child has its top-left corner outside the client rectangle.
bool HasChildOutsideClient(const TWinControl* Control);
void GetDesktopWorkArea(TRect& Rect);
// Posts Key down and up with Key and Modifier held in the thread's keyboard state meanwhile.
void PostKeyWithModifier(HWND Wnd, int Key, int Modifier);
// Ends a mouse capture a closing drop-down left pending: WM_LBUTTONUP to the active form, or
// its first direct windowed child, that holds the left button down.
void PostLButtonUpToActiveControl();
// Backspace, space, delete, 48..111 and every code above 145.
bool IsTextEditingKey(int Key);

} // namespace wwcommon
