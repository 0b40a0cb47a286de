// platform/db/resultdataset.h: the dataset over a statement's result, what TQuery and
// TStoredProc share: its records come from a query cursor (querycursor.h) instead of the engine
// cursor of a table, a bookmark is the row's key (its row id when the result is live), and a
// live result's posts and deletes are written back to its table by row id. Both have Params,
// streamed as "ParamData", and are prepared on their database.
#pragma once

#include "platform/db/dbdataset.h"
#include "platform/db/params.h"
#include "platform/db/querycursor.h"

#include <memory>

class TResultDataSet : public TDBDataSet {
public:
    explicit TResultDataSet(TComponent* AOwner);
    ~TResultDataSet() override;

    // The query cursor while open; nil while closed.
    TQueryCursor* Cursor() const { return FCursor.get(); }
    // The cursor the engine operations take (engineops.h), as a table's Handle is: the query
    // cursor while open, nil while closed.
    TCursorHandle* Handle() const { return FCursor.get(); }
    TCursorHandle* CursorHandle() const override { return FCursor.get(); }

    TParams* Params() const { return FParams.get(); }
    void SetParams(TParams* Value);
    int ParamCount() const { return FParams->Count(); }
    // Raises EDatabaseError "Parameter '%s' not found".
    TParam* ParamByName(const std::string& Value) const { return FParams->ParamByName(Value); }

    // Preparing takes the database and keeps it until UnPrepare; what it checks is the
    // dataset's own (PrepareStatement), and a failure leaves it unprepared.
    bool Prepared() const { return FPrepared; }
    void SetPrepared(bool Value);
    void Prepare() { SetPrepared(true); }
    void UnPrepare() { SetPrepared(false); }
    bool IsSequenced() override { return true; }
    // Walks the records: a result has no index to seek in.
    Variant Lookup(const std::string& KeyFields, const Variant& KeyValues,
                   const std::string& ResultFields) override;
    // Walks the records too.
    bool Locate(const std::string& KeyFields, const Variant& KeyValues,
                TLocateOptions Options) override;

protected:
    // The cursor of the dataset's statement on the open database.
    virtual std::unique_ptr<TQueryCursor> CreateCursor(TDBFile& File) = 0;
    // Whether the records may be written (a live result that the dataset asked for).
    virtual bool WantsLive() const { return false; }
    // Checks the statement on the opened database (DBHandle) as preparing does; raises what
    // is wrong with it.
    virtual void PrepareStatement() = 0;
    // Raises when the dataset cannot be prepared at all, before the database is taken.
    virtual void CheckPreparable() const {}
    void DefineProperties(TFiler* Filer) override;

    void OpenCursor(bool InfoQuery = false) override;
    void CloseCursor() override;
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return FCursor != nullptr; }
    void InternalInitFieldDefs() override;
    void InternalFirst() override;
    void InternalLast() override;
    TGetResult GetRecord(TRecordBuffer& Buffer, TGetMode GetMode, bool DoCheck) override;
    void InternalSetToRecord(TRecordBuffer& Buffer) override;
    void InternalGotoBookmark(const TBookmarkStr& Bookmark) override;
    void InternalAddRecord(const TRecordBuffer& Buffer, bool Append) override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalRefresh() override;
    int GetRecordCount() override;
    int GetRecNo() override;
    void SetRecNoValue(int Value) override;
    bool GetCanModify() override;
    bool CompareBookmarkData(const TBookmarkStr& A, const TBookmarkStr& B, int& Result) override;
    bool BookmarkDataValid(const TBookmarkStr& Data) override;
    // Filters decide which of the result's rows the cursor shows (the Filter text through the
    // filter evaluator, OnFilterRecord on a record buffer).
    void FilterChanging(const TFilterSettings& Next) override;

    // The cursor's position follows the dataset's, so that the engine reads from there.
    void SetCrack(TCrack Value);

private:
    // The dataset's place among the shown rows, kept by the cursor.
    std::size_t& CursorPlace() { return FCursor->Place(); }
    // The rows Settings let through; none without filters. Raises for a text that does not read.
    TQueryRowFilter RowFilter(const TFilterSettings& Settings);
    void ReadRow(TRecordBuffer& Buffer);
    std::vector<Variant> RowValues(const TRecordBuffer& Buffer) const;
    // The place of the buffer's row; raises "Record not found" when it is gone.
    std::size_t PlaceOf(const TBookmarkStr& Bookmark);

    std::unique_ptr<TQueryCursor> FCursor;
    std::unique_ptr<TParams> FParams;
    bool FPrepared = false;
};
