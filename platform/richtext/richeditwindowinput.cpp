/*
 * Turns keyboard, mouse, clipboard and undo messages into calls on the editing engine, and
 * afterwards keeps the caret in view when the engine reports a change. Mouse messages go first
 * through NotifyLink, so the parent can take a click on a link before the editor sees it. While
 * the engine reports a drag, the window holds the mouse capture until the button is released or
 * the capture is lost. Paste goes through the owner's callback when one is set and straight to the
 * engine otherwise.
 */
#include "platform/richtext/richdataobject.h"
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/window.h"

namespace richedit {

namespace {

// GetKeyState returns a negative value while a key is down, as seen for the message now being
// handled.
unsigned ShiftState()
{
    unsigned Shift = rsNone;
    if (GetKeyState(VK_SHIFT) < 0)
        Shift |= rsShift;
    if (GetKeyState(VK_CONTROL) < 0)
        Shift |= rsCtrl;
    if (GetKeyState(VK_MENU) < 0)
        Shift |= rsAlt;
    return Shift;
}

// Mouse messages carry only Shift and Ctrl in their key flags, so Alt cannot be mapped here.
unsigned MouseShift(WPARAM Keys)
{
    return ((Keys & MK_SHIFT) ? rsShift : 0u) | ((Keys & MK_CONTROL) ? rsCtrl : 0u);
}

TPoint PointOf(LPARAM LParam)
{
    return TPoint{GetXLParam(LParam), GetYLParam(LParam)};
}

} // namespace

LRESULT TRichEditWindow::KeyDown(WPARAM Key)
{
    // Paging keys use the current height of the formatting rectangle, so it is passed in before
    // every key.
    Editor.SetPageHeight(TextRect().Height());
    if (Editor.KeyDown(static_cast<int>(Key), ShiftState()))
        ScrollCaretIntoView();
    return 0;
}

LRESULT TRichEditWindow::Char(unsigned char Byte)
{
    // Control characters other than the editing ones came as shortcuts through WM_KEYDOWN.
    if (Byte < 32 && Byte != '\t' && Byte != '\r' && Byte != '\b')
        return 0;
    // In a single-line window Tab is dropped unless Ctrl is held, so Ctrl+Tab still reaches the
    // engine.
    if (Byte == '\t' && !Has(ES_MULTILINE) && (GetKeyState(VK_CONTROL) >= 0))
        return 0;
    if (Editor.KeyChar(Byte))
        ScrollCaretIntoView();
    return 0;
}

LRESULT TRichEditWindow::ButtonDown(UINT Msg, WPARAM Keys, LPARAM Point)
{
    if (GetFocus() != Wnd)
        SetFocus(Wnd);
    // A non-zero EN_LINK answer means the parent took the click on a link, so the editor does not
    // move the caret.
    if (NotifyLink(Msg, Keys, Point) != 0)
        return 0;
    // The right button only takes the focus here; the menu comes with WMRButtonUp.
    if (Msg == WM_RBUTTONDOWN)
        return 0;
    // The click count is 2 for a double click, 1 for any other press.
    Editor.MouseDown(ToLayout(PointOf(Point)), MouseShift(Keys), Msg == WM_LBUTTONDBLCLK ? 2 : 1);
    // A double click on an object opens it.
    if (Msg == WM_LBUTTONDBLCLK && Editor.SelectedObject() != nullptr) {
        OpenObjectAtCaret();
        return 0;
    }
    // With the capture, moves and the release outside the window still reach it, so the drag can
    // end.
    if (Editor.Dragging())
        SetCapture(Wnd);
    ScrollCaretIntoView();
    return 0;
}

LRESULT TRichEditWindow::MouseMove(WPARAM Keys, LPARAM Point)
{
    if (!Editor.Dragging())
        return NotifyLink(WM_MOUSEMOVE, Keys, Point), 0;
    Editor.MouseMove(ToLayout(PointOf(Point)));
    ScrollCaretIntoView();
    return 0;
}

LRESULT TRichEditWindow::ButtonUp(UINT Msg, WPARAM Keys, LPARAM Point)
{
    if (Editor.Dragging()) {
        Editor.MouseUp(ToLayout(PointOf(Point)));
        ReleaseCapture();
    }
    NotifyLink(Msg, Keys, Point);
    return 0;
}

LRESULT TRichEditWindow::WMCaptureChanged()
{
    // A drag cut off by a lost capture is ended at the client origin, since no real point comes
    // with this message.
    if (Editor.Dragging())
        Editor.MouseUp(ToLayout(TPoint{0, 0}));
    return 0;
}

LRESULT TRichEditWindow::WMSetCursor(WPARAM WParam, LPARAM LParam)
{
    // Only the pointer over this window's own client area is tested for a link; a non-zero
    // NotifyLink result means the cursor is already set.
    if (static_cast<HWND>(WParam) == Wnd &&
        LoWord(static_cast<std::uintptr_t>(LParam)) == HTCLIENT &&
        NotifyLink(WM_SETCURSOR, WParam, LParam) != 0)
        return 1;
    return DefWindowProc(Wnd, WM_SETCURSOR, WParam, LParam);
}

LRESULT TRichEditWindow::Undo()
{
    return Editor.Undo() ? 1 : 0;
}

LRESULT TRichEditWindow::Redo()
{
    return Editor.Redo() ? 1 : 0;
}

LRESULT TRichEditWindow::EmptyUndo()
{
    Editor.EmptyUndoBuffer();
    return 0;
}

LRESULT TRichEditWindow::Copy()
{
    // The live objects' data goes into the document before the copy, so the clipboard gets their
    // current bytes.
    SyncObjects();
    Editor.CopyToClipboard();
    return 0;
}

LRESULT TRichEditWindow::Cut()
{
    SyncObjects();
    Editor.CutToClipboard();
    return 0;
}

LRESULT TRichEditWindow::WMDestroy()
{
    int Objects = 0, Characters = 0;
    // When the clipboard still holds this window's last copy, the parent is told the object and
    // character counts; a non-zero answer empties it.
    if (Editor.ClipboardHoldsLastCopy(Objects, Characters)) {
        ENSAVECLIPBOARD Record;
        Record.cObjectCount = Objects;
        Record.cch = Characters;
        if (SendNotify(Wnd, EN_SAVECLIPBOARD, Record.nmhdr) != 0)
            Editor.EmptyClipboardOfLastCopy();
    }
    return DefWindowProc(Wnd, WM_DESTROY, 0, 0);
}

LRESULT TRichEditWindow::Paste()
{
    // A read-only window takes nothing on this path; the callback may refuse the data or change
    // Format to choose what Import reads.
    if (Callback != nullptr) {
        // The owner sees what would come and may refuse it or pick its format.
        if (Editor.ReadOnly())
            return 0;
        TComPtr<IDataObject> Data(ClipboardDataObject());
        CLIPFORMAT Format = 0;
        if (SUCCEEDED(Callback->QueryAcceptData(Data.Get(), &Format, RECO_PASTE, 1, 0)))
            Import(Data.Get(), Format, RECO_PASTE);
        ScrollCaretIntoView();
        return 0;
    }
    Editor.PasteFromClipboard();
    ScrollCaretIntoView();
    return 0;
}

LRESULT TRichEditWindow::Clear()
{
    Editor.DeleteSel();
    return 0;
}

LRESULT TRichEditWindow::CanPaste(WPARAM Format) const
{
    // Pictures and files come in as objects, through the owner's callback.
    if (Callback != nullptr)
        return ClipboardOffersIncoming(static_cast<UINT>(Format)) ? 1 : 0;
    // Without a callback only what the engine itself can paste counts.
    return Editor.CanPaste() ? 1 : 0;
}

} // namespace richedit
