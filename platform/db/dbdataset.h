// platform/db/dbdataset.h: the engine's datasets. TBDEDataSet walks an engine cursor (its
// Handle): the records come from the cursor's window, a bookmark is the record's row id, and
// posts and deletes are the cursor's record writes. TDBDataSet adds the database the cursor
// opens on, by DatabaseName through its session.
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/enginecursor.h"

#include <memory>
#include <string>

class TDatabase;
class TDBFile;
class TSession;

class TBDEDataSet : public TDataSet {
public:
    explicit TBDEDataSet(TComponent* AOwner);
    ~TBDEDataSet() override;

    // The engine cursor while open; nil while closed.
    TEngineCursor* Handle() const { return FHandle.get(); }
    // The cursor the engine operations take (engineops.h): the Handle here, a result's own
    // cursor in a query or stored procedure.
    virtual TCursorHandle* CursorHandle() const { return FHandle.get(); }
    // How many records the engine cursor reads at once.
    int CacheSize() const { return FCacheSize; }
    void SetCacheSize(int Value) { FCacheSize = Value; }

    bool IsSequenced() override;
    bool GetCurrentRecord(TRecordBuffer& Buffer) override;
    bool BookmarkValid(TBookmark Bookmark) override;
    TStream* CreateBlobStream(TField* Field, TBlobStreamMode Mode) override;
    // Asks the cursor for the first record meeting the key's condition (datasetlocate.h).
    bool Locate(const std::string& KeyFields, const Variant& KeyValues,
                TLocateOptions Options) override;

protected:
    // The chain: OpenCursor makes the Handle (CreateHandle), the inherited open runs
    // InternalOpen, which prepares it (PrepareCursor) and makes the fields; CloseCursor frees it
    // (DestroyHandle) after the inherited close.
    void OpenCursor(bool InfoQuery = false) override;
    void CloseCursor() override;
    virtual std::unique_ptr<TEngineCursor> CreateHandle();
    virtual void DestroyHandle();
    virtual void PrepareCursor() {}
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return FHandle != nullptr; }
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
    void InternalHandleException() override;
    // Installs the filters on the cursor (datasetfilter.h).
    void FilterChanging(const TFilterSettings& Next) override;
    int GetRecordCount() override;
    int GetRecNo() override;
    void SetRecNoValue(int Value) override;
    bool GetCanModify() override;
    bool CompareBookmarkData(const TBookmarkStr& A, const TBookmarkStr& B, int& Result) override;
    bool BookmarkDataValid(const TBookmarkStr& Data) override;

    // Where the engine cursor stands between records: before the first, on one, after the
    // last (the dataset reads the record next to it).
    enum TCrack { ckBOF, ckOnRecord, ckEOF };
    TCrack Crack() const { return FCrack; }
    void SetCrack(TCrack Value) { FCrack = Value; }
    // The cursor's current record was just read from the file by the move that put it there:
    // the next read of the current record takes it as it is, without asking the file whether
    // it still exists (which it would answer for the same moment).
    void SetCurrentJustRead(bool Value) { FCurrentJustRead = Value; }
    // Fills Buffer from the cursor's current record.
    void ReadCurrent(TRecordBuffer& Buffer);
    // The values of the record about to be written, in the table's field order.
    std::vector<Variant> RecordValues(const TRecordBuffer& Buffer) const;
    // Whether the dataset may write (TTable's ReadOnly says no).
    virtual bool HandleCanModify() { return true; }

    static TBookmarkStr RowIdBookmark(Int64 RowId);
    static Int64 BookmarkRowId(const TBookmarkStr& Bookmark);

private:
    // The cursor's record callback for OnFilterRecord.
    TRecordFilterCallback RecordFilter();

    std::unique_ptr<TEngineCursor> FHandle;
    int FCacheSize = 16;
    TCrack FCrack = ckBOF;
    bool FCurrentJustRead = false;
};

class TDBDataSet : public TBDEDataSet {
public:
    explicit TDBDataSet(TComponent* AOwner);
    ~TDBDataSet() override;

    // The database's engine connection while open (DBHandle); nil while closed.
    TDBFile* DBHandle() const;
    TDatabase* Database() const { return FDatabase.Get(); }
    const std::string& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& Value);
    const std::string& SessionName() const { return FSessionName; }
    void SetSessionName(const std::string& Value);
    TSession* DBSession() const;
    // The collation of the database's texts.
    std::string DBLocale() const { return "BINARY"; }
    // The first match as Locate finds it (under the range, master and filters), read without
    // moving the dataset.
    Variant Lookup(const std::string& KeyFields, const Variant& KeyValues,
                   const std::string& ResultFields) override;

protected:
    // Opens the database (through the session) before the cursor, and lets it go after.
    void OpenCursor(bool InfoQuery = false) override;
    void CloseCursor() override;
    // Takes the database from the session (opening it), or gives it back.
    void SetDBFlag(bool Value);

private:
    // The database is being freed under an open dataset: the dataset closes first.
    void DatabaseGone();

    std::string FDatabaseName;
    std::string FSessionName;
    TComponentRef<TDatabase> FDatabase{this, [this] { DatabaseGone(); }};
};
