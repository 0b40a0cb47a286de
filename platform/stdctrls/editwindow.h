// platform/stdctrls/editwindow.h: the system's edit window class "EDIT": the
// margin flags of EM_SETMARGINS, and the call that registers the class.
#pragma once

#include "platform/ui/windowstyles.h"
#include "platform/ui/wintypes.h"

#include <memory>
#include <string>

// EM_SETMARGINS: WParam flags; LParam holds the left margin in the low word, the right one in
// the high word.
enum : UINT { EC_LEFTMARGIN = 0x0001, EC_RIGHTMARGIN = 0x0002, EC_USEFONTINFO = 0xFFFF };
// The margin on either side of the text of an edit never given one.
constexpr int EditDefaultMargin = 1;

// The text limit of an edit that was never given one, and the largest limit (EM_LIMITTEXT 0).
constexpr std::size_t EditDefaultLimit = 32767;
constexpr std::size_t EditMaxLimit = 0x7FFFFFFE;

// Registers "EDIT" once; later calls do nothing. A window of the class keeps its own text and
// answers WM_SETTEXT/WM_GETTEXT, the EM_ messages, keys, the mouse and the clipboard messages,
// and tells its parent of changes with WM_COMMAND (EN_ codes, the window in LParam).
// WM_SETFONT takes a const TFont* in WParam (copied); WM_PAINT with an HDC in WParam paints into
// it. Colours come from the parent's answer to WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only
// or disabled): WParam is the HDC (a TCanvas*) with the defaults set, LParam the edit; a non-zero
// answer means the brush and text colour of the canvas were set.
void RegisterEditClass();

class TPopupMenu;
// The menu an EDIT window shows on WM_CONTEXTMENU that nothing above it took: Undo, Cut, Copy,
// Paste, Delete, a separator and Select All, each enabled as the window's state allows (read
// through its messages) and sending it the message that does the work.
std::unique_ptr<TPopupMenu> MakeEditContextMenu(HWND Edit);
extern const char* const EditClassName;
