// tests/interop/db/oracle/oracle.h: what the oracle tests share. A generated table of customers
// (customers.h: non-ASCII names, nulls, dates, money, booleans, in one transaction), and Python's
// sqlite3 module run once per batch of queries on the same file, each test in a folder of its
// own so that the tests run side by side. The Python side has the engine's folding as the
// functions ansi_upper and ansi_lower (per character, as the Ansi routines fold valid UTF-8),
// and LIKE tells case apart as on the engine's connections.
#pragma once

#include "platform/rtl/process.h"
#include "tests/interop/db/oracle/customers.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace DBOracle {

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
