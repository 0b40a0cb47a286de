// How the locate search compares one value: the three string matches with and without case,
// numbers by value, and the texts engine values read as.
#include "dataaware/base/wwlocatematch.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

namespace {

struct TMatchCase {
    const char* Text;
    TwwLocateMatchType Match;
    bool CaseSensitive;
    TFieldType Type;
    const char* Value;
    bool Matches;
};

// Each row builds its own matcher. The match types differ like this: an exact match needs the
// whole text ("smit" against "Smith" fails), a start match needs a prefix ("mi" fails), and an
// any-position match finds text inside the value. Letters beyond ASCII fold when case is ignored
// ("zö" finds "ZÖE") but not when it counts ("é" misses "CAFÉ").
TEST(LocateMatch, ComparesByTheMatchTypeTheCaseAndTheFieldType)
{
    // Float, currency and BCD values compare by value, so "3.5000" equals "3.5". A text that does
    // not read as a number ("3.5x", "n/a") is compared as text. An integer field compares as text,
    // so "05" does not equal "5".
    const std::vector<TMatchCase> Cases = {
        {"smith", mtExactMatch, false, ftString, "Smith", true},
        {"smith", mtExactMatch, true, ftString, "Smith", false},
        {"smit", mtExactMatch, false, ftString, "Smith", false},
        {"", mtExactMatch, false, ftString, "", true},
        {"", mtExactMatch, false, ftString, "a", false},
        {"sm", mtPartialMatchStart, false, ftString, "Smith", true},
        {"mi", mtPartialMatchStart, false, ftString, "Smith", false},
        {"Smithson", mtPartialMatchStart, false, ftString, "Smith", false},
        {"MI", mtPartialMatchAny, false, ftString, "Smith", true},
        {"MI", mtPartialMatchAny, true, ftString, "Smith", false},
        {"zö", mtPartialMatchStart, false, ftString, "ZÖE", true},
        {"ß", mtPartialMatchAny, false, ftString, "Straße", true},
        {"é", mtPartialMatchAny, true, ftString, "CAFÉ", false},
        // Numbers by value in an exact search; a text that is no number as text, as a value
        // another program kept there shows.
        {"3.5", mtExactMatch, false, ftFloat, "3.50", true},
        {"3.5000", mtExactMatch, false, ftCurrency, "3.5", true},
        {"3.5", mtExactMatch, false, ftBCD, "3.6", false},
        {"3.5x", mtExactMatch, false, ftFloat, "3.5", false},
        {"n/a", mtExactMatch, false, ftFloat, "N/A", true},
        {"abc", mtExactMatch, true, ftBCD, "abc", true},
        {"", mtExactMatch, false, ftFloat, "", true},
        {"3.5", mtExactMatch, false, ftFloat, "", false},
        {"3.5", mtPartialMatchStart, false, ftFloat, "3.50", true},
        {"3.50", mtPartialMatchStart, false, ftFloat, "3.5", false},
        // Whole numbers are texts.
        {"05", mtExactMatch, false, ftInteger, "5", false},
    };
    for (const TMatchCase& Case : Cases) {
        // The matcher takes the text, match type, case flag and field type once, and is then asked
        // about one stored value.
        const TwwLocateMatch Match(Case.Text, Case.Match, Case.CaseSensitive, Case.Type);
        // The message names the row, so a failing case can be found in the table.
        EXPECT_EQ(Match.Matches(Case.Value), Case.Matches)
            << Case.Text << " against " << Case.Value << " match " << Case.Match;
    }
}

TEST(LocateMatch, EngineValuesReadAsTheirTexts)
{
    // The stamp carries both a date and a time of day, so the date and time texts below each show
    // only their own part.
    const TDateTime Stamp = EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0);
    // A null value reads as an empty text, whatever the field type.
    EXPECT_EQ(EngineValueText(Variant::Null(), ftString), "");
    EXPECT_EQ(EngineValueText(Variant(std::string("Zoë")), ftString), "Zoë");
    EXPECT_EQ(EngineValueText(Variant(true), ftBoolean), "True");
    EXPECT_EQ(EngineValueText(Variant(false), ftBoolean), "False");
    EXPECT_EQ(EngineValueText(Variant(static_cast<short>(-7)), ftSmallint), "-7");
    // 1 << 40 is 1099511627776, so this shows the full 64-bit value comes through without
    // truncation to 32 bits.
    EXPECT_EQ(EngineValueText(Variant(static_cast<long long>(1) << 40), ftLargeint),
              "1099511627776");
    // Floats and dates are compared with the library's own conversions, so the expected text
    // follows the current format settings.
    EXPECT_EQ(EngineValueText(Variant(2.5), ftFloat), FloatToStr(2.5));
    EXPECT_EQ(EngineValueText(Variant::FromDateTime(Stamp), ftDateTime), DateToStr(Stamp));
    EXPECT_EQ(EngineValueText(Variant::FromDateTime(Stamp), ftTime), TimeToStr(Stamp));
    // Blob bytes are not turned into text; the result is empty.
    EXPECT_EQ(EngineValueText(Variant(std::string("\x01\x02")), ftBlob), "");
    // A value the type cannot hold, as it is stored.
    EXPECT_EQ(EngineValueText(Variant("abc"), ftLargeint), "abc");
    EXPECT_EQ(EngineValueText(Variant("n/a"), ftFloat), "n/a");
    EXPECT_EQ(EngineValueText(Variant("yesterday"), ftDate), "yesterday");
    // 5000000001 is beyond 32-bit range, yet an ftInteger field still prints it whole.
    EXPECT_EQ(EngineValueText(Variant(static_cast<long long>(5000000001)), ftInteger),
              "5000000001");
    // A fractional double in a large-integer field is printed as stored, not rounded.
    EXPECT_EQ(EngineValueText(Variant(2.5), ftLargeint), "2.5");
}

} // namespace
