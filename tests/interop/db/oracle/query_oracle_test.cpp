// Queries on the generated customers table against Python's sqlite3: each TQuery text, with its
// parameters and its dates written in the locale's order, selects the rows that the same
// criteria written out for Python select.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/stringlist.h"
#include "tests/interop/db/oracle/oracle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each test case builds a fresh customers file with 10000 rows and switches the global date format
// to month/day/year. Date literals and date parameters in the engine's query texts are read in
// that order. The Python texts write the same dates as ISO texts.
class QueryOracle : public TestSupport::TempFolderTest {
protected:
    QueryOracle()
    {
        DBOracle::MakeCustomersFile(FileName, 10000);
        // Saved is taken before either setting changes, so the destructor can put back exactly
        // what the test found.
        Saved = FormatSettings;
        FormatSettings.ShortDateFormat = "M/d/yyyy";
        FormatSettings.DateSeparator = '/';
    }
    // Restoring the settings here keeps the month-first order from reaching any later test in the
    // same process.
    ~QueryOracle() override { FormatSettings = Saved; }

    // The records' columns as Python prints them, '|' between.
    static DBOracle::TRows Rows(TQuery& Query)
    {
        // Each record becomes one string in the shape DBOracle::TRows uses for Python's output.
        // This lets the whole result be compared with a single EXPECT_EQ.
        DBOracle::TRows Result;
        for (Query.First(); !Query.Eof(); Query.Next()) {
            std::string Row;
            for (int I = 0; I < Query.FieldCount(); ++I) {
                TField* Field = Query.Fields()->Fields(I);
                // A null becomes "NULL", the text the oracle script prints for None; every other
                // value goes through AsString.
                Row += (I == 0 ? "" : "|") + (Field->IsNull() ? "NULL" : Field->AsString());
            }
            Result.push_back(Row);
        }
        return Result;
    }

    const std::string FileName = Folder + "customers.sqlite";
    TFormatSettings Saved;
};

} // namespace

TEST_F(QueryOracle, TextsWithParametersAndDatesSelectWhatTheirCriteriaSelect)
{
    using TSetParams = std::function<void(TQuery&)>;
    // Text is the engine's query, and Set binds its parameters. Python is the same criteria with
    // each parameter written as a literal and each date as ISO. For example, '3/4/1980' under
    // M/d/yyyy pairs with '1980-03-04', and SetAsBoolean(true) pairs with 1.
    const struct {
        const char* Text;
        TSetParams Set;
        const char* Python;
    } Cases[] = {
        {"select Id from customers where City = :City and Qty < :Most order by Id",
         [](TQuery& Q) {
             // The non-ASCII city arrives as a parameter, while Python compares against the same
             // text as a literal.
             Q.ParamByName("City")->SetAsString("Köln");
             Q.ParamByName("Most")->SetAsInteger(500);
         },
         "select Id from customers where City = 'Köln' and Qty < 500 order by Id"},
        {"select Id from customers where Born >= '3/4/1980' and [City] = :c order by Id",
         [](TQuery& Q) { Q.ParamByName("c")->SetAsString("Łódź"); },
         "select Id from customers where Born >= '1980-03-04' and City = 'Łódź' order by Id"},
        {"select Id from customers where Born between '1/1/1960' and '12/31/1969' and "
         "Active = :Active order by Born, Id",
         [](TQuery& Q) { Q.ParamByName("Active")->SetAsBoolean(true); },
         "select Id from customers where Born between '1960-01-01' and '1969-12-31' and "
         "Active = 1 order by Born, Id"},
        {"select Id from customers where \"Name\" like :Pattern order by Id",
         [](TQuery& Q) { Q.ParamByName("Pattern")->SetAsString("o'brien%"); },
         "select Id from customers where Name like 'o''brien%' order by Id"},
        {"select Id from customers where Upper(Name) like :Start and not (City = 'oslo') "
         "order by Id",
         [](TQuery& Q) { Q.ParamByName("Start")->SetAsString("ÄR%"); },
         "select Id from customers where ansi_upper(Name) like 'ÄR%' and not (City = 'oslo') "
         "order by Id"},
        {"select Id from customers where Amount > :Least and Lower(City) = 'ålesund' order by Id",
         [](TQuery& Q) { Q.ParamByName("Least")->SetAsCurrency(Currency::FromScaled(10000000)); },
         "select Id from customers where Amount > 1000 and ansi_lower(City) = 'ålesund' "
         "order by Id"},
        {"select Id from customers where Born = :Day or Born = '1955/6/7' or Born >= '12/1/2009' "
         "order by Id",
         [](TQuery& Q) { Q.ParamByName("Day")->SetAsDate(EncodeDate(1971, 2, 3)); },
         "select Id from customers where Born = '1971-02-03' or Born = '1955-06-07' or "
         "Born >= '2009-12-01' order by Id"},
        {"select Id from customers where Name is NULL and City in ('Oslo', 'oslo') and "
         "Born not in ('2/3/1971', '7/8/1985') order by Id",
         [](TQuery&) {},
         "select Id from customers where Name is NULL and City in ('Oslo', 'oslo') and "
         "Born not in ('1971-02-03', '1985-07-08') order by Id"},
        {"select count(*), sum(Qty) from customers c where c.Born < :Before and c.Born > "
         "'12/31/1959'",
         [](TQuery& Q) { Q.ParamByName("Before")->SetAsDate(EncodeDate(1965, 1, 1)); },
         "select count(*), sum(Qty) from customers c where c.Born < '1965-01-01' and c.Born > "
         "'1959-12-31'"},
        {"select Id from customers where Qty between :Low and :High and Born is not null "
         "and Qty <> :Low order by Qty desc, Id",
         [](TQuery& Q) {
             // :Low appears twice in the text, and the Python side puts 100 in both places. Both
             // uses are expected to carry this one value.
             Q.ParamByName("Low")->SetAsInteger(100);
             Q.ParamByName("High")->SetAsInteger(120);
         },
         "select Id from customers where Qty between 100 and 120 and Born is not null "
         "and Qty <> 100 order by Qty desc, Id"},
    };
    // Python gets only the Python texts, in Cases' order, so Expected[I] belongs to Cases[I].
    std::vector<std::string> Python;
    for (const auto& Case : Cases)
        Python.push_back(Case.Python);
    // All queries go through one interpreter run before any engine query opens the file.
    const std::vector<DBOracle::TRows> Expected = DBOracle::Python(Folder, FileName, Python);
    for (std::size_t I = 0; I < std::size(Cases); ++I) {
        // A new query for each case keeps the previous case's text and parameter values out.
        TQuery Query(nullptr);
        Query.SetDatabaseName(FileName);
        Query.SQL()->SetText(Cases[I].Text);
        // Set runs after SetText, whose text names the parameters it fills, and before Open, which
        // uses them.
        Cases[I].Set(Query);
        Query.Open();
        const DBOracle::TRows Got = Rows(Query);
        // If both sides selected nothing, the equality below would pass without testing anything,
        // so each case must select rows.
        EXPECT_FALSE(Expected[I].empty()) << "the case selects nothing: " << Cases[I].Python;
        EXPECT_EQ(Got, Expected[I]) << Cases[I].Text;
    }
}
