/*
 * A group box: a container drawn as an etched frame with its caption set into the top edge.
 * AdjustClientRect keeps children below one text line of the control's font and two pixels in from
 * every edge. Paint draws the frame half a text line down and clears a gap behind the caption.
 * CM_DIALOGCHAR passes the focus on when the caption's accelerator is pressed, and CM_TEXTCHANGED
 * repaints and realigns the children.
 */
#include "platform/stdctrls/groupbox.h"

#include "platform/stdctrls/buttonwindow.h"

const TMessageMap& TCustomGroupBox::ClassMessageMap()
{
    // Handlers are sorted at compile time, and the map chains to TCustomControl's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomGroupBox::CMDialogChar>(CM_DIALOGCHAR),
        OnMessage<&TCustomGroupBox::CMTextChanged>(CM_TEXTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomControl::ClassMessageMap};
    return Map;
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csDoubleClicks, csReplicatable});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::AdjustClientRect(TRect& Rect)
{
    TCustomControl::AdjustClientRect(Rect);
    TCanvas Measure;
    Measure.SetFont(Font());
    // A separate canvas measures with the control's font, so the client area can be worked out
    // outside painting: a 13-pixel line with an inherited Top of 0 gives Top 13, then 15 after the
    // 2-pixel inset.
    Rect.Top += Measure.TextHeight("0");
    InflateRect(Rect, -2, -2);
}

void TCustomGroupBox::Paint()
{
    TCanvas* C = Canvas();
    C->SetFont(Font());
    const int H = C->TextHeight("0");
    // The frame's top edge runs through the middle of the caption line: with H = 13 it starts at y
    // 5.
    TRect Frame = Rect(0, H / 2 - 1, Width(), Height());
    C->DrawEdge(Frame, EDGE_ETCHED, BF_RECT);
    const std::string Text = Caption();
    if (Text.empty())
        return;
    TRect R = Rect(8, 0, Width() - 8, H);
    // DT_CALCRECT shrinks R to the caption's extent, starting at x 8, so the gap below covers only
    // the text.
    C->DrawText(Text, R, DT_SINGLELINE | DT_CALCRECT);
    // The caption's background breaks the frame.
    C->Brush()->SetColor(Color());
    C->Brush()->SetStyle(bsSolid);
    TRect Gap = R;
    InflateRect(Gap, 1, 0);
    // Disabled text has a highlight one pixel right of it: the gap keeps a column past that too.
    if (!Enabled())
        ++Gap.Right;
    C->FillRect(Gap);
    C->Brush()->SetStyle(bsClear);
    DrawButtonText(C, Text, R, DT_SINGLELINE | DT_LEFT, Enabled());
}

void TCustomGroupBox::CMDialogChar(TMessage& Message)
{
    // Result 1 marks the key as handled; any other key goes on to the inherited handling.
    if (IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && CanFocus()) {
        SelectNext(nullptr, true, true);
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TCustomGroupBox::CMTextChanged(TMessage&)
{
    Invalidate();
    Realign();
}
