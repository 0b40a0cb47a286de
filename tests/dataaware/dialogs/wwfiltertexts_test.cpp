// The criteria written as a Filter text and as SQL WHERE lines, the lines put into an SQL text,
// the FROM list read for the field list, and the dates by QueryFormatDateMode. Every value in
// SQL is a converted number or a single-quoted text: a typed quote or a number that is none
// never reaches the text unquoted.
#include "dataaware/dialogs/wwfilterfromlist.h"
#include "dataaware/dialogs/wwfilterproptext.h"
#include "dataaware/dialogs/wwfiltersqlwhere.h"
#include "dataaware/dialogs/wwfilterwhereinsert.h"

#include "platform/rtl/formatsettings.h"

#include <gtest/gtest.h>

#include <map>

namespace WwFilterTextsTest {

using wwfiltervalues::FormatQueryDate;
using wwfiltervalues::PadToSize;

// English US formats fix how dates and numbers in the criteria are read and written in both the
// Filter and the SQL texts.
class WwFilterTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override { FormatSettings = FSaved; }

    // Unlike the record tests, a criterion here is case-sensitive unless told otherwise, so the
    // Upper forms appear only where false is passed.
    static TwwFieldInfo Value(const std::string& Field, const std::string& Text,
                              TwwFilterMatchType Match = fdMatchExact, bool NonMatching = false,
                              bool CaseSensitive = true)
    {
        TwwFieldInfo Info;
        Info.FieldName = Field;
        Info.DisplayLabel = Field;
        Info.FilterValue = Text;
        Info.MatchType = Match;
        Info.NonMatching = NonMatching;
        Info.CaseSensitive = CaseSensitive;
        return Info;
    }
    static TwwFieldInfo Range(const std::string& Field, const std::string& Min,
                              const std::string& Max)
    {
        TwwFieldInfo Info;
        Info.FieldName = Field;
        Info.DisplayLabel = Field;
        Info.MatchType = fdMatchRange;
        Info.MinValue = Min;
        Info.MaxValue = Max;
        return Info;
    }

    // Fields of the dataset both texts are written for.
    TwwFindFilterTextField Find() const
    {
        // The map is built once and shared by every call. An unknown name returns false, which the
        // Filter text builder reports as "Field Name not found".
        return [](const std::string& Name, TwwFilterTextField& Field) {
            static const std::map<std::string, TwwFilterTextField> Fields = {
                {"Name", {"Name", ftString, 10, true, false}},
                {"Qty", {"Qty", ftInteger, 0, false, false}},
                {"Amount", {"Amount", ftFloat, 0, false, false}},
                {"Active", {"Active", ftBoolean, 0, false, false}},
                {"Born", {"Born", ftDate, 0, false, false}},
                {"Seen", {"Seen", ftDateTime, 0, false, false}},
                {"Notes", {"Notes", ftMemo, 0, false, true}},
            };
            const auto Found = Fields.find(Name);
            if (Found == Fields.end())
                return false;
            Field = Found->second;
            return true;
        };
    }
    // The fields are added under an empty alias, so the SQL lines name the columns without a table
    // prefix.
    TwwDBFieldInfoList FieldList() const
    {
        TwwDBFieldInfoList List;
        AddTableFields(List, "",
                       {{"Name", ftString, 10, ""},
                        {"Qty", ftInteger, 0, ""},
                        {"Amount", ftFloat, 0, ""},
                        {"Active", ftBoolean, 0, ""},
                        {"Born", ftDate, 0, ""},
                        {"Seen", ftDateTime, 0, ""},
                        {"Notes", ftMemo, 0, ""}});
        return List;
    }
    std::string FilterText(const std::vector<TwwFieldInfo>& Criteria,
                           const TwwCriteriaTextSettings& Settings = {})
    {
        // The pointers refer to the elements of Criteria and are only used during this call. A
        // failed run comes back as "! " plus its warning, so it compares as a single string.
        std::vector<const TwwFieldInfo*> List;
        for (const TwwFieldInfo& Info : Criteria)
            List.push_back(&Info);
        const TwwCriteriaLines Lines = BuildFilterPropertyLines(List, Find(), Settings);
        return Lines.Ok ? FilterTextOfLines(Lines.Lines) : "! " + Lines.Warning;
    }
    std::vector<std::string> SQL(const std::vector<TwwFieldInfo>& Criteria,
                                 const TwwCriteriaTextSettings& Settings = {})
    {
        std::vector<const TwwFieldInfo*> List;
        for (const TwwFieldInfo& Info : Criteria)
            List.push_back(&Info);
        const TwwCriteriaLines Lines = BuildSQLWhereLines(List, FieldList(), {}, Settings);
        return Lines.Ok ? Lines.Lines : std::vector<std::string>{"! " + Lines.Warning};
    }

private:
    TFormatSettings FSaved;
};

TEST_F(WwFilterTexts, FilterTextCases)
{
    TwwCriteriaTextSettings Like;
    Like.UseLikeOperator = true;
    TwwCriteriaTextSettings Upper = Like;
    Upper.LikeSupportsUpperKeyword = true;
    struct TCase {
        std::vector<TwwFieldInfo> Criteria;
        TwwCriteriaTextSettings Settings;
        const char* Text;
    };
    // Under like, a quote is doubled and a value that is not case-sensitive is upper-cased. An
    // escape clause appears only when the value holds %, _ or the backslash. Without like, a start
    // match writes '=' with '*'. A NonMatching first criterion begins with "   not (", while later
    // criteria are joined with "   and". A string range maximum is padded with 'z' to size 10. A
    // date-time maximum without a time becomes "<" the next day at 0:0:0.
    const TCase Cases[] = {
        {{Value("Name", "Smith or Jones")}, {}, " ([Name]='Smith' or [Name]='Jones')"},
        {{Value("Name", "o'brien", fdMatchStart)}, Like, " ([Name] like 'o''brien%')"},
        {{Value("Name", "o'brien", fdMatchAny, false, false)},
         Upper,
         " (Upper([Name]) like '%O''BRIEN%')"},
        // Under like a typed % or _ (or the escape itself) is found as itself.
        {{Value("Name", "100%", fdMatchAny)}, Like, " ([Name] like '%100\\%%' escape '\\')"},
        {{Value("Name", "a_b\\c", fdMatchStart, false, false)},
         Upper,
         " (Upper([Name]) like 'A\\_B\\\\C%' escape '\\')"},
        {{Value("Name", "100%")}, Like, " ([Name]='100%')"},
        {{Value("Name", "null")}, {}, " ([Name] is NULL)"},
        {{Value("Qty", "5"), Value("Name", "Smith", fdMatchStart, true)},
         {},
         " ([Qty]=5)"
         "   and not ([Name]='Smith*')"},
        {{Value("Name", "Smith", fdMatchStart, true)}, {}, "   not ([Name]='Smith*')"},
        // A value is cut to the field's size before the wildcard goes on.
        {{Value("Name", "abcdefghijkl", fdMatchStart)}, {}, " ([Name]='abcdefghij*')"},
        {{Range("Name", "A", "D")}, {}, " ([Name] >= 'A')  and ([Name] <= 'Dzzzzzzzzz')"},
        {{Range("Qty", "1", "20")}, {}, " ([Qty] >= 1)  and ([Qty] <= 20)"},
        {{Range("Born", "1/2/1980", "")}, {}, " ([Born] >= '1/2/1980')"},
        // A date-time maximum without a time takes the whole day.
        {{Range("Seen", "", "3/4/2001")}, {}, " ([Seen] < '3/5/2001 0:0:0')"},
        {{Range("Seen", "", "3/4/2001 10:00")}, {}, " ([Seen] <= '3/4/2001 10:0:0')"},
        {{Value("Born", "3/4/2001")}, {}, " ([Born]='3/4/2001')"},
        {{Value("Seen", "3/4/2001 1:02:03")}, {}, " (   [Seen]='3/4/2001 1:2:3')"},
        {{Value("Active", "true")}, {}, " ([Active]=True)"},
        {{Value("Amount", "2.5 or -1")}, {}, " ([Amount]=2.5 or [Amount]=-1)"},
        // A start match on a number compares the number.
        {{Value("Qty", "12", fdMatchStart)}, {}, " ([Qty]=12)"},
        // fdMatchAny without like: nothing, and the next criterion has no connector.
        {{Value("Name", "mi", fdMatchAny), Value("Qty", "3")}, {}, " ([Qty]=3)"},
        {{Value("Qty", "3"), Value("Name", "mi", fdMatchAny), Value("Qty", "4")},
         {},
         " ([Qty]=3)  and ([Qty]=4)"},
        // Memos give no condition.
        {{Value("Notes", "x"), Value("Qty", "1")}, {}, " ([Qty]=1)"},
        {{Value("Missing", "x")}, {}, "! Field Name not found in referenced tables. \rMissing"},
        // A number that is none stops the run: no typed text goes into the text unquoted.
        {{Value("Qty", "1)or(1=1")}, {}, "! '1)or(1=1' is not a valid integer value"},
        {{Value("Active", "maybe")}, {}, "! 'maybe' is not a valid boolean value"},
        {{Range("Amount", "x", "")}, {}, "! 'x' is not a valid floating point value"},
        {{Value("Born", "13/45/2001")}, {}, "! '13/45/2001' is not a valid date"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(FilterText(Case.Criteria, Case.Settings), Case.Text)
            << Case.Criteria[0].FieldName << " " << Case.Criteria[0].FilterValue;
    TwwCriteriaTextSettings Bare;
    Bare.UseBracketsAroundFields = false;
    // Without brackets the field name is written bare.
    EXPECT_EQ(FilterText({Value("Name", "x")}, Bare), " (Name='x')");
}

TEST_F(WwFilterTexts, SQLLineCases)
{
    using L = std::vector<std::string>;
    struct TCase {
        std::vector<TwwFieldInfo> Criteria;
        L Lines;
    };
    // Here each condition is its own line, and range parts are joined by a separate " and" line.
    // "1 or 1=1" is split into alternatives, so "1=1" is the part rejected. A missing field is
    // worded differently for a value criterion and for a range.
    const TCase Cases[] = {
        {{Value("Name", "Smith or Jones")}, {"(Name='Smith' or Name='Jones')"}},
        // Not case-sensitive: the upper-cased column, and the value single-quoted with the quote
        // doubled (never in double quotes, which SQL reads as a name).
        {{Value("Name", "o'brien", fdMatchStart, false, false)},
         {"(Upper(Name) like 'O''BRIEN%')"}},
        {{Value("Name", "null")}, {"(Name is NULL)"}},
        {{Value("Qty", "5"), Value("Name", "Smith", fdMatchStart, true, false)},
         {"(Qty=5)", "  and not", "(Upper(Name) like 'SMITH%')"}},
        {{Range("Name", "", "D")}, {"   Name <= 'Dzzzzzzzzz'"}},
        {{Range("Qty", "1", "20")}, {"   Qty >= 1", " and", "   Qty <= 20"}},
        {{Range("Seen", "1/1/2001", "1/31/2001")},
         {"   Seen >= '1/1/2001 0:0:0'", " and", "   Seen < '2/1/2001 0:0:0'"}},
        {{Value("Active", "F")}, {"(Active=FALSE)"}},
        {{Value("Notes", "x")}, {"(Notes like 'x')"}},
        // A % or _ the user typed is found as itself.
        {{Value("Name", "100%", fdMatchAny)}, {"(Name like '%100\\%%' escape '\\')"}},
        {{Value("Name", "a_b\\c", fdMatchStart)}, {"(Name like 'a\\_b\\\\c%' escape '\\')"}},
        {{Value("Name", "100%")}, {"(Name='100%')"}},
        {{Value("Qty", "1 or 1=1")}, {"! '1=1' is not a valid integer value"}},
        {{Value("Missing", "x")}, {"! TwwFilterDialog: Field not found (Missing)"}},
        {{Range("Missing", "x", "")}, {"! Field Name not found in referenced tables. \rMissing"}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(SQL(Case.Criteria), Case.Lines) << Case.Criteria[0].FilterValue;
}

// A column name with a space or a quote is double-quoted, with any inner quote doubled. An alias
// containing a dot is quoted the same way. A plain name and alias stay bare, joined with a dot.
TEST_F(WwFilterTexts, SQLColumnsQuotedWhereTheyMustBe)
{
    TwwDBFieldInfo Field;
    Field.SQLFieldName = "Last Name";
    EXPECT_EQ(SQLColumnReference(Field), "\"Last Name\"");
    Field.SQLFieldName = "a\"b";
    Field.TableAlias = "db.t";
    EXPECT_EQ(SQLColumnReference(Field), "\"db.t\".\"a\"\"b\"");
    Field.SQLFieldName = "Qty";
    Field.TableAlias = "c";
    EXPECT_EQ(SQLColumnReference(Field), "c.Qty");
}

// Entries read "field;label". The display label matches a label whatever the case, giving "Name".
// With no match the label itself is used. A FieldName that is set wins over the list.
TEST_F(WwFilterTexts, CriterionNameFromTheSelectedFields)
{
    TwwFieldInfo Info;
    Info.DisplayLabel = "customer name";
    EXPECT_EQ(CriterionFieldName(Info, {"City;Town", "Name;Customer Name"}), "Name");
    EXPECT_EQ(CriterionFieldName(Info, {"City;Town"}), "customer name");
    Info.FieldName = "Own";
    EXPECT_EQ(CriterionFieldName(Info, {"Name;Customer Name"}), "Own");
}

TEST_F(WwFilterTexts, DatesByQueryFormatDateMode)
{
    struct TCase {
        const char* Text;
        TFieldType Type;
        TwwQueryFormatDateMode Mode;
        const char* Result;
    };
    // The mode only reorders day, month and year. Times are written in 24-hour form with minutes
    // and seconds unpadded: "1:05 PM" gives "13:5:0". Empty text is accepted and gives empty text.
    const TCase Cases[] = {
        {"3/4/2001", ftDate, qfdMonthDayYear, "3/4/2001"},
        {"3/4/2001", ftDate, qfdDayMonthYear, "4/3/2001"},
        {"3/4/2001", ftDate, qfdYearMonthDay, "2001/3/4"},
        {"3/4/2001 13:05:09", ftDateTime, qfdMonthDayYear, "3/4/2001 13:5:9"},
        {"1:05 PM", ftTime, qfdMonthDayYear, "13:5:0"},
        {"", ftDate, qfdMonthDayYear, ""},
    };
    for (const TCase& Case : Cases) {
        const auto Result = FormatQueryDate(Case.Text, Case.Type, Case.Mode, "F", nullptr);
        EXPECT_TRUE(Result.Ok) << Case.Text;
        EXPECT_EQ(Result.Text, Case.Result) << Case.Text;
    }
    // The callback receives the parsed date, the field type, the field name and the formatted
    // text. It may replace the text, which is then returned.
    const auto Replaced =
        FormatQueryDate("3/4/2001", ftDate, qfdMonthDayYear, "Born",
                        [](TDateTime, TFieldType Type, const std::string& Name, std::string& Text) {
                            Text = Name + (Type == ftDate ? ":date:" : ":?:") + Text;
                        });
    EXPECT_EQ(Replaced.Text, "Born:date:3/4/2001");
}

TEST_F(WwFilterTexts, PaddingStopsAtTheSize)
{
    // The value is padded up to the size, and a value already at or past the size still gets one
    // pad character: "abcdefghij" at size 10 becomes "abcdefghijz", and size 0 gives "Dz".
    EXPECT_EQ(PadToSize("D", 10, 'z'), "Dzzzzzzzzz");
    EXPECT_EQ(PadToSize("abcdefghij", 10, 'z'), "abcdefghijz");
    EXPECT_EQ(PadToSize("abcdefghijkl", 10, 'z'), "abcdefghijklz");
    EXPECT_EQ(PadToSize("D", 0, 'z'), "Dz");
    // Characters, not bytes.
    EXPECT_EQ(PadToSize("\xC3\x84", 3, 'z'), "\xC3\x84zz");
    EXPECT_EQ(wwfiltervalues::CutToSize("\xC3\x84\xC3\x96\xC3\x9C", 2), "\xC3\x84\xC3\x96");
}

// Against the keys themselves the default pad is the highest character: "Müller" falls under
// "M"; a pad character of the dialog's own choosing stays.
TEST_F(WwFilterTexts, KeyPaddingReachesPastEveryKey)
{
    const std::string Top = wwfiltervalues::HighestKeyCharacter();
    // The pad 'z', and 0, are replaced by HighestKeyCharacter, while '~' is kept as given. "Mx" at
    // size 0 still gets one pad, as PadToSize does.
    EXPECT_EQ(wwfiltervalues::PadKeyToSize("M", 3, 'z'), "M" + Top + Top);
    EXPECT_EQ(wwfiltervalues::PadKeyToSize("Mx", 0, 0), "Mx" + Top);
    EXPECT_LT(std::string("M\xC3\xBCller"), wwfiltervalues::PadKeyToSize("M", 10, 'z'));
    EXPECT_LT(std::string("M\xF4\x8F\xBF\xBE"), wwfiltervalues::PadKeyToSize("M", 1, 'z'));
    EXPECT_EQ(wwfiltervalues::PadKeyToSize("M", 3, '~'), "M~~");
}

TEST_F(WwFilterTexts, WhereLinesGoIntoTheSQL)
{
    using L = std::vector<std::string>;
    const L Criteria = {"(Qty=5)"};
    struct TCase {
        L SQL;
        L Result;
    };
    // The WHERE goes before ORDER BY or GROUP BY. An existing condition is put in parentheses and
    // joined with "And". Words inside quotes and subqueries are not read as clauses.
    const TCase Cases[] = {
        {{"select * from customers"}, {"select * from customers", "Where", "(Qty=5)"}},
        // One line with ORDER BY: the text before ORDER, Where, the criteria, the ORDER part.
        {{"select * from customers order by Name"},
         {"select * from customers ", "Where", "(Qty=5)", "order by Name"}},
        // An existing condition is kept whole, in parentheses, so its OR stays its own.
        {{"select * from customers where City='Oslo' or Qty>3 order by Name"},
         {"select * from customers where", "(", " City='Oslo' or Qty>3 ", ")", "And", "(Qty=5)",
          "order by Name"}},
        {{"select *", "from customers", "where", "  City='Oslo'", "group by City"},
         {"select *", "from customers", "where", "(", "  City='Oslo'", ")", "And", "(Qty=5)",
          "group by City"}},
        // Keywords in quotes, names and subqueries are not clauses.
        {{"select * from orders o where o.Note = 'order by' and o.Id in (select Id from x "
          "where y=1)"},
         {"select * from orders o where", "(",
          " o.Note = 'order by' and o.Id in (select Id from x where y=1)", ")", "And", "(Qty=5)"}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(InsertWhereLines(Case.SQL, Criteria).Lines, Case.Result) << Case.SQL[0];
    // With no criteria lines, the SQL comes back unchanged.
    EXPECT_EQ(InsertWhereLines({"select 1"}, {}).Lines, L{"select 1"});
}

TEST_F(WwFilterTexts, FromListOfTheSQL)
{
    struct TCase {
        std::vector<std::string> SQL;
        std::vector<std::pair<std::string, std::string>> Tables;
    };
    // Each table comes back as a name and alias pair. Quotes around a name are dropped, "as" is
    // accepted, and the alias defaults to the name. After a join only the first table is listed,
    // and SQL with no FROM gives none.
    const TCase Cases[] = {
        {{"select * from customers"}, {{"customers", "customers"}}},
        {{"SELECT c.Name, o.Qty", "FROM Customers c, \"Order Lines\" o WHERE c.Id = o.Id"},
         {{"Customers", "c"}, {"Order Lines", "o"}}},
        {{"select * from a as x, b order by 1"}, {{"a", "x"}, {"b", "b"}}},
        {{"select * from a join b on a.i = b.i"}, {{"a", "a"}}},
        {{"select 1"}, {}},
    };
    for (const TCase& Case : Cases) {
        std::vector<std::pair<std::string, std::string>> Tables;
        for (const TwwSQLTable& Table : ReadSQLFromTables(Case.SQL))
            Tables.emplace_back(Table.Name, Table.Alias);
        EXPECT_EQ(Tables, Case.Tables) << Case.SQL.back();
    }
}

TEST_F(WwFilterTexts, FieldKeysOfTwoTablesAreUnique)
{
    TwwDBFieldInfoList List;
    // Field names are compared across tables whatever their case. The later "id" becomes "id_1"
    // while its SQL name stays "id". "ID_1" then clashes with "id_1" and becomes "ID_1_1". A label
    // in the fourth entry is kept as the display label.
    AddTableFields(List, "c", {{"ID", ftInteger, 0, ""}, {"Name", ftString, 20, "Customer"}});
    AddTableFields(List, "o", {{"id", ftInteger, 0, ""}, {"ID_1", ftInteger, 0, ""}});
    ASSERT_EQ(List.size(), 4u);
    EXPECT_EQ(List[0]->FieldName, "ID");
    EXPECT_EQ(List[1]->DisplayLabel, "Customer");
    EXPECT_EQ(List[2]->FieldName, "id_1");
    EXPECT_EQ(List[2]->SQLFieldName, "id");
    EXPECT_EQ(List[2]->TableAlias, "o");
    EXPECT_EQ(List[3]->FieldName, "ID_1_1");
}

TEST_F(WwFilterTexts, ClientDataSetFieldInfoLines)
{
    TwwDBFieldInfo Field;
    // The parts are the SQL name, field name, alias, label, type name and size, separated by
    // semicolons.
    ASSERT_TRUE(ReadFieldInfoLine("CUST_NAME;Name;c;Customer;ftString;30", Field));
    EXPECT_EQ(Field.SQLFieldName, "CUST_NAME");
    EXPECT_EQ(Field.FieldName, "Name");
    EXPECT_EQ(Field.TableAlias, "c");
    EXPECT_EQ(Field.DisplayLabel, "Customer");
    EXPECT_EQ(Field.DataType, ftString);
    EXPECT_EQ(Field.Size, 30);
    // The type name ftNothing is refused, and so is a line with only three parts.
    EXPECT_FALSE(ReadFieldInfoLine("a;b;c;d;ftNothing;1", Field));
    EXPECT_FALSE(ReadFieldInfoLine("a;b;c", Field));
}

} // namespace WwFilterTextsTest
