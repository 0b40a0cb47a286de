// The locate search: index shortcuts, the engine scan, numbers, Booleans, date-times by their
// date, memos, the way back when nothing is found.
#include "dataaware/base/wwlocate.h"

#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/datetime.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test rebuilds the people database in its own temp folder. Table points at that file
// unopened, and OpenOn opens it.
class LocateSearch : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        SearchTest::MakePeople(Folder + "people.sqlite");
        Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(Folder + "people.sqlite");
        Table->SetTableName("people");
    }
    // Reopens the table on the given index, where an empty name means no index, and then walks
    // from the first record to the one with the given Id. Every case therefore starts from a known
    // record.
    void OpenOn(const std::string& IndexName, int Id)
    {
        // Closing first means each case opens with its own index name, whatever the previous case
        // used.
        Table->Close();
        Table->SetIndexName(IndexName);
        Table->Open();
        Table->First();
        while (!Table->Eof() && Table->FieldByName("Id")->AsInteger() != Id)
            Table->Next();
        // Stops the case when no record has the Id, rather than searching from the end of the
        // table.
        ASSERT_FALSE(Table->Eof());
    }
    int Id() { return Table->FieldByName("Id")->AsInteger(); }

    std::unique_ptr<TTable> Table;
};

// One search case: where the table starts, the LocateFieldValue arguments, and the expected
// result. An EndId of 0 skips the check on where the table stands.
struct TLocateCase {
    const char* What;
    const char* IndexName;
    int StartId;
    bool FromFirst;
    const char* Field;
    TwwLocateMatchType Match;
    bool CaseSensitive;
    std::string Text;
    bool Found;
    int EndId; // where the table stands afterwards
};

// Formats through DateToStr, so the search text uses the same date format the search reads back.
std::string DateText(int Year, int Month, int Day)
{
    return DateToStr(EncodeDate(Year, Month, Day));
}

TEST_F(LocateSearch, FindsWhatTheMatchTypeAsksForOrStaysWhereItWas)
{
    // Each row asserts one behaviour. "exact without case" starts at Id 4, searches from the first
    // record and ends on Id 3, while the case-sensitive miss stays on Id 4. "3.5000" matches an
    // Amount read as 3.5, but "3.5x" finds nothing. The Stamp row matches on the date alone. In
    // the ByName rows, "S" from Id 4 reaches Id 3, and from Id 3 it finds nothing further.
    const std::vector<TLocateCase> Cases = {
        {"exact without case", "", 4, true, "Name", mtExactMatch, false, "SMITH", true, 3},
        {"exact with case misses", "", 4, true, "Name", mtExactMatch, true, "smith", false, 4},
        {"start", "", 6, true, "Name", mtPartialMatchStart, false, "sa", true, 4},
        {"anywhere", "", 6, true, "Name", mtPartialMatchAny, false, "AK", true, 2},
        {"beyond ASCII without case", "", 1, true, "Name", mtPartialMatchStart, false, "ZOË", true,
         5},
        {"the first record itself", "", 4, true, "Name", mtExactMatch, false, "adams", true, 1},
        {"next from the current one", "", 1, false, "City", mtExactMatch, false, "oslo", true, 3},
        {"next finds nothing more", "", 6, false, "City", mtExactMatch, false, "Oslo", false, 6},
        {"numbers as numbers", "", 6, true, "Amount", mtExactMatch, false, "3.5000", true, 1},
        {"the next equal number", "", 1, false, "Amount", mtExactMatch, false, "3.5", true, 2},
        {"a text that is no number", "", 3, true, "Amount", mtExactMatch, false, "3.5x", false, 3},
        {"Booleans read as False", "", 1, true, "Active", mtExactMatch, false, "false", true, 2},
        {"a date", "", 1, true, "Born", mtExactMatch, false, DateText(1980, 12, 31), true, 4},
        {"date-times by their date", "", 1, false, "Stamp", mtExactMatch, false,
         DateText(2001, 2, 3), true, 2},
        {"memo anywhere", "", 6, true, "Notes", mtPartialMatchAny, false, "NOTE", true, 1},
        {"memo next", "", 1, false, "Notes", mtPartialMatchAny, false, "note", true, 2},
        {"memo beyond ASCII", "", 1, true, "Notes", mtPartialMatchStart, false, "über", true, 5},
        {"whole numbers", "", 1, true, "Id", mtExactMatch, false, "5", true, 5},
        // The index answers when the field leads it.
        {"index exact", "ByName", 1, true, "Name", mtExactMatch, false, "SALTER", true, 4},
        {"index exact missing", "ByName", 1, true, "Name", mtExactMatch, false, "Sam", false, 0},
        {"index start", "ByName", 2, true, "Name", mtPartialMatchStart, false, "s", true, 4},
        {"index start, next, before the current value", "ByName", 3, false, "Name",
         mtPartialMatchStart, false, "Sa", false, 3},
        {"index start, next, from a match", "ByName", 4, false, "Name", mtPartialMatchStart, false,
         "S", true, 3},
        {"index start, next, the ordered scan stops", "ByName", 3, false, "Name",
         mtPartialMatchStart, false, "S", false, 3},
        {"index of another case: scan", "ByNameCase", 1, true, "Name", mtPartialMatchStart, false,
         "BA", true, 2},
    };
    for (const TLocateCase& Case : Cases) {
        // Labels every failure with the case's What, because all the cases run in one test.
        SCOPED_TRACE(Case.What);
        OpenOn(Case.IndexName, Case.StartId);
        // The fourth argument is false, so these cases never use the Locate method.
        // TheLocateMethodTakesTheTextAsGiven covers the true case.
        EXPECT_EQ(LocateFieldValue(Case.FromFirst, Table.get(), Case.Field, false,
                                   Case.CaseSensitive, Case.Match, Case.Text),
                  Case.Found);
        if (Case.EndId != 0) {
            EXPECT_EQ(Id(), Case.EndId);
        }
    }
}

// An unknown field name brings up one warning dialog, which the script answers with OK. The search
// then returns false and leaves the table on Id 2.
TEST_F(LocateSearch, AMissingFieldIsReportedAndFindsNothing)
{
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    OpenOn("", 2);
    EXPECT_FALSE(LocateFieldValue(true, Table.get(), "Nope", false, false, mtExactMatch, "x"));
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Field Nope not found.");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    EXPECT_EQ(Id(), 2);
}

// With the Locate method chosen, a start match finds Id 3. An anywhere match is still found, on Id
// 4, which the scan reaches.
TEST_F(LocateSearch, TheLocateMethodTakesTheTextAsGiven)
{
    OpenOn("", 6);
    EXPECT_TRUE(
        LocateFieldValue(true, Table.get(), "Name", true, false, mtPartialMatchStart, "sm"));
    EXPECT_EQ(Id(), 3);
    // Anywhere is never asked of Locate: the scan finds it.
    EXPECT_TRUE(LocateFieldValue(true, Table.get(), "Name", true, false, mtPartialMatchAny, "lt"));
    EXPECT_EQ(Id(), 4);
}

// A pending edit is posted before the search, so the table is back in dsBrowse. The search finds
// the new city case-insensitively on the same record.
TEST_F(LocateSearch, AnEditIsPostedBeforeTheSearch)
{
    OpenOn("", 1);
    Table->Edit();
    Table->FieldByName("City")->SetAsString("Tromsø");
    EXPECT_TRUE(LocateFieldValue(true, Table.get(), "City", false, false, mtExactMatch, "TROMSØ"));
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Id(), 1);
}

// When the current record already matches, the table stays on it. A case-sensitive "SMITH" fails
// and also stays on Id 3. A start match on "Bak" moves the table to Id 2.
TEST_F(LocateSearch, MatchOrLocateStaysOnAMatchingRecordAndSearchesOtherwise)
{
    OpenOn("", 3);
    EXPECT_TRUE(MatchOrLocateFieldValue(Table.get(), "SMITH", "Name", mtExactMatch, false));
    EXPECT_EQ(Id(), 3);
    EXPECT_FALSE(MatchOrLocateFieldValue(Table.get(), "SMITH", "Name", mtExactMatch, true));
    EXPECT_EQ(Id(), 3);
    EXPECT_TRUE(MatchOrLocateFieldValue(Table.get(), "Bak", "Name", mtPartialMatchStart, false));
    EXPECT_EQ(Id(), 2);
}

// The values are longer than 255 characters. "needle" sits after 300 leading characters and is
// still found. A 600-character exact match succeeds, while a 255-character run of 'b' does not
// match a 600-character value, so no truncated prefix counts as equal.
TEST_F(LocateSearch, LongValuesAreComparedWhole)
{
    {
        TDBFile File;
        File.Open(Folder + "people.sqlite");
        File.Execute("CREATE TABLE longs (Id INTEGER PRIMARY KEY, Body VARCHAR(1000))");
        File.Execute("INSERT INTO longs VALUES (1, '" + std::string(300, 'a') + "'), (2, '" +
                     std::string(300, 'a') + "needle'), (3, '" + std::string(600, 'b') + "')");
    }
    TTable Longs(nullptr);
    Longs.SetDatabaseName(Folder + "people.sqlite");
    Longs.SetTableName("longs");
    Longs.Open();
    EXPECT_TRUE(LocateFieldValue(true, &Longs, "Body", false, false, mtPartialMatchAny, "NEEDLE"));
    EXPECT_EQ(Longs.FieldByName("Id")->AsInteger(), 2);
    EXPECT_TRUE(
        LocateFieldValue(true, &Longs, "Body", false, true, mtExactMatch, std::string(600, 'b')));
    EXPECT_EQ(Longs.FieldByName("Id")->AsInteger(), 3);
    EXPECT_FALSE(
        LocateFieldValue(true, &Longs, "Body", false, true, mtExactMatch, std::string(255, 'b')));
}

// Anywhere without case, the first letter of the text in every form that folds to it: each
// case, and the characters beyond ASCII that fold to I and S; or a character no letter.
TEST_F(LocateSearch, AnywhereWithoutCaseFindsEveryFoldOfTheFirstCharacter)
{
    {
        // Puts the first letters of the search texts in several folded forms into one table, among
        // them a dotless i and a long s, plus rows that start with '*' and '[', which are no
        // letters.
        TDBFile File;
        File.Open(Folder + "people.sqlite");
        File.Execute("CREATE TABLE words (Id INTEGER PRIMARY KEY, Word VARCHAR(40))");
        File.Execute("INSERT INTO words VALUES (1, 'plain'), (2, 'a Kiwi'), (3, 'a kıwu'), "
                     "(4, 'the moſt'), (5, 'the MOST'), (6, 'x*star'), (7, 'a [set]')");
    }
    TTable Words(nullptr);
    Words.SetDatabaseName(Folder + "people.sqlite");
    Words.SetTableName("words");
    Words.Open();
    // Traced cases: "IWU" finds Id 3 through its dotless i. "sT" without case stops at Id 4 before
    // the uppercase Id 5, but "ST" with case goes on to Id 5. "[set" finds Id 7, but "[SET" with
    // case finds nothing. "kiwi" with case misses "Kiwi".
    const struct {
        const char* Text;
        bool CaseSensitive;
        int Id; // 0: none
    } Cases[] = {{"KIWI", false, 2}, {"kiw", false, 2}, {"IWU", false, 3}, {"ıwu", false, 3},
                 {"sT", false, 4},   {"ST", true, 5},   {"*st", false, 6}, {"[set", false, 7},
                 {"[SET", true, 0},  {"iwi", true, 2},  {"Kiwi", true, 2}, {"kiwi", true, 0}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        Words.First();
        EXPECT_EQ(LocateFieldValue(true, &Words, "Word", false, Case.CaseSensitive,
                                   mtPartialMatchAny, Case.Text),
                  Case.Id != 0);
        if (Case.Id != 0) {
            EXPECT_EQ(Words.FieldByName("Id")->AsInteger(), Case.Id);
        }
    }
}

} // namespace
