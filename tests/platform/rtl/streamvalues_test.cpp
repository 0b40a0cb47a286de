/*
 * Tests the binary value format shared by TWriter and TReader, by comparing written bytes and read
 * results with fixed byte fixtures. Bytes builds a fixture and Hex turns bytes into spaced hex so
 * that mismatches are readable. Written runs a write callback on a fresh stream and returns its
 * bytes, and ReadText turns whatever value comes next into a tagged text form. The tests cover
 * integer widths, 80-bit extended floats, every value kind, cut or oversized inputs, wrong kinds,
 * the flags prefix and the limit on name length.
 */
#include "platform/rtl/streamvalues.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace StreamValuesTest {

// Each int is narrowed to one char, so values from 0 to 255 give one byte each; for example,
// Bytes({2, 0x80}) is two bytes.
std::string Bytes(std::initializer_list<int> List)
{
    std::string Result;
    for (int B : List)
        Result += static_cast<char>(B);
    return Result;
}

// The high nibble comes first and bytes are separated by spaces; for example, the bytes 0x01 0xFF
// give "01 FF", and an empty string gives "".
std::string Hex(const std::string& S)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::string Result;
    for (unsigned char C : S) {
        if (!Result.empty())
            Result += ' ';
        Result += Digits[C >> 4];
        Result += Digits[C & 15];
    }
    return Result;
}

std::string Written(const std::function<void(TWriter&)>& Write)
{
    TStringStream Stream;
    TWriter Writer(&Stream);
    Write(Writer);
    return Stream.DataString();
}

// DoubleToExtended always fills all 10 bytes, and the result keeps embedded zero bytes because the
// length is passed explicitly.
std::string Extended(double Value)
{
    std::uint8_t Out[10];
    DoubleToExtended(Value, Out);
    return std::string(reinterpret_cast<const char*>(Out), 10);
}

// A value read back as text, whatever its kind.
std::string ReadText(TReader& R)
{
    // Dispatches on the peeked tag; kinds without a case of their own, such as identifiers, null,
    // false, true and nil, fall to ReadIdent, which the fixtures below expect to read back as
    // Null, False, True and nil.
    switch (R.NextValue()) {
    case vaList: {
        R.ReadListBegin();
        std::string Result = "(";
        // Recursive, so nested lists work; for example, the bytes 1, 2, 5, 6, 1, 'x', 0 read as
        // "(5 'x')".
        while (!R.EndOfList()) {
            Result += ReadText(R);
            // Checked again after each item so that no space follows the last item.
            if (!R.EndOfList())
                Result += " ";
        }
        R.ReadListEnd();
        return Result + ")";
    }
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        // Every integer width is read through ReadInt64, so one branch serves all four tags.
        return std::to_string(R.ReadInt64());
    case vaExtended:
    case vaDouble:
        return "f" + std::to_string(R.ReadFloat());
    case vaSingle:
        return "s" + std::to_string(R.ReadSingle());
    case vaCurrency:
        return "c" + std::to_string(R.ReadCurrency());
    case vaDate:
        return "d" + std::to_string(R.ReadDate());
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
        return "'" + R.ReadString() + "'";
    case vaBinary:
        return "{" + Hex(R.ReadBinary()) + "}";
    case vaSet: {
        // ReadValue consumes the set tag, and the names follow as short strings until an empty
        // one; for example, "ab", "c", "" gives "[ab,c]".
        R.ReadValue();
        std::string Result = "[";
        for (std::string S = R.ReadStr(); !S.empty(); S = R.ReadStr())
            Result += (Result.size() > 1 ? "," : "") + S;
        return Result + "]";
    }
    default:
        return R.ReadIdent();
    }
}

// The tag selects the narrowest signed width that holds the value, little-endian; for example, 128
// exceeds the int8 range, so it is written as tag 3 followed by 0x80 0x00.
TEST(StreamValues, IntegersTakeTheSmallestSizeThatHoldsThem)
{
    struct TCase {
        Int64 Value;
        std::string Bytes;
    };
    const std::vector<TCase> Cases = {
        {0, Bytes({2, 0})},
        {127, Bytes({2, 0x7F})},
        {-128, Bytes({2, 0x80})},
        {128, Bytes({3, 0x80, 0})},
        {-129, Bytes({3, 0x7F, 0xFF})},
        {32767, Bytes({3, 0xFF, 0x7F})},
        {-32768, Bytes({3, 0x00, 0x80})},
        {32768, Bytes({4, 0, 0x80, 0, 0})},
        {-32769, Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {INT32_MAX, Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F})},
        {INT32_MIN, Bytes({4, 0, 0, 0, 0x80})},
        {Int64{INT32_MAX} + 1, Bytes({19, 0, 0, 0, 0x80, 0, 0, 0, 0})},
        {Int64{INT32_MIN} - 1, Bytes({19, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF})},
        {INT64_MAX, Bytes({19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {INT64_MIN, Bytes({19, 0, 0, 0, 0, 0, 0, 0, 0x80})},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        EXPECT_EQ(Hex(Written([&](TWriter& W) { W.WriteInteger(Case.Value); })), Hex(Case.Bytes));
        TStringStream Stream(Case.Bytes);
        TReader Reader(&Stream);
        EXPECT_EQ(Reader.ReadInt64(), Case.Value);
        TStringStream Again(Case.Bytes);
        TReader Narrow(&Again);
        // Values tagged int64 here all lie outside the 32-bit range, and ReadInteger must refuse
        // them rather than truncate.
        if (Case.Bytes[0] == vaInt64)
            EXPECT_THROW(Narrow.ReadInteger(), EReadError);
        else
            EXPECT_EQ(Narrow.ReadInteger(), Case.Value);
    }
}

// Each fixture is checked three ways: double to extended bytes, extended bytes back to the same
// double bits, and WriteFloat, which prefixes the vaExtended tag.
TEST(StreamValues, ExtendedFixturesOfEdgeDoubles)
{
    struct TCase {
        double Value;
        std::string Bytes;
    };
    const double Inf = std::numeric_limits<double>::infinity();
    const std::vector<TCase> Cases = {
        {0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {-0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {1.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {-2.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
        {0.5, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F})},
        {1.5, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        {Inf, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
        {-Inf, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})},
        {std::numeric_limits<double>::quiet_NaN(), Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})},
        {DBL_MAX, Bytes({0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43})},
        {-DBL_MAX, Bytes({0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xC3})},
        {DBL_MIN, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C})},
        {std::bit_cast<double>(std::uint64_t{1}), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
        {std::bit_cast<double>(std::uint64_t{0xFFFFFFFFFFFFF}),
         Bytes({0, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3C})},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        EXPECT_EQ(Hex(Extended(Case.Value)), Hex(Case.Bytes));
        double Back = 0;
        ASSERT_TRUE(
            ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(Case.Bytes.data()), Back));
        // Bits are compared, not values, so -0.0 differs from 0.0 and a NaN can match at all.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Back), std::bit_cast<std::uint64_t>(Case.Value));
        // The writer puts the tag before the same bytes.
        EXPECT_EQ(Hex(Written([&](TWriter& W) { W.WriteFloat(Case.Value); })),
                  Hex(Bytes({vaExtended}) + Case.Bytes));
    }
}

TEST(StreamValues, EveryDoubleGoesThereAndBackExactly)
{
    // A 64-bit linear congruential step whose unsigned overflow wraps modulo 2^64, so every run
    // tests the same 200000 patterns.
    std::uint64_t State = 0x9E3779B97F4A7C15u;
    for (int I = 0; I < 200000; ++I) {
        State = State * 6364136223846793005u + 1442695040888963407u;
        // Small exponents as often as large ones: the low bits pick denormals now and then.
        std::uint64_t Bits = State;
        // The mask keeps the sign and fraction and clears the exponent, so one value in four is a
        // denormal or a zero.
        if (I % 4 == 1)
            Bits &= 0x800FFFFFFFFFFFFFu;
        const double Value = std::bit_cast<double>(Bits);
        double Back = 0;
        const std::string E = Extended(Value);
        ASSERT_TRUE(ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(E.data()), Back));
        // A NaN is checked only for being a NaN and for its sign.
        if (std::isnan(Value)) {
            ASSERT_TRUE(std::isnan(Back));
            ASSERT_EQ(std::signbit(Back), std::signbit(Value));
        } else {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(Back), Bits) << Value;
        }
        // Where long double is the x87 format, the hardware agrees (it quietens a signalling
        // NaN, which the conversion keeps as it is).
        if constexpr (LDBL_MANT_DIG == 64 && sizeof(long double) >= 10) {
            if (std::isnan(Value))
                continue;
            long double Native = Value;
            ASSERT_EQ(std::memcmp(&Native, E.data(), 10), 0) << Value;
        }
    }
}

// ExtendedToDouble returns false for magnitudes beyond double, and the reader turns such a float
// into EReadError; finer values round to nearest, with ties to even.
TEST(StreamValues, ExtendedBeyondDoubleIsRefusedAndFinerOnesRound)
{
    struct TCase {
        std::string Bytes;
        bool InRange;
        double Value;
    };
    const std::vector<TCase> Cases = {
        // 2^1024, and the largest extended below it that rounds up to it.
        {Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x43}), false, 0},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}), false, 0},
        {Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}), false, 0},
        // 1 + 2^-53 ties to 1; 1 + 2^-53 + 2^-63 rounds up.
        {Bytes({0, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), true, 1.0},
        {Bytes({0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), true, 1.0 + DBL_EPSILON},
        // Half the smallest denormal ties to 0; a little more rounds to it.
        {Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B}), true, 0.0},
        {Bytes({1, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B}), true,
         std::bit_cast<double>(std::uint64_t{1})},
        // Far below the denormals, and an extended denormal.
        {Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}), true, 0.0},
        {Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}), true, -0.0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Hex(Case.Bytes));
        // Preset to -1 so that a successful call that stores nothing would show up in the bit
        // comparison.
        double Value = -1;
        EXPECT_EQ(ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(Case.Bytes.data()), Value),
                  Case.InRange);
        if (Case.InRange) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(Value),
                      std::bit_cast<std::uint64_t>(Case.Value));
        } else {
            TStringStream Stream(Bytes({vaExtended}) + Case.Bytes);
            TReader Reader(&Stream);
            EXPECT_THROW(Reader.ReadFloat(), EReadError);
        }
    }
}

// Each kind is read through ReadText and must consume the fixture exactly, ending at the stream's
// size; when Write is set, the writer must also produce the same bytes.
TEST(StreamValues, EveryKindHasItsFixture)
{
    struct TCase {
        const char* Kind;
        std::string Bytes;
        std::string Read;
        std::function<void(TWriter&)> Write; // nil: the writer never writes this kind
    };
    // 300 characters do not fit a one-byte length, so the long-string kind is used with a
    // four-byte length: 0x2C, 0x01 is 0x012C, which is 300.
    const std::string Long(300, 'L');
    std::string LongBytes = Bytes({vaLString, 0x2C, 0x01, 0, 0}) + Long;
    const std::vector<TCase> Cases = {
        {"null", Bytes({0}), "Null", [](TWriter& W) { W.WriteListEnd(); }},
        {"list", Bytes({1, 2, 5, 6, 1, 'x', 0}), "(5 'x')",
         [](TWriter& W) {
             W.WriteListBegin();
             W.WriteInteger(5);
             W.WriteString("x");
             W.WriteListEnd();
         }},
        {"int8", Bytes({2, 0xFE}), "-2", [](TWriter& W) { W.WriteInteger(-2); }},
        {"int16", Bytes({3, 0x34, 0x12}), "4660", [](TWriter& W) { W.WriteInteger(0x1234); }},
        {"int32", Bytes({4, 0x78, 0x56, 0x34, 0x12}), "305419896",
         [](TWriter& W) { W.WriteInteger(0x12345678); }},
        {"int64", Bytes({19, 0, 0, 0, 0, 1, 0, 0, 0}), "4294967296",
         [](TWriter& W) { W.WriteInteger(Int64{1} << 32); }},
        {"extended", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}), "f1.500000",
         [](TWriter& W) { W.WriteFloat(1.5); }},
        {"string", Bytes({6, 3, 'a', 'b', 'c'}), "'abc'", [](TWriter& W) { W.WriteString("abc"); }},
        {"empty string", Bytes({6, 0}), "''", [](TWriter& W) { W.WriteString(""); }},
        {"long string", LongBytes, "'" + Long + "'", [&](TWriter& W) { W.WriteString(Long); }},
        {"ident", Bytes({7, 5, 't', 'h', 'R', 'e', 'd'}), "thRed",
         [](TWriter& W) { W.WriteIdent("thRed"); }},
        {"false", Bytes({8}), "False", [](TWriter& W) { W.WriteBoolean(false); }},
        {"true", Bytes({9}), "True", [](TWriter& W) { W.WriteIdent("True"); }},
        {"nil", Bytes({13}), "nil", [](TWriter& W) { W.WriteIdent("nil"); }},
        {"binary", Bytes({10, 3, 0, 0, 0, 1, 2, 0xFF}), "{01 02 FF}",
         [](TWriter& W) {
             W.WriteBinary(Bytes({1, 2, 0xFF}));
         }},
        {"set", Bytes({11, 2, 'a', 'b', 1, 'c', 0}), "[ab,c]",
         [](TWriter& W) {
             W.WriteValue(vaSet);
             W.WriteStr("ab");
             W.WriteStr("c");
             W.WriteStr("");
         }},
        {"single", Bytes({15, 0, 0, 0xC0, 0x3F}), "s1.500000",
         [](TWriter& W) { W.WriteSingle(1.5f); }},
        {"currency", Bytes({16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}), "c1.500000",
         [](TWriter& W) { W.WriteCurrency(1.5); }},
        {"date", Bytes({17, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), "d1.500000",
         [](TWriter& W) { W.WriteDate(1.5); }},
        {"double", Bytes({21, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), "f1.500000",
         [](TWriter& W) { W.WriteDouble(1.5); }},
        {"wide string", Bytes({18, 3, 0, 0, 0, 'A', 0, 0xE9, 0, 0x3D, 0xD8}),
         "'A\xC3\xA9\xEF\xBF\xBD'", nullptr},
        {"wide pair", Bytes({18, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}), "'\xF0\x9F\x98\x80'",
         nullptr},
        {"utf-8 string", Bytes({20, 2, 0, 0, 0, 0xC3, 0xA9}), "'\xC3\xA9'", nullptr},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Kind);
        TStringStream Stream(Case.Bytes);
        TReader Reader(&Stream);
        EXPECT_EQ(ReadText(Reader), Case.Read);
        EXPECT_EQ(Stream.Position(), Stream.Size());
        if (Case.Write) {
            EXPECT_EQ(Hex(Written(Case.Write)), Hex(Case.Bytes));
        }
    }
}

// Every proper prefix, from empty up to one byte short of the whole value, must raise EReadError;
// the full value itself is never tried.
TEST(StreamValues, AValueCutAnywhereRaisesReadError)
{
    const std::vector<std::string> Values = {
        Bytes({4, 1, 2, 3, 4}),       Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}),
        Bytes({6, 3, 'a', 'b', 'c'}), Bytes({12, 2, 0, 0, 0, 'a', 'b'}),
        Bytes({10, 1, 0, 0, 0, 7}),   Bytes({18, 1, 0, 0, 0, 'A', 0}),
        Bytes({1, 2, 1, 0})};
    for (const std::string& Value : Values)
        for (std::size_t Cut = 0; Cut < Value.size(); ++Cut) {
            SCOPED_TRACE(Hex(Value.substr(0, Cut)));
            TStringStream Stream(Value.substr(0, Cut));
            TReader Reader(&Stream);
            EXPECT_THROW(ReadText(Reader), EReadError);
        }
}

// Each declared length exceeds the bytes that follow; for example, {6, 200, 'x'} announces 200
// characters but holds one.
TEST(StreamValues, LengthsBeyondTheStreamAreRefusedBeforeAllocating)
{
    const std::vector<std::string> Values = {Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}),
                                             Bytes({10, 0xFF, 0xFF, 0xFF, 0x7F, 1}),
                                             Bytes({18, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}),
                                             Bytes({20, 0, 0, 0, 0x80}), Bytes({6, 200, 'x'})};
    for (const std::string& Value : Values) {
        SCOPED_TRACE(Hex(Value));
        TStringStream Stream(Value);
        TReader Reader(&Stream);
        EXPECT_THROW(ReadText(Reader), EReadError);
    }
}

// Each reader call meets a kind it does not accept, and the last case uses a tag that none of the
// fixtures above uses.
TEST(StreamValues, WrongKindsAreRefused)
{
    struct TCase {
        std::string Bytes;
        std::function<void(TReader&)> Read;
    };
    const std::vector<TCase> Cases = {
        {Bytes({6, 1, 'x'}), [](TReader& R) { R.ReadInteger(); }},
        {Bytes({2, 1}), [](TReader& R) { R.ReadString(); }},
        {Bytes({2, 1}), [](TReader& R) { R.ReadIdent(); }},
        {Bytes({7, 1, 'x'}), [](TReader& R) { R.ReadBoolean(); }},
        {Bytes({6, 1, 'x'}), [](TReader& R) { R.ReadFloat(); }},
        {Bytes({2, 1}), [](TReader& R) { R.ReadListBegin(); }},
        {Bytes({6, 2, 'x', 'y'}), [](TReader& R) { R.ReadChar(); }},
        {Bytes({2, 1}), [](TReader& R) { R.ReadBinary(); }},
        {Bytes({0x30}), [](TReader& R) { R.SkipValue(); }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Hex(Case.Bytes));
        TStringStream Stream(Case.Bytes);
        TReader Reader(&Stream);
        EXPECT_THROW(Case.Read(Reader), EReadError);
    }
}

// A flags byte is consumed when present, and with ffChildPos the next integer value is read as
// well: 3, 0x00, 0x01 is an int16 of 256, leaving the class name at offset 4. A first byte of 6 is
// left in place and gives flags 0 and ChildPos -1. The presets -1 and -2 show that both outputs
// are always assigned.
TEST(StreamValues, TheFlagsByteIsReadWithItsChildPosition)
{
    struct TCase {
        std::string Bytes;
        int Flags;
        int ChildPos;
        int64_t After; // where the class name starts
    };
    const std::vector<TCase> Cases = {
        {Bytes({6, 'T'}), 0, -1, 0},
        {Bytes({0xF1, 6}), ffInherited, -1, 1},
        {Bytes({0xF4, 6}), ffInline, -1, 1},
        {Bytes({0xF2, 2, 5, 6}), ffChildPos, 5, 3},
        {Bytes({0xF3, 3, 0x00, 0x01, 6}), ffInherited | ffChildPos, 256, 4},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Hex(Case.Bytes));
        TStringStream Stream(Case.Bytes);
        TReader Reader(&Stream);
        int Flags = -1;
        int ChildPos = -2;
        Reader.ReadPrefix(Flags, ChildPos);
        EXPECT_EQ(Flags, Case.Flags);
        EXPECT_EQ(ChildPos, Case.ChildPos);
        EXPECT_EQ(Stream.Position(), Case.After);
    }
}

TEST(StreamValues, NamesLongerThanAByteAreNotWritten)
{
    // A name takes one length byte, so 255 characters give a tag, a length and the characters, 257
    // bytes in all, while 256 characters raise EWriteError.
    EXPECT_THROW(Written([](TWriter& W) { W.WriteIdent(std::string(256, 'x')); }), EWriteError);
    EXPECT_EQ(Written([](TWriter& W) { W.WriteIdent(std::string(255, 'x')); }).size(), 257u);
}

} // namespace StreamValuesTest
