// controls/grid/asgspinbutton.cpp: the repeating speed button and the spin button pair.
#include "controls/grid/asgspin.h"

#include "platform/gfx/bitmap.h"
#include "platform/loop/ttimer.h"
#include "platform/ui/input.h"

#include <algorithm>

namespace {

// The first repeat waits this many milliseconds after the press, so a short click gives a single
// step.
constexpr Cardinal InitRepeatPause = 400;
// Every later repeat follows at this interval; TimerExpired switches the timer to it at its first
// firing.
constexpr Cardinal RepeatPause = 100;

} // namespace

// ---- TAdvTimerSpeedButton --------------------------------------------------------------------

TAdvTimerSpeedButton::TAdvTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TAdvTimerSpeedButton::~TAdvTimerSpeedButton() = default;

void TAdvTimerSpeedButton::SetTimeBtnState(TTimeBtnStates Value)
{
    // An equal state returns without a repaint; otherwise the change (such as gaining or losing
    // tbFocusRect) is drawn.
    if (Value == FTimeBtnState)
        return;
    FTimeBtnState = Value;
    Invalidate();
}

void TAdvTimerSpeedButton::SetArrow(int Value)
{
    if (Value == FArrow)
        return;
    FArrow = Value;
    Invalidate();
}

bool TAdvTimerSpeedButton::Repeating() const
{
    return FRepeatTimer != nullptr && FRepeatTimer->Enabled();
}

void TAdvTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    // Only a left press on an enabled button whose state holds tbAllowTimer arms the timer. The
    // timer is made on the first such press, owned by this button, and reused for every later
    // press.
    if (FTimeBtnState.Contains(tbAllowTimer) && Button == mbLeft && Enabled()) {
        if (FRepeatTimer == nullptr) {
            FRepeatTimer = new TTimer(this);
            FRepeatTimer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
        }
        // Disabling before setting the interval restarts the countdown from the full 400 ms, even
        // when an earlier press left the timer running at 100 ms.
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetInterval(InitRepeatPause);
        FRepeatTimer->SetEnabled(true);
    }
    RepaintParent();
}

void TAdvTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    // A release of any mouse button stops the repeat.
    StopRepeat();
    RepaintParent();
}

void TAdvTimerSpeedButton::StopRepeat()
{
    if (FRepeatTimer != nullptr)
        FRepeatTimer->SetEnabled(false);
}

void TAdvTimerSpeedButton::RepaintParent()
{
    if (Parent() != nullptr)
        Parent()->Repaint();
}

void TAdvTimerSpeedButton::TimerExpired(TObject*)
{
    // The interval becomes 100 ms at the first firing, before the check below. An early return
    // leaves the timer enabled; only MouseUp or a failing click stops it.
    FRepeatTimer->SetInterval(RepeatPause);
    // A firing clicks only while the button is still drawn down and holds the mouse capture.
    if (State() != bsDown || !MouseCapture())
        return;
    // When Click throws, the timer is stopped before the exception goes on, so a failing handler
    // is not called again every 100 ms.
    try {
        Click();
    } catch (...) {
        StopRepeat();
        throw;
    }
}

void TAdvTimerSpeedButton::Paint()
{
    // Arrow codes 0 and 1 draw a system scroll arrow instead of the glyph; the pressed, flat and
    // disabled states become DFCS flags on it.
    if (FArrow == 0 || FArrow == 1) {
        unsigned Flags = FArrow == 0 ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
        if (State() == bsDown)
            Flags |= DFCS_PUSHED;
        if (Flat())
            Flags |= DFCS_FLAT;
        if (!Enabled())
            Flags |= DFCS_INACTIVE;
        Canvas()->DrawFrameControl(ClientRect(), DFC_SCROLL, Flags);
    } else {
        TSpeedButton::Paint();
    }
    // The focus rectangle lies 3 pixels inside the edge and moves one pixel right and down while
    // pressed, following the pushed face.
    if (FTimeBtnState.Contains(tbFocusRect)) {
        TRect R = ClientRect();
        InflateRect(R, -3, -3);
        if (State() == bsDown)
            OffsetRect(R, 1, 1);
        Canvas()->DrawFocusRect(R);
    }
}

// ---- TAsgSpinButton --------------------------------------------------------------------------

TAsgSpinButton::TAsgSpinButton(TComponent* AOwner) : TWinControl(AOwner)
{
    // The control takes no child controls from the designer and keeps no caption.
    SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls, csSetCaption} +
                    TControlStyle{csFramed, csOpaque});
    // Both buttons must exist before the glyph, arrow and bounds calls below, which reach into
    // them; AdjustSize returns early while either is null.
    FUpButton = CreateButton();
    FDownButton = CreateButton();
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    ApplyArrows();
    // The up button is the first target of Space.
    FFocusedButton = FUpButton;
    // Through AdjustSize, a height of 25 gives Half 12: the up button gets (0, 0, 15, 12) and the
    // down button (0, 11, 15, 14).
    SetBounds(0, 0, 15, 25);
}

TAsgSpinButton::~TAsgSpinButton() = default;

TAdvTimerSpeedButton* TAsgSpinButton::CreateButton()
{
    auto* Btn = new TAdvTimerSpeedButton(this);
    Btn->OnClick = [this](TObject* Sender) { BtnClick(Sender); };
    Btn->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y) { BtnMouseDown(Sender, Button, Shift, X, Y); };
    // Each button repeats its click while held.
    Btn->SetTimeBtnState(TTimeBtnStates{tbAllowTimer});
    Btn->SetParent(this);
    return Btn;
}

void TAsgSpinButton::SetFocusControl(TWinControl* Value)
{
    if (Value == FFocusControl)
        return;
    FFocusControl = Value;
}

void TAsgSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // AdjustSize may widen the control and lays out both buttons before the control's own bounds
    // are set.
    AdjustSize(AWidth, AHeight);
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TAsgSpinButton::AdjustSize(int& W, int& H)
{
    if (FUpButton == nullptr || FDownButton == nullptr)
        return;
    // Vertical layout: the width is at least 15 and the down button starts one pixel above the
    // half, so the two borders overlap by one pixel.
    if (FDirection == spVertical) {
        W = std::max(W, 15);
        const int Half = H / 2;
        FUpButton->SetBounds(0, 0, W, Half);
        FDownButton->SetBounds(0, Half - 1, W, H - Half + 1);
    } else {
        W = std::max(W, 20);
        const int Half = W / 2;
        FDownButton->SetBounds(0, 0, Half, H);
        FUpButton->SetBounds(Half, 0, W - Half, H);
    }
}

void TAsgSpinButton::ApplyArrows()
{
    // Horizontal uses scroll-arrow codes 0 and 1 (left for down, right for up); vertical uses the
    // glyph codes 3 and 2.
    FDownButton->SetArrow(FDirection == spHorizontal ? 0 : 3);
    FUpButton->SetArrow(FDirection == spHorizontal ? 1 : 2);
}

void TAsgSpinButton::SetDirection(TSpinDirection Value)
{
    if (Value == FDirection)
        return;
    FDirection = Value;
    ApplyArrows();
    if (HandleAllocated())
        RecreateWnd();
    SetWidth(Value == spHorizontal ? 20 : 15);
}

TBitmap* TAsgSpinButton::UpGlyph() const
{
    return FUpButton->Glyph();
}

TBitmap* TAsgSpinButton::DownGlyph() const
{
    return FDownButton->Glyph();
}

void TAsgSpinButton::SetUpGlyph(const TBitmap* Value)
{
    // A given bitmap keeps the button's NumGlyphs. Null loads the named built-in arrow and forces
    // NumGlyphs to 1.
    if (Value != nullptr) {
        FUpButton->SetGlyph(Value);
        return;
    }
    TBitmap Builtin;
    Builtin.LoadFromResourceName("AsgSpinUp");
    FUpButton->SetGlyph(&Builtin);
    FUpButton->SetNumGlyphs(1);
}

void TAsgSpinButton::SetDownGlyph(const TBitmap* Value)
{
    if (Value != nullptr) {
        FDownButton->SetGlyph(Value);
        return;
    }
    TBitmap Builtin;
    Builtin.LoadFromResourceName("AsgSpinDown");
    FDownButton->SetGlyph(&Builtin);
    FDownButton->SetNumGlyphs(1);
}

TNumGlyphs TAsgSpinButton::UpNumGlyphs() const
{
    return FUpButton->NumGlyphs();
}

void TAsgSpinButton::SetUpNumGlyphs(TNumGlyphs Value)
{
    FUpButton->SetNumGlyphs(Value);
}

TNumGlyphs TAsgSpinButton::DownNumGlyphs() const
{
    return FDownButton->NumGlyphs();
}

void TAsgSpinButton::SetDownNumGlyphs(TNumGlyphs Value)
{
    FDownButton->SetNumGlyphs(Value);
}

void TAsgSpinButton::BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int)
{
    // Only a left press moves the focus.
    if (Button != mbLeft)
        return;
    SetFocusBtn(static_cast<TAdvTimerSpeedButton*>(Sender));
    // Focus goes to FocusControl when it can take it, otherwise to this control. A target that
    // already has focus is left alone.
    if (FFocusControl != nullptr && FFocusControl->CanFocus()) {
        if (!FFocusControl->Focused())
            FFocusControl->SetFocus();
    } else if (CanFocus() && !Focused()) {
        SetFocus();
    }
}

void TAsgSpinButton::BtnClick(TObject* Sender)
{
    // Any sender other than the up button counts as the down button.
    if (Sender == FUpButton) {
        if (OnUpClick)
            OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

void TAsgSpinButton::SetFocusBtn(TAdvTimerSpeedButton* Btn)
{
    if (Btn == FFocusedButton)
        return;
    // The focus rectangle moves only while this control has focus. Otherwise WMSetFocus draws it
    // later on the stored button.
    if (Focused()) {
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() -
                                        TTimeBtnStates{tbFocusRect});
        Btn->SetTimeBtnState(Btn->TimeBtnState() + TTimeBtnStates{tbFocusRect});
    }
    FFocusedButton = Btn;
}

void TAsgSpinButton::KeyDown(Word& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_SPACE:
        // Click fires BtnClick, so the keyboard raises the same OnUpClick or OnDownClick as the
        // mouse.
        FFocusedButton->Click();
        break;
    case VK_UP:
        SetFocusBtn(FUpButton);
        FUpButton->Click();
        break;
    case VK_DOWN:
        SetFocusBtn(FDownButton);
        FDownButton->Click();
        break;
    default:
        break;
    }
    // The inherited handler still sees every key unchanged, arrows included.
    TWinControl::KeyDown(Key, Shift);
}

void TAsgSpinButton::WMGetDlgCode(TMessage& Message)
{
    Inherited(Message);
    // Without DLGC_WANTARROWS the dialog manager keeps the arrow keys for navigation, and KeyDown
    // never receives VK_UP or VK_DOWN.
    Message.Result |= DLGC_WANTARROWS;
}

void TAsgSpinButton::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // Only the current Space target shows the focus rectangle, and only while this control is
    // focused.
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() + TTimeBtnStates{tbFocusRect});
}

void TAsgSpinButton::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() - TTimeBtnStates{tbFocusRect});
}

const TMessageMap& TAsgSpinButton::ClassMessageMap()
{
    // Messages not listed here fall through to TWinControl's map, which is linked as the parent
    // below.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TAsgSpinButton::WMGetDlgCode>(WM_GETDLGCODE),
        OnMessage<&TAsgSpinButton::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TAsgSpinButton::WMKillFocus>(WM_KILLFOCUS),
    });
    static constexpr TMessageMap Map{Handlers, &TWinControl::ClassMessageMap};
    return Map;
}
