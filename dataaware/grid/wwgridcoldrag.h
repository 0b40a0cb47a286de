// dataaware/grid/wwgridcoldrag.h: dragging a column (or a group of columns) by its title: the
// pointer captured and a message loop of its own until the button is released or the capture
// lost, a picture of the title following the pointer with arrows at the drop place, a timer
// scrolling the columns while the pointer stays at an edge, and the columns moved on the drop.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TBitmap;
class TwwCustomDBGrid;

namespace wwgridcoldrag {

// The moves (base grid column from, to, in order) that put the dragged columns First..Last
// where they were dropped on column Target. Groups holds each grid column's group name ("" for
// none). A group dragged whole moves together; a column dragged within its group (WithinGroup)
// stays inside it; dragged columns dropped onto another group land before or after that whole
// group, on the side they came from. Nothing when the drop is on the dragged columns.
std::vector<std::pair<int, int>> DropMoves(const std::vector<std::string>& Groups, int First,
                                           int Last, int Target, bool WithinGroup);

// The columns the next timer tick scrolls by (-1, 0 or 1): right within 10 pixels of the right
// edge while moving right (Direction > 0; LeftCol not beyond MaxLeftCol), left within 10 pixels
// of the scrolling area's left edge ScrollLeft while moving left (not into the fixed columns).
int EdgeScrollStep(int X, int Direction, int ScrollLeft, int RightEdge, int LeftCol, int FixedCols,
                   int MaxLeftCol);

} // namespace wwgridcoldrag

class TwwGridColumnDrag {
public:
    static constexpr std::uintptr_t TimerId = 1;
    static constexpr unsigned TimerInterval = 100;

    explicit TwwGridColumnDrag(TwwCustomDBGrid& Grid);
    ~TwwGridColumnDrag();

    // Runs the drag pressed at (X, Y) on the title of grid column ACol (its group part when
    // GroupPart) until the button is released or the capture lost. True when the pointer went
    // far enough to drag (more than 2 pixels across or 3 down); the columns are moved then.
    bool Run(int ACol, int X, int Y, bool GroupPart);
    bool Dragging() const { return FImage != nullptr; }
    // What is dragged: base grid columns First..Last.
    int DragFirst() const { return FFirst; }
    int DragLast() const { return FLast; }
    bool DragGroup() const { return FDragGroup; }
    bool DragWithinGroup() const { return FWithinGroup; }
    // The picture of the dragged titles (nil when not dragging).
    TBitmap* DragImage() const { return FImage.get(); }

private:
    void Start(int ACol, bool GroupPart);
    void Follow(int X, int Y);
    void Tick();
    void Drop(int X);
    void Finish();
    void DrawImage();
    // The column under X in the title row; the last one beyond the grid's end.
    int TargetAt(int X) const;

    TwwCustomDBGrid& FGrid;
    std::unique_ptr<TBitmap> FImage;
    int FFirst = -1;
    int FLast = -1;
    bool FDragGroup = false;
    bool FWithinGroup = false;
    int FX = 0;
    int FY = 0;
    int FDirection = 0;
    TRect FShown{};
};
