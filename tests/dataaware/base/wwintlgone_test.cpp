// Once the application that owned DefaultIntl is gone, DefaultIntl is nil: the searches, the
// and the range reset fall back on the stock options.
#include "dataaware/base/wwindexsearch.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwlocate.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class IntlGone : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        // One made before without an application is nobody's: let it go first.
        if (TwwIntl* Earlier = DefaultIntl(); Earlier != nullptr && Earlier->Owner() == nullptr)
            delete Earlier;
        {
            TApplication App(nullptr);
            Application = &App;
            CreateDefaultIntl(); // owned by App, freed with it
            Application = nullptr;
        }
        ASSERT_EQ(DefaultIntl(), nullptr);
        FileName = Folder + "people.sqlite";
        SearchTest::MakePeople(FileName);
        Table = std::make_unique<TwwTable>(nullptr);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("people");
    }
    void TearDown() override
    {
        Table.reset();
        CreateDefaultIntl(); // the next test's, freed at the end of the program
    }
    int Id() { return Table->FieldByName("Id")->AsInteger(); }

    std::string FileName;
    std::unique_ptr<TwwTable> Table;
};

TEST_F(IntlGone, TheIndexSearchLocatesAsByDefault)
{
    Table->SetIndexName("ByName");
    Table->Open();
    EXPECT_TRUE(wwcommon::IndexNearestSearch(Table.get(), "sa", 0));
    EXPECT_EQ(Id(), 4);
}

TEST_F(IntlGone, TheFieldSearchFindsItsValue)
{
    Table->Open();
    EXPECT_TRUE(
        LocateFieldValue(true, Table.get(), "Name", false, false, mtPartialMatchStart, "smi"));
    EXPECT_EQ(Id(), 3);
    EXPECT_FALSE(LocateFieldValue(true, Table.get(), "Name", false, true, mtExactMatch, "nobody"));
    EXPECT_EQ(Id(), 3);
}

TEST_F(IntlGone, ARangeIsResetAsByDefault)
{
    Table->SetIndexName("ByName");
    Table->Open();
    Table->SetRange({Variant("S")}, {Variant("Sz")});
    ASSERT_EQ(Table->RecordCount(), 2);
    Table->ResetRange();
    EXPECT_EQ(Table->RecordCount(), 6);
}

} // namespace
