// A library table whose rows come from an SQL text shows what the sqlite3 shell shows for the
// same text on the same file: the same rows, in the same order, with the same values.
#include "dataaware/base/wwtable.h"

#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/rtl/stringlist.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds stock.sqlite in the temporary folder: the stock table plus four cities, giving the join
// and NOT IN queries something to select.
class wwTableShell : public TestSupport::TempFolderTest {
protected:
    wwTableShell()
    {
        TDBFile File;
        File.Open(FileName);
        DBTest::MakeStockTable(File);
        File.Execute("CREATE TABLE cities (Name VARCHAR(20) PRIMARY KEY, Country VARCHAR(20))");
        File.Execute("INSERT INTO cities VALUES ('Alta', 'NO'), ('Bergen', 'NO'), "
                     "('Oslo', 'NO'), ('Umea', 'SE')");
    }

    // The table's rows as the shell prints them: values joined by "|", a line each.
    std::string TableRows(const std::vector<std::string>& Lines)
    {
        TwwTable Table(nullptr);
        Table.SetDatabaseName(FileName);
        TStringList Query;
        for (const std::string& Line : Lines)
            Query.Add(Line);
        Table.SetQuery(&Query);
        Table.Open();
        std::string Rows;
        // Writes the shell's default output format: fields joined by "|", with a newline after
        // each row, so the two texts compare directly.
        for (Table.First(); !Table.Eof(); Table.Next()) {
            for (int I = 0; I < Table.FieldCount(); ++I)
                Rows += (I == 0 ? "" : "|") + Table.Fields()->Fields(I)->AsString();
            Rows += "\n";
        }
        return Rows;
    }

    // Builds the text the shell runs, ending each line with a newline. It is also reused in
    // failure messages.
    static std::string Joined(const std::vector<std::string>& Lines)
    {
        std::string Text;
        for (const std::string& Line : Lines)
            Text += Line + "\n";
        return Text;
    }

    std::string FileName = Folder + "stock.sqlite";
};

} // namespace

TEST_F(wwTableShell, TheAnswerOfAnSQLTextIsWhatTheShellShows)
{
    // The multi-line queries check that the lines reach SQLite joined by line breaks. Without
    // them, the "-- no small ones" comment would swallow the following "order by s.Id".
    const std::vector<std::vector<std::string>> Queries = {
        {"select * from stock order by Id"},
        {"select Name, Qty from stock", "where City = 'Oslo'", "order by Qty desc, Id"},
        {"select City, count(*), sum(Qty) from stock", "group by City", "order by City"},
        {"select s.Id, s.Name, c.Country", "from stock s join cities c on c.Name = s.City",
         "where s.Qty > 2 -- no small ones", "order by s.Id"},
        {"select Id, upper(Name) from stock", "where lower(Name) like 'b%'", "order by 1"},
        {"select Name from cities", "where Name not in (select City from stock)"},
        {"select Id, Name from stock where Name is null"},
    };
    for (const std::vector<std::string>& Query : Queries) {
        const std::string Shell = DBInterop::Shell(FileName, Joined(Query));
        // Empty shell output would let an empty table pass, so every query must return rows.
        EXPECT_FALSE(Shell.empty()) << Joined(Query);
        EXPECT_EQ(TableRows(Query), Shell) << Joined(Query);
    }
}
