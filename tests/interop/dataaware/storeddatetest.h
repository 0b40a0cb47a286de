// tests/interop/dataaware/storeddatetest.h: a table the sqlite3 shell makes whose TIMESTAMP
// column holds, between two dates, a text that reads as no date.
#pragma once

#include "tests/interop/dataaware/typostest.h"
#include "tests/interop/db/sqliteshell.h"

#include <string>
#include <vector>

class StoredDateTest : public TypoTest {
protected:
    const std::string Odd = "2021-13-45 99:99:99";
    // What the picker shows on each row.
    const std::vector<std::string> Shown = {"3/4/2021 5:06:07 AM", Odd, "3/5/2021 1:02:03 AM"};
    const std::string Words = "Invalid value for field 'stamp': '" + Odd + "'";

    std::string FileName() const { return Temp.Path() + "stamps.sqlite"; }
    TTable* OpenStamps()
    {
        DBInterop::Shell(FileName(), "CREATE TABLE t (id INTEGER PRIMARY KEY, stamp TIMESTAMP);"
                                     "INSERT INTO t VALUES (1, '2021-03-04 05:06:07'), (2, '" +
                                         Odd + "'), (3, '2021-03-05 01:02:03');");
        return OpenTable(FileName(), "t");
    }

    TestSupport::TTempFolder Temp;
};
