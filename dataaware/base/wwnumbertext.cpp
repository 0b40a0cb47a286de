#include "dataaware/base/wwnumbertext.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/formatsettings.h"

#include <cmath>

namespace wwnumbertext {

bool IsIntegerText(const std::string& Text)
{
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (IsAsciiDigit(Text[I]))
            continue;
        if (I == 0 && Text[I] == '-' && Text.size() > 1)
            continue;
        return false;
    }
    return true;
}

bool IsFloatTextOrEmpty(const std::string& Text)
{
    double Value = 0;
    return Text.empty() || TextToFloat(Text, Value);
}

bool ParseDisplayNumber(const std::string& Text, double& Value, const std::string& DisplayFormat)
{
    if (Text.empty())
        return true;
    const char Decimal = FormatSettings.DecimalSeparator;
    auto StartsNumber = [&](char C, bool Minus) {
        return C == '(' || (Minus && C == '-') || IsAsciiDigit(C) || C == Decimal;
    };
    std::size_t Start = 0;
    while (Start < Text.size() && !StartsNumber(Text[Start], true))
        ++Start;
    bool Negative = false;
    if (Start < Text.size() && Text[Start] == '-') {
        Negative = true;
        ++Start;
        while (Start < Text.size() && !StartsNumber(Text[Start], false))
            ++Start;
    }
    std::string Plain;
    bool Exponent = false;
    for (std::size_t I = Start; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '(') {
            Plain += '-';
        } else if (IsAsciiDigit(C) || (C == Decimal && !Exponent)) {
            Plain += C;
        } else if ((C == 'E' || C == 'e') && !Exponent && !Plain.empty() &&
                   (IsAsciiDigit(Plain.back()) || Plain.back() == Decimal)) {
            // An exponent right after the digits is read, not dropped: 1e3 is a thousand.
            std::size_t Digits = I + 1;
            if (Digits < Text.size() && (Text[Digits] == '+' || Text[Digits] == '-'))
                ++Digits;
            if (Digits < Text.size() && IsAsciiDigit(Text[Digits])) {
                Plain += 'E';
                Plain.append(Text, I + 1, Digits - I - 1);
                Exponent = true;
                I = Digits - 1;
            }
        }
    }
    if (Negative)
        Plain.insert(Plain.begin(), '-');
    double Read = 0;
    if (!TextToFloat(Plain, Read) || !std::isfinite(Read))
        return false;
    if (Read > 0 && !DisplayFormat.empty() && FormatFloat(DisplayFormat, Read) != Text &&
        FormatFloat(DisplayFormat, -Read) == Text)
        Read = -Read;
    Value = Read;
    return true;
}

bool RoundedIntegerText(double Number, std::string& Text)
{
    // From 2^53 on a double no longer holds every integer: 2^53 + 1 reads as 2^53, so such
    // digits may not be the typed ones.
    constexpr double Exact = 9007199254740992.0;
    const double Rounded = std::round(Number);
    if (!(std::fabs(Rounded) < Exact))
        return false;
    Text = IntToStr(static_cast<long long>(Rounded));
    return true;
}

} // namespace wwnumbertext
