// dataaware/grid/wwgridcoldrag.cpp: dragging a column by its title.
#include "dataaware/grid/wwgridcoldrag.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/loop/wait.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "platform/ui/wintypes.h"

#include <algorithm>
#include <cstdlib>

namespace wwgridcoldrag {

namespace {

// The columns of the group column C belongs to (C alone without a group).
std::pair<int, int> SpanOf(const std::vector<std::string>& Groups, int C)
{
    // The span grows both ways over neighbours with the same non-empty name. For example, with
    // Groups {"", "A", "A", "B"}, C = 2 gives {1, 2}, and C = 0 gives {0, 0}.
    int First = C;
    int Last = C;
    const std::string& Name = Groups[std::size_t(C)];
    if (Name.empty())
        return {First, Last};
    while (First > 0 && Groups[std::size_t(First - 1)] == Name)
        --First;
    while (Last + 1 < int(Groups.size()) && Groups[std::size_t(Last + 1)] == Name)
        ++Last;
    return {First, Last};
}

} // namespace

std::vector<std::pair<int, int>> DropMoves(const std::vector<std::string>& Groups, int First,
                                           int Last, int Target, bool WithinGroup)
{
    const int Count = int(Groups.size());
    // Out-of-range indexes and a drop onto the dragged columns themselves give no moves.
    if (First < 0 || Last < First || Last >= Count || Target < 0 || Target >= Count ||
        (Target >= First && Target <= Last))
        return {};
    // The side is taken from the original target before any clamping.
    bool Right = Target > Last;
    if (WithinGroup) {
        const auto [GroupFirst, GroupLast] = SpanOf(Groups, First);
        // A column dragged inside its group cannot leave it. With the group at 3..6, Target 9
        // becomes 6. If clamping lands the target on the dragged column itself, there is nothing
        // to do.
        Target = std::clamp(Target, GroupFirst, GroupLast);
        if (Target >= First && Target <= Last)
            return {};
        Right = Target > Last;
    } else if (!Groups[std::size_t(Target)].empty()) {
        const auto [GroupFirst, GroupLast] = SpanOf(Groups, Target);
        // A drop onto another group goes past the whole group: its last column when moving right,
        // its first when moving left.
        Target = Right ? GroupLast : GroupFirst;
    }
    std::vector<std::pair<int, int>> Moves;
    const int Span = Last - First + 1;
    // Moving right, every move takes the column at First, so First = 2, Last = 3, Target = 5 gives
    // (2,5), (2,5). Moving left, the columns go one by one, so Target = 0 gives (2,0), (3,1).
    for (int I = 0; I < Span; ++I)
        Moves.emplace_back(Right ? First : First + I, Right ? Target : Target + I);
    return Moves;
}

int EdgeScrollStep(int X, int Direction, int ScrollLeft, int RightEdge, int LeftCol, int FixedCols,
                   int MaxLeftCol)
{
    constexpr int Zone = 10;
    // The zone is 10 pixels. With RightEdge 500, X 492, Direction 1 and LeftCol 3 below MaxLeftCol
    // 9, the step is 1. With ScrollLeft 40 and X 45 moving left, the step is -1, but only while
    // LeftCol is above FixedCols.
    if (Direction > 0 && X >= RightEdge - Zone && LeftCol < MaxLeftCol)
        return 1;
    if (Direction < 0 && X < ScrollLeft + Zone && LeftCol > FixedCols)
        return -1;
    return 0;
}

} // namespace wwgridcoldrag

TwwGridColumnDrag::TwwGridColumnDrag(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

TwwGridColumnDrag::~TwwGridColumnDrag() = default;

// The drag only runs on a grid with a window handle. The loop ends when the window goes away or
// the capture is lost. Set the capture before reading it, or the loop condition fails at once.
bool TwwGridColumnDrag::Run(int ACol, int X, int Y, bool GroupPart)
{
    if (!FGrid.HandleAllocated())
        return false;
    const HWND Wnd = FGrid.Handle();
    // Capturing first keeps pointer messages coming to the grid even outside it; GetCapture() ==
    // Wnd then tells the loop the drag is still its own.
    SetCapture(Wnd);
    FX = X;
    FY = Y;
    // FDirection stays 0 until the pointer moves across, so EdgeScrollStep scrolls nothing before
    // then.
    FDirection = 0;
    bool Started = false;
    bool Released = false;
    TMsg Up{};
    while (IsWindow(Wnd) && GetCapture() == Wnd) {
        TMsg Msg;
        // When the queue is empty, WaitMessage sleeps until something arrives instead of spinning.
        if (!PeekMessage(Msg, 0, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        // WM_QUIT is removed here, so it is posted again for the outer message loop to see after
        // the drag ends.
        if (Msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(Msg.wParam));
            break;
        }
        // Only this grid's own timer is taken; the drag timer is set in Start, and ticks are
        // ignored until then.
        if (Msg.message == WM_TIMER && Msg.hwnd == Wnd && Msg.wParam == TimerId) {
            if (Started)
                Tick();
            continue;
        }
        if (Msg.message == WM_MOUSEMOVE) {
            const int MX = GetXLParam(Msg.lParam);
            const int MY = GetYLParam(Msg.lParam);
            // A small wobble of the press is not a drag.
            if (!Started && (std::abs(MX - X) > 2 || std::abs(MY - Y) >= 3)) {
                Started = true;
                Start(ACol, GroupPart);
            }
            if (Started)
                Follow(MX, MY);
            continue;
        }
        // The release ends the loop; it is kept so Drop gets its X and the grid gets it again
        // below.
        if (Msg.message == WM_LBUTTONUP) {
            Up = Msg;
            Released = true;
            break;
        }
        // All other mouse and keyboard messages are swallowed while the drag runs, so the grid
        // does not react to them; everything else, painting included, is dispatched.
        if ((Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSELAST) ||
            (Msg.message >= WM_KEYFIRST && Msg.message <= WM_KEYLAST))
            continue;
        DispatchMessage(Msg);
    }
    // Finish stops the timer and clears the picture before Drop moves any columns. When the
    // capture was lost instead of released, the drag ends with nothing moved.
    if (Started) {
        Finish();
        if (Released)
            Drop(GetXLParam(Up.lParam));
    }
    // The capture is released only if it is still this window's; something else may have taken it.
    if (IsWindow(Wnd) && GetCapture() == Wnd)
        ReleaseCapture();
    // The release reaches the grid as usual: it ends the title press.
    if (Released && IsWindow(Wnd))
        PostMessage(Wnd, WM_LBUTTONUP, Up.wParam, Up.lParam);
    return Started;
}

// The group part of a grouped title drags the whole group. The column's own title in a group drags
// that column inside its group. Any other title drags one column.
void TwwGridColumnDrag::Start(int ACol, bool GroupPart)
{
    FGrid.Mouse()->EndTitlePress();
    const int Offset = FGrid.IndicatorOffset();
    TwwColumn* Column = FGrid.ColumnOfDataCol(ACol - Offset);
    const std::string Group = Column != nullptr ? Column->GroupName() : std::string();
    FDragGroup = GroupPart && !Group.empty();
    FWithinGroup = !GroupPart && !Group.empty();
    FFirst = FLast = ACol;
    if (FDragGroup) {
        auto InGroup = [&](int C) {
            TwwColumn* Other = FGrid.ColumnOfDataCol(C - Offset);
            return Other != nullptr && Other->GroupName() == Group;
        };
        // The range grows outward over neighbours with the same group name, never into the fixed
        // columns.
        while (FFirst - 1 >= FGrid.FixedCols() && InGroup(FFirst - 1))
            --FFirst;
        while (FLast + 1 < FGrid.ColCount() && InGroup(FLast + 1))
            ++FLast;
    }
    // The titles as they show, at most as wide as the grid's scrolling area.
    int Width = 0;
    for (int C = FFirst; C <= FLast; ++C)
        Width += FGrid.ColWidths(C);
    const bool Bar = FGrid.Layout()->ShowVertScrollBar();
    // Room is the grid width less the scroll bar width plus 9 (or 10 without a bar) and, with an
    // indicator, its width plus 2. For example, width 600, no bar, indicator 11 wide: 600 - 10 -
    // 13 = 577.
    const int Room = FGrid.Width() - (Bar ? GetSystemMetrics(SM_CXVSCROLL) + 9 : 10) -
                     (FGrid.ColWidths(0) + 2) * Offset;
    Width = std::max(1, std::min(Width, Room));
    const int Height = std::max(1, FGrid.RowHeights(0));
    FImage = std::make_unique<TBitmap>();
    FImage->SetSize(Width, Height);
    TRect Source = FGrid.CellRect(FFirst, 0);
    Source.Right = Source.Left + Width;
    // The picture is copied from the grid canvas as it shows now, starting at the first dragged
    // title's left edge.
    FImage->Canvas()->CopyRect(TRect{0, 0, Width, Height}, FGrid.Canvas(), Source);
    // From here on, timer ticks can scroll the grid while the pointer rests at an edge.
    SetTimer(FGrid.Handle(), TimerId, TimerInterval);
}

void TwwGridColumnDrag::Follow(int X, int Y)
{
    // Only a move across changes the direction; a purely vertical move keeps the last one.
    if (X != FX)
        FDirection = X > FX ? 1 : -1;
    FX = X;
    FY = Y;
    DrawImage();
}

void TwwGridColumnDrag::Tick()
{
    TGridDrawInfo D;
    FGrid.CalcDrawInfo(D);
    // A dragged group does not scroll beyond itself.
    const int MaxLeft = FDragGroup ? std::min(FFirst, FGrid.ColCount() - 1) : FGrid.ColCount() - 1;
    const int Step =
        wwgridcoldrag::EdgeScrollStep(FX, FDirection, D.Horz.FixedBoundary, FGrid.ClientWidth(),
                                      FGrid.LeftCol(), FGrid.FixedCols(), MaxLeft);
    if (Step == 0)
        return;
    const int Before = FGrid.LeftCol();
    FGrid.SetLeftCol(Before + Step);
    // SetLeftCol may refuse or clamp the step, so the grid repaints and the picture is redrawn
    // only when the scroll really happened.
    if (FGrid.LeftCol() != Before) {
        FGrid.Update();
        DrawImage();
    }
}

int TwwGridColumnDrag::TargetAt(int X) const
{
    // A pointer left of the grid targets the first scrolled-in column. A pointer past the last
    // column targets the last one. The result never falls in the fixed columns.
    if (X < 0)
        return FGrid.LeftCol();
    const TGridCoord Cell = FGrid.MouseCoord(X, 0);
    if (Cell.X < 0)
        return FGrid.ColCount() - 1;
    return std::max(Cell.X, FGrid.FixedCols());
}

void TwwGridColumnDrag::DrawImage()
{
    if (FImage == nullptr)
        return;
    // What the last picture covered is painted again first.
    if (!IsRectEmpty(FShown)) {
        ::InvalidateRect(FGrid.Handle(), &FShown, false);
        FGrid.Update();
    }
    TCanvas* C = FGrid.Canvas();
    // The picture sits just below the title row, shifted by the input's vertical drag offset, and
    // is centred on the pointer across.
    const int Top = FGrid.RowHeights(0) + FGrid.Input()->DragVertOffset();
    const int Left = FX - FImage->Width() / 2;
    C->Draw(Left, Top, FImage.get());
    FShown = TRect{Left, Top, Left + FImage->Width(), Top + FImage->Height()};
    // The arrows point at the drop place: the edge of the target the columns would land at.
    const int Target = TargetAt(FX);
    const TRect R = FGrid.CellRect(Target, 0);
    if (!IsRectEmpty(R)) {
        // A target right of the dragged columns points the arrows at its right edge, where the
        // columns would land; otherwise at its left edge.
        const bool Right = Target > FLast;
        const int Edge = Right ? R.Right : R.Left;
        TImageList* Arrows = FGrid.Painter()->SharedImages().DragArrows.get();
        // The arrows are centred on the title row but never placed above the top of the canvas.
        const int ArrowTop = std::max(0, R.Top + (R.Height() - Arrows->Height()) / 2);
        Arrows->Draw(C, Edge - Arrows->Width() - 1, ArrowTop, 0);
        Arrows->Draw(C, Edge + 1, ArrowTop, 1);
        // FShown grows to take in both arrows, so the next redraw or Finish clears them too.
        UnionRect(FShown, FShown,
                  TRect{Edge - Arrows->Width() - 1, ArrowTop, Edge + Arrows->Width() + 1,
                        ArrowTop + Arrows->Height()});
    }
}

void TwwGridColumnDrag::Finish()
{
    if (FGrid.HandleAllocated())
        KillTimer(FGrid.Handle(), TimerId);
    // Resetting FImage makes Dragging() false and DragImage() nil.
    FImage.reset();
    // The last drawn area is only invalidated here, so the grid repaints it in its own time.
    if (!IsRectEmpty(FShown) && FGrid.HandleAllocated())
        ::InvalidateRect(FGrid.Handle(), &FShown, false);
    FShown = TRect{};
}

void TwwGridColumnDrag::Drop(int X)
{
    const int Target = TargetAt(X);
    const int Offset = FGrid.IndicatorOffset();
    // The indicator column, and columns without a column object, keep "" and so count as
    // ungrouped.
    std::vector<std::string> Groups(std::size_t(FGrid.ColCount()));
    for (int C = Offset; C < FGrid.ColCount(); ++C)
        if (TwwColumn* Column = FGrid.ColumnOfDataCol(C - Offset))
            Groups[std::size_t(C)] = Column->GroupName();
    // The moves are applied in the order DropMoves gives; each one depends on the columns the ones
    // before it have shifted.
    for (const auto& [From, To] :
         wwgridcoldrag::DropMoves(Groups, FFirst, FLast, Target, FWithinGroup))
        FGrid.MoveColumn(From, To);
    FGrid.InvalidateTitles();
}
