/*
 * Draws the list box. Paint fills the clip with the background, then draws rows from Top downward
 * until the client height is filled. DrawItem either hands a row to the owner through WM_DRAWITEM,
 * or fills it in selection or normal colours and draws its text with DrawTabbed. DrawTabbed
 * expands tabs to the stops set by LB_SETTABSTOPS, which are counted in quarters of the font's
 * average character width.
 */
#include "platform/stdctrls/listboxwindowimpl.h"

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/controlpaint.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace listbox {

void TListBoxWindow::DrawTabbed(HDC DC, const TRect& R, const std::string& Text)
{
    // The room between rows lies half above the text, half below.
    const int TextTop = R.Top + Leading() / 2;
    if (!Has(LBS_USETABSTOPS) || Text.find('\t') == std::string::npos) {
        DC->TextRect(R, R.Left + 2, TextTop, Text);
        return;
    }
    TTextMetric Metrics{};
    DC->GetTextMetrics(Metrics);
    // With an 8-pixel average width, a stop of 16 lies at 16*8/4 = 32 pixels.
    const int BaseUnit = std::max(1, static_cast<int>(Metrics.tmAveCharWidth));
    auto StopX = [&](int X) {
        // The next stop after X: the listed stops, then every last interval (default 32).
        int Previous = 0;
        for (const int Stop : TabStops) {
            const int At = Stop * BaseUnit / 4;
            if (At > X)
                return At;
            Previous = At;
        }
        // Past the listed stops, one stop repeats its own spacing; several repeat the gap between
        // the last two. Stops 8 and 20 at 8 pixels give 16 and 40, so the interval is 24. With one
        // stop of 16 and X 40, the result is (40/32+1)*32 = 64.
        int Interval = TabStops.size() == 1 ? TabStops[0] * BaseUnit / 4 : 32 * BaseUnit / 4;
        if (TabStops.size() > 1)
            Interval = std::max(1, Previous - TabStops[TabStops.size() - 2] * BaseUnit / 4);
        Interval = std::max(1, Interval);
        return (X / Interval + 1) * Interval;
    };
    int X = 0;
    std::size_t Start = 0;
    while (true) {
        const std::size_t Tab = Text.find('\t', Start);
        // On the last piece Tab is npos, and a length of npos takes the rest of the text.
        const std::string Piece = Text.substr(Start, Tab == std::string::npos ? Tab : Tab - Start);
        // Each piece clips from its own start, so that it leaves the earlier ones alone.
        DC->TextRect(Rect(R.Left + 2 + X, R.Top, R.Right, R.Bottom), R.Left + 2 + X, TextTop,
                     Piece);
        if (Tab == std::string::npos)
            break;
        // The next piece starts at the first stop past the end of this one, measured from R.Left +
        // 2.
        X = StopX(X + DC->TextWidth(Piece));
        Start = Tab + 1;
    }
}

void TListBoxWindow::DrawItem(HDC DC, int Index)
{
    const TRect R = ItemRect(Index);
    const bool Enabled = IsWindowEnabled(Wnd);
    const bool Sel = Selected(Index);
    // Only the caret row, and only while the window has focus, gets the focus rectangle.
    const bool Focus = Focused && Index == Caret;
    if (OwnerDraw()) {
        TDrawItemStruct Draw{};
        Draw.CtlType = ODT_LISTBOX;
        Draw.CtlID = CtlID();
        Draw.itemID = static_cast<UINT>(Index);
        Draw.itemAction = ODA_DRAWENTIRE;
        Draw.itemState = (Sel ? UINT(ODS_SELECTED) : 0u) | (Focus ? UINT(ODS_FOCUS) : 0u) |
                         (Enabled ? 0u : UINT(ODS_DISABLED));
        Draw.hwndItem = Wnd;
        Draw.hDC = DC;
        Draw.rcItem = R;
        Draw.itemData = Items[Index].Data;
        SendMessage(Target(), WM_DRAWITEM, Draw.CtlID, reinterpret_cast<LPARAM>(&Draw));
        return;
    }
    DC->Brush()->SetStyle(bsSolid);
    // A selected row in a disabled window shows no highlight, only grey text.
    DC->Brush()->SetColor(Sel && Enabled ? clHighlight : Back);
    DC->Font()->SetColor(!Enabled ? clGrayText : Sel ? clHighlightText : Fore);
    DC->FillRect(R);
    DrawTabbed(DC, R, Items[Index].Text);
    if (Focus)
        DC->DrawFocusRect(R);
}

void TListBoxWindow::Paint(HDC DC, const TRect& Clip)
{
    DC->SetFont(Font.get());
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(Back);
    DC->FillRect(Clip);
    int Y = 0;
    // Stops once Y reaches the client height, so the last row drawn may be cut off at the bottom.
    for (int I = Top; I < Count() && Y < ClientHeight(); ++I) {
        DrawItem(DC, I);
        Y += HeightOf(I);
        // Restored after each row, so every row starts with the list's font whatever the previous
        // one selected.
        DC->SetFont(Font.get());
    }
    if (Count() == 0 && Focused) // an empty list shows where its first item would be
        DC->DrawFocusRect(Rect(0, 0, ClientWidth(), ItemHeight()));
}

// ---- messages

LRESULT TListBoxWindow::WMPaint(WPARAM WParam)
{
    return HandlePaint(Wnd, WParam, [this](HDC DC) {
        TRect R;
        // The whole client rectangle is passed as the clip, so every paint refills all of it.
        GetClientRect(Wnd, R);
        Paint(DC, R);
    });
}

LRESULT TListBoxWindow::WMEnable()
{
    // Repaints so that the text colours follow the new enabled state.
    Changed();
    return 0;
}

LRESULT TListBoxWindow::LBSetTabStops(WPARAM Number, LPARAM Stops)
{
    // Replaces all stops. A null pointer or a Number of 0 leaves none, so tabs fall on multiples
    // of 32 quarter units.
    TabStops.clear();
    const auto* Units = reinterpret_cast<const int*>(Stops);
    for (int I = 0; I < static_cast<int>(Number) && Units != nullptr; ++I)
        TabStops.push_back(Units[I]);
    Changed();
    return 1;
}

} // namespace listbox
