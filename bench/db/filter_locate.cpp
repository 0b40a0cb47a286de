// Filters, Locate and FindKey on a generated table of 1,000,000 customers, each against a peer
// doing the same work on the same file (the sqlite3 shell, or a C loop; printed as "shell"):
//   - a cursor opened with a filter blob and moved to its last record, against the shell
//     selecting the last row id of the same WHERE in the index's order (LIMIT 1: one record
//     each, rather than the shell printing every match);
//   - a table opened and Locate on a field no index holds (without case, partial) for a row near
//     the end, against the shell's first match of the same condition;
//   - 20,000 FindKey on the primary index, against a C loop on SQLite itself: the file opened,
//     one keyed select prepared and run for each key (its seven columns read by their types),
//     the file closed.
// Goal: each within 1.5 times its peer.
//
// Fairness: the process and the shells it starts (they inherit the affinity) run on one core,
// the first this process may use or --cpu N. One untimed run of each side first, then rounds in
// which each side runs once, the first alternating (A B, B A, ...); medians with their ranges,
// and the median of the per-round ratios. The CPU is this process's for our side, the shell's
// own (from its resource usage) for the shell; the shell's wall time includes its start.
//
//   bench_filter_locate [--rounds N (default 7, at least 3)] [--rows N] [--cpu N]
//                       [--part 1, 2 or 3: that comparison alone]
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "bench/sqliteshell.h"

#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/filterblob.h"
#include "platform/db/table.h"
#include "platform/rtl/process.h"
#include "tests/interop/db/oracle/customers.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void WriteFile(const std::string& Name, const std::string& Text)
{
    std::ofstream(Name, std::ios::binary) << Text;
}

void Compare(const char* Work, int Rounds, const std::function<TSpent()>& Ours,
             const std::function<TSpent()>& Shell)
{
    CompareWithShell(Work, Rounds, Ours, Shell, 1.5);
}

int Run(int argc, char** argv)
{
    int Rounds = 7, Rows = 1000000, Cpu = -1, Part = 0;
    ReadOptions(
        argc, argv,
        {{"--rounds", &Rounds, 3}, {"--rows", &Rows, 1000}, {"--cpu", &Cpu}, {"--part", &Part}},
        "usage: bench_filter_locate [--rounds N] [--rows N] [--cpu N] [--part 1|2|3]");
    const int Core = PinToOneCore(Cpu);
    const TBenchFolder Scratch("tarnwick-bench-db");
    const std::string& Folder = Scratch.Path();
    const std::string FileName = Folder + "customers.sqlite";
    std::printf("bench_filter_locate: %d rows, core %d, %d rounds\n", Rows, Core, Rounds);
    {
        TDBFile File;
        File.Open(FileName);
        DBOracle::FillCustomers(File, Rows);
        // Name without an index, and one name near the end that Locate looks for.
        File.Execute("DROP INDEX " + QuoteIdentifier(StoredIndexName("customers", "ByName")));
        File.Execute("UPDATE customers SET Name = 'Zyxwv Needle' WHERE Id = " +
                     std::to_string(Rows - Rows / 50));
        File.Execute("ANALYZE");
    }

    // 1. A filter blob and Last, against the rows of the same WHERE in the index's order.
    if (Part == 0 || Part == 1) {
        // Qty >= 990 AND Active = 1, in the order of City;Name.
        TFilterExpr Tree =
            TFilterNode::Binary(fxAND,
                                TFilterNode::Binary(fxGE, TFilterNode::Field("Qty"),
                                                    TFilterNode::Constant(fvInteger, 990)),
                                TFilterNode::Binary(fxEQ, TFilterNode::Field("Active"),
                                                    TFilterNode::Constant(fvBoolean, true)));
        const std::vector<std::uint8_t> Blob = WriteFilterBlob(*Tree);
        // The shell finds the same one row: the last in the index's order.
        const std::string LastRow =
            "SELECT rowid FROM customers WHERE Qty >= 990 AND Active = 1 ORDER BY City DESC, "
            "Name DESC, rowid DESC LIMIT 1";
        const std::string Script = Folder + "filter.sql";
        WriteFile(Script, LastRow + ";\n");
        Int64 LastId = 0;
        const auto Ours = [&] {
            return Measure([&] {
                TDBFile File;
                File.Open(FileName, false);
                TEngineCursor Cursor(File, "customers", 16);
                Cursor.SetIndexName("ByCityName");
                TFilterHandle Handle = 0;
                if (dbAddFilter(&Cursor, 0, 1, false, &Blob, nullptr, Handle) != 0 ||
                    dbActivateFilter(&Cursor, Handle) != 0 || !Cursor.Last())
                    throw std::runtime_error("the filter blob was refused or selects nothing");
                LastId = Cursor.Current()->RowId;
            });
        };
        Ours();
        const std::string Want = ShellAnswer(FileName, LastRow);
        if (std::to_string(LastId) != Want)
            throw std::runtime_error("the filter's last row " + std::to_string(LastId) +
                                     " is not the shell's " + Want);
        Compare("db filter blob: open + Last vs shell last row of the WHERE in index order", Rounds,
                Ours, [&] { return RunShell(FileName, Script); });
    }

    // 2. Locate without case, partial, on a field no index holds.
    if (Part == 0 || Part == 2) {
        const std::string Script = Folder + "locate.sql";
        WriteFile(Script,
                  "SELECT rowid FROM customers WHERE Name LIKE 'zyxwv%' ORDER BY Id LIMIT 1;\n");
        int Found = 0;
        const auto Ours = [&] {
            return Measure([&] {
                TComponent Owner(nullptr);
                TTable Table(&Owner);
                Table.SetDatabaseName(FileName);
                Table.SetTableName("customers");
                Table.Open();
                if (!Table.Locate("Name", "zyxwv", TLocateOptions{loCaseInsensitive, loPartialKey}))
                    throw std::runtime_error("Locate found nothing");
                Found = Table.FieldByName("Id")->AsInteger();
                Table.Close();
            });
        };
        Ours();
        const std::string Want = ShellAnswer(
            FileName, "SELECT rowid FROM customers WHERE Name LIKE 'zyxwv%' ORDER BY Id LIMIT 1");
        if (std::to_string(Found) != Want)
            throw std::runtime_error("Locate found " + std::to_string(Found) + ", the shell " +
                                     Want);
        Compare("db Locate no index, no case, partial: open + Locate vs shell first match", Rounds,
                Ours, [&] { return RunShell(FileName, Script); });
    }

    // 3. FindKey on the primary index, many keys.
    if (Part == 0 || Part == 3) {
        const int Keys = 20000;
        std::vector<int> Ids;
        DBOracle::TRandom Random(7);
        for (int I = 0; I < Keys; ++I)
            Ids.push_back(1 + Random.Below(Rows));
        // The peer: one statement prepared once, each key bound and its row's columns read.
        long long Sum = 0;
        const auto Prepared = [&] {
            return Measure([&] {
                sqlite3* Db = nullptr;
                sqlite3_stmt* Stmt = nullptr;
                if (sqlite3_open_v2(FileName.c_str(), &Db, SQLITE_OPEN_READONLY, nullptr) !=
                        SQLITE_OK ||
                    sqlite3_prepare_v2(Db,
                                       "SELECT Id, Name, City, Born, Amount, Active, Qty FROM "
                                       "customers WHERE Id = ?1",
                                       -1, &Stmt, nullptr) != SQLITE_OK)
                    throw std::runtime_error("cannot read " + FileName);
                for (int Id : Ids) {
                    sqlite3_bind_int(Stmt, 1, Id);
                    if (sqlite3_step(Stmt) != SQLITE_ROW)
                        throw std::runtime_error("the loop missed " + std::to_string(Id));
                    for (int C = 0; C < 7; ++C)
                        switch (sqlite3_column_type(Stmt, C)) {
                        case SQLITE_INTEGER:
                            Sum += sqlite3_column_int64(Stmt, C);
                            break;
                        case SQLITE_FLOAT:
                            Sum += static_cast<long long>(sqlite3_column_double(Stmt, C));
                            break;
                        case SQLITE_TEXT:
                            Sum += sqlite3_column_bytes(Stmt, C) + *sqlite3_column_text(Stmt, C);
                            break;
                        default:
                            break;
                        }
                    sqlite3_reset(Stmt);
                }
                sqlite3_finalize(Stmt);
                sqlite3_close(Db);
            });
        };
        const auto Ours = [&] {
            return Measure([&] {
                TComponent Owner(nullptr);
                TTable Table(&Owner);
                Table.SetDatabaseName(FileName);
                Table.SetTableName("customers");
                Table.Open();
                for (int Id : Ids)
                    if (!Table.FindKey({Variant(Id)}))
                        throw std::runtime_error("FindKey missed " + std::to_string(Id));
                Table.Close();
            });
        };
        Compare("db FindKey x20000: open + FindKey vs a prepared select in C", Rounds, Ours,
                Prepared);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("bench_filter_locate", Run, argc, argv);
}
