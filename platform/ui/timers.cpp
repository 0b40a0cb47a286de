/*
 * Window timer calls over the loop's timer table: SetTimer refuses a missing or foreign window
 * before starting the entry, and the loop's peek calls TakeDueTimer, which turns one due entry
 * into a WM_TIMER message for the timer's owner.
 */
#include "platform/ui/timers.h"

#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

std::uintptr_t SetTimer(HWND Wnd, std::uintptr_t Id, UINT Elapse)
{
    uiloop::CheckThread("SetTimer");
    if (!IsWindow(Wnd) || IsForeignWindow(Wnd))
        return 0;
    looptimers::Start(Wnd, Id, Elapse);
    return Id;
}

bool KillTimer(HWND Wnd, std::uintptr_t Id)
{
    return looptimers::Kill(Wnd, Id);
}

namespace uiloop {

bool TakeDueTimer(HWND Wnd, TMsg& Msg, bool Remove)
{
    const auto Due = looptimers::TakeDue(Wnd, Remove);
    if (!Due)
        return false;
    Msg = TMsg();
    Msg.hwnd = Due->Owner;
    Msg.message = WM_TIMER;
    Msg.wParam = Due->Id;
    Msg.pt = CursorPos();
    return true;
}

void KillWindowTimers(HWND Wnd)
{
    looptimers::KillAll(Wnd);
}

} // namespace uiloop
