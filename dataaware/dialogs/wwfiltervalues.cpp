/*
 * Converts one criterion value into the literal that a Filter text or an SQL condition needs. The
 * type-family tests choose the path: NumberLiteral converts Booleans and numbers, and
 * FormatQueryDate writes dates from their decoded parts. PrepareRangeBounds combines these with
 * padding for a range's two ends and calls the OnEncode events on the way. The padding and cutting
 * helpers count UTF-8 characters, not bytes, so every size is a field size in characters.
 */
#include "dataaware/dialogs/wwfiltervalues.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <charconv>
#include <cmath>

namespace wwfiltervalues {

bool IsIntegerType(TFieldType Type)
{
    return Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftAutoInc ||
           Type == ftLargeint;
}

bool IsFloatType(TFieldType Type)
{
    return Type == ftFloat || Type == ftCurrency || Type == ftBCD;
}

bool IsNumberLikeType(TFieldType Type)
{
    return IsIntegerType(Type) || IsFloatType(Type) || Type == ftBoolean;
}

bool IsDateLikeType(TFieldType Type)
{
    return Type == ftDate || Type == ftTime || Type == ftDateTime;
}

bool IsStringRangeType(TFieldType Type)
{
    return Type == ftString || Type == ftFixedChar || Type == ftWideString;
}

bool IsLargeTextType(TFieldType Type)
{
    return IsBlobType(Type) || Type == ftMemo || Type == ftFmtMemo || Type == ftOraBlob ||
           Type == ftOraClob;
}

bool TakesUpper(TFieldType Type)
{
    return !IsNumberLikeType(Type) && !IsDateLikeType(Type);
}

namespace {

// std::to_chars writes the shortest text that reads back as the same double, always with '.',
// whatever the locale. For example, -3.5 gives "-3.5".
std::string FloatText(double Value)
{
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

TLiteral Refused(const std::string& Warning)
{
    TLiteral Result;
    Result.Ok = false;
    Result.Warning = Warning;
    return Result;
}

// Gives the length of a UTF-8 sequence from its lead byte. A continuation byte or an invalid byte
// counts as one, so counting always moves forward.
std::size_t CharacterLength(unsigned char Lead)
{
    return Lead < 0x80         ? 1
           : (Lead >> 5) == 6  ? 2
           : (Lead >> 4) == 14 ? 3
           : (Lead >> 3) == 30 ? 4
                               : 1;
}

std::size_t CharacterCount(const std::string& Text)
{
    std::size_t Count = 0;
    for (std::size_t I = 0; I < Text.size();
         I += CharacterLength(static_cast<unsigned char>(Text[I])))
        ++Count;
    return Count;
}

// Encodes Code as UTF-8 in one, two or three bytes. For example, 'z' is a single byte and 0xE9
// gives 0xC3 0xA9.
std::string CharacterText(unsigned Code)
{
    std::string Result;
    if (Code < 0x80) {
        Result += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Result += static_cast<char>(0xC0 | (Code >> 6));
        Result += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Result += static_cast<char>(0xE0 | ((Code >> 12) & 0x0F));
        Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Result += static_cast<char>(0x80 | (Code & 0x3F));
    }
    return Result;
}

} // namespace

bool ReadBooleanText(const std::string& Text, bool& Value)
{
    // Matching ignores case and works on the trimmed text, so " yes " reads as true.
    const std::string Trimmed = Trim(Text);
    if (SameText(Trimmed, "True") || SameText(Trimmed, "T") || SameText(Trimmed, "Yes")) {
        Value = true;
        return true;
    }
    if (SameText(Trimmed, "False") || SameText(Trimmed, "F") || SameText(Trimmed, "No")) {
        Value = false;
        return true;
    }
    return false;
}

TLiteral NumberLiteral(TFieldType Type, const std::string& Value, bool ForSQL)
{
    const std::string Text = Trim(Value);
    TLiteral Result;
    if (Type == ftBoolean) {
        bool Flag = false;
        if (!ReadBooleanText(Text, Flag))
            return Refused("'" + Value + "' is not a valid boolean value");
        Result.Text = Flag ? (ForSQL ? "TRUE" : "True") : (ForSQL ? "FALSE" : "False");
        return Result;
    }
    if (IsIntegerType(Type)) {
        Int64 Number = 0;
        if (!TryStrToInt64(Text, Number))
            return Refused("'" + Value + "' is not a valid integer value");
        // The literal is written from the parsed number, not copied from the typed text.
        Result.Text = std::to_string(Number);
        return Result;
    }
    double Number = 0;
    // An infinite or NaN result is refused along with text that does not parse.
    if (!TryStrToFloat(Text, Number) || !std::isfinite(Number))
        return Refused("'" + Value + "' is not a valid floating point value");
    Result.Text = FloatText(Number);
    return Result;
}

bool IsWholeDayMaximum(const std::string& Value)
{
    // Only the locale's time separator is looked for. A maximum that lacks it is treated as a date
    // alone.
    return Value.find(FormatSettings.TimeSeparator) == std::string::npos;
}

TLiteral FormatQueryDate(const std::string& Value, TFieldType Type, TwwQueryFormatDateMode Mode,
                         const std::string& FieldName, const TwwOnEncodeDateTimeEvent& OnEncode,
                         bool NextDay)
{
    TLiteral Result;
    // A blank value is accepted with empty text, so either end of a range may stay open.
    if (Trim(Value).empty())
        return Result;
    TDateTime Moment = 0;
    if (Type == ftTime) {
        if (!TryStrToTime(Value, Moment))
            return Refused("'" + Value + "' is not a valid time");
    } else if (!TryStrToDateTime(Value, Moment)) {
        return Refused("'" + Value + "' is not a valid date");
    }
    // Drops the time and adds one day, giving midnight of the following day. Compared with " < ",
    // a maximum that names a day then covers that whole day.
    if (NextDay)
        Moment = std::floor(Moment) + 1;
    Word Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
    DecodeDate(Moment, Year, Month, Day);
    DecodeTime(Moment, Hour, Minute, Second, MSec);
    // Parts are written without zero padding and with "/" and ":" whatever the locale, so hour 9,
    // minute 5, second 0 gives "9:5:0".
    const std::string Y = std::to_string(Year), M = std::to_string(Month), D = std::to_string(Day);
    const std::string Time =
        std::to_string(Hour) + ":" + std::to_string(Minute) + ":" + std::to_string(Second);
    if (Type == ftTime) {
        Result.Text = Time;
    } else {
        Result.Text = Mode == qfdDayMonthYear   ? D + "/" + M + "/" + Y
                      : Mode == qfdYearMonthDay ? Y + "/" + M + "/" + D
                                                : M + "/" + D + "/" + Y;
        if (Type == ftDateTime)
            Result.Text += " " + Time;
    }
    // The event sees the moment that was actually written, which is the next day when NextDay is
    // set, and may replace the text.
    if (OnEncode)
        OnEncode(Moment, Type, FieldName, Result.Text);
    return Result;
}

TRangeBounds PrepareRangeBounds(TFieldType Type, int Size, const std::string& Min,
                                const std::string& Max, const std::string& FieldName,
                                const std::string& EncodeName,
                                const TwwCriteriaTextSettings& Settings, bool ForSQL)
{
    TRangeBounds Bounds;
    Bounds.Min = Min;
    Bounds.Max = Max;
    // Marks Bounds refused and returns a copy of it as it stands at that point.
    auto Refuse = [&Bounds](const std::string& Warning) {
        Bounds.Ok = false;
        Bounds.Warning = Warning;
        return Bounds;
    };
    if (IsStringRangeType(Type)) {
        // Only the maximum is padded, so it sorts after every longer value that begins with it. An
        // empty maximum stays open.
        if (!Max.empty())
            Bounds.Max = PadToSize(Max, Size, Settings.PadChar);
    } else if (IsDateLikeType(Type)) {
        // Only a date-time maximum with no time in it gets the next-day treatment. Date and time
        // fields keep " <= ".
        const bool WholeDay = Type == ftDateTime && !Max.empty() && IsWholeDayMaximum(Max);
        const TLiteral MinDate =
            FormatQueryDate(Min, Type, Settings.DateMode, FieldName, Settings.OnEncodeDateTime);
        const TLiteral MaxDate = FormatQueryDate(Max, Type, Settings.DateMode, FieldName,
                                                 Settings.OnEncodeDateTime, WholeDay);
        // The first end that fails, minimum before maximum, supplies the warning.
        for (const TLiteral* Date : {&MinDate, &MaxDate})
            if (!Date->Ok)
                return Refuse(Date->Warning);
        Bounds.Min = MinDate.Text;
        Bounds.Max = MaxDate.Text;
        if (WholeDay)
            Bounds.MaxOperator = " < ";
    } else if (IsNumberLikeType(Type)) {
        Bounds.Quoted = false;
    } else {
        // Types outside these families take no range. This return comes before OnEncodeValue, so
        // the event is never called for them.
        Bounds.Applies = false;
        return Bounds;
    }
    // The event runs after padding and date formatting but before number conversion. For numbers
    // it therefore sees the typed text and may rewrite it, and the rewritten text must still
    // convert.
    if (Settings.OnEncodeValue) {
        Settings.OnEncodeValue(Type, EncodeName, Bounds.Min);
        Settings.OnEncodeValue(Type, EncodeName, Bounds.Max);
    }
    if (!Bounds.Quoted)
        for (std::string* Bound : {&Bounds.Min, &Bounds.Max}) {
            // An empty end stays open instead of being refused as a number.
            if (Bound->empty())
                continue;
            const TLiteral Number = NumberLiteral(Type, *Bound, ForSQL);
            if (!Number.Ok)
                return Refuse(Number.Warning);
            *Bound = Number.Text;
        }
    return Bounds;
}

std::string RangeLiteral(const TRangeBounds& Bounds, const std::string& Text)
{
    return Bounds.Quoted ? SingleQuoted(Text) : Text;
}

std::string SingleQuoted(const std::string& Text)
{
    std::string Result = "'";
    // Each quote is doubled, so it's becomes 'it''s'.
    for (char C : Text) {
        Result += C;
        if (C == '\'')
            Result += '\'';
    }
    return Result + "'";
}

std::string DoubleQuoted(const std::string& Text)
{
    std::string Result = "\"";
    for (char C : Text) {
        Result += C;
        if (C == '"')
            Result += '"';
    }
    return Result + "\"";
}

std::string PadToSize(const std::string& Value, int Size, unsigned PadChar)
{
    // A zero PadChar means 'z'. With Size 5, "ab" becomes "abzzz" and "abcdef" becomes "abcdefz".
    const std::string Pad = CharacterText(PadChar == 0 ? 'z' : PadChar);
    std::size_t Count = CharacterCount(Value);
    std::string Result = Value;
    if (Size <= 0 || Count >= static_cast<std::size_t>(Size))
        return Result + Pad;
    for (; Count < static_cast<std::size_t>(Size); ++Count)
        Result += Pad;
    return Result;
}

std::string HighestKeyCharacter()
{
    return "\xF4\x8F\xBF\xBF";
}

std::string PadKeyToSize(const std::string& Value, int Size, unsigned PadChar)
{
    // Any pad other than the default pads exactly as PadToSize does.
    if (PadChar != 0 && PadChar != 'z')
        return PadToSize(Value, Size, PadChar);
    const std::string Pad = HighestKeyCharacter();
    std::size_t Count = CharacterCount(Value);
    // At least one highest character is always appended. With Size 4, "ab" gets two of them, one
    // for each missing character.
    std::string Result = Value + Pad;
    for (++Count; Count < static_cast<std::size_t>(Size); ++Count)
        Result += Pad;
    return Result;
}

std::string CutToSize(const std::string& Value, int Size)
{
    if (Size <= 0)
        return Value;
    std::size_t I = 0;
    // Advances by whole characters, and the result is clamped below when a sequence runs past the
    // end. With Size 2, "été" keeps "ét", which is three bytes.
    for (int Count = 0; I < Value.size() && Count < Size; ++Count)
        I += CharacterLength(static_cast<unsigned char>(Value[I]));
    return Value.substr(0, I < Value.size() ? I : Value.size());
}

} // namespace wwfiltervalues
