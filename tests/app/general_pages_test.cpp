// The general settings' pages: the log named after the month or quarter at each showing, the
// sound test button, the log view through the desktop's handler (as a document, never a shell),
// the clearing and resetting buttons, the panels that follow the choices and the yellow field
// that has the focus.
#include "tests/app/general_test.h"

#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/shellopen.h"

#include <sys/stat.h>

namespace GeneralTest {
namespace {

TEST_F(GeneralWindow, TheLogIsNamedAfterTheMonthOrQuarterWhenTheWindowIsShown)
{
    struct TCase {
        const char* Naming;
        std::string Shown;
    };
    // The expected names depend on the fixture's clock; "Asis" keeps the stored name unchanged.
    const TCase Cases[] = {
        {"Quarter", Home + "logs/Q3_01.txt"},
        {"Month", Home + "logs/Aug01.txt"},
        {"Asis", Home + "logs/activity.log"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Naming);
        {
            TRegIniFile Ini(ProductKey);
            // Exactly one of the three naming flags is true in each case.
            for (const char* Naming : {"Asis", "Quarter", "Month"})
                Ini.WriteBool("Logfile", Naming, std::string(Naming) == Case.Naming);
            Ini.WriteString("General", "Logfile", Home + "logs/activity.log");
        }
        TfrmGeneral* Form = Open();
        // Before the window is shown, Edit1 holds the stored name. The renaming happens on show,
        // which is why Pump follows Show.
        EXPECT_EQ(Form->Edit1->Text(), Home + "logs/activity.log");
        Form->Show();
        Pump();
        EXPECT_EQ(Form->Edit1->Text(), Case.Shown);
        Form->Hide();
        delete Form;
    }

    // A quarter's first and last months.
    TRegIniFile Ini(ProductKey);
    Ini.WriteBool("Logfile", "Asis", false);
    Ini.WriteBool("Logfile", "Quarter", true);
    // Months 1 and 3 both give Q1, 4 gives Q2 and 12 gives Q4. The year's last two digits, 02,
    // follow the underscore.
    const std::pair<int, std::string> Months[] = {
        {1, "Q1_02.txt"}, {3, "Q1_02.txt"}, {4, "Q2_02.txt"}, {12, "Q4_02.txt"}};
    for (const auto& Entry : Months) {
        const Word Month = static_cast<Word>(Entry.first);
        // The clock is set to the first day of each month in 2002.
        SetNowSource([Month] { return EncodeDate(2002, Month, 1); });
        TfrmGeneral* Form = OpenShown();
        EXPECT_EQ(ExtractFileName(Form->Edit1->Text()), Entry.second) << Month;
        delete Form;
    }
}

TEST_F(GeneralWindow, TheSoundTestReadsStopWhileTheAlarmRepeats)
{
    struct TCase {
        bool Repeat;
        const char* AfterFirst;
    };
    // With repeat on, the first click leaves the caption at "Stop"; without repeat, it is back to
    // "Test" at once. The second click always restores "Test".
    for (const TCase Case : {TCase{true, "Stop"}, TCase{false, "Test"}}) {
        SCOPED_TRACE(Case.Repeat);
        TfrmGeneral* Form = OpenShown();
        Form->cbRepeat->SetChecked(Case.Repeat);
        EXPECT_EQ(Form->sbTest->Caption(), "Test");
        Form->sbTest->Click();
        EXPECT_EQ(Form->sbTest->Caption(), Case.AfterFirst);
        Form->sbTest->Click();
        EXPECT_EQ(Form->sbTest->Caption(), "Test");
        delete Form;
    }
}

TEST_F(GeneralWindow, TheLogOpensAsADocumentThroughTheArgumentVectorOnly)
{
    // Records launches instead of running them.
    TLaunchRecorder Launcher;
    TfrmGeneral* Form = OpenShown();

    // This name is full of shell characters. It must reach the launch as a single argument after
    // xdg-open, unchanged, with no dialog shown.
    const std::string Odd = Home + "log; $(touch pwned) 'x' %.txt";
    TestSupport::WriteAll(Odd, "MAIL CHECK\n");
    Form->Edit1->SetText(Odd);
    Form->btView->Click();
    ASSERT_EQ(Launcher.Launches().size(), 1u);
    EXPECT_EQ(Launcher.Launches()[0].Argv, (std::vector<std::string>{"xdg-open", Odd}));
    EXPECT_TRUE(Dialogs.Calls().empty());

    // A missing file, a program and a bare name found on the search path are not opened.
    const std::string Program = Home + "program.txt";
    TestSupport::WriteAll(Program, "#!/bin/sh\n");
    ::chmod(Program.c_str(), 0700);
    // For a missing file, an executable file ending in .txt and a bare "sh", each click shows the
    // error box and no launch is recorded, so the count stays at 1.
    for (const std::string& Target : {Home + "missing.txt", Program, std::string("sh")}) {
        SCOPED_TRACE(Target);
        Dialogs.Answer(mrOk);
        Form->Edit1->SetText(Target);
        Form->btView->Click();
        EXPECT_EQ(Launcher.Launches().size(), 1u);
        EXPECT_EQ(Dialogs.Calls().back().Text, "Unable to open log file. ");
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtError);
    }
}

TEST_F(GeneralWindow, ClearingTheLogAndResettingTheCounterAskFirst)
{
    TfrmGeneral* Form = OpenShown();
    const std::string Log = Home + "logfile.txt";
    ASSERT_EQ(Form->Edit1->Text(), Log);
    Form->edCount->SetCaption("42");
    // mrNo keeps the log and the counter; mrYes deletes the log and sets the counter to "0". The
    // log is rewritten on each pass so that Yes has a file to delete.
    for (const TModalResult Answer : {mrNo, mrYes}) {
        SCOPED_TRACE(Answer);
        TestSupport::WriteAll(Log, "MAIL CHECK\n");
        Dialogs.Answer(Answer);
        Form->btClear->Click();
        EXPECT_EQ(Dialogs.Calls().back().Text,
                  "If you answer Yes, you will lose any statistics related to this log file. "
                  "Really clear out log file?");
        EXPECT_EQ(FileExists(Log), Answer == mrNo);
        Dialogs.Answer(Answer);
        Form->btReset->Click();
        EXPECT_EQ(Dialogs.Calls().back().Text, "Really reset spam counter?");
        EXPECT_EQ(Form->edCount->Caption(), Answer == mrNo ? "42" : "0");
    }
    // A log that is not there is no error.
    Dialogs.Answer(mrYes);
    Form->btClear->Click();

    Form->edMail->SetText("/usr/bin/mailer");
    Form->btClearMail->Click();
    // Clearing the mail program puts the literal text "<blank>" in the field, not an empty string.
    EXPECT_EQ(Form->edMail->Text(), "<blank>");
}

TEST_F(GeneralWindow, ThePanelsFollowTheCheckingChoices)
{
    TfrmGeneral* Form = OpenShown();
    Form->rbAuto->SetChecked(true);
    EXPECT_FALSE(Form->pnlManual->Visible());
    EXPECT_TRUE(Form->pnlAuto->Visible());
    // The sound panel is hidden while deletion is on and comes back when it is turned off.
    Form->cbKill->SetChecked(true);
    EXPECT_FALSE(Form->pnlSound->Visible());
    Form->cbKill->SetChecked(false);
    EXPECT_TRUE(Form->pnlSound->Visible());
    Form->rbManual->SetChecked(true);
    EXPECT_TRUE(Form->pnlManual->Visible());
    EXPECT_FALSE(Form->pnlAuto->Visible());
}

TEST_F(GeneralWindow, TheFieldWithTheFocusIsYellow)
{
    TfrmGeneral* Form = OpenShown();
    Form->edServe[1]->SetFocus();
    Pump();
    EXPECT_EQ(Form->edServe[1]->Color(), clYellow);
    Form->edName[1]->SetFocus();
    Pump();
    // Once the focus leaves a field, its colour returns to clWindow.
    EXPECT_EQ(Form->edServe[1]->Color(), clWindow);
    EXPECT_EQ(Form->edName[1]->Color(), clYellow);
}

TEST_F(GeneralWindow, EachControlCarriesItsHelpContext)
{
    TfrmGeneral* Form = Open();
    const std::pair<TControl*, int> Contexts[] = {
        {Form->Edit1, 2020},    {Form->btView, 2021},   {Form->btClear, 2021},
        {Form->btStats, 2021},  {Form->btLaunch, 2022}, {Form->btClearMail, 2022},
        {Form->btReset, 2023},  {Form->edMail, 2030},   {Form->nMinutes, 2040},
        {Form->rbAuto, 2042},   {Form->rbManual, 2050}, {Form->cbConfirmation, 2060},
        {Form->cbLaunch, 2070}, {Form->cbExit, 2080},   {Form->cbAlarm, 2301},
        {Form->cbRepeat, 2302}, {Form->edAlarm, 2303},  {Form->RASComboBox, 2350},
    };
    // The control's Name is streamed into the failure message, so a mismatch identifies the
    // control.
    for (const auto& Entry : Contexts)
        EXPECT_EQ(Entry.first->HelpContext(), Entry.second) << Entry.first->Name();
}

TEST_F(GeneralWindow, HelpShowsTheWindowsTopic)
{
    TfrmGeneral* Form = Open();
    // Records the help topics that are requested instead of showing them.
    THelpRecorder Help;
    Form->btHelp->Click();
    EXPECT_EQ(Help.Topics(), std::vector<std::string>{"General_Settings"});
}

} // namespace
} // namespace GeneralTest
