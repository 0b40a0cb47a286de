// The editor window: what a read-only control shows and how Escape ends it, Escape undoing,
// closing without a question, the menu captions, a font the machine lacks, the "Automatic"
// colour, saving (overwrite prompt, plain text), printing under the job name, page set-up.
#include "tests/dataaware/dialogs/wwrichformtest.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwrichedhook.h"
#include "dataaware/dialogs/wwrchdlg.h"
#include "dataaware/dialogs/wwricheditor.h"
#include "dataaware/dialogs/wwrichlayout.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "dataaware/dialogs/wwrulerpanel.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/pagesetup.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/queue.h"
#include "tests/support/pdftools.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace WwRichFormTest {

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

} // namespace

TEST_F(RichFormTest, TheInstalledWindowEditsACopyOfTheControlsText)
{
    // The window stays installed for ExecuteEditor until the empty hook at the end of the test
    // takes it out again, so later tests do not get it.
    InstallRichEditorWindow();
    Edited->SetText("start");
    // Modified is cleared so that the later check shows the edit itself set it.
    Edited->SetModified(false);
    Edited->SetEditorOptions(DefaultRichEditorOptions);
    TwwRichEditForm* Shown = nullptr;
    TwwRulerPanel* ShownRuler = nullptr;
    std::string CopiedText;
    {
        // Each Then is one step, played on the editor window while ExecuteEditor has it open.
        TSteps Script;
        Script.Then([&] {
            Shown = dynamic_cast<TwwRichEditForm*>(Edited->EditorForm());
            ASSERT_NE(Shown, nullptr);
            ShownRuler = dynamic_cast<TwwRulerPanel*>(Shown->Ruler());
            // The text is read before the key press, to show the window starts with a copy of the
            // control's text.
            CopiedText = Shown->RichEdit1()->Text();
            // The caret goes after the five characters of "start", so the typed x lands at the end
            // and the result is "startx".
            Shown->RichEdit1()->SetSelStart(5);
            InjectKeyPress('X', "x");
        });
        // Leaving through SaveExit hands the edited text back, so ExecuteEditor reports true.
        Script.Then([&] { Shown->SaveExit1Click(nullptr); });
        EXPECT_TRUE(Edited->ExecuteEditor());
    }
    EXPECT_EQ(CopiedText, "start");
    ASSERT_NE(ShownRuler, nullptr);
    EXPECT_EQ(Edited->Text(), "startx");
    EXPECT_TRUE(Edited->Modified());
    // Once ExecuteEditor returns, the control no longer points at a window.
    EXPECT_EQ(Edited->EditorForm(), nullptr);

    // Opened again and left without a change: nothing comes back.
    {
        TSteps Script;
        Script.Then([&] {
            ASSERT_NE(Edited->EditorForm(), nullptr);
            // A plain close with nothing typed makes ExecuteEditor return false and leaves the
            // text as it was.
            Edited->EditorForm()->Close();
        });
        EXPECT_FALSE(Edited->ExecuteEditor());
    }
    EXPECT_EQ(Edited->Text(), "startx");
    InstallRichEditorHook({});
}

TEST_F(RichFormTest, AReadOnlyControlShowsOnlyTheTextAndEscapeClosesIt)
{
    // The justify option is added, so the justify button is hidden by read-only mode and not by a
    // missing option.
    MakeWindow(DefaultRichEditorOptions + TwwRichEditOptions{reoShowJustifyButton},
               /*ReadOnly=*/true);
    bool Checked = false;
    const TModalResult Result = Run({[&] {
        EXPECT_FALSE(Window->Toolbar->Visible());
        EXPECT_FALSE(Window->FormatBar->Visible());
        EXPECT_FALSE(Window->StatusBar->Visible());
        EXPECT_FALSE(Ruler->Visible());
        EXPECT_FALSE(Window->Load1->Visible());
        EXPECT_FALSE(Window->SaveAs1->Visible());
        EXPECT_FALSE(Window->SaveExit1->Visible());
        EXPECT_FALSE(Window->Format1->Visible());
        EXPECT_FALSE(Window->View1->Visible());
        EXPECT_FALSE(Window->NewButton->Visible());
        EXPECT_FALSE(Window->Insert1->Visible());
        EXPECT_FALSE(Window->JustifyButton->Visible());
        EXPECT_FALSE(Window->Tools1->Visible());
        // Printing stays.
        EXPECT_TRUE(Window->Print1->Visible());
        Checked = true;
        // With every bar and most menus hidden, Escape is the only way out here, and it ends the
        // run with mrCancel.
        InjectKeyPress(VK_ESCAPE, "\x1b");
    }});
    EXPECT_TRUE(Checked);
    EXPECT_EQ(Result, mrCancel);
}

TEST_F(RichFormTest, EscapeUndoesUnlessTheOptionsCloseOnIt)
{
    // Close-on-Escape is removed, so Escape should undo the typing instead of ending the run.
    MakeWindow(DefaultRichEditorOptions - TwwRichEditOptions{reoCloseOnEscape});
    std::string AfterEscape;
    bool StillShown = false;
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrNo); // the changes are not kept
    const TModalResult Result = Run({
        [&] { InjectKeyPress('A', "a"); },
        [&] { InjectKeyPress('B', "b"); },
        [&] { InjectKeyPress(VK_ESCAPE, "\x1b"); },
        [&] {
            AfterEscape = Edit->Text();
            StillShown = Window->Visible();
            Window->Exit1Click(nullptr);
        },
    });
    // The window being still visible after Escape shows that Escape did not close it.
    EXPECT_TRUE(StillShown);
    // "ab" is gone from the text after Escape, which means the typing was undone.
    EXPECT_EQ(AfterEscape.find("ab"), std::string::npos) << AfterEscape;
    EXPECT_EQ(Result, mrCancel);

    // With the option, Escape asks about the changes and closes.
    MakeWindow(DefaultRichEditorOptions + TwwRichEditOptions{reoCloseOnEscape});
    // The second window also has a change, so the same No answer is queued for its question, and
    // the run ends with mrCancel.
    Dialogs.Answer(mrNo);
    EXPECT_EQ(Run({[&] { InjectKeyPress('A', "a"); }, [&] { InjectKeyPress(VK_ESCAPE, "\x1b"); }}),
              mrCancel);
}

TEST_F(RichFormTest, ClosingAskedOrNotByTheOptions)
{
    struct TCase {
        const char* Name;
        bool NoConfirmation;
        int Answer; // -1: no box
        TModalResult Result;
    };
    const TCase Cases[] = {
        {"no confirmation returns the changes", true, -1, mrOK},
        {"Yes keeps the changes", false, mrYes, mrOK},
        {"No drops them", false, mrNo, mrCancel},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TwwRichEditOptions Options = DefaultRichEditorOptions;
        if (C.NoConfirmation)
            Options += TwwRichEditOptions{reoNoConfirmation};
        MakeWindow(Options);
        TScriptedDialogs Dialogs;
        // An answer is queued only when a box is expected. The call count then shows that exactly
        // one box came up, or none when NoConfirmation is set.
        if (C.Answer >= 0)
            Dialogs.Answer(C.Answer);
        const TModalResult Result = Run({
            [&] { InjectKeyPress('X', "x"); },
            // The window's close box.
            [&] { PostMessage(Window->Handle(), WM_CLOSE, 0, 0); },
        });
        EXPECT_EQ(Result, C.Result);
        EXPECT_EQ(Dialogs.Calls().size(), C.Answer >= 0 ? 1u : 0u);
        if (C.Answer >= 0) {
            // The box shows the exit warning from the default texts, not some other message.
            EXPECT_EQ(Dialogs.Calls()[0].Text,
                      DefaultIntl()->UserMessages()->RichEditExitWarning());
        }
    }
}

// Cancel in the question leaves the window visible. SaveExit then ends the run with mrOK, so the
// typed change is kept.
TEST_F(RichFormTest, CancelInTheCloseQuestionKeepsTheWindowOpen)
{
    MakeWindow(DefaultRichEditorOptions);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrCancel);
    bool Shown = false;
    const TModalResult Result = Run({
        [&] { InjectKeyPress('X', "x"); },
        [&] { PostMessage(Window->Handle(), WM_CLOSE, 0, 0); },
        [&] {
            Shown = Window->Visible();
            Window->SaveExit1Click(nullptr);
        },
    });
    EXPECT_TRUE(Shown);
    EXPECT_EQ(Result, mrOK);
}

// The caption lives on the shared default texts, so the saved value is put back at the end. EXPECT
// does not abort the test, so the restore always runs.
TEST_F(RichFormTest, AnEmptyRedoCaptionReadsRedo)
{
    TwwRichEditMenuLabels* Labels = DefaultIntl()->RichEdit()->MenuLabels();
    const std::string Saved = Labels->RedoCaption();
    for (const std::string& Caption : {std::string(), std::string("Wie&derholen")}) {
        Labels->SetRedoCaption(Caption);
        MakeWindow(DefaultRichEditorOptions);
        Window->Show();
        // An empty caption falls back to "&Redo"; any other caption is shown as given.
        EXPECT_EQ(Window->Redo1->Caption(), Caption.empty() ? "&Redo" : Caption);
        Window->Hide();
    }
    Labels->SetRedoCaption(Saved);
}

TEST_F(RichFormTest, AFontTheMachineLacksShowsInRed)
{
    MakeWindow(DefaultRichEditorOptions);
    // The font is named only in the RTF font table, so the combo can show the name while the
    // machine has no such font.
    LoadRtf(Edited, "{\\rtf1{\\fonttbl{\\f0 Nowhere Grotesk;}}\\f0 Text}");
    Window->Show();
    // The caret at 1 sits inside "Text", so the format state reads that character's font.
    Edit->SetSelStart(1);
    // The format state is refreshed directly instead of waiting for the window to do it.
    Window->UpdateFormatState();
    EXPECT_EQ(Window->FontNameCombo->Text(), "Nowhere Grotesk");
    EXPECT_EQ(Window->FontNameCombo->Font()->Color(), clRed);

    // A font the test expects to be installed puts the combo back in clWindowText.
    LoadRtf(Edit, "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Text}");
    Edit->SetSelStart(1);
    Window->UpdateFormatState();
    EXPECT_EQ(Window->FontNameCombo->Text(), "DejaVu Sans");
    EXPECT_EQ(Window->FontNameCombo->Font()->Color(), clWindowText);
}

TEST_F(RichFormTest, AutomaticIsTheFontColourAtTheShow)
{
    MakeWindow(DefaultRichEditorOptions);
    Edit->Font()->SetColor(clNavy);
    Window->Show();
    // The colour is changed after Show, to prove that Automatic keeps the colour the text had when
    // the window was shown.
    Edit->Font()->SetColor(clRed); // later changes do not count
    EXPECT_EQ(Window->AutomaticColor(), clNavy);
    Edit->SelectAll();
    Window->Automatic1->Click();
    EXPECT_EQ(Edit->SelAttributes()->Color(), clNavy);
    // The other items carry their colours.
    Window->PopupMenu1->Items()->Items(9)->Click(); // "Red"
    EXPECT_EQ(Edit->SelAttributes()->Color(), TColor(255));
}

TEST(WwRichToolbarPlaces, HiddenButtonsCloseTheirGaps)
{
    struct TCase {
        bool Print;
        bool Justify;
        int Bevel1, Find, Cut, Undo, UserBevel, Bevel4, Bullet, Highlight;
    };
    // Hiding print moves everything up to the user bevel left by 23 (56 becomes 33). Hiding
    // justify moves Bevel4 and everything after it by 23 (508 becomes 485). The two shifts add up
    // independently.
    const TCase Cases[] = {
        {true, true, 56, 61, 115, 192, 241, 508, 513, 537},
        {false, true, 33, 38, 92, 169, 218, 508, 513, 537},
        {true, false, 56, 61, 115, 192, 241, 485, 490, 514},
        {false, false, 33, 38, 92, 169, 218, 485, 490, 514},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "print " << C.Print << " justify " << C.Justify);
        TwwRichToolbarShown Shown;
        Shown.Print = C.Print;
        Shown.Justify = C.Justify;
        const TwwRichToolbarPlaces P = RichToolbarPlaces(Shown, 96);
        EXPECT_EQ(P.Bevel1, C.Bevel1);
        EXPECT_EQ(P.FindButton, C.Find);
        EXPECT_EQ(P.CutButton, C.Cut);
        EXPECT_EQ(P.UndoButton, C.Undo);
        EXPECT_EQ(P.UserButtonBevel, C.UserBevel);
        EXPECT_EQ(P.Bevel4, C.Bevel4);
        EXPECT_EQ(P.BulletButton, C.Bullet);
        EXPECT_EQ(P.HighlightButton, C.Highlight);
    }
    // Without the spell button the cut button follows the find button.
    TwwRichToolbarShown NoSpell;
    NoSpell.SpellCheck = false;
    // The cut button lands at 92, which is 23 less than its 115 with the spell button shown.
    EXPECT_EQ(RichToolbarPlaces(NoSpell, 96).CutButton, 61 + 23 + 3 + 5);
    // A screen of 144 pixels per inch scales the fixed places.
    TwwRichToolbarShown NoJustify;
    NoJustify.Justify = false;
    // 485 at 96 pixels per inch, times 144/96, is 727.5, and the test expects 727.
    EXPECT_EQ(RichToolbarPlaces(NoJustify, 144).Bevel4, 727);
}

TEST_F(RichFormTest, TheWindowPlacesItsButtonsByTheOptions)
{
    // The default options leave justify out, and print is removed here, so the places match the
    // table's last row: find at 38, bullet at 490.
    MakeWindow(DefaultRichEditorOptions - TwwRichEditOptions{reoShowPrint});
    Window->Show();
    EXPECT_FALSE(Window->PrintButton->Visible());
    EXPECT_EQ(Window->FindButton->Left(), 38);
    EXPECT_FALSE(Window->JustifyButton->Visible());
    EXPECT_EQ(Window->BulletButton->Left(), 490);
}

TEST_F(RichFormTest, TheBarsStackInTheirOrderAboveTheRulerAndTheText)
{
    MakeWindow(DefaultRichEditorOptions);
    Window->Show();
    const std::vector<TControl*> Down = {Window->ToolBarBevel,
                                         Window->Toolbar,
                                         Window->FormatBarBevel,
                                         Window->FormatBar,
                                         Window->RulerBevel,
                                         Ruler,
                                         Edit};
    // Each control's top is the bottom of the control above it, so no gap or overlap is allowed
    // anywhere in the stack.
    for (std::size_t I = 1; I < Down.size(); ++I)
        EXPECT_EQ(Down[I]->Top(), Down[I - 1]->Top() + Down[I - 1]->Height())
            << Down[I]->Name() << " under " << Down[I - 1]->Name();
    EXPECT_EQ(Window->ToolBarBevel->Top(), 0);
}

// Adds a temporary folder for the files that the save and print tests write.
class RichFormFileTest : public RichFormTest {
protected:
    TestSupport::TTempFolder Folder;
};

TEST_F(RichFormFileTest, SavingOverAFileAsksFirst)
{
    MakeWindow(DefaultRichEditorOptions);
    Window->Show();
    Edit->SetText("New words");
    const std::string File = Folder.Path() + "kept.rtf";
    {
        std::ofstream Out(File);
        Out << "old";
    }
    TScriptedDialogs Dialogs;
    // The first answer goes to the save dialog, with the chosen path, and the second to the
    // overwrite question. No leaves the file's "old" content untouched.
    Dialogs.Answer(mrOk, File);
    Dialogs.Answer(mrNo);
    Window->SaveAs1Click(nullptr);
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[1].Text, "OK to overwrite " + File);
    EXPECT_EQ(Dialogs.Calls()[1].DlgType, mtConfirmation);
    EXPECT_EQ(ReadFile(File), "old");

    Dialogs.Answer(mrOk, File);
    // Yes in the same sequence writes the file. rfind at position 0 works as a starts-with test
    // for the RTF header.
    Dialogs.Answer(mrYes);
    Window->SaveAs1Click(nullptr);
    const std::string Saved = ReadFile(File);
    EXPECT_EQ(Saved.rfind("{\\rtf", 0), 0u) << Saved;
    EXPECT_NE(Saved.find("New words"), std::string::npos);
}

TEST_F(RichFormFileTest, TheSecondFilterSavesPlainText)
{
    MakeWindow(DefaultRichEditorOptions);
    Window->Show();
    LoadRtf(Edit, "{\\rtf1 Plain {\\b bold} text}");
    const std::string File = Folder.Path() + "plain.txt";
    TScriptedDialogs Dialogs;
    TDialogAnswer Save;
    Save.Result = mrOk;
    Save.Value = File;
    // Filter index 2 picks the second filter in the string checked below, "Text Files", so the
    // file is written as plain text.
    Save.FilterIndex = 2;
    Dialogs.Answer(Save);
    Window->SaveAs1Click(nullptr);
    EXPECT_EQ(Dialogs.Calls()[0].Filter, "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT");
    const std::string Saved = ReadFile(File);
    EXPECT_EQ(Saved.find("\\rtf"), std::string::npos) << Saved;
    // The bold group's formatting is dropped while its word stays in line.
    EXPECT_NE(Saved.find("Plain bold text"), std::string::npos) << Saved;
    // The control is rich again afterwards.
    EXPECT_FALSE(Edit->PlainText());
}

TEST_F(RichFormFileTest, PrintingGoesUnderTheEditedControlsJobName)
{
    // The job name is read back from the PDF's metadata by pdfinfo, so the test cannot run without
    // it.
    if (!std::filesystem::exists("/usr/bin/pdfinfo"))
        GTEST_SKIP() << "pdfinfo is not installed";
    MakeWindow(DefaultRichEditorOptions);
    Edited->SetPrintJobName("Quarterly notes");
    Window->Show();
    Edit->SetText("Printed from the editor");
    Printer()->SetPrinterIndex(0);
    const std::string File = Folder.Path() + "editor.pdf";
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk); // the print dialog
    // The first answer accepts the print dialog, and the second supplies the file path the output
    // is written to.
    Dialogs.Answer(mrOk, File);
    Window->Print1Click(nullptr);
    ASSERT_TRUE(std::filesystem::exists(File));
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::Print);
    EXPECT_NE(TestSupport::PdfText(File).find("Printed from the editor"), std::string::npos);
    const std::string Info = TestSupport::ProgramOutput({"/usr/bin/pdfinfo", File});
    EXPECT_NE(Info.find("Quarterly notes"), std::string::npos) << Info;
}

TEST_F(RichFormTest, PageSetupMarginsGoBackIntoTheControl)
{
    MakeWindow(DefaultRichEditorOptions);
    // The control works in centimetres. The dialog receives the 2.5 cm left margin as 25 mm, which
    // is 2500 hundredths, and it is asked in metric.
    Edit->SetMeasurementUnits(muCentimeters);
    Edit->PrintMargins()->SetLeft(2.5);
    Window->Show();
    TScriptedDialogs Dialogs;
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Print.Margins = TRect{1500, 2000, 3000, 2500}; // hundredths of a millimetre
    Answer.Print.Paper = 9;
    Dialogs.Answer(Answer);
    Window->PageSetup1Click(nullptr);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::PageSetup);
    EXPECT_TRUE(Dialogs.Calls()[0].Print.Metric);
    EXPECT_EQ(Dialogs.Calls()[0].Print.Margins.Left, 2500);
    // The answer's 1500 hundredths of a millimetre come back as 1.5 cm. The other three margins
    // convert the same way.
    EXPECT_DOUBLE_EQ(Edit->PrintMargins()->Left(), 1.5);
    EXPECT_DOUBLE_EQ(Edit->PrintMargins()->Top(), 2.0);
    EXPECT_DOUBLE_EQ(Edit->PrintMargins()->Right(), 3.0);
    EXPECT_DOUBLE_EQ(Edit->PrintMargins()->Bottom(), 2.5);

    // Cancelled: nothing changes.
    Dialogs.Answer(mrCancel);
    // A cancelled dialog leaves the margin values alone.
    Window->PageSetup1Click(nullptr);
    EXPECT_DOUBLE_EQ(Edit->PrintMargins()->Left(), 1.5);
}

TEST_F(RichFormTest, PageSetupMarginsNarrowTheRulerOfThePrintedLine)
{
    MakeWindow(DefaultRichEditorOptions);
    Edit->SetEditWidth(rewPrinterSize);
    ASSERT_TRUE(Edit->UsesPrinterWidth());
    Edit->PrintMargins()->SetLeft(1);
    Edit->PrintMargins()->SetRight(1);
    Edit->SetPrintPageSize(9); // A4, whatever paper a test before chose
    Edit->ApplyPrintPageSize();
    // The fixture's ruler is detached and a real one is attached to the edit, so its width follows
    // the control's printed line.
    Ruler->SetParent(nullptr);
    auto* RealRuler = dynamic_cast<TwwRulerPanel*>(AddRichEditorRuler(Window, Edit));
    ASSERT_NE(RealRuler, nullptr);
    Window->Show();
    const int Before = RealRuler->Width();
    TScriptedDialogs Dialogs;
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    // Each side goes from 1 inch to 2000 thousandths, which is 2 inches. The line loses 2 inches,
    // or 192 pixels at 96 pixels per inch.
    Answer.Print.Margins = TRect{2000, 1000, 2000, 1000}; // thousandths of an inch
    Answer.Print.Paper = 9;
    Dialogs.Answer(Answer);
    Window->PageSetup1Click(nullptr);
    // With the printer width in use, the paper choice stays enabled in the dialog.
    EXPECT_FALSE(Dialogs.Calls()[0].Options & PSD_DISABLEPAPER);
    // Two inches less of printed line at the control's 96 pixels per inch.
    EXPECT_EQ(RealRuler->Width(), Before - 2 * 96);
    // After the resize, the right indent marker can go no further than the drawing rectangle's
    // right edge, less half the marker's width.
    EXPECT_EQ(RealRuler->RightIndentMarker()->MaxValue(),
              RealRuler->DrawingRect().Right - RealRuler->RightIndentMarker()->Width() / 2);
}

TEST_F(RichFormTest, CtrlBSetsAndClearsBold)
{
    Edited->SetText("plain words");
    MakeWindow(DefaultRichEditorOptions);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrNo); // the changes are dropped at the end
    std::vector<bool> Bold;
    Run({
        [&] {
            // The first five characters, "plain", are selected. Each Ctrl+B is a key down, a press
            // and a key up, spread across separate steps.
            Edit->SetSelStart(0);
            Edit->SetSelLength(5);
            InjectKeyDown(VK_CONTROL);
            InjectKeyPress('B');
            InjectKeyUp(VK_CONTROL);
        },
        [&] {
            Bold.push_back(Edit->SelAttributes()->Style().Contains(fsBold));
            Bold.push_back(Window->BoldButton->Down());
            InjectKeyDown(VK_CONTROL);
            InjectKeyPress('B');
            InjectKeyUp(VK_CONTROL);
        },
        [&] {
            Bold.push_back(Edit->SelAttributes()->Style().Contains(fsBold));
            Window->SetModalResult(mrCancel);
        },
    });
    // After the first Ctrl+B the text is bold and the button is down. After the second, the bold
    // is gone.
    EXPECT_EQ(Bold, (std::vector<bool>{true, true, false}));
}

TEST_F(RichFormTest, TheLockKeysShowInTheStatusBar)
{
    MakeWindow(DefaultRichEditorOptions);
    Window->Show();
    // The keyboard state is saved and put back at the end, so the lock keys set here do not reach
    // later tests.
    Byte Saved[256];
    ASSERT_TRUE(GetKeyboardState(Saved));
    Byte State[256];
    std::copy(Saved, Saved + 256, State);
    State[VK_CAPITAL] = 1; // toggled on
    State[VK_NUMLOCK] = 0;
    SetKeyboardState(State);
    Window->UpdateLockIndicators();
    // Panel 1 shows caps lock and panel 2 shows num lock, and each is empty while its key is off.
    EXPECT_EQ(Window->StatusBar->Panels()->Items(1)->Text(), "CAP");
    EXPECT_EQ(Window->StatusBar->Panels()->Items(2)->Text(), "");
    State[VK_CAPITAL] = 0;
    State[VK_NUMLOCK] = 1;
    SetKeyboardState(State);
    Window->UpdateLockIndicators();
    EXPECT_EQ(Window->StatusBar->Panels()->Items(1)->Text(), "");
    EXPECT_EQ(Window->StatusBar->Panels()->Items(2)->Text(), "NUM");
    SetKeyboardState(Saved);
}

TEST_F(RichFormTest, JustifyFollowsTheTextOfAConnectedIntl)
{
    MakeWindow(DefaultRichEditorOptions + TwwRichEditOptions{reoShowJustifyButton});
    Window->Show();
    Edit->SetText("One paragraph");
    auto* Intl = new TwwIntl(Host);
    Intl->RichEdit()->ParagraphDialog()->SetAlignJustify("Blocksatz");
    // Connecting the new text object copies its justify text into the default texts that the
    // window and dialogs read.
    Intl->SetConnected(true);
    EXPECT_EQ(DefaultIntl()->RichEdit()->ParagraphDialog()->AlignJustify(), "Blocksatz");
    Edit->SelectAll();
    Window->JustifyButtonClick(nullptr);
    EXPECT_EQ(ReadRichParagraph(Edit).wAlignment, PFA_JUSTIFY);
    EXPECT_TRUE(Window->JustifyButton->Down());
    // The paragraph dialog offers the same name.
    auto* Dialog = new TwwRichParagraphDialog(Host);
    Dialog->SetRichEdit(Edit);
    Dialog->ApplyIntlTexts();
    EXPECT_GE(Dialog->AlignmentCombo->Items()->IndexOf("Blocksatz"), 0);
    // The dialog is deleted here; the text objects stay owned by Host.
    delete Dialog;

    // A fresh text object connected puts the library's own texts back.
    auto* Plain = new TwwIntl(Host);
    Plain->SetConnected(true);
    EXPECT_EQ(DefaultIntl()->RichEdit()->ParagraphDialog()->AlignJustify(), "Justify");
}

} // namespace WwRichFormTest

namespace WwRichFormTest {

TEST(RichFormApplications, ApplicationsMadeInTurnEachShowTheLockKeys)
{
    // The library's texts go with the application that owned them; the next one has its own.
    // Texts a test made while no application stood (a dataset's alone) belong to none and
    // would stay for every application after: they go first.
    if (Application == nullptr && DefaultIntl() != nullptr && DefaultIntl()->Owner() == nullptr)
        delete DefaultIntl();
    // Three applications in turn, each destroyed at the end of its round along with the window it
    // owns.
    for (int Round = 0; Round < 3; ++Round) {
        TFormTestApplication App;
        auto* Window = new TwwRichEditForm(&App);
        Window->UpdateLockIndicators();
        ASSERT_NE(DefaultIntl(), nullptr) << "round " << Round;
        // Each round's default texts must exist and belong to that round's application, not to an
        // earlier one.
        EXPECT_EQ(DefaultIntl()->Owner(), &App) << "round " << Round;
    }
    // After the last application is gone, no default texts are left.
    EXPECT_EQ(DefaultIntl(), nullptr); // no application: none
}

} // namespace WwRichFormTest
