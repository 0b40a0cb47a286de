/*
 * Checks the conversions the database layer makes between field types and the text that describes
 * or stores them. It covers field type names and ordinals, declared column type text read and
 * written back, the refusals, and storage classes. It also covers ISO date and time text, the
 * field type picked from a foreign declared type's affinity, and which values each field type can
 * keep unchanged. Every test walks a table of cases, so a new mapping is one more row. Each case
 * names its input in the failure message.
 */
#include "platform/db/typemap.h"

#include "platform/db/dberrors.h"
#include "platform/db/fieldtypes.h"
#include "platform/db/fieldvalues.h"
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each row fixes an enum's ordinal and its name, and the name must look up the same type again.
TEST(FieldTypes, NamesFollowTheClassLibraryOrder)
{
    struct Case {
        TFieldType Type;
        int Ordinal;
        const char* Name;
    };
    const std::vector<Case> Cases = {
        {ftUnknown, 0, "ftUnknown"},    {ftString, 1, "ftString"},
        {ftWord, 4, "ftWord"},          {ftBCD, 8, "ftBCD"},
        {ftDateTime, 11, "ftDateTime"}, {ftAutoInc, 14, "ftAutoInc"},
        {ftGraphic, 17, "ftGraphic"},   {ftWideString, 24, "ftWideString"},
        {ftLargeint, 25, "ftLargeint"}, {ftGuid, 35, "ftGuid"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(static_cast<int>(C.Type), C.Ordinal) << C.Name;
        EXPECT_EQ(FieldTypeName(C.Type), C.Name);
        TFieldType Read = ftUnknown;
        ASSERT_TRUE(FieldTypeByName(C.Name, Read));
        EXPECT_EQ(Read, C.Type);
    }
    TFieldType Read = ftString;
    EXPECT_TRUE(FieldTypeByName("FTMEMO", Read));
    EXPECT_EQ(Read, ftMemo);
    EXPECT_FALSE(FieldTypeByName("ftNothing", Read));
    EXPECT_TRUE(IsBlobType(ftGraphic));
    EXPECT_FALSE(IsBlobType(ftBytes));
}

TEST(TypeMap, EveryDeclaredTypeReadsAndWritesBack)
{
    struct Case {
        std::string Declared;
        TColumnType Type;
        std::string Written;
    };
    // In TColumnType the second member is the size, or the scale for BCD, and the third is the
    // precision: "NUMERIC(10,2)" reads as {ftBCD, 2, 10}. Reading ignores case and spaces, and
    // writing gives the canonical form, so "NUMERIC(5)" comes back as "NUMERIC(5,0)".
    const std::vector<Case> Cases = {
        {"VARCHAR(20)", {ftString, 20, 0}, "VARCHAR(20)"},
        {" varchar ( 3 ) ", {ftString, 3, 0}, "VARCHAR(3)"},
        {"SMALLINT", {ftSmallint, 0, 0}, "SMALLINT"},
        {"WORD", {ftWord, 0, 0}, "WORD"},
        {"LONGINT", {ftInteger, 0, 0}, "LONGINT"},
        {"AUTOINC", {ftAutoInc, 0, 0}, "AUTOINC"},
        {"BIGINT", {ftLargeint, 0, 0}, "BIGINT"},
        {"Boolean", {ftBoolean, 0, 0}, "BOOLEAN"},
        {"FLOAT", {ftFloat, 0, 0}, "FLOAT"},
        {"MONEY", {ftCurrency, 0, 0}, "MONEY"},
        {"NUMERIC(10,2)", {ftBCD, 2, 10}, "NUMERIC(10,2)"},
        {"NUMERIC(5)", {ftBCD, 0, 5}, "NUMERIC(5,0)"},
        {"DATE", {ftDate, 0, 0}, "DATE"},
        {"TIME", {ftTime, 0, 0}, "TIME"},
        {"TIMESTAMP", {ftDateTime, 0, 0}, "TIMESTAMP"},
        {"MEMO", {ftMemo, 0, 0}, "MEMO"},
        {"BLOB", {ftBlob, 0, 0}, "BLOB"},
        {"GRAPHIC", {ftGraphic, 0, 0}, "GRAPHIC"},
        {"BYTES(16)", {ftBytes, 16, 0}, "BYTES(16)"},
    };
    for (const Case& C : Cases) {
        TColumnType Read;
        ASSERT_TRUE(ReadDeclaredType(C.Declared, Read)) << C.Declared;
        EXPECT_EQ(Read, C.Type) << C.Declared;
        EXPECT_EQ(DeclaredTypeText(Read), C.Written);
    }
    // Each row of the table comes back from its own written form.
    for (const TDeclaredType& Entry : DeclaredTypes()) {
        // Size 4 and precision 8 sit inside the limits the refusals below test, so a
        // precision-and-scale row is written as "NUMERIC(8,4)" and must read back as {ftBCD, 4,
        // 8}.
        TColumnType Type{Entry.FieldType, Entry.SizeRule == srNone ? 0 : 4,
                         Entry.SizeRule == srPrecisionScale ? 8 : 0};
        TColumnType Read;
        ASSERT_TRUE(ReadDeclaredType(DeclaredTypeText(Type), Read)) << Entry.Name;
        EXPECT_EQ(Read, Type) << Entry.Name;
    }
}

TEST(TypeMap, RefusesWhatTheTableDoesNotHold)
{
    // Refused: empty or unknown names, a size missing, zero, too large or on a type that takes
    // none, scale above precision, precision or scale too large, non-digits, unbalanced
    // parentheses and trailing text.
    for (const char* Declared :
         {"", "TEXT", "INTEGER", "VARCHAR", "VARCHAR(0)", "VARCHAR(9000)", "VARCHAR(2,1)",
          "INTEGER(4)", "NUMERIC(3,4)", "NUMERIC(40,2)", "NUMERIC(10,6)", "BYTES(x)", "VARCHAR(5",
          "DATE)", "MONEY(2)extra"}) {
        TColumnType Read{ftFloat, 7, 7};
        EXPECT_FALSE(ReadDeclaredType(Declared, Read)) << Declared;
        EXPECT_EQ(Read, (TColumnType{ftFloat, 7, 7})) << "left as it was: " << Declared;
    }
    // Writing throws for a type with no declared form, a negative size, and bytes without a size.
    EXPECT_THROW(DeclaredTypeText({ftCursor, 0, 0}), EDatabaseError);
    EXPECT_THROW(DeclaredTypeText({ftString, -1, 0}), EDatabaseError);
    EXPECT_THROW(DeclaredTypeText({ftBytes, 0, 0}), EDatabaseError);
    // A string of any length is written as TEXT, which reads back as one.
    EXPECT_EQ(DeclaredTypeText({ftString, 0, 0}), "TEXT");
    // "TEXT" is refused by ReadDeclaredType above, so the unsized string comes back only through
    // the affinity path.
    EXPECT_EQ(ColumnTypeByAffinity("TEXT"), (TColumnType{ftString, 0, 0}));
    // Dates are stored as text, booleans as integers, and graphics as blobs.
    EXPECT_EQ(StorageOf(ftDate), scText);
    EXPECT_EQ(StorageOf(ftBoolean), scInteger);
    EXPECT_EQ(StorageOf(ftGraphic), scBlob);
}

TEST(FieldValues, DatesAndTimesAreISOText)
{
    // Day and Clock add up to a full date-time. The 1899-12-29 minus 0.25 row expects 06:00 on
    // that same date, so a negative value's fraction counts forward from the start of its day.
    const TDateTime Day = EncodeDate(2001, 2, 3);
    const TDateTime Clock = EncodeTime(4, 5, 6, 0);
    const TDateTime Milli = EncodeTime(23, 59, 58, 7);
    struct Case {
        TDateTime Value;
        TFieldType Type;
        std::string Text;
    };
    const std::vector<Case> Cases = {
        {Day, ftDate, "2001-02-03"},
        {Clock, ftTime, "04:05:06"},
        {Milli, ftTime, "23:59:58.007"},
        {Day + Clock, ftDateTime, "2001-02-03 04:05:06"},
        {EncodeDate(1899, 12, 29) - 0.25, ftDateTime, "1899-12-29 06:00:00"},
        {EncodeDate(1, 1, 1), ftDate, "0001-01-01"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(DateTimeToISOText(C.Value, C.Type), C.Text);
        TDateTime Read = -1;
        ASSERT_TRUE(ISOTextToDateTime(C.Text, C.Type, Read)) << C.Text;
        // A tolerance of 1e-9 days is about 0.09 ms, well under the millisecond the text keeps.
        EXPECT_NEAR(Read, C.Value, 1e-9) << C.Text;
    }
    TDateTime Read = 0;
    // Both 'T' and a space separate date and time, seconds may be left out, and a date alone reads
    // as midnight.
    EXPECT_TRUE(ISOTextToDateTime("2001-02-03T04:05", ftDateTime, Read));
    EXPECT_NEAR(Read, Day + EncodeTime(4, 5, 0, 0), 1e-9);
    EXPECT_TRUE(ISOTextToDateTime("2001-02-03", ftDateTime, Read));
    // Refused: an impossible day, unpadded fields, no separators, hour 25, a trailing space, and a
    // time alone for a date-time.
    for (const char* Bad : {"2001-02-30", "2001-2-3", "20010203", "2001-02-03 25:00", "x",
                            "2001-02-03 ", "04:05:06.5"})
        EXPECT_FALSE(ISOTextToDateTime(Bad, ftDateTime, Read)) << Bad;
    // The field type fixes the form: a date refuses a time part and a time refuses a date.
    EXPECT_FALSE(ISOTextToDateTime("2001-02-03 04:05:06", ftDate, Read));
    EXPECT_FALSE(ISOTextToDateTime("2001-02-03", ftTime, Read));
    // Fractions of a second another program wrote count to the nearest millisecond.
    const std::vector<std::pair<std::string, TDateTime>> Fractions = {
        {"2001-02-03 04:05:06.123456", Day + EncodeTime(4, 5, 6, 123)},
        {"2001-02-03T04:05:06.5", Day + EncodeTime(4, 5, 6, 500)},
        {"2001-02-03 04:05:06.0126", Day + EncodeTime(4, 5, 6, 13)},
        {"2001-02-03 04:05:59.9996", Day + EncodeTime(4, 6, 0, 0)},
    };
    // ".0126" is 12.6 ms and rounds to 13; "59.9996" is 59999.6 ms, which rounds to 60000 and
    // carries into minute 06.
    for (const auto& [Text, Value] : Fractions) {
        ASSERT_TRUE(ISOTextToDateTime(Text, ftDateTime, Read)) << Text;
        EXPECT_NEAR(Read, Value, 1e-9) << Text;
    }
    // A dot with no digits after it is refused.
    EXPECT_FALSE(ISOTextToDateTime("2001-02-03 04:05:06.", ftDateTime, Read));
}

// Affinity comes from substrings, and "INT" anywhere wins first, so "FLOATING POINT" and "CHARINT"
// are integer. Text keeps its size only within the string limit ("VARCHAR(9000)" is unsized) and
// CLOB is a memo. Numeric becomes BCD only with a precision and scale in range, and float
// otherwise. Empty or blank declarations map to string, while "BLOB" maps to blob.
TEST(TypeMap, AnotherProgramsDeclaredTypeTakesTheFieldTypeOfItsAffinity)
{
    struct Case {
        const char* Declared;
        TColumnAffinity Affinity;
        TColumnType Type;
    };
    const std::vector<Case> Cases = {
        {"TEXT", caText, {ftString, 0, 0}},
        {"varchar", caText, {ftString, 0, 0}},
        {"NVARCHAR(100)", caText, {ftString, 100, 0}},
        {"CHARACTER(20)", caText, {ftString, 20, 0}},
        {"VARYING CHARACTER(255)", caText, {ftString, 255, 0}},
        {"CLOB", caText, {ftMemo, 0, 0}},
        {"TEXT(0)", caText, {ftString, 0, 0}},
        {"VARCHAR(9000)", caText, {ftString, 0, 0}},
        {"clob(100000)", caText, {ftMemo, 0, 0}},
        {"INT", caInteger, {ftLargeint, 0, 0}},
        {"INTEGER", caInteger, {ftLargeint, 0, 0}},
        {"UNSIGNED BIG INT", caInteger, {ftLargeint, 0, 0}},
        {"tinyint(1)", caInteger, {ftLargeint, 0, 0}},
        {"FLOATING POINT", caInteger, {ftLargeint, 0, 0}},
        {"CHARINT", caInteger, {ftLargeint, 0, 0}},
        {"REAL", caReal, {ftFloat, 0, 0}},
        {"DOUBLE PRECISION", caReal, {ftFloat, 0, 0}},
        {"float8", caReal, {ftFloat, 0, 0}},
        {"DECIMAL(10,2)", caNumeric, {ftBCD, 2, 10}},
        {"NUMERIC(32,4)", caNumeric, {ftBCD, 4, 32}},
        {"DECIMAL(10,6)", caNumeric, {ftFloat, 0, 0}},
        {"DECIMAL(40,2)", caNumeric, {ftFloat, 0, 0}},
        {"DECIMAL(10)", caNumeric, {ftFloat, 0, 0}},
        {"NUMERIC", caNumeric, {ftFloat, 0, 0}},
        {"DATETIME", caNumeric, {ftFloat, 0, 0}},
        {"POLYGON", caNumeric, {ftFloat, 0, 0}},
        {"", caBlob, {ftString, 0, 0}},
        {"  ", caBlob, {ftString, 0, 0}},
        {"BINARY BLOB", caBlob, {ftBlob, 0, 0}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(AffinityOfDeclared(C.Declared), C.Affinity) << C.Declared;
        EXPECT_EQ(ColumnTypeByAffinity(C.Declared), C.Type) << C.Declared;
    }
    const std::vector<std::pair<const char*, TFieldType>> Dates = {
        {"DATE", ftDate},
        {"datetime", ftDateTime},
        {"TIME", ftTime},
        {"TIMESTAMPTZ", ftDateTime},
        {"SMALLDATETIME", ftDateTime},
        {"DATETEXT", ftDate},
        {"INTEGER", ftUnknown},
        {"", ftUnknown},
    };
    // Date names are matched apart from affinity: "DATETEXT" is a date, "TIMESTAMPTZ" and
    // "SMALLDATETIME" are date-times, and a non-date name gives ftUnknown.
    for (const auto& [Declared, Type] : Dates)
        EXPECT_EQ(DateTypeNamed(Declared), Type) << Declared;
}

TEST(TypeMap, AFieldTypeHoldsTheValuesItCanKeepAsTheyAre)
{
    // 2^53 + 1 = 9007199254740993 is the first integer a double cannot hold, so ftFloat takes Big
    // - 1 but not Big.
    const Int64 Big = (Int64(1) << 53) + 1;
    struct Case {
        TFieldType Type;
        Variant Value;
        bool Holds;
    };
    // Integer types check their range (32767 fits a smallint, 32768 and 2^31 do not fit theirs). A
    // plain double 36925.0 is refused for a date while a date-time variant is taken. Strings,
    // memos and blobs take any value, and a null is held.
    const std::vector<Case> Cases = {
        {ftSmallint, Variant(static_cast<long long>(32767)), true},
        {ftSmallint, Variant(static_cast<long long>(32768)), false},
        {ftWord, Variant(-1), false},
        {ftInteger, Variant(static_cast<long long>(1) << 31), false},
        {ftInteger, Variant(7), true},
        {ftLargeint, Variant(static_cast<long long>(Big)), true},
        {ftLargeint, Variant(2.5), false},
        {ftLargeint, Variant("unknown"), false},
        {ftBoolean, Variant(true), true},
        {ftBoolean, Variant(static_cast<long long>(2)), false},
        {ftFloat, Variant(static_cast<long long>(Big - 1)), true},
        {ftFloat, Variant(static_cast<long long>(Big)), false},
        {ftFloat, Variant("n/a"), false},
        {ftCurrency, Variant(1.23456), true},
        {ftBCD, Variant(1e16), false},
        {ftBCD, Variant(Currency::FromDouble(12.5)), true},
        {ftDateTime, VarFromDateTime(36925.5), true},
        {ftDate, Variant("2001-02-30"), false},
        {ftDate, Variant(36925.0), false},
        {ftString, Variant(static_cast<long long>(5)), true},
        {ftMemo, Variant(std::string("\x00\xff", 2)), true},
        {ftBlob, Variant(1.5), true},
        {ftInteger, Null(), true},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FieldTypeHolds(C.Type, C.Value), C.Holds)
            << FieldTypeName(C.Type) << " " << VarToStr(C.Value);
}
