// The record selection: records added and removed through the vetoes, the row flags, ranges
// selected in both directions replacing what lay between their ends, refusing handlers, and the
// list put into the table's order.
#include "dataaware/grid/wwgridselection.h"

#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WwGridSelectionTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        Grid = MakeGrid(10);
        Selection = Grid->Selection();
    }
    void GoTo(int Id)
    {
        Table->First();
        Table->MoveBy(Id - 1);
        ASSERT_EQ(Table->FieldByName("Id")->AsInteger(), Id);
    }
    TBookmark MarkOf(int Id)
    {
        GoTo(Id);
        return Table->GetBookmark();
    }
    void Select(const std::vector<int>& Ids)
    {
        for (int Id : Ids) {
            GoTo(Id);
            Selection->SelectRecord();
        }
    }
    // The selected records' ids in the list's order; the current record kept.
    std::vector<int> Ids()
    {
        TBookmark Here = Table->GetBookmark();
        std::vector<int> Result;
        for (TBookmark Bookmark : Selection->SelectedList()) {
            Table->GotoBookmark(Bookmark);
            Result.push_back(Table->FieldByName("Id")->AsInteger());
        }
        Table->GotoBookmark(Here);
        Table->FreeBookmark(Here);
        return Result;
    }
    std::vector<int> Range(int From, int To)
    {
        std::vector<int> Result;
        for (int I = From; I <= To; ++I)
            Result.push_back(I);
        return Result;
    }

    TTestDBGrid* Grid = nullptr;
    TwwGridSelection* Selection = nullptr;
};

TEST_F(WwGridSelectionTest, SelectingAndUnselectingAsksTheVeto)
{
    std::vector<bool> Asked;
    bool Refuse = false;
    Selection->OnMultiSelectRecord = [&](TwwCustomDBGrid* Sender, bool Selecting, bool& Accept) {
        EXPECT_EQ(Sender, Grid);
        EXPECT_TRUE(Accept);
        Asked.push_back(Selecting);
        Accept = !Refuse;
    };
    Select({3, 5});
    EXPECT_EQ(Ids(), (std::vector<int>{3, 5}));
    // Selecting a selected record again asks nothing and stores nothing.
    Select({3});
    EXPECT_EQ(Asked, (std::vector<bool>{true, true}));
    EXPECT_EQ(Selection->Count(), 2);

    Refuse = true;
    Select({7});
    GoTo(3);
    Selection->UnselectRecord();
    EXPECT_EQ(Ids(), (std::vector<int>{3, 5}));

    Refuse = false;
    Selection->UnselectRecord();
    EXPECT_EQ(Ids(), (std::vector<int>{5}));
    EXPECT_EQ(Asked, (std::vector<bool>{true, true, true, false, false}));
    // Unselecting a record not selected asks nothing.
    Selection->UnselectRecord();
    EXPECT_EQ(Asked.size(), 5u);
}

TEST_F(WwGridSelectionTest, TheRowFlagsFollowTheRecordsShown)
{
    Select({2, 4});
    GoTo(1);
    Selection->UpdateRowSelectionFlags();
    EXPECT_EQ(Selection->RowFlags(), "FTFTFFFFFF");
    EXPECT_TRUE(Selection->IsRowSelected(1));
    EXPECT_FALSE(Selection->IsRowSelected(0));
    EXPECT_FALSE(Selection->IsRowSelected(-1));
    EXPECT_FALSE(Selection->IsRowSelected(10));
    EXPECT_FALSE(Selection->IsActiveRowSelected());
    GoTo(4);
    EXPECT_TRUE(Selection->IsCurrentRecordSelected());
    // The active record is where it was after the flags were built.
    const int Active = Grid->DataLink()->ActiveRecord();
    Selection->UpdateRowSelectionFlags();
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), Active);
    EXPECT_TRUE(Selection->IsActiveRowSelected());

    // A record being edited does not count as selected.
    Table->Edit();
    EXPECT_FALSE(Selection->IsCurrentRecordSelected());
    Table->Cancel();
}

TEST_F(WwGridSelectionTest, UnselectAllRefusedKeepsTheListAndFlags)
{
    Select({2, 4});
    GoTo(1);
    Selection->UpdateRowSelectionFlags();
    bool Refuse = true;
    Selection->OnMultiSelectAllRecords = [&](TwwCustomDBGrid*, bool Selecting, bool& Accept) {
        EXPECT_FALSE(Selecting);
        Accept = !Refuse;
    };
    Selection->UnselectAll();
    EXPECT_EQ(Selection->Count(), 2);
    EXPECT_EQ(Selection->RowFlags(), "FTFTFFFFFF");
    Refuse = false;
    Selection->UnselectAll();
    EXPECT_EQ(Selection->Count(), 0);
    EXPECT_EQ(Selection->RowFlags(), "FFFFFFFFFF");
}

// A range from the clicked record to the anchor, clicked either side of it: both ends and
// everything between are selected, selections inside the range replaced, those outside kept.
TEST_F(WwGridSelectionTest, RangesInBothDirections)
{
    struct Case {
        int Clicked;
        int Anchor;
    };
    for (Case C : {Case{12, 5}, Case{5, 12}, Case{8, 8}, Case{38, 40}}) {
        SCOPED_TRACE(std::to_string(C.Clicked) + " to " + std::to_string(C.Anchor));
        Selection->UnselectAll();
        Select({2, 7, C.Anchor == 40 ? 39 : 9});
        int Removed = 0;
        Selection->OnMultiSelectRecord = [&](TwwCustomDBGrid*, bool Selecting, bool&) {
            Removed += Selecting ? 0 : 1;
        };
        TBookmark Anchor = MarkOf(C.Anchor);
        Selection->SelectRecordRange(MarkOf(C.Clicked), Anchor);
        Table->FreeBookmark(Anchor);
        Selection->OnMultiSelectRecord = nullptr;
        const int Low = std::min(C.Clicked, C.Anchor);
        const int High = std::max(C.Clicked, C.Anchor);
        Selection->SortSelectedList();
        std::vector<int> Want;
        for (int Id : {2, 7, C.Anchor == 40 ? 39 : 9})
            if (Id < Low)
                Want.push_back(Id);
        for (int Id = Low; Id <= High; ++Id)
            Want.push_back(Id);
        for (int Id : {2, 7, C.Anchor == 40 ? 39 : 9})
            if (Id > High)
                Want.push_back(Id);
        EXPECT_EQ(Ids(), Want);
        // The earlier selections inside the range were taken out before the walk.
        int Inside = 0;
        for (int Id : {2, 7, C.Anchor == 40 ? 39 : 9})
            Inside += (Id >= Low && Id <= High) ? 1 : 0;
        EXPECT_EQ(Removed, Inside);
        // The clicked record is current again.
        EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), C.Clicked);
    }
}

TEST_F(WwGridSelectionTest, ARefusingHandlerAddsAndRemovesNothing)
{
    Select({6, 9, 30});
    int Asked = 0;
    Selection->OnMultiSelectRecord = [&](TwwCustomDBGrid*, bool, bool& Accept) {
        ++Asked;
        Accept = false;
    };
    for (auto [Clicked, Anchor] : {std::pair{4, 20}, std::pair{20, 4}}) {
        TBookmark AnchorMark = MarkOf(Anchor);
        Selection->SelectRecordRange(MarkOf(Clicked), AnchorMark);
        Table->FreeBookmark(AnchorMark);
    }
    EXPECT_EQ(Ids(), (std::vector<int>{6, 9, 30}));
    // Each pass: the two entries inside offered for removal, then the 17 records of the range
    // but those two, which are still stored and not offered twice.
    EXPECT_EQ(Asked, 2 * (2 + 15));

    TBookmark First = MarkOf(1);
    TBookmark Last = MarkOf(40);
    Selection->UnselectRecordRange(First, Last);
    EXPECT_EQ(Selection->Count(), 3);
    Selection->OnMultiSelectRecord = nullptr;
    Selection->UnselectRecordRange(First, Last);
    EXPECT_EQ(Selection->Count(), 0);
    Table->FreeBookmark(First);
    Table->FreeBookmark(Last);
}

TEST_F(WwGridSelectionTest, SortPutsTheListInTableOrder)
{
    Select({31, 4, 17, 2, 40, 9, 1, 25});
    Selection->SortSelectedList();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4, 9, 17, 25, 31, 40}));
    Selection->SortSelectedList();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4, 9, 17, 25, 31, 40}));
}

TEST_F(WwGridSelectionTest, TheAnchorMovesToEachRecordSelected)
{
    GoTo(3);
    Selection->SetAnchor();
    Select({8});
    ASSERT_TRUE(Selection->AnchorActive());
    TBookmark Eight = MarkOf(8);
    EXPECT_EQ(Table->CompareBookmarks(Selection->Anchor(), Eight), 0);
    Table->FreeBookmark(Eight);
}

TEST_F(WwGridSelectionTest, TheDatasetGoingTakesTheBookmarks)
{
    Select({1, 2});
    GoTo(3);
    Selection->SetAnchor();
    delete Table;
    Table = nullptr;
    EXPECT_EQ(Selection->Count(), 0);
    EXPECT_FALSE(Selection->AnchorActive());
}

} // namespace
