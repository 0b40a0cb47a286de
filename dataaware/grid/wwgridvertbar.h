// dataaware/grid/wwgridvertbar.h: the data-aware grid's own vertical scroll bar, which shows
// where the dataset stands rather than which grid rows are in view. A sequenced dataset (exact
// record numbers) gets a bar over its records; any other one a bar of five positions: first,
// a page back, somewhere in between, a page on, last. The values and the request's meaning are
// plain arithmetic here; the grid applies them (wwgridlayout.h).
#pragma once

namespace wwgridvertbar {

struct TBarValues {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
    friend bool operator==(const TBarValues& A, const TBarValues& B)
    {
        return A.Min == B.Min && A.Max == B.Max && A.Page == B.Page && A.Pos == B.Pos;
    }
};

// The five positions of a dataset without record numbers.
enum : int { FivePosFirst = 0, FivePosPageBack = 1, FivePosMiddle = 2, FivePosPageOn = 3 };
constexpr int FivePosLast = 4;

// Over RecordCount records with VisibleRows in view, at RecNo (kept when PosKnown is false,
// as while a record is inserted).
TBarValues SequencedBar(int RecordCount, int VisibleRows, int RecNo, bool PosKnown, int OldPos);
TBarValues FivePositionBar(bool Bof, bool Eof);
// A bar that cannot scroll shows a full thumb instead of vanishing (and taking its width from
// the columns).
TBarValues WithFullThumb(const TBarValues& Values);

// What a scroll request does to the dataset.
enum class TBarMove {
    None,
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    First,
    Last,
    // Go to record number RecNo (sequenced datasets).
    ToRecNo,
};
struct TBarAction {
    TBarMove Move = TBarMove::None;
    int RecNo = 0;
};

// The request Code (SB_...) with the thumb at Pos on a sequenced dataset of RecordCount records,
// or a five-position one.
TBarAction ActionOf(unsigned Code, int Pos, bool Sequenced, int RecordCount);

// The thumb's 32-bit position from a request carrying its low 16 bits (Pos16) and the bar's
// tracked position: the tracked one when its low bits agree, the request's otherwise.
int ThumbPosition(int Pos16, int TrackPos);

} // namespace wwgridvertbar
