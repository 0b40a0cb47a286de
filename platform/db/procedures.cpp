// platform/db/procedures.cpp: the stored procedures' table.
#include "platform/db/procedures.h"

#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/params.h"
#include "platform/db/sqltext.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"

namespace {

// The catalogue has two columns, a Name text of size 128 and the SQL memo. A primary, unique index
// on Name keeps one row per name, and every lookup here also compares names with COLLATE NOCASE.
TTableDesc ProcedureTableDesc()
{
    TTableDesc Desc;
    Desc.Name = ProcedureCatalogueName;
    Desc.Fields = {{"Name", {ftString, 128, 0}, true}, {"SQL", {ftMemo, 0, 0}, true}};
    TIndexDesc Primary;
    Primary.Fields = {{"Name", false, true}};
    Primary.Options = TIndexOptions{ixPrimary, ixUnique};
    Desc.Indexes = {Primary};
    return Desc;
}

// Each refusal raises EDBEngineError with the code given and a message prefixed "Stored procedures
// _procedures: ", so the catalogue is named in every error.
[[noreturn]] void Refuse(int Code, const std::string& What)
{
    throw EDBEngineError(Code,
                         std::string("Stored procedures ") + ProcedureCatalogueName + ": " + What);
}

} // namespace

// The checks run in order (name, verb, compile, duplicate), all before any write, so a refusal
// changes nothing. For example, "UPDATE t SET x = 1" stops at the verb check with
// DBIERR_INVALIDPARAM.
void CreateStoredProc(TDBFile& File, const std::string& Name, const std::string& SQL)
{
    if (Trim(Name).empty())
        Refuse(DBIERR_INVALIDPARAM, "a procedure needs a name");
    const std::string Verb = StatementVerb(SQL);
    if (Verb != "SELECT" && Verb != "WITH")
        Refuse(DBIERR_INVALIDPARAM, Format(DBConsts::SNotASelect, Name));
    // Compiling the text is the check that it runs; ":name" parameters compile as they are.
    try {
        // Only the construction matters here; the statement is discarded at the end of the try
        // block.
        TDBStatement Check(File, SQL);
    } catch (const EDBEngineError& E) {
        Refuse(DBIERR_INVALIDPARAM, Name + ": " + E.Message());
    }
    // The lookup ignores case, so "Orders" is refused when "orders" exists.
    if (ReadStoredProc(File, Name).has_value())
        Refuse(DBIERR_KEYVIOL, "a procedure " + Name + " exists already");
    // Inside the caller's transaction, the table creation and the insert join it, and the caller
    // commits or rolls back. Otherwise this function opens one and closes it itself.
    const bool Own = !File.InTransaction();
    if (Own)
        File.StartTransaction();
    try {
        if (!File.TableExists(ProcedureCatalogueName))
            File.CreateTable(ProcedureTableDesc());
        TDBStatement Insert(File, std::string("INSERT INTO ") +
                                      QuoteIdentifier(ProcedureCatalogueName) +
                                      " (\"Name\", \"SQL\") VALUES (?1, ?2)");
        Insert.BindText(1, Name);
        Insert.BindText(2, SQL);
        Insert.Execute();
    } catch (...) {
        // Rolling back an owned transaction also undoes a catalogue table made just above; the
        // error then passes on unchanged.
        if (Own)
            File.Rollback();
        throw;
    }
    if (Own)
        File.Commit();
}

void DropStoredProc(TDBFile& File, const std::string& Name)
{
    // The lookup first turns a missing name into DBIERR_NOSUCHTABLE instead of a DELETE that
    // silently matches nothing. The DELETE runs in whatever transaction the file is in.
    if (!ReadStoredProc(File, Name).has_value())
        Refuse(DBIERR_NOSUCHTABLE, Format(DBConsts::SStoredProcNotFound, Name));
    TDBStatement Delete(File, std::string("DELETE FROM ") +
                                  QuoteIdentifier(ProcedureCatalogueName) +
                                  " WHERE \"Name\" = ?1 COLLATE NOCASE");
    Delete.BindText(1, Name);
    Delete.Execute();
}

std::optional<std::string> ReadStoredProc(TDBFile& File, const std::string& Name)
{
    if (!File.TableExists(ProcedureCatalogueName))
        return std::nullopt;
    TDBStatement Read(File, std::string("SELECT \"SQL\" FROM ") +
                                QuoteIdentifier(ProcedureCatalogueName) +
                                " WHERE \"Name\" = ?1 COLLATE NOCASE");
    Read.BindText(1, Name);
    // No matching row, like no table, gives none rather than an error.
    if (!Read.Step())
        return std::nullopt;
    // The table can be edited from outside, so a null text is reported instead of read as empty.
    if (Read.ColumnIsNull(0))
        Refuse(DBIERR_READERR, Name + " has no text");
    return Read.ColumnText(0);
}

std::vector<std::string> StoredProcNames(TDBFile& File)
{
    std::vector<std::string> Names;
    // A file without the table has no procedures, and the list is empty.
    if (!File.TableExists(ProcedureCatalogueName))
        return Names;
    TDBStatement Read(File, std::string("SELECT \"Name\" FROM ") +
                                QuoteIdentifier(ProcedureCatalogueName) +
                                " ORDER BY \"Name\" COLLATE NOCASE");
    while (Read.Step())
        Names.push_back(Read.ColumnText(0));
    return Names;
}
