// The filter compiler on its own: tokens, trees, typed constants and the blobs it writes.
#include "dataaware/base/wwfiltercompiler.h"

#include "platform/db/engineops.h"
#include "platform/db/filterblob.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using TBlobBytes = std::vector<std::uint8_t>;

// The fields every compiler test resolves against, each with a name, a type and a size. They
// include a name with a blank and one with non-ASCII letters. Field numbers in the blobs count
// fields as they are written in the expression, not by their place in this list.
std::vector<TFilterField> CompilerTestFields()
{
    return {{"Name", ftString, 20},       {"City", ftString, 20}, {"Qty", ftInteger, 0},
            {"First Name", ftString, 20}, {"F", ftFloat, 0},      {"Cur", ftCurrency, 0},
            {"Stamp", ftDateTime, 0},     {"Day", ftDate, 0},     {"Hour", ftTime, 0},
            {"Flag", ftBoolean, 0},       {"Auto", ftAutoInc, 0}, {"Price", ftBCD, 2},
            {"Small", ftSmallint, 0},     {"W", ftWord, 0},       {"Memo", ftMemo, 0},
            {"Größe", ftInteger, 0}};
}

class FilterCompilation : public ::testing::Test {
protected:
    FilterCompilation() : Compilation(CompilerTestFields(), Settings) {}

    // A failed parse returns no root and is shown as "nil", so failures can be compared as
    // strings.
    std::string Tree(const std::string& Text)
    {
        TNodePtr Root = Compilation.Parse(Text);
        return Root ? Root->ToText() : std::string("nil");
    }

    TFormatSettings Settings = TFormatSettings::EnglishUS();
    TFilterCompilation Compilation;
};

// Low byte first: 59 becomes 59, 0.
void PutBlob16(TBlobBytes& B, int V)
{
    B.push_back(static_cast<std::uint8_t>(V));
    B.push_back(static_cast<std::uint8_t>(V >> 8));
}

// Four bytes, low byte first.
void PutBlob32(TBlobBytes& B, std::uint32_t V)
{
    for (int I = 0; I < 4; ++I)
        B.push_back(static_cast<std::uint8_t>(V >> (8 * I)));
}

// Field = constant as the compiler lays it out: the comparison in slot 0, the constant in
// slot 1, the field in slot 2; the name first in the pool, the value after it.
TBlobBytes ComparisonBlob(const std::string& Field, int ValueType, const TBlobBytes& Value)
{
    // Pool is the name, its terminating zero and the value bytes. For Name = "A" that is 4 + 1 + 2
    // = 7.
    const int Pool = static_cast<int>(Field.size() + 1 + Value.size());
    TBlobBytes B;
    PutBlob16(B, 1);
    // The total size is a 10-byte header, three 14-byte slots and the pool. For Name = "A" that is
    // 10 + 42 + 7 = 59, as in the worked-example test.
    PutBlob16(B, 10 + 42 + Pool);
    PutBlob16(B, 3);
    PutBlob16(B, 10);
    // 52 is 10 + 3 × 14, the byte at which the pool starts in the expected bytes.
    PutBlob16(B, 52);
    // Slot 0 points at the slots of its left operand (28) and its right operand (14), the offsets
    // checked in NodesLearnTheirOffsetsAsTheyAreWritten.
    PutBlob32(B, 2), PutBlob32(B, 3), PutBlob16(B, 28), PutBlob16(B, 14), PutBlob16(B, 0);
    PutBlob32(B, 5), PutBlob32(B, 14), PutBlob16(B, ValueType),
        PutBlob16(B, static_cast<int>(Value.size()));
    // The value's place in the pool comes just after the name and its zero, which is 5 in the
    // worked example.
    PutBlob16(B, static_cast<int>(Field.size() + 1));
    // The field slot carries field number 1 and pool offset 0, since the name opens the pool.
    PutBlob32(B, 4), PutBlob32(B, 13), PutBlob16(B, 1), PutBlob16(B, 0), PutBlob16(B, 0);
    B.insert(B.end(), Field.begin(), Field.end());
    B.push_back(0);
    B.insert(B.end(), Value.begin(), Value.end());
    return B;
}

TEST_F(FilterCompilation, TheWorkedExampleGivesItsFiftyNineBytes)
{
    const TBlobBytes Expected = {
        1,   0,   59,  0,   3,  0,   10, 0, 52, 0,              // header
        2,   0,   0,   0,   3,  0,   0,  0, 28, 0, 14, 0, 0, 0, // Name = "A", slot 0
        5,   0,   0,   0,   14, 0,   0,  0, 1,  0, 2,  0, 5, 0, // "A", slot 1
        4,   0,   0,   0,   13, 0,   0,  0, 1,  0, 0,  0, 0, 0, // Name, slot 2
        'N', 'a', 'm', 'e', 0,  'A', 0};                        // literal pool
    std::optional<TBlobBytes> Blob = Compilation.Compile("Name = \"A\"");
    ASSERT_TRUE(Blob);
    EXPECT_EQ(*Blob, Expected);
    EXPECT_EQ(Blob->size(), 59u);
}

TEST_F(FilterCompilation, ATreeIsWrittenInPostOrderFromTheLastSlot)
{
    // AND(Qty > 5, Name = "A"): the leaves first, each node in the slot before the last one
    // written, the fields numbered as they come, the pool in the order written.
    const TBlobBytes Expected = {
        1,   0,   123, 0, 7,  0, 10, 0, 108, 0,                    // header
        2,   0,   0,   0, 10, 0, 0,  0, 56,  0,   14,  0,   0,  0, // slot 0: AND
        2,   0,   0,   0, 3,  0, 0,  0, 42,  0,   28,  0,   0,  0, // slot 1: =
        5,   0,   0,   0, 14, 0, 0,  0, 1,   0,   2,   0,   13, 0, // slot 2: "A"
        4,   0,   0,   0, 13, 0, 0,  0, 2,   0,   8,   0,   0,  0, // slot 3: Name, field 2
        2,   0,   0,   0, 5,  0, 0,  0, 84,  0,   70,  0,   0,  0, // slot 4: >
        5,   0,   0,   0, 14, 0, 0,  0, 6,   0,   4,   0,   4,  0, // slot 5: 5
        4,   0,   0,   0, 13, 0, 0,  0, 1,   0,   0,   0,   0,  0, // slot 6: Qty, field 1
        'Q', 't', 'y', 0, 5,  0, 0,  0, 'N', 'a', 'm', 'e', 0,  'A', 0};
    std::optional<TBlobBytes> Blob = Compilation.Compile("Qty > 5 AND Name = \"A\"");
    ASSERT_TRUE(Blob);
    EXPECT_EQ(*Blob, Expected);
}

// Translation writes the root first, then its right constant at 14, then its left field at 28. The
// constant takes its literal type from the field on its left.
TEST_F(FilterCompilation, NodesLearnTheirOffsetsAsTheyAreWritten)
{
    TNodePtr Root = Compilation.Parse("Name = \"A\"");
    ASSERT_TRUE(Root);
    ASSERT_TRUE(Compilation.Translate(*Root));
    EXPECT_EQ(Root->NodeOffset, 0);
    EXPECT_EQ(Root->Right->NodeOffset, 14);
    EXPECT_EQ(Root->Left->NodeOffset, 28);
    EXPECT_EQ(Root->Right->LiteralType, ltString);
    EXPECT_EQ(Root->Left->LiteralType, ltField);
}

// Each node prints in parentheses, and "nil" marks a text for which Parse returned no root.
TEST_F(FilterCompilation, TreesFollowTheGrammarAsWritten)
{
    const struct {
        const char* Text;
        const char* Tree;
    } Cases[] = {
        // AND and OR of one precedence, to the left.
        {"Qty > 5 and City = \"X\" or Qty < 2", "(((Qty > 5) AND (City = \"X\")) OR (Qty < 2))"},
        {"Qty < 2 OR Qty > 5 AND City = \"X\"", "(((Qty < 2) OR (Qty > 5)) AND (City = \"X\"))"},
        {"Qty > 5 AND (City = \"X\" OR Qty < 2)", "((Qty > 5) AND ((City = \"X\") OR (Qty < 2)))"},
        // A name may hold blanks.
        {"First Name = \"Jo\"", "(First Name = \"Jo\")"},
        // An unquoted value runs on over AND: the rest is ignored.
        {"Name = Smith AND City = \"X\"", "(Name = Smith AND City)"},
        // + - * / after a name belong to it; alone they are operators.
        {"(Qty)+(Qty)-(Qty) > 1", "(((Qty + Qty) - Qty) > 1)"},
        {"(Qty)/(Qty)/(Qty) = 1", "((Qty / (Qty / Qty)) = 1)"},
        {"(Qty)*(Qty)+(Qty) = 1", "(((Qty * Qty) + Qty) = 1)"},
        {"Qty+1 > 5", "nil"},
        {"Qty -1 > 5", "nil"},
        // "==" is one token, no comparison: the expression ends at it.
        {"Qty == 5", "Qty"},
        {"Qty <> 5", "(Qty <> 5)"},
        {"Qty>=5", "(Qty >= 5)"},
        // Only one comparison per relation.
        {"Qty > 5 > 6", "(Qty > 5)"},
        // AND needs no delimiter after it.
        {"Qty > 5 ANDCity = \"X\"", "((Qty > 5) AND (City = \"X\"))"},
        {"Qty > 5 ORder", "((Qty > 5) OR der)"},
        // Numbers with the locale's separator, negative ones too; a number ends at a blank.
        {"F > 1.5", "(F > 1.5)"},
        {"F > -1.5", "(F > -1.5)"},
        {"F > -1.5.7", "(F > -1.5)"},
        {"F > 1 5", "(F > 1)"},
        // Not parsed: single quotes, brackets, unterminated quotes, missing parentheses.
        {"Name = 'A'", "nil"},
        {"[Name] = \"A\"", "nil"},
        {"Name = \"A", "nil"},
        {"(Qty > 5", "nil"},
        {"", "nil"},
        {"Qty > 5 AND", "nil"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Tree(C.Text), C.Tree) << C.Text;
}

TEST_F(FilterCompilation, ANameOnTheLeftThatNoFieldHasIsReported)
{
    // A quoted string on the left is no field, so it is reported with its quotes. A successful
    // parse leaves MissingField empty. "GRÖSSE" does not find Größe, while "größe" does.
    EXPECT_EQ(Tree("\"X\" = Name"), "nil");
    EXPECT_EQ(Compilation.MissingField(), "\"X\"");
    EXPECT_EQ(Tree("Town = \"X\""), "nil");
    EXPECT_EQ(Compilation.MissingField(), "Town");
    EXPECT_EQ(Tree("name = \"X\""), "(name = \"X\")");
    EXPECT_EQ(Compilation.MissingField(), "");
    EXPECT_EQ(Tree("GRÖSSE = 1"), "nil");
    EXPECT_EQ(Tree("größe = 1"), "(größe = 1)");
}

TEST_F(FilterCompilation, TokensAreCutAfterSixtyFourCharacters)
{
    const std::string Long(70, 'a');
    // Peek returns the first 64 characters and Accept consumes them, so Remaining starts at the
    // 65th.
    Compilation.SetInput(Long + " = 1");
    EXPECT_EQ(Compilation.Peek(), std::string(64, 'a'));
    EXPECT_TRUE(Compilation.Accept(std::string(64, 'a')));
    EXPECT_EQ(Compilation.Remaining(), "aaaaaa = 1");
    // Characters, not bytes: a cut never splits one.
    std::string Wide;
    for (int I = 0; I < 70; ++I)
        Wide += "é";
    Compilation.SetInput(Wide);
    std::string Expected;
    for (int I = 0; I < 64; ++I)
        Expected += "é";
    EXPECT_EQ(Compilation.Peek(), Expected);
    // The rest of a long name is read as what follows: here it ends the expression.
    EXPECT_EQ(Tree(Long + " = 1"), std::string(64, 'a'));
    EXPECT_EQ(Tree(Long + " = 1 OR Qty = 2"), std::string(64, 'a'));
    EXPECT_FALSE(Compilation.Compile(Long + " = 1"));
}

// With the logical flag on, the tokenizer takes "Or" out of "Orange"; with it off, it takes the
// whole word. An unterminated quote, a single quote, a bracket, '%' or an empty input give an
// empty token, which Accept never matches.
TEST_F(FilterCompilation, TheTokenizerRecognisesInItsOrder)
{
    const struct {
        const char* Input;
        bool Logical;
        const char* Token;
    } Cases[] = {
        {"  (x", false, "("},     {")", false, ")"},           {"<=5", false, "<="},
        {"=>", false, "=>"},      {"<<<", false, "<<"},        {"and x", true, "and"},
        {"Orange", true, "Or"},   {"Orange", false, "Orange"}, {"a b c  = 1", false, "a b c"},
        {"12.5x", false, "12.5"}, {"12.x", false, "12"},       {"\"a b\" c", false, "\"a b\""},
        {"\"open", false, ""},    {"-1.5x", false, "-1.5"},    {"-x1", false, "-x1"},
        {"'a'", false, ""},       {"[a]", false, ""},          {"", false, ""},
        {"%", false, ""},         {"-3", false, "-3"},         {"\t#$!@_`z~", false, "#$!@_`z"},
    };
    for (const auto& C : Cases) {
        Compilation.SetInput(C.Input);
        Compilation.SetLogicalFlag(C.Logical);
        EXPECT_EQ(Compilation.Peek(), C.Token) << C.Input;
    }
    Compilation.SetInput("x");
    EXPECT_FALSE(Compilation.Accept(""));
    EXPECT_FALSE(Compilation.Accept("y"));
    EXPECT_TRUE(Compilation.Accept("x"));
}

// Each value is cut to its low eight bits.
TBlobBytes BlobValue(std::initializer_list<int> Values)
{
    TBlobBytes B;
    for (int V : Values)
        B.push_back(static_cast<std::uint8_t>(V));
    return B;
}

TEST_F(FilterCompilation, ConstantsTakeTheTypeOfTheFieldOnTheirLeft)
{
    TEngineBcd Bcd;
    // The BCD reference comes from the engine's own conversion, at 2 decimals to match Price's
    // size.
    ASSERT_EQ(dbDoubleToBcd(12.5, 32, 2, Bcd), 0);
    const TBlobBytes BcdBytes(Bcd.begin(), Bcd.end());
    const struct {
        const char* Text;
        const char* Field;
        int ValueType;
        TBlobBytes Value;
    } Cases[] = {
        {"Name = \"A\"", "Name", 1, BlobValue({'A', 0})},
        {"Name = A b  ", "Name", 1, BlobValue({'A', ' ', 'b', 0})},
        {"Name = \"Grüße\"", "Name", 1, BlobValue({'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F, 'e', 0})},
        {"F = 1.5", "F", 7, BlobValue({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"Cur = -2.25", "Cur", 7, BlobValue({0, 0, 0, 0, 0, 0, 0x02, 0xC0})},
        {"Stamp = \"1/1/2000 12:00\"", "Stamp", 11,
         BlobValue({0, 0, 0x07, 0x5B, 0xC2, 0xAF, 0xCC, 0x42})},
        {"Day = \"1/1/2000\"", "Day", 2, BlobValue({0x08, 0x24, 0x0B, 0})},
        {"Hour = \"12:00\"", "Hour", 10, BlobValue({0, 0x2E, 0x93, 0x02})},
        {"Flag = true", "Flag", 4, BlobValue({0xFF, 0xFF})},
        {"Flag = T", "Flag", 4, BlobValue({0xFF, 0xFF})},
        {"Flag = \"True\"", "Flag", 4, BlobValue({0xFF, 0xFF})},
        {"Flag = yes", "Flag", 4, BlobValue({0, 0})},
        {"Qty = 7", "Qty", 6, BlobValue({7, 0, 0, 0})},
        {"Auto = -1", "Auto", 6, BlobValue({0xFF, 0xFF, 0xFF, 0xFF})},
        {"Price = 12.5", "Price", 8, BcdBytes},
        {"Small = -2", "Small", 5, BlobValue({0xFE, 0xFF})},
        {"W = 300", "W", 5, BlobValue({0x2C, 0x01})},
    };
    // Each case is checked twice: against the hand-built blob, and by the engine's reader
    // accepting it.
    for (const auto& C : Cases) {
        std::optional<TBlobBytes> Blob = Compilation.Compile(C.Text);
        ASSERT_TRUE(Blob) << C.Text;
        EXPECT_EQ(*Blob, ComparisonBlob(C.Field, C.ValueType, C.Value)) << C.Text;
        TFilterExpr Read;
        EXPECT_EQ(ReadFilterBlob(Blob->data(), Blob->size(), Read), fbeNone) << C.Text;
    }
}

TEST_F(FilterCompilation, ADateTimeValueWithoutATimeIsADateAlone)
{
    // 10.5 / 24 is 10:30 as a fraction of a day, added to the day number that the date alone
    // gives.
    TNodePtr Root = Compilation.Parse("Stamp = \"1/2/2020 10:30\"");
    ASSERT_TRUE(Root);
    TFilterExpr Tree = Compilation.Translate(*Root);
    ASSERT_TRUE(Tree);
    EXPECT_DOUBLE_EQ(Tree->Right->Value.AsDouble(), 43832.0 + 10.5 / 24);
    Root = Compilation.Parse("Stamp = \"1/2/2020\"");
    Tree = Compilation.Translate(*Root);
    EXPECT_DOUBLE_EQ(Tree->Right->Value.AsDouble(), 43832.0);
}

TEST_F(FilterCompilation, AConstantThatDoesNotConvertRaises)
{
    // Each text must raise EConvertError: non-numeric values, a quoted number for an integer, an
    // impossible day or hour, a value past 32 bits, and values outside the 16-bit ranges. W
    // rejects 65535 yet takes 300. Small takes both -32768 and 32767.
    for (const char* Text : {"Qty = abc", "Qty = \"5\"", "F = x", "Day = \"32/1/2000\"",
                             "Hour = \"25:00\"", "Qty = 99999999999",
                             // 16 bits would wrap these into other values
                             "Small = 70000", "W = 65535", "Small = -32769"})
        EXPECT_THROW(Compilation.Compile(Text), EConvertError) << Text;
    EXPECT_TRUE(Compilation.Compile("Small = -32768"));
    EXPECT_TRUE(Compilation.Compile("Small = 32767"));
}

TEST_F(FilterCompilation, OperandsWrittenAsFieldsMustNameFields)
{
    // A field of a type no constant stands for is compared with a field.
    std::optional<TBlobBytes> Blob = Compilation.Compile("Memo = Name");
    ASSERT_TRUE(Blob);
    TFilterExpr Read;
    ASSERT_EQ(ReadFilterBlob(Blob->data(), Blob->size(), Read), fbeNone);
    // Field numbers follow the order in the expression: Memo is 1 and Name is 2. The read-back
    // text shows the fields in brackets.
    EXPECT_EQ(Read->Left->FieldNumber, 1);
    EXPECT_EQ(Read->Right->FieldNumber, 2);
    EXPECT_EQ(Read->ToText(), "([Memo] = [Name])");
    EXPECT_FALSE(Compilation.Compile("Memo = Nobody"));
    // A bare operand is a field too.
    EXPECT_TRUE(Compilation.Compile("Flag"));
    // A bare name compiles only when a field has it, so Flag passes and Smith does not.
    EXPECT_FALSE(Compilation.Compile("Smith"));
    // The left operand of a comparison is no operand: its right one stays a field.
    EXPECT_FALSE(Compilation.Compile("(Qty > 1) = 5"));
}

TEST_F(FilterCompilation, ThePoolIsSizedFromItsLiterals)
{
    std::optional<TBlobBytes> Blob =
        Compilation.Compile("Name = \"Alpha\" AND City = \"Oslo\" OR Qty > 5");
    ASSERT_TRUE(Blob);
    // The 11 nodes are three comparisons of three nodes each plus the AND and the OR. The pool
    // holds Name, Alpha, City and Oslo with their zeros (5 + 6 + 5 + 5), Qty with its zero (4) and
    // the integer 5 (4), so the blob is 10 + 154 + 29 = 193 bytes.
    const std::size_t Nodes = 11;
    const std::size_t Pool = 5 + 6 + 5 + 5 + 4 + 4;
    EXPECT_EQ(Blob->size(), 10 + 14 * Nodes + Pool);
    // Bytes 2 and 3 hold the blob's total size, low byte first.
    EXPECT_EQ((*Blob)[2] | ((*Blob)[3] << 8), static_cast<int>(Blob->size()));
}

TEST_F(FilterCompilation, WhatTheEngineCannotHoldDoesNotCompile)
{
    auto Ors = [](int Count) {
        std::string Text = "Qty = 0";
        for (int I = 1; I < Count; ++I)
            Text += " OR Qty = " + std::to_string(I);
        return Text;
    };
    // Four nodes and six pool bytes a term: 1,000 fit in 16-bit sizes, 1,100 not.
    std::optional<TBlobBytes> Blob = Compilation.Compile(Ors(1000));
    ASSERT_TRUE(Blob);
    TFilterExpr Read;
    EXPECT_EQ(ReadFilterBlob(Blob->data(), Blob->size(), Read), fbeNone);
    EXPECT_FALSE(Compilation.Compile(Ors(1100)));
    // Nested deeper than the engine reads.
    auto Nested = [](int Depth) {
        std::string Text = "Qty = 0";
        for (int I = 1; I < Depth; ++I)
            Text = "Qty = " + std::to_string(I) + " AND (" + Text + ")";
        return Text;
    };
    EXPECT_TRUE(Compilation.Compile(Nested(5)));
    EXPECT_FALSE(Compilation.Compile(Nested(30)));
}

// Pop on an empty stack returns "" or nullptr and does not raise. Both stacks are last in, first
// out.
TEST(FilterStacks, PopAnswersEmptyOrNilWhenEmpty)
{
    TStackStr Strings;
    EXPECT_EQ(Strings.Pop(), "");
    Strings.Push("a");
    Strings.Push("b");
    EXPECT_EQ(Strings.Count(), 2);
    EXPECT_EQ(Strings.Pop(), "b");
    EXPECT_EQ(Strings.Pop(), "a");
    EXPECT_EQ(Strings.Pop(), "");
    TStackPtr Nodes;
    EXPECT_EQ(Nodes.Pop(), nullptr);
    TNode A(nkOperand, "a"), B(nkOperand, "b");
    // The stack holds the addresses of these locals, and Pop hands the same pointers back.
    Nodes.Push(&A);
    Nodes.Push(&B);
    EXPECT_EQ(Nodes.Pop(), &B);
    EXPECT_EQ(Nodes.Pop(), &A);
    EXPECT_EQ(Nodes.Count(), 0);
}

// Types no constant stands for (memo, blob, unknown) map to ltField. Currency shares ltDouble with
// float, AutoInc shares ltInteger with integer, and Word shares ltSmallint with Smallint.
TEST(FilterNode, LiteralTypesByFieldType)
{
    const struct {
        TFieldType Type;
        TLiteralType Literal;
    } Cases[] = {{ftString, ltString},     {ftFloat, ltDouble},
                 {ftCurrency, ltDouble},   {ftDateTime, ltTimeStamp},
                 {ftDate, ltDate},         {ftTime, ltTime},
                 {ftBoolean, ltBoolean},   {ftInteger, ltInteger},
                 {ftAutoInc, ltInteger},   {ftBCD, ltBCD},
                 {ftSmallint, ltSmallint}, {ftWord, ltSmallint},
                 {ftMemo, ltField},        {ftBlob, ltField},
                 {ftUnknown, ltField}};
    for (const auto& C : Cases)
        EXPECT_EQ(LiteralTypeOf(C.Type), C.Literal) << C.Type;
}

} // namespace

namespace {

TEST(FilterCompilationLocale, NumbersAndDatesAreReadInTheLocale)
{
    // In these settings the decimal separator is a comma and dates are read day first.
    // "02.01.2020" gives the same day number as "1/2/2020" under US settings.
    const TFormatSettings Settings = TestSupport::DotsAndComma();
    TFilterCompilation Compilation(CompilerTestFields(), Settings);
    TNodePtr Root = Compilation.Parse("F > 1,5 AND Day = \"02.01.2020\"");
    ASSERT_TRUE(Root);
    EXPECT_EQ(Root->ToText(), "((F > 1,5) AND (Day = \"02.01.2020\"))");
    TFilterExpr Tree = Compilation.Translate(*Root);
    ASSERT_TRUE(Tree);
    EXPECT_DOUBLE_EQ(Tree->Left->Right->Value.AsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(Tree->Right->Right->Value.AsDouble(), 43832.0);
    // The point is no separator here: the number ends before it.
    EXPECT_EQ(Compilation.Parse("F > 1.5")->ToText(), "(F > 1)");
}

} // namespace
