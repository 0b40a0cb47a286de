/*
 * Converts lengths between twips and inch or centimetre readings. Parsing strips unit suffixes and
 * scales by 1440 twips per inch. The reverse conversion rounds to two decimals. Ruler formatting
 * snaps a value down to a mark and then appends the unit suffix.
 */
#include "dataaware/base/wwrichmeasure.h"

#include "platform/rtl/convert.h"

#include <cmath>

namespace wwrichmeasure {

namespace {

constexpr double TwipsPerInch = 1440.0;

bool IsSuffixByte(char C)
{
    // Bytes are stripped one at a time from the end, so any trailing mix of these, such as "1.5
    // cm" or "3''", leaves just the number.
    return C == ' ' || C == '\'' || C == 'c' || C == 'm' || C == 'C' || C == 'M' || C == '\t';
}

} // namespace

int ParseMeasurement(const std::string& Text, TwwMeasurementUnits Units)
{
    std::string Number = Text;
    while (!Number.empty() && IsSuffixByte(Number.back()))
        Number.pop_back();
    // Text made only of blanks, after stripping, gives 0 rather than a conversion error.
    if (Number.find_first_not_of(" \t") == std::string::npos)
        return 0;
    double Twips = StrToFloat(Number) * TwipsPerInch;
    if (Units == muCentimeters)
        Twips /= RichCentimetresPerInch;
    // Truncates toward zero: "1.5''" gives 1.5 * 1440 = 2160 twips.
    return static_cast<int>(std::trunc(Twips));
}

double TwipsToUnits(int Twips, TwwMeasurementUnits Units)
{
    double Value = Twips / TwipsPerInch;
    if (Units == muCentimeters)
        Value *= RichCentimetresPerInch;
    return std::round(Value * 100.0) / 100.0;
}

std::string FormatMeasurement(double Value, TwwMeasurementUnits Units)
{
    return FloatToStr(Value) + (Units == muCentimeters ? " cm" : "''");
}

std::string FormatMeasurementRounded(int Step, double Value, TwwMeasurementUnits Units)
{
    if (Step <= 0)
        Step = Units == muCentimeters ? 20 : 8;
    // Example with Step 8 and Value 1.3: Half is 1/12, so Near is 1.3833 and Thousandths is 1383.
    // Mark is 125, so Down is 1383 - 8 = 1375, shown as 1.375. A Step above 1000 makes Mark 0, and
    // the value is kept to thousandths.
    const double Half = 1.0 / (1.5 * Step);
    const double Near = Value < 0 ? Value - Half : Value + Half;
    const auto Thousandths = static_cast<long long>(std::trunc(Near * 1000.0));
    const long long Mark = 1000 / Step;
    const long long Down = Mark > 0 ? Thousandths - Thousandths % Mark : Thousandths;
    return FormatMeasurement(static_cast<double>(Down) / 1000.0, Units);
}

} // namespace wwrichmeasure
