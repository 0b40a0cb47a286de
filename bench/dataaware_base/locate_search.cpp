// The locate search behind the search boxes on a generated table of 1,000,000 customers, against
// the sqlite3 shell's first match of the same condition on the same file:
//   - a start match without case on a field no index holds, for a row near the end;
//   - a match anywhere without case on the same field, for the same row;
//   - a match anywhere without case on a TEXT column of a table the shell made (its memos as
//     the dataset reads them), for a row near the end.
// Each side opens the table and finds the record (ours: a table opened, LocateFieldValue from
// the first record, the table closed; the shell: started, the first row id of the LIKE in Id
// order). Goal: within 2 times the shell.
//
// Fairness as in bench/db: the process and the shells it starts run on one core, the first this
// process may use or --cpu N. One untimed run of each side first, then rounds in which each side
// runs once, the first alternating (A B, B A, ...); medians with their ranges, and the median of
// the per-round ratios. The CPU is this process's for our side, the shell's own for the shell;
// the shell's wall time includes its start.
//
//   bench_locate_search [--rounds N (default 7, at least 3)] [--rows N] [--cpu N]
//                       [--part 1, 2 or 3: that comparison alone]
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "bench/sqliteshell.h"

#include "dataaware/base/wwlocate.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/process.h"
#include "tests/interop/db/oracle/customers.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void Compare(const char* Work, int Rounds, const std::function<TSpent()>& Ours,
             const std::function<TSpent()>& Shell)
{
    CompareWithShell(Work, Rounds, Ours, Shell, 2.0);
}

struct TPart {
    const char* Work;
    TwwLocateMatchType Match;
    const char* Text;
    const char* Like;
    const char* File; // the table's file in the folder
    const char* Table;
    const char* Field;
};

int Run(int argc, char** argv)
{
    int Rounds = 7, Rows = 1000000, Cpu = -1, Part = 0;
    ReadOptions(
        argc, argv,
        {{"--rounds", &Rounds, 3}, {"--rows", &Rows, 1000}, {"--cpu", &Cpu}, {"--part", &Part}},
        "usage: bench_locate_search [--rounds N] [--rows N] [--cpu N] [--part 1|2|3]");
    const int Core = PinToOneCore(Cpu);
    const TBenchFolder Scratch("tarnwick-bench-locate");
    const std::string& Folder = Scratch.Path();
    const std::string FileName = Folder + "customers.sqlite";
    std::printf("bench_locate_search: %d rows, core %d, %d rounds\n", Rows, Core, Rounds);
    {
        TDBFile File;
        File.Open(FileName);
        DBOracle::FillCustomers(File, Rows);
        // Name without an index, so that both sides read the records; one name near the end.
        File.Execute("DROP INDEX " + QuoteIdentifier(StoredIndexName("customers", "ByName")));
        File.Execute("UPDATE customers SET Name = 'Zyxwv Needle' WHERE Id = " +
                     std::to_string(Rows - Rows / 50));
        File.Execute("ANALYZE");
    }
    // The notes as the shell makes them: a TEXT column, one note near the end with the needle.
    const std::string NotesName = Folder + "notes.sqlite";
    {
        const std::string Make =
            "CREATE TABLE notes (Id INTEGER PRIMARY KEY, Note TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(Rows) +
            ") INSERT INTO notes SELECT i, 'Customer ' || (i * 7919 % 1000003) || ' of ' || "
            "(i % 977) || ' Street' FROM n;"
            "UPDATE notes SET Note = 'Zyxwv Needle on the way' WHERE Id = " +
            std::to_string(Rows - Rows / 50) + ";";
        std::string Output;
        if (!RunProcessOutput({"sqlite3", "-batch", "-bail", NotesName, Make}, Output, 600000))
            throw std::runtime_error("the shell did not make " + NotesName);
    }

    const std::vector<TPart> Parts = {
        {"dataaware locate, start, no case: open + LocateFieldValue vs shell first match",
         mtPartialMatchStart, "zyxwv", "zyxwv%", "customers.sqlite", "customers", "Name"},
        {"dataaware locate, anywhere, no case: open + LocateFieldValue vs shell first match",
         mtPartialMatchAny, "needle", "%needle%", "customers.sqlite", "customers", "Name"},
        {"dataaware locate, anywhere, no case, TEXT column: open + LocateFieldValue vs shell",
         mtPartialMatchAny, "needle", "%needle%", "notes.sqlite", "notes", "Note"},
    };
    for (std::size_t P = 0; P < Parts.size(); ++P) {
        if (Part != 0 && Part != static_cast<int>(P) + 1)
            continue;
        const TPart& Work = Parts[P];
        const std::string Name = Folder + Work.File;
        const std::string Query = std::string("SELECT rowid FROM ") + Work.Table + " WHERE " +
                                  Work.Field + " LIKE '" + Work.Like + "' ORDER BY Id LIMIT 1";
        const std::string Script = Folder + "locate" + std::to_string(P + 1) + ".sql";
        std::ofstream(Script, std::ios::binary) << Query << ";\n";
        int Found = 0;
        const auto Ours = [&] {
            return Measure([&] {
                TComponent Owner(nullptr);
                TTable Table(&Owner);
                Table.SetDatabaseName(Name);
                Table.SetTableName(Work.Table);
                Table.Open();
                if (!LocateFieldValue(true, &Table, Work.Field, false, false, Work.Match,
                                      Work.Text))
                    throw std::runtime_error("LocateFieldValue found nothing");
                Found = Table.FieldByName("Id")->AsInteger();
                Table.Close();
            });
        };
        Ours();
        const std::string Want = ShellAnswer(Name, Query);
        if (std::to_string(Found) != Want)
            throw std::runtime_error("LocateFieldValue found " + std::to_string(Found) +
                                     ", the shell " + Want);
        Compare(Work.Work, Rounds, Ours, [&] { return RunShell(Name, Script); });
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("bench_locate_search", Run, argc, argv);
}
