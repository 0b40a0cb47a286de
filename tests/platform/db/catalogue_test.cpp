// The validity catalogue: pictures written per field read back by table and field number; the
// writer's refusals change nothing; and content the shell could have put there that the reader
// cannot take raises naming the catalogue.
#include "platform/db/catalogue.h"
#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/tableschema.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

using TChecks = std::vector<TValidityCheck>;

class ValidityCatalogue : public TempFolderTest {
protected:
    ValidityCatalogue()
    {
        File.Open(Folder + "pictures.sqlite");
        File.CreateTable(DBTest::PeopleTable());
    }
    TDBFile File;
};

TEST_F(ValidityCatalogue, KeepsPicturesPerTableAndField)
{
    EXPECT_TRUE(ReadValidityChecks(File, "people").empty());
    EXPECT_FALSE(File.TableExists(ValidityCatalogueName));
    // By name or by number; the other is filled in, the order is the fields'.
    WriteValidityChecks(File, "people", {{0, "city", "*{&,[ ]}"}, {2, "", "&*?"}, {4, "Born", ""}});
    const TChecks Written = {{2, "Name", "&*?"}, {3, "City", "*{&,[ ]}"}};
    EXPECT_EQ(ReadValidityChecks(File, "people"), Written);
    EXPECT_EQ(ReadValidityChecks(File, "PEOPLE"), Written);
    EXPECT_TRUE(ReadValidityChecks(File, "others").empty());
    // Writing again replaces them; removing forgets them.
    WriteValidityChecks(File, "People", {{1, "Id", "#[#][#]"}});
    EXPECT_EQ(ReadValidityChecks(File, "people"), (TChecks{{1, "Id", "#[#][#]"}}));
    RemoveValidityChecks(File, "people");
    EXPECT_TRUE(ReadValidityChecks(File, "people").empty());
    // The catalogue is a table the engine itself can read.
    const TTableDesc Desc = File.ReadTable(ValidityCatalogueName);
    EXPECT_EQ(Desc.Fields.size(), 4u);
}

// The catalogue is the engine's: it is not among the file's tables, and a table deleted takes
// its checks along, so a new table of the same name starts without them.
TEST_F(ValidityCatalogue, IsNoTableOfTheFileAndGoesWithTheTableDeleted)
{
    WriteValidityChecks(File, "people", {{2, "Name", "&*?"}});
    EXPECT_EQ(File.TableNames(), std::vector<std::string>{"people"});
    DeleteTableIn(File, "people.db");
    EXPECT_TRUE(File.TableNames().empty());
    File.CreateTable(DBTest::PeopleTable());
    EXPECT_TRUE(ReadValidityChecks(File, "people").empty());

    // Inside the caller's transaction the checks go with its rollback too.
    WriteValidityChecks(File, "people", {{2, "Name", "&*?"}});
    File.StartTransaction();
    DeleteTableIn(File, "people");
    File.Rollback();
    EXPECT_TRUE(File.TableExists("people"));
    EXPECT_EQ(ReadValidityChecks(File, "people"), (TChecks{{2, "Name", "&*?"}}));
}

TEST_F(ValidityCatalogue, RefusesChecksTheTableCannotHaveAndChangesNothing)
{
    const TChecks Kept = {{2, "Name", "&*?"}};
    WriteValidityChecks(File, "people", Kept);
    struct TCase {
        const char* Name;
        std::string Table;
        TChecks Checks;
        int Code;
        std::string Named;
    };
    const std::vector<TCase> Cases = {
        {"unknown field", "people", {{0, "Street", "*&"}}, DBIERR_INVALIDPARAM, "Street"},
        {"number past the fields", "people", {{5, "", "*&"}}, DBIERR_INVALIDPARAM, "5"},
        {"negative number", "people", {{-1, "", "*&"}}, DBIERR_INVALIDPARAM, "-1"},
        {"number and name disagree", "people", {{1, "Name", "*&"}}, DBIERR_INVALIDPARAM, "Name"},
        {"checked twice", "people", {{2, "", "*&"}, {0, "name", "#"}}, DBIERR_INVALIDPARAM, "Name"},
        {"unknown table", "streets", {{1, "", "*&"}}, DBIERR_NOSUCHTABLE, "streets"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            WriteValidityChecks(File, Case.Table, Case.Checks);
            ADD_FAILURE() << "no error";
        } catch (const EDBEngineError& Error) {
            EXPECT_EQ(Error.ErrorCode(), Case.Code);
            EXPECT_NE(std::string(Error.what()).find(Case.Named), std::string::npos)
                << Error.what();
        }
        EXPECT_EQ(ReadValidityChecks(File, "people"), Kept);
        EXPECT_FALSE(File.InTransaction());
    }
}

TEST_F(ValidityCatalogue, ContentItCannotTakeRaisesNamingTheCatalogue)
{
    const std::string Plain = "CREATE TABLE _validity (TableName, FieldNo, FieldName, Picture)";
    struct TCase {
        const char* Name;
        std::vector<std::string> SQL;
    };
    const std::vector<TCase> Cases = {
        {"number as text", {Plain, "INSERT INTO _validity VALUES ('people', 'two', 'Name', '&')"}},
        {"number zero", {Plain, "INSERT INTO _validity VALUES ('people', 0, 'Name', '&')"}},
        {"fractional number", {Plain, "INSERT INTO _validity VALUES ('people', 1.5, 'Id', '#')"}},
        {"huge number",
         {Plain, "INSERT INTO _validity VALUES ('people', 9223372036854775807, 'Id', '#')"}},
        {"no field name", {Plain, "INSERT INTO _validity VALUES ('people', 2, NULL, '&')"}},
        {"empty field name", {Plain, "INSERT INTO _validity VALUES ('people', 2, '', '&')"}},
        {"picture as bytes", {Plain, "INSERT INTO _validity VALUES ('people', 2, 'Name', x'00')"}},
        {"no picture", {Plain, "INSERT INTO _validity VALUES ('people', 2, 'Name', NULL)"}},
        {"a field twice",
         {Plain, "INSERT INTO _validity VALUES ('people', 2, 'Name', '&')",
          "INSERT INTO _validity VALUES ('PEOPLE', 2, 'Name', '#')"}},
        {"a column missing", {"CREATE TABLE _validity (TableName, FieldNo, Picture)"}},
        {"no row ids",
         {"CREATE TABLE _validity (TableName, FieldNo, FieldName, Picture, "
          "PRIMARY KEY (TableName, FieldNo)) WITHOUT ROWID"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        File.Execute("DROP TABLE IF EXISTS _validity");
        for (const std::string& SQL : Case.SQL)
            File.Execute(SQL);
        try {
            ReadValidityChecks(File, "people");
            ADD_FAILURE() << "no error";
        } catch (const EDBEngineError& Error) {
            EXPECT_EQ(Error.ErrorCode(), DBIERR_READERR);
            EXPECT_NE(std::string(Error.what()).find("_validity"), std::string::npos)
                << Error.what();
        }
    }
    // Rows of other tables are not the reader's business.
    File.Execute("DROP TABLE _validity");
    File.Execute(Plain);
    File.Execute("INSERT INTO _validity VALUES ('others', 'two', NULL, x'00')");
    File.Execute("INSERT INTO _validity VALUES ('people', 3, 'City', '*&')");
    EXPECT_EQ(ReadValidityChecks(File, "people"), (TChecks{{3, "City", "*&"}}));
}

} // namespace
