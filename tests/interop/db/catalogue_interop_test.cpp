// The validity catalogue in the shell: what the engine writes the shell reads, and what the
// shell writes the engine reads.
#include "platform/db/catalogue.h"
#include "platform/db/dbfile.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Round-trips the _validity catalogue between the engine and the SQLite shell: the engine writes
// checks that the shell then queries, and the shell then edits and adds rows that the engine reads
// back.
class ValidityCatalogueInterop : public TestSupport::TempFolderTest {
protected:
    std::string FileName = Folder + "pictures.sqlite";
};

TEST_F(ValidityCatalogueInterop, TheShellAndTheEngineShareIt)
{
    {
        // The inner scope ends this TDBFile's lifetime before the shell opens the file.
        TDBFile File;
        File.Open(FileName);
        File.CreateTable(DBTest::PeopleTable());
        // Field 0 gets its number from "Name", which the shell reports as 2, and field 3's empty
        // name comes back as "City".
        WriteValidityChecks(File, "people", {{0, "Name", "&*?"}, {3, "", "*{&,[ ]}"}});
    }
    EXPECT_EQ(DBInterop::Shell(FileName, "SELECT TableName, FieldNo, FieldName, Picture FROM "
                                         "_validity ORDER BY FieldNo"),
              "people|2|Name|&*?\npeople|3|City|*{&,[ ]}\n");
    // The inserted row says 'PEOPLE', yet the engine returns it when asked for "people".
    DBInterop::Shell(FileName, "UPDATE _validity SET Picture = '#' WHERE FieldNo = 3; "
                               "INSERT INTO _validity VALUES ('PEOPLE', 1, 'Id', '###')");
    TDBFile File;
    File.Open(FileName);
    // The engine returns the checks ordered by field number, with the shell's new picture for
    // field 3.
    EXPECT_EQ(
        ReadValidityChecks(File, "people"),
        (std::vector<TValidityCheck>{{1, "Id", "###"}, {2, "Name", "&*?"}, {3, "City", "#"}}));
}

} // namespace
