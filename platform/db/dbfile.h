// platform/db/dbfile.h: a database file, one SQLite connection in WAL mode, and the statements
// the engine runs on it. A statement that finds the file busy (another connection writing) is
// retried on the loop's waits until BusyTimeout has passed, then raises EDBEngineError
// DBIERR_FILELOCKED; the loop goes on meanwhile, and under virtual time no real time passes.
// A file that is no database raises EDBEngineError DBIERR_NOTADATABASE naming it and is left as
// it was. Any table reads, whatever program made it: a column whose declared type is none of
// the engine's words is typed by SQLite's affinity rules (typemap.h).
#pragma once

#include "platform/db/tabledesc.h"
#include "platform/rtl/variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class TDBFile;

// A stored value as SQLite holds it, whatever the column's declared type: what index keys are
// compared as.
struct TRawValue {
    enum TKind { rkNull, rkInteger, rkReal, rkText, rkBlob };
    TKind Kind = rkNull;
    Int64 Integer = 0;
    double Real = 0;
    std::string Bytes;
};

// Value as a field of Type keeps it (dates as ISO text, Booleans as 0 and 1, blobs as bytes);
// null and unassigned are rkNull. A field type of ftUnknown keeps the value's own kind.
TRawValue RawValueOf(const Variant& Value, TFieldType Type);

// One prepared statement; parameters from 1, columns from 0.
class TDBStatement {
public:
    // Cached: the statement comes from the file's cache of prepared statements when it holds
    // one of the same text (else it is prepared), and goes back to it, reset and unbound, when
    // this one ends, so that it holds no read lock meanwhile. For the reads a cursor repeats.
    enum TReuse { srFresh, srCached };
    TDBStatement(TDBFile& File, const std::string& SQL, TReuse Reuse = srFresh);
    ~TDBStatement();
    TDBStatement(const TDBStatement&) = delete;
    TDBStatement& operator=(const TDBStatement&) = delete;

    // Binds RawValueOf(Value, Type).
    void Bind(int Index, const Variant& Value, TFieldType Type);
    void BindText(int Index, const std::string& Value);
    void BindInt64(int Index, Int64 Value);
    void BindRaw(int Index, const TRawValue& Value);
    // The next row: true when there is one, false at the end. Retries while the file is busy.
    bool Step();
    // Runs it to the end.
    void Execute();
    void Reset();

    bool ColumnIsNull(int Column) const;
    Int64 ColumnInt64(int Column) const;
    std::string ColumnText(int Column) const;
    // The column as a field of Type reads it; Null for NULL. A stored value the type cannot
    // hold (text in an integer column, a date that is no ISO date, an integer out of the
    // type's range) comes as it is stored: an integer as Int64, a real as a double, a text
    // or a blob as a string (FieldTypeHolds tells it apart).
    Variant ColumnValue(int Column, TFieldType Type) const;
    TRawValue ColumnRaw(int Column) const;
    // The statement itself, for what the reads above do not cover (a result's column names).
    sqlite3_stmt* Handle() const { return FHandle; }

private:
    void Prepare(const std::string& SQL);

    TDBFile& FFile;
    sqlite3_stmt* FHandle = nullptr;
    // Set for a cached one: its text, and the connection it was prepared on.
    std::string FSQL;
    std::uint64_t FConnection = 0;
    bool FCached = false;
};

// What changes whenever a file's content may have changed: another connection's commit
// (Version), a row written through this one (Changes), a transaction of this one rolled back
// (Rollbacks).
struct TChangeStamp {
    Int64 Version = 0;
    Int64 Changes = 0;
    Int64 Rollbacks = 0;
    friend bool operator==(const TChangeStamp&, const TChangeStamp&) = default;
};

class TDBFile {
public:
    TDBFile() = default;
    ~TDBFile();
    TDBFile(const TDBFile&) = delete;
    TDBFile& operator=(const TDBFile&) = delete;

    // Opens (creating when missing and Create is set). The file goes to WAL before its first
    // write, so that opening and reading write nothing (an empty file stays empty); a file or a
    // folder that cannot be written is opened for reading only, in the journal mode it has.
    void Open(const std::string& FileName, bool Create = true);
    void Close();
    bool Active() const { return FHandle != nullptr; }
    const std::string& FileName() const { return FFileName; }
    sqlite3* Handle() const { return FHandle; }

    // How long a busy file is waited for, and how often it is tried meanwhile.
    std::uint32_t BusyTimeout = 5000;
    std::uint32_t BusyRetryInterval = 50;

    void Execute(const std::string& SQL);
    Int64 LastInsertRowId() const;
    // Changes whenever the file's content may have changed since it was last taken: a write
    // through this connection, a rollback of its transaction, or a commit through another one.
    TChangeStamp ChangeStamp();
    // The virtual-machine steps of every statement run so far: what a read cost, for checking
    // that a read seeks rather than scans.
    std::uint64_t StepsTaken() const { return FStepsTaken; }
    void AddSteps(std::uint64_t Steps) { FStepsTaken += Steps; }

    // BEGIN IMMEDIATE: the write lock is taken now (waiting while busy), so no statement inside
    // the transaction meets a busy file.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The file's tables by name, without the engine's validity catalogue.
    std::vector<std::string> TableNames() const;
    // A temporary table of the connection (a statement's answer) counts too.
    bool TableExists(const std::string& TableName) const;
    // The fields and indexes of a table (its engine name); EDBEngineError DBIERR_NOSUCHTABLE
    // naming it. A column declared in the engine's words has their type; any other by its
    // affinity, and one whose declared type names dates, times or both has that date type when
    // every value it holds is an ISO 8601 text of it (one query, to the first value that is
    // not). The description is kept until the file's change stamp or its schema moves, so that
    // it is read, and the column checked, once however often it is asked for meanwhile.
    TTableDesc ReadTable(const std::string& TableName) const;
    // Creates the table with its primary key and indexes, in one transaction.
    void CreateTable(const TTableDesc& Table);
    void DeleteTable(const std::string& TableName);
    void EmptyTable(const std::string& TableName);

    // Raises EDBEngineError for a SQLite result that is no success, with the connection's
    // message after What.
    [[noreturn]] void RaiseError(int Result, const std::string& What) const;
    // The same for a statement's step: a key violation names its fields, and a value the row id
    // cannot take (SQL is the statement's text) names that field.
    [[noreturn]] void RaiseStepError(int Result, const std::string& SQL) const;

    // The cache of prepared statements (TDBStatement::srCached). A statement of the cache
    // follows schema changes (SQLite prepares it again); closing the file finalises them all.
    std::size_t CachedStatementCount() const { return FCache.size(); }
    // Each opening of the file counts one: a cached statement goes back only to its own.
    std::uint64_t Connection() const { return FConnection; }
    // A statement of that text from the cache, leaving it there no more; nil when none.
    sqlite3_stmt* TakeCached(const std::string& SQL);
    // Keeps a reset statement for the next one of its text; finalises it when the cache holds
    // that text already, or when it was prepared on an earlier connection.
    void GiveBack(const std::string& SQL, sqlite3_stmt* Statement, std::uint64_t Connection);
    // Waits a retry interval on the loop; false once BusyTimeout has passed since Started.
    bool WaitWhileBusy(std::uint32_t Started) const;
    // Called before a statement that writes: switches the file to WAL if it is not yet, outside
    // a transaction (where the switch is refused); a switch that fails leaves the mode it had.
    void PrepareToWrite();

private:
    TTableDesc ReadTableNow(const std::string& TableName) const;
    // What a description read depends on: the content (the change stamp) and the schema of the
    // file and of the connection's temporary tables.
    struct TDescriptionStamp {
        TChangeStamp Content;
        Int64 Schema = 0;
        Int64 TempSchema = 0;
        friend bool operator==(const TDescriptionStamp&, const TDescriptionStamp&) = default;
    };
    TDescriptionStamp DescriptionStamp();
    struct TKeptTable {
        TTableDesc Table;
        TDescriptionStamp Stamp;
    };
    // The descriptions read on this connection, by the name they were asked for.
    mutable std::unordered_map<std::string, TKeptTable> FTables;

    sqlite3* FHandle = nullptr;
    std::string FFileName;
    std::uint64_t FStepsTaken = 0;
    std::uint64_t FConnection = 0;
    std::unordered_map<std::string, sqlite3_stmt*> FCache;
    bool FWalPending = false;
    Int64 FRollbacks = 0;
};

// "name" with its double quotes doubled, for SQL text.
std::string QuoteIdentifier(const std::string& Name);
// The stored name of an index of a table: "<table>.<index>", since SQLite's index names are
// shared by the whole file.
std::string StoredIndexName(const std::string& TableName, const std::string& IndexName);
