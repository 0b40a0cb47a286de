// The key combo over a table's indexes: one entry per first field (" - Desc" for a descending
// index), index names with "PrimaryKey", the entry of the current order, the three passes that
// choose an index, a grid's columns, a detail table's list kept, the datasets refused.
#include "dataaware/dialogs/wwkeycombo.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwkeycomboindexes.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwKeyComboTest {

using SearchTest::Index;

// pairs: Name and City, indexed on (Name;City) then Name, both with case; twos: on (Name;City)
// then (Name;Id).
void MakeIndexedTables(const std::string& FileName)
{
    TDBFile File;
    File.Open(FileName);
    // Both tables get the primary key on Id and NameCity. Only their third index differs: pairs
    // adds the single-field NameOnly, twos adds NameId. Choosing Name thus reaches pass 2 in pairs
    // and pass 3 in twos.
    for (const char* Name : {"pairs", "twos"}) {
        TTableDesc Table;
        Table.Name = Name;
        Table.Fields = {{"Id", {ftInteger, 0, 0}, true},
                        {"Name", {ftString, 10, 0}, false},
                        {"City", {ftString, 20, 0}, false}};
        // The nameless primary index is the one that the combo calls "PrimaryKey" when it shows
        // all indexes.
        Table.Indexes = {Index("", {{"Id", false, false}}, TIndexOptions{ixPrimary, ixUnique}),
                         Index("NameCity", {{"Name", false, false}, {"City", false, false}})};
        if (std::string(Name) == "pairs")
            Table.Indexes.push_back(Index("NameOnly", {{"Name", false, false}}));
        else
            Table.Indexes.push_back(
                Index("NameId", {{"Name", false, false}, {"Id", false, false}}));
        File.CreateTable(Table);
    }
}

// The table opens under ByNameDown, so the combo starts on the descending Name entry. Each test
// binds the combo to Source itself.
class WwKeyCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        FileName = Temp.Path() + "people.sqlite";
        SearchTest::MakePeople(FileName);
        MakeIndexedTables(FileName);
        Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("people");
        Table->SetIndexName("ByNameDown");
        Table->Open();
        Source.SetDataSet(Table.get());
        Form = ShownForm(&App, 300, 100);
        Combo = new TwwKeyCombo(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 10, 150, 21);
        Pump();
    }
    void TearDown() override
    {
        delete Form;
        Table->Close();
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> Result;
        for (int I = 0; I < Combo->Items()->Count(); ++I)
            Result.push_back(Combo->Items()->Get(I));
        return Result;
    }
    std::string Selected() const
    {
        const int I = Combo->ItemIndex();
        // "(none)" stands for no selection, so checks can compare it like any entry.
        return I >= 0 ? Combo->Items()->Get(I) : std::string("(none)");
    }
    // The user picks an entry from the list.
    void Choose(const std::string& Entry)
    {
        Combo->SetItemIndex(Combo->Items()->IndexOf(Entry));
        Pump();
    }

    TTestApplication App;
    TestSupport::TTempFolder Temp;
    std::string FileName;
    std::unique_ptr<TTable> Table;
    TDataSource Source{nullptr};
    TForm* Form = nullptr;
    TwwKeyCombo* Combo = nullptr;
};

// The drop-down list is the default style. The people indexes give one entry per first field:
// ByName and ByNameCase share "Name", ByNameDown becomes "Name - Desc", and ByCityName becomes
// "City".
TEST_F(WwKeyCombo, ListsEachFirstFieldOnceAndTheDescendingOnesApart)
{
    EXPECT_EQ(Combo->Style(), csDropDownList);
    Combo->SetDataSource(&Source);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Id", "Name", "Name - Desc", "City"}));
    EXPECT_EQ(Selected(), "Name - Desc");
    // The labels, not the names, with "~" as a blank.
    Table->FieldByName("City")->SetDisplayLabel("Home~town");
    // The list is rebuilt by this call, which picks up the new label.
    Combo->RefreshIndexList();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Id", "Name", "Name - Desc", "Home town"}));
}

TEST_F(WwKeyCombo, ChoosingAnEntryPrefersACaseInsensitiveThenASingleFieldIndex)
{
    struct TCase {
        const char* TableName;
        const char* Entry;
        const char* IndexName;
    };
    // Pass 1 prefers an index that ignores case, so "Name" in people picks ByName over ByNameCase.
    // In pairs and twos both indexes count case, so pass 2 takes the single-field NameOnly. twos
    // has none, so pass 3 takes its first index led by Name.
    const TCase Cases[] = {
        {"people", "Name", "ByName"}, // pass 1: without case
        {"people", "Name - Desc", "ByNameDown"},
        {"people", "City", "ByCityName"},
        {"people", "Id", ""},
        {"pairs", "Name", "NameOnly"}, // pass 2: the single-field index
        {"twos", "Name", "NameCity"},  // pass 3: the first with Name first
    };
    Combo->SetDataSource(&Source);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.TableName) + " " + Case.Entry);
        // Each case switches the table and clears its index before opening, so the chosen entry
        // alone decides the index.
        Table->Close();
        Table->SetTableName(Case.TableName);
        Table->SetIndexName("");
        Table->Open();
        Choose(Case.Entry);
        EXPECT_EQ(Table->IndexName(), Case.IndexName);
        EXPECT_EQ(Selected(), Case.Entry);
    }
}

TEST_F(WwKeyCombo, WithAllIndexesTheNamelessOneIsThePrimaryKey)
{
    Combo->SetDataSource(&Source);
    // With all indexes shown, the entries are the index names in the table's order. The nameless
    // primary index shows as "PrimaryKey", and choosing it sets an empty index name.
    Combo->SetShowAllIndexes(true);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"PrimaryKey", "ByName", "ByNameCase",
                                                   "ByNameDown", "ByCityName"}));
    EXPECT_EQ(Selected(), "ByNameDown");
    Choose("PrimaryKey");
    EXPECT_EQ(Table->IndexName(), "");
    Choose("ByCityName");
    EXPECT_EQ(Table->IndexName(), "ByCityName");
    // A primary key name of its own replaces "PrimaryKey" once the list is rebuilt, and choosing
    // it still clears the index name.
    Combo->SetPrimaryKeyName("Main key");
    Combo->RefreshIndexList();
    EXPECT_EQ(Entries().front(), "Main key");
    Choose("Main key");
    EXPECT_EQ(Table->IndexName(), "");
}

TEST_F(WwKeyCombo, TheSelectionFollowsTheTablesOrder)
{
    // The selection follows the table's index without a refresh. ByNameCase maps to the shared
    // "Name" entry.
    Combo->SetDataSource(&Source);
    Table->SetIndexName("ByCityName");
    Pump();
    EXPECT_EQ(Selected(), "City");
    Table->SetIndexName("ByNameCase");
    Pump();
    EXPECT_EQ(Selected(), "Name");
}

TEST_F(WwKeyCombo, AGridsColumnsDecideWhichFieldsAreListed)
{
    Combo->SetDataSource(&Source);
    auto* Grid = new TwwDBGrid(Form);
    // The grid's only selected column is City, so City is the one field listed.
    Grid->Selected()->Add("City\t20\tCity");
    Combo->RefreshIndexList(Grid);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"City"}));
    EXPECT_EQ(Selected(), "(none)") << "the current order is not listed";
}

TEST_F(WwKeyCombo, ADetailTableKeepsItsList)
{
    // Even after it becomes a detail table with a relabelled field, refreshing keeps the entries
    // it had before.
    Combo->SetDataSource(&Source);
    const std::vector<std::string> Before = Entries();
    TTable Master(nullptr);
    Master.SetDatabaseName(FileName);
    Master.SetTableName("pairs");
    Master.Open();
    TDataSource MasterSource(nullptr);
    MasterSource.SetDataSet(&Master);
    Table->SetMasterSource(&MasterSource);
    Table->FieldByName("Name")->SetDisplayLabel("Surname");
    Combo->RefreshIndexList();
    EXPECT_EQ(Entries(), Before);
    // Master and MasterSource are locals, so the table is detached from them before they are
    // destroyed.
    Table->SetMasterSource(nullptr);
}

TEST_F(WwKeyCombo, DataSetsWithoutIndexesAreRefused)
{
    // One queued answer for each refusal.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    TQuery Query(nullptr);
    Query.SetDatabaseName(FileName);
    Query.SQL()->Add("SELECT * FROM people");
    TDataSource QuerySource(nullptr);
    QuerySource.SetDataSet(&Query);
    // A plain query is refused as soon as it is set: the warning shows and the data source stays
    // null.
    Combo->SetDataSource(&QuerySource);
    EXPECT_EQ(Combo->DataSource(), nullptr);

    TwwTable ByQuery(nullptr);
    ByQuery.SetDatabaseName(FileName);
    ByQuery.SetTableName("people");
    ByQuery.Query()->Add("SELECT * FROM people");
    TDataSource QueryTableSource(nullptr);
    QueryTableSource.SetDataSet(&ByQuery);
    // A TwwTable with a Query is accepted when set. Its own message only comes once it opens, and
    // the list stays empty.
    Combo->SetDataSource(&QueryTableSource);
    ByQuery.Open();
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Text,
              "DataSource must point to a dataset containing index information.");
    EXPECT_EQ(Dialogs.Calls()[1].Text, "TwwKeyCombo: DataSet cannot be a TwwTable using a Query.");
    EXPECT_TRUE(Entries().empty());
    // The combo is detached before the local data sources and datasets are destroyed.
    Combo->SetDataSource(nullptr);
}

TEST(WwKeyComboIndexes, ClientDataSetsAreKnownByTheirClassNames)
{
    // A null dataset and a plain TTable both give false.
    EXPECT_FALSE(wwkeycombo::UsesFieldNameIndexes(nullptr));
    TTable Table(nullptr);
    EXPECT_FALSE(wwkeycombo::UsesFieldNameIndexes(&Table));
    // A nameless index takes the primary key name given, or "PrimaryKey" when that is empty too. A
    // named index keeps its own name.
    EXPECT_EQ(wwkeycombo::IndexNameEntry("", ""), "PrimaryKey");
    EXPECT_EQ(wwkeycombo::IndexNameEntry("", "Key"), "Key");
    EXPECT_EQ(wwkeycombo::IndexNameEntry("ByName", "Key"), "ByName");
}

} // namespace WwKeyComboTest
