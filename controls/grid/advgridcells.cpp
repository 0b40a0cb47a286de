// The grid's cells: their graphics, typed access, row selection flags, column and row headers,
// and the screen operations on cells.
#include "controls/grid/advgrid.h"

#include "controls/grid/advutil.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

bool SkipDigits(const std::string& S, std::size_t& I)
{
    std::size_t Start = I;
    while (I < S.size() && std::isdigit(static_cast<unsigned char>(S[I])))
        ++I;
    return I > Start;
}

// An optional minus and decimal digits, nothing else.
bool IsDecimalInteger(const std::string& S)
{
    // Reads S[0], so S must not be empty; CellAsInteger checks for an empty cell before calling. A
    // lone "-" fails because SkipDigits then passes nothing.
    std::size_t I = S[0] == '-' ? 1 : 0;
    return SkipDigits(S, I) && I == S.size();
}

// [-]digits[.digits][e[+-]digits], or [-].digits...
bool IsPlainFloat(const std::string& S)
{
    std::size_t I = S[0] == '-' ? 1 : 0;
    bool Whole = SkipDigits(S, I);
    bool Fraction = false;
    if (I < S.size() && S[I] == '.') {
        ++I;
        Fraction = SkipDigits(S, I);
    }
    if (!Whole && !Fraction)
        return false;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are
    // rejected.
    if (I < S.size() && (S[I] == 'e' || S[I] == 'E')) {
        ++I;
        if (I < S.size() && (S[I] == '+' || S[I] == '-'))
            ++I;
        if (!SkipDigits(S, I))
            return false;
    }
    return I == S.size();
}

// A rectangle with zero or negative width or height counts as empty. RepaintCellRange uses this to
// fall back to repainting the whole grid.
bool IsEmptyRect(const TRect& R)
{
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

} // namespace

// Marks the graphic as an image-list index and stores the placements narrowed to bytes.
// GetCellGraphicSize later compares CellHAlign with the ihp values.
void TCellGraphic::SetImageIdx(int Index, TCellImageHPlace HPlace, TCellImageVPlace VPlace)
{
    CellType = KindImageIndex;
    CellIndex = Index;
    CellHAlign = static_cast<std::uint8_t>(HPlace);
    CellVAlign = static_cast<std::uint8_t>(VPlace);
}

// ---- graphics --------------------------------------------------------------------------------

void TAdvStringGrid::AddCellImageIndex(int ACol, int ARow, int Index, TCellImageHPlace HPlace,
                                       TCellImageVPlace VPlace)
{
    // Returns early only when there is no image list and graphics are also disabled; either one
    // alone lets the graphic be stored.
    if (FGridImages == nullptr && !FEnableGraphics)
        return;
    // Any earlier graphic is freed first, so a cell's object slot never holds more than one
    // TCellGraphic and none is leaked.
    RemoveCellGraphic(ACol, ARow);
    auto Graphic = new TCellGraphic;
    Graphic->SetImageIdx(Index, HPlace, VPlace);
    SetObjects(ACol, ARow, Graphic);
    // Objects are no text: the cell shows its new picture only when painted again.
    RepaintCell(ACol, ARow);
}

// Only an object that is a TCellGraphic is detached and deleted. Any other object in the slot
// stays, and the method returns false.
bool TAdvStringGrid::RemoveCellGraphic(int ACol, int ARow)
{
    auto Graphic = dynamic_cast<TCellGraphic*>(Objects(ACol, ARow));
    if (Graphic == nullptr)
        return false;
    // The slot is emptied before the delete, so the cell never refers to freed memory, including
    // during the repaint that follows.
    SetObjects(ACol, ARow, nullptr);
    delete Graphic;
    RepaintCell(ACol, ARow);
    return true;
}

TCellGraphic* TAdvStringGrid::GetCellGraphic(int ACol, int ARow) const
{
    // With graphics disabled, a stored graphic reads as absent: its kind is KindNone and its size
    // 0 by 0.
    if (!FEnableGraphics)
        return nullptr;
    return dynamic_cast<TCellGraphic*>(Objects(ACol, ARow));
}

int TAdvStringGrid::GetCellGraphicKind(int ACol, int ARow) const
{
    TCellGraphic* Graphic = GetCellGraphic(ACol, ARow);
    return Graphic == nullptr ? TCellGraphic::KindNone : Graphic->CellType;
}

TPoint TAdvStringGrid::GetCellGraphicSize(int ACol, int ARow) const
{
    TCellGraphic* Graphic = GetCellGraphic(ACol, ARow);
    if (Graphic == nullptr || Graphic->CellType != TCellGraphic::KindImageIndex ||
        FGridImages == nullptr)
        return TPoint{0, 0};
    // The image width counts only when the cell has no text or the image sits before or after the
    // text. Example: a 16-wide image list and text "abc" give {16, height} with ihpBeforeText;
    // with any other placement they give {0, height}.
    bool BesideText = Graphic->CellHAlign == ihpBeforeText || Graphic->CellHAlign == ihpAfterText;
    int Width = Cells(ACol, ARow).empty() || BesideText ? FGridImages->Width() : 0;
    return TPoint{Width, FGridImages->Height()};
}

int TAdvStringGrid::GetGraphicSortKey(int, int) const
{
    return -1;
}

// ---- typed access ----------------------------------------------------------------------------

int TAdvStringGrid::CellAsInteger(int ACol, int ARow) const
{
    // An empty cell reads as 0 instead of throwing.
    std::string S = Cells(ACol, ARow);
    if (S.empty())
        return 0;
    int Value = 0;
    // Only an optional minus and digits get as far as the conversion. A conversion that still
    // fails, such as a digit run too large for int, throws the same error.
    if (!IsDecimalInteger(S) || !TryStrToInt(S, Value))
        throw EAdvGridError("Cell does not contain integer value");
    return Value;
}

void TAdvStringGrid::SetCellAsInteger(int ACol, int ARow, int Value)
{
    SetCells(ACol, ARow, IntToStr(Value));
}

double TAdvStringGrid::CellAsFloat(int ACol, int ARow) const
{
    std::string Text = Cells(ACol, ARow);
    if (Text.empty())
        return 0;
    // A text with no number in it is no float, though its plain form is empty.
    std::string S = NumericTextToPlain(Text);
    if (S.empty())
        throw EAdvGridError("Cell does not contain a float value");
    // The plain form always has "." as its decimal mark, whatever the locale says.
    errno = 0;
    // strtod runs only on text that IsPlainFloat accepts; for any other text the test on the next
    // line throws.
    double Value = IsPlainFloat(S) ? std::strtod(S.c_str(), nullptr) : 0;
    if (!IsPlainFloat(S) || errno == ERANGE)
        throw EAdvGridError("Cell does not contain a float value");
    return Value;
}

TDateTime TAdvStringGrid::CellAsDate(int ACol, int ARow) const
{
    // Parsing and its failures are left to StrToDate. Unlike the integer and float readers, an
    // empty cell gets no special case here.
    return StrToDate(Cells(ACol, ARow));
}

// ---- row selection flags ---------------------------------------------------------------------

void TAdvStringGrid::CheckRow(int ARow) const
{
    if (ARow < 0 || ARow >= RowCount())
        throw EAdvGridError("Invalid Row accessed");
}

// The flags grow lazily to ARow + 1 entries, with new entries false, so a row with no entry reads
// as not selected. Being const, this relies on FRowSelect being mutable.
void TAdvStringGrid::EnsureRowSelectCount(int ARow) const
{
    if (static_cast<int>(FRowSelect.size()) <= ARow)
        FRowSelect.resize(static_cast<std::size_t>(ARow) + 1, false);
}

bool TAdvStringGrid::RowSelected(int ARow) const
{
    CheckRow(ARow);
    EnsureRowSelectCount(ARow);
    return FRowSelect[static_cast<std::size_t>(ARow)];
}

void TAdvStringGrid::SetRowSelected(int ARow, bool Value)
{
    CheckRow(ARow);
    EnsureRowSelectCount(ARow);
    // Only a real change repaints, so setting a flag to its current value causes no invalidation.
    if (FRowSelect[static_cast<std::size_t>(ARow)] == Value)
        return;
    FRowSelect[static_cast<std::size_t>(ARow)] = Value;
    RepaintRow(ARow);
}

void TAdvStringGrid::ClearRowSelection()
{
    // Walks the whole flag vector, which can be longer than RowCount. Flags past the last row are
    // cleared but not repainted.
    for (std::size_t I = 0; I < FRowSelect.size(); ++I)
        if (FRowSelect[I]) {
            FRowSelect[I] = false;
            if (static_cast<int>(I) < RowCount())
                RepaintRow(static_cast<int>(I));
        }
}

void TAdvStringGrid::SelectRowsFromSelection(bool AllRows)
{
    TGridRect Sel = Selection();
    for (int R = FixedRows(); R < RowCount(); ++R) {
        bool Inside = R >= Sel.Top && R <= Sel.Bottom;
        if (AllRows || Inside)
            SetRowSelected(R, Inside);
    }
}

// ---- headers ---------------------------------------------------------------------------------

void TAdvStringGrid::SetColumnHeaders(const TStrings* Value)
{
    // Row 0 is blanked in every column first, so a shorter header list leaves no old captions in
    // the columns past its end.
    if (TStringGrid::FixedRows() > 0)
        for (int C = 0; C < ColCount(); ++C)
            SetCells(C, 0, "");
    FColumnHeaders->Assign(Value);
    ApplyColumnHeaders();
}

void TAdvStringGrid::SetRowHeaders(const TStrings* Value)
{
    // Old row captions in column 0 are blanked only at design time; at run time, rows past the new
    // list keep their text.
    if (ComponentState().Contains(csDesigning) && TStringGrid::FixedCols() > 0)
        for (int R = 0; R < RowCount(); ++R)
            SetCells(0, R, "");
    FRowHeaders->Assign(Value);
    ApplyRowHeaders();
}

void TAdvStringGrid::ApplyColumnHeaders()
{
    if (TStringGrid::FixedRows() <= 0)
        return;
    // Headers past ColCount are dropped. Only row 0 is written, even with several fixed rows, and
    // each header goes through ExpandNewlineEscapes first.
    for (int I = 0; I < FColumnHeaders->Count() && I < ColCount(); ++I)
        SetCells(I, 0, ExpandNewlineEscapes(FColumnHeaders->Get(I)));
}

void TAdvStringGrid::ApplyRowHeaders()
{
    if (TStringGrid::FixedCols() <= 0)
        return;
    // Same rule for column 0: headers past RowCount are dropped.
    for (int I = 0; I < FRowHeaders->Count() && I < RowCount(); ++I)
        SetCells(0, I, ExpandNewlineEscapes(FRowHeaders->Get(I)));
}

// ---- screen ----------------------------------------------------------------------------------

void TAdvStringGrid::ScrollCellInView(int ACol, int ARow)
{
    // Cells past the column or row count are ignored.
    if (ACol >= ColCount() || ARow >= RowCount())
        return;
    int NewLeft = LeftCol();
    int NewTop = TopRow();
    // A column outside LeftCol..LeftCol + VisibleColCount becomes the current column and is
    // scrolled about half a screen in, never before the first non-fixed column. Example:
    // VisibleColCount 6, FixedCols 1: ACol 20 gives NewLeft 17, and ACol 2 gives max(-1, 1) = 1.
    if (ACol < LeftCol() || ACol > LeftCol() + VisibleColCount()) {
        SetCol(ACol);
        NewLeft = std::max(ACol - VisibleColCount() / 2, FixedCols());
    }
    if (ARow < TopRow() || ARow > TopRow() + VisibleRowCount()) {
        SetRow(ARow);
        NewTop = std::max(ARow - VisibleRowCount() / 2, FixedRows());
    }
    // Both are always set; for a cell already in view they are the current values.
    SetLeftCol(NewLeft);
    SetTopRow(NewTop);
}

void TAdvStringGrid::HideSelection()
{
    // The selection is saved only on the first hide, so a second HideSelection does not overwrite
    // it.
    if (!FSelectionHidden)
        FOldSelection = Selection();
    FSelectionHidden = true;
    Invalidate();
}

void TAdvStringGrid::UnHideSelection()
{
    // Without an earlier hide there is nothing to restore, so FOldSelection is never applied
    // stale.
    if (!FSelectionHidden)
        return;
    FSelectionHidden = false;
    SetSelection(FOldSelection);
    Invalidate();
}

// Repainting only invalidates; the drawing happens at the next paint.
void TAdvStringGrid::RepaintCell(int ACol, int ARow)
{
    InvalidateCell(ACol, ARow);
}

void TAdvStringGrid::RepaintRow(int ARow)
{
    InvalidateRow(ARow);
}

void TAdvStringGrid::RepaintCellRange(const TGridRect& R)
{
    TRect R1 = CellRect(R.Left, R.Top);
    TRect R2 = CellRect(R.Right, R.Bottom);
    // The whole grid is invalidated instead when either corner cell has no on-screen rectangle or
    // the window handle does not exist yet.
    if (IsEmptyRect(R1) || IsEmptyRect(R2) || !HandleAllocated()) {
        Invalidate();
        return;
    }
    // The union of the two corner rectangles covers every cell between them. Passing false leaves
    // the background unerased.
    TRect U{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
            std::max(R1.Bottom, R2.Bottom)};
    ::InvalidateRect(WindowHandle(), &U, false);
}

bool TAdvStringGrid::IsNearCellBorder(int X, int Y)
{
    int ACol = -1;
    int ARow = -1;
    // Negative indexes mean the point lies on no cell; the result is then false.
    MouseToCell(X, Y, ACol, ARow);
    if (ACol < 0 || ARow < 0)
        return false;
    TRect R = CellRect(ACol, ARow);
    // Column sizing is tested first, within 4 pixels of a cell's left or right edge in rows up to
    // FixedRows. Example: R.Left 100 gives true for X 103 and false for X 104. When this branch
    // applies, row sizing is not tried.
    if (Options().Contains(goColSizing) && ARow <= FixedRows())
        return std::abs(X - R.Left) < 4 || std::abs(X - R.Right) < 4;
    if (Options().Contains(goRowSizing) && ACol <= FixedCols())
        return std::abs(Y - R.Top) < 4 || std::abs(Y - R.Bottom) < 4;
    return false;
}

void TAdvStringGrid::CellFromScreenPoint(TPoint P, int& ACol, int& ARow)
{
    // MouseToCell takes client coordinates, so the screen point is converted first.
    TPoint Client = ScreenToClient(P);
    MouseToCell(Client.X, Client.Y, ACol, ARow);
}
