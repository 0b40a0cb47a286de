/*
 * Computes the values of the grid's vertical scroll bar and turns scroll requests into dataset
 * moves. A sequenced dataset gets a bar over its record numbers, and any other dataset gets a
 * fixed bar of five positions. WithFullThumb swaps a bar that cannot scroll for a fixed range.
 * ActionOf maps an SB_ code and a thumb position to a TBarMove. ThumbPosition rebuilds a 32-bit
 * thumb position from a message that carries only 16 bits.
 */
#include "dataaware/grid/wwgridvertbar.h"

#include "platform/ui/messages.h"

namespace wwgridvertbar {

TBarValues SequencedBar(int RecordCount, int VisibleRows, int RecNo, bool PosKnown, int OldPos)
{
    TBarValues V;
    V.Min = 1;
    V.Page = VisibleRows;
    // The range is extended by one page less one, so the thumb's top can reach the last record.
    // For example, 50 records with 10 rows in view give Max 59, and the last page, Pos 50, covers
    // 50..59.
    V.Max = RecordCount + V.Page - 1;
    V.Pos = PosKnown ? RecNo : OldPos;
    return V;
}

TBarValues FivePositionBar(bool Bof, bool Eof)
{
    TBarValues V;
    V.Min = 0;
    V.Max = FivePosLast;
    V.Page = 0;
    V.Pos = Bof ? FivePosFirst : Eof ? FivePosLast : FivePosMiddle;
    return V;
}

TBarValues WithFullThumb(const TBarValues& Values)
{
    // A page as large as the range would hide the bar (a single record, or none).
    if (Values.Max - Values.Min > 1 && Values.Page <= Values.Max - Values.Min)
        return Values;
    // Reached when the range spans one or less, or when the page exceeds the range. For example, 1
    // record with 10 rows gives Min 1, Max 10, Page 10; 10 > 9, so the bar becomes 1..1001 with
    // page 1000, a full thumb.
    TBarValues V = Values;
    V.Min = 1;
    V.Max = 1001;
    V.Page = 1000;
    V.Pos = 1;
    return V;
}

TBarAction ActionOf(unsigned Code, int Pos, bool Sequenced, int RecordCount)
{
    switch (Code) {
    case SB_LINEUP:
        return {TBarMove::LineUp, 0};
    case SB_LINEDOWN:
        return {TBarMove::LineDown, 0};
    case SB_PAGEUP:
        return {TBarMove::PageUp, 0};
    case SB_PAGEDOWN:
        return {TBarMove::PageDown, 0};
    case SB_TOP:
        return {TBarMove::First, 0};
    case SB_BOTTOM:
        return {TBarMove::Last, 0};
    case SB_THUMBPOSITION:
        if (Sequenced) {
            // A thumb at 1 or below goes to First, and one at RecordCount or beyond goes to Last.
            // Anything between goes to that record number.
            if (Pos <= 1)
                return {TBarMove::First, 0};
            if (Pos < RecordCount)
                return {TBarMove::ToRecNo, Pos};
            return {TBarMove::Last, 0};
        }
        switch (Pos) {
        case FivePosFirst:
            return {TBarMove::First, 0};
        case FivePosPageBack:
            return {TBarMove::PageUp, 0};
        case FivePosPageOn:
            return {TBarMove::PageDown, 0};
        case FivePosLast:
            return {TBarMove::Last, 0};
        // FivePosMiddle, and any unlisted position, moves nothing.
        default:
            return {};
        }
    default:
        return {};
    }
}

int ThumbPosition(int Pos16, int TrackPos)
{
    // For example, TrackPos 70000 (0x11170) and Pos16 4464 (0x1170) share their low 16 bits, so
    // 70000 is returned.
    return (TrackPos & 0xFFFF) == (Pos16 & 0xFFFF) ? TrackPos : Pos16;
}

} // namespace wwgridvertbar
