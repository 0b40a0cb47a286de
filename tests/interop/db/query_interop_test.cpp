// Queries and stored procedures against the SQLite shell on the same file: a live query's edits,
// ExecSQL's changes and a stored procedure's rows are what the shell reads.
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/fieldvalues.h"
#include "platform/db/procedures.h"
#include "platform/db/query.h"
#include "platform/db/storedproc.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/process.h"
#include "platform/rtl/stringlist.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The shell creates the parts file. Row 3 has a null date, row 5 a null price, rows 2 and 5 share
// 2001-03-04, and 'Bolt' and 'bolt' differ only in case.
class QueryInterop : public TestSupport::TempFolderTest {
protected:
    QueryInterop()
    {
        DBInterop::Shell(FileName, "CREATE TABLE parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20), "
                                   "Made DATE, Price MONEY, Stocked BOOLEAN);"
                                   "INSERT INTO parts VALUES (1, 'Bolt', '2001-01-02', 0.5, 1),"
                                   "(2, 'Mutter Ø8', '2001-03-04', 0.25, 1),"
                                   "(3, 'Écrou', NULL, 1.75, 0),"
                                   "(4, 'bolt', '2002-05-06', 0.5, 0),"
                                   "(5, 'Washer', '2001-03-04', NULL, 1);");
    }

    // The returned query is not yet open, so callers can set parameters or RequestLive first.
    std::unique_ptr<TQuery> NewQuery(const std::string& SQL)
    {
        auto Query = std::make_unique<TQuery>(nullptr);
        Query->SetDatabaseName(FileName);
        Query->SQL()->SetText(SQL);
        return Query;
    }

    // The records as the shell prints them: the fields' texts joined by "|", a line each; a
    // null is empty, as the shell prints it, and a date is the file's text.
    static std::string Rows(TDataSet& Data)
    {
        // The output matches the shell's default list mode: fields separated by '|', one line per
        // record, ending in "\n".
        std::string Result;
        for (Data.First(); !Data.Eof(); Data.Next()) {
            for (int I = 0; I < Data.FieldCount(); ++I) {
                TField* Field = Data.Fields()->Fields(I);
                const TFieldType Type = Field->DataType();
                std::string Text;
                if (Field->IsNull())
                    Text = "";
                else if (Type == ftDate || Type == ftTime || Type == ftDateTime)
                    Text = DateTimeToISOText(Field->AsDateTime(), Type);
                else
                    Text = Field->AsString();
                Result += (I == 0 ? "" : "|") + Text;
            }
            Result += "\n";
        }
        return Result;
    }

    // The shell with a parameter bound (".parameter set NAME VALUE"), then SQL.
    std::string ShellWith(const std::vector<std::string>& Settings, const std::string& SQL)
    {
        // The shell runs the arguments after the file in order, so every ".parameter set" happens
        // before the SQL. -bail stops at the first failing command.
        std::vector<std::string> Argv = {"sqlite3", "-batch", "-bail", FileName};
        for (const std::string& Setting : Settings)
            Argv.push_back(".parameter set " + Setting);
        Argv.push_back(SQL);
        std::string Output;
        EXPECT_TRUE(RunProcessOutput(Argv, Output, 20000)) << SQL;
        return Output;
    }

    // The member is not const, so the class keeps its copy assignment.
    std::string FileName = Folder + "parts.sqlite";
};

TEST_F(QueryInterop, ALiveQuerysEditsAreWhatTheShellReads)
{
    // With Since = '2001-03-01', the query opens on rows 2, 4 and 5 in Id order. Row 1 is too
    // early, and row 3's null date fails the comparison.
    auto Query = NewQuery("select Id, Name, Made from parts where Made >= :Since order by Id");
    Query->SetRequestLive(true);
    Query->ParamByName("Since")->SetAsString("2001-03-01");
    Query->Open();
    // Without a modifiable result, the edits below could not reach the file.
    ASSERT_TRUE(Query->CanModify());
    EXPECT_EQ(Rows(*Query), DBInterop::Shell(FileName, "select Id, Name, Made from parts where "
                                                       "Made >= '2001-03-01' order by Id"));

    // The edit renames row 2, Next moves to row 4 and deletes it, and the append adds row 9. Row
    // 9's Price is never set, so the shell shows it as 'null'.
    Query->First();
    Query->Edit();
    Query->FieldByName("Name")->SetAsString("Mutter Ø10");
    Query->Post();
    Query->Next();
    Query->Delete();
    Query->Append();
    Query->FieldByName("Id")->SetAsInteger(9);
    Query->FieldByName("Name")->SetAsString("Stift ß");
    Query->FieldByName("Made")->SetAsDateTime(EncodeDate(2003, 7, 8));
    Query->Post();
    EXPECT_EQ(DBInterop::Shell(FileName, "select Id, Name, Made, ifnull(Price, 'null') from parts "
                                         "order by Id"),
              "1|Bolt|2001-01-02|0.5\n2|Mutter Ø10|2001-03-04|0.25\n3|Écrou||1.75\n"
              "5|Washer|2001-03-04|null\n9|Stift ß|2003-07-08|null\n");
    // What the query shows is what the shell reads for the same text.
    EXPECT_EQ(Rows(*Query), "2|Mutter Ø10|2001-03-04\n5|Washer|2001-03-04\n9|Stift ß|2003-07-08\n");

    // The shell's change is seen when the query runs again.
    DBInterop::Shell(FileName, "UPDATE parts SET Name = 'Ring' WHERE Id = 5");
    // Reopening runs the text again, which is what brings in the shell's rename of row 5 to
    // 'Ring'.
    Query->Close();
    Query->Open();
    EXPECT_EQ(Rows(*Query), DBInterop::Shell(FileName, "select Id, Name, Made from parts where "
                                                       "Made >= '2001-03-01' order by Id"));
}

TEST_F(QueryInterop, ExecSQLsChangesAreWhatTheShellReads)
{
    // The month-first format is needed only while ExecSQL reads '3/4/2001' as 2001-03-04. Both
    // exit paths restore it.
    const TFormatSettings Saved = FormatSettings;
    FormatSettings.ShortDateFormat = "M/d/yyyy";
    auto Query = NewQuery("update parts set Price = Price * :Factor where Made = '3/4/2001' or "
                          "Upper(Name) = :Name");
    // Rows 2 and 5 match the date, and Upper('Écrou') matches 'ÉCROU', so three rows change. Row 3
    // becomes 1.75 * 2 = 3.5, row 2 becomes 0.5, and row 5's null Price stays null but still
    // counts as affected.
    Query->ParamByName("Factor")->SetAsFloat(2);
    Query->ParamByName("Name")->SetAsString("ÉCROU");
    try {
        Query->ExecSQL();
    } catch (...) {
        FormatSettings = Saved;
        throw;
    }
    FormatSettings = Saved;
    EXPECT_EQ(Query->RowsAffected(), 3);
    EXPECT_EQ(DBInterop::Shell(FileName, "select Id, ifnull(Price, 'null') from parts order by Id"),
              "1|0.5\n2|0.5\n3|3.5\n4|0.5\n5|null\n");

    // The same query object runs new text with new parameter names, and RowsAffected now reports
    // only this statement.
    Query->SQL()->SetText("insert into parts (Id, Name, Stocked) values (:Id, :Name, :Stocked)");
    Query->ParamByName("Id")->SetAsInteger(7);
    Query->ParamByName("Name")->SetAsString("Nagel");
    Query->ParamByName("Stocked")->SetAsBoolean(true);
    Query->ExecSQL();
    EXPECT_EQ(Query->RowsAffected(), 1);
    EXPECT_EQ(DBInterop::Shell(FileName, "select Name, Stocked from parts where Id = 7"),
              "Nagel|1\n");
}

TEST_F(QueryInterop, AStoredProceduresRowsAreWhatTheShellSelects)
{
    {
        // The braces end File's scope before the shell writes the second procedure into
        // _procedures.
        TDBFile File;
        File.Open(FileName);
        CreateStoredProc(File, "MadeSince",
                         "select Id, Name from parts where Made >= :Since and Stocked = :Stocked "
                         "order by Name");
    }
    // The shell wrote this one.
    DBInterop::Shell(FileName, "INSERT INTO _procedures VALUES ('Cheap', 'select Id, Price from "
                               "parts where Price < :Limit order by Id')");

    struct TCase {
        const char* Proc;
        std::vector<std::string> Settings; // for the shell
        std::vector<Variant> Values;       // the same, in the parameters' order
    };
    // 'madesince' finds the procedure stored as 'MadeSince', and the shell's lookup uses collate
    // nocase to match it. Cheap with Limit 1 selects rows 1, 2 and 4, since row 5's null price
    // fails the comparison.
    const TCase Cases[] = {
        {"MadeSince", {":Since '2001-01-01'", ":Stocked 1"}, {Variant("2001-01-01"), Variant(1)}},
        {"madesince", {":Since '2001-03-04'", ":Stocked 0"}, {Variant("2001-03-04"), Variant(0)}},
        {"Cheap", {":Limit 1"}, {Variant(1.0)}},
    };
    for (const TCase& Case : Cases) {
        TStoredProc Proc(nullptr);
        Proc.SetDatabaseName(FileName);
        Proc.SetStoredProcName(Case.Proc);
        // ParamCount is read only after Prepare, and the assertion guards the positional indexing
        // into Values.
        Proc.Prepare();
        ASSERT_EQ(Proc.ParamCount(), static_cast<int>(Case.Values.size())) << Case.Proc;
        for (int I = 0; I < Proc.ParamCount(); ++I)
            Proc.Params()->Items(I)->SetValue(Case.Values[static_cast<std::size_t>(I)]);
        Proc.Open();
        // The shell reads the stored text back and runs it with the same values. This makes the
        // expected rows come from the file's own procedure text.
        const std::string Text =
            DBInterop::Shell(FileName, "select SQL from _procedures where Name = '" +
                                           std::string(Case.Proc) + "' collate nocase");
        EXPECT_EQ(Rows(Proc), ShellWith(Case.Settings, Text)) << Case.Proc;
    }
}

} // namespace
