// dataaware/dialogs/wwfiltervalues.h: one criterion value made ready for a Filter text or an
// SQL condition: numbers and Booleans converted for the field's type (a text that does not
// convert never reaches the text), dates written by QueryFormatDateMode, texts quoted, range
// maximums padded, values cut to a field's size.
#pragma once

#include "dataaware/dialogs/wwfilterinfo.h"
#include "platform/rtl/types.h"

#include <functional>
#include <string>

// The dialog's OnEncodeValue and OnEncodeDateTime.
using TwwOnEncodeValueEvent =
    std::function<void(TFieldType AFieldType, const std::string& AFieldName, std::string& Value)>;
using TwwOnEncodeDateTimeEvent =
    std::function<void(TDateTime ADateTime, TFieldType AFieldType, const std::string& AFieldName,
                       std::string& FormattedDateStr)>;

// How both texts are written; the dialog fills it from its properties.
struct TwwCriteriaTextSettings {
    TwwValueWords Words;
    bool UseLikeOperator = false;
    std::string LikeWildcardChar = "%";
    bool LikeSupportsUpperKeyword = false;
    bool UseBracketsAroundFields = true;
    std::string UpperString; // empty: "Upper"
    unsigned PadChar = 'z';  // a character code
    TwwQueryFormatDateMode DateMode = qfdMonthDayYear;
    TwwOnEncodeValueEvent OnEncodeValue;
    TwwOnEncodeDateTimeEvent OnEncodeDateTime;
};

namespace wwfiltervalues {

// Field type families as the texts treat them.
bool IsIntegerType(TFieldType Type);     // smallint, integer, word, auto-increment, largeint
bool IsFloatType(TFieldType Type);       // float, currency, BCD
bool IsNumberLikeType(TFieldType Type);  // the two above and Boolean: written without quotes
bool IsDateLikeType(TFieldType Type);    // date, time, date-time
bool IsStringRangeType(TFieldType Type); // string, fixed-char, wide string
bool IsLargeTextType(TFieldType Type);   // blobs and memos, the large-object types
// Numbers, Booleans, dates, times and auto-increment are compared as they are: no Upper.
bool TakesUpper(TFieldType Type);

// A value written for a type; Ok false with the type's warning when it does not convert.
struct TLiteral {
    bool Ok = true;
    std::string Text;
    std::string Warning;
};
// "True", "T" or "Yes" (any case) is true, "False", "F" or "No" false; false for other texts.
bool ReadBooleanText(const std::string& Text, bool& Value);
// A number or Boolean as the texts write it ("12", "-3.5", "True"/"False" in a Filter text,
// "TRUE"/"FALSE" in SQL).
TLiteral NumberLiteral(TFieldType Type, const std::string& Value, bool ForSQL);
// The date, time or date-time of Value by Mode; an empty text gives an empty result.
// OnEncodeDateTime may replace it. With NextDay (a date-time maximum without a time) the day
// after is written, at midnight.
TLiteral FormatQueryDate(const std::string& Value, TFieldType Type, TwwQueryFormatDateMode Mode,
                         const std::string& FieldName, const TwwOnEncodeDateTimeEvent& OnEncode,
                         bool NextDay = false);
// Whether a date-time maximum names a whole day: no time in it.
bool IsWholeDayMaximum(const std::string& Value);

// A range criterion's bounds made ready for either text: string maximums padded, dates
// formatted (a date-time maximum without a time as "<" the next day), numbers converted;
// OnEncodeValue sees both with EncodeName. Applies is false for types that take no range.
struct TRangeBounds {
    bool Ok = true;
    std::string Warning;
    bool Applies = true;
    bool Quoted = true;
    std::string Min;
    std::string Max;
    std::string MaxOperator = " <= ";
};
TRangeBounds PrepareRangeBounds(TFieldType Type, int Size, const std::string& Min,
                                const std::string& Max, const std::string& FieldName,
                                const std::string& EncodeName,
                                const TwwCriteriaTextSettings& Settings, bool ForSQL);
// A bound as the range writes it: quoted when the bounds are texts.
std::string RangeLiteral(const TRangeBounds& Bounds, const std::string& Text);

// Text in single quotes, inner single quotes doubled.
std::string SingleQuoted(const std::string& Text);
// A name in double quotes, inner double quotes doubled.
std::string DoubleQuoted(const std::string& Text);
// Value padded with the pad character up to Size characters; a value at or over the size
// gets one pad character, so it still sorts after every value it begins.
std::string PadToSize(const std::string& Value, int Size, unsigned PadChar);
// The highest character the engine's text collation (bytes of UTF-8) knows, U+10FFFF: every
// text sorts at or before it.
std::string HighestKeyCharacter();
// A range end compared with the keys themselves (an index range, the record test): padded as
// PadToSize, but the default pad "z" (or 0) pads with HighestKeyCharacter, so keys beyond ASCII
// ("Müller" under "M") fall inside the range.
std::string PadKeyToSize(const std::string& Value, int Size, unsigned PadChar);
// Value cut to Size characters (whole UTF-8 characters); unchanged for Size <= 0.
std::string CutToSize(const std::string& Value, int Size);

} // namespace wwfiltervalues
