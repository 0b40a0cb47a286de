#include "dataaware/base/wwnumbertext.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/formatsettings.h"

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
    for (std::size_t I = Start; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '(')
            Plain += '-';
        else if (IsAsciiDigit(C) || C == Decimal)
            Plain += C;
    }
    if (Negative)
        Plain.insert(Plain.begin(), '-');
    double Read = 0;
    if (!TextToFloat(Plain, Read))
        return false;
    if (Read > 0 && !DisplayFormat.empty() && FormatFloat(DisplayFormat, Read) != Text &&
        FormatFloat(DisplayFormat, -Read) == Text)
        Read = -Read;
    Value = Read;
    return true;
}

} // namespace wwnumbertext
