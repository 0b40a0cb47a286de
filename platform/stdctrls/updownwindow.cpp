// platform/stdctrls/updownwindow.cpp: the up-down's procedure, one line a message, its buddy's
// text and keys, and the handlers of the messages that set its range, position and steps.
#include "platform/stdctrls/updownwindowimpl.h"

#include "platform/gfx/canvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

std::string UpDownBuddyText(long long Value, bool Thousands)
{
    // Digits are grouped in threes from the right, and the sign is added afterwards. For 1234567
    // with ',', At goes 4 then 1, giving "1,234,567". For −1234 the result is "-1,234".
    std::string Digits = std::to_string(Value < 0 ? -Value : Value);
    if (Thousands && FormatSettings.ThousandSeparator != '\0')
        for (int At = static_cast<int>(Digits.size()) - 3; At > 0; At -= 3)
            Digits.insert(static_cast<std::size_t>(At), 1, FormatSettings.ThousandSeparator);
    return Value < 0 ? "-" + Digits : Digits;
}

namespace updown {

namespace {

// The up-down each buddy window belongs to, and the buddies whose procedure is already ours
// (a buddy keeps that procedure while it lives; it hands keys on once it has no up-down).
std::unordered_map<HWND, HWND>& BuddyOwners()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::unordered_map<HWND, HWND>& Map = *new std::unordered_map<HWND, HWND>;
    // Each buddy handle is mapped to the handle of the up-down that owns it.
    return Map;
}

std::unordered_set<HWND>& SubclassedBuddies()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::unordered_set<HWND>& Set = *new std::unordered_set<HWND>;
    // A buddy is subclassed once only, even when it is attached again.
    return Set;
}

// The buddy's text as a number in Base: separators and spaces left out; false when it is none.
bool ParseNumber(const std::string& Text, int Base, long long& Value)
{
    // Spaces and separators are dropped, so "1,234" reads as 1234. The whole remainder must parse
    // and stay in range; "12a" in base 10 is refused.
    std::string Clean;
    for (const char Ch : Text)
        if (Ch != ' ' && Ch != FormatSettings.ThousandSeparator)
            Clean += Ch;
    // The hex prefix is dropped only when digits follow it.
    if (Base == 16 && Clean.size() > 2 && Clean[0] == '0' && (Clean[1] == 'x' || Clean[1] == 'X'))
        Clean.erase(0, 2);
    if (Clean.empty())
        return false;
    errno = 0;
    char* End = nullptr;
    Value = std::strtoll(Clean.c_str(), &End, Base);
    return errno == 0 && End != nullptr && *End == '\0';
}

// The buddy's own procedure in front of its old one: Up and Down step the up-down (with
// UDS_ARROWKEYS) and show its arrow pressed until the key comes up.
LRESULT BuddyProc(const TWndProc& Old, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_NCDESTROY) {
        // A buddy being destroyed leaves both tables, and its up-down stops writing to it.
        SubclassedBuddies().erase(Wnd);
        if (auto Found = BuddyOwners().find(Wnd); Found != BuddyOwners().end()) {
            if (TUpDownWindow* U = ControlWindows<TUpDownWindow>().Find(Found->second))
                U->Buddy = 0;
            BuddyOwners().erase(Found);
        }
        return CallWindowProc(Old, Wnd, Msg, WParam, LParam);
    }
    const bool Arrow = WParam == VK_UP || WParam == VK_DOWN;
    if ((Msg == WM_KEYDOWN || Msg == WM_KEYUP) && Arrow) {
        auto Found = BuddyOwners().find(Wnd);
        TUpDownWindow* U = Found != BuddyOwners().end()
                               ? ControlWindows<TUpDownWindow>().Find(Found->second)
                               : nullptr;
        // Keys go on to the buddy's own procedure when it has no up-down, when arrow keys are off,
        // or when the up-down is disabled.
        if (U != nullptr && U->Has(UDS_ARROWKEYS) && IsWindowEnabled(U->Wnd)) {
            const TArrow Which = WParam == VK_UP ? UpArrow : DownArrow;
            // The held arrow is painted pressed until the key comes up.
            U->KeyHeld = Msg == WM_KEYDOWN ? Which : NoArrow;
            InvalidateRect(U->Wnd, nullptr, false);
            if (Msg == WM_KEYDOWN)
                U->Step(Which, U->Accel.empty() ? 1 : static_cast<int>(U->Accel.front().nInc));
            return 0;
        }
    }
    return CallWindowProc(Old, Wnd, Msg, WParam, LParam);
}

} // namespace

std::string TUpDownWindow::Text() const
{
    if (Base == 16)
        return "0x" + IntToHex(static_cast<unsigned>(Pos), 4);
    return UpDownBuddyText(Pos, !Has(UDS_NOTHOUSANDS));
}

// A number typed in the buddy becomes the position (kept within the range) before a step.
bool TUpDownWindow::ReadBuddy()
{
    // With no buddy or no UDS_SETBUDDYINT there is nothing to read, which counts as success.
    if (Buddy == 0 || !Has(UDS_SETBUDDYINT))
        return true;
    long long Value = 0;
    if (!ParseNumber(GetWindowText(Buddy), Base, Value))
        return false;
    // The value is clamped while still 64-bit, so a huge typed number does not wrap when narrowed.
    Pos = static_cast<int>(std::clamp<long long>(Value, Lower(), Upper()));
    return true;
}

void TUpDownWindow::WriteBuddy()
{
    if (Buddy != 0 && Has(UDS_SETBUDDYINT))
        SetWindowText(Buddy, Text());
}

void TUpDownWindow::SetBuddy(HWND Value)
{
    // Attaching the same buddy again only rewrites its text; nothing is moved.
    if (Value != 0 && Value == Buddy) {
        WriteBuddy(); // already in its place
        return;
    }
    // The old buddy leaves the map but keeps its subclass. BuddyProc then hands its keys on.
    if (Buddy != 0)
        BuddyOwners().erase(Buddy);
    Buddy = IsWindow(Value) ? Value : 0;
    if (Buddy == 0)
        return;
    BuddyOwners()[Buddy] = Wnd;
    if (SubclassedBuddies().insert(Buddy).second) {
        // The previous procedure is stored through a shared pointer. The lambda can then be made
        // before SetWindowProc returns that procedure, and reads it when called.
        auto Old = std::make_shared<TWndProc>();
        *Old = SetWindowProc(Buddy, [Old](HWND W, UINT M, WPARAM WP, LPARAM LP) {
            return BuddyProc(*Old, W, M, WP, LP);
        });
    }
    // Beside the buddy, which gives up the room; each is placed in its own parent's coordinates.
    if (Has(UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        TRect B, Own;
        GetWindowRect(Buddy, B);
        GetWindowRect(Wnd, Own);
        const int W = Own.Width();
        // The buddy shrinks by the up-down's width, never below 0. Right-aligned with a buddy 100
        // wide and an up-down 16 wide, the buddy becomes 84 and the up-down sits at B.Left + 84,
        // both at the buddy's height.
        const int BuddyWidth = std::max(0, B.Width() - W);
        const bool Left = Has(UDS_ALIGNLEFT);
        auto Place = [](HWND Window, TPoint Screen, int Width, int Height) {
            if (const HWND Parent = GetParent(Window))
                ScreenToClient(Parent, Screen);
            SetWindowPos(Window, 0, Screen.X, Screen.Y, Width, Height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        };
        Place(Buddy, TPoint{Left ? B.Left + W : B.Left, B.Top}, BuddyWidth, B.Height());
        Place(Wnd, TPoint{Left ? B.Left : B.Left + BuddyWidth, B.Top}, W, B.Height());
    }
    WriteBuddy();
}

// The acceleration table's step for how long the arrow has been held.
int TUpDownWindow::Increment() const
{
    // The last table entry whose nSec has passed wins; UDMSetAccel keeps the table sorted. Held 3
    // s with {0:1, 2:5, 5:20}, the step is 5.
    const std::uint32_t Seconds = (GetTickCount() - HeldSince) / 1000;
    int Inc = Accel.empty() ? 1 : static_cast<int>(Accel.front().nInc);
    for (const UDACCEL& A : Accel)
        if (A.nSec <= Seconds)
            Inc = static_cast<int>(A.nInc);
    return Inc;
}

void TUpDownWindow::Step(TArrow Arrow, int Inc)
{
    // The notification can destroy this window, so the object is checked again by handle
    // afterwards.
    const HWND Self = Wnd;
    // Text that does not parse leaves Pos as it was.
    ReadBuddy();
    // The up arrow goes towards Max, also when Max is the smaller end.
    const int Towards = Max >= Min ? 1 : -1;
    NMUPDOWN Request;
    Request.iPos = Pos;
    // The up arrow with Inc 2 and Max below Min gives a delta of −2.
    Request.iDelta = (Arrow == UpArrow ? Inc : -Inc) * Towards;
    if (SendNotify(Wnd, UDN_DELTAPOS, Request.hdr) != 0 ||
        ControlWindows<TUpDownWindow>().Find(Self) != this)
        return;
    // The sum is 64-bit so it cannot overflow at the ends. Past an end, it wraps to the other end
    // or holds at this one. For example, over 0..10, Pos 9 plus 5 gives 0 with UDS_WRAP and 10
    // without.
    long long Next = static_cast<long long>(Pos) + Request.iDelta;
    if (Next > Upper())
        Next = Has(UDS_WRAP) ? Lower() : Upper();
    else if (Next < Lower())
        Next = Has(UDS_WRAP) ? Upper() : Lower();
    // At a held end nothing is written or sent.
    if (Next == Pos)
        return;
    Pos = static_cast<int>(Next);
    WriteBuddy();
    // The parent learns of the new position as SB_THUMBPOSITION, which carries it in the high word
    // of WParam.
    if (const HWND Parent = GetParent(Wnd))
        SendMessage(Parent, Has(UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                    MakeWParam(SB_THUMBPOSITION, static_cast<unsigned>(Pos)),
                    static_cast<LPARAM>(Wnd));
}

LRESULT TUpDownWindow::WMEnable(WPARAM Enabled)
{
    // Release runs only on disabling. A repaint follows either way, for the enabled or disabled
    // look.
    if (Enabled == 0)
        Release();
    InvalidateRect(Wnd, nullptr, false);
    return 0;
}

LRESULT TUpDownWindow::UDMSetBuddy(WPARAM NewBuddy)
{
    const HWND Old = Buddy;
    SetBuddy(static_cast<HWND>(NewBuddy));
    return static_cast<LRESULT>(Old);
}

LRESULT TUpDownWindow::UDMSetAccel(WPARAM Count, LPARAM Table)
{
    const auto* Entries = reinterpret_cast<const UDACCEL*>(Table);
    // A null or empty table is refused with 0, and the old table stays.
    if (Entries == nullptr || Count == 0)
        return 0;
    Accel.assign(Entries, Entries + Count);
    // The sort is by seconds so Increment can scan in order. Equal seconds keep their given order.
    std::stable_sort(Accel.begin(), Accel.end(),
                     [](const UDACCEL& A, const UDACCEL& B) { return A.nSec < B.nSec; });
    return 1;
}

LRESULT TUpDownWindow::UDMGetAccel(WPARAM Room, LPARAM Table) const
{
    // A null table returns only the count. At most Room entries are copied.
    if (auto* Entries = reinterpret_cast<UDACCEL*>(Table))
        std::copy_n(Accel.begin(), std::min<std::size_t>(Room, Accel.size()), Entries);
    return static_cast<LRESULT>(Accel.size());
}

LRESULT TUpDownWindow::UDMSetBase(WPARAM NewBase)
{
    // Only bases 10 and 16 are taken; any other returns 0 and keeps the old base.
    if (NewBase != 10 && NewBase != 16)
        return 0;
    const int Old = Base;
    Base = static_cast<int>(NewBase);
    WriteBuddy();
    return Old;
}

LRESULT TUpDownWindow::UDMSetRange32(WPARAM Low, LPARAM High)
{
    // The low end was cast from int to WPARAM. Going back through LPARAM restores negative values.
    Min = static_cast<int>(static_cast<LPARAM>(Low));
    Max = static_cast<int>(High);
    Pos = std::clamp(Pos, Lower(), Upper());
    return 0;
}

LRESULT TUpDownWindow::UDMGetRange32(WPARAM Low, LPARAM High) const
{
    if (auto* Lo = reinterpret_cast<int*>(Low))
        *Lo = Min;
    if (auto* Hi = reinterpret_cast<int*>(High))
        *Hi = Max;
    return 0;
}

LRESULT TUpDownWindow::UDMSetPos32(LPARAM Value)
{
    const int Old = Pos;
    // The old position is returned and the buddy shows the new one.
    Pos = std::clamp(static_cast<int>(Value), Lower(), Upper());
    WriteBuddy();
    return Old;
}

LRESULT TUpDownWindow::UDMGetPos32(LPARAM Error)
{
    // The error flag is set when the buddy's text is not a number. Pos is then the last known
    // value.
    const bool Ok = ReadBuddy();
    if (auto* Failed = reinterpret_cast<bool*>(Error))
        *Failed = !Ok;
    return Pos;
}

// ---- the procedure

LRESULT TUpDownWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Messages TFrameMessages answers return its result; the rest go through the switch.
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    switch (Msg) {
    case WM_LBUTTONDOWN:
    // A double click is handled as a further press.
    case WM_LBUTTONDBLCLK:
        return WMLButtonDown(LParam);
    case UDM_SETBUDDY:
        return UDMSetBuddy(WParam);
    case UDM_GETBUDDY:
        return static_cast<LRESULT>(Buddy);
    case UDM_SETACCEL:
        return UDMSetAccel(WParam, LParam);
    case UDM_GETACCEL:
        return UDMGetAccel(WParam, LParam);
    case UDM_SETBASE:
        return UDMSetBase(WParam);
    case UDM_GETBASE:
        return Base;
    case UDM_SETRANGE32:
        return UDMSetRange32(WParam, LParam);
    case UDM_GETRANGE32:
        return UDMGetRange32(WParam, LParam);
    case UDM_SETPOS32:
        return UDMSetPos32(LParam);
    case UDM_GETPOS32:
        return UDMGetPos32(LParam);
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace updown

void RegisterUpDownClass()
{
    RegisterControlClass(UpDownClassName, 0, UpDownWndProc);
}

LRESULT UpDownWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_NCDESTROY) {
        // The buddy's entry goes so BuddyProc hands its keys on. The buddy keeps the subclass.
        KillTimer(Wnd, updown::RepeatTimer);
        if (updown::TUpDownWindow* U = ControlWindows<updown::TUpDownWindow>().Find(Wnd);
            U != nullptr && U->Buddy != 0)
            updown::BuddyOwners().erase(U->Buddy);
        ControlWindows<updown::TUpDownWindow>().Erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    // WM_NCCREATE goes to the default procedure before any object is made.
    if (Msg == WM_NCCREATE)
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    // Every other message reaches the window's object.
    return ControlWindows<updown::TUpDownWindow>().Of(Wnd).Handle(Msg, WParam, LParam);
}
