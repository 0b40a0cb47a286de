/*
 * Keeps a rich edit object record together with its own COM references, holds a control through a
 * component reference that clears itself, and reads an OLE object's user type name.
 */
#include "dataaware/base/wwrichreobject.h"

#include "dataaware/base/wwriched.h"

// Each non-null interface in the copy gets an AddRef here and a matching Release in the
// destructor. Copying is deleted, so each reference is released once.
TwwHeldReObject::TwwHeldReObject(const REOBJECT& Source) : FObject(Source)
{
    if (FObject.poleobj != nullptr)
        FObject.poleobj->AddRef();
    if (FObject.pstg != nullptr)
        FObject.pstg->AddRef();
    if (FObject.polesite != nullptr)
        FObject.polesite->AddRef();
}

TwwHeldReObject::~TwwHeldReObject()
{
    if (FObject.poleobj != nullptr)
        FObject.poleobj->Release();
    if (FObject.pstg != nullptr)
        FObject.pstg->Release();
    if (FObject.polesite != nullptr)
        FObject.polesite->Release();
}

TwwRichControlHold::TwwRichControlHold(TwwCustomRichEdit* Control)
{
    FControl = Control;
}

std::string OleUserType(IOleObject* Object, DWORD Form)
{
    if (Object == nullptr)
        return {};
    char* Name = nullptr;
    std::string Result;
    if (SUCCEEDED(Object->GetUserType(Form, &Name)) && Name != nullptr)
        Result = Name;
    // CoTaskMemFree accepts null, so it also runs when GetUserType failed.
    CoTaskMemFree(Name);
    return Result;
}
