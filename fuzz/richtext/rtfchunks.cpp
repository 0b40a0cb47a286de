// Rich text streamed in: the first byte picks the chunk sizes, and every chunking of the rest
// reads as the whole does.
#include "fuzz/fuzzinput.h"
#include "platform/richtext/rtfreader.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const unsigned Seed = Data[0];
    const std::string Input = InputText(Data + 1, Size - 1);
    TRichDocument Whole;
    const TRtfReadResult Expected = ReadRtf(Input, Whole);
    TRtfChunkReader Reader;
    unsigned State = Seed * 2654435761u + 1;
    for (std::size_t At = 0; At < Input.size();) {
        State = State * 1103515245u + 12345u;
        const std::size_t Count =
            std::min<std::size_t>(1 + (State >> 16) % 4096, Input.size() - At);
        if (!Reader.Add(Input.data() + At, Count))
            break;
        At += Count;
    }
    TRichDocument Doc;
    const TRtfReadResult Result = Reader.Finish(Doc);
    Check(Result == Expected || (Expected == rrNotRtf && Result == rrNotRtf));
    if (Result == rrOk)
        Check(Doc == Whole);
    return 0;
}
