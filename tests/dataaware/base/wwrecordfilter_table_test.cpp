// The record callback on a library table: OnFilter judging the records the engine fetches, the
// hourglass while records are skipped, and an Escape key waiting in the queue switching the
// filter off at the hundredth record.
#include "dataaware/base/wwtable.h"

#include "platform/db/field.h"
#include "platform/ui/cursors.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "tests/platform/db/datasettesting.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TableRecordFilter : public TestSupport::TempFolderTest {
protected:
    TableRecordFilter()
    {
        DBTest::FillPeople(Folder + "people.sqlite", 300);
        Table = new TwwTable(&Owner);
        Table->SetDatabaseName(Folder + "people.sqlite");
        Table->SetTableName("people.db");
        if (Screen == nullptr) {
            FScreen = std::make_unique<TScreen>(nullptr);
            Screen = FScreen.get();
        }
        Screen->SetCursor(crDefault);
        TMsg Msg;
        while (PeekMessage(Msg, 0, 0, 0, PM_REMOVE)) {
        }
    }
    ~TableRecordFilter() override
    {
        if (FScreen)
            Screen = nullptr;
    }

    std::vector<int> Ids()
    {
        std::vector<int> Result;
        for (Table->First(); !Table->Eof(); Table->Next())
            Result.push_back(Table->FieldByName("Id")->AsInteger());
        return Result;
    }

    TComponent Owner{nullptr};
    TwwTable* Table;

private:
    std::unique_ptr<TScreen> FScreen;
};

TEST_F(TableRecordFilter, OnFilterDecidesAndTheHourGlassShowsWhileRecordsAreSkipped)
{
    std::vector<TCursor> Seen;
    Table->Open();
    Screen->SetCursor(crDefault);
    Table->SetOnFilter([&Seen](TwwTable* Filtered, bool& Accept) {
        Seen.push_back(Screen->Cursor());
        Accept = Filtered->FilterFieldValue("Id")->AsInteger() % 50 == 0;
    });
    EXPECT_EQ(Ids(), (std::vector<int>{50, 100, 150, 200, 250, 300}));
    ASSERT_GT(Seen.size(), 2u);
    EXPECT_EQ(Seen[0], crDefault);
    EXPECT_EQ(Seen[1], crHourGlass); // after the first record skipped
    // The fetch is over: the arrow again.
    EXPECT_EQ(Screen->Cursor(), crArrow);
    // Without the option the cursor is left alone.
    Table->SetOnFilterOptions(TwwOnFilterOptions{ofoEnabled});
    Screen->SetCursor(crIBeam);
    Seen.clear();
    EXPECT_EQ(Ids().size(), 6u);
    EXPECT_EQ(Screen->Cursor(), crIBeam);
}

TEST_F(TableRecordFilter, EscapeSwitchesTheFilterOffAtTheHundredthRecord)
{
    int Asked = 0, Escapes = 0;
    Table->SetOnFilterOptions(TwwOnFilterOptions{ofoEnabled, ofoCancelOnEscape});
    Table->OnFilterEscape = [&Escapes](TDataSet*) { ++Escapes; };
    Table->SetOnFilter([&Asked](TwwTable*, bool& Accept) {
        ++Asked;
        Accept = false;
    });
    Table->Open();
    EXPECT_TRUE(Table->IsEmpty());
    const int AskedBefore = Asked;
    ASSERT_GE(AskedBefore, 300);
    // Escape pressed during the next pass: noticed at a multiple of 100 records judged.
    PostMessage(0, WM_KEYDOWN, VK_ESCAPE, 0);
    Table->First();
    EXPECT_EQ(Escapes, 1);
    EXPECT_FALSE(Table->OnFilterOptions().Contains(ofoEnabled));
    EXPECT_EQ(PendingMessageCount(), 0);
    EXPECT_LE(Asked - AskedBefore, 100);
    // From then on every record is kept without asking.
    const int AskedAtEscape = Asked;
    EXPECT_EQ(Ids().size(), 300u);
    EXPECT_EQ(Asked, AskedAtEscape);
    // On again: the records are judged at the next fetch.
    Table->SetOnFilterOptions(TwwOnFilterOptions{ofoEnabled, ofoCancelOnEscape});
    Table->Refresh();
    EXPECT_TRUE(Table->IsEmpty());
    EXPECT_GT(Asked, AskedAtEscape);
}

} // namespace

TEST_F(TableRecordFilter, AHandlerSetBeforeOpeningReadsFieldValues)
{
    Table->SetOnFilter([](TwwTable* Filtered, bool& Accept) {
        Accept = Filtered->FilterFieldValue("Id")->AsInteger() % 2 == 0;
    });
    Table->Open();
    const std::vector<int> Seen = Ids();
    ASSERT_FALSE(Seen.empty());
    for (int Id : Seen)
        EXPECT_EQ(Id % 2, 0);
}
