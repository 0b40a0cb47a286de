/*
 * Tests RewriteDateLiterals, which takes SQL text, a callback giving the field type of a qualified
 * or bare column, and format settings. A quoted text compared with a date, time or timestamp
 * column is rewritten as ISO text read with those settings, every other text is left as written,
 * and a text that is no valid value raises EDBEngineError naming it. The last test runs a TQuery
 * on a real file while the global FormatSettings are changed, and expects the same rewrite to use
 * the locale's date order.
 */
#include "platform/db/sqldates.h"

#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/strings.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shipped DATE, Due TIME and Stamp TIMESTAMP in orders (alias o); Name is text everywhere.
TFieldType OrdersColumn(const std::string& Qualifier, const std::string& Column)
{
    // An empty qualifier means a bare column and is matched. Any other table or alias gives
    // ftUnknown, so x.Shipped in "other" stays text.
    if (!Qualifier.empty() && !SameText(Qualifier, "orders") && !SameText(Qualifier, "o"))
        return ftUnknown;
    if (SameText(Column, "Shipped"))
        return ftDate;
    if (SameText(Column, "Due"))
        return ftTime;
    if (SameText(Column, "Stamp"))
        return ftDateTime;
    // Name reports ftString, so a text compared with it, such as '3/4/2001' in o.Name =
    // '3/4/2001', must not be rewritten.
    return SameText(Column, "Name") ? ftString : ftUnknown;
}

TFormatSettings MonthFirst()
{
    // Copies the global settings so time formats stay as they are and only the date order changes:
    // '3/4/2001' is read month first, as March 4, and becomes '2001-03-04'.
    TFormatSettings Settings = FormatSettings;
    Settings.ShortDateFormat = "M/d/yyyy";
    Settings.DateSeparator = '/';
    return Settings;
}

} // namespace

TEST(SQLDates, QuotedTextsComparedWithDateColumnsBecomeISOText)
{
    struct TCase {
        const char* SQL;
        const char* Expected;
    };
    // The cases cover both sides of the operator, bracketed and double-quoted names, aliases,
    // between, in lists, timestamps and times ('1:02 PM' gives '13:02:00'). Year-first and
    // already-ISO texts are also expected to come out as ISO.
    const TCase Cases[] = {
        {"select * from orders where Shipped = '3/4/2001'",
         "select * from orders where Shipped = '2001-03-04'"},
        {"select * from orders where '3/4/2001' <= [Shipped]",
         "select * from orders where '2001-03-04' <= [Shipped]"},
        {"select * from orders o where o.\"Shipped\" >= '2001/3/4' and o.Name = '3/4/2001'",
         "select * from orders o where o.\"Shipped\" >= '2001-03-04' and o.Name = '3/4/2001'"},
        {"select * from orders where Shipped between '1/2/2001' and '2001-12-31'",
         "select * from orders where Shipped between '2001-01-02' and '2001-12-31'"},
        {"select * from orders where Shipped not in ('1/2/2001', '2/3/2001')",
         "select * from orders where Shipped not in ('2001-01-02', '2001-02-03')"},
        {"select * from orders where   Stamp='1/2/2001 13:04:05'",
         "select * from orders where   Stamp='2001-01-02 13:04:05'"},
        {"select * from orders where Due <> '1:02 PM'",
         "select * from orders where Due <> '13:02:00'"},
        // Not compared with a date column: left as written.
        {"select '3/4/2001' as Text from orders where Name like '3/%'",
         "select '3/4/2001' as Text from orders where Name like '3/%'"},
        {"select * from other x where x.Shipped = 'soon'",
         "select * from other x where x.Shipped = 'soon'"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(RewriteDateLiterals(Case.SQL, OrdersColumn, MonthFirst()), Case.Expected)
            << Case.SQL;
}

TEST(SQLDates, ATextThatIsNoDateRaisesNamingIt)
{
    struct TCase {
        const char* SQL;
        const char* Bad;
    };
    // '2/30/2001' has no such day and '25:00' has no such hour, so well-formed but impossible
    // values must fail too.
    const TCase Cases[] = {
        {"select * from orders where Shipped = 'soon'", "soon"},
        {"select * from orders where Shipped between '1/2/2001' and '2/30/2001'", "2/30/2001"},
        {"select * from orders where Due = '25:00'", "25:00"},
    };
    for (const TCase& Case : Cases) {
        try {
            RewriteDateLiterals(Case.SQL, OrdersColumn, MonthFirst());
            ADD_FAILURE() << "no error: " << Case.SQL;
        } catch (const EDBEngineError& E) {
            EXPECT_EQ(E.ErrorCode(), DBIERR_INVALIDPARAM) << Case.SQL;
            // The message has to quote the offending text between single quotes.
            EXPECT_NE(E.Message().find(std::string("'") + Case.Bad + "'"), std::string::npos)
                << E.Message();
        }
    }
}

TEST(SQLDates, AQueryComparesItsDateColumnsWithTheLocalesDates)
{
    TestSupport::TTempFolder Temp;
    const std::string FileName = Temp.Path() + "orders.sqlite";
    {
        TDBFile File;
        File.Open(FileName);
        File.Execute(
            "CREATE TABLE orders (Id INTEGER PRIMARY KEY, Shipped DATE, Name VARCHAR(10))");
        File.Execute("INSERT INTO orders VALUES (1, '2001-01-02', 'a'), (2, '2001-03-04', 'b'), "
                     "(3, NULL, 'c'), (4, '2002-01-01', 'd')");
    }
    // The test changes the process-wide settings, so it saves them and restores them on success
    // and in the catch below, which rethrows after restoring. Otherwise later tests would read
    // dates day first.
    const TFormatSettings Saved = FormatSettings;
    // Day first: '4/3/2001' is 4 March 2001. That matches rows 2 (2001-03-04) and 4 (2002-01-01).
    // Row 3's NULL never compares true. The separator is '.', yet the '/' text is still expected
    // to parse.
    FormatSettings.ShortDateFormat = "d/M/yyyy";
    FormatSettings.DateSeparator = '.';
    TQuery Query(nullptr);
    Query.SetDatabaseName(FileName);
    Query.SQL()->SetText("select Id from orders where Shipped >= '4/3/2001' order by Id");
    std::vector<int> Ids;
    try {
        Query.Open();
        for (; !Query.Eof(); Query.Next())
            Ids.push_back(Query.FieldByName("Id")->AsInteger());
        Query.Close();
        // Day first, this is 31 February, which has no such day, so Open must raise.
        Query.SQL()->SetText("select Id from orders where Shipped = '31/2/2001'");
        EXPECT_THROW(Query.Open(), EDBEngineError);
    } catch (...) {
        FormatSettings = Saved;
        throw;
    }
    FormatSettings = Saved;
    EXPECT_EQ(Ids, (std::vector<int>{2, 4}));
}
