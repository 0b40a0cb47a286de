// controls/decor/essrmgr.h: the label library's reader of "STR0" string tables and its own
// message table (ESSRMGR_STRINGS), through which it words its failures.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/str0table.h"

#include <cstdint>
#include <optional>
#include <string>

class TEsStringResource : public TObject {
public:
    // Opens the named raw-data resource of Module (an empty module stands for the program's
    // own). A missing table raises "String resource not found: %s"; one whose index or texts do
    // not fit its size raises "Invalid string resource".
    TEsStringResource(const TResourceModule& Module, const std::string& ResourceName);
    TEsStringResource(const TEsStringResource&) = delete;
    TEsStringResource& operator=(const TEsStringResource&) = delete;

    // The text of Id as UTF-8; "" when the table lacks Id (unless ReportMissing).
    std::string GetString(std::int32_t Id) const;

    // An absent id raises "String not found: %d" instead of yielding "". Never set by the system.
    bool ReportMissing = false;

private:
    std::optional<TStr0Table> FTable;
};

// The reader's own messages (ids 1 to 5), open for the program's whole run.
TEsStringResource& EsSrMgrStrings();
