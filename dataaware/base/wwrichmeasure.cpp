#include "dataaware/base/wwrichmeasure.h"

#include "dataaware/base/wwstr.h"
#include "platform/rtl/convert.h"

#include <cmath>

namespace {

// The thousandths of Value, truncated toward zero; a hair added so that 1.25 stays 1250.
long long Thousandths(double Value)
{
    const double Scaled = Value * 1000.0;
    return static_cast<long long>(Scaled < 0 ? Scaled - 1e-7 : Scaled + 1e-7);
}

} // namespace

std::string RichTrimMeasurement(const std::string& Text)
{
    std::string Result = Text;
    wwstr::TrimTrailingChars(Result, wwstr::TCharSet(" 'CMcm"));
    wwstr::TrimLeadingChars(Result, wwstr::TCharSet(" "));
    return Result;
}

int RichParseMeasurement(const std::string& Text, TwwMeasurementUnits Units)
{
    double Value = StrToFloat(RichTrimMeasurement(Text)) * 1440.0;
    if (Units == muCentimeters)
        Value /= RichCentimetresPerInch;
    return static_cast<int>(std::trunc(Value));
}

double RichTwipsToUnits(int Twips, TwwMeasurementUnits Units)
{
    double Value = Twips / 1440.0;
    if (Units == muCentimeters)
        Value *= RichCentimetresPerInch;
    return std::round(Value * 100.0) / 100.0;
}

std::string RichFormatMeasurement(double Value, TwwMeasurementUnits Units)
{
    return FloatToStr(Value) + (Units == muCentimeters ? " cm" : "''");
}

std::string RichFormatMeasurementRounded(int Step, double Value, TwwMeasurementUnits Units)
{
    if (Step <= 0)
        Step = Units == muCentimeters ? 20 : 8;
    const double Half = 1.0 / (1.5 * Step);
    const double Nearest = Value < 0 ? Value - Half : Value + Half;
    const long long Whole = Thousandths(Nearest);
    const long long Cut = Whole - Whole % (1000 / Step);
    return RichFormatMeasurement(static_cast<double>(Cut) / 1000.0, Units);
}

namespace wwrichmeasure {

int ParseMeasurement(const std::string& Text, TwwMeasurementUnits Units)
{
    return RichTrimMeasurement(Text).empty() ? 0 : RichParseMeasurement(Text, Units);
}

double TwipsToUnits(int Twips, TwwMeasurementUnits Units)
{
    return RichTwipsToUnits(Twips, Units);
}

std::string FormatMeasurement(double Value, TwwMeasurementUnits Units)
{
    return RichFormatMeasurement(Value, Units);
}

std::string FormatMeasurementRounded(int Step, double Value, TwwMeasurementUnits Units)
{
    return RichFormatMeasurementRounded(Step, Value, Units);
}

} // namespace wwrichmeasure
