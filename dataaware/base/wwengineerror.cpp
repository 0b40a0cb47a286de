/*
 * Maps engine result codes to fixed message texts through a small lookup table, with a numbered
 * fallback text. Turns any result other than success into an EDBEngineError that carries the code
 * and that text.
 */
#include "dataaware/base/wwengineerror.h"

#include "platform/db/dberrors.h"
#include "platform/db/engineops.h"

namespace {

// One row of the code-to-text table; Text points at a string literal that lives for the whole
// program.
struct TEngineText {
    int Code;
    const char* Text;
};

// The codes this library meets, with the engine's texts.
const TEngineText EngineTexts[] = {
    {DBIERR_NOSUCHFILE, "File does not exist"},
    {DBIERR_EOF, "At end of table"},
    {DBIERR_NOSUCHTABLE, "Table does not exist"},
    {DBIERR_NOCURRREC, "No current record"},
    {DBIERR_ENDOFBLOB, "End of BLOB"},
    {DBIERR_OBJNOTFOUND, "Could not find object"},
    {DBIERR_NOTADATABASE, "Corrupt file - other than header"},
    {DBIERR_READERR, "Read failure"},
    {DBIERR_WRITEERR, "Write failure"},
    {DBIERR_KEYVIOL, "Key violation"},
    {DBIERR_INVALIDPARAM, "Invalid parameter"},
    {DBIERR_OUTOFRANGE, "Out of range"},
    {DBIERR_INVALIDHNDL, "Invalid handle to the function"},
    {DBIERR_BLOBEMPTY, "BLOB has no data"},
    {DBIERR_INVALIDFLDTYPE, "Invalid field type"},
    {DBIERR_NOTABLOB, "Field is not a BLOB"},
    {DBIERR_ANSWERSKIPPED, "Answer table was not created"},
    {DBIERR_FILELOCKED, "File is locked"},
    {DBIERR_INVALIDPASSWORD, "Invalid password"},
    {DBIERR_NOTABLERIGHTS, "Insufficient table rights for operation. Password is required"},
    {DBIERR_NOFIELDRIGHTS, "Insufficient field rights for operation"},
    {DBIERR_NOTSUPPORTED, "Capability not supported"},
    {DBIERR_UNKNOWNDRIVER, "Unknown driver"},
    {DBIERR_UNKNOWNALIAS, "Unknown database"},
};

} // namespace

std::string EngineErrorText(int Code)
{
    // The search is linear and the first row with the code wins; the table is small enough for
    // this.
    for (const TEngineText& Entry : EngineTexts)
        if (Entry.Code == Code)
            return Entry.Text;
    // A code not in the table still gets a message, for example code 9999 gives "General error
    // 9999".
    return "General error " + std::to_string(Code);
}

void CheckEngineResult(int Code)
{
    // Only DBIERR_NONE counts as success; every other code, including ones missing from the table,
    // raises.
    if (Code != DBIERR_NONE)
        throw EDBEngineError(Code, EngineErrorText(Code));
}
