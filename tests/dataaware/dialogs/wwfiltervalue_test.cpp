// The value language of a criterion: words that split it into alternatives or a conjunction,
// quoted phrases, one-character words without blanks, the null word, and the operator words'
// own checks.
#include "dataaware/dialogs/wwfiltervalue.h"

#include "platform/ui/dialogservice.h"

#include <gtest/gtest.h>

namespace WwFilterValueTest {

// Each case gives the typed value, whether the parts are alternatives ("or") rather than a
// conjunction ("and"), and the parts expected. Runs of blanks and tabs shrink to one blank, so
// "New  York\tCity" stays one part, "New York City". A repeated word leaves an empty part between,
// as "a or or b" gives "a", "", "b". A blank or empty value gives no parts and no alternatives.
TEST(WwFilterValue, SplitsIntoSubValues)
{
    struct TCase {
        const char* Value;
        bool Alternatives;
        std::vector<std::string> Parts;
    };
    const TCase Cases[] = {
        {"Smith or Jones", true, {"Smith", "Jones"}},
        {"10 AND 20", false, {"10", "20"}},
        {"Smith", false, {"Smith"}},
        {"New  York\tCity", false, {"New York City"}},
        // The first word decides; the other stays inside a part.
        {"a or b and c", true, {"a", "b and c"}},
        // A quoted phrase is one token, never a word.
        {"\"Smith or Jones\"", false, {"Smith or Jones"}},
        {"\"and\" or x", true, {"and", "x"}},
        // The first token is never the word.
        {"or x", false, {"or x"}},
        {"a or or b", true, {"a", "", "b"}},
        {"null or Smith", true, {"null", "Smith"}},
        {"", false, {}},
        {"   ", false, {}},
        {"\"unterminated phrase", false, {"unterminated phrase"}},
    };
    // The default words are the ones every case relies on: "or" and "and" in either case, and
    // "null".
    const TwwValueWords Words;
    for (const TCase& Case : Cases) {
        const TwwValueParts Parts = SplitFilterValue(Case.Value, Words);
        EXPECT_EQ(Parts.Alternatives, Case.Alternatives) << Case.Value;
        EXPECT_EQ(Parts.Parts, Case.Parts) << Case.Value;
    }
}

TEST(WwFilterValue, OneCharacterWordsSplitTextWithoutBlanks)
{
    // With one-character words set, "|" and "&" split the text even though no blanks surround
    // them.
    TwwValueWords Words;
    Words.OrChar = "|";
    Words.AndChar = "&";
    TwwValueParts Parts = SplitFilterValue("Smith|Jones", Words);
    EXPECT_TRUE(Parts.Alternatives);
    EXPECT_EQ(Parts.Parts, (std::vector<std::string>{"Smith", "Jones"}));
    Parts = SplitFilterValue("10&20", Words);
    EXPECT_FALSE(Parts.Alternatives);
    EXPECT_EQ(Parts.Parts, (std::vector<std::string>{"10", "20"}));
    bool IsOr = true;
    // Inside quotes the "|" is part of the phrase, so no operator is found and the result is
    // empty.
    EXPECT_EQ(FindValueOperator("\"a|b\"", Words, IsOr), "");
}

TEST(WwFilterValue, NextValuePartWalksToTheEnd)
{
    const std::string Value = "a b or c or d";
    // NextValuePart moves Position past each part it returns and makes it negative after the last
    // one, which is what ends this loop. Here "a b or c or d" gives "a b", then "c", then "d".
    int Position = 0;
    std::vector<std::string> Parts;
    while (Position >= 0)
        Parts.push_back(NextValuePart(Value, "or", Position));
    EXPECT_EQ(Parts, (std::vector<std::string>{"a b", "c", "d"}));
}

TEST(WwFilterValue, NullWordIgnoresCase)
{
    const TwwValueWords Words;
    EXPECT_TRUE(IsNullValueWord("NULL", Words));
    // Case is ignored, but the whole word must match, so "nullity" is not the null word.
    EXPECT_FALSE(IsNullValueWord("nullity", Words));
}

TEST(WwFieldOperators, TrimsAndWarnsWhenTwoWordsAreEqual)
{
    // Scripted dialogs record each dialog shown and give it the answers queued with Answer.
    TScriptedDialogs Dialogs;
    TwwFieldOperators Operators;
    // Blanks and tabs around the word are trimmed away before it is stored.
    Operators.SetOrChar("  either\t");
    EXPECT_EQ(Operators.OrChar(), "either");
    EXPECT_TRUE(Dialogs.Calls().empty());
    // The answer is queued before the call that shows the warning.
    Dialogs.Answer(mrOk);
    // "EITHER" counts as equal to "either", so the check ignores case.
    Operators.SetAndChar("EITHER");
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Operators do not have a unique value.");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    // The new word stays set.
    EXPECT_EQ(Operators.AndChar(), "EITHER");
}

TEST(WwSQLTablesCollection, DisplayNames)
{
    // DisplayName is the item's position in the collection, counting from 0, then " - " and the
    // alias, or else the table name, or else "<Unassigned>" when neither is set.
    TwwSQLTablesCollection Tables(nullptr);
    auto* First = static_cast<TwwSQLTablesCollectionItem*>(Tables.Add());
    auto* Second = static_cast<TwwSQLTablesCollectionItem*>(Tables.Add());
    auto* Third = static_cast<TwwSQLTablesCollectionItem*>(Tables.Add());
    First->SetTableName("customers");
    First->SetTableAliasName("c");
    Second->SetTableName("orders");
    EXPECT_EQ(First->DisplayName(), "0 - c");
    EXPECT_EQ(Second->DisplayName(), "1 - orders");
    EXPECT_EQ(Third->DisplayName(), "2 - <Unassigned>");
}

} // namespace WwFilterValueTest
