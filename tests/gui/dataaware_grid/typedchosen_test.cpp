// tests/gui/dataaware_grid/typedchosen_test.cpp: what is chosen is what is stored. The controls
// that choose a value rather than take its text (a radio group on an integer, check boxes on a
// Boolean, a lookup combo on a string that completes names from a second table) over the kinds
// table; each choice made with the keyboard or the mouse through an X server, the record
// posted, and the field read back with the sqlite3 shell.
#include "tests/gui/dataaware_edit/kindstest.h"

#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwradiogroup.h"
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasource.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace typedchosen {

using guitest::PumpUntil;
using namespace kindsdb;

class TChosenForm : public TForm {
public:
    TChosenForm(TComponent* AOwner, const std::string& DatabaseName) : TForm(AOwner)
    {
        SetCaption("Chosen and stored");
        SetClientWidth(420);
        SetClientHeight(330);
        std::tie(Table, Source) = OpenKinds(this, DatabaseName);
        Names = new TwwTable(this);
        Names->SetDatabaseName(DatabaseName);
        Names->SetTableName("names");
        Names->Open();

        Radio = new TwwRadioGroup(this);
        Radio->SetParent(this);
        Radio->SetBounds(8, 8, 160, 100);
        for (const char* Item : {"one", "two", "three"})
            Radio->Items()->Add(Item);
        for (const char* Value : {"1", "2", "3"})
            Radio->Values()->Add(Value);
        Radio->SetArrowsModifySelection(true);
        Radio->SetDataSource(Source);
        Radio->SetDataField("I");

        Check = new TwwCheckBox(this);
        Check->SetParent(this);
        Check->SetBounds(200, 8, 160, 21);
        Check->SetCaption("Boolean");
        Check->SetDataSource(Source);
        Check->SetDataField("B");

        Lookup = new TwwDBCustomLookupCombo(this);
        Lookup->SetParent(this);
        Lookup->SetBounds(200, 40, 160, 21);
        Lookup->SetLookupTable(Names);
        Lookup->SetLookupField("Name");
        Lookup->Selected()->Add("Name\t10\tName");
        Lookup->SetShowMatchText(true);
        Lookup->SetDataSource(Source);
        Lookup->SetDataField("K");

        // The same lookup in the cells of K of a grid, which places it over the current cell.
        GridLookup = new TwwDBCustomLookupCombo(this);
        GridLookup->SetName("GridLookup");
        GridLookup->SetParent(this);
        GridLookup->SetBounds(200, 72, 160, 21);
        GridLookup->SetLookupTable(Names);
        GridLookup->SetLookupField("Name");
        GridLookup->Selected()->Add("Name\t10\tName");
        Table->ControlType()->Add("K;LookupCombo;GridLookup"); // the grid follows the table's
        Grid = new TwwDBGrid(this);
        Grid->SetParent(this);
        Grid->SetBounds(8, 220, 404, 100);
        Grid->SetDataSource(Source);
    }

    TwwTable* Table = nullptr;
    TwwTable* Names = nullptr;
    TDataSource* Source = nullptr;
    TwwRadioGroup* Radio = nullptr;
    TwwCheckBox* Check = nullptr;
    TwwDBCustomLookupCombo* Lookup = nullptr;
    TwwDBCustomLookupCombo* GridLookup = nullptr;
    TwwDBGrid* Grid = nullptr;
};

class TypedChosenX11 : public KindsTest<TChosenForm> {
protected:
    TChosenForm* MakeForm() override { return new TChosenForm(App.get(), DatabaseName()); }

    // A choice: what it does to the form, the field, and the shell's quote() of it afterwards.
    struct TChoice {
        const char* Name;
        const char* Field;
        std::function<void()> Choose;
        const char* Stored;
    };

    void Run(const TChoice& Choice)
    {
        SCOPED_TRACE(Choice.Name);
        Choice.Choose();
        ASSERT_TRUE(guitest::Settle());
        PostAndExpect(Choice.Field, Choice.Stored);
    }

    // Posts the record, which takes no message, and reads the field back with the shell.
    void PostAndExpect(const std::string& Field, const std::string& Expected)
    {
        std::string Message;
        try {
            Form->Table->Post();
        } catch (const Exception& E) {
            Message = E.Message();
        }
        Form->Table->Cancel();
        EXPECT_EQ(Message, "");
        EXPECT_EQ(Stored(Field), Expected);
    }

    void FocusOn(TWinControl* Control)
    {
        Control->SetFocus();
        ASSERT_TRUE(PumpUntil([&] {
            return Control->Focused() || Control->ContainsControl(FindControl(GetFocus()));
        }));
    }

    TPoint Middle(TControl* Control)
    {
        return TPoint{Control->ClientWidth() / 2, Control->ClientHeight() / 2};
    }
};

TEST_F(TypedChosenX11, EachChoiceIsStoredAsChosen)
{
    TwwRadioGroup* Radio = Form->Radio;
    ASSERT_EQ(Radio->ButtonCount(), 3);
    TWinControl* Third = Radio->Buttons(2);
    TWinControl* First = Radio->Buttons(0);
    const TChoice Choices[] = {
        {"radio group, the third item clicked", "I", [&] { ClickAt(Third, Middle(Third)); }, "3"},
        {"radio group, the first item clicked", "I", [&] { ClickAt(First, Middle(First)); }, "1"},
        {"radio group, Down from the first item", "I", [&] { Keys({"Down"}); }, "2"},
        {"check box, Space", "B",
         [&] {
             FocusOn(Form->Check);
             Keys({"space"});
         },
         "1"},
        {"check box, Space again", "B", [&] { Keys({"space"}); }, "0"},
        {"check box, clicked", "B", [&] { ClickAt(Form->Check, Middle(Form->Check)); }, "1"},
        {"lookup combo, a name typed", "K",
         [&] {
             FocusOn(Form->Lookup);
             Keys({"End", "shift+Home"});
             Type("Cy");
         },
         "'Cy'"},
        {"lookup combo, a name completed from its start", "K",
         [&] {
             FocusOn(Form->Lookup);
             Keys({"End", "shift+Home"});
             Type("Be");
         },
         "'Bea'"},
        {"lookup combo, a name pasted", "K",
         [&] {
             FocusOn(Form->Lookup);
             Keys({"End", "shift+Home"});
             Clipboard()->SetAsText("Zo\xC3\xAB");
             Keys({"ctrl+v"});
         },
         "'Zo\xC3\xAB'"},
    };
    for (const TChoice& Choice : Choices)
        Run(Choice);
}

// The lookup combo placed in a cell of the grid keeps the focus the grid hands it; its dropped
// list keeps the keys that would otherwise move the grid, and the name chosen there is stored.
TEST_F(TypedChosenX11, ALookupComboInAGridCellKeepsTheFocusAndStoresTheChoice)
{
    TwwDBGrid* Grid = Form->Grid;
    TwwDBCustomLookupCombo* Combo = Form->GridLookup;
    Grid->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Grid->Focused(); }));
    Grid->SetSelectedField(Form->Table->FieldByName("K"));
    ASSERT_TRUE(PumpUntil([&] { return Combo->Parent() == Grid && Combo->Visible(); }));
    // The combo is placed: a click on it gives it the focus, and it keeps it.
    ClickAt(Combo, TPoint{10, Combo->ClientHeight() / 2});
    ASSERT_TRUE(PumpUntil([&] { return Combo->Focused(); }));
    ASSERT_TRUE(guitest::Settle());
    EXPECT_TRUE(Combo->Focused()) << "the grid took the focus back";
    EXPECT_EQ(Combo->Text(), "Ann");

    // Alt+Down drops the names; Down and Up move in them, not in the grid.
    Keys({"alt+Down"});
    ASSERT_TRUE(PumpUntil([&] {
        return Combo->ListVisible() && Combo->List() != nullptr &&
               Combo->List()->HandleAllocated() && IsWindowVisible(Combo->List()->Handle());
    }));
    Keys({"Down"});
    ASSERT_TRUE(guitest::Settle());
    EXPECT_TRUE(Combo->ListVisible()) << "the key closed the list";
    EXPECT_EQ(Grid->SelectedField()->FieldName(), "K");
    EXPECT_EQ(Form->Table->FieldByName("Id")->AsInteger(), 1);
    EXPECT_EQ(Combo->Text(), "Bea");
    Keys({"Down", "Down"});
    ASSERT_TRUE(guitest::Settle());
    EXPECT_TRUE(Combo->ListVisible());
    EXPECT_EQ(Combo->Text(), "Zo\xC3\xAB");
    Keys({"Up"});
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Combo->Text(), "Cy");
    // Enter chooses; the combo keeps the focus on its cell.
    Keys({"Return"});
    ASSERT_TRUE(PumpUntil([&] { return !Combo->ListVisible(); }));
    ASSERT_TRUE(guitest::Settle());
    EXPECT_TRUE(Combo->Focused());
    EXPECT_EQ(Combo->Text(), "Cy");
    PostAndExpect("K", "'Cy'");
}

} // namespace typedchosen
