// Disconnecting a database closes its open datasets first, the last opened first, between its
// BeforeDisconnect and AfterDisconnect; a temporary database lives on until its last dataset
// gives it back.
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "tests/platform/db/datasettesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Members are initialised before the constructor body runs, so FileName is already built from
// Folder when the people file is filled with a count of 5.
class DatabaseClose : public TestSupport::TempFolderTest {
protected:
    DatabaseClose() { DBTest::FillPeople(FileName, 5); }

    // Builds a table on people.db under the given database name and owned by Owner. Its AfterClose
    // writes "closed" and the table's Name into Heard. Name is captured by value because the
    // parameter is a reference that ends with the call.
    TTable* TableOn(const std::string& DatabaseName, const std::string& Name)
    {
        auto* Table = new TTable(&Owner);
        Table->SetName(Name);
        Table->SetDatabaseName(DatabaseName);
        Table->SetTableName("people.db");
        Table->AfterClose = [this, Name](TDataSet*) { Heard.push_back("closed " + Name); };
        return Table;
    }

    std::string FileName = Folder + "people.sqlite";
    TComponent Owner{nullptr};
    // Events in the order they fired, compared whole against the expected sequence.
    std::vector<std::string> Heard;
};

TEST_F(DatabaseClose, ClosesItsDataSetsFirst)
{
    struct TCase {
        const char* Name;
        bool KeepConnection;
    };
    // The same steps run with KeepConnection on and off, so the closing order must not depend on
    // it. Heard is cleared at the start of each round.
    for (const TCase& Case : {TCase{"kept connection", true}, TCase{"no kept connection", false}}) {
        SCOPED_TRACE(Case.Name);
        Heard.clear();
        // The tables name this database by its DatabaseName, so opening them attaches them here
        // and not to a temporary database.
        auto* Database = new TDatabase(&Owner);
        Database->SetDatabaseName("PeopleDB");
        Database->Params()->Add("PATH=" + FileName);
        Database->SetKeepConnection(Case.KeepConnection);
        Database->BeforeDisconnect = [this](TObject*) { Heard.push_back("before disconnect"); };
        Database->AfterDisconnect = [this](TObject*) { Heard.push_back("after disconnect"); };
        TTable* First = TableOn("PeopleDB", "First");
        TTable* Second = TableOn("PeopleDB", "Second");
        First->Open();
        Second->Open();
        // DataSets keeps the order of opening, with First at 0 and Second at 1. The expected log
        // shows Close walking it from the end, so Second is heard closing before First.
        ASSERT_EQ(Database->DataSetCount(), 2);
        EXPECT_EQ(Database->DataSets(0), First);
        EXPECT_EQ(Database->DataSets(1), Second);
        Database->Close();
        EXPECT_EQ(Heard, (std::vector<std::string>{"before disconnect", "closed Second",
                                                   "closed First", "after disconnect"}));
        EXPECT_FALSE(First->Active());
        EXPECT_FALSE(Second->Active());
        EXPECT_FALSE(Database->Connected());
        EXPECT_EQ(Database->DataSetCount(), 0);
        // Opening a dataset again connects the database again.
        First->Open();
        EXPECT_TRUE(Database->Connected());
        EXPECT_EQ(Database->DataSetCount(), 1);
        delete First;
        delete Second;
        delete Database;
    }
}

TEST_F(DatabaseClose, ATemporaryDatabaseWaitsForItsLastDataSet)
{
    // The database name here is a file path and no database carries that name, so the session
    // makes a temporary database filed under that path.
    TTable* Table = TableOn(FileName, "Only");
    Table->Open();
    TDatabase* Temporary = Session->FindDatabase(FileName);
    ASSERT_NE(Temporary, nullptr);
    ASSERT_TRUE(Temporary->Temporary());
    // Closing the temporary database closes its table, but the session keeps the database
    // registered.
    Temporary->Close();
    EXPECT_FALSE(Table->Active());
    // Still the session's, closed; the table takes it again and gives it back on closing.
    ASSERT_EQ(Session->FindDatabase(FileName), Temporary);
    EXPECT_FALSE(Temporary->Connected());
    Table->Open();
    EXPECT_EQ(Table->Database(), Temporary);
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "P1");
    // The table is the last dataset of the temporary database, so closing it gives the database
    // back and the session no longer finds it.
    Table->Close();
    EXPECT_EQ(Session->FindDatabase(FileName), nullptr);
}

} // namespace
