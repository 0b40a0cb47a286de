// The engine operations on a table's cursor and on a query's or stored procedure's result: the
// same filters select the same records, which the dataset shows, and the field, next-record,
// sequence and count reads answer alike.
#include "platform/db/cursorhandle.h"

#include "platform/db/dberrors.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/filterblob.h"
#include "platform/db/procedures.h"
#include "platform/db/query.h"
#include "platform/db/storedproc.h"
#include "platform/db/table.h"
#include "platform/rtl/stringlist.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

using TRowTest = std::function<bool(const DBTest::TStockRow&)>;

class CursorHandles : public TempFolderTest {
protected:
    // Builds the stock table and a stored procedure AllStock that selects every stock row, so the
    // table, the query and the procedure deliver the same records. The file object is local here;
    // the datasets reach the same file through FileName.
    CursorHandles()
    {
        TDBFile File;
        File.Open(FileName);
        DBTest::MakeStockTable(File);
        CreateStoredProc(File, "AllStock", "select * from stock");
    }

    // The stock rows through each kind of dataset, in Id order.
    std::vector<std::unique_ptr<TDBDataSet>> DataSets()
    {
        // Returns fresh, unopened datasets on every call, so each case starts with no filters
        // installed; all three read the same file.
        std::vector<std::unique_ptr<TDBDataSet>> Result;
        auto Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("stock.db");
        Result.push_back(std::move(Table));
        auto Query = std::make_unique<TQuery>(nullptr);
        Query->SetDatabaseName(FileName);
        Query->SQL()->SetText("select * from stock");
        Result.push_back(std::move(Query));
        auto Proc = std::make_unique<TStoredProc>(nullptr);
        Proc->SetDatabaseName(FileName);
        Proc->SetStoredProcName("AllStock");
        Result.push_back(std::move(Proc));
        return Result;
    }

    // Keeps the rows of StockRows that pass Test, in the order StockRows gives them.
    static std::vector<int> Expected(const TRowTest& Test)
    {
        std::vector<int> Ids;
        for (const DBTest::TStockRow& Row : DBTest::StockRows())
            if (Test(Row))
                Ids.push_back(Row.Id);
        return Ids;
    }

    // Walks from First until Eof, reading Id through the dataset's fields, so it sees only what
    // the active filters let through.
    static std::vector<int> Shown(TDataSet& Data)
    {
        std::vector<int> Ids;
        for (Data.First(); !Data.Eof(); Data.Next())
            Ids.push_back(Data.FieldByName("Id")->AsInteger());
        return Ids;
    }

    std::string FileName = Folder + "stock.sqlite";
};

// What a record callback sees of a stock record, read through the engine's field read.
struct TSeen {
    // Must be set before Row is called; Row reads the table description through it.
    TCursorHandle* Handle = nullptr;
    // The field numbers passed to dbGetField are one more than FieldIndex gives. Name is filled
    // only when the read reports it not blank, so a blank name stays empty, which the "callback on
    // a blank" case relies on.
    DBTest::TStockRow Row(const TCursorRecord& Record) const
    {
        DBTest::TStockRow Row{0, std::nullopt, "", 0};
        Variant Value;
        bool Blank = false;
        const TTableDesc& Table = Handle->Table();
        EXPECT_EQ(dbGetField(Handle, Table.FieldIndex("Id") + 1, Record, Value, Blank), 0);
        Row.Id = Value.AsInteger();
        EXPECT_EQ(dbGetField(Handle, Table.FieldIndex("Name") + 1, Record, Value, Blank), 0);
        if (!Blank)
            Row.Name = Value.AsString();
        EXPECT_EQ(dbGetField(Handle, Table.FieldIndex("City") + 1, Record, Value, Blank), 0);
        Row.City = Value.AsString();
        EXPECT_EQ(dbGetField(Handle, Table.FieldIndex("Qty") + 1, Record, Value, Blank), 0);
        Row.Qty = Value.AsInteger();
        return Row;
    }
};

// Builds the filter tree Qty >= Value and writes it as a blob, the form dbAddFilter takes for an
// expression filter.
std::vector<std::uint8_t> QtyAtLeast(int Value)
{
    return WriteFilterBlob(*TFilterNode::Binary(fxGE, TFilterNode::Field("Qty"),
                                                TFilterNode::Constant(fvInteger, Variant(Value))));
}

} // namespace

TEST_F(CursorHandles, TheSameFiltersSelectTheSameRecordsOnATableAndOnAResult)
{
    struct TCase {
        const char* Name;
        TRowTest Callback;  // empty for none
        int BlobLeast = -1; // a blob filter Qty >= this, -1 for none
        TRowTest Meaning;
    };
    const auto InOslo = [](const DBTest::TStockRow& R) { return R.City == "Oslo"; };
    const auto Named = [](const DBTest::TStockRow& R) { return R.Name.has_value(); };
    // "blob and callback" installs both filters, so a record must pass both; "nothing kept" drives
    // every read below through the empty case.
    const std::vector<TCase> Cases = {
        {"callback", InOslo, -1, InOslo},
        {"callback on a blank", Named, -1, Named},
        {"blob", {}, 4, [](const DBTest::TStockRow& R) { return R.Qty >= 4; }},
        {"blob and callback", InOslo, 5,
         [](const DBTest::TStockRow& R) { return R.City == "Oslo" && R.Qty >= 5; }},
        {"nothing kept", [](const DBTest::TStockRow&) { return false; }, -1,
         [](const DBTest::TStockRow&) { return false; }},
    };
    for (const TCase& Case : Cases) {
        const std::vector<int> Want = Expected(Case.Meaning);
        for (auto& Data : DataSets()) {
            SCOPED_TRACE(std::string(Case.Name) + " on " + Data->ClassName());
            Data->Open();
            TCursorHandle* Handle = Data->CursorHandle();
            ASSERT_NE(Handle, nullptr);
            TSeen Seen{Handle};
            std::vector<TFilterHandle> Filters;
            if (Case.Callback) {
                TFilterHandle Filter = 0;
                // The dataset's address goes in as client data, and the callback checks that it
                // comes back unchanged; no blob is given, so only the callback decides.
                ASSERT_EQ(
                    dbAddFilter(
                        Handle, reinterpret_cast<TFilterClientData>(Data.get()), 1, false, nullptr,
                        [&](TFilterClientData Client, const TCursorRecord& Record, Int64) {
                            EXPECT_EQ(Client, reinterpret_cast<TFilterClientData>(Data.get()));
                            return Case.Callback(Seen.Row(Record)) ? faKeep : faSkip;
                        },
                        Filter),
                    0);
                Filters.push_back(Filter);
            }
            if (Case.BlobLeast >= 0) {
                std::vector<std::uint8_t> Blob = QtyAtLeast(Case.BlobLeast);
                TFilterHandle Filter = 0;
                // A blob filter with no callback and client data 0.
                ASSERT_EQ(dbAddFilter(Handle, 0, 1, false, &Blob, {}, Filter), 0);
                Filters.push_back(Filter);
            }
            for (TFilterHandle Filter : Filters)
                ASSERT_EQ(dbActivateFilter(Handle, Filter), 0);

            // The dataset shows what the filters keep.
            EXPECT_EQ(Shown(*Data), Want);
            EXPECT_EQ(Data->RecordCount(), static_cast<int>(Want.size()));
            Int64 Count = -1;
            ASSERT_EQ(dbGetRecordCount(Handle, Count), 0);
            EXPECT_EQ(Count, static_cast<Int64>(Want.size()));

            // The engine walks them from the dataset's first record, numbering them.
            Data->First();
            // UpdateCursorPos puts the engine cursor on the dataset's current record. Current is
            // then the first kept record, or null when nothing is kept, in which case reading the
            // sequence number fails with DBIERR_NOCURRREC.
            Data->UpdateCursorPos();
            std::vector<int> Walked;
            std::vector<Int64> Numbers;
            Int64 SeqNo = 0;
            if (const TCursorRecord* First = Handle->Current()) {
                Walked.push_back(Seen.Row(*First).Id);
                ASSERT_EQ(dbGetSeqNo(Handle, SeqNo), 0);
                Numbers.push_back(SeqNo);
            } else {
                EXPECT_EQ(dbGetSeqNo(Handle, SeqNo), DBIERR_NOCURRREC);
            }
            TCursorRecord Record;
            DBIResult Code;
            // Each read moves the engine cursor on until DBIERR_EOF, and the sequence numbers must
            // run 1, 2, 3 ... within the filtered set.
            while ((Code = dbGetNextRecord(Handle, Record)) == 0) {
                Walked.push_back(Seen.Row(Record).Id);
                ASSERT_EQ(dbGetSeqNo(Handle, SeqNo), 0);
                Numbers.push_back(SeqNo);
            }
            EXPECT_EQ(Code, DBIERR_EOF);
            EXPECT_EQ(Walked, Want);
            std::vector<Int64> Places;
            for (std::size_t I = 1; I <= Want.size(); ++I)
                Places.push_back(static_cast<Int64>(I));
            EXPECT_EQ(Numbers, Places);
            // The dataset did not move while the engine read on.
            if (!Want.empty()) {
                EXPECT_EQ(Data->FieldByName("Id")->AsInteger(), Want.front());
            }

            // Dropping the filters shows every record again.
            for (TFilterHandle Filter : Filters)
                ASSERT_EQ(dbDropFilter(Handle, Filter), 0);
            // Filters.front() was dropped just above, so its handle no longer names a filter.
            EXPECT_EQ(dbDropFilter(Handle, Filters.front()), DBIERR_INVALIDHNDL);
            EXPECT_EQ(Shown(*Data), Expected([](const DBTest::TStockRow&) { return true; }));
            Data->Close();
            // Closing the dataset releases its engine cursor.
            EXPECT_EQ(Data->CursorHandle(), nullptr);
        }
    }
}

TEST_F(CursorHandles, AResultsCallbackMayReadAgainOrRaiseLeavingTheCursorWhereItWas)
{
    auto Query = std::make_unique<TQuery>(nullptr);
    Query->SetDatabaseName(FileName);
    Query->SQL()->SetText("select * from stock");
    Query->Open();
    // For a query, Handle and CursorHandle give the same cursor.
    TCursorHandle* Handle = Query->Handle();
    ASSERT_EQ(Handle, Query->CursorHandle());
    int FailAt = 0;
    int Nested = 0;
    TFilterHandle Filter = 0;
    // The callback keeps odd Ids and throws at FailAt. At Id 3 it asks for the record count from
    // inside its own read, checking that such a nested read succeeds.
    ASSERT_EQ(dbAddFilter(
                  Handle, 0, 1, false, nullptr,
                  [&](TFilterClientData, const TCursorRecord& Record, Int64 RowId) {
                      EXPECT_EQ(RowId, Record.RowId);
                      const int Id = Record.Values[0].AsInteger();
                      if (Id == FailAt)
                          throw std::runtime_error("from the handler");
                      // A nested read of the same cursor: its count of what is decided so far.
                      Int64 Count = 0;
                      if (Id == 3 && dbGetRecordCount(Handle, Count) == 0)
                          ++Nested;
                      return Id % 2 != 0 ? faKeep : faSkip;
                  },
                  Filter),
              0);
    ASSERT_EQ(dbActivateFilter(Handle, Filter), 0);
    ASSERT_EQ(dbActivateFilter(Handle, Filter), 0); // already active: no change
    // Only one filter exists, so Filter + 1 names none.
    EXPECT_EQ(dbActivateFilter(Handle, Filter + 1), DBIERR_INVALIDHNDL);

    Query->First();
    Query->UpdateCursorPos();
    ASSERT_NE(Handle->Current(), nullptr);
    EXPECT_EQ(Handle->Current()->Values[0].AsInteger(), 1);

    // Deactivating keeps the cursor on its record; a raising callback then passes through.
    ASSERT_EQ(dbDeactivateFilter(Handle, Filter), 0);
    ASSERT_EQ(dbActivateFilter(Handle, Filter), 0);
    ASSERT_NE(Handle->Current(), nullptr);
    EXPECT_EQ(Handle->Current()->Values[0].AsInteger(), 1);
    TCursorRecord Record;
    // Id 2 is skipped, so the next record is 3.
    ASSERT_EQ(dbGetNextRecord(Handle, Record), 0);
    EXPECT_EQ(Record.Values[0].AsInteger(), 3);
    // Reading on from 3 must first decide Id 4; the callback throws there, the exception reaches
    // the caller, and the cursor stays on 3.
    FailAt = 4;
    EXPECT_THROW(dbGetNextRecord(Handle, Record), std::runtime_error);
    ASSERT_NE(Handle->Current(), nullptr);
    EXPECT_EQ(Handle->Current()->Values[0].AsInteger(), 3);
    FailAt = 0;
    // With FailAt cleared, 4 is skipped and 5 is the third kept record (1, 3, 5), so its sequence
    // number is 3.
    ASSERT_EQ(dbGetNextRecord(Handle, Record), 0);
    EXPECT_EQ(Record.Values[0].AsInteger(), 5);
    Int64 SeqNo = 0;
    ASSERT_EQ(dbGetSeqNo(Handle, SeqNo), 0);
    EXPECT_EQ(SeqNo, 3);
    EXPECT_GT(Nested, 0);

    // A blob naming a column the result lacks is refused, nothing installed.
    std::vector<std::uint8_t> Unknown = WriteFilterBlob(*TFilterNode::Binary(
        fxEQ, TFilterNode::Field("Nothing"), TFilterNode::Constant(fvInteger, Variant(1))));
    // Starts at 9 so the check below can see that the refused call writes 0; the filter count
    // stays at the one filter added above.
    TFilterHandle Refused = 9;
    EXPECT_NE(dbAddFilter(Handle, 0, 1, false, &Unknown, {}, Refused), 0);
    EXPECT_EQ(Refused, 0u);
    EXPECT_EQ(Query->Cursor()->Filters().Count(), 1u);
}

TEST_F(CursorHandles, AnAbortingCallbackEndsAResultsRead)
{
    auto Query = std::make_unique<TQuery>(nullptr);
    Query->SetDatabaseName(FileName);
    Query->SQL()->SetText("select * from stock");
    Query->Open();
    TCursorHandle* Handle = Query->Handle();
    TFilterHandle Filter = 0;
    // The abort flag is true, so faAbort at Id 4 ends the read; the count covers only the records
    // kept before it, three of them.
    ASSERT_EQ(dbAddFilter(
                  Handle, 0, 1, true, nullptr,
                  [](TFilterClientData, const TCursorRecord& Record, Int64) {
                      return Record.Values[0].AsInteger() == 4 ? faAbort : faKeep;
                  },
                  Filter),
              0);
    ASSERT_EQ(dbActivateFilter(Handle, Filter), 0);
    Int64 Count = 0;
    ASSERT_EQ(dbGetRecordCount(Handle, Count), 0);
    EXPECT_EQ(Count, 3);
}
