// dataaware/grid/wwgridmouse.cpp: the grid's mouse.
#include "dataaware/grid/wwgridmouse.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwexpandbutton.h"
#include "dataaware/grid/wwgridcoldrag.h"
#include "dataaware/grid/wwgridhint.h"
#include "dataaware/grid/wwgridsizes.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/forms/form.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <cmath>

namespace {

// Period of the hint timer in milliseconds. HintTimerTick counts these periods to decide when a
// hint has shown long enough.
constexpr unsigned HintInterval = 250;
// A double click this close left of a title's right edge sizes the column.
constexpr int AutoSizeZone = 8;

// True while the grid is in design state. Title presses are ignored then, and titles may always be
// dragged.
bool Designing(const TwwCustomDBGrid& Grid)
{
    return Grid.ComponentState().Contains(csDesigning);
}

} // namespace

// The column drag helper is bound to the same grid for the whole life of this object. The hint
// timer is created only on the first hint, in TrackHint.
TwwGridMouse::TwwGridMouse(TwwCustomDBGrid& Grid)
    : FGrid(Grid), FDrag(std::make_unique<TwwGridColumnDrag>(Grid))
{
}

TwwGridMouse::~TwwGridMouse() = default;

bool TwwGridMouse::HintTimerRunning() const
{
    // False until TrackHint has created the timer for the first time.
    return FHintTimer != nullptr && FHintTimer->Enabled();
}

bool TwwGridMouse::InGroupHeader(int ACol, int Y) const
{
    // Returns false when there is no title row, on the indicator column, or past the last column.
    // For example, a title cell with Top 0 and Height 41 has a group part covering Y 0 through 19,
    // since 41 / 2 = 20.
    const int DataCol = ACol - FGrid.IndicatorOffset();
    if (FGrid.TitleOffset() == 0 || DataCol < 0 || ACol >= FGrid.ColCount())
        return false;
    TwwColumn* Column = FGrid.ColumnOfDataCol(DataCol);
    if (Column == nullptr || Column->GroupName().empty())
        return false;
    const TRect R = FGrid.CellRect(ACol, 0);
    return Y >= R.Top && Y < R.Top + R.Height() / 2;
}

void TwwGridMouse::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                   int& SizingOfs, TGridDrawInfo& FixedInfo)
{
    // Starts from the base grid's result and only ever cancels column sizing; row sizing passes
    // through unchanged. A cancel is reported as gsNormal with Index -1, so callers see no divider
    // at all.
    FGrid.InheritedCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
    if (State != gsColSizing)
        return;
    // The group part spans its columns: no divider inside it.
    const TGridCoord Cell = FGrid.MouseCoord(X, Y);
    // Both columns are checked because a divider sits between the cell under the mouse and the
    // column it would size. Either one being grouped blocks the divider.
    if (Cell.Y == 0 && (InGroupHeader(Cell.X, Y) || InGroupHeader(Index, Y))) {
        State = gsNormal;
        Index = -1;
        return;
    }
    // With proportional columns, the divider of the last grid column never starts a sizing.
    if (FGrid.UsesProportionalColumns() && Index == FGrid.ColCount() - 1) {
        State = gsNormal;
        Index = -1;
    }
}

bool TwwGridMouse::IsAutoSizeSpot(int X, int Y, int& ACol) const
{
    // ACol is -1 on every false return. For a title cell whose Right is 120, X from 112 through
    // 120 counts as the spot.
    ACol = -1;
    if (FGrid.TitleOffset() == 0)
        return false;
    const TGridCoord Cell = FGrid.MouseCoord(X, Y);
    if (Cell.Y != 0 || Cell.X < FGrid.IndicatorOffset())
        return false;
    const TRect R = FGrid.CellRect(Cell.X, 0);
    if (X < R.Right - AutoSizeZone || X > R.Right)
        return false;
    ACol = Cell.X;
    return true;
}

void TwwGridMouse::AutoSizeColumn(int ACol)
{
    // The title lines are measured with the title font, then the cell text of up to
    // VisibleRowCount buffered records with the grid font.
    const int DataCol = ACol - FGrid.IndicatorOffset();
    TField* F = FGrid.ColField(DataCol);
    if (F == nullptr || !FGrid.HandleAllocated())
        return;
    TCanvas* C = FGrid.Canvas();
    C->SetFont(FGrid.TitleFont());
    int Widest = 0;
    for (const std::string& Line :
         wwgridsizes::TitleLinesOf(FGrid.ColumnOfDataCol(DataCol)->Title()))
        Widest = std::max(Widest, C->TextWidth(Line));
    C->SetFont(FGrid.Font());
    TwwGridDataLink* Link = FGrid.DataLink();
    // With an inactive link, only the title decides the width.
    if (Link->Active()) {
        // The data link's active record is stepped through the rows and then put back, even when a
        // measurement throws, so the current record is unchanged afterwards.
        const int Active = Link->ActiveRecord();
        const int Rows = std::min(Link->RecordCount(), FGrid.VisibleRowCount());
        try {
            for (int R = 0; R < Rows; ++R) {
                Link->SetActiveRecord(R);
                Widest = std::max(Widest, C->TextWidth(FGrid.GetCellText(DataCol)));
            }
        } catch (...) {
            Link->SetActiveRecord(Active);
            throw;
        }
        Link->SetActiveRecord(Active);
    }
    // The text's inset on both sides.
    const int Width = Widest + 4;
    // A widest text of 96 pixels gives a width of 100; if that is already the column's width,
    // nothing is touched.
    if (Width == FGrid.ColWidths(ACol))
        return;
    // The width change is bracketed by a sizing mark holding the column and its old width, and the
    // mark is cleared again right after.
    FGrid.Layout()->SetSizing(ACol, FGrid.ColWidths(ACol));
    FGrid.SetColWidths(ACol, Width);
    FGrid.Layout()->SetSizing(-1, 0);
}

void TwwGridMouse::PressTitle(int ACol, int ARow, int Y)
{
    // No press is recorded without title buttons, at design time, or on the indicator column.
    if (!FGrid.Input()->TitleButtons() || Designing(FGrid) || ACol < FGrid.IndicatorOffset())
        return;
    FTitlePressCol = ACol;
    FTitlePressRow = ARow;
    FGroupHeaderPressed = InGroupHeader(ACol, Y);
    if (FGroupHeaderPressed) {
        int Last = ACol;
        int First = ACol;
        // GetGroupHeaderRect fills First and Last with the span of the group's columns, so the
        // whole group title repaints in its pressed state, not just one cell.
        FGrid.GetGroupHeaderRect(ACol, ARow, true, Last, First);
        FGrid.Painter()->SetPressedGroupCol(ACol);
        FGrid.InvalidateRect(TGridRect{First, ARow, Last, ARow});
    } else {
        FGrid.Painter()->SetPressedTitleCol(ACol);
        FGrid.InvalidateCell(ACol, ARow);
    }
}

void TwwGridMouse::EndTitlePress()
{
    // Does nothing when no title is pressed. Otherwise it clears both painter marks and repaints
    // every title, since the pressed part may have spanned a whole group.
    if (FTitlePressCol < 0)
        return;
    FTitlePressCol = -1;
    FTitlePressRow = -1;
    FGroupHeaderPressed = false;
    FGrid.Painter()->SetPressedTitleCol(-1);
    FGrid.Painter()->SetPressedGroupCol(-1);
    FGrid.InvalidateTitles();
}

void TwwGridMouse::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only a sent press reaches a grid on a hidden or disabled form: nothing of it can go on
    // without the focus, which that form refuses.
    if (const TCustomForm* Form = GetParentForm(&FGrid);
        FGrid.TakesFocus() && Form != nullptr && !Form->CanFocus())
        return;
    // Marks from the previous press are cleared first, so a stale sizing column or row cannot
    // carry over into this press.
    FGrid.Layout()->SetSizing(-1, 0);
    FSizingRow = -1;
    StopHint();
    const TGridCoord Cell = FGrid.MouseCoord(X, Y);
    // A double click near a title's right edge sizes the column and is no double click.
    if (Shift.Contains(ssDouble) && Button == mbLeft) {
        int AutoCol = -1;
        if (FGrid.Options().Contains(dgDblClickColSizing) && IsAutoSizeSpot(X, Y, AutoCol)) {
            AutoSizeColumn(AutoCol);
            return;
        }
        // The grid's own DblClick is empty: the double click is fired here, from the second press,
        // and only when the grid got the focus. The press then goes on as a plain press.
        if (FGrid.EnsureFocus())
            FGrid.InheritedDblClick();
    }

    // Only a single left press can start sizing. The state comes from CalcSizingState, so group
    // parts and the proportional last column are already excluded.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        TGridDrawInfo D;
        FGrid.CalcDrawInfo(D);
        TGridState State = gsNormal;
        int Index = -1;
        int Pos = 0;
        int Ofs = 0;
        CalcSizingState(X, Y, State, Index, Pos, Ofs, D);
        if (State == gsColSizing || State == gsRowSizing) {
            if (State == gsColSizing) {
                FGrid.Layout()->SetSizing(Index, FGrid.ColWidths(Index));
                // The column left of the divider: a press at X 200 on the divider after a column
                // ending near 200 maps X 192 to that column.
                FSizedColumn = FGrid.MouseCoord(X - 8, Y).X;
            } else {
                FSizingRow = Index;
            }
            // A pending edit is written back before the base grid starts sizing.
            if (FGrid.DataLink()->Active())
                FGrid.DataLink()->UpdateRecord();
            FGrid.InheritedMouseDown(Button, Shift, X, Y);
            return;
        }
    }

    // Title presses take the focus and press the title first. Without moving allowed, or on the
    // indicator column, only OnMouseDown fires and the base grid never sees the press.
    const bool TitleRow = Cell.Y >= 0 && Cell.Y < FGrid.TitleOffset();
    if (TitleRow) {
        const bool Moving = Designing(FGrid) || FGrid.Options().Contains(dgColumnResize);
        FGrid.EnsureFocus();
        if (Button == mbLeft)
            PressTitle(Cell.X, Cell.Y, Y);
        FTitleDragged = false;
        if (!Moving || Cell.X < FGrid.IndicatorOffset()) {
            FireMouseDown(Button, Shift, X, Y);
            return;
        }
        // Fixed columns other than the indicator go to the base grid.
        if (Cell.X < FGrid.FixedCols()) {
            FGrid.InheritedMouseDown(Button, Shift, X, Y);
            return;
        }
        // Only a held button drags: a press sent without one would wait for a release that
        // cannot come.
        if (Button == mbLeft && !Shift.Contains(ssDouble) && GetKeyState(VK_LBUTTON) < 0)
            FTitleDragged = FDrag->Run(Cell.X, X, Y, InGroupHeader(Cell.X, Y));
        FireMouseDown(Button, Shift, X, Y);
        return;
    }

    // Title rows were handled above, so a Y below TitleOffset here means the press is outside the
    // cells.
    if (!FGrid.DataLink()->Active() || Cell.X < 0 || Cell.Y < FGrid.TitleOffset()) {
        FGrid.InheritedMouseDown(Button, Shift, X, Y);
        return;
    }
    ClickDataCell(Button, Shift, Cell, X, Y);
    FireMouseDown(Button, Shift, X, Y);
}

void TwwGridMouse::FireMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The user's OnMouseDown comes first; then an active rich edit is stamped with this message's
    // time.
    if (FGrid.OnMouseDown)
        FGrid.OnMouseDown(&FGrid, Button, Shift, X, Y);
    // A rich edit in the cell takes a press soon after this one as a double click.
    if (auto* Rich = dynamic_cast<TwwDBRichEdit*>(FGrid.Editing()->ActiveControl()))
        Rich->SetGridClickTime(GetMessageTime());
}

void TwwGridMouse::ClickDataCell(TMouseButton Button, TShiftState Shift, const TGridCoord& Cell,
                                 int X, int Y)
{
    // Was and LeftColWas are captured before any move, for comparison after the click.
    const int Offset = FGrid.IndicatorOffset();
    const TGridCoord Was{FGrid.Col(), FGrid.Row()};
    const int LeftColWas = FGrid.LeftCol();
    const bool Current = Cell.X == Was.X && Cell.Y == Was.Y;
    // On the current cell the editor opens, except for a right press, a control cell or a memo
    // cell.
    if (Current) {
        if (Button != mbRight && !FGrid.IsControlCell(Cell.X, Cell.Y) &&
            !FGrid.IsMemoCell(Cell.X, Cell.Y))
            FGrid.ShowEditorIfAllowed();
    } else {
        TwwGridRecords* Records = FGrid.Records();
        TwwGridInput* Input = FGrid.Input();
        // RowChangeFired is saved and forced true while moving. TRestore puts it back and clears
        // the pending mark on every exit, including the return when the focus is refused and a
        // throw.
        const bool WasFired = Records->RowChangeFired();
        // The column move before a move to another record leaves the editor and the embedded
        // control alone: they follow the record.
        struct TRestore {
            TwwGridRecords* Records;
            TwwGridInput* Input;
            bool WasFired;
            ~TRestore()
            {
                Records->SetRowChangeFired(WasFired);
                Input->SetRowChangePending(false);
            }
        };
        {
            // The flags are back before the click's own cell change is told.
            TRestore Restore{Records, Input, WasFired};
            Records->SetRowChangeFired(true);
            Input->SetRowChangePending(Cell.Y != Was.Y);
            if (TWinControl* Control = FGrid.Editing()->ActiveControl())
                Control->SetLeft(FGrid.ClientWidth() + 10);
            if (!FGrid.EnsureFocus())
                return;
            // A column is editable when it is not fixed, or, with dgFixedEditable, when it is
            // fixed but not the indicator. With dgRowSelect the column is never moved.
            const bool Editable = Cell.X >= FGrid.FixedCols() ||
                                  (FGrid.Options().Contains(dgFixedEditable) && Cell.X >= Offset);
            if (!FGrid.Options().Contains(dgRowSelect) && Editable)
                FGrid.MoveToColumn(Cell.X - Offset);
            // The pending mark covers only the column move. The record then moves by the row
            // difference: a click on row 5 from row 3 is MoveBy(2).
            Input->SetRowChangePending(false);
            if (Cell.Y != Was.Y)
                FGrid.DataLink()->MoveBy(Cell.Y - Was.Y);
        }
        // CellChanged runs after the flags are restored, and only when the column or row really
        // changed.
        if (FGrid.Col() != Was.X || FGrid.Row() != Was.Y)
            FGrid.CellChanged();
    }

    // A link cell opens once its record is the current one.
    if (Button == mbLeft && Cell.X >= Offset && FGrid.Row() == Cell.Y) {
        if (TField* F = FGrid.ColField(Cell.X - Offset)) {
            std::string Kind;
            std::string Params;
            FGrid.ControlTypeOfField(F->FieldName(), Kind, Params);
            if (AnsiSameText(Kind, "URL-Link"))
                FGrid.OpenURLLink(F);
        }
    }

    // After any selection change, the current cell is repainted and the embedded control is placed
    // on it.
    SelectByClick(Button, Shift, Cell.X);
    FGrid.InvalidateCell(FGrid.Col(), FGrid.Row());
    FGrid.PlaceEmbeddedControl();
    // The press is forwarded only for a left press that moved the cell onto a grid-parented,
    // non-edit control, without Ctrl, and without a horizontal scroll. A scroll would mean X and Y
    // no longer lie over the same column.
    const bool Moved = FGrid.Col() != Was.X || FGrid.Row() != Was.Y;
    TWinControl* Control = FGrid.Editing()->ActiveControl();
    // An edit takes its caret from the focus; any other control gets the press that brought it.
    if (Moved && Button == mbLeft && Control != nullptr && Control->Parent() == &FGrid &&
        !wwcommon::InheritsFromClassName(Control, "TCustomEdit") && FGrid.LeftCol() == LeftColWas &&
        !Shift.Contains(ssCtrl))
        ForwardClick(X, Y);
}

void TwwGridMouse::ForwardClick(int X, int Y)
{
    TWinControl* Control = FGrid.Editing()->ActiveControl();
    // Grid client coordinates become the control's own: a press at (150, 60) with the control at
    // Left 120, Top 48 gives (30, 12).
    const TPoint At{X - Control->Left(), Y - Control->Top()};
    // A windowed child under the point gets a whole click; the control itself a press.
    for (int I = 0; I < Control->ControlCount(); ++I) {
        auto* Child = dynamic_cast<TWinControl*>(Control->Controls(I));
        if (Child == nullptr || !Child->Visible() || !PtInRect(Child->BoundsRect(), At))
            continue;
        const LPARAM Where = MakeLParam(At.X - Child->Left(), At.Y - Child->Top());
        // Posted, so these messages arrive after the current one has finished.
        PostMessage(Child->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Where);
        PostMessage(Child->Handle(), WM_LBUTTONUP, 0, Where);
        return;
    }
    // A press on an expand button's glyph (with a margin) opens its detail: the button's own
    // press would only be the first half of a click.
    if (auto* Expand = dynamic_cast<TwwExpandButton*>(Control)) {
        TRect Glyph = Expand->GetButtonRect();
        // The glyph rectangle is widened by 4 pixels on each side and heightened by 3 pixels,
        // above and below.
        InflateRect(Glyph, 4, 3);
        if (PtInRect(Glyph, At)) {
            Expand->SetExpanded(true);
            return;
        }
    }
    const LPARAM Where = MakeLParam(At.X, At.Y);
    PostMessage(Control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Where);
    // The release already went to the grid: the control gets its own, or it would keep the
    // mouse captured.
    if (GetAsyncKeyState(VK_LBUTTON) >= 0)
        PostMessage(Control->Handle(), WM_LBUTTONUP, 0, Where);
}

void TwwGridMouse::SelectByClick(TMouseButton Button, TShiftState Shift, int ACol)
{
    // Only in multi-select mode. A column of a field named "selected" shown as a CheckBox is left
    // to the check box itself.
    if (!FGrid.Options().Contains(dgMultiSelect))
        return;
    TField* F = FGrid.ColField(ACol - FGrid.IndicatorOffset());
    if (F != nullptr && AnsiSameText(F->FieldName(), "selected")) {
        std::string Kind;
        std::string Params;
        FGrid.ControlTypeOfField(F->FieldName(), Kind, Params);
        if (AnsiSameText(Kind, "CheckBox"))
            return;
    }
    TDataSet* Set = FGrid.DataLink()->DataSet();
    if (Set == nullptr)
        return;
    TwwGridSelection* Selection = FGrid.Selection();
    const TwwMultiSelectOptions Options = FGrid.Input()->MultiSelectOptions();
    // Shift or Ctrl toggles the clicked record; a plain left click with msoAutoUnselect clears the
    // selection and selects only this record.
    const bool Extend = Shift.Contains(ssShift) || Shift.Contains(ssCtrl);
    const bool ShiftSelect = Options.Contains(msoShiftSelect);
    // A Shift click runs from the anchor set before it: the anchor is taken over here so that the
    // click's own selection cannot free it first.
    TBookmark OldAnchor = nullptr;
    if (ShiftSelect && Shift.Contains(ssShift) && Button == mbLeft && Selection->AnchorActive())
        OldAnchor = Selection->TakeAnchor();
    // Holds a reference to OldAnchor, so the taken anchor is freed on every exit; a null anchor is
    // skipped.
    struct TFreeAnchor {
        TDataSet* Set;
        TBookmark& Mark;
        ~TFreeAnchor()
        {
            if (Mark != nullptr)
                Set->FreeBookmark(Mark);
        }
    } FreeAnchor{Set, OldAnchor};

    // Compared by pointer afterwards, to tell whether selecting replaced the anchor.
    const TBookmark AnchorBefore = Selection->Anchor();
    if (Extend) {
        if (FGrid.IsActiveRowSelected())
            FGrid.UnselectRecord();
        else
            FGrid.SelectRecord();
    } else if (Options.Contains(msoAutoUnselect) && Button == mbLeft) {
        FGrid.UnselectAll();
        FGrid.SelectRecord();
    }
    if (ShiftSelect && (Extend || Options.Contains(msoAutoUnselect))) {
        // The dataset is put back in browse state before the anchor is taken from its current
        // record.
        Set->CheckBrowseMode();
        // Unless selecting the record already made it the anchor, the clicked record is.
        if (Selection->Anchor() == AnchorBefore)
            Selection->SetAnchor();
    }
    // A Shift left click with an earlier, still valid anchor selects every record from the clicked
    // one to that anchor, then repaints the whole grid.
    if (OldAnchor != nullptr && Set->BookmarkValid(OldAnchor)) {
        TBookmark Clicked = Set->GetBookmark();
        if (Clicked != nullptr) {
            Selection->SelectRecordRange(Clicked, OldAnchor);
            FGrid.Invalidate();
        }
    }
}

void TwwGridMouse::MouseMove(TShiftState Shift, int X, int Y)
{
    // The base grid handles the move first (sizing, dragging); the hover and hint checks then use
    // the cell under the mouse.
    FGrid.InheritedMouseMove(Shift, X, Y);
    const TGridCoord Cell = FGrid.MouseCoord(X, Y);
    TrackURLHover(Cell);
    TrackHint(Cell);
}

void TwwGridMouse::TrackURLHover(const TGridCoord& Cell)
{
    bool Link = false;
    if (FGrid.HasActiveData() && Cell.X >= FGrid.IndicatorOffset() && Cell.Y >= FGrid.TitleOffset())
        if (TField* F = FGrid.ColField(Cell.X - FGrid.IndicatorOffset())) {
            std::string Kind;
            std::string Params;
            FGrid.ControlTypeOfField(F->FieldName(), Kind, Params);
            Link = AnsiSameText(Kind, "URL-Link");
        }
    // Staying on the same link cell changes nothing.
    if (Link && Cell.X == FURLHoverCol && Cell.Y == FURLHoverRow)
        return;
    // The old hover is undone: its cell repaints, the cursor is restored and the painter's mark is
    // cleared.
    if (FURLHoverCol >= 0) {
        FGrid.InvalidateCell(FURLHoverCol, FURLHoverRow);
        FGrid.SetCursor(FNormalCursor);
        FURLHoverCol = FURLHoverRow = -1;
        FGrid.Painter()->SetHotURLCell(-1, -1);
    }
    if (!Link)
        return;
    // Going straight from one link cell to another restores the cursor first, so FNormalCursor
    // keeps the cursor from before any link.
    FNormalCursor = FGrid.Cursor();
    FGrid.SetCursor(crHandPoint);
    FURLHoverCol = Cell.X;
    FURLHoverRow = Cell.Y;
    FGrid.Painter()->SetHotURLCell(Cell.X, Cell.Y);
    FGrid.InvalidateCell(Cell.X, Cell.Y);
}

void TwwGridMouse::TrackHint(const TGridCoord& Cell)
{
    if (!FGrid.Options().Contains(dgShowCellHint) || !FGrid.DataLink()->Active())
        return;
    // Staying in the same cell leaves a running timer alone.
    if (Cell.X == FHintCol && Cell.Y == FHintRow)
        return;
    StopHint();
    // The cell is recorded even when it is outside the grid, so further moves there do not stop
    // anything again.
    FHintCol = Cell.X;
    FHintRow = Cell.Y;
    if (Cell.X < 0 || Cell.Y < 0)
        return;
    const bool IsCurrent = Cell.X == FGrid.Col() && Cell.Y == FGrid.Row();
    TInplaceEdit* Editor = FGrid.InplaceEditor();
    TWinControl* Control = FGrid.Editing()->ActiveControl();
    // The current cell shows no hint while its editor or embedded control is visible.
    if (IsCurrent && ((Editor != nullptr && Editor->Visible() && FGrid.EditorMode()) ||
                      (Control != nullptr && Control->Visible())))
        return;
    // No timer starts when the painter's ShowCellHint returns false.
    if (!FGrid.Painter()->ShowCellHint(Cell.X, Cell.Y))
        return;
    // The timer is created once, disabled, with no owner; this object owns it.
    if (FHintTimer == nullptr) {
        FHintTimer = std::make_unique<TTimer>(nullptr);
        FHintTimer->SetEnabled(false);
        FHintTimer->SetInterval(HintInterval);
        FHintTimer->OnTimer = [this](TObject*) { HintTimerTick(); };
    }
    FHintTicks = 0;
    FHintTimer->SetEnabled(true);
}

void TwwGridMouse::HintTimerTick()
{
    ++FHintTicks;
    // The limit is the hint hide pause in 250 ms periods, at least 16. For example, 2500 ms gives
    // 10, so 16 ticks (4 s) are used; 8000 ms gives 32.
    const int Pause = Application != nullptr ? Application->HintHidePause() : 2500;
    const int MaxTicks = std::max(Pause / int(HintInterval), 16);
    TRect R = FGrid.CellRect(FHintCol, FHintRow);
    // The one-pixel border still counts as inside the cell.
    InflateRect(R, 1, 1);
    const TPoint At = FGrid.ScreenToClient(GetCursorPos());
    if (FHintTicks >= MaxTicks || !PtInRect(R, At)) {
        const int Col = FHintCol;
        const int Row = FHintRow;
        StopHint();
        // The mouse still in the cell: no new hint until it enters another one.
        if (PtInRect(R, At)) {
            FHintCol = Col;
            FHintRow = Row;
        }
    }
}

void TwwGridMouse::StopHint()
{
    // Works before the timer exists. The cleared cell lets the next move start a fresh hint.
    if (FHintTimer != nullptr)
        FHintTimer->SetEnabled(false);
    FHintTicks = 0;
    FHintCol = FHintRow = -1;
    FGrid.HideCellHint();
}

void TwwGridMouse::MouseLeave()
{
    // Undoes link hovering in the same way as TrackURLHover, then ends the hint.
    if (FURLHoverCol >= 0) {
        FGrid.InvalidateCell(FURLHoverCol, FURLHoverRow);
        FGrid.SetCursor(FNormalCursor);
        FURLHoverCol = FURLHoverRow = -1;
        FGrid.Painter()->SetHotURLCell(-1, -1);
    }
    StopHint();
}

void TwwGridMouse::SizeRowsTo(int NewHeight)
{
    TwwGridLayout* Layout = FGrid.Layout();
    // Base is the unscaled row height. With text height 13 and line pixel 1, Base is 16, and a
    // sized height of 40 gives 250 percent.
    const int Base = Layout->TextHeightW() + 2 + Layout->LinePixel();
    if (Base <= 0)
        return;
    const int Title = FGrid.TitleOffset() > 0 ? FGrid.RowHeights(0) : 0;
    // The row must fit below the title: with client height 100 and title 20, at most 79 pixels.
    // The percent never goes under the layout's base percent.
    const int H = std::min(NewHeight, FGrid.ClientHeight() - Title - 1);
    const int Percent =
        std::max(static_cast<int>(std::lround(H * 100.0 / Base)), Layout->BaseRowHeightPercent());
    Layout->SetSizedRowHeightPercent(Percent);
    // Every data row takes the new height, the sized one too.
    const int Height =
        wwgridsizes::DataRowHeight(Layout->TextHeightW(), Layout->LinePixel(), Percent);
    FGrid.SetDefaultRowHeight(std::max(Height, 1));
    FGrid.LayoutChanged();
}

void TwwGridMouse::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The state and the row's old height are read before the base grid's MouseUp, which ends the
    // sizing and applies the new height.
    const TGridState State = FGrid.GridState();
    const int SizingRow = FSizingRow;
    const int RowWas = SizingRow >= 0 ? FGrid.RowHeights(SizingRow) : 0;
    FGrid.InheritedMouseUp(Button, Shift, X, Y);
    if (State == gsRowSizing && SizingRow >= 0) {
        FSizingRow = -1;
        const int NewHeight = FGrid.RowHeights(SizingRow);
        // A row size only spreads to all rows when the height actually changed.
        if (NewHeight != RowWas)
            SizeRowsTo(NewHeight);
    } else if (State == gsColSizing) {
        FGrid.Layout()->SetSizing(-1, 0);
        // OnColWidthChanged gets the column recorded at the press, not the one under the release.
        if (OnColWidthChanged)
            OnColWidthChanged(&FGrid, FSizedColumn);
    }

    if (FTitlePressCol < 0)
        return;
    const int PressCol = FTitlePressCol;
    const int PressRow = FTitlePressRow;
    const bool Group = FGroupHeaderPressed;
    EndTitlePress();
    const TGridCoord Cell = FGrid.MouseCoord(X, Y);
    // A title click needs a left release on the same cell that was pressed, with no drag in
    // between and Y not above the grid.
    if (Button != mbLeft || FTitleDragged || Y < 0 || Cell.X != PressCol || Cell.Y != PressRow)
        return;
    const int DataCol = PressCol - FGrid.IndicatorOffset();
    TwwColumn* Column = FGrid.ColumnOfDataCol(DataCol);
    // A release still in the group part reports the group name in place of a field name.
    if (Group && Column != nullptr && InGroupHeader(PressCol, Y)) {
        FGrid.DoTitleButtonClick(Column->GroupName());
        return;
    }
    TField* F = FGrid.ColField(DataCol);
    FGrid.DoTitleButtonClick(F != nullptr ? F->FieldName() : FGrid.ColumnFieldName(PressCol));
}

bool TwwGridMouse::TakeFocusForClick()
{
    TCustomForm* Form = GetParentForm(&FGrid);
    // Returns true when there is no form, the form is not an MDI child, there is no Screen, or the
    // active control is absent or on the same form.
    if (Form == nullptr || Form->FormStyle() != fsMDIChild || Screen == nullptr)
        return true;
    TWinControl* Active = Screen->ActiveControl();
    if (Active == nullptr || GetParentForm(Active) == Form)
        return true;
    return FGrid.EnsureFocus();
}

bool TwwGridMouse::DesignHitTest(int X, int Y)
{
    // Dividers always go to the grid; titles do only with an active link and only on data columns.
    if (FGrid.IsSizingPoint(X, Y))
        return true;
    if (!FGrid.DataLink()->Active())
        return false;
    const TGridCoord Cell = FGrid.MouseCoord(X, Y);
    return Cell.Y >= 0 && Cell.Y < FGrid.TitleOffset() && Cell.X >= FGrid.IndicatorOffset();
}

// The grid's operations of the mouse part.

TGridCoord TwwCustomDBGrid::MouseCoord(int X, int Y) const
{
    // Returns the base mapping except in right-to-left mode with fixed columns beyond the
    // indicator. In that case the row's shown cells are scanned instead.
    TGridCoord Cell = TCustomGrid::MouseCoord(X, Y);
    if (BiDiMode() != bdRightToLeft || FixedCols() <= IndicatorOffset() || Cell.Y < 0)
        return Cell;
    // The row's cells as shown, from column 0: the one whose cell (and the line after it)
    // holds X.
    TGridDrawInfo Info;
    TCustomGrid::CalcDrawInfo(Info);
    // The first non-empty cell whose span plus the line width holds X wins: Left 40, Right 100
    // with a line width of 1 covers X 40 through 100. The row stays as the base grid found it.
    for (int C = 0; C < ColCount(); ++C) {
        const TRect R = CellRect(C, Cell.Y);
        if (IsRectEmpty(R))
            continue;
        if (X >= R.Left && X < R.Right + Info.Horz.EffectiveLineWidth) {
            Cell.X = C;
            break;
        }
    }
    return Cell;
}

bool TwwCustomDBGrid::IsSizingPoint(int X, int Y)
{
    TGridDrawInfo Info;
    CalcDrawInfo(Info);
    TGridState State = gsNormal;
    int Index = -1;
    int Pos = 0;
    int Ofs = 0;
    // Goes through the grid's own CalcSizingState, so the mouse part's exclusions apply here too.
    CalcSizingState(X, Y, State, Index, Pos, Ofs, Info);
    return State == gsColSizing || State == gsRowSizing;
}

void TwwCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // All three mouse operations are forwarded to the mouse part.
    FMouse->MouseDown(Button, Shift, X, Y);
}

void TwwCustomDBGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    FMouse->MouseMove(Shift, X, Y);
}

void TwwCustomDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FMouse->MouseUp(Button, Shift, X, Y);
}

// The double click is fired by the press that follows it (the mouse part), unless it sized a
// column.
void TwwCustomDBGrid::DblClick() {}

void TwwCustomDBGrid::InheritedDblClick()
{
    // Lets the mouse part fire the double click, since the grid's own DblClick is empty.
    TCustomGrid::DblClick();
}

void TwwCustomDBGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                      int& SizingOfs, TGridDrawInfo& FixedInfo)
{
    // Because this override forwards to the mouse part, the base grid's own sizing checks see the
    // same exclusions.
    FMouse->CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
}

void TwwCustomDBGrid::InheritedMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The Inherited methods reach the base grid directly; calling the grid's overrides instead
    // would loop back into the mouse part.
    TCustomGrid::MouseDown(Button, Shift, X, Y);
}

void TwwCustomDBGrid::InheritedMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomGrid::MouseMove(Shift, X, Y);
}

void TwwCustomDBGrid::InheritedMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomGrid::MouseUp(Button, Shift, X, Y);
}

void TwwCustomDBGrid::InheritedCalcSizingState(int X, int Y, TGridState& State, int& Index,
                                               int& SizingPos, int& SizingOfs,
                                               TGridDrawInfo& FixedInfo)
{
    TCustomGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
}

void TwwCustomDBGrid::DoTitleButtonClick(const std::string& AFieldName)
{
    // The handler lives on the mouse part; with none set, nothing happens.
    if (FMouse->OnTitleButtonClick)
        FMouse->OnTitleButtonClick(this, AFieldName);
}

void TwwCustomDBGrid::CMMouseLeave(TMessage& Message)
{
    // Base handling comes first, then link hovering and the hint are reset.
    Inherited(Message);
    FMouse->MouseLeave();
}
