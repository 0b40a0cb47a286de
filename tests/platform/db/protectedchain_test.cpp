/*
 * Checks the order in which the dataset machinery calls a table's protected virtual steps.
 * TNotingTable overrides each step, appends a label to Steps and then calls the TTable version, so
 * the base behaviour is kept. GetNextRecords logs the count the base returned, and DataEvent logs
 * the state on each state-change event. The ProtectedChain fixture points a noting table at the
 * people table and attaches it to the fixture's data source. Each test clears Steps between
 * actions and compares the whole log, so an added, dropped or reordered call fails.
 */
#include "platform/db/dataset.h"

#include "platform/db/fieldkinds.h"
#include "tests/platform/db/datasettesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using DBTest::DataSetTest;

namespace {

// A table that notes each step of the protected chain it overrides, as a library's own
// datasets do, and passes it on.
class TNotingTable : public TTable {
public:
    using TTable::TTable;
    // Log of steps in call order; tests compare it whole and clear it before each action they
    // check.
    std::vector<std::string> Steps;
    bool Unsequenced = false;

    // Lets a test force a false answer; the base answer is used only while Unsequenced is false.
    bool IsSequenced() override { return !Unsequenced && TTable::IsSequenced(); }

protected:
    void OpenCursor(bool InfoQuery) override
    {
        Steps.push_back(InfoQuery ? "OpenCursor info" : "OpenCursor");
        TTable::OpenCursor(InfoQuery);
    }
    void CloseCursor() override
    {
        Steps.push_back("CloseCursor");
        TTable::CloseCursor();
    }
    std::unique_ptr<TEngineCursor> CreateHandle() override
    {
        Steps.push_back("CreateHandle");
        return TTable::CreateHandle();
    }
    void PrepareCursor() override
    {
        Steps.push_back("PrepareCursor");
        TTable::PrepareCursor();
    }
    void InitFieldDefs() override
    {
        Steps.push_back("InitFieldDefs");
        TTable::InitFieldDefs();
    }
    void DoAfterOpen() override
    {
        Steps.push_back("DoAfterOpen");
        TTable::DoAfterOpen();
    }
    void DoBeforePost() override
    {
        Steps.push_back("DoBeforePost");
        TTable::DoBeforePost();
    }
    void CalculateFields(TRecordBuffer& Buffer) override
    {
        Steps.push_back("CalculateFields");
        TTable::CalculateFields(Buffer);
    }
    int GetNextRecords() override
    {
        // The count is logged after the base call, so the entry holds the number of records
        // actually read, for example 3 when a link asks for three buffers.
        int Read = TTable::GetNextRecords();
        Steps.push_back("GetNextRecords " + std::to_string(Read));
        return Read;
    }
    void DataEvent(TDataEvent Event, std::intptr_t Info) override
    {
        // Only state changes are logged, as State() converted to an integer, so the tests pin the
        // order of transitions.
        if (Event == deUpdateState)
            Steps.push_back("DataEvent state " + std::to_string(State()));
        TTable::DataEvent(Event, Info);
    }
};

class ProtectedChain : public DataSetTest {
protected:
    ProtectedChain() : DataSetTest(10)
    {
        Noting = new TNotingTable(&Owner);
        Noting->SetDatabaseName(Folder + "people.sqlite");
        Noting->SetTableName("people");
        Source->SetDataSet(Noting);
    }
    TNotingTable* Noting;
};

} // namespace

TEST_F(ProtectedChain, RunsWhereTheClassLibraryRunsIt)
{
    DBTest::TRecordingLink Link;
    Link.SetBufferCount(3);
    Link.SetDataSource(Source);
    Noting->Open();
    // Opening with a three-record link fills all three buffers in one read, before DoAfterOpen
    // runs.
    EXPECT_EQ(Noting->Steps, (std::vector<std::string>{
                                 "OpenCursor", "CreateHandle", "PrepareCursor", "InitFieldDefs",
                                 "GetNextRecords 3", "DataEvent state 1", "DoAfterOpen"}));
    Noting->Steps.clear();
    Noting->Edit();
    Noting->FieldByName("Name")->SetAsString("X");
    Noting->Post();
    EXPECT_EQ(Noting->Steps, (std::vector<std::string>{"DataEvent state 2", "DoBeforePost",
                                                       "DataEvent state 1", "GetNextRecords 2"}));
    Noting->Steps.clear();
    Noting->Close();
    EXPECT_EQ(Noting->Steps, (std::vector<std::string>{"DataEvent state 0", "CloseCursor"}));
    Noting->Steps.clear();
    Noting->FieldDefs()->SetUpdated(false);
    Noting->FieldDefs()->Update();
    // Updating the field definitions of a closed table opens an information-only cursor just long
    // enough to read the four column definitions, then closes it.
    EXPECT_EQ(Noting->Steps,
              (std::vector<std::string>{"InitFieldDefs", "OpenCursor info", "CreateHandle",
                                        "PrepareCursor", "CloseCursor"}));
    EXPECT_EQ(Noting->FieldDefs()->Count(), 4);
    Noting->Unsequenced = true;
    EXPECT_FALSE(Noting->IsSequenced());
}

TEST_F(ProtectedChain, CalculatedFieldsAreCalculatedForEachRecordRead)
{
    auto* Shout = new TStringField(&Owner);
    Shout->SetFieldName("Shout");
    Shout->SetCalculated(true);
    for (const char* Name : {"Id", "Name", "City", "Born"}) {
        Noting->FieldDefs()->Update();
        Noting->FieldDefs()->Find(Name)->CreateField(&Owner, Noting);
    }
    Shout->SetDataSet(Noting);
    Noting->Open();
    int Calculations = 0;
    // No link is attached here, and exactly one calculation is expected among the steps that Open
    // logs.
    for (const std::string& Step : Noting->Steps)
        Calculations += Step == "CalculateFields";
    EXPECT_EQ(Calculations, 1);
    Noting->Last();
    Noting->Steps.clear();
    Noting->Prior();
    // One Prior from the last record logs a single calculation and no GetNextRecords.
    EXPECT_EQ(Noting->Steps, (std::vector<std::string>{"CalculateFields"}));
}
