// Tests of the rule rows' index: the row set, and the rows a text index finds against the
// text tests the rule engine runs row by row, on fixed cases and on generated ones.
#include "app/ruleindex.h"
#include "app/textrules.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct TRowSpec {
    TMatchKind Kind;
    std::string Pattern; // folded
};

// What testing every row in turn finds: the rows whose folded pattern matches the folded text.
std::vector<int> RowByRow(const std::vector<TRowSpec>& Rows, const std::string& Text)
{
    std::vector<int> Found;
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const TRowSpec& R = Rows[I];
        bool Hit = false;
        switch (R.Kind) {
        case TMatchKind::Contains:
            Hit = TextContains(Text, R.Pattern, true);
            break;
        case TMatchKind::Equals:
            Hit = TextEquals(Text, R.Pattern, true);
            break;
        case TMatchKind::StartsWith:
            Hit = TextStartsWith(Text, R.Pattern, true);
            break;
        case TMatchKind::EndsWith:
            Hit = TextEndsWith(Text, R.Pattern, true);
            break;
        }
        if (Hit)
            Found.push_back(static_cast<int>(I));
    }
    return Found;
}

// Folding: the text given as it is, to CollectFolding.
std::vector<int> Indexed(const TTextIndex& Index, int RowCount, const std::string& Text,
                         bool Folding = false)
{
    TRowSet Rows;
    Rows.Reset(RowCount);
    if (Folding)
        Index.CollectFolding(Text, Rows);
    else
        Index.Collect(Text, Rows);
    std::vector<int> Found;
    for (int Row = Rows.First(); Row >= 0; Row = Rows.Next(Row + 1))
        Found.push_back(Row);
    return Found;
}

// Up to MaxLength bytes drawn from Alphabet.
std::string RandomText(std::mt19937& Random, const std::string& Alphabet, int MaxLength)
{
    std::string Text(std::uniform_int_distribution<int>(0, MaxLength)(Random), ' ');
    for (char& C : Text)
        C = Alphabet[std::uniform_int_distribution<std::size_t>(0, Alphabet.size() - 1)(Random)];
    return Text;
}

constexpr TMatchKind Kinds[] = {TMatchKind::Contains, TMatchKind::Equals, TMatchKind::StartsWith,
                                TMatchKind::EndsWith};

TTextIndex IndexOf(const std::vector<TRowSpec>& Rows)
{
    TTextIndex Index;
    for (std::size_t I = 0; I < Rows.size(); ++I)
        Index.Add(static_cast<int>(I), Rows[I].Kind, Rows[I].Pattern);
    Index.Build();
    return Index;
}

} // namespace

TEST(RowSet, WalksItsRowsInOrderAcrossWords)
{
    TRowSet Rows;
    Rows.Reset(200);
    EXPECT_EQ(Rows.First(), -1);
    for (int Row : {130, 0, 63, 64, 199, 5})
        Rows.Add(Row);
    std::vector<int> Walked;
    for (int Row = Rows.First(); Row >= 0; Row = Rows.Next(Row + 1))
        Walked.push_back(Row);
    EXPECT_EQ(Walked, (std::vector<int>{0, 5, 63, 64, 130, 199}));
    EXPECT_TRUE(Rows.Has(64));
    EXPECT_FALSE(Rows.Has(65));
    EXPECT_FALSE(Rows.Has(1000));
    EXPECT_EQ(Rows.Next(200), -1);

    TRowSet All;
    All.Fill(70);
    EXPECT_EQ(All.Next(69), 69);
    EXPECT_EQ(All.Next(70), -1);
    Rows.Assign(All);
    EXPECT_TRUE(Rows.Has(66));
    Rows.Reset(0);
    EXPECT_EQ(Rows.First(), -1);
}

TEST(RuleIndex, FindsWhatEachRowsTestFinds)
{
    const std::vector<TRowSpec> Rows{
        {TMatchKind::Contains, "FREE"},              // 0
        {TMatchKind::Contains, "REE"},               // 1: inside another pattern
        {TMatchKind::Contains, ""},                  // 2: contained in nothing
        {TMatchKind::Contains, "FREE"},              // 3: the same pattern again
        {TMatchKind::Equals, "FREE OFFER"},          // 4
        {TMatchKind::Equals, ""},                    // 5: equals the empty text only
        {TMatchKind::StartsWith, ""},                // 6: starts every text
        {TMatchKind::StartsWith, "FR"},              // 7
        {TMatchKind::StartsWith, "FREE OFFER!"},     // 8: longer than the text
        {TMatchKind::EndsWith, ""},                  // 9: ends every text
        {TMatchKind::EndsWith, "OFFER"},             // 10
        {TMatchKind::EndsWith, "R"},                 // 11
        {TMatchKind::Contains, "E O"},               // 12: across a blank
        {TMatchKind::Contains, "\xC3\xA9T\xC3\xA9"}, // 13: bytes above 0x7F as they are
    };
    const TTextIndex Index = IndexOf(Rows);
    const char* Texts[] = {"FREE OFFER",  "",  "FR",       "REE",
                           "OFFER",       "X", "FREEFREE", "\xC3\xA9T\xC3\xA9 FREE",
                           "FREE OFFER!!"};
    for (const char* Text : Texts)
        EXPECT_EQ(Indexed(Index, static_cast<int>(Rows.size()), Text), RowByRow(Rows, Text))
            << '"' << Text << '"';
    EXPECT_EQ(Indexed(Index, static_cast<int>(Rows.size()), "FREE OFFER"),
              (std::vector<int>{0, 1, 3, 4, 6, 7, 9, 10, 11, 12}));
}

TEST(RuleIndex, EmptyIndexFindsNothing)
{
    TTextIndex Index;
    Index.Build();
    EXPECT_TRUE(Index.Empty());
    EXPECT_TRUE(Indexed(Index, 0, "anything").empty());
}

// Random rows and texts over a small alphabet, so that patterns overlap, nest, repeat and
// share prefixes and suffixes; some texts are folded from mixed case as the engine folds them.
TEST(RuleIndex, GeneratedRowsAndTextsMatchRowByRow)
{
    std::mt19937 Random(20260613);
    const std::string Alphabet = "AB@. -e\xE9";
    const auto Piece = [&](int MaxLength) {
        return FoldText(RandomText(Random, Alphabet, MaxLength));
    };
    for (int Set = 0; Set < 40; ++Set) {
        std::vector<TRowSpec> Rows;
        const int Count = std::uniform_int_distribution<int>(1, 120)(Random);
        for (int I = 0; I < Count; ++I)
            Rows.push_back({Kinds[Random() % 4], Piece(5)});
        const TTextIndex Index = IndexOf(Rows);
        for (int T = 0; T < 60; ++T) {
            const std::string Text = Piece(24);
            ASSERT_EQ(Indexed(Index, Count, Text), RowByRow(Rows, Text))
                << "set " << Set << ", text \"" << Text << '"';
        }
    }
}

// A containment list too large for the automaton's table is searched pattern by pattern, with
// the same result.
TEST(RuleIndex, HugeContainmentListFindsTheSameRows)
{
    std::vector<TRowSpec> Rows;
    for (int C = 1; C < 256; ++C)
        for (int Length = 1; Length <= 70; Length += 23)
            Rows.push_back({TMatchKind::Contains,
                            std::string(Length, static_cast<char>(C)) + std::to_string(Length)});
    const TTextIndex Index = IndexOf(Rows);
    for (const std::string& Text : {std::string(47, 'Q') + "24", std::string("x1y"),
                                    std::string(100, '\x80') + "70", std::string()})
        EXPECT_EQ(Indexed(Index, static_cast<int>(Rows.size()), Text), RowByRow(Rows, Text));
}

// A text given as it is to CollectFolding finds just what its fold finds: letters in either case,
// bytes whose low seven bits are a letter's, texts longer than eight bytes, and lists whose
// patterns begin with few bytes (skipped eight at a time) or with many.
TEST(RuleIndex, TextsAsTheyAreFindWhatTheirFoldsFind)
{
    std::mt19937 Random(20261215);
    const std::string Alphabet = "aAbBxX@. -\xE9\xC9\xD8\xF8";
    const auto Piece = [&](int MaxLength) { return RandomText(Random, Alphabet, MaxLength); };
    for (int Set = 0; Set < 60; ++Set) {
        std::vector<TRowSpec> Rows;
        // Few rows: their patterns begin with few bytes.
        const int Count = Set % 2 == 0 ? std::uniform_int_distribution<int>(1, 3)(Random)
                                       : std::uniform_int_distribution<int>(4, 60)(Random);
        for (int I = 0; I < Count; ++I)
            Rows.push_back({Kinds[Random() % 4], FoldText(Piece(4))});
        const TTextIndex Index = IndexOf(Rows);
        for (int T = 0; T < 60; ++T) {
            const std::string Text = Piece(40);
            ASSERT_EQ(Indexed(Index, Count, Text, true), RowByRow(Rows, FoldText(Text)))
                << "set " << Set << ", text \"" << Text << '"';
        }
    }
}

TEST(RuleIndex, TextsAsTheyAreFixedCases)
{
    const std::vector<TRowSpec> Rows{
        {TMatchKind::Contains, "X-MAILER: BLASTER"}, // 0
        {TMatchKind::Contains, "@SPAM.TEST"},        // 1
        {TMatchKind::Equals, "X-BULK: YES"},         // 2
        {TMatchKind::StartsWith, "RECEIVED:"},       // 3
        {TMatchKind::EndsWith, "RELAY"},             // 4
    };
    const TTextIndex Index = IndexOf(Rows);
    const struct {
        const char* Text;
        std::vector<int> Found;
    } Cases[] = {
        {"x-mailer: blaster 5", {0}},
        {"Received: by a relay; X-Mailer: BLASTER", {0, 3}},
        {"received: at the far end of this line: x-mailer: Blaster", {0, 3}},
        {"\xD8-mailer: blaster", {}}, // 'X' with its top bit set
        {"x-mailer:\xA0"
         "blaster",
         {}},
        {"to: a@Spam.Test", {1}},
        {"x-bulk: yes", {2}},
        {"x-bulk: yes!", {}},
        {"by the Relay", {4}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Indexed(Index, static_cast<int>(Rows.size()), C.Text, true), C.Found)
            << '"' << C.Text << '"';
}

// A pattern is found at every place of a long text of bytes that begin none (skipped sixteen
// and eight bytes at a time, then one by one), by lists whose patterns begin with one to four
// bytes and by one with more, in the text as it is and folded.
TEST(RuleIndex, APatternIsFoundAtEveryPlaceOfALongText)
{
    const std::vector<std::vector<TRowSpec>> Lists{
        {{TMatchKind::Contains, "Q@"}},
        {{TMatchKind::Contains, "Q@"}, {TMatchKind::Contains, "\xC9T"}},
        {{TMatchKind::Contains, "Q@"},
         {TMatchKind::Contains, "\xC9T"},
         {TMatchKind::Contains, "#1"}},
        {{TMatchKind::Contains, "Q@"},
         {TMatchKind::Contains, "\xC9T"},
         {TMatchKind::Contains, "#1"},
         {TMatchKind::Contains, "W"}},
        {{TMatchKind::Contains, "Q@"},
         {TMatchKind::Contains, "\xC9T"},
         {TMatchKind::Contains, "#1"},
         {TMatchKind::Contains, "W"},
         {TMatchKind::Contains, "%"}},
    };
    // Bytes that begin no pattern, some one bit away from those that do.
    const std::string Filler = "@\xC8\xE8t0vV$ x9";
    for (const auto& Rows : Lists) {
        const TTextIndex Index = IndexOf(Rows);
        const auto Count = static_cast<int>(Rows.size());
        for (std::size_t Length = 0; Length <= 70; ++Length) {
            std::string Text;
            for (std::size_t I = 0; I < Length; ++I)
                Text += Filler[(I * 7 + Length) % Filler.size()];
            ASSERT_EQ(Indexed(Index, Count, Text, true), RowByRow(Rows, FoldText(Text)));
            for (std::size_t At = 0; At < Length; ++At)
                for (const TRowSpec& Row : Rows) {
                    std::string Planted = Text;
                    Planted.replace(At, std::min(Row.Pattern.size(), Length - At), Row.Pattern);
                    Planted.resize(Length);
                    ASSERT_EQ(Indexed(Index, Count, Planted, true),
                              RowByRow(Rows, FoldText(Planted)))
                        << "length " << Length << ", at " << At;
                    const std::string Folded = FoldText(Planted);
                    ASSERT_EQ(Indexed(Index, Count, Folded), RowByRow(Rows, Folded))
                        << "length " << Length << ", at " << At;
                }
        }
    }
}

// A text set holds exactly its texts, against a sorted set of the same texts: generated texts
// (short ones, with zero bytes and bytes past ASCII, long ones with shared starts) and
// duplicates among them; one set as large as a long known list.
TEST(TextSet, HoldsExactlyItsTexts)
{
    std::mt19937 Random(20261216);
    const std::string Alphabet = std::string("ab@.\xE9", 5) + std::string(1, '\0');
    for (int Round = 0; Round < 30; ++Round) {
        std::vector<std::string> Texts;
        const int Count = Round == 0 ? 5000 : std::uniform_int_distribution<int>(0, 200)(Random);
        for (int I = 0; I < Count; ++I)
            Texts.push_back((I % 3 == 0 ? std::string(17, 'x') : std::string()) +
                            RandomText(Random, Alphabet, 9));
        TTextSet Set;
        Set.Assign(Texts);
        const std::set<std::string> Oracle(Texts.begin(), Texts.end());
        for (int T = 0; T < 300; ++T) {
            const std::string Text = (T % 3 == 0 ? std::string(17, 'x') : std::string()) +
                                     RandomText(Random, Alphabet, 9);
            ASSERT_EQ(Set.Has(Text), Oracle.count(Text) != 0)
                << "round " << Round << ", text of " << Text.size() << " bytes";
        }
        for (const std::string& Text : Texts)
            ASSERT_TRUE(Set.Has(Text));
    }
    TTextSet Empty;
    EXPECT_FALSE(Empty.Has(""));
    Empty.Assign({"a"});
    Empty.Clear();
    EXPECT_FALSE(Empty.Has("a"));
}
