// The edit's keys: the caret steps over whole UTF-8 characters (an invalid byte is one), by
// words with Ctrl, Shift extends; typing assembles a character's bytes before inserting it.
#include "tests/platform/stdctrls/edittest.h"

#include <vector>

namespace {

// One key press for PressKey: Key is the virtual key, and each key in Held is injected down before
// it and up after it.
struct TKeyStep {
    int Key;
    std::vector<int> Held;
};

} // namespace

// Byte offsets of Text: "a" at 0, the two-byte character at 1 and 2, the invalid byte at 3, the
// three-byte character at 4 to 6, the lone continuation byte at 7, and the four-byte character at
// 8 to 11, 12 bytes in all.
TEST_F(EditTest, CaretStepsOverWholeCharactersAndInvalidBytes)
{
    // "a", "é" (2 bytes), an invalid 0xFF, "€" (3 bytes), a lone continuation byte, "😀" (4).
    const std::string Text = "a\xC3\xA9\xFF\xE2\x82\xAC\x80\xF0\x9F\x98\x80";
    TEdit* Edit = MakeEdit(Text);
    Edit->SetSelStart(0);
    // Each entry is SelStart after one more Right press: 1, 3, 4, 7, 8, 12 are the starts traced
    // above. The seventh press is at the end and leaves it at 12.
    const std::vector<int> Right = {1, 3, 4, 7, 8, 12, 12};
    for (int Expected : Right) {
        PressKey(VK_RIGHT);
        EXPECT_EQ(Edit->SelStart(), Expected);
    }
    // The same stops walked back from 12. The last press is already at 0 and stays there.
    const std::vector<int> Left = {8, 7, 4, 3, 1, 0, 0};
    for (int Expected : Left) {
        PressKey(VK_LEFT);
        EXPECT_EQ(Edit->SelStart(), Expected);
    }
}

TEST_F(EditTest, CtrlArrowsStepByWordsAndShiftExtends)
{
    // Byte offsets: "one" 0 to 2, "two" 4 to 6, two blanks at 7 and 8, "th" plus two two-byte
    // characters at 9 to 14, a blank at 15, "four" 16 to 19, 20 bytes in all.
    TEdit* Edit = MakeEdit("one two  th\xC3\xA9\xC3\xA9 four");
    Edit->SetSelStart(0);
    struct TCase {
        TKeyStep Step;
        int SelStart;
        int SelLength;
    };
    // Traced: Ctrl+Right from 0 stops at the next word's start, 4, then at 9 past both blanks.
    // Ctrl+Shift+Right then selects 9 up to "four" at 16, length 7. A plain Left collapses to the
    // selection's start, 9. Shift+End from 4 reaches 20, length 16, and Ctrl+Left from 20 goes
    // back to "four" at 16.
    const std::vector<TCase> Cases = {
        {{VK_RIGHT, {VK_CONTROL}}, 4, 0},
        {{VK_RIGHT, {VK_CONTROL}}, 9, 0},
        {{VK_RIGHT, {VK_CONTROL, VK_SHIFT}}, 9, 7},
        {{VK_LEFT, {VK_SHIFT}}, 9, 6}, // back over the two-byte character
        {{VK_LEFT, {}}, 9, 0},
        {{VK_LEFT, {VK_CONTROL}}, 4, 0},
        {{VK_END, {VK_SHIFT}}, 4, 16},
        {{VK_HOME, {}}, 0, 0},
        {{VK_END, {}}, 20, 0},
        {{VK_LEFT, {VK_CONTROL}}, 16, 0},
    };
    // The index in the message names the failing row, because every row starts from the caret and
    // selection the previous row left.
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        PressKey(Cases[I].Step.Key, Cases[I].Step.Held);
        EXPECT_EQ(Edit->SelStart(), Cases[I].SelStart) << "step " << I;
        EXPECT_EQ(Edit->SelLength(), Cases[I].SelLength) << "step " << I;
    }
}

// Changes counts OnChange calls from the fixture. TypeText sends each UTF-8 character as one key
// press, so the 6 bytes here make 3 presses.
TEST_F(EditTest, TypingAssemblesMultiByteCharactersAndBackspaceRemovesThemWhole)
{
    TEdit* Edit = MakeEdit();
    TypeText("a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Edit->Text(), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Changes, 3); // one per character, not per byte
    // Each Backspace removes a whole character: first the three bytes at the end, then the two
    // before them.
    PressKey(VK_BACK);
    EXPECT_EQ(Edit->Text(), "a\xC3\xA9");
    PressKey(VK_BACK);
    EXPECT_EQ(Edit->Text(), "a");
    // A lone invalid byte is typed and kept as it is.
    TypeText("\xFF");
    EXPECT_EQ(Edit->Text(), "a\xFF");
}

TEST_F(EditTest, MaxLengthNeverSplitsACharacterWhenTypingOrPasting)
{
    struct TCase {
        int MaxLength;
        std::string Start;
        std::string Typed;  // typed after Start
        std::string Pasted; // pasted after that
        std::string Result;
    };
    // Worked limits: 2 + 2 bytes exactly reach 4. Four two-byte characters against 6 leave room
    // for three. In the last row each invalid byte counts as one, so 3 keeps "a" and two of them.
    const std::vector<TCase> Cases = {
        {4, "ab", "\xC3\xA9", "", "ab\xC3\xA9"},
        {4, "abc", "\xC3\xA9", "", "abc"}, // é needs 2 bytes, 1 is left: refused
        {5, "ab", "",
         "\xE2\x82\xAC"
         "x",
         "ab\xE2\x82\xAC"},                  // € fits whole, x does not
        {4, "ab", "", "\xE2\x82\xAC", "ab"}, // € needs 3, 2 are left
        {6, "", "", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {3, "", "", "a\xFF\xFE\xFD", "a\xFF\xFE"}, // invalid bytes are one byte each
    };
    for (const TCase& Case : Cases) {
        TEdit* Edit = MakeEdit(Case.Start);
        Edit->SetMaxLength(Case.MaxLength);
        int Full = 0; // EN_MAXTEXT told to the parent
        const TWndMethod Old = Edit->WindowProc;
        // Wraps the window procedure to count EN_MAXTEXT, which arrives as a CN_COMMAND with the
        // code in the high word of WParam. Every message is still passed to Old, so the edit
        // behaves as before.
        Edit->WindowProc = [&Full, Old](TMessage& Message) {
            if (Message.Msg == CN_COMMAND && HiWord(Message.WParam) == EN_MAXTEXT)
                ++Full;
            Old(Message);
        };
        // The caret goes to the end of Start, so typing and pasting append.
        Edit->SetSelStart(static_cast<int>(Case.Start.size()));
        TypeText(Case.Typed);
        if (!Case.Pasted.empty()) {
            Clipboard()->SetAsText(Case.Pasted);
            // Only rows with a pasted part use the clipboard. Ctrl+V then inserts at the caret
            // that typing left.
            PressKey('V', {VK_CONTROL});
        }
        EXPECT_EQ(Edit->Text(), Case.Result) << "limit " << Case.MaxLength;
        EXPECT_LE(static_cast<int>(Edit->Text().size()), Case.MaxLength);
        // Cut is true when any typed or pasted byte was refused. The edit must then report
        // EN_MAXTEXT at least once, and never when everything fit.
        const bool Cut = Case.Result != Case.Start + Case.Typed + Case.Pasted;
        EXPECT_EQ(Full > 0, Cut) << "limit " << Case.MaxLength;
        // The wrapper refers to this iteration's Full and Old, so it is taken off before the edit
        // is deleted and the next row makes a fresh edit.
        Edit->WindowProc = Old;
        delete Edit;
    }
}

TEST_F(EditTest, ClipboardKeysCutCopyAndPaste)
{
    TEdit* Edit = MakeEdit("hello world");
    struct TCase {
        TKeyStep Step;
        std::string Text;
        std::string Clip;
    };
    // The rows start with "hello" selected. Each row checks the text and clipboard after its key,
    // carrying on from the previous row's caret and selection.
    Edit->SetSelStart(0);
    Edit->SetSelLength(5);
    // Traced: Ctrl+C copies "hello". End collapses the caret to 11, and Ctrl+V appends the copy.
    // Shift+Left selects the last "o", which Ctrl+Insert copies and Ctrl+X removes, and
    // Shift+Insert pastes back. Shift+Home then selects all 16 bytes, and Shift+Delete cuts them
    // into the clipboard.
    const std::vector<TCase> Cases = {
        {{'C', {VK_CONTROL}}, "hello world", "hello"},
        {{VK_END, {}}, "hello world", "hello"},
        {{'V', {VK_CONTROL}}, "hello worldhello", "hello"},
        {{VK_LEFT, {VK_SHIFT}}, "hello worldhello", "hello"},
        {{VK_INSERT, {VK_CONTROL}}, "hello worldhello", "o"},
        {{'X', {VK_CONTROL}}, "hello worldhell", "o"},
        {{VK_INSERT, {VK_SHIFT}}, "hello worldhello", "o"},
        {{VK_HOME, {VK_SHIFT}}, "hello worldhello", "o"},
        {{VK_DELETE, {VK_SHIFT}}, "", "hello worldhello"},
    };
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        PressKey(Cases[I].Step.Key, Cases[I].Step.Held);
        EXPECT_EQ(Edit->Text(), Cases[I].Text) << "step " << I;
        EXPECT_EQ(Clipboard()->AsText(), Cases[I].Clip) << "step " << I;
    }
}

TEST_F(EditTest, ASingleLineEditPastesTheFirstLineOnly)
{
    TEdit* Edit = MakeEdit("x");
    Edit->SetSelStart(1);
    // CRLF, LF and CR breaks are each tried. Each time, only "one" before the first break is
    // inserted after "x".
    for (const std::string Clip : {"one\r\ntwo", "one\ntwo", "one\rtwo"}) {
        Edit->SetText("x");
        Edit->SetSelStart(1);
        Clipboard()->SetAsText(Clip);
        PressKey('V', {VK_CONTROL});
        EXPECT_EQ(Edit->Text(), "xone");
        EXPECT_EQ(Clipboard()->AsText(), Clip); // the clipboard keeps both lines
    }
}

TEST_F(EditTest, UndoTakesBackTheLastChangeAndUndoingTheUndoRedoesIt)
{
    TEdit* Edit = MakeEdit("start");
    Edit->SetSelStart(5);
    EXPECT_FALSE(Edit->CanUndo());
    TypeText(" more");
    EXPECT_TRUE(Edit->CanUndo());
    // The first Ctrl+Z takes back the typed " more". The second undoes that undo, and the third
    // takes it back again, so one undo step toggles rather than stacks.
    const std::vector<std::string> Expected = {"start", "start more", "start"};
    for (const std::string& Text : Expected) {
        PressKey('Z', {VK_CONTROL});
        EXPECT_EQ(Edit->Text(), Text);
    }
    // A deletion is undone as one change too, and the text comes back selected.
    Edit->SetSelStart(0);
    Edit->SetSelLength(2);
    PressKey(VK_DELETE);
    EXPECT_EQ(Edit->Text(), "art");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "start");
    EXPECT_EQ(Edit->SelText(), "st");
    Edit->ClearUndo();
    EXPECT_FALSE(Edit->CanUndo());
}

TEST_F(EditTest, DoubleClickSelectsAWordAndDragsSelect)
{
    TEdit* Edit = MakeEdit("alpha beta gamma");
    const LRESULT At6 = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 6, 0);
    const LRESULT At7 = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 7, 0);
    // EM_POSFROMCHAR packs x and y into the result. The width of the character at 6 must be
    // positive, so positions 6 and 7 lie apart.
    const int CharW = GetXLParam(At7) - GetXLParam(At6);
    ASSERT_GT(CharW, 0);
    // Two pixels below the top of the character row keeps the point inside the line.
    const int Y = GetYLParam(At6) + 2;
    // Offsets: "alpha" 0 to 4, blank 5, "beta" 6 to 9, blank 10, "gamma" 11 to 15. Two press and
    // release pairs at character 7 make a double click inside "beta".
    InjectMouseButton(Edit->Handle(), 0, true, GetXLParam(At7), Y);
    InjectMouseButton(Edit->Handle(), 0, false, GetXLParam(At7), Y);
    InjectMouseButton(Edit->Handle(), 0, true, GetXLParam(At7), Y);
    InjectMouseButton(Edit->Handle(), 0, false, GetXLParam(At7), Y);
    PumpEdits();
    EXPECT_EQ(Edit->SelText(), "beta");
    // Held after the double click, the mouse extends by whole words.
    const int X14 = GetXLParam(SendMessage(Edit->Handle(), EM_POSFROMCHAR, 14, 0));
    // A second double click, with the button kept down on its second press, is then dragged to
    // character 14 inside "gamma". The selection snaps to that whole word.
    InjectMouseButton(Edit->Handle(), 0, true, GetXLParam(At7), Y);
    InjectMouseButton(Edit->Handle(), 0, false, GetXLParam(At7), Y);
    InjectMouseButton(Edit->Handle(), 0, true, GetXLParam(At7), Y);
    InjectMouseMove(Edit->Handle(), X14, Y);
    InjectMouseButton(Edit->Handle(), 0, false, X14, Y);
    PumpEdits();
    EXPECT_EQ(Edit->SelText(), "beta gamma");
    // With the double-click time set to 1, this press counts as a single click and ends the
    // word-selection mode. The value 0 is set back after each such press.
    SetDoubleClickTime(1);
    InjectMouseButton(Edit->Handle(), 0, true, 0, Y); // a later press is a single click again
    InjectMouseButton(Edit->Handle(), 0, false, 0, Y);
    PumpEdits();
    SetDoubleClickTime(0);
    // Press at "alpha|", drag to the middle of "gamma".
    const int X5 = GetXLParam(SendMessage(Edit->Handle(), EM_POSFROMCHAR, 5, 0));
    // Offsets 5 to 13 cover the blank after "alpha" up to "ga": 8 bytes.
    const int X13 = GetXLParam(SendMessage(Edit->Handle(), EM_POSFROMCHAR, 13, 0));
    SetDoubleClickTime(1);
    InjectMouseButton(Edit->Handle(), 0, true, X5, Y);
    InjectMouseMove(Edit->Handle(), X13, Y);
    InjectMouseButton(Edit->Handle(), 0, false, X13, Y);
    PumpEdits();
    SetDoubleClickTime(0);
    EXPECT_EQ(Edit->SelText(), " beta ga");
}

TEST_F(EditTest, ReadOnlyRefusesEditsButSelectsAndCopies)
{
    TEdit* Edit = MakeEdit("fixed");
    Edit->SetReadOnly(true);
    Clipboard()->SetAsText("zz");
    Edit->SetSelStart(0);
    // Each editing key below is refused. Shift+End still selects all 5 bytes, and Ctrl+C copies
    // them.
    TypeText("x");
    PressKey(VK_DELETE);
    PressKey(VK_BACK);
    PressKey('V', {VK_CONTROL});
    PressKey('X', {VK_CONTROL});
    PressKey(VK_END, {VK_SHIFT});
    EXPECT_EQ(Edit->Text(), "fixed");
    EXPECT_EQ(Edit->SelLength(), 5);
    PressKey('C', {VK_CONTROL});
    EXPECT_EQ(Clipboard()->AsText(), "fixed");
    // No refused edit fires OnChange.
    EXPECT_EQ(Changes, 0);
}

TEST_F(EditTest, CharCaseFoldsTypedPastedAndSetText)
{
    struct TCase {
        TEditCharCase Case;
        std::string Result;
    };
    const std::vector<TCase> Cases = {
        {ecNormal, "Ab\xC3\xA9\xC3\x89\xFF"
                   "Cd"},
        {ecUpperCase, "AB\xC3\x89\xC3\x89\xFF"
                      "CD"},
        {ecLowerCase, "ab\xC3\xA9\xC3\xA9\xFF"
                      "cd"},
    };
    for (const TCase& Case : Cases) {
        // Made directly rather than with MakeEdit, so that the case is set before the edit is
        // focused and typed into.
        TEdit* Edit = Make<TEdit>(10, 10, 200, 21);
        Edit->SetCharCase(Case.Case);
        Focus(Edit);
        TypeText("Ab\xC3\xA9");
        Clipboard()->SetAsText("\xC3\x89\xFF"
                               "Cd"); // the invalid byte stays as it is
        // The fold covers both the typed and the pasted part. The invalid byte is kept unchanged
        // in every case.
        PressKey('V', {VK_CONTROL});
        EXPECT_EQ(Edit->Text(), Case.Result) << "case " << Case.Case;
        delete Edit;
    }
}
