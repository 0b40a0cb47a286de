/*
 * TUpDown keeps its range, position, increment and flags in fields while it has no window. It
 * sends them to the window with UDM_ messages when the window is made and whenever a setter runs.
 * The position is read back from the window, and so from the buddy's text. Alignment, orientation
 * and the flags become UDS style bits through StyleBits, both at creation and in UpdateStyle. A
 * step arrives first as UDN_DELTAPOS through CN_NOTIFY, where OnChanging may refuse it and the
 * arrow is noted. It then arrives as an SB_THUMBPOSITION scroll message, which refreshes the
 * position and raises OnClick with that arrow.
 */
#include "platform/stdctrls/updown.h"

#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/updownwindow.h"

#include <algorithm>
#include <vector>

const TMessageMap& TUpDown::ClassMessageMap()
{
    // The handlers are sorted once at compile time. Messages not listed fall to TWrappedControl's
    // map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TUpDown::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TUpDown::CNNotify>(CN_NOTIFY),
        OnMessage<&TUpDown::CNScroll>(CN_HSCROLL),
        OnMessage<&TUpDown::CNScroll>(CN_VSCROLL),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

TUpDown::TUpDown(TComponent* AOwner) : TWrappedControl(AOwner, UpDownWndProc)
{
    SetBounds(Left(), Top(), 16, 24);
    SetColor(clBtnFace);
}

TUpDown::~TUpDown()
{
    DestroyHandle();
}

DWORD TUpDown::StyleBits() const
{
    // UDS_SETBUDDYINT is always set, so the buddy shows the number. Exactly one alignment bit is
    // always set.
    DWORD Style = UDS_SETBUDDYINT;
    Style |= FAlignButton == udRight ? UDS_ALIGNRIGHT : UDS_ALIGNLEFT;
    if (FOrientation == udHorizontal)
        Style |= UDS_HORZ;
    if (FArrowKeys)
        Style |= UDS_ARROWKEYS;
    if (FWrap)
        Style |= UDS_WRAP;
    if (!FThousands)
        Style |= UDS_NOTHOUSANDS;
    return Style;
}

void TUpDown::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterUpDownClass();
    Params.Style |= StyleBits();
    // Without CS_DBLCLKS, a double click comes as a second button-down. Without the redraw bits, a
    // resize does not repaint the whole window.
    Params.WindowClass.Style &= ~(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}

void TUpDown::CreateWnd()
{
    TWinControl::CreateWnd();
    // The range goes first so the position is clamped against it. The low end travels in WParam
    // and UDMSetRange32 casts it back through LPARAM, keeping negatives.
    Perform(UDM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    Perform(UDM_SETPOS32, 0, FPosition);
    UpdateAccel();
    if (FAssociate != nullptr)
        AttachAssociate();
}

// The associate gives up this control's width once. A window made again (a new border style or
// parent) finds both where the first one put them, so the buddy is told without the alignment
// that would take the width a second time; the associate, made again first, may have taken its
// font's height again, which this control follows.
void TUpDown::AttachAssociate()
{
    const WPARAM Buddy = reinterpret_cast<WPARAM>(FAssociate->Handle());
    // The first attach lets the window place the up-down and shrink the associate by this
    // control's width.
    if (!FAssociateGaveRoom) {
        Perform(UDM_SETBUDDY, Buddy, 0);
        FAssociateGaveRoom = true;
        return;
    }
    // Without alignment bits SetBuddy moves nothing. The bits are put back afterwards so later
    // attaches and repaints see them.
    SetControlStyleBits(WindowHandle(), StyleBits() & ~(UDS_ALIGNRIGHT | UDS_ALIGNLEFT));
    Perform(UDM_SETBUDDY, Buddy, 0);
    SetControlStyleBits(WindowHandle(), StyleBits());
    // Tops and heights compare only when both share a parent's coordinates.
    if (FAssociate->Parent() == Parent())
        SetBounds(Left(), FAssociate->Top(), Width(), FAssociate->Height());
}

// Style bits take effect at once; the buddy keeps its place.
void TUpDown::UpdateStyle()
{
    if (!HandleAllocated())
        return;
    SetControlStyleBits(WindowHandle(), StyleBits());
    Invalidate();
}

// The first entry of the window's acceleration table is the Increment; the longer holds keep
// their own steps, at least as large.
void TUpDown::UpdateAccel()
{
    if (!HandleAllocated())
        return;
    // A null table asks only for the count. An empty table gets one entry to hold the Increment.
    std::vector<UDACCEL> Table(static_cast<std::size_t>(Perform(UDM_GETACCEL, 0, 0)));
    if (Table.empty())
        Table.resize(1);
    else
        Perform(UDM_GETACCEL, Table.size(), reinterpret_cast<LPARAM>(Table.data()));
    // The Increment is at least 1, and no later entry may step less. For example, {0s:1, 2s:5,
    // 5s:20} with Increment 8 becomes {8, 8, 20}.
    Table.front().nInc = static_cast<UINT>(std::max(1, FIncrement));
    for (UDACCEL& Entry : Table)
        Entry.nInc = std::max(Entry.nInc, Table.front().nInc);
    Perform(UDM_SETACCEL, Table.size(), reinterpret_cast<LPARAM>(Table.data()));
}

// ---- properties

void TUpDown::SetAssociate(TWinControl* Value)
{
    // A control cannot be its own associate. The old buddy is detached first with UDM_SETBUDDY 0.
    if (Value == FAssociate || Value == this)
        return;
    if (FAssociate != nullptr && HandleAllocated())
        Perform(UDM_SETBUDDY, 0, 0);
    FAssociate = Value;
    // A new associate has not given up its room, so AttachAssociate lets the window place it.
    FAssociateGaveRoom = false;
    if (FAssociate != nullptr && HandleAllocated())
        AttachAssociate();
}

void TUpDown::SetAlignButton(TUDAlignButton Value)
{
    if (Value == FAlignButton)
        return;
    FAlignButton = Value;
    UpdateStyle();
}

void TUpDown::SetMin(int Value)
{
    FMin = Value;
    if (HandleAllocated())
        Perform(UDM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    // Min and Max may be in either order. The stored position is clamped to the ordered range, so
    // Min 50 and Max 10 keep it within 10..50.
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::SetMax(int Value)
{
    FMax = Value;
    if (HandleAllocated())
        Perform(UDM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
}

int TUpDown::Position()
{
    if (HandleAllocated())
        FPosition = static_cast<int>(Perform(UDM_GETPOS32, 0, 0));
    return FPosition;
}

void TUpDown::SetPosition(int Value)
{
    FPosition = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
    if (HandleAllocated())
        Perform(UDM_SETPOS32, 0, FPosition);
}

void TUpDown::SetIncrement(int Value)
{
    if (Value == FIncrement)
        return;
    FIncrement = Value;
    UpdateAccel();
}

void TUpDown::SetWrap(bool Value)
{
    if (Value == FWrap)
        return;
    FWrap = Value;
    UpdateStyle();
}

void TUpDown::SetArrowKeys(bool Value)
{
    if (Value == FArrowKeys)
        return;
    FArrowKeys = Value;
    UpdateStyle();
}

void TUpDown::SetThousands(bool Value)
{
    if (Value == FThousands)
        return;
    FThousands = Value;
    UpdateStyle();
    if (HandleAllocated())
        Perform(UDM_SETPOS32, 0, Position()); // the buddy's text in the new form
}

std::string TUpDown::TextOf(int Value) const
{
    return UpDownBuddyText(Value, FThousands);
}

void TUpDown::SetOrientation(TUDOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    // While loading, the stored size already suits the orientation.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    UpdateStyle();
}

// ---- events

bool TUpDown::CanChange()
{
    bool Allow = true;
    if (OnChanging)
        OnChanging(this, Allow);
    return Allow;
}

void TUpDown::Click(TUDBtnType Button)
{
    if (OnClick)
        OnClick(this, Button);
}

// ---- messages

void TUpDown::CNNotify(TMessage& Message)
{
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    // Only UDN_DELTAPOS is answered; every other notification gets 0.
    if (Header == nullptr || Header->code != UDN_DELTAPOS) {
        Message.Result = 0;
        return;
    }
    const auto* Request = reinterpret_cast<const NMUPDOWN*>(Message.LParam);
    // The window negates the delta when Max is below Min, so this recovers the arrow. With Min 100
    // and Max 0, the up arrow gives −1, and (false) == (false) yields btNext.
    FPendingButton = (Request->iDelta > 0) == (FMax >= FMin) ? btNext : btPrev;
    // A nonzero result makes the window's Step drop the change.
    Message.Result = CanChange() ? 0 : 1;
}

void TUpDown::CNScroll(TMessage& Message)
{
    Message.Result = 0;
    // Only SB_THUMBPOSITION, the code Step sends after a change, counts as a click.
    if (LoWord(Message.WParam) != SB_THUMBPOSITION)
        return;
    // This refreshes FPosition, whose value the scroll message carries in only 16 bits, before
    // OnClick runs.
    Position();
    Click(FPendingButton);
}
