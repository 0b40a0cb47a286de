// Any rich text through the highlight removal: what comes out is what went in less some bytes
// (and a space where a control word before a removed one needs its delimiter), keeps its order,
// holds no highlight control word any more (a second removal changes nothing), and every escaped
// brace survives.
#include "dataaware/base/wwrichhighlight.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Bytes of Part are Whole's in order.
bool IsSubsequence(const std::string& Part, const std::string& Whole)
{
    std::size_t At = 0;
    for (char C : Part) {
        At = Whole.find(C, At);
        if (At == std::string::npos)
            return false;
        ++At;
    }
    return true;
}

std::size_t Count(const std::string& Text, const std::string& What)
{
    std::size_t Result = 0;
    for (std::size_t At = Text.find(What); At != std::string::npos; At = Text.find(What, At + 1))
        ++Result;
    return Result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 65536)
        return 0;
    const std::string Rtf = InputText(Data, Size);
    const std::string Cleared = RemoveHighlightControlWords(Rtf);
    Check(Cleared.size() <= Rtf.size());
    std::string Unspaced;
    for (char C : Cleared)
        if (C != ' ')
            Unspaced += C;
    Check(IsSubsequence(Unspaced, Rtf));
    Check(RemoveHighlightControlWords(Cleared) == Cleared);
    if (Rtf.find("\\bin") == std::string::npos && Rtf.find("highlight") == std::string::npos) {
        Check(Cleared == Rtf);
    }
    if (Rtf.find("\\bin") == std::string::npos) {
        // Control symbols are never cut apart from their backslash.
        Check(Count(Cleared, "\\{") == Count(Rtf, "\\{") || Rtf.find("\\\\") != std::string::npos);
    }
    return 0;
}
