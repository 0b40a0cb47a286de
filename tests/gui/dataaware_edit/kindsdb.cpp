/*
 * Creates the SQLite file the typing tests work on and supplies the inputs they share. MakeKinds
 * writes two tables into one TDBFile: "kinds", one field per data type with a single record whose
 * Id is 1, and "names", keyed uniquely on Name, for lookups. OpenKinds opens the kinds table
 * through a TwwTable and a TDataSource owned by the caller's component. DisplayFormatOf gives the
 * numeric fields their display formats, and EditInputs holds each input with the value the sqlite3
 * shell's quote() should return after the post, or nullptr where the input must be refused.
 */
#include "tests/gui/dataaware_edit/kindsdb.h"

#include "dataaware/base/wwtable.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"

namespace kindsdb {

void MakeKinds(const std::string& FileName)
{
    TDBFile File;
    File.Open(FileName);
    TTableDesc Desc;
    Desc.Name = "kinds";
    // Each entry is a name, a type with its size, and a flag set only on Id here; S and K take 10
    // characters, and P takes 7, as in the record's 'abc-123'.
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},  {"I", {ftInteger, 0, 0}, false},
                   {"L", {ftLargeint, 0, 0}, false}, {"F", {ftFloat, 0, 0}, false},
                   {"C", {ftCurrency, 0, 0}, false}, {"D", {ftDate, 0, 0}, false},
                   {"T", {ftTime, 0, 0}, false},     {"DT", {ftDateTime, 0, 0}, false},
                   {"S", {ftString, 10, 0}, false},  {"M", {ftMemo, 0, 0}, false},
                   {"B", {ftBoolean, 0, 0}, false},  {"P", {ftString, 7, 0}, false},
                   {"K", {ftString, 10, 0}, false}};
    File.CreateTable(Desc);
    // The one record, Id 1: the tests read every field back with WHERE Id=1 and compare a refused
    // input against these starting values.
    File.Execute("INSERT INTO kinds VALUES (1, 7, 7, 1.5, 2.5, '2001-03-12', '10:30:00', "
                 "'2001-03-12 10:30:00', 'Ann', 'first', 0, 'abc-123', 'Ann')");
    TTableDesc Names;
    Names.Name = "names";
    Names.Fields = {{"Name", {ftString, 10, 0}, true}};
    TIndexDesc Primary;
    Primary.Fields = {{"Name", false, false}};
    // Primary and unique, so a second row with an existing Name is rejected by the file.
    Primary.Options = TIndexOptions{ixPrimary, ixUnique};
    Names.Indexes = {Primary};
    File.CreateTable(Names);
    File.Execute("INSERT INTO names VALUES ('Ann'), ('Bea'), ('Cy'), ('Zo\xC3\xAB')");
}

std::pair<TwwTable*, TDataSource*> OpenKinds(TComponent* Owner, const std::string& FileName)
{
    auto* Table = new TwwTable(Owner);
    Table->SetDatabaseName(FileName);
    Table->SetTableName("kinds");
    auto* Source = new TDataSource(Owner);
    Source->SetDataSet(Table);
    // Opened only after the source is attached; both objects belong to Owner and are freed with
    // it.
    Table->Open();
    return {Table, Source};
}

const char* DisplayFormatOf(const std::string& Field)
{
    if (Field == "I" || Field == "L")
        return "#,##0";
    if (Field == "F")
        return "#,##0.00";
    if (Field == "C")
        return "$#,##0.00";
    // Fields other than I, L, F and C get an empty format, which TKindsForm::Edit skips rather
    // than setting.
    return "";
}

const std::vector<TInput>& EditInputs()
{
    static const std::vector<TInput> Inputs = {
        // integer
        {"edit I", "42", Typed, "42"},
        {"edit I", "-2147483648", Typed, "-2147483648"},
        {"edit I", "2147483648", Typed, nullptr},
        {"edit I", "3000000000", Pasted, nullptr},
        {"edit I", "", Typed, "NULL"}, // a blank clears the field, as in every type
        {"format I", "2147483647", Typed, "2147483647"},
        {"format I", "9999999999", Typed, nullptr},
        {"format I", "3000000000", Pasted, nullptr},
        {"format I", "1,234", Pasted, "1234"},
        // large integer
        {"edit L", "9223372036854775807", Typed, "9223372036854775807"},
        {"edit L", "9223372036854775808", Typed, nullptr},
        {"format L", "9999999999", Typed, "9999999999"},
        {"format L", "9007199254740993", Pasted, "9007199254740993"},
        {"format L", "9,007,199,254,740,993", Pasted, "9007199254740993"}, // never a double
        // typos, read whole or refused, never in part
        {"format I", "1.5", Pasted, nullptr},
        {"format I", "2.5", Pasted, nullptr},
        {"format I", "12abc", Pasted, nullptr},
        {"edit I", "1.5", Pasted, nullptr},
        // float
        {"edit F", "0.125", Typed, "0.125"},
        {"edit F", "2.5E2", Typed, "250.0"},
        {"edit F", "1e400", Pasted, nullptr},
        {"edit F", "", Typed, "NULL"},
        {"format F", "1e3", Typed, "1000.0"},
        {"format F", "2.5E2", Typed, "250.0"},
        {"format F", "1e400", Typed, nullptr},
        {"format F", "1,234.50", Pasted, "1234.5"},
        {"format F", "abc", Pasted, nullptr},
        {"format F", "1e3.5", Pasted, nullptr},
        {"format F", "1e5e5", Pasted, nullptr},
        {"format F", "1-2", Pasted, nullptr},
        {"format F", "1e", Pasted, nullptr},
        {"format F", "5-", Pasted, nullptr},
        {"format F", "12abc", Pasted, nullptr},
        {"edit F", "1e-400", Pasted, nullptr}, // too small for a double, as 1e400 is too large
        {"format F", "-1e-400", Pasted, nullptr},
        // currency
        {"edit C", "12.34", Typed, "12.34"},
        {"format C", "1234.5", Typed, "1234.5"},
        {"format C", "$1,234.56", Pasted, "1234.56"},
        // money at the top of its range, and past what the file's double keeps
        {"edit C", "922337203685477.5807", Pasted, nullptr},
        {"format C", "922337203685477.58", Pasted, nullptr},
        {"format C", "$922,337,203,685,477.58", Pasted, nullptr},
        {"edit C", "900000000000000.99", Pasted, nullptr},
        {"edit C", "90071992547.4099", Pasted, "90071992547.4099"},
        // date, time, date and time
        {"edit D", "2/28/2026", Typed, "'2026-02-28'"},
        {"edit D", "2/30/2026", Typed, nullptr},
        {"edit D", "2/30/2026", TypedThenTab, nullptr},
        {"edit D", "", Typed, "NULL"},
        {"edit DT", "12/31/2025 23:59", Typed, "'2025-12-31 23:59:00'"},
        {"edit T", "23:59:58", Typed, "'23:59:58'"},
        {"edit T", "24:00", Typed, nullptr},
        // string with a size, memo
        {"edit S", "Bea", Typed, "'Bea'"},
        {"edit S",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", Pasted,
         "'\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9'"},
        {"edit S", "one\r\ntwo", Pasted, "'one'"},
        // typed, not pasted: keys whose keysyms are Unicode ones, Latin-1 letters among them
        {"edit S", "Zo\xC3\xAB \xC3\x9Cnal", Typed, "'Zo\xC3\xAB \xC3\x9Cnal'"},
        {"edit S", "\xC3\xA9\xC3\xBC\xE6\xBC\xA2\xF0\x9F\x98\x80", Typed,
         "'\xC3\xA9\xC3\xBC\xE6\xBC\xA2\xF0\x9F\x98\x80'"},
        {"edit S", "100% _x_", Typed, "'100% _x_'"},
        {"edit S", "", Typed, "NULL"}, // emptied, a string holds no value, as a number does
        {"edit M", "line one\r\nline two", Pasted, "'line one'"},
        {"edit M", "\xE2\x82\xAC 5", Pasted, "'\xE2\x82\xAC 5'"},
        {"edit M", "\xC3\xBC \xE6\xBC\xA2 \xF0\x9F\x98\x80", Typed,
         "'\xC3\xBC \xE6\xBC\xA2 \xF0\x9F\x98\x80'"},
        // Boolean
        {"edit B", "True", Typed, "1"},
        {"edit B", "maybe", Typed, nullptr},
        {"edit B", "", Typed, "NULL"},
    };
    return Inputs;
}

} // namespace kindsdb
