// Sorting the grid's data rows by one column or by the sort index, swapping two rows, and the
// update count that holds painting back meanwhile. A sort orders a permutation of the rows with
// a stable merge sort and moves the rows once at the end, so a compare handler that answers
// inconsistently or raises can neither lose rows nor leave them half sorted.
#include "controls/grid/advgridsortint.h"

#include "platform/rtl/mergesort.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

void TAdvStringGrid::BeginUpdate()
{
    ++FUpdateCount;
}

void TAdvStringGrid::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && HandleAllocated())
        ::InvalidateRect(WindowHandle(), nullptr, false);
}

void TAdvStringGrid::WMEraseBkgnd(TMessage& Message)
{
    // With default drawing the paint fills every cell, line and the room past the last cells
    // itself, so an erase before it would only be painted over.
    if (FUpdateCount > 0 || DefaultDrawing()) {
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TAdvStringGrid::SwapRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount())
        return;
    const int Cols = ColCount() + NumHiddenColumns();
    if (FSortSingleColumn) {
        const std::string Text = Cells(FSortColumn, ARow1);
        SetCells(FSortColumn, ARow1, Cells(FSortColumn, ARow2));
        SetCells(FSortColumn, ARow2, Text);
        return;
    }
    for (int C = 0; C < Cols; ++C) {
        const std::string Text = Cells(C, ARow1);
        TObject* Object = Objects(C, ARow1);
        SetCells(C, ARow1, Cells(C, ARow2));
        SetObjects(C, ARow1, Objects(C, ARow2));
        SetCells(C, ARow2, Text);
        SetObjects(C, ARow2, Object);
    }
    const int Height1 = RowHeights(ARow1);
    const int Height2 = RowHeights(ARow2);
    if (Height1 != Height2) {
        SetRowHeights(ARow1, Height2);
        SetRowHeights(ARow2, Height1);
    }
    if (MouseActions()->DisjunctRowSelect) {
        const bool Selected1 = RowSelected(ARow1);
        SetRowSelected(ARow1, RowSelected(ARow2));
        SetRowSelected(ARow2, Selected1);
    }
}

void TAdvStringGrid::SortByColumn()
{
    FSortIndexes->Clear();
    const int Cols = ColCount() + NumHiddenColumns();
    if (FSortColumn < 0 || FSortColumn >= Cols)
        return;
    const bool Descending = FSortDirection == sdDescending;
    std::vector<TSortStep> Steps;
    const int LastStep = FSortFull ? Cols - 1 : FSortColumn;
    for (int C = FSortColumn; C <= LastStep; ++C)
        Steps.push_back(TSortStep{C, Descending});
    SortRows(Steps, FSortNormalCellsOnly && FixedCols() > 0);
}

void TAdvStringGrid::SortByIndex()
{
    if (FSortIndexes->Count() == 0)
        throw EAdvGridError("No indexes specified for indexed sort");
    const int Cols = ColCount() + NumHiddenColumns();
    const int Entries = FSortFull ? FSortIndexes->Count() : 1;
    std::vector<TSortStep> Steps;
    // A column outside the grid has nothing to compare.
    for (int I = 0; I < Entries; ++I) {
        const int C = FSortIndexes->SortColumns(I);
        if (C < Cols)
            Steps.push_back(TSortStep{C, !FSortIndexes->SortDirections(I)});
    }
    SortRows(Steps, false);
}

void TAdvStringGrid::SortRows(const std::vector<TSortStep>& Steps, bool KeepColumn0Texts)
{
    using namespace advgridsort;
    const int First = FixedRows();
    const int Last = RowCount() - FixedFooters() - 1;
    if (Steps.empty() || Last <= First)
        return;
    const int Count = Last - First + 1;
    const int Cols = ColCount() + NumHiddenColumns();

    BeginUpdate();
    const int Current = Row();
    const int OldRowCount = RowCount();
    // Parked: the cursor waits on a blank row below the data (three are added) while the sort
    // runs, so nothing that follows the cursor sees the rows move under it.
    const bool Parked = FNavigation->MoveRowOnSort;
    const auto SetRowKeepingEditorFlag = [this](int NewRow) {
        const bool Shown = FGridShownEditor;
        FGridShownEditor = false;
        try {
            SetRow(NewRow);
        } catch (...) {
            FGridShownEditor = Shown;
            throw;
        }
        FGridShownEditor = Shown;
    };
    try {
        if (Parked) {
            SetRowCount(OldRowCount + 3);
            SetRow(RowCount() - 3);
        }
        std::vector<int> Order;
        std::vector<TFlatStep> Flat;
        for (const TSortStep& Step : Steps)
            Flat.push_back(TFlatStep{Step.Col, Step.Descending});
        if (!OrderByFlatKeys(*this, Flat, First, Count, Order))
            Order = GeneralOrder(Steps, First, Count);
        MoveSortedRows(Order, First, Cols, KeepColumn0Texts);

        // The cursor follows its row's data.
        int NewRow = Current;
        if (Current >= First && Current <= Last) {
            const auto At = std::find(Order.begin(), Order.end(), Current - First);
            NewRow = First + static_cast<int>(At - Order.begin());
        }
        if (NewRow != Row())
            SetRowKeepingEditorFlag(NewRow);
        if (Parked)
            SetRowCount(OldRowCount);
    } catch (...) {
        if (Parked) {
            try {
                if (Row() != Current)
                    SetRowKeepingEditorFlag(Current);
            } catch (...) {
            }
            SetRowCount(OldRowCount);
        }
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::vector<int> TAdvStringGrid::GeneralOrder(const std::vector<TSortStep>& Steps, int First,
                                              int Count)
{
    using namespace advgridsort;
    const std::size_t N = static_cast<std::size_t>(Count);
    // The compare events may write to the grid: every compared column is read before the first
    // comparison, as the rows stood, and keyed when a comparison first needs it.
    std::map<int, std::vector<std::string>> Texts;
    for (const TSortStep& Step : Steps) {
        std::vector<std::string>& Column = Texts[Step.Col];
        if (!Column.empty())
            continue;
        Column.resize(N);
        for (int R = 0; R < Count; ++R)
            Column[static_cast<std::size_t>(R)] = CellText(Step.Col, First + R);
    }
    std::map<int, std::vector<TCellKey>> Keys;
    const auto KeysOf = [&](int C) -> const std::vector<TCellKey>& {
        const auto Found = Keys.find(C);
        if (Found != Keys.end())
            return Found->second;
        std::vector<const std::string*> Column(N);
        for (std::size_t R = 0; R < N; ++R)
            Column[R] = &Texts[C][R];
        std::vector<TCellKey>& Made = Keys[C];
        MakeColumnKeys(*this, C, First, Column, ColumnFormat(*this, C), Made);
        return Made;
    };

    std::vector<int> Order(N);
    std::iota(Order.begin(), Order.end(), 0);
    MergeSort(Order, [&](int A, int B) {
        for (const TSortStep& Step : Steps) {
            const std::vector<TCellKey>& K = KeysOf(Step.Col);
            const int Result =
                CompareKeys(*this, Step.Col, K[static_cast<std::size_t>(A)],
                            K[static_cast<std::size_t>(B)], First + A, First + B, Step.Descending);
            if (Result != 0)
                return (Step.Descending ? -Result : Result) < 0;
        }
        return false;
    });
    return Order;
}

void TAdvStringGrid::MoveSortedRows(const std::vector<int>& Order, int First, int Cols,
                                    bool KeepColumn0Texts)
{
    // The single-column sort moves the sort column's texts alone.
    if (FSortSingleColumn) {
        PermuteRowCells(First, Order, FSortColumn, FSortColumn, true, false);
        return;
    }
    const int Count = static_cast<int>(Order.size());
    const bool Disjunct = MouseActions()->DisjunctRowSelect;
    std::vector<int> Heights(Order.size());
    std::vector<bool> Selected;
    for (int R = 0; R < Count; ++R) {
        Heights[static_cast<std::size_t>(R)] = RowHeights(First + R);
        if (Disjunct)
            Selected.push_back(RowSelected(First + R));
    }
    if (KeepColumn0Texts) {
        PermuteRowCells(First, Order, 1, Cols - 1, true, true);
        PermuteRowCells(First, Order, 0, 0, false, true);
    } else {
        PermuteRowCells(First, Order, 0, Cols - 1, true, true);
    }
    for (int I = 0; I < Count; ++I) {
        const int Old = Order[static_cast<std::size_t>(I)];
        if (Old == I)
            continue;
        const int R = First + I;
        if (RowHeights(R) != Heights[static_cast<std::size_t>(Old)])
            SetRowHeights(R, Heights[static_cast<std::size_t>(Old)]);
        if (Disjunct)
            SetRowSelected(R, Selected[static_cast<std::size_t>(Old)]);
    }
}
