// The search box as a user types into it: one search a moment after the last key (100 ms over a
// local table, 200 ms over an SQL server's, or its own delay), on virtual time; keys that never
// search; the found value completing the typed text; the messages without a dataset.
#include "dataaware/dialogs/wwincrementalsearch.h"

#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwintl.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/loop/ttimer.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <vector>

namespace WwIncrementalSearchTest {

// The fixture opens nothing. It builds a people table ordered by the ByName index behind a data
// source, and a shown form holding the focused search box. OnAfterSearch counts each search and
// keeps its result. Spend moves the virtual clock, so timers fire without real waiting.
class WwIncrementalSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        // Each test gets a new database file in its own temporary folder.
        FileName = Temp.Path() + "people.sqlite";
        SearchTest::MakePeople(FileName);
        Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("people");
        Table->SetIndexName("ByName");
        Source.SetDataSet(Table.get());
        Form = ShownForm(&App, 300, 100);
        // The form owns the box, so deleting the form in TearDown also destroys the box.
        Box = new TwwIncrementalSearch(Form);
        Box->SetName("SearchBox");
        Box->SetParent(Form);
        Box->SetBounds(10, 10, 150, 21);
        Box->SetDataSource(&Source);
        Box->OnAfterSearch = [this](TwwIncrementalSearch*, bool Found) {
            ++Searches;
            LastFound = Found;
        };
        // The box takes the focus, and the pump runs, before any test injects keys meant for it.
        Box->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // The form, and the box with it, is destroyed before the table is closed.
        delete Form;
        Table->Close();
    }
    void Type(const std::string& Text)
    {
        // Each character is sent with its upper-case letter as the key code and the character
        // itself as the text, the way a keyboard reports it.
        for (char C : Text)
            InjectKeyPress(std::toupper(static_cast<unsigned char>(C)), std::string(1, C));
        Pump();
    }
    void Press(int Key)
    {
        InjectKeyPress(Key);
        Pump();
    }
    std::string Name() { return Table->FieldByName("Name")->AsString(); }

    // Time is declared first, so it is built before the application and destroyed after it.
    TVirtualTime Time;
    TTestApplication App;
    TestSupport::TTempFolder Temp;
    std::string FileName;
    std::unique_ptr<TTable> Table;
    TDataSource Source{nullptr};
    TForm* Form = nullptr;
    TwwIncrementalSearch* Box = nullptr;
    int Searches = 0;
    bool LastFound = false;
};

TEST_F(WwIncrementalSearch, TwoQuickLettersSearchOnceAfterTheDelay)
{
    struct TCase {
        const char* What;
        bool SQLServer;
        int SearchDelay;
        int Waits;
    };
    // A delay of 0 means the automatic interval: 100 ms for a local table, 200 ms when a database
    // of the same name uses the "SQL" driver. A delay of its own is used as given.
    const TCase Cases[] = {{"a local table", false, 0, 100},
                           {"an SQL server's table", true, 0, 200},
                           {"its own delay", false, 500, 500}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        std::unique_ptr<TDatabase> Server;
        // Only the SQL server case creates this database. It is destroyed at the end of each pass.
        if (Case.SQLServer) {
            Server = std::make_unique<TDatabase>(nullptr);
            Server->SetDatabaseName(FileName);
            Server->SetDriverName("SQL");
        }
        Table->Open();
        Table->First();
        Box->SetSearchDelay(Case.SearchDelay);
        // Clear empties the box and forgets the last searched text, so every pass starts fresh.
        Box->Clear();
        Searches = 0;
        Type("sa");
        EXPECT_TRUE(Box->SearchPending());
        // For a local table, nothing has run at 90 ms and one search has run by 110 ms. The
        // ten-millisecond margins put the timer's firing between the two checks.
        Spend(Time, Case.Waits - 10);
        EXPECT_EQ(Searches, 0);
        Spend(Time, 20);
        EXPECT_EQ(Searches, 1);
        EXPECT_TRUE(LastFound);
        EXPECT_EQ(Name(), "Salter");
        EXPECT_EQ(Box->LastSearchedText(), "sa");
        // A further second brings no second search, because the text has not changed.
        Spend(Time, 1000);
        EXPECT_EQ(Searches, 1) << "once for the last text";
        Table->Close();
        // The next table starts from the automatic interval again.
        Box->SearchTimer()->SetInterval(200);
    }
}

// Left, Shift, F2 and End only move the caret or do nothing to the text, so no search follows
// them. Backspace changes the text and searches it, even when this leaves the box empty.
TEST_F(WwIncrementalSearch, CursorKeysAndShiftNeverSearchBackspaceDoes)
{
    Table->Open();
    Type("s");
    Spend(Time, 150);
    ASSERT_EQ(Searches, 1);
    Press(VK_LEFT);
    Press(VK_SHIFT);
    Press(VK_F2);
    Spend(Time, 500);
    EXPECT_EQ(Searches, 1);
    Press(VK_END);
    Press(VK_BACK);
    Spend(Time, 150);
    EXPECT_EQ(Searches, 2) << "the emptied text is searched too";
}

// With ShowMatchText the found value fills the box, and the part not typed is selected. "Sm"
// becomes "Smith" with the selection starting at 2 and 3 characters long.
TEST_F(WwIncrementalSearch, TheFoundValueCompletesTheTypedText)
{
    Table->Open();
    Box->SetShowMatchText(true);
    Type("Sm");
    Spend(Time, 150);
    EXPECT_EQ(Box->Text(), "Smith");
    EXPECT_EQ(Box->SelStart(), 2);
    EXPECT_EQ(Box->SelLength(), 3);
    // The typed "i" replaces the selected completion, so the box reads "Smi" until the next search
    // completes it again.
    Type("i");
    EXPECT_EQ(Box->Text(), "Smi");
    Spend(Time, 150);
    EXPECT_EQ(Box->LastSearchedText(), "Smi");
    EXPECT_EQ(Box->Text(), "Smith");
    // Backspace only shortens the text.
    Press(VK_BACK);
    // Backspace removes the selected "th", leaving "Smi". That was the text last searched, and the
    // count stays at 2, so no search runs for it.
    Spend(Time, 150);
    EXPECT_EQ(Searches, 2);
    EXPECT_EQ(Box->Text(), "Smi");
}

TEST_F(WwIncrementalSearch, AWaitingSearchRunsOnceWhenFlushedAndAgainAfterClear)
{
    Table->Open();
    Type("ba");
    // Flushing runs the waiting search at once and stops the timer, so the 300 ms that follow add
    // no search.
    Box->FlushPendingSearch();
    EXPECT_EQ(Searches, 1);
    EXPECT_FALSE(Box->SearchPending());
    EXPECT_EQ(Name(), "baker");
    Spend(Time, 300);
    EXPECT_EQ(Searches, 1);
    Box->Clear();
    EXPECT_EQ(Box->LastSearchedText(), "");
    // The cursor goes back to the first record so the second search has somewhere to move from.
    Table->First();
    Type("ba");
    Spend(Time, 150);
    EXPECT_EQ(Searches, 2) << "the same text searches again after Clear";
}

TEST_F(WwIncrementalSearch, WithoutADataSetTheUserIsTold)
{
    // Two answers are queued, one for each warning this test expects.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    // With no data source the box warns and names itself by its Name, "SearchBox". A data source
    // without a dataset gives the second message. Neither case searches.
    Box->SetDataSource(nullptr);
    Type("a");
    TDataSource Empty(nullptr);
    Box->SetDataSource(&Empty);
    Type("b");
    Spend(Time, 300);
    EXPECT_EQ(Searches, 0);
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "DataSource not defined - object SearchBox");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    EXPECT_EQ(Dialogs.Calls()[1].Text, "Dataset not defined for DataSource");
    // Empty is a local of this test, so the box is detached from it before it is destroyed.
    Box->SetDataSource(nullptr);
}

TEST_F(WwIncrementalSearch, TheSearchFieldGivesThePictureMask)
{
    Table->Open();
    // The search field is the first field of the current index. It is empty while the table is
    // closed, and with no index name it is Id.
    EXPECT_EQ(Box->GetSearchFieldName(), "Name") << "the index's first field";
    Table->Close();
    EXPECT_EQ(Box->GetSearchFieldName(), "");
    Table->SetIndexName("");
    Table->Open();
    EXPECT_EQ(Box->GetSearchFieldName(), "Id");
}

TEST_F(WwIncrementalSearch, APictureMaskFiltersTheTypedKeys)
{
    Table->Open();
    // Each "#" admits a digit only, so the "a" is dropped and the box keeps "12".
    Box->SetPictureMask("###");
    Type("1a2");
    EXPECT_EQ(Box->Text(), "12");
}

TEST_F(WwIncrementalSearch, AHandlerOfItsOwnSearchesInstead)
{
    Table->Open();
    std::string Asked;
    // The handler searches instead of the box. It gets the box, the table, the chosen SearchField
    // and the typed text. The Found it sets is what OnAfterSearch reports.
    Box->OnPerformCustomSearch = [&](TObject* Sender, TDataSet* DataSet, const std::string& Field,
                                     const std::string& Value, bool PerformLookup, bool& Found) {
        EXPECT_EQ(Sender, Box);
        EXPECT_EQ(DataSet, Table.get());
        EXPECT_FALSE(PerformLookup);
        Asked = Field + "=" + Value;
        Found = true;
    };
    Box->SetSearchField("City");
    Type("ber");
    Spend(Time, 150);
    EXPECT_EQ(Asked, "City=ber");
    EXPECT_EQ(Searches, 1);
    EXPECT_TRUE(LastFound);
}

TEST_F(WwIncrementalSearch, ABorderlessBoxHandsEnterAndEscapeToItsParent)
{
    // A box without a border passes Enter and Escape on to its form as key-down messages. The "A"
    // is not passed on.
    Box->SetBorderStyle(bsNone);
    Box->SetFocus();
    Pump();
    std::vector<WPARAM> Keys;
    // The interceptor only records the key-down messages that reach the form.
    Intercept(Form, [&](TMessage& Message) {
        if (Message.Msg == WM_KEYDOWN)
            Keys.push_back(Message.WParam);
        return false;
    });
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    Press('A');
    EXPECT_EQ(Keys, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
}

TEST_F(WwIncrementalSearch, AFramedBoxPaintsItsTextUnfocused)
{
    Table->Open();
    // With its frame enabled the box paints its text itself while unfocused. Moving the focus to
    // another edit and repainting must keep "Smith".
    Box->Frame()->SetEnabled(true);
    Box->SetText("Smith");
    // The form owns the new edit, so it is destroyed together with the form.
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 50, 100, 21);
    Other->SetFocus();
    Pump();
    EXPECT_FALSE(Box->Focused());
    Box->Repaint();
    Pump();
    EXPECT_EQ(Box->Text(), "Smith");
}

} // namespace WwIncrementalSearchTest
