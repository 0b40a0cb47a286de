/*
 * After each selection change of a focused, framed rich edit that has a window, reads the
 * character at the text rectangle's top-left and the line count. When either differs from the last
 * values, it repaints the strip left of the text, so scrolling or a change in lines redraws it.
 */
#include "dataaware/base/wwrichframestrip.h"

#include "dataaware/base/wwriched.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"

void TwwRichFrameStrip::SelectionChanged()
{
    if (!FRich->Frame()->Enabled() || !FRich->HasFocus() || !FRich->HandleAllocated())
        return;
    const HWND Wnd = FRich->Handle();
    TRect Text{};
    SendMessage(Wnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Text));
    TPoint Corner{Text.Left + 1, Text.Top + 1};
    const auto First =
        static_cast<int>(SendMessage(Wnd, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&Corner)));
    const auto Lines = static_cast<int>(SendMessage(Wnd, EM_GETLINECOUNT, 0, 0));
    // The strip exists only when the text starts past x = 2.
    if ((First != FFirstChar || Lines != FLineCount) && Text.Left > 2) {
        const TRect Strip{2, 0, Text.Left, FRich->ClientHeight()};
        InvalidateRect(Wnd, &Strip, false);
    }
    FFirstChar = First;
    FLineCount = Lines;
}
