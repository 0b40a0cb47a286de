// platform/db/engineops.cpp: the engine operations over handles. Every operation runs through
// Answer, which holds the test seam and turns the engine's errors into their codes; an exception
// a record callback raised passes through untouched.
#include "platform/db/engineops.h"

#include "platform/db/bcd.h"
#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/engineconfig.h"
#include "platform/db/filterblob.h"
#include "platform/db/filtersql.h"
#include "platform/rtl/strings.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <set>

namespace {

// A result code set by dbInjectResult for the calling thread. The next operation run through
// Answer on that thread returns it in place of its own work.
thread_local std::optional<DBIResult> Injected;

// Runs Body and returns its code. Errors map as follows: EDBEngineError gives its own code, and
// EDatabaseError gives DBIERR_INVALIDPARAM. When RaisedByFilterCallback reports that the exception
// came from a filter callback, it is rethrown as it is. Exceptions of other types are not caught
// here.
template <typename TBody>
DBIResult Answer(TBody&& Body)
{
    // An injected code is used only once. It is cleared before returning, so Body never runs for
    // this call, and the following call runs normally.
    if (Injected) {
        DBIResult Code = *Injected;
        Injected.reset();
        return Code;
    }
    try {
        return Body();
    } catch (const EDBEngineError& E) {
        if (RaisedByFilterCallback())
            throw;
        return E.ErrorCode();
    } catch (const EDatabaseError&) {
        if (RaisedByFilterCallback())
            throw;
        return DBIERR_INVALIDPARAM;
    }
}

// The field's description from its number; nil for a number the table does not have.
const TFieldDesc* FieldOf(TCursorHandle* Cursor, int FieldNo)
{
    // Field numbers count from 1. With three fields, numbers 0 and 4 give nil, and 3 gives
    // Fields[2].
    const std::vector<TFieldDesc>& Fields = Cursor->Table().Fields;
    if (FieldNo < 1 || static_cast<std::size_t>(FieldNo) > Fields.size())
        return nullptr;
    return &Fields[static_cast<std::size_t>(FieldNo - 1)];
}

// UTF-8 (Windows-1252 read as such) of at most MaxChars characters.
std::string CutText(const std::string& Text, std::size_t MaxChars)
{
    std::string Utf8 = TextAsUtf8(Text);
    std::size_t Chars = 0;
    std::size_t I = 0;
    while (I < Utf8.size() && Chars < MaxChars) {
        char32_t Code;
        std::size_t Next = I;
        if (!DecodeUtf8At(Utf8, Next, Code))
            break; // cannot happen on TextAsUtf8's result
        I = Next;
        ++Chars;
    }
    return Utf8.substr(0, I);
}

} // namespace

// The state behind a statement handle. File is the database given to dbAllocStmt. Properties is
// seeded with the only two keys that dbSetStmtProp and dbGetStmtProp accept. Text and Prepared are
// set together by dbPrepareStmt, and dbExecStmt refuses to run while Prepared is false.
struct TEngineStatement {
    TDBFile* File = nullptr;
    std::map<std::uint32_t, int> Properties{{stmtAUXTBLS, 0}, {stmtBLANKS, 0}};
    std::string Text;
    bool Prepared = false;
};

struct TEngineBlob {
    std::string Bytes;
};

// The handles' deleters are defined here, where the statement and blob types are complete.
void TEngineStatementFree::operator()(TEngineStatement* Statement) const
{
    delete Statement;
}

void TEngineBlobFree::operator()(TEngineBlob* Blob) const
{
    delete Blob;
}

namespace {

// A statement's answer: a temporary table of its rows, dropped with the cursor.
class TAnswerCursor : public TEngineCursor {
public:
    // The cursor keeps its own reference to the file because its destructor needs it to drop the
    // temporary table.
    TAnswerCursor(TDBFile& File, const std::string& Name) : TEngineCursor(File, Name), FFile(File)
    {
    }
    ~TAnswerCursor() override
    {
        if (!FFile.Active())
            return;
        try {
            FFile.Execute("DROP TABLE IF EXISTS temp." + QuoteIdentifier(Table().Name));
        } catch (const Exception&) {
            // A busy or closing file keeps it until the connection ends, when SQLite drops it.
        }
    }

private:
    TDBFile& FFile;
};

std::string AnswerName()
{
    // The counter is per thread and increments before use. The first name on a thread is
    // "_answer1", then "_answer2".
    static thread_local int Counter = 0;
    return "_answer" + std::to_string(++Counter);
}

// The declared type of an answer column: the source column's when it has a readable one,
// else after the first row's value.
std::string AnswerColumnType(sqlite3_stmt* Statement, int Column, bool HasRow)
{
    // A declared type counts only if ReadDeclaredType accepts it. Otherwise the first row's
    // storage class decides; a column without a row is read as text and so becomes a memo. For
    // example, count(*) has no declared type, its first row holds an integer, and the column
    // becomes ftLargeint. A NULL in the first row also falls to memo.
    if (const char* Declared = sqlite3_column_decltype(Statement, Column)) {
        TColumnType Type;
        if (ReadDeclaredType(Declared, Type))
            return Declared;
    }
    int Storage = HasRow ? sqlite3_column_type(Statement, Column) : SQLITE_TEXT;
    switch (Storage) {
    case SQLITE_INTEGER:
        return DeclaredTypeText(TColumnType{ftLargeint, 0, 0});
    case SQLITE_FLOAT:
        return DeclaredTypeText(TColumnType{ftFloat, 0, 0});
    case SQLITE_BLOB:
        return DeclaredTypeText(TColumnType{ftBlob, 0, 0});
    default:
        return DeclaredTypeText(TColumnType{ftMemo, 0, 0});
    }
}

} // namespace

bool IsPasswordResult(DBIResult Code)
{
    return Code == DBIERR_INVALIDPASSWORD || Code == DBIERR_NOTABLERIGHTS ||
           Code == DBIERR_NOFIELDRIGHTS;
}

void dbInjectResult(DBIResult Code)
{
    // A second injection before the first has been answered replaces it.
    Injected = Code;
}

// Filters

DBIResult dbAddFilter(TCursorHandle* Cursor, TFilterClientData ClientData, int Priority,
                      bool CanAbort, const std::vector<std::uint8_t>* Blob,
                      TRecordFilterCallback Callback, TFilterHandle& Handle)
{
    // Handle is cleared first, so every refusal or error leaves it 0.
    Handle = 0;
    return Answer([&]() -> DBIResult {
        if (Cursor == nullptr)
            return DBIERR_INVALIDHNDL;
        // Exactly one of Blob and Callback must be given; both or neither is refused.
        if ((Blob == nullptr) == !Callback)
            return DBIERR_INVALIDPARAM;
        std::optional<TCursorCondition> Condition;
        if (Blob != nullptr) {
            TFilterExpr Tree;
            TFilterBlobError Error = ReadFilterBlob(Blob->data(), Blob->size(), Tree);
            // A blob that reads without error but yields no tree is answered as fbeNoNodes.
            if (Error != fbeNone || !Tree)
                return FilterBlobErrorCode(Error == fbeNone ? fbeNoNodes : Error);
            // A field the table lacks refuses the blob as well (EDatabaseError).
            TSQLCondition SQL = FilterToSQL(*Tree, Cursor->Table());
            // The condition carries the WHERE text, its parameters and the parsed tree, shared by
            // pointer.
            Condition = TCursorCondition{std::move(SQL.Where), std::move(SQL.Params),
                                         std::shared_ptr<const TFilterNode>(std::move(Tree))};
        }
        Handle = Cursor->AddFilter(ClientData, Priority, CanAbort, std::move(Condition),
                                   std::move(Callback));
        return DBIERR_NONE;
    });
}

DBIResult dbActivateFilter(TCursorHandle* Cursor, TFilterHandle Handle)
{
    return Answer([&] {
        // A null cursor and a handle the cursor rejects both answer DBIERR_INVALIDHNDL. The same
        // applies to deactivating and dropping.
        return Cursor != nullptr && Cursor->ActivateFilter(Handle) ? DBIERR_NONE
                                                                   : DBIERR_INVALIDHNDL;
    });
}

DBIResult dbDeactivateFilter(TCursorHandle* Cursor, TFilterHandle Handle)
{
    return Answer([&] {
        return Cursor != nullptr && Cursor->DeactivateFilter(Handle) ? DBIERR_NONE
                                                                     : DBIERR_INVALIDHNDL;
    });
}

DBIResult dbDropFilter(TCursorHandle* Cursor, TFilterHandle Handle)
{
    return Answer([&] {
        return Cursor != nullptr && Cursor->DropFilter(Handle) ? DBIERR_NONE : DBIERR_INVALIDHNDL;
    });
}

// Numbers

DBIResult dbDoubleToBcd(double Value, int Precision, int Places, TEngineBcd& Bcd)
{
    // The conversion's own code is returned. Answer adds the injection seam and the error mapping.
    return Answer([&] { return DoubleToBcd(Value, Precision, Places, Bcd); });
}

DBIResult dbBcdToDouble(const TEngineBcd& Bcd, double& Value)
{
    return Answer([&] { return BcdToDouble(Bcd, Value); });
}

// Records

DBIResult dbGetField(TCursorHandle* Cursor, int FieldNo, const TCursorRecord& Record,
                     Variant& Value, bool& Blank)
{
    return Answer([&]() -> DBIResult {
        if (Cursor == nullptr)
            return DBIERR_INVALIDHNDL;
        // The number must lie within both the table's fields and the record's values, so a record
        // shorter than the table answers DBIERR_OUTOFRANGE.
        if (FieldOf(Cursor, FieldNo) == nullptr ||
            static_cast<std::size_t>(FieldNo) > Record.Values.size())
            return DBIERR_OUTOFRANGE;
        const Variant& Field = Record.Values[static_cast<std::size_t>(FieldNo - 1)];
        // NULL and empty both count as blank, and in either case Value is set to NULL.
        Blank = Field.IsNull() || Field.IsEmpty();
        Value = Blank ? Variant::Null() : Field;
        return DBIERR_NONE;
    });
}

DBIResult dbGetNextRecord(TCursorHandle* Cursor, TCursorRecord& Record)
{
    return Answer([&]() -> DBIResult {
        if (Cursor == nullptr)
            return DBIERR_INVALIDHNDL;
        // At the end the cursor stays put and Record is left as it was.
        if (!Cursor->Next())
            return DBIERR_EOF;
        Record = *Cursor->Current();
        return DBIERR_NONE;
    });
}

DBIResult dbGetSeqNo(TCursorHandle* Cursor, Int64& SeqNo)
{
    return Answer([&]() -> DBIResult {
        if (Cursor == nullptr)
            return DBIERR_INVALIDHNDL;
        // Checked before RecNo, which would answer 0 without a current record.
        if (Cursor->Current() == nullptr)
            return DBIERR_NOCURRREC;
        SeqNo = Cursor->RecNo();
        return DBIERR_NONE;
    });
}

DBIResult dbGetRecordCount(TCursorHandle* Cursor, Int64& Count)
{
    return Answer([&]() -> DBIResult {
        if (Cursor == nullptr)
            return DBIERR_INVALIDHNDL;
        Count = Cursor->RecordCount();
        return DBIERR_NONE;
    });
}

// Statements

DBIResult dbAllocStmt(TDBFile* Database, int Language, TStatementHandle& Statement)
{
    return Answer([&]() -> DBIResult {
        if (Database == nullptr || !Database->Active())
            return DBIERR_INVALIDHNDL;
        // QBE clears the handle. Any other unknown language leaves Statement as it was.
        if (Language == qrylangQBE) {
            Statement.reset();
            return DBIERR_NOTSUPPORTED;
        }
        if (Language != qrylangSQL)
            return DBIERR_INVALIDPARAM;
        Statement.reset(new TEngineStatement);
        Statement->File = Database;
        return DBIERR_NONE;
    });
}

DBIResult dbSetStmtProp(TEngineStatement* Statement, std::uint32_t Property, int Value)
{
    return Answer([&]() -> DBIResult {
        if (Statement == nullptr)
            return DBIERR_INVALIDHNDL;
        auto Found = Statement->Properties.find(Property);
        // Unknown properties are refused, not added, so the map always keeps its two keys.
        if (Found == Statement->Properties.end())
            return DBIERR_NOTSUPPORTED;
        Found->second = Value;
        return DBIERR_NONE;
    });
}

DBIResult dbGetStmtProp(TEngineStatement* Statement, std::uint32_t Property, int& Value)
{
    return Answer([&]() -> DBIResult {
        if (Statement == nullptr)
            return DBIERR_INVALIDHNDL;
        auto Found = Statement->Properties.find(Property);
        if (Found == Statement->Properties.end())
            return DBIERR_NOTSUPPORTED;
        Value = Found->second;
        return DBIERR_NONE;
    });
}

DBIResult dbPrepareStmt(TEngineStatement* Statement, const std::string& Text)
{
    return Answer([&]() -> DBIResult {
        if (Statement == nullptr)
            return DBIERR_INVALIDHNDL;
        // Cleared first, so a text that fails to prepare leaves the statement unprepared while it
        // still holds the previous Text. Check is built only for the error it raises.
        Statement->Prepared = false;
        TDBStatement Check(*Statement->File, Text); // raises what SQLite finds wrong
        Statement->Text = Text;
        Statement->Prepared = true;
        return DBIERR_NONE;
    });
}

DBIResult dbExecStmt(TEngineStatement* Statement, std::unique_ptr<TEngineCursor>& Cursor)
{
    return Answer([&]() -> DBIResult {
        if (Statement == nullptr)
            return DBIERR_INVALIDHNDL;
        if (!Statement->Prepared)
            return DBIERR_INVALIDPARAM;
        TDBFile& File = *Statement->File;
        sqlite3_stmt* Raw = nullptr;
        // The text is prepared again here to learn its column count and the columns' declared
        // types.
        int Result = sqlite3_prepare_v2(File.Handle(), Statement->Text.c_str(), -1, &Raw, nullptr);
        if (Result != SQLITE_OK) {
            sqlite3_finalize(Raw);
            File.RaiseError(Result, "Prepare");
        }
        int Columns = sqlite3_column_count(Raw);
        // A statement without columns runs directly. Resetting Cursor drops any earlier answer,
        // and the TAnswerCursor destructor removes that answer's temporary table.
        if (Columns == 0) {
            sqlite3_finalize(Raw);
            File.Execute(Statement->Text);
            Cursor.reset();
            return DBIERR_NONE;
        }
        // The answer's columns: names made unique, types from the source or the first row.
        bool HasRow = sqlite3_step(Raw) == SQLITE_ROW;
        // The statement is stepped once only to see the first row's storage types. After it is
        // finalized, the INSERT below evaluates Statement->Text again to fill the table.
        std::string Name = AnswerName();
        std::string Create = "CREATE TEMP TABLE " + QuoteIdentifier(Name) + " (";
        std::set<std::string> Used;
        for (int I = 0; I < Columns; ++I) {
            const char* Given = sqlite3_column_name(Raw, I);
            std::string Column = Given != nullptr && *Given != 0 ? Given : "Column";
            std::string Unique = Column;
            // Names are compared in upper case, so names that differ only by case are made
            // distinct. For example, "ID" and "id" become "ID" and "id_1". If "id_1" is already
            // taken, N rises to give "id_2". A nameless column starts from "Column".
            for (int N = 1; Used.count(UpperCase(Unique)) != 0; ++N)
                Unique = Column + "_" + std::to_string(N);
            Used.insert(UpperCase(Unique));
            Create += (I == 0 ? "" : ", ") + QuoteIdentifier(Unique) + " " +
                      AnswerColumnType(Raw, I, HasRow);
        }
        sqlite3_finalize(Raw);
        File.Execute(Create + ")");
        // If filling the table or opening the cursor fails, the temporary table is dropped and the
        // exception is rethrown for Answer to map.
        try {
            File.Execute("INSERT INTO temp." + QuoteIdentifier(Name) + " " + Statement->Text);
            Cursor = std::make_unique<TAnswerCursor>(File, Name);
        } catch (...) {
            File.Execute("DROP TABLE IF EXISTS temp." + QuoteIdentifier(Name));
            throw;
        }
        return DBIERR_NONE;
    });
}

DBIResult dbSetStmtAnswerName(TEngineStatement* Statement, const std::string&)
{
    return Answer([&]() -> DBIResult {
        // Answer names are never supported; only the handle is checked.
        return Statement == nullptr ? DBIERR_INVALIDHNDL : DBIERR_NOTSUPPORTED;
    });
}

DBIResult dbReleaseStmt(TStatementHandle& Statement)
{
    return Answer([&]() -> DBIResult {
        if (!Statement)
            return DBIERR_INVALIDHNDL;
        Statement.reset();
        return DBIERR_NONE;
    });
}

// Validity checks

DBIResult dbOpenVChkList(TDBFile* Database, const std::string& Driver, const std::string& TableName,
                         std::vector<TValidityCheck>& Checks)
{
    return Answer([&]() -> DBIResult {
        if (Database == nullptr || !Database->Active())
            return DBIERR_INVALIDHNDL;
        // A blank driver is refused; a non-blank one is not examined further.
        if (Trim(Driver).empty())
            return DBIERR_UNKNOWNDRIVER;
        // The trimmed name goes through EngineTableName. A result that is empty or not an existing
        // table answers DBIERR_NOSUCHTABLE.
        std::string Name = EngineTableName(Trim(TableName));
        if (Name.empty() || !Database->TableExists(Name))
            return DBIERR_NOSUCHTABLE;
        Checks = ReadValidityChecks(*Database, Name);
        return DBIERR_NONE;
    });
}

// Configuration

DBIResult dbOpenCfgInfoList(const TEngineConfig* Config, const std::string& Path,
                            std::vector<TConfigEntry>& Entries)
{
    return Answer([&]() -> DBIResult {
        // "\Databases\<alias>\db info", the leading backslash optional, without case.
        std::vector<std::string> Parts;
        std::string Part;
        // Splits the path on backslashes. For example, "\Databases\MYDB\db info" gives "",
        // "Databases", "MYDB" and "db info", and dropping the leading empty part leaves three. A
        // trailing backslash adds an empty fourth part, which is refused.
        for (char C : Path) {
            if (C == '\\') {
                Parts.push_back(Part);
                Part.clear();
            } else {
                Part += C;
            }
        }
        Parts.push_back(Part);
        if (!Parts.empty() && Parts.front().empty())
            Parts.erase(Parts.begin());
        if (Parts.size() != 3 || !SameText(Parts[0], "Databases") ||
            !SameText(Parts[2], "db info") || Parts[1].empty())
            return DBIERR_OBJNOTFOUND;
        TEngineConfig Loaded;
        // Without a Config, the default file is loaded into a local one that lives only for this
        // call.
        if (Config == nullptr) {
            Loaded.Load(TEngineConfig::DefaultFileName());
            Config = &Loaded;
        }
        const TAliasInfo* Alias = Config->FindAlias(Parts[1]);
        if (Alias == nullptr)
            return DBIERR_OBJNOTFOUND;
        // Only the alias's driver and path are answered, under "type" and "path".
        Entries = {{"type", Alias->Driver}, {"path", Alias->Path}};
        return DBIERR_NONE;
    });
}

// Blobs

DBIResult dbOpenBlob(TCursorHandle* Cursor, const TCursorRecord& Record, int FieldNo,
                     TBlobHandle& Blob)
{
    return Answer([&]() -> DBIResult {
        if (Cursor == nullptr)
            return DBIERR_INVALIDHNDL;
        const TFieldDesc* Field = FieldOf(Cursor, FieldNo);
        if (Field == nullptr || static_cast<std::size_t>(FieldNo) > Record.Values.size())
            return DBIERR_OUTOFRANGE;
        if (!IsBlobType(Field->Type.FieldType))
            return DBIERR_NOTABLOB;
        const Variant& Value = Record.Values[static_cast<std::size_t>(FieldNo - 1)];
        // The blob holds a copy of the field's value taken from Record. A NULL or empty field
        // gives an empty blob of size 0.
        Blob.reset(new TEngineBlob);
        if (!Value.IsNull() && !Value.IsEmpty())
            Blob->Bytes = Value.AsString();
        return DBIERR_NONE;
    });
}

DBIResult dbGetBlobSize(TEngineBlob* Blob, std::uint64_t& Size)
{
    return Answer([&]() -> DBIResult {
        if (Blob == nullptr)
            return DBIERR_INVALIDHNDL;
        Size = Blob->Bytes.size();
        return DBIERR_NONE;
    });
}

DBIResult dbGetBlob(TEngineBlob* Blob, std::uint64_t Offset, std::size_t Length, std::string& Bytes)
{
    return Answer([&]() -> DBIResult {
        if (Blob == nullptr)
            return DBIERR_INVALIDHNDL;
        std::uint64_t Size = Blob->Bytes.size();
        // With size 10, offset 4 and length 8, Left is 6, so six bytes come back with
        // DBIERR_ENDOFBLOB. A length of 6 gives DBIERR_NONE. An offset of 10 or more answers
        // DBIERR_BLOBEMPTY with no bytes.
        if (Offset >= Size) {
            Bytes.clear();
            return DBIERR_BLOBEMPTY;
        }
        std::size_t Left = static_cast<std::size_t>(Size - Offset);
        Bytes = Blob->Bytes.substr(static_cast<std::size_t>(Offset), std::min(Length, Left));
        return Length > Left ? DBIERR_ENDOFBLOB : DBIERR_NONE;
    });
}

DBIResult dbFreeBlob(TBlobHandle& Blob)
{
    return Answer([&]() -> DBIResult {
        if (!Blob)
            return DBIERR_INVALIDHNDL;
        Blob.reset();
        return DBIERR_NONE;
    });
}

// Character sets

DBIResult dbNativeToAnsi(const std::string& Text, std::string& Result, std::size_t MaxChars)
{
    return Answer([&] {
        // Both directions do the same work: convert to UTF-8 and cut to MaxChars characters.
        Result = CutText(Text, MaxChars);
        return DBIERR_NONE;
    });
}

DBIResult dbAnsiToNative(const std::string& Text, std::string& Result, std::size_t MaxChars)
{
    return Answer([&] {
        Result = CutText(Text, MaxChars);
        return DBIERR_NONE;
    });
}
