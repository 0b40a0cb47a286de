// The memo: Lines read and written through the window, word wrap at blanks, Up and Down keeping
// their column, and the keys a memo wants from the dialog (WantReturns, WantTabs).
#include "tests/platform/stdctrls/edittest.h"

#include "platform/rtl/stringlist.h"
#include "tests/support/growth.h"

#include <functional>
#include <string>
#include <vector>

TEST_F(EditTest, MemoLinesAddInsertDeleteAndPutRoundTripThroughTheText)
{
    // Each case acts on what the cases before it left, so the order of the list is part of the
    // test.
    TMemo* Memo = MakeMemo();
    TStrings* Lines = Memo->Lines();
    // One step: the change to make, the whole text it must leave, and the number of lines the memo
    // must then report.
    struct TCase {
        const char* What;
        std::function<void()> Act;
        std::string Text;
        int Count;
    };
    const std::vector<TCase> Cases = {
        {"add to an empty memo", [&] { Lines->Add("one"); }, "one\r\n", 1},
        {"add", [&] { Lines->Add("thr\xC3\xA9\xFF"); }, "one\r\nthr\xC3\xA9\xFF\r\n", 2},
        {"insert between", [&] { Lines->Insert(1, "two"); }, "one\r\ntwo\r\nthr\xC3\xA9\xFF\r\n",
         3},
        {"insert first", [&] { Lines->Insert(0, "zero"); },
         "zero\r\none\r\ntwo\r\nthr\xC3\xA9\xFF\r\n", 4},
        {"put", [&] { Lines->SetStrings(1, "ONE"); }, "zero\r\nONE\r\ntwo\r\nthr\xC3\xA9\xFF\r\n",
         4},
        {"delete the last", [&] { Lines->Delete(3); }, "zero\r\nONE\r\ntwo\r\n", 3},
        {"delete the first", [&] { Lines->Delete(0); }, "ONE\r\ntwo\r\n", 2},
        {"a text without a last break", [&] { Memo->SetText("a\r\nb"); }, "a\r\nb", 2},
        {"add after it", [&] { Lines->Add("c"); }, "a\r\nb\r\nc", 3},
        {"clear", [&] { Lines->Clear(); }, "", 0},
    };
    // Each line Add or Insert puts in ends with "\r\n", but a text set without a last break keeps
    // that form: after "a\r\nb", Add gives "a\r\nb\r\nc" and not "a\r\nb\r\nc\r\n".
    for (const TCase& Case : Cases) {
        // Messages name the case by its What, so a failing step can be told apart from the others.
        Case.Act();
        EXPECT_EQ(Memo->Text(), Case.Text) << Case.What;
        EXPECT_EQ(Lines->Count(), Case.Count) << Case.What;
    }
    // The text has an empty third line and no final break, so four lines must come back, "" and
    // "last" among them.
    Memo->SetText("x\r\n\xC3\xA9\xC3\xA9\r\n\r\nlast");
    const std::vector<std::string> Expected = {"x", "\xC3\xA9\xC3\xA9", "", "last"};
    ASSERT_EQ(Lines->Count(), 4);
    // Strings reads each line back without its break.
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(Lines->Strings(I), Expected[static_cast<std::size_t>(I)]);
}

TEST_F(EditTest, MemoWrapsAtBlanksAndNotWithoutWordWrap)
{
    // Word wrap is on in a new memo here, since the text must break into more than one line
    // without any call to switch it on.
    TMemo* Memo = MakeMemo();
    const std::string Words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    Memo->SetText(Words);
    // The line count is what the window shows, so it depends on the memo's width and font, and the
    // test only asks for more than one line.
    const auto Count = static_cast<int>(Send(Memo, EM_GETLINECOUNT));
    ASSERT_GT(Count, 1);
    // R is the formatting rectangle; a character's x from EM_POSFROMCHAR is compared with its
    // right edge.
    TRect R;
    Send(Memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    for (int Line = 1; Line < Count; ++Line) {
        const auto Start =
            static_cast<std::size_t>(Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Line)));
        // Start is at least 1 for any line after the first, so Start - 1 is the character just
        // before the line, and it must be a blank.
        EXPECT_EQ(Words[Start - 1], ' ') << "line " << Line << " starts inside a word";
        // No line runs past the right edge (its last character ends inside).
        const auto Prev =
            static_cast<std::size_t>(Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Line - 1)));
        // Start - 2 is the last character of the line before, the one just before the blank where
        // it broke.
        const LRESULT LastChar = Send(Memo, EM_POSFROMCHAR, Start - 2);
        EXPECT_LT(GetXLParam(LastChar), R.Right) << "line " << Line - 1 << " from " << Prev;
    }
    // Lines are the shown lines; the text keeps no break of its own.
    EXPECT_EQ(Memo->Text(), Words);
    // Lines counts the wrapped lines the window shows, not the "\r\n" breaks, of which this text
    // has none.
    EXPECT_EQ(Memo->Lines()->Count(), Count);
    // With wrapping off the same text is one line again, and Text is unchanged, so no break was
    // ever added to it.
    Memo->SetWordWrap(false);
    EXPECT_EQ(Send(Memo, EM_GETLINECOUNT), 1);
    EXPECT_EQ(Memo->Text(), Words);
}

TEST_F(EditTest, MemoUpAndDownKeepTheColumn)
{
    // Line lengths are 6, 2 and 8, followed by a line of four characters that take two bytes each.
    TMemo* Memo = MakeMemo("abcdef\r\nab\r\nabcdefgh\r\n\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    // TPoint here is {column, line}, and the cases that follow read their end columns in bytes.
    Memo->SetCaretPos(TPoint{5, 0});
    struct TCase {
        int Key;
        TPoint Caret;
    };
    const std::vector<TCase> Cases = {
        {VK_DOWN, {2, 1}}, // a short line: its end
        {VK_DOWN, {5, 2}}, // the column comes back
        {VK_DOWN, {8, 3}}, // four two-byte characters: the fifth position is the end
        {VK_UP, {5, 2}},    {VK_HOME, {0, 2}}, {VK_END, {8, 2}},
        {VK_PRIOR, {6, 0}}, // a page up from the end of line 2: the first line, its end
    };
    // The step index in each message points to the key that went wrong.
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        PressKey(Cases[I].Key);
        EXPECT_EQ(Memo->CaretPos(), Cases[I].Caret) << "step " << I;
    }
}

TEST_F(EditTest, MemoReturnsAndTabsAsWantReturnsAndWantTabsSay)
{
    // Each case gives both properties, the dialog code the memo must return, the text after Enter
    // and then after Tab, and whether focus stays in the memo after Tab.
    struct TCase {
        bool WantReturns;
        bool WantTabs;
        UINT DlgCode; // what the memo asks of the dialog
        std::string AfterEnter;
        std::string AfterTab;
        bool KeepsFocusOnTab;
    };
    // WantReturns adds DLGC_WANTALLKEYS, and WantTabs adds DLGC_WANTTAB on top of it. A memo
    // wanting neither asks only for characters, arrows and selection.
    const std::vector<TCase> Cases = {
        {true, false, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS, "a\r\n",
         "a\r\n", false},
        {false, false, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS, "a", "a", false},
        {true, true,
         DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTTAB,
         "a\r\n", "a\r\n\t", true},
    };
    for (const TCase& Case : Cases) {
        // Each case builds fresh controls. Other is the control Tab can move focus to when the
        // memo does not want tabs.
        TMemo* Memo = Make<TMemo>(10, 40, 200, 120);
        TEdit* Other = Make<TEdit>(10, 200, 100, 21);
        Memo->SetWantReturns(Case.WantReturns);
        Memo->SetWantTabs(Case.WantTabs);
        Memo->SetText("a");
        Focus(Memo);
        // The caret goes after "a", so a break or tab is added at the end of the text.
        Memo->SetSelStart(1);
        EXPECT_EQ(static_cast<UINT>(Send(Memo, WM_GETDLGCODE)), Case.DlgCode);
        PressKey(VK_RETURN);
        EXPECT_EQ(Memo->Text(), Case.AfterEnter) << Case.WantReturns;
        // Tab comes after Enter, so AfterTab includes the result of Enter as well.
        PressKey(VK_TAB);
        EXPECT_EQ(Memo->Text(), Case.AfterTab) << Case.WantTabs;
        EXPECT_EQ(Memo->Focused(), Case.KeepsFocusOnTab);
        // Ctrl+Enter breaks the line whatever WantReturns says.
        Focus(Memo);
        Memo->SetText("b");
        Memo->SetSelStart(1);
        PressKey(VK_RETURN, {VK_CONTROL});
        EXPECT_EQ(Memo->Text(), "b\r\n");
        // Both controls are deleted so the next case starts with no leftover windows.
        delete Memo;
        delete Other;
    }
}

TEST_F(EditTest, SingleLineEditIgnoresReturnAndTab)
{
    // A single-line edit that does not want Return leaves its text as it is.
    TEdit* Edit = MakeEdit("x");
    Edit->SetSelStart(1);
    PressKey(VK_RETURN);
    EXPECT_EQ(Edit->Text(), "x");
    // The code has neither DLGC_WANTALLKEYS nor DLGC_WANTTAB, so the dialog keeps Return and Tab
    // for itself.
    EXPECT_EQ(Send(Edit, WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, TheCaretStaysInSightAsItMoves)
{
    TMemo* Memo = MakeMemo();
    std::string Text;
    // Forty lines are more than the memo can show at once, so moving to the end has to scroll it.
    for (int I = 0; I < 40; ++I)
        Text += "line " + std::to_string(I) + "\r\n";
    Memo->SetText(Text);
    TRect R;
    Send(Memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    // Checks that the caret's character has a y inside [R.Top, R.Bottom - 1], meaning the line is
    // on screen.
    const auto CaretInSight = [&](const char* When) {
        DWORD Caret = 0;
        // EM_GETSEL fills its lParam with the end of the selection, which is where the caret is
        // here.
        Send(Memo, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&Caret));
        const LRESULT At = Send(Memo, EM_POSFROMCHAR, Caret);
        if (At == -1)
            return; // the end of the text has no character to place
        EXPECT_GE(GetYLParam(At), R.Top) << When;
        EXPECT_LE(GetYLParam(At), R.Bottom - 1) << When;
    };
    struct TCase {
        int Key;
        std::vector<int> Held;
        bool Scrolled; // the top line is no longer the first
    };
    // Ctrl+End scrolls down and Up stays scrolled. Ctrl+Home goes back to the top, PageDown
    // scrolls again, and PageUp returns to the top.
    const std::vector<TCase> Cases = {
        {VK_END, {VK_CONTROL}, true}, {VK_UP, {}, true},     {VK_HOME, {VK_CONTROL}, false},
        {VK_NEXT, {}, true},          {VK_PRIOR, {}, false},
    };
    for (const TCase& Case : Cases) {
        PressKey(Case.Key, Case.Held);
        // EM_GETFIRSTVISIBLELINE above 0 means the view has left the top.
        EXPECT_EQ(Send(Memo, EM_GETFIRSTVISIBLELINE) > 0, Case.Scrolled) << "key " << Case.Key;
        CaretInSight("after a key");
    }
    // EM_LINESCROLL moves the view, not the caret.
    Send(Memo, EM_LINESCROLL, 0, 5);
    EXPECT_EQ(Send(Memo, EM_GETFIRSTVISIBLELINE), 5);
    EXPECT_EQ(Memo->CaretPos().Y, 0);
    Send(Memo, EM_SCROLLCARET);
    EXPECT_EQ(Send(Memo, EM_GETFIRSTVISIBLELINE), 0);

    // A single-line edit scrolls sideways as the text grows past its width.
    TEdit* Edit = MakeEdit();
    // Sixty characters are typed into the new edit, more than its width can show at once.
    TypeText(std::string(60, 'w'));
    Send(Edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    // For a single-line edit EM_GETFIRSTVISIBLELINE gives the first visible character, so a value
    // above 0 means it scrolled sideways.
    EXPECT_GT(Send(Edit, EM_GETFIRSTVISIBLELINE), 0);
    // Index 59 is the last character typed, and it must lie between the edit's left and right
    // edges.
    const LRESULT Last = Send(Edit, EM_POSFROMCHAR, 59);
    EXPECT_GE(GetXLParam(Last), R.Left);
    EXPECT_LT(GetXLParam(Last), R.Right);
    PressKey(VK_HOME);
    EXPECT_EQ(Send(Edit, EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(EditTest, PropertiesBecomeWindowStyles)
{
    // StyleOn bits must all be set and StyleOff bits all clear. ExStyleOn bits must all be set,
    // and a mask of 0 asks for none.
    struct TCase {
        const char* What;
        std::function<void(TMemo*)> Set;
        LONG_PTR StyleOn;
        LONG_PTR StyleOff;
        LONG_PTR ExStyleOn;
    };
    // The defaults case sets nothing: it is multiline with ES_WANTRETURN and ES_AUTOVSCROLL, has
    // no ES_AUTOHSCROLL and no bars, and has a client edge.
    const std::vector<TCase> Cases = {
        {"defaults", [](TMemo*) {}, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
         LONG_PTR{ES_AUTOHSCROLL} | WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE},
        {"no border", [](TMemo* M) { M->SetBorderStyle(bsNone); }, ES_MULTILINE, 0, 0},
        {"vertical bar", [](TMemo* M) { M->SetScrollBars(ssVertical); }, WS_VSCROLL, WS_HSCROLL,
         WS_EX_CLIENTEDGE},
        {"both bars, wrapping", [](TMemo* M) { M->SetScrollBars(ssBoth); }, WS_VSCROLL, WS_HSCROLL,
         0},
        {"both bars, no wrap",
         [](TMemo* M) {
             M->SetWordWrap(false);
             M->SetScrollBars(ssBoth);
         },
         LONG_PTR{WS_VSCROLL} | WS_HSCROLL | ES_AUTOHSCROLL, 0, 0},
        {"centred, read-only",
         [](TMemo* M) {
             M->SetAlignment(taCenter);
             M->SetReadOnly(true);
         },
         ES_CENTER | ES_READONLY, ES_RIGHT, 0},
        {"upper case, selection kept",
         [](TMemo* M) {
             M->SetCharCase(ecUpperCase);
             M->SetHideSelection(false);
         },
         ES_UPPERCASE | ES_NOHIDESEL, ES_LOWERCASE, 0},
    };
    for (const TCase& Case : Cases) {
        // Each case starts from a new memo, so the settings of one case never carry into the next.
        TMemo* Memo = Make<TMemo>(10, 40, 200, 120);
        Case.Set(Memo);
        // The style is read from the window itself, so each property has to have reached the
        // window's style bits.
        const LONG_PTR Style = GetWindowLong(Memo->Handle(), GWL_STYLE);
        const LONG_PTR ExStyle = GetWindowLong(Memo->Handle(), GWL_EXSTYLE);
        EXPECT_EQ(Style & Case.StyleOn, Case.StyleOn) << Case.What;
        EXPECT_EQ(Style & Case.StyleOff, 0) << Case.What;
        EXPECT_EQ(ExStyle & Case.ExStyleOn, Case.ExStyleOn) << Case.What;
        delete Memo;
    }
}

TEST_F(EditTest, TheCaretIsTheFocusedEditsAndFollowsTheSelection)
{
    // Selecting at 3 in the focused edit must put the system caret on the edit, at the position of
    // character 3.
    TEdit* Edit = MakeEdit("caret");
    TEdit* Other = Make<TEdit>(10, 100, 100, 21);
    Edit->SetSelStart(3);
    TCaretState Caret = GetCaretState();
    EXPECT_EQ(Caret.Owner, Edit->Handle());
    // The caret position is checked against EM_POSFROMCHAR for index 3, with x and y split out of
    // the packed result.
    const LRESULT At = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 3, 0);
    EXPECT_EQ(Caret.Pos, (TPoint{GetXLParam(At), GetYLParam(At)}));
    EXPECT_GT(Caret.Height, 0);
    // Moving focus hands the caret to the newly focused edit.
    Focus(Other);
    EXPECT_EQ(GetCaretState().Owner, Other->Handle());
}

TEST_F(EditTest, MemoTakesManyLinesAtOnceAsOneChange)
{
    TMemo* Memo = MakeMemo("old");
    // Builds Count lines, each ending in "\r\n".
    const auto LinesOf = [](int Count) {
        std::string Text;
        for (int I = 0; I < Count; ++I)
            Text += "line number " + std::to_string(I) + "\r\n";
        return Text;
    };
    // Sixteen times the lines may take about sixteen times as long, never 256.
    const std::string Small = LinesOf(1250);
    const std::string Text = LinesOf(20000);
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        64.0, [&] { Memo->Lines()->SetText(Small); }, [&] { Memo->Lines()->SetText(Text); }));
    Memo->SetText("old");
    Memo->SetSelStart(3);
    // Changes is reset just before SetText so that only that one call's change notifications are
    // counted.
    Changes = 0;
    Memo->Lines()->SetText(Text);
    EXPECT_EQ(Memo->Text(), Text);
    EXPECT_EQ(Memo->Lines()->Count(), 20000);
    EXPECT_EQ(Memo->Lines()->Strings(12345), "line number 12345");
    EXPECT_EQ(Changes, 2); // cleared, then filled
    // As setting the text does: the caret at the start, the first line in view.
    EXPECT_EQ(Memo->SelStart(), 0);
    EXPECT_EQ(Send(Memo, EM_GETFIRSTVISIBLELINE), 0);

    // Assign copies the lines of another list, and each copied line gets its own "\r\n".
    TStringList Other;
    Other.Add("a");
    Other.Add("b");
    Memo->Lines()->Assign(&Other);
    EXPECT_EQ(Memo->Text(), "a\r\nb\r\n");
    Memo->Lines()->BeginUpdate();
    Memo->Lines()->Add("c");
    // Add during BeginUpdate changes the lines at once; only the notice of the change waits.
    EXPECT_EQ(Memo->Lines()->Strings(2), "c"); // asked during the update: already there
    Memo->Lines()->Add("d");
    Memo->Lines()->EndUpdate();
    EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc\r\nd\r\n");
}

TEST_F(EditTest, TheBlankWhereAMemoLineWrapsTakesNoRoom)
{
    // Right-aligned, the wrapped first line "aaa " ends flush with the right edge.
    TMemo* Memo = MakeMemo();
    // Right alignment puts each line's end against the right edge, which is where the test
    // measures.
    Memo->SetAlignment(taRightJustify);
    Memo->SetText("aaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    PumpEdits();
    TRect R;
    // R is the formatting rectangle, whose Right is the edge the first line must reach.
    Memo->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    ASSERT_GE(Memo->Perform(EM_GETLINECOUNT, 0, 0), 2);
    ASSERT_EQ(Memo->Perform(EM_LINEINDEX, 1, 0), 4);
    // An empty selection at 3 puts the caret between "aaa" and the blank. Its x equals R.Right
    // only if the blank takes no width.
    Memo->Perform(EM_SETSEL, 3, 3);
    EXPECT_EQ(GetCaretState().Pos.X, R.Right);
}
