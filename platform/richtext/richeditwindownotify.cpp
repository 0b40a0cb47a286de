/*
 * Connects the engine's events to the window and tells the parent of them, each notice only when
 * its bit is in the mask set by EM_SETEVENTMASK. Until BindEditor runs, the engine's changes,
 * selection moves, protected edits, resize requests and object deletions reach none of the
 * handlers here. Changes also refresh the window's own state whether or not a notice goes out. The
 * file also reports links under the mouse, holds the reference on the OLE callback and answers the
 * right-button release with a menu.
 */
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace richedit {

void TRichEditWindow::BindEditor()
{
    Editor.OnChange = [this] { Changed(); };
    Editor.OnSelChange = [this] { SelChanged(); };
    Editor.OnProtected = [this](int Start, int End) { return AllowProtected(Start, End); };
    Editor.OnRequestResize = [this](int Height) { RequestResize(Height); };
    Editor.OnDeleteObject = [this](TRichObject& Object) { ObjectDeleted(Object); };
}

void TRichEditWindow::Changed()
{
    // Every change, quiet or not, marks the text modified, drops the page layout kept for
    // EM_FORMATRANGE and refreshes the scroll bars and the paint; only the notice is held back.
    Modified = true;
    PageLayout.reset();
    UpdateScrollBars();
    Invalidate();
    if (Quiet > 0 || (EventMask & ENM_CHANGE) == 0)
        return;
    const auto Id = static_cast<unsigned>(GetWindowLong(Wnd, GWL_ID));
    // The control id goes in the low word and EN_CHANGE in the high word, and the window handle
    // goes in LParam.
    SendMessage(GetParent(Wnd), WM_COMMAND, MakeWParam(Id, EN_CHANGE), static_cast<LPARAM>(Wnd));
}

void TRichEditWindow::SelChanged()
{
    Invalidate();
    ShowCaret();
    const CHARRANGE Now{Editor.SelStart(), Editor.SelEnd()};
    // Repeated reports of the same range send nothing; only a real move is notified.
    if (Now.cpMin == LastSel.cpMin && Now.cpMax == LastSel.cpMax)
        return;
    LastSel = Now;
    // LastSel moves even when no notice goes out, so a mask turned on later reports only later
    // moves. Notifying keeps a parent that moves the selection inside its handler from being
    // notified again within that handler.
    if ((EventMask & ENM_SELCHANGE) == 0 || Notifying > 0)
        return;
    SELCHANGE Record;
    Record.chrg = Now;
    Record.seltyp = static_cast<WORD>(EMSelectionType());
    ++Notifying;
    SendNotify(Wnd, EN_SELCHANGE, Record.nmhdr);
    --Notifying;
}

bool TRichEditWindow::AllowProtected(int Start, int End)
{
    if ((EventMask & ENM_PROTECTED) == 0)
        return true;
    ENPROTECTED Record;
    // Current is the message being handled, so the parent can see which edit touched the protected
    // range.
    Record.msg = Current.Msg;
    Record.wParam = Current.WParam;
    Record.lParam = Current.LParam;
    Record.chrg = {Start, End};
    // Zero from the parent allows the edit; any non-zero answer blocks it.
    return SendNotify(Wnd, EN_PROTECTED, Record.nmhdr) == 0;
}

void TRichEditWindow::RequestResize(int Height)
{
    if ((EventMask & ENM_REQUESTRESIZE) == 0)
        return;
    const TRect R = TextRect();
    REQRESIZE Record;
    // The asked height counts from the top of the formatting rectangle: a top of 2 and a height of
    // 40 give a bottom of 42.
    Record.rc = TRect{R.Left, R.Top, R.Right, R.Top + Height};
    SendNotify(Wnd, EN_REQUESTRESIZE, Record.nmhdr);
}

LRESULT TRichEditWindow::EMRequestResize()
{
    RequestResize(Layout().Height());
    return 0;
}

LRESULT TRichEditWindow::NotifyLink(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if ((EventMask & ENM_LINK) == 0)
        return 0;
    TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    if (Msg == WM_SETCURSOR) {
        // For WM_SETCURSOR, LParam holds hit-test and message codes rather than a point, so the
        // pointer is read and turned into client coordinates.
        P = GetCursorPos();
        ScreenToClient(Wnd, P);
    }
    const TRichSpan Link = Editor.LinkAtPoint(ToLayout(P));
    // An empty span means no link lies under the point.
    if (Link.Start == Link.End)
        return 0;
    ENLINK Record;
    Record.msg = Msg;
    Record.wParam = WParam;
    Record.lParam = LParam;
    Record.chrg = {static_cast<LONG>(Link.Start), static_cast<LONG>(Link.End)};
    const LRESULT Answer = SendNotify(Wnd, EN_LINK, Record.nmhdr);
    // For messages other than WM_SETCURSOR the parent's answer is returned unchanged.
    if (Msg != WM_SETCURSOR)
        return Answer;
    // Over a link the pointer is the hand, unless the parent chose its own.
    if (Answer == 0)
        SetCursor(crHandPoint);
    // 1 tells WMSetCursor that the cursor is set.
    return 1;
}

LRESULT TRichEditWindow::EMSetEventMask(LPARAM Mask)
{
    const DWORD Old = EventMask;
    EventMask = static_cast<DWORD>(Mask);
    // The old mask is the result, so a caller can put it back.
    return Old;
}

LRESULT TRichEditWindow::EMSetOleCallback(LPARAM Value)
{
    // The new callback is referenced before the old one is released, so setting the same callback
    // again keeps it alive.
    auto* New = reinterpret_cast<IRichEditOleCallback*>(Value);
    if (New != nullptr)
        New->AddRef();
    if (Callback != nullptr)
        Callback->Release();
    Callback = New;
    return 1;
}

LRESULT TRichEditWindow::WMRButtonUp(WPARAM Keys, LPARAM Point)
{
    if (NotifyLink(WM_RBUTTONUP, Keys, Point) != 0)
        return 0;
    if (Callback != nullptr) {
        // The owner shows its own menu from the callback.
        CHARRANGE Range{Editor.SelStart(), Editor.SelEnd()};
        HMENU Menu = 0;
        const auto Type = static_cast<WORD>(EMSelectionType());
        IOleObject* Object = (Type & SEL_OBJECT) != 0 ? SelectedLiveObject() : nullptr;
        Callback->GetContextMenu(Type, Object, &Range, &Menu);
        return 0;
    }
    TPoint P{GetXLParam(Point), GetYLParam(Point)};
    ClientToScreen(Wnd, P);
    // Without a callback the window sends WM_CONTEXTMENU to itself, with the point turned into
    // screen coordinates as that message carries it.
    SendMessage(Wnd, WM_CONTEXTMENU, static_cast<WPARAM>(Wnd), MakeLParam(P.X, P.Y));
    return 0;
}

} // namespace richedit
