/*
 * Runs the list view's window: one TListViewWindow per handle keeps the rows, columns, focus,
 * colours and edit state, and Handle answers each message, first through TFrameMessages::Answer
 * and then through its switch. Label editing places a subclassed edit child over the label. Enter,
 * Escape and loss of focus come back as a posted LVM_ENDEDITNOW, which EndEdit turns into
 * LVN_ENDLABELEDIT for the owner. The free functions at the end register the class, route the
 * procedure to the per-handle object, and push colours and font into it.
 */
#include "platform/stdctrls/listviewwindow.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/stdctrls/headerwindow.h"
#include "platform/stdctrls/listviewwindowimpl.h"
#include "platform/stdctrls/scrollrequest.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <utility>

namespace listview {

TListViewWindow::TListViewWindow(HWND AWnd) : Font(std::make_unique<TFont>()), Wnd(AWnd) {}

UINT TListViewWindow::StateOf(int Index) const
{
    // Focus is kept apart from the rows' stored states and joined on reading: row 5, with Focus at
    // 5, reads its state with LVIS_FOCUSED added.
    return Rows[Index].State | (Index == Focus ? UINT(LVIS_FOCUSED) : 0u);
}

// ---- editing

namespace {

// The edit child hands Enter, Escape and the loss of the focus to its list view; the end comes
// through a posted message, as the edit cannot be destroyed inside its own procedure.
void SubclassEdit(HWND Edit, HWND List)
{
    TWndProc Old = GetWindowProc(Edit);
    SetWindowProc(Edit, [Old, List](HWND E, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        switch (Msg) {
        case WM_GETDLGCODE:
            // DLGC_WANTALLKEYS keeps Enter and Escape away from dialog navigation, so they reach
            // the edit.
            return CallWindowProc(Old, E, Msg, WParam, LParam) | DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (WParam == VK_RETURN || WParam == VK_ESCAPE) {
                // The edit's handle travels with the message, so a late one for an edit already
                // ended is ignored by EditWndKey; Enter commits (1) and Escape cancels (0).
                PostMessage(List, LVM_ENDEDITNOW, static_cast<WPARAM>(E),
                            WParam == VK_RETURN ? 1 : 0);
                return 0;
            }
            break;
        case WM_CHAR:
            // The Enter and Escape characters are swallowed so the edit does not take them as
            // text.
            if (WParam == '\r' || WParam == 27)
                return 0;
            break;
        case WM_KILLFOCUS:
            // Losing the focus commits, and the old procedure still handles the message.
            PostMessage(List, LVM_ENDEDITNOW, static_cast<WPARAM>(E), 1);
            break;
        default:
            break;
        }
        return CallWindowProc(Old, E, Msg, WParam, LParam);
    });
}

} // namespace

HWND TListViewWindow::BeginEdit(int Index)
{
    // An edit that is already running is committed before another starts.
    if (Edit != 0)
        EndEdit(true);
    if (!Valid(Index) || Columns.empty())
        return 0;
    NMLVDISPINFO Info;
    Info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    Info.item.iItem = Index;
    Info.item.pszText = Rows[Index].Text;
    Info.item.lParam = Rows[Index].Param;
    Info.item.state = StateOf(Index);
    // A nonzero answer is a veto; the index is checked again because the handler may have changed
    // the rows.
    if (SendNotify(Wnd, LVN_BEGINLABELEDIT, Info.hdr) != 0 || !Valid(Index))
        return 0;
    EnsureVisible(Index, false);
    RegisterEditClass();
    const TRect R = LabelRect(Index);
    Edit = CreateWindowEx(0, EditClassName, Rows[Index].Text, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL,
                          R.Left, R.Top - 1, std::max(R.Width(), 40), RowH + 2, Wnd);
    if (Edit == 0)
        return 0;
    EditItem = Index;
    SendMessage(Edit, WM_SETFONT, reinterpret_cast<WPARAM>(Font.get()), 0);
    SubclassEdit(Edit, Wnd);
    ShowWindow(Edit, SW_SHOW);
    SendMessage(Edit, EM_SETSEL, 0, -1);
    SetFocus(Edit);
    return Edit;
}

void TListViewWindow::EndEdit(bool Commit)
{
    const HWND E = Edit;
    if (E == 0)
        return;
    const int Index = EditItem;
    const std::string Text = GetWindowText(E);
    // Edit and EditItem are cleared before the destroy, so the WM_KILLFOCUS it causes posts an
    // LVM_ENDEDITNOW that EditWndKey no longer matches.
    Edit = 0;
    EditItem = -1;
    // The focus goes back to the list rather than being lost with the edit.
    if (GetFocus() == E)
        SetFocus(Wnd);
    DestroyWindow(E);
    if (!Valid(Index))
        return;
    NMLVDISPINFO Info;
    // A cancel carries no LVIF_TEXT, which is how the owner tells it apart from a commit.
    Info.item.mask = Commit ? UINT(LVIF_TEXT | LVIF_PARAM) : UINT(LVIF_PARAM);
    Info.item.iItem = Index;
    Info.item.lParam = Rows[Index].Param;
    if (Commit)
        Info.item.pszText = Text;
    // The text returned in the notification is kept only when the owner answers nonzero to a
    // commit.
    if (SendNotify(Wnd, LVN_ENDLABELEDIT, Info.hdr) != 0 && Commit && Valid(Index)) {
        Rows[Index].Text = Info.item.pszText;
    }
    InvalidateRow(Index);
}

void TListViewWindow::EditWndKey(HWND EditWnd, UINT, WPARAM Commit)
{
    if (EditWnd == Edit)
        EndEdit(Commit != 0);
}

// ---- the procedure

LRESULT TListViewWindow::WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    RegisterHeaderClass();
    DWORD HeaderStyle = DWORD(WS_CHILD) | DWORD(HDS_HORZ) | DWORD(HDS_FULLDRAG);
    // The header gets buttons unless LVS_NOSORTHEADER is set.
    if (!Has(LVS_NOSORTHEADER))
        HeaderStyle |= HDS_BUTTONS;
    Header = CreateWindowEx(0, HeaderClassName, "", HeaderStyle, 0, 0, 0, 0, Wnd);
    FontChanged();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TListViewWindow::Repaint(LRESULT Result)
{
    InvalidateRect(Wnd, nullptr, true);
    return Result;
}

LRESULT TListViewWindow::LVMSetColor(TColor& Which, LPARAM Color)
{
    Which = static_cast<TColor>(Color);
    return Repaint(1);
}

LRESULT TListViewWindow::LVMSetExtendedStyle(WPARAM Mask, LPARAM Bits)
{
    const DWORD Old = ExStyle;
    // A mask of 0 means every bit. Mask FULLROWSELECT|GRIDLINES with Bits FULLROWSELECT sets
    // full-row, clears grid lines and keeps every other bit; the old style is returned.
    const DWORD Change = Mask != 0 ? static_cast<DWORD>(Mask) : 0xFFFFFFFFu;
    ExStyle = (ExStyle & ~Change) | (static_cast<DWORD>(Bits) & Change);
    return Repaint(Old);
}

LRESULT TListViewWindow::LVMEditLabel(int Index)
{
    // A negative index cancels a running edit.
    if (Index < 0) {
        EndEdit(false);
        return 0;
    }
    return static_cast<LRESULT>(BeginEdit(Index));
}

LRESULT TListViewWindow::LVMEndEditNow(WPARAM EditWnd, LPARAM Commit)
{
    EditWndKey(static_cast<HWND>(EditWnd), LVM_ENDEDITNOW, static_cast<WPARAM>(Commit));
    return 0;
}

LRESULT TListViewWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Messages that the frame handling answers never reach the switch.
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    // WParam is read as a signed index, so WPARAM(-1) arrives as -1, meaning all items or the
    // start of a search.
    const int Index = static_cast<int>(static_cast<LPARAM>(WParam));
    switch (Msg) {
    case WM_ENABLE:
        return Repaint(0);
    case WM_GETDLGCODE:
        // Arrows and characters stay with the list; other dialog keys go to the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        return ButtonDown(Msg, WParam, LParam);
    case WM_MOUSEMOVE:
        return MouseMove(LParam);
    case WM_LBUTTONUP:
        return ButtonUp(LParam);
    case WM_TIMER:
        return WMTimer(Msg, WParam, LParam);
    case WM_NOTIFY:
        return WMNotify(LParam);
    case WM_COMMAND:
        // Commands from children, the edit among them, are ignored.
        return 0;

    case LVM_SETBKCOLOR:
        return LVMSetColor(Back, LParam);
    case LVM_SETTEXTCOLOR:
        return LVMSetColor(Fore, LParam);
    case LVM_SETIMAGELIST:
        return LVMSetImageList(WParam, LParam);
    case LVM_GETITEMCOUNT:
        return Count();
    case LVM_GETITEM:
        return LVMGetItem(LParam);
    case LVM_SETITEM:
        return LVMSetItem(LParam);
    case LVM_INSERTITEM:
        return LVMInsertItem(LParam);
    case LVM_INSERTROW:
        return LVMInsertRow(LParam);
    case LVM_SETSUBITEMS:
        return LVMSetSubItems(LParam);
    case LVM_DELETEITEM:
        return DeleteItem(Index) ? 1 : 0;
    case LVM_DELETEALLITEMS:
        return LVMDeleteAllItems();
    case LVM_GETNEXTITEM:
        return NextItem(Index, static_cast<UINT>(LParam));
    case LVM_GETITEMRECT:
        return LVMGetItemRect(Index, LParam);
    case LVM_HITTEST:
        return LVMHitTest(LParam);
    case LVM_ENSUREVISIBLE:
        return LVMEnsureVisible(Index, LParam);
    case LVM_SCROLL:
        return LVMScroll(WParam, LParam);
    case LVM_REDRAWITEMS:
        return LVMRedrawItems(Index, LParam);
    case LVM_EDITLABEL:
        return LVMEditLabel(Index);
    case LVM_GETEDITCONTROL:
        return static_cast<LRESULT>(Edit);
    case LVM_ENDEDITNOW:
        return LVMEndEditNow(WParam, LParam);
    case LVM_GETCOLUMN:
        return LVMGetColumn(Index, LParam);
    case LVM_SETCOLUMN:
        return LVMSetColumn(Index, LParam);
    case LVM_INSERTCOLUMN:
        return LVMInsertColumn(Index, LParam);
    case LVM_DELETECOLUMN:
        return LVMDeleteColumn(Index);
    case LVM_GETCOLUMNWIDTH:
        return LVMGetColumnWidth(Index);
    case LVM_SETCOLUMNWIDTH:
        return LVMSetColumnWidth(Index, LParam);
    case LVM_GETHEADER:
        return static_cast<LRESULT>(Header);
    case LVM_GETTOPINDEX:
        return Top;
    case LVM_GETCOUNTPERPAGE:
        return PerPage();
    case LVM_SETITEMSTATE:
        return LVMSetItemState(Index, LParam);
    case LVM_GETITEMSTATE:
        return LVMGetItemState(Index, LParam);
    case LVM_SETITEMCOUNT:
        // The item count comes in wParam.
        return LVMSetItemCount(Index);
    case LVM_GETSELECTEDCOUNT:
        return SelCount;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return LVMSetExtendedStyle(WParam, LParam);
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return ExStyle;
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace listview

void RegisterListViewClass()
{
    RegisterControlClass(ListViewClassName, CS_DBLCLKS, ListViewWndProc);
}

LRESULT ListViewWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Each message reaches the handle's own TListViewWindow through ControlWindowProc.
    return ControlWindowProc<listview::TListViewWindow>(Wnd, Msg, WParam, LParam);
}

void SetListViewColors(HWND List, TColor Back, TColor Text)
{
    SetControlWindowColors<listview::TListViewWindow>(List, Back, Text);
}

void SetListViewFont(HWND List, const TFont* Font)
{
    // The handle's object copies the font and then reacts to it through FontChanged.
    listview::TListViewWindow& L = ControlWindows<listview::TListViewWindow>().Of(List);
    L.Font->Assign(Font);
    L.FontChanged();
}
