/*
 * Copies RTF byte by byte, reading each backslash as a control symbol or as a control word with an
 * optional signed number and one ending space. Each \highlight word is dropped whole, and every
 * other token is copied unchanged. The bytes after \bin are copied without being read as text.
 */
#include "dataaware/base/wwrichhighlight.h"

#include "platform/rtl/chars.h"

#include <cstddef>
#include <cstdlib>

std::string RemoveHighlightControlWords(const std::string& Rtf)
{
    std::string Out;
    Out.reserve(Rtf.size());
    const std::size_t Size = Rtf.size();
    std::size_t I = 0;
    while (I < Size) {
        if (Rtf[I] != '\\') {
            Out += Rtf[I++];
            continue;
        }
        const std::size_t Start = I;
        std::size_t J = I + 1;
        if (J >= Size || !IsAsciiLetter(Rtf[J])) {
            // A control symbol (\\, \{, \'hh ...): the backslash and the one byte after it.
            I = J < Size ? J + 1 : J;
            Out.append(Rtf, Start, I - Start);
            continue;
        }
        while (J < Size && IsAsciiLetter(Rtf[J]))
            ++J;
        const std::string Keyword = Rtf.substr(Start + 1, J - Start - 1);
        const std::size_t NumberStart = J;
        // A minus sign counts only when a digit follows it; otherwise it is left as text.
        if (J < Size && Rtf[J] == '-' && J + 1 < Size && IsAsciiDigit(Rtf[J + 1]))
            ++J;
        while (J < Size && IsAsciiDigit(Rtf[J]))
            ++J;
        const std::string Number = Rtf.substr(NumberStart, J - NumberStart);
        // The single space that ends a word belongs to it, so "\highlight3 text" becomes "text".
        if (J < Size && Rtf[J] == ' ')
            ++J;
        if (Keyword == "highlight") {
            I = J;
            continue;
        }
        Out.append(Rtf, Start, J - Start);
        I = J;
        // A \bin with no number or with a negative one copies nothing extra.
        if (Keyword == "bin" && !Number.empty() && Number[0] != '-') {
            // Raw bytes follow; none of them is a control word.
            const unsigned long long Count = std::strtoull(Number.c_str(), nullptr, 10);
            // The count is capped at the bytes left, so \bin999 with 10 bytes left copies those 10
            // and stops at the end.
            const std::size_t Take = Count < Size - I ? static_cast<std::size_t>(Count) : Size - I;
            Out.append(Rtf, I, Take);
            I += Take;
        }
    }
    return Out;
}
