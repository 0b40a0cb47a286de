// platform/richtext/rtflexer.cpp: splitting rich text into tokens.
#include "platform/richtext/rtflexer.h"

#include "platform/rtl/chars.h"

#include <climits>

// Each call returns one token and moves FPos past it. At the end of the input an rtkEnd token
// comes back, and it comes back again on every later call.
TRtfToken TRtfLexer::Next()
{
    TRtfToken T;
    while (FPos < FData.size()) {
        const char C = FData[FPos];
        if (C == '{') {
            ++FPos;
            T.Kind = rtkOpen;
            return T;
        }
        if (C == '}') {
            ++FPos;
            T.Kind = rtkClose;
            return T;
        }
        if (C == '\\')
            return ReadControl();
        if (C == '\r' || C == '\n') {
            ++FPos;
            continue;
        }
        // A text run stops before any brace, backslash or line end. Word is a view into FData, so
        // it is valid only while that data lives.
        const std::size_t Start = FPos;
        while (FPos < FData.size()) {
            const char D = FData[FPos];
            if (D == '{' || D == '}' || D == '\\' || D == '\r' || D == '\n')
                break;
            ++FPos;
        }
        T.Kind = rtkText;
        T.Word = FData.substr(Start, FPos - Start);
        return T;
    }
    return T;
}

TRtfToken TRtfLexer::ReadControl()
{
    TRtfToken T;
    ++FPos; // the backslash
    // A backslash as the last byte gives an rtkEnd token.
    if (FPos >= FData.size())
        return T;
    const char C = FData[FPos];
    // Any non-letter after the backslash is a one-character control symbol, as in \{ or \~, except
    // \' with two hex digits, which becomes a byte.
    if (!IsAsciiLetter(C)) {
        ++FPos;
        if (C == '\'' && FPos + 1 < FData.size() && HexDigitValue(FData[FPos]) >= 0 &&
            HexDigitValue(FData[FPos + 1]) >= 0) {
            T.Kind = rtkHex;
            T.Byte = static_cast<unsigned char>(HexDigitValue(FData[FPos]) * 16 +
                                                HexDigitValue(FData[FPos + 1]));
            FPos += 2;
            return T;
        }
        // A \' cut short takes the hex digits there are with it.
        if (C == '\'')
            for (int I = 0; I < 2 && FPos < FData.size() && HexDigitValue(FData[FPos]) >= 0; ++I)
                ++FPos;
        T.Kind = rtkSymbol;
        T.Symbol = C;
        return T;
    }
    const std::size_t Start = FPos;
    while (FPos < FData.size() && IsAsciiLetter(FData[FPos]))
        ++FPos;
    T.Kind = rtkWord;
    T.Word = FData.substr(Start, FPos - Start);
    // A long word is still consumed whole but cut to MaxRtfWordLength letters.
    if (T.Word.size() > MaxRtfWordLength)
        T.Word = T.Word.substr(0, MaxRtfWordLength);
    bool Negative = false;
    // A '-' counts only when a digit follows; otherwise it is left for the next token.
    if (FPos + 1 < FData.size() && FData[FPos] == '-' && IsAsciiDigit(FData[FPos + 1])) {
        Negative = true;
        ++FPos;
    }
    if (FPos < FData.size() && IsAsciiDigit(FData[FPos])) {
        long long Value = 0;
        while (FPos < FData.size() && IsAsciiDigit(FData[FPos])) {
            // Digits past INT_MAX are consumed but no longer added, so Value cannot overflow. It
            // is then clamped, so \fs99999999999 gives INT_MAX.
            if (Value <= INT_MAX)
                Value = Value * 10 + (FData[FPos] - '0');
            ++FPos;
        }
        if (Negative)
            Value = -Value;
        if (Value > INT_MAX)
            Value = INT_MAX;
        if (Value < -INT_MAX)
            Value = -INT_MAX;
        T.HasParam = true;
        T.Param = static_cast<int>(Value);
    }
    // One space after a control word is its delimiter and is swallowed.
    if (FPos < FData.size() && FData[FPos] == ' ')
        ++FPos;
    return T;
}

std::string_view TRtfLexer::TakeBytes(long long Count)
{
    const std::size_t Left = FData.size() - FPos;
    // A Count of zero or less takes nothing; a Count larger than what is left takes the rest.
    const std::size_t N = Count <= 0 ? 0
                                     : (static_cast<unsigned long long>(Count) < Left
                                            ? static_cast<std::size_t>(Count)
                                            : Left);
    std::string_view Bytes = FData.substr(FPos, N);
    FPos += N;
    return Bytes;
}
