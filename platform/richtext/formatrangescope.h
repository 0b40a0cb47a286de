// platform/richtext/formatrangescope.h: the frame of a document formatted for a device with
// EM_FORMATRANGE: the window's format cache released before and after, and the device in
// MM_TEXT meanwhile, its own mapping mode given back however the printing ends.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/richtext/richedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

class TFormatRangeScope {
public:
    TFormatRangeScope(HWND Wnd, HDC DC) : FWnd(Wnd), FDC(DC), FOldMap(DC->SetMapMode(MM_TEXT))
    {
        SendMessage(FWnd, EM_FORMATRANGE, 0, 0); // a fresh layout for the device
    }
    ~TFormatRangeScope()
    {
        SendMessage(FWnd, EM_FORMATRANGE, 0, 0);
        FDC->SetMapMode(FOldMap);
    }
    TFormatRangeScope(const TFormatRangeScope&) = delete;
    TFormatRangeScope& operator=(const TFormatRangeScope&) = delete;

private:
    HWND FWnd;
    HDC FDC;
    int FOldMap;
};
