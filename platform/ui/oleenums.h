// platform/ui/oleenums.h: enumerators over copies of lists: an object's verbs and the
// connections of its caches and sinks.
#pragma once

#include "platform/ui/oleobject.h"

#include <string>
#include <vector>

struct TOleVerb {
    LONG Verb = 0;
    std::string Name;
    DWORD MenuFlags = 0;
    DWORD Attributes = OLEVERBATTRIB_ONCONTAINERMENU;
};

// Each verb handed out has its name copied with CoTaskMemAlloc.
HRESULT CreateVerbEnum(std::vector<TOleVerb> Verbs, IEnumOLEVERB** Enum);
// Each record handed out has its sink AddRef'd.
HRESULT CreateStatDataEnum(std::vector<STATDATA> Items, IEnumSTATDATA** Enum);
