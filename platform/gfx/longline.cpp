#include "platform/gfx/longline.h"

#include "platform/rtl/strings.h"

bool CutLongLine(const std::string& Text, TTextCoding& Coding, std::string& Cut)
{
    if (Text.size() <= MaxLaidOutChars)
        return false;
    if (Coding == tcAuto)
        Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
    // The byte after the last character kept: in UTF-8 a character starts at every byte that
    // does not continue one.
    std::size_t Chars = 0;
    std::size_t End = 0;
    for (; End < Text.size(); ++End) {
        const bool Starts =
            Coding != tcUtf8 || (static_cast<unsigned char>(Text[End]) & 0xC0) != 0x80;
        if (Starts && Chars++ == MaxLaidOutChars)
            break;
    }
    if (End == Text.size())
        return false;
    Cut.assign(Text, 0, End);
    Cut += "...";
    return true;
}
