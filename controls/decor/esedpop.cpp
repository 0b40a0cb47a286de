// controls/decor/esedpop.cpp: the edit with a drop-down button.
#include "controls/decor/esedpop.h"

#include "platform/ui/queue.h"

// The edit is found through the button's parent, not its owner; under any other parent a click
// does nothing.
TEsEdButton::TEsEdButton(TComponent* AOwner) : TBitBtn(AOwner) {}

void TEsEdButton::Click()
{
    if (auto* Edit = dynamic_cast<TEsEdPopup*>(Parent()))
        Edit->PopupOpen();
}

TEsEdPopup::TEsEdPopup(TComponent* AOwner) : TCustomEdit(AOwner)
{
    TControlStyle Style = ControlStyle();
    Style.Exclude(csSetCaption);
    SetControlStyle(Style);
    // As a child without a tab stop, the button leaves keyboard focus in the edit.
    FButton = new TEsEdButton(this);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetCaption("");
    FButton->SetTabStop(false);
}

TEsEdPopup::~TEsEdPopup() = default;

bool TEsEdPopup::ButtonEnabled() const
{
    // A read-only edit gets a disabled button; CreateWnd applies this.
    return !ReadOnly();
}

void TEsEdPopup::PopupClose(TObject*)
{
    FPopupActive = false;
}

void TEsEdPopup::PopupOpen()
{
    FPopupActive = true;
}

void TEsEdPopup::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    // WS_CLIPCHILDREN keeps the edit's painting off the button.
    Params.Style |= WS_CLIPCHILDREN;
}

void TEsEdPopup::CreateWnd()
{
    TCustomEdit::CreateWnd();
    // Layout needs a handle, so it is redone here; earlier SetBounds or SetShowButton calls
    // returned early.
    LayoutButton();
    FButton->SetEnabled(ButtonEnabled());
}

void TEsEdPopup::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!HandleAllocated())
        return;
    // Posted, not sent, so the label moves after this resize has finished.
    PostMessage(Handle(), esbase::ES_POSITIONLABEL, 0, 0);
    LayoutButton();
}

void TEsEdPopup::SetShowButton(bool Value)
{
    if (Value == FShowButton)
        return;
    FShowButton = Value;
    LayoutButton();
}

void TEsEdPopup::LayoutButton()
{
    if (!HandleAllocated())
        return;
    if (!FShowButton) {
        // A hidden button gets an empty rectangle rather than being made invisible.
        FButton->SetBounds(0, 0, 0, 0);
        return;
    }
    const bool Bordered = BorderStyle() == bsSingle;
    const int ClientH = ClientHeight();
    const int H = Bordered && !Ctl3D() ? ClientH - 2 : ClientH;
    // Integer division comes first: height 21 gives 21 / 4 * 3 = 15; a 16-pixel glyph widens it to
    // 20.
    int W = H / 4 * 3;
    if (FButton->Glyph() != nullptr && FButton->Glyph()->Width() + 4 > W)
        W = FButton->Glyph()->Width() + 4;
    // The right inset follows the border: 0 without one, 4 for 3D, 1 for flat, which also starts 1
    // pixel down.
    if (!Bordered)
        FButton->SetBounds(Width() - W, 0, W, H);
    else if (Ctl3D())
        FButton->SetBounds(Width() - W - 4, 0, W, H);
    else
        FButton->SetBounds(Width() - W - 1, 1, W, H);
}

// ---- the attached label: the same rules as TEsBase's

const TMessageMap& TEsEdPopup::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TEsEdPopup::ESPositionLabel>(esbase::ES_POSITIONLABEL),
        OnMessage<&TEsEdPopup::ESRecordLabelPosition>(esbase::ES_RECORDLABELPOSITION),
        OnMessage<&TEsEdPopup::ESAssignLabel>(esbase::ES_ASSIGNLABEL),
    });
    // Chaining to TCustomEdit's map passes every other message to the base edit.
    static constexpr TMessageMap Map{Handlers, &TCustomEdit::ClassMessageMap};
    return Map;
}

void TEsEdPopup::ESPositionLabel(TMessage&)
{
    FLabelSide.ESPositionLabel();
}

void TEsEdPopup::ESRecordLabelPosition(TMessage&)
{
    FLabelSide.ESRecordLabelPosition();
}

void TEsEdPopup::ESAssignLabel(TMessage& Message)
{
    FLabelSide.ESAssignLabel(reinterpret_cast<TEsAttachedLabel*>(Message.LParam));
}
