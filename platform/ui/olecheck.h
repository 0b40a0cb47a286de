// platform/ui/olecheck.h: a failed object call turned into the class library's exception.
#pragma once

#include "platform/ui/ole.h"

#include <string>

// The system's text for Result ("Unspecified error" for E_FAIL), or "OLE error XXXXXXXX".
std::string OleErrorMessage(HRESULT Result);
// Raises EOleSysError (platform/ui/oleauto.h) with OleErrorMessage when Result failed.
void OleCheck(HRESULT Result);
