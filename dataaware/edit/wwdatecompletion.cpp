// dataaware/edit/wwdatecompletion.cpp: the space-bar completion of dates and times.
#include "dataaware/edit/wwdatecompletion.h"

#include "dataaware/base/wwdatetext.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace wwdatetext;

int Count(const std::string& S, char C)
{
    return static_cast<int>(std::count(S.begin(), S.end(), C));
}

bool EndsWith(const std::string& S, char C)
{
    return !S.empty() && S.back() == C;
}

std::string TwoDigits(int Value)
{
    char Buffer[16];
    // "%02d" pads to two digits (7 gives "07"); larger values keep every digit.
    std::snprintf(Buffer, sizeof Buffer, "%02d", Value);
    return Buffer;
}

bool FormatHas(const TFormatSettings& Settings, const char* Part)
{
    // The format is lowercased, so "DD" and "dd" both match; "dd" also matches inside "ddd".
    return LowerCase(Settings.ShortDateFormat).find(Part) != std::string::npos;
}

std::string UpperAscii(std::string S)
{
    // Only ASCII letters are changed; other bytes are left as they are.
    for (char& C : S)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    return S;
}

// The text already holds its AM/PM marker (or, without one in the locale, its seconds).
bool HasMarker(const std::string& Text, const TFormatSettings& Settings)
{
    if (Settings.TimeAMString.empty())
        return Count(Text, Settings.TimeSeparator) >= 2 && !EndsWith(Text, Settings.TimeSeparator);
    const std::string Upper = UpperAscii(Text);
    // Only the first letters of the markers are compared, and any such letter anywhere in the text
    // counts as a marker.
    const char Am = UpperAscii(Settings.TimeAMString.substr(0, 1))[0];
    const std::string Pm = UpperAscii(Settings.TimePMString.substr(0, 1));
    return Upper.find(Am) != std::string::npos ||
           (!Pm.empty() && Upper.find(Pm[0]) != std::string::npos);
}

// What follows the minutes in TimeFormat: the time separator before seconds, a blank before an
// AM/PM marker, else nothing.
std::string AfterMinutes(const std::string& TimeFormat, const TFormatSettings& Settings)
{
    // An empty TimeFormat falls back on LongTimeFormat. Seconds win over an AM/PM marker.
    const std::string Upper = UpperAscii(TimeFormat.empty() ? Settings.LongTimeFormat : TimeFormat);
    if (Upper.find('S') != std::string::npos)
        return std::string(1, Settings.TimeSeparator);
    if (!Settings.TimeAMString.empty() &&
        (Upper.find("AM") != std::string::npos || Upper.find("A/P") != std::string::npos))
        return " ";
    return {};
}

bool EndsInDigit(const std::string& S)
{
    return !S.empty() && S.back() >= '0' && S.back() <= '9';
}

} // namespace

std::string CompleteDateText(const std::string& Input, bool WholeSelected,
                             TwwDateCompletionKind Kind, TDateTime Now,
                             const TFormatSettings& Settings, const std::string& TimeFormat)
{
    // A fully selected field is completed from empty, replacing its text.
    std::string Text = WholeSelected ? std::string() : Input;
    const char DateSep = Settings.DateSeparator;
    const char TimeSep = Settings.TimeSeparator;
    const int DateSeps = Count(Text, DateSep);
    // The date is done once it has two separators with something after the second.
    const bool DateDone = DateSeps >= 2 && !EndsWith(Text, DateSep);
    const int Caret = static_cast<int>(Text.size());

    int Part;
    if (Kind == dckTime) {
        Part = TimePartAtCaret(Caret, Text);
    } else if (Text.empty()) {
        const TwwDateOrder Order = DateOrderOf(Settings.ShortDateFormat);
        // An empty date starts with the first part of the locale's order: day, year, or month by
        // default.
        Part = Order == doDMY ? dpDay : Order == doYMD ? dpYear : dpMonth;
    } else if (!DateDone && !EndsWith(Text, DateSep)) {
        // An unfinished date part is closed with a separator first, e.g. "12" becomes "12/" when
        // the separator is '/'.
        return Text + DateSep;
    } else {
        Part = DateTimePartAtCaret(Caret, Text, false);
    }
    const bool IsDatePart = Part == dpDay || Part == dpMonth || Part == dpYear;
    // A date part after a finished date, or in a time-only field, moves on to the hour.
    if (IsDatePart && (DateDone || Kind == dckTime))
        Part = dpHour;

    Word Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
    DecodeDate(Now, Year, Month, Day);
    DecodeTime(Now, Hour, Min, Sec, MSec);

    if (Part == dpDay || Part == dpMonth || Part == dpYear) {
        if (Part == dpDay)
            Text += FormatHas(Settings, "dd") ? TwoDigits(Day) : std::to_string(Day);
        else if (Part == dpMonth)
            Text += FormatHas(Settings, "mm") ? TwoDigits(Month) : std::to_string(Month);
        else
            Text += FormatHas(Settings, "yyyy") ? std::to_string(Year) : TwoDigits(Year % 100);
        // Example: day first with "dd" in the format, an empty text and day 5 give "05/". The
        // separator is added until two are present.
        if (!Text.empty() && !EndsWith(Text, DateSep) && Count(Text, DateSep) < 2)
            Text += DateSep;
        return Text;
    }

    // Time parts: only for fields that hold a time, and until the marker is there.
    if (Kind == dckDate || HasMarker(Text, Settings))
        return Text;
    const int TimeSeps = Count(Text, TimeSep);
    // Seconds that are already typed after two separators leave only the marker.
    if (Part == dpSecond && TimeSeps >= 2 && !EndsWith(Text, TimeSep))
        Part = dpAmPm;
    // Digits typed into the hour or the minutes: the blank completes that part and moves on to
    // the next, putting down what stands before it (the blank itself before a marker).
    const bool TimeTyped =
        EndsInDigit(Text) && (Kind == dckTime || Text.find(' ') != std::string::npos);
    const std::string Next = AfterMinutes(TimeFormat, Settings);
    // A blank after the minutes, where a marker follows them, moves on to the marker.
    if (Part == dpMinute && EndsWith(Text, ' ') && Next == " ")
        Part = dpAmPm;
    switch (Part) {
    case dpHour:
        if (TimeTyped)
            return Text + TimeSep;
        if (Kind == dckDateTime && !EndsWith(Text, ' '))
            return Text + ' ';
        // With an AM string, the hour is 12-hour: 0 gives 12 and 13 gives 1.
        if (!Settings.TimeAMString.empty())
            Text += std::to_string(Hour % 12 == 0 ? 12 : Hour % 12);
        else
            Text += std::to_string(Hour);
        Text += TimeSep;
        break;
    case dpMinute:
        if (TimeTyped)
            return Text + Next;
        if (!EndsWith(Text, TimeSep))
            return Text + TimeSep;
        // Example: minute 5 with seconds in the format gives "05" followed by the time separator.
        Text += TwoDigits(Min) + Next;
        break;
    case dpSecond:
        Text += TwoDigits(Sec);
        break;
    case dpAmPm:
        if (!EndsWith(Text, ' '))
            Text += ' ';
        // The marker is written as the literal "AM" or "PM" from the current hour, not taken from
        // the locale's strings.
        Text += Hour < 12 ? "AM" : "PM";
        break;
    default:
        break;
    }
    return Text;
}
