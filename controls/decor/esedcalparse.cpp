// controls/decor/esedcalparse.cpp: the date edit's free-form date reading and its formatting.
#include "controls/decor/esedcal.h"

#include "controls/decor/esutil.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <climits>
#include <cstddef>
#include <vector>

namespace esedcal {

namespace {

// Library texts of the date entry messages.
enum : int {
    // These are ids for EsLibraryStrings().GetString, which supplies the message text.
    txInvalidDay = 32,
    txInvalidMonth = 33,
    txInvalidMonthName = 34,
    txInvalidYear = 35,
    txDayRequired = 36,
    txMonthRequired = 37,
    txYearRequired = 38,
    txInvalidDate = 39,
};

bool IsTokenChar(char C)
{
    // The text is upper-cased before this test, so lowercase letters never appear here. Every
    // other character, separators and spaces included, splits tokens.
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z');
}

std::vector<std::string> Tokens(const std::string& Upper)
{
    // "12/ MAR-2024" gives "12", "MAR", "2024"; text without any digit or letter gives no tokens.
    std::vector<std::string> Result;
    std::size_t I = 0;
    while (I < Upper.size()) {
        while (I < Upper.size() && !IsTokenChar(Upper[I]))
            ++I;
        const std::size_t Start = I;
        while (I < Upper.size() && IsTokenChar(Upper[I]))
            ++I;
        if (I > Start)
            Result.push_back(Upper.substr(Start, I - Start));
    }
    return Result;
}

// Digits only, and no more than an Integer holds.
bool ToNumber(const std::string& Token, Int64& Value)
{
    Value = 0;
    for (char C : Token) {
        // The limit is checked after each digit, so the Int64 never goes past INT_MAX * 10 + 9. On
        // failure Value is 0, and an empty token also returns false.
        if (C < '0' || C > '9' || (Value = Value * 10 + (C - '0')) > INT_MAX) {
            Value = 0;
            return false;
        }
    }
    return !Token.empty();
}

// The scan's failure: a library text and what follows it in quotes (nothing for the "is
// required" texts).
struct TScanError {
    int Text = 0;
    bool Quoted = false;
    std::string Detail;
};

// Fields are read in the order DateOrder gives. A field that does not accept the current token
// leaves it unread for the next field and takes today's value instead.
class TScan {
public:
    TScan(const std::string& Upper, const TDateParseOptions& Options)
        : FUpper(Upper), FOptions(Options), FTokens(Tokens(Upper))
    {
    }

    // False when a field failed (Error says how).
    bool Run()
    {
        switch (FOptions.DateOrder) {
        case 0:
            return ScanMonth() && ScanDay() && ScanYear();
        case 1:
            return ScanDay() && ScanMonth() && ScanYear();
        case 2:
            return ScanYear() && ScanMonth() && ScanDay();
        default:
            return true; // no fields: the zero date is invalid
        }
    }

    Int64 Year = 0;
    Int64 Month = 0;
    Int64 Day = 0;
    TScanError Error;

private:
    std::string Current() const { return FNext < FTokens.size() ? FTokens[FNext] : std::string(); }
    void Consume() { ++FNext; }
    // With no token left, the message quotes the whole text.
    bool Fail(int Text, const std::string& Token)
    {
        Error.Text = Text;
        Error.Quoted = Text != txDayRequired && Text != txMonthRequired && Text != txYearRequired;
        Error.Detail = Token.empty() ? FUpper : Token;
        return false;
    }
    bool Required(TEsRequiredField Field) const { return FOptions.RequiredFields.Contains(Field); }

    bool ScanDay()
    {
        const std::string Token = Current();
        Int64 Value = 0;
        // A number above 31 or the value 0 counts as missing, and the token stays for the next
        // field. "45" with the day not required takes today's day. The required check comes before
        // the invalid check, so "Day is required" wins over "Invalid day".
        const bool Bad = !Token.empty() && !ToNumber(Token, Value);
        if (Value > 31)
            Value = 0;
        if (Value != 0) {
            Consume();
            Day = Value;
            return true;
        }
        if (Required(rfDay))
            return Fail(txDayRequired, Token);
        if (Bad)
            return Fail(txInvalidDay, Token);
        Day = FOptions.TodayDay;
        return true;
    }

    bool ScanMonth()
    {
        const std::string Token = Current();
        Int64 Value = 0;
        int Failure = 0;
        std::string Shown = Token;
        // A token that starts with a letter is matched by its first three letters as a prefix of
        // the upper-cased short month names, and the first match in order wins. "MARCH" gives
        // "MAR"; "MA" meets March before May.
        if (!Token.empty() && Token[0] >= 'A' && Token[0] <= 'Z') {
            Shown = Token.substr(0, 3);
            for (int M = 0; M < 12 && Value == 0; ++M)
                if (AnsiUpperCase(FOptions.Settings->ShortMonthNames[static_cast<std::size_t>(M)])
                        .substr(0, Shown.size()) == Shown)
                    Value = M + 1;
            if (Value == 0)
                Failure = txInvalidMonthName;
        } else if (!Token.empty() && !ToNumber(Token, Value)) {
            Value = 0;
            Failure = txInvalidMonth;
        }
        // A numeric month above 12 is left unread, just like a missing month.
        if (Value > 12)
            Value = 0;
        if (Value != 0) {
            Consume();
            Month = Value;
            return true;
        }
        if (Required(rfMonth))
            return Fail(txMonthRequired, Token);
        if (Failure != 0)
            return Fail(Failure, Shown);
        Month = FOptions.TodayMonth;
        return true;
    }

    bool ScanYear()
    {
        const std::string Token = Current();
        Int64 Value = 0;
        const bool Bad = !Token.empty() && !ToNumber(Token, Value);
        // A typed year below 100 is widened, the 0 of a non-number too: such a year then stays
        // "Invalid year" rather than becoming "Year is required".
        if (!Token.empty() && Value < 100) {
            // In 64 bits, so that no Epoch overflows.
            const Int64 Epoch = FOptions.Epoch;
            // Epoch 0 takes today's century. A positive Epoch sets a hundred-year window: with
            // Epoch 1950, 49 becomes 2049 and 50 becomes 1950. A negative Epoch leaves the year as
            // typed.
            if (Epoch == 0)
                Value += FOptions.TodayYear / 100 * 100;
            else if (Epoch > 0)
                Value += Epoch / 100 * 100 + (Value < Epoch % 100 ? 100 : 0);
        }
        if (Value != 0) {
            if (Bad)
                return Fail(txInvalidYear, Token);
            Consume();
            Year = Value;
            return true;
        }
        if (Required(rfYear))
            return Fail(txYearRequired, Token);
        if (Bad)
            return Fail(txInvalidYear, Token);
        Year = FOptions.TodayYear;
        return true;
    }

    std::string FUpper;
    const TDateParseOptions& FOptions;
    std::vector<std::string> FTokens;
    std::size_t FNext = 0;
};

[[noreturn]] void Raise(const TScanError& Error)
{
    // The library text comes first, followed by the offending part in double quotes when Quoted is
    // set.
    std::string Message = EsLibraryStrings().GetString(Error.Text);
    if (Error.Quoted)
        Message += " \"" + Error.Detail + "\"";
    throw EEssentialsError(Message);
}

} // namespace

TDateTime ParseDateText(const std::string& Text, const TDateParseOptions& Options)
{
    // Tokens left after the three fields are ignored.
    const std::string Upper = UpperCase(Text);
    TScan Scan(Upper, Options);
    if (!Scan.Run())
        Raise(Scan.Error);
    TDateTime Result = 0;
    // The range is checked before narrowing to Word, which would otherwise wrap a year such as
    // 70000. A DateOrder with no fields reaches this point with year 0 and fails here.
    if (Scan.Year < 1 || Scan.Year > 9999 ||
        !TryEncodeDate(static_cast<Word>(Scan.Year), static_cast<Word>(Scan.Month),
                       static_cast<Word>(Scan.Day), Result))
        Raise(TScanError{txInvalidDate, true, Upper});
    return Result;
}

std::string DateFormatText(bool ForceCentury, const TFormatSettings& Settings)
{
    std::string Format = Settings.ShortDateFormat;
    if (ForceCentury) {
        const std::string Upper = UpperCase(Format);
        // The search ignores case. When the format has no four-digit year, "yy" is put in front of
        // the first two-digit one, so "M/d/yy" becomes "M/d/yyyy"; a format with no year at all
        // stays as it is.
        if (Upper.find("YYYY") == std::string::npos) {
            const std::size_t At = Upper.find("YY");
            if (At != std::string::npos)
                Format.insert(At, "yy");
        }
    }
    return Format;
}

std::string FormatDateText(TDateTime Date, bool ForceCentury, const TFormatSettings& Settings)
{
    return FormatDateTime(DateFormatText(ForceCentury, Settings), Date, Settings);
}

} // namespace esedcal
