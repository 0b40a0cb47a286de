// platform/dialogs/filefilter.cpp: the filter entries and the mask matching.
#include "platform/dialogs/filefilter.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

namespace {

// The length of the UTF-8 character starting at Name[I] (1 for a stray byte).
std::size_t CharLength(const std::string& Name, std::size_t I)
{
    // The lead byte gives the claimed length. Below 0xC0 (ASCII, or a stray continuation byte) it
    // is 1, 0xC0 to 0xDF is 2, 0xE0 to 0xEF is 3, and anything higher is 4.
    const auto Lead = static_cast<unsigned char>(Name[I]);
    std::size_t Length = Lead < 0xC0 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    std::size_t N = 1;
    // Only continuation bytes (10xxxxxx) that are really present are counted, so a cut or
    // malformed sequence yields fewer bytes; the result is at least 1 and never runs past the end
    // of Name.
    while (N < Length && I + N < Name.size() &&
           (static_cast<unsigned char>(Name[I + N]) & 0xC0) == 0x80)
        ++N;
    return N;
}

// '*' matches any run, '?' matches one whole UTF-8 character, and every other mask byte compares
// with the name byte under ASCII case folding.
bool Match(const std::string& Name, std::size_t N, const std::string& Mask, std::size_t M)
{
    // Iterative with one remembered star: linear for the usual masks, no deep recursion.
    std::size_t StarM = std::string::npos, StarN = 0;
    while (N < Name.size()) {
        if (M < Mask.size() && Mask[M] == '*') {
            StarM = M++;
            StarN = N;
        } else if (M < Mask.size() && Mask[M] == '?') {
            N += CharLength(Name, N);
            ++M;
        } else if (M < Mask.size() && AsciiLower(Mask[M]) == AsciiLower(Name[N])) {
            ++N;
            ++M;
        } else if (StarM != std::string::npos) {
            M = StarM + 1;
            StarN += CharLength(Name, StarN);
            N = StarN;
        } else {
            return false;
        }
    }
    // With the name used up, only trailing stars may remain, so "abc*" matches "abc" but "abc?"
    // does not.
    while (M < Mask.size() && Mask[M] == '*')
        ++M;
    return M == Mask.size();
}

} // namespace

// Pieces between ';' are trimmed and blank ones dropped. Using <= also reads the piece after the
// last ';', so "*.a; ;*.b;" gives {"*.a", "*.b"} and "" gives none.
std::vector<std::string> SplitMasks(const std::string& Masks)
{
    std::vector<std::string> Result;
    std::size_t Start = 0;
    while (Start <= Masks.size()) {
        std::size_t End = Masks.find(';', Start);
        if (End == std::string::npos)
            End = Masks.size();
        std::string One = Trim(Masks.substr(Start, End - Start));
        if (!One.empty())
            Result.push_back(One);
        Start = End + 1;
    }
    return Result;
}

// Even parts are descriptions and each following part holds their masks. A trailing '|' adds no
// empty part, a description without masks (or with only blank ones) gets "*", and an empty Filter
// yields no entries.
std::vector<TFileFilter> ParseFileFilter(const std::string& Filter)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    while (Start < Filter.size()) {
        std::size_t End = Filter.find('|', Start);
        if (End == std::string::npos)
            End = Filter.size();
        Parts.push_back(Filter.substr(Start, End - Start));
        Start = End + 1;
    }
    std::vector<TFileFilter> Result;
    for (std::size_t I = 0; I < Parts.size(); I += 2) {
        TFileFilter Entry;
        Entry.Description = Parts[I];
        Entry.Masks = I + 1 < Parts.size() ? SplitMasks(Parts[I + 1]) : std::vector<std::string>{};
        if (Entry.Masks.empty())
            Entry.Masks.push_back("*");
        Result.push_back(Entry);
    }
    return Result;
}

bool MatchesMask(const std::string& Name, const std::string& Mask)
{
    // Both are taken as match-all, so "*.*" also accepts names without a dot, which Match would
    // refuse.
    if (Mask == "*.*" || Mask == "*")
        return true;
    return Match(Name, 0, Mask, 0);
}

bool MatchesAnyMask(const std::string& Name, const std::vector<std::string>& Masks)
{
    // An empty mask list matches nothing.
    for (const std::string& Mask : Masks)
        if (MatchesMask(Name, Mask))
            return true;
    return false;
}
