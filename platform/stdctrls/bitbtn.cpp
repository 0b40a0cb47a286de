/*
 * Gives each button kind its caption and modal result, and draws its stock glyph: an 18 by 18
 * picture with an embossed disabled copy beside it. TBitBtn creates its window owner-drawn.
 * CN_DRAWITEM then brings DrawItem, which paints the frame and passes the glyph and caption to
 * DrawButtonGlyph. Kind is worked out again on each read: it compares Default, Cancel, ModalResult
 * and whether the glyph was replaced with what SetKind set.
 */
#include "platform/stdctrls/bitbtn.h"

#include "platform/ui/application.h"

#include <algorithm>

namespace {

struct TKindInfo {
    const char* Caption;
    TModalResult Result;
};

// bkHelp and bkClose get mrNone because Click acts for them. bkCustom gets an empty caption.
TKindInfo KindInfo(TBitBtnKind Kind)
{
    switch (Kind) {
    case bkOK:
        return {"OK", mrOk};
    case bkCancel:
        return {"Cancel", mrCancel};
    case bkHelp:
        return {"&Help", mrNone};
    case bkYes:
        return {"&Yes", mrYes};
    case bkNo:
        return {"&No", mrNo};
    case bkClose:
        return {"&Close", mrNone};
    case bkAbort:
        return {"Abort", mrAbort};
    case bkRetry:
        return {"&Retry", mrRetry};
    case bkIgnore:
        return {"&Ignore", mrIgnore};
    case bkAll:
        return {"&All", mrAll};
    case bkCustom:
        break;
    }
    return {"", mrNone};
}

// Three strokes, one pixel apart, make a check mark three pixels thick.
void Tick(TCanvas* C, int X, int Y, TColor Colour)
{
    C->Pen()->SetColor(Colour);
    for (int I = 0; I < 3; ++I) {
        C->MoveTo(X, Y + 5 + I);
        C->LineTo(X + 4, Y + 9 + I);
        C->LineTo(X + 12, Y + 1 + I);
    }
}

// Two passes, shifted one pixel sideways, thicken both diagonals.
void Cross(TCanvas* C, int X, int Y, int Size, TColor Colour)
{
    C->Pen()->SetColor(Colour);
    for (int I = 0; I < 2; ++I) {
        C->MoveTo(X + I, Y);
        C->LineTo(X + Size + I, Y + Size);
        C->MoveTo(X + Size - 1 + I, Y);
        C->LineTo(X - 1 + I, Y + Size);
    }
}

} // namespace

std::string BitBtnCaption(TBitBtnKind Kind)
{
    return KindInfo(Kind).Caption;
}

void MakeBitBtnGlyph(TBitBtnKind Kind, TBitmap& Glyph)
{
    // Custom kinds get an empty bitmap and no disabled copy.
    if (Kind == bkCustom) {
        Glyph.SetSize(0, 0);
        return;
    }
    Glyph.SetPixelFormat(pf24bit);
    Glyph.SetSize(36, 18);
    TCanvas* C = Glyph.Canvas();
    // The whole 36 by 18 picture is filled first, so both halves start from the same background.
    C->Brush()->SetColor(clOlive);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(Rect(0, 0, 36, 18));
    C->Pen()->SetWidth(1);
    switch (Kind) {
    case bkOK:
    case bkYes:
        Tick(C, 2, 3, clGreen);
        break;
    case bkAll:
        // Two offset ticks stand for "all".
        Tick(C, 1, 1, clGreen);
        Tick(C, 4, 6, clGreen);
        break;
    case bkCancel:
        Cross(C, 3, 3, 12, clMaroon);
        break;
    case bkNo:
        C->Pen()->SetColor(clRed);
        C->Pen()->SetWidth(2);
        C->Brush()->SetStyle(bsClear);
        C->Ellipse(3, 3, 16, 16);
        C->MoveTo(5, 13);
        C->LineTo(14, 5);
        break;
    case bkAbort:
        C->Pen()->SetColor(clMaroon);
        C->Brush()->SetColor(clRed);
        C->Ellipse(1, 1, 17, 17);
        Cross(C, 5, 5, 8, clWhite);
        break;
    case bkHelp:
        C->Pen()->SetColor(clNavy);
        C->Pen()->SetWidth(2);
        C->Polyline({{5, 5}, {7, 3}, {11, 3}, {13, 5}, {13, 7}, {9, 10}, {9, 12}});
        C->Pen()->SetWidth(1);
        C->Brush()->SetColor(clNavy);
        C->FillRect(Rect(8, 14, 11, 17));
        break;
    case bkClose:
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(clTeal);
        C->Rectangle(4, 1, 14, 17);
        C->Brush()->SetColor(clYellow);
        C->FillRect(Rect(10, 8, 12, 10));
        break;
    case bkRetry:
        C->Pen()->SetColor(clGreen);
        C->Pen()->SetWidth(2);
        // Three quarters of a circle, from the top round to the right, ending in a head.
        C->Arc(3, 3, 15, 15, 9, 3, 15, 9);
        C->Pen()->SetWidth(1);
        C->Brush()->SetColor(clGreen);
        C->Polygon({{12, 10}, {17, 10}, {14, 6}});
        break;
    case bkIgnore:
        C->Pen()->SetColor(clNavy);
        C->Pen()->SetWidth(2);
        C->MoveTo(2, 12);
        C->LineTo(14, 12);
        C->Pen()->SetWidth(1);
        C->Brush()->SetColor(clNavy);
        C->Polygon({{12, 8}, {16, 12}, {12, 16}});
        C->Ellipse(3, 3, 8, 8);
        break;
    case bkCustom:
        break;
    }
    // The second picture is the disabled one, embossed from the first.
    DrawButtonGlyph(C, Rect(18, 0, 36, 18), TPoint{0, 0}, "", blGlyphLeft, 0, 0, &Glyph, 1,
                    bsDisabled);
}

const TMessageMap& TBitBtn::ClassMessageMap()
{
    // The handlers are sorted at compile time. Messages not listed here go on to TButton's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TBitBtn::CNDrawItem>(CN_DRAWITEM),
        OnMessage<&TBitBtn::CMEnabledChanged>(CM_ENABLEDCHANGED),
        OnMessage<&TBitBtn::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TBitBtn::CMTextChanged>(CM_TEXTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TButton::ClassMessageMap};
    return Map;
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>())
{
    // Any change to the bitmap marks the glyph as the user's, and then Kind reports bkCustom.
    FGlyph->OnChange = [this](TObject*) {
        FModifiedGlyph = true;
        Invalidate();
    };
}

TBitBtn::~TBitBtn()
{
    FGlyph->OnChange = nullptr;
}

void TBitBtn::SetGlyph(const TBitmap* Value)
{
    FGlyph->Assign(Value);
    // An assigned glyph counts as modified even if it matches the stock one.
    FModifiedGlyph = true;
    // A picture of several glyphs side by side tells their number by its shape.
    if (!FGlyph->Empty() && FGlyph->Height() > 0 && FGlyph->Width() % FGlyph->Height() == 0) {
        const int Count = FGlyph->Width() / FGlyph->Height();
        if (Count >= 1 && Count <= 4)
            FNumGlyphs = Count;
    }
    Invalidate();
}

void TBitBtn::SetNumGlyphs(TNumGlyphs Value)
{
    // Out-of-range values are clamped: 0 becomes 1, and 7 becomes 4.
    Value = std::clamp(Value, 1, 4);
    if (Value != FNumGlyphs) {
        FNumGlyphs = Value;
        Invalidate();
    }
}

TBitBtnKind TBitBtn::Kind() const
{
    if (FKind == bkCustom)
        return bkCustom;
    const bool WantsDefault = FKind == bkOK || FKind == bkYes;
    const bool WantsCancel = FKind == bkCancel || FKind == bkNo;
    // Example: after SetKind(bkOK), SetDefault(false) makes this return bkCustom, while FKind
    // stays bkOK.
    if (WantsDefault != Default() || WantsCancel != Cancel() ||
        ModalResult() != KindInfo(FKind).Result || FModifiedGlyph)
        return bkCustom;
    return FKind;
}

void TBitBtn::SetKind(TBitBtnKind Value)
{
    // bkCustom is only recorded. The current caption, glyph and flags stay as they are.
    FKind = Value;
    if (Value == bkCustom)
        return;
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
    SetModalResult(KindInfo(Value).Result);
    SetCaption(KindInfo(Value).Caption);
    MakeBitBtnGlyph(Value, *FGlyph);
    FNumGlyphs = Value == bkCustom ? 1 : 2;
    // This is reset after the glyph is redrawn, because drawing it can fire OnChange, which sets
    // the flag.
    FModifiedGlyph = false;
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value)
{
    if (Value != FLayout) {
        FLayout = Value;
        Invalidate();
    }
}

void TBitBtn::SetMargin(int Value)
{
    // Values below -1 are ignored.
    if (Value != FMargin && Value >= -1) {
        FMargin = Value;
        Invalidate();
    }
}

void TBitBtn::SetSpacing(int Value)
{
    if (Value != FSpacing && Value >= -1) {
        FSpacing = Value;
        Invalidate();
    }
}

void TBitBtn::Click()
{
    switch (FKind) {
    case bkClose:
        // A Close button with no parent form acts as a plain button.
        if (TCustomForm* Form = GetParentForm(this)) {
            Form->Close();
            return;
        }
        break;
    case bkHelp:
        if (Application != nullptr) {
            int Context = 0;
            // Walks up through the parents to the first nonzero HelpContext. If none is found, it
            // stays 0.
            for (const TControl* C = this; C != nullptr && Context == 0; C = C->Parent())
                Context = C->HelpContext();
            Application->HelpContext(Context);
            return;
        }
        break;
    default:
        break;
    }
    TButton::Click();
}

void TBitBtn::CreateParams(TCreateParams& Params)
{
    TButton::CreateParams(Params);
    // The button-type bits are replaced with owner-draw, so Windows leaves all painting to
    // DrawItem.
    Params.Style = (Params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
    // Records whether the button was the default one when its window was made.
    FIsFocused = Active();
}

// The window stays owner-drawn: the default frame is the button's own drawing.
void TBitBtn::SetButtonStyle(bool ADefault)
{
    if (ADefault != FIsFocused) {
        FIsFocused = ADefault;
        Invalidate();
    }
}

void TBitBtn::CNDrawItem(TMessage& Message)
{
    // LParam carries the draw-item record. A Result of 1 reports the message as handled.
    DrawItem(*reinterpret_cast<const TDrawItemStruct*>(Message.LParam));
    Message.Result = 1;
}

void TBitBtn::DrawItem(const TDrawItemStruct& Item)
{
    TCanvas* C = Item.hDC;
    TRect R = Item.rcItem;
    const bool IsDown = Item.itemState & ODS_SELECTED;
    const bool HasFocus = Item.itemState & ODS_FOCUS;
    // Pen, brush and font changes below are undone by RestoreDC(-1).
    C->SaveDC();
    C->Brush()->SetColor(clBtnFace);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(R);
    // A default or focused button gets an outer dark border, and R shrinks by 1 so the push frame
    // sits inside it.
    if (FIsFocused || HasFocus) {
        C->Brush()->SetColor(clWindowFrame);
        C->FrameRect(R);
        InflateRect(R, -1, -1);
    }
    if (IsDown) {
        C->Brush()->SetColor(clBtnShadow);
        C->FrameRect(R);
    } else {
        C->DrawFrameControl(R, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
    TRect Content = Item.rcItem;
    // Content is always 2 pixels inside the item, whether or not the extra border was drawn.
    InflateRect(Content, -2, -2);
    C->SetFont(Font());
    TButtonState State = bsUp;
    if (!Enabled())
        State = bsDisabled;
    else if (IsDown)
        State = bsDown;
    // While pressed, the glyph and caption move one pixel right and down.
    DrawButtonGlyph(C, Content, IsDown ? TPoint{1, 1} : TPoint{0, 0}, Caption(), FLayout, FMargin,
                    FSpacing, FGlyph.get(), FNumGlyphs, State);
    if (HasFocus) {
        TRect F = Item.rcItem;
        InflateRect(F, -4, -4);
        C->Brush()->SetStyle(bsSolid);
        C->DrawFocusRect(F);
    }
    C->RestoreDC(-1);
}

void TBitBtn::CMEnabledChanged(TMessage& Message)
{
    // The button paints itself, so each of these changes needs a repaint after the inherited
    // handling.
    Inherited(Message);
    Invalidate();
}

void TBitBtn::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TBitBtn::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}
