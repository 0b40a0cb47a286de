/*
 * Tests the engine-operations layer, the db* calls, against an SQLite file that the fixture builds
 * fresh for each test: a four-field docs table holding five rows with non-ASCII, null, empty and
 * long values. Each test drives one area through those calls (field reads, cursor filters, blobs,
 * configuration paths, validity checks, SQL statements, text conversion and BCD) and checks both
 * the returned codes and what was or was not written to the outputs. The fixture opens its own
 * File, and RecordOf reads rows through a separate cursor, so the cursors that tests move are
 * never disturbed by it. For a filter to affect counts or navigation, it must first be added and
 * then activated.
 */
#include "platform/db/engineops.h"

#include "platform/db/catalogue.h"
#include "platform/db/dberrors.h"
#include "platform/db/engineconfig.h"
#include "platform/db/filterblob.h"
#include "platform/rtl/strings.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

// Docs: Id (primary), Title, Body (a memo), Data (a blob).
TTableDesc DocsTable()
{
    TTableDesc Table;
    Table.Name = "docs";
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},
                    {"Title", {ftString, 40, 0}, false},
                    {"Body", {ftMemo, 0, 0}, false},
                    {"Data", {ftBlob, 0, 0}, false}};
    // The only index is the unique primary key on Id; RecordOf relies on GotoBookmark reaching
    // each row by its Id value.
    Table.Indexes = {DBTest::IndexOf("", {DBTest::Key("Id")}, TIndexOptions{ixPrimary, ixUnique})};
    return Table;
}

// At 100000 characters, the memo is long enough that reading it whole proves no size cap, and a
// 200000-byte request returns all of it with DBIERR_ENDOFBLOB.
const std::string LongBody(100000, 'x');

// Holds each byte value 0 to 255 once, in order, so a slice at offset N starts with byte N: offset
// 16 length 4 gives bytes 16 to 19, offset 250 gives the last 6 bytes, and offset 256 is just past
// the end.
std::string AllBytes()
{
    std::string Bytes;
    for (int I = 0; I < 256; ++I)
        Bytes += static_cast<char>(I);
    return Bytes;
}

// Row 1 has a non-ASCII title, the long memo and the 256-byte blob; row 2 has a null title and
// memo but an empty, non-null blob; rows 3 to 5 have short text and null blobs.
class EngineOps : public TempFolderTest {
protected:
    EngineOps()
    {
        File.Open(Folder + "docs.sqlite");
        File.CreateTable(DocsTable());
        TDBStatement Insert(File, "INSERT INTO docs (Id, Title, Body, Data) VALUES (?, ?, ?, ?)");
        // Reset runs before each rebinding, so the single prepared insert serves all five rows;
        // parameter positions start at 1.
        auto Add = [&](int Id, const Variant& Title, const Variant& Body, const Variant& Data) {
            Insert.Reset();
            Insert.BindInt64(1, Id);
            Insert.Bind(2, Title, ftString);
            Insert.Bind(3, Body, ftMemo);
            Insert.Bind(4, Data, ftBlob);
            Insert.Execute();
        };
        Add(1, Variant("Ärger"), Variant(LongBody), Variant(AllBytes()));
        Add(2, Null(), Null(), Variant(std::string()));
        Add(3, Variant("c"), Variant("short"), Null());
        Add(4, Variant("d"), Variant("d"), Null());
        Add(5, Variant("e"), Variant("e"), Null());
    }

    // EXPECT rather than ASSERT is used because gtest's ASSERT macros need a void function; the
    // row is returned by value, so the cursor can close on return.
    TCursorRecord RecordOf(int Id)
    {
        TEngineCursor Cursor(File, "docs");
        EXPECT_TRUE(Cursor.GotoBookmark(Id));
        return *Cursor.Current();
    }

    TDBFile File;
};

TEST_F(EngineOps, AnInjectedCodeIsTheNextCallsAnswerOnly)
{
    // The cursor is positioned first, so the field, blob and filter calls succeed once no result
    // is injected.
    TEngineCursor Cursor(File, "docs");
    ASSERT_TRUE(Cursor.First());
    TCursorRecord Record = RecordOf(1);
    Variant Value("unchanged");
    bool Blank = false;
    Int64 Number = -7;
    TStatementHandle Statement;
    std::vector<TConfigEntry> Entries;
    TEngineConfig Config;
    Config.AddAlias({"Mail", "/data/mail", "STANDARD"});
    TStatementHandle Prepared;
    // Prepared is set up outside the loop, so the "execute" entry has a ready statement for its
    // uninjected second call.
    ASSERT_EQ(dbAllocStmt(&File, qrylangSQL, Prepared), DBIERR_NONE);
    ASSERT_EQ(dbPrepareStmt(Prepared.get(), "SELECT Id FROM docs"), DBIERR_NONE);
    std::unique_ptr<TEngineCursor> Answer;
    std::vector<TValidityCheck> Checks;
    TBlobHandle Blob;
    TFilterHandle Filter = 0;
    auto Keep = [](TFilterClientData, const TCursorRecord&, Int64) { return faKeep; };
    std::string Text;
    // Every entry must succeed when nothing is injected, because the second call in the loop
    // expects DBIERR_NONE.
    const std::vector<std::pair<const char*, std::function<DBIResult()>>> Calls = {
        {"field", [&] { return dbGetField(&Cursor, 1, Record, Value, Blank); }},
        {"count", [&] { return dbGetRecordCount(&Cursor, Number); }},
        {"sequence", [&] { return dbGetSeqNo(&Cursor, Number); }},
        {"statement", [&] { return dbAllocStmt(&File, qrylangSQL, Statement); }},
        {"configuration",
         [&] { return dbOpenCfgInfoList(&Config, "\\Databases\\Mail\\db info", Entries); }},
        {"prepare", [&] { return dbPrepareStmt(Prepared.get(), "SELECT Id FROM docs"); }},
        {"execute", [&] { return dbExecStmt(Prepared.get(), Answer); }},
        {"checks", [&] { return dbOpenVChkList(&File, "STANDARD", "docs.db", Checks); }},
        {"blob", [&] { return dbOpenBlob(&Cursor, Record, 3, Blob); }},
        {"filter", [&] { return dbAddFilter(&Cursor, 0, 1, false, nullptr, Keep, Filter); }},
        {"text", [&] { return dbNativeToAnsi("x", Text); }},
    };
    // The codes include 12345, which matches no named code, so any value is handed back unchanged.
    for (DBIResult Code : {DBIERR_INVALIDPASSWORD, DBIERR_NOTABLERIGHTS, DBIERR_NOFIELDRIGHTS,
                           DBIERR_ENDOFBLOB, DBIERR_FILELOCKED, 12345}) {
        for (const auto& [Name, Call] : Calls) {
            // The injected code answers exactly one call: the outputs stay untouched on that call,
            // and the very next call runs normally.
            dbInjectResult(Code);
            EXPECT_EQ(Call(), Code) << Name;
            EXPECT_EQ(Value.AsString(), "unchanged") << Name;
            EXPECT_EQ(Number, -7) << Name;
            EXPECT_FALSE(Statement) << Name;
            EXPECT_TRUE(Entries.empty()) << Name;
            EXPECT_EQ(Call(), DBIERR_NONE) << Name; // the seam emptied
            // The successful second call may have written its outputs, so they are restored before
            // the next entry checks them again.
            Value = Variant("unchanged");
            Number = -7;
            Statement.reset();
            Entries.clear();
        }
    }
    // Among the values tried, only these three consecutive codes count as password results; the
    // next one and DBIERR_NONE do not.
    EXPECT_TRUE(IsPasswordResult(0x2901));
    EXPECT_TRUE(IsPasswordResult(0x2902));
    EXPECT_TRUE(IsPasswordResult(0x2903));
    EXPECT_FALSE(IsPasswordResult(0x2904));
    EXPECT_FALSE(IsPasswordResult(DBIERR_NONE));
}

TEST_F(EngineOps, FieldsOfARecordComeAtTheirOwnSizeWithTheirBlankFlag)
{
    TEngineCursor Cursor(File, "docs");
    TCursorRecord One = RecordOf(1), Two = RecordOf(2);
    struct TCase {
        const TCursorRecord* Record;
        int FieldNo;
        DBIResult Code;
        bool Blank;
        std::string Text;
    };
    // Field numbers start at 1, so 0 and 5 fall outside this four-field table; row 2's null title
    // and memo are blank, while its empty blob is not.
    const std::vector<TCase> Cases = {
        {&One, 1, DBIERR_NONE, false, "1"},      {&One, 2, DBIERR_NONE, false, "Ärger"},
        {&One, 3, DBIERR_NONE, false, LongBody}, {&One, 4, DBIERR_NONE, false, AllBytes()},
        {&Two, 2, DBIERR_NONE, true, ""},        {&Two, 3, DBIERR_NONE, true, ""},
        {&Two, 4, DBIERR_NONE, false, ""}, // an empty blob is a value
        {&One, 0, DBIERR_OUTOFRANGE, false, ""}, {&One, 5, DBIERR_OUTOFRANGE, false, ""},
    };
    for (const TCase& Case : Cases) {
        Variant Value;
        bool Blank = false;
        ASSERT_EQ(dbGetField(&Cursor, Case.FieldNo, *Case.Record, Value, Blank), Case.Code)
            << Case.FieldNo;
        // The value checks are skipped for error cases, since the outputs are not expected to be
        // set on failure.
        if (Case.Code != DBIERR_NONE)
            continue;
        EXPECT_EQ(Blank, Case.Blank) << Case.FieldNo;
        // The blank flag and the Variant's null state must agree in every successful case.
        EXPECT_EQ(Value.IsNull(), Case.Blank) << Case.FieldNo;
        if (!Case.Blank) {
            EXPECT_EQ(Value.AsString(), Case.Text) << Case.FieldNo;
        }
    }
    Variant Value;
    bool Blank;
    // A null cursor is rejected with DBIERR_INVALIDHNDL before anything else is read, so the
    // uninitialised Blank is never used.
    EXPECT_EQ(dbGetField(nullptr, 1, One, Value, Blank), DBIERR_INVALIDHNDL);
}

TEST_F(EngineOps, NextRecordSequenceAndCountUnderAFilter)
{
    TEngineCursor Cursor(File, "docs", 2);
    TFilterHandle Handle = 0;
    ASSERT_EQ(dbAddFilter(
                  &Cursor, 0, 1, false, nullptr,
                  [](TFilterClientData, const TCursorRecord& R, Int64) {
                      // Values[0] is Id, so only row 2 is skipped.
                      return R.Values[0].AsInteger() != 2 ? faKeep : faSkip;
                  },
                  Handle),
              DBIERR_NONE);
    ASSERT_NE(Handle, 0u);
    ASSERT_EQ(dbActivateFilter(&Cursor, Handle), DBIERR_NONE);
    Int64 Count = 0, SeqNo = 0;
    // The count honours the active filter: 5 rows minus Id 2 gives 4.
    ASSERT_EQ(dbGetRecordCount(&Cursor, Count), DBIERR_NONE);
    EXPECT_EQ(Count, 4);
    ASSERT_TRUE(Cursor.First());
    // The first record and its sequence number 1 are seeded by hand, because the loop collects
    // only what comes after First.
    std::vector<int> Ids{Cursor.Current()->Values[0].AsInteger()};
    std::vector<Int64> Numbers{1};
    TCursorRecord Record;
    DBIResult Code;
    // dbGetNextRecord both moves the cursor and copies the new row out, as the RowId comparison
    // checks.
    while ((Code = dbGetNextRecord(&Cursor, Record)) == DBIERR_NONE) {
        Ids.push_back(Record.Values[0].AsInteger());
        EXPECT_EQ(Cursor.Current()->RowId, Record.RowId);
        ASSERT_EQ(dbGetSeqNo(&Cursor, SeqNo), DBIERR_NONE);
        Numbers.push_back(SeqNo);
    }
    EXPECT_EQ(Code, DBIERR_EOF);
    EXPECT_EQ(Ids, (std::vector<int>{1, 3, 4, 5}));
    // Sequence numbers count positions within the filtered view, so Id 3 is number 2 rather than
    // 3.
    EXPECT_EQ(Numbers, (std::vector<Int64>{1, 2, 3, 4}));
    EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), 5); // stays on the last

    // Deactivating the filter restores all 5 rows while keeping it installed; once the filter is
    // dropped, its handle is invalid for both a second drop and an activation.
    ASSERT_EQ(dbDeactivateFilter(&Cursor, Handle), DBIERR_NONE);
    ASSERT_EQ(dbGetRecordCount(&Cursor, Count), DBIERR_NONE);
    EXPECT_EQ(Count, 5);
    ASSERT_EQ(dbDropFilter(&Cursor, Handle), DBIERR_NONE);
    EXPECT_EQ(dbDropFilter(&Cursor, Handle), DBIERR_INVALIDHNDL);
    EXPECT_EQ(dbActivateFilter(&Cursor, Handle), DBIERR_INVALIDHNDL);

    TEngineCursor Empty(File, "docs");
    // No row has an Id above 9, so this cursor is never positioned: the sequence number reports
    // DBIERR_NOCURRREC and the next record reports DBIERR_EOF.
    Empty.ActivateFilter(Empty.AddFilter(0, 1, false, TCursorCondition{"Id > 9", {}}, {}));
    EXPECT_EQ(dbGetSeqNo(&Empty, SeqNo), DBIERR_NOCURRREC);
    EXPECT_EQ(dbGetNextRecord(&Empty, Record), DBIERR_EOF);
    EXPECT_EQ(dbGetRecordCount(nullptr, Count), DBIERR_INVALIDHNDL);
}

TEST_F(EngineOps, ACallbacksExceptionPassesThroughAsItIs)
{
    TEngineCursor Cursor(File, "docs", 2);
    int FailAt = 0;
    bool EngineKind = false;
    TFilterHandle Handle = 0;
    ASSERT_EQ(dbAddFilter(
                  &Cursor, 0, 1, false, nullptr,
                  [&](TFilterClientData, const TCursorRecord& R, Int64) {
                      if (R.Values[0].AsInteger() == FailAt) {
                          if (EngineKind)
                              throw EDBEngineError(DBIERR_READERR, "from the handler");
                          throw std::runtime_error("from the handler");
                      }
                      return faKeep;
                  },
                  Handle),
              DBIERR_NONE);
    // Its result is not checked here, since the earlier test covers activation.
    dbActivateFilter(&Cursor, Handle);
    ASSERT_TRUE(Cursor.First());
    TCursorRecord Record;
    ASSERT_EQ(dbGetNextRecord(&Cursor, Record), DBIERR_NONE); // 2, in the first window
    FailAt = 4;
    // A std::runtime_error from the handler comes out as itself, not converted to an engine code,
    // and the cursor stays on Id 2.
    EXPECT_THROW(dbGetNextRecord(&Cursor, Record), std::runtime_error);
    EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), 2);
    EngineKind = true;
    // An EDBEngineError likewise propagates as an exception rather than becoming a returned code.
    EXPECT_THROW(dbGetNextRecord(&Cursor, Record), EDBEngineError);
    EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), 2);
    FailAt = 0;
    // Once the handler stops throwing, the next step lands on Id 3, so the failed attempts did not
    // move the cursor past it.
    ASSERT_EQ(dbGetNextRecord(&Cursor, Record), DBIERR_NONE);
    EXPECT_EQ(Record.Values[0].AsInteger(), 3);
}

TEST_F(EngineOps, AFilterThatDoesNotReadIsRefusedAndNothingInstalled)
{
    TEngineCursor Cursor(File, "docs");
    // The four blobs are empty, too short, malformed and filled with 0xFF; none of them is a
    // readable filter.
    const std::vector<std::vector<std::uint8_t>> Blobs = {
        {},
        {1, 0},
        {1, 0, 59, 0, 3, 0, 10, 0, 52, 0},
        std::vector<std::uint8_t>(59, 0xFF),
    };
    for (const std::vector<std::uint8_t>& Blob : Blobs) {
        // Starting at 77 shows that a refused add clears the handle to 0.
        TFilterHandle Handle = 77;
        EXPECT_NE(dbAddFilter(&Cursor, 0, 1, false, &Blob, {}, Handle), DBIERR_NONE) << Blob.size();
        EXPECT_EQ(Handle, 0u);
    }
    auto Keep = [](TFilterClientData, const TCursorRecord&, Int64) { return faKeep; };
    TFilterHandle Handle = 77;
    // Exactly one of a blob or a callback is required: neither one, or both together, gives
    // DBIERR_INVALIDPARAM.
    EXPECT_EQ(dbAddFilter(&Cursor, 0, 1, false, nullptr, {}, Handle), DBIERR_INVALIDPARAM);
    EXPECT_EQ(Handle, 0u);
    EXPECT_EQ(dbAddFilter(&Cursor, 0, 1, false, &Blobs[3], Keep, Handle), DBIERR_INVALIDPARAM);
    EXPECT_EQ(dbAddFilter(nullptr, 0, 1, false, nullptr, Keep, Handle), DBIERR_INVALIDHNDL);
    // No refused call leaves a filter behind on the cursor.
    EXPECT_EQ(Cursor.Filters().Count(), 0u);
}

TEST_F(EngineOps, BlobReadsFromAnOffset)
{
    TEngineCursor Cursor(File, "docs");
    TCursorRecord One = RecordOf(1), Two = RecordOf(2), Three = RecordOf(3);
    struct TCase {
        const TCursorRecord* Record;
        int FieldNo;
        std::uint64_t Offset;
        std::size_t Length;
        DBIResult Code;
        std::string Bytes;
    };
    // An offset at or past the end, an empty blob and a null memo all give DBIERR_BLOBEMPTY with
    // an empty result; a short read returns what exists, so "short" read from offset 2 gives "ort"
    // (3 of 100 bytes) with DBIERR_ENDOFBLOB.
    const std::vector<TCase> Cases = {
        {&One, 3, 0, LongBody.size(), DBIERR_NONE, LongBody},
        {&One, 3, 0, 200000, DBIERR_ENDOFBLOB, LongBody},
        {&One, 4, 250, 10, DBIERR_ENDOFBLOB, AllBytes().substr(250)},
        {&One, 4, 16, 4, DBIERR_NONE, AllBytes().substr(16, 4)},
        {&One, 4, 256, 1, DBIERR_BLOBEMPTY, ""},
        {&One, 4, 9999, 1, DBIERR_BLOBEMPTY, ""},
        {&Two, 4, 0, 100, DBIERR_BLOBEMPTY, ""}, // empty
        {&Two, 3, 0, 100, DBIERR_BLOBEMPTY, ""}, // null
        {&Three, 3, 2, 100, DBIERR_ENDOFBLOB, "ort"},
    };
    for (const TCase& Case : Cases) {
        TBlobHandle Blob;
        // A blob opens even when it is empty or null; only reading it reports the emptiness.
        ASSERT_EQ(dbOpenBlob(&Cursor, *Case.Record, Case.FieldNo, Blob), DBIERR_NONE);
        // Starting from "old" shows that the output is replaced on every outcome, including
        // errors, where it becomes empty.
        std::string Bytes = "old";
        EXPECT_EQ(dbGetBlob(Blob.get(), Case.Offset, Case.Length, Bytes), Case.Code) << Case.Offset;
        EXPECT_EQ(Bytes, Case.Bytes) << Case.Offset;
        // Freeing resets the handle, as the EXPECT_FALSE below confirms.
        EXPECT_EQ(dbFreeBlob(Blob), DBIERR_NONE);
        EXPECT_FALSE(Blob);
    }
    TBlobHandle Blob;
    // Field 2 is a string, so it is not a blob; field 9 is out of range; both failures leave Blob
    // empty, so freeing it gives DBIERR_INVALIDHNDL.
    EXPECT_EQ(dbOpenBlob(&Cursor, One, 2, Blob), DBIERR_NOTABLOB);
    EXPECT_EQ(dbOpenBlob(&Cursor, One, 9, Blob), DBIERR_OUTOFRANGE);
    EXPECT_EQ(dbFreeBlob(Blob), DBIERR_INVALIDHNDL);
    std::string Bytes;
    EXPECT_EQ(dbGetBlob(nullptr, 0, 1, Bytes), DBIERR_INVALIDHNDL);
}

TEST_F(EngineOps, TheConfigurationListGivesAnAliasPath)
{
    TEngineConfig Config;
    Config.AddAlias({"Mail", "/data/mail", "STANDARD"});
    Config.AddAlias({"Server", "/srv/db", "SQL"});
    struct TCase {
        const char* Path;
        DBIResult Code;
        const char* AliasPath;
        const char* Driver;
    };
    // Matching ignores case and an optional leading backslash; the path must name an alias and end
    // in the "db info" segment, and an unknown or empty alias, a truncated path or another root
    // gives DBIERR_OBJNOTFOUND.
    const std::vector<TCase> Cases = {
        {"\\Databases\\Mail\\db info", DBIERR_NONE, "/data/mail", "STANDARD"},
        {"\\DATABASES\\mail\\DB INFO", DBIERR_NONE, "/data/mail", "STANDARD"},
        {"Databases\\Server\\db info", DBIERR_NONE, "/srv/db", "SQL"},
        {"\\Databases\\Nobody\\db info", DBIERR_OBJNOTFOUND, "", ""},
        {"\\Databases\\\\db info", DBIERR_OBJNOTFOUND, "", ""},
        {"\\Databases\\Mail", DBIERR_OBJNOTFOUND, "", ""},
        {"\\Drivers\\Mail\\db info", DBIERR_OBJNOTFOUND, "", ""},
    };
    for (const TCase& Case : Cases) {
        std::vector<TConfigEntry> Entries;
        ASSERT_EQ(dbOpenCfgInfoList(&Config, Case.Path, Entries), Case.Code) << Case.Path;
        // Pins the numeric value of the not-found code, which callers may compare directly.
        EXPECT_EQ(DBIERR_OBJNOTFOUND, 8712);
        if (Case.Code != DBIERR_NONE)
            continue;
        std::string Path, Driver;
        // Entry names are matched without regard to case, so "Path" or "TYPE" would also be picked
        // up.
        for (const TConfigEntry& Entry : Entries) {
            if (SameText(Entry.Name, "path"))
                Path = Entry.Value;
            if (SameText(Entry.Name, "type"))
                Driver = Entry.Value;
        }
        EXPECT_EQ(Path, Case.AliasPath) << Case.Path;
        EXPECT_EQ(Driver, Case.Driver) << Case.Path;
    }
}

TEST_F(EngineOps, ValidityChecksOfATableByItsName)
{
    // One check is given by field number only and one by name only; the list that is read back
    // fills in the missing side and orders the checks by field number.
    WriteValidityChecks(File, "docs", {{2, "", "*!"}, {0, "Id", "#[#]"}});
    const std::vector<TValidityCheck> Expected = {{1, "Id", "#[#]"}, {2, "Title", "*!"}};
    // The table name is accepted with or without ".db" and in any case.
    for (const char* Name : {"docs", "docs.db", "DOCS.DB"}) {
        std::vector<TValidityCheck> Checks;
        ASSERT_EQ(dbOpenVChkList(&File, "STANDARD", Name, Checks), DBIERR_NONE) << Name;
        EXPECT_EQ(Checks, Expected) << Name;
    }
    File.CreateTable(DBTest::PeopleTable());
    // The list starts non-empty so the test can show that a table without checks replaces it with
    // an empty one.
    std::vector<TValidityCheck> Checks{{9, "x", "y"}};
    ASSERT_EQ(dbOpenVChkList(&File, "STANDARD", "people.db", Checks), DBIERR_NONE);
    EXPECT_TRUE(Checks.empty());
    EXPECT_EQ(dbOpenVChkList(&File, "STANDARD", "nothing.db", Checks), DBIERR_NOSUCHTABLE);
    EXPECT_EQ(dbOpenVChkList(&File, "", "docs.db", Checks), DBIERR_UNKNOWNDRIVER);
    EXPECT_EQ(dbOpenVChkList(nullptr, "STANDARD", "docs.db", Checks), DBIERR_INVALIDHNDL);
}

TEST_F(EngineOps, QueryByExampleIsNotSupported)
{
    TStatementHandle Statement;
    // A refused allocation leaves the handle empty.
    EXPECT_EQ(dbAllocStmt(&File, qrylangQBE, Statement), DBIERR_NOTSUPPORTED);
    EXPECT_FALSE(Statement);
    ASSERT_EQ(dbAllocStmt(&File, qrylangSQL, Statement), DBIERR_NONE);
    EXPECT_EQ(dbSetStmtAnswerName(Statement.get(), "answer.db"), DBIERR_NOTSUPPORTED);
}

TEST_F(EngineOps, SQLStatementsKeepTheirPropertiesAndAnswerInACursor)
{
    TStatementHandle Statement;
    ASSERT_EQ(dbAllocStmt(&File, qrylangSQL, Statement), DBIERR_NONE);
    // Both properties start at 0, and each write of 1, 0 and 1 reads back unchanged.
    for (std::uint32_t Property : {stmtAUXTBLS, stmtBLANKS}) {
        int Value = -1;
        ASSERT_EQ(dbGetStmtProp(Statement.get(), Property, Value), DBIERR_NONE);
        EXPECT_EQ(Value, 0);
        for (int Set : {1, 0, 1}) {
            ASSERT_EQ(dbSetStmtProp(Statement.get(), Property, Set), DBIERR_NONE);
            ASSERT_EQ(dbGetStmtProp(Statement.get(), Property, Value), DBIERR_NONE);
            EXPECT_EQ(Value, Set);
        }
    }
    EXPECT_EQ(dbSetStmtProp(Statement.get(), 0x12345, 1), DBIERR_NOTSUPPORTED);

    // Neither a syntax error nor an unknown column prepares, and executing after a failed prepare
    // also fails.
    EXPECT_NE(dbPrepareStmt(Statement.get(), "SELEKT nothing"), DBIERR_NONE);
    std::unique_ptr<TEngineCursor> Cursor;
    EXPECT_NE(dbExecStmt(Statement.get(), Cursor), DBIERR_NONE);
    EXPECT_NE(dbPrepareStmt(Statement.get(), "SELECT Nothing FROM docs"), DBIERR_NONE);

    ASSERT_EQ(dbPrepareStmt(Statement.get(), "SELECT Title, Id, Id * 2, Title FROM docs WHERE "
                                             "Id > 2 ORDER BY Id DESC"),
              DBIERR_NONE);
    ASSERT_EQ(dbExecStmt(Statement.get(), Cursor), DBIERR_NONE);
    ASSERT_TRUE(Cursor);
    const TTableDesc& Answer = Cursor->Table();
    // The duplicated Title column comes back renamed Title_1, and both Id and Id * 2 are typed
    // ftLargeint even though Id is declared ftInteger.
    ASSERT_EQ(Answer.Fields.size(), 4u);
    EXPECT_EQ(Answer.Fields[0].Name, "Title");
    EXPECT_EQ(Answer.Fields[0].Type.FieldType, ftString);
    EXPECT_EQ(Answer.Fields[1].Type.FieldType, ftLargeint);
    EXPECT_EQ(Answer.Fields[2].Type.FieldType, ftLargeint);
    EXPECT_EQ(Answer.Fields[3].Name, "Title_1");
    Int64 Count = 0;
    ASSERT_EQ(dbGetRecordCount(Cursor.get(), Count), DBIERR_NONE);
    // Ids 5, 4 and 3 pass the Id > 2 filter, so doubling them gives 10, 8 and 6 in descending
    // order.
    EXPECT_EQ(Count, 3);
    std::vector<int> Doubled;
    for (bool More = Cursor->First(); More; More = Cursor->Next())
        Doubled.push_back(Cursor->Current()->Values[2].AsInteger());
    EXPECT_EQ(Doubled, (std::vector<int>{10, 8, 6}));               // the select's order
    EXPECT_EQ(File.TableNames(), std::vector<std::string>{"docs"}); // no table of the file

    // Another statement changes the file and gives no cursor.
    ASSERT_EQ(dbPrepareStmt(Statement.get(), "UPDATE docs SET Title = 'z' WHERE Id = 5"),
              DBIERR_NONE);
    std::unique_ptr<TEngineCursor> None;
    ASSERT_EQ(dbExecStmt(Statement.get(), None), DBIERR_NONE);
    EXPECT_FALSE(None);
    // The update is visible through a fresh cursor, with no answer cursor produced.
    EXPECT_EQ(RecordOf(5).Values[1].AsString(), "z");

    Cursor.reset(); // the answer goes with its cursor
    // sqlite_temp_master lists the temporary tables, so a count of 0 confirms that nothing was
    // left behind once the answer's cursor was released.
    TDBStatement Answers(File, "SELECT count(*) FROM sqlite_temp_master WHERE type = 'table'");
    Answers.Step();
    EXPECT_EQ(Answers.ColumnInt64(0), 0);
    EXPECT_EQ(dbReleaseStmt(Statement), DBIERR_NONE);
    EXPECT_FALSE(Statement);
    // Release resets the handle, so releasing it a second time gives DBIERR_INVALIDHNDL.
    EXPECT_EQ(dbReleaseStmt(Statement), DBIERR_INVALIDHNDL);
}

TEST(EngineCharacterSets, TextBecomesUtf8CutBetweenCharacters)
{
    struct TCase {
        std::string In;
        std::size_t Max;
        std::string Out;
    };
    const std::string E = "\xC3\xA9";        // é
    const std::string Euro = "\xE2\x82\xAC"; // €
    std::string ManyE;
    for (int I = 0; I < 300; ++I)
        ManyE += E;
    std::string FirstE;
    for (int I = 0; I < 255; ++I)
        FirstE += E;
    // Max counts characters, not bytes: 300 two-byte é are cut to 255, and with Max 2 "a€b" keeps
    // "a€" whole; input that is not valid UTF-8 is read as Windows-1252.
    const std::vector<TCase> Cases = {
        {"plain", 255, "plain"},
        {"\xC4rger \x80", 255, "Ärger " + Euro}, // Windows-1252
        {ManyE, 255, FirstE},
        {std::string(254, 'a') + Euro + "b", 255, std::string(254, 'a') + Euro},
        {"a" + Euro + "b", 2, "a" + Euro},
        {"", 255, ""},
    };
    for (const TCase& Case : Cases) {
        std::string Out = "old";
        ASSERT_EQ(dbNativeToAnsi(Case.In, Out, Case.Max), DBIERR_NONE);
        EXPECT_EQ(Out, Case.Out) << Case.In;
        // Both directions yield the same UTF-8 for every case, and each result is checked to be
        // valid UTF-8.
        ASSERT_EQ(dbAnsiToNative(Case.In, Out, Case.Max), DBIERR_NONE);
        EXPECT_EQ(Out, Case.Out) << Case.In;
        EXPECT_TRUE(IsValidUtf8(Out));
    }
}

} // namespace

namespace {

// Serialises a filter tree into the byte form that dbAddFilter accepts.
std::vector<std::uint8_t> BlobOf(TFilterExpr Tree)
{
    return WriteFilterBlob(*Tree);
}

// Builds the tree for Id > Value, with the value as an integer constant.
TFilterExpr IdAbove(int Value)
{
    return TFilterNode::Binary(fxGT, TFilterNode::Field("Id"),
                               TFilterNode::Constant(fvInteger, Variant(Value)));
}

TEST_F(EngineOps, ABlobFilterIsReadAtOnceAndWorksAfterItsBytesAreGone)
{
    TEngineCursor Cursor(File, "docs", 2);
    TFilterHandle Handle = 0;
    {
        std::vector<std::uint8_t> Blob = BlobOf(IdAbove(2));
        ASSERT_EQ(dbAddFilter(&Cursor, 0, 1, false, &Blob, {}, Handle), DBIERR_NONE);
        // The bytes are overwritten after the add, yet the filter still works, so dbAddFilter must
        // parse the blob during the call rather than keep referring to it.
        Blob.assign(Blob.size(), 0xEE); // the caller frees it right after
    }
    ASSERT_EQ(dbActivateFilter(&Cursor, Handle), DBIERR_NONE);
    Int64 Count = 0;
    ASSERT_EQ(dbGetRecordCount(&Cursor, Count), DBIERR_NONE);
    // Ids 3, 4 and 5 are above 2.
    EXPECT_EQ(Count, 3);
    ASSERT_TRUE(Cursor.First());
    EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), 3);

    // A second filter, a callback, narrows it further; dropping the blob's widens it again.
    TFilterHandle Odd = 0;
    ASSERT_EQ(dbAddFilter(
                  &Cursor, 0, 2, false, nullptr,
                  [](TFilterClientData, const TCursorRecord& R, Int64) {
                      return R.Values[0].AsInteger() % 2 != 0 ? faKeep : faSkip;
                  },
                  Odd),
              DBIERR_NONE);
    // Active filters combine, so a row must pass both: of 3, 4 and 5, only the odd 3 and 5 remain.
    ASSERT_EQ(dbActivateFilter(&Cursor, Odd), DBIERR_NONE);
    ASSERT_EQ(dbGetRecordCount(&Cursor, Count), DBIERR_NONE);
    EXPECT_EQ(Count, 2); // 3 and 5
    ASSERT_EQ(dbDropFilter(&Cursor, Handle), DBIERR_NONE);
    ASSERT_EQ(dbGetRecordCount(&Cursor, Count), DBIERR_NONE);
    EXPECT_EQ(Count, 3); // 1, 3 and 5

    // A blob cut short, or naming a field the table lacks: refused, nothing installed.
    std::vector<std::uint8_t> Cut = BlobOf(IdAbove(2));
    // Dropping the last byte makes the blob too short to read.
    Cut.resize(Cut.size() - 1);
    std::vector<std::uint8_t> Unknown = WriteFilterBlob(*TFilterNode::Binary(
        fxEQ, TFilterNode::Field("Nothing"), TFilterNode::Constant(fvInteger, Variant(1))));
    for (const std::vector<std::uint8_t>* Blob : {&Cut, &Unknown}) {
        TFilterHandle Refused = 5;
        EXPECT_NE(dbAddFilter(&Cursor, 0, 1, false, Blob, {}, Refused), DBIERR_NONE);
        EXPECT_EQ(Refused, 0u);
    }
    // Only the callback filter remains, since the blob filter was dropped and both refused adds
    // installed nothing.
    EXPECT_EQ(Cursor.Filters().Count(), 1u);
}

TEST(EngineBcd, DoublesGoAndComeBack)
{
    struct TCase {
        double Value;
        int Places;
        double Back;
    };
    // Values are rounded to the given places, half away from zero: 0.125 becomes 0.13 and -0.125
    // becomes -0.13, while 2.675 becomes 2.67 because its nearest double lies just below 2.675.
    const std::vector<TCase> Cases = {
        {0, 2, 0},
        {1.25, 2, 1.25},
        {-1234.5, 2, -1234.5},
        {99999999.99, 2, 99999999.99},
        {2.675, 2, 2.67},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {-0.001, 4, -0.001},
        {123456789012.0, 0, 123456789012.0},
    };
    for (const TCase& Case : Cases) {
        TEngineBcd Bcd{};
        ASSERT_EQ(dbDoubleToBcd(Case.Value, 32, Case.Places, Bcd), DBIERR_NONE) << Case.Value;
        double Back = -1;
        ASSERT_EQ(dbBcdToDouble(Bcd, Back), DBIERR_NONE) << Case.Value;
        EXPECT_DOUBLE_EQ(Back, Case.Back) << Case.Value;
    }
    TEngineBcd Bcd{};
    // With 40 in the position where 32 succeeds, the conversion is refused.
    EXPECT_NE(dbDoubleToBcd(1, 40, 2, Bcd), DBIERR_NONE);
    // A BCD value with every byte set to 0xFF is rejected on the way back to a double.
    Bcd.fill(0xFF);
    double Back = 0;
    EXPECT_NE(dbBcdToDouble(Bcd, Back), DBIERR_NONE);
}

} // namespace
