/*
 * Escapes chart texts for the XML, HTML and delimited-text exports, and cuts texts to a byte limit
 * without splitting a UTF-8 character.
 */
#include "chart/tools/exportescape.h"

#include "platform/rtl/strings.h"

namespace ExportEscape {

std::string CutToBytes(const std::string& S, std::size_t MaxBytes)
{
    if (S.size() <= MaxBytes)
        return S;
    if (!IsValidUtf8(S))
        return S.substr(0, MaxBytes);
    // S[MaxBytes] exists because S is longer than MaxBytes; stepping back over continuation bytes
    // (10xxxxxx) stops at a lead byte, so "aé" (61 C3 A9) cut to 2 bytes gives "a".
    std::size_t End = MaxBytes;
    while (End > 0 && (static_cast<unsigned char>(S[End]) & 0xC0) == 0x80)
        --End;
    return S.substr(0, End);
}

std::string Xml(const std::string& S)
{
    const std::string Text = TextAsUtf8(S);
    std::string Out;
    Out.reserve(Text.size() + 8);
    for (char C : Text) {
        switch (C) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        case '\'':
            Out += "&apos;";
            break;
        case '\t':
            Out += "&#9;";
            break;
        case '\n':
            Out += "&#10;";
            break;
        case '\r':
            Out += "&#13;";
            break;
        default:
            // Bytes of 0x80 and above pass through, so UTF-8 sequences stay whole.
            if (static_cast<unsigned char>(C) >= 0x20 && C != 0x7F)
                Out += C;
        }
    }
    return Out;
}

std::string XmlName(const std::string& S)
{
    std::string Out;
    for (char C : S) {
        const bool Plain = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') ||
                           (C >= '0' && C <= '9') || C == '_' || C == '-' || C == '.';
        Out += Plain ? C : '_';
    }
    // For example, "2nd value" becomes "2nd_value" and then "_2nd_value"; an empty name becomes
    // "_".
    if (Out.empty() ||
        !((Out[0] >= 'a' && Out[0] <= 'z') || (Out[0] >= 'A' && Out[0] <= 'Z') || Out[0] == '_'))
        Out.insert(Out.begin(), '_');
    return Out;
}

std::string Html(const std::string& S)
{
    const std::string Text = TextAsUtf8(S);
    std::string Out;
    Out.reserve(Text.size() + 8);
    for (char C : Text) {
        switch (C) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        // Quotes and control characters pass through unchanged here.
        default:
            Out += C;
        }
    }
    return Out;
}

std::string DelimitedField(const std::string& S, char Delimiter)
{
    // For example, with ',' as the delimiter the field "a,b" is quoted, while "ab" comes back
    // unchanged.
    if (S.find_first_of(std::string{Delimiter, '"', '\r', '\n'}) == std::string::npos)
        return S;
    return AnsiQuotedStr(S, '"');
}

} // namespace ExportEscape
