// platform/stdctrls/gridstrings.cpp: TStringGrid's cells, kept per cell beyond the counts, its
// rows and columns as string lists, and its default text drawing.
#include "platform/stdctrls/grids.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Only negative indices are rejected, with EInvalidGridOperation; there is no upper bound, because
// cells beyond ColCount and RowCount are stored and read like any other.
void CheckCell(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        throw EInvalidGridOperation("Grid index out of range");
}

} // namespace

// Returns null for a cell that is not stored: its row is past the end of FData, or its column is
// past that row's length. The pointer goes stale once EnsureCell resizes FData or that row.
const TStringGrid::TCell* TStringGrid::FindCell(int ACol, int ARow) const
{
    CheckCell(ACol, ARow);
    if (std::size_t(ARow) >= FData.size())
        return nullptr;
    const std::vector<TCell>& Line = FData[std::size_t(ARow)];
    return std::size_t(ACol) < Line.size() ? &Line[std::size_t(ACol)] : nullptr;
}

// Grows FData and the row just enough that the cell exists. For example, writing (3, 2) into an
// empty grid leaves three rows, with row 2 four cells long. Any resize may move cells, so pointers
// and references taken earlier become invalid.
TStringGrid::TCell& TStringGrid::EnsureCell(int ACol, int ARow)
{
    CheckCell(ACol, ARow);
    // Every write of a cell comes here first.
    ContentChanged();
    if (std::size_t(ARow) >= FData.size())
        FData.resize(std::size_t(ARow) + 1);
    std::vector<TCell>& Line = FData[std::size_t(ARow)];
    if (std::size_t(ACol) >= Line.size())
        Line.resize(std::size_t(ACol) + 1);
    return Line[std::size_t(ACol)];
}

std::string TStringGrid::Cells(int ACol, int ARow) const
{
    const TCell* Cell = FindCell(ACol, ARow);
    return Cell ? Cell->Text : std::string();
}

// An unstored cell yields a reference to the shared static empty string. A stored cell's reference
// lives until a write resizes its row or FData.
const std::string& TStringGrid::CellText(int ACol, int ARow) const
{
    static const std::string Empty;
    const TCell* Cell = FindCell(ACol, ARow);
    return Cell ? Cell->Text : Empty;
}

// A negative FromCol or FirstRow throws. An empty column range, an empty Order, or neither flag
// set returns before the content version moves.
void TStringGrid::PermuteRowCells(int FirstRow, const std::vector<int>& Order, int FromCol,
                                  int ToCol, bool Texts, bool Objects)
{
    CheckCell(FromCol, FirstRow);
    if (ToCol < FromCol || Order.empty() || (!Texts && !Objects))
        return;
    ContentChanged();
    if (FromCol == 0 && Texts && Objects) {
        PermuteRows(FirstRow, Order, ToCol);
        Invalidate();
        return;
    }
    const std::size_t Width = std::size_t(ToCol - FromCol) + 1;
    const std::size_t Count = Order.size();
    // Lift the cells out of their rows first, so every source is read before it is overwritten.
    std::vector<TCell> Lifted(Count * Width);
    for (std::size_t I = 0; I < Count; ++I) {
        const std::size_t Row = std::size_t(FirstRow) + I;
        if (Row >= FData.size())
            break;
        std::vector<TCell>& Line = FData[Row];
        for (std::size_t C = 0; C < Width && std::size_t(FromCol) + C < Line.size(); ++C) {
            TCell& Cell = Line[std::size_t(FromCol) + C];
            TCell& Out = Lifted[I * Width + C];
            if (Texts)
                Out.Text = std::move(Cell.Text);
            if (Objects)
                Out.Object = Cell.Object;
        }
    }
    for (std::size_t I = 0; I < Count; ++I) {
        // For example, with FirstRow 1 and Order {2, 0, 1}, row 1 takes what row 3 held, row 2
        // takes row 1's, and row 3 takes row 2's.
        const std::size_t From = std::size_t(Order[I]);
        const std::size_t Row = std::size_t(FirstRow) + I;
        for (std::size_t C = 0; C < Width; ++C) {
            TCell& In = Lifted[From * Width + C];
            const std::size_t Col = std::size_t(FromCol) + C;
            TCell* Cell = nullptr;
            if (Row < FData.size() && Col < FData[Row].size())
                Cell = &FData[Row][Col];
            // A cell that is not stored stays unstored when nothing arrives in it.
            if (!Cell) {
                if ((!Texts || In.Text.empty()) && (!Objects || !In.Object))
                    continue;
                // Cell is looked up again on every pass, because EnsureCell may resize this row or
                // FData.
                Cell = &EnsureCell(int(Col), int(Row));
            }
            if (Texts)
                Cell->Text = std::move(In.Text);
            if (Objects)
                Cell->Object = In.Object;
        }
    }
    Invalidate();
}

// Every row from FirstRow to FirstRow + Count - 1 is created if missing, so each move below has a
// real source and target, even an empty one.
void TStringGrid::PermuteRows(int FirstRow, const std::vector<int>& Order, int ToCol)
{
    const std::size_t First = std::size_t(FirstRow);
    const std::size_t Count = Order.size();
    const std::size_t Width = std::size_t(ToCol) + 1;
    if (FData.size() < First + Count)
        FData.resize(First + Count);
    // Cells right of ToCol stay where they are: they are set aside, the rows move whole, and
    // they go back to their own rows.
    std::map<std::size_t, std::vector<TCell>> Tails;
    for (std::size_t I = 0; I < Count; ++I) {
        std::vector<TCell>& Line = FData[First + I];
        // For example, with ToCol 2 a row five cells long sets aside columns 3 and 4 and keeps
        // columns 0 to 2 to move.
        if (Line.size() > Width) {
            Tails[I].assign(std::make_move_iterator(Line.begin() + std::ptrdiff_t(Width)),
                            std::make_move_iterator(Line.end()));
            Line.resize(Width);
        }
    }
    // The rows go through a buffer because Order may form cycles. Moving straight into FData would
    // overwrite a row that a later index still has to read.
    std::vector<std::vector<TCell>> Moved(Count);
    for (std::size_t I = 0; I < Count; ++I)
        Moved[I] = std::move(FData[First + std::size_t(Order[I])]);
    for (std::size_t I = 0; I < Count; ++I)
        FData[First + I] = std::move(Moved[I]);
    for (auto& [I, Tail] : Tails) {
        std::vector<TCell>& Line = FData[First + I];
        // A shorter row that moved in is padded to Width, so the set-aside tail lands again at
        // column ToCol + 1.
        Line.resize(Width);
        Line.insert(Line.end(), std::make_move_iterator(Tail.begin()),
                    std::make_move_iterator(Tail.end()));
    }
}

// Writing empty text to an unstored cell neither stores it nor moves the content version. A stored
// cell stays stored even when emptied.
void TStringGrid::SetCells(int ACol, int ARow, const std::string& Value)
{
    const TCell* Cell = FindCell(ACol, ARow);
    if (!Cell && Value.empty())
        return;
    EnsureCell(ACol, ARow).Text = Value;
    InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::Objects(int ACol, int ARow) const
{
    const TCell* Cell = FindCell(ACol, ARow);
    return Cell ? Cell->Object : nullptr;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value)
{
    const TCell* Cell = FindCell(ACol, ARow);
    if (!Cell && !Value)
        return;
    // Only the text is repainted by SetCells; setting an object invalidates no cell.
    EnsureCell(ACol, ARow).Object = Value;
}

// One list object is made per index, on first use, and is owned by the map. Later calls return the
// same pointer for the grid's lifetime.
TStrings* TStringGrid::Rows(int Index)
{
    CheckCell(0, Index);
    std::unique_ptr<TStringGridStrings>& Lines = FRowStrings[Index];
    if (!Lines)
        Lines = std::make_unique<TStringGridStrings>(this, true, Index);
    return Lines.get();
}

TStrings* TStringGrid::Cols(int Index)
{
    CheckCell(Index, 0);
    std::unique_ptr<TStringGridStrings>& Lines = FColStrings[Index];
    if (!Lines)
        Lines = std::make_unique<TStringGridStrings>(this, false, Index);
    return Lines.get();
}

// The row is cleared within ColCount, then at most ColCount entries are copied, and extra entries
// are dropped. A null Value only clears. Cells beyond ColCount keep their content.
void TStringGrid::SetRows(int Index, const TStrings* Value)
{
    TStrings* Line = Rows(Index);
    Line->Clear();
    const int N = Value ? std::min(Value->Count(), Line->Count()) : 0;
    for (int I = 0; I < N; ++I) {
        Line->Put(I, Value->Get(I));
        Line->PutObject(I, Value->GetObject(I));
    }
}

void TStringGrid::SetCols(int Index, const TStrings* Value)
{
    TStrings* Line = Cols(Index);
    Line->Clear();
    const int N = Value ? std::min(Value->Count(), Line->Count()) : 0;
    for (int I = 0; I < N; ++I) {
        Line->Put(I, Value->Get(I));
        Line->PutObject(I, Value->GetObject(I));
    }
}

void TStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    // TextRect draws the text two pixels in from the cell's corner, clipped to the cell.
    // TDrawGrid::DrawCell then runs, so OnDrawCell can draw over it.
    if (DefaultDrawing())
        Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

// A row no longer than the smaller index holds nothing in the moved span, so it is skipped. Other
// rows are padded to Need so that both erase and insert stay in range. For example, from 1 to 3 on
// a two-cell row: it is padded to four, cell 1 goes to 3, and cells 2 and 3 shift left.
void TStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    ContentChanged();
    const std::size_t Need = std::size_t(std::max(FromIndex, ToIndex)) + 1;
    for (std::vector<TCell>& Line : FData) {
        if (Line.size() <= std::size_t(std::min(FromIndex, ToIndex)))
            continue;
        if (Line.size() < Need)
            Line.resize(Need);
        TCell Moved = std::move(Line[std::size_t(FromIndex)]);
        Line.erase(Line.begin() + FromIndex);
        Line.insert(Line.begin() + ToIndex, std::move(Moved));
    }
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    ContentChanged();
    const std::size_t Need = std::size_t(std::max(FromIndex, ToIndex)) + 1;
    // As in ColumnMoved, FData is padded only when it reaches the smaller index; otherwise the
    // moved rows hold nothing.
    if (FData.size() > std::size_t(std::min(FromIndex, ToIndex))) {
        if (FData.size() < Need)
            FData.resize(Need);
        std::vector<TCell> Moved = std::move(FData[std::size_t(FromIndex)]);
        FData.erase(FData.begin() + FromIndex);
        FData.insert(FData.begin() + ToIndex, std::move(Moved));
    }
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

std::string TStringGrid::GetEditText(int ACol, int ARow)
{
    // The stored text is only the starting value; OnGetEditText may replace it.
    std::string Value = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    // The text is stored first, then TDrawGrid::SetEditText runs.
    SetCells(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

// --- TStringGridStrings ---

int TStringGridStrings::Count() const
{
    // Tied to the grid's counts, so stored cells beyond them are not seen through the list.
    return FIsRow ? FGrid->ColCount() : FGrid->RowCount();
}

std::string TStringGridStrings::Get(int Index) const
{
    return FIsRow ? FGrid->Cells(Index, FIndex) : FGrid->Cells(FIndex, Index);
}

void TStringGridStrings::Put(int Index, const std::string& S)
{
    if (FIsRow)
        FGrid->SetCells(Index, FIndex, S);
    else
        FGrid->SetCells(FIndex, Index, S);
}

TObject* TStringGridStrings::GetObject(int Index) const
{
    return FIsRow ? FGrid->Objects(Index, FIndex) : FGrid->Objects(FIndex, Index);
}

void TStringGridStrings::PutObject(int Index, TObject* AObject)
{
    if (FIsRow)
        FGrid->SetObjects(Index, FIndex, AObject);
    else
        FGrid->SetObjects(FIndex, Index, AObject);
}

// Takes the first cell with empty text and no object, scanning in index order. A full line returns
// -1 and changes nothing.
int TStringGridStrings::Add(const std::string& S)
{
    for (int I = 0; I < Count(); ++I)
        if (Get(I).empty() && !GetObject(I)) {
            Put(I, S);
            return I;
        }
    return -1;
}

// The line's length follows the grid's counts, so inserting or deleting always throws.
void TStringGridStrings::Insert(int, const std::string&)
{
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TStringGridStrings::Delete(int)
{
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TStringGridStrings::Clear()
{
    // Cells that are not stored stay unstored, because SetCells and SetObjects skip empty writes
    // to them.
    for (int I = 0; I < Count(); ++I) {
        Put(I, std::string());
        PutObject(I, nullptr);
    }
}
