// platform/db/dbdataset.cpp: the engine's datasets: records from the engine cursor, bookmarks as
// row ids, writes through the cursor, and the database taken from the session.
#include "platform/db/dbdataset.h"

#include "platform/db/database.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/session.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

#include <cstring>
#include <map>

namespace {

// Registers DatabaseName and SessionName as published properties of TDBDataSet. Each TDBDataSet
// constructor calls this, but the static's initializer runs only on the first call, so the
// registration happens once per process.
void PublishDBDataSet()
{
    static const bool Done = [] {
        using D = TDBDataSet;
        TPublished<D>()
            .Property("DatabaseName", &D::DatabaseName, &D::SetDatabaseName)
            .Property("SessionName", &D::SessionName, &D::SetSessionName);
        return true;
    }();
    (void)Done;
}

// How many open datasets use each database the session lent them: a temporary database is
// given back only by the last.
std::map<TDatabase*, int>& DatabaseUsers()
{
    // A function-local static that every TDBDataSet shares, created on first use. It is keyed by
    // the database's address. SetDBFlag drops an entry when its count falls to zero, or when the
    // database is being destroyed.
    static std::map<TDatabase*, int> Users;
    return Users;
}

} // namespace

TBDEDataSet::TBDEDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TBDEDataSet::~TBDEDataSet()
{
    Destroying();
    try {
        Close();
    } catch (...) {
        // A destructor does not raise; the handle goes below regardless.
    }
    // Resetting here frees the cursor even when Close raised before CloseCursor reached
    // DestroyHandle.
    FHandle.reset();
}

// The bookmark is the eight bytes of the row id as they lie in memory, so it is only meaningful
// within this process. BookmarkRowId reads the same bytes back: row id 42 goes out and comes back
// as 42.
TBookmarkStr TBDEDataSet::RowIdBookmark(Int64 RowId)
{
    TBookmarkStr Result(sizeof RowId, '\0');
    std::memcpy(Result.data(), &RowId, sizeof RowId);
    return Result;
}

Int64 TBDEDataSet::BookmarkRowId(const TBookmarkStr& Bookmark)
{
    Int64 RowId = 0;
    // A bookmark of any other length, empty included, reads as row id 0.
    if (Bookmark.size() == sizeof RowId)
        std::memcpy(&RowId, Bookmark.data(), sizeof RowId);
    return RowId;
}

void TBDEDataSet::OpenCursor(bool InfoQuery)
{
    // A cursor already made is kept. The base CreateHandle gives none, so a plain TBDEDataSet
    // raises SNoResultSet here.
    if (FHandle == nullptr)
        FHandle = CreateHandle();
    if (FHandle == nullptr)
        DatabaseError(DBConsts::SNoResultSet, this);
    PrepareCursor();
    // Filters go onto the cursor before the inherited open, so the first records that open reads
    // already pass them.
    FilterPart().Install(*FHandle, FilterPart().Settings(), RecordFilter());
    TDataSet::OpenCursor(InfoQuery);
}

void TBDEDataSet::CloseCursor()
{
    // The inherited close runs InternalClose while the cursor still exists; only then is the
    // cursor freed.
    TDataSet::CloseCursor();
    DestroyHandle();
}

std::unique_ptr<TEngineCursor> TBDEDataSet::CreateHandle()
{
    return nullptr;
}

void TBDEDataSet::DestroyHandle()
{
    // The filter part is told before the cursor goes, and the crack returns to BOF so that a
    // reopened cursor starts before its first record.
    FilterPart().CursorGone();
    FHandle.reset();
    FCrack = ckBOF;
}

void TBDEDataSet::InternalInitFieldDefs()
{
    TFieldDefs* Defs = FieldDefs();
    Defs->Clear();
    // One field def for each table column, in the table's order. A closed dataset ends with no
    // defs, still marked updated.
    if (FHandle != nullptr)
        for (const TFieldDesc& Desc : FHandle->Table().Fields) {
            TFieldDef* Def = Defs->AddFieldDef();
            Def->SetName(Desc.Name);
            Def->SetDataType(Desc.Type.FieldType);
            Def->SetSize(Desc.Type.Size);
            Def->SetPrecision(Desc.Type.Precision);
            Def->SetRequired(Desc.Required);
        }
    Defs->SetUpdated(true);
}

void TBDEDataSet::InternalOpen()
{
    // Through FieldDefs.Update, so that a dataset overriding InitFieldDefs is asked.
    FieldDefs()->SetUpdated(false);
    FieldDefs()->Update();
    // Without persistent fields, the fields are made from the defs here and destroyed again in
    // InternalClose.
    if (DefaultFields())
        CreateFields();
    BindFields(true);
    // This only sets the crack to BOF; the first record is read by the next GetRecord(gmNext),
    // which calls First.
    InternalFirst();
}

void TBDEDataSet::InternalClose()
{
    BindFields(false);
    if (DefaultFields())
        DestroyFields();
    FCrack = ckBOF;
}

void TBDEDataSet::InternalFirst()
{
    FCrack = ckBOF;
}

void TBDEDataSet::InternalLast()
{
    FCrack = ckEOF;
}

void TBDEDataSet::ReadCurrent(TRecordBuffer& Buffer)
{
    // Precondition: the cursor stands on a record. GetRecord checks this before calling.
    const TCursorRecord* Record = FHandle->Current();
    Buffer.Data = Record->Values;
    // Resize pads the buffer with Null up to DataFieldCount, or cuts off values beyond it. No
    // field starts out changed, and the calculated fields are worked out afresh for the buffer.
    Buffer.Data.resize(static_cast<std::size_t>(DataFieldCount()), Variant::Null());
    Buffer.Changed.assign(Buffer.Data.size(), false);
    Buffer.Bookmark = RowIdBookmark(Record->RowId);
    Buffer.BookmarkFlag = bfCurrent;
    ClearCalcFields(Buffer);
    GetCalcFields(Buffer);
}

TGetResult TBDEDataSet::GetRecord(TRecordBuffer& Buffer, TGetMode GetMode, bool DoCheck)
{
    (void)DoCheck;
    bool Found = false;
    // Worked moves: from BOF, gmNext calls First. On a record it calls Next. From EOF it moves
    // nothing and answers grEOF. gmPrior mirrors this with Last and Prior. A move that finds
    // nothing leaves the crack at the end it ran into.
    switch (GetMode) {
    case gmCurrent: {
        // The cursor's window may hold a record another connection has deleted since.
        const bool JustRead = FCurrentJustRead;
        FCurrentJustRead = false;
        // A record that was not just read is checked against the file by its row id. The check is
        // skipped once after a move that read it, and the flag is cleared either way.
        if (FCrack != ckOnRecord || FHandle->Current() == nullptr ||
            (!JustRead && !FHandle->BookmarkValid(FHandle->Current()->RowId)))
            return grError;
        Found = true;
        break;
    }
    case gmNext:
        // The conditional chain yields false at EOF, and also when Next finds no further record.
        Found = FCrack == ckBOF ? FHandle->First() : FCrack == ckOnRecord && FHandle->Next();
        if (!Found) {
            FCrack = ckEOF;
            return grEOF;
        }
        break;
    case gmPrior:
        Found = FCrack == ckEOF ? FHandle->Last() : FCrack == ckOnRecord && FHandle->Prior();
        if (!Found) {
            FCrack = ckBOF;
            return grBOF;
        }
        break;
    }
    FCrack = ckOnRecord;
    ReadCurrent(Buffer);
    return grOK;
}

bool TBDEDataSet::GetCurrentRecord(TRecordBuffer& Buffer)
{
    return TDataSet::GetCurrentRecord(Buffer);
}

void TBDEDataSet::InternalSetToRecord(TRecordBuffer& Buffer)
{
    // A record deleted since it was read leaves the cursor where it stood, so that a refresh
    // then reads what follows it.
    if (FHandle->GotoBookmark(BookmarkRowId(Buffer.Bookmark)) || FHandle->Current() != nullptr)
        FCrack = ckOnRecord;
}

// A row id the cursor cannot find raises SRecordNotFound and leaves the crack as it was.
void TBDEDataSet::InternalGotoBookmark(const TBookmarkStr& Bookmark)
{
    if (!FHandle->GotoBookmark(BookmarkRowId(Bookmark)))
        DatabaseError(DBConsts::SRecordNotFound, this);
    FCrack = ckOnRecord;
}

std::vector<Variant> TBDEDataSet::RecordValues(const TRecordBuffer& Buffer) const
{
    std::vector<Variant> Values = Buffer.Data;
    // The buffer holds DataFieldCount values. They are padded with Null to the table's column
    // count, or cut to it, because the cursor writes one value per column.
    Values.resize(FHandle->Table().Fields.size(), Variant::Null());
    return Values;
}

void TBDEDataSet::InternalAddRecord(const TRecordBuffer& Buffer, bool Append)
{
    (void)Append;
    // Append is not used: the cursor decides where the record goes.
    FHandle->Insert(RecordValues(Buffer));
    FCrack = ckOnRecord;
}

void TBDEDataSet::InternalPost()
{
    // A missing required value raises here, before anything is written.
    CheckRequiredFields();
    TRecordBuffer* Buffer = ActiveBuffer();
    if (State() == dsEdit) {
        // The row id comes from the bookmark that ReadCurrent gave the buffer when the edit began.
        Int64 RowId = BookmarkRowId(Buffer->Bookmark);
        // Only the fields the edit changed: the others stay as the file holds them.
        FHandle->Update(RowId, RecordValues(*Buffer), &Buffer->Changed);
        // After the update, the cursor is put back on the edited record, so the dataset stays on
        // it.
        FHandle->GotoBookmark(RowId);
    } else {
        FHandle->Insert(RecordValues(*Buffer));
    }
    FCrack = ckOnRecord;
}

void TBDEDataSet::InternalDelete()
{
    FHandle->Delete(BookmarkRowId(ActiveBuffer()->Bookmark));
    // After a delete, the cursor stands on whatever record it moved to; if there is none, the
    // dataset goes to EOF.
    FCrack = FHandle->Current() != nullptr ? ckOnRecord : ckEOF;
}

void TBDEDataSet::InternalRefresh()
{
    FHandle->Refresh();
    if (FHandle->Current() == nullptr)
        FCrack = ckEOF;
}

void TBDEDataSet::InternalHandleException() {}

void TBDEDataSet::FilterChanging(const TFilterSettings& Next)
{
    // The filters are installed for the settings about to take effect, on the open cursor.
    FilterPart().Install(*FHandle, Next, RecordFilter());
}

TRecordFilterCallback TBDEDataSet::RecordFilter()
{
    // The callback captures this. It builds a throwaway buffer the way ReadCurrent does, so the
    // calculated fields are there for OnFilterRecord. It keeps the record when
    // FilterRecordAccepted says so.
    return [this](TFilterClientData, const TCursorRecord& Record, Int64 RowId) {
        TRecordBuffer Buffer;
        Buffer.Data = Record.Values;
        Buffer.Data.resize(static_cast<std::size_t>(DataFieldCount()), Variant::Null());
        Buffer.Changed.assign(Buffer.Data.size(), false);
        Buffer.Bookmark = RowIdBookmark(RowId);
        ClearCalcFields(Buffer);
        GetCalcFields(Buffer);
        return FilterRecordAccepted(Buffer) ? int(faKeep) : int(faSkip);
    };
}

bool TBDEDataSet::Locate(const std::string& KeyFields, const Variant& KeyValues,
                         TLocateOptions Options)
{
    CheckActive();
    CheckBrowseMode();
    // The condition is built before BeforeScroll fires, so a bad key field raises before any
    // scroll event. When no record matches, false comes back after BeforeScroll and without
    // AfterScroll.
    const TCursorCondition Condition =
        TDataSetLocate::Condition(FHandle->Table(), KeyFields, KeyValues, Options);
    DoBeforeScroll();
    if (!FHandle->FindFirst(Condition))
        return false;
    FCrack = ckOnRecord;
    // Resync refills the buffers around the found record, with that record in the middle.
    Resync(TResyncMode{rmExact, rmCenter});
    DoAfterScroll();
    return true;
}

int TBDEDataSet::GetRecordCount()
{
    // The cursor's count is narrowed to int.
    return static_cast<int>(FHandle->RecordCount());
}

int TBDEDataSet::GetRecNo()
{
    // A record being inserted has no number, so this gives -1; an empty dataset gives 0. Otherwise
    // UpdateCursorPos first puts the cursor on the active record, so RecNo is that record's
    // number.
    if (State() == dsInsert)
        return -1;
    if (IsEmpty())
        return 0;
    UpdateCursorPos();
    return static_cast<int>(FHandle->RecNo());
}

void TBDEDataSet::SetRecNoValue(int Value)
{
    // Zero and negative numbers are ignored.
    if (Value < 1)
        return;
    UpdateCursorPos();
    // One seek where the records need no judging; a walk record by record otherwise.
    if (FHandle->GotoRecNo(Value)) {
        FCrack = ckOnRecord;
        CursorPosChanged();
        return;
    }
    // Example: GotoRecNo refuses 5 and the cursor stands on record 2. The loop calls Next three
    // times, counting 3, 4, 5. If record 4 is the last, it stops there. A cursor on no record
    // first goes to First and counts 1; an empty cursor returns without moving.
    Int64 Current = FHandle->Current() != nullptr ? FHandle->RecNo() : 0;
    if (Current == 0) {
        if (!FHandle->First())
            return;
        Current = 1;
    }
    while (Current < Value && FHandle->Next())
        ++Current;
    while (Current > Value && FHandle->Prior())
        --Current;
    FCrack = ckOnRecord;
    CursorPosChanged();
}

bool TBDEDataSet::GetCanModify()
{
    // A closed dataset cannot modify; an open one asks HandleCanModify.
    return FHandle != nullptr && HandleCanModify();
}

bool TBDEDataSet::IsSequenced()
{
    return true;
}

bool TBDEDataSet::BookmarkValid(TBookmark Bookmark)
{
    return TDataSet::BookmarkValid(Bookmark);
}

bool TBDEDataSet::CompareBookmarkData(const TBookmarkStr& A, const TBookmarkStr& B, int& Result)
{
    // With no cursor, nothing is compared and false is returned.
    if (FHandle == nullptr)
        return false;
    Result = FHandle->CompareBookmarks(BookmarkRowId(A), BookmarkRowId(B));
    return true;
}

bool TBDEDataSet::BookmarkDataValid(const TBookmarkStr& Data)
{
    // The bookmark must be eight bytes long and its row id still present in the cursor.
    return FHandle != nullptr && Data.size() == sizeof(Int64) &&
           FHandle->BookmarkValid(BookmarkRowId(Data));
}

TStream* TBDEDataSet::CreateBlobStream(TField* Field, TBlobStreamMode Mode)
{
    auto* Blob = dynamic_cast<TBlobField*>(Field);
    if (Blob == nullptr)
        DatabaseError(Format(DBConsts::SNotBlob, Field->DisplayName()), this);
    // The caller owns the new stream.
    return new TBlobStream(Blob, Mode);
}

// The database ------------------------------------------------------------------------------

TDBDataSet::TDBDataSet(TComponent* AOwner) : TBDEDataSet(AOwner)
{
    PublishDBDataSet();
}

TDBDataSet::~TDBDataSet()
{
    Destroying();
    try {
        Close();
    } catch (...) {
        // As in TBDEDataSet's destructor.
    }
}

TDBFile* TDBDataSet::DBHandle() const
{
    return FDatabase != nullptr ? FDatabase->Handle() : nullptr;
}

void TDBDataSet::SetDatabaseName(const std::string& Value)
{
    // Setting the value already held does nothing, even while open. Any other value raises while
    // the dataset is active.
    if (Value == FDatabaseName)
        return;
    CheckInactive();
    FDatabaseName = Value;
    NotifyEvent(dePropertyChange, 0);
}

void TDBDataSet::SetSessionName(const std::string& Value)
{
    if (Value == FSessionName)
        return;
    CheckInactive();
    FSessionName = Value;
    NotifyEvent(dePropertyChange, 0);
}

TSession* TDBDataSet::DBSession() const
{
    // An unknown session name raises SInvalidSessionName with the name filled in.
    TSession* Found = FindSession(FSessionName);
    if (Found == nullptr)
        DatabaseErrorFmt(DBConsts::SInvalidSessionName, FSessionName);
    return Found;
}

void TDBDataSet::SetDBFlag(bool Value)
{
    if (Value) {
        // Worked count: two datasets open on one database bring its count to 2. The first to let
        // go brings it to 1 and returns. The second brings it to 0, erases the entry and has the
        // session close the database.
        if (FDatabase != nullptr)
            return;
        if (FDatabaseName.empty())
            DatabaseError(DBConsts::SDatabaseNameMissing, this);
        FDatabase = DBSession()->OpenDatabase(FDatabaseName);
        ++DatabaseUsers()[FDatabase];
        FDatabase->AddDataSet(this);
        return;
    }
    if (FDatabase == nullptr)
        return;
    TDatabase* Database = FDatabase;
    // FDatabase is cleared before the calls below, so a second SetDBFlag(false) made during them
    // returns at once.
    FDatabase = nullptr;
    auto& Users = DatabaseUsers();
    // A database being destroyed is neither detached from nor closed through the session; its
    // count is simply dropped.
    if (Database->ComponentState().Contains(csDestroying)) {
        Users.erase(Database);
        return;
    }
    Database->RemoveDataSet(this);
    if (--Users[Database] > 0)
        return;
    Users.erase(Database);
    // The session is looked up again by name rather than through DBSession, so a session that is
    // gone by now raises nothing and the database is not closed.
    if (TSession* Own = FindSession(FSessionName))
        Own->CloseDatabase(Database);
}

void TDBDataSet::DatabaseGone()
{
    // FDatabase's reference calls this when the database goes, and the dataset is closed before
    // the database is let go.
    try {
        Close();
    } catch (...) {
        // The database goes regardless; what closing raised has nowhere to go.
    }
    SetDBFlag(false);
}

void TDBDataSet::OpenCursor(bool InfoQuery)
{
    // The database is attached first, so that CreateHandle and PrepareCursor can reach DBHandle.
    SetDBFlag(true);
    TBDEDataSet::OpenCursor(InfoQuery);
}

void TDBDataSet::CloseCursor()
{
    // The cursor is closed before the database is let go, since the cursor is opened on it.
    TBDEDataSet::CloseCursor();
    SetDBFlag(false);
}

Variant TDBDataSet::Lookup(const std::string& KeyFields, const Variant& KeyValues,
                           const std::string& ResultFields)
{
    // The first match in the dataset's order under its range, master and filters, as Locate
    // finds it, read without moving the dataset: the cursor goes back where it stood.
    CheckActive();
    CheckBrowseMode();
    TEngineCursor* Own = Handle();
    const TTableDesc& Table = Own->Table();
    std::vector<int> ResultColumns;
    for (const std::string& Name : SplitFieldNames(ResultFields)) {
        const int Column = Table.FieldIndex(Name);
        // A result name that is no table column gives the whole lookup to the inherited Lookup.
        if (Column < 0)
            return TDataSet::Lookup(KeyFields, KeyValues, ResultFields);
        ResultColumns.push_back(Column);
    }
    // An empty ResultFields raises SFieldNotFound with the empty text.
    if (ResultColumns.empty())
        DatabaseErrorFmt(DBConsts::SFieldNotFound, ResultFields);
    const TCursorCondition Condition =
        TDataSetLocate::Condition(Table, KeyFields, KeyValues, TLocateOptions{});
    // 0 when the cursor stands on no record (row ids start at 1).
    const Int64 Stood = Own->Current() != nullptr ? Own->Current()->RowId : 0;
    // When nothing matches, Null comes back at once.
    if (!Own->FindFirst(Condition))
        return Variant::Null();
    std::vector<Variant> Values;
    for (int Column : ResultColumns)
        Values.push_back(Own->Current()->Values[static_cast<std::size_t>(Column)]);
    // If the cursor stood nowhere, or its old record is gone, the dataset is told the position
    // changed so that it can resync.
    if (Stood == 0 || !Own->GotoBookmark(Stood))
        CursorPosChanged();
    // One result field gives its value alone. Several give a variant array in the order
    // ResultFields names them.
    if (Values.size() == 1)
        return Values[0];
    return VarArrayOf(std::move(Values));
}
