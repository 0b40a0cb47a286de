// The grid over a table of 100,000 rows, walked as a user walks it: to the end, a page back, a
// record found by its name, a value typed into a cell and posted by moving on; the sqlite3 shell
// reads the value back from the file. The whole walk keeps within a bound generous enough for a
// slow two-core machine, as the grid reads a window of records, never the whole table.
#include "dataaware/grid/wwdbgrid.h"
#include "platform/stdctrls/inplaceedit.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/interop/db/sqliteshell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr int BigRows = 100000;

class BigTableGridTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        Table->Close();
        TDBFile File;
        File.Open(DBName());
        File.Execute("WITH RECURSIVE n(i) AS (SELECT " + std::to_string(Records + 1) +
                     " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(BigRows) +
                     ") INSERT INTO people SELECT i, 'Person ' || i, i, i * 1.5, '2001-03-12', "
                     "'2001-03-12 10:30:00', i % 2, 'notes ' || i, i * 2.25, '08:15:00', "
                     "i * 1000000000 FROM n");
        File.Close();
        Table->Open();
    }
    int Id() const { return Table->FieldByName("Id")->AsInteger(); }
};

TEST_F(BigTableGridTest, AWalkToTheEndAFindAndAnEditKeepWithinTheirTime)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point Start = Clock::now();

    TTestDBGrid* Grid = MakeGrid();
    Focus(Grid);
    ASSERT_EQ(Table->RecordCount(), BigRows);

    // Ctrl+End: the last record, in the grid's last row.
    PressKey(VK_END, {VK_CONTROL});
    EXPECT_EQ(Id(), BigRows);
    EXPECT_EQ(Grid->Row(), Grid->RowCount() - 1);
    // A page back, and a record down.
    PressKey(VK_PRIOR);
    const int PageUp = Id();
    EXPECT_LT(PageUp, BigRows);
    EXPECT_GT(PageUp, BigRows - 20);
    PressKey(VK_DOWN);
    EXPECT_EQ(Id(), PageUp + 1);

    // Found by its name, far from both ends.
    ASSERT_TRUE(Table->Locate("Name", "Person 54321", {}));
    PumpEdits();
    EXPECT_EQ(Id(), 54321);
    Grid->SetSelectedField(Table->FieldByName("Qty"));
    EXPECT_EQ(Grid->GetEditText(Grid->Col(), Grid->Row()), "54321");

    // A value typed over the cell's and posted by moving to the next record.
    PressKey(VK_F2);
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    Grid->InplaceEditor()->SelectAll();
    for (char C : std::string("777"))
        PressKey(C, {}, std::string(1, C));
    PressKey(VK_DOWN);
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Id(), 54322);
    EXPECT_EQ(DBInterop::Shell(DBName(), "SELECT Qty, Name FROM people WHERE Id = 54321"),
              "777|Person 54321\n");
    EXPECT_EQ(DBInterop::Shell(DBName(), "SELECT count(*), sum(Qty = 777) FROM people"),
              "100000|2\n"); // the edited row and the row whose own Qty was 777

    // Back to the start.
    PressKey(VK_HOME, {VK_CONTROL});
    EXPECT_EQ(Id(), 1);
    EXPECT_EQ(Grid->Row(), 1);

    const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
    EXPECT_LT(Seconds, 30.0) << "the walk took " << Seconds << " s";
}

} // namespace
