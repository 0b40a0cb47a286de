/*
 * Maps font requests onto the PDF standard fonts, converts code points to WinAnsi bytes and
 * supplies each standard font's character widths. The font values form three families of four, so
 * a value is family times 4, plus 1 for bold, plus 2 for italic. PdfStandardFontFor builds that
 * sum, and PdfFontWidths takes it apart again with / 4, % 2 and % 4. Widths are measured on
 * metric-compatible faces at a 1000-unit height and cached per font and metrics mode behind a
 * mutex.
 */
#include "platform/gfx/pdffonts.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

const char* const FontNames[PdfStandardFontCount] = {
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};

// The faces with the standard fonts' metrics that the widths are measured on.
const char* const MetricFaces[3] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};

// Windows-1252 bytes 0x80..0x9F (0: none).
const char32_t WinAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool Contains(const std::string& Text, const char* Part)
{
    return Text.find(Part) != std::string::npos;
}

std::string Lower(std::string S)
{
    for (char& C : S)
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    return S;
}

} // namespace

const char* PdfFontName(TPdfStandardFont Font)
{
    return FontNames[Font];
}

TPdfStandardFont PdfStandardFontFor(const TFontRequest& Request)
{
    // Both the requested face and its mapped family are checked, lower-cased, so a substitution
    // made by MapFaceName still counts.
    const std::string Face = Lower(Request.FaceName);
    const std::string Family = Lower(MapFaceName(Request.FaceName));
    const int Pitch = Request.PitchAndFamily & 0x03;
    const int FamilyBits = Request.PitchAndFamily & 0xF0;
    int Base = 0; // Helvetica
    // The monospace tests come first, so a request that also matches the serif tests becomes
    // Courier.
    if (Pitch == FIXED_PITCH || FamilyBits == FF_MODERN || Contains(Family, "mono") ||
        Contains(Face, "courier") || Contains(Face, "mono") || Contains(Face, "console"))
        Base = 8;
    else if (FamilyBits == FF_ROMAN || Contains(Face, "times") || Contains(Face, "roman") ||
             (Contains(Family, "serif") && !Contains(Family, "sans")))
        Base = 4;
    // E.g. a Times request with weight FW_BOLD and italic gives 4 + 1 + 2 = 7, Times-BoldItalic.
    const bool Bold = Request.Weight >= FW_BOLD;
    return static_cast<TPdfStandardFont>(Base + (Bold ? 1 : 0) + (Request.Italic ? 2 : 0));
}

unsigned char WinAnsiByte(char32_t Code)
{
    // Printable ASCII and 0xA0..0xFF keep their own byte in WinAnsi; any other code not in the
    // table becomes '?'.
    if ((Code >= 0x20 && Code < 0x7F) || (Code >= 0xA0 && Code <= 0xFF))
        return static_cast<unsigned char>(Code);
    for (int I = 0; I < 32; ++I)
        if (WinAnsiHigh[I] != 0 && WinAnsiHigh[I] == Code)
            return static_cast<unsigned char>(0x80 + I);
    return '?';
}

const std::array<int, PdfLastChar - PdfFirstChar + 1>& PdfFontWidths(TPdfStandardFont Font)
{
    using TWidths = std::array<int, PdfLastChar - PdfFirstChar + 1>;
    // Function statics give one cache for the process. The lock covers both lookup and insertion,
    // and the returned references stay valid because std::map never moves its elements.
    static std::mutex Lock;
    static std::map<std::pair<int, bool>, TWidths> Cache; // by font and metrics mode
    const std::lock_guard<std::mutex> Guard(Lock);
    // The key includes the current DeterministicFontMetrics() setting, so widths measured in one
    // mode are never served in the other.
    const std::pair<int, bool> Key{Font, DeterministicFontMetrics()};
    auto Found = Cache.find(Key);
    if (Found != Cache.end())
        return Found->second;
    TFontRequest Request;
    // Font / 4 picks the sans, serif or mono face; e.g. Courier-Oblique (10) gives face 2, normal
    // weight, and italic since 10 % 4 = 2.
    Request.FaceName = MetricFaces[Font / 4];
    // A 1000-unit em makes the advances come out directly in the thousandths that PDF widths use.
    Request.Height = -1000;
    Request.Weight = Font % 2 ? FW_BOLD : FW_NORMAL;
    Request.Italic = Font % 4 >= 2;
    const auto Instance = TFontInstance::Get(Request);
    TWidths Widths{};
    for (int Octet = PdfFirstChar; Octet <= PdfLastChar; ++Octet) {
        // Bytes 0x80..0x9F are measured as the character they stand for in Windows-1252; undefined
        // ones are measured as their own code.
        const char32_t Code = Octet >= 0x80 && Octet < 0xA0 && WinAnsiHigh[Octet - 0x80]
                                  ? WinAnsiHigh[Octet - 0x80]
                                  : static_cast<char32_t>(Octet);
        Widths[static_cast<std::size_t>(Octet - PdfFirstChar)] = Instance->CharAdvance(Code);
    }
    return Cache.emplace(Key, Widths).first->second;
}
