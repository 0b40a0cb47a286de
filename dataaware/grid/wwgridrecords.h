// dataaware/grid/wwgridrecords.h: how the grid follows its dataset: the record buffers sized to
// the rows shown, the current row kept on the active record, scrolling by the dataset's moves,
// content changes, row and footer change reports, and the pending edit written back.
#pragma once

#include "platform/db/dataset.h"

class TwwCustomDBGrid;
class TField;

class TwwGridRecords {
public:
    // Grid is the component that holds the references to the datasets bookmarked.
    TwwGridRecords(TwwCustomDBGrid& Grid, TComponent* Holder);
    ~TwwGridRecords();

    // Grid rows before the row of buffer record 0 (an expanded detail area).
    int RowOffset() const { return FRowOffset; }
    void SetRowOffset(int Value) { FRowOffset = Value; }
    bool NeedFooterUpdate() const { return FNeedFooterUpdate; }
    void SetNeedFooterUpdate(bool Value) { FNeedFooterUpdate = Value; }
    bool RowChangeFired() const { return FRowChangeFired; }
    void SetRowChangeFired(bool Value) { FRowChangeFired = Value; }
    int LastColumn() const { return FLastColumn; }
    bool ColumnChangePending() const { return FColumnChangePending; }
    void SetColumnChangePending(bool Value) { FColumnChangePending = Value; }
    bool IgnoreDataChanged() const { return FIgnoreDataChanged; }
    void SetIgnoreDataChanged(bool Value) { FIgnoreDataChanged = Value; }
    bool EmbeddedControlBusy() const { return FEmbeddedControlBusy; }
    void SetEmbeddedControlBusy(bool Value) { FEmbeddedControlBusy = Value; }

    // The link's buffers as many as the data rows shown; the row count from the records.
    void UpdateRowCount();
    // The current row onto the active record.
    void UpdateActive();
    void Scroll(int Distance);
    void DataChanged();
    void LinkActive(bool Active);
    // The link's record-changed handling: the changed cells repainted, the editor reloaded.
    void RecordChanged(TField* Field);
    void CheckRowChanged();
    void CheckFooterUpdate();
    // The editor's text into the current column's field, unless its picture mask refuses it.
    // False when the editor's text was refused (its picture mask): the edit stays pending.
    bool WriteEdit();
    // Forgets the bookmarks (the dataset is closing or the grid going).
    void FreeBookmarks();

private:
    TDataSet* DataSet() const;
    void FreeRowBookmark();
    void FreeFooterBookmark();
    // Mark given back to the dataset Owner that handed it out; once Owner has begun to go its
    // bookmark keeper may be gone, and the mark is a plain record freed here.
    static void FreeMark(TComponentRef<TComponent>& Owner, TBookmark& Mark);

    TwwCustomDBGrid& FGrid;
    int FRowOffset = 0;
    TBookmark FLastRowBookmark = nullptr;
    TBookmark FLastFooterBookmark = nullptr;
    // The datasets that handed the bookmarks out; freed through them, also when they go. Kept
    // as components: a dataset half destroyed is asked no more than its state.
    TComponentRef<TComponent> FBookmarkOwner;
    TComponentRef<TComponent> FFooterBookmarkOwner;
    bool FNeedFooterUpdate = false;
    bool FRowChangeFired = false;
    int FLastColumn = -1;
    bool FColumnChangePending = false;
    bool FRowCountBusy = false;
    bool FIgnoreDataChanged = false;
    bool FEmbeddedControlBusy = false;
};
