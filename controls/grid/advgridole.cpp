// The grid in OLE drag and drop: its drag source and drop target, the drag of the selection's text
// or of a heading, what a drop of text, rich text, a column or a file does, the drop registration
// that follows the window, and the unit's start and end.
#include "controls/grid/advgrid.h"

#include "controls/grid/asgdd.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <vector>

// The grid's drag source: keeps the last effect shown and moves the floating heading.
class TGridDropSource : public TASGDropSource {
public:
    // The grid pointer is not owned here. The source sends each drag step and each failure back to
    // this grid.
    explicit TGridDropSource(TAdvStringGrid* Grid) : FGrid(Grid) {}
    // Starts at none and afterwards holds the last copy or move effect reported. A later feedback
    // of any other effect leaves it as it was.
    DWORD LastEffect = DROPEFFECT_NONE;

protected:
    // Only copy and move are kept, so LastEffect is the last effect a target accepted during the
    // drag.
    void FeedbackReceived(DWORD Effect) override
    {
        if (Effect == DROPEFFECT_COPY || Effect == DROPEFFECT_MOVE)
            LastEffect = Effect;
    }
    // Called on every step of the drag loop. OleDragStepped does nothing unless the floating
    // heading is showing.
    void DragStepped() override { FGrid->OleDragStepped(); }
    // A failure raised inside the drag loop is not thrown through it. It goes to the grid, which
    // queues it and handles it later.
    void ReportFailure(std::exception_ptr Failure) override { FGrid->QueueOleFailure(Failure); }

private:
    TAdvStringGrid* FGrid;
};

// The grid's drop target; it outlives the grid only while a drag still holds it, and then does
// nothing.
class TGridDropTarget : public TASGDropTarget {
public:
    // The grid pointer is not owned. Detach clears it when the grid's drop state ends.
    explicit TGridDropTarget(TAdvStringGrid* Grid) : FGrid(Grid) {}
    // Called by TOleState's destructor before Release. A drag that still holds this target then
    // finds a null grid, and every callback below does nothing or refuses.
    void Detach() { FGrid = nullptr; }

    // Which formats are accepted is read from the grid on every entry, so a change to the grid's
    // settings applies to the next drag. While attached, AcceptColumns is left as it is. Once
    // detached, all three are false, so the base class refuses everything.
    HRESULT DragEnter(IDataObject* DataObj, DWORD KeyState, TPoint Point, DWORD* Effect) override
    {
        if (FGrid != nullptr) {
            AcceptText = FGrid->OleAcceptText();
            AcceptFiles = FGrid->OleAcceptFiles();
        } else {
            AcceptText = AcceptFiles = AcceptColumns = false;
        }
        return TASGDropTarget::DragEnter(DataObj, KeyState, Point, Effect);
    }
    // Once detached, there is no grid to queue on, so the base class deals with the failure.
    void ReportFailure(std::exception_ptr Failure) override
    {
        if (FGrid != nullptr)
            FGrid->QueueOleFailure(Failure);
        else
            TASGDropTarget::ReportFailure(Failure);
    }

protected:
    // Each drop callback forwards to the grid only while it is attached.
    void DropText(TPoint Point, const std::string& Text) override
    {
        if (FGrid != nullptr)
            FGrid->OleDropText(Point, Text);
    }
    void DropColumn(TPoint Point, int Column) override
    {
        if (FGrid != nullptr)
            FGrid->OleDropColumn(Point, Column);
    }
    void DropRichText(TPoint Point, const std::string& RichText) override
    {
        if (FGrid != nullptr)
            FGrid->OleDropRichText(Point, RichText);
    }
    void DropFiles(TPoint, TStrings* Files) override
    {
        if (FGrid != nullptr)
            FGrid->OleDropFiles(Files);
    }
    // A detached target refuses the position by clearing Allow, so no drop is offered.
    void DragMoving(TPoint Point, bool& Allow, int Formats) override
    {
        if (FGrid != nullptr)
            FGrid->OleDragMoving(Point, Allow, Formats);
        else
            Allow = false;
    }
    // Leaving the window hides the drop marks through the grid.
    void DragLeft() override
    {
        if (FGrid != nullptr)
            FGrid->OleDragLeft();
    }

private:
    TAdvStringGrid* FGrid;
};

namespace {

// The cells of a grid as they were, put back when a dropped file fails to load half-way.
struct TCellsSnapshot {
    // Copies every cell, hidden columns included, row by row with a stride of AllCols. Example: 3
    // shown columns, 1 hidden and 5 rows give 20 strings, and cell (2,1) is at 1*4+2 = 6.
    explicit TCellsSnapshot(TAdvStringGrid* Grid)
        : Cols(Grid->ColCount()), Rows(Grid->RowCount()),
          AllCols(Grid->ColCount() + Grid->NumHiddenColumns())
    {
        Texts.reserve(std::size_t(AllCols) * std::size_t(Rows));
        for (int R = 0; R < Rows; ++R)
            for (int C = 0; C < AllCols; ++C)
                Texts.push_back(Grid->Cells(C, R));
    }
    // Sets the counts back first, then writes each saved cell.
    void Restore(TAdvStringGrid* Grid) const
    {
        Grid->BeginUpdate();
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        // The total of shown and hidden columns after resizing. Only columns below both this and
        // the saved total are written.
        const int Now = Grid->ColCount() + Grid->NumHiddenColumns();
        for (int R = 0; R < Rows; ++R)
            for (int C = 0; C < AllCols && C < Now; ++C)
                Grid->SetCells(C, R, Texts[std::size_t(R) * std::size_t(AllCols) + std::size_t(C)]);
        Grid->EndUpdate();
    }
    int Cols;
    int Rows;
    int AllCols;
    std::vector<std::string> Texts;
};

// Loads a dropped file whole or not at all.
template <class F>
void LoadWhole(TAdvStringGrid* Grid, F&& Load)
{
    // The snapshot is taken before the load, so it costs a copy of every cell even when the load
    // succeeds.
    const TCellsSnapshot Before(Grid);
    try {
        Load();
    } catch (...) {
        // The old cells go back first, then the same exception goes on to the caller.
        Before.Restore(Grid);
        throw;
    }
}

// Unit start: OLE for the drag and drop, the grid class known by name to the form reader. Unit
// end: OLE released.
struct TAdvGridUnit {
    // Runs during static initialization of this unit.
    TAdvGridUnit()
    {
        // The drop registrations are made before this object, so they outlive its end.
        RevokeDragDrop(0);
        // S_FALSE means OLE was already initialized on this thread. Both results count as success,
        // and each needs the OleUninitialize in the destructor.
        const HRESULT Result = OleInitialize(nullptr);
        if (Result != S_OK && Result != S_FALSE)
            throw EAssertionFailed(
                Format("OleInitialize failed ($%x) (AdvGrid)", static_cast<unsigned>(Result)));
        // Registers the class by name only if no class of that name is known yet, so a second
        // registration is avoided.
        if (GetClass("TAdvStringGrid") == nullptr)
            RegisterClass<TAdvStringGrid>();
    }
    ~TAdvGridUnit() { OleUninitialize(); }
};

// Built at static initialization and destroyed at program end, which ties OLE start and end to
// this unit.
const TAdvGridUnit AdvGridUnit;

} // namespace

// ---- registration ---------------------------------------------------------------------------

TAdvStringGrid::TOleState::~TOleState()
{
    // Only a live window can be revoked. A destroyed window was revoked in WMDestroy already.
    if (Registered && Grid->HandleAllocated())
        RevokeDragDrop(Grid->WindowHandle());
    Registered = false;
    // Detach comes before Release. If a drag still holds a reference, the target outlives this
    // state but no longer reaches the grid.
    if (Target != nullptr) {
        Target->Detach();
        Target->Release();
        Target = nullptr;
    }
}

// Needs a window handle; without one it returns, and WMCreate registers later. The target is made
// once, keeps its own reference and is reused across window recreation. Registered records only
// success, so a failed RegisterDragDrop is tried again on the next call.
void TAdvStringGrid::RegisterOleTarget()
{
    if (FOle.Registered || !HandleAllocated())
        return;
    if (FOle.Target == nullptr) {
        FOle.Target = new TGridDropTarget(this);
        FOle.Target->AddRef();
    }
    FOle.Registered = RegisterDragDrop(WindowHandle(), FOle.Target) == S_OK;
}

// Only the window registration is dropped; the target object stays for a later registration. The
// flag is cleared even without a handle.
void TAdvStringGrid::RevokeOleTarget()
{
    if (FOle.Registered && HandleAllocated())
        RevokeDragDrop(WindowHandle());
    FOle.Registered = false;
}

bool TAdvStringGrid::OleDropTargetRegistered() const
{
    return FOle.Registered;
}

// The wish is stored so that WMCreate can register again whenever the window is recreated.
void TAdvStringGrid::SetOleDropTarget(bool Value)
{
    FOleDropTarget = Value;
    if (Value)
        RegisterOleTarget();
    else
        RevokeOleTarget();
}

void TAdvStringGrid::SetOleDropRTF(bool Value)
{
    FOleDropRTF = Value;
    // The setting is passed on to asgdd, which decides whether rich-text drops are offered.
    asgdd::SetRichTextDrops(Value);
}

// A new window has no registration yet, so the flag is reset before the new handle is registered.
void TAdvStringGrid::WMCreate(TMessage& Message)
{
    Inherited(Message);
    FOle.Registered = false;
    if (FOleDropTarget)
        RegisterOleTarget();
}

// Without a window, the failure is reported at once. Otherwise it is queued and a message is
// posted, so it is handled after the OLE loop returns. Several failures may queue before the one
// message arrives.
void TAdvStringGrid::QueueOleFailure(std::exception_ptr Failure)
{
    if (!HandleAllocated()) {
        asgdd::ReportDragFailure(Failure);
        return;
    }
    FOleFailures.push_back(Failure);
    PostMessage(WindowHandle(), WM_OLEFAILURE, 0, 0);
}

void TAdvStringGrid::WMOleFailure(TMessage&)
{
    // The whole queued list goes to asgdd at once.
    asgdd::HandleDragFailures(FOleFailures, this);
}

// Revocation needs the window, so it runs before the base class destroys it.
void TAdvStringGrid::WMDestroy(TMessage& Message)
{
    RevokeOleTarget();
    Inherited(Message);
}

// ---- feedback -------------------------------------------------------------------------------

void TAdvStringGrid::EnsureOleFeedback()
{
    // Makes the floating heading and the marks once, through the column-moving path. The state and
    // move fields are swapped for that call and put back after, and the drawing at -10000,-10000
    // falls off-screen. The new pieces are then hidden.
    if (FMoveButton != nullptr)
        return;
    // Column moving makes the floating heading and the marks; they are made here the same way.
    const TGridState OldState = FGridState;
    const int OldIndex = FMoveIndex;
    const int OldPos = FMovePos;
    FGridState = gsColMoving;
    FMoveIndex = 0;
    FMovePos = -1;
    ShowMoveFeedback(-10000, -10000);
    FGridState = OldState;
    FMoveIndex = OldIndex;
    FMovePos = OldPos;
    HideOleFeedback();
}

// The drag cursor is reset only if it is still crDrag, so a cursor someone else set is left alone.
void TAdvStringGrid::HideOleFeedback()
{
    for (TWinControl* Mark : FMoveMarks)
        if (Mark != nullptr)
            Mark->SetVisible(false);
    if (FMoveButton != nullptr && FMoveButton->Visible()) {
        FMoveButton->SetVisible(false);
        if (Screen != nullptr && Screen->Cursor() == crDrag)
            Screen->SetCursor(crDefault);
    }
}

// Hides the marks only. During a column drag the heading keeps following the pointer.
void TAdvStringGrid::OleDragLeft()
{
    for (TWinControl* Mark : FMoveMarks)
        if (Mark != nullptr)
            Mark->SetVisible(false);
}

// Example: with the pointer at client (120,40) and a heading 20 pixels tall, the heading's top
// goes to 20, so its bottom sits on the pointer.
void TAdvStringGrid::OleDragStepped()
{
    if (FMoveButton == nullptr || !FMoveButton->Visible())
        return;
    // The heading hangs from the pointer: its left edge and its bottom there.
    const TPoint P = ScreenToClient(GetCursorPos());
    FMoveButton->SetBounds(P.X, P.Y - FMoveButton->Height(), FMoveButton->Width(),
                           FMoveButton->Height());
    FMoveButton->BringToFront();
}

// ---- the drag -------------------------------------------------------------------------------

bool TAdvStringGrid::StartOleDrag(TShiftState Shift, int X, int Y)
{
    // Once a drag begins, the pending click no longer acts as a click on release. FClickCell is
    // the cell where the button went down; a negative or out-of-range index makes InCell false.
    FClickPending = false;
    const int ACol = FClickCell.X;
    const int ARow = FClickCell.Y;
    const bool InCell = ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount();
    const int RealCol = ACol >= 0 ? RealColIndex(ACol) : ACol;
    bool Allow = true;
    // The handler gets the real column and may veto the drag. Outside a cell it gets empty text.
    if (OnOleDrag)
        OnOleDrag(this, ARow, RealCol, InCell ? Cells(RealCol, ARow) : std::string(), Allow);
    if (!Allow) {
        // An ordinary press after all: the selection starts where the button went down.
        TStringGrid::MouseDown(mbLeft, Shift, FMouseDownPos.X, FMouseDownPos.Y);
        return false;
    }
    // The smart pointer keeps the source alive for the whole drag.
    TComPtr<TGridDropSource> Source(new TGridDropSource(this));
    if (OnOleDragStart)
        OnOleDragStart(this, ARow, RealCol);
    DWORD Effect = DROPEFFECT_NONE;

    // A press on a fixed row drags the column rather than text. The heading takes the column's
    // width and the row's height, and it is hidden on a normal return and on a thrown one. The
    // stop event fires only on a drop.
    if (InCell && ARow < FixedRows()) {
        // A heading: its floating button hangs from the pointer while the column travels.
        EnsureOleFeedback();
        auto* Button = static_cast<TPanel*>(FMoveButton);
        Button->SetCaption(Cells(RealCol, ARow));
        const int H = RowHeights(ARow);
        Button->SetBounds(X, Y - H, ColWidths(ACol), H);
        Button->SetVisible(true);
        Button->BringToFront();
        HRESULT Result = DRAGDROP_S_CANCEL;
        try {
            Result = Source->StartColumnDrag(RealCol, DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect);
        } catch (...) {
            HideOleFeedback();
            throw;
        }
        HideOleFeedback();
        if (Result == DRAGDROP_S_DROP && OnOleDragStop)
            OnOleDragStop(this, static_cast<int>(Effect));
        return true;
    }

    // The selection is saved so RemoveDraggedCells can clear it after a move. The two flags let a
    // drop into this same grid record where it landed.
    FOleDragSel = Selection();
    FOleDragging = true;
    FOleDroppedHere = false;
    HRESULT Result = DRAGDROP_S_CANCEL;
    try {
        // The source gets the selection's text and the clicked cell's text, which is empty outside
        // a cell.
        Result = Source->StartTextDrag(SelectionText(), InCell ? Cells(RealCol, ARow) : "", Effect,
                                       DROPEFFECT_COPY | DROPEFFECT_MOVE);
    } catch (...) {
        FOleDragging = false;
        throw;
    }
    FOleDragging = false;
    // A cancelled or refused drag removes nothing and fires no stop event.
    if (Result != DRAGDROP_S_DROP)
        return true;
    // Only a move clears the source cells; a copy leaves them.
    if (Effect == DROPEFFECT_MOVE)
        RemoveDraggedCells();
    if (OnOleDragStop)
        OnOleDragStop(this, static_cast<int>(Effect));
    return true;
}

// For rows, Landed ignores the column (ACol < 0) and tests only the drop's row range. The
// selection and the drop rectangle are both in display rows and columns.
void TAdvStringGrid::RemoveDraggedCells()
{
    const TGridRect S = FOleDragSel;
    // Cells the drop itself just filled, in this grid, are the moved data: they stay.
    auto Landed = [this](int ACol, int ARow) {
        const TGridRect& D = FOleDropRect;
        return FOleDroppedHere && ARow >= D.Top && ARow <= D.Bottom &&
               (ACol < 0 || (ACol >= D.Left && ACol <= D.Right));
    };
    // Rows are deleted only when row removal is on and the grid selects whole rows. A disjunct row
    // selection deletes the flagged rows instead of the rectangle.
    if (FOleRemoveRows && Options().Contains(goRowSelect)) {
        if (MouseActions()->DisjunctRowSelect) {
            RemoveSelectedRows();
            return;
        }
        bool Overlap = false;
        for (int R = S.Top; R <= S.Bottom; ++R)
            Overlap = Overlap || Landed(-1, R);
        if (!Overlap) {
            DeleteRows(S.Top, S.Bottom - S.Top + 1);
            return;
        }
        // From bottom to top, so the rows not yet visited keep their indexes. Example: selected
        // rows 2..4 with row 4 landed deletes row 3, then row 2.
        for (int R = S.Bottom; R >= S.Top; --R)
            if (!Landed(-1, R))
                DeleteRows(R, 1);
        return;
    }
    // A negative corner means nothing was selected, so there is nothing to clear.
    if (S.Left < 0 || S.Top < 0)
        return;
    BeginUpdate();
    try {
        // The limits use the current counts, since the drop may have changed them. Each display
        // column is mapped to its real column before it is cleared.
        for (int R = S.Top; R <= S.Bottom && R < RowCount(); ++R)
            for (int C = S.Left; C <= S.Right && C < ColCount(); ++C)
                if (!Landed(C, R))
                    ClearRect(RealColIndex(C), R, RealColIndex(C), R);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- the drop -------------------------------------------------------------------------------

void TAdvStringGrid::OleDragMoving(TPoint Point, bool& Allow, int Formats)
{
    // Allow starts true only over a cell. For a text drag, a pointer over the fixed rows scrolls
    // up one row per call, and one on the row just below the visible ones scrolls down one row,
    // when such a row exists.
    int ACol = -1, ARow = -1;
    CellFromScreenPoint(Point, ACol, ARow);
    Allow = ACol >= 0 && ARow >= 0;
    const bool ColumnDrag = (Formats & asgdd::DragColumn) != 0;
    if (!ColumnDrag && Allow) {
        // Near the edges the rows scroll under the pointer.
        if (ARow < FixedRows() && TopRow() > FixedRows())
            SetTopRow(TopRow() - 1);
        else if (ARow == TopRow() + VisibleRowCount() && ARow < RowCount() &&
                 TopRow() + VisibleRowCount() < RowCount())
            SetTopRow(TopRow() + 1);
    }
    // A grid holding only a forced fixed header row takes text dropped on that header. OleDropText
    // then pastes it into row 1.
    const bool OneRowHeader = ARow == 0 && RowCount() == 1 && FFixedRowAlways;
    // Columns land only on heading rows right of the fixed columns. Text is refused on heading
    // rows except in the one-row case.
    if (ColumnDrag)
        Allow = Allow && ARow < FixedRows() && ACol >= FixedCols();
    else if (Allow && ARow < FixedRows() && !OneRowHeader)
        Allow = false;
    // The handler sees the real column and may change Allow.
    if (OnOleDragOver)
        OnOleDragOver(this, ARow, ACol >= 0 ? RealColIndex(ACol) : ACol, Allow);

    if (!Allow) {
        OleDragLeft();
        return;
    }
    EnsureOleFeedback();
    TWinControl* Top = FMoveMarks[0];
    TWinControl* Bottom = FMoveMarks[1];
    // Two 9x9 marks are centred on the target cell's left edge, one at its top and one at its
    // bottom. Example: a left edge at 100 puts them from 96 to 104.
    if (ColumnDrag) {
        const TRect R = CellRect(ACol, ARow);
        Top->SetBounds(R.Left - 4, R.Top, 9, 9);
        Bottom->SetBounds(R.Left - 4, R.Bottom - 9, 9, 9);
        Top->SetVisible(true);
        Bottom->SetVisible(true);
        Top->BringToFront();
        Bottom->BringToFront();
        return;
    }
    // In the one-row case, row 1 does not exist and its rect comes back with zero top and bottom,
    // so the header's rect is used and the mark sits at its bottom edge. The single mark ends 3
    // pixels left of the row's start, or of column 0's right edge for entire rows.
    const int TargetRow = OneRowHeader ? 1 : ARow;
    const TRect R = CellRect(ACol, TargetRow);
    const TRect Row = R.Top == 0 && R.Bottom == 0 ? CellRect(ACol, ARow) : R;
    const int Left = (FOleEntireRows ? CellRect(0, ARow).Right : Row.Left) - 12;
    Top->SetBounds(Left, (OneRowHeader ? Row.Bottom : Row.Top) - 4, 9, 9);
    Top->SetVisible(true);
    Top->BringToFront();
    Bottom->SetVisible(false);
}

// Size holds the pasted block's columns in X and rows in Y, as used below.
void TAdvStringGrid::OleDropText(TPoint Point, const std::string& Text)
{
    int ACol = -1, ARow = -1;
    CellFromScreenPoint(Point, ACol, ARow);
    const TPoint Size = TextBlockSize(Text);
    const bool RowSelect = Options().Contains(goRowSelect);
    // With row selection, text always lands at the start of the row: column 0 for entire rows,
    // otherwise the first non-fixed column.
    if (RowSelect)
        ACol = FOleEntireRows ? 0 : FixedCols();
    bool Allow = true;
    if (OnOleDrop)
        OnOleDrop(this, ARow, ACol >= 0 ? RealColIndex(ACol) : ACol, Text, Allow);
    if (Allow && ACol >= 0 && ARow >= 0) {
        if (ARow == 0 && RowCount() == 1 && FFixedRowAlways)
            ARow = 1;
        if (FOleInsertRows) {
            // The grid's own selection that is being dragged moves with the rows inserted above.
            if (FOleDragging && FOleDragSel.Top >= ARow) {
                FOleDragSel.Top += Size.Y;
                FOleDragSel.Bottom += Size.Y;
            }
            const int OldTop = TopRow();
            // The min lets a drop past the last row append. When the top row was past the fixed
            // rows, it advances by one if that row exists.
            InsertRows(std::min(ARow, RowCount()), Size.Y);
            const int NewTop = OldTop > FixedRows() ? OldTop + 1 : OldTop;
            if (NewTop < RowCount())
                SetTopRow(NewTop);
        }
        // A drop is the user's own paste, whether or not the cells are being edited.
        const bool Always = Navigation()->AllowClipboardAlways;
        Navigation()->AllowClipboardAlways = true;
        try {
            PasteText(ACol, ARow, Text);
        } catch (...) {
            Navigation()->AllowClipboardAlways = Always;
            throw;
        }
        Navigation()->AllowClipboardAlways = Always;
        // Where a drop into the dragging grid landed, in display columns, so that
        // RemoveDraggedCells keeps those cells.
        if (FOleDragging) {
            FOleDroppedHere = true;
            FOleDropRect = TGridRect{ACol, ARow, ACol + Size.X - 1, ARow + Size.Y - 1};
        }
        // Selects the pasted block, clamped to the grid. Example: with ACol 1, FixedCols 1, Size.X
        // 3 and ColCount 3, Right is 3 and is clamped to 2, giving columns 1..2.
        const int Left = std::max(ACol, FixedCols());
        int Right = ACol + Size.X - 1 - (RowSelect ? FixedCols() : 0);
        Right = std::max(Left, std::min(Right, ColCount() - 1));
        const int Bottom = std::min(ARow + Size.Y - 1, RowCount() - 1);
        if (Left < ColCount() && ARow < RowCount())
            SetSelection(TGridRect{Left, ARow, Right, std::max(ARow, Bottom)});
    }
    HideOleFeedback();
}

// Only the event fires; the grid moves nothing itself. Unlike the other drops, ACol is passed as a
// display index.
void TAdvStringGrid::OleDropColumn(TPoint Point, int Column)
{
    HideOleFeedback();
    int ACol = -1, ARow = -1;
    CellFromScreenPoint(Point, ACol, ARow);
    if (OnOleDropCol)
        OnOleDropCol(this, ARow, ACol, Column);
}

void TAdvStringGrid::OleDropRichText(TPoint Point, const std::string& RichText)
{
    int ACol = -1, ARow = -1;
    CellFromScreenPoint(Point, ACol, ARow);
    // The target is given as a real column both to the handler and to the store.
    const int RealCol = ACol >= 0 ? RealColIndex(ACol) : ACol;
    bool Allow = true;
    if (OnOleDrop)
        OnOleDrop(this, ARow, RealCol, RichText, Allow);
    // Rich-text cells are kept as their text.
    if (Allow && ACol >= 0 && ARow >= 0)
        SetCells(RealCol, ARow, RichText);
    HideOleFeedback();
}

void TAdvStringGrid::OleDropFiles(TStrings* Files)
{
    // Only a single dropped file is handled. The match is case-insensitive anywhere in the name,
    // and a name holding both extensions runs both checks in turn.
    if (Files->Count() != 1)
        return;
    const std::string Name = Files->Strings(0);
    const std::string Upper = UpperCase(Name);
    bool Allow = true;
    if (Pos(".CSV", Upper) > 0) {
        if (OnOleDrop)
            OnOleDrop(this, -1, -1, Name, Allow);
        if (Allow)
            LoadWhole(this, [&] { LoadFromCSV(Name); });
    }
    if (Pos(".XLS", Upper) > 0) {
        if (OnOleDrop)
            OnOleDrop(this, -1, -1, Name, Allow);
        if (Allow)
            LoadWhole(this, [&] { LoadFromSpreadsheet(Name); });
    }
}
