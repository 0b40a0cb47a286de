/*
 * Checks that a parsed filter selects the same rows in three ways. The first is the WHERE clause
 * and parameters that FilterToSQL produces, the second a hand-written plain SQL condition, and the
 * third TFilterEvaluator applied to the records read back, both on the parsed tree and after a
 * round trip through the filter blob. A fixture builds a SQLite orders table of 400 pseudo-random
 * rows in a temporary folder, reads them back in rowid order and sets US English format settings
 * for parsing. Further tests pin down the begins-with range form and its index use, trees near the
 * parser's nesting limit, the error for an unknown field, and how the connection's upper, lower
 * and LIKE behave.
 */
#include "platform/db/filtersql.h"

#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/filterblob.h"
#include "platform/db/filtertext.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "tests/platform/db/filtertesting.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::TempFolderTest;

// Orders with what makes comparisons differ: texts in several cases and scripts, numbers in
// text, nulls in every column, dates on both sides of the century, money and exact decimals.
class FilterSQL : public TempFolderTest {
protected:
    // Format settings are global. They are saved first and restored in TearDown, so dates such as
    // '1/1/2000' read month first here without affecting other tests.
    void SetUp() override
    {
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        // The table is created, filled and read back before each test body runs, so Records
        // mirrors the file row for row.
        File.Open(Folder + "orders.sqlite");
        File.CreateTable(Table);
        Fill();
        ReadBack();
    }
    void TearDown() override { FormatSettings = Saved; }

    void Fill()
    {
        const std::vector<Variant> Names = {"Smith", "smith",  "SMITH",   "Smythe",  "Ärger",
                                            "ärger", "Zoë",    "O'Brien", "",        Null(),
                                            "Sm",    "Miller", "Sm*",     "Ångström"};
        const std::vector<Variant> Cities = {"Rome", "Paris", "Zürich", "ZÜRICH", "zürich", Null()};
        const std::vector<Variant> Notes = {"123", "12abc", "note", "", Null(), "1.5"};
        File.StartTransaction();
        TDBStatement Insert(File, "INSERT INTO orders VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                                  "?9, ?10, ?11, ?12, ?13, ?14)");
        // A fixed seed and a linear congruential step give the same 400 rows on every run.
        // Unsigned arithmetic wraps, and the low 8 bits are dropped before the modulus.
        unsigned Seed = 12345;
        auto Next = [&Seed](unsigned Range) {
            Seed = Seed * 1103515245 + 12345;
            return (Seed >> 8) % Range;
        };
        for (int Id = 1; Id <= 400; ++Id) {
            // Replaces a value with null when a draw of 9 comes up 0. The value argument is
            // computed before Maybe draws, and braced list elements are evaluated in order, so the
            // draw sequence is fixed.
            auto Maybe = [&](const Variant& Value) { return Next(9) == 0 ? Null() : Value; };
            // Holds one entry per field, in field order. Qty runs from -20 to 99 and Small from 0
            // to 59. Price steps by 1/8 from -50, and Exact holds hundredths up to 49.99. Born
            // falls within 3650 days of 1995, At on a whole minute of a day, and Stamp within two
            // years from 1999 on the hour. Last Name is O'Brien on one draw in five, and otherwise
            // one of the first four names or null.
            std::vector<Variant> Row = {
                Id,
                Names[Next(static_cast<unsigned>(Names.size()))],
                Cities[Next(static_cast<unsigned>(Cities.size()))],
                Maybe(static_cast<int>(Next(120)) - 20),
                Maybe(static_cast<short>(Next(60))),
                Maybe(static_cast<double>(Next(2000)) / 8 - 50),
                Maybe(Currency::FromScaled(static_cast<Int64>(Next(400000)))),
                Maybe(static_cast<double>(Next(5000)) / 100),
                Maybe(Variant::FromDateTime(EncodeDate(1995, 1, 1) + Next(3650))),
                Maybe(Variant::FromDateTime(static_cast<double>(Next(24 * 60)) / (24 * 60))),
                Maybe(Variant::FromDateTime(EncodeDate(1999, 1, 1) + Next(730) +
                                            static_cast<double>(Next(24)) / 24)),
                Maybe(Next(2) == 1),
                Notes[Next(static_cast<unsigned>(Notes.size()))],
                Next(5) == 0 ? Variant("O'Brien") : Maybe(Names[Next(4)]),
            };
            for (std::size_t I = 0; I < Row.size(); ++I)
                Insert.Bind(static_cast<int>(I + 1), Row[I], Table.Fields[I].Type.FieldType);
            Insert.Execute();
            // Reset lets the prepared statement run again for the next row.
            Insert.Reset();
        }
        File.Commit();
    }

    void ReadBack()
    {
        // Rowid order keeps Records in insertion order, Id 1 first.
        TDBStatement Select(File, "SELECT * FROM orders ORDER BY rowid");
        while (Select.Step()) {
            std::vector<Variant> Record;
            for (std::size_t I = 0; I < Table.Fields.size(); ++I)
                Record.push_back(
                    Select.ColumnValue(static_cast<int>(I), Table.Fields[I].Type.FieldType));
            Records.push_back(Record);
        }
    }

    // Runs any WHERE text with raw parameters bound from ?1 upward and returns the matching Ids in
    // ascending order.
    std::vector<Int64> Select(const std::string& Where, const std::vector<TRawValue>& Params)
    {
        TDBStatement Statement(File, "SELECT Id FROM orders WHERE " + Where + " ORDER BY Id");
        for (std::size_t I = 0; I < Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Params[I]);
        std::vector<Int64> Ids;
        while (Statement.Step())
            Ids.push_back(Statement.ColumnInt64(0));
        return Ids;
    }

    // Tests each record in memory. Ids come out in Records order, which is ascending Id, so they
    // compare directly with Select's.
    std::vector<Int64> Evaluate(const TFilterNode& Tree, TFilterOptions Options)
    {
        TFilterEvaluator Evaluator(Tree, Table, Options);
        std::vector<Int64> Ids;
        for (const std::vector<Variant>& Record : Records)
            if (Evaluator.Matches(Record))
                Ids.push_back(Record[0].AsInt64());
        return Ids;
    }

    TFormatSettings Saved;
    TTableDesc Table = FilterTest::OrdersTable();
    TDBFile File;
    std::vector<std::vector<Variant>> Records;
};

struct Case {
    std::string Filter;
    TFilterOptions Options;
    // Plain is written by hand, so the translation is checked against SQL that does not come from
    // FilterToSQL.
    std::string Plain; // the same selection in plain SQL
};

const TFilterOptions None;
const TFilterOptions NoCase{foCaseInsensitive};
const TFilterOptions NoPartial{foNoPartialCompare};

const std::vector<Case>& Cases()
{
    // The plain forms give the meaning each filter must have. A trailing * in an equality is a
    // prefix match unless foNoPartialCompare is set, and '*' alone matches any non-null value.
    // foCaseInsensitive folds case, and for accented letters the plain form lists the cases by
    // hand. LIKE's % and _ map onto GLOB's * and ?. Upper and Lower comparisons match every case
    // form the data holds. US-order dates become ISO text. Division by zero gives null, so "is
    // null" on it holds for every row.
    static const std::vector<Case> Result = {
        {"[Name] = 'Smith'", None, "Name = 'Smith'"},
        {"[Name] = 'smith'", NoCase, "Name = 'smith' COLLATE NOCASE"},
        {"[Name] = 'Sm*'", None, "substr(Name, 1, 2) = 'Sm'"},
        {"[Name] = 'Sm*'", NoPartial, "Name = 'Sm*'"},
        {"[Name] <> 'Sm*'", None, "NOT (substr(Name, 1, 2) = 'Sm')"},
        {"[Name] = 'sM*'", NoCase, "substr(Name, 1, 2) = 'Sm' COLLATE NOCASE"},
        {"[Name] = 'ä*'", NoCase, "substr(Name, 1, 1) IN ('Ä', 'ä')"},
        {"[Name] = 'ärger'", NoCase, "Name IN ('Ärger', 'ärger')"},
        {"[Name] = '*'", None, "Name IS NOT NULL"},
        {" (Upper([Name]) like 'SM%')", None, "Name GLOB '[Ss][Mm]*'"},
        {"[Name] like 'S%'", None, "Name GLOB 'S*'"},
        {"[Name] like 's%'", NoCase, "Name GLOB '[Ss]*'"},
        {"[Name] like '_mith'", None, "Name GLOB '?mith'"},
        {"[Name] not like '%e%'", None, "NOT Name GLOB '*e*'"},
        {"[Name] > 'M' and [Name] < 'T'", None, "Name > 'M' AND Name < 'T'"},
        {"Lower([City]) = 'zürich'", None, "City IN ('Zürich', 'ZÜRICH', 'zürich')"},
        {"Upper([City]) = 'ZÜRICH'", None, "City IN ('Zürich', 'ZÜRICH', 'zürich')"},
        {"([City] is NULL)", None, "City IS NULL"},
        {"[City] is not null and not ([City] = 'Rome')", None,
         "City IS NOT NULL AND City <> 'Rome'"},
        {" ([City]='Rome')  and not ([Name]='Sm*')", None,
         "City = 'Rome' AND NOT substr(Name, 1, 2) = 'Sm'"},
        {"[Qty] > 5 and [Qty] <= 50", None, "Qty > 5 AND Qty <= 50"},
        {"[Qty] = 1 or [Qty] = 2 and [Small] > 10", None, "Qty = 1 OR (Qty = 2 AND Small > 10)"},
        {"[Qty] * 2 + 1 > [Small]", None, "Qty * 2 + 1 > Small"},
        {"[Qty] / 7 = 2", None, "Qty / 7 = 2"},
        {"[Price] / 0 is null", None, "1"},
        {"[Qty] = [Small]", None, "Qty = Small"},
        {"-[Qty] > 10", None, "-Qty > 10"},
        {"[Price] >= 100.25", None, "Price >= 100.25"},
        {"[Amount] >= 10.5 and [Amount] < 20", None, "Amount >= 10.5 AND Amount < 20"},
        {"[Exact] <= 12.34", None, "Exact <= 12.34"},
        {"[Born] >= '1/1/2000'", None, "Born >= '2000-01-01'"},
        {"[Born] = '2001/2/3' or [Born] >= '2004-07-15'", None,
         "Born = '2001-02-03' OR Born >= '2004-07-15'"},
        {"   [Stamp]<'6/1/2000 12:00:00'", None, "Stamp < '2000-06-01 12:00:00'"},
        {"   [At]>='12:00'", None, "At >= '12:00:00'"},
        {"[Paid]", None, "Paid"},
        {"[Paid] = False", None, "Paid = 0"},
        {"not [Paid]", None, "NOT Paid"},
        {"[Notes] = '123'", None, "Notes = 123"},
        {"[Notes] like '1%'", None, "Notes GLOB '1*'"},
        {"[Notes] = '1*'", None, "substr(Notes, 1, 1) = '1'"},
        {"[Notes] > 100", None, "Notes > 100"},
        {"[Last Name] = 'O''Brien' or [Name] = ''", None,
         "\"Last Name\" = 'O''Brien' OR Name = ''"},
        {"[Name] = 'Sm'", NoCase, "Name = 'Sm' COLLATE NOCASE"},
    };
    return Result;
}

} // namespace

TEST_F(FilterSQL, TheSQLFormTheEvaluatorAndPlainSQLSelectTheSameRows)
{
    for (const Case& C : Cases()) {
        TFilterExpr Tree = ParseFilterText(C.Filter, Table);
        TSQLCondition Condition = FilterToSQL(*Tree, Table, C.Options);
        std::vector<Int64> Expected = Select(C.Plain, {});
        // The generated WHERE, the evaluator and the evaluator on the tree read from the blob must
        // all give exactly the plain SQL's Ids.
        EXPECT_EQ(Select(Condition.Where, Condition.Params), Expected)
            << C.Filter << " as " << Condition.Where;
        EXPECT_EQ(Evaluate(*Tree, C.Options), Expected) << C.Filter;
        // Through the engine's blob it means the same.
        std::vector<std::uint8_t> Blob = WriteFilterBlob(*Tree);
        TFilterExpr Read;
        ASSERT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Read), fbeNone) << C.Filter;
        EXPECT_EQ(Evaluate(*Read, C.Options), Expected) << C.Filter;
    }
    // Not vacuous: most cases select some rows and leave others.
    int Mixed = 0;
    for (const Case& C : Cases()) {
        std::size_t Count = Select(C.Plain, {}).size();
        // A case that selects no rows or all rows would agree under almost any translation. All
        // but one case must split the table; the exception, the division by zero, selects every
        // row.
        Mixed += Count > 0 && Count < Records.size();
    }
    EXPECT_GE(Mixed, static_cast<int>(Cases().size()) - 1);
}

TEST_F(FilterSQL, ABeginsWithCompareIsARangeTheNameIndexServes)
{
    TFilterExpr Tree = ParseFilterText("[Name] = 'Sm*'", Table);
    // The fourth argument sets the first parameter number, so the range bounds are bound as ?3 and
    // ?4.
    TSQLCondition Condition = FilterToSQL(*Tree, Table, None, 3);
    EXPECT_EQ(Condition.Where, "(\"Name\" >= ?3 AND \"Name\" < ?4)");
    ASSERT_EQ(Condition.Params.size(), 2u);
    EXPECT_EQ(Condition.Params[0].Bytes, "Sm");
    // The upper bound raises the prefix's last character by one, 'Sm' to 'Sn', so the half-open
    // range holds exactly the texts that begin with Sm.
    EXPECT_EQ(Condition.Params[1].Bytes, "Sn");
    // Without case, a range on the folded text.
    Condition = FilterToSQL(*ParseFilterText("[Name] = 'sm*'", Table), Table, NoCase);
    // Without case, the range is over upper(Name), the prefix is folded to upper case, and
    // parameters number from ?1.
    EXPECT_EQ(Condition.Where, "(upper(\"Name\") >= ?1 AND upper(\"Name\") < ?2)");
    ASSERT_EQ(Condition.Params.size(), 2u);
    EXPECT_EQ(Condition.Params[0].Bytes, "SM");
    // A plain range on Name lets SQLite use an index on that column, which a call such as
    // substr(Name, ...) would not. Column 3 of the plan rows is the detail text, and it must name
    // an index.
    TDBStatement Plan(File, "EXPLAIN QUERY PLAN SELECT Id FROM orders WHERE (\"Name\" >= ?1 AND "
                            "\"Name\" < ?2)");
    std::string Details;
    while (Plan.Step())
        Details += Plan.ColumnText(3) + "\n";
    EXPECT_NE(Details.find("USING INDEX"), std::string::npos) << Details;
}

TEST_F(FilterSQL, TheDeepestFiltersTheReadersBuildRunInSQLite)
{
    // Wraps Inner in Levels copies of Open and Close, giving Levels nested operators.
    auto Nested = [](const std::string& Open, const std::string& Inner, const std::string& Close,
                     int Levels) {
        std::string Text = Inner;
        for (int I = 0; I < Levels; ++I)
            Text = Open + Text + Close;
        return Text;
    };
    const int Levels = MaxFilterNesting - 2;
    // Adds 700 comparisons to one OR chain, making a long, flat tree rather than a deep one.
    std::string Chain = "[Name] = 'x*'";
    for (int I = 0; I < 700; ++I)
        Chain += " or [Qty] - 1 = " + std::to_string(I);
    const std::vector<std::string> Texts = {
        Nested("[Qty] - (", "[Small]", ")", Levels) + " > 0",
        Nested("not ", "([Name] <> 'S*')", "", Levels),
        Nested("Upper(", "[Name]", ")", Levels) + " like 'S%'",
        Nested("[Paid] and (", "[Name] = 'Smith'", ")", Levels),
        Chain,
    };
    for (const std::string& Text : Texts) {
        TFilterExpr Tree = ParseFilterText(Text, Table);
        for (const TFilterOptions Options : {None, NoCase}) {
            // SQLite limits expression depth. Under each option set, the deepest trees must still
            // run through SQLite and select what the evaluator selects.
            TSQLCondition Condition = FilterToSQL(*Tree, Table, Options);
            EXPECT_EQ(Select(Condition.Where, Condition.Params), Evaluate(*Tree, Options))
                << Text.substr(0, 60);
        }
    }
}

TEST_F(FilterSQL, AFieldTheTableLacksRaisesNamingIt)
{
    // The tree is built by hand because ParseFilterText would itself refuse the unknown field.
    TFilterExpr Tree =
        TFilterNode::Binary(fxEQ, TFilterNode::Field("Nope"), TFilterNode::Constant(fvInteger, 1));
    try {
        FilterToSQL(*Tree, Table);
        ADD_FAILURE();
    } catch (const EDatabaseError& E) {
        EXPECT_STREQ(E.what(), "Field 'Nope' not found");
    }
    // The evaluator checks field names when it is constructed, before any record is matched.
    EXPECT_THROW(TFilterEvaluator(*Tree, Table), EDatabaseError);
}

TEST_F(FilterSQL, ConnectionsFoldAsTheAnsiRoutinesAndLikeTellsCaseApart)
{
    struct Check {
        std::string SQL;
        std::string Expected;
    };
    // These upper and lower calls change accented letters, which SQLite's built-in functions leave
    // alone. A lone 0xE9 byte is folded as Windows-1252, a number passes through as its text, and
    // NULL stays NULL. LIKE here tells case apart, unlike SQLite's default LIKE.
    const std::vector<Check> Checks = {
        {"SELECT upper('äbc zoë')", "ÄBC ZOË"},
        {"SELECT lower('ÅNGSTRÖM')", "ångström"},
        {"SELECT upper(CAST(x'e9' AS TEXT)) = CAST(x'c9' AS TEXT)", "1"}, // Windows-1252
        {"SELECT upper(12)", "12"},
        {"SELECT upper(NULL) IS NULL", "1"},
        {"SELECT 'abc' LIKE 'ABC'", "0"},
        {"SELECT 'abc' LIKE 'a%'", "1"},
        {"SELECT 'Äbc' LIKE 'ä%'", "0"},
    };
    for (const Check& C : Checks) {
        TDBStatement Statement(File, C.SQL);
        ASSERT_TRUE(Statement.Step()) << C.SQL;
        EXPECT_EQ(Statement.ColumnText(0), C.Expected) << C.SQL;
    }
}
