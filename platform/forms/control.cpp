/*
 * Implements TControl. A bounds change runs SetBounds, then ApplyConstraints, then
 * UpdateBoundsRect, then BoundsChanged, which repaints the parent, records the anchors, realigns
 * and fires OnResize. Most property setters store the value and then Perform a CM_ notification,
 * which travels WindowProc, then WndProc, then Dispatch through the most derived message map, then
 * DefaultHandler. SetParent never writes FParent itself but leaves it to the parent's
 * RemoveControl and InsertControl. The parent's FControls order is the stacking order, with the
 * last entry in front.
 */
#include "platform/forms/control.h"

#include "platform/forms/actnlist.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

const TMessageMap& TControl::ClassMessageMap()
{
    // The table is built and sorted once at compile time; one entry covers the whole range from
    // WM_MOUSEFIRST to WM_MBUTTONDBLCLK for WMMouse.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TControl::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TControl::CMEnabledChanged>(CM_ENABLEDCHANGED),
        OnMessage<&TControl::CMVisibleChanged>(CM_VISIBLECHANGED),
        OnMessage<&TControl::CMColorChanged>(CM_COLORCHANGED),
        OnMessage<&TControl::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TControl::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TControl::CMParentFontChanged>(CM_PARENTFONTCHANGED),
        OnMessage<&TControl::CMParentColorChanged>(CM_PARENTCOLORCHANGED),
        OnMessage<&TControl::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TControl::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TControl::WMMouseWheel>(WM_MOUSEWHEEL),
        OnMessage<&TControl::CMMouseWheel>(CM_MOUSEWHEEL),
        OnMessage<&TControl::WMContextMenu>(WM_CONTEXTMENU),
        OnMessage<&TControl::CMCursorChanged>(CM_CURSORCHANGED),
        OnMessage<&TControl::CMDrag>(CM_DRAG),
    });
    // A null parent makes this the root map, so a message with no handler here falls through
    // InheritedMessage to DefaultHandler.
    static constexpr TMessageMap Map{Handlers, nullptr};
    return Map;
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(std::make_unique<TSizeConstraints>()),
      FFont(std::make_unique<TFont>())
{
    PublishControlProperties();
    // The default WindowProc reaches the virtual WndProc; replacing WindowProc subclasses the
    // control without deriving from it.
    WindowProc = [this](TMessage& Message) { WndProc(Message); };
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
}

TControl::~TControl()
{
    // The drag and mouse tracking forget this control before it leaves its parent, so neither
    // keeps a pointer to a freed control.
    Destroying();
    DragControlGone(this);
    ForgetMouseControl(this);
    if (FParent != nullptr)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent)
        return;
    if (AParent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    // The control leaves the old parent before joining the new one, so it is never in two parents'
    // lists.
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    if (AParent != nullptr)
        AParent->InsertControl(this);
}

void TControl::ApplyConstraints(int& AWidth, int& AHeight) const
{
    FConstraints->Apply(AWidth, AHeight);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Only the width and height are clipped by the constraints; the left and top pass through
    // unchanged.
    ApplyConstraints(AWidth, AHeight);
    UpdateBoundsRect(Bounds(ALeft, ATop, AWidth, AHeight));
}

void TControl::UpdateBoundsRect(const TRect& R)
{
    // Unchanged bounds cause no repaint, no anchor update and no realignment.
    if (R == BoundsRect())
        return;
    const TRect Old = BoundsRect();
    FLeft = R.Left;
    FTop = R.Top;
    FWidth = R.Width();
    FHeight = R.Height();
    // FAnchoring is set while the parent aligns its children, so such moves do not count as the
    // user's.
    BoundsChanged(Old, !FAnchoring);
}

void TControl::BoundsChanged(const TRect& Old, bool FromUser)
{
    // A control without a window is painted by its parent, so the areas it leaves and the areas it
    // enters are both invalidated in the parent's window.
    if (!IsWindowed()) {
        if (auto* Held = dynamic_cast<TGraphicControl*>(this))
            static_cast<TControlCanvas*>(Held->Canvas())->FreeHandle();
        if (FParent != nullptr && FParent->HandleAllocated() && FVisible) {
            const TRect New = BoundsRect();
            InvalidateRect(FParent->Handle(), &Old, true);
            InvalidateRect(FParent->Handle(), &New, true);
        }
    }
    // A move by the user records the new place as the anchor origin; a move by alignment keeps the
    // old origin.
    if (FromUser)
        UpdateAnchorRules();
    // A pure move skips Realign and Resize. For example, going from (10,10,100,50) to
    // (20,10,100,50) gives Sized false.
    const bool Sized = Old.Width() != FWidth || Old.Height() != FHeight;
    if (Sized) {
        if (auto* Win = dynamic_cast<TWinControl*>(this))
            Win->Realign();
        Resize();
    }
    if (FromUser)
        RequestAlign();
}

void TControl::RequestAlign()
{
    // The parent realigns only for an aligned child, or when it realigns on every child.
    if (FParent != nullptr && (FAlign != alNone || FParent->RealignsOnEveryChild()))
        FParent->Realign();
}

void TControl::UpdateAnchorRules()
{
    FAnchorOrigin = BoundsRect();
    if (FParent != nullptr) {
        const TRect R = FParent->ClientRect();
        FAnchorParentSize = TSize{R.Width(), R.Height()};
    } else {
        // Without a parent the recorded parent size is empty.
        FAnchorParentSize = TSize{};
    }
}

TRect TControl::ClientRect() const
{
    return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientWidth(int Value)
{
    // The gap between the outer width and the client width is kept. For example, with FWidth 120,
    // ClientWidth 100 and Value 200, the control calls SetWidth(220). Base ClientRect has no gap.
    SetWidth(FWidth - ClientWidth() + Value);
}

void TControl::SetClientHeight(int Value)
{
    SetHeight(FHeight - ClientHeight() + Value);
}

TPoint TControl::ClientOrigin() const
{
    // A window knows where its client area lies, inside its border, edge and menu bar; a
    // control without one sits in its parent's client area.
    if (const auto* Win = dynamic_cast<const TWinControl*>(this); Win && Win->HandleAllocated()) {
        TPoint P{0, 0};
        ::ClientToScreen(Win->WindowHandle(), P);
        return P;
    }
    // A top-level control without a window takes its own position as its client origin.
    if (FParent == nullptr)
        return TPoint{FLeft, FTop};
    // The parent's origin is added recursively. For example, a parent origin of (100,200) with
    // FLeft 10 and FTop 5 gives (110,205).
    const TPoint P = FParent->ClientOrigin();
    return TPoint{P.X + FLeft, P.Y + FTop};
}

TPoint TControl::ClientToScreen(const TPoint& P) const
{
    const TPoint O = ClientOrigin();
    return TPoint{P.X + O.X, P.Y + O.Y};
}

TPoint TControl::ScreenToClient(const TPoint& P) const
{
    const TPoint O = ClientOrigin();
    return TPoint{P.X - O.X, P.Y - O.Y};
}

void TControl::SetAlign(TAlign Value)
{
    if (Value == FAlign)
        return;
    const TAlign Old = FAlign;
    FAlign = Value;
    if (FParent != nullptr) {
        // On leaving alignment, the anchors start again from where the alignment left the control.
        if (Value == alNone && Old != alNone)
            UpdateAnchorRules();
        FParent->Realign();
    }
}

void TControl::SetAnchors(TAnchors Value)
{
    // There is no equality check, so setting the same anchors again still records the current
    // bounds as the anchor origin.
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    // VisibleChanging runs before the value is stored, so it sees the old visibility.
    VisibleChanging();
    FVisible = Value;
    // The handlers show or hide the window, or repaint the parent under a control without one.
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    // The parent realigns after the handlers, since a hidden aligned control gives up its space.
    RequestAlign();
}

void TControl::CMVisibleChanged(TMessage&)
{
    if (FParent != nullptr && FParent->HandleAllocated()) {
        const TRect R = BoundsRect();
        InvalidateRect(FParent->Handle(), &R, true);
    }
}

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::Showing() const
{
    // Without a parent the base control never counts as showing.
    return FVisible && FParent != nullptr && FParent->Showing();
}

void TControl::FontChanged(TObject*)
{
    // Only a font edit from outside clears ParentFont; the parent's own copy sets FSettingFont to
    // avoid that.
    if (!FSettingFont)
        FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value)
{
    FParentFont = Value;
    if (Value && FParent != nullptr)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || FParent == nullptr)
        return;
    // The flag tells FontChanged, which the font's OnChange reaches, that this change comes from
    // the parent.
    FSettingFont = true;
    FFont->Assign(FParent->Font());
    FSettingFont = false;
}

void TControl::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    // An explicit colour stops the control following its parent, but only when the colour differs.
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value)
{
    FParentColor = Value;
    if (Value && FParent != nullptr)
        ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    // The parent's colour is written straight to FColor, bypassing SetColor, so ParentColor stays
    // true. An equal colour sends no notification.
    if (!FParentColor || FParent == nullptr || FParent->Color() == FColor)
        return;
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED, 0, 0);
}

std::string TControl::GetText() const
{
    return FText;
}

void TControl::SetText(const std::string& Value)
{
    // GetText is virtual and may read the window's text; SetTextBuf itself always stores and
    // notifies.
    if (Value == GetText())
        return;
    SetTextBuf(Value);
}

void TControl::SetTextBuf(const std::string& Value)
{
    FText = Value;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value)
{
    if (Value == FCursor)
        return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::Invalidate()
{
    if (FParent != nullptr && FParent->HandleAllocated() && FVisible) {
        const TRect R = BoundsRect();
        // The background is erased unless the control declares itself opaque.
        InvalidateRect(FParent->Handle(), &R, !FControlStyle.Contains(csOpaque));
    }
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::Update()
{
    // A control without a window is painted by its parent, so updating the parent paints it.
    if (FParent != nullptr)
        FParent->Update();
}

void TControl::BringToFront()
{
    if (FParent == nullptr)
        return;
    // Moving the control to the end of the parent's list puts it in front; a windowed control also
    // moves in the system order without moving, sizing or activating.
    auto& List = FParent->FControls;
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
    List.push_back(this);
    if (auto* Win = dynamic_cast<TWinControl*>(this); Win != nullptr && Win->HandleAllocated())
        SetWindowPos(Win->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

void TControl::SendToBack()
{
    if (FParent == nullptr)
        return;
    auto& List = FParent->FControls;
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
    List.insert(List.begin(), this);
    if (auto* Win = dynamic_cast<TWinControl*>(this); Win != nullptr && Win->HandleAllocated())
        SetWindowPos(Win->FHandle, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The result starts at zero, which is what Perform returns when no handler sets one.
    TMessage Message{Msg, WParam, LParam, 0};
    WindowProc(Message);
    return Message.Result;
}

void TControl::Dispatch(TMessage& Message)
{
    if (!MessageMap().Dispatch(this, Message))
        DefaultHandler(Message);
}

void TControl::InheritedMessage(const TMessageMap* From, TMessage& Message)
{
    if (From == nullptr || !From->Dispatch(this, Message))
        DefaultHandler(Message);
}

// What a window's default procedure does for a control without one.
void TControl::DefaultHandler(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETTEXTLENGTH:
        // The length is the byte count of FText.
        Message.Result = static_cast<LRESULT>(FText.size());
        break;
    case WM_SETTEXT:
        // An LParam of zero sets empty text; any other value is read as a null-terminated string.
        // A result of 1 reports success.
        FText = Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "";
        Perform(CM_TEXTCHANGED, 0, 0);
        Message.Result = 1;
        break;
    default:
        break;
    }
}

void TControl::CMEnabledChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMColorChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage&)
{
    ParentFontChanged();
}

void TControl::CMParentColorChanged(TMessage&)
{
    ParentColorChanged();
}

TCustomForm* TControl::ParentForm() const
{
    return GetParentForm(this);
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (Value == FPopupMenu)
        return;
    // The menu is stored only; the reference clears it when the menu is freed.
    FPopupMenu = Value;
}
