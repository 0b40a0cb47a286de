// platform/richtext/richcharset.cpp: character sets to code pages, and code-page bytes to UTF-8
// through iconv (single-byte pages once per page into a table).
#include "platform/richtext/richcharset.h"

#include "platform/gfx/fontengine.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <array>
#include <iconv.h>
#include <map>
#include <mutex>

namespace {

// Pairs a font character-set number with the code page its bytes are read in. The table is
// searched linearly in both directions.
struct TCharsetPage {
    int Charset;
    int CodePage;
};

// CharsetOfCodePage returns the first charset listed for a page. So a page listed twice, such as
// 1252 under 0 and 1 or 437 under 254 and 255, maps back to the earlier charset.
constexpr TCharsetPage CharsetPages[] = {
    {0, 1252},   {1, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
    {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 437},
};

struct TPageName {
    int CodePage;
    const char* Name;
};

// These are the iconv encoding names of the pages this file reads. CodePageToUtf8 reads any page
// not listed here as 1252.
constexpr TPageName PageNames[] = {
    {437, "IBM437"},  {850, "IBM850"},  {874, "CP874"},       {932, "CP932"},   {936, "GBK"},
    {949, "UHC"},     {950, "BIG5"},    {1250, "CP1250"},     {1251, "CP1251"}, {1252, "CP1252"},
    {1253, "CP1253"}, {1254, "CP1254"}, {1255, "CP1255"},     {1256, "CP1256"}, {1257, "CP1257"},
    {1258, "CP1258"}, {1361, "JOHAB"},  {10000, "MACINTOSH"},
};

const char* IconvName(int CodePage)
{
    for (const TPageName& P : PageNames)
        if (P.CodePage == CodePage)
            return P.Name;
    return nullptr;
}

// These are the pages IsLeadByte knows. Every other page is converted byte by byte through a
// cached table.
bool IsDoubleBytePage(int CodePage)
{
    return CodePage == 932 || CodePage == 936 || CodePage == 949 || CodePage == 950 ||
           CodePage == 1361;
}

const std::string Replacement = "\xEF\xBF\xBD";

// One character of CodePage (one or two bytes) as UTF-8, or the replacement character.
std::string ConvertOne(iconv_t Cd, const char* Bytes, std::size_t Count)
{
    char In[2] = {Bytes[0], Count > 1 ? Bytes[1] : '\0'};
    char Out[16];
    char* InP = In;
    char* OutP = Out;
    std::size_t InLeft = Count;
    std::size_t OutLeft = sizeof Out;
    // The reset clears any shift or pending state left by the previous character, because one
    // descriptor serves many calls.
    iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    // A failure, or input left unconverted (such as a lone lead byte), yields the replacement
    // character rather than partial output.
    if (iconv(Cd, &InP, &InLeft, &OutP, &OutLeft) == static_cast<std::size_t>(-1) || InLeft != 0)
        return Replacement;
    // Pages that compose (1255, 1258) hold a base character back until told the input ended.
    iconv(Cd, nullptr, nullptr, &OutP, &OutLeft);
    // A byte that produced no output even after the flush also counts as unconvertible.
    if (OutP == Out)
        return Replacement;
    return std::string(Out, static_cast<std::size_t>(OutP - Out));
}

using TByteTable = std::array<std::string, 256>;

const TByteTable& SingleByteTable(int CodePage)
{
    // Tables are built on first use and kept per page for the rest of the run. The mutex covers
    // both lookup and build. std::map keeps references stable across later inserts, so the
    // returned reference stays valid.
    static std::mutex Lock;
    static std::map<int, TByteTable> Tables;
    std::lock_guard<std::mutex> Guard(Lock);
    auto It = Tables.find(CodePage);
    if (It != Tables.end())
        return It->second;
    // The slot is created before it is filled. The lock is held throughout, so no other caller
    // sees it half-built.
    TByteTable& T = Tables[CodePage];
    const char* Name = IconvName(CodePage);
    // An unlisted page or a failed iconv_open leaves Cd at the -1 failure value. The table then
    // holds ASCII for the low half and the replacement character for every high byte.
    iconv_t Cd = Name ? iconv_open("UTF-8", Name) : reinterpret_cast<iconv_t>(-1);
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        // Bytes below 0x80 are copied as themselves without calling iconv.
        if (B < 0x80)
            T[static_cast<std::size_t>(B)] = std::string(1, C);
        else if (Cd != reinterpret_cast<iconv_t>(-1))
            T[static_cast<std::size_t>(B)] = ConvertOne(Cd, &C, 1);
        else
            T[static_cast<std::size_t>(B)] = Replacement;
    }
    if (Cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(Cd);
    return T;
}

// The code points of 1252 at 0x80..0x9F; 0 where the page has none.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

int CodePageOfCharset(int Charset)
{
    // SYMBOL_CHARSET returns 0, which no table entry holds and which CodePageToUtf8 would read as
    // 1252. Symbol bytes go through SymbolToUtf8 instead.
    if (Charset == SYMBOL_CHARSET)
        return 0;
    for (const TCharsetPage& P : CharsetPages)
        if (P.Charset == Charset)
            return P.CodePage;
    return 1252;
}

int CharsetOfCodePage(int CodePage)
{
    // 1252 is settled before the search; the table would also give charset 0 first.
    if (CodePage == 1252)
        return ANSI_CHARSET;
    for (const TCharsetPage& P : CharsetPages)
        if (P.CodePage == CodePage)
            return P.Charset;
    return -1;
}

bool IsLeadByte(int CodePage, unsigned char Byte)
{
    switch (CodePage) {
    case 932:
        return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return Byte >= 0x81 && Byte <= 0xFE;
    case 1361:
        return (Byte >= 0x84 && Byte <= 0xD3) || (Byte >= 0xD8 && Byte <= 0xDE) ||
               (Byte >= 0xE0 && Byte <= 0xF9);
    default:
        return false;
    }
}

std::string CodePageToUtf8(int CodePage, const std::string& Bytes)
{
    // ASCII is itself in every page read here, and most text is nothing else.
    if (std::all_of(Bytes.begin(), Bytes.end(),
                    [](char C) { return static_cast<unsigned char>(C) < 0x80; }))
        return Bytes;
    // An unlisted page is read as 1252, so it still goes through a table rather than failing.
    if (!IconvName(CodePage))
        CodePage = 1252;
    std::string Out;
    Out.reserve(Bytes.size());
    // Single-byte pages need one table lookup per byte and no iconv call after the page's first
    // use.
    if (!IsDoubleBytePage(CodePage)) {
        const TByteTable& T = SingleByteTable(CodePage);
        for (unsigned char B : Bytes)
            Out += T[B];
        return Out;
    }
    // Double-byte pages open a descriptor per call, because IsLeadByte must split the input into
    // characters before ConvertOne converts each one.
    iconv_t Cd = iconv_open("UTF-8", IconvName(CodePage));
    if (Cd == reinterpret_cast<iconv_t>(-1)) {
        // If the page cannot be opened, ASCII survives and each high byte becomes one replacement
        // character.
        for (unsigned char B : Bytes)
            Out += B < 0x80 ? std::string(1, static_cast<char>(B)) : Replacement;
        return Out;
    }
    for (std::size_t I = 0; I < Bytes.size();) {
        const unsigned char B = static_cast<unsigned char>(Bytes[I]);
        if (B < 0x80) {
            Out += static_cast<char>(B);
            ++I;
        } else if (IsLeadByte(CodePage, B) && I + 1 < Bytes.size()) {
            Out += ConvertOne(Cd, Bytes.data() + I, 2);
            I += 2;
        } else {
            // A high byte that is not a lead byte is converted by itself.
            Out += ConvertOne(Cd, Bytes.data() + I, 1);
            ++I;
        }
    }
    iconv_close(Cd);
    return Out;
}

std::string SymbolToUtf8(const std::string& FaceName, const std::string& Bytes)
{
    std::string Out;
    // Each byte maps to one code point through the face's symbol table and is then encoded as
    // UTF-8.
    for (unsigned char B : Bytes)
        AppendUtf8(Out, SymbolCharToUnicode(FaceName, B));
    return Out;
}

int Windows1252Byte(char32_t Code)
{
    // In these two ranges a 1252 byte equals its code point, so the value comes back unchanged.
    if (Code < 0x80 || (Code >= 0xA0 && Code <= 0xFF))
        return static_cast<int>(Code);
    for (int I = 0; I < 32; ++I)
        if (Windows1252High[I] != 0 && Windows1252High[I] == Code)
            return 0x80 + I;
    return -1;
}
