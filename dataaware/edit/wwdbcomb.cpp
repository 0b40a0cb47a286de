/*
 * Turns the data-aware edit into a drop-down edit with a button at its right edge. The constructor
 * builds a container window holding the button and wires the button's click and mouse events back
 * to the combo. PositionButton places both from the geometry helper and then resets the edit's
 * formatting rectangle. It runs after construction, Loaded, CreateWnd, WM_SIZE, width changes and
 * entry into a flat combo. Keys, edit-area presses and button clicks all end in DropDown or
 * CloseUp, the two methods descendants extend.
 */
#include "dataaware/edit/wwdbcomb.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/edit/wwcombogeometry.h"
#include "dataaware/edit/wwcombokeys.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowstyles.h"

const TMessageMap& TwwDBCustomCombo::ClassMessageMap()
{
    // Handlers are sorted for lookup. Messages not listed here fall through to TwwDBCustomEdit's
    // map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBCustomCombo::WMPaint>(WM_PAINT),
        OnMessage<&TwwDBCustomCombo::WMSize>(WM_SIZE),
        OnMessage<&TwwDBCustomCombo::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TwwDBCustomCombo::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwDBCustomCombo::WMLButtonDblClk>(WM_LBUTTONDBLCLK),
        OnMessage<&TwwDBCustomCombo::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TwwDBCustomCombo::CMEnter>(CM_ENTER),
        OnMessage<&TwwDBCustomCombo::CMExit>(CM_EXIT),
        OnMessage<&TwwDBCustomCombo::CMEnabledChanged>(CM_ENABLEDCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TwwDBCustomEdit::ClassMessageMap};
    return Map;
}

TwwDBCustomCombo::TwwDBCustomCombo(TComponent* AOwner)
    : TwwDBCustomCombo(AOwner, [](TComponent* Owner) { return new TwwComboDlgButton(Owner); })
{
}

TwwDBCustomCombo::TwwDBCustomCombo(TComponent* AOwner, const TButtonMaker& MakeButton)
    : TwwDBCustomEdit(AOwner)
{
    FBtnParent = new TBtnWinControl(this);
    // Lets the container reach the combo; the destructor clears this link before the container is
    // deleted.
    FBtnParent->SetCombo(this);
    FBtnParent->SetControlStyle(FBtnParent->ControlStyle() + TControlStyle{csReplicatable});
    // A provisional 17-pixel-high box; PositionButton below sets the real bounds.
    FBtnParent->SetBounds(0, 0, DefaultComboContainerWidth(), 17);
    FBtnParent->SetVisible(true);
    FBtnParent->SetParent(this);
    // A flat or transparent button shows the edit's colour around it.
    FBtnParent->SetParentColor(true);

    // The button is owned by the combo but parented to the container, so it moves and hides with
    // the container.
    FButton = MakeButton(this);
    FButton->SetControlStyle(FButton->ControlStyle() + TControlStyle{csReplicatable});
    FButton->SetWidth(DefaultComboButtonWidth());
    FButton->SetParent(FBtnParent);
    // The handlers capture this, so they are only valid while the combo lives; the destructor
    // deletes the button before the combo's members go.
    FButton->OnClick = [this](TObject*) { ButtonClick(); };
    FButton->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) { ButtonMouseDown(Sender, Button, Shift, X, Y); };
    FButton->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) { ButtonMouseUp(Sender, Button, Shift, X, Y); };
    // Built after the button because it takes the button pointer. RefreshButtonGlyph checks for
    // null, so a style change made before this line does no harm.
    FButtonEffects = std::make_unique<TwwComboButtonEffects>(this, FButton);
    // Placed for the default size now: a combo may be streamed before it has a window.
    PositionButton();
}

void TwwDBCustomCombo::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Wraps the caller's callback so every child but the button container is passed on.
    TwwDBCustomEdit::GetChildren(
        [this, &Proc](TComponent* Child) {
            if (Child != FBtnParent)
                Proc(Child);
        },
        Root);
}

TwwDBCustomCombo::~TwwDBCustomCombo()
{
    // The effects object was built on the button, so it goes before the button. The button goes
    // before its parent container.
    FButtonEffects.reset();
    delete FButton;
    FButton = nullptr;
    // The container must not reach back into a combo half gone.
    FBtnParent->SetCombo(nullptr);
    delete FBtnParent;
    FBtnParent = nullptr;
}

// ---- properties

void TwwDBCustomCombo::SetButtonStyle(TwwComboButtonStyle Value)
{
    FButtonStyle = Value;
    RefreshButtonGlyph();
    FButton->Invalidate();
}

TBitmap* TwwDBCustomCombo::ButtonGlyph() const
{
    return FButton->Glyph();
}

void TwwDBCustomCombo::SetButtonGlyph(const TBitmap* Value)
{
    FButton->SetGlyph(Value);
    FButton->Invalidate();
}

// The raw value is stored, so 0 stays 0 and Loaded can reapply the default width. An unchanged
// value returns before any layout work.
void TwwDBCustomCombo::SetButtonWidth(int Value)
{
    if (Value == FButtonWidth)
        return;
    FButtonWidth = Value;
    FButton->SetWidth(Value == 0 ? DefaultComboButtonWidth() : Value);
    PositionButton();
}

void TwwDBCustomCombo::SetLimitEditRect(bool Value)
{
    if (Value == FLimitEditRect)
        return;
    FLimitEditRect = Value;
    // The style depends on this flag through CreateParams, so an existing window must be remade.
    // Without a window, the next CreateWnd picks it up.
    if (HandleAllocated())
        RecreateWnd();
}

void TwwDBCustomCombo::SetButtonEffects(const TwwComboButtonEffects* Value)
{
    // Copies the settings into the combo's own effects object; the passed pointer is not kept.
    FButtonEffects->Assign(Value);
}

bool TwwDBCustomCombo::GetShowButton() const
{
    return FBtnParent->Visible();
}

void TwwDBCustomCombo::SetShowButton(bool Value)
{
    FBtnParent->SetVisible(Value);
    // While the owner is streaming, the edit rectangle is left alone; Loaded calls PositionButton,
    // which updates it.
    if (Owner() == nullptr || !Owner()->ComponentState().Contains(csLoading))
        UpdateEditRect();
    Invalidate();
}

// The arrow bitmap stands for a flat or transparent down arrow; the other styles but the
// custom one draw their face and keep no glyph, so that a style change shows at once.
void TwwDBCustomCombo::RefreshButtonGlyph()
{
    // A custom style keeps whatever glyph the user set, and a call before the button exists does
    // nothing.
    if (FButtonStyle == cbsCustom || FButton == nullptr)
        return;
    // Stays empty for every case but the flat or transparent down arrow, so SetGlyph clears any
    // previous glyph.
    TBitmap Glyph;
    if (FButtonStyle == cbsDownArrow && FButtonEffects != nullptr &&
        (FButtonEffects->Flat() || FButtonEffects->Transparent()))
        Glyph.LoadFromResourceName("WWDROPDOWN");
    FButton->SetGlyph(&Glyph);
}

// ---- slots

void TwwDBCustomCombo::DrawButtonFace(TCanvas* ACanvas, const TRect& ARect, bool& DrawGlyph,
                                      bool ButtonDown, bool PaintCopy)
{
    // Returning here leaves DrawGlyph as the caller passed it, so the custom glyph is drawn.
    if (FButtonStyle == cbsCustom)
        return;
    DrawGlyph = false;
    if (FButtonStyle == cbsDownArrow) {
        DrawComboButtonFace(ACanvas, ARect, ButtonDown, PaintCopy, Enabled());
        return;
    }
    // A flat button shows flat only while the mouse is not over it and the combo lacks focus;
    // otherwise it gets the raised face.
    const bool FlatLook = FButton->Flat() && !FButtonHot && !Focused();
    DrawEllipsisButtonFace(ACanvas, ARect, ButtonDown, PaintCopy, FButtonEffects->Transparent(),
                           FlatLook, Enabled());
}

void TwwDBCustomCombo::CloseUp(bool Accept)
{
    // This class only marks the field modified on acceptance; a descendant closes its real
    // drop-down and calls this.
    if (Accept)
        SetModified(true);
}

void TwwDBCustomCombo::DropDown()
{
    // Without an OnDropDown handler nothing happens, and FDroppedDown stays false.
    if (!OnDropDown)
        return;
    // FDroppedDown is true only while the handler runs, and it is cleared on return or on an
    // exception. IsDroppedDown and AllowsTyping see the dropped state during OnDropDown.
    FDroppedDown = true;
    Invalidate();
    try {
        // Only a bound control, with both a data source and a field name, puts the dataset in edit
        // mode.
        if (FBeginEditOnDrop && DataSource() != nullptr && !DataField().empty())
            DataLink()->Edit();
        OnDropDown(this);
        // When typing is not allowed, the caret is hidden so the edit area does not look editable.
        if (!AllowsTyping() && HandleAllocated())
            HideCaret(Handle());
        Invalidate();
    } catch (...) {
        FDroppedDown = false;
        throw;
    }
    FDroppedDown = false;
}

bool TwwDBCustomCombo::AllowsTyping() const
{
    // A list-only style of 1 blocks typing except while dropped down; any other value allows it.
    return FListOnlyStyle != 1 || IsDroppedDown();
}

void TwwDBCustomCombo::GetEditRect(TRect& Result)
{
    Result = ClientRect();
    if (GetShowButton())
        Result.Right -= FBtnParent->Width() + (Frame()->Enabled() ? 1 : 0);
}

void TwwDBCustomCombo::UpdateEditRect()
{
    if (!HandleAllocated())
        return;
    TPoint Margins;
    // The frame supplies only the left and top margins here; its right margin is read and dropped,
    // since ComboEditRect works from the container's left edge.
    if (Frame()->IsEditFrameInEffect()) {
        int Right = 0;
        Frame()->GetEditMargins(Margins.X, Margins.Y, Right);
    } else {
        Margins = ComboEditMargins(BorderStyle() != bsNone, wwcommon::ParentIsInspector(this));
    }
    TRect R =
        ComboEditRect(ClientWidth(), ClientHeight(), GetShowButton(), FBtnParent->Left(), Margins);
    // EM_SETRECTNP sets the edit's formatting rectangle without repainting; CreateParams adds
    // ES_MULTILINE when LimitEditRect or right-to-left is set.
    SendToEdit(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TwwDBCustomCombo::PositionButton()
{
    // Guards calls made before both parts exist, or after the destructor has nulled them.
    if (FBtnParent == nullptr || FButton == nullptr)
        return;
    TwwComboGeometry G;
    G.Width = Width();
    G.ClientWidth = ClientWidth();
    G.ClientHeight = ClientHeight();
    G.ButtonWidth = FButton->Width();
    G.FrameInEffect = Frame()->IsEditFrameInEffect();
    G.NewStyle3DBorder = BorderStyle() == bsSingle && Ctl3D();
    G.HasBorder = BorderStyle() != bsNone;
    const TwwComboButtonPlace Place = PlaceComboButton(G);
    FBtnParent->SetBoundsRect(Place.Container);
    FButton->SetBoundsRect(Place.Button);
    UpdateEditRect();
}

// ---- window, keys and mouse

void TwwDBCustomCombo::Loaded()
{
    TwwDBCustomEdit::Loaded();
    // A streamed width of 0 means the default, which is applied again once loading has finished.
    if (FButtonWidth == 0)
        FButton->SetWidth(DefaultComboButtonWidth());
    PositionButton();
}

void TwwDBCustomCombo::CreateWnd()
{
    TwwDBCustomEdit::CreateWnd();
    PositionButton();
}

void TwwDBCustomCombo::CreateParams(TCreateParams& Params)
{
    TwwDBCustomEdit::CreateParams(Params);
    // Drops Enter handling and vertical auto-scroll, which matter when ES_MULTILINE is added
    // below. WS_CLIPCHILDREN keeps the edit's painting off the button container.
    Params.Style &= ~static_cast<DWORD>(ES_WANTRETURN | ES_AUTOVSCROLL);
    Params.Style |= WS_CLIPCHILDREN;
    // A multi-line edit keeps to its formatting rectangle.
    if (BiDiMode() == bdRightToLeft || FLimitEditRect)
        Params.Style |= ES_MULTILINE;
}

void TwwDBCustomCombo::ToggleDropDown()
{
    if (IsDroppedDown())
        CloseUp(true);
    else
        DropDown();
}

void TwwDBCustomCombo::KeyDown(Word& Key, TShiftState Shift)
{
    // GetKeyState is negative while the key is down, so a held Alt counts even when Shift lacks
    // ssAlt.
    const bool Alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
    switch (ComboKeyAction(Key, Alt, IsDroppedDown())) {
    case TwwComboKeyAction::Toggle:
        ToggleDropDown();
        Key = 0;
        break;
    case TwwComboKeyAction::CloseAccept:
        CloseUp(true);
        Key = 0;
        break;
    case TwwComboKeyAction::CloseCancel:
        CloseUp(false);
        Key = 0;
        break;
    case TwwComboKeyAction::None:
        break;
    }
    // The base edit still sees the key, zeroed when the combo has consumed it.
    TwwDBCustomEdit::KeyDown(Key, Shift);
    // Checked after the base handling: in a no-typing state, text-editing keys are swallowed.
    if (!AllowsTyping() && wwcommon::IsTextEditingKey(Key))
        Key = 0;
}

void TwwDBCustomCombo::KeyPress(char& Key)
{
    // The mask would take a Tab as typed text.
    if (Key == '\t' && IsMasked())
        return;
    TwwDBCustomEdit::KeyPress(Key);
}

bool TwwDBCustomCombo::InWwDataGrid() const
{
    // Matched by class name, so the grid's class need not be known here.
    return Parent() != nullptr && wwcommon::InheritsFromClassName(Parent(), "TwwCustomDBGrid");
}

bool TwwDBCustomCombo::EditMouseDown(TMessage& Message)
{
    // Where the edit takes mouse input itself, false sends the message to the inherited handler.
    if (AllowsEditMouse())
        return false;
    // Inside a TwwCustomDBGrid the press does not take focus; elsewhere it focuses before
    // toggling.
    if (!InWwDataGrid() && CanFocus())
        SetFocus();
    ToggleDropDown();
    if (MouseCapture()) {
        TControlState State = ControlState();
        State.Include(csClicked);
        SetControlState(State);
    }
    // Builds the shift state from the message's wParam, adding ssDouble for a double-click, then
    // raises MouseDown. Returning true keeps the edit from handling the press.
    TShiftState Shift = KeyDataToShiftState(0);
    if (Message.WParam & MK_SHIFT)
        Shift.Include(ssShift);
    if (Message.WParam & MK_CONTROL)
        Shift.Include(ssCtrl);
    if (Message.Msg == WM_LBUTTONDBLCLK)
        Shift.Include(ssDouble);
    MouseDown(mbLeft, Shift, GetXLParam(Message.LParam), GetYLParam(Message.LParam));
    return true;
}

void TwwDBCustomCombo::WMLButtonDown(TMessage& Message)
{
    if (!EditMouseDown(Message))
        Inherited(Message);
}

void TwwDBCustomCombo::WMLButtonDblClk(TMessage& Message)
{
    if (!EditMouseDown(Message))
        Inherited(Message);
}

void TwwDBCustomCombo::WMLButtonUp(TMessage& Message)
{
    // Releases the capture that a list-only press may have set before the normal button-up
    // handling.
    if (!AllowsEditMouse())
        SetMouseCapture(false);
    Inherited(Message);
}

// ---- the button

void TwwDBCustomCombo::ButtonClick()
{
    // A click while dropped down closes and accepts.
    if (IsDroppedDown()) {
        CloseUp(true);
        return;
    }
    if (CanFocus())
        SetFocus();
    TCustomForm* Form = ParentForm();
    // The active control of an MDI child form may drop down even when Focused is false.
    const bool ActiveInMDIChild =
        Form != nullptr && Form->FormStyle() == fsMDIChild && Form->ActiveControl() == this;
    if (Focused() || ActiveInMDIChild)
        DropDown();
}

void TwwDBCustomCombo::RepaintUnderButton()
{
    // Only a flat or transparent button shows the parent behind it, so other styles skip the
    // repaint.
    if (!FButtonEffects->Flat() && !FButtonEffects->Transparent())
        return;
    TWinControl* Host = Parent();
    if (Host == nullptr || !Host->HandleAllocated())
        return;
    // Maps the container's origin to the parent's client coordinates and invalidates that area
    // with erase.
    const TPoint TopLeft = Host->ScreenToClient(FBtnParent->ClientToScreen(TPoint{0, 0}));
    const TRect R = Bounds(TopLeft.X, TopLeft.Y, FBtnParent->Width(), FBtnParent->Height());
    InvalidateRect(Host->Handle(), &R, true);
    // Unless the parent is transparent, the parent is painted at once. FPaintingUnderButton is
    // raised during that paint and lowered again even on an exception.
    if (!ParentHasTransparentStyle(this)) {
        FPaintingUnderButton = true;
        try {
            Host->Update();
        } catch (...) {
            FPaintingUnderButton = false;
            throw;
        }
        FPaintingUnderButton = false;
    }
}

void TwwDBCustomCombo::ButtonMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    RepaintUnderButton();
}

void TwwDBCustomCombo::ButtonMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    RepaintUnderButton();
}

// ---- messages

void TwwDBCustomCombo::WMPaint(TMessage& Message)
{
    Inherited(Message);
    // After the edit paints, the button is invalidated so it is drawn again over the edit. Outside
    // an inspector it is painted at once.
    FButton->Invalidate();
    if (!wwcommon::ParentIsInspector(this))
        FButton->Update();
}

void TwwDBCustomCombo::WMSize(TMessage& Message)
{
    Inherited(Message);
    // Every resize places the button and the edit rectangle again.
    PositionButton();
}

void TwwDBCustomCombo::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TwwDBCustomCombo::CMEnter(TMessage& Message)
{
    Inherited(Message);
    // A flat button's look depends on focus, so entering redraws it, and exiting does the same
    // below.
    if (FButtonEffects->Flat()) {
        PositionButton();
        FButton->Invalidate();
    }
}

void TwwDBCustomCombo::CMExit(TMessage& Message)
{
    Inherited(Message);
    if (FButtonEffects->Flat())
        FButton->Invalidate();
}

void TwwDBCustomCombo::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    // Keeps the button's enabled state in step with the combo.
    FButton->SetEnabled(Enabled());
}
