// Feeds arbitrary bytes to the label library's STR0 reader as a table: it either refuses them at
// opening with "Invalid string resource" or reads every id it is asked for, nothing else.
#include "controls/decor/essrmgr.h"
#include "fuzz/str0reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzStr0Reader(Data, Size, "Invalid string resource", &TEsStringResource::ReportMissing);
    return 0;
}
