// In-cell editing of the string grid, driven by keys: validation when a cell is left, the
// characters each editor type lets through, the length limit, pasting, Enter moving on and
// lookup completion.
#include "controls/grid/advgrid.h"
#include "controls/grid/advinplaceedit.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/sound.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exposes the grid's FEditPending flag so tests can see that an edit still counts as open after a
// refused value. The constructors are inherited unchanged.
class TEditingGrid : public TAdvStringGrid {
public:
    using TAdvStringGrid::FEditPending;
    using TAdvStringGrid::TAdvStringGrid;
};

// Each test starts with a shown form holding a focused 4-column, 5-row grid with goEditing on, so
// F2 opens the in-place editor on the current cell.
class GridEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ShownForm(&App, 600, 400);
        // The grid is created with the form as its owner, then given the form as parent so it is
        // shown and can take focus.
        Grid = new TEditingGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 560, 360);
        Grid->SetColCount(4);
        Grid->SetRowCount(5);
        // Options is a set value, so it is copied, given goEditing and written back; including
        // into the copy alone would leave the grid unchanged.
        TGridOptions Options = Grid->Options();
        Options.Include(goEditing);
        Grid->SetOptions(Options);
        Grid->SetFocus();
        Pump();
    }
    void TearDown() override { Clipboard()->Clear(); }

    // Opens the editor on a cell holding Text, the caret after the text.
    TAdvInplaceEdit* Edit(int ACol, int ARow, const std::string& Text)
    {
        // The cell text is set before moving to the cell and pressing F2, so the editor opens with
        // that text. The pump between focusing and the key lets focus settle first.
        Grid->SetCells(ACol, ARow, Text);
        Grid->SetCol(ACol);
        Grid->SetRow(ARow);
        Grid->SetFocus();
        Pump();
        InjectKeyPress(VK_F2);
        Pump();
        return Editor();
    }
    TAdvInplaceEdit* Editor() const
    {
        // Yields nullptr when no editor exists yet or it is of another class, which is why
        // EditorShown checks for null before asking Visible.
        return dynamic_cast<TAdvInplaceEdit*>(Grid->InplaceEditor());
    }
    bool EditorShown() const { return Editor() != nullptr && Editor()->Visible(); }
    static void Type(const std::string& Text)
    {
        // Every character but '-' goes out with key code 'A' and the character as its text, so the
        // editor has to judge by the character. '-' uses VK_OEM_MINUS, so minus goes through the
        // real key. For "4a-2" that is 'A'+"4", 'A'+"a", VK_OEM_MINUS+"-", 'A'+"2".
        for (char C : Text)
            InjectKeyPress(C == '-' ? int{VK_OEM_MINUS} : int{'A'}, std::string(1, C));
        Pump();
    }
    static void Press(int Key)
    {
        InjectKeyPress(Key);
        Pump();
    }

    // Declared before App, so the fonts exist when the application is constructed and are
    // destroyed after it.
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TEditingGrid* Grid = nullptr;
};

TEST_F(GridEditing, LeavingACellWithItsTextUnchangedRaisesNoValidation)
{
    int Calls = 0;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++Calls; };
    Edit(1, 1, "abc");
    // Down leaves the cell; Row becoming 2 shows the cell was really left, so a validation would
    // have had its chance.
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    // Retyped identically: still no change.
    TAdvInplaceEdit* E = Edit(1, 1, "abc");
    E->SelectAll();
    Type("abc");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Calls, 0);
    // A changed text is validated once, with the real cell and the new text.
    std::string Seen;
    // The handler is replaced but Calls keeps its count, so the check for 1 below also proves the
    // earlier leaves raised nothing.
    Grid->OnCellValidate = [&](TObject*, int Col, int Row, std::string& Value, bool&) {
        ++Calls;
        Seen = std::to_string(Col) + "," + std::to_string(Row) + " " + Value;
    };
    Edit(1, 1, "abc");
    Type("d");
    Press(VK_DOWN);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Seen, "1,1 abcd");
    EXPECT_EQ(Grid->Cells(1, 1), "abcd");
}

TEST_F(GridEditing, ARefusedValueReplacedByTheHandlerStaysInTheOpenCell)
{
    // Only "12a" is refused, and the handler rewrites it to "0". The grid stores the rewritten
    // value, keeps the row at 1, leaves the editor open showing "0" and keeps FEditPending set.
    Grid->OnCellValidate = [](TObject*, int, int, std::string& Value, bool& Valid) {
        if (Value == "12a") {
            Valid = false;
            Value = "0";
        }
    };
    TAdvInplaceEdit* E = Edit(1, 1, "");
    Type("12a");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Cells(1, 1), "0");
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(E->Text(), "0");
    EXPECT_TRUE(Grid->FEditPending);
}

TEST_F(GridEditing, ARefusedValueLeftAsItWasBringsTheStartingTextBack)
{
    // Refuses any text with an 'a' and leaves Value as it is. With nothing put in its place, cell
    // and editor go back to the starting "7", here with Enter as the leaving key.
    Grid->OnCellValidate = [](TObject*, int, int, std::string& Value, bool& Valid) {
        Valid = Value.find('a') == std::string::npos;
    };
    Edit(1, 1, "7");
    Type("12a");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "7");
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), "7");
}

TEST_F(GridEditing, EachEditorTypeLetsItsOwnCharactersThrough)
{
    struct TCase {
        TEditorType Type;
        std::string Text;
        bool SelectAll;
        std::string Typed;
        std::string Expected;
        std::size_t Beeps;
    };
    // Beeps counts the sounds made while typing. For etUnsignedInteger, "4a-2" keeps "42" and
    // beeps twice, for 'a' and '-'. A decimal editor drops a letter or a second separator silently
    // ("1" + "a.5." gives "1.5") but beeps at a minus. With the text selected, ',' replaces it.
    const std::vector<TCase> Cases = {
        {etSignedInteger, "1", false, "-", "1", 1},
        {etSignedInteger, "12", false, "x", "12", 1},
        {etSignedInteger, "-5", false, "-", "-5", 1},
        {etUnsignedInteger, "", false, "4a-2", "42", 2},
        {etDecimal, "1.5", false, ",", "1.5", 0},
        {etDecimal, "1.5", true, ",", ",", 0},
        {etDecimal, "1", false, "a.5.", "1.5", 0},
        {etDecimal, "1", false, "-", "1", 1},
        {etUpperTyped, "", false, "ab", "AB", 0},
        {etUpperCase, "", false, "xY", "XY", 0},
        {etLowerCase, "", false, "AbC", "abc", 0},
        {etWordCaps, "", false, "john smith", "John Smith", 0},
        {etNormal, "", false, "a-1", "a-1", 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Type) + " " + Case.Text + " + " + Case.Typed);
        // Captures Case by reference and is reassigned each pass, so the editor opened next asks
        // for the current case's type.
        Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& Type) { Type = Case.Type; };
        TAdvInplaceEdit* E = Edit(2, 2, Case.Text);
        ASSERT_NE(E, nullptr);
        if (Case.SelectAll)
            E->SelectAll();
        // Created after the editor opens, so only sounds made while typing are counted.
        TSoundRecorder Sounds;
        Type(Case.Typed);
        EXPECT_EQ(E->Text(), Case.Expected);
        EXPECT_EQ(Sounds.Entries().size(), Case.Beeps);
        Press(VK_ESCAPE);
    }
}

TEST_F(GridEditing, AMinusGoesInFrontOfANumberAtTheStartOnly)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& Type) { Type = etSignedInteger; };
    TAdvInplaceEdit* E = Edit(1, 1, "12");
    // Caret at the start with no selection; a minus there is taken, while the first table case
    // shows a minus after a digit beeps.
    E->SetSelStart(0);
    E->SetSelLength(0);
    Type("-");
    EXPECT_EQ(E->Text(), "-12");
}

TEST_F(GridEditing, TheKeypadDecimalKeyTypesTheLocaleSeparator)
{
    const char Saved = FormatSettings.DecimalSeparator;
    // With a comma as the locale separator and Excel-style separators on, the keypad decimal key
    // types ',' while the main period key still types '.', giving "1,.".
    FormatSettings.DecimalSeparator = ',';
    Grid->SetExcelStyleDecimalSeparator(true);
    TAdvInplaceEdit* E = Edit(1, 1, "1");
    InjectKeyPress(VK_DECIMAL, ".");
    InjectKeyPress(VK_OEM_PERIOD, ".");
    Pump();
    // Restored straight after the keys, so later tests see the original separator.
    FormatSettings.DecimalSeparator = Saved;
    EXPECT_EQ(E->Text(), "1,.");
}

TEST_F(GridEditing, AFullEditorTakesOnlyBackspaceAndEnterWhenEnterMovesOn)
{
    Grid->SetMaxEditLength(3);
    TAdvInplaceEdit* E = Edit(1, 1, "abc");
    // The grid's maximum edit length is handed to the editor when it opens.
    EXPECT_EQ(E->LengthLimit(), 3);
    Type("d");
    EXPECT_EQ(E->Text(), "abc");
    Press(VK_RETURN);
    EXPECT_TRUE(EditorShown()) << "Enter is dropped while it does not move on";
    Press(VK_BACK);
    EXPECT_EQ(E->Text(), "ab");
    Type("c");
    // Once Enter moves on, the full editor takes it: "abc" is committed and the current column
    // goes from 1 to 2.
    Grid->Navigation()->AdvanceOnEnter = true;
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), "abc");
    // A new limit reaches the editor that already exists.
    Grid->SetMaxEditLength(5);
    EXPECT_EQ(E->LengthLimit(), 5);
}

TEST_F(GridEditing, PastingKeepsToTheCellsKindOfText)
{
    struct TCase {
        TEditorType Type;
        std::string Pasted;
        std::string Expected;
    };
    // Each paste goes into a cell holding "5" with the caret after it. A clipboard text with any
    // character the type refuses is dropped whole ("12a" leaves "5"). An allowed one is appended
    // after the case rules: "ab" gives "5AB", " mary ann" gives "5 Mary Ann".
    const std::vector<TCase> Cases = {
        {etUnsignedInteger, "12a", "5"}, {etUnsignedInteger, "12", "512"},
        {etDecimal, ".25", "5.25"},      {etSignedInteger, "x", "5"},
        {etUpperCase, "ab", "5AB"},      {etWordCaps, " mary ann", "5 Mary Ann"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Pasted);
        Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& Type) { Type = Case.Type; };
        TAdvInplaceEdit* E = Edit(1, 1, "5");
        // Set before the key, so the paste takes this text.
        Clipboard()->SetAsText(Case.Pasted);
        InjectKeyPress('V', "\x16");
        Pump();
        EXPECT_EQ(E->Text(), Case.Expected);
        Press(VK_ESCAPE);
    }
}

TEST_F(GridEditing, TheClipboardEventsMayForbidPasteAndCopy)
{
    TObject* Sender = nullptr;
    // Records the sender to show that the paste event comes from the in-place editor, not the
    // grid, then refuses the paste.
    Grid->OnClipboardPaste = [&](TObject* S, bool& Allow) {
        Sender = S;
        Allow = false;
    };
    Grid->OnClipboardCopy = [](TObject*, bool& Allow) { Allow = false; };
    TAdvInplaceEdit* E = Edit(1, 1, "keep");
    Clipboard()->SetAsText("other");
    // Sends the paste message straight to the editor, so the check covers the message handling
    // itself.
    E->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(E->Text(), "keep");
    EXPECT_EQ(Sender, E);
    E->SelectAll();
    E->Perform(WM_COPY, 0, 0);
    EXPECT_EQ(Clipboard()->AsText(), "other");
}

TEST_F(GridEditing, AdvanceCellMovesToTheNextEditableCell)
{
    // From the last cell (3,4) with AdvanceInsert on and OnCanAddRow agreeing, advancing adds a
    // row. RowCount becomes 6, the move wraps to column 1 of the new row 5, and OnAutoAddRow gets
    // 5.
    Grid->Navigation()->AdvanceInsert = true;
    int AddedAt = -1;
    Grid->OnCanAddRow = [](TObject*, bool& CanAdd) { CanAdd = true; };
    Grid->OnAutoAddRow = [&](TObject*, int ARow) { AddedAt = ARow; };
    Grid->SetCol(3);
    Grid->SetRow(4);
    // The third argument true moves forward; the later call with false moves back.
    Grid->AdvanceCell(3, 4, true, false, true);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Grid->Row(), 5);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(AddedAt, 5);

    // Top to bottom and backwards, the move from (2,3) stays in column 2 and goes up to row 2.
    Grid->Navigation()->AdvanceDirection = adTopBottom;
    Grid->SetCol(2);
    Grid->SetRow(3);
    Grid->AdvanceCell(2, 3, false, false, true);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Col(), 2);

    // Cells that may not be edited are passed over.
    Grid->Navigation()->AdvanceDirection = adLeftRight;
    // Column 2 may not be edited, so advancing forward from (1,1) passes it and stops at column 3.
    Grid->OnCanEditCell = [](TObject*, int, int ACol, bool& CanEdit) { CanEdit = ACol != 2; };
    Grid->SetCol(1);
    Grid->SetRow(1);
    Grid->AdvanceCell(1, 1, true, false, true);
    EXPECT_EQ(Grid->Col(), 3);
}

TEST_F(GridEditing, AdvanceCellOverAGridWithNothingEditableEndsAndAddsOneRowAtMost)
{
    Grid->Navigation()->AdvanceInsert = true;
    int Asked = 0;
    // Counts calls and leaves CanAdd as it is; the row is still added, and only one call is made
    // however far the search runs.
    Grid->OnCanAddRow = [&](TObject*, bool&) { ++Asked; };
    Grid->OnCanEditCell = [](TObject*, int, int, bool& CanEdit) { CanEdit = false; };
    // No cell can be edited, so the search goes round the grid. With AdvanceInsert it grows the
    // grid by one row (5 to 6) and ends back on row 1.
    Grid->AdvanceCell(1, 1, true, false, true);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Grid->Row(), 1);

    Grid->Navigation()->AdvanceDirection = adTopBottom;
    // In top-to-bottom order the same search grows the grid by one column instead, 4 to 5.
    Grid->AdvanceCell(1, 1, true, false, true);
    EXPECT_EQ(Grid->ColCount(), 5);
    // Without AdvanceInsert the search goes round once and ends.
    Grid->Navigation()->AdvanceInsert = false;
    Grid->AdvanceCell(1, 1, false, false, true);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->RowCount(), 6);
}

TEST_F(GridEditing, EditingComesBackAfterSeveralCellsThatMayNotBeEdited)
{
    // Rows below 3 may not be edited. Moving onto row 2 takes goEditing out of the options and
    // moving onto row 3 puts it back, so the flag follows the current cell.
    Grid->OnCanEditCell = [](TObject*, int ARow, int, bool& CanEdit) { CanEdit = ARow >= 3; };
    Grid->SetRow(1);
    Grid->SetRow(2);
    EXPECT_FALSE(Grid->Options().Contains(goEditing));
    Grid->SetRow(3);
    EXPECT_TRUE(Grid->Options().Contains(goEditing));
}

TEST_F(GridEditing, LookupCompletesFromTheFirstItemThatStartsWithTheTypedText)
{
    // Items match regardless of case and the typed case is kept. "ap" completes to "apple" with
    // the tail "ple" selected from position 2, so the next character replaces it; "r" then gives
    // "apr", completing to "apricot".
    Grid->SetLookup(true);
    Grid->LookupItems()->Add("Apple");
    Grid->LookupItems()->Add("Apricot");
    TAdvInplaceEdit* E = Edit(1, 1, "");
    Type("ap");
    EXPECT_EQ(E->Text(), "apple");
    EXPECT_EQ(E->SelStart(), 2);
    EXPECT_EQ(E->SelText(), "ple");
    Type("r");
    EXPECT_EQ(E->Text(), "apricot");
    EXPECT_EQ(E->SelText(), "icot");
}

TEST_F(GridEditing, EscapeBringsTheCellTextBack)
{
    Edit(1, 1, "old");
    Type("new");
    // The editor writes its text to the cell as it changes, so the cell already shows "oldnew"
    // before leaving.
    EXPECT_EQ(Grid->Cells(1, 1), "oldnew");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 1), "old");
}

TEST_F(GridEditing, TypingOnAGridThatDoesNotEditFindsTheRow)
{
    // With editing off and both AutoGoto flags set, typed characters search column 1 instead of
    // editing.
    TGridOptions Options = Grid->Options();
    Options.Exclude(goEditing);
    Grid->SetOptions(Options);
    Grid->Navigation()->AutoGotoWhenSorted = true;
    Grid->Navigation()->AutoGotoIncremental = true;
    const std::vector<std::string> Names = {"", "apple", "banana", "blueberry", "cherry"};
    for (int R = 1; R < 5; ++R)
        Grid->SetCells(1, R, Names[R]);
    Grid->SetFocus();
    Pump();
    // The search uses all the text typed so far: "bl" lands on blueberry in row 3, not banana,
    // which also starts with "b".
    Type("bl");
    EXPECT_EQ(Grid->Row(), 3);
    // The prefix search ignores case ("CH" finds cherry on row 4) and gives -1 when no row
    // matches.
    EXPECT_EQ(Grid->FindRowByPrefix("CH"), 4);
    EXPECT_EQ(Grid->FindRowByPrefix("X"), -1);
}

} // namespace
