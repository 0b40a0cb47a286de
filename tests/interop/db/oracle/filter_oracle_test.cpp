// Filters and Locate on the generated customers table against Python's sqlite3: each Filter
// text, filter blob and Locate call selects the rows (or finds the first row in the current
// order) that the SQL written beside it selects in Python.
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/filterblob.h"
#include "platform/db/filtertext.h"
#include "platform/db/table.h"
#include "platform/rtl/datetime.h"
#include "tests/interop/db/oracle/oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture generates 10000 customer rows from the default seed, so Python and the table read
// the same file. The table is opened by file path with a cache of 200.
class FilterOracle : public TestSupport::TempFolderTest {
protected:
    FilterOracle()
    {
        DBOracle::MakeCustomersFile(FileName, 10000);
        Table = std::make_unique<TTable>(&Owner);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("customers");
        Table->SetCacheSize(200);
    }

    // The Ids of the dataset's records, in its order.
    std::vector<std::int64_t> Walk()
    {
        // Walk follows whatever index, filter, range or master link the table currently has. It
        // goes from First through Next until Eof.
        std::vector<std::int64_t> Ids;
        for (Table->First(); !Table->Eof(); Table->Next())
            Ids.push_back(Table->FieldByName("Id")->AsInteger());
        return Ids;
    }

    const std::string FileName = Folder + "customers.sqlite";
    TComponent Owner{nullptr};
    std::unique_ptr<TTable> Table;
};

using TOracleNode = TFilterExpr;

// These helpers wrap the TFilterNode factories, so the cases read as nested trees. Each operand is
// moved into its parent node.
TOracleNode OField(const char* Name)
{
    return TFilterNode::Field(Name);
}
TOracleNode OConst(TFilterValueType Type, const Variant& Value)
{
    return TFilterNode::Constant(Type, Value);
}
TOracleNode OBinary(TFilterOperator Operator, TOracleNode Left, TOracleNode Right)
{
    return TFilterNode::Binary(Operator, std::move(Left), std::move(Right));
}
TOracleNode OUnary(TFilterOperator Operator, TOracleNode Operand)
{
    return TFilterNode::Unary(Operator, std::move(Operand));
}

} // namespace

TEST_F(FilterOracle, FilterTextsSelectWhatTheirSQLSelects)
{
    const struct {
        const char* Text;
        TFilterOptions Options;
        // Where is the SQL Python runs to say which Ids the Filter text must select. A trailing *
        // in Text is a partial match and becomes substr over the literal's length: 'o''brien*'
        // becomes substr(Name, 1, 7).
        const char* Where; // for Python
    } Cases[] = {
        {"City = 'Köln'", {}, "City = 'Köln'"},
        {"[City] = 'São Paulo' and Name = 'o''brien*'",
         {},
         "City = 'São Paulo' AND substr(Name, 1, 7) = 'o''brien'"},
        {"Upper(Name) = 'ÄRNI BERG'", {}, "ansi_upper(Name) = 'ÄRNI BERG'"},
        {"Lower(Name) = 'åse smith' or Lower(City) = 'ålesund'",
         {},
         "ansi_lower(Name) = 'åse smith' OR ansi_lower(City) = 'ålesund'"},
        {"Name = 'zoë*'", {foCaseInsensitive}, "substr(ansi_upper(Name), 1, 3) = 'ZOË'"},
        {"City = 'OSLO'", {foCaseInsensitive}, "ansi_upper(City) = 'OSLO'"},
        {"Name = 'Иван*'", {foNoPartialCompare}, "Name = 'Иван*'"},
        {"Name like '%Berg%' and not (City = 'Oslo')",
         {},
         "Name LIKE '%Berg%' AND NOT (City = 'Oslo')"},
        {"Name like 'anna%'", {}, "Name LIKE 'anna%'"},
        {"Born IS NULL and \"Qty\" < 50", {}, "Born IS NULL AND Qty < 50"},
        {"Amount is not null and Amount < -400", {}, "Amount IS NOT NULL AND Amount < -400"},
        {"Born >= '1980/01/01' and Born < '1980/03/01'",
         {},
         "Born >= '1980-01-01' AND Born < '1980-03-01'"},
        {"Born > '2009/12/01' or Born <= '1950-01-20'",
         {},
         "Born > '2009-12-01' OR Born <= '1950-01-20'"},
        {"Active = True and Qty * 2 < 30", {}, "Active = 1 AND Qty * 2 < 30"},
        {"Active = False and not (Amount > 100)", {}, "Active = 0 AND NOT (Amount > 100)"},
        {"Amount > 9490 or Amount - Qty < -495", {}, "Amount > 9490 OR Amount - Qty < -495"},
        {"(City = 'Łódź' or City = 'Москва') and Name <> 'ivan*'",
         {},
         "(City = 'Łódź' OR City = 'Москва') AND NOT substr(Name, 1, 4) = 'ivan'"},
    };
    // The queries keep the order of Cases, so Expected[I] answers Cases[I].
    std::vector<std::string> Queries;
    for (const auto& Case : Cases)
        Queries.push_back(std::string("SELECT Id FROM customers WHERE ") + Case.Where +
                          " ORDER BY Id");
    // Python runs once for all queries, before the table opens.
    const auto Expected = DBOracle::Python(Folder, FileName, Queries);
    Table->Open();
    for (std::size_t I = 0; I < std::size(Cases); ++I) {
        SCOPED_TRACE(Cases[I].Text);
        // Options are set before the filter text, and Filtered goes on after it, for each case in
        // turn on the same open table.
        Table->SetFilterOptions(Cases[I].Options);
        Table->SetFilter(Cases[I].Text);
        Table->SetFiltered(true);
        const auto Ids = DBOracle::Ids(Expected[I]);
        EXPECT_EQ(Walk(), Ids);
        // With the filter on, RecordCount must equal the number of Ids Python selected.
        EXPECT_EQ(Table->RecordCount(), static_cast<int>(Ids.size()));
        // Only the Иван case may select nothing. With foNoPartialCompare its * is literal, and no
        // generated name part contains a *.
        EXPECT_FALSE(Ids.empty() && std::string(Cases[I].Text).find("Иван") == std::string::npos)
            << "a case that selects nothing proves little";
    }
}

TEST_F(FilterOracle, FilterBlobsSelectWhatTheirSQLSelects)
{
    struct TCase {
        TOracleNode Tree;
        const char* Where;
    };
    std::vector<TCase> Cases;
    Cases.push_back({OBinary(fxEQ, OField("City"), OConst(fvString, "Zürich")), "City = 'Zürich'"});
    Cases.push_back({OBinary(fxAND, OBinary(fxGE, OField("Amount"), OConst(fvDouble, 9000.5)),
                             OBinary(fxLT, OField("Qty"), OConst(fvInteger, 500))),
                     "Amount >= 9000.5 AND Qty < 500"});
    Cases.push_back(
        {OBinary(fxOR, OBinary(fxLT, OField("Born"), OConst(fvDate, EncodeDate(1950, 3, 1))),
                 OBinary(fxGT, OField("Born"), OConst(fvDate, EncodeDate(2009, 11, 1)))),
         "Born < '1950-03-01' OR Born > '2009-11-01'"});
    // A small-integer constant 3 multiplies the integer Qty, matching Qty * 3 in SQL.
    Cases.push_back({OBinary(fxAND, OBinary(fxEQ, OField("Active"), OConst(fvBoolean, true)),
                             OBinary(fxLE, OBinary(fxMUL, OField("Qty"), OConst(fvSmallint, 3)),
                                     OConst(fvInteger, 30))),
                     "Active = 1 AND Qty * 3 <= 30"});
    Cases.push_back({OBinary(fxAND, OUnary(fxISNULL, OField("Name")),
                             OUnary(fxNOT, OUnary(fxISNULL, OField("City")))),
                     "Name IS NULL AND City IS NOT NULL"});
    // fxPARTIAL compares only the constant's length, here the 6 characters of 'ØRSTED', against
    // the upper-cased name.
    Cases.push_back(
        {OBinary(fxPARTIAL, OUnary(fxUPPER, OField("Name")), OConst(fvString, "ØRSTED")),
         "substr(ansi_upper(Name), 1, 6) = 'ØRSTED'"});
    Cases.push_back({OBinary(fxAND, OBinary(fxLIKE, OField("Name"), OConst(fvString, "%ë%")),
                             OBinary(fxNE, OField("City"), OConst(fvString, "Dijon"))),
                     "Name LIKE '%ë%' AND City <> 'Dijon'"});
    // Dividing Qty by the double 2.0 keeps fractions, as Python's Qty / 2.0 does.
    Cases.push_back({OBinary(fxGT,
                             OBinary(fxSUB, OField("Amount"),
                                     OBinary(fxDIV, OField("Qty"), OConst(fvDouble, 2.0))),
                             OConst(fvDouble, 9400.0)),
                     "Amount - Qty / 2.0 > 9400.0"});

    std::vector<std::string> Queries;
    for (const TCase& Case : Cases)
        Queries.push_back(std::string("SELECT Id FROM customers WHERE ") + Case.Where +
                          " ORDER BY Id");
    const auto Expected = DBOracle::Python(Folder, FileName, Queries);

    TDBFile File;
    File.Open(FileName, false);
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        SCOPED_TRACE(Cases[I].Where);
        // Each tree is serialised to the blob form that dbAddFilter reads.
        const std::vector<std::uint8_t> Blob = WriteFilterBlob(*Cases[I].Tree);
        // A fresh cursor per case means no filter from an earlier case is still active.
        TEngineCursor Cursor(File, "customers", 200);
        TFilterHandle Handle = 0;
        ASSERT_EQ(dbAddFilter(&Cursor, 0, 1, false, &Blob, nullptr, Handle), 0);
        ASSERT_EQ(dbActivateFilter(&Cursor, Handle), 0);
        std::vector<std::int64_t> Ids;
        // First returns false when no row passes the filter, and then Ids stays empty.
        for (bool More = Cursor.First(); More; More = Cursor.Next())
            Ids.push_back(Cursor.Current()->Values[0].AsInteger());
        const auto Want = DBOracle::Ids(Expected[I]);
        EXPECT_EQ(Ids, Want);
        EXPECT_EQ(Cursor.RecordCount(), static_cast<Int64>(Want.size()));
        EXPECT_FALSE(Want.empty()) << "a case that selects nothing proves little";
    }
}

TEST_F(FilterOracle, LocateFindsTheFirstRowInTheCurrentOrderAsTheSQLDoes)
{
    struct TCase {
        // A value starting with "By" is an index name. Anything else, including "", is taken as a
        // field list.
        const char* Index; // an index's name ("By..."), else its fields
        const char* Filter;
        const char* Fields;
        Variant Values;
        TLocateOptions Options;
        const char* Where;   // for Python
        const char* OrderBy; // the index's order
    };
    const std::vector<TCase> Cases = {
        {"", "", "Name", "Berg anna", {}, "Name = 'Berg anna'", "Id"},
        {"Name",
         "",
         "Name",
         "berg ANNA",
         {loCaseInsensitive},
         "ansi_upper(Name) = 'BERG ANNA'",
         "Name COLLATE NOCASE"},
        {"City;Name",
         "",
         "Name",
         "Ñandú",
         {loPartialKey},
         "substr(Name, 1, 5) = 'Ñandú'",
         "City, Name"},
        {"City;Name",
         "",
         "Name",
         "ñANDÚ",
         {loPartialKey, loCaseInsensitive},
         "substr(ansi_upper(Name), 1, 5) = 'ÑANDÚ'",
         "City, Name"},
        {"Born",
         "",
         "City;Active",
         VarArrayOf({"Malmö", false}),
         {},
         "City = 'Malmö' AND Active = 0",
         "Born"},
        {"ByQtyDown",
         "",
         "City;Born",
         VarArrayOf({"Dijon", Variant::Null()}),
         {},
         "City = 'Dijon' AND Born IS NULL",
         "Qty DESC"},
        {"Born",
         "Amount > 5000",
         "Name",
         "smith",
         {loPartialKey, loCaseInsensitive},
         "Amount > 5000 AND substr(ansi_upper(Name), 1, 5) = 'SMITH'",
         "Born"},
        {"Name",
         "Active = True",
         "City;Name",
         VarArrayOf({"oslo", "Δέλτα"}),
         {loPartialKey, loCaseInsensitive},
         "Active = 1 AND ansi_upper(City) = 'OSLO' AND substr(ansi_upper(Name), 1, 5) = 'ΔΈΛΤΑ'",
         "Name COLLATE NOCASE"},
        {"",
         "",
         "Name",
         "nobody at all",
         {loCaseInsensitive},
         "ansi_upper(Name) = 'NOBODY AT ALL'",
         "Id"},
    };
    // Each query orders by the index's order and then rowid and takes one row, so ties resolve the
    // way Locate is expected to resolve them.
    std::vector<std::string> Queries;
    for (const TCase& Case : Cases)
        Queries.push_back(std::string("SELECT Id FROM customers WHERE ") + Case.Where +
                          " ORDER BY " + Case.OrderBy + ", rowid LIMIT 1");
    // Under a range: the cities from "Köln" to "Oslo" by City;Name.
    Queries.push_back("SELECT Id FROM customers WHERE City BETWEEN 'Köln' AND 'Oslo' AND "
                      "substr(ansi_upper(Name), 1, 4) = 'JÖRG' ORDER BY City, Name, rowid "
                      "LIMIT 1");
    // Under a master: the detail's rows of the master's city "Zürich".
    Queries.push_back("SELECT Id FROM customers WHERE City = 'Zürich' AND Qty < 20 ORDER BY "
                      "City, Name, rowid LIMIT 1");
    // Expected has Cases.size() answers for the cases, then the range query, then the master
    // query.
    const auto Expected = DBOracle::Python(Folder, FileName, Queries);

    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const TCase& Case = Cases[I];
        SCOPED_TRACE(std::string(Case.Fields) + " by " + Case.Index + " filtered " + Case.Filter);
        // The table is closed before the index and filter change, then reopened with them.
        Table->Close();
        // rfind with position 0 tests for the "By" prefix. "" sets no index fields, giving the Id
        // order its query uses.
        if (std::string(Case.Index).rfind("By", 0) == 0)
            Table->SetIndexName(Case.Index);
        else
            Table->SetIndexFieldNames(Case.Index);
        Table->SetFilter(Case.Filter);
        Table->SetFiltered(Case.Filter[0] != '\0');
        Table->Open();
        // Moving to the last row first makes the checks meaningful. A failed Locate must leave the
        // table on Before, and a hit must have moved to the row Python chose.
        Table->Last();
        const int Before = Table->FieldByName("Id")->AsInteger();
        const bool Found = Table->Locate(Case.Fields, Case.Values, Case.Options);
        // Found must be true exactly when Python returned a row; the "nobody at all" case expects
        // none.
        EXPECT_EQ(Found, !Expected[I].empty());
        EXPECT_EQ(Table->FieldByName("Id")->AsInteger(),
                  Found ? DBOracle::Ids(Expected[I]).at(0) : Before);
    }

    Table->Close();
    Table->SetFiltered(false);
    Table->SetIndexFieldNames("City;Name");
    Table->Open();
    // Only City is bounded, so the range covers every name from Köln through Oslo inclusive, as
    // BETWEEN does in the query.
    Table->SetRange({"Köln"}, {"Oslo"});
    ASSERT_TRUE(Table->Locate("Name", "jörg", {loPartialKey, loCaseInsensitive}));
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), DBOracle::Ids(Expected[Cases.size()]).at(0));
    Table->Close();

    // The master is a one-row customers table of its own, holding Zürich.
    {
        // The towns table is written through its own TDBFile in this scope, so that file object is
        // gone before Towns opens.
        TDBFile File;
        File.Open(FileName, false);
        File.Execute("CREATE TABLE towns (Town VARCHAR(20) PRIMARY KEY)");
        File.Execute("INSERT INTO towns VALUES ('Zürich')");
    }
    TTable Towns(&Owner);
    Towns.SetDatabaseName(FileName);
    Towns.SetTableName("towns");
    TDataSource TownSource(&Owner);
    TownSource.SetDataSet(&Towns);
    // The detail is indexed by City;Name, so the master field Town links to City. Only Zürich rows
    // stay visible.
    Table->SetMasterSource(&TownSource);
    Table->SetMasterFields("Town");
    Towns.Open();
    Table->Open();
    // The filter is applied on top of the master link, matching Qty < 20 in the query.
    Table->SetFilter("Qty < 20");
    Table->SetFiltered(true);
    ASSERT_TRUE(Table->Locate("City", "zürich", {loCaseInsensitive}));
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(),
              DBOracle::Ids(Expected[Cases.size() + 1]).at(0));
    // Oslo rows lie outside the Zürich master link, so Locate finds none even without options.
    EXPECT_FALSE(Table->Locate("City", "Oslo", {}));
    Table->Close();
    Towns.Close();
}
