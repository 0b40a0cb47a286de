/*
 * Reads a date, time or date-and-time text for a field of that type, and raises an engine error
 * naming the kind when the text does not read. An ISO form is tried first; otherwise the text is
 * read with fixed "/", ":" and "." separators over the caller's settings, and whether it holds a
 * "/" decides which kinds may read it.
 */
#include "platform/db/datetext.h"

#include "platform/db/dberrors.h"
#include "platform/db/fieldvalues.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <cctype>

namespace {

// The settings a filter's date text is read with: "/" between the date's parts and ":" between
// the time's, whatever the locale writes; a four-digit first part puts the year first.
TFormatSettings DateTextSettings(const std::string& Text, const TFormatSettings& Settings)
{
    TFormatSettings Result = Settings;
    Result.DateSeparator = '/';
    Result.TimeSeparator = ':';
    Result.DecimalSeparator = '.';
    std::size_t Digits = 0;
    while (Digits < Text.size() && std::isdigit(static_cast<unsigned char>(Text[Digits])))
        ++Digits;
    // Four digits straight before the first "/" read as a year first; any other text keeps the
    // caller's ShortDateFormat.
    if (Digits == 4 && Digits < Text.size() && Text[Digits] == '/')
        Result.ShortDateFormat = "yyyy/M/d";
    return Result;
}

const char* TypeWord(TFieldType Type)
{
    switch (Type) {
    case ftTime:
        return "time";
    case ftDateTime:
        return "date and time";
    default:
        return "date";
    }
}

} // namespace

bool TryDateTextToDateTime(const std::string& Text, TFieldType Type, TDateTime& Value,
                           const TFormatSettings& Settings)
{
    Value = 0;
    // Any other field type reads nothing and leaves Value 0.
    if (Type != ftDate && Type != ftTime && Type != ftDateTime)
        return false;
    std::string Trimmed = Trim(Text);
    if (Trimmed.empty())
        return false;
    TDateTime Result;
    if (ISOTextToDateTime(Trimmed, Type, Result)) {
        Value = Result;
        return true;
    }
    const TFormatSettings Local = DateTextSettings(Trimmed, Settings);
    // A date or date-and-time needs a "/" and a time must have none, so "10:30" never reads as a
    // date and no date text reads as a time.
    bool HasDate = Trimmed.find('/') != std::string::npos;
    bool Read = false;
    switch (Type) {
    case ftDate:
        Read = HasDate && TryStrToDate(Trimmed, Result, Local);
        break;
    case ftTime:
        Read = !HasDate && TryStrToTime(Trimmed, Result, Local);
        break;
    default:
        Read = HasDate && TryStrToDateTime(Trimmed, Result, Local);
        break;
    }
    if (Read)
        Value = Result;
    return Read;
}

TDateTime DateTextToDateTime(const std::string& Text, TFieldType Type,
                             const TFormatSettings& Settings)
{
    TDateTime Value;
    if (!TryDateTextToDateTime(Text, Type, Value, Settings))
        throw EDBEngineError(DBIERR_INVALIDPARAM,
                             "'" + Text + "' is not a valid " + TypeWord(Type));
    return Value;
}
