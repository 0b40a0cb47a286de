// dataaware/edit/wwdtformat.h: the date-time picker's display format without a window: the
// format expanded from the locale, its tokens, the parts of the text it writes (offset, length
// and token of each) and the parts shown. Everything here is plain arithmetic on a format, a
// value and the locale, so it is tested and fuzzed alone.
#pragma once

#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"

#include <string>

namespace wwdtformat {

// Which letters count as parts: a date-time picker takes both, a date picker the date letters,
// a time picker the time letters.
struct TwwDTPartFilter {
    bool Dates = true;
    bool Times = true;
};

// The format with "c", "dddddd", "ddddd", "tt" and "t" replaced by the locale's formats.
std::string ExpandDisplayFormat(const std::string& Format,
                                const TFormatSettings& Settings = FormatSettings);

// The token at the 1-based Position of an expanded format; Position is left on its last
// character. Letter runs come back in lower case ("mm" right after an hour as "nn"); an am/pm
// marker keeps its letters as written ("A/P", "AM/PM", "AMPM"); a lone A is empty.
std::string ReadFormatToken(const std::string& Format, int& Position,
                            const TFormatSettings& Settings = FormatSettings);

// What a token is, by its first letter (an am/pm marker starts with a or A).
enum TwwDTTokenKind {
    tkNone,
    tkDay,
    tkWeekday,
    tkMonth,
    tkMonthName,
    tkYear,
    tkHour,
    tkMinute,
    tkSecond,
    tkAmPm
};
TwwDTTokenKind TokenKind(const std::string& Token);
bool IsDateToken(const std::string& Token);
bool IsTimeToken(const std::string& Token);
// Day, month, year, hour, minute and second runs that are typed as digits.
bool IsNumericToken(const std::string& Token);

struct TwwDTPartInfo {
    bool Found = false;
    int Offset = 0; // 0-based, in the text the format writes
    int Length = 0;
    std::string Token;
};

// The requested part (1-based) of the expanded format for Value; not Found when there is no
// such part.
TwwDTPartInfo GetPartInfo(const std::string& Expanded, int PartNo, TDateTime Value,
                          TwwDTPartFilter Filter, const TFormatSettings& Settings = FormatSettings);
int CountParts(const std::string& Expanded, TwwDTPartFilter Filter,
               const TFormatSettings& Settings = FormatSettings);
// The parts whose start lies inside a text TextLength long: a default format without time
// writes the date alone. Other formats show all their parts.
int CountShownParts(const std::string& Expanded, TwwDTPartFilter Filter, TDateTime Value,
                    bool DefaultFormat, int TextLength,
                    const TFormatSettings& Settings = FormatSettings);
bool AllPartsShown(const std::string& Expanded, TwwDTPartFilter Filter, TDateTime Value,
                   bool DefaultFormat, int TextLength,
                   const TFormatSettings& Settings = FormatSettings);

// Whether a date token, or an am/pm marker, appears in the expanded format.
bool FormatHasDatePart(const std::string& Expanded,
                       const TFormatSettings& Settings = FormatSettings);
bool FormatHasAMarker(const std::string& Expanded,
                      const TFormatSettings& Settings = FormatSettings);
// Whether a day token comes before the month (or year) token, for typed days and months.
int TokenPosition(const std::string& Expanded, TwwDTTokenKind Kind,
                  const TFormatSettings& Settings = FormatSettings);
// Whether a resolved (unexpanded) format writes a time: any of h, n, s, t, c in any case.
bool FormatNamesTime(const std::string& Format);

// A two-digit year by the epoch: 49 -> 2049 and 50 -> 1950 with 1950.
int ExpandTwoDigitYear(int Year, int Epoch);

} // namespace wwdtformat
