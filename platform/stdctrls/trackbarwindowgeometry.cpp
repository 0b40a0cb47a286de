// platform/stdctrls/trackbarwindowgeometry.cpp: where the track bar's channel, thumb and ticks lie,
// and the position a point along the channel stands for.
#include "platform/rtl/convert.h"
#include "platform/stdctrls/trackbarwindowimpl.h"

#include <algorithm>

namespace trackbar {

TLayout TTrackBarWindow::Layout() const
{
    TLayout L;
    L.Vert = Has(TBS_VERT);
    TRect Client;
    GetClientRect(Wnd, Client);
    const int Along = L.Vert ? Client.Height() : Client.Width();
    const int Across = L.Vert ? Client.Width() : Client.Height();
    const int Room = TickGap + TickLength + 1;
    // When ticks come before the thumb, it moves down (or right) by the room the ticks need.
    L.ThumbAcross = TicksBefore() ? ChannelInset + Room - 2 : ChannelInset;
    if (Has(TBS_FIXEDLENGTH))
        L.ThumbLength = std::max(4, FixedLength);
    else
        L.ThumbLength = std::clamp(Across - L.ThumbAcross - (TicksAfter() ? Room : 0) - 4, 6, 20);
    L.ThumbWidth = L.ThumbLength / 2 + 1;
    L.ChannelStart = ChannelInset;
    // The channel stays at least one thumb width plus one long, so Span is always at least 1.
    L.ChannelEnd = std::max(L.ChannelStart + L.ThumbWidth + 1, Along - ChannelInset);
    L.ChannelThickness = Has(TBS_ENABLESELRANGE) ? std::min(10, L.ThumbLength - 4) : 4;
    L.ChannelAcross = L.ThumbAcross + (L.ThumbLength - L.ChannelThickness) / 2;
    return L;
}

int TTrackBarWindow::ThumbStart(const TLayout& L, int Value) const
{
    const int Range = Upper() - Min;
    if (Range <= 0)
        return L.ChannelStart;
    // Maps Min..Upper linearly onto Span: with Min 0, Max 10 and Span 100, value 3 puts the thumb
    // start at ChannelStart + 30.
    return L.ChannelStart + MulDiv(Clamp(Value) - Min, L.Span(), Range);
}

int TTrackBarWindow::PosAt(const TLayout& L, int ThumbStartAlong) const
{
    const int Range = Upper() - Min;
    if (Range <= 0 || L.Span() <= 0)
        return Min;
    // The inverse of ThumbStart, clamped into the range.
    return Clamp(Min + MulDiv(ThumbStartAlong - L.ChannelStart, Range, L.Span()));
}

TRect TTrackBarWindow::ThumbRect() const
{
    const TLayout L = Layout();
    const int Start = ThumbStart(L, Pos);
    return L.Make(Start, L.ThumbAcross, Start + L.ThumbWidth, L.ThumbAcross + L.ThumbLength);
}

TRect TTrackBarWindow::ChannelRect() const
{
    const TLayout L = Layout();
    return L.Make(L.ChannelStart, L.ChannelAcross, L.ChannelEnd,
                  L.ChannelAcross + L.ChannelThickness);
}

int TTrackBarWindow::TicCoordinate(int Value) const
{
    const TLayout L = Layout();
    // A tick stands at the middle of where the thumb would be for that value.
    return ThumbStart(L, Value) + L.ThumbWidth / 2;
}

} // namespace trackbar
