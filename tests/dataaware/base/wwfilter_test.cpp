// Expression and record-callback filters installed on a table's engine cursor.
#include "dataaware/base/wwfilter.h"

#include "dataaware/base/wwfiltercompiler.h"

#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/dialogservice.h"
#include "tests/platform/db/datasettesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The base fixture is built with 40 records, and IdsWhere walks ids 1 to 40, so expectations
// follow that count. A Handle of 0 is what the tests treat as no filter installed.
class FilterInstall : public DBTest::DataSetTest {
protected:
    FilterInstall() : DataSetTest(40) {}

    // Rewinding first lets each call see the whole filtered set, wherever an earlier walk left the
    // cursor.
    std::vector<int> Ids()
    {
        Table->First();
        return Walk(true);
    }

    static std::vector<int> IdsWhere(bool (*Keep)(int))
    {
        std::vector<int> Result;
        for (int Id = 1; Id <= 40; ++Id)
            if (Keep(Id))
                Result.push_back(Id);
        return Result;
    }

    TFilterHandle Handle = 0;
};

TEST_F(FilterInstall, AnExpressionFilterSelectsOnTheCursor)
{
    Table->Open();
    ASSERT_TRUE(InstallFilterExpression("City = \"Oslo\"", *Table, Handle, false));
    EXPECT_NE(Handle, 0u);
    // In the fixture's data the Oslo rows are those whose Id is a multiple of three.
    EXPECT_EQ(Ids(), IdsWhere([](int Id) { return Id % 3 == 0; }));
    // Replaced by the next one.
    const TFilterHandle First = Handle;
    // Because Handle is nonzero, the filter it names is taken off the cursor before the new one
    // goes on, so only ids above 35 or below 3 remain.
    ASSERT_TRUE(InstallFilterExpression("Id > 35 OR Id < 3", *Table, Handle, false));
    EXPECT_FALSE(Table->Handle()->Filters().Contains(First));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 36, 37, 38, 39, 40}));
    // An empty text removes it.
    ASSERT_TRUE(InstallFilterExpression("", *Table, Handle, false));
    EXPECT_EQ(Handle, 0u);
    EXPECT_EQ(Ids().size(), 40u);
}

TEST_F(FilterInstall, ATextThatDoesNotCompileLeavesTheFilterInForce)
{
    Table->Open();
    ASSERT_TRUE(InstallFilterExpression("Id > 36", *Table, Handle, false));
    const TFilterHandle Installed = Handle;
    // A single-quoted constant does not parse, so the call returns false. "Id = abc" parses but
    // cannot convert to an integer, so EConvertError escapes. In both cases the handle and the
    // filter already in force stay as they were.
    EXPECT_FALSE(InstallFilterExpression("Id = 'x'", *Table, Handle, false));
    EXPECT_EQ(Handle, Installed);
    EXPECT_EQ(Ids(), (std::vector<int>{37, 38, 39, 40}));
    EXPECT_THROW(InstallFilterExpression("Id = abc", *Table, Handle, false), EConvertError);
    EXPECT_EQ(Handle, Installed);
    EXPECT_EQ(Ids(), (std::vector<int>{37, 38, 39, 40}));
}

TEST_F(FilterInstall, AMissingFieldWarnsWithItsName)
{
    Table->Open();
    // The scripted dialogs record each call and answer it with mrOk. The expected text is the
    // missing name, a carriage return, then the message.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    EXPECT_FALSE(InstallFilterExpression("Town = \"Oslo\"", *Table, Handle, false));
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::MessageDlg);
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    EXPECT_EQ(Dialogs.Calls()[0].Buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Town\rField not found in Table. ");
    // Other failures say nothing of their own.
    EXPECT_FALSE(InstallFilterExpression("(Id > 5", *Table, Handle, false));
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
}

TEST_F(FilterInstall, AClosedTableOnlyClearsTheHandleUnlessForced)
{
    // A stale nonzero handle on a closed table is simply zeroed, and the call reports success.
    Handle = 7;
    EXPECT_TRUE(InstallFilterExpression("Id > 5", *Table, Handle, false));
    EXPECT_EQ(Handle, 0u);
    // Forced without a cursor: the engine has nothing to put it on.
    EXPECT_FALSE(InstallFilterExpression("Id > 5", *Table, Handle, true));
    EXPECT_EQ(Handle, 0u);
}

TEST_F(FilterInstall, AnEngineRefusalClearsTheHandle)
{
    Table->Open();
    // With an injected engine error, the install fails, the handle is cleared instead of keeping
    // its old value, and the cursor holds no filter.
    dbInjectResult(DBIERR_INVALIDHNDL);
    EXPECT_FALSE(InstallFilterExpression("Id > 5", *Table, Handle, false));
    EXPECT_EQ(Handle, 0u);
    EXPECT_EQ(Table->Handle()->Filters().Count(), 0u);
    EXPECT_EQ(Ids().size(), 40u);
}

TEST_F(FilterInstall, ARecordCallbackJudgesEachRecord)
{
    Table->Open();
    std::vector<TFilterClientData> Clients;
    auto Evens = [&Clients](TFilterClientData Client, const TCursorRecord& Record, Int64) {
        Clients.push_back(Client);
        return Record.Values[0].AsInteger() % 2 == 0 ? int(faKeep) : int(faSkip);
    };
    ASSERT_TRUE(InstallRecordFilterCallback(Evens, *Table, Handle));
    EXPECT_NE(Handle, 0u);
    EXPECT_EQ(Ids(), IdsWhere([](int Id) { return Id % 2 == 0; }));
    ASSERT_FALSE(Clients.empty());
    EXPECT_EQ(Clients[0], reinterpret_cast<TFilterClientData>(static_cast<TBDEDataSet*>(Table)));
    // Both kinds at once, each with its own handle.
    TFilterHandle Expression = 0;
    ASSERT_TRUE(InstallFilterExpression("Id > 30", *Table, Expression, false));
    EXPECT_NE(Expression, Handle);
    // Both filters apply together: only the even ids above 30 remain.
    EXPECT_EQ(Ids(), (std::vector<int>{32, 34, 36, 38, 40}));
    // No callback removes it.
    ASSERT_TRUE(InstallRecordFilterCallback({}, *Table, Handle));
    EXPECT_EQ(Handle, 0u);
    // Removing the callback leaves the expression filter in force, so all ids above 30 come back.
    EXPECT_EQ(Ids(), IdsWhere([](int Id) { return Id > 30; }));
}

TEST_F(FilterInstall, AQueryShowsItsRecordsAgainThroughItsOwnCursor)
{
    // The query belongs to the fixture's Owner and returns ten rows. It is walked with its own
    // First, Eof and Next.
    TQuery* Query = new TQuery(&Owner);
    Query->SetDatabaseName(Folder + "people.sqlite");
    Query->SQL()->Add("SELECT Id, Name FROM people WHERE Id <= 10");
    Query->Open();
    auto Evens = [](TFilterClientData, const TCursorRecord& Record, Int64) {
        return Record.Values[0].AsInteger() % 2 == 0 ? int(faKeep) : int(faSkip);
    };
    ASSERT_TRUE(InstallRecordFilterCallback(Evens, *Query, Handle));
    std::vector<int> Seen;
    for (Query->First(); !Query->Eof(); Query->Next())
        Seen.push_back(Query->FieldByName("Id")->AsInteger());
    EXPECT_EQ(Seen, (std::vector<int>{2, 4, 6, 8, 10}));
    ASSERT_TRUE(InstallRecordFilterCallback({}, *Query, Handle));
    // Once the callback is removed, all ten rows count again.
    EXPECT_EQ(Query->RecordCount(), 10);
}

TEST_F(FilterInstall, ACallbackOnAClosedDataSetIsNotInstalled)
{
    auto All = [](TFilterClientData, const TCursorRecord&, Int64) { return int(faKeep); };
    // A closed dataset has no cursor, so nothing is installed and the handle stays 0. On an open
    // one an injected engine error has the same outcome.
    EXPECT_FALSE(InstallRecordFilterCallback(All, *Table, Handle));
    EXPECT_EQ(Handle, 0u);
    Table->Open();
    dbInjectResult(DBIERR_INVALIDHNDL);
    EXPECT_FALSE(InstallRecordFilterCallback(All, *Table, Handle));
    EXPECT_EQ(Handle, 0u);
    EXPECT_EQ(Table->Handle()->Filters().Count(), 0u);
}

TEST_F(FilterInstall, DroppingClearsTheHandleAndForgetsAClosedCursor)
{
    Table->Open();
    ASSERT_TRUE(InstallFilterExpression("Id > 30", *Table, Handle, false));
    // Dropping zeroes the handle and takes the filter off an open cursor. On a closed table it
    // only zeroes whatever handle it is given.
    DropCursorFilter(*Table, Handle);
    EXPECT_EQ(Handle, 0u);
    EXPECT_EQ(Table->Handle()->Filters().Count(), 0u);
    Table->Close();
    Handle = 3;
    DropCursorFilter(*Table, Handle);
    EXPECT_EQ(Handle, 0u);
}

TEST_F(FilterInstall, TheFieldsComeFromTheCursorOrTheDefinitions)
{
    // Updating the definitions gives the closed table its field list, so both lists can be
    // compared name by name and type by type.
    Table->FieldDefs()->Update();
    std::vector<TFilterField> Closed = FilterFieldsOf(*Table);
    Table->Open();
    std::vector<TFilterField> Open = FilterFieldsOf(*Table);
    ASSERT_EQ(Open.size(), 4u);
    ASSERT_EQ(Closed.size(), 4u);
    for (std::size_t I = 0; I < Open.size(); ++I) {
        EXPECT_EQ(Open[I].Name, Closed[I].Name);
        EXPECT_EQ(Open[I].DataType, Closed[I].DataType);
    }
    EXPECT_EQ(Open[3].Name, "Born");
    EXPECT_EQ(Open[3].DataType, ftDate);
}

} // namespace
