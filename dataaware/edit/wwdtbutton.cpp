// dataaware/edit/wwdtbutton.cpp: the picker's button, its host window and effects, and the
// picker's own button settings, button placement and edit rectangle.
#include "dataaware/edit/wwdtbutton.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/edit/wwcombogeometry.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"

namespace {

bool InWwDataGrid(const TControl* Control)
{
    // Checks only the direct parent, by class name.
    return Control->Parent() != nullptr &&
           wwcommon::InheritsFromClassName(Control->Parent(), "TwwCustomDBGrid");
}

bool FlatOrTransparent(const TwwDBCustomDateTimePicker* Picker)
{
    return Picker->ButtonEffects()->Flat() || Picker->ButtonEffects()->Transparent();
}

bool HasTransparentFrame(const TwwDBCustomDateTimePicker* Picker)
{
    return Picker->Frame()->Transparent() && Picker->Frame()->IsEditFrameInEffect();
}

// The host's area in the picker's parent, invalidated and repainted now.
void RepaintUnderHost(TwwDBCustomDateTimePicker* Picker, TWinControl* Host, bool Update)
{
    // The host's origin is mapped through screen coordinates into the parent's client area, and
    // that rectangle is invalidated with erase.
    TWinControl* Parent = Picker->Parent();
    if (Parent == nullptr || !Parent->HandleAllocated())
        return;
    const TPoint TopLeft = Parent->ScreenToClient(Host->ClientToScreen(TPoint{0, 0}));
    const TRect R = Bounds(TopLeft.X, TopLeft.Y, Host->Width(), Host->Height());
    InvalidateRect(Parent->Handle(), &R, true);
    if (!Update)
        return;
    // While ErasingButton is set, the button's Paint and the host's erase both do nothing. The
    // parent's immediate Update therefore paints under the button without it. The flag is reset on
    // the throwing path too.
    Picker->SetErasingButton(true);
    try {
        Parent->Update();
    } catch (...) {
        Picker->SetErasingButton(false);
        throw;
    }
    Picker->SetErasingButton(false);
}

} // namespace

// ---- the button

TwwDateComboButton::TwwDateComboButton(TComponent* AOwner) : TwwComboButton(AOwner) {}

TwwDBCustomDateTimePicker* TwwDateComboButton::Picker() const
{
    // A button outside a TwwDTButtonHost has no picker.
    auto* Host = dynamic_cast<TwwDTButtonHost*>(Parent());
    return Host != nullptr ? Host->Picker() : nullptr;
}

void TwwDateComboButton::Paint()
{
    TwwDBCustomDateTimePicker* P = Picker();
    if (P == nullptr) {
        TwwComboButton::Paint();
        return;
    }
    // Skipped while the parent is repainted under the button, and when painting a copy outside the
    // designer.
    if (P->ErasingButton())
        return;
    if (wwcommon::IsPaintCopyState(P->ControlState()) && !wwcommon::IsInDesigner(P))
        return;
    NormaliseState();
    const bool Hot = MouseInControl();
    const bool Focused = P->Focused();
    const bool InGrid = InWwDataGrid(P);
    const bool Pressed = State() == bsDown || State() == bsExclusive;
    const bool TransparentArrow =
        P->ButtonEffects()->Transparent() && P->ButtonStyle() == cbsDownArrow;
    bool DefaultDrawing = true;
    // The picker draws the face when the glyph is empty, when hovered or focused, or when in a
    // grid, but never for a transparent down arrow. DrawButton clears DefaultDrawing when it drew,
    // so the button's own painting then is skipped.
    if ((Glyph()->Empty() || Hot || Focused || InGrid) && !TransparentArrow)
        P->DrawButton(Canvas(), ClientRect(), DefaultDrawing, Pressed);
    if (DefaultDrawing)
        PaintButton();
    // A flat, idle button outside a grid gets no edge. Otherwise it gets a sunken edge while
    // pressed and a raised edge when not.
    if (Hot || !Flat() || Focused || InGrid) {
        TRect R = ClientRect();
        Canvas()->DrawEdge(R, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
}

// ---- the host

const TMessageMap& TwwDTButtonHost::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDTButtonHost::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwDTButtonHost::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TWinControl::ClassMessageMap};
    return Map;
}

TwwDTButtonHost::TwwDTButtonHost(TComponent* AOwner) : TWinControl(AOwner) {}

void TwwDTButtonHost::WMEraseBkgnd(TMessage& Message)
{
    // Without a picker, or for a plain picker outside a grid with no transparent frame, the normal
    // erase runs. In the other cases Result 1 reports the background as erased without painting
    // it.
    if (FPicker == nullptr) {
        Inherited(Message);
        return;
    }
    if (FPicker->ErasingButton()) {
        Message.Result = 1;
        return;
    }
    const bool Copy = wwcommon::IsPaintCopyState(FPicker->ControlState());
    const bool TransparentFrame = HasTransparentFrame(FPicker);
    if (!Copy && !wwcommon::ParentIsGrid(FPicker) && !TransparentFrame) {
        Inherited(Message);
        return;
    }
    // While the left mouse button is held on a flat or transparent button, the parent is repainted
    // under the host at once.
    if (!Copy && FlatOrTransparent(FPicker) && GetKeyState(VK_LBUTTON) < 0)
        RepaintUnderHost(FPicker, this, true);
    Message.Result = 1;
}

void TwwDTButtonHost::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    // Only flat buttons react. An unfocused picker with a transparent frame repaints the parent
    // under the host and the host itself, so the hover look is removed.
    if (FPicker == nullptr || !FPicker->ButtonEffects()->Flat())
        return;
    if (!FPicker->Focused() && HasTransparentFrame(FPicker)) {
        RepaintUnderHost(FPicker, this, false);
        Invalidate();
    }
}

// ---- the effects

TwwDTComboButtonEffects::TwwDTComboButtonEffects(TwwDBCustomDateTimePicker* APicker,
                                                 TControl* AButton)
    : TwwButtonEffects(APicker, AButton), FPicker(APicker)
{
}

void TwwDTComboButtonEffects::EffectsChanged()
{
    // Any change to the effects can change which glyph the style needs.
    if (FPicker != nullptr)
        FPicker->UpdateButtonGlyph();
}

// ---- the picker's button settings

TBitmap* TwwDBCustomDateTimePicker::ButtonGlyph() const
{
    return FButton->Glyph();
}

void TwwDBCustomDateTimePicker::SetButtonGlyph(const TBitmap* Value)
{
    FButton->SetGlyph(Value);
    FButton->Invalidate();
}

void TwwDBCustomDateTimePicker::SetButtonStyle(TwwComboButtonStyle Value)
{
    FButtonStyle = Value;
    UpdateButtonGlyph();
    FButton->Invalidate();
}

void TwwDBCustomDateTimePicker::SetButtonWidth(int Value)
{
    FButtonWidth = Value;
    // Zero keeps FButtonWidth at 0 and gives the button the default combo width.
    FButton->SetWidth(Value == 0 ? DefaultComboButtonWidth() : Value);
    LayoutButton();
}

void TwwDBCustomDateTimePicker::SetShowButton(bool Value)
{
    // Hiding the host frees its width. The edit rectangle is reset so the text can use that width.
    FShowButton = Value;
    FBtnParent->SetVisible(Value);
    if (HandleAllocated()) {
        SetEditRect();
        Invalidate();
    }
}

void TwwDBCustomDateTimePicker::UpdateButtonGlyph()
{
    // A custom style keeps whatever glyph was assigned. Otherwise a flat or transparent down arrow
    // gets the resource glyph, and every other case is given an empty bitmap.
    if (FButtonStyle == cbsCustom || FButton == nullptr || FButtonEffects == nullptr)
        return;
    TBitmap Glyph;
    if (FButtonStyle == cbsDownArrow && FlatOrTransparent(this))
        Glyph.LoadFromResourceName("WWDROPDOWN");
    FButton->SetGlyph(&Glyph);
}

void TwwDBCustomDateTimePicker::RepaintButton()
{
    // A flat or transparent button shows the parent through it, so the parent is repainted under
    // the host. The parent is painted at once unless its style is transparent.
    if (FlatOrTransparent(this) && Parent() != nullptr && Parent()->HandleAllocated()) {
        RepaintUnderHost(this, FBtnParent, false);
        if (!ParentHasTransparentStyle(this))
            Parent()->Update();
    }
    FButton->Invalidate();
}

void TwwDBCustomDateTimePicker::DrawButton(TCanvas* ACanvas, const TRect& ARect,
                                           bool& DefaultDrawing, bool Pressed)
{
    // A custom style leaves DefaultDrawing true, so the button paints itself.
    if (FButtonStyle == cbsCustom)
        return;
    DefaultDrawing = false;
    const bool Copy = wwcommon::IsPaintCopyState(ControlState());
    if (FButtonStyle == cbsDownArrow) {
        DrawComboButtonFace(ACanvas, ARect, Pressed, Copy, Enabled());
        return;
    }
    // The ellipsis looks flat only when the button is flat, not hovered and the picker is not
    // focused.
    const bool FlatLook = FButton->Flat() && !FButton->MouseInControl() && !Focused();
    DrawEllipsisButtonFace(ACanvas, ARect, Pressed, Copy, FButtonEffects->Transparent(), FlatLook,
                           Enabled());
}

int TwwDBCustomDateTimePicker::ButtonHostWidth() const
{
    return FBtnParent->Width();
}

int TwwDBCustomDateTimePicker::ButtonHostLeft() const
{
    // One pixel left of the host.
    return FBtnParent->Left() - 1;
}

void TwwDBCustomDateTimePicker::LayoutButton()
{
    if (FBtnParent == nullptr || FButton == nullptr)
        return;
    // The picker's size, the button width and the border style go to PlaceComboButton, which gives
    // the host's and the button's rectangles. The edit rectangle then follows the new host
    // position.
    TwwComboGeometry G;
    G.Width = Width();
    G.ClientWidth = ClientWidth();
    G.ClientHeight = ClientHeight();
    G.ButtonWidth = FButton->Width();
    G.FrameInEffect = FFrame->IsEditFrameInEffect();
    G.NewStyle3DBorder = BorderStyle() == bsSingle && Ctl3D();
    G.HasBorder = BorderStyle() != bsNone;
    const TwwComboButtonPlace Place = PlaceComboButton(G);
    FBtnParent->SetBoundsRect(Place.Container);
    FButton->SetBoundsRect(Place.Button);
    SetEditRect();
}

void TwwDBCustomDateTimePicker::GetEditRect(TRect& Result) const
{
    Result = ClientRect();
}

void TwwDBCustomDateTimePicker::SetEditRect()
{
    // Needs a window handle, because the rectangle is sent to the edit window.
    if (!HandleAllocated())
        return;
    TPoint Margins;
    // Margins by case: an inspector gives 1,1. Borderless in a grid gives 2 across, and 1 down
    // only in a TwwCustomDBGrid that does not indent text, else 2. A frame in effect gives its own
    // margins, with the right margin unused. Anything else gets the combo defaults.
    if (wwcommon::ParentIsInspector(this))
        Margins = TPoint{1, 1};
    else if (BorderStyle() == bsNone && wwcommon::ParentIsGrid(this))
        Margins = TPoint{2, InWwDataGrid(this) && !GridIndentsText(this) ? 1 : 2};
    else if (FFrame->IsEditFrameInEffect()) {
        int Right = 0;
        FFrame->GetEditMargins(Margins.X, Margins.Y, Right);
    } else
        Margins = ComboEditMargins(BorderStyle() != bsNone, false);
    const TRect R =
        ComboEditRect(ClientWidth(), ClientHeight(), FShowButton, FBtnParent->Left(), Margins);
    // EM_SETRECTNP sets the edit's formatting rectangle without redrawing it.
    SendToEdit(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}
