// platform/db/catalogue.cpp: the validity catalogue, read and written through the engine.
#include "platform/db/catalogue.h"

#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <limits>

namespace {

// The catalogue as the engine creates it: declared types of its own, so that it opens as a
// table too; the key is the table name without case and the field number.
TTableDesc CatalogueDesc()
{
    TTableDesc Desc;
    Desc.Name = ValidityCatalogueName;
    Desc.Fields = {{"TableName", {ftString, 128, 0}, true},
                   {"FieldNo", {ftSmallint, 0, 0}, true},
                   {"FieldName", {ftString, 128, 0}, true},
                   {"Picture", {ftString, 255, 0}, true}};
    TIndexDesc Primary;
    Primary.Fields = {{"TableName", false, true}, {"FieldNo", false, false}};
    Primary.Options = TIndexOptions{ixPrimary, ixUnique};
    Desc.Indexes = {Primary};
    return Desc;
}

// Its message starts with "Validity catalogue ", which the catch in ReadValidityChecks uses to
// tell these errors from the engine's own.
[[noreturn]] void Malformed(const std::string& What)
{
    throw EDBEngineError(DBIERR_READERR,
                         std::string("Validity catalogue ") + ValidityCatalogueName + ": " + What);
}

[[noreturn]] void InvalidCheck(const std::string& TableName, const std::string& What)
{
    throw EDBEngineError(DBIERR_INVALIDPARAM,
                         std::string("Validity check of table ") + TableName + ": " + What);
}

// The rowid names the offending row, since the catalogue's own fields may be what is broken.
std::string RowText(Int64 RowId)
{
    return "row " + std::to_string(RowId);
}

} // namespace

std::vector<TValidityCheck> ReadValidityChecks(TDBFile& File, const std::string& TableName)
{
    std::vector<TValidityCheck> Checks;
    try {
        // With no catalogue, no table has checks; an empty list is answered without preparing a
        // statement.
        if (!File.TableExists(ValidityCatalogueName))
            return Checks;
        TDBStatement Select(File, std::string("SELECT rowid, FieldNo, FieldName, Picture FROM ") +
                                      QuoteIdentifier(ValidityCatalogueName) +
                                      " WHERE TableName = ?1 COLLATE NOCASE");
        Select.BindText(1, TableName);
        while (Select.Step()) {
            const Int64 RowId = Select.ColumnInt64(0);
            const TRawValue Number = Select.ColumnRaw(1);
            // The raw value is tested rather than converted, so text, a real or NULL in FieldNo is
            // rejected instead of read as 0; the upper bound keeps the number within a short.
            if (Number.Kind != TRawValue::rkInteger || Number.Integer < 1 ||
                Number.Integer > std::numeric_limits<short>::max())
                Malformed(RowText(RowId) + " of table " + TableName +
                          " has no field number from 1");
            const TRawValue Name = Select.ColumnRaw(2);
            const TRawValue Picture = Select.ColumnRaw(3);
            // A NULL or blob name or picture is rejected, but an empty picture is accepted here,
            // even though WriteValidityChecks never stores one.
            if (Name.Kind != TRawValue::rkText || Name.Bytes.empty())
                Malformed(RowText(RowId) + " of table " + TableName + " has no field name");
            if (Picture.Kind != TRawValue::rkText)
                Malformed(RowText(RowId) + " of table " + TableName + " has no picture text");
            Checks.push_back({static_cast<int>(Number.Integer), Name.Bytes, Picture.Bytes});
        }
    } catch (const EDBEngineError& Error) {
        const std::string Message = Error.what();
        // An error raised by Malformed inside the loop is passed on as it is; any other engine
        // error, such as one from a damaged file, is raised again as DBIERR_READERR with the
        // catalogue's name in front.
        if (Message.starts_with("Validity catalogue "))
            throw;
        Malformed(Message);
    }
    std::stable_sort(
        Checks.begin(), Checks.end(),
        [](const TValidityCheck& A, const TValidityCheck& B) { return A.FieldNo < B.FieldNo; });
    // After the sort, equal numbers sit next to each other, so comparing neighbours finds every
    // duplicate; for example, numbers 2, 3, 3 fail at the third.
    for (std::size_t I = 1; I < Checks.size(); ++I)
        if (Checks[I].FieldNo == Checks[I - 1].FieldNo)
            Malformed("field " + std::to_string(Checks[I].FieldNo) + " of table " + TableName +
                      " is checked twice");
    return Checks;
}

void WriteValidityChecks(TDBFile& File, const std::string& TableName,
                         std::vector<TValidityCheck> Checks)
{
    // The table is read before anything is written, so each check below can raise its error
    // without the file being changed.
    const TTableDesc Table = File.ReadTable(TableName);
    // An empty picture means no check, so it is dropped before validation, and a bad field name on
    // it raises nothing.
    std::erase_if(Checks, [](const TValidityCheck& Check) { return Check.Picture.empty(); });
    const int FieldCount = static_cast<int>(Table.Fields.size());
    for (TValidityCheck& Check : Checks) {
        // Number 0 means the check names its field by name. For example, with fields (Id, Name),
        // the check {0, "name"} gets number 2 and, below, the stored spelling "Name".
        if (Check.FieldNo == 0) {
            const int Index = Table.FieldIndex(Check.FieldName);
            if (Index < 0)
                InvalidCheck(TableName, "no field " + Check.FieldName);
            Check.FieldNo = Index + 1;
        } else if (Check.FieldNo < 1 || Check.FieldNo > FieldCount) {
            InvalidCheck(TableName, "no field number " + std::to_string(Check.FieldNo));
        }
        // FieldNo is from 1 at this point: either it was just filled in or it was checked against
        // the range.
        const std::string& Actual = Table.Fields[static_cast<std::size_t>(Check.FieldNo - 1)].Name;
        // A name given in another case is replaced by the table's own spelling, so the catalogue
        // keeps the names as the table declares them.
        if (Check.FieldName.empty())
            Check.FieldName = Actual;
        else if (!AnsiSameText(Check.FieldName, Actual))
            InvalidCheck(TableName, "field " + std::to_string(Check.FieldNo) + " is " + Actual +
                                        ", not " + Check.FieldName);
        else
            Check.FieldName = Actual;
    }
    std::sort(Checks.begin(), Checks.end(), [](const TValidityCheck& A, const TValidityCheck& B) {
        return A.FieldNo < B.FieldNo;
    });
    // Duplicates can only be found after numbers are filled in, since one field may be named once
    // by number and once by name.
    for (std::size_t I = 1; I < Checks.size(); ++I)
        if (Checks[I].FieldNo == Checks[I - 1].FieldNo)
            InvalidCheck(TableName, "field " + Checks[I].FieldName + " is checked twice");

    // The function commits or rolls back only a transaction it started itself; inside a caller's
    // transaction, the caller decides.
    const bool Own = !File.InTransaction();
    if (Own)
        File.StartTransaction();
    try {
        if (!File.TableExists(ValidityCatalogueName))
            File.CreateTable(CatalogueDesc());
        TDBStatement Delete(File, std::string("DELETE FROM ") +
                                      QuoteIdentifier(ValidityCatalogueName) +
                                      " WHERE TableName = ?1 COLLATE NOCASE");
        // The table's stored name is written rather than the argument, whose case may differ; the
        // delete matches without case either way.
        Delete.BindText(1, Table.Name);
        Delete.Execute();
        TDBStatement Insert(File, std::string("INSERT INTO ") +
                                      QuoteIdentifier(ValidityCatalogueName) +
                                      " (TableName, FieldNo, FieldName, Picture) "
                                      "VALUES (?1, ?2, ?3, ?4)");
        for (const TValidityCheck& Check : Checks) {
            // Reset lets the one prepared insert run once per check.
            Insert.Reset();
            Insert.BindText(1, Table.Name);
            Insert.BindInt64(2, Check.FieldNo);
            Insert.BindText(3, Check.FieldName);
            Insert.BindText(4, Check.Picture);
            Insert.Execute();
        }
        if (Own)
            File.Commit();
    } catch (...) {
        // Rollback runs only when the transaction is still open, so a failure in Commit itself
        // does not try to roll back twice.
        if (Own && File.InTransaction())
            File.Rollback();
        throw;
    }
}

void RemoveValidityChecks(TDBFile& File, const std::string& TableName)
{
    // No transaction is started here; the delete joins whatever transaction the caller has open.
    if (!File.TableExists(ValidityCatalogueName))
        return;
    TDBStatement Delete(File, std::string("DELETE FROM ") + QuoteIdentifier(ValidityCatalogueName) +
                                  " WHERE TableName = ?1 COLLATE NOCASE");
    Delete.BindText(1, TableName);
    Delete.Execute();
}
