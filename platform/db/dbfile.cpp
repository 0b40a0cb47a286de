// platform/db/dbfile.cpp: the SQLite connection, its statements with the busy retries, and the
// schema read from and written to the file.
#include "platform/db/dbfile.h"

#include "platform/db/catalogue.h"
#include "platform/db/procedures.h"

#include "platform/db/dberrors.h"
#include "platform/db/fieldvalues.h"
#include "platform/db/sqlfunctions.h"
#include "platform/loop/wait.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/files.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

bool IsBusy(int Result)
{
    // The low byte is the primary result code, so extended codes of a busy or locked file count as
    // well.
    int Primary = Result & 0xFF;
    return Primary == SQLITE_BUSY || Primary == SQLITE_LOCKED;
}

int EngineCodeOf(int Result)
{
    // Codes not listed here come out as DBIERR_INVALIDPARAM.
    switch (Result & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DBIERR_FILELOCKED;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DBIERR_NOTADATABASE;
    case SQLITE_CONSTRAINT:
        return DBIERR_KEYVIOL;
    case SQLITE_CANTOPEN:
        return DBIERR_NOSUCHFILE;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
        return DBIERR_WRITEERR;
    default:
        return DBIERR_INVALIDPARAM;
    }
}

// The parenthesised key of "CREATE INDEX name ON table (key)", without its direction (which
// the index's options hold).
std::string IndexKeyText(const std::string& SQL)
{
    // The first '(' and the last ')' are taken, so nested parentheses survive. Example: "CREATE
    // INDEX i ON t (lower(a) DESC)" gives "lower(a) DESC", and then "lower(a)" once the suffix is
    // stripped. Text with no parentheses gives "".
    std::size_t Open = SQL.find('(');
    std::size_t Close = SQL.rfind(')');
    if (Open == std::string::npos || Close == std::string::npos || Close < Open)
        return "";
    std::string Key = Trim(SQL.substr(Open + 1, Close - Open - 1));
    for (const char* Direction : {" DESC", " ASC"}) {
        std::size_t Length = std::char_traits<char>::length(Direction);
        if (Key.size() > Length && SameText(Key.substr(Key.size() - Length), Direction))
            return Trim(Key.substr(0, Key.size() - Length));
    }
    return Key;
}

std::string IndexKeySQL(const TIndexDesc& Index)
{
    // An expression index writes its stored expression, plus DESC when descending. Otherwise each
    // field is written quoted, with its collation and direction. Example: a case-insensitive a and
    // a descending b give "a" COLLATE NOCASE, "b" DESC.
    if (Index.Options.Contains(ixExpression) && !Index.Expression.empty())
        return Index.Expression + (Index.Options.Contains(ixDescending) ? " DESC" : "");
    std::string Result;
    for (const TIndexField& Field : Index.Fields) {
        if (!Result.empty())
            Result += ", ";
        Result += QuoteIdentifier(Field.Name);
        if (Field.CaseInsensitive)
            Result += " COLLATE NOCASE";
        if (Field.Descending)
            Result += " DESC";
    }
    return Result;
}

} // namespace

std::string QuoteIdentifier(const std::string& Name)
{
    // Embedded quotes are doubled: a"b becomes "a""b".
    std::string Result = "\"";
    for (char C : Name) {
        if (C == '"')
            Result += '"';
        Result += C;
    }
    return Result + "\"";
}

std::string StoredIndexName(const std::string& TableName, const std::string& IndexName)
{
    // ReadTableNow strips this "table." prefix off again when it reads an index's name.
    return TableName + "." + IndexName;
}

TRawValue RawValueOf(const Variant& Value, TFieldType Type)
{
    TRawValue Raw;
    // Null and Empty give a default-constructed TRawValue.
    if (Value.IsNull() || Value.IsEmpty())
        return Raw;
    // With no field type, one is guessed from the variant. Single, double, currency and date
    // values go as reals, so a date here is written as a number, not as ISO text. Strings go as
    // text, and everything else as an integer.
    if (Type == ftUnknown) {
        switch (Value.VarType()) {
        case varSingle:
        case varDouble:
        case varCurrency:
        case varDate:
            Type = ftFloat;
            break;
        case varString:
            Type = ftString;
            break;
        default:
            Type = ftLargeint;
            break;
        }
    }
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        Raw.Kind = TRawValue::rkInteger;
        Raw.Integer = Value.AsInt64();
        break;
    case ftBoolean:
        Raw.Kind = TRawValue::rkInteger;
        Raw.Integer = Value.AsBoolean() ? 1 : 0;
        break;
    case ftFloat:
    case ftBCD:
        Raw.Kind = TRawValue::rkReal;
        Raw.Real = Value.AsDouble();
        break;
    case ftCurrency:
        Raw.Kind = TRawValue::rkReal;
        Raw.Real = Value.AsCurrency().ToDouble();
        break;
    case ftDate:
    case ftTime:
    // Date and time types are written as ISO 8601 text of their type. ColumnValue reads them back
    // with ISOTextToDateTime.
    case ftDateTime:
        Raw.Kind = TRawValue::rkText;
        Raw.Bytes = DateTimeToISOText(Value.AsDateTime(), Type);
        break;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
        Raw.Kind = TRawValue::rkBlob;
        Raw.Bytes = Value.AsString();
        break;
    default:
        Raw.Kind = TRawValue::rkText;
        Raw.Bytes = Value.AsString();
        break;
    }
    return Raw;
}

// TDBStatement

TDBStatement::TDBStatement(TDBFile& File, const std::string& SQL, TReuse Reuse) : FFile(File)
{
    if (!File.Active())
        DatabaseError(DBConsts::SDatabaseClosed);
    // The connection counter is noted so that the destructor's GiveBack can refuse a statement
    // prepared before the file was reopened.
    if (Reuse == srCached) {
        FCached = true;
        FSQL = SQL;
        FConnection = File.Connection();
        FHandle = File.TakeCached(SQL);
        // A cache hit is used as found; a miss falls through to a fresh prepare.
        if (FHandle != nullptr)
            return;
    }
    Prepare(SQL);
}

void TDBStatement::Prepare(const std::string& SQL)
{
    std::uint32_t Started = GetTickCount();
    for (;;) {
        // Busy results are retried until WaitWhileBusy reports that the timeout, counted from
        // Started, has passed. Any other failure raises at once.
        int Result = sqlite3_prepare_v2(FFile.Handle(), SQL.c_str(), static_cast<int>(SQL.size()),
                                        &FHandle, nullptr);
        if (Result == SQLITE_OK)
            return;
        sqlite3_finalize(FHandle);
        FHandle = nullptr;
        if (!IsBusy(Result) || !FFile.WaitWhileBusy(Started))
            FFile.RaiseError(Result, "");
    }
}

TDBStatement::~TDBStatement()
{
    if (FHandle == nullptr)
        return;
    // The count of virtual machine steps is read and reset in one call, so a cached statement
    // counts from zero at its next use.
    FFile.AddSteps(
        static_cast<std::uint64_t>(sqlite3_stmt_status(FHandle, SQLITE_STMTSTATUS_VM_STEP, 1)));
    if (FCached) {
        // A cached statement goes back to the file instead of being finalized.
        FFile.GiveBack(FSQL, FHandle, FConnection);
        return;
    }
    sqlite3_finalize(FHandle);
}

void TDBStatement::Bind(int Index, const Variant& Value, TFieldType Type)
{
    BindRaw(Index, RawValueOf(Value, Type));
}

void TDBStatement::BindText(int Index, const std::string& Value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so Value may go away after the call.
    sqlite3_bind_text64(FHandle, Index, Value.data(), Value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void TDBStatement::BindInt64(int Index, Int64 Value)
{
    sqlite3_bind_int64(FHandle, Index, Value);
}

void TDBStatement::BindRaw(int Index, const TRawValue& Value)
{
    switch (Value.Kind) {
    case TRawValue::rkNull:
        sqlite3_bind_null(FHandle, Index);
        break;
    case TRawValue::rkInteger:
        sqlite3_bind_int64(FHandle, Index, Value.Integer);
        break;
    case TRawValue::rkReal:
        sqlite3_bind_double(FHandle, Index, Value.Real);
        break;
    case TRawValue::rkText:
        BindText(Index, Value.Bytes);
        break;
    case TRawValue::rkBlob:
        sqlite3_bind_blob64(FHandle, Index, Value.Bytes.data(), Value.Bytes.size(),
                            SQLITE_TRANSIENT);
        break;
    }
}

bool TDBStatement::Step()
{
    // A statement that writes first lets the file switch to WAL if that is still pending.
    if (!sqlite3_stmt_readonly(FHandle))
        FFile.PrepareToWrite();
    std::uint32_t Started = GetTickCount();
    for (;;) {
        int Result = sqlite3_step(FHandle);
        if (Result == SQLITE_ROW)
            return true;
        if (Result == SQLITE_DONE)
            return false;
        // A busy file refuses a statement before its first row, so trying it again from the
        // start repeats nothing.
        sqlite3_reset(FHandle);
        if (!IsBusy(Result) || !FFile.WaitWhileBusy(Started))
            FFile.RaiseStepError(Result, sqlite3_sql(FHandle));
    }
}

void TDBStatement::Execute()
{
    // Runs the statement to its end; any rows it gives are dropped.
    while (Step()) {
    }
}

void TDBStatement::Reset()
{
    sqlite3_reset(FHandle);
    sqlite3_clear_bindings(FHandle);
}

bool TDBStatement::ColumnIsNull(int Column) const
{
    return sqlite3_column_type(FHandle, Column) == SQLITE_NULL;
}

Int64 TDBStatement::ColumnInt64(int Column) const
{
    return sqlite3_column_int64(FHandle, Column);
}

std::string TDBStatement::ColumnText(int Column) const
{
    // The text is asked for before its length, so that the length counts the UTF-8 bytes of that
    // text. A null column gives "".
    const auto* Text = sqlite3_column_text(FHandle, Column);
    int Size = sqlite3_column_bytes(FHandle, Column);
    return Text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(Text), static_cast<std::size_t>(Size));
}

Variant TDBStatement::ColumnValue(int Column, TFieldType Type) const
{
    // Example: 70000 stored under ftSmallint, when FieldTypeHolds refuses it, drops out of the
    // switch and comes back as a large integer. The text "abc" in an integer column comes back as
    // text. A boolean takes only 0 or 1.
    const int Storage = sqlite3_column_type(FHandle, Column);
    if (Storage == SQLITE_NULL)
        return Null();
    const bool Integer = Storage == SQLITE_INTEGER;
    const bool Real = Storage == SQLITE_FLOAT;
    const Int64 Whole = Integer ? ColumnInt64(Column) : 0;
    const double Number = Real ? sqlite3_column_double(FHandle, Column) : 0.0;
    // What the type holds of the column comes typed; anything else as it is stored.
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftWord:
    case ftLargeint:
        if (!Integer || !FieldTypeHolds(Type, Variant(static_cast<long long>(Whole))))
            break;
        if (Type == ftSmallint)
            return Variant(static_cast<short>(Whole));
        if (Type == ftWord)
            return Variant(static_cast<Word>(Whole));
        if (Type == ftLargeint)
            return Variant(static_cast<long long>(Whole));
        return Variant(static_cast<int>(Whole));
    case ftBoolean:
        if (Integer && (Whole == 0 || Whole == 1))
            return Variant(Whole == 1);
        break;
    case ftFloat:
    case ftBCD:
    case ftCurrency: {
        // An integer too big for a float is kept as an integer. Text or a blob stored under a
        // number type is kept as it is.
        if (Integer && !FieldTypeHolds(ftFloat, Variant(static_cast<long long>(Whole))))
            break;
        if (!Integer && !Real)
            break;
        const double Value = Integer ? static_cast<double>(Whole) : Number;
        if (!FieldTypeHolds(Type, Variant(Value)))
            break;
        // Money keeps four decimals: a value with more stays the double it is.
        if (Type == ftCurrency && std::fabs(Value) <= 922337203685477.0 &&
            Currency::FromDouble(Value).ToDouble() == Value)
            return Variant(Currency::FromDouble(Value));
        return Variant(Value);
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
        TDateTime Value = 0;
        // Only text that parses as ISO 8601 of the type becomes a date; anything else is shown as
        // stored.
        if (Storage == SQLITE_TEXT && ISOTextToDateTime(ColumnText(Column), Type, Value))
            return VarFromDateTime(Value);
        break;
    }
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary: {
        // Whatever the storage, these types are read as bytes; SQLite renders a number as its
        // text.
        const void* Bytes = sqlite3_column_blob(FHandle, Column);
        int Size = sqlite3_column_bytes(FHandle, Column);
        return Variant(Bytes == nullptr ? std::string()
                                        : std::string(static_cast<const char*>(Bytes),
                                                      static_cast<std::size_t>(Size)));
    }
    default:
        return Variant(ColumnText(Column));
    }
    // The fallback keeps the storage class: integer, real, blob bytes, or text.
    if (Integer)
        return Variant(static_cast<long long>(Whole));
    if (Real)
        return Variant(Number);
    if (Storage == SQLITE_BLOB)
        return Variant(ColumnRaw(Column).Bytes);
    return Variant(ColumnText(Column));
}

TRawValue TDBStatement::ColumnRaw(int Column) const
{
    TRawValue Value;
    // A null column leaves the default TRawValue.
    switch (sqlite3_column_type(FHandle, Column)) {
    case SQLITE_INTEGER:
        Value.Kind = TRawValue::rkInteger;
        Value.Integer = sqlite3_column_int64(FHandle, Column);
        break;
    case SQLITE_FLOAT:
        Value.Kind = TRawValue::rkReal;
        Value.Real = sqlite3_column_double(FHandle, Column);
        break;
    case SQLITE_TEXT:
        Value.Kind = TRawValue::rkText;
        Value.Bytes = ColumnText(Column);
        break;
    case SQLITE_BLOB: {
        Value.Kind = TRawValue::rkBlob;
        const void* Bytes = sqlite3_column_blob(FHandle, Column);
        int Size = sqlite3_column_bytes(FHandle, Column);
        if (Bytes != nullptr)
            Value.Bytes.assign(static_cast<const char*>(Bytes), static_cast<std::size_t>(Size));
        break;
    }
    default:
        break;
    }
    return Value;
}

// TDBFile

TDBFile::~TDBFile()
{
    Close();
}

namespace {

// Whether this process may write Path (the file, or the folder that holds the journal).
bool Writable(const std::string& Path)
{
    return ::access(Path.c_str(), W_OK) == 0;
}

// Whether the file is a database in WAL mode: its header's write and read versions are 2.
bool IsWalDatabase(const std::string& Path)
{
    // A file shorter than 20 bytes is no WAL database.
    char Header[20] = {};
    std::ifstream In(Path, std::ios::binary);
    In.read(Header, sizeof Header);
    return In.gcount() == sizeof Header && std::memcmp(Header, "SQLite format 3", 16) == 0 &&
           Header[18] == 2 && Header[19] == 2;
}

// The file name as an SQLite URI (its '%', '?' and '#' escaped), ready for options.
std::string FileUri(const std::string& Path)
{
    // Example: "a?b" becomes "file:a%3Fb". Every other character goes through as it is.
    static const char Digits[] = "0123456789ABCDEF";
    std::string Uri = "file:";
    for (const char C : Path) {
        if (C == '%' || C == '?' || C == '#') {
            Uri += '%';
            Uri += Digits[static_cast<unsigned char>(C) >> 4];
            Uri += Digits[static_cast<unsigned char>(C) & 15];
        } else {
            Uri += C;
        }
    }
    return Uri;
}

} // namespace

void TDBFile::Open(const std::string& FileName, bool Create)
{
    // Any connection already open is closed first.
    Close();
    if (DirectoryExists(FileName))
        throw EDBEngineError(DBIERR_NOSUCHFILE, Format(DBConsts::SFolderNotDatabase, FileName));
    const bool Existed = FileExists(FileName);
    if (!Create && !Existed)
        throw EDBEngineError(DBIERR_NOSUCHFILE, "File not found: " + FileName);
    const std::string Folder = ExtractFilePath(FileName);
    // An empty path part means the current folder.
    const bool FolderWritable = Writable(Folder.empty() ? "." : Folder);
    // Only an existing file can be read-only. A missing file being created is opened read-write,
    // so a folder that forbids writing makes the open itself fail.
    const bool ReadOnly = Existed && (!Writable(FileName) || !FolderWritable);
    // A WAL database is read through a log and an index beside it; where the folder forbids
    // them and no log is there, the file is read as it stands, as the sqlite3 shell's
    // "?immutable=1" reads it.
    const bool Immutable =
        ReadOnly && !FolderWritable && !FileExists(FileName + "-wal") && IsWalDatabase(FileName);
    const int Flags = ReadOnly ? SQLITE_OPEN_READONLY | (Immutable ? SQLITE_OPEN_URI : 0)
                               : SQLITE_OPEN_READWRITE | (Create ? SQLITE_OPEN_CREATE : 0);
    const std::string Opened = Immutable ? FileUri(FileName) + "?immutable=1" : FileName;
    int Result = sqlite3_open_v2(Opened.c_str(), &FHandle, Flags, nullptr);
    if (Result != SQLITE_OK) {
        sqlite3_close(FHandle);
        FHandle = nullptr;
        throw EDBEngineError(EngineCodeOf(Result), "Cannot open " + FileName);
    }
    FFileName = FileName;
    // A read-only file never switches to WAL.
    FWalPending = !ReadOnly;
    // With SQLite's own busy waiting turned off, busy results come back at once. The loops in
    // Prepare and Step do the waiting through WaitWhileBusy instead.
    sqlite3_busy_timeout(FHandle, 0);
    // A rollback takes back rows without counting a change: the change stamp counts it.
    sqlite3_rollback_hook(
        FHandle, [](void* File) { ++static_cast<TDBFile*>(File)->FRollbacks; }, this);
    try {
        // Reading the schema first finds a file that is no database before anything is
        // written to it.
        {
            TDBStatement Probe(*this, "SELECT count(*) FROM sqlite_master");
            Probe.Step();
        }
        // A file with content goes to WAL now, as every later opening finds it; an empty one
        // waits for its first write, so that opening it writes nothing.
        if (FWalPending && FileSize(FileName) > 0)
            PrepareToWrite();
        Execute("PRAGMA foreign_keys=ON");
        RegisterSQLFunctions(FHandle);
    } catch (const EDBEngineError& E) {
        int Code = E.ErrorCode();
        Close();
        if (Code == DBIERR_NOTADATABASE)
            throw EDBEngineError(Code, Format(DBConsts::SNotADatabase, FileName));
        throw;
    }
}

void TDBFile::PrepareToWrite()
{
    if (!FWalPending || FHandle == nullptr || InTransaction())
        return;
    FWalPending = false;
    sqlite3_stmt* Pragma = nullptr;
    if (sqlite3_prepare_v2(FHandle, "PRAGMA journal_mode=WAL", -1, &Pragma, nullptr) == SQLITE_OK)
        sqlite3_step(Pragma);
    sqlite3_finalize(Pragma);
}

void TDBFile::Close()
{
    // Cached statements are finalized before the connection closes. sqlite3_close_v2 defers the
    // close while statements still in use remain.
    for (auto& [SQL, Statement] : FCache)
        sqlite3_finalize(Statement);
    FCache.clear();
    FTables.clear();
    if (FHandle != nullptr)
        sqlite3_close_v2(FHandle);
    FHandle = nullptr;
    // Bumping the counter makes GiveBack finalize any statement that was out while this connection
    // closed.
    ++FConnection;
}

sqlite3_stmt* TDBFile::TakeCached(const std::string& SQL)
{
    auto Found = FCache.find(SQL);
    if (Found == FCache.end())
        return nullptr;
    sqlite3_stmt* Statement = Found->second;
    // The entry is removed, so two live statements never share one handle. A second statement of
    // the same SQL prepares its own, and GiveBack finalizes that duplicate.
    FCache.erase(Found);
    return Statement;
}

void TDBFile::GiveBack(const std::string& SQL, sqlite3_stmt* Statement, std::uint64_t Connection)
{
    // Reset ends the statement's read transaction; a cursor's texts are few, but filters and
    // ranges make more of them, so the cache is bounded.
    constexpr std::size_t Capacity = 64;
    sqlite3_reset(Statement);
    sqlite3_clear_bindings(Statement);
    // The statement is finalized instead of kept when it belongs to an earlier connection, when
    // the file is closed, or when the SQL is already cached.
    if (Connection != FConnection || FHandle == nullptr || FCache.count(SQL) != 0) {
        sqlite3_finalize(Statement);
        return;
    }
    // When the cache is full, its first entry in the cache's own order is finalized to make room.
    if (FCache.size() >= Capacity) {
        sqlite3_finalize(FCache.begin()->second);
        FCache.erase(FCache.begin());
    }
    FCache.emplace(SQL, Statement);
}

void TDBFile::RaiseError(int Result, const std::string& What) const
{
    int Code = EngineCodeOf(Result);
    // A busy or locked file gets a fixed message naming the file, not SQLite's text.
    if (Code == DBIERR_FILELOCKED)
        throw EDBEngineError(Code, Format(DBConsts::SDatabaseLocked, FFileName));
    std::string Detail = FHandle != nullptr ? sqlite3_errmsg(FHandle) : sqlite3_errstr(Result);
    // "attempt to write a readonly database", "database disk image is malformed", "unable to
    // open database file" (a log without its index) and the like say nothing of which.
    const int Primary = Result & 0xFF;
    // Example: "disk I/O error" on a.db becomes "a.db: disk I/O error", unless the text already
    // names the file.
    if ((Primary == SQLITE_READONLY || Primary == SQLITE_CORRUPT || Primary == SQLITE_CANTOPEN ||
         Primary == SQLITE_NOTADB || Primary == SQLITE_IOERR) &&
        !FFileName.empty() && Detail.find(FFileName) == std::string::npos)
        Detail = FFileName + ": " + Detail;
    throw EDBEngineError(Code, What.empty() ? Detail : What + ": " + Detail);
}

namespace {

// The fields a constraint message names: "UNIQUE constraint failed: t.a, t.b" gives a and b.
std::vector<std::string> ConstraintFields(const std::string& Message)
{
    std::vector<std::string> Fields;
    // A message with no ": " gives no fields.
    const std::size_t Colon = Message.find(": ");
    if (Colon == std::string::npos)
        return Fields;
    std::string Rest = Message.substr(Colon + 2);
    // Trace: "UNIQUE constraint failed: t.a, t.b" leaves "t.a, t.b". The loop splits it at ", "
    // into "t.a" and "t.b" and keeps the text after the last dot: a and b. Start then passes the
    // end and the loop stops.
    for (std::size_t Start = 0; Start <= Rest.size();) {
        std::size_t End = Rest.find(", ", Start);
        if (End == std::string::npos)
            End = Rest.size();
        const std::string Part = Rest.substr(Start, End - Start);
        const std::size_t Dot = Part.rfind('.');
        Fields.push_back(Dot == std::string::npos ? Part : Part.substr(Dot + 1));
        Start = End + 2;
    }
    return Fields;
}

std::string QuotedNames(const std::vector<std::string>& Names)
{
    std::string Text;
    // Example: a and b give 'a', 'b'.
    for (const std::string& Name : Names)
        Text += (Text.empty() ? "'" : ", '") + Name + "'";
    return Text;
}

// The table an INSERT INTO or UPDATE the engine wrote names (quoted, as it writes them).
std::string WrittenTable(const std::string& SQL)
{
    std::size_t At = std::string::npos;
    // The verb must open the SQL exactly, followed by a quoted name. Example: INSERT INTO "my""t"
    // gives my"t. A name with no closing quote gives "".
    for (const char* Verb : {"INSERT INTO ", "UPDATE "})
        if (SQL.compare(0, std::char_traits<char>::length(Verb), Verb) == 0)
            At = std::char_traits<char>::length(Verb);
    if (At == std::string::npos || At >= SQL.size() || SQL[At] != '"')
        return "";
    std::string Name;
    for (std::size_t I = At + 1; I < SQL.size(); ++I) {
        if (SQL[I] == '"') {
            if (I + 1 < SQL.size() && SQL[I + 1] == '"') {
                Name += '"';
                ++I;
                continue;
            }
            return Name;
        }
        Name += SQL[I];
    }
    return "";
}

} // namespace

void TDBFile::RaiseStepError(int Result, const std::string& SQL) const
{
    const int Extended = FHandle != nullptr ? sqlite3_extended_errcode(FHandle) : Result;
    const std::string Detail = FHandle != nullptr ? sqlite3_errmsg(FHandle) : "";
    // Example: one field gives "Key violation: another record holds the same value in field 'a'".
    // With no field named, the error goes on to the general path.
    if (Extended == SQLITE_CONSTRAINT_UNIQUE || Extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
        const std::vector<std::string> Fields = ConstraintFields(Detail);
        if (!Fields.empty())
            throw EDBEngineError(
                DBIERR_KEYVIOL,
                "Key violation: another record holds the same " +
                    std::string(Fields.size() == 1 ? "value in field " : "values in fields ") +
                    QuotedNames(Fields));
    }
    // Only a row id refuses a value for its type: the table's INTEGER PRIMARY KEY.
    const std::string Table = (Result & 0xFF) == SQLITE_MISMATCH ? WrittenTable(SQL) : "";
    if (!Table.empty()) {
        auto& Self = const_cast<TDBFile&>(*this);
        std::vector<std::string> Keys;
        bool Integer = false;
        TDBStatement Columns(Self, "PRAGMA table_info(" + QuoteIdentifier(Table) + ")");
        while (Columns.Step())
            if (Columns.ColumnInt64(5) > 0) {
                Keys.push_back(Columns.ColumnText(1));
                Integer = SameText(Trim(Columns.ColumnText(2)), "INTEGER");
            }
        if (Keys.size() == 1 && Integer)
            throw EDBEngineError(DBIERR_INVALIDPARAM,
                                 "Field '" + Keys[0] +
                                     "' must have a whole number: it is the row id of table " +
                                     Table);
        // A mismatch on a table whose key is not one INTEGER column raises with SQLite's own text.
        throw EDBEngineError(EngineCodeOf(Result), Detail);
    }
    // Every other error goes through RaiseError, which handles locks and adds the file name.
    RaiseError(Result, "");
}

bool TDBFile::WaitWhileBusy(std::uint32_t Started) const
{
    // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count.
    std::uint32_t Waited = GetTickCount() - Started;
    if (Waited >= BusyTimeout)
        return false;
    // Example: if BusyTimeout were 1000 ms and the interval 100 ms, after 950 ms the wait would be
    // only 50 ms. At least 1 ms is asked even if the interval is 0.
    std::uint32_t Interval = std::min(BusyRetryInterval, BusyTimeout - Waited);
    WaitUntil([] { return false; }, static_cast<int>(std::max<std::uint32_t>(Interval, 1)));
    return true;
}

void TDBFile::Execute(const std::string& SQL)
{
    TDBStatement Statement(*this, SQL);
    Statement.Execute();
}

Int64 TDBFile::LastInsertRowId() const
{
    // This is the row id of the latest successful insert on this connection, by any statement.
    return sqlite3_last_insert_rowid(FHandle);
}

TChangeStamp TDBFile::ChangeStamp()
{
    // data_version changes when another connection commits. The total change count covers this
    // connection's writes, and FRollbacks its rollbacks, so a change by any of them changes the
    // stamp.
    TDBStatement Version(*this, "PRAGMA data_version", TDBStatement::srCached);
    Version.Step();
    return {Version.ColumnInt64(0), static_cast<Int64>(sqlite3_total_changes64(FHandle)),
            FRollbacks};
}

void TDBFile::StartTransaction()
{
    if (InTransaction())
        DatabaseError(DBConsts::SInTransaction);
    // The WAL switch comes before BEGIN, because PrepareToWrite skips it inside a transaction.
    // BEGIN IMMEDIATE takes the write lock at once, so a busy file shows up here, where Step
    // retries it.
    PrepareToWrite();
    Execute("BEGIN IMMEDIATE");
}

void TDBFile::Commit()
{
    if (!InTransaction())
        DatabaseError(DBConsts::SNotInTransaction);
    Execute("COMMIT");
}

void TDBFile::Rollback()
{
    if (!InTransaction())
        DatabaseError(DBConsts::SNotInTransaction);
    Execute("ROLLBACK");
}

bool TDBFile::InTransaction() const
{
    // An open transaction turns autocommit off. A closed file has none, so Commit and Rollback
    // raise SNotInTransaction.
    return FHandle != nullptr && sqlite3_get_autocommit(FHandle) == 0;
}

std::vector<std::string> TDBFile::TableNames() const
{
    auto& Self = const_cast<TDBFile&>(*this);
    // The escaped underscore keeps SQLite's own sqlite_ tables out. The connection's temporary
    // tables are not listed.
    TDBStatement Statement(Self, "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                 "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    std::vector<std::string> Names;
    while (Statement.Step()) {
        std::string Name = Statement.ColumnText(0);
        // The validity catalogue and the procedures belong to the engine, not to the file's
        // tables.
        if (strcasecmp(Name.c_str(), ValidityCatalogueName) != 0 &&
            strcasecmp(Name.c_str(), ProcedureCatalogueName) != 0)
            Names.push_back(std::move(Name));
    }
    return Names;
}

bool TDBFile::TableExists(const std::string& TableName) const
{
    auto& Self = const_cast<TDBFile&>(*this);
    // The connection's temporary tables (a statement's answers) count too.
    TDBStatement Statement(Self, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                 "name = ?1 COLLATE NOCASE UNION ALL SELECT 1 FROM "
                                 "sqlite_temp_master WHERE type = 'table' AND "
                                 "name = ?1 COLLATE NOCASE");
    // ?1 is bound once and serves both places it appears.
    Statement.BindText(1, TableName);
    return Statement.Step();
}

TDBFile::TDescriptionStamp TDBFile::DescriptionStamp()
{
    TDescriptionStamp Stamp;
    // The stamp covers content changes as well as schema changes of the main and temporary
    // databases, so any write makes a kept description stale.
    Stamp.Content = ChangeStamp();
    TDBStatement Schema(*this, "PRAGMA main.schema_version", TDBStatement::srCached);
    Schema.Step();
    Stamp.Schema = Schema.ColumnInt64(0);
    TDBStatement TempSchema(*this, "PRAGMA temp.schema_version", TDBStatement::srCached);
    TempSchema.Step();
    Stamp.TempSchema = TempSchema.ColumnInt64(0);
    return Stamp;
}

TTableDesc TDBFile::ReadTable(const std::string& TableName) const
{
    auto& Self = const_cast<TDBFile&>(*this);
    // Taken before the read: a change meanwhile makes the next one read again.
    const TDescriptionStamp Stamp = Self.DescriptionStamp();
    // The cache is keyed by TableName exactly as given, so "Orders" and "orders" are kept apart
    // although the file matches either.
    auto Kept = FTables.find(TableName);
    if (Kept != FTables.end() && Kept->second.Stamp == Stamp)
        return Kept->second.Table;
    TTableDesc Table = ReadTableNow(TableName);
    FTables[TableName] = TKeptTable{Table, Stamp};
    return Table;
}

TTableDesc TDBFile::ReadTableNow(const std::string& TableName) const
{
    auto& Self = const_cast<TDBFile&>(*this);
    if (!TableExists(TableName))
        throw EDBEngineError(DBIERR_NOSUCHTABLE, Format(DBConsts::SNoSuchTable, TableName));
    {
        TDBStatement SQL(Self, "SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                               "name = ?1 COLLATE NOCASE");
        SQL.BindText(1, TableName);
        // WITHOUT ROWID tables are refused, because the engine's bookmarks are row ids.
        if (SQL.Step() && UpperCase(SQL.ColumnText(0)).find("WITHOUT ROWID") != std::string::npos)
            throw EDBEngineError(DBIERR_NOTSUPPORTED, Format(DBConsts::SNoRowIds, TableName));
    }
    TTableDesc Table;
    Table.Name = TableName;
    std::map<int, std::string> KeyColumns; // position in the primary key -> column
    {
        TDBStatement Columns(Self, "PRAGMA table_info(" + QuoteIdentifier(TableName) + ")");
        while (Columns.Step()) {
            TFieldDesc Field;
            Field.Name = Columns.ColumnText(1);
            std::string Declared = Columns.ColumnText(2);
            // A declared type the engine writes itself is read back exactly. Any other gets a type
            // by SQLite's affinity rules, overridden when the name is a date type's.
            if (!ReadDeclaredType(Declared, Field.Type)) {
                Field.Type = ColumnTypeByAffinity(Declared);
                TFieldType Dates = DateTypeNamed(Declared);
                // A date column takes dates; a value that is no ISO 8601 text of its type
                // is shown as it is stored.
                if (Dates != ftUnknown)
                    Field.Type = TColumnType{Dates, 0, 0};
            }
            Field.Declared = Declared;
            Field.Required = Columns.ColumnInt64(3) != 0;
            // Key columns are kept by their place in the primary key, so a composite key comes out
            // in key order.
            if (Columns.ColumnInt64(5) > 0)
                KeyColumns[static_cast<int>(Columns.ColumnInt64(5))] = Field.Name;
            Table.Fields.push_back(Field);
        }
    }
    bool HasPrimary = false;
    std::vector<std::pair<std::string, TIndexDesc>> Stored;
    {
        TDBStatement List(Self, "PRAGMA index_list(" + QuoteIdentifier(TableName) + ")");
        while (List.Step()) {
            TIndexDesc Index;
            std::string Name = List.ColumnText(1);
            std::string Origin = List.ColumnText(3);
            // In index_list, column 2 marks a unique index, and column 3 is the origin, where "pk"
            // marks the primary key's own index.
            if (List.ColumnInt64(2) != 0)
                Index.Options.Include(ixUnique);
            if (Origin == "pk") {
                Index.Options.Include(ixPrimary);
                HasPrimary = true;
            } else {
                std::string Prefix = TableName + ".";
                // A prefix written by StoredIndexName is stripped, matching any case:
                // "Orders.ByDate" becomes ByDate.
                Index.Name = SameText(Copy(Name, 1, static_cast<int>(Prefix.size())), Prefix)
                                 ? Name.substr(Prefix.size())
                                 : Name;
            }
            Stored.emplace_back(Name, Index);
        }
    }
    for (auto& [Name, Index] : Stored) {
        TDBStatement Info(Self, "PRAGMA index_xinfo(" + QuoteIdentifier(Name) + ")");
        while (Info.Step()) {
            if (Info.ColumnInt64(5) == 0)
                continue; // the row id that ends every index
            TIndexField Field;
            // In index_xinfo, cid -2 marks an expression. Its text comes from the index's stored
            // SQL, read below.
            if (Info.ColumnInt64(1) == -2) {
                Index.Options.Include(ixExpression);
            } else {
                Field.Name = Info.ColumnText(2);
            }
            Field.Descending = Info.ColumnInt64(3) != 0;
            Field.CaseInsensitive = SameText(Info.ColumnText(4), "NOCASE");
            if (Field.Descending)
                Index.Options.Include(ixDescending);
            if (Field.CaseInsensitive)
                Index.Options.Include(ixCaseInsensitive);
            Index.Fields.push_back(Field);
        }
        if (Index.Options.Contains(ixExpression)) {
            TDBStatement SQL(Self, "SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                                   "name = ?1");
            SQL.BindText(1, Name);
            if (SQL.Step())
                Index.Expression = IndexKeyText(SQL.ColumnText(0));
        }
    }
    // An INTEGER PRIMARY KEY is the row id itself and has no index of its own.
    if (!HasPrimary && !KeyColumns.empty()) {
        TIndexDesc Primary;
        Primary.Options.Include(ixPrimary);
        Primary.Options.Include(ixUnique);
        for (const auto& Entry : KeyColumns)
            Primary.Fields.push_back(TIndexField{Entry.second, false, false});
        Table.Indexes.push_back(Primary);
    }
    // The primary index first, then the others in the order they were made.
    std::map<std::string, Int64> Made;
    {
        TDBStatement Order(Self, "SELECT name, rowid FROM sqlite_master WHERE type = 'index'");
        while (Order.Step())
            Made[Order.ColumnText(0)] = Order.ColumnInt64(1);
    }
    std::stable_sort(Stored.begin(), Stored.end(), [&Made](const auto& A, const auto& B) {
        bool PrimaryA = A.second.Options.Contains(ixPrimary);
        bool PrimaryB = B.second.Options.Contains(ixPrimary);
        if (PrimaryA != PrimaryB)
            return PrimaryA;
        // An index missing from sqlite_master counts as made first, because operator[] gives 0 for
        // it.
        return Made[A.first] < Made[B.first];
    });
    for (auto& Entry : Stored)
        Table.Indexes.push_back(Entry.second);
    return Table;
}

void TDBFile::CreateTable(const TTableDesc& Table)
{
    const TIndexDesc* Primary = nullptr;
    // If several indexes are marked primary, the last one is used.
    for (const TIndexDesc& Index : Table.Indexes)
        if (Index.Options.Contains(ixPrimary))
            Primary = &Index;
    // A lone ascending integer key is written INTEGER, which makes it the table's row id; SQLite
    // keeps 64 bits there, so it reads back as a large integer.
    const bool RowIdKey = Primary != nullptr && !Primary->Options.Contains(ixExpression) &&
                          Primary->Fields.size() == 1 && !Primary->Fields[0].Descending;
    std::string SQL = "CREATE TABLE " + QuoteIdentifier(Table.Name) + " (";
    for (std::size_t I = 0; I < Table.Fields.size(); ++I) {
        const TFieldDesc& Field = Table.Fields[I];
        // Example: a primary index on ID with ID an ftInteger field writes "ID" INTEGER, then
        // PRIMARY KEY ("ID"). A descending key or a non-integer field keeps its declared type.
        const bool RowId = RowIdKey && Field.Type.FieldType == ftInteger &&
                           SameText(Primary->Fields[0].Name, Field.Name);
        SQL += (I == 0 ? "" : ", ") + QuoteIdentifier(Field.Name) + " " +
               (RowId ? std::string("INTEGER") : DeclaredTypeText(Field.Type)) +
               (Field.Required ? " NOT NULL" : "");
    }
    if (Primary != nullptr)
        SQL += ", PRIMARY KEY (" + IndexKeySQL(*Primary) + ")";
    SQL += ")";
    // Outside a transaction, the table and its indexes are made in one of their own. A failure
    // then rolls all of them back; inside the caller's transaction, the rollback is left to the
    // caller.
    bool Own = !InTransaction();
    if (Own)
        StartTransaction();
    try {
        Execute(SQL);
        for (const TIndexDesc& Index : Table.Indexes) {
            if (Index.Options.Contains(ixPrimary))
                continue;
            // Indexes are stored as "table.index" names, since SQLite's index names are shared
            // across all tables of a file.
            Execute(std::string("CREATE ") + (Index.Options.Contains(ixUnique) ? "UNIQUE " : "") +
                    "INDEX " + QuoteIdentifier(StoredIndexName(Table.Name, Index.Name)) + " ON " +
                    QuoteIdentifier(Table.Name) + " (" + IndexKeySQL(Index) + ")");
        }
        if (Own)
            Commit();
    } catch (...) {
        if (Own && InTransaction())
            Execute("ROLLBACK");
        throw;
    }
}

void TDBFile::DeleteTable(const std::string& TableName)
{
    if (!TableExists(TableName))
        throw EDBEngineError(DBIERR_NOSUCHTABLE, Format(DBConsts::SNoSuchTable, TableName));
    // SQLite drops the table's indexes along with it.
    Execute("DROP TABLE " + QuoteIdentifier(TableName));
}

void TDBFile::EmptyTable(const std::string& TableName)
{
    if (!TableExists(TableName))
        throw EDBEngineError(DBIERR_NOSUCHTABLE, Format(DBConsts::SNoSuchTable, TableName));
    // Every row goes; the table and its indexes stay.
    Execute("DELETE FROM " + QuoteIdentifier(TableName));
}
