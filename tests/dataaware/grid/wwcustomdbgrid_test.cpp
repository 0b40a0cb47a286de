// The grid's construction, its options and their mapping onto the base grid's, the column row
// flags of a grid taller than any fixed table, and the grid with its indicator button written
// to a component stream and read back.
#include "dataaware/grid/wwcustomdbgrid.h"

#include "dataaware/grid/wwibutton.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

namespace {

TEST(WwGridOptions, TheDefaultsMapOntoTheBaseGridsOptions)
{
    EXPECT_EQ(MapGridOptions(wwDefaultGridOptions),
              (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing,
                            goColMoving, goEditing, goTabs}));
    // Pins the raw bit set of the defaults, so any change to the default set or to the options'
    // order shows up here.
    EXPECT_EQ(wwDefaultGridOptions.Bits(), 7421u);
    // Even with no options, the base grid keeps its fixed horizontal line.
    EXPECT_EQ(MapGridOptions({}), TGridOptions{goFixedHorzLine});
}

// Each option is paired with dgRowLinesDisableFixed. Since the empty set alone maps to
// goFixedHorzLine, this pairing keeps that line out of every expected set, which holds just the
// option's own mapping. dgTitles and dgMultiSelect map to nothing in the base grid.
TEST(WwGridOptions, EachOptionMapsAsItSays)
{
    struct Case {
        TwwDBGridOption Option;
        TGridOptions Mapped;
    };
    const Case Cases[] = {
        {dgEditing, {goEditing}},
        {dgAlwaysShowEditor, {goAlwaysShowEditor}},
        {dgColumnResize, {goColSizing, goColMoving}},
        {dgColLines, {goFixedVertLine, goVertLine}},
        {dgRowLines, {goHorzLine}},
        {dgTabs, {goTabs}},
        {dgRowSelect, {goRowSelect}},
        {dgRowResize, {goRowSizing}},
        {dgTitles, {}},
        {dgMultiSelect, {}},
    };
    for (const Case& C : Cases) {
        // Names the failing option by its number.
        SCOPED_TRACE(int(C.Option));
        EXPECT_EQ(MapGridOptions(TwwDBGridOptions{C.Option, dgRowLinesDisableFixed}), C.Mapped);
    }
    // Row selection takes the editing from the base grid.
    EXPECT_EQ(MapGridOptions({dgEditing, dgRowSelect, dgRowLinesDisableFixed}),
              TGridOptions{goRowSelect});
}

class WwCustomDBGridTest : public GridTest {};

TEST_F(WwCustomDBGridTest, ConstructionSetsTheDefaults)
{
    // Unbound and without an owner.
    TTestDBGrid Grid(nullptr);
    EXPECT_EQ(Grid.Options(), wwDefaultGridOptions);
    // The base grid's own options are the mapping of the grid's options.
    EXPECT_EQ(Grid.TCustomGrid::Options(), MapGridOptions(wwDefaultGridOptions));
    EXPECT_TRUE(Grid.UseTFields());
    EXPECT_EQ(Grid.TitleColor(), clBtnFace);
    EXPECT_EQ(Grid.FooterColor(), clBtnFace);
    EXPECT_EQ(Grid.FooterCellColor(), clBtnFace);
    EXPECT_EQ(Grid.TitleAlignment(), taLeftJustify);
    EXPECT_EQ(Grid.Input()->KeyOptions(), (TwwDBGridKeyOptions{dgAllowDelete, dgAllowInsert}));
    EXPECT_EQ(Grid.Editing()->EditControlOptions(), TwwEditControlOptions{ecoSearchOwnerForm});
    EXPECT_EQ(Grid.Painter()->LineStyle(), glsDynamic);
    EXPECT_EQ(Grid.Painter()->PadColumnStyle(), pcsPadHeaderAndData);
    EXPECT_EQ(Grid.Records()->LastColumn(), -1);
    EXPECT_EQ(Grid.TitleOffset(), 1);
    EXPECT_EQ(Grid.IndicatorOffset(), 1);
    // With no data source, even column 0 is a placeholder.
    EXPECT_TRUE(Grid.ColumnAt(0)->IsPlaceholder());
}

TEST_F(WwCustomDBGridTest, TheSameOptionsAgainLayNothingOut)
{
    TTestDBGrid* Grid = MakeGrid();
    // The test grid counts its layouts. Resetting the count isolates the calls that follow.
    Grid->Layouts = 0;
    Grid->SetOptions(Grid->Options());
    EXPECT_EQ(Grid->Layouts, 0);
    // Not every option change lays out: adding the trailing ellipsis leaves the count at 0.
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgTrailingEllipsis});
    EXPECT_EQ(Grid->Layouts, 0);
    // Dropping the indicator lays out once. Column 0 then becomes the first field, Id, and every
    // column shows a field.
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgIndicator});
    EXPECT_EQ(Grid->Layouts, 1);
    EXPECT_EQ(Grid->IndicatorOffset(), 0);
    EXPECT_EQ(Grid->FixedCols(), 0);
    EXPECT_EQ(Grid->ColCount(), 11);
    EXPECT_EQ(Grid->ColumnFieldName(0), "Id");
    // The base grid's fixed horizontal line survives an empty option set.
    Grid->SetOptions({});
    EXPECT_EQ(Grid->TCustomGrid::Options(), TGridOptions{goFixedHorzLine});
}

TEST_F(WwCustomDBGridTest, FooterValuesSurviveARebuildOfTheColumns)
{
    TTestDBGrid* Grid = MakeGrid();
    // The lower-case name still finds Price, so lookup by name ignores case.
    Grid->ColumnByName("price")->SetFooterValue("Total");
    // The columns are rebuilt, yet the footer value stays with the column.
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->ColumnByName("Price")->FooterValue(), "Total");
    // The placeholder ignores changes.
    Grid->ColumnByName("Nobody")->SetFooterValue("x");
    EXPECT_EQ(Grid->ColumnByName("Nobody")->FooterValue(), "");
}

TEST_F(WwCustomDBGridTest, DisplayWidthsGoToTheFieldAndTheSelectedLine)
{
    TTestDBGrid* Grid = MakeGrid();
    // A selected line holds field name, width and title separated by tabs.
    TStringList Lines;
    Lines.Add("Name\t10\tWho");
    Grid->SetSelected(&Lines);
    // The new width reaches the field and rewrites the width in the selected line. The rewritten
    // line also gains a fourth entry.
    Grid->ColumnByName("Name")->SetDisplayWidth(14);
    EXPECT_EQ(Table->FieldByName("Name")->DisplayWidth(), 14);
    EXPECT_EQ(Grid->Selected()->Get(0), "Name\t14\tWho\tF");
    EXPECT_EQ(Grid->ColumnByName("Name")->DisplayWidth(), 14);
    EXPECT_EQ(Grid->ColumnByName("Name")->Title(), "Name");
}

// A column's row flags are as long as the rows asked for, past any fixed table of rows.
TEST_F(WwCustomDBGridTest, RowFlagsCoverEveryRowOfATallGrid)
{
    // The table is closed while rows are added directly to the database file, and reopened
    // afterwards.
    Table->Close();
    {
        TDBFile File;
        File.Open(DBName());
        // Inserts Ids 41 to 400, which is 360 rows. RowCount 401 below is one title row plus 400
        // records, so 40 records were there before.
        File.Execute("WITH RECURSIVE n(i) AS (SELECT 41 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "400) INSERT INTO people (Id, Name) SELECT i, 'P' || i FROM n");
    }
    Table->Open();
    auto* Grid = new TTestDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgRowLines});
    // Rows of one pixel: the layout sizes them from the font, scaled down to nothing.
    Grid->Layout()->SetRowHeightPercent(1);
    // 620 pixels of one-pixel rows give more rows than there are records.
    Grid->SetBounds(0, 0, 300, 620);
    Grid->SetDataSource(Source);
    // As many buffers as rows fit, more than the records.
    const int Rows = Grid->DataLink()->BufferCount();
    ASSERT_GT(Rows, 400);
    EXPECT_EQ(Grid->RowCount(), 401);
    TwwColumn* Column = Grid->ColumnAt(1);
    // The array must hold at least Rows entries, since the loop below writes every one of them.
    std::uint8_t* Flags = Column->RowFlags(Rows);
    ASSERT_NE(Flags, nullptr);
    for (int Row = 0; Row < Rows; ++Row)
        Flags[Row] = wwRowFlagBottomLine | wwRowFlagTopLine;
    EXPECT_GE(Column->RowFlagCount(), Rows);
    // Setting a flag past the array's end grows it. Reading past the end, or at -1, gives 0.
    Column->SetRowFlag(Rows + 5, wwRowFlagTopLine);
    EXPECT_EQ(Column->RowFlag(Rows + 5), wwRowFlagTopLine);
    EXPECT_EQ(Column->RowFlag(Rows + 50), 0);
    EXPECT_EQ(Column->RowFlag(-1), 0);
    // The placeholder holds no row flags.
    EXPECT_EQ(Grid->ColumnByName("Nobody")->RowFlags(10), nullptr);
}

TEST_F(WwCustomDBGridTest, TheGridAndItsIndicatorButtonRoundTrip)
{
    TwwCustomDBGrid Grid(nullptr);
    Grid.SetName("Grid");
    // The button is owned by the grid, so it is streamed with it.
    auto* Button = new TwwIButton(&Grid);
    Button->SetName("Corner");
    Button->SetParent(&Grid);
    // The corner pins the button to (0, 0) whatever position is asked for.
    Button->SetBounds(5, 5, 18, 20);
    EXPECT_EQ(Button->Left(), 0);
    EXPECT_EQ(Button->Top(), 0);
    Button->SetCaption("*");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Grid));

    TwwCustomDBGrid Fresh(nullptr);
    // Reading the stream into a fresh grid makes the button named Corner its indicator button,
    // parented to it. The indicator is one pixel narrower than the button: 18 gives 17.
    TStringStream In(TestSupport::ComponentStream(&Grid));
    In.ReadComponent(&Fresh);
    ASSERT_NE(Fresh.IndicatorButton(), nullptr);
    EXPECT_EQ(Fresh.IndicatorButton()->Name(), "Corner");
    EXPECT_EQ(Fresh.IndicatorButton()->Parent(), &Fresh);
    EXPECT_EQ(Fresh.Layout()->IndicatorWidth(), 17);
    // Freed, the button is no longer the grid's.
    delete Fresh.IndicatorButton();
    EXPECT_EQ(Fresh.IndicatorButton(), nullptr);
}

TEST_F(WwCustomDBGridTest, TheIndicatorButtonSitsInTheCornerAndSizesTheIndicator)
{
    TTestDBGrid* Grid = MakeGrid();
    auto* Button = new TwwIButton(Form);
    Button->SetParent(Grid);
    Grid->SetIndicatorButton(Button);
    Grid->Layouts = 0;
    // Only Left is pinned, to 0; Top keeps -3. The width of 24 gives an indicator of 23 and one
    // layout.
    Button->SetBounds(7, -3, 24, 20);
    EXPECT_EQ(Button->Left(), 0);
    EXPECT_EQ(Button->Top(), -3);
    EXPECT_EQ(Grid->Layout()->IndicatorWidth(), 23);
    EXPECT_EQ(Grid->Layouts, 1);
    // Moving without a size change lays nothing out.
    Button->SetBounds(0, 0, 24, 20);
    EXPECT_EQ(Grid->Layouts, 1);
    // Right to left, the button's left edge is ClientWidth - 24 + 1, putting it at the right side.
    Grid->SetBiDiMode(bdRightToLeft);
    Button->SetBounds(0, 0, 24, 20);
    EXPECT_EQ(Button->Left(), Grid->ClientWidth() - 24 + 1);
}

// A grid whose fields name their control kinds.
class TKindsGrid : public TTestDBGrid {
public:
    using TTestDBGrid::TTestDBGrid;
    // Both outputs are cleared first, so fields other than the two named get no control kind.
    void ControlTypeOfField(const std::string& FieldName, std::string& Type,
                            std::string& Params) override
    {
        Type.clear();
        Params.clear();
        if (FieldName == "Flag") {
            Type = "CheckBox";
            Params = "True;False";
        } else if (FieldName == "Notes") {
            Type = "CustomEdit";
            // NoSuchEdit names no control, so the column is cached as a plain one.
            Params = "NoSuchEdit;T";
        }
    }
};

TEST_F(WwCustomDBGridTest, TheCacheHoldsEachColumnsKindAndDropsMissingControls)
{
    auto* Grid = new TKindsGrid(Form);
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    TwwGridColumns* Columns = Grid->Columns();
    // One cache entry per grid column, the indicator's column 0 included.
    ASSERT_EQ(Columns->CacheCount(), Grid->ColCount());
    // Field indexes are shifted by one for the indicator column.
    const int FlagCol = Table->FieldByName("Flag")->Index() + 1;
    const int NotesCol = Table->FieldByName("Notes")->Index() + 1;
    EXPECT_EQ(Columns->CacheItem(FlagCol)->ControlType, "CheckBox");
    EXPECT_EQ(Columns->CacheItem(FlagCol)->Params, "True;False");
    EXPECT_FALSE(Columns->CacheItem(FlagCol)->AlwaysPaint);
    // A check box column is not always painted and gets a white background.
    EXPECT_TRUE(Columns->CacheItem(FlagCol)->WhiteBackground);
    // No control of that name: a plain column.
    EXPECT_EQ(Columns->CacheItem(NotesCol)->ControlType, "");
    EXPECT_FALSE(Columns->CacheItem(NotesCol)->AlwaysPaint);
    EXPECT_EQ(Columns->CacheItem(NotesCol)->Control, nullptr);
    EXPECT_EQ(Columns->CacheItem(0)->ControlType, "");
    // An index of ColCount is one past the last column and gives null.
    EXPECT_EQ(Columns->CacheItem(Grid->ColCount()), nullptr);
}

TEST_F(WwCustomDBGridTest, TheIndicatorButtonKeepsItsValues)
{
    // A button's published values keep their defaults.
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TwwIButton>()));
}

} // namespace
