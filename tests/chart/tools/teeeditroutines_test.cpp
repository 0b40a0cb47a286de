// The routines the editor dialogs share: the value formats in their order, moving list items
// with their objects, showing and hiding groups of controls, the yes/no question, the move
// arrows and asking for a picture.
#include "chart/tools/teeeditroutines.h"
#include "chart/tools/teepicturefile.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/listbox.h"
#include "tests/chart/tools/editordialogtest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TeeEditRoutinesTest {

using namespace EditorDialogTest;

// Copies each string in index order into a vector, so a whole list can be compared in one
// EXPECT_EQ and a failure prints both lists.
std::vector<std::string> Texts(TStrings* Strings)
{
    std::vector<std::string> Out;
    for (int I = 0; I < Strings->Count(); ++I)
        Out.push_back(Strings->Strings(I));
    return Out;
}

// The list already holds "kept" when the formats are added, so this checks that AddValueFormats
// appends after existing entries and does not replace them.
TEST(EditRoutines, ValueFormatsInTheirOrder)
{
    TStringList Formats;
    Formats.Add("kept");
    // The nine formats must follow in exactly this order after the entry that was already there.
    AddValueFormats(&Formats);
    EXPECT_EQ(Texts(&Formats), (std::vector<std::string>{"kept", "#,##0.###", "0", "0.0", "0.#",
                                                         "#.#", "#,##0.00;(#,##0.00)", "00e-0",
                                                         "#.0 \"x10\" E+0", "#.# x10E-#"}));
}

// Source starts with a to e, each tied to its own element of Objects. Target starts with "x" and a
// null object, so the moved items can be told apart from what Target already held.
class ListMoves : public testing::Test {
protected:
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TListBox* Source = Place<TListBox>(Form, 0, 0, 100, 150);
    TListBox* Target = Place<TListBox>(Form, 120, 0, 100, 150);
    // These are owned by the fixture, and only their addresses are compared, to show that each
    // object travels with its text.
    TObject Objects[5];

    void SetUp() override
    {
        // Multi-select is needed so that several items can be selected at once.
        Source->SetMultiSelect(true);
        const char* Names[] = {"a", "b", "c", "d", "e"};
        for (int I = 0; I < 5; ++I)
            Source->Items()->AddObject(Names[I], &Objects[I]);
        Target->Items()->AddObject("x", nullptr);
    }
};

TEST_F(ListMoves, SelectedItemsMoveInListOrderWithTheirObjects)
{
    // The items are selected in the order 3, 0, 4, yet they arrive as a, d, e. They move in list
    // order, not in the order they were picked.
    Source->SetSelected(3, true);
    Source->SetSelected(0, true);
    Source->SetSelected(4, true);
    MoveSelectedItems(Source, Target);
    EXPECT_EQ(Texts(Source->Items()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Texts(Target->Items()), (std::vector<std::string>{"x", "a", "d", "e"}));
    // After "x", a sits at index 1 and e at 3. In the source, c has dropped to index 1, and its
    // object went with it.
    EXPECT_EQ(Target->Items()->Objects(1), &Objects[0]);
    EXPECT_EQ(Target->Items()->Objects(3), &Objects[4]);
    EXPECT_EQ(Source->Items()->Objects(1), &Objects[2]);
    // Nothing selected: nothing moves.
    MoveSelectedItems(Source, Target);
    // The moved items took their selection with them, so the second call finds nothing to move and
    // b and c stay.
    EXPECT_EQ(Source->Items()->Count(), 2);
}

TEST_F(ListMoves, AllItemsMoveAndTheSourceIsEmptied)
{
    // All five items are appended after "x", so e and its object end up at index 5.
    MoveAllItems(Source, Target);
    EXPECT_EQ(Source->Items()->Count(), 0);
    EXPECT_EQ(Texts(Target->Items()), (std::vector<std::string>{"x", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(Target->Items()->Objects(5), &Objects[4]);
    // With Source now empty, a second call adds nothing and Target stays at six items.
    MoveAllItems(Source, Target);
    EXPECT_EQ(Target->Items()->Count(), 6);
}

TEST(EditRoutines, ControlsShownAndHiddenTogether)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* A = Place<TTestBox>(Form, 0, 0, 10, 10);
    auto* B = Place<TTestBox>(Form, 20, 0, 10, 10);
    // The null entry in the middle is skipped, and B after it is still hidden.
    SetControlsVisible(false, {A, nullptr, B});
    EXPECT_FALSE(A->Visible());
    EXPECT_FALSE(B->Visible());
    // Only the controls passed in change. A, left out, stays hidden.
    SetControlsVisible(true, {B});
    EXPECT_FALSE(A->Visible());
    EXPECT_TRUE(B->Visible());
}

TEST(EditRoutines, AskYesNoIsTrueForYesOnly)
{
    TTestApplication App;
    TScriptedDialogs Dialogs;
    const struct {
        int Answer;
        bool Yes;
    } Cases[] = {{mrYes, true}, {mrNo, false}};
    for (const auto& Case : Cases) {
        // The hourglass is set before each question, so the check below shows that AskYesNo puts
        // the cursor back to the default after it asks.
        Screen->SetCursor(crHourGlass);
        Dialogs.Answer(Case.Answer);
        EXPECT_EQ(AskYesNo("Delete it?"), Case.Yes) << Case.Answer;
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
    // One message dialog is recorded for each question asked.
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::MessageDlg);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Delete it?");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtConfirmation);
    // The question is a confirmation offering exactly Yes and No.
    EXPECT_EQ(Dialogs.Calls()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo}));
}

TEST(EditRoutines, MoveArrowGlyphs)
{
    TBitmap Up;
    TBitmap Down;
    // Both bitmaps are filled by one call, and they must be the same size for the row-by-row
    // mirror check below.
    LoadMoveArrowGlyphs(&Up, &Down);
    ASSERT_FALSE(Up.Empty());
    ASSERT_FALSE(Down.Empty());
    EXPECT_EQ(Up.Width(), Down.Width());
    EXPECT_EQ(Up.Height(), Down.Height());
    // One is the other upside down; the tip is black.
    for (int Y = 0; Y < Up.Height(); ++Y)
        for (int X = 0; X < Up.Width(); ++X)
            EXPECT_EQ(Up.Canvas()->Pixels(X, Y), Down.Canvas()->Pixels(X, Up.Height() - 1 - Y));
    // Row 1 is near the top edge. In the middle column there, the up arrow's tip must be black.
    EXPECT_EQ(Up.Canvas()->Pixels(Up.Width() / 2, 1), clBlack);
}

// Each test gets a temporary Folder. Choose scripts an OK answer that returns the given file name,
// as the open dialog would.
class PictureFile : public TestSupport::TempFolderTest {
protected:
    TTestApplication App;
    TScriptedDialogs Dialogs;

    void Choose(const std::string& FileName)
    {
        // A full TDialogAnswer is used because the answer has to carry the chosen file name as its
        // Value, not just a result code.
        TDialogAnswer Answer;
        Answer.Result = mrOk;
        Answer.Value = FileName;
        Dialogs.Answer(Answer);
    }
};

TEST_F(PictureFile, TogglesBetweenAFileAndNothing)
{
    TBitmap Saved;
    // A 4 by 2 bitmap is saved, so a loaded width of 4 proves the picture really came from this
    // file.
    Saved.SetSize(4, 2);
    Saved.SaveToFile(Folder + "p.bmp");
    TPicture Picture;
    // Cancelling the dialog leaves the empty picture without a graphic.
    Dialogs.Answer(mrCancel);
    TogglePictureFromFile(nullptr, &Picture);
    EXPECT_EQ(Picture.Graphic(), nullptr);
    Choose(Folder + "p.bmp");
    TogglePictureFromFile(nullptr, &Picture);
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Width(), 4);
    // Holding a graphic: cleared without asking.
    TogglePictureFromFile(nullptr, &Picture);
    EXPECT_EQ(Picture.Graphic(), nullptr);
    // Only two dialogs were shown, the cancelled one and the pick, so clearing the graphic asked
    // nothing.
    EXPECT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_TRUE(Dialogs.Calls()[0].Preview);
    Choose(Folder + "p.bmp");
    // The chosen path comes back unchanged.
    EXPECT_EQ(AskPictureFileName(nullptr), Folder + "p.bmp");
}

} // namespace TeeEditRoutinesTest
