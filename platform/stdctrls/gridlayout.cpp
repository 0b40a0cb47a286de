// platform/stdctrls/gridlayout.cpp: TCustomGrid's counts, sizes, geometry, current cell,
// selection and scrolling.
#include "platform/stdctrls/grids.h"

#include "platform/rtl/convert.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/paint.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// Content versions are taken from one count for all grids, so a grid made where another one was
// never shows a version a copy of the other was made at.
std::atomic<std::uint64_t> LastContentVersion{0};

// Throws EInvalidGridOperation with Message; being [[noreturn]] lets callers use it as the last
// step of a branch with no return after it.
[[noreturn]] void GridError(const char* Message)
{
    throw EInvalidGridOperation(Message);
}

constexpr const char* SIndexOutOfRange = "Grid index out of range";
constexpr const char* SGridTooLarge = "Grid too large for operation";
constexpr const char* SFixedColTooBig = "Fixed column count must be less than column count";
constexpr const char* SFixedRowTooBig = "Fixed row count must be less than row count";

} // namespace

// fetch_add returns the count before adding, so the +1 gives this grid a version above every
// version handed out so far.
TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner), FContentVersion(LastContentVersion.fetch_add(1) + 1)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetColor(clWindow);
    SetTabStop(true);
    // Only the size is set, to 320 by 120; the position stays as it is.
    SetBounds(Left(), Top(), 320, 120);
}

void TCustomGrid::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // Border and scroll-bar styles are read only here, so their setters recreate the window to
    // apply a change.
    if (FBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        Params.Style |= WS_HSCROLL;
    // Clearing CS_HREDRAW and CS_VREDRAW stops a resize from repainting the whole window; Resize
    // updates the scroll range and editor instead.
    Params.WindowClass.Style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomGrid::CreateWnd()
{
    TCustomControl::CreateWnd();
    // UpdateScrollRange does nothing without a handle, so the bars are set up once the window
    // exists.
    UpdateScrollRange();
}

void TCustomGrid::Resize()
{
    // The scroll range and the editor's place both depend on the client size.
    UpdateScrollRange();
    UpdateEdit();
    TCustomControl::Resize();
}

namespace {

std::int64_t SumOf(const std::vector<int>& Sizes, std::size_t Count)
{
    // The sum is kept in 64 bits so that many large sizes cannot overflow; only the first
    // min(Count, size) entries count, e.g. {10, 20, 30} with Count 2 gives 30.
    std::int64_t Sum = 0;
    for (std::size_t I = 0; I < std::min(Count, Sizes.size()); ++I)
        Sum += Sizes[I];
    return Sum;
}

} // namespace

// The total pixel extent of Count cells, Stored of them sized with StoredSum pixels together
// and the rest Default, must fit an int.
void TCustomGrid::CheckExtent(int Count, int Default, std::size_t Stored,
                              std::int64_t StoredSum) const
{
    // Stored entries past Count do not count. For example, Count 5, Default 64, 3 stored summing
    // 100 and a line width of 1 give 100 + 2 * 64 + 5 = 233, well under INT_MAX.
    Stored = std::min(Stored, std::size_t(Count));
    const std::int64_t Total =
        StoredSum + (std::int64_t(Count) - std::int64_t(Stored)) * std::int64_t(Default) +
        std::int64_t(Count) * FGridLineWidth;
    if (Total > INT_MAX)
        GridError(SGridTooLarge);
}

void TCustomGrid::ContentChanged()
{
    // A relaxed increment is enough, since only the uniqueness of the value matters.
    FContentVersion = LastContentVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TCustomGrid::ChangeSize(int NewColCount, int NewRowCount)
{
    // Only the stored sizes that survive the new count are summed; both extents are checked before
    // anything changes, so a throw leaves the grid as it was.
    const std::int64_t ColSum = SumOf(FColWidths, std::size_t(NewColCount));
    const std::int64_t RowSum = SumOf(FRowHeights, std::size_t(NewRowCount));
    // The old stored count is passed on purpose: CheckExtent clamps it to the new count, and cells
    // added past it are counted at the default, as Resize fills them.
    CheckExtent(NewColCount, FDefaultColWidth, FColWidths.size(), ColSum);
    CheckExtent(NewRowCount, FDefaultRowHeight, FRowHeights.size(), RowSum);
    const int OldColCount = FColCount;
    const int OldRowCount = FRowCount;
    auto Resize = [](std::vector<int>& Sizes, std::int64_t& Sum, std::int64_t Kept, int Count,
                     int Default) {
        // An empty vector means every cell has the default size; it stays empty, and its sum is
        // not used.
        if (Sizes.empty())
            return;
        const std::size_t Old = Sizes.size();
        Sizes.resize(std::size_t(Count), Default);
        // The new sum is the kept entries plus the added defaults. For example, {10, 20, 30} grown
        // to 5 with default 64 gives 60 + 2 * 64 = 188, and shrunk to 2 it gives 30.
        Sum = Kept + std::int64_t(Sizes.size() - std::min(Old, Sizes.size())) * Default;
    };
    Resize(FColWidths, FColWidthSum, ColSum, NewColCount, FDefaultColWidth);
    Resize(FRowHeights, FRowHeightSum, RowSum, NewRowCount, FDefaultRowHeight);
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    ContentChanged();
    // Only an upper bound is applied here; counts are at least 1, so Cols - 1 is never negative.
    auto Clamp = [](TGridCoord& C, int Cols, int Rows) {
        C.X = std::min(C.X, Cols - 1);
        C.Y = std::min(C.Y, Rows - 1);
    };
    Clamp(FCurrent, FColCount, FRowCount);
    Clamp(FAnchor, FColCount, FRowCount);
    Clamp(FTopLeft, FColCount, FRowCount);
    // MaxTopLeft reads FColCount and FRowCount, so it must run after they are updated.
    const TGridCoord Max = MaxTopLeft();
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, Max.X);
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, Max.Y);
    // SizeChanged is an overridable hook that receives the counts from before the change.
    SizeChanged(OldColCount, OldRowCount);
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::SetColCount(int Value)
{
    if (Value < 0)
        GridError(SIndexOutOfRange);
    // A count of 0 is raised to 1, so a grid always keeps at least one column.
    Value = std::max(Value, 1);
    if (Value == FColCount)
        return;
    // The fixed count must stay below the column count, so it is lowered first. For example, 2
    // fixed columns and a new count of 2 leave 1 fixed column.
    if (Value <= FFixedCols)
        SetFixedCols(Value - 1);
    ChangeSize(Value, FRowCount);
}

void TCustomGrid::SetRowCount(int Value)
{
    if (Value < 0)
        GridError(SIndexOutOfRange);
    Value = std::max(Value, 1);
    if (Value == FRowCount)
        return;
    if (Value <= FFixedRows)
        SetFixedRows(Value - 1);
    ChangeSize(FColCount, Value);
}

void TCustomGrid::SetFixedCols(int Value)
{
    if (Value < 0)
        GridError(SIndexOutOfRange);
    if (Value >= FColCount)
        GridError(SFixedColTooBig);
    FFixedCols = Value;
    // Changing the fixed count puts the current cell, the anchor and the left column on the first
    // non-fixed column.
    FCurrent.X = FAnchor.X = FTopLeft.X = Value;
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int Value)
{
    if (Value < 0)
        GridError(SIndexOutOfRange);
    if (Value >= FRowCount)
        GridError(SFixedRowTooBig);
    FFixedRows = Value;
    FCurrent.Y = FAnchor.Y = FTopLeft.Y = Value;
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultColWidth(int Value)
{
    if (Value < 0)
        GridError(SIndexOutOfRange);
    // All stored widths are dropped, so the check uses no stored entries: every column takes the
    // new default.
    CheckExtent(FColCount, Value, 0, 0);
    FDefaultColWidth = Value;
    FColWidths.clear();
    FColWidthSum = 0;
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value)
{
    if (Value < 0)
        GridError(SIndexOutOfRange);
    CheckExtent(FRowCount, Value, 0, 0);
    FDefaultRowHeight = Value;
    FRowHeights.clear();
    FRowHeightSum = 0;
    RowHeightsChanged();
}

int TCustomGrid::ColWidths(int Index) const
{
    if (Index < 0)
        GridError(SIndexOutOfRange);
    // Indexes past the stored vector, including all of them while it is empty, get the default.
    // This getter checks only for a negative index, not the column count.
    return std::size_t(Index) < FColWidths.size() ? FColWidths[std::size_t(Index)]
                                                  : FDefaultColWidth;
}

int TCustomGrid::RowHeights(int Index) const
{
    if (Index < 0)
        GridError(SIndexOutOfRange);
    return std::size_t(Index) < FRowHeights.size() ? FRowHeights[std::size_t(Index)]
                                                   : FDefaultRowHeight;
}

void TCustomGrid::SetColWidths(int Index, int Value)
{
    if (Index < 0 || Index >= FColCount || Value < 0)
        GridError(SIndexOutOfRange);
    if (Value == ColWidths(Index))
        return;
    // Stored is the total width of all FColCount columns; while the vector is empty, every column
    // has the default width.
    const std::int64_t Stored =
        FColWidths.empty() ? std::int64_t(FColCount) * FDefaultColWidth : FColWidthSum;
    // For example, 4 columns of default 64 with column 1 set to 100 give 256 - 64 + 100 = 292.
    const std::int64_t Sum = Stored - ColWidths(Index) + Value;
    // Passing FColCount as the stored count makes the default term zero, so only Sum and the grid
    // lines are checked.
    CheckExtent(FColCount, FDefaultColWidth, std::size_t(FColCount), Sum);
    // The first custom width turns the implicit defaults into one entry per column, which
    // ChangeSize then keeps at the column count.
    if (FColWidths.empty())
        FColWidths.assign(std::size_t(FColCount), FDefaultColWidth);
    FColWidths[std::size_t(Index)] = Value;
    FColWidthSum = Sum;
    ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(int Index, int Value)
{
    if (Index < 0 || Index >= FRowCount || Value < 0)
        GridError(SIndexOutOfRange);
    if (Value == RowHeights(Index))
        return;
    // The same scheme as SetColWidths, applied to rows: the total of all rows, then the changed
    // height swapped in.
    const std::int64_t Stored =
        FRowHeights.empty() ? std::int64_t(FRowCount) * FDefaultRowHeight : FRowHeightSum;
    const std::int64_t Sum = Stored - RowHeights(Index) + Value;
    CheckExtent(FRowCount, FDefaultRowHeight, std::size_t(FRowCount), Sum);
    if (FRowHeights.empty())
        FRowHeights.assign(std::size_t(FRowCount), FDefaultRowHeight);
    FRowHeights[std::size_t(Index)] = Value;
    FRowHeightSum = Sum;
    RowHeightsChanged();
}

bool TCustomGrid::TabStops(int Index) const
{
    if (Index < 0)
        GridError(SIndexOutOfRange);
    // FNoTabStops holds inverted flags, so columns past its end, or with a false entry, are tab
    // stops.
    return std::size_t(Index) >= FNoTabStops.size() || !FNoTabStops[std::size_t(Index)];
}

void TCustomGrid::SetTabStops(int Index, bool Value)
{
    if (Index < 0 || Index >= FColCount)
        GridError(SIndexOutOfRange);
    if (std::size_t(Index) >= FNoTabStops.size()) {
        // A true value past the vector's end is already the default, so the vector only grows to
        // record a false value.
        if (Value)
            return;
        FNoTabStops.resize(std::size_t(Index) + 1, false);
    }
    FNoTabStops[std::size_t(Index)] = !Value;
}

void TCustomGrid::SetGridLineWidth(int Value)
{
    if (Value < 0)
        GridError(SIndexOutOfRange);
    if (Value == FGridLineWidth)
        return;
    const int Old = FGridLineWidth;
    // The new width is set before the checks because CheckExtent reads FGridLineWidth, and it is
    // restored if a check throws.
    FGridLineWidth = Value;
    try {
        CheckExtent(FColCount, FDefaultColWidth, FColWidths.size(), FColWidthSum);
        CheckExtent(FRowCount, FDefaultRowHeight, FRowHeights.size(), FRowHeightSum);
    } catch (...) {
        FGridLineWidth = Old;
        throw;
    }
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (Value != FFixedColor) {
        FFixedColor = Value;
        InvalidateGrid();
    }
}

void TCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Value != FDefaultDrawing) {
        FDefaultDrawing = Value;
        InvalidateGrid();
    }
}

void TCustomGrid::SetScrollBars(TScrollStyle Value)
{
    if (Value != FScrollBars) {
        FScrollBars = Value;
        // The scroll-bar styles are applied in CreateParams, so the window is recreated.
        RecreateWnd();
    }
}

void TCustomGrid::SetOptions(TGridOptions Value)
{
    if (Value == FOptions)
        return;
    FOptions = Value;
    // With row select, the anchor is set to the current cell, so the selection becomes the current
    // row only.
    if (FOptions.Contains(goRowSelect))
        FAnchor = FCurrent;
    // goAlwaysShowEditor wants the editor from now on; without it an editor not asked for goes.
    if (!FEditorMode) {
        if (FOptions.Contains(goAlwaysShowEditor))
            FEditorMode = true;
        else
            HideEditor();
    }
    // Whatever the mode now is, the in-place editor is hidden when CanEditShow refuses, and
    // otherwise moved into place.
    if (!CanEditShow())
        HideEdit();
    else
        UpdateEdit();
    UpdateScrollRange();
    InvalidateGrid();
}

// The follow-up shared by every width change: new scroll range, repaint, and editor placement.
void TCustomGrid::ColWidthsChanged()
{
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

// An overridable hook called by ChangeSize with the old counts; the base does nothing.
void TCustomGrid::SizeChanged(int, int) {}

// The editor follows its cell as the grid scrolls, and hides while the cell is out of view.
void TCustomGrid::TopLeftChanged()
{
    if (FEditorMode && FInplaceEdit != nullptr && CanEditShow())
        FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

// The base accepts every cell; when an override returns false, MoveCurrent returns without
// changing anything.
bool TCustomGrid::SelectCell(int, int)
{
    return true;
}

// --- geometry ---

void TCustomGrid::CalcAxis(TGridAxisDrawInfo& Axis, int GridExtent, int FixedCount, int First,
                           int Count, bool Cols) const
{
    const bool Lines = FOptions.Contains(Cols ? goVertLine : goHorzLine);
    // A line takes up space only while that axis' grid-line option is on; otherwise cells touch.
    Axis.EffectiveLineWidth = Lines ? FGridLineWidth : 0;
    Axis.GridExtent = GridExtent;
    Axis.FixedCellCount = FixedCount;
    Axis.FirstGridCell = First;
    Axis.GridCellCount = Count;
    // Pos adds each cell's extent plus the line after it, first across the fixed cells.
    int Pos = 0;
    for (int I = 0; I < FixedCount; ++I)
        Pos += Extent(Cols, I) + Axis.EffectiveLineWidth;
    Axis.FixedBoundary = Pos;
    Axis.FullVisBoundary = Pos;
    // First - 1 means no scrolling cell is fully visible.
    Axis.LastFullVisibleCell = First - 1;
    int I = First;
    // The loop stops once Pos reaches the client extent, so the last cell counted may be only
    // partly visible. For example, an extent of 200 with cells 64 wide and 1-pixel lines reaches
    // 65, 130 and 195 (LastFullVisibleCell is the third cell), then 260, and GridBoundary becomes
    // 200.
    while (I < Count && Pos < GridExtent) {
        Pos += Extent(Cols, I) + Axis.EffectiveLineWidth;
        if (Pos <= GridExtent) {
            Axis.LastFullVisibleCell = I;
            Axis.FullVisBoundary = Pos;
        }
        ++I;
    }
    Axis.GridBoundary = std::min(Pos, GridExtent);
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo) const
{
    const TRect Client = ClientRect();
    CalcAxis(DrawInfo.Horz, Client.Width(), FFixedCols, FTopLeft.X, FColCount, true);
    CalcAxis(DrawInfo.Vert, Client.Height(), FFixedRows, FTopLeft.Y, FRowCount, false);
}

int TCustomGrid::VisibleColCount() const
{
    TGridDrawInfo D;
    CalcDrawInfo(D);
    // Only fully visible scrolling columns count, and the result is 0 when there are none.
    return std::max(D.Horz.LastFullVisibleCell - FTopLeft.X + 1, 0);
}

int TCustomGrid::VisibleRowCount() const
{
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return std::max(D.Vert.LastFullVisibleCell - FTopLeft.Y + 1, 0);
}

namespace {

// The pixel span of cells Lo..Hi of one axis as far as they are in view.
template <typename ExtentFn>
bool AxisSpan(const TGridAxisDrawInfo& A, ExtentFn Extent, int Lo, int Hi, int& Start, int& End)
{
    // Cells are visited in the order CalcAxis lays them out: the fixed cells, then from
    // FirstGridCell. Cells scrolled out of view between the two are never found.
    bool Found = false;
    int Pos = 0;
    auto Visit = [&](int I) {
        const int CellEnd = Pos + Extent(I);
        if (I >= Lo && I <= Hi) {
            if (!Found)
                Start = Pos;
            Found = true;
            End = CellEnd;
        }
        // The line after each cell is skipped, so the span ends at the last cell's edge. For
        // example, cells 1..2 of width 64 with 1-pixel lines and no fixed cells span 65 to 194.
        Pos = CellEnd + A.EffectiveLineWidth;
    };
    for (int I = 0; I < A.FixedCellCount; ++I)
        Visit(I);
    // The walk stops after Hi or once the client extent is passed.
    for (int I = A.FirstGridCell; I < A.GridCellCount && Pos < A.GridExtent && I <= Hi; ++I)
        Visit(I);
    if (Found)
        End = std::min(End, A.GridExtent);
    // The result is false when no cell of Lo..Hi is in view, or when the span clipped to the
    // extent is empty.
    return Found && Start < End;
}

template <typename ExtentFn>
int AxisCoord(const TGridAxisDrawInfo& A, ExtentFn Extent, int X)
{
    // Points outside the cell area give -1.
    if (X < 0 || X >= A.GridBoundary)
        return -1;
    int Pos = 0;
    for (int I = 0; I < A.FixedCellCount; ++I) {
        // A point on the line after a cell counts as part of that cell.
        Pos += Extent(I) + A.EffectiveLineWidth;
        if (X < Pos)
            return I;
    }
    for (int I = A.FirstGridCell; I < A.GridCellCount && Pos < A.GridExtent; ++I) {
        Pos += Extent(I) + A.EffectiveLineWidth;
        if (X < Pos)
            return I;
    }
    return -1;
}

} // namespace

TRect TCustomGrid::BoxRect(const TGridRect& ARect) const
{
    TGridDrawInfo D;
    CalcDrawInfo(D);
    TRect R{};
    // Taking min and max lets the corners come in either order.
    const bool H = AxisSpan(
        D.Horz, [this](int I) { return ColWidths(I); }, std::min(ARect.Left, ARect.Right),
        std::max(ARect.Left, ARect.Right), R.Left, R.Right);
    const bool V = AxisSpan(
        D.Vert, [this](int I) { return RowHeights(I); }, std::min(ARect.Top, ARect.Bottom),
        std::max(ARect.Top, ARect.Bottom), R.Top, R.Bottom);
    // If either axis is out of view, the rectangle is empty; InvalidateRect and Paint test for
    // this.
    if (!H || !V)
        return TRect{};
    return R;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    return BoxRect(TGridRect{ACol, ARow, ACol, ARow});
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    TGridDrawInfo D;
    CalcDrawInfo(D);
    TGridCoord C;
    C.X = AxisCoord(
        D.Horz, [this](int I) { return ColWidths(I); }, X);
    C.Y = AxisCoord(
        D.Vert, [this](int I) { return RowHeights(I); }, Y);
    // A miss on either axis gives {-1, -1}, not a half-valid coordinate.
    if (C.X < 0 || C.Y < 0)
        C = TGridCoord{-1, -1};
    return C;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    const TGridCoord C = MouseCoord(X, Y);
    ACol = C.X;
    ARow = C.Y;
}

// The largest top-left cell that still fills the client area up to the last column and row.
TGridCoord TCustomGrid::MaxTopLeft() const
{
    TGridDrawInfo D;
    CalcDrawInfo(D);
    auto Axis = [this](const TGridAxisDrawInfo& A, bool Cols) {
        const int Room = A.GridExtent - A.FixedBoundary;
        int Used = 0;
        // The walk goes back from the last cell, adding extents until they exceed the room after
        // the fixed cells.
        int I = A.GridCellCount - 1;
        for (; I >= A.FixedCellCount; --I) {
            Used += Extent(Cols, I) + A.EffectiveLineWidth;
            if (Used > Room)
                break;
        }
        // I + 1 is the first cell of the tail that fits. For example, room 200 with 10 cells of 64
        // plus 1-pixel lines fits the last 3 cells (195), so the result is 7. If every cell fits,
        // the loop ends below the fixed cells and the result is FixedCellCount.
        return std::clamp(I + 1, A.FixedCellCount, std::max(A.GridCellCount - 1, 0));
    };
    return TGridCoord{Axis(D.Horz, true), Axis(D.Vert, false)};
}

// --- invalidation ---

void TCustomGrid::InvalidateRect(const TGridRect& ARect)
{
    // Without a window there is nothing to invalidate; a rectangle that is out of view gives an
    // empty BoxRect and is skipped. Passing false leaves the background unerased.
    if (!HandleAllocated())
        return;
    const TRect R = BoxRect(ARect);
    if (!IsRectEmpty(R))
        ::InvalidateRect(WindowHandle(), &R, false);
}

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    InvalidateRect(TGridRect{ACol, ARow, ACol, ARow});
}

void TCustomGrid::InvalidateCol(int ACol)
{
    // The whole column is invalidated, including its fixed rows.
    InvalidateRect(TGridRect{ACol, 0, ACol, FRowCount - 1});
}

void TCustomGrid::InvalidateRow(int ARow)
{
    InvalidateRect(TGridRect{0, ARow, FColCount - 1, ARow});
}

void TCustomGrid::InvalidateGrid()
{
    Invalidate();
}

// --- current cell and selection ---

TGridRect TCustomGrid::Selection() const
{
    // The selection is the rectangle spanned by the anchor and the current cell, normalized so
    // that Left <= Right and Top <= Bottom.
    TGridRect R{std::min(FCurrent.X, FAnchor.X), std::min(FCurrent.Y, FAnchor.Y),
                std::max(FCurrent.X, FAnchor.X), std::max(FCurrent.Y, FAnchor.Y)};
    if (FOptions.Contains(goRowSelect)) {
        // With row select, the selection always spans every non-fixed column.
        R.Left = FFixedCols;
        R.Right = FColCount - 1;
    }
    return R;
}

void TCustomGrid::SetSelection(const TGridRect& Value)
{
    auto Check = [this](int C, int R) {
        if (C < 0 || R < 0 || C >= FColCount || R >= FRowCount)
            GridError(SIndexOutOfRange);
    };
    Check(Value.Left, Value.Top);
    Check(Value.Right, Value.Bottom);
    const TGridRect Old = Selection();
    // Left/Top becomes the anchor and Right/Bottom the current cell; the old and the new selection
    // are both repainted.
    FAnchor = TGridCoord{Value.Left, Value.Top};
    FCurrent = TGridCoord{Value.Right, Value.Bottom};
    InvalidateRect(Old);
    InvalidateRect(Selection());
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        GridError(SIndexOutOfRange);
    // A veto from SelectCell returns before any state changes.
    if (!SelectCell(ACol, ARow))
        return;
    const TGridRect Old = Selection();
    const TGridCoord OldCurrent = FCurrent;
    FCurrent = TGridCoord{ACol, ARow};
    if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
    // The anchor follows the current cell unless a range is being extended and range select is on.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect))
        FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FCurrent.X;
    // The old selection, the new one, and both current cells are invalidated so that the highlight
    // and the focus rectangle move with the cell.
    InvalidateRect(Old);
    InvalidateCell(OldCurrent.X, OldCurrent.Y);
    InvalidateRect(Selection());
    InvalidateCell(FCurrent.X, FCurrent.Y);
    if (Show)
        ClampInView(FCurrent);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    MoveCurrent(ACol, ARow, MoveAnchor, true);
    UpdateEdit();
    Click();
}

void TCustomGrid::SetCol(int Value)
{
    // Passing true moves the anchor too, so any range selection collapses to the new cell.
    if (Value != FCurrent.X)
        FocusCell(Value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(int Value)
{
    if (Value != FCurrent.Y)
        FocusCell(FCurrent.X, Value, true);
}

// --- scrolling ---

void TCustomGrid::ClampInView(TGridCoord Coord)
{
    TGridDrawInfo D;
    CalcDrawInfo(D);
    auto Axis = [this](const TGridAxisDrawInfo& A, int Cell, int First, bool Cols) {
        // A fixed cell is always in view, so the first scrolling cell stays as it is.
        if (Cell < A.FixedCellCount)
            return First;
        // A cell before the first visible one becomes the first.
        if (Cell < First)
            return Cell;
        // A fully visible cell needs no scroll.
        if (Cell <= A.LastFullVisibleCell)
            return First;
        // Cell becomes the last fully visible one.
        const int Room = A.GridExtent - A.FixedBoundary;
        int Used = 0;
        int I = Cell;
        // The walk goes back from Cell while the previous cell still fits. For example, room 200,
        // cells 64 wide with 1-pixel lines and Cell 9: Used reaches 65, then 130, then 195, and
        // adding cell 6 would give 260, so the first cell becomes 7.
        for (; I > A.FixedCellCount; --I) {
            Used += Extent(Cols, I) + A.EffectiveLineWidth;
            if (Used + Extent(Cols, I - 1) + A.EffectiveLineWidth > Room)
                break;
        }
        // The cell lies past the last fully visible one, so this never scrolls backward.
        return std::max(I, First);
    };
    // A whole row is selected: only the rows scroll to it.
    const int Left =
        FOptions.Contains(goRowSelect) ? FTopLeft.X : Axis(D.Horz, Coord.X, FTopLeft.X, true);
    MoveTopLeft(Left, Axis(D.Vert, Coord.Y, FTopLeft.Y, false));
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    const TGridCoord Max = MaxTopLeft();
    // Raising the upper bound to the fixed count keeps std::clamp's bounds in order.
    ALeft = std::clamp(ALeft, FFixedCols, std::max(Max.X, FFixedCols));
    ATop = std::clamp(ATop, FFixedRows, std::max(Max.Y, FFixedRows));
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    const TGridCoord Old = FTopLeft;
    FTopLeft = TGridCoord{ALeft, ATop};
    // ScrollData compares the old and the new FTopLeft, so FTopLeft is set first; then the thumbs
    // move and the hook runs.
    ScrollData(Old);
    UpdateScrollPos();
    TopLeftChanged();
}

// Moves what stays in view by the pixels scrolled, so that only the cells coming into view are
// painted; a jump on both axes, or one that keeps less in view than it brings (a page), repaints
// everything: moving the last strip costs more than it saves.
void TCustomGrid::ScrollData(TGridCoord OldTopLeft)
{
    if (!HandleAllocated())
        return;
    const bool Cols = OldTopLeft.X != FTopLeft.X;
    const bool Rows = OldTopLeft.Y != FTopLeft.Y;
    // When both axes change, the whole grid is repainted.
    if (Cols == Rows) {
        InvalidateGrid();
        return;
    }
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridAxisDrawInfo& A = Cols ? D.Horz : D.Vert;
    const int From = Cols ? OldTopLeft.X : OldTopLeft.Y;
    const int To = Cols ? FTopLeft.X : FTopLeft.Y;
    const int Room = A.GridExtent - A.FixedBoundary;
    int Distance = 0;
    // Distance is the extent of the cells between the old and the new first cell, and counting
    // stops once it reaches the room.
    for (int I = std::min(From, To); I < std::max(From, To) && Distance < Room; ++I)
        Distance += Extent(Cols, I) + A.EffectiveLineWidth;
    // For example, with room 200, a distance of 130 keeps only 70 pixels in view, so everything is
    // repainted; a distance of 65 is scrolled.
    if (Room - Distance < Distance) {
        InvalidateGrid();
        return;
    }
    // Moving forward shifts the content toward the origin, so the delta is negative.
    const int Delta = To > From ? -Distance : Distance;
    const TRect Client = ClientRect();
    // The scrolled area starts after the fixed cells, so they stay where they are.
    TRect Area = Client;
    if (Cols)
        Area.Left = A.FixedBoundary;
    else
        Area.Top = A.FixedBoundary;
    ScrollWindow(WindowHandle(), Cols ? Delta : 0, Cols ? 0 : Delta, &Area, &Area);
}

void TCustomGrid::SetLeftCol(int Value)
{
    // After the range check, MoveTopLeft still clamps the value to the fixed count and MaxTopLeft.
    if (Value < 0 || Value >= FColCount)
        GridError(SIndexOutOfRange);
    MoveTopLeft(Value, FTopLeft.Y);
}

void TCustomGrid::SetTopRow(int Value)
{
    if (Value < 0 || Value >= FRowCount)
        GridError(SIndexOutOfRange);
    MoveTopLeft(FTopLeft.X, Value);
}

int TCustomGrid::ScrollPosOf(bool Cols) const
{
    const TGridCoord Max = MaxTopLeft();
    // Span is the number of steps the top-left can move on this axis, and Offset is how far it has
    // moved.
    const int Span = Cols ? Max.X - FFixedCols : Max.Y - FFixedRows;
    const int Offset = Cols ? FTopLeft.X - FFixedCols : FTopLeft.Y - FFixedRows;
    if (Span <= 0)
        return 0;
    // The offset is mapped onto 0..ThumbScale and rounded to the nearest step; Offset == Span
    // gives ThumbScale. The 64-bit product cannot overflow.
    return static_cast<int>((std::int64_t(Offset) * ThumbScale + Span / 2) / Span);
}

// The inverse of ScrollPosOf: position 0 gives the first non-fixed cell, and ThumbScale gives
// MaxTopLeft's cell.
int TCustomGrid::CellOfScrollPos(bool Cols, int Pos) const
{
    const TGridCoord Max = MaxTopLeft();
    const int Fixed = Cols ? FFixedCols : FFixedRows;
    const int Span = (Cols ? Max.X : Max.Y) - Fixed;
    if (Span <= 0)
        return Fixed;
    Pos = std::clamp(Pos, 0, ThumbScale);
    return Fixed + static_cast<int>((std::int64_t(Pos) * Span + ThumbScale / 2) / ThumbScale);
}

void TCustomGrid::UpdateScrollRange()
{
    if (!HandleAllocated())
        return;
    const TGridCoord Max = MaxTopLeft();
    // A bar the grid does not show is left alone: a descendant may run it itself.
    auto Bar = [this](int Which, bool Wanted, bool Scrolls) {
        if (!Wanted)
            return;
        TScrollInfo Info;
        Info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        Info.nMin = 0;
        // A grid that cannot scroll on this axis gets a 0..0 range with its thumb at 0.
        Info.nMax = Scrolls ? ThumbScale : 0;
        Info.nPage = 0;
        Info.nPos = Scrolls ? ScrollPosOf(Which == SB_HORZ) : 0;
        SetScrollInfo(WindowHandle(), Which, Info, true);
    };
    Bar(SB_HORZ, FScrollBars == ssHorizontal || FScrollBars == ssBoth, Max.X > FFixedCols);
    Bar(SB_VERT, FScrollBars == ssVertical || FScrollBars == ssBoth, Max.Y > FFixedRows);
}

// Only a thumb that moves is set: setting one redraws its bar, and on the 0 to ThumbScale scale
// most scrolls of a long grid leave it where it is.
void TCustomGrid::UpdateScrollPos()
{
    if (!HandleAllocated())
        return;
    auto Bar = [this](int Which, int Pos) {
        if (GetScrollPos(WindowHandle(), Which) != Pos)
            SetScrollPos(WindowHandle(), Which, Pos, true);
    };
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        Bar(SB_HORZ, ScrollPosOf(true));
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        Bar(SB_VERT, ScrollPosOf(false));
}

// --- moving and deleting ---

namespace {

void MoveEntry(std::vector<int>& Sizes, int From, int To)
{
    // An empty vector means every size is the default, so there is nothing to move.
    if (Sizes.empty())
        return;
    // Erasing first and then inserting at To leaves the value at index To in either direction. For
    // example, {a, b, c, d} moved from 1 to 3 becomes {a, c, d} and then {a, c, d, b}.
    const int Value = Sizes[std::size_t(From)];
    Sizes.erase(Sizes.begin() + From);
    Sizes.insert(Sizes.begin() + To, Value);
}

} // namespace

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        GridError(SIndexOutOfRange);
    if (FromIndex == ToIndex)
        return;
    MoveEntry(FColWidths, FromIndex, ToIndex);
    ColumnMoved(FromIndex, ToIndex);
    ColWidthsChanged();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        GridError(SIndexOutOfRange);
    if (FromIndex == ToIndex)
        return;
    MoveEntry(FRowHeights, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    RowHeightsChanged();
}

void TCustomGrid::DeleteColumn(int ACol)
{
    // The column is moved to the end and then dropped by lowering the count; with one column left,
    // SetColCount raises 0 back to 1.
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TCustomGrid::DeleteRow(int ARow)
{
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// Overridable editor hooks: the base supplies an empty mask and text, and it discards the text
// that is set.
std::string TCustomGrid::GetEditMask(int, int)
{
    return {};
}

std::string TCustomGrid::GetEditText(int, int)
{
    return {};
}

void TCustomGrid::SetEditText(int, int, const std::string&) {}
