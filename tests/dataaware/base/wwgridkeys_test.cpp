// A key handed to the grid around a control reaches the grid's own key handling, and only a
// focused grid moves.
#include "dataaware/base/wwgridkeys.h"

#include "platform/forms/form.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"

#include <gtest/gtest.h>

namespace {

// Sets itself as the global Application while it lives and clears it afterwards.
class TGridKeysApplication : public TApplication {
public:
    TGridKeysApplication() : TApplication(nullptr) { Application = this; }
    ~TGridKeysApplication() override { Application = nullptr; }
};

// A six-row draw grid and an edit on a shown form, so focus can be moved from one to the other.
class WwGridKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(&App);
        Form->SetBounds(0, 0, 400, 300);
        Grid = new TDrawGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 300, 200);
        Grid->SetRowCount(6);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(0, 220, 100, 20);
        Form->Show();
    }

    TGridKeysApplication App;
    TForm* Form = nullptr;
    TDrawGrid* Grid = nullptr;
    TEdit* Other = nullptr;
};

TEST_F(WwGridKeys, AFocusedGridTakesTheKeyAnUnfocusedOneDoesNot)
{
    Grid->SetFocus();
    ASSERT_TRUE(Grid->Focused());
    const int Start = Grid->Row();
    // With the grid focused, VK_DOWN moves it one row down.
    wwgridkeys::KeyDownWhenFocused(Grid, VK_DOWN, {});
    EXPECT_EQ(Grid->Row(), Start + 1);

    Other->SetFocus();
    ASSERT_FALSE(Grid->Focused());
    // With the focus on the edit, the same call leaves the row where it was.
    wwgridkeys::KeyDownWhenFocused(Grid, VK_DOWN, {});
    EXPECT_EQ(Grid->Row(), Start + 1);
}

// No focus is set here, yet GridKeyDown and GridKeyPress still reach the grid's OnKeyDown and
// OnKeyPress events with the key unchanged.
TEST_F(WwGridKeys, KeysReachTheGridsOwnHandlersAndTheirEvents)
{
    Word Down = 0;
    char Pressed = 0;
    Grid->OnKeyDown = [&Down](TObject*, Word& Key, TShiftState) { Down = Key; };
    Grid->OnKeyPress = [&Pressed](TObject*, char& Key) { Pressed = Key; };
    Word Key = VK_NEXT;
    wwgridkeys::GridKeyDown(Grid, Key, {});
    EXPECT_EQ(Down, VK_NEXT);
    char Typed = 'a';
    wwgridkeys::GridKeyPress(Grid, Typed);
    EXPECT_EQ(Pressed, 'a');
}

} // namespace
