// The grid's mouse over a generated table: clicks moving the current cell and record, title
// buttons, columns dragged through the drag's own message loop (its edge scrolling on virtual
// time), column and row sizing, a column sized to its text by a double click, Shift and Ctrl
// clicks selecting records, the cell hint's timer, and embedded controls found and placed.
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexpandbutton.h"
#include "dataaware/grid/wwgridcoldrag.h"
#include "dataaware/grid/wwgridembedded.h"
#include "dataaware/grid/wwgridhint.h"
#include "platform/forms/frame.h"
#include "platform/loop/ttimer.h"
#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/screen.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A panel standing in a cell that keeps the presses it gets.
class TPressPanel : public TPanel {
public:
    using TPanel::TPanel;
    std::vector<TPoint> Presses;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        Presses.push_back(TPoint{X, Y});
        TPanel::MouseDown(Button, Shift, X, Y);
    }
};

class WwGridMouseTest : public GridTest {
protected:
    // A published grid over five narrow columns: Id, Name, Qty, Price, Cost.
    TwwDBGrid* MakeMouseGrid(int Width = 380)
    {
        auto* Grid = new TwwDBGrid(Form);
        Grid->SetParent(Form);
        Grid->Font()->SetHeight(-(RowPixels - 4));
        Grid->TitleFont()->SetHeight(-(RowPixels - 5));
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, Width, 100);
        Grid->SetClientHeight(RowPixels * 11);
        Grid->SetUseTFields(false);
        TStringList Lines;
        for (const char* Line : {"Id\t4\tId\tF", "Name\t10\tName\tF", "Qty\t4\tQty\tF",
                                 "Price\t6\tPrice\tF", "Cost\t6\tCost\tF"})
            Lines.Add(Line);
        Grid->SetSelected(&Lines);
        Grid->SetDataSource(Source);
        PumpEdits();
        Focus(Grid);
        return Grid;
    }
    static TPoint Middle(const TRect& R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    // A click with the keys Held down; later clicks are no double clicks.
    void Click(TWinControl* Control, TPoint At, const std::vector<int>& Held = {})
    {
        for (int Vk : Held)
            InjectKeyDown(Vk);
        InjectMouseMove(Control->Handle(), At.X, At.Y);
        InjectMouseButton(Control->Handle(), 0, true, At.X, At.Y);
        InjectMouseButton(Control->Handle(), 0, false, At.X, At.Y);
        for (int Vk : Held)
            InjectKeyUp(Vk);
        PumpEdits();
        Clock.Advance(1000);
    }
    // A press at From, moves through Via, the release at To.
    void Drag(TWinControl* Control, TPoint From, const std::vector<TPoint>& Via, TPoint To)
    {
        const HWND Wnd = Control->Handle();
        InjectMouseMove(Wnd, From.X, From.Y);
        InjectMouseButton(Wnd, 0, true, From.X, From.Y);
        for (TPoint P : Via)
            InjectMouseMove(Wnd, P.X, P.Y);
        InjectMouseMove(Wnd, To.X, To.Y);
        InjectMouseButton(Wnd, 0, false, To.X, To.Y);
        PumpEdits();
        Clock.Advance(1000);
    }
    static std::vector<std::string> ColumnNames(TwwCustomDBGrid* Grid)
    {
        std::vector<std::string> Names;
        for (int C = 1; C < Grid->ColCount(); ++C)
            Names.push_back(Grid->ColumnFieldName(C));
        return Names;
    }
    int Id() const { return Table->FieldByName("Id")->AsInteger(); }

    TVirtualTime Clock;
};

TEST_F(WwGridMouseTest, AClickMovesToTheCellsColumnAndRecord)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    int Changed = 0;
    Grid->OnCellChanged = [&](TObject*) { ++Changed; };
    Click(Grid, Middle(Grid->CellRect(3, 5)));
    EXPECT_EQ(Id(), 5);
    EXPECT_EQ(Grid->SelectedIndex(), 2);
    EXPECT_EQ(Grid->Row(), 5);
    EXPECT_GE(Changed, 1);
    // The indicator moves the record only.
    Click(Grid, Middle(Grid->CellRect(0, 2)));
    EXPECT_EQ(Id(), 2);
    EXPECT_EQ(Grid->SelectedIndex(), 2);
}

TEST_F(WwGridMouseTest, TitleButtonsClickWithTheFieldOrGroupName)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    SetSelectedPart(Grid->Selected(), "Qty", "Money", -1, spGroup);
    SetSelectedPart(Grid->Selected(), "Price", "Money", -1, spGroup);
    Grid->Layout()->SetTitleLines(2);
    PumpEdits();
    std::vector<std::string> Clicked;
    Grid->Mouse()->OnTitleButtonClick = [&](TObject*, const std::string& Name) {
        Clicked.push_back(Name);
    };
    const TRect Name = Grid->CellRect(2, 0);
    const TRect Qty = Grid->CellRect(3, 0);
    Click(Grid, Middle(Name));
    EXPECT_TRUE(Clicked.empty()) << "titles are no buttons yet";

    Grid->Input()->SetTitleButtons(true);
    Click(Grid, Middle(Name));
    // Less than 3 pixels of wobble is still a click.
    Drag(Grid, Middle(Name), {}, TPoint{Middle(Name).X + 2, Middle(Name).Y + 2});
    Click(Grid, TPoint{Middle(Qty).X, Qty.Top + 3});
    Click(Grid, TPoint{Middle(Qty).X, Qty.Bottom - 3});
    // Dragged onto another title: no click.
    Drag(Grid, Middle(Name), {}, Middle(Grid->CellRect(1, 0)));
    EXPECT_EQ(Clicked, (std::vector<std::string>{"Name", "Name", "Money", "Qty"}));
    EXPECT_EQ(Grid->Mouse()->TitlePressCol(), -1);
    EXPECT_EQ(Grid->Painter()->PressedTitleCol(), -1);
}

// A press sent to a title while no button is held presses it and drags nothing: there is no
// release to wait for. The release sent after it clicks.
TEST_F(WwGridMouseTest, ATitlePressSentWithoutAHeldButtonDragsNothing)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    Grid->Input()->SetTitleButtons(true);
    std::vector<std::string> Clicked;
    Grid->Mouse()->OnTitleButtonClick = [&](TObject*, const std::string& Name) {
        Clicked.push_back(Name);
    };
    const TPoint At = Middle(Grid->CellRect(2, 0));
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(At.X, At.Y));
    EXPECT_EQ(Grid->Mouse()->TitlePressCol(), 2);
    EXPECT_FALSE(Grid->Mouse()->TitleDragged());
    Grid->Perform(WM_LBUTTONUP, 0, MakeLParam(At.X, At.Y));
    EXPECT_EQ(Clicked, (std::vector<std::string>{"Name"}));
    EXPECT_EQ(GetCapture(), HWND(0));
}

TEST_F(WwGridMouseTest, ATitleDraggedMovesItsColumnAndNoClickFires)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    Grid->Input()->SetTitleButtons(true);
    int Clicks = 0;
    Grid->Mouse()->OnTitleButtonClick = [&](TObject*, const std::string&) { ++Clicks; };
    std::vector<std::pair<int, int>> Moves;
    Grid->OnColumnMoved = [&](TObject*, int From, int To) { Moves.emplace_back(From, To); };
    const TPoint From = Middle(Grid->CellRect(2, 0));
    const TPoint To = Middle(Grid->CellRect(4, 0));
    Drag(Grid, From, {TPoint{From.X + 10, From.Y}, TPoint{To.X - 5, To.Y}}, To);
    EXPECT_EQ(ColumnNames(Grid), (std::vector<std::string>{"Id", "Qty", "Price", "Name", "Cost"}));
    EXPECT_EQ(Moves, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(Grid->Mouse()->TitleDragged());
    EXPECT_FALSE(Grid->Mouse()->ColumnDrag()->Dragging());
    EXPECT_EQ(GetCapture(), HWND(0));

    // A group dragged by its upper part moves whole; the lower part keeps a column inside it.
    SetSelectedPart(Grid->Selected(), "Qty", "Money", -1, spGroup);
    SetSelectedPart(Grid->Selected(), "Price", "Money", -1, spGroup);
    Grid->Layout()->SetTitleLines(2);
    PumpEdits();
    const TRect Qty = Grid->CellRect(2, 0);
    const TPoint Group{Middle(Qty).X, Qty.Top + 3};
    Drag(Grid, Group, {TPoint{Group.X - 20, Group.Y}},
         TPoint{Middle(Grid->CellRect(1, 0)).X, Group.Y});
    EXPECT_EQ(ColumnNames(Grid), (std::vector<std::string>{"Qty", "Price", "Id", "Name", "Cost"}));
    const TRect Price = Grid->CellRect(2, 0);
    const TPoint Lower{Middle(Price).X, Price.Bottom - 3};
    // Dropped beyond the group's end it stays the group's last column.
    Drag(Grid, Lower, {TPoint{Lower.X + 40, Lower.Y}}, Middle(Grid->CellRect(5, 0)));
    EXPECT_EQ(ColumnNames(Grid), (std::vector<std::string>{"Qty", "Price", "Id", "Name", "Cost"}));
    Drag(Grid, Lower, {TPoint{Lower.X - 30, Lower.Y}},
         TPoint{Middle(Grid->CellRect(1, 0)).X, Lower.Y});
    EXPECT_EQ(ColumnNames(Grid), (std::vector<std::string>{"Price", "Qty", "Id", "Name", "Cost"}));
}

TEST_F(WwGridMouseTest, TheDragScrollsAtTheRightEdgeOnTheTimer)
{
    TwwDBGrid* Grid = MakeMouseGrid(170);
    ASSERT_EQ(Grid->LeftCol(), 1);
    const HWND Wnd = Grid->Handle();
    const TPoint From = Middle(Grid->CellRect(1, 0));
    const TPoint Edge{Grid->ClientWidth() - 3, From.Y};
    // Let go once the timer scrolled twice.
    Grid->OnLeftColChanged = [&](TObject*, int NewLeftCol) {
        if (NewLeftCol == 3)
            InjectMouseButton(Wnd, 0, false, Edge.X, Edge.Y);
    };
    // Should the scrolling stop short, the drag still ends.
    TTimer Deadline(nullptr);
    Deadline.SetInterval(5000);
    Deadline.OnTimer = [&](TObject*) {
        Deadline.SetEnabled(false);
        InjectMouseButton(Wnd, 0, false, Edge.X, Edge.Y);
    };
    const std::uint64_t Before = Clock.Skipped();
    InjectMouseMove(Wnd, From.X, From.Y);
    InjectMouseButton(Wnd, 0, true, From.X, From.Y);
    InjectMouseMove(Wnd, From.X + 20, From.Y);
    InjectMouseMove(Wnd, Edge.X, Edge.Y);
    PumpEdits();
    EXPECT_EQ(Grid->LeftCol(), 3);
    EXPECT_GE(Clock.Skipped() - Before, 2 * TwwGridColumnDrag::TimerInterval);
    // Dropped on the column under the pointer at the edge.
    const std::vector<std::string> Names = ColumnNames(Grid);
    EXPECT_NE(Names.front(), "Id");
    EXPECT_EQ(GetCapture(), HWND(0));
}

TEST_F(WwGridMouseTest, AColumnSizedByItsDividerWritesItsWidthBack)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    std::vector<int> Reported;
    Grid->Mouse()->OnColWidthChanged = [&](TObject*, int Column) { Reported.push_back(Column); };
    const TRect Name = Grid->CellRect(2, 0);
    const int Was = Grid->ColWidths(2);
    const TPoint Divider{Name.Right, Middle(Name).Y};
    Drag(Grid, Divider, {TPoint{Divider.X + 10, Divider.Y}}, TPoint{Divider.X + 24, Divider.Y});
    EXPECT_EQ(Grid->ColWidths(2), Was + 24);
    // In characters of 8 pixels: 10 became 13.
    EXPECT_EQ(GetSelectedPart(Grid->Selected(), "Name", spWidth), "13");
    EXPECT_EQ(Reported, std::vector<int>{2});
    EXPECT_EQ(Grid->Layout()->SizingColumn(), -1);
}

TEST_F(WwGridMouseTest, ARowSizedSizesEveryRowThroughThePercent)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgRowResize});
    PumpEdits();
    const int Row = Grid->RowHeights(1);
    ASSERT_EQ(Row, RowPixels - 1);
    const TPoint Divider{5, Grid->CellRect(0, 1).Bottom};
    Drag(Grid, Divider, {TPoint{5, Divider.Y + 4}}, TPoint{5, Divider.Y + 10});
    // 29 pixels over the 19 of a row at 100 percent.
    EXPECT_EQ(Grid->Layout()->RowHeightPercent(), 153);
    EXPECT_EQ(Grid->RowHeights(1), Grid->RowHeights(4));
    EXPECT_GT(Grid->RowHeights(4), Row);
    // Sized below the floor: the floor stays.
    const TPoint Again{5, Grid->CellRect(0, 1).Bottom};
    Drag(Grid, Again, {}, TPoint{5, Again.Y - 12});
    EXPECT_EQ(Grid->Layout()->RowHeightPercent(), 100);
    EXPECT_EQ(Grid->RowHeights(2), Row);
}

TEST_F(WwGridMouseTest, ADoubleClickOnATitlesEdgeSizesTheColumnToItsText)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    int DoubleClicks = 0;
    Grid->OnDblClick = [&](TObject*) { ++DoubleClicks; };
    const TRect Name = Grid->CellRect(2, 0);
    const TPoint Edge{Name.Right - 3, Middle(Name).Y};
    auto DoubleClick = [&](TPoint At) {
        for (int I = 0; I < 2; ++I) {
            InjectMouseButton(Grid->Handle(), 0, true, At.X, At.Y);
            InjectMouseButton(Grid->Handle(), 0, false, At.X, At.Y);
        }
        PumpEdits();
        Clock.Advance(1000);
    };
    DoubleClick(Edge);
    EXPECT_EQ(Grid->ColWidths(2), 84) << "without the option the width stays";
    EXPECT_EQ(DoubleClicks, 1);

    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgDblClickColSizing});
    PumpEdits();
    DoubleClick(Edge);
    // "Person 10", the widest text shown, and the inset.
    Grid->Canvas()->SetFont(Grid->Font());
    EXPECT_EQ(Grid->ColWidths(2), Grid->Canvas()->TextWidth("Person 10") + 4);
    EXPECT_EQ(DoubleClicks, 1);
    DoubleClick(Middle(Grid->CellRect(2, 3)));
    EXPECT_EQ(DoubleClicks, 2);
}

TEST_F(WwGridMouseTest, ShiftAndCtrlClicksSelectRecords)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgMultiSelect});
    Grid->Input()->SetMultiSelectOptions({msoShiftSelect});
    PumpEdits();
    auto Row = [&](int R) { return Middle(Grid->CellRect(1, R)); };
    // The selection counts rows of the data: grid row R is data row R - 1.
    auto Selected = [&](int R) { return Grid->IsRowSelected(R - 1); };
    Click(Grid, Row(2), {VK_CONTROL});
    EXPECT_EQ(Grid->Selection()->Count(), 1);
    EXPECT_TRUE(Grid->Selection()->AnchorActive());
    // From the anchor on record 2 down to record 6, both included.
    Click(Grid, Row(6), {VK_SHIFT});
    EXPECT_EQ(Grid->Selection()->Count(), 5);
    for (int R = 1; R <= 7; ++R)
        EXPECT_EQ(Selected(R), R >= 2 && R <= 6) << R;
    // The painting shows the selected records where they are.
    EXPECT_TRUE(Grid->IsHighlightedCell(2, 2, {}, ""));
    EXPECT_FALSE(Grid->IsHighlightedCell(2, 1, {}, ""));
    EXPECT_FALSE(Grid->IsHighlightedCell(2, 7, {}, ""));
    // Ctrl toggles one record off.
    Click(Grid, Row(4), {VK_CONTROL});
    EXPECT_EQ(Grid->Selection()->Count(), 4);
    EXPECT_FALSE(Selected(4));
    // Upwards from the anchor, now on record 4.
    Click(Grid, Row(1), {VK_SHIFT});
    for (int R = 1; R <= 4; ++R)
        EXPECT_TRUE(Selected(R)) << R;
    // A plain click clears and selects with msoAutoUnselect.
    Grid->Input()->SetMultiSelectOptions({msoAutoUnselect});
    Click(Grid, Row(8));
    EXPECT_EQ(Grid->Selection()->Count(), 1);
    EXPECT_TRUE(Selected(8));
}

TEST_F(WwGridMouseTest, TheCellHintGoesAfterItsTicks)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    SetSelectedPart(Grid->Selected(), "Name", "3", -1, spWidth);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgShowCellHint});
    Grid->LayoutChanged();
    PumpEdits();
    const TPoint Over = Middle(Grid->CellRect(2, 4));
    InjectMouseMove(Grid->Handle(), Over.X, Over.Y);
    PumpEdits();
    ASSERT_NE(Grid->Painter()->CellHint(), nullptr);
    EXPECT_EQ(Grid->Painter()->CellHint()->HintText(), "Person 4");
    EXPECT_TRUE(Grid->Mouse()->HintTimerRunning());
    const std::uint64_t Before = Clock.Skipped();
    for (int I = 0; I < 100 && Grid->Mouse()->HintTimerRunning(); ++I) {
        WaitMessage(1000);
        PumpEdits();
    }
    EXPECT_FALSE(Grid->Mouse()->HintTimerRunning());
    EXPECT_EQ(Grid->Painter()->CellHint(), nullptr);
    // 16 ticks of 250 ms at least (the hide pause of 2.5 s gives fewer).
    EXPECT_GE(Clock.Skipped() - Before, 16u * 250u);
    // A cell whose text fits shows none.
    const TPoint Fits = Middle(Grid->CellRect(1, 4));
    InjectMouseMove(Grid->Handle(), Fits.X, Fits.Y);
    PumpEdits();
    EXPECT_EQ(Grid->Painter()->CellHint(), nullptr);
}

TEST_F(WwGridMouseTest, EmbeddedControlsAreFoundByNameAndPlacedOverTheCell)
{
    auto* Frame = new TFrame(Form);
    Frame->SetName("Panel1");
    Frame->SetParent(Form);
    auto* Inner = new TEdit(Frame);
    Inner->SetName("InnerEdit");
    Inner->SetParent(Frame);
    TwwDBGrid* Grid = MakeMouseGrid();
    auto* Edit = new TEdit(Form);
    Edit->SetName("NameEdit");
    Edit->SetParent(Grid);
    EXPECT_EQ(wwgridembedded::FindControlByName(Form, nullptr, "NameEdit"), Edit);
    EXPECT_EQ(wwgridembedded::FindControlByName(Form, nullptr, "Panel1.InnerEdit"), Inner);
    EXPECT_EQ(wwgridembedded::FindControlByName(Form, nullptr, "Panel1.Missing"), nullptr);
    EXPECT_EQ(wwgridembedded::FindControlByName(Form, Form, "Other.NameEdit"), Edit);
    EXPECT_EQ(wwgridembedded::FindControlByName(Form, nullptr, "Table1"), nullptr);

    Grid->Editing()->ControlType()->Add("Name;CustomEdit;NameEdit;F");
    Grid->Editing()->ControlType()->Add("Qty;CustomEdit;Missing;F");
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->Editing()->FindControlForCell(2), Edit);
    EXPECT_EQ(Grid->Editing()->FindControlForCell(3), nullptr) << "a missing control";
    Click(Grid, Middle(Grid->CellRect(2, 3)));
    EXPECT_EQ(Grid->Editing()->ActiveControl(), Edit);
    const TRect Cell = Grid->CellRect(2, 3);
    EXPECT_EQ(Edit->BoundsRect(), Cell);

    Grid->Editing()->ClearActiveControl();
    Grid->Editing()->SetEditControlOptions({ecoSearchOwnerForm, ecoDisableCustomControls});
    EXPECT_EQ(Grid->Editing()->FindControlForCell(2), nullptr);
    Click(Grid, Middle(Grid->CellRect(2, 5)));
    EXPECT_EQ(Grid->Editing()->ActiveControl(), nullptr);
    // A control that goes is forgotten.
    Grid->Editing()->SetEditControlOptions({ecoSearchOwnerForm});
    Click(Grid, Middle(Grid->CellRect(2, 6)));
    ASSERT_EQ(Grid->Editing()->ActiveControl(), Edit);
    delete Edit;
    EXPECT_EQ(Grid->Editing()->ActiveControl(), nullptr);
}

// A click bound for another record moves the column first with the row change pending: the
// column's editor waits for the record. Within the row nothing is pending.
TEST_F(WwGridMouseTest, AClickToAnotherRecordMovesTheColumnWithTheRowChangePending)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgAlwaysShowEditor});
    std::vector<bool> Pending;
    Grid->OnColEnter = [&](TObject*) { Pending.push_back(Grid->Input()->RowChangePending()); };
    struct Case {
        int Col;
        int Row;
        bool Pending;
    };
    for (const Case& C : {Case{3, 4, true}, Case{2, 4, false}, Case{3, 2, true}}) {
        SCOPED_TRACE(std::to_string(C.Col) + " " + std::to_string(C.Row));
        Pending.clear();
        Click(Grid, Middle(Grid->CellRect(C.Col, C.Row)));
        ASSERT_FALSE(Pending.empty());
        EXPECT_EQ(Pending.front(), C.Pending);
        EXPECT_FALSE(Grid->Input()->RowChangePending());
        EXPECT_EQ(Id(), C.Row);
        // The editor shows on the new cell, with the new record's value.
        ASSERT_NE(Grid->InplaceEditor(), nullptr);
        EXPECT_TRUE(Grid->InplaceEditor()->Visible());
        EXPECT_EQ(Grid->InplaceEditor()->Text(), Grid->SelectedField()->Text());
    }
}

// A control that is no edit gets the press that brought it to the cell: a windowed child under
// the point a whole click, the control itself the press; not with Ctrl held, nor when the press
// stays in the current cell.
TEST_F(WwGridMouseTest, AClickIsHandedToANonEditControlInTheCell)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    auto* Panel = new TPressPanel(Form);
    Panel->SetName("NamePanel");
    Panel->SetParent(Grid);
    auto* Button = new TButton(Panel);
    Button->SetParent(Panel);
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    Grid->Editing()->ControlType()->Add("Name;CustomEdit;NamePanel;F");
    Grid->LayoutChanged();

    const TRect Cell = Grid->CellRect(2, 3);
    Button->SetBounds(0, 0, 10, Cell.Height());
    Click(Grid, Middle(Cell));
    ASSERT_EQ(Grid->Editing()->ActiveControl(), Panel);
    ASSERT_EQ(Panel->Presses.size(), 1u);
    EXPECT_EQ(Panel->Presses[0], (TPoint{Middle(Cell).X - Cell.Left, Middle(Cell).Y - Cell.Top}));
    EXPECT_EQ(Clicks, 0);
    // Again on the current cell: the panel now lies over it, so the press is the panel's own and
    // the grid neither sees nor hands on anything.
    int GridPresses = 0;
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++GridPresses; };
    Click(Grid, Middle(Cell));
    EXPECT_EQ(GridPresses, 0);
    EXPECT_EQ(Panel->Presses.size(), 2u);

    // Onto the button's part of another row's cell: the button is clicked.
    const TRect Lower = Grid->CellRect(2, 5);
    Click(Grid, TPoint{Lower.Left + 4, Middle(Lower).Y});
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Panel->Presses.size(), 2u);

    // With Ctrl the click only moves.
    Click(Grid, Middle(Grid->CellRect(2, 7)), {VK_CONTROL});
    EXPECT_EQ(Id(), 7);
    EXPECT_EQ(Panel->Presses.size(), 2u);
    EXPECT_EQ(Clicks, 1);
}

// An expand button brought to its cell by a click opens its detail when the press lands on its
// glyph or within the margin around it; elsewhere in the cell, or with Ctrl, the click only
// moves. A record low in the grid moves up to make room, and the expansion stands once the
// click is over.
TEST_F(WwGridMouseTest, AClickOnAnExpandButtonsGlyphOpensItsDetail)
{
    TwwDBGrid* Grid = MakeMouseGrid();
    auto* DetailTable = new TTable(Form);
    DetailTable->SetDatabaseName(DBName());
    DetailTable->SetTableName("people.db");
    auto* DetailSource = new TDataSource(Form);
    DetailSource->SetDataSet(DetailTable);
    DetailTable->Open();
    auto* Detail = new TwwDBGrid(Form);
    Detail->SetParent(Form);
    Detail->SetScrollBars(ssNone);
    Detail->SetBounds(0, 240, 200, RowPixels * 3);
    Detail->SetDataSource(DetailSource);
    Detail->SetVisible(false);
    auto* Button = new TwwExpandButton(Form);
    Button->SetName("Expand1");
    Button->SetParent(Grid);
    Button->SetDataSource(Source);
    Button->SetDataField("Qty");
    Button->SetGrid(Detail);
    Grid->Editing()->ControlType()->Add("Name;CustomEdit;Expand1;F");
    Grid->LayoutChanged();
    PumpEdits();

    enum TSpot { spGlyph, spMargin, spText };
    // The glyph where it stands in a Name cell, measured on the button sized as one, out of the
    // clicks' way.
    const TRect Sample = Grid->CellRect(2, 1);
    Button->SetBounds(Grid->ClientWidth() + 10, 0, Sample.Width(), Sample.Height());
    const TRect Glyph = Button->GetButtonRect();
    // The spot in row ARow's Name cell.
    const auto At = [&](int ARow, TSpot Spot) {
        const TRect Cell = Grid->CellRect(2, ARow);
        const int Y = Cell.Top + (Glyph.Top + Glyph.Bottom) / 2;
        switch (Spot) {
        case spGlyph:
            return TPoint{Cell.Left + (Glyph.Left + Glyph.Right) / 2, Y};
        case spMargin:
            return TPoint{Cell.Left + Glyph.Right + 3, Y};
        case spText:
            break;
        }
        return TPoint{Cell.Right - 3, Y};
    };
    struct Case {
        int Row;
        TSpot Spot;
        bool Ctrl;
        bool Opens;
    };
    for (const Case& C : {Case{3, spGlyph, false, true}, Case{5, spText, false, false},
                          Case{6, spGlyph, true, false}, Case{7, spMargin, false, true},
                          Case{10, spGlyph, false, true}}) {
        SCOPED_TRACE(std::to_string(C.Row) + " " + std::to_string(C.Spot));
        Click(Grid, At(C.Row, C.Spot), C.Ctrl ? std::vector<int>{VK_CONTROL} : std::vector<int>{});
        EXPECT_EQ(Id(), C.Row);
        EXPECT_EQ(Grid->Editing()->ActiveControl(), Button);
        EXPECT_EQ(Button->Expanded(), C.Opens);
        EXPECT_EQ(Detail->Visible(), C.Opens);
        if (C.Opens) {
            // The rows above moved up only as far as the detail needs.
            const int Shift = -Grid->Records()->RowOffset();
            EXPECT_EQ(Shift > 0, C.Row == 10);
            EXPECT_EQ(Button->ExpandedRow(), C.Row - Shift);
            EXPECT_EQ(Grid->Row(), C.Row - Shift);
            EXPECT_EQ(Detail->Parent(), Grid);
            EXPECT_LE(Detail->Top() + Detail->Height(), Grid->ClientHeight());
            Button->SetExpanded(false);
            PumpEdits();
        }
        EXPECT_EQ(Grid->Records()->RowOffset(), 0);
    }
}

} // namespace
