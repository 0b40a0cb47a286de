// A press on the grid needs the focus: on an MDI child while the active control stands on
// another child the grid takes the focus before anything else and the press is ignored when the
// focus does not come; on a hidden or disabled form, or a disabled grid, the press does nothing
// and raises nothing.
#include "dataaware/grid/wwdbgrid.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/screen.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WwGridClickFocusTest : public GridTest {
protected:
    // A published grid on Parent over Id, Name and Qty.
    TwwDBGrid* MakeGridOn(TWinControl* Parent)
    {
        auto* Grid = new TwwDBGrid(Parent);
        Grid->SetParent(Parent);
        Grid->Font()->SetHeight(-(RowPixels - 4));
        Grid->TitleFont()->SetHeight(-(RowPixels - 5));
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 300, 100);
        Grid->SetClientHeight(RowPixels * 11);
        Grid->SetUseTFields(false);
        TStringList Lines;
        for (const char* Line : {"Id\t4\tId\tF", "Name\t10\tName\tF", "Qty\t4\tQty\tF"})
            Lines.Add(Line);
        Grid->SetSelected(&Lines);
        Grid->SetDataSource(Source);
        PumpEdits();
        return Grid;
    }
    TForm* MakeForm(TFormStyle Style, int Left)
    {
        auto* Made = new TForm(Form);
        Made->SetFormStyle(Style);
        Made->SetBounds(Left, 0, 320, 280);
        Made->Show();
        return Made;
    }
    // A press and release sent to the grid at the middle of a cell.
    static void Press(TwwDBGrid* Grid, int ACol, int ARow)
    {
        const TRect R = Grid->CellRect(ACol, ARow);
        const LPARAM At = MakeLParam((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At);
        Grid->Perform(WM_LBUTTONUP, 0, At);
        PumpEdits();
    }
    int Id() const { return Table->FieldByName("Id")->AsInteger(); }
};

// The main form holds MDI children: the grid stands on one, an edit on another. A press on the
// grid takes the focus and goes on; refused the focus, the grid ignores the press whole.
TEST_F(WwGridClickFocusTest, OnAnMDIChildAPressWaitsForTheFocus)
{
    Form->SetBounds(0, 0, 800, 400);
    Form->SetFormStyle(fsMDIForm);
    App.SetMainForm(Form);
    TForm* EditChild = MakeForm(fsMDIChild, 400);
    auto* Edit = new TEdit(EditChild);
    Edit->SetParent(EditChild);
    Edit->SetBounds(5, 5, 100, 21);
    struct Case {
        const char* Name;
        bool Refuse;
        bool Taken;
        int Presses;
    };
    for (const Case& C : {Case{"taking", false, true, 1}, Case{"refusing", true, false, 0}}) {
        SCOPED_TRACE(C.Name);
        TForm* GridForm = MakeForm(fsMDIChild, 0);
        TwwDBGrid* Grid = MakeGridOn(GridForm);
        Table->First();
        int Presses = 0;
        Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
        // The grid's entry hands the focus straight back.
        if (C.Refuse)
            Grid->OnEnter = [&](TObject*) { Edit->SetFocus(); };
        Edit->SetFocus();
        PumpEdits();
        ASSERT_EQ(Screen->ActiveControl(), Edit);

        Press(Grid, 3, 5);
        EXPECT_EQ(Grid->Focused(), C.Taken);
        EXPECT_EQ(Edit->Focused(), !C.Taken);
        EXPECT_EQ(Id(), C.Taken ? 5 : 1);
        EXPECT_EQ(Presses, C.Presses);
        Grid->OnEnter = nullptr;
        Edit->SetFocus();
        delete GridForm;
        PumpEdits();
    }
    App.SetMainForm(nullptr);
}

// What cannot take the focus ignores a press without raising; a grid that can moves.
TEST_F(WwGridClickFocusTest, APressWithoutTheFocusDoesNothing)
{
    TwwDBGrid* Grid = MakeGridOn(Form);
    TEdit* Edit = MakeEdit();
    struct Case {
        const char* Name;
        bool FormShown;
        bool FormEnabled;
        bool GridEnabled;
        bool Taken;
    };
    for (const Case& C : {Case{"hidden form", false, true, true, false},
                          Case{"disabled form", true, false, true, false},
                          Case{"disabled grid", true, true, false, false},
                          Case{"shown and enabled", true, true, true, true}}) {
        SCOPED_TRACE(C.Name);
        Table->First();
        Edit->SetFocus();
        PumpEdits();
        Form->SetVisible(C.FormShown);
        Form->SetEnabled(C.FormEnabled);
        Grid->SetEnabled(C.GridEnabled);
        int Presses = 0;
        Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };

        EXPECT_NO_THROW(Press(Grid, 3, 4));
        EXPECT_EQ(Id(), C.Taken ? 4 : 1);
        EXPECT_EQ(Grid->Focused(), C.Taken);
        EXPECT_EQ(Grid->EnsureFocus(), C.Taken);
        // The press went on to its end only where the grid could have the focus or was
        // disabled itself (the press stops at the record then).
        EXPECT_EQ(Presses, C.FormShown && C.FormEnabled ? 1 : 0);
        Form->SetEnabled(true);
        Form->SetVisible(true);
        Grid->SetEnabled(true);
    }
}

} // namespace
