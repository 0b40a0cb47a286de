/*
 * Checks the variant type: the type code and name each constructor gives, conversions between
 * text, numbers, booleans, dates and currency, the messages and exception classes of conversions
 * that cannot succeed, the range and rounding of currency against doubles, comparison across
 * types, and arrays of variants. VariantTest swaps the global format settings for the US ones
 * around each test and restores them afterwards. Without that swap, the date text and the parsing
 * of "2/3/2001" would follow whatever settings were already in place.
 */
#include "platform/rtl/variant.h"

#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "tests/support/locales.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using TestSupport::MessageOfThrown;

namespace {

// The global settings pinned to English (United States) for the test's life.
class VariantTest : public ::testing::Test {
protected:
    // The prior settings are copied before they are replaced, so the destructor can put back
    // exactly what an earlier test or the process had set.
    VariantTest() : FSaved(FormatSettings) { FormatSettings = TestSupport::US; }
    ~VariantTest() override { FormatSettings = FSaved; }

private:
    // Holds the settings as they were when the fixture was built; only the destructor reads it.
    TFormatSettings FSaved;
};

} // namespace

TEST_F(VariantTest, EachConstructorGivesItsTypeCode)
{
    // Each case gives a value, the code it must report, and the text VarTypeAsText must give for
    // that code; the name also labels a failing type check.
    struct Case {
        Variant Value;
        TVarType Type;
        std::string Name;
    };
    // Unassigned() is expected to be the same varEmpty as a default Variant, and an array built by
    // VarArrayOf reports varArray combined with varVariant, whose text is "Array Variant".
    const std::vector<Case> Cases = {
        {Variant(), varEmpty, "Empty"},
        {Null(), varNull, "Null"},
        {Unassigned(), varEmpty, "Empty"},
        {Variant(short(3)), varSmallint, "Smallint"},
        {Variant(3), varInteger, "Integer"},
        {Variant(Int64(3)), varInt64, "Int64"},
        {Variant(Byte(3)), varByte, "Byte"},
        {Variant(Word(3)), varWord, "Word"},
        {Variant(3u), varLongWord, "LongWord"},
        {Variant(1.5f), varSingle, "Single"},
        {Variant(1.5), varDouble, "Double"},
        {Variant(Currency::FromScaled(15000)), varCurrency, "Currency"},
        {VarFromDateTime(EncodeDate(2001, 2, 3)), varDate, "Date"},
        {Variant(true), varBoolean, "Boolean"},
        {Variant("text"), varString, "String"},
        {VarArrayOf({1, "a"}), varArray | varVariant, "Array Variant"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(VarType(C.Value), C.Type) << C.Name;
        EXPECT_EQ(VarTypeAsText(VarType(C.Value)), C.Name);
    }
    EXPECT_TRUE(VarIsNull(Null()));
    EXPECT_FALSE(VarIsNull(Variant()));
    EXPECT_TRUE(VarIsEmpty(Variant()));
    EXPECT_FALSE(VarIsEmpty(Null()));
    // A string of spaces counts as clear, while the integer 0 does not.
    EXPECT_TRUE(VarIsClear(Variant("  ")));
    EXPECT_FALSE(VarIsClear(Variant(0)));
}

TEST_F(VariantTest, ConvertsBetweenTheBasicTypes)
{
    // A date plus 4:05:06 of time; the time is under half a day, so the case below expects AsInt64
    // to round it to the date's whole day count, 36925.
    const TDateTime Day = EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0);
    struct Case {
        Variant Value;
        std::string Text;
        double Float;
        Int64 Integer;
        bool Boolean;
    };
    // Doubles round half to even on the way to integers (2.5 gives 2, 3.5 gives 4), True reads as
    // -1, a leading space in " 17" is accepted, and "2.75" rounds to 3.
    const std::vector<Case> Cases = {
        {Variant(), "", 0, 0, false},
        {Variant(42), "42", 42, 42, true},
        {Variant(Int64(1) << 40), "1099511627776", 1099511627776.0, Int64(1) << 40, true},
        {Variant(-7), "-7", -7, -7, true},
        {Variant(2.5), "2.5", 2.5, 2, true}, // halves round to even
        {Variant(3.5), "3.5", 3.5, 4, true},
        {Variant(true), "True", -1, -1, true}, // True is -1 as a number
        {Variant(false), "False", 0, 0, false},
        {Variant(Currency::FromDouble(12.3456)), "12.3456", 12.3456, 12, true},
        {Variant(" 17"), " 17", 17, 17, true},
        {Variant("2.75"), "2.75", 2.75, 3, true},
        {VarFromDateTime(Day), "2/3/2001 4:05:06 AM", Day, 36925, true},
    };
    for (const Case& C : Cases) {
        // Labels any failure with the value's type name and text, since the cases carry no name of
        // their own.
        SCOPED_TRACE(VarTypeAsText(VarType(C.Value)) + " " + VarToStr(C.Value));
        EXPECT_EQ(C.Value.AsString(), C.Text);
        EXPECT_DOUBLE_EQ(C.Value.AsDouble(), C.Float);
        EXPECT_EQ(C.Value.AsInt64(), C.Integer);
        EXPECT_EQ(C.Value.AsBoolean(), C.Boolean);
    }
    // Text reads as a boolean without regard to case.
    EXPECT_TRUE(Variant("true").AsBoolean());
    EXPECT_FALSE(Variant("FALSE").AsBoolean());
    EXPECT_DOUBLE_EQ(Variant("2/3/2001").AsDateTime(), EncodeDate(2001, 2, 3));
    // Currency counts ten-thousandths, so 2.5 is the scaled amount 25000.
    EXPECT_EQ(Variant(2.5).AsCurrency(), Currency::FromScaled(25000));
    // VarAsType returns a variant of the requested type, here built by parsing the string "12".
    EXPECT_EQ(VarType(VarAsType(Variant("12"), varInteger)), varInteger);
    EXPECT_EQ(VarAsType(Variant("12"), varInteger).AsInteger(), 12);
    EXPECT_EQ(VarAsType(Variant(12), varString).AsString(), "12");
    // VarToStr gives empty text for Null, where AsString throws (see the next test); VarToStrDef
    // gives its second argument instead.
    EXPECT_EQ(VarToStr(Null()), "");
    EXPECT_EQ(VarToStrDef(Null(), "-"), "-");
}

// Each action must throw an EVariantError whose message names the source and target type, or the
// array fault; overflow is reported apart from a plain failed conversion.
TEST_F(VariantTest, ImpossibleConversionsRaiseTheRuntimeErrors)
{
    struct Case {
        std::function<void()> Action;
        std::string Message;
    };
    const std::vector<Case> Cases = {
        {[] { (void)Null().AsInteger(); },
         "Could not convert variant of type (Null) into type (Integer)"},
        {[] { (void)Null().AsString(); },
         "Could not convert variant of type (Null) into type (String)"},
        {[] { (void)Variant("abc").AsDouble(); },
         "Could not convert variant of type (String) into type (Double)"},
        {[] { (void)Variant("maybe").AsBoolean(); },
         "Could not convert variant of type (String) into type (Boolean)"},
        {[] { (void)Variant("no date").AsDateTime(); },
         "Could not convert variant of type (String) into type (Date)"},
        {[] { (void)VarArrayOf({1}).AsInteger(); },
         "Could not convert variant of type (Array Variant) into type (Integer)"},
        {[] { (void)Variant(Int64(1) << 40).AsInteger(); },
         "Overflow while converting variant of type (Int64) into type (Integer)"},
        {[] { (void)Variant(1e30).AsInt64(); },
         "Overflow while converting variant of type (Double) into type (Int64)"},
        {[] { (void)Variant(3)[0]; }, "Variant is not an array"},
        {[] { (void)VarArrayOf({1})[1]; }, "Variant or safe array index out of bounds"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(MessageOfThrown<EVariantError>(C.Action), C.Message);
    // Failed casts and overflows each throw their own exception class, here checked directly
    // rather than by message.
    EXPECT_THROW((void)Null().AsDouble(), EVariantTypeCastError);
    EXPECT_THROW((void)Variant(1e300).AsCurrency(), EVariantOverflowError);
}

// The top of the range is bounded in ten-thousandths: the largest amount as a double,
// 922337203685477.625, lies past it and is refused, never wrapped to a negative amount.
TEST_F(VariantTest, ACurrencyFromADoubleIsBoundedInTenThousandths)
{
    // The largest ten-thousandths count, 9223372036854775807, is 922337203685477.5807 as an
    // amount, and the smallest is -922337203685477.5808; each value listed lies outside that range
    // and must throw.
    for (const double Past : {922337203685477.625, -922337203685477.75, 1e15, -1e300})
        EXPECT_THROW((void)Currency::FromDouble(Past), EVariantOverflowError) << Past;
    // 900000000000000 x 10000 is 9e18, under 2^63 - 1 (about 9.22e18), so this amount is taken
    // exactly.
    EXPECT_EQ(Currency::FromDouble(900000000000000.0), Currency::FromScaled(9000000000000000000));
    EXPECT_EQ(Currency::FromDouble(-900000000000000.0), Currency::FromScaled(-9000000000000000000));
    // Half a ten-thousandth, given as a double, is expected to become an amount of 1.
    EXPECT_EQ(Currency::FromDouble(0.00005), Currency::FromScaled(1));
    EXPECT_EQ(Currency::FromDouble(-2.5), Currency::FromScaled(-25000));
}

// An amount past 2^53 ten-thousandths is divided whole: a whole number of such an amount is
// that number, and every amount is the double nearest it (the exact quotient, by __int128).
TEST_F(VariantTest, ACurrencyIsTheDoubleNearestItsAmount)
{
    // 640106550181800000 ten-thousandths is past 2^53, yet it is the whole number 64010655018180,
    // so its double must be exact, both directly and through a Variant, and FromDouble must give
    // the same amount back.
    EXPECT_EQ(Currency::FromScaled(640106550181800000).ToDouble(), 64010655018180.0);
    EXPECT_EQ(Variant(Currency::FromScaled(640106550181800000)).AsDouble(), 64010655018180.0);
    EXPECT_EQ(Currency::FromDouble(64010655018180.0), Currency::FromScaled(640106550181800000));
    // the double nearest an amount of 2^51 to 2^52 ten-thousandths is read back as that amount
    EXPECT_EQ(Currency::FromDouble(332231868311.1442), Currency::FromScaled(3322318683111442));
    // The smallest Int64 is written as -max - 1 because the literal 9223372036854775808 does not
    // fit a signed 64-bit integer.
    EXPECT_EQ(Currency::FromScaled(-9223372036854775807 - 1).ToDouble(), -922337203685477.5808);
    // The amounts run from small to the Int64 maximum and straddle 2^53, past which a double no
    // longer holds every integer.
    for (const Int64 Scaled : {Int64(12345), Int64(1) << 53, (Int64(1) << 53) + 1,
                               Int64(970686691052056300), Int64(9223372036854775807)}) {
        const double D = Currency::FromScaled(Scaled).ToDouble();
        // D is nearest when no neighbour is nearer: compare D x 10000 with Scaled exactly.
        const auto Off = [&](double Candidate) {
            // Off returns |Candidate x 10000 - Scaled| exactly. frexp splits Candidate into F in
            // [0.5, 1) and E, so F x 2^53 is a whole mantissa and Candidate x 10000 = M / 2^Shift.
            // For example, 1.0 gives F = 0.5 and E = 1, so M = 2^52 x 10000 and Shift = 52, and
            // Scaled is shifted by 52 to compare.
            int E = 0;
            const double F = std::frexp(Candidate, &E);
            const auto M = static_cast<__int128>(std::ldexp(F, 53)) * 10000;
            const int Shift = 53 - E; // Candidate x 10000 = M / 2^Shift
            const __int128 Target = static_cast<__int128>(Scaled) << std::max(Shift, 0);
            // When Shift is negative, M is shifted left instead of Target, so both sides stay
            // whole numbers.
            const __int128 Got = Shift >= 0 ? M : M << -Shift;
            return Got > Target ? Got - Target : Target - Got;
        };
        // D passes when neither neighbouring double, one step toward zero or one step away, comes
        // closer to the amount.
        EXPECT_LE(Off(D), Off(std::nextafter(D, 0.0))) << Scaled;
        EXPECT_LE(Off(D), Off(std::nextafter(D, 1e300))) << Scaled;
    }
}

TEST_F(VariantTest, ComparesByValueAcrossTypes)
{
    struct Case {
        Variant A, B;
        TVariantRelationship Expected;
    };
    // Strings that parse compare as numbers ("10" > 9), while a string that does not parse ranks
    // above a number. Strings compare by byte, so "B" < "a". Null equals only Null and is
    // vrNotEqual even to Empty. Arrays compare item by item, and a shorter prefix is lower.
    const std::vector<Case> Cases = {
        {Variant(1), Variant(1.0), vrEqual},
        {Variant(1), Variant(Int64(2)), vrLessThan},
        {Variant(2.5), Variant(2), vrGreaterThan},
        {Variant(true), Variant(-1), vrEqual},
        {Variant("10"), Variant(9), vrGreaterThan}, // as numbers, not as text
        {Variant("abc"), Variant("abd"), vrLessThan},
        {Variant("B"), Variant("a"), vrLessThan}, // byte order
        {Variant("x"), Variant(1), vrGreaterThan},
        {Variant(Currency::FromDouble(1.5)), Variant(1.5), vrEqual},
        {Null(), Null(), vrEqual},
        {Variant(), Variant(), vrEqual},
        {Null(), Variant(0), vrNotEqual},
        {Variant(), Null(), vrNotEqual},
        {VarArrayOf({1, "a"}), VarArrayOf({1, "a"}), vrEqual},
        {VarArrayOf({1, "a"}), VarArrayOf({1, "b"}), vrLessThan},
        {VarArrayOf({1}), VarArrayOf({1, 2}), vrLessThan},
    };
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const Case& C = Cases[I];
        SCOPED_TRACE("case " + std::to_string(I));
        EXPECT_EQ(VarCompareValue(C.A, C.B), C.Expected);
        // == must agree with VarCompareValue returning vrEqual.
        EXPECT_EQ(C.A == C.B, C.Expected == vrEqual);
    }
    // operator< still orders the pairs that compare as vrNotEqual: Null before Empty, and Empty
    // before a negative number.
    EXPECT_TRUE(Null() < Variant());
    EXPECT_TRUE(Variant() < Variant(-5));
    EXPECT_FALSE(Variant(-5) < Null());
    EXPECT_TRUE(Variant(1) < Variant(2));
}

TEST_F(VariantTest, ArraysHoldVariantsFromIndexZero)
{
    // VarArrayOf builds a one-dimensional array whose bounds are 0 and count - 1; the 1 passed to
    // the bound functions selects the first dimension.
    Variant Keys = VarArrayOf({"Smith", 3, Null()});
    EXPECT_TRUE(VarIsArray(Keys));
    EXPECT_EQ(VarArrayLowBound(Keys, 1), 0);
    EXPECT_EQ(VarArrayHighBound(Keys, 1), 2);
    EXPECT_EQ(Keys[0].AsString(), "Smith");
    EXPECT_TRUE(VarIsNull(Keys[2]));
    Keys.SetItem(2, 4.5);
    EXPECT_DOUBLE_EQ(Keys[2].AsDouble(), 4.5);
    // The copy owns its own items, so SetItem on Copy leaves Keys unchanged.
    Variant Copy = Keys;
    Copy.SetItem(0, "Jones");
    EXPECT_EQ(Keys[0].AsString(), "Smith"); // a copy owns its items
}
