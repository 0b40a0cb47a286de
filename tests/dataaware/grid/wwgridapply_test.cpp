// The published grid's column layout applied when its dataset is linked: with UseTFields the
// Selected lines become the fields' order, widths, titles and visibility; without, the grid maps
// its columns from the lines and leaves the fields alone.
#include "dataaware/grid/wwgridapply.h"

#include "dataaware/edit/wwdbedit.h"
#include "dataaware/grid/wwdbgrid.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

namespace {

class WwGridApplyTest : public GridTest {
protected:
    TwwDBGrid* MakeDBGrid(bool UseTFields)
    {
        auto* Grid = new TwwDBGrid(Form);
        Grid->SetParent(Form);
        Grid->SetUseTFields(UseTFields);
        TStringList Lines;
        Lines.Add("Qty\t6\tHow many");
        Lines.Add("Name\t12\tWho\tT");
        Grid->SetSelected(&Lines);
        Grid->SetDataSource(Source);
        PumpEdits();
        return Grid;
    }
};

TEST_F(WwGridApplyTest, WithTFieldsTheLinesShapeTheFields)
{
    TwwDBGrid* Grid = MakeDBGrid(true);
    EXPECT_TRUE(Grid->Apply()->AppliedOnce());
    EXPECT_FALSE(Grid->Apply()->Applying());
    ASSERT_EQ(Grid->FieldCount(), 2);
    EXPECT_EQ(Grid->Field(0)->FieldName(), "Qty");
    EXPECT_EQ(Grid->Field(1)->FieldName(), "Name");
    EXPECT_EQ(Table->FieldByName("Qty")->Index(), 0);
    EXPECT_EQ(Table->FieldByName("Qty")->DisplayWidth(), 6);
    EXPECT_EQ(Table->FieldByName("Qty")->DisplayLabel(), "How many");
    EXPECT_FALSE(Table->FieldByName("Price")->Visible());
    EXPECT_EQ(Grid->ColCount(), 3);
    // The read-only flag of a line keeps its column out of the Tab order.
    EXPECT_FALSE(Grid->TabStops(2));
    EXPECT_TRUE(Grid->TabStops(1));

    // Changed memo looks apply the layout again, from the lines as they are now.
    TStringList Lines;
    Lines.Add("Price\t8\tCost");
    Grid->SetSelected(&Lines);
    Grid->SetMemoAttributes({mSizeable});
    ASSERT_EQ(Grid->FieldCount(), 1);
    EXPECT_EQ(Grid->Field(0)->FieldName(), "Price");
    EXPECT_FALSE(Table->FieldByName("Qty")->Visible());
}

TEST_F(WwGridApplyTest, WithoutTFieldsTheFieldsStayAsTheyAre)
{
    TwwDBGrid* Grid = MakeDBGrid(false);
    ASSERT_EQ(Grid->FieldCount(), 2);
    EXPECT_EQ(Grid->Field(0)->FieldName(), "Qty");
    EXPECT_TRUE(Table->FieldByName("Price")->Visible());
    EXPECT_EQ(Table->FieldByName("Qty")->DisplayLabel(), "Qty");
    EXPECT_EQ(Table->FieldByName("Id")->Index(), 0);
}

// A new layout finds the current cell's control again: one the current column no longer names
// is forgotten. Before a paint, a shown control whose field the grid no longer shows is hidden.
TEST_F(WwGridApplyTest, TheCurrentCellsControlFollowsTheLayout)
{
    TwwDBGrid* Grid = MakeDBGrid(false);
    auto* Stray = new TwwDBEdit(Form);
    Stray->SetParent(Grid);
    Grid->Editing()->SetActiveControl(Stray);
    Grid->ApplyLayout();
    EXPECT_EQ(Grid->Editing()->ActiveControl(), nullptr);

    struct Case {
        const char* Field;
        bool Visible;
    };
    for (const Case& C : {Case{"Name", true}, Case{"Price", false}}) {
        SCOPED_TRACE(C.Field);
        Stray->SetDataField(C.Field);
        Stray->SetVisible(true);
        Grid->Editing()->SetActiveControl(Stray);
        Grid->Invalidate();
        Grid->Update();
        EXPECT_EQ(Stray->Visible(), C.Visible);
        Grid->Editing()->ClearActiveControl();
    }
}

} // namespace
