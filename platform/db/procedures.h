// platform/db/procedures.h: the stored procedures of a database file. A stored procedure is a
// named, parameterised SELECT (its parameters written ":name", as a query's), kept in a table of
// the file beside the validity catalogue: one row per procedure, the name without case. Like the
// validity catalogue it is an ordinary table the sqlite3 shell reads, so what it reads there is
// checked, and it is no table of the file's own (TDBFile::TableNames leaves it out).
#pragma once

#include <optional>
#include <string>
#include <vector>

class TDBFile;

// The procedures' table name in the file.
inline constexpr const char* ProcedureCatalogueName = "_procedures";

// Creates procedure Name running SQL, making the table when the file has none. A name already
// taken (without case), an empty name, or a text that is no single SELECT the engine compiles
// raise EDBEngineError naming it (DBIERR_KEYVIOL for the name, DBIERR_INVALIDPARAM for the
// text) and change nothing.
void CreateStoredProc(TDBFile& File, const std::string& Name, const std::string& SQL);
// Removes it; EDBEngineError DBIERR_NOSUCHTABLE naming it when there is none.
void DropStoredProc(TDBFile& File, const std::string& Name);
// The text of procedure Name; none when the file has no such procedure.
std::optional<std::string> ReadStoredProc(TDBFile& File, const std::string& Name);
// The procedures' names, in order without case.
std::vector<std::string> StoredProcNames(TDBFile& File);
