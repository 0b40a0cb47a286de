// The pieces both criteria texts share: the connectors between criteria, a value's sub-values
// joined into one line, and a range's bound lines.
#include "dataaware/dialogs/wwfilterconditions.h"

#include <gtest/gtest.h>

namespace WwFilterConditionsTest {

using namespace wwfilterconditions;
using TLineList = std::vector<std::string>;

TEST(WwFilterConditions, CriteriaJoinedWithTheirConnectors)
{
    struct TCase {
        const char* Name;
        TLineList Before;
        TLineList Criterion;
        bool NonMatching;
        TLineList Expected;
    };
    // A connector is added only when lines already exist: " and" alone, or "  and not" for a
    // non-matching criterion, while a first non-matching criterion is preceded by "  not"; an
    // empty criterion adds nothing, even when non-matching.
    const TCase Cases[] = {
        {"first", {}, {"(a)"}, false, {"(a)"}},
        {"second", {"(a)"}, {"(b)"}, false, {"(a)", " and", "(b)"}},
        {"first, non-matching", {}, {"(a)"}, true, {"  not", "(a)"}},
        {"second, non-matching", {"(a)"}, {"(b)"}, true, {"(a)", "  and not", "(b)"}},
        {"nothing to add", {"(a)"}, {}, true, {"(a)"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TLineList Result = C.Before;
        AppendCriterionLines(Result, C.Criterion, C.NonMatching);
        EXPECT_EQ(Result, C.Expected);
    }
}

TEST(WwFilterConditions, SubValuesJoinedSkippedOrStopped)
{
    const TwwValueWords Words;
    // The converter fails on "bad" with a warning, returns empty text for "none", and otherwise
    // gives "x=" followed by the part.
    const auto Named = [](const std::string& Part) {
        TLiteral Result;
        if (Part == "bad") {
            Result.Ok = false;
            Result.Warning = "no number";
        } else if (Part != "none") {
            Result.Text = "x=" + Part;
        }
        return Result;
    };
    struct TCase {
        const char* Value;
        TwwCriteriaLines Expected;
    };
    // Sub-values are joined by their words into one parenthesised line, and empty parts are
    // dropped, so "1 and none and 2" gives "(x=1 and x=2)"; all empty gives no line; one failing
    // part fails the whole value with its warning and no lines.
    const TCase Cases[] = {
        {"1", {true, {"(x=1)"}, ""}},
        {"1 or 2", {true, {"(x=1 or x=2)"}, ""}},
        {"1 and none and 2", {true, {"(x=1 and x=2)"}, ""}},
        {"none", {true, {}, ""}},
        {"1 or bad", {false, {}, "no number"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Value);
        const TwwCriteriaLines Made = SubValueLines(C.Value, Words, Named);
        EXPECT_EQ(Made.Ok, C.Expected.Ok);
        EXPECT_EQ(Made.Lines, C.Expected.Lines);
        EXPECT_EQ(Made.Warning, C.Expected.Warning);
    }
}

TEST(WwFilterConditions, RangeLinesForTheBoundsGiven)
{
    wwfiltervalues::TRangeBounds Bounds;
    Bounds.Min = "A";
    Bounds.Max = "D";
    // With both bounds, the lines are quoted, use >= and <=, and are joined by " and".
    EXPECT_EQ(RangeBoundLines(Bounds, "[Name]", "(", ")"),
              (TLineList{"([Name] >= 'A')", " and", "([Name] <= 'D')"}));
    Bounds.Min.clear();
    Bounds.Quoted = false;
    Bounds.MaxOperator = " < ";
    // Without Min only the max line remains, unquoted, using the given " < " operator and the "
    // " prefix.
    EXPECT_EQ(RangeBoundLines(Bounds, "Qty", "   ", ""), (TLineList{"   Qty < D"}));
}

TEST(WwFilterConditions, NullWordAndTypedValues)
{
    const TwwCriteriaTextSettings Settings;
    TLiteral Result;
    // "NULL" is taken as the null word and gives "[Name] is NULL"; "Nil" is not matched.
    EXPECT_TRUE(NullCondition("NULL", "[Name]", Settings.Words, Result));
    EXPECT_EQ(Result.Text, "[Name] is NULL");
    EXPECT_FALSE(NullCondition("Nil", "[Name]", Settings.Words, Result));

    EXPECT_TRUE(TypedCondition(ftInteger, "Qty", "12", "Qty", true, Settings, Result));
    EXPECT_EQ(Result.Text, "Qty=12");
    // A non-number for an integer field is still handled (true), but the result is marked not Ok;
    // a string field is not handled here and returns false.
    EXPECT_TRUE(TypedCondition(ftInteger, "Qty", "twelve", "Qty", true, Settings, Result));
    EXPECT_FALSE(Result.Ok);
    EXPECT_FALSE(TypedCondition(ftString, "Name", "x", "Name", true, Settings, Result));
    EXPECT_EQ(UpperFunction(Settings), "Upper");
}

} // namespace WwFilterConditionsTest
