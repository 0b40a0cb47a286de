// platform/db/fieldkinds.cpp: the kinds of field, their conversions and texts, and the blob
// stream.
#include "platform/db/fieldkinds.h"

#include "platform/db/typemap.h"

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/format.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Formats the message with the offending text and the field's display name, then raises through
// DatabaseError. Being noreturn lets callers end a branch with it and skip a return value.
[[noreturn]] void ValueError(const char* Text, const std::string& Value, const TField* Field)
{
    DatabaseError(Format(Text, Value, Field->DisplayName()));
}

// The message carries the value and both bounds. Callers pass all four as text, so integer, float
// and money bounds share one message.
[[noreturn]] void RangeError(const std::string& Value, const TField* Field, const std::string& Low,
                             const std::string& High)
{
    DatabaseError(Format(DBConsts::SFieldRangeError, Value, Field->DisplayName(), Low, High));
}

// Renders float bounds and values for RangeError in the same text that FloatToStr gives elsewhere
// in the file.
std::string NumberText(double Value)
{
    return FloatToStr(Value);
}

// A field's number is written in decimal: the "$1F" and "0x1F" the integer conversion also reads
// are typos of a decimal number here, not another.
bool IsDecimalIntegerText(const std::string& Text)
{
    // A leading sign moves the start past it. An empty text, or a lone "+" or "-", leaves no digit
    // to check and is refused: "-" gives I = 1 = size, so false. "+12" passes, while "1F", "$1F"
    // and " 12" fail, so callers must trim first.
    std::size_t I = Text.empty() || (Text[0] != '+' && Text[0] != '-') ? 0 : 1;
    if (I >= Text.size())
        return false;
    for (; I < Text.size(); ++I)
        if (Text[I] < '0' || Text[I] > '9')
            return false;
    return true;
}

// A text whose digits are not all zero that reads as zero is too small for a double, as one
// that reads as infinity is too large.
bool HasNonZeroDigit(const std::string& Text)
{
    // Scanning stops at the exponent, so only mantissa digits count. "0e5" has none and is false,
    // "1e-400" has '1' and is true, and "0.000" is false.
    for (char C : Text) {
        if (C == 'E' || C == 'e')
            break;
        if (C >= '1' && C <= '9')
            return true;
    }
    return false;
}

// Whether the double the file keeps for the amount reads back as the amount. Up to 2^39 units
// (2^52.3 ten-thousandths) every amount does; past that the doubles are further apart than a
// ten-thousandth, and only some amounts have one that reads back as themselves.
bool DoubleKeeps(::Currency Amount)
{
    try {
        // Round-trips the amount through double and back; equality means nothing was lost.
        return ::Currency::FromDouble(Amount.ToDouble()) == Amount;
    } catch (const EVariantOverflowError&) {
        return false; // the largest amounts' doubles lie past the range
    }
}

// An amount read from its digits to four decimals. The file keeps money as a double, so an
// amount it would keep as another is refused rather than stored changed.
::Currency MoneyOfText(const std::string& Text, const TField* Field)
{
    ::Currency Amount;
    // A text that TryStrToCurr refuses but TryStrToFloat reads is a number beyond a four-decimal
    // 64-bit amount. It is reported as a range error with the bounds 9223372036854775807 / 10000
    // in both signs. Any other text is not a number at all.
    if (!TryStrToCurr(Text, Amount)) {
        double Number = 0;
        if (TryStrToFloat(Text, Number))
            RangeError(Trim(Text), Field, "-922337203685477.5808", "922337203685477.5807");
        ValueError(DBConsts::SInvalidFloatValue, Text, Field);
    }
    // Even a parsed amount is refused when its double would read back as a different amount, so
    // the stored value never silently changes digits.
    if (!DoubleKeeps(Amount))
        DatabaseError(Format(DBConsts::SFieldDigitsError, Trim(Text), Field->DisplayName()));
    return Amount;
}

} // namespace

// Strings -----------------------------------------------------------------------------------

TStringField::TStringField(TComponent* AOwner) : TStringField(AOwner, ftString) {}

// RegisterFieldClasses runs its body once however many fields are built. The size 20 set here
// equals the Default(20) published for Size below.
TStringField::TStringField(TComponent* AOwner, TFieldType Type) : TField(AOwner, Type)
{
    RegisterFieldClasses();
    TField::SetSize(20);
}

TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner, ftWideString) {}

// Zero is allowed, and ConvertValue treats a size of 0 as no limit. Negative sizes and sizes above
// MaxDeclaredLength raise.
void TStringField::CheckTypeSize(int Value)
{
    if (Value < 0 || Value > MaxDeclaredLength)
        DatabaseError(DBConsts::SInvalidFieldSize);
}

// A null field reads as an empty string. Fixed-char fields drop the trailing padding, so stored
// "ab   " reads as "ab".
std::string TStringField::AsString()
{
    Variant Data;
    if (!GetData(Data))
        return {};
    std::string Text = Data.AsString();
    if (FFixedChar)
        Text = TrimRight(Text);
    return Text;
}

// Only a positive size cuts. For example, with Size 3, "héllo" keeps "hél", which is three
// characters but four bytes.
Variant TStringField::ConvertValue(const Variant& Value)
{
    std::string Text = Value.AsString();
    // The size counts characters: a cut never splits one.
    if (Size() > 0)
        Text.resize(Utf8PrefixBytes(Text, static_cast<std::size_t>(Size())));
    return Variant(Text);
}

void TStringField::SetAsString(const std::string& Value)
{
    SetValue(Variant(Value));
}

// The text is trimmed before parsing, but the error message shows it untrimmed, so the user sees
// exactly what was stored.
int TStringField::AsInteger()
{
    std::string Text = AsString();
    int Result = 0;
    if (!TryStrToInt(Trim(Text), Result))
        ValueError(DBConsts::SInvalidIntegerValue, Text, this);
    return Result;
}

void TStringField::SetAsInteger(int Value)
{
    SetAsString(IntToStr(Value));
}

double TStringField::AsFloat()
{
    std::string Text = AsString();
    double Result = 0;
    if (!TryStrToFloat(Text, Result))
        ValueError(DBConsts::SInvalidFloatValue, Text, this);
    return Result;
}

void TStringField::SetAsFloat(double Value)
{
    SetAsString(FloatToStr(Value));
}

// Only the first character decides, so "Yes", "true" and "tomato" read as true, and "No" and
// "false" as false. An empty or null field reads as false. Anything else, such as "1", raises.
bool TStringField::AsBoolean()
{
    std::string Text = AsString();
    char Ch = Text.empty() ? '\0' : Text[0];
    if (Ch == 'T' || Ch == 't' || Ch == 'Y' || Ch == 'y')
        return true;
    if (Ch == 'F' || Ch == 'f' || Ch == 'N' || Ch == 'n' || Ch == '\0')
        return false;
    ValueError(DBConsts::SInvalidBoolValue, Text, this);
}

void TStringField::SetAsBoolean(bool Value)
{
    // Writes the one-letter forms that AsBoolean reads back.
    SetAsString(Value ? "T" : "F");
}

TDateTime TStringField::AsDateTime()
{
    // Parsing and formatting in this pair follow the current format settings, so a text written
    // under one locale may not read back under another.
    return StrToDateTime(AsString());
}

void TStringField::SetAsDateTime(TDateTime Value)
{
    SetAsString(DateTimeToStr(Value));
}

// Numbers -----------------------------------------------------------------------------------

TNumericField::TNumericField(TComponent* AOwner, TFieldType Type) : TField(AOwner, Type)
{
    RegisterFieldClasses();
    // Right justification here equals the Default(taRightJustify) published for Alignment.
    SetAlignment(taRightJustify);
}

void TNumericField::SetDisplayFormat(const std::string& Value)
{
    // The formats only take effect when GetText asks TextFormat for one.
    FDisplayFormat = Value;
    PropertyChanged(false);
}

void TNumericField::SetEditFormat(const std::string& Value)
{
    FEditFormat = Value;
    PropertyChanged(false);
}

std::string TNumericField::TextFormat(bool DisplayText) const
{
    // Display text always uses DisplayFormat. Edit text uses EditFormat and falls back to
    // DisplayFormat when EditFormat is empty. For example, with "#,##0" display and empty edit
    // formats, both texts use "#,##0".
    return DisplayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
}

bool TNumericField::IsValidChar(char Ch)
{
    // Digits and signs only. The float and BCD kinds add their separator and exponent characters
    // on top of this.
    return (Ch >= '0' && Ch <= '9') || Ch == '+' || Ch == '-';
}

TIntegerField::TIntegerField(TComponent* AOwner)
    : TIntegerField(AOwner, ftInteger, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max())
{
}

// FLow and FHigh are the kind's own bounds: the full int range for Integer and AutoInc,
// -32768..32767 for Smallint and 0..65535 for Word.
TIntegerField::TIntegerField(TComponent* AOwner, TFieldType Type, Int64 Low, Int64 High)
    : TNumericField(AOwner, Type), FLow(Low), FHigh(High)
{
}

TSmallintField::TSmallintField(TComponent* AOwner)
    : TIntegerField(AOwner, ftSmallint, -32768, 32767)
{
}

TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord, 0, 65535) {}

TAutoIncField::TAutoIncField(TComponent* AOwner)
    : TIntegerField(AOwner, ftAutoInc, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max())
{
}

void TIntegerField::CheckRange(Int64 Value)
{
    // When either MinValue or MaxValue is nonzero, the pair replaces the kind's bounds entirely.
    // With both zero the kind's bounds apply. For example, MinValue 5 and MaxValue 10 on a
    // Smallint check against 5..10 instead of -32768..32767.
    Int64 Low = FLow;
    Int64 High = FHigh;
    if (FMinValue != 0 || FMaxValue != 0) {
        Low = FMinValue;
        High = FMaxValue;
    }
    if (Value < Low || Value > High)
        RangeError(IntToStr(Value), this, IntToStr(Low), IntToStr(High));
}

Variant TIntegerField::ConvertValue(const Variant& Value)
{
    Int64 Number = 0;
    // Text is trimmed and must be plain decimal digits. It is read as Int64, so "3000000000" on an
    // Integer field parses and then fails CheckRange as a range error, not as a bad number. Other
    // variants convert through AsInt64.
    if (Value.VarType() == varString) {
        const std::string Text = Trim(Value.AsString());
        if (!IsDecimalIntegerText(Text) || !TryStrToInt64(Text, Number))
            ValueError(DBConsts::SInvalidIntegerValue, Value.AsString(), this);
    } else {
        Number = Value.AsInt64();
    }
    CheckRange(Number);
    // The narrowing to int comes only after CheckRange has accepted the number.
    return Variant(static_cast<int>(Number));
}

Variant TIntegerField::Value()
{
    Variant Data;
    if (!GetData(Data))
        return Variant::Null();
    // Data that HeldAsStored accepts is returned unchanged. Anything else is normalised to an int
    // variant.
    return HeldAsStored(Data) ? Data : Variant(Data.AsInteger());
}

int TIntegerField::AsInteger()
{
    Variant Data;
    // A field that yields no typed data reads as 0, so null and zero look alike here.
    return GetTypedData(Data) ? Data.AsInteger() : 0;
}

void TIntegerField::SetAsInteger(int Value)
{
    SetValue(Variant(Value));
}

std::string TIntegerField::AsString()
{
    Variant Data;
    if (!GetData(Data))
        return {};
    return HeldAsStored(Data) ? VarToStr(Data) : IntToStr(Data.AsInteger());
}

void TIntegerField::SetAsString(const std::string& Value)
{
    // Only an exactly empty text clears the field. A blank " " reaches ConvertValue, trims to "",
    // fails IsDecimalIntegerText and raises.
    if (Value.empty())
        Clear();
    else
        SetValue(Variant(Value));
}

double TIntegerField::AsFloat()
{
    return AsInteger();
}

void TIntegerField::SetAsFloat(double Value)
{
    // std::llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. SetAsInteger
    // then applies the range check.
    SetAsInteger(static_cast<int>(std::llround(Value)));
}

void TIntegerField::GetText(std::string& Text, bool DisplayText)
{
    Variant Data;
    // Null data or data that HeldAsStored accepts is shown through VarToStr without any format.
    if (!GetData(Data) || HeldAsStored(Data)) {
        Text = VarToStr(Data);
        return;
    }
    std::string Fmt = TextFormat(DisplayText);
    // Without a format the text is plain decimal. With one, the integer is passed to FormatFloat,
    // so patterns such as "#,##0" apply.
    Text = Fmt.empty() ? IntToStr(Data.AsInteger()) : FormatFloat(Fmt, Data.AsInteger());
}

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner, ftLargeint) {}

// This is the same parse as TIntegerField, but with no range check. Only Int64 itself limits it,
// so "9223372036854775808" fails TryStrToInt64 and is reported as an invalid integer.
Variant TLargeintField::ConvertValue(const Variant& Value)
{
    Int64 Number = 0;
    if (Value.VarType() == varString) {
        const std::string Text = Trim(Value.AsString());
        if (!IsDecimalIntegerText(Text) || !TryStrToInt64(Text, Number))
            ValueError(DBConsts::SInvalidIntegerValue, Value.AsString(), this);
    } else {
        Number = Value.AsInt64();
    }
    return Variant(static_cast<long long>(Number));
}

Int64 TLargeintField::AsLargeInt()
{
    Variant Data;
    return GetTypedData(Data) ? Data.AsInt64() : 0;
}

void TLargeintField::SetAsLargeInt(Int64 Value)
{
    SetValue(Variant(static_cast<long long>(Value)));
}

Variant TLargeintField::Value()
{
    Variant Data;
    if (!GetData(Data))
        return Variant::Null();
    return HeldAsStored(Data) ? Data : Variant(static_cast<long long>(Data.AsInt64()));
}

std::string TLargeintField::AsString()
{
    Variant Data;
    if (!GetData(Data))
        return {};
    return HeldAsStored(Data) ? VarToStr(Data) : IntToStr(static_cast<long long>(Data.AsInt64()));
}

void TLargeintField::SetAsString(const std::string& Value)
{
    if (Value.empty())
        Clear();
    else
        SetValue(Variant(Value));
}

int TLargeintField::AsInteger()
{
    // The 64-bit value is narrowed with static_cast, so values outside the int range do not read
    // back unchanged.
    return static_cast<int>(AsLargeInt());
}

void TLargeintField::SetAsInteger(int Value)
{
    SetAsLargeInt(Value);
}

double TLargeintField::AsFloat()
{
    // Past 2^53 not every integer has a double, so, for example, 2^53 + 1 reads as 2^53.
    return static_cast<double>(AsLargeInt());
}

void TLargeintField::SetAsFloat(double Value)
{
    SetAsLargeInt(std::llround(Value));
}

void TLargeintField::GetText(std::string& Text, bool DisplayText)
{
    Variant Data;
    if (!GetData(Data) || HeldAsStored(Data)) {
        Text = VarToStr(Data);
        return;
    }
    std::string Fmt = TextFormat(DisplayText);
    // The plain path prints the exact Int64. A format sends the value through double, so large
    // values may show different low digits.
    Text = Fmt.empty() ? IntToStr(static_cast<long long>(Data.AsInt64()))
                       : FormatFloat(Fmt, static_cast<double>(Data.AsInt64()));
}

TFloatField::TFloatField(TComponent* AOwner) : TFloatField(AOwner, ftFloat) {}

TFloatField::TFloatField(TComponent* AOwner, TFieldType Type) : TNumericField(AOwner, Type) {}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner, ftCurrency)
{
    // A Currency field is a float field with the flag set. The published Stored rule writes
    // Currency only when it differs from this default for the kind.
    SetCurrency(true);
}

void TFloatField::SetCurrency(bool Value)
{
    FCurrency = Value;
    PropertyChanged(false);
}

void TFloatField::SetPrecision(int Value)
{
    // Precision is clamped to 2..15, so setting 20 gives 15 and setting 0 gives 2.
    FPrecision = std::clamp(Value, 2, 15);
    PropertyChanged(false);
}

Variant TFloatField::ConvertValue(const Variant& Value)
{
    double Number = 0;
    // Money text on ftCurrency fields is read to four decimals through MoneyOfText and refused
    // when its double would not read back. Only then is it converted to a double.
    if (Value.VarType() == varString && DataType() == ftCurrency) {
        Number = MoneyOfText(Value.AsString(), this).ToDouble();
    } else if (Value.VarType() == varString) {
        const std::string Text = Value.AsString();
        // A text that parses to 0 yet has a nonzero mantissa digit underflowed. For example,
        // "1e-400" is refused rather than stored as 0.
        if (!TryStrToFloat(Text, Number) || (Number == 0 && HasNonZeroDigit(Text)))
            ValueError(DBConsts::SInvalidFloatValue, Text, this);
    } else {
        Number = Value.AsDouble();
    }
    // As with integers, the bounds apply only when either one is nonzero. For example, MinValue 0
    // and MaxValue 100 refuse 150 with a range error that shows both bounds through FloatToStr.
    if ((FMinValue != 0 || FMaxValue != 0) && (Number < FMinValue || Number > FMaxValue))
        RangeError(NumberText(Number), this, NumberText(FMinValue), NumberText(FMaxValue));
    return Variant(Number);
}

Variant TFloatField::Value()
{
    Variant Data;
    if (!GetData(Data))
        return Variant::Null();
    return HeldAsStored(Data) ? Data : Variant(Data.AsDouble());
}

double TFloatField::AsFloat()
{
    Variant Data;
    // A null field reads as 0.0.
    return GetTypedData(Data) ? Data.AsDouble() : 0.0;
}

void TFloatField::SetAsFloat(double Value)
{
    SetValue(Variant(Value));
}

int TFloatField::AsInteger()
{
    // Halves round away from zero, so 2.5 reads as 3.
    return static_cast<int>(std::llround(AsFloat()));
}

void TFloatField::SetAsInteger(int Value)
{
    SetAsFloat(Value);
}

std::string TFloatField::AsString()
{
    Variant Data;
    if (!GetData(Data))
        return {};
    // AsString ignores both formats and Precision and always uses FloatToStr.
    return HeldAsStored(Data) ? VarToStr(Data) : FloatToStr(Data.AsDouble());
}

void TFloatField::SetAsString(const std::string& Value)
{
    if (Value.empty())
        Clear();
    else
        SetValue(Variant(Value));
}

void TFloatField::GetText(std::string& Text, bool DisplayText)
{
    Variant Data;
    if (!GetData(Data) || HeldAsStored(Data)) {
        Text = VarToStr(Data);
        return;
    }
    double Number = Data.AsDouble();
    std::string Fmt = TextFormat(DisplayText);
    // An explicit format takes priority over the Currency flag and Precision.
    if (!Fmt.empty()) {
        Text = FormatFloat(Fmt, Number);
        return;
    }
    // Currency fields show the currency form in display text and a plain fixed form in edit text,
    // both with CurrencyDecimals decimals. Other fields use the general form with Precision
    // significant digits.
    if (FCurrency)
        Text = DisplayText
                   ? FloatToStrF(Number, ffCurrency, FPrecision, FormatSettings.CurrencyDecimals)
                   : FloatToStrF(Number, ffFixed, FPrecision, FormatSettings.CurrencyDecimals);
    else
        Text = FloatToStrF(Number, ffGeneral, FPrecision, 0);
}

bool TFloatField::IsValidChar(char Ch)
{
    // This adds the locale's decimal separator and the exponent letter in either case.
    return TNumericField::IsValidChar(Ch) || Ch == FormatSettings.DecimalSeparator || Ch == 'E' ||
           Ch == 'e';
}

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner, ftBCD)
{
    // The default size is 4. CheckTypeSize bounds Size by MaxBCDScale rather than by a length.
    TField::SetSize(4);
}

void TBCDField::CheckTypeSize(int Value)
{
    if (Value < 0 || Value > MaxBCDScale)
        DatabaseError(DBConsts::SInvalidFieldSize);
}

// Strings go through MoneyOfText, with the same four-decimal and round-trip checks as Currency
// text. Other variants go through AsCurrency. No MinValue/MaxValue check is made for this kind.
Variant TBCDField::ConvertValue(const Variant& Value)
{
    ::Currency Amount;
    if (Value.VarType() == varString) {
        Amount = MoneyOfText(Value.AsString(), this);
    } else {
        Amount = Value.AsCurrency();
    }
    return Variant(Amount);
}

Variant TBCDField::Value()
{
    Variant Data;
    if (!GetData(Data))
        return Variant::Null();
    return HeldAsStored(Data) ? Data : Variant(Data.AsCurrency());
}

::Currency TBCDField::AsCurrency()
{
    Variant Data;
    // A null field reads as a zero amount.
    return GetTypedData(Data) ? Data.AsCurrency() : ::Currency();
}

void TBCDField::SetAsCurrency(::Currency Value)
{
    SetValue(Variant(Value));
}

double TBCDField::AsFloat()
{
    return AsCurrency().ToDouble();
}

void TBCDField::SetAsFloat(double Value)
{
    // Currency::FromDouble can throw EVariantOverflowError for doubles outside the amount range,
    // as DoubleKeeps relies on.
    SetAsCurrency(::Currency::FromDouble(Value));
}

int TBCDField::AsInteger()
{
    return static_cast<int>(std::llround(AsFloat()));
}

void TBCDField::SetAsInteger(int Value)
{
    // The int is widened to Int64 before scaling by 10000, so even 2147483647 * 10000 (about
    // 2.1e13) fits. For example, 7 becomes 70000 scaled units, which is 7.0000.
    SetAsCurrency(::Currency::FromScaled(static_cast<Int64>(Value) * 10000));
}

std::string TBCDField::AsString()
{
    Variant Data;
    if (!GetData(Data))
        return {};
    // Passing through double can change the last digits of very large amounts in this text.
    return HeldAsStored(Data) ? VarToStr(Data) : FloatToStr(Data.AsCurrency().ToDouble());
}

void TBCDField::SetAsString(const std::string& Value)
{
    if (Value.empty())
        Clear();
    else
        SetValue(Variant(Value));
}

void TBCDField::GetText(std::string& Text, bool DisplayText)
{
    Variant Data;
    if (!GetData(Data) || HeldAsStored(Data)) {
        Text = VarToStr(Data);
        return;
    }
    double Number = Data.AsCurrency().ToDouble();
    std::string Fmt = TextFormat(DisplayText);
    if (!Fmt.empty())
        Text = FormatFloat(Fmt, Number);
    else if (FCurrency)
        Text = FloatToStrF(Number, DisplayText ? ffCurrency : ffFixed, 18,
                           FormatSettings.CurrencyDecimals);
    else
        Text = FloatToStrF(Number, ffGeneral, 15, 0);
}

bool TBCDField::IsValidChar(char Ch)
{
    // Unlike floats, no exponent letter is accepted.
    return TNumericField::IsValidChar(Ch) || Ch == FormatSettings.DecimalSeparator;
}

// Booleans ----------------------------------------------------------------------------------

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner, ftBoolean)
{
    RegisterFieldClasses();
}

void TBooleanField::SetDisplayValues(const std::string& Value)
{
    // The text must have a ';'. It splits at the first one: "Yes;No" gives "Yes" and "No", while
    // "Yes;" gives an empty false text and ";" gives two empty texts.
    std::size_t Semi = Value.find(';');
    if (Semi == std::string::npos || Value.empty())
        DatabaseError(Format(DBConsts::SInvalidBoolValue, Value, DisplayName()));
    FDisplayValues = Value;
    FTrueText = Value.substr(0, Semi);
    FFalseText = Value.substr(Semi + 1);
    PropertyChanged(true);
}

int TBooleanField::DefaultDisplayWidth() const
{
    // The width is the longer of the two texts, so "Yes;No" gives 3.
    return static_cast<int>(std::max(FTrueText.size(), FFalseText.size()));
}

Variant TBooleanField::ConvertValue(const Variant& Value)
{
    // Non-string variants convert directly through AsBoolean, ignoring the display texts.
    if (Value.VarType() != varString)
        return Variant(Value.AsBoolean());
    std::string Text = Trim(Value.AsString());
    // A match is a non-empty, case-insensitive prefix of the whole text. With "True;False", "t",
    // "TR" and "true" are true and "fa" is false, while "Truer" matches neither because it is
    // longer than "True".
    auto Starts = [&](const std::string& Whole) {
        return !Text.empty() && Text.size() <= Whole.size() &&
               AnsiSameText(Whole.substr(0, Text.size()), Text);
    };
    // The true text is tried first, so a prefix shared by both texts, such as "Y" with
    // "Yes;Yellow", reads as true.
    if (Starts(FTrueText))
        return Variant(true);
    if (Starts(FFalseText))
        return Variant(false);
    ValueError(DBConsts::SInvalidBoolValue, Value.AsString(), this);
}

Variant TBooleanField::Value()
{
    Variant Data;
    if (!GetData(Data))
        return Variant::Null();
    return HeldAsStored(Data) ? Data : Variant(Data.AsBoolean());
}

bool TBooleanField::AsBoolean()
{
    Variant Data;
    // A null field reads as false.
    return GetTypedData(Data) && Data.AsBoolean();
}

void TBooleanField::SetAsBoolean(bool Value)
{
    SetValue(Variant(Value));
}

int TBooleanField::AsInteger()
{
    return AsBoolean() ? 1 : 0;
}

void TBooleanField::SetAsInteger(int Value)
{
    SetAsBoolean(Value != 0);
}

std::string TBooleanField::AsString()
{
    Variant Data;
    if (!GetData(Data))
        return {};
    if (HeldAsStored(Data))
        return VarToStr(Data);
    // The text is the configured true or false text, so AsString and ConvertValue round-trip
    // through DisplayValues.
    return Data.AsBoolean() ? FTrueText : FFalseText;
}

void TBooleanField::SetAsString(const std::string& Value)
{
    // Unlike the numeric kinds, a blank text of only spaces also clears the field.
    if (Trim(Value).empty())
        Clear();
    else
        SetValue(Variant(Value));
}

// Dates and times ---------------------------------------------------------------------------

TDateTimeField::TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}

TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType Type) : TField(AOwner, Type)
{
    RegisterFieldClasses();
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}

void TDateTimeField::SetDisplayFormat(const std::string& Value)
{
    FDisplayFormat = Value;
    PropertyChanged(false);
}

Variant TDateTimeField::ConvertValue(const Variant& Value)
{
    TDateTime When = 0;
    if (Value.VarType() == varString) {
        std::string Text = Value.AsString();
        // The parser follows the kind: a date-only or time-only text for Date and Time fields, and
        // a full date-time text otherwise.
        bool Ok = DataType() == ftDate   ? TryStrToDate(Text, When)
                  : DataType() == ftTime ? TryStrToTime(Text, When)
                                         : TryStrToDateTime(Text, When);
        if (!Ok)
            DatabaseError(Format(DBConsts::SFieldValueError, DisplayName()) + ": '" + Text + "'");
    } else {
        When = Value.AsDateTime();
    }
    // A Date keeps whole days and a Time keeps only the day fraction. For example, 45000.75 stores
    // as 45000 for a Date and 0.75 for a Time. For -1.25 as a Time, trunc gives -1, -1.25 - (-1)
    // is -0.25, and fabs makes it 0.25.
    if (DataType() == ftDate)
        When = std::trunc(When);
    else if (DataType() == ftTime)
        When = std::fabs(When - std::trunc(When));
    return Variant::FromDateTime(When);
}

Variant TDateTimeField::Value()
{
    Variant Data;
    if (!GetData(Data))
        return Variant::Null();
    return HeldAsStored(Data) ? Data : Variant::FromDateTime(Data.AsDateTime());
}

TDateTime TDateTimeField::AsDateTime()
{
    Variant Data;
    // A null field reads as 0.0.
    return GetTypedData(Data) ? Data.AsDateTime() : 0.0;
}

void TDateTimeField::SetAsDateTime(TDateTime Value)
{
    SetValue(Variant::FromDateTime(Value));
}

double TDateTimeField::AsFloat()
{
    return AsDateTime();
}

void TDateTimeField::SetAsFloat(double Value)
{
    SetAsDateTime(Value);
}

std::string TDateTimeField::AsString()
{
    std::string Text;
    // The edit text is used, so DisplayFormat never affects AsString.
    GetText(Text, false);
    return Text;
}

void TDateTimeField::SetAsString(const std::string& Value)
{
    if (Trim(Value).empty())
        Clear();
    else
        SetValue(Variant(Value));
}

void TDateTimeField::GetText(std::string& Text, bool DisplayText)
{
    Variant Data;
    if (!GetData(Data) || HeldAsStored(Data)) {
        Text = VarToStr(Data);
        return;
    }
    std::string Fmt;
    // DisplayFormat applies only to display text. Otherwise Date and Time fields use the short
    // date and long time formats, and DateTime fields leave Fmt empty for FormatDateTime to
    // handle.
    if (DisplayText && !FDisplayFormat.empty())
        Fmt = FDisplayFormat;
    else if (DataType() == ftDate)
        Fmt = FormatSettings.ShortDateFormat;
    else if (DataType() == ftTime)
        Fmt = FormatSettings.LongTimeFormat;
    Text = FormatDateTime(Fmt, Data.AsDateTime());
}

bool TDateTimeField::IsValidChar(char Ch)
{
    // Any byte from space upward passes, including the high bytes of UTF-8 characters. Only
    // control characters are refused.
    return static_cast<unsigned char>(Ch) >= ' ';
}

// Bytes -------------------------------------------------------------------------------------

TBinaryField::TBinaryField(TComponent* AOwner, TFieldType Type) : TField(AOwner, Type)
{
    RegisterFieldClasses();
    // The size 16 equals the Default(16) published for Size below.
    TField::SetSize(16);
}

TBytesField::TBytesField(TComponent* AOwner) : TBinaryField(AOwner, ftBytes) {}

TVarBytesField::TVarBytesField(TComponent* AOwner) : TBinaryField(AOwner, ftVarBytes) {}

void TBinaryField::CheckTypeSize(int Value)
{
    // Unlike strings, a size of 0 is refused.
    if (Value < 1 || Value > MaxDeclaredLength)
        DatabaseError(DBConsts::SInvalidFieldSize);
}

std::string TBinaryField::AsString()
{
    Variant Data;
    return GetData(Data) ? Data.AsString() : std::string();
}

void TBinaryField::SetAsString(const std::string& Value)
{
    std::string Bytes = Value;
    // The cut counts bytes, not characters. Fixed Bytes fields are then zero-padded to exactly
    // Size, while VarBytes keep the shorter length. For example, with Size 4, "ab" stores as
    // "ab\0\0" for Bytes and "ab" for VarBytes.
    if (static_cast<int>(Bytes.size()) > Size())
        Bytes.resize(static_cast<std::size_t>(Size()));
    if (DataType() == ftBytes)
        Bytes.resize(static_cast<std::size_t>(Size()), '\0');
    // SetData is used directly rather than SetValue.
    SetData(Variant(Bytes));
}

void TBinaryField::GetText(std::string& Text, bool DisplayText)
{
    (void)DisplayText;
    // The bytes themselves are never shown, only the kind's name in parentheses, or nothing when
    // the field is null.
    Text = IsNull() ? std::string()
                    : "(" + std::string(DataType() == ftBytes ? "Bytes" : "VarBytes") + ")";
}

// Blobs -------------------------------------------------------------------------------------

TBlobField::TBlobField(TComponent* AOwner) : TBlobField(AOwner, ftBlob) {}

TBlobField::TBlobField(TComponent* AOwner, TFieldType Type) : TField(AOwner, Type)
{
    RegisterFieldClasses();
}

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner, ftMemo) {}

TGraphicField::TGraphicField(TComponent* AOwner) : TBlobField(AOwner, ftGraphic) {}

void TBlobField::CheckTypeSize(int Value)
{
    // Any non-negative size is accepted.
    if (Value < 0)
        DatabaseError(DBConsts::SInvalidFieldSize);
}

void TBlobField::SetBlobType(TBlobType Value)
{
    // A type that IsBlobType refuses is ignored without error.
    if (IsBlobType(Value))
        SetDataTypeValue(Value);
}

int TBlobField::BlobSize()
{
    // The whole content is fetched just to count its bytes.
    return static_cast<int>(AsString().size());
}

std::string TBlobField::AsString()
{
    Variant Data;
    return GetData(Data) ? Data.AsString() : std::string();
}

void TBlobField::SetAsString(const std::string& Value)
{
    // An empty text stores null, not an empty value. FModified is set even when the content is
    // unchanged.
    SetData(Value.empty() ? Variant::Null() : Variant(Value));
    FModified = true;
}

void TBlobField::LoadFromStream(TStream* Stream)
{
    std::string Bytes;
    char Chunk[4096];
    for (;;) {
        // Reading starts at the stream's current position and stops at the first read that returns
        // 0 or less. The whole content is gathered in memory before one SetAsString.
        int64_t Got = Stream->Read(Chunk, sizeof Chunk);
        if (Got <= 0)
            break;
        Bytes.append(Chunk, static_cast<std::size_t>(Got));
    }
    SetAsString(Bytes);
}

void TBlobField::SaveToStream(TStream* Stream)
{
    std::string Bytes = AsString();
    // A null or empty blob writes nothing.
    if (!Bytes.empty())
        Stream->WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

void TBlobField::Assign(const TPersistent* Source)
{
    // The lines are saved to a memory stream, rewound and loaded as bytes. Without the rewind,
    // LoadFromStream would start at the end and store an empty blob.
    if (const auto* Lines = dynamic_cast<const TStrings*>(Source)) {
        TMemoryStream Bytes;
        Lines->SaveToStream(&Bytes);
        Bytes.SetPosition(0);
        LoadFromStream(&Bytes);
        return;
    }
    TField::Assign(Source);
}

void TBlobField::AssignTo(TPersistent* Dest) const
{
    // This mirrors Assign: the content goes out as bytes and is rewound before the lines read it.
    // The const_cast is needed because SaveToStream is non-const, though it only reads the
    // content.
    if (auto* Lines = dynamic_cast<TStrings*>(Dest)) {
        TMemoryStream Bytes;
        const_cast<TBlobField*>(this)->SaveToStream(&Bytes);
        Bytes.SetPosition(0);
        Lines->LoadFromStream(&Bytes);
        return;
    }
    TField::AssignTo(Dest);
}

void TBlobField::LoadFromFile(const std::string& FileName)
{
    // The file is opened read-only, and reading starts at its beginning.
    TFileStream Stream(FileName, fmOpenRead);
    LoadFromStream(&Stream);
}

// Rewritten whole: a crash or a kill mid-save leaves the old file, never a cut one.
void TBlobField::SaveToFile(const std::string& FileName)
{
    TAtomicFileStream Stream(FileName);
    SaveToStream(&Stream);
    // Commit runs only after the whole content is written, so an exception from SaveToStream skips
    // it.
    Stream.Commit();
}

void TBlobField::GetText(std::string& Text, bool DisplayText)
{
    (void)DisplayText;
    // The text from BlobText is lowercased only when the field is null.
    Text = BlobText();
    if (IsNull())
        for (char& Ch : Text)
            Ch = static_cast<char>(std::tolower(static_cast<unsigned char>(Ch)));
}

void TMemoField::GetText(std::string& Text, bool DisplayText)
{
    // Memo edit text is the content itself, while display text stays the generic blob text.
    if (DisplayText)
        TBlobField::GetText(Text, DisplayText);
    else
        Text = AsString();
}

TBlobStream::TBlobStream(TBlobField* Field, TBlobStreamMode Mode) : FField(Field), FMode(Mode)
{
    // Read modes snapshot the content. Write mode starts from an empty buffer and stores it at
    // once, so opening for writing clears the field to null before any write.
    if (Mode != bmWrite)
        FData = Field->AsString();
    else
        Store();
}

void TBlobStream::Store()
{
    FField->SetAsString(FData);
}

int64_t TBlobStream::Read(void* Buffer, int64_t Count)
{
    // When the position is at or past the end, Available is zero or negative and Got clamps to 0,
    // so reads there return 0 without failing.
    int64_t Available = static_cast<int64_t>(FData.size()) - FPosition;
    int64_t Got = std::max<int64_t>(0, std::min(Count, Available));
    if (Got > 0)
        std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(Got));
    FPosition += Got;
    return Got;
}

int64_t TBlobStream::Write(const void* Buffer, int64_t Count)
{
    if (FMode == bmRead)
        throw EStreamError("Cannot write to a blob opened for reading");
    if (Count <= 0)
        return 0;
    // Writing past the end first grows the buffer with zero bytes. For example, with "ab" and
    // position 5, writing "x" gives "ab\0\0\0x".
    std::size_t End = static_cast<std::size_t>(FPosition + Count);
    if (End > FData.size())
        FData.resize(End);
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
    FPosition += Count;
    // Every write copies the whole buffer back into the field, so the field is current after each
    // call, at a cost that grows with the content.
    Store();
    return Count;
}

int64_t TBlobStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    switch (Origin) {
    case soBeginning:
        // Seeking past the end is allowed, and a later write fills the gap with zero bytes.
        FPosition = Offset;
        break;
    case soCurrent:
        FPosition += Offset;
        break;
    case soEnd:
        FPosition = static_cast<int64_t>(FData.size()) + Offset;
        break;
    }
    // Negative results clamp to 0, so Seek(-10, soBeginning) lands on 0.
    FPosition = std::max<int64_t>(0, FPosition);
    return FPosition;
}

void TBlobStream::SetSize(int64_t NewSize)
{
    if (FMode == bmRead)
        throw EStreamError("Cannot write to a blob opened for reading");
    // A shrink cuts the content and a growth zero-fills it. A negative size empties it.
    FData.resize(static_cast<std::size_t>(std::max<int64_t>(0, NewSize)));
    // The position is pulled back to the new end when it lay past it. The field is then stored.
    FPosition = std::min<int64_t>(FPosition, static_cast<int64_t>(FData.size()));
    Store();
}

// Registration ------------------------------------------------------------------------------

TFieldFactory FieldFactoryOf(TFieldType Type)
{
    // FixedChar shares the string field, TypedBinary the blob field and FmtMemo the memo field.
    // Any other type returns nullptr, which callers must check before calling.
    switch (Type) {
    case ftString:
    case ftFixedChar:
        return [](TComponent* O) -> TField* { return new TStringField(O); };
    case ftWideString:
        return [](TComponent* O) -> TField* { return new TWideStringField(O); };
    case ftSmallint:
        return [](TComponent* O) -> TField* { return new TSmallintField(O); };
    case ftInteger:
        return [](TComponent* O) -> TField* { return new TIntegerField(O); };
    case ftWord:
        return [](TComponent* O) -> TField* { return new TWordField(O); };
    case ftAutoInc:
        return [](TComponent* O) -> TField* { return new TAutoIncField(O); };
    case ftLargeint:
        return [](TComponent* O) -> TField* { return new TLargeintField(O); };
    case ftBoolean:
        return [](TComponent* O) -> TField* { return new TBooleanField(O); };
    case ftFloat:
        return [](TComponent* O) -> TField* { return new TFloatField(O); };
    case ftCurrency:
        return [](TComponent* O) -> TField* { return new TCurrencyField(O); };
    case ftBCD:
        return [](TComponent* O) -> TField* { return new TBCDField(O); };
    case ftDate:
        return [](TComponent* O) -> TField* { return new TDateField(O); };
    case ftTime:
        return [](TComponent* O) -> TField* { return new TTimeField(O); };
    case ftDateTime:
        return [](TComponent* O) -> TField* { return new TDateTimeField(O); };
    case ftBytes:
        return [](TComponent* O) -> TField* { return new TBytesField(O); };
    case ftVarBytes:
        return [](TComponent* O) -> TField* { return new TVarBytesField(O); };
    case ftBlob:
    case ftTypedBinary:
        return [](TComponent* O) -> TField* { return new TBlobField(O); };
    case ftMemo:
    case ftFmtMemo:
        return [](TComponent* O) -> TField* { return new TMemoField(O); };
    case ftGraphic:
        return [](TComponent* O) -> TField* { return new TGraphicField(O); };
    default:
        return nullptr;
    }
}

void RegisterFieldClasses()
{
    // The initialiser of a function-local static runs once, even when constructors race. Every
    // field constructor calls this, so all properties and classes are registered before the first
    // field exists.
    static const bool Done = [] {
        // The Default values given here match what the constructors set, such as Size 20, right
        // alignment and 16 bytes.
        TPublished<TStringField>()
            .Property("FixedChar", &TStringField::FixedChar, &TStringField::SetFixedChar)
            .Default(false)
            .Property("Size", &TStringField::Size, &TStringField::SetSize)
            .Default(20);
        TPublished<TNumericField>()
            .Property("Alignment", &TNumericField::Alignment, &TNumericField::SetAlignment)
            .Default(taRightJustify)
            .Property("DisplayFormat", &TNumericField::DisplayFormat,
                      &TNumericField::SetDisplayFormat)
            .Property("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat);
        TPublished<TIntegerField>()
            .Property("MaxValue", &TIntegerField::MaxValue, &TIntegerField::SetMaxValue)
            .Default(0)
            .Property("MinValue", &TIntegerField::MinValue, &TIntegerField::SetMinValue)
            .Default(0);
        // Currency is written only when it differs from what the kind implies: true for ftCurrency
        // fields and false for plain floats.
        TPublished<TFloatField>()
            .Property("Currency", &TFloatField::Currency, &TFloatField::SetCurrency)
            .Stored(
                [](const TFloatField& F) { return F.Currency() != (F.DataType() == ftCurrency); })
            .Property("MaxValue", &TFloatField::MaxValue, &TFloatField::SetMaxValue)
            .Default(0)
            .Property("MinValue", &TFloatField::MinValue, &TFloatField::SetMinValue)
            .Default(0)
            .Property("Precision", &TFloatField::Precision, &TFloatField::SetPrecision)
            .Default(15);
        TPublished<TBCDField>()
            .Property("Currency", &TBCDField::Currency, &TBCDField::SetCurrency)
            .Default(false)
            .Property("Precision", &TBCDField::Precision, &TBCDField::SetPrecision)
            .Default(0)
            .Property("Size", &TBCDField::Size, &TBCDField::SetSize)
            .Default(4);
        TPublished<TBooleanField>().Property("DisplayValues", &TBooleanField::DisplayValues,
                                             &TBooleanField::SetDisplayValues);
        TPublished<TDateTimeField>().Property("DisplayFormat", &TDateTimeField::DisplayFormat,
                                              &TDateTimeField::SetDisplayFormat);
        TPublished<TBinaryField>()
            .Property("Size", &TBinaryField::Size, &TBinaryField::SetSize)
            .Default(16);
        TPublished<TBlobField>()
            .Property("BlobType", &TBlobField::BlobType, &TBlobField::SetBlobType, "TFieldType")
            .Property("Size", &TBlobField::Size, &TBlobField::SetSize)
            .Default(0);
        // This registers each class by type, including the TField base and every kind
        // FieldFactoryOf can create.
        RegisterClass<TField>();
        RegisterClass<TStringField>();
        RegisterClass<TWideStringField>();
        RegisterClass<TSmallintField>();
        RegisterClass<TIntegerField>();
        RegisterClass<TWordField>();
        RegisterClass<TAutoIncField>();
        RegisterClass<TLargeintField>();
        RegisterClass<TFloatField>();
        RegisterClass<TCurrencyField>();
        RegisterClass<TBCDField>();
        RegisterClass<TBooleanField>();
        RegisterClass<TDateTimeField>();
        RegisterClass<TDateField>();
        RegisterClass<TTimeField>();
        RegisterClass<TBytesField>();
        RegisterClass<TVarBytesField>();
        RegisterClass<TBlobField>();
        RegisterClass<TMemoField>();
        RegisterClass<TGraphicField>();
        return true;
    }();
    (void)Done;
}
