// Feeds arbitrary bytes to the STR0 reader as a table: it either refuses them at opening with
// its "Invalid TPString resource" or reads every id it is asked for without straying outside.
#include "controls/entry/ovcsrmgr.h"
#include "fuzz/str0reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzStr0Reader(Data, Size, "Invalid TPString resource", &TOvcStringResource::RaiseOnMissing);
    return 0;
}
