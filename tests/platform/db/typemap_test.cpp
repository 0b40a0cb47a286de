#include "platform/db/typemap.h"

#include "platform/db/dberrors.h"
#include "platform/db/fieldtypes.h"
#include "platform/db/fieldvalues.h"
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    const std::vector<Case> Cases = {
        {"VARCHAR(20)", {ftString, 20, 0}, "VARCHAR(20)"},
        {" varchar ( 3 ) ", {ftString, 3, 0}, "VARCHAR(3)"},
        {"SMALLINT", {ftSmallint, 0, 0}, "SMALLINT"},
        {"WORD", {ftWord, 0, 0}, "WORD"},
        {"INTEGER", {ftInteger, 0, 0}, "INTEGER"},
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
        TColumnType Type{Entry.FieldType, Entry.SizeRule == srNone ? 0 : 4,
                         Entry.SizeRule == srPrecisionScale ? 8 : 0};
        TColumnType Read;
        ASSERT_TRUE(ReadDeclaredType(DeclaredTypeText(Type), Read)) << Entry.Name;
        EXPECT_EQ(Read, Type) << Entry.Name;
    }
}

TEST(TypeMap, RefusesWhatTheTableDoesNotHold)
{
    for (const char* Declared :
         {"", "TEXT", "VARCHAR", "VARCHAR(0)", "VARCHAR(9000)", "VARCHAR(2,1)", "INTEGER(4)",
          "NUMERIC(3,4)", "NUMERIC(40,2)", "BYTES(x)", "VARCHAR(5", "DATE)", "MONEY(2)extra"}) {
        TColumnType Read{ftFloat, 7, 7};
        EXPECT_FALSE(ReadDeclaredType(Declared, Read)) << Declared;
        EXPECT_EQ(Read, (TColumnType{ftFloat, 7, 7})) << "left as it was: " << Declared;
    }
    EXPECT_THROW(DeclaredTypeText({ftCursor, 0, 0}), EDatabaseError);
    EXPECT_THROW(DeclaredTypeText({ftString, 0, 0}), EDatabaseError);
    EXPECT_EQ(StorageOf(ftDate), scText);
    EXPECT_EQ(StorageOf(ftBoolean), scInteger);
    EXPECT_EQ(StorageOf(ftGraphic), scBlob);
}

TEST(FieldValues, DatesAndTimesAreISOText)
{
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
        EXPECT_NEAR(Read, C.Value, 1e-9) << C.Text;
    }
    TDateTime Read = 0;
    EXPECT_TRUE(ISOTextToDateTime("2001-02-03T04:05", ftDateTime, Read));
    EXPECT_NEAR(Read, Day + EncodeTime(4, 5, 0, 0), 1e-9);
    EXPECT_TRUE(ISOTextToDateTime("2001-02-03", ftDateTime, Read));
    for (const char* Bad : {"2001-02-30", "2001-2-3", "20010203", "2001-02-03 25:00", "x",
                            "2001-02-03 ", "04:05:06.5"})
        EXPECT_FALSE(ISOTextToDateTime(Bad, ftDateTime, Read)) << Bad;
    EXPECT_FALSE(ISOTextToDateTime("2001-02-03 04:05:06", ftDate, Read));
    EXPECT_FALSE(ISOTextToDateTime("2001-02-03", ftTime, Read));
}
