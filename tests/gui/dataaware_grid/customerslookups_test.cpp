// tests/gui/dataaware_grid/customerslookups_test.cpp: the demonstration's customers grid with its
// lookups, check boxes and orders on an X server of its own, used as a person uses it through
// xdotool: a state typed into the lookup combo (completed from the states' names), its grid
// opened with F4 and another state picked there with the mouse, the preferred check box clicked,
// check-box cells of the grid toggled by a click and by Space, a customer's orders opened under
// their row by the expand button and one of them edited. The sqlite3 shell then reads the state
// codes, flags and order written.
#include "tests/gui/dataaware_edit/customersdb.h"
#include "tests/gui/dataaware_grid/customersgridform.h"
#include "tests/gui/formfixture.h"

#include "platform/db/field.h"
#include "platform/rtl/formatsettings.h"
#include "tests/support/tempfolder.h"

#include <string>

// A server of its own: the customers grid test of this binary shows the same form on the shared
// one, and two of them under one pointer would take each other's focus and clicks.

namespace {

using guitest::PumpUntil;

class CustomersLookupsX11 : public guitest::FormScreenTest<TCustomersGridForm> {
protected:
    CustomersLookupsX11()
    {
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        customersdemo::MakeCustomersDatabase(DatabaseName(), 200);
    }
    ~CustomersLookupsX11() override { FormatSettings = SavedSettings; }

    TCustomersGridForm* MakeForm() override
    {
        return new TCustomersGridForm(App.get(), DatabaseName());
    }

    std::string DatabaseName() const { return Temp.Path() + "customers.sqlite"; }

    // The sqlite3 shell's answer, lines joined by '|' like its columns.
    std::string Query(const std::string& SQL)
    {
        std::string Line = SqliteAnswer(DatabaseName(), SQL);
        for (char& C : Line)
            if (C == '\n')
                C = '|';
        return Line;
    }

    int Id() const { return Form->Table->FieldByName("Id")->AsInteger(); }
    TwwDBGrid* Grid() const { return Form->Grid; }

    // The grid column showing FieldName; -1 when none.
    int ColOf(const std::string& FieldName) const
    {
        for (int C = 0; C < Grid()->ColCount(); ++C)
            if (Grid()->ColumnFieldName(C) == FieldName)
                return C;
        return -1;
    }

    static TPoint MiddleOf(const TRect& R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
};

// One session: each step starts where the one before left the form.
TEST_F(CustomersLookupsX11, StatesPickedFlagsToggledAndOrdersEdited)
{
    TwwDBCustomLookupCombo* Combo = Form->StateCombo;
    ASSERT_EQ(Id(), 1);
    // The first customer lives in Nevada: the combo shows the state's name, not its code.
    EXPECT_EQ(Combo->Text(), "Nevada");
    // The grid's State cells show the names too, whole: the longest in a word or two fits.
    Grid()->Canvas()->SetFont(Grid()->Font());
    EXPECT_GE(Grid()->ColWidths(ColOf("State")), Grid()->Canvas()->TextWidth("North Carolina") + 4);

    // "Tex" typed over the whole text completes to Texas, the rest selected.
    ClickAt(Combo, TPoint{20, Combo->ClientHeight() / 2});
    ASSERT_TRUE(PumpUntil([&] { return Combo->Focused(); }));
    Keys({"End", "shift+Home"});
    Type("Tex");
    ASSERT_TRUE(PumpUntil([&] { return Combo->Text() == "Texas"; })) << Combo->Text();
    EXPECT_EQ(Combo->SelStart(), 3);
    EXPECT_EQ(Combo->SelLength(), 2);

    // F4 opens the states' grid; a click on the row under the current one picks that state.
    Keys({"F4"});
    ASSERT_TRUE(PumpUntil([&] {
        return Combo->ListVisible() && Combo->List() != nullptr &&
               Combo->List()->HandleAllocated() && IsWindowVisible(Combo->List()->Handle());
    }));
    TwwCustomDBGrid* List = Combo->List();
    ClickAt(List, MiddleOf(List->CellRect(List->LeftCol(), List->Row() + 1)));
    ASSERT_TRUE(PumpUntil([&] { return !Combo->ListVisible(); }));
    const std::string Picked = Combo->LookupValue();
    EXPECT_EQ(Picked.size(), 2u) << Picked;
    EXPECT_NE(Combo->Text(), "Nevada");
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->FieldByName("State")->AsString() == Picked; }))
        << Form->Table->FieldByName("State")->AsString();

    // The preferred box, clicked: the first customer was not preferred.
    ASSERT_FALSE(Form->Preferred->Checked());
    ClickAt(Form->Preferred, Middle(Form->Preferred));
    ASSERT_TRUE(PumpUntil([&] { return Form->Preferred->Checked(); }));

    // A click on the second customer's name posts the first.
    TwwDBGrid* G = Grid();
    ClickAt(G, MiddleOf(G->CellRect(2, 2)));
    ASSERT_TRUE(PumpUntil([&] { return Id() == 2 && Form->Table->State() == dsBrowse; })) << Id();
    EXPECT_EQ(Query("SELECT State, Preferred FROM customers WHERE Id = 1"), Picked + "|1");
    EXPECT_EQ(Combo->Text(), "Oregon") << "the second customer's state";

    // A click on the second customer's preferred cell ticks it; on the third, Space does.
    const int PreferredCol = ColOf("Preferred");
    ASSERT_GT(PreferredCol, 0);
    const TRect Cell = G->CellRect(PreferredCol, G->Row());
    ASSERT_GT(Cell.Width(), 0) << "the column in view";
    ClickAt(G, MiddleOf(Cell));
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->FieldByName("Preferred")->AsBoolean(); }));
    EXPECT_EQ(G->SelectedField()->FieldName(), "Preferred");
    Keys({"Down"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == 3 && Form->Table->State() == dsBrowse; })) << Id();
    Keys({"space"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->FieldByName("Preferred")->AsBoolean(); }));
    Keys({"Down"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == 4 && Form->Table->State() == dsBrowse; })) << Id();
    EXPECT_EQ(Query("SELECT Preferred FROM customers WHERE Id IN (2, 3) ORDER BY Id"), "1|1");

    // The fourth customer's two orders, opened under their row by the button in the next cell.
    Keys({"Right"});
    ASSERT_TRUE(PumpUntil([&] {
        return G->SelectedField()->FieldName() == "Orders" && Form->ExpandOrders->Visible() &&
               Form->ExpandOrders->Parent() == G;
    }));
    TwwExpandButton* Button = Form->ExpandOrders;
    ClickAt(Button, MiddleOf(Button->GetButtonRect()));
    ASSERT_TRUE(PumpUntil([&] { return Button->Expanded() && Form->OrdersGrid->Visible(); }));
    EXPECT_EQ(Form->OrdersGrid->Parent(), G);
    EXPECT_EQ(Form->Orders->FieldByName("CustomerId")->AsInteger(), 4);
    ASSERT_TRUE(PumpUntil([&] { return Form->OrdersGrid->Focused(); }));

    // The first order's item renamed in the detail, written when the detail moves on.
    ASSERT_EQ(Form->OrdersGrid->SelectedField()->FieldName(), "Item");
    Type("Teapot");
    ASSERT_TRUE(PumpUntil([&] { return Form->Orders->State() == dsEdit; }));
    Keys({"Down"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Orders->State() == dsBrowse; }));
    EXPECT_EQ(Query("SELECT Item FROM orders WHERE CustomerId = 4 ORDER BY Id LIMIT 1"), "Teapot");

    // Another customer closes the detail.
    ClickAt(G, MiddleOf(G->CellRect(2, 1)));
    ASSERT_TRUE(PumpUntil([&] { return !Button->Expanded() && !Form->OrdersGrid->Visible(); }));
    EXPECT_NE(Id(), 4);
}

} // namespace
