// platform/db/catalogue.h: the validity catalogue of a database file, a table of its own that
// keeps a picture per checked field of the file's tables (one row per table and field number,
// the table name without case). It is an ordinary table of the file, so the sqlite3 shell reads
// and edits it too; the reader therefore trusts nothing in it, and content it cannot take
// raises EDBEngineError naming the catalogue, never anything worse.
#pragma once

#include <string>
#include <vector>

class TDBFile;

// The catalogue's table name in the file.
inline constexpr const char* ValidityCatalogueName = "_validity";

struct TValidityCheck {
    int FieldNo = 0; // the field's number in its table, from 1
    std::string FieldName;
    std::string Picture;
    bool operator==(const TValidityCheck&) const = default;
};

// The checks of TableName (an engine table name, without case) by field number; none when the
// file has no catalogue or the table no checks. EDBEngineError DBIERR_READERR naming the
// catalogue when a row is not a positive field number with two texts, or a field is checked
// twice; the engine's own errors (a damaged file) are raised naming it too.
std::vector<TValidityCheck> ReadValidityChecks(TDBFile& File, const std::string& TableName);

// Replaces TableName's checks with Checks, in one transaction, making the catalogue when the
// file has none. Each check names its field by number or by name (the other is filled in from
// the table); an empty picture checks nothing and is left out. A field the table does not have,
// a number and a name that disagree, or a field checked twice raise EDBEngineError
// DBIERR_INVALIDPARAM naming it and change nothing; an unknown table raises DBIERR_NOSUCHTABLE.
void WriteValidityChecks(TDBFile& File, const std::string& TableName,
                         std::vector<TValidityCheck> Checks);

// Forgets TableName's checks (the table deleted); nothing when there are none.
void RemoveValidityChecks(TDBFile& File, const std::string& TableName);
