// The routines of local filtering: the SQL tokenizer, joined lines, Escape polling that leaves
// other keys queued, and a memo's first bytes under the engine's codes.
#include "dataaware/base/wwfilterhelpers.h"

#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wwcommon;

namespace {

// Reading stops on an empty token or when Position does not move, so a reader that makes no
// progress cannot loop forever. Position is shared by reference, and callers check where it ends.
std::vector<std::string> Tokens(const std::string& Text, int& Position)
{
    std::vector<std::string> Result;
    for (;;) {
        std::string Token;
        const int Before = Position;
        ReadSQLToken(Text, Position, Token);
        if (Token.empty() || Position == Before)
            break;
        Result.push_back(Token);
    }
    return Result;
}

// Positions are 1-based, and the end is just past the last character consumed: "a=b" ends at 4.
// ">=" comes back as two tokens, and a doubled quote splits into two quoted tokens. For "Name =
// 'open" the position stops at the quote, 8.
TEST(SQLTokens, ReadRunsQuotedStringsAndSingleCharacters)
{
    struct TCase {
        std::string Text;
        std::vector<std::string> Tokens;
        int End;
    };
    const std::vector<TCase> Cases = {
        {"a=b", {"a", "=", "b"}, 4},
        {"SELECT * FROM T1", {"SELECT", "*", "FROM", "T1"}, 17},
        {"  \tX.Y_1$ >= 'it''s'", {"X.Y_1$", ">", "=", "'it'", "'s'"}, 21},
        {"\"Field Name\"=3", {"\"Field Name\"", "=", "3"}, 15},
        {"Name = 'open", {"N", "a", "m", "e", "="}, 8}, // small letters alone; stops at the quote
        {"", {}, 1},
        {"   ", {}, 4},
    };
    for (const TCase& Case : Cases) {
        int Position = 1;
        EXPECT_EQ(Tokens(Case.Text, Position), Case.Tokens) << Case.Text;
        EXPECT_EQ(Position, Case.End) << Case.Text;
    }
}

// A position of 0, a negative one, or one past the four characters clears the token and leaves the
// position unchanged.
TEST(SQLTokens, APositionOutsideTheTextReadsNothing)
{
    for (int Start : {0, -3, 5}) {
        int Position = Start;
        std::string Token = "stale";
        ReadSQLToken("abcd", Position, Token);
        EXPECT_EQ(Token, "");
        EXPECT_EQ(Position, Start);
    }
}

// With blanks, every line, the empty last one too, is followed by a blank; otherwise each is
// followed by CR LF. An empty list joins to "". The "--" text is kept as it stands.
TEST(JoinedLines, JoinByBlanksOrLineBreaksWithNothingAfterTheLast)
{
    TStringList Lines;
    EXPECT_EQ(JoinLinesToCString(&Lines, true), "");
    Lines.Add("select *");
    Lines.Add("from t -- all");
    Lines.Add("");
    EXPECT_EQ(JoinLinesToCString(&Lines, true), "select * from t -- all ");
    EXPECT_EQ(JoinLinesToCString(&Lines, false), "select *\r\nfrom t -- all\r\n");
}

class FilterTable : public TestSupport::TempFolderTest {
protected:
    // Messages posted while opening are drained, so later counts see only what the test posts.
    void SetUp() override
    {
        SearchTest::MakePeople(Folder + "people.sqlite");
        Table = std::make_unique<TwwTable>(nullptr);
        Table->SetDatabaseName(Folder + "people.sqlite");
        Table->SetTableName("people");
        Table->Open();
        while (PendingMessageCount() > 0) {
            TMsg Msg;
            PeekMessage(Msg, 0, 0, 0, PM_REMOVE);
        }
    }
    // Walks from the first row to the one with the given Id, then syncs the engine cursor so that
    // its current record is that row.
    const TCursorRecord& RecordOf(int Id)
    {
        Table->First();
        while (Table->FieldByName("Id")->AsInteger() != Id)
            Table->Next();
        Table->UpdateCursorPos();
        return *Table->Handle()->Current();
    }

    std::unique_ptr<TwwTable> Table;
};

TEST_F(FilterTable, EscapeSwitchesTheFilterOffAndOtherKeysStayQueued)
{
    // A queued 'A' key-down is no Escape: the check returns false, the message stays queued and
    // the filter stays enabled.
    Table->SetOnFilterOptions(TwwOnFilterOptions{ofoEnabled, ofoCancelOnEscape});
    PostMessage(0, WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(CheckEscapeDuringFilter(Table.get()));
    EXPECT_EQ(PendingMessageCount(), 1);
    EXPECT_TRUE(ReadFilterOptions(Table.get()).Contains(ofoEnabled));

    TMsg Msg;
    ASSERT_TRUE(PeekMessage(Msg, 0, 0, 0, PM_REMOVE));
    PostMessage(0, WM_KEYDOWN, 27, 0);
    PostMessage(0, WM_CHAR, 27, 0);
    // The Escape key-down is taken from the queue and switches ofoEnabled off, while
    // ofoCancelOnEscape remains set.
    EXPECT_TRUE(CheckEscapeDuringFilter(Table.get()));
    EXPECT_FALSE(ReadFilterOptions(Table.get()).Contains(ofoEnabled));
    EXPECT_TRUE(ReadFilterOptions(Table.get()).Contains(ofoCancelOnEscape));
    // The Escape's character is no key-down: it stays.
    EXPECT_FALSE(CheckEscapeDuringFilter(Table.get()));
    EXPECT_EQ(PendingMessageCount(), 1);
}

TEST_F(FilterTable, AnEscapeWithNothingToSwitchStillEndsThePass)
{
    // A plain table has no filter options to switch, yet an Escape still ends the pass and is
    // removed from the queue.
    TTable Plain(nullptr);
    PostMessage(0, WM_KEYDOWN, 27, 0);
    EXPECT_TRUE(CheckEscapeDuringFilter(&Plain));
    EXPECT_EQ(PendingMessageCount(), 0);
    EXPECT_FALSE(CheckEscapeDuringFilter(&Plain));
}

TEST_F(FilterTable, AMemosFirstBytesUpToTheLimitAndTheLibrarysSize)
{
    TField* Notes = Table->FieldByName("Notes");
    std::string ReadBack;
    // A limit of 100 reads all 11 bytes of record 2's memo, 6 cuts it to "Second", and 0 reads
    // nothing.
    EXPECT_EQ(ReadBlobForFilter(Table.get(), RecordOf(2), ReadBack, 100, Notes), 11u);
    EXPECT_EQ(ReadBack, "Second NOTE");
    EXPECT_EQ(ReadBlobForFilter(Table.get(), RecordOf(2), ReadBack, 6, Notes), 6u);
    EXPECT_EQ(ReadBack, "Second");
    EXPECT_EQ(ReadBlobForFilter(Table.get(), RecordOf(2), ReadBack, 0, Notes), 0u);
    EXPECT_EQ(ReadBack, "");

    // The library's memo size caps the read even when the limit is larger, and it is restored so
    // later tests see the old value.
    const int Size = DefaultIntl()->FilterMemoSize();
    DefaultIntl()->SetFilterMemoSize(3);
    EXPECT_EQ(ReadBlobForFilter(Table.get(), RecordOf(5), ReadBack, 100, Notes), 3u);
    EXPECT_EQ(ReadBack, "ÜB"); // the two bytes of Ü and a B: bytes, not characters
    DefaultIntl()->SetFilterMemoSize(Size);
}

TEST_F(FilterTable, AnEmptyMemoReadsNothingAndOtherCodesRaise)
{
    TField* Notes = Table->FieldByName("Notes");
    std::string ReadBack = "stale";
    // An empty memo returns 0 and clears the stale text.
    EXPECT_EQ(ReadBlobForFilter(Table.get(), RecordOf(3), ReadBack, 100, Notes), 0u);
    EXPECT_EQ(ReadBack, "");

    // The injected engine code surfaces as an EDBEngineError that carries it. A non-memo field
    // such as Name raises the same type.
    dbInjectResult(DBIERR_INVALIDHNDL);
    try {
        ReadBlobForFilter(Table.get(), RecordOf(1), ReadBack, 100, Notes);
        ADD_FAILURE() << "no error";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_INVALIDHNDL);
    }
    EXPECT_THROW(
        ReadBlobForFilter(Table.get(), RecordOf(1), ReadBack, 100, Table->FieldByName("Name")),
        EDBEngineError);
}

} // namespace
