// platform/richtext/richeditwindow.h: the rich-edit window classes. "RICHEDIT20A" comes with the
// libraries of version 2 and later (platform/rtl/modules.h), "RICHEDIT" with the first; both
// keep a document of paragraphs and runs, answer the EM_ messages with the records of
// platform/richtext/richedit.h, and tell their parent of changes through WM_COMMAND (EN_CHANGE)
// and WM_NOTIFY (EN_SELCHANGE, EN_LINK, EN_PROTECTED, EN_REQUESTRESIZE), as the event mask
// allows. WM_SETFONT takes a const TFont* in WParam: the default character format.
#pragma once

#include "platform/ui/wintypes.h"

class TRichDocument;

LRESULT RichEditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// The document of a rich-edit window, for drawing it elsewhere and for tests; null for another
// window.
const TRichDocument* RichEditDocument(HWND Wnd);
