// dataaware/grid/wwgridrecords.cpp: the grid following its dataset: record buffers, the
// current row, scrolling, content changes, row and footer reports and the edit written back.
#include "dataaware/grid/wwgridrecords.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgridwriteback.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/rtl/strings.h"

#include <cstdlib>

// Each reference to a bookmarking dataset is held through Holder; when that dataset goes, the
// callback frees the matching bookmark while the dataset is already destroying, so FreeMark
// deletes it as a plain record.
TwwGridRecords::TwwGridRecords(TwwCustomDBGrid& Grid, TComponent* Holder)
    : FGrid(Grid), FBookmarkOwner(Holder, [this] { FreeRowBookmark(); }),
      FFooterBookmarkOwner(Holder, [this] { FreeFooterBookmark(); })
{
}

TwwGridRecords::~TwwGridRecords()
{
    FreeBookmarks();
}

TDataSet* TwwGridRecords::DataSet() const
{
    return FGrid.DataLink()->DataSet();
}

void TwwGridRecords::FreeMark(TComponentRef<TComponent>& Owner, TBookmark& Mark)
{
    // With no live owner, or an owner in csDestroying, the mark is deleted here instead of being
    // handed back; in every case both the mark and the owner are cleared, so a second call does
    // nothing.
    if (Mark != nullptr) {
        if (Owner != nullptr && !Owner->ComponentState().Contains(csDestroying))
            static_cast<TDataSet*>(Owner.Get())->FreeBookmark(Mark);
        else
            delete Mark;
    }
    Mark = nullptr;
    Owner = nullptr;
}

void TwwGridRecords::FreeRowBookmark()
{
    FreeMark(FBookmarkOwner, FLastRowBookmark);
}

void TwwGridRecords::FreeFooterBookmark()
{
    FreeMark(FFooterBookmarkOwner, FLastFooterBookmark);
}

void TwwGridRecords::FreeBookmarks()
{
    FreeRowBookmark();
    FreeFooterBookmark();
}

void TwwGridRecords::UpdateRowCount()
{
    // The guard stops recursion: UpdateActive, which is called below, can call UpdateRowCount
    // again when the new row lies past the visible rows.
    if (FRowCountBusy)
        return;
    FRowCountBusy = true;
    const TwwDBGridOptions Options = FGrid.Options();
    // With row select, or with editable fixed columns that reach the left column, redraw is locked
    // and LeftCol is put back afterwards, because changing the row count can move the left column.
    const bool Locked = Options.Contains(dgRowSelect) ||
                        (Options.Contains(dgFixedEditable) && FGrid.FixedCols() >= FGrid.LeftCol());
    const int LeftCol = FGrid.LeftCol();
    if (Locked)
        FGrid.Layout()->LockRedraw();
    try {
        const int TitleOffset = FGrid.TitleOffset();
        // At least one row is kept below the title rows so the fixed-row count can equal
        // TitleOffset.
        if (FGrid.RowCount() <= TitleOffset)
            FGrid.SetRowCount(TitleOffset + 1);
        if (FGrid.FixedRows() != TitleOffset)
            FGrid.SetFixedRows(TitleOffset);
        TwwGridDataLink* Link = FGrid.DataLink();
        if (Link->Active() && FGrid.HasActiveData() && Link->RecordCount() != 0) {
            // A large row count is set first so the visible-row count read next is not capped by
            // the rows present now.
            FGrid.SetRowCount(1000);
            const int Visible = std::max(FGrid.VisibleRowCount(), 1);
            // When the buffers shrink to the visible rows and the current row would sit at or
            // below the last visible row, the grid is repainted and a top-row change is reported.
            if (Visible < Link->BufferCount() &&
                FGrid.Row() - TitleOffset >= Visible + FGrid.TopRow() - TitleOffset) {
                FGrid.InvalidateGrid();
                FGrid.TopRowChanged();
            }
            Link->SetBufferCount(Visible);
            // One grid row per buffered record plus the titles, with at least one data row; for
            // example, 12 records with TitleOffset 1 give 13 rows.
            FGrid.SetRowCount(std::max(Link->RecordCount(), 1) + TitleOffset);
            UpdateActive();
        } else {
            FGrid.SetRowCount(TitleOffset + 1);
        }
    } catch (...) {
        if (Locked)
            FGrid.Layout()->UnlockRedraw();
        FRowCountBusy = false;
        throw;
    }
    if (Locked) {
        // The saved left column is restored only if it still exists and has moved.
        if (LeftCol < FGrid.ColCount() && LeftCol != FGrid.LeftCol())
            FGrid.SetLeftCol(LeftCol);
        FGrid.Layout()->UnlockRedraw();
        FGrid.InvalidateGrid();
    }
    FRowCountBusy = false;
}

void TwwGridRecords::UpdateActive()
{
    TwwGridDataLink* Link = FGrid.DataLink();
    if (!Link->Active())
        return;
    // The active buffer record maps to a grid row past the titles and the detail rows; for
    // example, record 3 with TitleOffset 1 and RowOffset 0 gives row 4.
    int NewRow = Link->ActiveRecord() + FGrid.TitleOffset() + FRowOffset;
    if (NewRow != FGrid.Row()) {
        if (!FGrid.Options().Contains(dgAlwaysShowEditor))
            FGrid.HideEditor();
        const int Visible = FGrid.VisibleRowCount();
        // A row past the visible data rows resizes the buffers and lands on the last visible row;
        // for example, Visible 10 and TitleOffset 1 turn row 11 into row 10.
        if (NewRow - FGrid.TitleOffset() >= Visible && Visible > 0) {
            UpdateRowCount();
            NewRow = FGrid.VisibleRowCount() + FGrid.TitleOffset() - 1;
        }
        // The row is kept between the first non-fixed row and the last row.
        NewRow = std::clamp(NewRow, FGrid.FixedRows(), FGrid.RowCount() - 1);
        if (NewRow != FGrid.Row())
            FGrid.MoveCurrent(FGrid.Col(), NewRow, false, false);
    }
    // The editor is reloaded only when the field's text differs from the editor's; a grid inside a
    // lookup combo skips this.
    TField* Current = FGrid.ColField(FGrid.Col() - FGrid.IndicatorOffset());
    if (Current != nullptr && !FGrid.ParentIsLookupCombo() &&
        Current->EditText() != FGrid.EditText())
        FGrid.InvalidateEditor();
}

void TwwGridRecords::Scroll(int Distance)
{
    // Without a window handle there is nothing to paint, and nothing is updated.
    if (!FGrid.HandleAllocated())
        return;
    // The old row is saved before UpdateActive moves the current row, so both the old and the new
    // row get repainted.
    const int OldRow = FGrid.Row();
    FGrid.Layout()->UpdateScrollBar();
    UpdateActive();
    FGrid.InvalidateRow(OldRow);
    FGrid.InvalidateRow(FGrid.Row());
    FGrid.HideEditor();
    const bool AlwaysShowEditor = FGrid.Options().Contains(dgAlwaysShowEditor);
    auto ReshowEditor = [&] {
        if (AlwaysShowEditor && !FGrid.IsControlCell(FGrid.Col(), FGrid.Row()) &&
            !FGrid.IsMemoCell(FGrid.Col(), FGrid.Row()))
            FGrid.ShowEditorIfAllowed();
    };
    if (Distance != 0) {
        FGrid.HideCellControl();
        // A jump of more than a screen of rows repaints the whole grid instead of scrolling the
        // pixels.
        if (std::abs(Distance) > FGrid.VisibleRowCount()) {
            FGrid.TopRowChanged();
            FGrid.CheckRowChanged();
            FGrid.InvalidateGrid();
            ReshowEditor();
            return;
        }
    }
    // An odd distance flips the alternating-row parity, so each record keeps its stripe colour
    // after the rows shift; for example, a distance of 3 flips it and a distance of 2 does not.
    if (Distance % 2 != 0)
        FGrid.Painter()->FlipRowParity();
    FGrid.ScrollDataRows(Distance);
    ReshowEditor();
    // A top-row change is reported only when the rows actually moved.
    if (Distance != 0)
        FGrid.TopRowChanged();
    FGrid.CheckRowChanged();
}

void TwwGridRecords::DataChanged()
{
    // While IgnoreDataChanged is set, dataset content changes are not shown.
    if (!FGrid.HandleAllocated() || FIgnoreDataChanged)
        return;
    FGrid.CheckFooterUpdate();
    if (!FEmbeddedControlBusy) {
        TDataSource* Source = FGrid.DataSource();
        TDataSet* Set = DataSet();
        const TDataSetState State = Source != nullptr ? Source->State() : dsInactive;
        // The in-cell control is hidden in browse state, and in insert state unless the dataset is
        // empty (Bof and Eof both set); an embedded control that is busy keeps it.
        if ((State == dsInsert && Set != nullptr && !(Set->Bof() && Set->Eof())) ||
            State == dsBrowse)
            FGrid.HideCellControl();
    }
    UpdateRowCount();
    FGrid.Layout()->UpdateScrollBar();
    UpdateActive();
    FGrid.InvalidateEditor();
    FGrid.Invalidate();
    FGrid.CheckRowChanged();
}

void TwwGridRecords::LinkActive(bool Active)
{
    // A grid being destroyed ignores opening and closing of the link.
    if (FGrid.ComponentState().Contains(csDestroying))
        return;
    if (!Active)
        FGrid.HideEditor();
    FGrid.LayoutChanged();
    FGrid.Layout()->UpdateScrollBar();
    if (Active)
        FGrid.Selection()->DropAnchor();
    // The stored bookmarks belong to the dataset as it was before, so they are dropped on both
    // opening and closing.
    FreeBookmarks();
    if (Active) {
        // ColEnter fires only if the column differs from the last one entered; without a handle it
        // waits for CheckRowChanged, which clears the pending flag.
        if (FGrid.HandleAllocated()) {
            if (FGrid.Col() != FLastColumn)
                FGrid.ColEnter();
            FLastColumn = FGrid.Col();
        } else {
            FColumnChangePending = true;
        }
        FNeedFooterUpdate = true;
    } else {
        // -1 matches no column, so the next opening reports entering whatever column is current.
        FLastColumn = -1;
    }
}

void TwwGridRecords::RecordChanged(TField* Field)
{
    if (!FGrid.HandleAllocated())
        return;
    // With no field, the whole row from the first data column is repainted; a field not among the
    // grid's fields gives -1, and nothing is repainted.
    int From = FGrid.IndicatorOffset();
    if (Field != nullptr) {
        From = -1;
        for (int I = 0; I < FGrid.FieldCount(); ++I)
            if (FGrid.Field(I) == Field) {
                // The repaint runs from this column to the row's last column; for example, field 2
                // with IndicatorOffset 1 repaints columns 3 to ColCount-1 of the current row.
                From = I + FGrid.IndicatorOffset();
                break;
            }
    }
    if (From >= 0 && From < FGrid.ColCount())
        FGrid.InvalidateRect(TGridRect{From, FGrid.Row(), FGrid.ColCount() - 1, FGrid.Row()});
    TField* Current = FGrid.ColField(FGrid.Col() - FGrid.IndicatorOffset());
    // The editor is reloaded only for a whole-record change or a change to its own field, and only
    // when the texts differ.
    if ((Field == nullptr || Field == Current) && Current != nullptr &&
        Current->EditText() != FGrid.EditText())
        FGrid.InvalidateEditor();
}

void TwwGridRecords::CheckRowChanged()
{
    TDataSet* Set = DataSet();
    if (Set == nullptr || !Set->Active())
        return;
    // Without any of the three handlers, no bookmark is taken or kept.
    if (!FGrid.OnRowChanged && !FGrid.OnCellChanged && !FGrid.OnUpdateFooter)
        return;
    TBookmark Current = Set->GetBookmark();
    if (Current != nullptr) {
        // With no earlier bookmark, or one from another dataset, any record counts as a new row.
        if (FLastRowBookmark == nullptr || FBookmarkOwner != Set) {
            FGrid.RowChanged();
        } else {
            const int Compared = Set->CompareBookmarks(Current, FLastRowBookmark);
            // CompareBookmarks results 0 and 2 both mean the same record, so neither counts as a
            // row change.
            if (Compared != 0 && Compared != 2)
                FGrid.RowChanged();
        }
    } else {
        // A record with no bookmark counts as a row change only while inserting.
        TDataSource* Source = FGrid.DataSource();
        if (Source != nullptr && Source->State() == dsInsert)
            FGrid.RowChanged();
    }
    // The previous bookmark is freed and the current one is kept until the next check, so each
    // call holds at most one.
    FreeRowBookmark();
    FLastRowBookmark = Current;
    FBookmarkOwner = Set;
    // A column entry left pending by LinkActive without a handle is reported here, together with a
    // footer update.
    if (FColumnChangePending) {
        FColumnChangePending = false;
        FGrid.ColEnter();
        FGrid.UpdateFooter();
    }
    FGrid.HideCellHint();
}

void TwwGridRecords::CheckFooterUpdate()
{
    TDataSource* Source = FGrid.DataSource();
    TDataSet* Set = DataSet();
    // Footers are checked only with a handler, a handle and a dataset in browse state.
    if (!FGrid.OnUpdateFooter || !FGrid.HandleAllocated() || Source == nullptr ||
        Source->State() != dsBrowse || Set == nullptr)
        return;
    if (!FNeedFooterUpdate) {
        // The master is found through the dataset's DataSource property, or else its MasterSource
        // property.
        TDataSource* MasterSource = wwcommon::ReadDataSourceProperty(Set);
        if (MasterSource == nullptr)
            MasterSource = wwcommon::ReadMasterSourceProperty(Set);
        TDataSet* Master = MasterSource != nullptr ? MasterSource->DataSet() : nullptr;
        if (Master != nullptr && Master->Active()) {
            TBookmark Current = Master->GetBookmark();
            // The first bookmark of a master only becomes the reference; a later move of the
            // master to another record asks for a footer update.
            if (FLastFooterBookmark != nullptr && FFooterBookmarkOwner == Master &&
                Current != nullptr) {
                const int Compared = Master->CompareBookmarks(Current, FLastFooterBookmark);
                if (Compared != 0 && Compared != 2)
                    FNeedFooterUpdate = true;
            }
            // The new master bookmark replaces the old one even when it is nil.
            FreeFooterBookmark();
            FLastFooterBookmark = Current;
            FFooterBookmarkOwner = Master;
        }
        // An empty dataset, or a last row bookmark that is no longer valid (for example, after
        // that record was deleted), also asks for a footer update.
        if (FLastRowBookmark != nullptr && FBookmarkOwner == Set &&
            ((Set->Bof() && Set->Eof()) || !Set->BookmarkValid(FLastRowBookmark)))
            FNeedFooterUpdate = true;
    }
    if (FNeedFooterUpdate) {
        FNeedFooterUpdate = false;
        FGrid.UpdateFooter();
    }
}

bool TwwGridRecords::WriteEdit()
{
    // A refused text leaves the edit pending and reports false.
    if (FGrid.Editing()->RefusesWrite())
        return false;
    // With no fields there is nothing to write, and the edit counts as done.
    if (FGrid.FieldCount() == 0)
        return true;
    TField* F = FGrid.ColField(FGrid.Col() - FGrid.IndicatorOffset());
    if (F != nullptr)
        WriteCellText(F, FGrid.EditText());
    return true;
}

// The grid's operations of this part.

void TwwCustomDBGrid::ShowEditorIfAllowed()
{
    if (CanEditGrid() && Options().Contains(dgAlwaysShowEditor))
        ShowEditor();
}

void TwwCustomDBGrid::Scroll(int Distance)
{
    FRecords->Scroll(Distance);
}

void TwwCustomDBGrid::LinkActive(bool Active)
{
    FRecords->LinkActive(Active);
}

void TwwCustomDBGrid::DataChanged()
{
    FRecords->DataChanged();
}

void TwwCustomDBGrid::TopRowChanged()
{
    if (OnTopRowChanged)
        OnTopRowChanged(this);
}

void TwwCustomDBGrid::RowChanged()
{
    if (OnRowChanged)
        OnRowChanged(this);
    // A row change also counts as a cell change.
    CellChanged();
}

void TwwCustomDBGrid::CellChanged()
{
    // OnCellChanged is held back while RowChangeFired is set.
    if (OnCellChanged && !FRecords->RowChangeFired())
        OnCellChanged(this);
}

void TwwCustomDBGrid::CheckRowChanged()
{
    FRecords->CheckRowChanged();
}

void TwwCustomDBGrid::DoFieldChanged(TField* AField)
{
    FieldChanged(AField);
}

void TwwCustomDBGrid::UpdateFooter()
{
    if (OnUpdateFooter)
        OnUpdateFooter(this);
}

void TwwCustomDBGrid::CheckFooterUpdate()
{
    FRecords->CheckFooterUpdate();
}

void TwwCustomDBGrid::UpdateData()
{
    if (FDataLink->Active())
        FDataLink->UpdateRecord();
}

void TwwCustomDBGrid::ColEnter()
{
    if (OnColEnter)
        OnColEnter(this);
    CellChanged();
}

// A column move the exit event starts is ignored (MoveToColumn).
void TwwCustomDBGrid::ColExit()
{
    // The exiting flag makes ColExit ignore calls made again from inside OnColExit, for example
    // when it moves the column.
    if (!OnColExit || FInput->ColumnExiting())
        return;
    FInput->SetColumnExiting(true);
    // The flag is cleared when the scope ends, also when the event throws.
    struct TDone {
        TwwGridInput* Input;
        ~TDone() { Input->SetColumnExiting(false); }
    } Done{FInput.get()};
    OnColExit(this);
}
