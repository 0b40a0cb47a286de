// platform/db/masterlink.h: what a detail table takes from its master: the master's fields named
// by MasterFields ("A;B"), whose current values become the detail's range on the leading fields
// of its current index, so that the detail shows only the master record's rows. The data link
// to the master dataset feeds this part with the values; the part gives the key buffers.
#pragma once

#include "platform/db/keybuffers.h"
#include "platform/rtl/variant.h"

#include <functional>
#include <string>
#include <vector>

class TMasterLinkPart {
public:
    const std::string& MasterFields() const { return FMasterFields; }
    void SetMasterFields(const std::string& Value);
    // The parsed names, in order; none when MasterFields is empty.
    const std::vector<std::string>& FieldNames() const { return FFieldNames; }
    bool HasFields() const { return !FFieldNames.empty(); }

    // The master's values of the named fields through ValueOf (which raises for a field the
    // master lacks).
    std::vector<Variant>
    MasterValues(const std::function<Variant(const std::string& FieldName)>& ValueOf) const;

    // Sets up the detail's range from the master's values: range start and end both hold them
    // on the first key fields of Layout (FieldCount their number, inclusive). An index with
    // fewer key fields than master fields raises EDatabaseError "Field index out of range".
    void SetLinkRanges(TKeyBuffers& Buffers, const TKeyLayout& Layout,
                       const std::vector<Variant>& MasterValues) const;

private:
    std::string FMasterFields;
    std::vector<std::string> FFieldNames;
};
