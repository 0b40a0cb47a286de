// The filter dialog's criteria on a generated table with a field of every type, applied three
// ways: as the Filter text of a TTable, as the WHERE lines of a TQuery's SQL, and record by
// record by the local record test. Each selects the rows Python's sqlite3 selects with the
// same criteria written as SQL: the float range within Epsilon and a date-time maximum taking
// the whole day.
#include "dataaware/dialogs/wwfilterdialog.h"

#include "dataaware/base/wwtable.h"

#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/dialogservice.h"
#include "tests/interop/db/oracle/oracle.h"
#include "tests/interop/db/sqliteshell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace WwFilterDialogOracleTest {

// Id INTEGER, Name VARCHAR(12), Small SMALLINT, Qty INTEGER, Big BIGINT, Ratio FLOAT,
// Amount MONEY, Price NUMERIC(10,2), Active BOOLEAN, Born DATE, Alarm TIME, Seen TIMESTAMP,
// Notes MEMO; about one value in ten null (never Id or Qty).
void MakeThings(const std::string& FileName, int Rows)
{
    TTableDesc Table;
    Table.Name = "things";
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},       {"Name", {ftString, 12, 0}, false},
                    {"Small", {ftSmallint, 0, 0}, false},  {"Qty", {ftInteger, 0, 0}, false},
                    {"Big", {ftLargeint, 0, 0}, false},    {"Ratio", {ftFloat, 0, 0}, false},
                    {"Amount", {ftCurrency, 0, 0}, false}, {"Price", {ftBCD, 2, 10}, false},
                    {"Active", {ftBoolean, 0, 0}, false},  {"Born", {ftDate, 0, 0}, false},
                    {"Alarm", {ftTime, 0, 0}, false},      {"Seen", {ftDateTime, 0, 0}, false},
                    {"Notes", {ftMemo, 0, 0}, false}};
    TIndexDesc Primary;
    Primary.Fields = {{"Id", false, false}};
    Primary.Options = TIndexOptions{ixPrimary, ixUnique};
    Table.Indexes = {Primary};
    TDBFile File;
    File.Open(FileName);
    File.CreateTable(Table);
    static const char* const Names[] = {"Smith",   "smith",  "SMITHSON", "Jones", "o'brien",
                                        "O'Brien", "Anna",   "Ørsted",   "Dylan", "Berg",
                                        "1000 u",  "100% u", "a_b",      "axb",   "a\\b c"};
    static const double Ratios[] = {0.99995, 0.9998, 1.0, 1.5, 2.0, 2.00005, 2.0002, 3.25};
    DBOracle::TRandom Random(20261214);
    TDBStatement Insert(File, "INSERT INTO things VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto Real = [](double Value) {
        TRawValue Raw;
        Raw.Kind = TRawValue::rkReal;
        Raw.Real = Value;
        return Raw;
    };
    File.StartTransaction();
    for (int Id = 1; Id <= Rows; ++Id) {
        Insert.Reset();
        auto Null = [&] { return Random.Below(10) == 0; };
        Insert.BindInt64(1, Id);
        Null() ? Insert.BindRaw(2, {})
               : Insert.BindText(2, Names[Random.Below(static_cast<int>(std::size(Names)))]);
        Null() ? Insert.BindRaw(3, {}) : Insert.BindInt64(3, Random.Below(20) - 5);
        Insert.BindInt64(4, Random.Below(300));
        Null() ? Insert.BindRaw(5, {})
               : Insert.BindInt64(5, Int64(Random.Below(1000)) * 10000000000);
        Null() ? Insert.BindRaw(6, {}) : Insert.BindRaw(6, Real(Ratios[Random.Below(8)]));
        Null() ? Insert.BindRaw(7, {}) : Insert.BindRaw(7, Real(Random.Below(30000) / 100.0));
        Null() ? Insert.BindRaw(8, {}) : Insert.BindRaw(8, Real(Random.Below(3000) / 100.0));
        Null() ? Insert.BindRaw(9, {}) : Insert.BindInt64(9, Random.Below(2));
        char Text[32];
        std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", 1980 + Random.Below(2),
                      1 + Random.Below(3), 1 + Random.Below(28));
        Null() ? Insert.BindRaw(10, {}) : Insert.BindText(10, Text);
        std::snprintf(Text, sizeof Text, "%02d:%02d:00", Random.Below(24), Random.Below(4) * 15);
        Null() ? Insert.BindRaw(11, {}) : Insert.BindText(11, Text);
        static const char* const Times[] = {"00:00:00", "12:30:00", "23:59:00"};
        std::snprintf(Text, sizeof Text, "2001-%02d-%02d %s", 1 + Random.Below(2),
                      1 + Random.Below(31 - 3), Times[Random.Below(3)]);
        if (Random.Below(7) == 0)
            std::snprintf(Text, sizeof Text, "2001-01-31 23:59:00");
        Null() ? Insert.BindRaw(12, {}) : Insert.BindText(12, Text);
        Null() ? Insert.BindRaw(13, {})
               : Insert.BindText(13, Random.Below(4) == 0 ? "hay hay needle hay" : "hay");
        Insert.Execute();
    }
    File.Commit();
    File.Close();
}

struct TCriterion {
    const char* Field;
    TwwFilterMatchType Match;
    const char* Value; // a value criterion's value, or "min|max" for a range
    bool CaseSensitive = true;
    bool NonMatching = false;
};

struct TCase {
    const char* Name;
    std::vector<TCriterion> Criteria;
    bool Like;              // UseLikeOperator and LikeSupportsUpperKeyword on the Filter text route
    const char* Where;      // what all three select ...
    const char* FilterText; // ... unless the route differs (nullptr: Where)
    const char* SQLWhere;
    const char* LocalWhere;
};

const TCase Cases[] = {
    {"alternatives",
     {{"Name", fdMatchExact, "Smith or Jones"}},
     false,
     "Name IN ('Smith', 'Jones')",
     nullptr,
     nullptr,
     nullptr},
    {"like with a quote",
     {{"Name", fdMatchStart, "o'brien"}},
     true,
     "substr(Name, 1, 7) = 'o''brien'",
     nullptr,
     nullptr,
     nullptr},
    {"not case-sensitive",
     {{"Name", fdMatchStart, "smith", false}},
     true,
     "substr(ansi_upper(Name), 1, 5) = 'SMITH'",
     nullptr,
     nullptr,
     nullptr},
    {"null", {{"Name", fdMatchExact, "null"}}, false, "Name IS NULL", nullptr, nullptr, nullptr},
    // SQL's NOT leaves the nulls out; the record test takes them as not matching.
    {"and not",
     {{"Qty", fdMatchRange, "100|200"}, {"Name", fdMatchStart, "Smith", true, true}},
     false,
     "Qty BETWEEN 100 AND 200 AND NOT (substr(Name, 1, 5) = 'Smith')",
     nullptr,
     nullptr,
     "Qty BETWEEN 100 AND 200 AND (Name IS NULL OR NOT substr(Name, 1, 5) = 'Smith')"},
    {"padded range",
     {{"Name", fdMatchRange, "B|D"}},
     false,
     "Name >= 'B' AND Name <= 'Dzzzzzzzzzzz'",
     nullptr,
     nullptr,
     "ansi_upper(Name) >= 'B' AND ansi_upper(Name) <= 'DZZZZZZZZZZZ'"},
    {"float within Epsilon",
     {{"Ratio", fdMatchRange, "1|2"}},
     false,
     "Ratio BETWEEN 1 AND 2",
     nullptr,
     nullptr,
     "Ratio BETWEEN 0.9999 AND 2.0001"},
    {"whole last day",
     {{"Seen", fdMatchRange, "1/2/2001|1/31/2001"}},
     false,
     "Seen >= '2001-01-02' AND Seen < '2001-02-01'",
     nullptr,
     nullptr,
     nullptr},
    {"dates",
     {{"Born", fdMatchExact, "1/5/1980 or 2/6/1981"}},
     false,
     "Born IN ('1980-01-05', '1981-02-06')",
     nullptr,
     nullptr,
     nullptr},
    {"times",
     {{"Alarm", fdMatchRange, "8:00|12:15"}},
     false,
     "Alarm BETWEEN '08:00:00' AND '12:15:00'",
     nullptr,
     nullptr,
     nullptr},
    {"small",
     {{"Small", fdMatchExact, "-3 or 7"}},
     false,
     "Small IN (-3, 7)",
     nullptr,
     nullptr,
     nullptr},
    {"large",
     {{"Big", fdMatchRange, "|5000000000000"}},
     false,
     "Big <= 5000000000000",
     nullptr,
     nullptr,
     nullptr},
    {"Boolean", {{"Active", fdMatchExact, "true"}}, false, "Active = 1", nullptr, nullptr, nullptr},
    {"money and BCD",
     {{"Amount", fdMatchRange, "10.5|100"}, {"Price", fdMatchRange, "5|20.25"}},
     false,
     "Amount BETWEEN 10.5 AND 100 AND Price BETWEEN 5 AND 20.25",
     nullptr,
     nullptr,
     nullptr},
    // A % typed is found as itself, not as a wildcard (without like the Filter text has no
    // condition for a match anywhere).
    {"percent sign",
     {{"Name", fdMatchAny, "100%"}},
     false,
     "instr(Name, '100%') > 0",
     "1",
     nullptr,
     nullptr},
    // Under like on the Filter text route as well.
    {"percent sign under like",
     {{"Name", fdMatchAny, "100%"}},
     true,
     "instr(Name, '100%') > 0",
     nullptr,
     nullptr,
     nullptr},
    {"underscore",
     {{"Name", fdMatchStart, "a_b"}},
     true,
     "substr(Name, 1, 3) = 'a_b'",
     nullptr,
     nullptr,
     nullptr},
    {"backslash",
     {{"Name", fdMatchAny, "\\b"}},
     true,
     "instr(Name, '\\b') > 0",
     nullptr,
     nullptr,
     nullptr},
    // A memo gives the Filter text no condition.
    {"memo",
     {{"Notes", fdMatchAny, "needle"}, {"Qty", fdMatchRange, "|50"}},
     false,
     "Notes LIKE '%needle%' AND Qty <= 50",
     "Qty <= 50",
     nullptr,
     nullptr},
};

class WwFilterDialogOracle : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        FSaved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        MakeThings(FileName, 3000);
    }
    void TearDown() override { FormatSettings = FSaved; }

    static void SetCriteria(TwwFilterDialog& Dialog, const TCase& Case)
    {
        Dialog.FieldInfo().clear();
        for (const TCriterion& C : Case.Criteria) {
            auto Info = std::make_unique<TwwFieldInfo>();
            Info->FieldName = Info->DisplayLabel = C.Field;
            Info->MatchType = C.Match;
            Info->CaseSensitive = C.CaseSensitive;
            Info->NonMatching = C.NonMatching;
            const std::string Value = C.Value;
            if (C.Match == fdMatchRange) {
                Info->MinValue = Value.substr(0, Value.find('|'));
                Info->MaxValue = Value.substr(Value.find('|') + 1);
            } else {
                Info->FilterValue = Value;
            }
            Dialog.FieldInfo().push_back(std::move(Info));
        }
    }

    static std::vector<std::int64_t> Walk(TDataSet* DataSet)
    {
        std::vector<std::int64_t> Ids;
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            Ids.push_back(DataSet->FieldByName("Id")->AsInteger());
        return Ids;
    }

    // A dialog on Table (of TableName in File), opened, filtering as Type says; all owned by
    // Owner.
    static TwwFilterDialog* DialogOn(TComponent& Owner, TTable* Table, const std::string& File,
                                     const std::string& TableName, TwwDatasetFilterType Type)
    {
        Table->SetDatabaseName(File);
        Table->SetTableName(TableName);
        Table->Open();
        auto* Source = new TDataSource(&Owner);
        Source->SetDataSet(Table);
        auto* Dialog = new TwwFilterDialog(&Owner);
        Dialog->SetDataSource(Source);
        Dialog->FilterPropertyOptions()->SetDatasetFilterType(Type);
        return Dialog;
    }

    // The Ids each route selects for each case, in Id order.
    std::vector<std::int64_t> ByTable(const TCase& Case, TwwDatasetFilterType Type)
    {
        TComponent Owner(nullptr);
        auto* Table = new TTable(&Owner);
        TwwFilterDialog* Dialog = DialogOn(Owner, Table, FileName, "things", Type);
        Dialog->FilterPropertyOptions()->SetUseLikeOperator(Case.Like);
        Dialog->FilterPropertyOptions()->SetLikeSupportsUpperKeyword(Case.Like);
        SetCriteria(*Dialog, Case);
        Dialog->ApplyFilter();
        return Walk(Table);
    }
    std::vector<std::int64_t> ByQuery(const TCase& Case, std::vector<std::string>& SQL)
    {
        TComponent Owner(nullptr);
        auto* Query = new TQuery(&Owner);
        Query->SetDatabaseName(FileName);
        Query->SQL()->Add("select * from things order by Id");
        Query->Open();
        auto* Source = new TDataSource(&Owner);
        Source->SetDataSet(Query);
        auto* Dialog = new TwwFilterDialog(&Owner);
        Dialog->SetDataSource(Source);
        Dialog->SetFilterMethod(fdByQueryModify);
        SetCriteria(*Dialog, Case);
        Dialog->ApplyFilter();
        for (int I = 0; I < Query->SQL()->Count(); ++I)
            SQL.push_back(Query->SQL()->Strings(I));
        return Walk(Query);
    }

    const std::string FileName = Folder + "things.sqlite";
    // No box is expected: one would raise for want of an answer.
    TScriptedDialogs Dialogs;

private:
    TFormatSettings FSaved;
};

TEST_F(WwFilterDialogOracle, EveryRouteSelectsWhatSQLiteSelects)
{
    std::vector<std::string> Queries;
    auto Query = [](const char* Where) {
        return std::string("SELECT Id FROM things WHERE ") + Where + " ORDER BY Id";
    };
    for (const TCase& Case : Cases) {
        Queries.push_back(Query(Case.FilterText ? Case.FilterText : Case.Where));
        Queries.push_back(Query(Case.SQLWhere ? Case.SQLWhere : Case.Where));
        Queries.push_back(Query(Case.LocalWhere ? Case.LocalWhere : Case.Where));
    }
    const std::vector<DBOracle::TRows> Expected = DBOracle::Python(Folder, FileName, Queries);
    ASSERT_EQ(Expected.size(), Queries.size());
    std::size_t Q = 0;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Filter = DBOracle::Ids(Expected[Q++]);
        const auto SQL = DBOracle::Ids(Expected[Q++]);
        const auto Local = DBOracle::Ids(Expected[Q++]);
        // Every case selects some rows and leaves some out.
        EXPECT_FALSE(SQL.empty());
        EXPECT_LT(SQL.size(), 3000u);
        EXPECT_EQ(ByTable(Case, fdUseFilterProp), Filter) << "Filter text";
        std::vector<std::string> Text;
        EXPECT_EQ(ByQuery(Case, Text), SQL) << "SQL: " << ::testing::PrintToString(Text);
        EXPECT_EQ(ByTable(Case, fdUseOnFilter), Local) << "record test";
    }
}

// A table the shell made holds what its columns' types cannot: texts, reals and blobs in an
// INT column, texts in a REAL one, a date that is no ISO text. The record test judges each as
// SQLite does (numbers before texts, texts before blobs), never with a conversion box.
TEST_F(WwFilterDialogOracle, ValuesTheColumnsTypeCannotHoldAreJudgedAsSQLiteJudgesThem)
{
    const std::string OddName = Folder + "odd.sqlite";
    {
        TDBFile File;
        File.Open(OddName);
        File.Execute("CREATE TABLE odd (Id INTEGER PRIMARY KEY, N INT, R REAL, Seen DATETIME, "
                     "Name TEXT, L LONGINT)");
        File.Execute(
            "INSERT INTO odd VALUES (1, 3, 1.5, '2001-02-03 04:05:06', 'a', 3), "
            "(2, 'abc', 'n/a', '3/15/2023', 'b', 'abc'), (3, -7, 2, NULL, 'c', -7), "
            "(4, 2.5, 'x', '2001-02-04', 'd', 2.5), (5, X'0102', 7, '2001-02-05', 'e', 0), "
            "(6, 5000000001, -1, 'soon', 'f', 5000000001), (7, NULL, NULL, NULL, NULL, "
            "NULL), (8, ' 4 ', '', '2001-02-03', 'h', 4), (9, 'abd', 1e300, "
            "'2001-02-03', 'i', 'abd')");
    }
    const std::vector<std::pair<TCase, const char*>> OddCases = {
        {{"integers in range", {{"N", fdMatchRange, "-5|5"}}, false, "", nullptr, nullptr, nullptr},
         "N BETWEEN -5 AND 5"},
        {{"texts after numbers", {{"N", fdMatchRange, "0|"}}, false, "", nullptr, nullptr, nullptr},
         "N >= 0"},
        {{"past 2^31", {{"N", fdMatchRange, "3000000000|"}}, false, "", nullptr, nullptr, nullptr},
         "N >= 3000000000"},
        {{"a stored text", {{"N", fdMatchExact, "abc"}}, false, "", nullptr, nullptr, nullptr},
         "N = 'abc'"},
        {{"a stored real", {{"N", fdMatchExact, "2.5"}}, false, "", nullptr, nullptr, nullptr},
         "N = 2.5"},
        {{"texts between", {{"N", fdMatchRange, "ab|abz"}}, false, "", nullptr, nullptr, nullptr},
         "N BETWEEN 'ab' AND 'abz'"},
        {{"reals with texts", {{"R", fdMatchRange, "1|10"}}, false, "", nullptr, nullptr, nullptr},
         "R BETWEEN 1 AND 10"},
        {{"a real's text", {{"R", fdMatchExact, "n/a"}}, false, "", nullptr, nullptr, nullptr},
         "R = 'n/a'"},
        // The engine's own 32-bit word, holding what another program wrote there.
        {{"32 bits in range", {{"L", fdMatchRange, "-5|5"}}, false, "", nullptr, nullptr, nullptr},
         "L BETWEEN -5 AND 5"},
        {{"32 bits, a text", {{"L", fdMatchExact, "abc"}}, false, "", nullptr, nullptr, nullptr},
         "L = 'abc'"},
        {{"32 bits, past them",
          {{"L", fdMatchRange, "3000000000|"}},
          false,
          "",
          nullptr,
          nullptr,
          nullptr},
         "L >= 3000000000"},
    };
    std::vector<std::string> Queries;
    for (const auto& [Case, Where] : OddCases)
        Queries.push_back(std::string("SELECT Id FROM odd WHERE ") + Where + " ORDER BY Id");
    const std::vector<DBOracle::TRows> Expected = DBOracle::Python(Folder, OddName, Queries);
    ASSERT_EQ(Expected.size(), Queries.size());
    for (std::size_t I = 0; I < OddCases.size(); ++I) {
        const TCase& Case = OddCases[I].first;
        SCOPED_TRACE(Case.Name);
        TComponent Owner(nullptr);
        // The library's table: the record test reads its values through the table.
        auto* Table = new TwwTable(&Owner);
        TwwFilterDialog* Dialog = DialogOn(Owner, Table, OddName, "odd", fdUseOnFilter);
        SetCriteria(*Dialog, Case);
        Dialog->ApplyFilter();
        EXPECT_EQ(Walk(Table), DBOracle::Ids(Expected[I])) << OddCases[I].second;
    }
}

// A table the sqlite3 shell makes (fixed seed) with random declared types of users' files and
// values of every storage class; ranges on the number columns and exact values the rows hold,
// run by the dialog's record test, select the rows the shell's WHERE selects, and no raw
// conversion message comes.
TEST_F(WwFilterDialogOracle, GeneratedTablesFilterAsTheShellDoes)
{
    constexpr unsigned Seed = 20261216;
    constexpr std::size_t ColumnCount = 16, RowCount = 50;
    static const char* const Types[] = {"TEXT",    "VARCHAR(12)",   "INTEGER", "INT",
                                        "BIGINT",  "REAL",          "DOUBLE",  "FLOAT",
                                        "NUMERIC", "DECIMAL(10,2)", "BOOLEAN", "BLOB"};
    static const char* const Values[] = {
        "NULL",  "0",     "1",     "-7",      "2147483648", "-2147483649", "9007199254740993",
        "1.5",   "-0.25", "1e300", "2.5e-7",  "12.345",     "'12'",        "' 7 '",
        "'1.5'", "'abc'", "'n/a'", "'Grüße'", "X'01FF'",    "X''",         "'2001-02-03'"};
    static const char* const Bounds[] = {"-2147483649", "-7", "-1",   "0",          "0.5",
                                         "1",           "2",  "12.3", "2147483648", "1e301"};
    std::mt19937 Pick(Seed);
    const std::string Name = Folder + "generated.sqlite";
    std::vector<std::string> Declared;
    std::string Create = "CREATE TABLE g (Id INTEGER PRIMARY KEY";
    for (std::size_t C = 0; C < ColumnCount; ++C) {
        Declared.push_back(Types[Pick() % std::size(Types)]);
        Create += ", c" + std::to_string(C) + " " + Declared.back();
    }
    std::string Insert = "BEGIN;";
    for (std::size_t R = 1; R <= RowCount; ++R) {
        Insert += "INSERT INTO g VALUES (" + std::to_string(R);
        for (std::size_t C = 0; C < ColumnCount; ++C)
            Insert += std::string(", ") + Values[Pick() % std::size(Values)];
        Insert += ");";
    }
    DBInterop::Shell(Name, Create + ");" + Insert + "COMMIT;");

    TComponent Owner(nullptr);
    auto* Table = new TwwTable(&Owner);
    TwwFilterDialog* Dialog = DialogOn(Owner, Table, Name, "g", fdUseOnFilter);
    const double Epsilon = Dialog->Rounding()->Epsilon();
    // What the grid shows of each cell, read before any filter.
    std::vector<std::vector<std::string>> Shown;
    for (Table->First(); !Table->Eof(); Table->Next()) {
        Shown.emplace_back();
        for (std::size_t C = 0; C < ColumnCount; ++C)
            Shown.back().push_back(Table->FieldByName("c" + std::to_string(C))->DisplayText());
    }
    ASSERT_EQ(Shown.size(), RowCount);
    std::size_t Questions = 0;
    auto Ask = [&](const TCriterion& Criterion, const std::string& Where) {
        ++Questions;
        TCase Case{"generated", {Criterion}, false, "", nullptr, nullptr, nullptr};
        try {
            SetCriteria(*Dialog, Case);
            Dialog->ApplyFilter();
            std::string Ids;
            for (std::int64_t Id : Walk(Table))
                Ids += std::to_string(Id) + "\n";
            EXPECT_EQ(Ids,
                      DBInterop::Shell(Name, "SELECT Id FROM g WHERE " + Where + " ORDER BY Id"))
                << Where;
        } catch (const Exception& E) {
            ADD_FAILURE() << Where << " raised: " << E.Message();
        }
    };
    for (std::size_t C = 0; C < ColumnCount; ++C) {
        const std::string Column = "c" + std::to_string(C);
        const TFieldType Type = Table->FieldByName(Column)->DataType();
        const bool Whole = Type == ftLargeint || Type == ftInteger || Type == ftSmallint;
        const bool Float = Type == ftFloat || Type == ftBCD || Type == ftCurrency;
        if (Whole || Float) {
            for (int Sample = 0; Sample < 3; ++Sample) {
                std::string Low = Bounds[Pick() % std::size(Bounds)];
                std::string High = Bounds[Pick() % std::size(Bounds)];
                if (std::stod(Low) > std::stod(High))
                    std::swap(Low, High);
                const std::string Range = Low + "|" + High;
                // A float range reaches Epsilon past its bounds.
                char Where[200];
                if (Float)
                    std::snprintf(Where, sizeof Where, "%s BETWEEN %s - %.17g AND %s + %.17g",
                                  Column.c_str(), Low.c_str(), Epsilon, High.c_str(), Epsilon);
                else
                    std::snprintf(Where, sizeof Where, "%s BETWEEN %s AND %s", Column.c_str(),
                                  Low.c_str(), High.c_str());
                Ask({Column.c_str(), fdMatchRange, Range.c_str()}, Where);
            }
        }
        // Exact values a row holds, as the grid shows them: integers and texts (a column of no
        // affinity never takes a text for the integer it holds, so it is left out).
        if (Declared[C] == "BLOB")
            continue;
        for (int Sample = 0; Sample < 3; ++Sample) {
            const std::size_t Row = Pick() % RowCount;
            const std::string Id = std::to_string(Row + 1);
            const std::string Class =
                DBInterop::Shell(Name, "SELECT typeof(" + Column + ") FROM g WHERE Id = " + Id);
            const std::string& Text = Shown[Row][C];
            if ((Class != "integer\n" && Class != "text\n") || Text.empty() ||
                Text.find(' ') != std::string::npos)
                continue;
            Ask({Column.c_str(), fdMatchExact, Text.c_str()},
                Column + " = (SELECT " + Column + " FROM g WHERE Id = " + Id + ")");
        }
    }
    std::printf("seed %u: %zu columns, %zu rows, %zu filters\n", Seed, ColumnCount, RowCount,
                Questions);
}

} // namespace WwFilterDialogOracleTest
