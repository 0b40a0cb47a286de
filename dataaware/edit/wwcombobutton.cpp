/*
 * A push button without a window that latches down within a group, shows hover only in flat mode,
 * paints a frame and then its glyph and caption, and follows a linked action. Its pressed, down
 * and dragging state lives in FLatch. MouseDown, MouseMove and MouseUp feed that latch, and each
 * change it reports leads to a repaint. When a button goes down, UpdateExclusive sends
 * CM_WWBUTTONPRESSED so the other buttons with the same group index can rise. The glyph object
 * calls back through OnChange to invalidate the button. The published properties are registered on
 * first construction.
 */
#include "dataaware/edit/wwcombobutton.h"

#include "dataaware/edit/wwcombobuttonpaint.h"
#include "platform/forms/drag.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/speedbuttonprops.h"
#include "platform/ui/input.h"

namespace {

// The static initialiser runs only on the first call, so every constructor can call this and the
// registration still happens once.
void PublishComboButton()
{
    static const bool Done = [] {
        using B = TwwComboButton;
        TPublished<B> Published;
        // The Transparent and ParentColor defaults match the field initialiser and the
        // constructor's SetParentColor(false).
        PublishSpeedButtonFace(Published)
            .Property("Transparent", &B::Transparent, &B::SetTransparent)
            .Default(true)
            .Property("ParentColor", &B::ParentColor, &B::SetParentColor)
            .Default(false)
            .Property("Caption", &B::Caption, &B::SetCaption)
            .Property("Action", &B::Action, &B::SetAction)
            .Field("OnClick", &B::OnClick)
            .Field("OnDblClick", &B::OnDblClick)
            .Field("OnMouseDown", &B::OnMouseDown)
            .Field("OnMouseMove", &B::OnMouseMove)
            .Field("OnMouseUp", &B::OnMouseUp);
        RegisterClass<B>();
        return true;
    }();
    (void)Done;
}

} // namespace

// Handlers are looked up in this sorted table, and the map chains to TGraphicControl's map for
// messages not listed here.
const TMessageMap& TwwComboButton::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwComboButton::CMButtonPressed>(CM_WWBUTTONPRESSED),
        OnMessage<&TwwComboButton::WMLButtonDblClk>(WM_LBUTTONDBLCLK),
        OnMessage<&TwwComboButton::CMDialogChar>(CM_DIALOGCHAR),
        OnMessage<&TwwComboButton::CMEnabledChanged>(CM_ENABLEDCHANGED),
        OnMessage<&TwwComboButton::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TwwComboButton::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TwwComboButton::CMSysColorChange>(CM_SYSCOLORCHANGE),
        OnMessage<&TwwComboButton::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TwwComboButton::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TGraphicControl::ClassMessageMap};
    return Map;
}

TwwComboButton::TwwComboButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TwwComboButtonGlyph>())
{
    PublishComboButton();
    // Any change of the glyph's bitmap or count repaints the button. The lambda captures this, so
    // the destructor clears it.
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
    SetBounds(0, 0, 23, 22);
    // csCaptureMouse lets a press keep being tracked after the cursor leaves the bounds, which the
    // Drag and Release calls rely on.
    SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
    SetParentFont(true);
    SetColor(clBtnFace);
    SetParentColor(false);
}

TwwComboButton::~TwwComboButton()
{
    // FGlyph is destroyed after this body, so the callback that points back at this button is cut
    // first.
    FGlyph->OnChange = nullptr;
}

void TwwComboButton::SetAllowAllUp(bool Value)
{
    // Only a change the latch reports is sent on to the group, so its other buttons see the new
    // setting.
    if (FLatch.SetAllowAllUp(Value))
        UpdateExclusive();
}

void TwwComboButton::SetGroupIndex(int Value)
{
    if (FLatch.SetGroupIndex(Value))
        UpdateExclusive();
}

void TwwComboButton::SetDown(bool Value)
{
    // The state before the change decides the repaint. Going down from up invalidates, and then
    // the group is told so its other buttons rise. Going up repaints at once.
    const TButtonState Was = FLatch.State();
    if (!FLatch.SetDown(Value))
        return;
    if (Value) {
        if (Was == bsUp)
            Invalidate();
        UpdateExclusive();
    } else {
        Repaint();
    }
}

void TwwComboButton::SetFlat(bool Value)
{
    if (Value != FFlat) {
        FFlat = Value;
        Invalidate();
    }
}

void TwwComboButton::SetGlyph(const TBitmap* Value)
{
    FGlyph->SetGlyph(Value);
    Invalidate();
}

void TwwComboButton::SetNumGlyphs(TNumGlyphs Value)
{
    FGlyph->SetNumGlyphs(Value);
}

void TwwComboButton::SetLayout(TButtonLayout Value)
{
    if (Value != FLayout) {
        FLayout = Value;
        Invalidate();
    }
}

void TwwComboButton::SetMargin(int Value)
{
    if (Value != FMargin && Value >= -1) {
        FMargin = Value;
        Invalidate();
    }
}

void TwwComboButton::SetSpacing(int Value)
{
    if (Value != FSpacing) {
        FSpacing = Value;
        Invalidate();
    }
}

void TwwComboButton::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    // Without csOpaque the parent paints behind the button, so the frame and glyph can be drawn
    // transparently.
    TControlStyle Style = ControlStyle();
    if (Value)
        Style.Exclude(csOpaque);
    else
        Style.Include(csOpaque);
    SetControlStyle(Style);
    Invalidate();
}

void TwwComboButton::Click()
{
    TGraphicControl::Click();
}

void TwwComboButton::WMLButtonDblClk(TMessage& Message)
{
    Inherited(Message);
    if (FLatch.Down())
        DblClick();
}

bool TwwComboButton::RightToLeft() const
{
    return BiDiMode() == bdRightToLeft;
}

void TwwComboButton::ActionChange(TObject* Sender, bool CheckDefaults)
{
    TGraphicControl::ActionChange(Sender, CheckDefaults);
    auto* Action = dynamic_cast<TCustomAction*>(Sender);
    if (Action == nullptr)
        return;
    // With CheckDefaults false, an action with GroupIndex 2 still gives 2 to a button whose
    // GroupIndex is 0, but it leaves a button already in group 1 alone.
    if (CheckDefaults || FLatch.GroupIndex() == 0)
        SetGroupIndex(Action->GroupIndex());
    TCustomActionList* List = Action->ActionList();
    TCustomImageList* Images = List != nullptr ? List->Images() : nullptr;
    // The image is taken only when the button has no glyph of its own and the action's index lies
    // within the list's Count.
    if (Glyph()->Empty() && Images != nullptr && Action->ImageIndex() >= 0 &&
        Action->ImageIndex() < Images->Count()) {
        // The image on fuchsia, at the list's size.
        TBitmap Image;
        Image.SetSize(Images->Width(), Images->Height());
        Image.Canvas()->Brush()->SetColor(clFuchsia);
        Image.Canvas()->FillRect(Rect(0, 0, Images->Width(), Images->Height()));
        Images->Draw(Image.Canvas(), 0, 0, Action->ImageIndex());
        // SetGlyph assigns into the glyph's own bitmap, so this local bitmap can go at the end of
        // the block.
        SetGlyph(&Image);
    }
}

std::unique_ptr<TControlActionLink> TwwComboButton::CreateActionLink()
{
    return std::make_unique<TwwComboButtonActionLink>(this);
}

// The other buttons of the group hear that this one went down (and its AllowAllUp).
void TwwComboButton::UpdateExclusive()
{
    TellGroupDown(this, CM_WWBUTTONPRESSED, FLatch.GroupIndex());
}

void TwwComboButton::CMButtonPressed(TMessage& Message)
{
    // Broadcasts for other group indexes are ignored, and so is this button's own broadcast, since
    // it reaches the sender too.
    auto* Sender = reinterpret_cast<TwwComboButton*>(Message.LParam);
    if (Message.WParam != static_cast<WPARAM>(FLatch.GroupIndex()) || Sender == nullptr ||
        Sender == this)
        return;
    GroupButtonPressed(Sender);
}

void TwwComboButton::GroupButtonPressed(TwwComboButton* Sender)
{
    // The latch is given the sender's Down. On a reported change, a linked custom action is
    // unchecked and the button repaints. AllowAllUp is copied in every case, so the whole group
    // keeps the sender's setting.
    if (FLatch.OtherWentDown(Sender->Down())) {
        if (auto* Linked = dynamic_cast<TCustomAction*>(Action()))
            Linked->SetChecked(false);
        Invalidate();
    }
    FLatch.SetAllowAllUp(Sender->AllowAllUp());
}

void TwwComboButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // Only the left button of an enabled control starts a press.
    if (Button == mbLeft && Enabled() && FLatch.Press())
        Invalidate();
}

void TwwComboButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    // While a press is held, each move tells the latch whether the cursor is inside. Otherwise,
    // hover is checked only while the button is not yet marked as under the mouse.
    if (FLatch.Dragging()) {
        if (FLatch.Drag(Inside(X, Y)))
            Invalidate();
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
}

void TwwComboButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // Release reports whether a press was in progress. A mouse-up without one changes nothing.
    const TButtonLatch::TRelease Release = FLatch.Release(Inside(X, Y));
    if (!Release.Pressed)
        return;
    // An ungrouped button drops its hover mark here, and UpdateTracking below sets it again if the
    // cursor is still over a flat button.
    if (FLatch.GroupIndex() == 0) {
        FMouseInControl = false;
        if (Release.Clicked)
            Invalidate();
    } else {
        // A grouped button that has just latched down tells its group before it repaints and
        // before Click runs.
        if (Release.DownChanged && FLatch.Down())
            UpdateExclusive();
        Repaint();
    }
    if (Release.Clicked)
        Click();
    UpdateTracking();
}

void TwwComboButton::UpdateTracking()
{
    // Hover applies only to flat, enabled buttons. The handlers are called directly with a built
    // message rather than sent.
    if (!FFlat || !Enabled())
        return;
    TMessage Message{};
    // The control under the cursor is found by FindDragTarget, so another control covering this
    // one counts as leaving.
    if (FindDragTarget(GetCursorPos(), true) == this) {
        Message.Msg = CM_MOUSEENTER;
        CMMouseEnter(Message);
    } else {
        Message.Msg = CM_MOUSELEAVE;
        CMMouseLeave(Message);
    }
}

void TwwComboButton::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (ComponentState().Contains(csDesigning))
        return;
    // Hover is not shown for automatic drag mode, or while any control holds the mouse capture.
    if (FFlat && !FMouseInControl && Enabled() && DragMode() != dmAutomatic &&
        GetCaptureControl() == nullptr) {
        FMouseInControl = true;
        Repaint();
    }
}

void TwwComboButton::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    // Hover stays set while a press is being dragged, so the face does not flicker while the mouse
    // is held.
    if (FFlat && FMouseInControl && Enabled() && !FLatch.Dragging()) {
        FMouseInControl = false;
        Invalidate();
    }
}

void TwwComboButton::NormaliseState()
{
    // A disabled button stops any press that is being dragged before the latch normalises its
    // state.
    if (!Enabled())
        FLatch.StopDragging();
    FLatch.Normalise(Enabled());
}

TRect TwwComboButton::DrawGlyphAndCaption(TCanvas* Canvas, const TRect& Client)
{
    Canvas->SetFont(Font());
    const TButtonState Face = FLatch.State();
    // The face is shifted by the state's pressed offset. bsExclusive is always drawn transparent,
    // whatever FTransparent says.
    return FGlyph->Draw(Canvas, Client, PressedOffset(Face), Caption(), FLayout, FMargin, FSpacing,
                        Face, FTransparent || Face == bsExclusive, RightToLeft());
}

void TwwComboButton::PaintButton()
{
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    // The frame painter gets a snapshot of state, style and colour. The frame is drawn first so
    // that glyph and caption lie on top of it.
    TwwComboButtonLook Look;
    Look.State = FLatch.State();
    Look.Flat = FFlat;
    Look.MouseInside = FMouseInControl;
    Look.Designing = ComponentState().Contains(csDesigning);
    Look.Transparent = FTransparent;
    Look.Color = Color();
    DrawComboButtonFrame(C, R, Look);
    DrawGlyphAndCaption(C, R);
}

void TwwComboButton::Paint()
{
    // Normalising first means a button that was disabled since its last paint is drawn in the
    // disabled state.
    NormaliseState();
    PaintButton();
}

void TwwComboButton::CMDialogChar(TMessage& Message)
{
    // The key counts only as the caption's accelerator on an enabled, visible button whose parent
    // is showing. Result 1 marks it handled, and other keys go on to the inherited handler.
    if (IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && Enabled() && Visible() &&
        Parent() != nullptr && Parent()->Showing()) {
        Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TwwComboButton::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    // The picture for the new state, up or disabled, is built ahead of the repaint, and hover is
    // recomputed because a disabled button cannot show hover.
    FGlyph->CreateButtonGlyph(Enabled() ? bsUp : bsDisabled);
    UpdateTracking();
    Repaint();
}

void TwwComboButton::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TwwComboButton::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TwwComboButton::CMSysColorChange(TMessage& Message)
{
    Inherited(Message);
    // Built pictures bake in the button-face, highlight and shadow colours, so they are dropped
    // and the current state's picture is rebuilt.
    FGlyph->ReleaseImages();
    FGlyph->CreateButtonGlyph(FLatch.State());
}

TwwComboButtonActionLink::TwwComboButtonActionLink(TwwComboButton* AClient)
    : TControlActionLink(AClient)
{
}

TwwComboButton* TwwComboButtonActionLink::Button() const
{
    // FClient is the button given to the constructor, and CreateActionLink always passes this.
    return static_cast<TwwComboButton*>(FClient);
}

bool TwwComboButtonActionLink::IsCheckedLinked() const
{
    const TCustomAction* Linked = CustomAction();
    // The action's Checked is tied to Down only for a grouped button that allows all up and whose
    // Down already equals Checked. For example, GroupIndex 1, AllowAllUp true, Down false and
    // Checked false give true.
    return TControlActionLink::IsCheckedLinked() && Linked != nullptr &&
           Button()->GroupIndex() != 0 && Button()->AllowAllUp() &&
           Button()->Down() == Linked->Checked();
}

// The action asks IsCheckedLinked before it changes and calls only the links that said yes.
void TwwComboButtonActionLink::SetChecked(bool Value)
{
    // This goes through SetDown, so a down change also repaints and tells the group.
    Button()->SetDown(Value);
}
