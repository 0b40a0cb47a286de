// The rich edit bound to a memo of a SQLite table: what it shows, when it loads, how typing puts
// the dataset into edit and writes the rich text back, Return, leaving with a failing update,
// a field name without a source, and protected text giving way to the field's.
#include "platform/rtl/filer.h"
#include "tests/dataaware/base/wwrichbindingtest.h"

#include "dataaware/base/wwrichedhook.h"
#include "dataaware/base/wwrichgridkeys.h"
#include "platform/db/dberrors.h"
#include "platform/db/fieldkinds.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"

#include <vector>

namespace WwRichTest {

// Each of three ways of loading the memo runs on a newly made control with AutoDisplay off, so no
// case inherits a loaded memo from the one before it; SCOPED_TRACE names the case that fails.
TEST_F(RichBindingTest, WithoutAutoDisplayTheLabelShowsUntilReturnADoubleClickOrAutoDisplay)
{
    struct Case {
        const char* Name;
        void (*Load)(TwwDBRichEdit* Rich);
    };
    const Case Cases[] = {
        {"Return",
         [](TwwDBRichEdit* Rich) {
             Rich->SetFocus();
             Press(VK_RETURN);
         }},
        {"double click", [](TwwDBRichEdit* Rich) { Rich->Perform(WM_LBUTTONDBLCLK, 0, 0); }},
        {"AutoDisplay", [](TwwDBRichEdit* Rich) { Rich->SetAutoDisplay(true); }},
    };
    // The display label is set before any control is bound, so every control made in the loop
    // shows it in parentheses as "(Notes)" until its memo is loaded.
    Body()->SetDisplayLabel("Notes");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TwwDBRichEdit* Rich = MakeBound(false);
        EXPECT_EQ(Rich->Text(), "(Notes)");
        EXPECT_FALSE(Rich->IsMemoLoaded());
        // Keys other than Return do nothing to the label.
        Rich->SetFocus();
        // A plain character typed into the unloaded control neither loads the memo nor changes the
        // label.
        Type("x");
        EXPECT_EQ(Rich->Text(), "(Notes)");
        C.Load(Rich);
        EXPECT_TRUE(Rich->IsMemoLoaded());
        // rfind from position 0 tests that the text begins with the record's plain text, "First
        // note", instead of comparing the whole text.
        EXPECT_EQ(Rich->Text().rfind("First note", 0), 0u) << Rich->Text();
        // Loading the memo only reads the field, so the dataset is still in browse after every
        // case.
        EXPECT_EQ(Notes->State(), dsBrowse);
        // Each case frees its control before the next one is made and bound.
        delete Rich;
    }
}

TEST_F(RichBindingTest, TheFirstTypedCharacterEntersEditModeAndStaysThroughToTheField)
{
    TwwDBRichEdit* Rich = MakeBound();
    ASSERT_TRUE(Rich->IsMemoLoaded());
    Rich->SetFocus();
    // Pump processes the queued focus messages before the caret is placed.
    Pump();
    // Caret at 0 with nothing selected, so the typed character lands before "First".
    Rich->SetSelStart(0);
    Rich->SetSelLength(0);
    ASSERT_EQ(Notes->State(), dsBrowse);
    // One character typed while the dataset is in browse.
    Type("X");
    // That same key moved the dataset into edit, and the character was kept rather than lost in
    // the change of state: the text now starts "XFirst note".
    EXPECT_EQ(Notes->State(), dsEdit);
    EXPECT_EQ(Rich->Text().rfind("XFirst note", 0), 0u) << Rich->Text();
    // The qualified call reads the read-only flag as the TCustomRichEdit base holds it.
    EXPECT_FALSE(Rich->TCustomRichEdit::ReadOnly()) << "the window takes the next keys";
    Type("Y");
    // Post writes the control back to Body as RTF. The stored text starts "{\rtf", holds both
    // typed characters before "First", and still has the bold control word that BoldRtf put around
    // "First".
    Notes->Post();
    const std::string Stored = Body()->AsString();
    EXPECT_EQ(Stored.rfind("{\\rtf", 0), 0u) << Stored;
    EXPECT_NE(Stored.find("XYFirst"), std::string::npos) << Stored;
    EXPECT_NE(Stored.find("\\b"), std::string::npos) << "the formatting is written back";
}

TEST_F(RichBindingTest, ReturnWithoutWantReturnsMovesTheCaretToTheStart)
{
    TwwDBRichEdit* Rich = MakeBound();
    // With WantReturns off, Return inserts nothing. It collapses the selection to position 0, and
    // the dataset stays in browse.
    Rich->SetWantReturns(false);
    Rich->SetFocus();
    Pump();
    const std::string Before = Rich->Text();
    // A selection of two characters from position 6. Return drops it and puts the caret at 0 with
    // a selection length of 0.
    Rich->SetSelStart(6);
    Rich->SetSelLength(2);
    Press(VK_RETURN);
    EXPECT_EQ(Rich->SelStart(), 0);
    EXPECT_EQ(Rich->SelLength(), 0);
    EXPECT_EQ(Rich->Text(), Before);
    EXPECT_EQ(Notes->State(), dsBrowse);

    // With WantReturns on, Return at position 5 inserts a break, so the text changes and the
    // dataset goes into edit.
    Rich->SetWantReturns(true);
    Rich->SetSelStart(5);
    Press(VK_RETURN);
    EXPECT_EQ(Notes->State(), dsEdit);
    EXPECT_NE(Rich->Text(), Before);
}

TEST_F(RichBindingTest, KeysForAGridParent)
{
    struct Case {
        Word Key;
        TShiftState Shift;
        bool Modified;
        bool WantNavigationKeys;
        bool ToGrid;
    };
    // Each row gives the key, the shift state, whether the control is modified,
    // WantNavigationKeys, and whether the key goes to the grid. Escape goes only while unmodified.
    // Down goes even when modified, but not with WantNavigationKeys or Alt. Home and End go only
    // with Ctrl, and Left never goes.
    const Case Cases[] = {
        {VK_ESCAPE, {}, false, false, true},    {VK_ESCAPE, {}, true, false, false},
        {VK_DOWN, {}, true, false, true},       {VK_UP, {}, false, false, true},
        {VK_PRIOR, {}, false, false, true},     {VK_NEXT, {}, false, false, true},
        {VK_DOWN, {}, false, true, false},      {VK_DOWN, {ssAlt}, false, false, false},
        {VK_HOME, {}, false, false, false},     {VK_HOME, {ssCtrl}, false, false, true},
        {VK_END, {ssCtrl}, false, false, true}, {VK_LEFT, {}, false, false, false},
    };
    // The decision function is checked alone first, then with real windows below.
    for (const Case& C : Cases)
        EXPECT_EQ(wwrichgridkeys::GoesToGrid(C.Key, C.Shift, C.Modified, C.WantNavigationKeys),
                  C.ToGrid)
            << C.Key;

    // A draw grid records every key that reaches its OnKeyDown.
    auto* Grid = new TDrawGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 380, 250);
    std::vector<Word> GridKeys;
    Grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { GridKeys.push_back(Key); };
    TwwDBRichEdit* Rich = MakeBound();
    // Placing the rich edit inside the grid makes the grid its parent, so the grid rules apply to
    // it.
    Rich->SetParent(Grid);
    Rich->SetFocus();
    Pump();
    // Down on an unmodified control without WantNavigationKeys moves the focus to the grid and
    // hands the grid that key.
    Press(VK_DOWN);
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(GridKeys, std::vector<Word>{VK_DOWN});

    // With WantNavigationKeys on, Down stays in the control, and the grid's record keeps its
    // single earlier key.
    Rich->SetWantNavigationKeys(true);
    Rich->SetFocus();
    Pump();
    Press(VK_DOWN);
    EXPECT_TRUE(Rich->Focused());
    EXPECT_EQ(GridKeys.size(), 1u);
}

TEST_F(RichBindingTest, AFailedUpdateOnLeavingKeepsTheFocus)
{
    TwwDBRichEdit* Rich = MakeBound();
    // A second control is placed apart from the bound one as a target for the focus.
    TwwDBRichEdit* Other = MakeRich("other");
    Other->SetTop(220);
    Other->SetHeight(40);
    // Any value written to Body is refused by throwing EDatabaseError, so posting the typed change
    // fails.
    Body()->OnValidate = [](TField*) { throw EDatabaseError("refused"); };
    Rich->SetFocus();
    Pump();
    Rich->SetSelStart(0);
    Rich->SetSelLength(0);
    // Typing Z leaves a pending change with the dataset in edit.
    Type("Z");
    ASSERT_EQ(Notes->State(), dsEdit);
    // The failure reaches the application's message box.
    Other->SetFocus();
    Pump();
    // The failed update keeps the focus in the bound control, and the other control does not get
    // it.
    EXPECT_TRUE(Rich->Focused());
    EXPECT_FALSE(Other->Focused());

    // Once the field takes the text, leaving writes it.
    Body()->OnValidate = nullptr;
    Other->SetFocus();
    Pump();
    EXPECT_TRUE(Other->Focused());
    EXPECT_NE(Body()->AsString().find("ZFirst"), std::string::npos) << Body()->AsString();
}

TEST_F(RichBindingTest, AFieldNameWithoutASourceKeepsTheControlReadOnlyWithItsOwnText)
{
    TwwDBRichEdit* Rich = MakeRich("own text");
    // A field name with no data source gives no bound field. The control then refuses both typing
    // and Delete, and keeps its own text.
    Rich->SetDataField("Body");
    EXPECT_EQ(Rich->GetBoundField(), nullptr);
    Rich->SetFocus();
    Pump();
    Rich->SetSelStart(0);
    Type("x");
    Press(VK_DELETE);
    EXPECT_EQ(Rich->Text(), "own text");

    // Clearing the field name makes the control editable again. The caret is still at 0, so "x"
    // goes in front.
    Rich->SetDataField("");
    Type("x");
    EXPECT_EQ(Rich->Text(), "xown text");
}

TEST_F(RichBindingTest, ProtectedTextGivesWayToTheFieldAndTheHandlerComesBack)
{
    TwwDBRichEdit* Rich = MakeRich();
    // The word "Locked" is a protected run.
    LoadRtf(Rich, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\protect Locked}\\par}");
    int Refusals = 0;
    // The handler counts its calls and refuses every change to protected text.
    Rich->OnProtectChange = [&](TObject*, int, int, bool& Allow) {
        ++Refusals;
        Allow = false;
    };
    // Replacing all the text touches the protected run, so the change is refused and the text
    // still begins with "Locked".
    Rich->SelectAll();
    Rich->SetSelText("gone");
    ASSERT_EQ(Rich->Text().rfind("Locked", 0), 0u) << "the handler refuses";
    ASSERT_GT(Refusals, 0);
    Refusals = 0;
    // Binding loads the field's text over the protected run without calling the handler, so
    // Refusals stays 0.
    Rich->SetDataField("Body");
    Rich->SetDataSource(Source.get());
    EXPECT_EQ(Rich->Text().rfind("First note", 0), 0u) << Rich->Text();
    EXPECT_EQ(Refusals, 0);
    // After the load the handler is set again. Calling it directly raises the count, which shows
    // it is the test's own lambda.
    ASSERT_TRUE(Rich->OnProtectChange);
    bool Allow = true;
    Rich->OnProtectChange(Rich, 0, 1, Allow);
    EXPECT_EQ(Refusals, 1) << "the control's own handler is back";
}

TEST_F(RichBindingTest, LinesTakeAFieldAndAFieldTakesLines)
{
    TwwDBRichEdit* Rich = MakeRich();
    // Assigning a field to Lines loads its RTF as formatted text. The first five characters,
    // "First", are bold as BoldRtf made them.
    Rich->Lines()->Assign(Body());
    EXPECT_EQ(Rich->Text().rfind("First note", 0), 0u) << Rich->Text();
    Rich->SetSelStart(0);
    Rich->SetSelLength(5);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsBold));

    // The second record takes the control's lines through GetInheritedLines. After Post, its Body
    // is RTF containing "First".
    Notes->Next();
    Notes->Edit();
    Body()->Assign(Rich->GetInheritedLines());
    Notes->Post();
    EXPECT_EQ(Body()->AsString().rfind("{\\rtf", 0), 0u);
    EXPECT_NE(Body()->AsString().find("First"), std::string::npos);
}

TEST_F(RichBindingTest, APartialLoadLeavesTheMemoToBeLoadedWhole)
{
    TwwDBRichEdit* Rich = MakeBound();
    ASSERT_TRUE(Rich->IsMemoLoaded());
    // A partial load, given 2 here, marks the memo as not loaded. LoadMemo then loads it whole
    // again.
    Rich->LoadPartialFromField(Body(), 2);
    EXPECT_FALSE(Rich->IsMemoLoaded());
    Rich->LoadMemo();
    EXPECT_TRUE(Rich->IsMemoLoaded());
}

TEST_F(RichBindingTest, AFieldThatIsNotABlobShowsItsEditTextOnlyWhileFocused)
{
    TField* Title = Notes->FieldByName("Title");
    // OnGetText adds "shown " only to the display text, so the display and edit texts of "one"
    // differ.
    Title->OnGetText = [](TField* Sender, std::string& Text, bool DisplayText) {
        Text = (DisplayText ? "shown " : "") + Sender->AsString();
    };
    // Bound to Title, a VARCHAR column rather than a memo.
    TwwDBRichEdit* Rich = MakeBound(true, "Title");
    // Unfocused, the control shows the display text and counts as loaded. Focused, it shows the
    // edit text "one".
    EXPECT_EQ(Rich->Text(), "shown one");
    EXPECT_TRUE(Rich->IsMemoLoaded());
    Rich->SetFocus();
    Pump();
    EXPECT_EQ(Rich->Text(), "one");
    // Caret at 3, just after "one", so the typed s is appended.
    Rich->SetSelStart(3);
    Rich->SetSelLength(0);
    Type("s");
    // Focusing a newly made control leaves this one. Leaving writes "ones" to Title, and the
    // control goes back to the display text.
    MakeRich()->SetFocus();
    Pump();
    EXPECT_EQ(Title->AsString(), "ones");
    EXPECT_EQ(Rich->Text(), "shown ones");
}

TEST_F(RichBindingTest, MovingToAnotherRecordShowsItAndAnEmptyOneResetsTheParagraph)
{
    TwwDBRichEdit* Rich = MakeBound();
    // The second record shows its own text. The third has a NULL Body, which gives empty text,
    // left alignment, and Modified false.
    Notes->Next();
    EXPECT_EQ(Rich->Text().rfind("Second note", 0), 0u);
    Notes->Next();
    EXPECT_EQ(Rich->Text(), "");
    EXPECT_EQ(Rich->Paragraph()->Alignment(), taLeftJustify);
    EXPECT_FALSE(Rich->Modified());
    // Unbinding after the empty record still leaves the control empty.
    Rich->SetDataSource(nullptr);
    EXPECT_EQ(Rich->Text(), "");
}

TEST_F(RichBindingTest, EscapeDropsTheChangeAndANewParentLoadsTheTextAgain)
{
    TwwDBRichEdit* Rich = MakeBound();
    // While the control is bound, GetDataLink returns its DataLink. Once the source is removed at
    // the end, it returns null.
    EXPECT_EQ(GetDataLink(Rich), Rich->DataLink());
    Rich->SetFocus();
    Pump();
    Rich->SetSelStart(0);
    Type("Q");
    ASSERT_EQ(Rich->Text().rfind("QFirst", 0), 0u);
    // Escape sent as a character drops the typed Q, and the field's text is shown again.
    Rich->Perform(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(Rich->Text().rfind("First note", 0), 0u) << Rich->Text();

    // Moving the control under a new shown parent form clears its loaded state.
    auto* Panel = new TForm(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 350, 250);
    Panel->Show();
    Rich->SetParent(Panel);
    EXPECT_FALSE(Rich->IsMemoLoaded());
    // Invalidate, then Update on the form, forces the paint that loads the memo again.
    Rich->Invalidate();
    Form->Update();
    Pump();
    EXPECT_TRUE(Rich->IsMemoLoaded()) << "the paint loads it";

    Rich->SetDataSource(nullptr);
    EXPECT_EQ(GetDataLink(Rich), nullptr);
}

TEST_F(RichBindingTest, APastePutsTheDatasetIntoEdit)
{
    TwwDBRichEdit* Rich = MakeBound();
    Rich->SetFocus();
    Pump();
    // A paste at position 0 puts the dataset into edit and inserts before "First". Clearing the
    // clipboard afterwards leaves it empty.
    Clipboard()->SetAsText("Pasted ");
    Rich->SetSelStart(0);
    Rich->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(Notes->State(), dsEdit);
    EXPECT_EQ(Rich->Text().rfind("Pasted First", 0), 0u) << Rich->Text();
    Clipboard()->Clear();
}

// Which of the properties a control defines would be written.
class TStoredProbe : public TFiler {
public:
    // TFiler is constructed with nullptr, and the overrides below only record names.
    TStoredProbe() : TFiler(nullptr) {}
    std::vector<std::string> Stored;
    // A name is recorded only when HasData is true; the reader and writer procs are ignored. Names
    // keep the order in which DefineProperties declares them.
    void DefineProperty(const std::string& Name, const TReaderProc&, const TWriterProc&,
                        bool HasData) override
    {
        if (HasData)
            Stored.push_back(Name);
    }
    // Binary properties are recorded under the same rule as ordinary ones.
    void DefineBinaryProperty(const std::string& Name, const TStreamProc&, const TStreamProc&,
                              bool HasData) override
    {
        if (HasData)
            Stored.push_back(Name);
    }
};

// A subclass so the test can call DefineProperties with the probe.
class TDefiningRich : public TwwDBRichEdit {
public:
    using TwwDBRichEdit::TwwDBRichEdit;
    std::vector<std::string> StoredProperties()
    {
        TStoredProbe Probe;
        DefineProperties(&Probe);
        return Probe.Stored;
    }
};

TEST_F(RichBindingTest, DataIsNotWrittenForAControlBoundToAField)
{
    auto* Rich = new TDefiningRich(Form);
    Rich->SetParent(Form);
    Rich->SetDataField("Body");
    Rich->SetDataSource(Source.get());
    Pump();
    // While bound to a field, only "RichEditVersion" has data. Once the field name is cleared,
    // "Data" is written as well.
    ASSERT_NE(Rich->GetBoundField(), nullptr);
    EXPECT_EQ(Rich->StoredProperties(), std::vector<std::string>{"RichEditVersion"});
    Rich->SetDataField("");
    EXPECT_EQ(Rich->StoredProperties(), (std::vector<std::string>{"RichEditVersion", "Data"}));
}

TEST_F(RichBindingTest, F2AsksForTheEditorWhenTheEditItemIsOffered)
{
    int Asked = 0;
    TwwRichEditorHook Hook;
    // The editor form factory counts its calls and returns no form. The other two hooks do
    // nothing.
    Hook.CreateEditorForm = [&](TwwCustomRichEdit*) -> TForm* {
        ++Asked;
        return nullptr;
    };
    Hook.AddRuler = [](TForm*, TwwCustomRichEdit*) -> TControl* { return nullptr; };
    Hook.AttachRichEdit = [](TForm*, TwwCustomRichEdit*, TwwCustomRichEdit*) {};
    // The hook is installed for the whole application, and an empty hook is installed again at the
    // end.
    InstallRichEditorHook(Hook);
    TwwDBRichEdit* Rich = MakeBound();
    Rich->SetFocus();
    Pump();
    // F2 asks for the editor once. After rpoPopupEdit is removed from PopupOptions, F2 asks no
    // more and the count stays 1.
    Press(VK_F2);
    EXPECT_EQ(Asked, 1);
    TwwRichEditPopupOptions Options = Rich->PopupOptions();
    Options.Exclude(rpoPopupEdit);
    Rich->SetPopupOptions(Options);
    Press(VK_F2);
    EXPECT_EQ(Asked, 1);
    InstallRichEditorHook({});
}

} // namespace WwRichTest
