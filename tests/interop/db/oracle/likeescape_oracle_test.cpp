// LIKE with an escape character against Python's sqlite3: each Filter text selects, on a table of
// texts full of "%", "_" and "\", the rows that the same LIKE ... ESCAPE selects in Python, both
// where SQLite runs the condition (a table's filter) and where the engine judges each record
// itself (a query's filter).
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/tabledesc.h"
#include "tests/interop/db/oracle/oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const Texts[] = {
    "100%", "1000", "100% sure", "a_b", "axb", "a\\b", "ab",   "a%b", "%",  "_",  "\\",
    "",     "x\\",  "Ä_ö",       "ä_Ö", "Äxö", "A_B",  "a!_b", "a!b", "%%", "a_", "50%",
};

class LikeEscapeOracle : public TestSupport::TempFolderTest {
protected:
    LikeEscapeOracle()
    {
        TTableDesc Table;
        Table.Name = "texts";
        Table.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"Name", {ftString, 20, 0}, false}};
        TIndexDesc Primary;
        Primary.Fields = {{"Id", false, false}};
        Primary.Options = TIndexOptions{ixPrimary, ixUnique};
        Table.Indexes = {Primary};
        TDBFile File;
        File.Open(FileName);
        File.CreateTable(Table);
        TDBStatement Insert(File, "INSERT INTO texts VALUES (?,?)");
        int Id = 0;
        for (const char* Text : Texts) {
            Insert.Reset();
            Insert.BindInt64(1, ++Id);
            Insert.BindText(2, Text);
            Insert.Execute();
        }
        Insert.Reset();
        Insert.BindInt64(1, ++Id);
        Insert.BindRaw(2, {});
        Insert.Execute();
        File.Close();
    }

    static std::vector<std::int64_t> Walk(TDataSet& DataSet)
    {
        std::vector<std::int64_t> Ids;
        for (DataSet.First(); !DataSet.Eof(); DataSet.Next())
            Ids.push_back(DataSet.FieldByName("Id")->AsInteger());
        return Ids;
    }

    const std::string FileName = Folder + "texts.sqlite";
    TComponent Owner{nullptr};
};

} // namespace

TEST_F(LikeEscapeOracle, EscapedPatternsSelectWhatSQLiteSelects)
{
    const struct {
        const char* Filter; // the condition, both as Filter text and as SQL for Python
        TFilterOptions Options;
    } Cases[] = {
        {"Name like '100\\%%' escape '\\'", {}},
        {"Name like '%\\%' escape '\\'", {}},
        {"Name like 'a\\_b' escape '\\'", {}},
        {"Name like 'a\\\\b' escape '\\'", {}},
        {"Name like '%\\\\' escape '\\'", {}},
        {"Name like 'a!_b' escape '!'", {}},
        {"Name like 'a!!_b' escape '!'", {}},
        {"Name like '\\a\\b' escape '\\'", {}},
        // An escape at the pattern's end leaves it matching nothing.
        {"Name like 'a\\' escape '\\'", {}},
        {"Name like '%\\' escape '\\'", {}},
        // An escape that is a wildcard itself takes that wildcard's meaning away.
        {"Name like '%%%' escape '%'", {}},
        {"Name like 'a__' escape '_'", {}},
        {"Name like '__' escape '_'", {}},
        {"Name like '%\\_%' escape '\\'", {}},
        {"Name like '_\\_%' escape '\\'", {}},
        {"Name not like '%\\%%' escape '\\'", {}},
        {"Name like 'Ä\\_ö' escape '\\'", {}},
        {"Name like 'ä\\_ö' escape '\\'", {foCaseInsensitive}},
        {"Name like 'a€_b' escape '€'", {}},
        // Without an escape, "%" and "_" stay wildcards.
        {"Name like 'a_b'", {}},
        {"Name like '100%'", {}},
    };
    std::vector<std::string> Queries;
    for (const auto& Case : Cases) {
        // Python folds as the engine does for a filter not telling case apart.
        std::string Where = Case.Filter;
        if (Case.Options.Contains(foCaseInsensitive))
            Where = "ansi_upper(Name) like ansi_upper('ä\\_ö') escape '\\'";
        Queries.push_back("SELECT Id FROM texts WHERE " + Where + " ORDER BY Id");
    }
    const auto Expected = DBOracle::Python(Folder, FileName, Queries);
    ASSERT_EQ(Expected.size(), std::size(Cases));

    TTable Table(&Owner);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("texts");
    Table.Open();
    TQuery Query(&Owner);
    Query.SetDatabaseName(FileName);
    Query.SQL()->Add("select * from texts order by Id");
    Query.Open();
    for (std::size_t I = 0; I < std::size(Cases); ++I) {
        SCOPED_TRACE(Cases[I].Filter);
        const auto Want = DBOracle::Ids(Expected[I]);
        for (TDataSet* DataSet : {static_cast<TDataSet*>(&Table), static_cast<TDataSet*>(&Query)}) {
            DataSet->SetFiltered(false);
            DataSet->SetFilterOptions(Cases[I].Options);
            DataSet->SetFilter(Cases[I].Filter);
            DataSet->SetFiltered(true);
            EXPECT_EQ(Walk(*DataSet), Want) << (DataSet == &Table ? "table" : "query");
        }
    }
    // The cases that find a typed "%" or "_" as itself find it, and only it.
    EXPECT_EQ(DBOracle::Ids(Expected[0]), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(DBOracle::Ids(Expected[2]), (std::vector<std::int64_t>{4}));
    EXPECT_EQ(DBOracle::Ids(Expected[3]), (std::vector<std::int64_t>{6}));
}
