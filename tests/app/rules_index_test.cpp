// The rule engine with its grids indexed judges exactly as when it tests every row in turn:
// generated rule lists and mailboxes, judged both ways, give the same verdicts, the same hit
// counters in every grid and the same reasons lines.
#include "tests/app/rulestest.h"

#include <random>

using RulesTest::RulesFixture;
using RulesTest::THeader;

namespace {

// A seeded source of the pieces rules and messages are made of. The pieces are few and short,
// so that patterns and texts overlap, nest and differ only in case.
class TPieces {
public:
    explicit TPieces(unsigned Seed) : FRandom(Seed) {}

    int Below(int N) { return std::uniform_int_distribution<int>(0, N - 1)(FRandom); }
    bool Chance(int Percent) { return Below(100) < Percent; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&Items)[N])
    {
        return Items[Below(static_cast<int>(N))];
    }
    // A match text: a word, a piece of one, empty, or blanks.
    std::string Match()
    {
        static const char* Words[] = {"free",  "FREE",   "Free",   "fre", "ee",  "offer",
                                      "Offer", "b.test", "B.TEST", "pal", "@b",  "x-bulk",
                                      "Bulk",  "yes",    "joe",    "JOE", "123", "a",
                                      "",      " ",      "  ",     "x"};
        std::string Text = Pick(Words);
        if (Chance(20))
            Text += Pick(Words);
        return Text;
    }
    std::string Text(int Words)
    {
        static const char* Pieces[] = {"free", "FREE", "Free", "offer", "OFFER", "freedom",
                                       "ee",   "  ",   " ",    "!",     "yes",   "Bulk",
                                       "a",    "x",    "123",  "-",     "b.test"};
        std::string Out;
        for (int I = 0; I < Words; ++I)
            Out += Pick(Pieces);
        return Out;
    }

private:
    std::mt19937 FRandom;
};

using TRows = std::vector<std::vector<std::string>>;

void SetGrid(TAdvStringGrid* Grid, const TRows& Rows, int From)
{
    Grid->SetRowCount(static_cast<int>(Rows.size()) + 1);
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Grid->SetCells(From + static_cast<int>(C), static_cast<int>(R) + 1, Rows[R][C]);
}

const char* YesNo(bool Yes)
{
    return Yes ? "Yes" : "No";
}

// Rows of every kind the grids hold; a rare empty operator or target ends a scan early.
void MakeRules(TPieces& P, TfrmOptionsMain* Opts, int Count)
{
    const char* SubjectOps[] = {"Contains",     "Contains (whole word)", "Equals",
                                "Ends with",    "Starts with",           "Is blank",
                                "Is UPPERCASE", "Contains >= 3 spaces",  "Unknown"};
    const char* SenderOps[] = {
        "Contains", "Equals",       "Contains (whole word)", "Ends with",   "Starts with",
        "Is blank", "Is UPPERCASE", "All numeric",           "50% numeric", "First char numeric"};
    const char* Targets[] = {"E-mail address", "Domain name", "Real name", "Subject"};
    const char* HeaderOps[] = {"Contains", "Contains (whole word)", "Equals", "Ends with",
                               "Starts with"};
    const char* WhiteTargets[] = {"Domain name", "E-mail address", "Real name", "Subject",
                                  "Any Header",  "Reply-To:",      "X-Bulk",    "CC:"};
    const char* Images[] = {"", "5", "14", "x", "0"};
    TRows Subject, Sender, Header, White;
    for (int I = 0; I < Count; ++I) {
        // Few deleting rows, so that most scans run to their end.
        const bool Delete = P.Chance(8);
        Subject.push_back({P.Chance(2) ? "" : P.Pick(SubjectOps), P.Match(), YesNo(P.Chance(30)),
                           YesNo(Delete), "0"});
        Sender.push_back(
            {P.Chance(2) ? "" : P.Pick(Targets), P.Pick(SenderOps), P.Match(), YesNo(Delete), "0"});
        std::string Op = P.Pick(HeaderOps), Match = P.Match();
        if (P.Chance(5)) {
            Op = "To does not contain";
            Match = P.Match() + " - MailBox #" + std::to_string(P.Below(2));
        } else if (P.Chance(5)) {
            Op = "Sender";
            Match = P.Chance(50) ? "does not match Reply-to" : "equals To field";
        } else if (P.Chance(2)) {
            Op = "";
        }
        Header.push_back({Op, Match, YesNo(P.Chance(30)), YesNo(Delete), "0"});
        // White-list rows hit seldom, since the first one that does ends the judging.
        White.push_back({P.Chance(3) ? "" : P.Pick(WhiteTargets),
                         P.Chance(5) ? "Unknown" : P.Pick(HeaderOps), P.Match() + P.Match(),
                         YesNo(P.Chance(30)), "0", "", P.Pick(Images)});
    }
    SetGrid(Opts->gridSubject, Subject, 1);
    SetGrid(Opts->gridFrom, Sender, 1);
    SetGrid(Opts->gridHeader, Header, 1);
    SetGrid(Opts->gridExcept, White, 0);
}

THeader MakeMessage(TPieces& P)
{
    const char* Names[] = {"Joe", "JOE", "free", "", "Pal Friend", "123"};
    const char* Boxes[] = {"joe", "123", "Free", "x_1", "pal", ""};
    const char* Domains[] = {"b.test", "B.Test", "mail.b.test", "pal.test", "free.offer.test", ""};
    const std::string Address =
        std::string(P.Pick(Boxes)) + (P.Chance(90) ? "@" : "") + P.Pick(Domains);
    const std::string Name = P.Pick(Names);
    THeader Lines{"Return-Path: <" + Address + ">",
                  "From: " + (Name.empty() ? Address : "\"" + Name + "\" <" + Address + ">"),
                  "To: " + std::string(P.Chance(50) ? "me@home.test" : Address),
                  "Subject: " + P.Text(P.Below(5))};
    if (P.Chance(40))
        Lines.push_back("Reply-To: " + std::string(P.Pick(Boxes)) + "@" + P.Pick(Domains));
    if (P.Chance(30))
        Lines.push_back("X-Bulk: " + P.Text(1 + P.Below(2)));
    if (P.Chance(20))
        Lines.push_back("X-Rcpt-To: " + P.Text(2));
    if (P.Chance(20))
        Lines.push_back(P.Text(3));
    return Lines;
}

} // namespace

class RuleIndexJudging : public RulesFixture {
protected:
    struct TOutcome {
        std::vector<int> Verdicts;
        std::vector<std::vector<std::string>> Cells; // every grid's cells, hit counters included
        std::vector<std::vector<std::string>> Reasons;
    };

    // A listing's two judgings from fresh verdicts and counters, then each row's reasons.
    TOutcome Judge(bool Indexed, const std::vector<TRows>& Start, bool Reuse = true)
    {
        const std::vector<TAdvStringGrid*> All = Grids();
        for (std::size_t G = 0; G < All.size(); ++G)
            SetGrid(All[G], Start[G], 0);
        Main->RuleIndexOn = Indexed;
        Main->VerdictReuseOn = Reuse;
        TListItems* Items = Main->ListView1->Items();
        for (int R = 0; R < Items->Count(); ++R)
            Items->Item(R)->SetStateIndex(-1);
        JudgeListing();
        TOutcome Out;
        for (int R = 0; R < Items->Count(); ++R)
            Out.Verdicts.push_back(Verdict(R));
        for (TAdvStringGrid* Grid : All)
            Out.Cells.push_back(CellsOf(Grid));
        for (int R = 0; R < Items->Count(); ++R)
            Out.Reasons.push_back(Reasons(R));
        Main->RuleIndexOn = true;
        Main->VerdictReuseOn = true;
        return Out;
    }
    // The same verdicts, every grid's cells and the same reasons.
    void ExpectSameOutcome(const TOutcome& Indexed, const TOutcome& RowByRow) const
    {
        EXPECT_EQ(Indexed.Verdicts, RowByRow.Verdicts);
        for (std::size_t G = 0; G < Indexed.Cells.size(); ++G)
            EXPECT_EQ(Indexed.Cells[G], RowByRow.Cells[G]) << Grids()[G]->Name();
        EXPECT_EQ(Indexed.Reasons, RowByRow.Reasons);
    }
    static std::vector<std::string> CellsOf(TAdvStringGrid* Grid)
    {
        std::vector<std::string> Cells;
        for (int R = 1; R < Grid->RowCount(); ++R)
            for (int C = 0; C < 7; ++C)
                Cells.push_back(Grid->Cells(C, R));
        return Cells;
    }
    static TRows RowsOf(TAdvStringGrid* Grid)
    {
        TRows Rows;
        for (int R = 1; R < Grid->RowCount(); ++R) {
            Rows.emplace_back();
            for (int C = 0; C < 7; ++C)
                Rows.back().push_back(Grid->Cells(C, R));
        }
        return Rows;
    }
};

TEST_F(RuleIndexJudging, GeneratedRulesAndMailboxesJudgeAsRowByRow)
{
    struct TCase {
        unsigned Seed;
        int Rows, Messages;
    };
    const TCase Cases[] = {{1, 10, 40}, {2, 60, 60}, {3, 150, 50}, {4, 1, 30}, {5, 300, 30}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE("seed " + std::to_string(C.Seed));
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        TPieces P(C.Seed);
        MakeRules(P, Opts, C.Rows);
        for (int M = 0; M < C.Messages; ++M)
            List(MakeMessage(P), 50 + P.Below(200));
        Opts->cbSmaller->SetChecked(P.Chance(50));
        Opts->nSmaller->SetIntegerValue(100);
        Opts->cbKnownSpammers->SetChecked(true);
        Main->lbKnown->Items()->Clear();
        Main->lbKnown->Items()->Add("pal.test");
        std::vector<TRows> Start;
        for (TAdvStringGrid* Grid : Grids())
            Start.push_back(RowsOf(Grid));

        const TOutcome RowByRow = Judge(false, Start);
        const TOutcome Indexed = Judge(true, Start);
        EXPECT_EQ(Indexed.Verdicts, RowByRow.Verdicts);
        for (std::size_t G = 0; G < Start.size(); ++G)
            EXPECT_EQ(Indexed.Cells[G], RowByRow.Cells[G]) << Grids()[G]->Name();
        EXPECT_EQ(Indexed.Reasons, RowByRow.Reasons);
        // The listing's second judging taking each row's outcome from its first, and testing
        // every row again, count and judge alike.
        const TOutcome Again = Judge(true, Start, false);
        EXPECT_EQ(Indexed.Verdicts, Again.Verdicts);
        for (std::size_t G = 0; G < Start.size(); ++G)
            EXPECT_EQ(Indexed.Cells[G], Again.Cells[G]) << Grids()[G]->Name();
        // The generated sets are only worth comparing when rules hit.
        int Hit = 0;
        for (int V : RowByRow.Verdicts)
            Hit += V != -1;
        EXPECT_GT(Hit, 0);
    }
}

// The header lines are scanned once for the white list and the header rules: with many white-list
// rows on any header line that never match (no text holds '#'), so that the header rules judge
// every message and their rows come after several words of white-list rows, the single scan
// judges as testing every row.
TEST_F(RuleIndexJudging, HeaderRulesAfterManyWhiteListLineRowsJudgeAsRowByRow)
{
    const char* Ops[] = {"Contains", "Contains (whole word)", "Equals", "Ends with", "Starts with"};
    for (const unsigned Seed : {11u, 12u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        TPieces P(Seed);
        MakeRules(P, Opts, 40 + P.Below(40));
        Clear(Opts->gridExcept);
        for (int I = 0, Count = 60 + P.Below(140); I < Count; ++I)
            White("Any Header", P.Pick(Ops), P.Match() + "#" + P.Match(), P.Chance(30));
        for (int M = 0; M < 40; ++M)
            List(MakeMessage(P), 50 + P.Below(200));
        std::vector<TRows> Start;
        for (TAdvStringGrid* Grid : Grids())
            Start.push_back(RowsOf(Grid));
        const TOutcome RowByRow = Judge(false, Start);
        const TOutcome Indexed = Judge(true, Start);
        ExpectSameOutcome(Indexed, RowByRow);
        // The header rules hit (their hit counter, the sixth of a row's seven cells), so that
        // their rows are compared.
        const std::vector<std::string>& HeaderCells = Indexed.Cells[2];
        int Hits = 0;
        for (std::size_t Cell = 5; Cell < HeaderCells.size(); Cell += 7)
            Hits += HeaderCells[Cell] != "0";
        EXPECT_GT(Hits, 0);
    }
}

// The index follows the grids: an edit between two judgings is seen by the next one.
TEST_F(RuleIndexJudging, AnEditedRowIsJudgedByItsNewText)
{
    const int Row = Subject("Contains", "offer", false, false);
    List(RulesTest::Message("a@b.test", "free offer"));
    JudgeListing();
    EXPECT_EQ(Verdict(0), 1);
    Opts->gridSubject->SetCells(2, Row, "gift");
    Main->ListView1->Items()->Item(0)->SetStateIndex(-1);
    JudgeListing();
    EXPECT_EQ(Verdict(0), -1);
    Opts->gridSubject->SetCells(2, Row, "FREE");
    Opts->gridSubject->SetCells(3, Row, "Yes");
    JudgeListing();
    EXPECT_EQ(Verdict(0), -1); // case-sensitive now
    Opts->gridSubject->SetCells(3, Row, "No");
    JudgeListing();
    EXPECT_EQ(Verdict(0), 1);
}

// The header rows and the white list's header rows find a line whatever its letters' case, as
// testing every row finds it; a list whose patterns begin with few bytes and one that begins
// them with many judge alike.
TEST_F(RuleIndexJudging, HeaderLinesInEitherCaseJudgeAsRowByRow)
{
    const struct {
        const char* Line;
        int Verdict;
    } Cases[] = {
        {"X-Mailer: Blaster 5", 1},
        {"x-mailer: BLASTER", 1},
        {"Received: by a relay.test with a long way to go; x-mailer: blaster", 1},
        {"X-Mailer: Blast", -1},
        {"\xD8-mailer: blaster", -1}, // 'X' with its top bit set
        {"x\xAD"
         "mailer: blaster",
         -1},
        {"Cc: joe@Spam.Test", 1},
        {"Comment: \xc3\xa9tat", -1}, // bytes above 0x7F compare as they are
        {"Comment: \xc3\x89tat", 1},
        {"X-Case: blaster", -1},
        {"X-Case: Blaster", 1},
        {"x-bulk: free OFFER", 3},
        {"X-BULK: free offer!", -1},
        {"Received: by a TRUSTED relay", 3},
    };
    for (const bool ManyFirstBytes : {false, true}) {
        SCOPED_TRACE(ManyFirstBytes ? "many first bytes" : "few first bytes");
        Clear(Opts->gridHeader);
        Clear(Opts->gridExcept);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        Header("Contains", "x-mailer: blaster", false, false);
        Header("Contains", "@SPAM.TEST", false, false);
        Header("Contains", "\xc3\x89TAT", false, false);
        Header("Ends with", "Case: Blaster", true, false);
        if (ManyFirstBytes)
            for (const char* Match : {"zz9", "qqq", "kkk1", "jjj2", "vvv"})
                Header("Contains", Match, false, false);
        White("X-Bulk", "Equals", "FREE OFFER", false);
        White("Any Header", "Ends with", "trusted RELAY", false);
        for (const auto& C : Cases)
            List(RulesTest::Message("a@b.test", "hi", {C.Line}));
        std::vector<TRows> Start;
        for (TAdvStringGrid* Grid : Grids())
            Start.push_back(RowsOf(Grid));
        const TOutcome Indexed = Judge(true, Start);
        for (std::size_t I = 0; I < std::size(Cases); ++I)
            EXPECT_EQ(Indexed.Verdicts[I], Cases[I].Verdict) << Cases[I].Line;
        const TOutcome RowByRow = Judge(false, Start);
        EXPECT_EQ(Indexed.Verdicts, RowByRow.Verdicts);
        for (std::size_t G = 0; G < Start.size(); ++G)
            EXPECT_EQ(Indexed.Cells[G], RowByRow.Cells[G]) << Grids()[G]->Name();
        EXPECT_EQ(Indexed.Reasons, RowByRow.Reasons);
    }
}

// The header lines are scanned once for the white list and the header rules together: an edit
// of either list between two judgings is seen by the next one, the other list's rows included.
TEST_F(RuleIndexJudging, AnEditOfEitherHeaderListIsJudgedByItsNewText)
{
    const int HeaderRow = Header("Contains", "x-mailer: blaster", false, false);
    const int WhiteRow = White("Any Header", "Contains", "trusted relay", false);
    List(RulesTest::Message("a@b.test", "hi", {"X-Mailer: Blaster", "Received: by a relay"}));
    const auto JudgeAgain = [&] {
        Main->ListView1->Items()->Item(0)->SetStateIndex(-1);
        JudgeListing();
        return Verdict(0);
    };
    EXPECT_EQ(JudgeAgain(), 1);
    Opts->gridExcept->SetCells(2, WhiteRow, "by a relay");
    EXPECT_EQ(JudgeAgain(), 3);
    Opts->gridExcept->SetCells(2, WhiteRow, "trusted relay");
    Opts->gridHeader->SetCells(2, HeaderRow, "by a relay");
    EXPECT_EQ(JudgeAgain(), 1);
    Opts->gridHeader->SetCells(2, HeaderRow, "x-mailer: gone");
    EXPECT_EQ(JudgeAgain(), -1);
    // More white-list rows than one word of the row set holds: the header rows still follow.
    for (int I = 0; I < 70; ++I)
        White("Any Header", "Equals", "nothing " + std::to_string(I), false);
    Opts->gridHeader->SetCells(2, HeaderRow, "x-mailer: blaster");
    EXPECT_EQ(JudgeAgain(), 1);
    White("Any Header", "Starts with", "x-mailer", false);
    EXPECT_EQ(JudgeAgain(), 3);
}
