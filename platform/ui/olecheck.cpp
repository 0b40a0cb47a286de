// platform/ui/olecheck.cpp: texts of the object layer's failures.
#include "platform/ui/olecheck.h"

#include "platform/ui/oleauto.h"
#include "platform/ui/oleobject.h"

#include <cstdio>
#include <utility>

std::string OleErrorMessage(HRESULT Result)
{
    // Result codes with fixed texts, searched in order on each call; any code not listed falls
    // through to the hexadecimal form.
    static const std::pair<HRESULT, const char*> Known[] = {
        {E_FAIL, "Unspecified error"},
        {E_NOTIMPL, "Not implemented"},
        {E_NOINTERFACE, "No such interface supported"},
        {E_POINTER, "Invalid pointer"},
        {E_OUTOFMEMORY, "Not enough storage is available to complete this operation"},
        {E_INVALIDARG, "The parameter is incorrect"},
        {E_UNEXPECTED, "Catastrophic failure"},
        {OLE_E_CANT_BINDTOSOURCE, "Not able to bind to the source"},
        {OLE_E_NOT_INPLACEACTIVE, "Object is not in any of the inplace active states"},
        {OLEOBJ_E_NOVERBS, "No verbs for OLE object"},
        {MK_E_NOOBJECT, "The object identified by this moniker could not be found"},
        {STG_E_FILENOTFOUND, "The file could not be found"},
    };
    for (const auto& [Code, Text] : Known)
        if (Code == Result)
            return Text;
    char Buffer[32];
    // The cast prints a failure as its 32-bit pattern: DV_E_FORMATETC, not listed, gives "OLE
    // error 80040064".
    std::snprintf(Buffer, sizeof Buffer, "OLE error %08X", static_cast<unsigned>(Result));
    return Buffer;
}

void OleCheck(HRESULT Result)
{
    // Success codes, S_FALSE included, pass silently; only negative codes throw.
    if (FAILED(Result))
        throw EOleSysError(OleErrorMessage(Result));
}
