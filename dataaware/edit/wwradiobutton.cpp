// dataaware/edit/wwradiobutton.cpp: the radio button's settings, its window and its messages;
// the painting is in wwradiobuttonpaint.cpp.
#include "dataaware/edit/wwradiobutton.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwframedraw.h"
#include "platform/rtl/action.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace {

void PublishRadioButton()
{
    // The static initialiser runs this block once per process, however many buttons are
    // constructed. The indents' own properties are published first.
    static const bool Done = [] {
        PublishWinButtonIndents();
        using B = TwwRadioButton;
        // Properties are listed in the order a stored form writes them, and each Default attaches
        // to the property just before it.
        TPublished<B>()
            .Property("Frame", &B::Frame, &B::SetFrame)
            .Property("Indents", &B::Indents, &B::SetIndents)
            .Property("AlwaysTransparent", &B::AlwaysTransparent, &B::SetAlwaysTransparent)
            .Default(false)
            .Property("ValueChecked", &B::ValueChecked, &B::SetValueChecked)
            .Default("True")
            .Property("ValueUnchecked", &B::ValueUnchecked, &B::SetValueUnchecked)
            .Default("False")
            .Property("ShowFocusRect", &B::ShowFocusRect, &B::SetShowFocusRect)
            .Default(true)
            .Property("Images", &B::Images, &B::SetImages)
            .Property("GlyphImages", &B::GlyphImages, &B::SetGlyphImages)
            .Property("WordWrap", &B::WordWrap, &B::SetWordWrap)
            .Default(false)
            .Property("Alignment", &B::Alignment, &B::SetAlignment, "TAlignment")
            .Default(taRightJustify)
            .Property("Caption", &B::Caption, &B::SetCaption, "TCaption")
            .Property("Checked", &B::Checked, &B::SetChecked)
            .Default(false)
            .Property("TabStop", &B::TabStop, &B::SetTabStop)
            .Default(false)
            .Property("Action", &B::Action, &B::SetAction)
            .Field("OnClick", &B::OnClick, "TNotifyEvent")
            .Field("OnMouseEnter", &B::OnMouseEnter, "TNotifyEvent")
            .Field("OnMouseLeave", &B::OnMouseLeave, "TNotifyEvent");
        return true;
    }();
    (void)Done;
}

} // namespace

void RegisterWwRadioButton()
{
    // Checking GetClass first means a class that is already registered is not registered again.
    if (GetClass("TwwRadioButton") == nullptr)
        RegisterClass<TwwRadioButton>();
}

const TMessageMap& TwwCustomRadioButton::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomRadioButton::CNDrawItem>(CN_DRAWITEM),
        OnMessage<&TwwCustomRadioButton::WMPaint>(WM_PAINT),
        OnMessage<&TwwCustomRadioButton::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwCustomRadioButton::BMSetCheck>(BM_SETCHECK),
        OnMessage<&TwwCustomRadioButton::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TwwCustomRadioButton::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TwwCustomRadioButton::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TwwCustomRadioButton::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwCustomRadioButton::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TwwCustomRadioButton::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TwwCustomRadioButton::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TRadioButton::ClassMessageMap};
    return Map;
}

// FFrame must exist before FOwnerDraw, whose member initialiser takes *FFrame. The declaration
// order (FFrame before FOwnerDraw) guarantees this.
TwwCustomRadioButton::TwwCustomRadioButton(TComponent* AOwner)
    : TRadioButton(AOwner), FFrame(std::make_unique<TwwEditFrame>(this)),
      FIndents(std::make_unique<TwwWinButtonIndents>(this))
{
    PublishRadioButton();
    // Buttons start outside the tab order. Presses, and checking inside a library radio group,
    // also clear TabStop later.
    SetTabStop(false);
    SetParentColor(true);
}

TwwCustomRadioButton::~TwwCustomRadioButton()
{
    // The window goes first: its last messages may still paint.
    DestroyHandle();
}

void TwwCustomRadioButton::SetAlwaysTransparent(bool Value)
{
    if (Value != FAlwaysTransparent) {
        FAlwaysTransparent = Value;
        Invalidate();
    }
}

void TwwCustomRadioButton::SetShowFocusRect(bool Value)
{
    if (Value != FShowFocusRect) {
        FShowFocusRect = Value;
        Invalidate();
    }
}

void TwwCustomRadioButton::SetImages(TCustomImageList* Value)
{
    FImages = Value;
    Invalidate();
}

void TwwCustomRadioButton::SetGlyphImages(TCustomImageList* Value)
{
    FGlyphImages = Value;
    Invalidate();
}

void TwwCustomRadioButton::SetWordWrap(bool Value)
{
    if (Value != FWordWrap) {
        FWordWrap = Value;
        Invalidate();
    }
}

void TwwCustomRadioButton::SetChecked(bool Value)
{
    TRadioButton::SetChecked(Value);
    // The base class changes the state first. The class-name test matches any parent that inherits
    // from TwwCustomRadioGroup, so a button in such a group leaves the tab order whichever way it
    // was set.
    if (wwcommon::InheritsFromClassName(Parent(), "TwwCustomRadioGroup"))
        SetTabStop(false);
}

bool TwwCustomRadioButton::TransparentInEffect() const
{
    return FOwnerDraw.TransparentInEffect();
}

bool TwwCustomRadioButton::SitsInGrid() const
{
    // Parent is tested for null first because ParentIsGrid is handed the parent itself.
    return Parent() != nullptr && wwcommon::ParentIsGrid(Parent());
}

TCanvas* TwwCustomRadioButton::GetCanvas()
{
    return FOwnerDraw.Canvas();
}

// These are the default painting hooks: text shown, no colour overrides, glyph 0 and the real
// Checked state. A subclass overrides them to change only what gets painted.
bool TwwCustomRadioButton::ShowText()
{
    return true;
}

TColor TwwCustomRadioButton::TextColorOverride()
{
    return clNone;
}

TColor TwwCustomRadioButton::BackgroundColorOverride()
{
    return clNone;
}

int TwwCustomRadioButton::GlyphIndex()
{
    return 0;
}

bool TwwCustomRadioButton::IsCheckedForPaint()
{
    return Checked();
}

void TwwCustomRadioButton::CreateParams(TCreateParams& Params)
{
    TRadioButton::CreateParams(Params);
    // The owner-draw helper adjusts the parameters after the base class fills them, so the base
    // does not overwrite its changes.
    FOwnerDraw.AdjustParams(Params);
}

void TwwCustomRadioButton::CreateWnd()
{
    TRadioButton::CreateWnd();
    FOwnerDraw.WindowCreated();
}

void TwwCustomRadioButton::KeyUp(Word& Key, TShiftState Shift)
{
    // Releasing space ends the pushed look that CNKeyDown started through FSpacePressed.
    if (Key == VK_SPACE)
        FSpacePressed = false;
    TRadioButton::KeyUp(Key, Shift);
}

void TwwCustomRadioButton::DoMouseEnter()
{
    // If the user's handler throws a std::exception, all of the repaint and frame work below is
    // skipped.
    try {
        if (OnMouseEnter)
            OnMouseEnter(this);
    } catch (const std::exception&) {
        return;
    }
    if (wwcommon::IsPaintedElsewhere(Parent()))
        Invalidate();
    // On hover the frame is drawn in its focused form, but only if the frame treats mouse-over
    // like focus and the button is not already focused.
    if (FFrame->IsEditFrameInEffect() && !Focused() && FFrame->MouseEnterSameAsFocus())
        FFrame->DrawWindowFrame(true, FAlwaysTransparent);
}

void TwwCustomRadioButton::DoMouseLeave()
{
    try {
        if (OnMouseLeave)
            OnMouseLeave(this);
    } catch (const std::exception&) {
        return;
    }
    if (wwcommon::IsPaintedElsewhere(Parent()))
        Invalidate();
    // On leave the hover frame is undone. The transparent background is repainted and, for a
    // transparent frame, the frame border and mark are invalidated in the grandparent (5 = bit 1
    // plus bit 4).
    if (FFrame->IsEditFrameInEffect() && FFrame->MouseEnterSameAsFocus() && !Focused()) {
        FFrame->PaintTransparentBackground(true, false, true);
        Invalidate();
        if (FFrame->Transparent())
            InvalidateParts(5);
    }
}

void TwwCustomRadioButton::InvalidateParts(int Flags)
{
    if (!HandleAllocated() || Parent() == nullptr)
        return;
    // The target is the grandparent if there is one, otherwise the parent. The rectangles are
    // converted into its client coordinates by way of screen coordinates.
    TWinControl* Target = Parent()->Parent() != nullptr ? Parent()->Parent() : Parent();
    if (!Target->HandleAllocated())
        return;
    // From this button's client to the target's client.
    auto ToTarget = [this, Target](TRect R) {
        const TPoint A = Target->ScreenToClient(ClientToScreen(TPoint{R.Left, R.Top}));
        const TPoint B = Target->ScreenToClient(ClientToScreen(TPoint{R.Right, R.Bottom}));
        return TRect{A.X, A.Y, B.X, B.Y};
    };
    if (Flags & 2) {
        TRect R;
        GetTextRect(R);
        R = ToTarget(R);
        // Each part grows by 2 pixels on every side, so the invalidated area includes the focus
        // rectangle that PaintText draws 2 pixels outside the text.
        InflateRect(R, 2, 2);
        InvalidateRect(Target->Handle(), &R, false);
    }
    // The mark is invalidated only when an image list draws it.
    if ((Flags & 4) && Images() != nullptr) {
        TRect R;
        GetRadioRect(R);
        R = ToTarget(R);
        InflateRect(R, 2, 2);
        InvalidateRect(Target->Handle(), &R, false);
    }
    // Bit 1 invalidates the whole button and then validates everything except a 2-pixel edge, so
    // only the frame border repaints. For example, a 100x20 button keeps its 96x16 interior valid.
    if (Flags & 1) {
        TRect Whole = ToTarget(TRect{0, 0, Width(), Height()});
        InvalidateRect(Target->Handle(), &Whole, false);
        TRect Inner = Whole;
        InflateRect(Inner, -2, -2);
        ValidateRect(Target->Handle(), &Inner);
    }
}

void TwwCustomRadioButton::InvalidateInParent(bool Erase)
{
    if (Parent() == nullptr || !Parent()->HandleAllocated())
        return;
    // BoundsRect is already in the parent's client coordinates, so it goes straight to the
    // parent's window.
    const TRect R = BoundsRect();
    InvalidateRect(Parent()->Handle(), &R, Erase);
}

// ---- messages

void TwwCustomRadioButton::CNDrawItem(TMessage& Message)
{
    // LParam carries the draw-item structure, and a Result of 1 reports that the item was drawn.
    DrawItem(*reinterpret_cast<const TDrawItemStruct*>(Message.LParam));
    Message.Result = 1;
}

void TwwCustomRadioButton::DrawItem(const TDrawItemStruct& Item)
{
    FOwnerDraw.DrawItem(
        Item, [this] { PaintButton(); }, FAlwaysTransparent);
}

void TwwCustomRadioButton::WMPaint(TMessage& Message)
{
    // If PaintCopy returns false, the inherited handler paints instead.
    if (!FOwnerDraw.PaintCopy(
            Message, [this] { PaintButton(); }, true, FAlwaysTransparent))
        Inherited(Message);
}

void TwwCustomRadioButton::WMEraseBkgnd(TMessage& Message)
{
    // The helper decides whether to skip erasing. It is told whether this is a paint copy inside
    // the library's grid or inspector, and whether the parent shows through, which means
    // transparent and unfocused, or always transparent.
    const bool CopyInLibraryGrid =
        wwcommon::IsPaintCopyInWwGrid(Parent()) || wwcommon::IsPaintCopyInInspector(Parent());
    const bool ShowsParent = (TransparentInEffect() && !Focused()) || FAlwaysTransparent;
    if (!FOwnerDraw.LeaveUnerased(Message, CopyInLibraryGrid, ShowsParent))
        Inherited(Message);
}

void TwwCustomRadioButton::BMSetCheck(TMessage& Message)
{
    Inherited(Message);
    if (TransparentInEffect()) {
        // If the parent has the transparent style, only the mark (4) is invalidated in the
        // grandparent, plus the text (2) when a focus rectangle may show: 4|2 = 6. Otherwise the
        // whole bounds are invalidated and erased in the parent.
        if (ParentHasTransparentStyle(this))
            InvalidateParts(Focused() && FShowFocusRect ? 6 : 4);
        else
            InvalidateInParent(true);
    }
    Invalidate();
}

void TwwCustomRadioButton::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
    if (TransparentInEffect()) {
        if (ParentHasTransparentStyle(this))
            InvalidateParts((FShowFocusRect ? 6 : 4) | (FFrame->IsEditFrameInEffect() ? 1 : 0));
        else
            InvalidateInParent(true);
    }
    Invalidate();
}

void TwwCustomRadioButton::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // A pushed look left over from an earlier space press is cleared when focus arrives.
    FSpacePressed = false;
    if (TransparentInEffect() && FAlwaysTransparent)
        InvalidateInParent(false);
    Invalidate();
}

void TwwCustomRadioButton::CMTextChanged(TMessage& Message)
{
    // While the parent shows through, the background is repainted before the inherited handler
    // takes the new text.
    if (TransparentInEffect() && (!Focused() || FAlwaysTransparent))
        FFrame->PaintTransparentBackground(true, false, true);
    Inherited(Message);
}

// A radio button standing for a grid's cell checks only from a press on its mark.
void TwwCustomRadioButton::WMLButtonDown(TMessage& Message)
{
    // Any press drops the tab stop.
    SetTabStop(false);
    if (SitsInGrid()) {
        TRect Mark;
        GetRadioRect(Mark);
        // In a grid the hit area is the mark grown by 3 pixels. A press outside it only focuses
        // the button and skips the inherited handler, so the checked state stays unchanged.
        InflateRect(Mark, 3, 3);
        const TPoint At{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
        if (!PtInRect(Mark, At)) {
            if (CanFocus())
                SetFocus();
            return;
        }
    }
    Inherited(Message);
}

void TwwCustomRadioButton::CNKeyDown(TMessage& Message)
{
    // Space pressed at design time does not start the pushed look.
    if (Message.WParam == VK_SPACE && !ComponentState().Contains(csDesigning))
        FSpacePressed = true;
    Inherited(Message);
}

void TwwCustomRadioButton::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    DoMouseEnter();
}

void TwwCustomRadioButton::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    // A leave reported while the cursor is still inside the client rectangle is ignored, and no
    // leave handling runs.
    if (HandleAllocated()) {
        if (PtInRect(ClientRect(), ScreenToClient(GetCursorPos())))
            return;
    }
    DoMouseLeave();
}

// ---- TwwRadioButton

TwwRadioButton::TwwRadioButton(TComponent* AOwner) : TwwCustomRadioButton(AOwner)
{
    // Every construction makes sure the class is registered, and RegisterWwRadioButton does
    // nothing after the first registration.
    RegisterWwRadioButton();
}
