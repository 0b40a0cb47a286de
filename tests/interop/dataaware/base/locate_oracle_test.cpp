// The locate search against Python's sqlite3 on the generated customers: the first record and
// the next one it finds for each match type, with and without case, are the rows the SQL
// query of the same condition selects first in the same order.
#include "dataaware/base/wwlocate.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/interop/db/oracle/oracle.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One search: the field, how it matches, whether case counts, and the text. The same values drive
// both LocateFieldValue and Condition, so the library and SQLite answer the same question.
struct TPeerCase {
    const char* Field;
    TwwLocateMatchType Match;
    bool CaseSensitive;
    std::string Text;
};

// Wraps Text in single quotes and doubles each quote inside it, so SQL reads it as one literal:
// o'b becomes 'o''b'.
std::string Quoted(const std::string& Text)
{
    std::string Result = "'";
    for (char C : Text) {
        Result += C;
        if (C == '\'')
            Result += '\'';
    }
    return Result + "'";
}

// The SQL condition that selects what the search matches.
std::string Condition(const TPeerCase& Case)
{
    const std::string Field = Case.Field;
    // Qty and Active ignore the match type and the case flag. Qty is compared as a number, and
    // Active maps "true" to 1 and any other text to 0.
    if (Field == "Qty")
        return "Qty = " + Case.Text;
    if (Field == "Active")
        return std::string("Active = ") + (Case.Text == "true" ? "1" : "0");
    // When case does not count, both the field and the text go through ansi_upper, so "zoë" and
    // "ZOË" compare equal.
    const std::string Value = Case.CaseSensitive ? Field : "ansi_upper(" + Field + ")";
    const std::string Text =
        Case.CaseSensitive ? Quoted(Case.Text) : "ansi_upper(" + Quoted(Case.Text) + ")";
    switch (Case.Match) {
    case mtExactMatch:
        return Value + " = " + Text;
    case mtPartialMatchStart:
        // A start match compares the field's first length(Text) characters with the text. For
        // "anna" that is substr(Name, 1, 4) = 'anna'.
        return "substr(" + Value + ", 1, length(" + Text + ")) = " + Text;
    case mtPartialMatchAny:
        // instr gives the 1-based position of the text, or 0 when it is absent, so > 0 means the
        // text occurs anywhere.
        return "instr(" + Value + ", " + Text + ") > 0";
    }
    // A condition of "0" selects no rows. Only a match type outside the three cases reaches it.
    return "0";
}

class LocateOracle : public TestSupport::TempFolderTest {};

TEST_F(LocateOracle, FindsTheFirstAndTheNextRowTheQuerySelects)
{
    const std::string FileName = Folder + "customers.sqlite";
    DBOracle::MakeCustomersFile(FileName, 3000);
    const std::vector<TPeerCase> Cases = {
        {"Name", mtExactMatch, false, "zoë"},
        {"Name", mtExactMatch, true, "Zoë"},
        {"Name", mtExactMatch, false, "ANNA BERG"},
        {"Name", mtPartialMatchStart, false, "är"},
        {"Name", mtPartialMatchStart, true, "anna"},
        {"Name", mtPartialMatchStart, false, "Δέ"},
        {"Name", mtPartialMatchAny, false, "ÑAND"},
        {"Name", mtPartialMatchAny, true, "Berg"},
        {"Name", mtPartialMatchAny, false, "o'b"},
        {"Name", mtPartialMatchAny, false, "иван"},
        {"City", mtExactMatch, false, "oslo"},
        {"City", mtExactMatch, true, "oslo"},
        {"City", mtPartialMatchStart, false, "łó"},
        {"City", mtPartialMatchAny, false, "PAUL"},
        {"Qty", mtExactMatch, false, "998"},
        {"Active", mtExactMatch, false, "true"},
        {"Name", mtExactMatch, false, "nobody at all"},
    };
    std::vector<int> First, Next;
    std::vector<std::string> Queries;
    TTable Table(nullptr);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("customers");
    Table.Open();
    for (const TPeerCase& Case : Cases) {
        // Each case starts from the first record, so an earlier case's position cannot affect
        // where this search begins.
        Table.First();
        const bool Found = LocateFieldValue(true, &Table, Case.Field, false, Case.CaseSensitive,
                                            Case.Match, Case.Text);
        First.push_back(Found ? Table.FieldByName("Id")->AsInteger() : 0);
        // The second search (first argument false) runs only after a hit and must land on the
        // query's second row. When the first search fails, 0 is recorded.
        const bool Again = Found && LocateFieldValue(false, &Table, Case.Field, false,
                                                     Case.CaseSensitive, Case.Match, Case.Text);
        Next.push_back(Again ? Table.FieldByName("Id")->AsInteger() : 0);
        // Only the first two rows are compared, hence LIMIT 2. ORDER BY Id assumes the table is
        // walked in Id order.
        Queries.push_back("SELECT Id FROM customers WHERE " + Condition(Case) +
                          " ORDER BY Id LIMIT 2");
    }
    // One Python run answers every query, giving one row set per query in order, so the count must
    // equal the number of cases.
    const std::vector<DBOracle::TRows> Rows = DBOracle::Python(Folder, FileName, Queries);
    ASSERT_EQ(Rows.size(), Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const std::vector<std::int64_t> Ids = DBOracle::Ids(Rows[I]);
        SCOPED_TRACE(Queries[I]);
        EXPECT_EQ(First[I], Ids.empty() ? 0 : Ids[0]);
        EXPECT_EQ(Next[I], Ids.size() < 2 ? 0 : Ids[1]);
    }
    // The cases find something, most of them twice.
    EXPECT_GE(std::count_if(First.begin(), First.end(), [](int Id) { return Id != 0; }), 15);
}

} // namespace
