// The grid's own vertical bar over generated tables: scrolling by one, a page, more than the
// rows in view, to the end, the link's moves followed, and the bar's values on sequenced and
// other datasets.
#include "tests/dataaware/grid/wwgridtest.h"

#include "platform/ui/scrollbars.h"
#include "tests/dataaware/grid/thumbdrag.h"

#include <vector>

namespace {

class WwGridScrollTest : public wwGridTest::LayoutGridTest {};
using wwGridTest::TTestGrid;
using wwGridTest::TUnsequencedTable;

TEST_F(WwGridScrollTest, TheBarFollowsTheRecordNumberAndMovesTheDataset)
{
    TTable* Table = MakeTable(100);
    TTestGrid* Grid = MakeGrid();
    // Page is the number of data rows in view. Above 3, a page differs from a line. Under 50, the
    // thumb at 60 lies past the first page of the 100 records.
    const int Page = Grid->VisibleRowCount();
    ASSERT_GT(Page, 3);
    ASSERT_LT(Page, 50);
    int TopRowChanges = 0;
    Grid->OnTopRowChanged = [&](TObject*) { ++TopRowChanges; };
    TScrollInfo B = Bar(Grid);
    EXPECT_EQ(B.nMin, 1);
    // The range is 1 to 100 + Page - 1 and the page is Page, so the highest position the thumb
    // reaches is nMax - nPage + 1 = 100, the last record. With a Page of 10 the range is 1 to 109.
    EXPECT_EQ(B.nMax, 100 + Page - 1);
    EXPECT_EQ(int(B.nPage), Page);
    EXPECT_EQ(B.nPos, 1);
    EXPECT_EQ(Grid->DataLink()->BufferCount(), Page) << "one buffer per row shown";
    // Row is the active record plus one, so the grid holds one row above its Page data rows.
    EXPECT_EQ(Grid->RowCount(), Page + 1);

    struct TCase {
        const char* Name;
        unsigned Code;
        int Pos;
        int RecNo;
    };
    // The cases run in order, each starting where the last one left the table. Page down from
    // record 1 reaches 1 + Page. The thumb at 100 + Page - 1 clamps to record 100. The dragging
    // case expects 100 only because bottom left the table there.
    const TCase Cases[] = {
        {"line down", SB_LINEDOWN, 0, 2},
        {"line up", SB_LINEUP, 0, 1},
        {"line up at the top", SB_LINEUP, 0, 1},
        {"page down", SB_PAGEDOWN, 0, 1 + Page},
        {"page up", SB_PAGEUP, 0, 1},
        {"thumb beyond the rows in view", SB_THUMBPOSITION, 60, 60},
        {"thumb at the first position", SB_THUMBPOSITION, 1, 1},
        {"thumb past the last record", SB_THUMBPOSITION, 100 + Page - 1, 100},
        {"top", SB_TOP, 0, 1},
        {"bottom", SB_BOTTOM, 0, 100},
        {"a thumb being dragged moves nothing", SB_THUMBTRACK, 20, 100},
    };
    for (const TCase& C : Cases) {
        VScroll(Grid, C.Code, C.Pos);
        EXPECT_EQ(Table->RecNo(), C.RecNo) << C.Name;
        EXPECT_EQ(Bar(Grid).nPos, C.RecNo) << C.Name;
        // The current row stays on the active record, within the rows shown.
        EXPECT_EQ(Grid->Row(), Grid->DataLink()->ActiveRecord() + 1) << C.Name;
        EXPECT_LT(Grid->Row(), Grid->RowCount()) << C.Name;
    }
    EXPECT_GT(TopRowChanges, 0);
}

TEST_F(WwGridScrollTest, MovesOfTheDatasetReachTheGridThroughItsLink)
{
    TTable* Table = MakeTable(100);
    TTestGrid* Grid = MakeGrid();
    const int Page = Grid->VisibleRowCount();
    int TopRowChanges = 0;
    Grid->OnTopRowChanged = [&](TObject*) { ++TopRowChanges; };
    Table->Next();
    // Messages are pumped so the grid has handled the dataset's notice before its row and bar are
    // read.
    PumpEdits();
    EXPECT_EQ(Grid->Row(), 2) << "within the rows shown: the current row moves";
    EXPECT_EQ(Bar(Grid).nPos, 2);
    // From record 2 this lands on 2 + 3 * Page, which is past the last row shown, so the window
    // scrolls and TopRowChanged fires.
    Table->MoveBy(Page * 3);
    PumpEdits();
    EXPECT_EQ(Grid->Row(), Page) << "past them: the record sits on the last row";
    EXPECT_EQ(Bar(Grid).nPos, 2 + Page * 3);
    EXPECT_GT(TopRowChanges, 0);
    Table->Last();
    PumpEdits();
    EXPECT_EQ(Grid->Row(), Page);
    EXPECT_EQ(Bar(Grid).nPos, 100);
    Table->First();
    PumpEdits();
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Bar(Grid).nPos, 1);
}

TEST_F(WwGridScrollTest, ADraggedThumbGoesToTheRecordWhereItWasLetGo)
{
    TTable* Table = MakeTable(300);
    TTestGrid* Grid = MakeGrid();
    for (double Place : {0.5, 0.9, 0.2}) {
        wwThumbDrag::DragThumb(Grid->Handle(), Place);
        const int RecNo = Table->RecNo();
        // The drag maps a place on the track onto records 1 to 300. For example, 0.5 expects about
        // 150.5, and any record within 20 either way is accepted.
        EXPECT_NEAR(RecNo, 1 + Place * 299, 20) << Place;
        EXPECT_EQ(Bar(Grid).nPos, RecNo) << Place;
        EXPECT_EQ(Grid->Row(), Grid->DataLink()->ActiveRecord() + 1);
    }
    wwThumbDrag::DragThumb(Grid->Handle(), 1.0);
    EXPECT_EQ(Table->RecNo(), 300) << "let go at the end: the last record";
    wwThumbDrag::DragThumb(Grid->Handle(), 0.0);
    EXPECT_EQ(Table->RecNo(), 1);
}

// What the dataset tells the controls on it: each notice of a changed window is a read of the
// rows they show.
class TChangeCounter : public TDataLink {
public:
    int Changes = 0;

protected:
    // Counts every DataSetChanged notice that reaches this link.
    void DataSetChanged() override { ++Changes; }
};

// The record ids in the rows shown, top to bottom.
std::vector<int> IdsShown(TTestGrid* Grid)
{
    // The link's active record is moved over each buffer to read that row's Id, then put back.
    // This matters because the grid's current row is the active record plus one.
    TDataLink* Link = Grid->DataLink();
    const int Active = Link->ActiveRecord();
    std::vector<int> Ids;
    for (int R = 0; R < Link->RecordCount(); ++R) {
        Link->SetActiveRecord(R);
        Ids.push_back(Link->DataSet()->FieldByName("Id")->AsInteger());
    }
    Link->SetActiveRecord(Active);
    return Ids;
}

TEST_F(WwGridScrollTest, AThumbLetGoReadsTheRowsShownOnce)
{
    TTable* Table = MakeTable(300);
    TTestGrid* Grid = MakeGrid();
    const int Page = Grid->VisibleRowCount();
    TChangeCounter Counter;
    // Attached to the same data source as the grid, so it hears the same notices.
    Counter.SetDataSource(Source);
    struct TCase {
        const char* Name;
        int Pos;
        int RecNo;
    };
    // The positions jump both ways across the 300 records. One lies past the last record and
    // clamps to 300, and 296 is repeated so the thumb is let go on the record already current.
    const TCase Cases[] = {
        {"a number in the middle", 150, 150}, {"the first position", 1, 1},
        {"a number near the start", 3, 3},    {"past the last record", 300 + Page - 1, 300},
        {"a number near the end", 296, 296},  {"the record it is on", 296, 296},
        {"a number far back", 40, 40},
    };
    for (const TCase& C : Cases) {
        Counter.Changes = 0;
        VScroll(Grid, SB_THUMBPOSITION, C.Pos);
        EXPECT_EQ(Table->RecNo(), C.RecNo) << C.Name;
        // Each release is expected to cause exactly one changed notice, whatever the distance
        // moved.
        EXPECT_EQ(Counter.Changes, 1) << C.Name;
        // The rows are those a resync around the record reads, the record on its row.
        const std::vector<int> Shown = IdsShown(Grid);
        ASSERT_EQ(int(Shown.size()), Page) << C.Name;
        EXPECT_EQ(Shown[std::size_t(Grid->Row() - 1)], C.RecNo) << C.Name;
        // A resync with no mode flags re-reads the window around the current record. Equal Ids
        // afterwards show that the release placed the rows as a resync does.
        Table->Resync(TResyncMode{});
        PumpEdits();
        EXPECT_EQ(IdsShown(Grid), Shown) << C.Name;
        EXPECT_EQ(Table->RecNo(), C.RecNo) << C.Name;
    }
}

TEST_F(WwGridScrollTest, ADatasetWithoutRecordNumbersHasFivePositions)
{
    TTable* Table = MakeTable<TUnsequencedTable>(100);
    TTestGrid* Grid = MakeGrid();
    const int Page = Grid->VisibleRowCount();
    // Without record numbers the bar has five positions, 0 to 4. Its position shows only whether
    // the dataset is at BOF, at EOF or in between.
    TScrollInfo B = Bar(Grid);
    EXPECT_EQ(B.nMin, 0);
    EXPECT_EQ(B.nMax, 4);
    EXPECT_EQ(B.nPos, 0) << "at BOF the thumb is at the top";
    Table->Next();
    PumpEdits();
    EXPECT_EQ(Bar(Grid).nPos, 2) << "in the middle otherwise";
    Table->Last();
    PumpEdits();
    EXPECT_EQ(Bar(Grid).nPos, 4) << "at the bottom at EOF";

    struct TCase {
        int Pos;
        int RecNo;
    };
    // Starting from the last record: 0 goes to record 1, 3 moves a page on to 1 + Page, 2 leaves
    // it there, 1 moves a page back to 1, and 4 goes to record 100.
    VScroll(Grid, SB_THUMBPOSITION, 0);
    EXPECT_EQ(Table->RecNo(), 1) << "position 0: first";
    VScroll(Grid, SB_THUMBPOSITION, 3);
    EXPECT_EQ(Table->RecNo(), 1 + Page) << "position 3: a page on";
    VScroll(Grid, SB_THUMBPOSITION, 2);
    EXPECT_EQ(Table->RecNo(), 1 + Page) << "position 2: nothing";
    VScroll(Grid, SB_THUMBPOSITION, 1);
    EXPECT_EQ(Table->RecNo(), 1) << "position 1: a page back";
    VScroll(Grid, SB_THUMBPOSITION, 4);
    EXPECT_EQ(Table->RecNo(), 100) << "position 4: last";
}

TEST_F(WwGridScrollTest, ASingleRecordShowsAFullThumb)
{
    MakeTable(1);
    TTestGrid* Grid = MakeGrid();
    const TScrollInfo B = Bar(Grid);
    EXPECT_EQ(B.nMin, 1);
    EXPECT_EQ(B.nMax, 1001);
    EXPECT_EQ(int(B.nPage), 1000);
    // The WS_VSCROLL style bit stays set even though the single record fits in view.
    EXPECT_NE(GetWindowLong(Grid->Handle(), GWL_STYLE) & WS_VSCROLL, 0) << "the bar stays";
}

TEST_F(WwGridScrollTest, WithoutItsVerticalBarTheGridSetsNone)
{
    MakeTable(100);
    TTestGrid* Grid = MakeGrid();
    // Turning off the layout's bar and pumping messages clears the style bit. A page down
    // afterwards must not bring the bar back.
    Grid->Layout()->SetShowVertScrollBar(false);
    PumpEdits();
    EXPECT_EQ(GetWindowLong(Grid->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
    VScroll(Grid, SB_PAGEDOWN);
    EXPECT_EQ(GetWindowLong(Grid->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(WwGridScrollTest, TheWheelStepsRecords)
{
    TTable* Table = MakeTable(20);
    TTestGrid* Grid = MakeGrid();
    Grid->SetFocus();
    // The wheel delta sits in the high word of wParam. A delta of -120 is one notch toward the
    // user and steps to the next record; +120 steps back.
    Send(Grid, WM_MOUSEWHEEL, WPARAM(unsigned(-120) << 16), 0);
    PumpEdits();
    EXPECT_EQ(Table->RecNo(), 2);
    Send(Grid, WM_MOUSEWHEEL, WPARAM(120u << 16), 0);
    PumpEdits();
    EXPECT_EQ(Table->RecNo(), 1);
}

} // namespace
