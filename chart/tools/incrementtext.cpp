/*
 * Turns an axis increment into the text its editor shows, and reads such text back. Numbers use
 * the given format. Date-time increments use a step name when UseStepNames is set and the value
 * matches a step; otherwise they show whole days followed by a time of day. ParseDateTimeIncrement
 * accepts that days-and-time text, a plain number, or a time alone.
 */
#include "chart/tools/incrementtext.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"

#include <cmath>

// Indexed by the step that LocateDateTimeStep returns, so the names are in the order of the steps.
const char* const DateTimeStepNames[DateTimeStepCount] = {
    "One Millisecond", "One Second", "Five Seconds", "Ten Seconds", "Fifteen Seconds",
    "Thirty Seconds",  "One Minute", "Five Minutes", "Ten Minutes", "Fifteen Minutes",
    "Thirty Minutes",  "One Hour",   "Two Hours",    "Six Hours",   "Twelve Hours",
    "One Day",         "Two Days",   "Three Days",   "One Week",    "Half Month",
    "One Month",       "Two Months", "Three Months", "Four Months", "Six Months",
    "One Year"};

std::string DateTimeIncrementText(double Increment)
{
    // A zero or negative increment is shown as the one-second step.
    if (Increment <= 0)
        return TimeToStr(DateTimeStep[dtOneSecond]);
    if (Increment < 1)
        return TimeToStr(Increment);
    const double Days = std::trunc(Increment);
    std::string Text = FormatFloat("0", Days);
    // 2.5 shows as "2" followed by the time for 0.5, while 3.0 shows as "3" alone.
    const double Fraction = Increment - Days;
    if (Fraction > 0)
        Text += " " + TimeToStr(Fraction);
    return Text;
}

std::string IncrementText(bool IsDateTime, bool UseStepNames, const std::string& Format,
                          double Increment)
{
    if (!IsDateTime)
        return FormatFloat(Format, Increment);
    if (UseStepNames) {
        const int Step = LocateDateTimeStep(Increment);
        if (Step != dtNone)
            return DateTimeStepNames[Step];
    }
    return DateTimeIncrementText(Increment);
}

double ParseDateTimeIncrement(const std::string& Text)
{
    double Value = 0;
    TDateTime Time = 0;
    const size_t Blank = Text.find(' ');
    // The text before the first blank is the number of days, and the time after the blank is added
    // to it.
    if (Blank != std::string::npos) {
        const std::string Days = Text.substr(0, Blank);
        if (TryStrToFloat(Days, Value))
            return Value + StrToTime(Text.substr(Blank + 1, 255));
        // A time of day with its "AM" or "PM", as the edit shows one below a day.
        if (TryStrToTime(Text, Time))
            return Time;
        return StrToFloat(Days);
    }
    // Without a blank, the text is tried as a number, then as a time, and last of all through
    // StrToFloat as it stands.
    if (TryStrToFloat(Text, Value))
        return Value;
    if (TryStrToTime(Text, Time))
        return Time;
    return StrToFloat(Text);
}
