/*
 * Runs a windowless push button whose pressed, down and group state lives in a TButtonLatch. The
 * mouse handlers pass presses, drags and releases to the latch and repaint when it reports a
 * change. Paint reads the latch's state to choose the frame, the checkered face and the glyph
 * offset. Going down is announced as CM_BUTTONPRESSED through TellGroupDown with the group index
 * and this button. CMButtonPressed reads them back as WParam and LParam, lets the latch react to
 * the sender's Down and copies its AllowAllUp. The owned glyph bitmap repaints the button on each
 * change until the destructor unhooks it.
 */
#include "platform/stdctrls/speedbutton.h"

#include "platform/forms/wincontrol.h"

#include <algorithm>

const TMessageMap& TSpeedButton::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TSpeedButton::CMButtonPressed>(CM_BUTTONPRESSED),
        OnMessage<&TSpeedButton::CMDialogChar>(CM_DIALOGCHAR),
        OnMessage<&TSpeedButton::CMEnabledChanged>(CM_ENABLEDCHANGED),
        OnMessage<&TSpeedButton::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TSpeedButton::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TSpeedButton::CMTextChanged>(CM_TEXTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TGraphicControl::ClassMessageMap};
    return Map;
}

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>())
{
    SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
    SetColor(clBtnFace);
    SetParentColor(false);
    SetBounds(0, 0, 23, 22);
    // The handler holds this, so the destructor clears it before the bitmap goes.
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton()
{
    FGlyph->OnChange = nullptr;
}

void TSpeedButton::SetAllowAllUp(bool Value)
{
    // The latch reports whether the value changed; only then does the group hear of it.
    if (FLatch.SetAllowAllUp(Value))
        UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value)
{
    if (FLatch.SetGroupIndex(Value))
        UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value)
{
    // No change means no repaint. Only going down reaches the group; going up stays local.
    if (!FLatch.SetDown(Value))
        return;
    Invalidate();
    if (Value)
        UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value)
{
    if (Value != FFlat) {
        FFlat = Value;
        Invalidate();
    }
}

void TSpeedButton::SetGlyph(const TBitmap* Value)
{
    FGlyph->Assign(Value);
    // The count comes from a strip of square images: 64 wide and 16 high gives 4. Widths that are
    // no multiple of the height, or counts above 4, keep the old NumGlyphs.
    if (!FGlyph->Empty() && FGlyph->Height() > 0 && FGlyph->Width() % FGlyph->Height() == 0) {
        const int Count = FGlyph->Width() / FGlyph->Height();
        if (Count >= 1 && Count <= 4)
            FNumGlyphs = Count;
    }
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs Value)
{
    Value = std::clamp(Value, 1, 4);
    if (Value != FNumGlyphs) {
        FNumGlyphs = Value;
        Invalidate();
    }
}

void TSpeedButton::SetLayout(TButtonLayout Value)
{
    if (Value != FLayout) {
        FLayout = Value;
        Invalidate();
    }
}

void TSpeedButton::SetMargin(int Value)
{
    // -1 is accepted; lower values are dropped silently.
    if (Value != FMargin && Value >= -1) {
        FMargin = Value;
        Invalidate();
    }
}

void TSpeedButton::SetSpacing(int Value)
{
    if (Value != FSpacing && Value >= -1) {
        FSpacing = Value;
        Invalidate();
    }
}

void TSpeedButton::Click()
{
    TGraphicControl::Click();
}

// The other buttons of the group hear that this one went down (and its AllowAllUp).
void TSpeedButton::UpdateExclusive()
{
    TellGroupDown(this, CM_BUTTONPRESSED, FLatch.GroupIndex());
}

void TSpeedButton::CMButtonPressed(TMessage& Message)
{
    auto* Sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
    // Messages for another group, this button's own notice and a null sender are ignored.
    if (Message.WParam != static_cast<WPARAM>(FLatch.GroupIndex()) || Sender == this ||
        Sender == nullptr)
        return;
    // The latch decides whether this button rises. AllowAllUp is copied from the sender so the
    // whole group shares one setting.
    if (FLatch.OtherWentDown(Sender->Down()))
        Invalidate();
    FLatch.SetAllowAllUp(Sender->AllowAllUp());
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // Only an enabled left press reaches the latch.
    if (Button == mbLeft && Enabled() && FLatch.Press())
        Invalidate();
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    // The latch learns whether the pointer is over the button; a repaint follows only when it
    // reports a change.
    if (FLatch.Drag(InsideButton(X, Y, Width(), Height())))
        Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    const TButtonLatch::TRelease Release = FLatch.Release(InsideButton(X, Y, Width(), Height()));
    // No press was in progress, so there is nothing to repaint or report.
    if (!Release.Pressed)
        return;
    Invalidate();
    // The group is told before Click, so Click runs with the other buttons already up.
    if (Release.DownChanged && FLatch.Down())
        UpdateExclusive();
    if (Release.Clicked)
        Click();
}

void TSpeedButton::Paint()
{
    TCanvas* C = Canvas();
    // The latch is normalised against Enabled before its state is read for drawing.
    FLatch.Normalise(Enabled());
    const TButtonState Shown = FLatch.State();
    TRect R = ClientRect();
    C->Brush()->SetColor(Color());
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(R);
    // Down and exclusive both draw sunken and shift the glyph by one pixel each way.
    const bool Pressed = Shown == bsDown || Shown == bsExclusive;
    if (FFlat) {
        if (Pressed || (FMouseInControl && Shown != bsDisabled)) {
            TRect Edge = R;
            C->DrawEdge(Edge, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
    } else {
        C->DrawFrameControl(R, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed ? DFCS_PUSHED : 0u));
    }
    // A button that stays down shows a checkered face.
    if (Shown == bsExclusive && !(FFlat && FMouseInControl)) {
        TRect Face = R;
        InflateRect(Face, -2, -2);
        const TColor Light = ColorToRGB(clBtnHighlight);
        // Every other pixel is lit, shifted by one on each row: with Left 2, row 2 starts at x 2
        // and row 3 at x 3. A hovered flat button skips this.
        for (int Y = Face.Top; Y < Face.Bottom; ++Y)
            for (int X = Face.Left + (Y + Face.Left) % 2; X < Face.Right; X += 2)
                C->SetPixels(X, Y, Light);
    }
    C->SetFont(Font());
    TRect Content = R;
    InflateRect(Content, -1, -1);
    DrawButtonGlyph(C, Content, Pressed ? TPoint{1, 1} : TPoint{0, 0}, Caption(), FLayout, FMargin,
                    FSpacing, FGlyph.get(), FNumGlyphs, Shown);
}

void TSpeedButton::CMDialogChar(TMessage& Message)
{
    // An accelerator fires only for an enabled, visible button on a showing parent. Result 1 marks
    // the character as used; otherwise the inherited handling sees it.
    if (IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && Enabled() && Visible() &&
        Parent() != nullptr && Parent()->Showing()) {
        Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TSpeedButton::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TSpeedButton::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    // Hover counts only on an enabled button; only flat buttons change their look, so only they
    // repaint.
    if (!FMouseInControl && Enabled()) {
        FMouseInControl = true;
        if (FFlat)
            Invalidate();
    }
}

void TSpeedButton::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    // Leaving clears hover even if the button was disabled in the meantime.
    if (FMouseInControl) {
        FMouseInControl = false;
        if (FFlat)
            Invalidate();
    }
}

void TSpeedButton::CMTextChanged(TMessage&)
{
    // A caption change repaints and is not passed on.
    Invalidate();
}
