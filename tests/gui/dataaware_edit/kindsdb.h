// tests/gui/dataaware_edit/kindsdb.h: a table with one field of each type and one record, for
// the tests that type and paste into each kind of control and read the post back with the
// sqlite3 shell, and the inputs they share.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TComponent;
class TDataSource;
class TwwTable;

namespace kindsdb {

// kinds (Id 1): I INTEGER 7, L BIGINT 7, F FLOAT 1.5, C MONEY 2.5, D DATE 2001-03-12,
// T TIME 10:30:00, DT TIMESTAMP 2001-03-12 10:30:00, S VARCHAR(10) 'Ann', M MEMO 'first',
// B BOOLEAN 0, and for controls of their own P VARCHAR(7) 'abc-123', K VARCHAR(10) 'Ann'; and
// names (Name VARCHAR(10), its key): Ann, Bea, Cy, Zoë, for lookups.
void MakeKinds(const std::string& FileName);

// The kinds table of the file, open, and a data source on it, both owned by Owner (a form).
std::pair<TwwTable*, TDataSource*> OpenKinds(TComponent* Owner, const std::string& FileName);

// The display formats of the numbers, where a control shows one.
const char* DisplayFormatOf(const std::string& Field);

enum TWay { Typed, Pasted, TypedThenTab };

struct TInput {
    std::string Control; // the kind of control and the field: "edit I", "format I", ...
    std::string Text;
    TWay Way;
    const char* Stored; // the sqlite3 shell's quote() of the field; nullptr: refused
};

// The inputs of the plain edit ("edit") and of the edit with a display format ("format").
const std::vector<TInput>& EditInputs();

} // namespace kindsdb
