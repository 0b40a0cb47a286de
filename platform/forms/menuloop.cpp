// The modal loop of open menus: it takes the keys and the mouse while pop-ups or the bar are
// open, hands every other message on, and waits in the loop's wait when nothing is queued.
#include "platform/forms/form.h"
#include "platform/forms/menudraw.h"
#include "platform/loop/wait.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <utility>

namespace {

// The window class name each menu level window is created with; it is registered only when
// GetClassInfo finds no class of that name, so building many loops registers it once.
const char* const MenuWindowClass = "#32768";

void RegisterMenuWindowClass()
{
    TWndClass Class;
    if (!GetClassInfo(MenuWindowClass, Class)) {
        Class.ClassName = MenuWindowClass;
        RegisterClass(Class);
    }
}

// The innermost loop that is running now. Run sets it and puts back the loop it replaced, kept in
// FOuter, so nested loops form a chain. LevelProc handles mouse messages itself only when its loop
// is this one.
TMenuLoop* Running = nullptr;

// Separators and disabled items are passed over by arrow keys, by accelerators and by a mouse
// release.
bool Selectable(const TMenuItem* Item)
{
    return Item->Enabled() && !Item->IsLine();
}

bool IsKeyDown(UINT Msg)
{
    return Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN;
}

bool IsButtonDown(UINT Msg)
{
    return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN ||
           Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK;
}

// Over the bar (no drop-down holding the mouse) the clicks come as the form's WM_NC twins.
bool IsNonClientMouse(UINT Msg)
{
    // HandleMouse turns each of these into its client twin by its offset from WM_NCMOUSEMOVE, so
    // both ranges must keep the same order.
    return Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK;
}

// The mouse messages the loop reads itself.
bool IsLoopMouse(UINT Msg)
{
    // Wheel messages are left out, so they are dispatched as usual while a menu is open.
    return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL) ||
           IsNonClientMouse(Msg);
}

TRect ScreenRect()
{
    // Every placement below keeps menus inside the primary screen's size as the system metrics
    // report it.
    return Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

} // namespace

TMenuLoop* TMenuLoop::Current()
{
    // Null when no menu loop is running.
    return Running;
}

// OwnerDraw is the window handed to layout and drawing for owner-drawn items; Owner owns each
// level window.
TMenuLoop::TMenuLoop(HWND OwnerDraw, HWND Owner) : FOwnerDraw(OwnerDraw), FOwner(Owner)
{
    RegisterMenuWindowClass();
}

TMenuLoop::~TMenuLoop()
{
    // Destroys any level windows still open, releasing the capture if the first level held it.
    CloseLevels(0);
}

// Places the window by Alignment and then keeps it on the screen. With paRight, At.X 500 and width
// 200, X is 300. With paLeft at X 1900 on a 1920-wide screen, 2100 runs off, so the menu flips to
// 1700. With At.Y 1000, height 300 and bottom 1080, it opens above, at 700.
TMenuItem* TMenuLoop::RunPopup(TMenuItem* Root, TPoint At, TPopupAlignment Alignment)
{
    const TMenuPopupLayout Layout = LayoutMenuPopup(Root, &MenuMeasureCanvas(), FOwnerDraw);
    // With no visible items nothing is shown and the loop never runs.
    if (Layout.Entries.empty())
        return nullptr;
    const TSize Size = Layout.Size;
    const TRect WorkArea = ScreenRect();
    int X = Alignment == paRight    ? At.X - Size.cx
            : Alignment == paCenter ? At.X - Size.cx / 2
                                    : At.X;
    int Y = At.Y;
    if (X + Size.cx > WorkArea.Right)
        X = Alignment == paLeft && At.X - Size.cx >= WorkArea.Left ? At.X - Size.cx
                                                                   : WorkArea.Right - Size.cx;
    if (Y + Size.cy > WorkArea.Bottom)
        Y = At.Y - Size.cy >= WorkArea.Top ? At.Y - Size.cy : WorkArea.Bottom - Size.cy;
    // A menu larger than the screen keeps its top-left corner on the screen and runs off at the
    // right or bottom.
    X = std::max(X, WorkArea.Left);
    Y = std::max(Y, WorkArea.Top);
    // The pointer belongs to the menu from now on: the window under it hears that the mouse
    // left, so that a control there (the flat button that opened the menu) drops its hot look.
    if (const HWND Under = WindowFromPoint(GetCursorPos()); Under != 0)
        SendMessage(Under, WM_MOUSELEAVE, 0, 0);
    // Opens as the first level, so it takes the mouse capture; no item is selected until a key or
    // the mouse picks one.
    OpenLevel(Root, Bounds(X, Y, Size.cx, Size.cy), false);
    Run();
    // Only Choose sets FChosen; closing with Escape, a press outside or WM_QUIT chooses nothing.
    return FChosen;
}

TMenuItem* TMenuLoop::RunBar(TMainMenu* Menu, TCustomForm* Form, int Item, bool DropDown)
{
    FBar = Menu;
    FForm = Form;
    // NextBarItem returns From when no item is visible, so -1 here means a bar with nothing to
    // show.
    if (Item < 0)
        Item = NextBarItem(-1, 1);
    if (Item < 0)
        return nullptr;
    SetBarHot(Item, DropDown);
    Run();
    // Clears the hot item without telling the form, then repaints the bar once itself.
    FBar->StoreHotState(-1, false);
    InvalidateBar();
    return FChosen;
}

// Pumps the queue itself until FDone. TRestore puts back the outer loop and closes every level on
// any way out, an exception from a handler included.
void TMenuLoop::Run()
{
    FOuter = Running;
    Running = this;
    struct TRestore {
        TMenuLoop* Loop;
        ~TRestore()
        {
            Running = Loop->FOuter;
            Loop->CloseLevels(0);
        }
    } Restore{this};
    while (!FDone) {
        TMsg Msg;
        if (!PeekMessage(Msg, 0, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (Msg.message == WM_QUIT) {
            // Posted again so that the outer message loop also sees the quit and ends.
            PostQuitMessage(static_cast<int>(Msg.wParam));
            break;
        }
        // Key-ups and other key messages are dropped, so no control sees keys while the menu is
        // open.
        if (Msg.message >= WM_KEYFIRST && Msg.message <= WM_KEYLAST) {
            if (Msg.message == WM_CHAR || Msg.message == WM_SYSCHAR)
                HandleChar(Msg);
            else if (IsKeyDown(Msg.message))
                HandleKey(Msg);
            continue;
        }
        // These are read here whatever window they were posted to, because the capture sends them
        // to the first level.
        if (IsLoopMouse(Msg.message)) {
            HandleMouse(Msg);
            continue;
        }
        // Paint, timer and other messages go on as usual. A handler reached from here may run a
        // loop of its own, which LevelProc's forwarding covers.
        DispatchMessage(Msg);
    }
}

// Pushes a level onto the stack. Its window is topmost and shown without activation, so the owner
// keeps the focus.
void TMenuLoop::OpenLevel(TMenuItem* Parent, TRect Where, bool SelectFirst)
{
    auto Level = std::make_unique<TLevel>();
    Level->Parent = Parent;
    Level->Layout = LayoutMenuPopup(Parent, &MenuMeasureCanvas(), FOwnerDraw);
    Level->Bounds = Where;
    // The lambda holds this raw pointer; the TLevel stays on the heap while its unique_ptr moves
    // into FLevels, so the pointer does not change.
    TLevel* Raw = Level.get();
    Level->Wnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MenuWindowClass, "", WS_POPUP,
                                Where.Left, Where.Top, Where.Width(), Where.Height(), FOwner);
    // If creation fails, nothing is pushed and FLevels is unchanged.
    if (Level->Wnd == 0)
        return;
    SetWindowProc(Level->Wnd, [this, Raw](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
        return LevelProc(Raw, Wnd, Msg, WParam, LParam);
    });
    FLevels.push_back(std::move(Level));
    if (SelectFirst)
        Raw->Selected = NextSelectable(*Raw, -1, 1);
    ShowWindow(Raw->Wnd, SW_SHOWNOACTIVATE);
    // Only the first level takes the capture; deeper levels get the mouse through it, because
    // HandleMouse hit-tests every level in screen coordinates.
    if (FLevels.size() == 1)
        SetCapture(Raw->Wnd);
}

void TMenuLoop::OpenSubMenu(bool SelectFirst)
{
    TLevel& Top = *FLevels.back();
    if (Top.Selected < 0)
        return;
    TMenuItem* Item = Top.Layout.Entries[static_cast<std::size_t>(Top.Selected)].Item;
    if (Item->Count() == 0 || !Item->Enabled())
        return;
    // The parent item hears a click as its sub-menu opens, to bring the items up to date.
    Item->Click();
    if (FDone || FLevels.empty() || &Top != FLevels.back().get())
        return;
    const TMenuPopupLayout Layout = LayoutMenuPopup(Item, &MenuMeasureCanvas(), FOwnerDraw);
    if (Layout.Entries.empty())
        return;
    const TRect ItemRect = Top.Layout.Entries[static_cast<std::size_t>(Top.Selected)].Rect;
    const TRect WorkArea = ScreenRect();
    // The sub-menu overlaps its parent by 3 pixels and flips to the left when it runs off. Parent
    // left 400, item from 2 to 180, width 150, screen right 600: X is 577, 727 runs off, so X
    // becomes 255.
    int X = Top.Bounds.Left + ItemRect.Right - 3;
    if (X + Layout.Size.cx > WorkArea.Right)
        X = std::max(WorkArea.Left, Top.Bounds.Left + ItemRect.Left - Layout.Size.cx + 3);
    int Y = Top.Bounds.Top + ItemRect.Top - 3;
    // A sub-menu that is too low is moved up to sit on the screen's bottom; it is not flipped
    // above the item.
    if (Y + Layout.Size.cy > WorkArea.Bottom)
        Y = std::max(WorkArea.Top, WorkArea.Bottom - Layout.Size.cy);
    OpenLevel(Item, Bounds(X, Y, Layout.Size.cx, Layout.Size.cy), SelectFirst);
}

void TMenuLoop::CloseLevels(std::size_t Keep)
{
    // Pops levels until Keep remain, deepest first. The capture is released only when the first
    // level goes, because only the first level holds it.
    while (FLevels.size() > Keep) {
        const HWND Wnd = FLevels.back()->Wnd;
        if (FLevels.size() == 1 && GetCapture() == Wnd)
            ReleaseCapture();
        FLevels.pop_back();
        DestroyWindow(Wnd);
    }
}

void TMenuLoop::Select(TLevel& Level, int Index)
{
    // Selecting the same index again does nothing, which saves a repaint and a hint update.
    if (Level.Selected == Index)
        return;
    Level.Selected = Index;
    // The whole window is repainted without erasing; WM_ERASEBKGND is answered with 1 for that
    // reason.
    InvalidateRect(Level.Wnd, nullptr, false);
    // The selected item's hint goes to the status line, as a control's does under the mouse.
    if (Application != nullptr)
        Application->SetHint(
            Index >= 0
                ? GetLongHint(Level.Layout.Entries[static_cast<std::size_t>(Index)].Item->Hint())
                : std::string());
}

void TMenuLoop::Choose(TMenuItem* Item)
{
    // The item is not clicked here; the caller gets it back when Run returns.
    FChosen = Item;
    FDone = true;
}

// Steps around with wrap-around for at most N tries, so -1 means that nothing is selectable. With
// N 5: from 4 with Step 1 gives 0; from -1 gives 0 with Step 1 and 4 with Step -1.
int TMenuLoop::NextSelectable(const TLevel& Level, int From, int Step) const
{
    const int N = static_cast<int>(Level.Layout.Entries.size());
    if (N == 0)
        return -1;
    int I = From;
    for (int Tries = 0; Tries < N; ++Tries) {
        I = I < 0 && Step < 0 ? N - 1 : (I + Step + N) % N;
        if (Selectable(Level.Layout.Entries[static_cast<std::size_t>(I)].Item))
            return I;
    }
    return -1;
}

void TMenuLoop::HandleKey(const TMsg& Msg)
{
    const auto Key = static_cast<int>(Msg.wParam);
    // Alt or F10 ends the whole loop without a choice, at any depth.
    if (Key == VK_MENU || Key == VK_F10) {
        FDone = true;
        return;
    }
    if (FLevels.empty()) { // the bar with its hot item and no drop-down
        switch (Key) {
        case VK_LEFT:
        case VK_RIGHT:
            SetBarHot(NextBarItem(FBar->HotIndex(), Key == VK_RIGHT ? 1 : -1), false);
            return;
        case VK_DOWN:
        case VK_UP:
        case VK_RETURN: {
            // Down, Up or Return open the hot item's drop-down; Return on an enabled item with no
            // sub-items chooses it.
            TMenuItem* Item = FBar->Items()->Items(FBar->HotIndex());
            if (Item->Count() > 0)
                SetBarHot(FBar->HotIndex(), true);
            else if (Key == VK_RETURN && Item->Enabled())
                Choose(Item);
            return;
        }
        case VK_ESCAPE:
            FDone = true;
            return;
        default:
            // Translated so that a WM_CHAR follows for HandleChar's accelerator search.
            TranslateMessage(Msg);
            return;
        }
    }
    TLevel& Top = *FLevels.back();
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
        // With nothing selected (-1), Down gives the first selectable item and Up the last.
        Select(Top, NextSelectable(Top, Top.Selected, Key == VK_DOWN ? 1 : -1));
        return;
    case VK_HOME:
    case VK_END:
        Select(Top, NextSelectable(Top, -1, Key == VK_HOME ? 1 : -1));
        return;
    case VK_RIGHT: {
        TMenuItem* Item = Top.Selected >= 0
                              ? Top.Layout.Entries[static_cast<std::size_t>(Top.Selected)].Item
                              : nullptr;
        // An item that cannot open has the bar move on to the next item's drop-down; SetBarHot
        // closes every level first.
        if (Item != nullptr && Item->Count() > 0 && Item->Enabled())
            OpenSubMenu(true);
        else if (HasBar())
            SetBarHot(NextBarItem(FBar->HotIndex(), 1), true);
        return;
    }
    case VK_LEFT:
        // Closes only the deepest sub-menu; from the bar's first drop-down it moves to the
        // previous bar item.
        if (FLevels.size() > 1)
            CloseLevels(FLevels.size() - 1);
        else if (HasBar())
            SetBarHot(NextBarItem(FBar->HotIndex(), -1), true);
        return;
    case VK_RETURN: {
        if (Top.Selected < 0)
            return;
        TMenuItem* Item = Top.Layout.Entries[static_cast<std::size_t>(Top.Selected)].Item;
        if (Item->Count() > 0)
            OpenSubMenu(true);
        else if (Selectable(Item))
            Choose(Item);
        return;
    }
    case VK_ESCAPE:
        // In a pop-up or a sub-menu only the top level closes, and the loop ends when the last one
        // goes. From the bar's drop-down, control goes back to the bar with the item still hot.
        if (FLevels.size() > 1 || !HasBar()) {
            CloseLevels(FLevels.size() - 1);
            if (FLevels.empty())
                FDone = true;
        } else {
            CloseLevels(0);
            FBar->StoreHotState(FBar->HotIndex(), false);
            InvalidateBar();
        }
        return;
    default:
        TranslateMessage(Msg); // the character comes next, for the accelerators
        return;
    }
}

void TMenuLoop::HandleChar(const TMsg& Msg)
{
    const auto Key = static_cast<unsigned>(Msg.wParam);
    if (FLevels.empty()) {
        // In the bar, the first visible, enabled item whose caption matches wins.
        for (int I = 0; I < FBar->Items()->Count(); ++I) {
            TMenuItem* Item = FBar->Items()->Items(I);
            if (Item->Visible() && Item->Enabled() && IsAccel(Key, Item->Caption())) {
                if (Item->Count() > 0)
                    SetBarHot(I, true);
                else
                    Choose(Item);
                return;
            }
        }
        return;
    }
    TLevel& Top = *FLevels.back();
    // Several items with the letter: each press selects the next; one alone is chosen.
    std::vector<int> Matches;
    for (std::size_t I = 0; I < Top.Layout.Entries.size(); ++I) {
        TMenuItem* Item = Top.Layout.Entries[I].Item;
        if (Selectable(Item) && IsAccel(Key, Item->Caption()))
            Matches.push_back(static_cast<int>(I));
    }
    if (Matches.empty())
        return;
    if (Matches.size() > 1) {
        const auto After = std::upper_bound(Matches.begin(), Matches.end(), Top.Selected);
        Select(Top, After != Matches.end() ? *After : Matches.front());
        return;
    }
    Select(Top, Matches.front());
    TMenuItem* Item = Top.Layout.Entries[static_cast<std::size_t>(Matches.front())].Item;
    if (Item->Count() > 0)
        OpenSubMenu(true);
    else
        Choose(Item);
}

void TMenuLoop::HandleMouse(const TMsg& Message)
{
    // A non-client message carries the screen point already; it is read as its client twin.
    TMsg Msg = Message;
    TPoint P{GetXLParam(Msg.lParam), GetYLParam(Msg.lParam)};
    // A non-client message already carries a screen point; a client point is converted from the
    // window it was posted to.
    if (IsNonClientMouse(Msg.message))
        Msg.message = Msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    else
        ClientToScreen(Msg.hwnd, P);
    // The deepest level under the point.
    for (std::size_t L = FLevels.size(); L-- > 0;) {
        TLevel& Level = *FLevels[L];
        if (!PtInRect(Level.Bounds, P))
            continue;
        const TPoint Local{P.X - Level.Bounds.Left, P.Y - Level.Bounds.Top};
        const int Index = Level.Layout.ItemAtPos(Local);
        TMenuItem* Item =
            Index >= 0 ? Level.Layout.Entries[static_cast<std::size_t>(Index)].Item : nullptr;
        if (Msg.message == WM_MOUSEMOVE || IsButtonDown(Msg.message)) {
            // Moving over the selected item whose sub-menu is open does nothing, so the sub-menu
            // is not closed, reopened and clicked again. A point off every item is ignored too.
            if (Item == nullptr || (Level.Selected == Index && L + 1 < FLevels.size()))
                return;
            CloseLevels(L + 1);
            // Deeper levels close even over a separator, which leaves nothing selected.
            Select(Level, Item->IsLine() ? -1 : Index);
            if (Item->Count() > 0 && Item->Enabled())
                OpenSubMenu(false);
            return;
        }
        // Only a release on a selectable item without sub-items chooses it. Either way this
        // returns, so the bar and outside checks do not run for a point inside a level.
        if ((Msg.message == WM_LBUTTONUP || Msg.message == WM_RBUTTONUP) && Item != nullptr &&
            Selectable(Item) && Item->Count() == 0)
            Choose(Item);
        return;
    }
    if (HasBar()) {
        const TRect Bar = MenuBarScreenRect(FForm);
        if (PtInRect(Bar, P)) {
            const TMenuBarLayout Layout = LayoutMenuBar(FBar, Bar.Width());
            const int Index = Layout.ItemAtPos(TPoint{P.X - Bar.Left, P.Y - Bar.Top});
            // Moving to another item switches drop-downs only while one is open. Pressing the hot,
            // open item closes its drop-down and leaves the item hot.
            if (Index >= 0 && Msg.message == WM_MOUSEMOVE && Index != FBar->HotIndex() &&
                FBar->DroppedDown())
                SetBarHot(Index, true);
            else if (Index >= 0 && IsButtonDown(Msg.message))
                SetBarHot(Index, !(Index == FBar->HotIndex() && FBar->DroppedDown()));
            else if (Index >= 0 && Index == FBar->HotIndex() && Msg.message == WM_LBUTTONUP &&
                     FLevels.empty()) {
                // A bar item without a drop-down is a command: released on, it is chosen.
                TMenuItem* Item = FBar->Items()->Items(Index);
                if (Item->Count() == 0 && Item->Enabled())
                    Choose(Item);
            }
            return;
        }
    }
    if (IsButtonDown(Msg.message))
        FDone = true; // a press outside the menu closes it, and is spent
}

LRESULT TMenuLoop::LevelProc(TLevel* Level, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_PAINT: {
        TPaintStruct Paint;
        if (HDC DC = BeginPaint(Wnd, Paint)) {
            DrawMenuPopup(Level->Layout, Level->Parent, DC, Level->Selected, FOwnerDraw);
            EndPaint(Wnd, Paint);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        // Keeps a click from activating the level, so the owner keeps the focus.
        return MA_NOACTIVATE;
    case WM_CANCELMODE:
        Cancel();
        return 0;
    default:
        // Only when this loop is the innermost one running; otherwise the message gets default
        // handling.
        if (Running == this && IsLoopMouse(Msg)) {
            // Another loop dispatched it: a handler that waits, turning the messages, while the
            // menu is open. The menu holds the mouse, so the press is the menu's all the same.
            TMsg Forwarded;
            Forwarded.hwnd = Wnd;
            Forwarded.message = Msg;
            Forwarded.wParam = WParam;
            Forwarded.lParam = LParam;
            HandleMouse(Forwarded);
            // The other loop keeps running until its handler returns, so the levels are only
            // hidden now; destroying them here would destroy the window whose procedure is
            // running.
            if (FDone)
                HideLevels();
            return 0;
        }
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

void TMenuLoop::HideLevels()
{
    // Gone from the screen now; the windows go when the loop ends, once this one's procedure
    // has returned.
    if (!FLevels.empty() && GetCapture() == FLevels.front()->Wnd)
        ReleaseCapture();
    for (const auto& Level : FLevels)
        ShowWindow(Level->Wnd, SW_HIDE);
}

// ---- the bar

int TMenuLoop::NextBarItem(int From, int Step) const
{
    // Returns From when no item is visible, including when there are no items at all.
    const int N = FBar->Items()->Count();
    int I = From;
    for (int Tries = 0; Tries < N; ++Tries) {
        I = I < 0 && Step < 0 ? N - 1 : (I + Step + N) % N;
        if (FBar->Items()->Items(I)->Visible())
            return I;
    }
    return From;
}

TRect TMenuLoop::BarItemScreenRect(int Index) const
{
    // The bar is laid out again from the form's present bar rectangle; Index must have an entry in
    // ItemRects.
    const TRect Bar = MenuBarScreenRect(FForm);
    const TMenuBarLayout Layout = LayoutMenuBar(FBar, Bar.Width());
    TRect R = Layout.ItemRects[static_cast<std::size_t>(Index)];
    OffsetRect(R, Bar.Left, Bar.Top);
    return R;
}

void TMenuLoop::SetBarHot(int Index, bool DropDown)
{
    // Every call starts from the bar with no drop-down: all levels close and the item shows
    // raised.
    CloseLevels(0);
    FBar->StoreHotState(Index, false);
    TMenuItem* Item = FBar->Items()->Items(Index);
    if (DropDown && Item->Count() > 0 && Item->Enabled()) {
        Item->Click();
        // The click may have ended the loop; returning skips the repaint, which RunBar does after
        // Run.
        if (FDone)
            return;
        const TMenuPopupLayout Layout = LayoutMenuPopup(Item, &MenuMeasureCanvas(), FOwnerDraw);
        if (!Layout.Entries.empty()) {
            const TRect Under = BarItemScreenRect(Index);
            const TRect WorkArea = ScreenRect();
            // The drop-down opens under the item, moved left to fit: Under.Left 1800, width 200,
            // screen right 1920 gives X 1720. It flips above the item when there is no room below.
            int X = std::min(Under.Left, WorkArea.Right - Layout.Size.cx);
            int Y = Under.Bottom;
            if (Y + Layout.Size.cy > WorkArea.Bottom)
                Y = std::max(WorkArea.Top, Under.Top - Layout.Size.cy);
            OpenLevel(Item, Bounds(std::max(X, WorkArea.Left), Y, Layout.Size.cx, Layout.Size.cy),
                      true);
            // Marked pressed only after a level opened, so an item with no visible sub-items stays
            // raised.
            FBar->StoreHotState(Index, true);
        }
    }
    InvalidateBar();
}

void TMenuLoop::InvalidateBar()
{
    // A pop-up loop has no bar, so nothing is repainted.
    if (FBar != nullptr)
        FBar->MenuChanged(nullptr);
}
