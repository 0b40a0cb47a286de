/*
 * Checks ParseFilterText, which reads filter text against a table description into a tree. The
 * tree's ToText puts field names in brackets, operators in upper case and every sub-expression in
 * parentheses. The tests pin down the accepted forms and the tree each gives, and the date order
 * taken from the global format settings. They also cover the position and token each syntax error
 * names, the errors for unknown fields and impossible dates, and the limits on nesting and chain
 * length. The fixture saves the global settings, sets US English and restores the saved settings
 * afterwards.
 */
#include "platform/db/filtertext.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/formatsettings.h"
#include "tests/platform/db/filtertesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses against the orders table and prints the tree, so each case compares a single string.
std::string Read(const std::string& Text)
{
    return ParseFilterText(Text, FilterTest::OrdersTable())->ToText();
}

class FilterText : public ::testing::Test {
protected:
    void SetUp() override
    {
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override { FormatSettings = Saved; }
    TFormatSettings Saved;
};

} // namespace

TEST_F(FilterText, TheFormsTheFilterDialogWritesRead)
{
    struct Case {
        std::string Text;
        std::string Tree;
    };
    // Field names match in any letter case, whether bracketed, double-quoted or bare. = NULL and
    // <> NULL read as IS NULL and its negation, and NOT LIKE as NOT over LIKE. AND binds tighter
    // than OR. A minus before a field prints as 0 minus the field, while a negative literal stays
    // as written. Numbers and quoted dates take the type of the field they meet, and a constant
    // beside Exact prints as BCD.
    const std::vector<Case> Cases = {
        {"Name = 'A'", "([Name] = 'A')"},
        {" ([Name]='Smith*')", "([Name] = 'Smith*')"},
        {"\"Last Name\" = 'O''Brien'", "([Last Name] = 'O''Brien')"},
        {"[last name] <> 'x'", "([Last Name] <> 'x')"},
        {" (Upper([Name]) like 'SM%')", "(Upper([Name]) LIKE 'SM%')"},
        {"([City] is NULL)", "([City] IS NULL)"},
        {"[City] IS NOT NULL", "(NOT ([City] IS NULL))"},
        {"[City] = NULL", "([City] IS NULL)"},
        {"[City] <> null", "(NOT ([City] IS NULL))"},
        {"[Name] not like '%x%'", "(NOT ([Name] LIKE '%x%'))"},
        {" ([Name] like '100\\%%' escape '\\')", "([Name] LIKE '100\\%%' ESCAPE '\\')"},
        {"[Name] not like 'a!_%' ESCAPE '!' and [Qty] = 1",
         "((NOT ([Name] LIKE 'a!_%' ESCAPE '!')) AND ([Qty] = 1))"},
        {"[Name] like 'Zoë€%' escape '€'", "([Name] LIKE 'Zoë€%' ESCAPE '€')"},
        {" ([Qty]=5)  and not ([City]='Rome')", "(([Qty] = 5) AND (NOT ([City] = 'Rome')))"},
        {"  not ([City]='Rome') and ([Qty]=5)", "((NOT ([City] = 'Rome')) AND ([Qty] = 5))"},
        {"[Qty] = 1 or [Qty] = 2 and [Qty] = 3", "(([Qty] = 1) OR (([Qty] = 2) AND ([Qty] = 3)))"},
        {"([Qty] = 1 or [Qty] = 2) and [Qty] = 3",
         "((([Qty] = 1) OR ([Qty] = 2)) AND ([Qty] = 3))"},
        {"not not [Paid]", "(NOT (NOT [Paid]))"},
        {"[Qty] + 2 * 3 - 1 > 4 / 2", "((([Qty] + (2 * 3)) - 1) > (4 / 2))"},
        {"[Qty] - -3 >= -[Small]", "(([Qty] - -3) >= (0 - [Small]))"},
        {"[Price] = 5", "([Price] = 5)"},
        {"[Price] >= .5e1", "([Price] >= 5)"},
        {"[Exact] <= 12.5", "([Exact] <= BCD(12.5,2))"},
        {"[Small] = 3", "([Small] = 3)"},
        {"[Paid] = true", "([Paid] = TRUE)"},
        {"[Born] = '2/3/2001'", "([Born] = DATE '2001-02-03')"},
        {"   [Stamp]='2001/2/3 13:14:15'", "([Stamp] = TIMESTAMP '2001-02-03 13:14:15.000')"},
        {"   [At]='1:02:03 PM'", "([At] = TIME '13:02:03.000')"},
        {"'2001-02-03' < [Born]", "(DATE '2001-02-03' < [Born])"},
        {"Lower(Upper([City])) != 'x'", "(Lower(Upper([City])) <> 'x')"},
        {"[Name] = 'Zoë'", "([Name] = 'Zoë')"},
        {"Qty>5", "([Qty] > 5)"},
        {"[Upper] = 1", ""}, // no such field: below
    };
    for (const Case& C : Cases) {
        // An empty Tree marks a text that must raise an error, which is checked in its own test.
        if (C.Tree.empty())
            continue;
        EXPECT_EQ(Read(C.Text), C.Tree) << C.Text;
    }
    // The types: 5 beside a FLOAT field is a double, 3 beside a SMALLINT a small integer.
    TFilterExpr Tree =
        ParseFilterText("[Price] = 5 and [Small] = 3 and [Qty] = 9", FilterTest::OrdersTable());
    EXPECT_EQ(Tree->Left->Left->Right->ValueType, fvDouble);
    EXPECT_EQ(Tree->Left->Right->Right->ValueType, fvSmallint);
    EXPECT_EQ(Tree->Right->Right->ValueType, fvInteger);
}

TEST_F(FilterText, DatesFollowTheLocalesOrder)
{
    FormatSettings.ShortDateFormat = "dd.MM.yyyy";
    FormatSettings.DateSeparator = '.';
    // With a day-first short format, '2/3/2001' is 2 March. A text that starts with a four-digit
    // year is still read as year, month, day.
    EXPECT_EQ(Read("[Born] = '2/3/2001'"), "([Born] = DATE '2001-03-02')");
    EXPECT_EQ(Read("[Born] = '2001/3/2'"), "([Born] = DATE '2001-03-02')");
}

TEST_F(FilterText, TextsThatDoNotReadNameThePlaceAndTheToken)
{
    struct Case {
        std::string Text;
        std::string Expected; // a part of the message
    };
    // Positions are 1-based characters. "[Name] = " is 9 characters long, so the end of text is at
    // 10. An unclosed quote, bracket or double quote points at its opening character. In "'Zoë' ;
    // " the ';' is the 7th character though the 8th byte.
    const std::vector<Case> Cases = {
        {"", "position 1, found end of text"},
        {"   ", "position 4, found end of text"},
        {"[Name] = ", "position 10, found end of text"},
        {"[Name] = 'A' and", "position 17, found end of text"},
        {"[Name] = 'A' [City]", "position 14, found '[City]'"},
        {"([Name] = 'A'", "a closing parenthesis expected at position 14"},
        {"[Name] = 'A')", "position 13, found ')'"},
        {"[Name] = 'A", "a closing quote expected at position 10"},
        {"[Name = 'A'", "a closing bracket expected at position 1"},
        {"\"Name = 'A'", "a closing double quote expected at position 1"},
        {"[Name] == 'A'", "position 9, found '='"},
        {"[Name] = 'A' & [Qty] = 1", "position 14, found '&'"},
        {"[Name] is 'A'", "NULL expected at position 11, found ''A''"},
        {"[Name] not 'A'", "LIKE expected at position 12"},
        {"[Name] like 'a' escape '!!'", "one character in quotes expected at position 24"},
        {"[Name] like 'a' escape ''", "one character in quotes expected at position 24"},
        {"[Name] like 'a' escape [City]", "one character in quotes expected at position 24"},
        {"[Name] like 'a' escape", "one character in quotes expected at position 23, found end"},
        // Positions count characters, not bytes.
        {"[Name] = 'Zoë' and ; ", "position 20, found ';'"},
        {"'Zoë' ; ", "position 7, found ';'"},
        {"Foo(1) = 2", "an operand expected at position 1, found 'Foo'"},
        {"[Qty] = and", "position 9, found 'and'"},
        {"[Qty] = 1e999", "a number in range expected"},
    };
    for (const Case& C : Cases) {
        try {
            ParseFilterText(C.Text, FilterTest::OrdersTable());
            ADD_FAILURE() << C.Text;
        } catch (const EDBEngineError& E) {
            ADD_FAILURE() << C.Text << ": " << E.what();
        } catch (const EDatabaseError& E) {
            EXPECT_NE(std::string(E.what()).find(C.Expected), std::string::npos)
                << C.Text << ": " << E.what();
        }
    }
}

TEST_F(FilterText, UnknownFieldsAndDatesThatAreNoneRaiseNamingThem)
{
    try {
        ParseFilterText("[Upper] = 1", FilterTest::OrdersTable());
        ADD_FAILURE();
    } catch (const EDatabaseError& E) {
        EXPECT_STREQ(E.what(), "Field 'Upper' not found");
    }
    try {
        // '31/31/2001' has the shape of a date but names no real day, so it raises EDBEngineError
        // quoting the text.
        ParseFilterText("[Born] = '31/31/2001'", FilterTest::OrdersTable());
        ADD_FAILURE();
    } catch (const EDBEngineError& E) {
        EXPECT_NE(std::string(E.what()).find("'31/31/2001'"), std::string::npos) << E.what();
    }
}

TEST_F(FilterText, NestingHasALimitAndLongRunsStayFlat)
{
    std::string Nots;
    for (int I = 0; I < MaxFilterNesting; ++I)
        Nots += "not ";
    // MaxFilterNesting NOTs are refused. Dropping one "not " makes the text acceptable, so the
    // limit is exact.
    EXPECT_THROW(ParseFilterText(Nots + "[Paid]", FilterTest::OrdersTable()), EDatabaseError);
    EXPECT_NO_THROW(ParseFilterText(Nots.substr(4) + "[Paid]", FilterTest::OrdersTable()));
    std::string Parentheses = std::string(100, '(') + "[Paid]" + std::string(100, ')');
    // A hundred nested parentheses around one field are refused as well.
    EXPECT_THROW(ParseFilterText(Parentheses, FilterTest::OrdersTable()), EDatabaseError);
    std::string Chain = "[Qty] = 0";
    for (int I = 1; I < 1000; ++I)
        Chain += " or [Qty] = " + std::to_string(I);
    // Each comparison is three nodes (field, constant and =), and 999 ORs join the 1000
    // comparisons, giving 3999 nodes.
    EXPECT_EQ(ParseFilterText(Chain, FilterTest::OrdersTable())->CountNodes(), 1000 * 3 + 999);
    for (int I = 1000; I < 2000; ++I)
        Chain += " or [Qty] = " + std::to_string(I);
    // Extending the chain to 2000 comparisons is refused even though it adds no depth, so being
    // flat alone does not make a chain acceptable.
    EXPECT_THROW(ParseFilterText(Chain, FilterTest::OrdersTable()), EDatabaseError);
}
