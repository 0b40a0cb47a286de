/*
 * Reads numbers that a display format wrote back into plain numeric text, and decides whether a
 * typed key may go into a numeric field's editor. WritingOf learns how a format writes a value by
 * formatting sample numbers with FormatFloat. ReadWriting strips that text before and after the
 * number, and PlainCore checks the digits and grouping that remain. PlainNumberText tries the
 * positive writing, then the negative ones, then the positive one again with its surrounding text
 * optional. ParseDisplayNumber reads more loosely, keeping only digits, the decimal separator,
 * signs and an exponent. All of it uses the locale's separators from FormatSettings.
 */
#include "dataaware/base/wwnumbertext.h"

#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/formatsettings.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace wwnumbertext {

namespace {

// Where a display format puts the number in its writing of a value: the text before and after
// the digits, and whether it groups them.
struct TNumberWriting {
    // Found stays false when the writings of one and two do not part at a 1 and a 2; ReadWriting
    // then rejects every text.
    bool Found = false;
    std::string Before;
    std::string After;
    bool Groups = false;
};

// The end of the number that starts at Start: digits and grouping separators, a decimal part and
// an exponent.
std::size_t NumberEnd(const std::string& Written, std::size_t Start)
{
    const char Thousand = FormatSettings.ThousandSeparator;
    std::size_t I = Start;
    while (I < Written.size() && (IsAsciiDigit(Written[I]) || Written[I] == Thousand))
        ++I;
    // Trailing grouping separators are handed back: in "1,234," the last comma is text after the
    // number, not part of it.
    while (I > Start && Written[I - 1] == Thousand)
        --I;
    if (I < Written.size() && Written[I] == FormatSettings.DecimalSeparator) {
        ++I;
        while (I < Written.size() && IsAsciiDigit(Written[I]))
            ++I;
    }
    // An E counts only when digits follow it, after an optional sign; otherwise it stays in the
    // text after the number, so "12Ex" ends at index 2.
    if (I < Written.size() && (Written[I] == 'E' || Written[I] == 'e')) {
        std::size_t J = I + 1;
        if (J < Written.size() && (Written[J] == '+' || Written[J] == '-'))
            ++J;
        if (J < Written.size() && IsAsciiDigit(Written[J])) {
            while (J < Written.size() && IsAsciiDigit(Written[J]))
                ++J;
            I = J;
        }
    }
    return I;
}

// Found by writing one and two (or their negatives): the number starts where the two writings
// part, less the leading zeros and grouping of a picture such as 000 or 0,000.
TNumberWriting WritingOf(const std::string& Format, double Sign)
{
    TNumberWriting W;
    const char Thousand = FormatSettings.ThousandSeparator;
    const std::string One = FormatFloat(Format, Sign);
    const std::string Two = FormatFloat(Format, 2 * Sign);
    std::size_t Start = 0;
    // Example: the format "$#,##0.00" writes "$1.00" and "$2.00", which part at index 1, so Before
    // is "$" and, since NumberEnd runs to the end, After is empty.
    while (Start < One.size() && Start < Two.size() && One[Start] == Two[Start])
        ++Start;
    // When the two writings do not part at a 1 and a 2, for instance when the format writes no
    // digits or rounds both alike, nothing is Found.
    if (Start >= One.size() || Start >= Two.size() || One[Start] != '1' || Two[Start] != '2')
        return W;
    // Leading zeros of a picture count as part of the number: "000" writes "001" and "002", which
    // part at index 2, and stepping back gives Start 0, so Before is empty.
    while (Start > 0 && (One[Start - 1] == '0' || One[Start - 1] == Thousand))
        --Start;
    while (One[Start] == Thousand)
        ++Start;
    W.Found = true;
    W.Before = One.substr(0, Start);
    W.After = One.substr(NumberEnd(One, Start));
    // Grouping is learned from the writing of a thousand: with a comma as the locale's separator,
    // "#,##0" writes "1,000", whose separator lies inside the number, so Groups is true.
    const std::string Grouped = FormatFloat(Format, 1000 * Sign);
    if (Grouped.compare(0, W.Before.size(), W.Before) == 0) {
        const std::size_t End = NumberEnd(Grouped, W.Before.size());
        W.Groups = Grouped.find(Thousand, W.Before.size()) < End;
    }
    return W;
}

// An unsigned number with grouping separators between groups of three in its whole part (where
// Groups allows them), a decimal part and an exponent; Plain is it without the separators.
bool PlainCore(std::string_view Core, bool Groups, std::string& Plain)
{
    const char Thousand = FormatSettings.ThousandSeparator;
    const char Decimal = FormatSettings.DecimalSeparator;
    std::string Out;
    std::size_t I = 0;
    int Run = 0;
    bool Grouped = false;
    bool Digits = false;
    for (; I < Core.size() && (IsAsciiDigit(Core[I]) || Core[I] == Thousand); ++I) {
        if (Core[I] != Thousand) {
            Out += Core[I];
            ++Run;
            Digits = true;
            continue;
        }
        // A separator is allowed only with Groups and after a digit; the first group may have one
        // to three digits and each later group exactly three, so "1,234,567" passes while "12,34"
        // and "1,2345" fail.
        if (!Groups || Run == 0 || (Grouped ? Run != 3 : Run > 3))
            return false;
        Grouped = true;
        Run = 0;
    }
    if (Grouped && Run != 3)
        return false;
    if (I < Core.size() && Core[I] == Decimal) {
        Out += Core[I++];
        for (; I < Core.size() && IsAsciiDigit(Core[I]); ++I) {
            Out += Core[I];
            Digits = true;
        }
    }
    // A number needs a digit in its whole or its decimal part, so "." alone fails.
    if (!Digits)
        return false;
    if (I < Core.size() && (Core[I] == 'E' || Core[I] == 'e')) {
        Out += Core[I++];
        if (I < Core.size() && (Core[I] == '+' || Core[I] == '-'))
            Out += Core[I++];
        if (I >= Core.size() || !IsAsciiDigit(Core[I]))
            return false;
        for (; I < Core.size() && IsAsciiDigit(Core[I]); ++I)
            Out += Core[I];
    }
    // Any character left over, such as a letter or a second decimal separator, fails the whole
    // read.
    if (I != Core.size())
        return false;
    Plain = Out;
    return true;
}

// The number between the writing's text before and after it; that text may be left out where
// Optional.
bool ReadWriting(std::string_view Text, const TNumberWriting& W, bool Optional, std::string& Core)
{
    if (!W.Found)
        return false;
    // When not Optional, the text must carry Before and After exactly; when Optional, each may be
    // missing, so a bare "1234" reads under a format that adds a currency sign.
    if (Text.substr(0, W.Before.size()) == W.Before)
        Text.remove_prefix(W.Before.size());
    else if (!Optional)
        return false;
    if (Text.size() >= W.After.size() && Text.substr(Text.size() - W.After.size()) == W.After)
        Text.remove_suffix(W.After.size());
    else if (!Optional)
        return false;
    return PlainCore(Text, W.Groups, Core);
}

} // namespace

bool IsIntegerText(const std::string& Text)
{
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (IsAsciiDigit(Text[I]))
            continue;
        // A minus is allowed only in front and followed by something, so "-" fails and "-12"
        // passes; empty text passes because no character fails.
        if (I == 0 && Text[I] == '-' && Text.size() > 1)
            continue;
        return false;
    }
    return true;
}

bool IsFloatTextOrEmpty(const std::string& Text)
{
    double Value = 0;
    return Text.empty() || TextToFloat(Text, Value);
}

bool ParseDisplayNumber(const std::string& Text, double& Value, const std::string& DisplayFormat)
{
    // Empty text is accepted and leaves Value unchanged.
    if (Text.empty())
        return true;
    const char Decimal = FormatSettings.DecimalSeparator;
    auto StartsNumber = [&](char C, bool Minus) {
        return C == '(' || (Minus && C == '-') || IsAsciiDigit(C) || C == Decimal;
    };
    std::size_t Start = 0;
    // Everything before the first minus, parenthesis, digit or decimal separator is skipped, such
    // as a currency sign.
    while (Start < Text.size() && !StartsNumber(Text[Start], true))
        ++Start;
    bool Negative = false;
    // A minus found first makes the result negative; text between it and the number is skipped,
    // and from then on a minus no longer counts as a start.
    if (Start < Text.size() && Text[Start] == '-') {
        Negative = true;
        ++Start;
        while (Start < Text.size() && !StartsNumber(Text[Start], false))
            ++Start;
    }
    std::string Plain;
    bool Exponent = false;
    for (std::size_t I = Start; I < Text.size(); ++I) {
        const char C = Text[I];
        // An opening parenthesis adds a minus, so "(12)" reads -12; the closing parenthesis,
        // grouping separators and any other character are dropped.
        if (C == '(') {
            Plain += '-';
        } else if (IsAsciiDigit(C) || (C == Decimal && !Exponent)) {
            Plain += C;
        } else if ((C == 'E' || C == 'e') && !Exponent && !Plain.empty() &&
                   (IsAsciiDigit(Plain.back()) || Plain.back() == Decimal)) {
            // An exponent right after the digits is read, not dropped: 1e3 is a thousand.
            std::size_t Digits = I + 1;
            if (Digits < Text.size() && (Text[Digits] == '+' || Text[Digits] == '-'))
                ++Digits;
            if (Digits < Text.size() && IsAsciiDigit(Text[Digits])) {
                Plain += 'E';
                Plain.append(Text, I + 1, Digits - I - 1);
                Exponent = true;
                I = Digits - 1;
            }
        }
    }
    if (Negative)
        Plain.insert(Plain.begin(), '-');
    double Read = 0;
    if (!TextToFloat(Plain, Read) || !std::isfinite(Read))
        return false;
    // Example: the format "0;0-" writes -12 as "12-"; the trailing minus is dropped above, so Read
    // is 12, but the format writes 12 as "12" and -12 as "12-", which equals the text, so the
    // result is -12.
    if (Read > 0 && !DisplayFormat.empty() && FormatFloat(DisplayFormat, Read) != Text &&
        FormatFloat(DisplayFormat, -Read) == Text)
        Read = -Read;
    Value = Read;
    return true;
}

bool PlainNumberText(const std::string& Text, const std::string& DisplayFormat, std::string& Plain,
                     bool Integer)
{
    // Without a format there is no writing to read against, so the result is false.
    if (DisplayFormat.empty())
        return false;
    // The decimals an integer's format writes are zeros: they say nothing of the number.
    const auto Whole = [&](std::string Core) {
        const std::size_t Point = Core.find(FormatSettings.DecimalSeparator);
        if (Integer && Point != std::string::npos &&
            Core.find_first_not_of('0', Point + 1) == std::string::npos) {
            // Example: for an integer field, "1,234.00" under "#,##0.00" gives the core "1234.00";
            // its decimals are all zeros, so they and the point go, leaving "1234".
            Core.erase(Point);
            // .0 has no whole digits: it is zero, not an emptied field
            if (Core.empty())
                Core = "0";
        }
        return Core;
    };
    std::string_view T = Text;
    while (!T.empty() && T.front() == ' ')
        T.remove_prefix(1);
    while (!T.empty() && T.back() == ' ')
        T.remove_suffix(1);
    const TNumberWriting Positive = WritingOf(DisplayFormat, 1);
    const TNumberWriting Negative = WritingOf(DisplayFormat, -1);
    std::string Core;
    // The format's own writings first, the positive one where both would read the text.
    if (ReadWriting(T, Positive, false, Core)) {
        Plain = Whole(Core);
        return true;
    }
    if (ReadWriting(T, Negative, false, Core) ||
        (!T.empty() && T.front() == '-' && ReadWriting(T.substr(1), Positive, true, Core))) {
        Plain = "-" + Whole(Core);
        return true;
    }
    // Last, the positive writing with its text optional: "1234" under "$#,##0.00" reads without
    // the dollar sign, since an ungrouped number still passes PlainCore.
    if (ReadWriting(T, Positive, true, Core)) {
        Plain = Whole(Core);
        return true;
    }
    return false;
}

bool CanBecomeNumber(const std::string& Text, bool Integer)
{
    std::size_t I = 0;
    const auto SkipDigits = [&] {
        const std::size_t From = I;
        while (I < Text.size() && IsAsciiDigit(Text[I]))
            ++I;
        return I > From;
    };
    // True for any text that typing can still turn into a number: "", "-", ".", "1e" and "1e-" all
    // pass; decimals and exponents are allowed only when not Integer, and an exponent only after a
    // digit.
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        ++I;
    bool Digits = SkipDigits();
    if (!Integer && I < Text.size() && Text[I] == FormatSettings.DecimalSeparator) {
        ++I;
        Digits = SkipDigits() || Digits;
    }
    if (!Integer && Digits && I < Text.size() && (Text[I] == 'E' || Text[I] == 'e')) {
        ++I;
        if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
            ++I;
        SkipDigits();
    }
    return I == Text.size();
}

bool KeyFitsField(TField* Field, const std::string& DisplayFormat, const std::string& Text,
                  int SelStart, int SelLength, char Key)
{
    const bool Integer = dynamic_cast<TIntegerField*>(Field) != nullptr ||
                         dynamic_cast<TLargeintField*>(Field) != nullptr;
    const TFieldType Type = Field->DataType();
    const bool Float = Type == ftFloat || Type == ftCurrency || Type == ftBCD;
    // With a display format, numeric fields take only signs and digits, plus E and the decimal
    // separator for floats; any other field, or a numeric one without a format, asks IsValidChar.
    if ((Integer || Float) && !DisplayFormat.empty()) {
        bool Ok = Key == '+' || Key == '-' || IsAsciiDigit(Key);
        if (Float)
            Ok = Ok || Key == 'E' || Key == 'e' || Key == FormatSettings.DecimalSeparator;
        if (!Ok)
            return false;
    } else if (!Field->IsValidChar(Key)) {
        return false;
    }
    if (!Integer && !Float)
        return true;
    // A sign, a decimal separator or an exponent where no number can have it is a typo.
    const auto At = static_cast<std::size_t>(std::clamp(SelStart, 0, int(Text.size())));
    const auto Gone = std::min(static_cast<std::size_t>(std::max(SelLength, 0)), Text.size() - At);
    const std::string Next = Text.substr(0, At) + Key + Text.substr(At + Gone);
    std::string Plain;
    // A text that could not already become a number, such as a formatted "$1,234", accepts any
    // allowed key; otherwise the new text must still be able to become a number or read under the
    // format.
    return !CanBecomeNumber(Text, Integer) || CanBecomeNumber(Next, Integer) ||
           PlainNumberText(Next, DisplayFormat, Plain);
}

} // namespace wwnumbertext
