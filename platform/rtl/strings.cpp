/*
 * Text routines for std::string that read a string as UTF-8 when the whole of it is valid UTF-8
 * and as Windows-1252 otherwise: positions, trimming, ASCII and code-point case mapping,
 * comparison, quoting, line breaks, replacing and re-encoding. Case mapping rests on CaseRanges,
 * which pairs upper-case code points with their lower case, and on a byte table for Windows-1252
 * built at compile time. FoldCode, upper case then lower case, is the key of the case-insensitive
 * code-point comparisons and of the case-insensitive StringReplace. DecodeText turns either
 * encoding into code points, with byte offsets when StringReplace must map matches back to bytes.
 * IsValidUtf8 picks the encoding in many routines, so it has an eight-byte fast path. Pos, PosEx,
 * Copy, Delete and Insert count from 1, as the returned positions do.
 */
#include "platform/rtl/strings.h"

#include "platform/rtl/chars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// ---- Code points ----------------------------------------------------------------------------

// Upper-case letters First..Last (every Step-th) whose lower case is the letter + Delta.
struct TCaseRange {
    std::int32_t First;
    std::int32_t Last;
    // 1 for runs where every code point is an upper-case letter; 2 for runs that alternate upper,
    // lower, upper, lower.
    std::int32_t Step;
    std::int32_t Delta;
};

// Read by both directions of the mapping. ToLowerCode matches the upper-case letter itself;
// ToUpperCode matches the letter minus Delta. A code point in no range maps to itself.
constexpr TCaseRange CaseRanges[] = {
    {0x0041, 0x005A, 1, 32},   // A - Z
    {0x00C0, 0x00D6, 1, 32},   // A grave - O diaeresis
    {0x00D8, 0x00DE, 1, 32},   // O stroke - thorn
    {0x0100, 0x012E, 2, 1},    // A macron - I ogonek
    {0x0132, 0x0136, 2, 1},    // IJ - K cedilla
    {0x0139, 0x0147, 2, 1},    // L acute - N caron
    {0x014A, 0x0176, 2, 1},    // eng - Y circumflex
    {0x0178, 0x0178, 1, -121}, // Y diaeresis
    {0x0179, 0x017D, 2, 1},    // Z acute - Z caron
    {0x0386, 0x0386, 1, 38},   // Greek alpha tonos
    {0x0388, 0x038A, 1, 37},   // epsilon tonos - iota tonos
    {0x038C, 0x038C, 1, 64},   // omicron tonos
    {0x038E, 0x038F, 1, 63},   // upsilon tonos, omega tonos
    {0x0391, 0x03A1, 1, 32},   // alpha - rho
    {0x03A3, 0x03AB, 1, 32},   // sigma - upsilon dialytika
    {0x0400, 0x040F, 1, 80},   // Cyrillic ie grave - dzhe
    {0x0410, 0x042F, 1, 32},   // a - ya
    {0x0460, 0x0480, 2, 1},    // omega - koppa
    {0x048A, 0x04BE, 2, 1},    // short i with tail - abkhasian che with descender
    {0x04C0, 0x04C0, 1, 15},   // palochka
    {0x04C1, 0x04CD, 2, 1},    // zhe with breve - em with tail
    {0x04D0, 0x052E, 2, 1},    // a with breve - el with descender
};

// Example: for {0x0100, 0x012E, 2, 1}, 0x0102 is in range (offset 2 is even), so it lowers to
// 0x0103. 0x0103 is not in range (odd offset), which keeps lower-case letters from being lowered
// again.
bool InRange(const TCaseRange& R, std::int32_t C)
{
    return C >= R.First && C <= R.Last && (C - R.First) % R.Step == 0;
}

char32_t ToLowerCode(char32_t C)
{
    const auto V = static_cast<std::int32_t>(C);
    // Handled before the table, as its lower case is an ASCII letter and not the letter plus a
    // fixed Delta.
    if (V == 0x0130) // capital I with dot
        return U'i';
    for (const auto& R : CaseRanges)
        if (InRange(R, V))
            return static_cast<char32_t>(V + R.Delta);
    return C;
}

// The three special cases are lower-case forms with no partner in CaseRanges; each maps to an
// upper case that already has one.
char32_t ToUpperCode(char32_t C)
{
    const auto V = static_cast<std::int32_t>(C);
    switch (V) {
    case 0x0131: // dotless i
        return U'I';
    case 0x017F: // long s
        return U'S';
    case 0x03C2: // final sigma
        return 0x03A3;
    default:
        break;
    }
    // V is lower case when V - Delta is an upper-case letter of the range. Example: 'a' (0x61)
    // minus 32 is 0x41, inside A - Z, so the result is 'A'. With the negative Delta, 0xFF + 121
    // gives 0x178.
    for (const auto& R : CaseRanges)
        if (InRange(R, V - R.Delta))
            return static_cast<char32_t>(V - R.Delta);
    return C;
}

// Case-insensitive key: dotless i stays apart from i, as no other letter folds to it.
char32_t FoldCode(char32_t C)
{
    // Upper then lower brings variant forms together: final sigma goes to 0x03A3 and back to
    // 0x03C3, and long s goes to 'S' and then 's'.
    return C == 0x0131 ? C : ToLowerCode(ToUpperCode(C));
}

// ---- Windows-1252 ---------------------------------------------------------------------------

constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through Cp1252High; every other byte is its own code point.
char32_t Cp1252ToCode(unsigned char B)
{
    return (B >= 0x80 && B < 0xA0) ? Cp1252High[B - 0x80] : B;
}

// Byte-for-byte case maps for Windows-1252 text; bytes without a case partner map to themselves.
struct TByteCase {
    std::array<unsigned char, 256> Upper{};
    std::array<unsigned char, 256> Lower{};
};

// constexpr, so the tables are built during compilation. Each Pair fills both directions:
// Pair('A', 'a') sets Lower['A'] to 'a' and Upper['a'] to 'A'.
constexpr TByteCase MakeCp1252Case()
{
    TByteCase T;
    for (int B = 0; B < 256; ++B) {
        T.Upper[B] = static_cast<unsigned char>(B);
        T.Lower[B] = static_cast<unsigned char>(B);
    }
    auto Pair = [&T](int Up, int Low) {
        T.Lower[Up] = static_cast<unsigned char>(Low);
        T.Upper[Low] = static_cast<unsigned char>(Up);
    };
    for (int B = 'A'; B <= 'Z'; ++B)
        Pair(B, B + 32);
    // 0xD7 has no case partner and is left mapping to itself.
    for (int B = 0xC0; B <= 0xDE; ++B)
        if (B != 0xD7)
            Pair(B, B + 32);
    Pair(0x8A, 0x9A);
    Pair(0x8C, 0x9C);
    Pair(0x8E, 0x9E);
    Pair(0x9F, 0xFF);
    return T;
}

constexpr TByteCase Cp1252Case = MakeCp1252Case();

// ---- UTF-8 ----------------------------------------------------------------------------------

// The code points of S (UTF-8 when valid, Windows-1252 otherwise) with the byte offset at which
// each starts; Offsets may be null.
std::u32string DecodeText(const std::string& S, std::vector<std::size_t>* Offsets)
{
    // Reserving S.size() is enough, as no encoding yields more code points than bytes.
    std::u32string Codes;
    Codes.reserve(S.size());
    if (IsValidUtf8(S)) {
        std::size_t I = 0;
        char32_t Code = 0;
        while (I < S.size()) {
            if (Offsets)
                Offsets->push_back(I);
            DecodeUtf8At(S, I, Code);
            Codes += Code;
        }
    } else {
        for (std::size_t I = 0; I < S.size(); ++I) {
            if (Offsets)
                Offsets->push_back(I);
            Codes += Cp1252ToCode(static_cast<unsigned char>(S[I]));
        }
    }
    // The closing offset gives Offsets one more entry than there are code points, so Offsets[n] is
    // the end of the n-th code point and Offsets[Codes.size()] is S.size().
    if (Offsets)
        Offsets->push_back(S.size());
    return Codes;
}

// Folding keeps the code point count, so Offsets stays aligned with the folded text.
std::u32string FoldedText(const std::string& S, std::vector<std::size_t>* Offsets = nullptr)
{
    std::u32string Codes = DecodeText(S, Offsets);
    for (auto& C : Codes)
        C = FoldCode(C);
    return Codes;
}

// Returns a string in the same encoding as S. MapCode maps a decoded code point; MapByte maps a
// byte when S is not UTF-8.
template <class TMapCode>
std::string MapCase(const std::string& S, TMapCode MapCode,
                    const std::array<unsigned char, 256>& MapByte)
{
    std::string Out;
    // Plain ASCII reads the same in both encodings, and its letters map within ASCII.
    if (std::all_of(S.begin(), S.end(),
                    [](char C) { return static_cast<unsigned char>(C) < 0x80; })) {
        Out.resize(S.size());
        std::transform(S.begin(), S.end(), Out.begin(), [&MapByte](char C) {
            return static_cast<char>(MapByte[static_cast<unsigned char>(C)]);
        });
        return Out;
    }
    Out.reserve(S.size());
    // AppendUtf8 re-encodes each mapped code point, so a letter whose other case needs a different
    // number of bytes still comes out as valid UTF-8.
    if (IsValidUtf8(S)) {
        std::size_t I = 0;
        char32_t Code = 0;
        while (I < S.size()) {
            DecodeUtf8At(S, I, Code);
            AppendUtf8(Out, MapCode(Code));
        }
    } else {
        for (char C : S)
            Out += static_cast<char>(MapByte[static_cast<unsigned char>(C)]);
    }
    return Out;
}

int Sign(int V)
{
    return (V > 0) - (V < 0);
}

int CompareCodes(const std::u32string& A, const std::u32string& B)
{
    // std::u32string::compare only promises the sign of its result; Sign turns it into -1, 0 or 1.
    const int R = A.compare(B);
    return Sign(R);
}

} // namespace

// The public form of the byte-to-code-point map DecodeText and TextAsUtf8 use.
char32_t Windows1252Code(unsigned char Octet)
{
    return Cp1252ToCode(Octet);
}

bool DecodeUtf8At(const std::string& S, std::size_t& I, char32_t& Code)
{
    const auto Octet = [&S](std::size_t K) { return static_cast<unsigned char>(S[K]); };
    const unsigned char B0 = Octet(I);
    if (B0 < 0x80) {
        Code = B0;
        ++I;
        return true;
    }
    int Extra;
    char32_t Min;
    if ((B0 & 0xE0) == 0xC0) {
        Extra = 1;
        Code = B0 & 0x1F;
        Min = 0x80;
    } else if ((B0 & 0xF0) == 0xE0) {
        Extra = 2;
        Code = B0 & 0x0F;
        Min = 0x800;
    } else if ((B0 & 0xF8) == 0xF0) {
        Extra = 3;
        Code = B0 & 0x07;
        Min = 0x10000;
    } else {
        return false;
    }
    // The last continuation byte is S[I + Extra], so it must lie below S.size(). Example: C3 at
    // the last index fails here.
    if (I + Extra >= S.size())
        return false;
    for (int K = 1; K <= Extra; ++K) {
        const unsigned char B = Octet(I + K);
        if ((B & 0xC0) != 0x80)
            return false;
        Code = (Code << 6) | (B & 0x3F);
    }
    // Min rejects overlong forms: C0 80 decodes to 0, below 0x80. Values above 0x10FFFF and
    // surrogate code points are rejected too.
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return false;
    I += Extra + 1;
    return true;
}

namespace {

// The characters at S[I]: true when they are well formed, I moved past the one there.
bool CheckCharacterAt(const std::string& S, std::size_t& I)
{
    // Three-byte forms are checked inline, with no call to DecodeUtf8Al. Other forms, and a
    // three-byte lead that is too close to the end, go to DecodeUtf8At.
    const auto* P = reinterpret_cast<const unsigned char*>(S.data());
    const unsigned char B0 = P[I];
    if (B0 < 0x80) {
        ++I;
        return true;
    }
    if (B0 >= 0xE0 && B0 <= 0xEF && I + 2 < S.size()) {
        const unsigned char B1 = P[I + 1];
        // Neither an overlong form nor a surrogate.
        if ((B1 & 0xC0) != 0x80 || (P[I + 2] & 0xC0) != 0x80 || (B0 == 0xE0 && B1 < 0xA0) ||
            (B0 == 0xED && B1 >= 0xA0))
            return false;
        I += 3;
        return true;
    }
    // Code is only filled by the call; the validity check needs nothing but the return value.
    char32_t Code;
    return DecodeUtf8At(S, I, Code);
}

} // namespace

bool IsValidUtf8(const std::string& S)
{
    // Eight bytes at a time while they hold ASCII and whole two-byte forms (most text of the
    // alphabets after Latin: Cyrillic, Greek, Hebrew, Arabic), one of which may go on into the
    // next eight; character by character where they do not.
    constexpr std::uint64_t Ones = 0x0101010101010101u, High = 0x8080808080808080u;
    // 0x80 in each byte of X that is zero (exact: no carry crosses a byte).
    const auto ZeroBytes = [](std::uint64_t X) {
        // Per byte x, (x & 0x7F) + 0x7F sets the high bit when the low seven bits are not all
        // zero. ORing x sets it when x is nonzero, and the inversion leaves 0x80 just on zero
        // bytes.
        return ~(((X & (0x7F * Ones)) + (0x7F * Ones)) | X) & High;
    };
    constexpr bool Little = std::endian::native == std::endian::little;
    const std::size_t Size = S.size();
    std::size_t I = 0;
    bool Open = false; // the byte before I starts a two-byte form
    // Example of the fast path: a word of the bytes D0 96 D0 96 D0 96 D0 96 has leads at bytes 0,
    // 2, 4 and 6 and follow bytes at 1, 3, 5 and 7. It passes in one step and leaves Open false.
    while (I + 8 <= Size) {
        std::uint64_t Eight;
        std::memcpy(&Eight, S.data() + I, sizeof Eight);
        if (!Open && (Eight & High) == 0) {
            I += 8;
            continue;
        }
        if (Little) {
            // Follow marks bytes of the form 10xxxxxx. In Lead, masking with 0x1E is zero just for
            // C0 and C1, so those two are left unmarked.
            const std::uint64_t Follow = ZeroBytes((Eight & (0xC0 * Ones)) ^ (0x80 * Ones));
            // 110xxxxx, and not C0 or C1 (overlong forms).
            const std::uint64_t Lead = ZeroBytes((Eight & (0xE0 * Ones)) ^ (0xC0 * Ones)) &
                                       ~ZeroBytes(Eight & (0x1E * Ones));
            // Every byte with the high bit set must be a lead or a follow byte. On little-endian
            // loads, the next byte in memory is the next higher byte of the word, so Lead << 8
            // marks the byte after each lead. The lowest byte must be a follow byte exactly when a
            // lead was left open by the word before.
            if ((Eight & High) == (Follow | Lead) &&
                Follow == ((Lead << 8) | (Open ? 0x80u : 0u))) {
                // A lead in the top byte has its follow byte in the next word.
                Open = (Lead >> 63) != 0;
                I += 8;
                continue;
            }
        }
        // Character by character past these eight bytes (from the start of the one open).
        const std::size_t Past = I + 8;
        // Steps back to the open lead, so its two-byte form is checked whole. The scan may end
        // past Past when a character crosses the boundary.
        if (Open) {
            --I;
            Open = false;
        }
        while (I < Past)
            if (!CheckCharacterAt(S, I))
                return false;
    }
    // The lead left open by the last full word is checked together with the tail bytes.
    if (Open)
        --I;
    while (I < Size)
        if (!CheckCharacterAt(S, I))
            return false;
    return true;
}

// A byte that does not decode counts as one character of one byte. Example: S = "a", C3, "b" with
// Count 2 gives 2.
std::size_t Utf8PrefixBytes(const std::string& S, std::size_t Count)
{
    std::size_t I = 0;
    char32_t Code;
    for (; Count > 0 && I < S.size(); --Count)
        if (!DecodeUtf8At(S, I, Code))
            ++I;
    return I;
}

// Counts characters the way Utf8PrefixBytes steps over them, so passing this count to it covers
// the whole string.
std::size_t Utf8Length(const std::string& S)
{
    std::size_t Count = 0;
    char32_t Code;
    for (std::size_t I = 0; I < S.size(); ++Count)
        if (!DecodeUtf8At(S, I, Code))
            ++I;
    return Count;
}

// ---- Positions ------------------------------------------------------------------------------

int Pos(const std::string& Sub, const std::string& S)
{
    return PosEx(Sub, S, 1);
}

// Offset counts from 1, and so does the result. Example: PosEx("b", "abcb", 3) searches from index
// 2, finds index 3 and returns 4. An Offset past the end returns 0.
int PosEx(const std::string& Sub, const std::string& S, int Offset)
{
    if (Sub.empty() || Offset < 1 || static_cast<std::size_t>(Offset) > S.size())
        return 0;
    const auto Found = S.find(Sub, static_cast<std::size_t>(Offset) - 1);
    return Found == std::string::npos ? 0 : static_cast<int>(Found) + 1;
}

std::string Copy(const std::string& S, int Index, int Count)
{
    // Only the start is clamped, not the count: Copy("hello", 0, 2) returns "he".
    // std::string::substr shortens a Count that reaches past the end.
    if (Index < 1)
        Index = 1;
    if (Count <= 0 || static_cast<std::size_t>(Index) > S.size())
        return {};
    return S.substr(static_cast<std::size_t>(Index) - 1, static_cast<std::size_t>(Count));
}

void Delete(std::string& S, int Index, int Count)
{
    // std::string::erase shortens a Count that reaches past the end, so Delete(S, 4, 100) cuts S
    // down to its first three characters.
    if (Index < 1 || Count <= 0 || static_cast<std::size_t>(Index) > S.size())
        return;
    S.erase(static_cast<std::size_t>(Index) - 1, static_cast<std::size_t>(Count));
}

void Insert(const std::string& Source, std::string& S, int Index)
{
    // Index 0 or below inserts at the front; an Index past the end appends.
    std::size_t At = Index < 1 ? 0 : static_cast<std::size_t>(Index) - 1;
    S.insert(std::min(At, S.size()), Source);
}

// ---- Trimming and ASCII case ----------------------------------------------------------------

std::string Trim(const std::string& S)
{
    // One copy, not one per side: header fields and addresses are trimmed row by row.
    std::size_t First = 0, Last = S.size();
    // The right side is trimmed first: for a string that is all blanks, Last reaches 0 and the
    // left loop never runs.
    while (Last > 0 && IsSpaceOrBelow(S[Last - 1]))
        --Last;
    while (First < Last && IsSpaceOrBelow(S[First]))
        ++First;
    return S.substr(First, Last - First);
}

std::string TrimLeft(const std::string& S)
{
    std::size_t I = 0;
    while (I < S.size() && IsSpaceOrBelow(S[I]))
        ++I;
    return S.substr(I);
}

std::string TrimRight(const std::string& S)
{
    std::size_t N = S.size();
    while (N > 0 && IsSpaceOrBelow(S[N - 1]))
        --N;
    return S.substr(0, N);
}

std::string UpperCase(const std::string& S)
{
    std::string R = S;
    for (auto& C : R)
        C = AsciiUpper(C);
    return R;
}

std::string LowerCase(const std::string& S)
{
    std::string R = S;
    for (auto& C : R)
        C = AsciiLower(C);
    return R;
}

// Returns the difference of the first differing bytes, not just its sign. When one string is a
// prefix of the other, the shorter one sorts first with -1 or 1.
int CompareStr(const std::string& S1, const std::string& S2)
{
    const std::size_t N = std::min(S1.size(), S2.size());
    for (std::size_t I = 0; I < N; ++I) {
        const int D = static_cast<unsigned char>(S1[I]) - static_cast<unsigned char>(S2[I]);
        if (D != 0)
            return D;
    }
    return S1.size() < S2.size() ? -1 : (S1.size() > S2.size() ? 1 : 0);
}

// Only ASCII letters are folded, to upper case. '_' (0x5F) therefore sorts after 'a' here, where
// AnsiCompareText, which folds to lower case, puts it before.
int CompareText(const std::string& S1, const std::string& S2)
{
    const std::size_t N = std::min(S1.size(), S2.size());
    for (std::size_t I = 0; I < N; ++I) {
        const int D = static_cast<unsigned char>(AsciiUpper(S1[I])) -
                      static_cast<unsigned char>(AsciiUpper(S2[I]));
        if (D != 0)
            return D;
    }
    return S1.size() < S2.size() ? -1 : (S1.size() > S2.size() ? 1 : 0);
}

bool SameText(const std::string& S1, const std::string& S2)
{
    // Strings of different lengths are rejected without comparing their bytes.
    return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

// ---- Ansi routines --------------------------------------------------------------------------

std::string AnsiUpperCase(const std::string& S)
{
    return MapCase(S, ToUpperCode, Cp1252Case.Upper);
}

std::string AnsiLowerCase(const std::string& S)
{
    return MapCase(S, ToLowerCode, Cp1252Case.Lower);
}

// Each side is decoded on its own, so the same text in UTF-8 and in Windows-1252 compares equal.
// Example: the UTF-8 bytes C3 A9 and the single byte E9 both give code point 0xE9.
int AnsiCompareStr(const std::string& S1, const std::string& S2)
{
    return CompareCodes(DecodeText(S1, nullptr), DecodeText(S2, nullptr));
}

int AnsiCompareText(const std::string& S1, const std::string& S2)
{
    // Plain ASCII folds to its lower case letters; comparing bytes gives the code points' order
    // without decoding (sorted lists compare this way in every step of a bisection).
    const auto Ascii = [](const std::string& S) {
        return std::all_of(S.begin(), S.end(),
                           [](char C) { return static_cast<unsigned char>(C) < 0x80; });
    };
    // Folding ASCII to lower case matches FoldCode there, so this path and the decoding path order
    // ASCII alike. Example: "Abc" against "abD" differs at 'c' and 'd' and gives -1.
    if (Ascii(S1) && Ascii(S2)) {
        const auto Lower = [](char C) {
            return static_cast<unsigned char>((C >= 'A' && C <= 'Z') ? C + 32 : C);
        };
        const std::size_t N = std::min(S1.size(), S2.size());
        for (std::size_t I = 0; I < N; ++I)
            if (Lower(S1[I]) != Lower(S2[I]))
                return Lower(S1[I]) < Lower(S2[I]) ? -1 : 1;
        // A string that is a prefix of the other sorts first.
        return S1.size() == S2.size() ? 0 : (S1.size() < S2.size() ? -1 : 1);
    }
    return CompareCodes(FoldedText(S1), FoldedText(S2));
}

bool AnsiSameStr(const std::string& S1, const std::string& S2)
{
    return AnsiCompareStr(S1, S2) == 0;
}

bool AnsiSameText(const std::string& S1, const std::string& S2)
{
    return AnsiCompareText(S1, S2) == 0;
}

// A byte search, as Pos is.
int AnsiPos(const std::string& Sub, const std::string& S)
{
    return Pos(Sub, S);
}

// ---- Quoting --------------------------------------------------------------------------------

std::string StringOfChar(char C, int Count)
{
    return Count > 0 ? std::string(static_cast<std::size_t>(Count), C) : std::string();
}

std::string QuotedStr(const std::string& S)
{
    return AnsiQuotedStr(S, '\'');
}

std::string AnsiQuotedStr(const std::string& S, char Quote)
{
    // Each Quote inside S is doubled: "it's" becomes 'it''s'.
    std::string R(1, Quote);
    for (char C : S) {
        R += C;
        if (C == Quote)
            R += C;
    }
    R += Quote;
    return R;
}

std::string AnsiExtractQuotedStr(const std::string& S, std::size_t& Index, char Quote)
{
    // Index is 0-based here. When S[Index] is not Quote, the call returns empty and leaves Index
    // unchanged.
    if (Index >= S.size() || S[Index] != Quote)
        return {};
    std::string R;
    std::size_t I = Index + 1;
    while (I < S.size()) {
        if (S[I] == Quote) {
            ++I;
            // A doubled quote stands for one quote character; a single one closes the string.
            if (I >= S.size() || S[I] != Quote)
                break;
        }
        R += S[I++];
    }
    // Index ends just past the closing quote, or at S.size() when there is none. Example: for
    // 'a''b'x from 0, the result is a'b and Index is 6.
    Index = I;
    return R;
}

// ---- Delimiters and line breaks -------------------------------------------------------------

int LastDelimiter(const std::string& Delimiters, const std::string& S)
{
    // The position counts from 1, and 0 means no character of Delimiters occurs.
    const auto Found = S.find_last_of(Delimiters);
    return Found == std::string::npos ? 0 : static_cast<int>(Found) + 1;
}

bool IsDelimiter(const std::string& Delimiters, const std::string& S, int Index)
{
    if (Index < 1 || static_cast<std::size_t>(Index) > S.size())
        return false;
    return Delimiters.find(S[static_cast<std::size_t>(Index) - 1]) != std::string::npos;
}

std::string ReplaceLineBreaks(const std::string& S, const std::string& With)
{
    std::string R;
    R.reserve(S.size() + S.size() / 8);
    for (std::size_t I = 0; I < S.size(); ++I) {
        const char C = S[I];
        // CR LF is one break, but LF CR is two, as the LF is not followed by CR checking.
        if (C == '\r' || C == '\n') {
            R += With;
            if (C == '\r' && I + 1 < S.size() && S[I + 1] == '\n')
                ++I;
        } else {
            R += C;
        }
    }
    return R;
}

std::string AdjustLineBreaks(const std::string& S)
{
    return ReplaceLineBreaks(S, "\r\n");
}

// Converts the breaks of Edited only when Original uses LF alone or CR alone. With CR LF, with
// mixed breaks or with no breaks at all, Edited comes back unchanged.
std::string LineBreaksOf(const std::string& Original, const std::string& Edited)
{
    bool CrLf = false, Cr = false, Lf = false;
    for (std::size_t I = 0; I < Original.size(); ++I) {
        if (Original[I] == '\r' && I + 1 < Original.size() && Original[I + 1] == '\n') {
            CrLf = true;
            ++I;
        } else if (Original[I] == '\r') {
            Cr = true;
        } else if (Original[I] == '\n') {
            Lf = true;
        }
    }
    if (Lf && !Cr && !CrLf)
        return ReplaceLineBreaks(Edited, "\n");
    if (Cr && !Lf && !CrLf)
        return ReplaceLineBreaks(Edited, "\r");
    return Edited;
}

// ---- Replacing ------------------------------------------------------------------------------

std::string StringReplace(const std::string& S, const std::string& OldPattern,
                          const std::string& NewPattern, TReplaceFlags Flags)
{
    // An empty pattern would match everywhere, so S is returned unchanged.
    if (OldPattern.empty())
        return S;
    const bool All = (Flags & rfReplaceAll) != 0;
    std::string R;
    if ((Flags & rfIgnoreCase) == 0) {
        std::size_t From = 0;
        for (;;) {
            const auto Found = S.find(OldPattern, From);
            if (Found == std::string::npos)
                break;
            R.append(S, From, Found - From);
            R += NewPattern;
            From = Found + OldPattern.size();
            if (!All)
                break;
        }
        R.append(S, From, std::string::npos);
        return R;
    }
    // Case-insensitive: match folded code points, copy the original bytes between matches.
    std::vector<std::size_t> Offsets;
    // Pattern and text are decoded on their own, so a pattern in one encoding matches text in the
    // other.
    const std::u32string Text = FoldedText(S, &Offsets);
    const std::u32string Pattern = FoldedText(OldPattern);
    std::size_t From = 0; // in code points
    for (;;) {
        const auto Found = Text.find(Pattern, From);
        if (Found == std::u32string::npos)
            break;
        // Offsets maps code point indexes back to bytes, so the text between matches keeps its
        // original bytes and case. Example: replacing "x" in "aXbx" with all set copies "a", the
        // new text, "b" and the new text again.
        R.append(S, Offsets[From], Offsets[Found] - Offsets[From]);
        R += NewPattern;
        From = Found + Pattern.size();
        if (!All)
            break;
    }
    // From may equal Text.size(), whose offset is the closing entry S.size().
    R.append(S, Offsets[From], std::string::npos);
    return R;
}

std::string AnsiSameTextKey(const std::string& Name)
{
    // Builds a key meant to be equal for names AnsiSameText finds equal, for use as a lookup key.
    bool Ascii = true;
    for (char C : Name)
        Ascii = Ascii && static_cast<unsigned char>(C) < 0x80;
    if (Ascii) {
        std::string Key = Name;
        for (char& C : Key)
            if (C >= 'A' && C <= 'Z')
                C = static_cast<char>(C + 32);
        return Key;
    }
    // The same code points as UTF-8, whichever way the name spells them.
    const std::string Text = TextAsUtf8(Name);
    // Upper then lower case folds every code point as AnsiCompareText does, except the dotless
    // i, which it keeps apart from i: the runs between dotless i's are folded on their own.
    const std::string DotlessI = "\xC4\xB1";
    std::string Key;
    std::size_t Start = 0;
    for (;;) {
        // When no dotless i is left, Found is npos, so Found - Start is a huge count and substr
        // takes the rest of the string.
        std::size_t Found = Text.find(DotlessI, Start);
        // Text is valid UTF-8, so the case functions map code points, not bytes.
        Key += AnsiLowerCase(AnsiUpperCase(Text.substr(Start, Found - Start)));
        if (Found == std::string::npos)
            return Key;
        Key += DotlessI;
        Start = Found + DotlessI.size();
    }
}

// Writes one to four bytes by the size of C. Example: 0x416 becomes D0 96, as 0x416 >> 6 is 0x10
// and 0x416 & 0x3F is 0x16.
void AppendUtf8(std::string& Out, char32_t C)
{
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// Twice the size is reserved, as each byte of 0x80 or above becomes two or more bytes.
std::string TextAsUtf8(const std::string& S)
{
    if (IsValidUtf8(S))
        return S;
    std::string Text;
    Text.reserve(S.size() * 2);
    for (char C : S)
        AppendUtf8(Text, Cp1252ToCode(static_cast<unsigned char>(C)));
    return Text;
}

std::string BytesAsUtf8(const std::string& S)
{
    // Most texts are ASCII, and most others UTF-8 already: both come back as they are.
    if (std::all_of(S.begin(), S.end(),
                    [](char C) { return static_cast<unsigned char>(C) < 0x80; }) ||
        IsValidUtf8(S))
        return S;
    std::string Text;
    Text.reserve(S.size() * 2);
    // Unlike TextAsUtf8, well-formed UTF-8 sequences in mixed text are kept, and only the bytes
    // that do not decode are taken as Windows-1252. Example: C3 A9 E9 keeps C3 A9, and E9 becomes
    // C3 A9 too.
    std::size_t I = 0;
    char32_t Code = 0;
    while (I < S.size()) {
        const std::size_t Start = I;
        if (DecodeUtf8At(S, I, Code))
            Text.append(S, Start, I - Start);
        else
            AppendUtf8(Text, Cp1252ToCode(static_cast<unsigned char>(S[I++])));
    }
    return Text;
}

std::string TextAsWindows1252(const std::string& S)
{
    // Text that is not valid UTF-8 is taken to be Windows-1252 already.
    if (!IsValidUtf8(S))
        return S;
    std::string Text;
    Text.reserve(S.size());
    std::size_t I = 0;
    char32_t Code = 0;
    while (I < S.size() && DecodeUtf8At(S, I, Code)) {
        // A code point with no Windows-1252 byte becomes '?'. Codes 0xA0 to 0xFF are their own
        // bytes, and others are looked up in Cp1252High.
        char Octet = '?';
        if (Code < 0x80 || (Code >= 0xA0 && Code < 0x100))
            Octet = static_cast<char>(Code);
        else
            for (int B = 0; B < 32; ++B)
                if (Cp1252High[B] == Code) {
                    Octet = static_cast<char>(0x80 + B);
                    break;
                }
        Text += Octet;
    }
    return Text;
}
