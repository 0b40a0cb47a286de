// The grid's field map: its growth and limit, visible fields, Selected lines, and the editor
// contract answered from the fields.
#include "dataaware/grid/wwgriddatalink.h"

#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to GridTest; the tests use its MakeGrid, Table and form as they are.
class WwGridDataLinkTest : public GridTest {};

TEST_F(WwGridDataLinkTest, TheMapGrowsByDoublingUpToItsLimitAndRefusesMore)
{
    TTestDBGrid* Grid = MakeGrid();
    TwwGridDataLink* Link = Grid->DataLink();
    // The map is cleared first so it starts at size 0; a name the table lacks is refused and
    // allocates nothing.
    Link->ClearMapping();
    EXPECT_EQ(Link->FieldMapSize(), 0);
    EXPECT_FALSE(Link->AddMapping("Nobody"));
    EXPECT_EQ(Link->FieldMapSize(), 0);
    // Sizes keeps each new capacity once: the first add makes room for 8, each overflow doubles,
    // and the last step stops at 16380 instead of 16384.
    std::vector<int> Sizes;
    for (int I = 0; I < TwwGridDataLink::MaxMappedFields; ++I) {
        ASSERT_TRUE(Link->AddMapping("Name"));
        if (Sizes.empty() || Sizes.back() != Link->FieldMapSize())
            Sizes.push_back(Link->FieldMapSize());
    }
    EXPECT_EQ(Sizes,
              (std::vector<int>{8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16380}));
    // The add past MaxMappedFields throws rather than returning false, and the exact message is
    // pinned.
    try {
        Link->AddMapping("Name");
        FAIL() << "a mapping past the limit was taken";
    } catch (const EInvalidGridOperation& E) {
        EXPECT_EQ(E.Message(), "Grid requested to display more than 256 columns");
    }
    // After ClearMapping, Fields(0) gives nullptr rather than throwing.
    EXPECT_EQ(Link->FieldCount(), TwwGridDataLink::MaxMappedFields);
    Link->ClearMapping();
    EXPECT_EQ(Link->FieldCount(), 0);
    EXPECT_EQ(Link->Fields(0), nullptr);
}

TEST_F(WwGridDataLinkTest, VisibleFieldsAreTheColumnsInTheirOrder)
{
    TTestDBGrid* Grid = MakeGrid();
    // Eleven fields make twelve columns, the extra one being the indicator, so field 1 (Name)
    // shows in grid column 2.
    ASSERT_EQ(Grid->FieldCount(), 11);
    EXPECT_EQ(Grid->ColCount(), 12);
    EXPECT_EQ(Grid->Field(1)->FieldName(), "Name");
    EXPECT_EQ(Grid->ColumnFieldName(2), "Name");
    EXPECT_EQ(Grid->ColField(-1), nullptr);
    EXPECT_EQ(Grid->ColField(11), nullptr);

    // Hiding Qty only shows after LayoutChanged, which moves Price up from field 3 to field 2.
    Table->FieldByName("Qty")->SetVisible(false);
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->FieldCount(), 10);
    EXPECT_EQ(Grid->Field(2)->FieldName(), "Price");
    Table->FieldByName("Qty")->SetVisible(true);
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->Field(2)->FieldName(), "Qty");
}

TEST_F(WwGridDataLinkTest, SelectedLinesChooseTheColumnsAndLosePerishedFields)
{
    TTestDBGrid* Grid = MakeGrid();
    TStringList Lines;
    Lines.Add("price\t8\tCost");
    Lines.Add("Missing\t5\tGone");
    Lines.Add("Name\t12\tWho");
    // With SetUseTFields(false) the lines choose the columns in line order, matched regardless of
    // case; the line for Missing, a field the table lacks, leaves Selected.
    Grid->SetSelected(&Lines);
    Grid->SetUseTFields(false);
    ASSERT_EQ(Grid->FieldCount(), 2);
    EXPECT_EQ(Grid->Field(0)->FieldName(), "Price");
    EXPECT_EQ(Grid->Field(1)->FieldName(), "Name");
    ASSERT_EQ(Grid->Selected()->Count(), 2);
    EXPECT_EQ(Grid->Selected()->Get(1), "Name\t12\tWho");
    EXPECT_EQ(Grid->ColumnByName("NAME")->Title(), "Who");
    EXPECT_EQ(Grid->ColumnOfDataCol(0)->DisplayWidth(), 8);
    EXPECT_TRUE(Grid->ColumnOfDataCol(5)->IsPlaceholder());
}

TEST_F(WwGridDataLinkTest, SelectedLinesStayWhileNoDataIsOpen)
{
    // With the table closed before the grid exists, the Missing line is kept and names column 1;
    // opening the table drops it.
    Table->Close();
    TTestDBGrid* Grid = MakeGrid();
    TStringList Lines;
    Lines.Add("Missing\t5\tGone");
    Grid->SetSelected(&Lines);
    Grid->SetUseTFields(false);
    EXPECT_EQ(Grid->Selected()->Count(), 1);
    EXPECT_EQ(Grid->ColumnFieldName(1), "Missing");
    Table->Open();
    EXPECT_EQ(Grid->Selected()->Count(), 0);
}

TEST_F(WwGridDataLinkTest, TheEditorIsAnsweredFromTheCurrentField)
{
    TTestDBGrid* Grid = MakeGrid();
    Table->FieldByName("Name")->SetEditMask("LLL;0;_");
    // SetSelectedField moves Col to the field's column: Price is field 3, so it lands on column 4.
    Grid->SetCol(2);
    EXPECT_EQ(Grid->GetEditText(2, 1), "Person 1");
    EXPECT_EQ(Grid->EditText(), "Person 1");
    EXPECT_EQ(Grid->SelectedField()->FieldName(), "Name");
    EXPECT_EQ(Grid->SelectedIndex(), 1);
    Grid->SetSelectedField(Table->FieldByName("Price"));
    EXPECT_EQ(Grid->Col(), 4);
    Grid->SetSelectedField(Table->FieldByName("Name"));
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(WwGridDataLinkTest, TypingIntoAnEmptyTableNeedsInsertAllowed)
{
    Table->Close();
    {
        TDBFile File;
        File.Open(DBName());
        File.Execute("DELETE FROM people");
    }
    Table->Open();
    TTestDBGrid* Grid = MakeGrid();
    Grid->SetCol(2);
    Grid->Input()->SetKeyOptions({dgAllowDelete});
    // Without dgAllowInsert an empty table refuses edits and stays in dsBrowse; with it
    // CanEditModify agrees and the data link reports Modified.
    EXPECT_FALSE(Grid->CanEditModify());
    EXPECT_EQ(Table->State(), dsBrowse);
    Grid->Input()->SetKeyOptions({dgAllowDelete, dgAllowInsert});
    EXPECT_TRUE(Grid->CanEditModify());
    EXPECT_TRUE(Grid->DataLink()->Modified());
}

TEST_F(WwGridDataLinkTest, ReadOnlyColumnsAndGridsRefuseChanges)
{
    TTestDBGrid* Grid = MakeGrid();
    Grid->SetCol(2);
    // A Selected line whose fourth part is T makes its column refuse edits; changing that part to
    // F through Put alone lets the edit start.
    Grid->SetReadOnly(true);
    EXPECT_FALSE(Grid->CanEditModify());
    Grid->SetReadOnly(false);
    TStringList Lines;
    Lines.Add("Name\t10\tWho\tT");
    Grid->SetSelected(&Lines);
    EXPECT_FALSE(Grid->CanEditModify());
    Grid->Selected()->Put(0, "Name\t10\tWho\tF");
    EXPECT_TRUE(Grid->CanEditModify());
    EXPECT_EQ(Table->State(), dsEdit);
}

} // namespace
