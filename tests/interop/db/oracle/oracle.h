// tests/interop/db/oracle/oracle.h: what the oracle tests share. A generated table of customers
// (non-ASCII names, nulls, dates, money, booleans) written in one transaction, and Python's
// sqlite3 module run once per batch of queries on the same file, each test in a folder of its
// own so that the tests run side by side. The Python side has the engine's folding as the
// functions ansi_upper and ansi_lower (per character, as the Ansi routines fold valid UTF-8),
// and LIKE tells case apart as on the engine's connections.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/process.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace DBOracle {

// Columns of the generated table, in order.
//   Id      INTEGER primary key, 1..Rows
//   Name    VARCHAR(40), about 1 in 12 null; mixed case, non-ASCII, some with a quote
//   City    VARCHAR(20), about 1 in 20 null; a dozen cities
//   Born    DATE, about 1 in 10 null; 1950 .. 2009
//   Amount  MONEY, about 1 in 20 null; -500.00 .. 9499.99
//   Active  BOOLEAN, about 1 in 15 null
//   Qty     INTEGER, never null; 0 .. 999 (no index)
// Indexes: ByName (Name without case), ByCityName (City, Name), ByBorn (Born), ByQtyDown.
inline TTableDesc CustomersTable(const std::string& Name = "customers")
{
    auto Index = [](const std::string& IndexName, std::vector<TIndexField> Fields,
                    TIndexOptions Options = {}) {
        TIndexDesc Made;
        Made.Name = IndexName;
        Made.Fields = std::move(Fields);
        Made.Options = Options;
        for (const TIndexField& Field : Made.Fields) {
            if (Field.Descending)
                Made.Options.Include(ixDescending);
            if (Field.CaseInsensitive)
                Made.Options.Include(ixCaseInsensitive);
        }
        return Made;
    };
    TTableDesc Table;
    Table.Name = Name;
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},       {"Name", {ftString, 40, 0}, false},
                    {"City", {ftString, 20, 0}, false},    {"Born", {ftDate, 0, 0}, false},
                    {"Amount", {ftCurrency, 0, 0}, false}, {"Active", {ftBoolean, 0, 0}, false},
                    {"Qty", {ftInteger, 0, 0}, false}};
    Table.Indexes = {Index("", {{"Id", false, false}}, TIndexOptions{ixPrimary, ixUnique}),
                     Index("ByName", {{"Name", false, true}}),
                     Index("ByCityName", {{"City", false, false}, {"Name", false, false}}),
                     Index("ByBorn", {{"Born", false, false}}),
                     Index("ByQtyDown", {{"Qty", true, false}})};
    return Table;
}

// A small deterministic generator (splitmix64), so that every run makes the same table.
class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next()
    {
        std::uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }
    int Below(int N) { return static_cast<int>(Next() % static_cast<std::uint64_t>(N)); }

private:
    std::uint64_t FState;
};

// The name parts: upper and lower case, Latin-1, Greek and Cyrillic letters, a quote.
inline const std::vector<std::string>& NameParts()
{
    static const std::vector<std::string> Parts = {
        "anna",  "Berg",   "ÄRNI", "müller", "Zoë",  "çelik", "Ñandú", "o'brien", "ÉCOLE",
        "smith", "Ørsted", "åse",  "Δέλτα",  "ivan", "Иван",  "jörg",  "LUND",    "peña"};
    return Parts;
}

inline const std::vector<std::string>& Cities()
{
    static const std::vector<std::string> List = {"Oslo",    "Bergen", "Köln",      "Zürich",
                                                  "Malmö",   "Alta",   "São Paulo", "Łódź",
                                                  "ÅLESUND", "oslo",   "Москва",    "Dijon"};
    return List;
}

// Rows customers into Table (created) of the open File, all in one transaction. The same Seed
// makes the same rows.
inline void FillCustomers(TDBFile& File, int Rows, const std::string& Table = "customers",
                          std::uint64_t Seed = 20260113)
{
    File.CreateTable(CustomersTable(Table));
    TRandom Random(Seed);
    TDBStatement Insert(File, "INSERT INTO " + QuoteIdentifier(Table) +
                                  " (Id, Name, City, Born, Amount, Active, Qty)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?)");
    const auto& Parts = NameParts();
    File.StartTransaction();
    for (int Id = 1; Id <= Rows; ++Id) {
        Insert.Reset();
        Insert.BindInt64(1, Id);
        if (Random.Below(12) == 0)
            Insert.BindRaw(2, {});
        else {
            std::string Name = Parts[Random.Below(static_cast<int>(Parts.size()))];
            if (Random.Below(3) != 0)
                Name += " " + Parts[Random.Below(static_cast<int>(Parts.size()))];
            Insert.BindText(2, Name);
        }
        if (Random.Below(20) == 0)
            Insert.BindRaw(3, {});
        else
            Insert.BindText(3, Cities()[Random.Below(static_cast<int>(Cities().size()))]);
        if (Random.Below(10) == 0)
            Insert.BindRaw(4, {});
        else {
            char Date[16];
            std::snprintf(Date, sizeof Date, "%04d-%02d-%02d", 1950 + Random.Below(60),
                          1 + Random.Below(12), 1 + Random.Below(28));
            Insert.BindText(4, Date);
        }
        if (Random.Below(20) == 0)
            Insert.BindRaw(5, {});
        else {
            TRawValue Money;
            Money.Kind = TRawValue::rkReal;
            Money.Real = (Random.Below(1000000) - 50000) / 100.0;
            Insert.BindRaw(5, Money);
        }
        if (Random.Below(15) == 0)
            Insert.BindRaw(6, {});
        else
            Insert.BindInt64(6, Random.Below(2));
        Insert.BindInt64(7, Random.Below(1000));
        Insert.Execute();
    }
    File.Commit();
}

// Makes FileName with a generated customers table of Rows rows.
inline void MakeCustomersFile(const std::string& FileName, int Rows,
                              const std::string& Table = "customers")
{
    TDBFile File;
    File.Open(FileName);
    FillCustomers(File, Rows, Table);
    File.Close();
}

// One query's rows, each row its columns' texts joined with '|' ("NULL" for a null; a real
// as Python's repr).
using TRows = std::vector<std::string>;

// The script Python runs: the file, then a file of queries separated by lines of "\x1e";
// prints each query's rows and a "\x1e" line after each. A query that fails prints
// "ERROR <message>" as its only row.
inline const char* OracleScript()
{
    return R"PY(
import sqlite3, sys
def fold(f):
    def run(s):
        if s is None or not isinstance(s, str):
            return s
        out = []
        for c in s:
            m = f(c)
            out.append(m if len(m) == 1 else c)
        return "".join(out)
    return run
con = sqlite3.connect(sys.argv[1])
con.execute("PRAGMA case_sensitive_like = ON")
con.create_function("ansi_upper", 1, fold(str.upper), deterministic=True)
con.create_function("ansi_lower", 1, fold(str.lower), deterministic=True)
con.create_collation("ANSI_NOCASE", lambda a, b: (fold(str.lower)(a) > fold(str.lower)(b)) - (fold(str.lower)(a) < fold(str.lower)(b)))
queries = open(sys.argv[2], encoding="utf-8").read().split("\n\x1e\n")
out = sys.stdout
for q in queries:
    if not q.strip():
        continue
    try:
        for row in con.execute(q):
            out.write("|".join("NULL" if v is None else repr(v) if isinstance(v, float) else str(v) for v in row))
            out.write("\n")
    except Exception as e:
        out.write("ERROR " + str(e).replace("\n", " ") + "\n")
    out.write("\x1e\n")
)PY";
}

// Runs Queries through Debian's python3 and its sqlite3 module on FileName, in one interpreter
// run; Folder (the test's own) keeps the script and the queries. One TRows per query; fails
// the test when Python cannot run.
inline std::vector<TRows> Python(const std::string& Folder, const std::string& FileName,
                                 const std::vector<std::string>& Queries)
{
    const std::string Script = Folder + "oracle.py";
    const std::string QueryFile = Folder + "oracle-queries.sql";
    TestSupport::WriteAll(Script, OracleScript());
    std::string Text;
    for (const std::string& Query : Queries)
        Text += Query + "\n\x1e\n";
    TestSupport::WriteAll(QueryFile, Text);
    std::string Output;
    const bool Ran = RunProcessOutput({"/usr/bin/python3", Script, FileName, QueryFile}, Output,
                                      120000, std::size_t(1) << 28);
    EXPECT_TRUE(Ran) << "python3 did not run the oracle queries";
    std::vector<TRows> Results(1);
    std::size_t Start = 0;
    while (Start < Output.size()) {
        std::size_t End = Output.find('\n', Start);
        if (End == std::string::npos)
            End = Output.size();
        std::string Line = Output.substr(Start, End - Start);
        Start = End + 1;
        if (Line == "\x1e")
            Results.emplace_back();
        else
            Results.back().push_back(Line);
    }
    Results.pop_back();
    EXPECT_EQ(Results.size(), Queries.size()) << "python3 answered another number of queries";
    Results.resize(Queries.size());
    for (std::size_t I = 0; I < Results.size(); ++I)
        if (!Results[I].empty() && Results[I][0].rfind("ERROR ", 0) == 0)
            ADD_FAILURE() << "python3: " << Results[I][0] << " in: " << Queries[I];
    return Results;
}

// The first column of each row as a number (the row ids a query selected).
inline std::vector<std::int64_t> Ids(const TRows& Rows)
{
    std::vector<std::int64_t> Result;
    Result.reserve(Rows.size());
    for (const std::string& Row : Rows)
        Result.push_back(std::stoll(Row.substr(0, Row.find('|'))));
    return Result;
}

} // namespace DBOracle
