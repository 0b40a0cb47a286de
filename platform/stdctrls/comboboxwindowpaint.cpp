/*
 * Draws the combo's closed face and passes its list's owner-draw requests up to the parent as if
 * they came from the combo. Paint first fills the edit rectangle. It then draws either a static
 * field, which the parent draws via WM_DRAWITEM for owner-drawn combos or which otherwise shows a
 * focus highlight in list styles, or the editable text with its selection or caret. Non-simple
 * styles finish with the drop-down button.
 */
#include "platform/stdctrls/comboboxwindowimpl.h"

#include "platform/stdctrls/controlpaint.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

namespace combobox {

void TComboBoxWindow::ForwardOwnerDraw(UINT Msg, LPARAM LParam) const
{
    // The list's draw request is copied, relabelled with the combo's type, ID and window, and sent
    // to the combo's parent; the list's own struct is left as it was.
    if (Msg == WM_DRAWITEM) {
        TDrawItemStruct Draw = *reinterpret_cast<const TDrawItemStruct*>(LParam);
        Draw.CtlType = ODT_COMBOBOX;
        Draw.CtlID = CtlID();
        Draw.hwndItem = Wnd;
        SendMessage(GetParent(Wnd), WM_DRAWITEM, Draw.CtlID, reinterpret_cast<LPARAM>(&Draw));
        return;
    }
    // Measurement requests are relabelled in place, so the parent writes the item height straight
    // into the list's own struct.
    auto* Measure = reinterpret_cast<TMeasureItemStruct*>(LParam);
    Measure->CtlType = ODT_COMBOBOX;
    Measure->CtlID = CtlID();
    SendMessage(GetParent(Wnd), WM_MEASUREITEM, Measure->CtlID, LParam);
}

void TComboBoxWindow::Paint(HDC DC)
{
    const bool Enabled = IsWindowEnabled(Wnd);
    const TRect E = EditRect();
    DC->SetFont(Font.get());
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(Enabled ? Back : clBtnFace);
    DC->FillRect(E);
    TRect Inner = E;
    InflateRect(Inner, -2, -2);
    // Text is centred vertically: in a 24-pixel field with a 16-pixel font it starts 4 pixels
    // down.
    const int TextY = E.Top + (E.Height() - FontHeight()) / 2;
    if (ListKind() || OwnerDraw()) {
        // Hot: a focused, closed list style shows its item highlighted with a focus frame.
        const bool Hot = Focused && !Dropped && ListKind();
        if (OwnerDraw()) {
            TDrawItemStruct Draw{};
            Draw.CtlType = ODT_COMBOBOX;
            Draw.CtlID = CtlID();
            // A Cur of -1 wraps to the all-ones itemID.
            Draw.itemID = static_cast<UINT>(Cur);
            Draw.itemAction = ODA_DRAWENTIRE;
            Draw.itemState = ODS_COMBOBOXEDIT | (Hot ? UINT(ODS_SELECTED | ODS_FOCUS) : 0u) |
                             (Enabled ? 0u : UINT(ODS_DISABLED));
            Draw.hwndItem = Wnd;
            Draw.hDC = DC;
            Draw.rcItem = Inner;
            Draw.itemData =
                Valid(Cur)
                    ? static_cast<WPARAM>(ToList(LB_GETITEMDATA, static_cast<WPARAM>(Cur), 0))
                    : 0;
            SendMessage(GetParent(Wnd), WM_DRAWITEM, Draw.CtlID, reinterpret_cast<LPARAM>(&Draw));
            // The combo's font is set again after the parent has drawn into the DC.
            DC->SetFont(Font.get());
        } else {
            // The focus frame is drawn on the highlight's edge: the highlight reaches two rows
            // beyond the text's cell, so a clear row stays between the frame and letters that
            // fill their cell. A field too low for that gives up its margin first, on every
            // side alike, so the highlight never stands in a margin on two sides only.
            const int Top = TextY - 2, Bottom = TextY + FontHeight() + 2;
            // For a field 0 to 24 high and a 16-pixel font: TextY 4, Top 2, Bottom 22, both
            // inside, so Side is 1. With a 22-pixel font: TextY 1, Top -1, so Side is 0 and Field
            // covers all of E.
            const int Side = Top > E.Top && Bottom < E.Bottom ? 1 : 0;
            const TRect Field = Rect(E.Left + Side, std::max(E.Top, Top), E.Right - Side,
                                     std::min(E.Bottom, Bottom));
            DC->Brush()->SetColor(Hot ? clHighlight : Enabled ? Back : clBtnFace);
            DC->Font()->SetColor(!Enabled ? clGrayText : Hot ? clHighlightText : Fore);
            DC->FillRect(Field);
            // The letters, smoothed edges included, are indented from the frame and clipped
            // before it, where they stand whatever the margin.
            const TRect Letters = Rect(E.Left + 3, Field.Top, E.Right - 3, Field.Bottom);
            DC->TextRect(Letters, Letters.Left, TextY, Edit.Text());
            if (Hot)
                DC->DrawFocusRect(Field);
        }
    } else {
        // The edit field: text, the selection while focused, the caret.
        const std::string& Text = Edit.Text();
        // Text starts 3 pixels in, the same offset CharAt assumes, and is clipped one pixel inside
        // each side.
        const int X0 = E.Left + 3;
        const TRect Clip = Rect(E.Left + 1, E.Top, E.Right - 1, E.Bottom);
        DC->Font()->SetColor(Enabled ? Fore : clGrayText);
        DC->Brush()->SetColor(Enabled ? Back : clBtnFace);
        DC->TextRect(Clip, X0, TextY, Text);
        // The selection is drawn a second time over the plain text in highlight colours. Its left
        // edge is measured from the byte offset SelStart, and it is clipped at Clip's right edge.
        if (Focused && Edit.SelLength() > 0) {
            const int SX = X0 + DC->TextWidth(Text.substr(0, Edit.SelStart()));
            const std::string Sel = Edit.SelText();
            DC->Brush()->SetColor(clHighlight);
            DC->Font()->SetColor(clHighlightText);
            DC->TextRect(Rect(SX, TextY, std::min(Clip.Right, SX + DC->TextWidth(Sel)),
                              TextY + FontHeight()),
                         SX, TextY, Sel);
        } else if (Focused) {
            // The caret is drawn only when focused with nothing selected, as a vertical line one
            // font height tall.
            const int CX = X0 + DC->TextWidth(Text.substr(0, Edit.Caret()));
            DC->Pen()->SetColor(Fore);
            DC->MoveTo(CX, TextY);
            DC->LineTo(CX, TextY + FontHeight());
        }
    }
    if (!Simple()) {
        const TRect R = ClientArea();
        const TRect Button = Rect(R.Right - ButtonWidth(), R.Top, R.Right, R.Bottom);
        // The button shows as pushed only while the mouse holds it down and the list is open.
        DC->DrawFrameControl(Button, DFC_SCROLL,
                             DFCS_SCROLLCOMBOBOX |
                                 (ButtonDown && Dropped ? UINT(DFCS_PUSHED) : 0u) |
                                 (Enabled ? 0u : UINT(DFCS_INACTIVE)));
    }
}

LRESULT TComboBoxWindow::WMOwnerDraw(UINT Msg, LPARAM LParam) const
{
    ForwardOwnerDraw(Msg, LParam);
    // The answer is 1 whatever the parent replied.
    return 1;
}

LRESULT TComboBoxWindow::WMEnable(WPARAM Enabled)
{
    // The simple list is a visible child and follows the combo's enabled state; the popup list is
    // left as it is.
    if (List != 0 && Simple())
        EnableWindow(List, Enabled != 0);
    Changed();
    return 0;
}

} // namespace combobox
