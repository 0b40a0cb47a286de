/*
 * Converts number-format strings between the stored separators ("," and ".") and the locale's,
 * character by character in a single pass, with the direction chosen by the argument order.
 */
#include "chart/core/teenumberformat.h"

namespace {

std::string SwapSeparators(const std::string& Format, char Thousands, char NewThousands,
                           char Decimal, char NewDecimal)
{
    std::string Result = Format;
    for (char& C : Result) {
        // Each character is visited once and a replaced one is not looked at again, so exchanging
        // "," and "." works. If Thousands equals Decimal, only the first branch ever matches.
        if (C == Thousands)
            C = NewThousands;
        else if (C == Decimal)
            C = NewDecimal;
    }
    return Result;
}

} // namespace

std::string LocalizeNumberFormat(const std::string& Format, const TFormatSettings& Settings)
{
    return SwapSeparators(Format, ',', Settings.ThousandSeparator, '.', Settings.DecimalSeparator);
}

std::string DelocalizeNumberFormat(const std::string& Format, const TFormatSettings& Settings)
{
    return SwapSeparators(Format, Settings.ThousandSeparator, ',', Settings.DecimalSeparator, '.');
}

std::string IntegerToText(int Value)
{
    return std::to_string(Value);
}
