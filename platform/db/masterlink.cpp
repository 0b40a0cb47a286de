// platform/db/masterlink.cpp: the master fields and the detail range they make.
#include "platform/db/masterlink.h"

#include "platform/db/dberrors.h"
#include "platform/db/indexdefs.h"

void TMasterLinkPart::SetMasterFields(const std::string& Value)
{
    FMasterFields = Value;
    // The names are parsed once here, so MasterValues only looks them up.
    FFieldNames = SplitFieldNames(Value);
}

std::vector<Variant> TMasterLinkPart::MasterValues(
    const std::function<Variant(const std::string& FieldName)>& ValueOf) const
{
    std::vector<Variant> Values;
    for (const std::string& Name : FFieldNames)
        Values.push_back(ValueOf(Name));
    return Values;
}

void TMasterLinkPart::SetLinkRanges(TKeyBuffers& Buffers, const TKeyLayout& Layout,
                                    const std::vector<Variant>& MasterValues) const
{
    // More master values than key fields raise before any buffer is touched.
    if (static_cast<int>(MasterValues.size()) > Layout.FieldCount())
        DatabaseError(DBConsts::SFieldIndexError);
    Buffers.SetKeyFields(kiRangeStart, Layout, MasterValues);
    // The end copies the start, flags included, so the range is exactly the master's key,
    // inclusive at both ends.
    Buffers.Buffer(kiRangeEnd) = Buffers.Buffer(kiRangeStart);
}
