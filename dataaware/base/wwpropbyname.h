// dataaware/base/wwpropbyname.h: the lookups under every by-name read and write of the library:
// a published property of an object (nil for a nil object or an absent property) and its value
// when it is of the kind asked for.
#pragma once

#include "platform/rtl/properties.h"

#include <string>

namespace wwpropbyname {

const TPropInfo* FindProp(const TObject* Instance, const std::string& Name);
// A property the writers may set: published with a setter.
const TPropInfo* FindWritableProp(const TObject* Instance, const std::string& Name);
// Integers, characters, enumerations (Booleans too), sets.
bool IsOrdinalKind(const TPropInfo* Info);

// Nil, empty or Absent when the object has no such property of that kind.
TObject* ReadObjectProp(const TObject* Instance, const std::string& Name);
std::string ReadStringProp(const TObject* Instance, const std::string& Name);
bool ReadBooleanProp(const TObject* Instance, const std::string& Name, bool Absent);

} // namespace wwpropbyname
