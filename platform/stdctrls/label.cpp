/*
 * A label drawn on its parent's canvas. Paint fills the background unless Transparent is set, then
 * draws the caption through DoDrawText; for centre or bottom layout it first measures the text to
 * find the vertical offset. With AutoSize on and the component not loading, AdjustBounds measures
 * on a temporary canvas and resizes the control. Setters that change the text's extent call
 * AdjustBounds, while those that change only its look just invalidate. CM_DIALOGCHAR moves the
 * focus to FocusControl when the caption's accelerator is pressed.
 */
#include "platform/stdctrls/label.h"

const TMessageMap& TCustomLabel::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomLabel::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TCustomLabel::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TCustomLabel::CMDialogChar>(CM_DIALOGCHAR),
    });
    static constexpr TMessageMap Map{Handlers, &TGraphicControl::ClassMessageMap};
    return Map;
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    SetColor(clBtnFace);
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel()
{
    SetFocusControl(nullptr);
}

void TCustomLabel::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value)
{
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    if (Value == FShowAccelChar)
        return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value)
{
    if (Value == FFocusControl)
        return;
    FFocusControl = Value;
}

std::string TCustomLabel::GetLabelText() const
{
    return Caption();
}

TCanvas* TCustomLabel::DrawCanvas() const
{
    // While AdjustBounds holds FMeasure, text is measured on it instead of the control's canvas.
    return FMeasure != nullptr ? FMeasure.get() : Canvas();
}

void TCustomLabel::DoDrawText(TRect& Rect, unsigned Flags)
{
    std::string Text = GetLabelText();
    // An empty text (or a lone "&") still measures one line high.
    if ((Flags & DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == "&")))
        Text += ' ';
    if (!FShowAccelChar)
        Flags |= DT_NOPREFIX;
    TCanvas* C = DrawCanvas();
    C->SetFont(Font());
    // Disabled text is drawn twice: a highlight copy one pixel down and right, then the shadow
    // copy in the original place.
    if (Enabled() || (Flags & DT_CALCRECT)) {
        C->DrawText(Text, Rect, Flags);
        return;
    }
    OffsetRect(Rect, 1, 1);
    C->Font()->SetColor(clBtnHighlight);
    C->DrawText(Text, Rect, Flags);
    OffsetRect(Rect, -1, -1);
    C->Font()->SetColor(clBtnShadow);
    C->DrawText(Text, Rect, Flags);
}

void TCustomLabel::Paint()
{
    TCanvas* C = Canvas();
    if (!FTransparent) {
        C->Brush()->SetColor(Color());
        C->Brush()->SetStyle(bsSolid);
        C->FillRect(ClientRect());
    }
    C->Brush()->SetStyle(bsClear);
    TRect R = ClientRect();
    const unsigned Align = FAlignment == taRightJustify ? DT_RIGHT
                           : FAlignment == taCenter     ? DT_CENTER
                                                        : DT_LEFT;
    const unsigned Style = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u) | Align;
    if (FLayout != tlTop) {
        TRect Calc = R;
        DoDrawText(Calc, Style | DT_CALCRECT);
        // Bottom layout moves the text by all of the spare height and centre layout by half of it:
        // text 15 high in a 40-high label moves down 25 or 12.
        const int Spare = Height() - Calc.Bottom;
        OffsetRect(R, 0, FLayout == tlBottom ? Spare : Spare / 2);
    }
    DoDrawText(R, Style);
}

void TCustomLabel::AdjustBounds()
{
    if (!FAutoSize || ComponentState().Contains(csLoading))
        return;
    FMeasure = std::make_unique<TCanvas>();
    TRect R = ClientRect();
    try {
        DoDrawText(R, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0u));
    } catch (...) {
        // The measuring canvas is dropped on failure too, so later painting does not draw on it.
        FMeasure.reset();
        throw;
    }
    FMeasure.reset();
    int X = Left();
    if (FAlignment == taRightJustify)
        X += Width() - R.Right;
    SetBounds(X, Top(), R.Right, R.Bottom);
}

void TCustomLabel::CMTextChanged(TMessage&)
{
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message)
{
    // The accelerator works only while the label is enabled, shows accelerators, and has a
    // focusable target.
    if (FFocusControl != nullptr && Enabled() && FShowAccelChar &&
        IsAccel(static_cast<unsigned>(Message.WParam), GetLabelText()) &&
        FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}
