/*
 * Every reader goes through FindProp, which returns nil for a nil instance before asking the
 * runtime type information. Each reader then checks the property's kind and falls back to nil, an
 * empty string or the caller's Absent value, so a property of another kind is never read.
 */
#include "dataaware/base/wwpropbyname.h"

namespace wwpropbyname {

const TPropInfo* FindProp(const TObject* Instance, const std::string& Name)
{
    return Instance == nullptr ? nullptr : GetPropInfo(Instance, Name);
}

const TPropInfo* FindWritableProp(const TObject* Instance, const std::string& Name)
{
    const TPropInfo* Info = FindProp(Instance, Name);
    return Info != nullptr && Info->IsWritable() ? Info : nullptr;
}

// Booleans count as enumerations, so ReadBooleanProp accepts any of these kinds and reads any
// nonzero ordinal as true. An integer or set property read by that name gives true whenever its
// value is not 0.
bool IsOrdinalKind(const TPropInfo* Info)
{
    switch (Info->Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64:
        return true;
    default:
        return false;
    }
}

TObject* ReadObjectProp(const TObject* Instance, const std::string& Name)
{
    const TPropInfo* Info = FindProp(Instance, Name);
    return Info != nullptr && Info->Kind == tkClass ? GetObjectProp(Instance, Info) : nullptr;
}

std::string ReadStringProp(const TObject* Instance, const std::string& Name)
{
    const TPropInfo* Info = FindProp(Instance, Name);
    return Info != nullptr && Info->Kind == tkString ? GetStrProp(Instance, Info) : std::string();
}

bool ReadBooleanProp(const TObject* Instance, const std::string& Name, bool Absent)
{
    const TPropInfo* Info = FindProp(Instance, Name);
    if (Info == nullptr || !IsOrdinalKind(Info))
        return Absent;
    return GetOrdProp(Instance, Info) != 0;
}

} // namespace wwpropbyname
