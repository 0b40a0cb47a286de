/*
 * Tests TDataSource on the fixture's people table. The fixture turns the source's state, data and
 * update events into lines of text. A recording link checks auto-edit, read-only, buffer counts
 * and actions reached through a link, and a following table checks that a source refuses a circle
 * of links.
 */
#include "platform/db/datasource.h"

#include "platform/rtl/action.h"
#include "tests/platform/db/datasettesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using DBTest::DataSetTest;
using DBTest::TRecordingLink;

namespace {

class Sources : public DataSetTest {
protected:
    Sources()
    {
        Source->OnStateChange = [this](TObject*) {
            // The state is written as its number; in these tests 0 is inactive, 1 is browse and 2
            // is edit.
            Heard.push_back("state " + std::to_string(Source->State()));
        };
        Source->OnDataChange = [this](TObject*, TField* Field) {
            Heard.push_back("data " + (Field != nullptr ? Field->FieldName() : std::string("-")));
        };
        Source->OnUpdateData = [this](TObject*) { Heard.push_back("update"); };
    }
    std::vector<std::string> Heard;
};

// Handles a data source target: records what it was asked.
class TSourceAction : public TBasicAction {
public:
    using TBasicAction::TBasicAction;
    std::vector<std::string> Done;
    bool HandlesTarget(TObject* Target) override { return dynamic_cast<TDataSource*>(Target); }
    void ExecuteTarget(TObject*) override { Done.push_back("execute"); }
    void UpdateTarget(TObject*) override { Done.push_back("update"); }
};

} // namespace

TEST_F(Sources, FollowTheDataSetsStateAndData)
{
    Table->Open();
    EXPECT_EQ(Heard, (std::vector<std::string>{"state 1", "data -"}));
    Heard.clear();
    Table->Next();
    Table->Edit();
    Table->FieldByName("Name")->SetAsString("X");
    // Post is heard as the update, then the return to browse (state 1), then a fresh data change.
    Table->Post();
    EXPECT_EQ(Heard, (std::vector<std::string>{"data -", "state 2", "data -", "data Name", "update",
                                               "state 1", "data -"}));
    Heard.clear();
    Source->SetEnabled(false);
    EXPECT_EQ(Source->State(), dsInactive);
    // While the source is disabled this move is not heard. Enabling the source again reports
    // browse and one data change.
    Table->Next();
    Source->SetEnabled(true);
    EXPECT_EQ(Heard, (std::vector<std::string>{"state 0", "state 1", "data -"}));
    Heard.clear();
    Table->Close();
    EXPECT_EQ(Heard, (std::vector<std::string>{"state 0"}));
}

TEST_F(Sources, AutoEditPutsTheDataSetInEditThroughItsLinks)
{
    TRecordingLink Link;
    Link.SetDataSource(Source);
    Table->Open();
    // With AutoEdit on, a link's Edit puts the browsing table into edit and returns true.
    EXPECT_TRUE(Link.Edit());
    EXPECT_EQ(Table->State(), dsEdit);
    Table->Cancel();
    Source->SetAutoEdit(false);
    EXPECT_FALSE(Link.Edit());
    EXPECT_EQ(Table->State(), dsBrowse);
    Source->SetAutoEdit(true);
    Link.SetReadOnly(true);
    // A read-only link refuses to edit even with AutoEdit on, and it does not report editing.
    EXPECT_FALSE(Link.Edit());
    EXPECT_FALSE(Link.Editing());
    Link.SetReadOnly(false);
    Table->Edit();
    EXPECT_TRUE(Link.Editing());
    Link.Heard.clear();
    Link.UpdateRecord();
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"update"}));
    Link.Heard.clear();
    // The recording link hears the field and then sets it to nil.
    Table->FieldByName("Name")->FocusControl();
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"focus Name"}));
    // Moving by one record takes the table out of edit and back to browse.
    EXPECT_EQ(Link.MoveBy(1), 1);
    EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(Sources, LinksComeAndGoWithTheirSourceAndDataSet)
{
    auto* Other = new TDataSource(&Owner);
    TRecordingLink Link;
    Link.SetDataSource(Other);
    EXPECT_FALSE(Link.Active());
    Other->SetDataSet(Table);
    Table->Open();
    EXPECT_TRUE(Link.Active());
    EXPECT_EQ(Link.DataSet(), Table);
    EXPECT_EQ(Link.RecordCount(), 1);
    // A link's buffer count passes through to the dataset, so ten records are held at once.
    Link.SetBufferCount(10);
    EXPECT_EQ(Link.RecordCount(), 10);
    EXPECT_EQ(Table->BufferCount(), 10);
    // Deleting the dataset detaches it from the source and makes the link inactive. Deleting the
    // source then clears the link's source.
    delete Table;
    EXPECT_EQ(Other->DataSet(), nullptr);
    EXPECT_FALSE(Link.Active());
    delete Other;
    EXPECT_EQ(Link.DataSource(), nullptr);
}

TEST_F(Sources, ActionsReachTheSourceThroughALink)
{
    TRecordingLink Link;
    Link.SetDataSource(Source);
    TSourceAction Action(nullptr);
    EXPECT_TRUE(Link.ExecuteAction(&Action));
    EXPECT_TRUE(Link.UpdateAction(&Action));
    EXPECT_EQ(Action.Done, (std::vector<std::string>{"execute", "update"}));
    TRecordingLink Loose;
    // A link with no source has nothing to hand the action to, so it returns false.
    EXPECT_FALSE(Loose.ExecuteAction(&Action));
}

namespace {

// A table that follows a source, as a detail follows its master.
class TFollower : public TTable {
public:
    using TTable::TTable;
    TDataSource* Master = nullptr;
    // IsLinkedTo follows the dataset's own source, so Detail counts as linked to Source.
    TDataSource* GetDataSource() const override { return Master; }
};

} // namespace

TEST_F(Sources, ASourceCannotFollowADataSetThatFollowsIt)
{
    auto* Detail = new TFollower(&Owner);
    Detail->Master = Source;
    EXPECT_FALSE(Source->IsLinkedTo(Table));
    EXPECT_TRUE(Source->IsLinkedTo(Detail));
    try {
        // Taking Detail would close a circle, so SetDataSet throws and the source keeps Table.
        Source->SetDataSet(Detail);
        FAIL() << "linked in a circle";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Circular datalinks are not allowed");
    }
    EXPECT_EQ(Source->DataSet(), Table);
}
