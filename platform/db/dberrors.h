// platform/db/dberrors.h: the database layer's errors. EDatabaseError carries the class
// library's texts (the constants below, filled in with Format); EDBEngineError is an error of the
// engine underneath, with its code and the name of what it concerns in the message.
#pragma once

#include "platform/rtl/exceptions.h"

#include <string>

class TComponent;

TW_DECLARE_EXCEPTION(EDatabaseError, Exception);

// The engine's error codes, a category in the high byte and the error in the low one.
constexpr int DBIERR_NONE = 0;
constexpr int DBIERR_NOSUCHFILE = 0x2202;   // not found: the file
constexpr int DBIERR_NOSUCHTABLE = 0x2204;  // not found: the table
constexpr int DBIERR_NOTADATABASE = 0x2301; // data corrupt: the file is no database
constexpr int DBIERR_READERR = 0x2401;      // input and output
constexpr int DBIERR_WRITEERR = 0x2402;
constexpr int DBIERR_KEYVIOL = 0x2601;        // integrity: a key or a constraint
constexpr int DBIERR_INVALIDFLDTYPE = 0x2710; // invalid request: a type the engine cannot read
constexpr int DBIERR_INVALIDPARAM = 0x2702;
constexpr int DBIERR_FILELOCKED = 0x2801; // lock conflict: another connection holds the file
constexpr int DBIERR_INVALIDPASSWORD = 0x2901;
constexpr int DBIERR_NOTSUPPORTED = 0x2B01;  // capability: what the engine does not do
constexpr int DBIERR_UNKNOWNDRIVER = 0x2C01; // configuration
constexpr int DBIERR_UNKNOWNALIAS = 0x2C02;

class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(int Code, std::string Msg) : EDatabaseError(std::move(Msg)), FErrorCode(Code) {}
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

// The class library's texts, with their placeholders.
namespace DBConsts {
inline constexpr const char* SFieldNotFound = "Field '%s' not found";
inline constexpr const char* SDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr const char* SDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* SDatabaseOpen = "Cannot perform this operation on an open database";
inline constexpr const char* SDatabaseClosed = "Cannot perform this operation on a closed database";
inline constexpr const char* SDatabaseNameMissing = "Database name missing";
inline constexpr const char* SDuplicateDatabaseName = "Duplicate database name '%s'";
inline constexpr const char* SDuplicateSessionName = "Duplicate session name '%s'";
inline constexpr const char* SInvalidSessionName = "Invalid session name %s";
inline constexpr const char* SSessionActive = "Cannot perform this operation on an active session";
inline constexpr const char* SNoDataSet = "Missing DataSet property";
inline constexpr const char* SNotEditing = "Dataset not in edit or insert mode";
inline constexpr const char* SDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr const char* SDataSetEmpty = "Cannot perform this operation on an empty dataset";
inline constexpr const char* SFieldRequired = "Field '%s' must have a value";
inline constexpr const char* SFieldReadOnly = "Field '%s' cannot be modified";
inline constexpr const char* SNotIndexField = "Field '%s' is not indexed and cannot be modified";
inline constexpr const char* SIndexNotFound = "Index '%s' not found";
inline constexpr const char* SNoIndexForFields = "No index for fields '%s'";
inline constexpr const char* SNoFieldIndexes = "No index currently active";
inline constexpr const char* SFieldIndexError = "Field index out of range";
inline constexpr const char* STableMismatch = "Source and destination tables are incompatible";
inline constexpr const char* SNoTableName = "Missing TableName property";
inline constexpr const char* SAliasNotFound = "Unknown database: %s";
inline constexpr const char* SUnknownDriver = "Unknown driver: %s";
inline constexpr const char* SNotInTransaction = "Not in transaction";
inline constexpr const char* SInTransaction = "Already in transaction";
inline constexpr const char* SDatabaseLocked = "File is locked by another connection: %s";
inline constexpr const char* SNotADatabase = "%s is not a database file";
inline constexpr const char* SFolderNotDatabase = "%s is a folder, not a database file";
inline constexpr const char* SUnknownColumnType = "Table %s: field %s has a type the engine "
                                                  "cannot read: %s";
inline constexpr const char* SNoSuchTable = "Table does not exist: %s";
inline constexpr const char* SRecordNotFound = "Record not found";
inline constexpr const char* SDataSetMissing = "Field '%s' has no dataset";
inline constexpr const char* SFieldAccessError = "Cannot access field '%s' as type %s";
inline constexpr const char* SFieldTypeMismatch = "Type mismatch for field '%s', expecting: %s "
                                                  "actual: %s";
inline constexpr const char* SFieldSizeMismatch = "Size mismatch for field '%s', expecting: %d "
                                                  "actual: %d";
inline constexpr const char* SInvalidFieldSize = "Invalid field size";
inline constexpr const char* SInvalidIntegerValue = "'%s' is not a valid integer value for field "
                                                    "'%s'";
inline constexpr const char* SInvalidFloatValue = "'%s' is not a valid floating point value for "
                                                  "field '%s'";
inline constexpr const char* SInvalidBoolValue = "'%s' is not a valid boolean value for field '%s'";
inline constexpr const char* SFieldRangeError = "%s is not a valid value for field '%s'. The "
                                                "allowed range is %s to %s";
inline constexpr const char* SFieldValueError = "Invalid value for field '%s'";
inline constexpr const char* SFieldDigitsError = "%s has more digits than field '%s' can keep";
inline constexpr const char* SFieldNameMissing = "Field name missing";
inline constexpr const char* SDuplicateFieldName = "Duplicate field name '%s'";
inline constexpr const char* SLookupInfoError = "Lookup information for field '%s' is incomplete";
inline constexpr const char* SCircularDataLink = "Circular datalinks are not allowed";
inline constexpr const char* SDataSourceChange = "DataSource cannot be changed";
inline constexpr const char* SNoResultSet = "Error creating cursor handle";
inline constexpr const char* SNotBlob = "Field '%s' is not a blob field";
inline constexpr const char* SNoRowIds = "Table %s has no row ids, which the engine's bookmarks "
                                         "need";
} // namespace DBConsts

// Raises EDatabaseError with Message, or with Format(Message, {Arg}) when Arg is given.
[[noreturn]] void DatabaseError(const std::string& Message);
[[noreturn]] void DatabaseErrorFmt(const char* Message, const std::string& Arg);
// The same with the component's name before the text ("Table1: ..."), when it has one.
[[noreturn]] void DatabaseError(const std::string& Message, const TComponent* Component);
