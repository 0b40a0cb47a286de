/*
 * Implements a windowless speed button. Property setters and mouse handlers only change fields and
 * call Invalidate. Paint asks Layout for a TwwSpeedButtonLayout built from the current fields and
 * draws the face, the image and the caption from it. Pressed state comes from FMouseHeld and
 * FMouseInside, which the mouse handlers keep up to date. FHot is kept by the mouse enter and
 * leave messages. Publishing the properties happens once, on the first construction.
 */
#include "dataaware/dialogs/wwspeedbutton.h"

#include "dataaware/base/wwcommon_classes.h"
#include "platform/forms/actnlist.h"
#include "platform/gfx/textlayout.h"
#include "platform/rtl/action.h"
#include "platform/rtl/properties.h"

const TMessageMap& TwwSpeedButton::ClassMessageMap()
{
    // Only mouse enter and leave are handled here; every other message falls back to
    // TGraphicControl's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwSpeedButton::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TwwSpeedButton::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TGraphicControl::ClassMessageMap};
    return Map;
}

void PublishWwSpeedButton()
{
    // The static initialiser runs the lambda once, so later constructions neither republish nor
    // register the class again.
    static const bool Done = [] {
        TPublished<TwwSpeedButton>()
            .Property("Action", &TwwSpeedButton::Action, &TwwSpeedButton::SetAction)
            .Property("Caption", &TwwSpeedButton::Caption, &TwwSpeedButton::SetCaption, "TCaption")
            .Property("ImageIndex", &TwwSpeedButton::ImageIndex, &TwwSpeedButton::SetImageIndex)
            .Default(-1)
            .Property("Margin", &TwwSpeedButton::Margin, &TwwSpeedButton::SetMargin)
            .Default(-1)
            .Property("NumGlyphs", &TwwSpeedButton::NumGlyphs, &TwwSpeedButton::SetNumGlyphs)
            .Default(1)
            .Property("ShowText", &TwwSpeedButton::ShowText, &TwwSpeedButton::SetShowText)
            .Default(false)
            .Property("Spacing", &TwwSpeedButton::Spacing, &TwwSpeedButton::SetSpacing)
            .Default(4)
            // False is what a new button has, so that is what need not be written.
            .Property("Transparent", &TwwSpeedButton::Transparent, &TwwSpeedButton::SetTransparent)
            .Default(false)
            .Property("DisabledTextColors", &TwwSpeedButton::DisabledTextColors,
                      &TwwSpeedButton::SetDisabledTextColors)
            .Field("OnClick", &TwwSpeedButton::OnClick)
            .Field("OnMouseDown", &TwwSpeedButton::OnMouseDown)
            .Field("OnMouseUp", &TwwSpeedButton::OnMouseUp)
            .Field("OnMouseMove", &TwwSpeedButton::OnMouseMove);
        RegisterClass<TwwSpeedButton>();
        return true;
    }();
    (void)Done;
}

TwwSpeedButton::TwwSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FDisabledTextColors(std::make_unique<TwwDisabledTextColors>())
{
    // The publishing function is called from every constructor, but its body runs only on the
    // first call.
    PublishWwSpeedButton();
    TControlStyle Style = ControlStyle();
    // With double clicks excluded, WndProc turns the second click of a double click into an
    // ordinary press.
    Style.Exclude(csDoubleClicks);
    SetControlStyle(Style);
    SetBounds(0, 0, 25, 25);
    // Drawn on its parent, it takes the parent's colour.
    SetParentColor(true);
    // Any change to the disabled text colours repaints the button.
    FDisabledTextColors->OnChange = [this](TObject*) { Invalidate(); };
}

TwwSpeedButton::~TwwSpeedButton()
{
    // The handler captures this, so it is cleared before the button is destroyed and a later
    // colour change cannot reach Invalidate on it.
    FDisabledTextColors->OnChange = nullptr;
}

int TwwSpeedButton::ImageIndex() const
{
    return FImageIndex;
}

void TwwSpeedButton::SetImageIndex(int Value)
{
    // These setters repaint only when the value actually changes.
    if (Value != FImageIndex) {
        FImageIndex = Value;
        Invalidate();
    }
}

void TwwSpeedButton::SetMargin(int Value)
{
    if (Value != FMargin) {
        FMargin = Value;
        Invalidate();
    }
}

void TwwSpeedButton::SetNumGlyphs(int Value)
{
    if (Value != FNumGlyphs) {
        FNumGlyphs = Value;
        Invalidate();
    }
}

void TwwSpeedButton::SetShowText(bool Value)
{
    if (Value != FShowText) {
        FShowText = Value;
        Invalidate();
    }
}

void TwwSpeedButton::SetSpacing(int Value)
{
    if (Value != FSpacing) {
        FSpacing = Value;
        Invalidate();
    }
}

void TwwSpeedButton::SetTransparent(bool Value)
{
    // Unlike the other setters, this one restyles and repaints even when the value is unchanged.
    FTransparent = Value;
    TControlStyle Style = ControlStyle();
    if (Value)
        Style.Exclude(csOpaque);
    else
        Style.Include(csOpaque);
    SetControlStyle(Style);
    Invalidate();
}

void TwwSpeedButton::SetDisabledTextColors(const TwwDisabledTextColors* Value)
{
    // Assign copies the values into the button's own object; the button keeps ownership of its
    // instance.
    FDisabledTextColors->Assign(Value);
}

void TwwSpeedButton::SetFlat(bool Value)
{
    if (Value != FFlat) {
        FFlat = Value;
        Invalidate();
    }
}

void TwwSpeedButton::SetImages(TCustomImageList* Value)
{
    if (Value != FImages.Get()) {
        FImages = Value;
        Invalidate();
    }
}

void TwwSpeedButton::Click()
{
    TGraphicControl::Click();
}

void TwwSpeedButton::WndProc(TMessage& Message)
{
    // The message number is rewritten before the base class sees it, so the base handles a double
    // click as a button-down.
    if (!ControlStyle().Contains(csDoubleClicks) && Message.Msg == WM_LBUTTONDBLCLK)
        Message.Msg = WM_LBUTTONDOWN;
    TGraphicControl::WndProc(Message);
}

void TwwSpeedButton::ActionChange(TObject* Sender, bool CheckDefaults)
{
    TGraphicControl::ActionChange(Sender, CheckDefaults);
    auto* Action = dynamic_cast<TCustomAction*>(Sender);
    // The action's image is taken only when its action list uses this button's image list. For
    // example, an action index of 5 with 3 images in the list is ignored by the range check below.
    if (Action == nullptr || Action->ActionList() == nullptr || FImages.Get() == nullptr ||
        Action->ActionList()->Images() != FImages.Get())
        return;
    if (Action->ImageIndex() >= 0 && Action->ImageIndex() < FImages->Count())
        SetImageIndex(Action->ImageIndex());
}

// Collects the current state into a TwwSpeedButtonState and leaves all placement to
// LayOutSpeedButton.
TwwSpeedButtonLayout TwwSpeedButton::Layout()
{
    TwwSpeedButtonState S;
    S.Client = ClientRect();
    S.Flat = FFlat;
    S.Enabled = Enabled();
    S.Pressed = Pressed();
    S.Hot = FHot;
    S.Designing = ComponentState().Contains(csDesigning);
    S.ImageIndex = FImageIndex;
    S.NumGlyphs = FNumGlyphs;
    S.Margin = FMargin;
    S.Spacing = FSpacing;
    if (FImages.Get() != nullptr) {
        S.HasImages = true;
        S.ImageWidth = FImages->Width();
        S.ImageHeight = FImages->Height();
    }
    const std::string Shown = Caption();
    S.ShowCaption = FShowText && !Shown.empty();
    if (S.ShowCaption) {
        // The font is set before measuring so the sizes match the font Paint will draw with.
        Canvas()->SetFont(Font());
        S.TextWidth = Canvas()->TextWidth(Shown);
        S.TextHeight = Canvas()->TextHeight(Shown);
    }
    return LayOutSpeedButton(S);
}

void TwwSpeedButton::Paint()
{
    const TwwSpeedButtonLayout L = Layout();
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    // When the button is painted elsewhere, the face is skipped, but the image and caption are
    // still drawn.
    if (!wwcommon::IsPaintedElsewhere(this)) {
        switch (L.Face) {
        case TwwSpeedButtonFace::None:
            break;
        case TwwSpeedButtonFace::RaisedEdge:
            C->DrawEdge(R, BDR_RAISEDINNER, BF_RECT);
            break;
        case TwwSpeedButtonFace::SunkenEdge:
            C->DrawEdge(R, BDR_SUNKENOUTER, BF_RECT);
            break;
        case TwwSpeedButtonFace::PushFrame:
            C->DrawFrameControl(R, DFC_BUTTON, DFCS_BUTTONPUSH);
            break;
        case TwwSpeedButtonFace::PushedFrame:
            C->DrawFrameControl(R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
            break;
        }
    }
    // A clear brush keeps the caption from painting a background over the face.
    C->Brush()->SetStyle(bsClear);
    // Layout sets Image to -1 whenever there are no images or no image index.
    if (L.Image != -1 && FImages.Get() != nullptr)
        FImages->Draw(C, L.ImageAt.X, L.ImageAt.Y, L.Image);
    const std::string Shown = Caption();
    if (!FShowText || Shown.empty())
        return;
    C->SetFont(Font());
    const unsigned Flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    TRect T = L.TextRect;
    // When disabled, the caption is drawn twice: first in the highlight colour one pixel down and
    // right, then in the shade colour in its true place.
    if (L.Embossed) {
        TRect Light{T.Left + 1, T.Top + 1, T.Right + 1, T.Bottom + 1};
        C->Font()->SetColor(FDisabledTextColors->HighlightColor());
        C->DrawText(Shown, Light, Flags);
        C->Font()->SetColor(FDisabledTextColors->ShadeColor());
    }
    C->DrawText(Shown, T, Flags);
}

void TwwSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // Only a left press on an enabled button starts holding; any other press still repaints.
    if (Button == mbLeft && Enabled()) {
        FMouseHeld = true;
        FMouseInside = true;
    }
    Invalidate();
}

void TwwSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FMouseHeld)
        return;
    const bool Inside = PtInRect(ClientRect(), TPoint{X, Y});
    // Acting only on a change means HeldMouseCrossed fires once per crossing, not on every move.
    if (Inside != FMouseInside) {
        FMouseInside = Inside;
        Invalidate();
        HeldMouseCrossed(Inside);
    }
}

void TwwSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Holding ends before the base handles the release, so Pressed() is already false by then.
    if (Button == mbLeft)
        FMouseHeld = false;
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    Invalidate();
}

void TwwSpeedButton::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    // FHot changes the chosen image and, on a flat button, the face.
    FHot = true;
    Invalidate();
}

void TwwSpeedButton::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    FHot = false;
    Invalidate();
}
