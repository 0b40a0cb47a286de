// platform/db/engineops.h: the engine's operations as the data-aware library calls them: free
// functions over handles that answer a result code, 0 for success, and never raise for what the
// engine itself finds wrong (its errors become their codes). An exception from a record
// callback is no engine error: it reaches the caller as it is, with the cursor as it was.
// Values come at their own size (texts and blobs of any length), so no caller needs a fixed
// buffer. One test seam (dbInjectResult) makes the next call answer a chosen code.
#pragma once

#include "platform/db/bcd.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursorfilters.h"
#include "platform/db/cursorhandle.h"
#include "platform/db/enginecursor.h"
#include "platform/rtl/variant.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDBFile;
class TEngineConfig;

using DBIResult = int;

// Codes callers test by number, beside those of dberrors.h.
constexpr DBIResult DBIERR_EOF = 0x2203;           // no record after the current one
constexpr DBIResult DBIERR_NOCURRREC = 0x2205;     // the cursor stands on no record
constexpr DBIResult DBIERR_ENDOFBLOB = 0x2207;     // 8711: a blob read went past the end
constexpr DBIResult DBIERR_OBJNOTFOUND = 0x2208;   // 8712: no such configuration path
constexpr DBIResult DBIERR_OUTOFRANGE = 0x2703;    // a field number the record does not have
constexpr DBIResult DBIERR_INVALIDHNDL = 0x2706;   // a nil or unknown handle
constexpr DBIResult DBIERR_BLOBEMPTY = 0x270E;     // 9998: nothing to read in the blob
constexpr DBIResult DBIERR_NOTABLOB = 0x2711;      // the field is no blob
constexpr DBIResult DBIERR_ANSWERSKIPPED = 0x2728; // 10024: a preparatory answer step not taken
constexpr DBIResult DBIERR_NOTABLERIGHTS = 0x2902; // with DBIERR_INVALIDPASSWORD (0x2901) and
constexpr DBIResult DBIERR_NOFIELDRIGHTS = 0x2903; // this one: ask for a password, run again

// Whether Code is one of the three password codes.
bool IsPasswordResult(DBIResult Code);

// The test seam: the next engine call of this thread answers Code without doing anything (its
// out values left as they were, but for a filter handle, which a failed add always clears), and
// the seam empties.
void dbInjectResult(DBIResult Code);

// --- Filters on a cursor ---

// The cursor operations take a table's engine cursor or a statement's result cursor alike (a
// dataset's CursorHandle); a filter selects the same records on either.

// Installs a filter: a blob of the filter program (nil for none) or a record callback (empty
// for none). The blob is read and checked at once and the cursor keeps what it means, not the
// bytes, so the caller may free it right after. A blob that does not read or names a field the
// table lacks, and neither or both of blob and callback, answer DBIERR_INVALIDPARAM and install
// nothing, Handle cleared. The filter starts inactive.
DBIResult dbAddFilter(TCursorHandle* Cursor, TFilterClientData ClientData, int Priority,
                      bool CanAbort, const std::vector<std::uint8_t>* Blob,
                      TRecordFilterCallback Callback, TFilterHandle& Handle);
DBIResult dbActivateFilter(TCursorHandle* Cursor, TFilterHandle Handle);
DBIResult dbDeactivateFilter(TCursorHandle* Cursor, TFilterHandle Handle);
DBIResult dbDropFilter(TCursorHandle* Cursor, TFilterHandle Handle);

// --- Numbers ---

// The engine's 34-byte BCD (bcd.h gives its layout).
using TEngineBcd = TBcd;
DBIResult dbDoubleToBcd(double Value, int Precision, int Places, TEngineBcd& Bcd);
DBIResult dbBcdToDouble(const TEngineBcd& Bcd, double& Value);

// --- Records ---

// Field FieldNo (from 1, in the table's order) of Record: its value, and Blank when it has
// none (Value is then Null).
DBIResult dbGetField(TCursorHandle* Cursor, int FieldNo, const TCursorRecord& Record,
                     Variant& Value, bool& Blank);
// Moves the engine cursor to the next record (under its range and filters) and copies it into
// Record, without locking and without touching any dataset on the cursor (the caller
// synchronises it afterwards). DBIERR_EOF at the end, the cursor staying.
DBIResult dbGetNextRecord(TCursorHandle* Cursor, TCursorRecord& Record);
// The current record's position from 1 under the range and filters; DBIERR_NOCURRREC on none.
DBIResult dbGetSeqNo(TCursorHandle* Cursor, Int64& SeqNo);
DBIResult dbGetRecordCount(TCursorHandle* Cursor, Int64& Count);

// --- Statements ---

enum TQueryLanguage { qrylangQBE = 1, qrylangSQL = 2 };
constexpr std::uint32_t stmtAUXTBLS = 0x60026; // auxiliary tables, 0 or 1
constexpr std::uint32_t stmtBLANKS = 0x60023;  // blanks as zero, 0 or 1

struct TEngineStatement;
struct TEngineStatementFree {
    void operator()(TEngineStatement* Statement) const;
};
using TStatementHandle = std::unique_ptr<TEngineStatement, TEngineStatementFree>;

// QBE answers DBIERR_NOTSUPPORTED and leaves Statement nil; SQL gives a statement on the file.
DBIResult dbAllocStmt(TDBFile* Database, int Language, TStatementHandle& Statement);
// The two properties above are kept (any value); another answers DBIERR_NOTSUPPORTED.
DBIResult dbSetStmtProp(TEngineStatement* Statement, std::uint32_t Property, int Value);
DBIResult dbGetStmtProp(TEngineStatement* Statement, std::uint32_t Property, int& Value);
// Checks the text with SQLite; an error answers its engine code.
DBIResult dbPrepareStmt(TEngineStatement* Statement, const std::string& Text);
// Runs the prepared text. A select gives a cursor over its answer (a table of its rows, made
// for this run); any other statement none (Cursor nil).
DBIResult dbExecStmt(TEngineStatement* Statement, std::unique_ptr<TEngineCursor>& Cursor);
// Answer tables by name are not kept: DBIERR_NOTSUPPORTED.
DBIResult dbSetStmtAnswerName(TEngineStatement* Statement, const std::string& Name);
DBIResult dbReleaseStmt(TStatementHandle& Statement);

// --- Validity checks ---

// The validity checks of a table ("customer.db" or "customer") from the file's catalogue, each
// with its field number and picture; none when it has none. An unknown table answers
// DBIERR_NOSUCHTABLE, an empty driver name DBIERR_UNKNOWNDRIVER.
DBIResult dbOpenVChkList(TDBFile* Database, const std::string& Driver, const std::string& TableName,
                         std::vector<TValidityCheck>& Checks);

// --- Configuration ---

struct TConfigEntry {
    std::string Name;
    std::string Value;
};
// The entries of a configuration path; "\Databases\<alias>\db info" lists the alias's "path"
// and "type" (its driver). Another path, or an alias Config does not have, answers
// DBIERR_OBJNOTFOUND (8712). Config nil: the configuration file in the settings folder.
DBIResult dbOpenCfgInfoList(const TEngineConfig* Config, const std::string& Path,
                            std::vector<TConfigEntry>& Entries);

// --- Blobs ---

struct TEngineBlob;
struct TEngineBlobFree {
    void operator()(TEngineBlob* Blob) const;
};
using TBlobHandle = std::unique_ptr<TEngineBlob, TEngineBlobFree>;

// Opens the blob of field FieldNo of Record for reading; DBIERR_NOTABLOB for a field that is no
// blob or memo.
DBIResult dbOpenBlob(TCursorHandle* Cursor, const TCursorRecord& Record, int FieldNo,
                     TBlobHandle& Blob);
// The blob's size in bytes.
DBIResult dbGetBlobSize(TEngineBlob* Blob, std::uint64_t& Size);
// Up to Length bytes from Offset into Bytes (resized to what was read). Fewer than Length
// because the blob ends answer DBIERR_ENDOFBLOB (8711) with the bytes there were; none at all
// (an empty blob, or Offset at or past its end) DBIERR_BLOBEMPTY (9998).
DBIResult dbGetBlob(TEngineBlob* Blob, std::uint64_t Offset, std::size_t Length,
                    std::string& Bytes);
DBIResult dbFreeBlob(TBlobHandle& Blob);

// --- Character sets ---

// The native character set is UTF-8; text that is no valid UTF-8 reads as Windows-1252. Both
// directions give UTF-8 of at most MaxChars characters, cut only between characters.
DBIResult dbNativeToAnsi(const std::string& Text, std::string& Result, std::size_t MaxChars = 255);
DBIResult dbAnsiToNative(const std::string& Text, std::string& Result, std::size_t MaxChars = 255);
