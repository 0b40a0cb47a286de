// Tests of the rule engine: each grid's operators, the white list, sizes, the non-English and
// known-spammer rules, the white-list-only switch, verdicts and hit counters after the two
// judgings of a listing, and the reasons lines.
#include "app/textrules.h"
#include "platform/rtl/strings.h"
#include "tests/app/rulestest.h"

#include <cstdint>
#include <limits>
#include <utility>

using RulesTest::Message;
using RulesTest::RulesFixture;

namespace {

// One row of the subject table. Every row is added as a deleting rule, so a hit is expected to
// give verdict 0 with a count of "1", and a miss is expected to give verdict -1 with "0".
struct TSubjectCase {
    const char* Op;
    const char* Match;
    bool Case;
    const char* Subject;
    bool Hit;
};

} // namespace

// Adds nothing to RulesFixture and only gives the tests below their suite name. Every test works
// through the fixture's helpers and its Opts and Main objects.
class RuleEngine : public RulesFixture {};

TEST_F(RuleEngine, SubjectOperatorsDecideVerdictAndCountHits)
{
    // Edge cases the table pins down. An empty match text never satisfies Contains but always
    // satisfies Starts with and Ends with. A whole-word match text that holds a space never hits.
    // An empty subject is not UPPERCASE, and three spaces alone do not count for the spaces rule.
    // An operator name the engine does not know never matches.
    const TSubjectCase Cases[] = {
        {"Contains", "cheap", false, "Buy CHEAP pills", true},
        {"Contains", "cheap", true, "Buy CHEAP pills", false},
        {"Contains", "", false, "anything", false},
        {"Contains (whole word)", "free", false, "Get it FREE!", true},
        {"Contains (whole word)", "free", false, "Your freedom", false},
        {"Contains (whole word)", "free offer", false, "free offer today", false},
        {"Contains (whole word)", "FREE", true, "free gift", false},
        {"Equals", "hello", false, "HELLO", true},
        {"Equals", "hello", false, "hello there", false},
        {"Ends with", "!!!", false, "Act now!!!", true},
        {"Ends with", "long pattern", false, "short", false},
        {"Ends with", "", false, "x", true},
        {"Starts with", "ADV", true, "ADV: offer", true},
        {"Starts with", "ADV", true, "adv: offer", false},
        {"Starts with", "", false, "whatever", true},
        {"Is blank", "", false, "", true},
        {"Is blank", "", false, "a", false},
        {"Is UPPERCASE", "", false, "WIN 100$ NOW", true},
        {"Is UPPERCASE", "", false, "Win", false},
        {"Is UPPERCASE", "", false, "", false},
        {"Contains >= 3 spaces", "", false, "a   b", true},
        {"Contains >= 3 spaces", "", false, "a  b", false},
        {"Contains >= 3 spaces", "", false, "   ", false},
        {"Unknown operator", "x", false, "x", false},
    };
    // Each case starts with an empty subject grid, listing and stored info, so no row, verdict or
    // count is left over from the case before.
    for (const TSubjectCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Op) + " / " + C.Match + " / " + C.Subject);
        Clear(Opts->gridSubject);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        // Subject adds a row and returns its index, which the hit check reads back. The last
        // argument true makes the row a deleting one.
        const int Row = Subject(C.Op, C.Match, C.Case, true);
        List(Message("a@b.test", C.Subject));
        JudgeListing();
        // Verdict 0 is a delete and -1 is no verdict.
        EXPECT_EQ(Verdict(0), C.Hit ? 0 : -1);
        // A message marked for deletion skips the rules at the second judging.
        EXPECT_EQ(Hits(Opts->gridSubject, Row), C.Hit ? "1" : "0");
    }
}

TEST_F(RuleEngine, QuestionRowThenDeletingRowBothCountAndTheVerdictIsDelete)
{
    // Trace of the counts. For "free offer", the question row hits, then the deleting "free" row
    // hits and marks the message. For "an offer", the question row hits, "free" misses, and the
    // deleting "o" row hits. That gives 2, 1 and 1.
    const int Question = Subject("Contains", "offer", false, false);
    const int Deleting = Subject("Contains", "free", false, true);
    const int After = Subject("Contains", "o", false, true);
    List(Message("a@b.test", "free offer"));
    List(Message("a@b.test", "an offer"));
    JudgeListing();
    EXPECT_EQ(Verdict(0), 0);
    EXPECT_EQ(Verdict(1), 0); // the third row deletes it
    // Once per message: both end marked, so the second judging runs no rule on them. A
    // deleting match ends the scan: the first message never reaches the third row.
    EXPECT_EQ(Hits(Opts->gridSubject, Question), "2");
    EXPECT_EQ(Hits(Opts->gridSubject, Deleting), "1");
    EXPECT_EQ(Hits(Opts->gridSubject, After), "1");
}

TEST_F(RuleEngine, QuestionOnlyMatchGivesQuestionAndAnEmptyOperatorEndsTheScan)
{
    TAdvStringGrid* Grid = Opts->gridSubject;
    // Four rows: row 0 is never written, and rows 1 to 3 take the rules below.
    Grid->SetRowCount(4);
    // Columns 1 to 5 hold the operator, match text, case flag, delete flag and hit count. Writing
    // the cells directly lets row 2 have an empty operator.
    const std::vector<std::vector<std::string>> Rows{{"Contains", "offer", "No", "No", "0"},
                                                     {"", "offer", "No", "Yes", "0"},
                                                     {"Contains", "offer", "No", "Yes", "0"}};
    for (int R = 0; R < 3; ++R)
        for (int C = 0; C < 5; ++C)
            Grid->SetCells(C + 1, R + 1, Rows[R][C]);
    List(Message("a@b.test", "offer"));
    JudgeListing();
    // Row 1 is a question hit at both judgings, so the verdict is 1 and the count is "2". The scan
    // stops at row 2, so the deleting row 3 is never reached and keeps "0".
    EXPECT_EQ(Verdict(0), 1);
    EXPECT_EQ(Grid->Cells(5, 1), "2");
    EXPECT_EQ(Grid->Cells(5, 3), "0");
}

namespace {

// One sender case. Target picks the part of the From line that the row tests: the address, the
// domain or the display name.
struct TSenderCase {
    const char* Target;
    const char* Op;
    const char* Match;
    const char* From;
    bool Hit;
};

} // namespace

TEST_F(RuleEngine, SenderOperatorsOnAddressDomainAndRealName)
{
    // The table fixes several points. "All numeric" accepts the local part 123_45 but not 123a.
    // "50% numeric" hits at two digits of four (ab12) but not at one of four (abc1). Domain name
    // Equals also hits subdomains: mail.b.test for b.test, and shop.co.uk for co.uk. A From with
    // no display name has a blank real name. An unknown target never hits.
    const TSenderCase Cases[] = {
        {"E-mail address", "Contains", "SPAM", "\"Joe\" <x.spam@b.test>", true},
        {"E-mail address", "Equals", "x@b.test", "X@B.TEST", true},
        {"E-mail address", "Starts with", "x@", "x@b.test", true},
        {"E-mail address", "Ends with", ".ru", "x@b.test", false},
        {"E-mail address", "Contains (whole word)", "b", "x@b.test", true},
        {"E-mail address", "Is blank", "", "", true},
        {"E-mail address", "All numeric", "", "123_45@b.test", true},
        {"E-mail address", "All numeric", "", "123a@b.test", false},
        {"E-mail address", "50% numeric", "", "ab12@b.test", true},
        {"E-mail address", "50% numeric", "", "abc1@b.test", false},
        {"E-mail address", "First char numeric", "", "9x@b.test", true},
        {"E-mail address", "First char numeric", "", "x9@b.test", false},
        {"E-mail address", "Is UPPERCASE", "", "JOE@example.test", true},
        {"Domain name", "Equals", "b.test", "x@b.test", true},
        {"Domain name", "Equals", "b.test", "x@mail.b.test", true},
        {"Domain name", "Equals", "b.test", "x@c.test", false},
        {"Domain name", "Equals", "co.uk", "x@shop.co.uk", true},
        {"Real name", "Is UPPERCASE", "", "\"JOE BLOGGS\" <j@b.test>", true},
        {"Real name", "Is UPPERCASE", "", "\"Joe Bloggs\" <j@b.test>", false},
        {"Real name", "Contains", "bloggs", "\"Joe Bloggs\" <j@b.test>", true},
        {"Real name", "Is blank", "", "j@b.test", true},
        {"Nobody", "Contains", "j", "j@b.test", false},
    };
    for (const TSenderCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Target) + " / " + C.Op + " / " + C.Match + " / " + C.From);
        Clear(Opts->gridFrom);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        // false makes this a question row. A hit therefore leaves the message unmarked, and the
        // row is counted again at the second judging, which gives "2".
        const int Row = Sender(C.Target, C.Op, C.Match, false);
        List(Message(C.From, "hi"));
        JudgeListing();
        EXPECT_EQ(Verdict(0), C.Hit ? 1 : -1);
        EXPECT_EQ(Hits(Opts->gridFrom, Row), C.Hit ? "2" : "0");
    }
}

namespace {

// One header case. More is passed to Message as extra header lines, and Verdict is what the single
// message should get.
struct THeaderCase {
    const char* Op;
    const char* Match;
    bool Case;
    bool Delete;
    std::vector<std::string> More;
    const char* Hits; // after two judgings
    int Verdict;
};

} // namespace

TEST_F(RuleEngine, HeaderOperatorsTestEveryWholeLine)
{
    const THeaderCase Cases[] = {
        // Two lines match: a question row counts both, a deleting row stops at the first.
        {"Contains", "X-Spam", false, false, {"X-Spam-Flag: YES", "x-spam-level: ***"}, "4", 1},
        {"Contains", "X-Spam", false, true, {"X-Spam-Flag: YES", "x-spam-level: ***"}, "1", 0},
        {"Contains", "X-Spam", true, false, {"x-spam-level: ***"}, "0", -1},
        {"Starts with", "received: from", false, false, {"Received: from evil"}, "2", 1},
        {"Equals", "X-Mailer: Bulk", false, false, {"x-mailer: bulk"}, "2", 1},
        {"Ends with", "+0000", false, false, {}, "2", 1},
        {"Contains (whole word)", "evil", false, false, {"Received: from evil.test"}, "2", 1},
        {"Sender", "does not match Reply-to", false, true, {"Reply-To: other@c.test"}, "1", 0},
        {"Sender", "does not match Reply-to", false, true, {"Reply-To: Joe <A@B.TEST>"}, "0", -1},
        {"Sender", "does not match Reply-to", false, true, {}, "0", -1},
        {"Sender", "equals To field", false, false, {}, "0", -1},
    };
    for (const THeaderCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Op) + " / " + C.Match);
        Clear(Opts->gridHeader);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        const int Row = Header(C.Op, C.Match, C.Case, C.Delete);
        // Equals and Starts with are tested against the whole line, name and colon included, and
        // ignore case when the case flag is false.
        List(Message("a@b.test", "hi", C.More));
        JudgeListing();
        EXPECT_EQ(Verdict(0), C.Verdict);
        EXPECT_EQ(Hits(Opts->gridHeader, Row), C.Hits);
    }
}

TEST_F(RuleEngine, SenderEqualsToFieldWhenOneAddressHoldsTheOther)
{
    const int Row = Header("Sender", "equals To field", false, true);
    List({"From: Me <ME@home.test>", "To: me@home.test", "Subject: hi"});
    List({"From: you@else.test", "To: me@home.test", "Subject: hi"});
    JudgeListing();
    EXPECT_EQ(Verdict(0), 0);
    EXPECT_EQ(Verdict(1), -1);
    // The row deletes, so its single hit is counted once.
    EXPECT_EQ(Hits(Opts->gridHeader, Row), "1");
}

namespace {

// One white-list case. The subject grid holds a row that deletes every message containing "e", so
// verdict 3 means the white list won and 0 means it missed.
struct TWhiteCase {
    const char* Target;
    const char* Op;
    const char* Match;
    bool Case;
    std::vector<std::string> Header;
    int Verdict;
};

} // namespace

TEST_F(RuleEngine, WhiteListTargetsWinOverEveryRule)
{
    // Five header lines passed to List as they are. Each white-list target reads one of them.
    const std::vector<std::string> Base{"From: Friend <friend@pal.test>", "To: me@home.test",
                                        "CC: club@list.test", "Subject: Meeting notes",
                                        "Reply-To: desk@pal.test"};
    const TWhiteCase Cases[] = {
        {"Domain name", "Equals", "PAL.test", false, Base, 3},
        {"E-mail address", "Equals", "friend@pal", false, Base, 3},
        {"E-mail address", "Equals", "enemy@pal.test", false, Base, 0},
        {"Real name", "Equals", "FRIEND", false, Base, 3},
        {"Subject", "Starts with", "Meeting", true, Base, 3},
        {"Subject", "Starts with", "meeting", true, Base, 0},
        {"Subject:", "Contains", "notes", false, Base, 3},
        {"CC:", "Equals", "club@list.test", false, Base, 3},
        {"Reply-To", "Ends with", "@pal.test", false, Base, 3},
        {"Any Header", "Contains (whole word)", "list", false, Base, 3},
        {"Any Header", "Equals", "to: me@home.test", false, Base, 3},
        {"Any Header", "Equals", "me@home.test", false, Base, 0},
        {"X-Absent:", "Contains", "x", false, Base, 0},
    };
    for (const TWhiteCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Target) + " / " + C.Op + " / " + C.Match);
        Clear(Opts->gridExcept);
        Clear(Opts->gridSubject);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        Subject("Contains", "e", false, true); // would delete everything
        const int Row = White(C.Target, C.Op, C.Match, C.Case);
        List(C.Header);
        JudgeListing();
        EXPECT_EQ(Verdict(0), C.Verdict);
        // A white-listed message is not marked for deletion, so its white row is counted at both
        // judgings. On a miss the row stays "0".
        EXPECT_EQ(Hits(Opts->gridExcept, Row), C.Verdict == 3 ? "2" : "0");
    }
}

// Columns 0, 1, 2, 4 and 6 hold the target, operator, match text, hit count and image cell. Image
// text "7" gives verdict 7, while empty text and "picture" leave the usual 3.
TEST_F(RuleEngine, WhiteListImageCellAndEmptyTargets)
{
    // An empty target is skipped, not the end of the list.
    AddRow(Opts->gridExcept, {"", "Contains", "x", "No", "0", "", ""}, 0);
    // Row 1 holds the empty target, and the loop fills rows 2 to 5, so six rows are needed.
    Opts->gridExcept->SetRowCount(6);
    const struct {
        int Row;
        const char* From;
        const char* Image;
        int Verdict;
    } Rows[] = {{2, "a@one.test", "7", 7},
                {3, "a@two.test", "", 3},
                {4, "a@three.test", "picture", 3},
                // A number that is no white-list picture never turns into another verdict.
                {5, "a@four.test", "0", 3}};
    for (const auto& R : Rows) {
        Opts->gridExcept->SetCells(0, R.Row, "E-mail address");
        Opts->gridExcept->SetCells(1, R.Row, "Equals");
        Opts->gridExcept->SetCells(2, R.Row, R.From);
        Opts->gridExcept->SetCells(4, R.Row, "0");
        Opts->gridExcept->SetCells(6, R.Row, R.Image);
        List(Message(R.From, "hi"));
    }
    JudgeListing();
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(Verdict(I), Rows[I].Verdict) << Rows[I].From;
}

TEST_F(RuleEngine, OnlyWhiteListedSendersWhenTheSwitchIsOn)
{
    // With cbWhite on, a sender who is not on the white list is deleted even though no other rule
    // exists.
    Opts->cbWhite->SetChecked(true);
    White("Domain name", "Equals", "pal.test", false);
    List(Message("x@pal.test", "hi"));
    List(Message("x@stranger.test", "hi"));
    JudgeListing();
    EXPECT_EQ(Verdict(0), 3);
    EXPECT_EQ(Verdict(1), 0);
    // The reason line must match exactly, trailing space included.
    EXPECT_EQ(Reasons(1),
              std::vector<std::string>{"Delete   :  Sender not on \"white list (exceptions)\" "});
}

// The limits are strict. With a smaller limit of 100, 99 hits and 100 does not. With a larger
// limit of 20000, 20001 hits and 20000 does not. The radio buttons choose between delete (0) and
// question (1).
TEST_F(RuleEngine, SizeLimitsSmallerFirst)
{
    const struct {
        bool Smaller, SmallerDeletes, Larger, LargerDeletes;
        int Size;
        int Verdict;
    } Cases[] = {
        {true, true, false, false, 99, 0},
        {true, false, false, false, 99, 1},
        {true, true, false, false, 100, -1},
        {false, false, true, true, 20001, 0},
        {false, false, true, false, 20001, 1},
        {false, false, true, true, 20000, -1},
        // Both limits configured: only the smaller rule is considered for a small message.
        {true, false, true, true, 50, 1},
    };
    // The limits are set once. Only the check boxes and radio buttons change from case to case.
    Opts->nSmaller->SetIntegerValue(100);
    Opts->nLarger->SetIntegerValue(20000);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Size);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        Opts->cbSmaller->SetChecked(C.Smaller);
        Opts->rbSmallerCheck->SetChecked(C.SmallerDeletes);
        Opts->rbSmallerQuestion->SetChecked(!C.SmallerDeletes);
        Opts->cbLarger->SetChecked(C.Larger);
        Opts->rbLargerCheck->SetChecked(C.LargerDeletes);
        Opts->rbLargerQuestion->SetChecked(!C.LargerDeletes);
        // List's second argument is the size that the listing shows for the message.
        List(Message("a@b.test", "hi"), C.Size);
        JudgeListing();
        EXPECT_EQ(Verdict(0), C.Verdict);
    }
    // A size text that is not a number skips the rule.
    Main->ListView1->Items()->Clear();
    Main->msRemotePOP1->RemoteInfo()->Clear();
    Opts->cbSmaller->SetChecked(true);
    // List returns the listed item, and sub-item 2 is its size text, here replaced with "ten". The
    // smaller rule stays on, with limit 100 and the question choice left by the last case.
    List(Message("a@b.test", "hi"), 10)->SubItems()->SetStrings(2, "ten");
    JudgeListing();
    EXPECT_EQ(Verdict(0), -1);
}

// cbAscii with rbAsciiCheck makes a non-English hit delete the message (0). AsciiRange chooses how
// large a share of non-English characters is needed.
TEST_F(RuleEngine, NonEnglishRangesAndTheCounterAtEveryJudging)
{
    // Subjects of 6 bytes with 1, 2, 3 and 4 bytes from 128 up: 16%, 33%, 50%, 66%.
    const std::string Subjects[] = {"abcde\xe9", "abcd\xe9\xe9", "abc\xe9\xe9\xe9",
                                    "ab\xe9\xe9\xe9\xe9", "abcdef"};
    // Rows are ranges 0 to 3 and columns are the five subjects. Range 0 hits from 16%, range 1
    // from 33%, range 2 from 50% and range 3 only at 66%. The plain subject never hits.
    const bool Expected[4][5] = {{true, true, true, true, false},
                                 {false, true, true, true, false},
                                 {false, false, true, true, false},
                                 {false, false, false, true, false}};
    Opts->cbAscii->SetChecked(true);
    Opts->rbAsciiCheck->SetChecked(true);
    for (int Range = 0; Range <= 3; ++Range) {
        Opts->AsciiRange = Range;
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        // The caption is reset for each range, so afterwards it shows only that range's count.
        Opts->edAscii->SetCaption("0");
        int Count = 0;
        for (const std::string& S : Subjects)
            List(Message("a@b.test", S));
        JudgeListing();
        for (int I = 0; I < 5; ++I) {
            EXPECT_EQ(Verdict(I), Expected[Range][I] ? 0 : -1) << Range << " " << I;
            Count += Expected[Range][I] ? 1 : 0; // marked at the first judging
        }
        EXPECT_EQ(Opts->edAscii->Caption(), std::to_string(Count)) << Range;
    }
    // The display name is tested, cut before its first parenthesis, when the subject passes.
    Opts->AsciiRange = 0;
    Main->ListView1->Items()->Clear();
    Main->msRemotePOP1->RemoteInfo()->Clear();
    // "\xe9ric" is 1 of 4 characters, which is enough at range 0. "Eric (\xe9)" is cut to "Eric ",
    // which holds no such character.
    List(Message("\"\xe9ric\" <e@b.test>", "plain"));
    List(Message("\"Eric (\xe9)\" <e@b.test>", "plain"));
    JudgeListing();
    EXPECT_EQ(Verdict(0), 0);
    EXPECT_EQ(Verdict(1), -1);
    // The field's raw Latin-1 letter reads as UTF-8 in the reason.
    const std::string Label = "Sender (\"\xc3\xa9ric\" <e@b.test>) ";
    // The label ends with a space and the text after it starts with one, so the line has two
    // spaces before "contains".
    EXPECT_EQ(Reasons(0), std::vector<std::string>{"Delete   :  " + Label +
                                                   " contains one or more \"Non-English "
                                                   "(garbled) characters\" "});
}

TEST_F(RuleEngine, NonEnglishShareCountsCharactersNotBytes)
{
    // Each case sits on the other side of its threshold when its UTF-8 bytes are counted.
    struct TCase {
        int Range;
        const char* Subject;
        bool Hit;
    };
    // Range 1 needs a third and range 2 a half. "Price: " plus six Cyrillic letters is 6 of 13
    // characters, about 46%, so range 1 hits and range 2 misses. Counted in bytes, the same
    // subject is 12 of 19, which would pass a half.
    const TCase Cases[] = {
        {1, "abcd\xc3\xa9", false},                 // 1 of 5 characters (2 of 6 bytes)
        {1, "Re: \xe4\xbd\xa0\xe5\xa5\xbd", true},  // 2 of 6: a third
        {2, "Re: \xe4\xbd\xa0\xe5\xa5\xbd", false}, // (6 of 10 bytes)
        {2, "Price: \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", false}, // 6 of 13
        {1, "Price: \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", true},
        {3, "ab\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", false}, // 3 of 5 (9 of 11 bytes)
        {2, "ab\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", true},
        {3, "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d x", true}, // 4 of 6
        {0, "Hello w\xc3\xb6rld", true},
        {1, "Hello w\xc3\xb6rld", false},
        {1, "abcd\xe9\xe9", true},  // bytes that form no UTF-8 character count one each: 2 of 6
        {2, "\xe9t\xc3\xa9", true}, // a single-byte and a UTF-8 character: 2 of 3
        {3, "\xe9t\xc3\xa9", true},
    };
    Opts->cbAscii->SetChecked(true);
    Opts->rbAsciiCheck->SetChecked(true);
    for (const TCase& C : Cases) {
        Opts->AsciiRange = C.Range;
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        List(Message("a@b.test", C.Subject));
        JudgeListing();
        EXPECT_EQ(Verdict(0), C.Hit ? 0 : -1) << C.Range << " " << C.Subject;
    }
}

TEST_F(RuleEngine, KnownListByBisectionOverTheSortedListBox)
{
    Opts->cbKnownSpammers->SetChecked(true);
    TStrings* Known = Main->lbKnown->Items();
    for (const char* Entry : {"zeta@z.test", "Spam.test", "alpha@a.test", "_under@u.test",
                              "Mixed@Case.TEST", "bulk.example", "0day@n.test", "mid@m.test"})
        Known->Add(Entry);
    // The list box keeps the order the bisection expects.
    for (int I = 1; I < Known->Count(); ++I)
        EXPECT_LT(AnsiCompareText(Known->Strings(I - 1), Known->Strings(I)), 0)
            << Known->Strings(I - 1) << " / " << Known->Strings(I);
    // A deleting subject row for "deleted". The last case comes from the listed domain
    // bulk.example, yet its expected verdict is 0, not 2.
    Subject("Contains", "deleted", false, true);
    const struct {
        const char* From;
        const char* Subject;
        int Verdict;
    } Cases[] = {{"mixed@case.test", "hi", 2},  {"anyone@spam.test", "hi", 2},
                 {"x@sub.spam.test", "hi", -1}, {"zeta@z.test", "hi", 2},
                 {"_under@u.test", "hi", 2},    {"0day@n.test", "hi", 2},
                 {"nobody@a.test", "hi", -1},   {"x@bulk.example", "deleted", 0}};
    for (const auto& C : Cases)
        List(Message(C.From, C.Subject));
    JudgeListing();
    for (int I = 0; I < 8; ++I)
        EXPECT_EQ(Verdict(I), Cases[I].Verdict) << Cases[I].From;
    EXPECT_EQ(Reasons(1),
              std::vector<std::string>{"Delete   :  Domain \"spam.test\" is on the KNOWN SPAMMER "
                                       "BLACKLIST (you may edit if this is in error)"});
    EXPECT_EQ(Reasons(0),
              std::vector<std::string>{"Delete   :  E-mail \"mixed@case.test\" is on the KNOWN "
                                       "SPAMMER BLACKLIST (you may edit if this is in error)"});
}

TEST_F(RuleEngine, KnownListEmptyLineBrandsNoSenderWithoutAddress)
{
    Opts->cbKnownSpammers->SetChecked(true);
    Main->lbKnown->Items()->Add("");
    Main->lbKnown->Items()->Add("spam.test");
    // A message with no From line is not matched by the empty entry.
    List({"Subject: no sender"});
    JudgeListing();
    EXPECT_EQ(Verdict(0), -1);
}

// Reasons(0) builds the first message's reasons lines without judging it, so no hit count changes.
TEST_F(RuleEngine, ReasonsLinesByteForByteAndNoHitsCounted)
{
    Opts->nSmaller->SetIntegerValue(100);
    Opts->cbSmaller->SetChecked(true);
    Opts->rbSmallerCheck->SetChecked(false);
    Opts->rbSmallerQuestion->SetChecked(true);
    const int S1 = Subject("Contains", "Offer", true, true);
    Subject("Is UPPERCASE", "", false, false);
    Subject("Starts with", "free", false, false);
    Sender("Domain name", "Ends with", "b.test", true);
    Sender("E-mail address", "All numeric", "", false);
    Header("Contains", "x-bulk", false, false);
    List(Message("123@b.test", "FREE Offer", {"X-Bulk: yes"}), 50);
    // Every matching rule is listed, even after a deleting one: the size rule first, then the
    // subject, sender and header rows in grid order. Delete and Question are padded to one width.
    // A quoted match text is followed by a space, and a case-sensitive row adds "(Case Sensitive)"
    // after one more space. All numeric has neither. The UPPERCASE row is absent because "FREE
    // Offer" is not all upper case.
    EXPECT_EQ(Reasons(0), (std::vector<std::string>{
                              "Question :  Size smaller than \"100\" ",
                              "Delete   :  Subject Contains \"Offer\"  (Case Sensitive)",
                              "Question :  Subject Starts with \"free\" ",
                              "Delete   :  Domain name Ends with \"b.test\" ",
                              "Question :  E-mail address All numeric",
                              "Question :  Header Contains \"x-bulk\" ",
                          }));
    EXPECT_EQ(Hits(Opts->gridSubject, S1), "0");

    // Once a white-list row matches, the lines shrink to that row's line alone. An Any Header row
    // quotes the header line it matched.
    const int W = White("Any Header", "Contains", "Bulk", true);
    EXPECT_EQ(Reasons(0), std::vector<std::string>{
                              "White List :  Any Header X-Bulk: yes Contains \"Bulk\"  (Case "
                              "Sensitive)"});
    Opts->gridExcept->SetCells(0, W, "E-mail address");
    Opts->gridExcept->SetCells(2, W, "123@");
    EXPECT_EQ(Reasons(0),
              std::vector<std::string>{"White List :  E-mail address Equals \"123@\" "});
    // A named header target quotes the header line, and Equals is tested against its value "yes".
    Opts->gridExcept->SetCells(0, W, "X-Bulk:");
    Opts->gridExcept->SetCells(1, W, "Equals");
    Opts->gridExcept->SetCells(2, W, "yes");
    Opts->gridExcept->SetCells(3, W, "No");
    EXPECT_EQ(Reasons(0), std::vector<std::string>{"White List :  X-Bulk: yes Equals \"yes\" "});
    // Reasons ran three times, yet the white row was never counted.
    EXPECT_EQ(Hits(Opts->gridExcept, W), "0");
}

TEST_F(RuleEngine, HitsCellCountsFromZeroForTextAndStopsAtTheLargestCount)
{
    // A question row matched at both judgings, so each JudgeListing adds 2 to the cell.
    const int Row = Subject("Contains", "x", false, false);
    const std::string Max = std::to_string(std::numeric_limits<std::int64_t>::max());
    const struct {
        std::string Before, After;
    } Cases[] = {{"0", "2"},
                 {"41", "43"},
                 {"many", "2"},
                 {"", "2"},
                 {std::to_string(std::numeric_limits<std::int64_t>::max() - 1), Max},
                 {Max, Max},
                 {"99999999999999999999999", Max}};
    List(Message("a@b.test", "x"));
    for (const auto& C : Cases) {
        Opts->gridSubject->SetCells(5, Row, C.Before);
        JudgeListing();
        EXPECT_EQ(Opts->gridSubject->Cells(5, Row), C.After) << C.Before;
    }
}

// A question verdict does not stop a message from being judged again.
TEST_F(RuleEngine, AJudgedAgainRowKeepsItsQuestionUntilARuleChangesIt)
{
    const int Row = Subject("Contains", "offer", false, false);
    List(Message("a@b.test", "offer"));
    JudgeListing();
    EXPECT_EQ(Verdict(0), 1);
    // Column 4 of the subject grid is the delete flag. Turning it on makes the next pass change
    // verdict 1 into 0.
    Opts->gridSubject->SetCells(4, Row, "Yes");
    // -1 makes MarkForDeletion judge every row of the listing.
    Main->MarkForDeletion(-1);
    EXPECT_EQ(Verdict(0), 0);
}

TEST_F(RuleEngine, RulesEditedBetweenTwoMessagesApplyToTheSecond)
{
    // Each message is judged as it arrives; the rules may change in between.
    const int Row = Subject("Contains", "offer", false, true);
    const int WhiteRow = White("E-mail address", "Equals", "nobody@else.test", false);
    Sender("Domain name", "Equals", "other.test", true);
    List(Message("a@b.test", "an offer"));
    List(Message("a@b.test", "an offer"));
    List(Message("a@b.test", "an offer"));
    List(Message("c@d.test", "hello"));
    // With a row index, MarkForDeletion judges just that message. Each step below edits a rule and
    // then judges the next message.
    Main->MarkForDeletion(0);
    EXPECT_EQ(Verdict(0), 0);
    EXPECT_EQ(Hits(Opts->gridSubject, Row), "1");
    // Column 2 is the match text, and "an offer" no longer contains it.
    Opts->gridSubject->SetCells(2, Row, "bargain");
    Main->MarkForDeletion(1);
    EXPECT_EQ(Verdict(1), -1) << "the changed match text";
    Opts->gridExcept->SetCells(2, WhiteRow, "a@b.test");
    Main->MarkForDeletion(2);
    EXPECT_GE(Verdict(2), 3) << "the changed white-list row";
    // A sender row added by hand. Columns 1 to 5 hold the target, operator, match text, delete
    // flag and hit count.
    Opts->gridFrom->SetRowCount(Opts->gridFrom->RowCount() + 1);
    const int Added = Opts->gridFrom->RowCount() - 1;
    for (const auto& [Col, Text] : std::vector<std::pair<int, std::string>>{
             {1, "Domain name"}, {2, "Equals"}, {3, "d.test"}, {4, "Yes"}, {5, "0"}})
        Opts->gridFrom->SetCells(Col, Added, Text);
    Main->MarkForDeletion(3);
    EXPECT_EQ(Verdict(3), 0) << "the added sender row";
    EXPECT_EQ(Hits(Opts->gridFrom, Added), "1");
}

TEST_F(RuleEngine, RowsWithoutHeadersOrSubItemsAreJudgedWithoutFault)
{
    Opts->cbAscii->SetChecked(true);
    Opts->cbKnownSpammers->SetChecked(true);
    Header("Contains", "x", false, true);
    Subject("Is blank", "", false, false);
    // The item has neither sub-items nor stored info. Its missing subject satisfies Is blank and
    // gives question 1. The deleting header row, the non-English rule and the known list find
    // nothing.
    Main->ListView1->Items()->Add(); // no sub-items, no info item behind it
    Main->MarkForDeletion(-1);
    Main->MarkForDeletion(5); // out of range: nothing
    EXPECT_EQ(Verdict(0), 1);
}

TEST_F(RuleEngine, KnownListAndSizeLimitsChangedBetweenTwoMessagesApplyToTheSecond)
{
    // What a judging reads once (the known list's copy, the size limits) is read again by the
    // next one when it has changed in between.
    Opts->cbKnownSpammers->SetChecked(true);
    Opts->cbSmaller->SetChecked(true);
    Opts->rbSmallerCheck->SetChecked(false);
    Opts->rbSmallerQuestion->SetChecked(true);
    Opts->nSmaller->SetIntegerValue(100);
    TStrings* Known = Main->lbKnown->Items();
    Known->Add("other.test");
    // Messages 0 to 2 come from spam.test. Messages 3 and 4 have size 50 under a question limit of
    // 100.
    for (int I = 0; I < 3; ++I)
        List(Message("a@spam.test", "hi"));
    List(Message("a@b.test", "hi"), 50);
    List(Message("a@b.test", "hi"), 50);
    Main->MarkForDeletion(0);
    EXPECT_EQ(Verdict(0), -1);
    Known->Add("spam.test");
    Main->MarkForDeletion(1);
    EXPECT_EQ(Verdict(1), 2) << "an entry added";
    Known->Delete(Known->IndexOf("spam.test"));
    Main->MarkForDeletion(2);
    EXPECT_EQ(Verdict(2), -1) << "the entry deleted";
    Main->MarkForDeletion(3);
    EXPECT_EQ(Verdict(3), 1);
    // With the limit at 10, a size of 50 is no longer smaller.
    Opts->nSmaller->SetIntegerValue(10);
    Main->MarkForDeletion(4);
    EXPECT_EQ(Verdict(4), -1) << "the limit lowered";
    // A pass over every row, after the list was made anew with the entry.
    Known->Clear();
    Known->Add("spam.test");
    Opts->nSmaller->SetIntegerValue(100);
    Opts->rbSmallerCheck->SetChecked(true);
    Opts->rbSmallerQuestion->SetChecked(false);
    // Each row's state index goes back to -1 before the pass. Row 3 turns from question 1 into 0
    // under the now-deleting limit, and row 4, missed under limit 10, becomes 0.
    for (int R = 0; R < 5; ++R)
        Main->ListView1->Items()->Item(R)->SetStateIndex(-1);
    Main->MarkForDeletion(-1);
    EXPECT_EQ(Verdict(0), 2);
    EXPECT_EQ(Verdict(2), 2);
    EXPECT_EQ(Verdict(3), 0) << "the limit and its verdict as they are now";
    EXPECT_EQ(Verdict(4), 0);
}

TEST_F(RuleEngine, FieldRulesReadTheFieldsOfTheMessageBeingJudged)
{
    // Messages with and without the fields the rules read, one after another: each is judged
    // by its own fields, whichever rule asked for them first.
    Header("Sender", "does not match Reply-to", false, false);
    // This target is written without a colon and the next one with a colon; both find their
    // header.
    White("X-Bulk", "Contains", "friend", false);
    White("Reply-To:", "Equals", "pal@friends.test", false);
    Opts->cbAscii->SetChecked(true);
    Opts->rbAsciiCheck->SetChecked(true);
    Opts->AsciiRange = 0;
    // A message without Reply-To or X-Bulk that follows one with it gets no verdict. The
    // lower-case "reply-to:" is still read. A Reply-To equal to the sender gives no question.
    const struct {
        RulesTest::THeader Lines;
        int Verdict;
    } Cases[] = {
        {Message("a@b.test", "hi", {"Reply-To: c@d.test"}), 1},
        {Message("a@b.test", "hi"), -1},
        {Message("a@b.test", "hi", {"X-Bulk: a friend"}), 3},
        {Message("a@b.test", "hi"), -1},
        {Message("a@b.test", "\xe9\xe9"), 0},
        {Message("\"\xe9ric\" <a@b.test>", "hi"), 0},
        {Message("a@b.test", "hi", {"Reply-To: a@b.test"}), -1},
        {Message("a@b.test", "hi", {"Reply-To: pal@friends.test"}), 3},
        {Message("a@b.test", "hi", {"reply-to: c@d.test"}), 1},
        {Message("a@b.test", "hi"), -1},
    };
    for (const auto& C : Cases)
        List(C.Lines);
    JudgeListing();
    for (std::size_t I = 0; I < std::size(Cases); ++I)
        EXPECT_EQ(Verdict(static_cast<int>(I)), Cases[I].Verdict) << I;
    // The question line quotes the Reply-To address first, then the sender.
    EXPECT_EQ(Reasons(0), std::vector<std::string>{"Question :  Header Sender \"c@d.test does "
                                                   "not match Reply-to a@b.test\" "});
    // A message that no rule matched has no reasons lines.
    EXPECT_EQ(Reasons(1), std::vector<std::string>{});
}

TEST_F(RuleEngine, KnownListLookUpsFindJustWhatTheBisectionFinds)
{
    // Whatever the list holds (entries out of order, beyond ASCII, longer than the compared
    // width) and whatever the sender, an entry is found exactly when the bisection finds it:
    // out of order, a listed domain can be missed.
    Opts->cbKnownSpammers->SetChecked(true);
    // Long is 96 characters: 70 a's, '@', 20 b's and ".test". Only a sender of exactly its first
    // 80 characters finds the entry. The whole 96 characters and the first 79 do not.
    const std::string Long = std::string(70, 'a') + "@" + std::string(20, 'b') + ".test";
    // Unsorted {zeta, alpha, mid}: the bisection finds alpha.test in the middle and mid.test after
    // it. For zeta.test it passes alpha and mid and runs off the end, so that listed domain gets
    // no verdict.
    const struct {
        bool Sorted;
        std::vector<std::string> Entries;
        std::string From;
        int Verdict;
    } Cases[] = {
        {false, {"zeta.test", "alpha.test", "mid.test"}, "a@alpha.test", 2},
        {false, {"zeta.test", "alpha.test", "mid.test"}, "a@mid.test", 2},
        {false, {"zeta.test", "alpha.test", "mid.test"}, "a@zeta.test", -1},
        {false, {"zeta.test", "alpha.test", "mid.test"}, "ZETA.TEST", -1},
        {true, {"Spam.TEST", "zeta.test"}, "x@sPAM.test", 2},
        {true, {"Spam.TEST", "zeta.test"}, "x@spam.test.org", -1},
        {true, {"bulk.test", "\xc3\xa9t\xc3\xa9.test"}, "x@bulk.test", 2},
        {true, {"bulk.test", "\xc3\xa9t\xc3\xa9.test"}, "x@\xc3\xa9t\xc3\xa9.test", 2},
        {true, {"bulk.test"}, "\xc3\xa9@bulk.test", 2},
        {true, {"bulk.test"}, "\xc3\xa9@bulk.tes", -1},
        {true, {Long}, Long, -1},
        {true, {Long}, Long.substr(0, 80), 2},
        {true, {Long}, Long.substr(0, 79), -1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.From);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        TStrings* Known = Main->lbKnown->Items();
        Known->Clear();
        Main->lbKnown->SetSorted(C.Sorted);
        for (const std::string& Entry : C.Entries)
            Known->Add(Entry);
        List(Message(C.From, "hi"));
        JudgeListing();
        EXPECT_EQ(Verdict(0), C.Verdict);
    }
}

TEST_F(RuleEngine, EachRowIsJudgedByItsOwnTextsWhicheverRuleReadsThemFirst)
{
    // Rows one after another whose subject, address and name differ in case or in text alone:
    // every rule of a row reads that row's texts, never those of the row before.
    Opts->cbKnownSpammers->SetChecked(true);
    Main->lbKnown->Items()->Add("bad.test");
    White("Real name", "Equals", "Friend", false);
    Subject("Equals", "HELLO", false, false);
    Subject("Contains", "Offer", true, true);
    Sender("E-mail address", "Equals", "spam@x.test", true);
    Sender("Domain name", "Ends with", "bulk.test", false);
    const struct {
        const char* From;
        const char* Subject;
        int Verdict;
    } Cases[] = {
        {"Friend <a@x.test>", "hi", 3},
        {"Other <spam@x.test>", "hello", 0},
        {"Spam@X.TEST", "Hello", 0},
        {"c@bad.test", "nothing", 2},
        {"d@good.test", "hello", 1},
        {"e@good.test", "an offer", -1},
        {"e@good.test", "an Offer", 0},
        {"f@BULK.test", "bye", 1},
        {"friend <g@bad.test>", "hello", 3},
        {"h@bulk.test.org", "bye", -1},
        {"BAD.TEST", "bye", 2},
        {"i@Bad.Test", "bye", 2},
    };
    for (const auto& C : Cases)
        List(Message(C.From, C.Subject));
    JudgeListing();
    for (std::size_t I = 0; I < std::size(Cases); ++I)
        EXPECT_EQ(Verdict(static_cast<int>(I)), Cases[I].Verdict) << Cases[I].From;
    // A question row and a deleting row are both listed, subject before sender, each with its own
    // verdict word. The message's verdict is the delete.
    EXPECT_EQ(Reasons(2),
              (std::vector<std::string>{"Question :  Subject Equals \"HELLO\" ",
                                        "Delete   :  E-mail address Equals \"spam@x.test\" "}));
    // "an offer" misses the case-sensitive Offer row and every other rule, so it has no reasons.
    EXPECT_EQ(Reasons(5), std::vector<std::string>{});
}
