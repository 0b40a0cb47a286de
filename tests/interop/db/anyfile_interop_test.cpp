// Tables another program made: the sqlite3 shell declares the types it likes and stores what
// its columns' affinity makes of each value, text in an integer column among them. The engine
// opens them typed by that affinity, shows every value as it is stored, refuses as the field's
// type what the type cannot hold, and writes back only what a post changed.
#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/enginecursor.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/fieldvalues.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

using DBInterop::Shell;
using TestSupport::TempFolderTest;

namespace {

class AnyFileInterop : public TempFolderTest {
protected:
    std::string FileName = Folder + "contacts.sqlite";
    TComponent Owner{nullptr};
};

// Every column of every row as the shell sees it: its storage class and its exact value.
const char* const ContactsDump =
    "SELECT id, quote(name), quote(nick), typeof(age), quote(age), typeof(score), quote(score), "
    "quote(ratio), typeof(price), quote(price), quote(amount), quote(seen), quote(stamp), "
    "quote(note), quote(photo) FROM contacts ORDER BY id";

std::vector<std::string> DumpLines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::size_t Start = 0;
    for (std::size_t End; (End = Text.find('\n', Start)) != std::string::npos; Start = End + 1)
        Result.push_back(Text.substr(Start, End - Start));
    return Result;
}

// The columns of a line of the dump (no value in it holds "|").
std::vector<std::string> DumpCells(const std::string& Line)
{
    std::vector<std::string> Result;
    std::size_t Start = 0;
    for (std::size_t End; (End = Line.find('|', Start)) != std::string::npos; Start = End + 1)
        Result.push_back(Line.substr(Start, End - Start));
    Result.push_back(Line.substr(Start));
    return Result;
}

} // namespace

TEST_F(AnyFileInterop, AShellTableOpensBrowsesFiltersAndPostsWhatWasEditedAlone)
{
    Shell(FileName,
          "CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
          "nick NVARCHAR(12), age INT, score REAL, ratio DOUBLE, price DECIMAL(8,2), "
          "amount NUMERIC, seen DATETIME, stamp DATETIME, note, photo BLOB);"
          "INSERT INTO contacts VALUES "
          "(1, 'Ann', 'annie', 34, 1.5, 0.25, 12.5, 7, '2001-02-03 04:05:06', 981173106, "
          "X'0102', X'FF00'),"
          "(2, 'Bob', 'bobby', 'unknown', 'n/a', 2, 3, '1.5', '2020-12-31', '2001-02-03', "
          "'plain text', NULL),"
          "(3, 'Carl', NULL, 2.5, 3, NULL, 'cheap', 9223372036854775807, "
          "'1999-12-31T23:59:59.123456', 'yesterday', 42, 'not a blob'),"
          "(4, 'Dora', 'd', 99999999999, -0.5, 1e300, -1.25, 'x', NULL, NULL, 1.5, NULL);");
    const std::vector<std::string> Before = DumpLines(Shell(FileName, ContactsDump));
    ASSERT_EQ(Before.size(), 4u);

    auto* Table = new TTable(&Owner);
    Table->SetDatabaseName(FileName);
    Table->SetTableName("contacts");
    Table->Open();

    // Typed by each column's affinity; the engine's own words keep their types.
    struct TExpectedField {
        const char* Name;
        TFieldType Type;
        int Size;
    };
    for (const TExpectedField& E : std::vector<TExpectedField>{{"id", ftLargeint, 0},
                                                               {"name", ftString, 0},
                                                               {"nick", ftString, 12},
                                                               {"age", ftLargeint, 0},
                                                               {"score", ftFloat, 0},
                                                               {"ratio", ftFloat, 0},
                                                               {"price", ftBCD, 2},
                                                               {"amount", ftFloat, 0},
                                                               {"seen", ftDateTime, 0},
                                                               {"stamp", ftDateTime, 0},
                                                               {"note", ftString, 0},
                                                               {"photo", ftBlob, 0}}) {
        TField* Field = Table->FieldByName(E.Name);
        EXPECT_EQ(Field->DataType(), E.Type) << E.Name;
        if (E.Size != 0) {
            EXPECT_EQ(Field->Size(), E.Size) << E.Name;
        }
    }

    // Browsed: values of the field's type typed, anything else shown as it is stored.
    auto Texts = [&](const char* Name) {
        std::vector<std::string> Result;
        for (Table->First(); !Table->Eof(); Table->Next())
            Result.push_back(Table->FieldByName(Name)->DisplayText());
        return Result;
    };
    using TTexts = std::vector<std::string>;
    EXPECT_EQ(Texts("age"), (TTexts{"34", "unknown", "2.5", "99999999999"}));
    EXPECT_EQ(Texts("score"), (TTexts{"1.5", "n/a", "3", "-0.5"}));
    EXPECT_EQ(Texts("price"), (TTexts{"12.5", "3", "cheap", "-1.25"}));
    EXPECT_EQ(Texts("amount"), (TTexts{"7", "1.5", "9223372036854775807", "x"}));
    // A date column: its ISO texts as dates, anything else as stored.
    EXPECT_EQ(Texts("stamp"), (TTexts{"981173106", "2/3/2001", "yesterday", ""}));
    Table->First();
    EXPECT_EQ(Table->FieldByName("seen")->AsDateTime(),
              EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0));
    EXPECT_EQ(Table->FieldByName("note")->AsString(), std::string("\x01\x02", 2));
    EXPECT_EQ(Table->FieldByName("name")->AsString(), "Ann");
    EXPECT_EQ(Table->FieldByName("price")->AsCurrency(), Currency::FromDouble(12.5));
    Table->Next();
    // A typed accessor refuses what the type cannot hold, naming it; Value gives it as stored.
    try {
        Table->FieldByName("age")->AsInteger();
        FAIL() << "read text as an integer";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "'unknown' is not a valid integer value for field 'age'");
    }
    EXPECT_EQ(Table->FieldByName("age")->Value().AsString(), "unknown");
    EXPECT_THROW(Table->FieldByName("score")->AsFloat(), EDatabaseError);
    Table->Next();
    EXPECT_NEAR(Table->FieldByName("seen")->AsDateTime(),
                EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 123), 1e-9);

    // Filtered by SQLite's own comparisons: the shell says which rows meet each condition.
    for (const char* Condition : {"age > 30", "score < 2", "nick = 'bobby'", "amount >= 7"}) {
        Table->SetFilter(Condition);
        Table->SetFiltered(true);
        std::string Ids;
        for (Table->First(); !Table->Eof(); Table->Next())
            Ids += Table->FieldByName("id")->AsString() + "\n";
        EXPECT_EQ(Ids, Shell(FileName, std::string("SELECT id FROM contacts WHERE ") + Condition +
                                           " ORDER BY id"))
            << Condition;
    }
    Table->SetFiltered(false);

    // Edited: a field of the type replaces what it could not hold; a value refused leaves the
    // record as it was; fields not edited keep what the file holds.
    Table->First();
    Table->Next(); // Bob
    Table->Edit();
    Table->FieldByName("score")->SetAsFloat(4.5);
    Table->Post();
    Table->Next(); // Carl
    Table->Edit();
    try {
        Table->FieldByName("age")->SetAsString("abc");
        FAIL() << "took text in an integer field";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "'abc' is not a valid integer value for field 'age'");
    }
    Table->FieldByName("nick")->SetAsString("carl");
    Table->Post();
    Table->First(); // Ann
    Table->Edit();
    Table->FieldByName("seen")->SetAsDateTime(EncodeDate(2002, 3, 4) + EncodeTime(5, 6, 7, 0));
    Table->FieldByName("age")->SetAsString("35");
    Table->Post();
    Table->Append();
    Table->FieldByName("id")->SetAsInteger(5);
    Table->FieldByName("name")->SetAsString("Eve");
    Table->FieldByName("age")->SetAsString("40");
    Table->FieldByName("price")->SetAsFloat(1.23);
    Table->FieldByName("seen")->SetAsDateTime(EncodeDate(2024, 1, 2));
    Table->Post();
    Table->Close();

    // The shell reads back what was posted, and every other value as it was.
    std::vector<std::vector<std::string>> Expected;
    for (const std::string& Line : Before)
        Expected.push_back(DumpCells(Line));
    Expected[0][3] = "integer";
    Expected[0][4] = "35";
    Expected[0][11] = "'2002-03-04 05:06:07'";
    Expected[1][5] = "real";
    Expected[1][6] = "4.5";
    Expected[2][2] = "'carl'";
    Expected.push_back(DumpCells("5|'Eve'|NULL|integer|40|null|NULL|NULL|real|1.23|NULL|"
                                 "'2024-01-02 00:00:00'|NULL|NULL|NULL"));
    std::vector<std::vector<std::string>> After;
    for (const std::string& Line : DumpLines(Shell(FileName, ContactsDump)))
        After.push_back(DumpCells(Line));
    EXPECT_EQ(After, Expected);
}

// A live query's post writes what was edited alone: text the shell kept in an integer column
// stays as it was.
TEST_F(AnyFileInterop, ALiveQueryPostsWhatWasEditedAlone)
{
    Shell(FileName, "CREATE TABLE t (id INTEGER PRIMARY KEY, n INT, s TEXT);"
                    "INSERT INTO t VALUES (1, 5, 'a'), (2, 'many', 'b'), (3, 2.5, 'c');");
    TQuery Query(nullptr);
    Query.SetDatabaseName(FileName);
    Query.SQL()->SetText("SELECT id, n, s FROM t ORDER BY id");
    Query.SetRequestLive(true);
    Query.Open();
    ASSERT_TRUE(Query.CanModify());
    Query.Next();
    EXPECT_EQ(Query.FieldByName("n")->DisplayText(), "many");
    Query.First();
    for (; !Query.Eof(); Query.Next()) {
        Query.Edit();
        Query.FieldByName("s")->SetAsString(Query.FieldByName("s")->AsString() + "!");
        Query.Post();
    }
    EXPECT_EQ(Shell(FileName, "SELECT id, quote(n), quote(s) FROM t ORDER BY id"),
              "1|5|'a!'\n2|'many'|'b!'\n3|2.5|'c!'\n");
}

// SQLite keeps every integer in 64 bits: an INTEGER column of row ids past 2^31 is found,
// filtered, edited and sought as the shell answers, and a SMALLINT keeps what it cannot hold.
TEST_F(AnyFileInterop, IntegersAreSixtyFourBitsUnlessTheColumnNamesASmallerOne)
{
    Shell(FileName, "CREATE TABLE big (id INTEGER PRIMARY KEY, stamp INTEGER, n INT, s SMALLINT);"
                    "CREATE INDEX big_n ON big (n);"
                    "INSERT INTO big VALUES (5000000001, 1700000000000, 5000000001, 7),"
                    "(5000000002, 1700000000001, -5000000002, 70000),"
                    "(5000000003, 1700000000002, 3, 'seven');");
    TTable Table(&Owner);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("big");
    Table.Open();
    EXPECT_EQ(Table.FieldByName("id")->DataType(), ftLargeint);
    EXPECT_EQ(Table.FieldByName("stamp")->DataType(), ftLargeint);
    EXPECT_EQ(Table.FieldByName("s")->DataType(), ftSmallint);
    std::string Shown;
    for (Table.First(); !Table.Eof(); Table.Next())
        Shown += Table.FieldByName("id")->DisplayText() + "|" +
                 Table.FieldByName("stamp")->DisplayText() + "|" +
                 Table.FieldByName("s")->DisplayText() + "\n";
    EXPECT_EQ(Shown, Shell(FileName, "SELECT id, stamp, s FROM big ORDER BY id"));

    // Found as shown, typed or as the text a search box holds.
    for (const Variant& Key : {Variant("5000000002"), Variant(Int64(5000000002))}) {
        Table.First();
        ASSERT_TRUE(Table.Locate("id", Key, {})) << Key.AsString();
        EXPECT_EQ(Table.FieldByName("stamp")->AsString(), "1700000000001");
    }
    Table.SetIndexFieldNames("n");
    ASSERT_TRUE(Table.Locate("n", Variant("-5000000002"), {}));
    EXPECT_EQ(Table.FieldByName("id")->AsString(), "5000000002");
    ASSERT_TRUE(Table.FindKey({Variant("5000000001")}));
    EXPECT_EQ(Table.FieldByName("id")->AsString(), "5000000001");
    Table.SetIndexFieldNames("");

    for (const char* Condition : {"id = 5000000002", "stamp > 1700000000000", "n < -2147483649",
                                  "s > 100", "s = 'seven'"}) {
        Table.SetFilter(Condition);
        Table.SetFiltered(true);
        std::string Ids;
        for (Table.First(); !Table.Eof(); Table.Next())
            Ids += Table.FieldByName("id")->AsString() + "\n";
        EXPECT_EQ(Ids, Shell(FileName,
                             std::string("SELECT id FROM big WHERE ") + Condition + " ORDER BY id"))
            << Condition;
    }
    Table.SetFiltered(false);

    // Edited past 2^31; the smaller field's stored values stay as they were.
    Table.First();
    Table.Edit();
    Table.FieldByName("stamp")->SetAsString("9000000000000000000");
    Table.Post();
    Table.Close();
    EXPECT_EQ(Shell(FileName, "SELECT id, quote(stamp), quote(s) FROM big ORDER BY id"),
              "5000000001|9000000000000000000|7\n5000000002|1700000000001|70000\n"
              "5000000003|1700000000002|'seven'\n");
}

// TEXT is how most files keep their short texts: a string field of any length, as is a column
// that declares nothing, which keeps what is typed into it as text; a CLOB stays a memo.
TEST_F(AnyFileInterop, TextAndUndeclaredColumnsAreStringsThatKeepTypedTextAsText)
{
    const std::string Long(10000, 'x');
    Shell(FileName, "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, any_thing, big CLOB);"
                    "INSERT INTO t VALUES (1, 'Rome', 'abc', 'memo'), (2, '" +
                        Long + "', X'616263', NULL), (3, 12, 3.5, NULL);");
    TTable Table(&Owner);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("t");
    Table.Open();
    EXPECT_EQ(Table.FieldByName("name")->DataType(), ftString);
    EXPECT_EQ(Table.FieldByName("any_thing")->DataType(), ftString);
    EXPECT_EQ(Table.FieldByName("big")->DataType(), ftMemo);
    EXPECT_EQ(Table.FieldByName("name")->DisplayText(), "Rome");
    EXPECT_EQ(Table.FieldByName("any_thing")->DisplayText(), "abc");
    ASSERT_TRUE(Table.Locate("any_thing", Variant("abc"), {}));
    EXPECT_EQ(Table.FieldByName("id")->AsString(), "1");
    Table.Next();
    // Read whole, never cut to a size.
    EXPECT_EQ(Table.FieldByName("name")->AsString(), Long);
    Table.Edit();
    Table.FieldByName("any_thing")->SetAsString("typed");
    Table.FieldByName("name")->SetAsString(Long + "y");
    Table.Post();
    Table.Close();
    EXPECT_EQ(Shell(FileName, "SELECT id, typeof(name), length(name), typeof(any_thing), "
                              "quote(any_thing) FROM t ORDER BY id"),
              "1|text|4|text|'abc'\n2|text|10001|text|'typed'\n3|text|2|real|3.5\n");
    // A table made from its description has the same fields.
    TDBFile File;
    File.Open(FileName);
    TTableDesc Copy = File.ReadTable("t");
    Copy.Name = "copy";
    File.CreateTable(Copy);
    const TTableDesc Made = File.ReadTable("copy");
    ASSERT_EQ(Made.Fields.size(), Copy.Fields.size());
    for (std::size_t I = 0; I < Made.Fields.size(); ++I)
        EXPECT_EQ(Made.Fields[I].Type, Copy.Fields[I].Type) << Made.Fields[I].Name;
}

// A post the file refuses says which field and why: a key violation in the engine's words, a
// row id that is no whole number as such; never SQLite's own message.
TEST_F(AnyFileInterop, ARefusedPostSaysWhichFieldAndWhy)
{
    Shell(FileName, "CREATE TABLE t (id INTEGER PRIMARY KEY, a INT, b TEXT, UNIQUE (a, b));"
                    "INSERT INTO t VALUES (1, 1, 'x'), (2, 2, 'y');");
    TTable Table(&Owner);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("t");
    Table.Open();
    struct TCase {
        const char* Field;
        const char* Value; // nullptr: cleared
        const char* Message;
    };
    const TCase Cases[] = {
        {"id", nullptr, "Field 'id' must have a whole number: it is the row id of table t"},
        {"id", "2", "Key violation: another record holds the same value in field 'id'"},
        {"a", "2", nullptr},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Field + std::string(" <- ") + (Case.Value ? Case.Value : "NULL"));
        Table.First();
        Table.Edit();
        if (Case.Value == nullptr)
            Table.FieldByName(Case.Field)->Clear();
        else
            Table.FieldByName(Case.Field)->SetAsString(Case.Value);
        if (Case.Message == nullptr) {
            Table.FieldByName("b")->SetAsString("y");
            try {
                Table.Post();
                FAIL() << "posted";
            } catch (const EDatabaseError& E) {
                EXPECT_EQ(E.Message(),
                          "Key violation: another record holds the same values in fields 'a', 'b'");
            }
        } else {
            try {
                Table.Post();
                FAIL() << "posted";
            } catch (const EDatabaseError& E) {
                EXPECT_EQ(E.Message(), Case.Message);
            }
        }
        Table.Cancel();
    }
    Table.Close();
    EXPECT_EQ(Shell(FileName, "SELECT * FROM t ORDER BY id"), "1|1|x\n2|2|y\n");
}

namespace {

// A value the generator writes as an SQL literal, with the ISO 8601 shapes it has.
struct TLiteral {
    std::string SQL;
    bool IsoDate = false, IsoTime = false, IsoDateTime = false;
};

// A column the generator declares: the declared type, and the date type its name gives (the
// generator's own knowledge, not the engine's), and whether it holds ISO texts of it alone.
struct TGenColumn {
    std::string Declared;
    TFieldType Dates = ftUnknown;
    bool IsoOnly = false;
};

class TTableGenerator {
public:
    explicit TTableGenerator(unsigned Seed) : FRandom(Seed) {}

    TGenColumn Column()
    {
        struct TBase {
            const char* Name;
            TFieldType Dates;
        };
        static const TBase Bases[] = {
            {"INT", ftUnknown},
            {"INTEGER", ftUnknown},
            {"TINYINT", ftUnknown},
            {"SMALLINT", ftUnknown},
            {"BIGINT", ftUnknown},
            {"UNSIGNED BIG INT", ftUnknown},
            {"INT8", ftUnknown},
            {"CHARACTER", ftUnknown},
            {"VARCHAR", ftUnknown},
            {"NCHAR", ftUnknown},
            {"NATIVE CHARACTER", ftUnknown},
            {"NVARCHAR", ftUnknown},
            {"TEXT", ftUnknown},
            {"CLOB", ftUnknown},
            {"BLOB", ftUnknown},
            {"REAL", ftUnknown},
            {"DOUBLE", ftUnknown},
            {"DOUBLE PRECISION", ftUnknown},
            {"FLOAT", ftUnknown},
            {"NUMERIC", ftUnknown},
            {"DECIMAL", ftUnknown},
            {"BOOLEAN", ftUnknown},
            {"MONEY", ftUnknown},
            {"MEMO", ftUnknown},
            {"STRING", ftUnknown},
            {"JSON", ftUnknown},
            {"FLOATING POINT", ftUnknown},
            {"DATE", ftDate},
            {"DATETIME", ftDateTime},
            {"TIME", ftTime},
            {"TIMESTAMP", ftDateTime},
            {"TIMESTAMPTZ", ftDateTime},
            {"SMALLDATETIME", ftDateTime},
            {"", ftUnknown},
        };
        const TBase& Base = Bases[Pick(std::size(Bases))];
        TGenColumn Column;
        Column.Dates = Base.Dates;
        for (const char* C = Base.Name; *C != 0; ++C)
            Column.Declared += Pick(2) == 0 ? *C : static_cast<char>(std::tolower(*C));
        if (*Base.Name != 0) {
            static const int Lengths[] = {0, 1, 12, 255, 8192, 9000};
            static const int Precisions[] = {1, 8, 10, 32, 40};
            static const int Scales[] = {0, 2, 4, 6};
            switch (Pick(3)) {
            case 1:
                Column.Declared += "(" + std::to_string(Lengths[Pick(std::size(Lengths))]) + ")";
                break;
            case 2:
                Column.Declared += "(" + std::to_string(Precisions[Pick(std::size(Precisions))]) +
                                   "," + std::to_string(Scales[Pick(std::size(Scales))]) + ")";
                break;
            default:
                break;
            }
        }
        Column.IsoOnly = Column.Dates != ftUnknown && Pick(2) == 0;
        return Column;
    }

    // A value for the column: ISO texts of its date type (or NULL) when it holds those alone;
    // otherwise anything, the first row something that is no ISO text at all.
    TLiteral Value(const TGenColumn& Column, bool First)
    {
        if (Column.IsoOnly)
            return Pick(6) == 0 ? TLiteral{"NULL"} : Iso(Column.Dates);
        if (First)
            return TLiteral{"'no date'"};
        switch (Pick(8)) {
        case 0:
            return TLiteral{"NULL"};
        case 1: {
            static const char* const Integers[] = {"0",
                                                   "1",
                                                   "2",
                                                   "-7",
                                                   "32767",
                                                   "32768",
                                                   "65535",
                                                   "-2147483648",
                                                   "2147483648",
                                                   "9007199254740992",
                                                   "9007199254740993",
                                                   "922337203685478",
                                                   "9223372036854775807",
                                                   "-9223372036854775808"};
            return TLiteral{Integers[Pick(std::size(Integers))]};
        }
        case 2: {
            static const char* const Reals[] = {"1.5",    "-0.25", "3.0",     "1e300",
                                                "2.5e-7", "12.34", "1.23456", "9007199254740993.0"};
            return TLiteral{Reals[Pick(std::size(Reals))]};
        }
        case 3: {
            static const char* const Numbers[] = {"'12'", "' 7 '",  "'1.5'",  "'1e3'",
                                                  "'-0'", "'0x10'", "'12abc'"};
            return TLiteral{Numbers[Pick(std::size(Numbers))]};
        }
        case 4: {
            static const char* const Texts[] = {"'abc'",
                                                "''",
                                                "'n/a'",
                                                "'Grüße'",
                                                "'a|b'",
                                                "'2001-02-30'",
                                                "'2001-2-3'",
                                                "'24:00'",
                                                "'2001-02-03 04:05:06Z'",
                                                "'3/15/2023 10:11:12 AM'",
                                                "'2021-13-45 99:99:99'"};
            return TLiteral{Texts[Pick(std::size(Texts))]};
        }
        case 5: {
            std::string Hex;
            for (std::size_t N = Pick(5); N > 0; --N)
                Hex += "0123456789ABCDEF"[Pick(16)], Hex += "0123456789ABCDEF"[Pick(16)];
            return TLiteral{"X'" + Hex + "'"};
        }
        default:
            return Iso(std::array<TFieldType, 3>{ftDate, ftTime, ftDateTime}[Pick(3)]);
        }
    }

private:
    std::size_t Pick(std::size_t Count) { return FRandom() % Count; }
    std::string Digits(int Value, int Width)
    {
        std::string Text = std::to_string(Value);
        return std::string(static_cast<std::size_t>(Width) - Text.size(), '0') + Text;
    }
    std::string Date()
    {
        return Digits(1900 + static_cast<int>(Pick(200)), 4) + "-" +
               Digits(1 + static_cast<int>(Pick(12)), 2) + "-" +
               Digits(1 + static_cast<int>(Pick(28)), 2);
    }
    std::string Time()
    {
        std::string Text =
            Digits(static_cast<int>(Pick(24)), 2) + ":" + Digits(static_cast<int>(Pick(60)), 2);
        if (Pick(4) != 0) {
            Text += ":" + Digits(static_cast<int>(Pick(60)), 2);
            if (Pick(2) == 0) {
                Text += ".";
                for (std::size_t N = 1 + Pick(6); N > 0; --N)
                    Text += static_cast<char>('0' + Pick(10));
            }
        }
        return Text;
    }
    TLiteral Iso(TFieldType Type)
    {
        TLiteral Literal;
        if (Type == ftTime) {
            Literal.SQL = "'" + Time() + "'";
            Literal.IsoTime = true;
        } else if (Type == ftDate || Pick(3) == 0) {
            Literal.SQL = "'" + Date() + "'";
            Literal.IsoDate = Literal.IsoDateTime = true;
        } else {
            Literal.SQL = "'" + Date() + (Pick(2) == 0 ? " " : "T") + Time() + "'";
            Literal.IsoDateTime = true;
        }
        return Literal;
    }

    std::mt19937 FRandom;
};

std::string FromHex(const std::string& Hex)
{
    std::string Bytes;
    for (std::size_t I = 0; I + 1 < Hex.size(); I += 2)
        Bytes += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
    return Bytes;
}

// What the shell says of one stored value.
struct TStored {
    std::string Type;  // typeof()
    std::string Exact; // an integer's digits, a real's exact text
    std::string Bytes; // its text or blob bytes, as CAST(... AS BLOB) gives them
    double JulianDay = 0;
};

// The field type a column of that affinity takes, with the sizes of its declared type.
TColumnType TypeOfAffinity(const std::string& Affinity, const std::string& Declared)
{
    std::vector<int> Sizes;
    const std::size_t Open = Declared.find('(');
    if (Open != std::string::npos) {
        std::string Inside = Declared.substr(Open + 1, Declared.size() - Open - 2);
        for (std::size_t Comma; (Comma = Inside.find(',')) != std::string::npos;
             Inside = Inside.substr(Comma + 1))
            Sizes.push_back(std::stoi(Inside.substr(0, Comma)));
        Sizes.push_back(std::stoi(Inside));
    }
    if (Affinity == "text")
        return Sizes.size() == 1 && Sizes[0] >= 1 && Sizes[0] <= 8192
                   ? TColumnType{ftString, Sizes[0], 0}
               : UpperCase(Declared).find("CLOB") != std::string::npos
                   ? TColumnType{ftMemo, 0, 0}
                   : TColumnType{ftString, 0, 0};
    if (Affinity == "integer")
        return {ftLargeint, 0, 0};
    if (Affinity == "real")
        return {ftFloat, 0, 0};
    if (Affinity == "numeric")
        return Sizes.size() == 2 && Sizes[0] <= 32 && Sizes[1] <= std::min(Sizes[0], 4)
                   ? TColumnType{ftBCD, Sizes[1], Sizes[0]}
                   : TColumnType{ftFloat, 0, 0};
    return Declared.empty() ? TColumnType{ftString, 0, 0} : TColumnType{ftBlob, 0, 0};
}

std::string AffinityName(TColumnAffinity Affinity)
{
    switch (Affinity) {
    case caInteger:
        return "integer";
    case caText:
        return "text";
    case caReal:
        return "real";
    case caNumeric:
        return "numeric";
    case caBlob:
        break;
    }
    return "blob";
}

// Whether a field of Type keeps the stored value as its own: the rules of the engine's field
// types, from what the shell says was stored.
bool TypeKeeps(TFieldType Type, const TStored& S, const TLiteral& Written)
{
    const bool Integer = S.Type == "integer";
    const long double Number =
        Integer || S.Type == "real" ? std::strtold(S.Exact.c_str(), nullptr) : 0;
    switch (Type) {
    case ftSmallint:
        return Integer && Number >= -32768 && Number <= 32767;
    case ftWord:
        return Integer && Number >= 0 && Number <= 65535;
    case ftInteger:
    case ftAutoInc:
        return Integer && Number >= -2147483648.0L && Number <= 2147483647.0L;
    case ftLargeint:
        return Integer;
    case ftBoolean:
        return Integer && (S.Exact == "0" || S.Exact == "1");
    case ftFloat:
    case ftCurrency:
        return S.Type == "real" || (Integer && std::fabs(Number) <= 9007199254740992.0L);
    case ftBCD:
        return (S.Type == "real" || (Integer && std::fabs(Number) <= 9007199254740992.0L)) &&
               std::fabs(Number) <= 922337203685477.0L;
    case ftDate:
        return S.Type == "text" && Written.IsoDate;
    case ftTime:
        return S.Type == "text" && Written.IsoTime;
    case ftDateTime:
        return S.Type == "text" && Written.IsoDateTime;
    default:
        return true;
    }
}

} // namespace

// Declared types and stored values from a generator; the shell's CAST and typeof() say what
// affinity each column has and what each value was stored as. The engine types each column by
// that affinity, reads each value of the type typed and every other one exactly as stored, and
// a post of another field in every row leaves them all as they were.
TEST_F(AnyFileInterop, GeneratedDeclaredTypesAndValuesReadAsTheShellStoredThem)
{
    for (unsigned Seed : {7u, 1234u, 99991u}) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        const std::string Name = Folder + "generated" + std::to_string(Seed) + ".sqlite";
        TTableGenerator Generator(Seed);
        const std::size_t ColumnCount = 40, RowCount = 30;
        std::vector<TGenColumn> Columns;
        std::string Create = "CREATE TABLE g (";
        for (std::size_t C = 0; C < ColumnCount; ++C) {
            Columns.push_back(Generator.Column());
            Create += "c" + std::to_string(C) + " " + Columns.back().Declared + ", ";
        }
        Create += "edited INTEGER);";
        std::vector<std::vector<TLiteral>> Rows(RowCount);
        std::string Insert = "BEGIN;";
        for (std::size_t R = 0; R < RowCount; ++R) {
            Insert += "INSERT INTO g VALUES (";
            for (std::size_t C = 0; C < ColumnCount; ++C) {
                Rows[R].push_back(Generator.Value(Columns[C], R == 0));
                Insert += Rows[R].back().SQL + ", ";
            }
            Insert += "NULL);";
        }
        Shell(Name, Create + Insert + "COMMIT;");

        // The oracle: each column's affinity by CAST, each value by typeof() and its bytes.
        std::string Casts, Values;
        for (std::size_t C = 0; C < ColumnCount; ++C) {
            const std::string& T = Columns[C].Declared;
            Casts += (C == 0 ? "SELECT " : ", ") +
                     (T.empty() ? std::string("'blob', 'blob'")
                                : "typeof(CAST('1.5' AS " + T + ")), typeof(CAST(5 AS " + T + "))");
            const std::string Col = "c" + std::to_string(C);
            Values += (C == 0 ? "SELECT " : ", ") + std::string("typeof(") + Col +
                      "), CASE typeof(" + Col + ") WHEN 'real' THEN quote(" + Col +
                      ") WHEN 'integer' THEN " + Col + " ELSE '' END, hex(" + Col +
                      "), printf('%!.17g', julianday(" + Col + "))";
        }
        const std::vector<std::string> Affinities = DumpCells(DumpLines(Shell(Name, Casts))[0]);
        const std::string ValuesSQL = Values + " FROM g ORDER BY rowid";
        const std::vector<std::string> Before = DumpLines(Shell(Name, ValuesSQL));
        ASSERT_EQ(Before.size(), RowCount);

        TDBFile File;
        File.Open(Name);
        TEngineCursor Cursor(File, "g");
        for (std::size_t C = 0; C < ColumnCount; ++C) {
            const TGenColumn& G = Columns[C];
            const std::string Pair = Affinities[2 * C] + "," + Affinities[2 * C + 1];
            const std::string Affinity = Pair == "integer,integer" ? "integer"
                                         : Pair == "real,integer"  ? "numeric"
                                         : Pair == "real,real"     ? "real"
                                         : Pair == "text,text"     ? "text"
                                                                   : "blob";
            const TFieldDesc& Field = Cursor.Table().Fields[C];
            EXPECT_EQ(AffinityName(AffinityOfDeclared(G.Declared)), Affinity) << G.Declared;
            TColumnType Expected;
            if (!ReadDeclaredType(G.Declared, Expected)) {
                Expected = TypeOfAffinity(Affinity, G.Declared);
                if (G.Dates != ftUnknown)
                    Expected = TColumnType{G.Dates, 0, 0};
            }
            EXPECT_EQ(Field.Type, Expected) << G.Declared;
        }

        ASSERT_TRUE(Cursor.First());
        for (std::size_t R = 0; R < RowCount; ++R) {
            const std::vector<std::string> Cells = DumpCells(Before[R]);
            const TCursorRecord& Record = *Cursor.Current();
            for (std::size_t C = 0; C < ColumnCount; ++C) {
                const TStored S{Cells[4 * C], Cells[4 * C + 1], FromHex(Cells[4 * C + 2]),
                                std::strtod(Cells[4 * C + 3].c_str(), nullptr)};
                const TFieldType Type = Cursor.Table().Fields[C].Type.FieldType;
                const Variant& V = Record.Values[C];
                const std::string Where = "row " + std::to_string(R) + " c" + std::to_string(C) +
                                          " " + Columns[C].Declared + " = " + Rows[R][C].SQL;
                if (S.Type == "null") {
                    EXPECT_TRUE(V.IsNull()) << Where;
                    continue;
                }
                const bool Keeps = TypeKeeps(Type, S, Rows[R][C]);
                EXPECT_EQ(FieldTypeHolds(Type, V), Keeps) << Where;
                if (!Keeps) {
                    // As stored: its own kind and its exact value.
                    if (S.Type == "integer") {
                        ASSERT_EQ(V.VarType(), varInt64) << Where;
                        EXPECT_EQ(std::to_string(V.AsInt64()), S.Exact) << Where;
                    } else if (S.Type == "real") {
                        ASSERT_EQ(V.VarType(), varDouble) << Where;
                        EXPECT_EQ(V.AsDouble(), std::strtod(S.Exact.c_str(), nullptr)) << Where;
                    } else {
                        ASSERT_EQ(V.VarType(), varString) << Where;
                        EXPECT_EQ(V.AsString(), S.Bytes) << Where;
                    }
                    continue;
                }
                switch (Type) {
                case ftDate:
                case ftDateTime:
                    EXPECT_NEAR(V.AsDateTime(), S.JulianDay - 2415018.5, 1e-8) << Where;
                    break;
                case ftTime:
                    EXPECT_NEAR(V.AsDateTime(), S.JulianDay - 2451544.5, 1e-8) << Where;
                    break;
                case ftBoolean:
                    EXPECT_EQ(V.AsBoolean(), S.Exact == "1") << Where;
                    break;
                case ftFloat:
                case ftBCD:
                case ftCurrency:
                    EXPECT_EQ(V.AsDouble(), std::strtod(S.Exact.c_str(), nullptr)) << Where;
                    break;
                case ftSmallint:
                case ftWord:
                case ftInteger:
                case ftAutoInc:
                case ftLargeint:
                    EXPECT_EQ(std::to_string(V.AsInt64()), S.Exact) << Where;
                    break;
                default:
                    EXPECT_EQ(V.AsString(), S.Bytes) << Where;
                    break;
                }
            }
            Cursor.Next();
        }

        // Shown and edited through a dataset: every record's texts, and another field posted.
        auto* Table = new TTable(&Owner);
        Table->SetDatabaseName(Name);
        Table->SetTableName("g");
        Table->Open();
        int Posted = 0;
        for (Table->First(); !Table->Eof(); Table->Next()) {
            for (int F = 0; F < Table->FieldCount(); ++F)
                Table->Fields()->Fields(F)->DisplayText();
            Table->Edit();
            Table->FieldByName("edited")->SetAsInteger(++Posted);
            Table->Post();
        }
        Table->Close();
        EXPECT_EQ(DumpLines(Shell(Name, ValuesSQL)), Before);
        EXPECT_EQ(Shell(Name, "SELECT sum(edited), count(*) FROM g"),
                  std::to_string(RowCount * (RowCount + 1) / 2) + "|" + std::to_string(RowCount) +
                      "\n");
    }
}

namespace {

// The declared types a user's file has most often, with a size where it takes one.
const char* const UserTypes[] = {
    "TEXT",    "VARCHAR(12)",   "INTEGER", "INT",  "BIGINT",   "REAL",      "DOUBLE", "FLOAT",
    "NUMERIC", "DECIMAL(10,2)", "BOOLEAN", "DATE", "DATETIME", "TIMESTAMP", "BLOB",   ""};

bool IsRawConversion(const std::string& Message)
{
    return Message.find("Could not convert variant") != std::string::npos ||
           Message.find("Overflow while converting") != std::string::npos;
}

} // namespace

// A table the shell makes with random declared types of a user's files and values of every
// storage class; every question a user asks of it (browse, a filter text, locate, sorts, the
// search box's nearest key, an edit and post) is answered as the shell answers it, and no raw
// conversion message ever comes.
TEST_F(AnyFileInterop, GeneratedTablesAnswerEveryQuestionAsTheShellDoes)
{
    constexpr unsigned Seed = 20261216;
    constexpr std::size_t ColumnCount = 32, RowCount = 60;
    std::mt19937 Pick(Seed);
    TTableGenerator Generator(Seed);
    std::vector<TGenColumn> Columns;
    std::string Create = "CREATE TABLE g (id INTEGER PRIMARY KEY";
    for (std::size_t C = 0; C < ColumnCount; ++C) {
        TGenColumn Column;
        Column.Declared = UserTypes[Pick() % std::size(UserTypes)];
        Column.Dates = DateTypeNamed(Column.Declared);
        Columns.push_back(Column);
        Create += ", c" + std::to_string(C) + " " + Column.Declared;
    }
    Create += ", edited INTEGER);";
    std::vector<std::vector<TLiteral>> Rows(RowCount);
    std::string Insert = "BEGIN;";
    for (std::size_t R = 0; R < RowCount; ++R) {
        Insert += "INSERT INTO g VALUES (" + std::to_string(R + 1);
        for (std::size_t C = 0; C < ColumnCount; ++C) {
            Rows[R].push_back(Generator.Value(Columns[C], R == 0));
            Insert += ", " + Rows[R].back().SQL;
        }
        Insert += ", NULL);";
    }
    Shell(FileName, Create + Insert + "COMMIT;");
    std::string Stored;
    for (std::size_t C = 0; C < ColumnCount; ++C)
        Stored += (C == 0 ? "SELECT " : ", ") + std::string("typeof(c") + std::to_string(C) +
                  "), hex(quote(c" + std::to_string(C) + "))";
    const std::vector<std::string> Before =
        DumpLines(Shell(FileName, Stored + " FROM g ORDER BY id"));
    ASSERT_EQ(Before.size(), RowCount);

    TTable Table(&Owner);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("g");
    Table.Open();
    std::size_t Questions = 0;
    // Every question through here: a raw conversion message fails the test.
    auto Ask = [&](const std::string& What, const std::function<void()>& Question) {
        ++Questions;
        try {
            Question();
        } catch (const Exception& E) {
            EXPECT_FALSE(IsRawConversion(E.Message())) << What << ": " << E.Message();
            ADD_FAILURE() << What << " raised: " << E.Message();
        }
    };
    auto Ids = [&] {
        std::string Text;
        for (Table.First(); !Table.Eof(); Table.Next())
            Text += Table.FieldByName("id")->AsString() + "\n";
        return Text;
    };

    // Browsed: every cell shows, and a value the field holds as stored shows as the shell's
    // integer or text.
    std::vector<std::vector<std::string>> Shown(RowCount);
    Ask("browse", [&] {
        std::size_t R = 0;
        for (Table.First(); !Table.Eof(); Table.Next(), ++R) {
            const std::vector<std::string> Cells = DumpCells(Before[R]);
            for (std::size_t C = 0; C < ColumnCount; ++C) {
                TField* Field = Table.FieldByName("c" + std::to_string(C));
                Shown[R].push_back(Field->DisplayText());
                const std::string& Class = Cells[2 * C];
                const std::string Quoted = FromHex(Cells[2 * C + 1]);
                if (FieldTypeHolds(Field->DataType(), Field->Value()))
                    continue;
                if (Class == "integer") {
                    EXPECT_EQ(Shown[R][C], Quoted) << "row " << R + 1 << " c" << C;
                } else if (Class == "text") {
                    EXPECT_EQ("'" + StringReplace(Shown[R][C], "'", "''", rfReplaceAll) + "'",
                              Quoted)
                        << "row " << R + 1 << " c" << C;
                }
            }
        }
    });

    // Filter texts and locates of values the rows hold, as integers or texts.
    for (std::size_t C = 0; C < ColumnCount; ++C) {
        const std::string Name = "c" + std::to_string(C);
        const TFieldType Type = Table.FieldByName(Name)->DataType();
        for (int Sample = 0; Sample < 4; ++Sample) {
            const std::size_t R = Pick() % RowCount;
            const std::vector<std::string> Cells = DumpCells(Before[R]);
            const std::string& Class = Cells[2 * C];
            const std::string Quoted = FromHex(Cells[2 * C + 1]);
            if (Class != "integer" && Class != "text")
                continue;
            const std::string Where = Name + " = " + Quoted;
            // A date column reads a quoted text as a date: the shell's answer holds for those.
            const bool DateText =
                Class == "text" && (Type == ftDate || Type == ftTime || Type == ftDateTime);
            if (!DateText) {
                Ask("filter " + Where, [&] {
                    Table.SetFilter(Where);
                    Table.SetFiltered(true);
                    EXPECT_EQ(Ids(),
                              Shell(FileName, "SELECT id FROM g WHERE " + Where + " ORDER BY id"))
                        << Where << " (" << Columns[C].Declared << ")";
                    Table.SetFiltered(false);
                });
            }
            // Located by what the grid shows, where it shows the stored value.
            const std::string& Text = Shown[R][C];
            const bool AsStored = Class == "integer" ? Text == Quoted : "'" + Text + "'" == Quoted;
            // A column without affinity never converts: the shell's integer there is no text.
            if (!AsStored || Text.empty() ||
                (Class == "integer" && AffinityOfDeclared(Columns[C].Declared) == caBlob))
                continue;
            Ask("locate " + Where, [&] {
                Table.First();
                const std::string First =
                    Shell(FileName, "SELECT min(id) FROM g WHERE " + Name + " = " + Quoted);
                const bool Found = Table.Locate(Name, Variant(Text), {});
                EXPECT_EQ(Found ? Table.FieldByName("id")->AsString() + "\n" : "\n", First)
                    << "locate " << Text << " in " << Name << " (" << Columns[C].Declared << ")";
            });
        }
    }

    // Sorted by an index on each column, as the shell orders it; the search box's nearest key
    // of a value a row holds (an integer of an integer column, a text of a string one) reaches
    // the first row the shell orders at or after it.
    for (std::size_t C = 0; C < ColumnCount; ++C) {
        const std::string Name = "c" + std::to_string(C);
        Shell(FileName, "CREATE INDEX g_" + Name + " ON g (" + Name + ")");
    }
    Table.Close();
    Table.Open();
    for (std::size_t C = 0; C < ColumnCount; ++C) {
        const std::string Name = "c" + std::to_string(C);
        const TFieldType Type = Table.FieldByName(Name)->DataType();
        Ask("sort by " + Name, [&] {
            Table.SetIndexFieldNames(Name);
            EXPECT_EQ(Ids(), Shell(FileName, "SELECT id FROM g ORDER BY " + Name + ", id"))
                << "sorted by " << Name << " (" << Columns[C].Declared << ")";
        });
        const std::size_t R = Pick() % RowCount;
        const std::vector<std::string> Cells = DumpCells(Before[R]);
        const std::string Quoted = FromHex(Cells[2 * C + 1]);
        const bool Fits = (Cells[2 * C] == "integer" && Type == ftLargeint) ||
                          (Cells[2 * C] == "text" && Type == ftString);
        if (!Fits)
            continue;
        Ask("nearest " + Quoted + " in " + Name, [&] {
            Table.SetIndexFieldNames(Name);
            Table.FindNearest({Variant(Shown[R][C])});
            EXPECT_EQ(Table.FieldByName("id")->AsString() + "\n",
                      Shell(FileName, "SELECT id FROM g WHERE " + Name + " >= " + Quoted +
                                          " ORDER BY " + Name + ", id LIMIT 1"))
                << "nearest " << Shown[R][C] << " in " << Name << " (" << Columns[C].Declared
                << ")";
        });
    }
    Table.SetIndexFieldNames("");

    // An edit and post of another field in every row leaves what the file held.
    Ask("edit and post", [&] {
        for (Table.First(); !Table.Eof(); Table.Next()) {
            Table.Edit();
            Table.FieldByName("edited")->SetAsString("1");
            Table.Post();
        }
    });
    Table.Close();
    EXPECT_EQ(DumpLines(Shell(FileName, Stored + " FROM g ORDER BY id")), Before);
    EXPECT_EQ(Shell(FileName, "SELECT count(*) FROM g WHERE edited = 1"),
              std::to_string(RowCount) + "\n");
    RecordProperty("seed", static_cast<int>(Seed));
    RecordProperty("questions", static_cast<int>(Questions));
    std::printf("seed %u: %zu columns, %zu rows, %zu questions\n", Seed, ColumnCount, RowCount,
                Questions);
}
