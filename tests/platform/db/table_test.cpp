#include "platform/db/table.h"

#include "platform/db/datasource.h"
#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/stringlist.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

class Tables : public TempFolderTest {
protected:
    Tables()
    {
        TDBFile File;
        File.Open(FileName);
        DBTest::MakeStockTable(File);
        File.Execute("CREATE TABLE cities (Name VARCHAR(20) PRIMARY KEY, Country VARCHAR(20))");
        File.Execute("INSERT INTO cities VALUES ('Alta', 'NO'), ('Bergen', 'NO'), "
                     "('Oslo', 'NO'), ('Umea', 'SE')");
    }

    std::unique_ptr<TTable> NewTable(const std::string& TableName, const std::string& IndexName)
    {
        auto Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(FileName);
        Table->SetTableName(TableName);
        Table->SetIndexName(IndexName);
        return Table;
    }

    static int Id(TTable& Table) { return Table.FieldByName("Id")->Value().AsInteger(); }

    static std::vector<int> Ids(TTable& Table)
    {
        std::vector<int> Result;
        for (Table.First(); !Table.Eof(); Table.Next())
            Result.push_back(Id(Table));
        return Result;
    }

    std::string FileName = Folder + "stock.sqlite";
};

} // namespace

TEST_F(Tables, KeysAreEditedInTheSetKeyStateAndFoundByGotoKey)
{
    auto Table = NewTable("stock.db", "ByName");
    Table->SetReadOnly(true); // keys are no writes
    Table->Open();
    EXPECT_THROW(Table->Edit(), EDatabaseError);
    Table->SetKey();
    EXPECT_EQ(Table->State(), dsSetKey);
    EXPECT_TRUE(Table->FieldByName("Name")->IsNull());
    Table->FieldByName("Name")->SetValue("CHERRY");
    EXPECT_EQ(Table->FieldByName("Name")->Value().AsString(), "CHERRY");
    try {
        Table->FieldByName("City")->SetValue("Oslo");
        FAIL() << "a field outside the key took a value";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Field 'City' is not indexed and cannot be modified");
    }
    ASSERT_TRUE(Table->GotoKey()); // posts the key first
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Id(*Table), 3);
    EXPECT_EQ(Table->FieldByName("Name")->Value().AsString(), "cherry");

    // A cancelled EditKey leaves the key as it was.
    Table->EditKey();
    EXPECT_EQ(Table->FieldByName("Name")->Value().AsString(), "CHERRY");
    Table->FieldByName("Name")->SetValue("date");
    Table->Cancel();
    EXPECT_EQ(Table->State(), dsBrowse);
    Table->First();
    ASSERT_TRUE(Table->GotoKey());
    EXPECT_EQ(Id(*Table), 3);

    // Not found: false, and the table stays where it was.
    Table->SetKey();
    Table->FieldByName("Name")->SetValue("kiwi");
    EXPECT_FALSE(Table->GotoKey());
    EXPECT_EQ(Id(*Table), 3);
    Table->GotoNearest();
    EXPECT_EQ(Id(*Table), 7); // past "fig": nothing after, so the last

    // A partial key on the composite index.
    Table->SetIndexFieldNames("City;Name");
    Table->SetKey();
    Table->FieldByName("City")->SetValue("Oslo");
    Table->SetKeyFieldCount(1);
    EXPECT_EQ(Table->KeyFieldCount(), 1);
    ASSERT_TRUE(Table->GotoKey());
    EXPECT_EQ(Id(*Table), 6);
    EXPECT_THROW(Table->KeyFieldCount(), EDatabaseError); // only while editing a key
}

TEST_F(Tables, FindKeyAndFindNearestOnEachKindOfIndex)
{
    const struct {
        const char* IndexName;
        const char* IndexFieldNames;
        std::vector<Variant> Key;
        bool Nearest;
        int Expected; // 0: FindKey finds nothing
    } Cases[] = {
        {"ByName", "", {"APPLE"}, false, 1},
        {"ByNameCase", "", {"APPLE"}, false, 4},
        {"ByNameCase", "", {"Apple"}, false, 0},
        {"", "Name", {"BANANA"}, false, 2}, // the first index on Name: without case
        {"ByQtyDown", "", {6}, true, 1},
        {"ByQtyDown", "", {3}, false, 2},
        {"", "City", {"Bergen", "c"}, true, 5},
        {"", "City;Name", {"Oslo", "banana"}, false, 8},
        {"", "City", {"Oslo"}, false, 6},
        {"ByUpper", "", {"Elder"}, false, 6},
        {"ByUpper", "", {"D"}, true, 5},
        {"", "", {9}, false, 9},
    };
    auto Table = NewTable("stock", "");
    Table->Open();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.IndexName) + "/" + Case.IndexFieldNames + " " +
                     Case.Key.front().AsString());
        if (*Case.IndexFieldNames != 0)
            Table->SetIndexFieldNames(Case.IndexFieldNames);
        else
            Table->SetIndexName(Case.IndexName);
        Table->Last();
        int Before = Id(*Table);
        if (Case.Nearest) {
            Table->FindNearest(Case.Key);
            EXPECT_EQ(Id(*Table), Case.Expected);
        } else {
            EXPECT_EQ(Table->FindKey(Case.Key), Case.Expected != 0);
            EXPECT_EQ(Id(*Table), Case.Expected != 0 ? Case.Expected : Before);
        }
    }
    Table->SetIndexName("ByName");
    EXPECT_THROW(Table->FindKey({"a", "b"}), EDatabaseError); // more values than key fields
}

TEST_F(Tables, RangesWaitForApplyRangeAndCancelRangeKeepsTheRecord)
{
    auto Table = NewTable("stock", "ByName");
    Table->Open();
    Table->SetRangeStart();
    Table->FieldByName("Name")->SetValue("b");
    Table->SetRangeEnd();
    Table->FieldByName("Name")->SetValue("d");
    Table->ApplyRange();
    EXPECT_EQ(Ids(*Table), (std::vector<int>{2, 8, 3}));
    EXPECT_EQ(Table->RecordCount(), 3);

    // A pending end counts once applied; an exclusive start leaves its own key out.
    Table->EditRangeEnd();
    EXPECT_EQ(Table->FieldByName("Name")->Value().AsString(), "d");
    Table->FieldByName("Name")->SetValue("e");
    Table->Post();
    EXPECT_EQ(Ids(*Table), (std::vector<int>{2, 8, 3}));
    Table->EditRangeStart();
    Table->FieldByName("Name")->SetValue("banana");
    Table->SetKeyExclusive(true);
    Table->ApplyRange();
    EXPECT_EQ(Ids(*Table), (std::vector<int>{3, 5}));

    Table->First();
    Table->Next();
    Table->CancelRange();
    EXPECT_EQ(Id(*Table), 5);
    EXPECT_EQ(Table->RecordCount(), 9);
    Table->ApplyRange(); // what was set up is still there
    EXPECT_EQ(Ids(*Table), (std::vector<int>{3, 5}));

    Table->SetRange({5}, {3});
    EXPECT_EQ(Ids(*Table), (std::vector<int>{}));
    Table->SetIndexName("ByQtyDown"); // a new order drops the range
    EXPECT_EQ(Table->RecordCount(), 9);
    Table->SetRange({5}, {3});
    EXPECT_EQ(Ids(*Table), (std::vector<int>{1, 4, 9, 2, 8}));
    Table->SetIndexName("ByUpper");
    Table->SetRange({"b"}, {"D"});
    EXPECT_EQ(Ids(*Table), (std::vector<int>{2, 8, 3}));
}

// A key found is read once: the record the lookup read is the one shown, not asked of the file
// again, so that a lookup costs about one keyed select. A record another connection deleted
// is not found, and a look at the record the table stands on still asks the file.
TEST_F(Tables, AKeyFoundIsReadOnce)
{
    auto Table = NewTable("stock.db", "");
    Table->Open();
    TDBFile& File = *Table->DBHandle();
    const auto Steps = [&File](const std::function<void()>& Action) {
        const std::uint64_t Before = File.StepsTaken();
        Action();
        return File.StepsTaken() - Before;
    };
    const std::uint64_t Select = Steps([&File] {
        TDBStatement Read(File, "SELECT * FROM \"stock\" WHERE Id = ?1");
        Read.BindInt64(1, 5);
        Read.Step();
    });
    for (int Key : {5, 2, 9, 5}) {
        SCOPED_TRACE(Key);
        const std::uint64_t Lookup = Steps([&] { ASSERT_TRUE(Table->FindKey({Key})); });
        EXPECT_EQ(Id(*Table), Key);
        EXPECT_LT(Lookup, Select * 3 / 2) << Select;
    }
    TDBFile Other;
    Other.Open(FileName);
    Other.Execute("DELETE FROM \"stock\" WHERE Id = 2");
    EXPECT_FALSE(Table->FindKey({2}));
    EXPECT_EQ(Id(*Table), 5);
    Other.Execute("DELETE FROM \"stock\" WHERE Id = 5");
    TRecordBuffer Buffer;
    EXPECT_FALSE(Table->GetCurrentRecord(Buffer)) << "the deleted record is asked for again";
}

TEST_F(Tables, IndexNameAndIndexFieldNamesSelectTheOrder)
{
    auto Table = NewTable("stock.dbf", "ByQtyDown");
    TStringList Names;
    Table->GetIndexNames(&Names); // closed: read from the file
    EXPECT_EQ(Names.Text(), "ByName\r\nByNameCase\r\nByQtyDown\r\nByCityName\r\nByUpper\r\n");
    EXPECT_TRUE(Table->MapsToIndex("Qty", false));
    Table->Open();
    EXPECT_EQ(Table->IndexFieldCount(), 1);
    EXPECT_EQ(Table->IndexFields(0)->FieldName(), "Qty");
    Table->FindKey({4});
    EXPECT_EQ(Id(*Table), 9);

    // Each change keeps the record and clears the other setting.
    Table->SetIndexFieldNames("city");
    EXPECT_EQ(Table->IndexName(), "");
    EXPECT_EQ(Table->IndexFieldNames(), "city");
    EXPECT_EQ(Id(*Table), 9);
    EXPECT_EQ(Table->IndexFieldCount(), 2);
    EXPECT_EQ(Table->IndexFields(1)->FieldName(), "Name");
    EXPECT_TRUE(Table->MapsToIndex("City;Name", false));
    EXPECT_FALSE(Table->MapsToIndex("City", true));
    Table->Next();
    EXPECT_EQ(Id(*Table), 2); // Bergen: the null name, then Banana
    Table->SetIndexName("ByName");
    EXPECT_EQ(Table->IndexFieldNames(), "");
    EXPECT_TRUE(Table->MapsToIndex("name", true));
    EXPECT_EQ(Id(*Table), 2);
    EXPECT_THROW(Table->IndexFields(1), EDatabaseError);

    try {
        Table->SetIndexFieldNames("Qty"); // only a descending index has it
        FAIL();
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "No index for fields 'Qty'");
    }
    try {
        Table->SetIndexName("Nope");
        FAIL();
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Index 'Nope' not found");
    }
    EXPECT_EQ(Table->IndexName(), "ByName");
    EXPECT_EQ(Id(*Table), 2);
    Table->Close();
    Table->SetIndexName("Nope");
    EXPECT_THROW(Table->Open(), EDatabaseError);
    EXPECT_FALSE(Table->Active());
}

TEST_F(Tables, TheDetailFollowsItsMaster)
{
    auto Master = NewTable("cities", "");
    TDataSource Source(nullptr);
    Source.SetDataSet(Master.get());
    auto Detail = NewTable("stock", "ByCityName");
    Detail->SetMasterSource(&Source);
    Detail->SetMasterFields("Name");
    Master->Open();
    Detail->Open();
    EXPECT_EQ(Ids(*Detail), (std::vector<int>{4, 7}));
    Master->Next();
    EXPECT_EQ(Ids(*Detail), (std::vector<int>{9, 2, 5}));
    Master->Last();
    EXPECT_EQ(Detail->RecordCount(), 0);
    Master->Prior();
    EXPECT_EQ(Ids(*Detail), (std::vector<int>{6, 1, 8, 3}));

    // A new detail record takes the master's value in its key.
    Detail->Append();
    EXPECT_EQ(Detail->FieldByName("City")->Value().AsString(), "Oslo");
    Detail->FieldByName("Id")->SetValue(10);
    Detail->FieldByName("Name")->SetValue("anchor");
    Detail->Post();
    EXPECT_EQ(Ids(*Detail), (std::vector<int>{6, 10, 1, 8, 3})); // "anchor" before "apple"

    // Without master fields, or with the master closed, the detail shows every row.
    Master->Close();
    EXPECT_EQ(Detail->RecordCount(), 10);
    Master->Open();
    EXPECT_EQ(Ids(*Detail), (std::vector<int>{4, 7}));
    Detail->SetMasterFields("");
    EXPECT_EQ(Detail->RecordCount(), 10);
    Detail->SetMasterFields("Name");
    EXPECT_EQ(Detail->RecordCount(), 2);
    Detail->SetMasterSource(nullptr);
    EXPECT_EQ(Detail->RecordCount(), 10);
    EXPECT_THROW(Master->SetMasterSource(&Source), EDatabaseError); // circular
    Detail->Close();
}

TEST_F(Tables, TablesAreCreatedEmptiedAndDeleted)
{
    auto Table = NewTable("parts.db", "");
    Table->SetTableType(ttParadox);
    EXPECT_FALSE(Table->Exists());
    Table->FieldDefs()->Add("Id", ftInteger, 0, true);
    Table->FieldDefs()->Add("Name", ftString, 20);
    Table->IndexDefs()->Add("", "Id", {ixPrimary, ixUnique});
    Table->IndexDefs()->Add("ByName", "Name", {ixCaseInsensitive});
    Table->CreateTable();
    EXPECT_TRUE(Table->Exists());
    EXPECT_EQ(Table->TableType(), ttParadox);
    Table->SetIndexName("ByName");
    Table->Open();
    for (const char* Name : {"gear", "Axle", "bolt"})
        Table->AppendRecord({Variant(static_cast<int>(Table->RecordCount()) + 1), Name});
    std::vector<std::string> Names;
    for (Table->First(); !Table->Eof(); Table->Next())
        Names.push_back(Table->FieldByName("Name")->Value().AsString());
    EXPECT_EQ(Names, (std::vector<std::string>{"Axle", "bolt", "gear"}));
    EXPECT_THROW(Table->DeleteTable(), EDatabaseError); // open
    Table->EmptyTable();
    EXPECT_EQ(Table->RecordCount(), 0);
    EXPECT_TRUE(Table->Eof());
    EXPECT_FALSE(Table->FindKey({"gear"}));
    Table->FindNearest({"a"});
    EXPECT_TRUE(Table->IsEmpty());
    Table->Close();
    Table->DeleteTable();
    EXPECT_FALSE(Table->Exists());
    EXPECT_THROW(Table->Open(), EDBEngineError);
}

TEST_F(Tables, GotoCurrentMovesToAnotherTablesRecord)
{
    auto One = NewTable("stock", "ByName");
    auto Two = NewTable("stock.db", "ByQtyDown");
    One->Open();
    Two->Open();
    Two->FindKey({1});
    One->GotoCurrent(Two.get());
    EXPECT_EQ(Id(*One), 5);
    One->Next();
    EXPECT_EQ(Id(*One), 6); // on in its own order
    auto Other = NewTable("cities", "");
    Other->Open();
    EXPECT_THROW(One->GotoCurrent(Other.get()), EDatabaseError);
}

TEST_F(Tables, PropertiesStreamWithTheirDefaults)
{
    TComponent Owner(nullptr);
    auto* Table = new TTable(&Owner);
    Table->SetName("Stock");
    Table->SetDatabaseName(FileName);
    Table->SetTableName("stock.db");
    Table->SetIndexFieldNames("City;Name");
    Table->SetReadOnly(true);
    Table->SetMasterFields("Name");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Table));
    EXPECT_FALSE(Table->StoreDefs());
    Table->IndexDefs()->Add("ByName", "Name", {ixCaseInsensitive});
    EXPECT_TRUE(Table->StoreDefs()); // definitions made by hand are the component's
    TIndexDef* Mixed = Table->IndexDefs()->Add("ByCityQty", "City;Qty", {ixDescending});
    Mixed->SetDescFields("Qty");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Table));
    TStringStream Stream;
    Stream.WriteComponent(Table);
    TTable Read(nullptr);
    TStringStream In(Stream.DataString());
    In.ReadComponent(&Read);
    ASSERT_EQ(Read.IndexDefs()->Count(), 2);
    Read.SetIndexDefs(Read.IndexDefs()); // itself: nothing happens
    ASSERT_EQ(Read.IndexDefs()->Count(), 2);
    EXPECT_EQ(Read.IndexDefs()->Items(1)->DescFields(), "Qty");
    EXPECT_EQ(Read.IndexDefs()->Items(1)->Options(), (TIndexOptions{ixDescending}));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TTable>()));
}

TEST_F(Tables, AKeyEditEndsWhenTheDatasetChecksBrowseMode)
{
    auto Table = NewTable("stock", "ByNameCase");
    Table->Open();
    TDataSource Source(nullptr);
    Source.SetDataSet(Table.get());
    TDataSet* AsDataSet = Table.get();
    Table->SetKey();
    Table->FieldByName("Name")->SetValue("date");
    AsDataSet->CheckBrowseMode(); // as a link does before it moves the dataset
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Source.State(), dsBrowse);
    ASSERT_TRUE(Table->GotoKey());
    EXPECT_EQ(Id(*Table), 5);
    Table->EditKey();
    Table->FieldByName("Name")->SetValue("fig");
    AsDataSet->Next(); // a move keeps the key too
    EXPECT_EQ(Table->State(), dsBrowse);
    ASSERT_TRUE(Table->GotoKey());
    EXPECT_EQ(Id(*Table), 7);
    // Cancel and Delete through the dataset put the key back as it was.
    Table->EditKey();
    Table->FieldByName("Name")->SetValue("Elder");
    AsDataSet->Cancel();
    EXPECT_EQ(Table->State(), dsBrowse);
    Table->EditKey();
    Table->FieldByName("Name")->SetValue("Elder");
    AsDataSet->Delete();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Table->RecordCount(), 9);
    Table->First();
    ASSERT_TRUE(Table->GotoKey());
    EXPECT_EQ(Id(*Table), 7);
}

TEST_F(Tables, AClosedTableReadingItsFileLeavesTheSharedDatabaseOpen)
{
    // Both tables take the same temporary database from the session.
    auto Open = NewTable("stock.db", "ByName");
    Open->Open();
    auto Closed = NewTable("cities", "");
    Closed->IndexDefs()->Update();
    EXPECT_TRUE(Closed->Exists());
    EXPECT_TRUE(Open->Active());
    EXPECT_EQ(Open->RecordCount(), 9);
}

// Whether another program's date-named column holds only ISO 8601 texts of its type decides its
// field type. The check reads the column (every value, when they all are), so an open makes it
// once, however often it reads the table's description, a table opened again while the file
// stays as it was not at all, and a value another connection writes is seen by the next open.
// A date-named column takes dates whatever another program wrote there, and its description is
// read without walking the table.
TEST_F(Tables, ADateNamedColumnIsADateColumnWhateverItHolds)
{
    constexpr int Rows = 20000;
    TDBFile Other;
    Other.Open(FileName);
    Other.Execute("CREATE TABLE visits (Id INTEGER PRIMARY KEY, Seen DATETIME, Note TEXT)");
    Other.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(Rows) +
                  ") INSERT INTO visits SELECT i, datetime('2001-01-01', '+' || i || ' minutes'), "
                  "'x' FROM n");
    Other.Execute("UPDATE visits SET Seen = 'soon' WHERE Id = 19999");
    const std::uint64_t Before = Other.StepsTaken();
    ASSERT_EQ(Other.ReadTable("visits").Fields[1].Type.FieldType, ftDateTime);
    EXPECT_LT(Other.StepsTaken() - Before, std::uint64_t(Rows / 100));

    auto Visits = NewTable("visits", "");
    Visits->Open();
    EXPECT_EQ(Visits->FieldByName("Seen")->DataType(), ftDateTime);
    Visits->Last();
    EXPECT_EQ(Visits->FieldByName("Seen")->AsDateTime(),
              EncodeDate(2001, 1, 14) + EncodeTime(21, 20, 0, 0));
    Visits->Prior();
    // Shown as it is stored; a date typed replaces it.
    EXPECT_EQ(Visits->FieldByName("Seen")->AsString(), "soon");
    EXPECT_THROW(Visits->FieldByName("Seen")->AsDateTime(), EDatabaseError);
    Visits->Edit();
    Visits->FieldByName("Seen")->SetAsString("3/15/2023 10:11:12 AM");
    Visits->Post();
    EXPECT_EQ(Other.ReadTable("visits").Fields[1].Type.FieldType, ftDateTime);
    TDBStatement Read(Other, "SELECT Seen FROM visits WHERE Id = 19999");
    ASSERT_TRUE(Read.Step());
    EXPECT_EQ(Read.ColumnText(0), "2023-03-15 10:11:12");
}
