// The generated customers table as Python's sqlite3 reads it: the rows the engine wrote, with
// the nulls, non-ASCII texts, dates, money and booleans the oracle tests rely on.
#include "platform/db/enginecursor.h"
#include "tests/interop/db/oracle/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>

class OracleGenerator : public TestSupport::TempFolderTest {};

TEST_F(OracleGenerator, PythonReadsWhatTheEngineWrote)
{
    const std::string FileName = Folder + "customers.sqlite";
    DBOracle::MakeCustomersFile(FileName, 10000);

    // What the engine reads back, counted the way the queries below count.
    TDBFile File;
    File.Open(FileName, false);
    TEngineCursor Cursor(File, "customers", 256);
    int Rows = 0, Names = 0, Cities = 0, Borns = 0, Amounts = 0, Actives = 0, Wide = 0;
    for (bool More = Cursor.First(); More; More = Cursor.Next()) {
        const auto& Values = Cursor.Current()->Values;
        ++Rows;
        Names += !VarIsNull(Values[1]);
        Cities += !VarIsNull(Values[2]);
        Borns += !VarIsNull(Values[3]);
        Amounts += !VarIsNull(Values[4]);
        Actives += !VarIsNull(Values[5]);
        if (!VarIsNull(Values[1])) {
            const std::string Name = Values[1].AsString();
            Wide += std::any_of(Name.begin(), Name.end(),
                                [](char C) { return static_cast<unsigned char>(C) >= 0x80; });
        }
    }
    EXPECT_EQ(Rows, 10000);

    const auto Results = DBOracle::Python(
        Folder, FileName,
        {"SELECT count(*), count(Name), count(City), count(Born), count(Amount), count(Active) "
         "FROM customers",
         "SELECT count(*) FROM customers WHERE Name GLOB '*[^ -~]*'",
         "SELECT typeof(Born), typeof(Amount), typeof(Active), typeof(Qty) FROM customers "
         "WHERE Born IS NOT NULL AND Amount IS NOT NULL AND Active IS NOT NULL LIMIT 1",
         "SELECT count(*) FROM customers WHERE ansi_upper(Name) <> upper(Name)",
         "SELECT min(Born) >= '1950-01-01', max(Born) < '2010-01-01' FROM customers"});
    ASSERT_EQ(Results.size(), 5u);
    EXPECT_EQ(Results[0],
              DBOracle::TRows{"10000|" + std::to_string(Names) + "|" + std::to_string(Cities) +
                              "|" + std::to_string(Borns) + "|" + std::to_string(Amounts) + "|" +
                              std::to_string(Actives)});
    EXPECT_EQ(Results[1], DBOracle::TRows{std::to_string(Wide)});
    EXPECT_EQ(Results[2], DBOracle::TRows{"text|real|integer|integer"});
    // Every kind is present, and folding non-ASCII letters matters.
    EXPECT_GT(Rows - Names, 500);
    EXPECT_GT(Rows - Borns, 500);
    EXPECT_GT(Wide, 3000);
    EXPECT_GT(std::stoi(Results[3][0]), 1000);
    EXPECT_EQ(Results[4], DBOracle::TRows{"1|1"});
}
