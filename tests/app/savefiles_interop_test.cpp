// The program's own files when they fight back: a settings store that cannot be read, every
// file it saves and loads replaced by a folder, and a general settings save killed at random.
// The windows are built as the program builds them (mainfixture.h); no test here talks to a
// server.
#include "tests/app/mainfixture.h"

#include "app/textrules.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/grid/advgrid.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

class SaveFilesTest : public TestSupport::TMainFixture {
protected:
    std::string StoreFile() const { return Registry.Path() + "HKEY_CURRENT_USER.registry"; }

    // Runs Action as the application's handler would see it: an Exception is an error the user
    // is shown; anything else escaping is a fault of the program.
    std::vector<std::string> Errors;
    void Run(const std::function<void()>& Action)
    {
        try {
            Action();
        } catch (const Exception& E) {
            Errors.push_back(E.Message());
        }
    }
    bool Mentions(const std::vector<std::string>& Texts, const std::string& Part) const
    {
        for (const std::string& Text : Texts)
            if (Text.find(Part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SaveFilesTest, AStoreThatCannotBeReadStartsOnDefaultsSaysWhyAndIsNeverWrittenOver)
{
    Put("General", "Minutes", "25");
    std::filesystem::remove(StoreFile());
    std::filesystem::create_directories(StoreFile());
    WriteAll(StoreFile() + "/inside", "the settings");
    // The warning at start, the errors of the saves at closing and at the end.
    for (int N = 0; N < 10; ++N)
        Dialogs.Answer(mrOk);
    Start();
    ASSERT_EQ(DialogTexts().size(), 1u);
    EXPECT_EQ(DialogTexts()[0], "The settings cannot be read: Cannot read " + StoreFile() +
                                    ": Is a directory\nTarnwick starts with its default settings "
                                    "and leaves that file as it is; settings changed now are not "
                                    "saved.");
    EXPECT_EQ(General->nMinutes->GetIntegerValue(), 10);

    Run([&] { General->btOKClick(General->btOK); });
    Run([&] { General->SaveGeneralSettings(); });
    EXPECT_TRUE(Mentions(Errors, "Cannot read " + StoreFile() + ": Is a directory"));
    Main->Close();
    App.reset();
    Application = nullptr;
    EXPECT_TRUE(Mentions(DialogTexts(), "Failed to set data for 'Asis': Cannot read " +
                                            StoreFile() + ": Is a directory"));
    EXPECT_EQ(ReadAll(StoreFile() + "/inside"), "the settings");
}

// Each file the program keeps, a folder in its place: every save and load ends in an error that
// names it, or in the defaults, and nothing else escapes.
TEST_F(SaveFilesTest, EveryFileReplacedByAFolderGivesAClearErrorAndNoCrash)
{
    struct Case {
        std::string File;
        std::string Expected; // a part of the error that names it; "" when it is silent
    };
    const std::vector<Case> Cases = {
        {Program.Path() + "subj.lst",
         "Cannot Create " + Program.Path() + "subj.lst: Is a directory"},
        {Program.Path() + "header.lst", "header.lst: Is a directory"},
        {Program.Path() + "from.lst", "from.lst: Is a directory"},
        {Program.Path() + "except.lst", "except.lst: Is a directory"},
        {Program.Path() + "known.lst", ""},
        {Program.Path() + "tarnWick.ini",
         "Unable to write to " + Program.Path() + "tarnWick.ini: Is a directory"},
        {StoreFile(), "Cannot read " + StoreFile() + ": Is a directory"},
        // Opening the log fails silently, as for any log that cannot be opened.
        {LogPath(), ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        Errors.clear();
        std::filesystem::remove_all(C.File);
        std::filesystem::create_directories(C.File);
        WriteAll(C.File + "/inside", "kept");
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
        for (int N = 0; N < 10; ++N)
            Dialogs.Answer(mrOk);
        Main = nullptr;
        Options = nullptr;
        Progress = nullptr;
        General = nullptr;
        Run([&] { Start(); });
        ASSERT_TRUE(Main && Options && Progress && General) << ::testing::PrintToString(Errors);
        Run([&] {
            const std::vector<std::string> Failures = Options->Savesettings();
            Errors.insert(Errors.end(), Failures.begin(), Failures.end());
        });
        Run([&] { Options->readSettings(); });
        Run([&] { General->SaveGeneralSettings(); });
        Run([&] { General->ReadGeneralSettings(); });
        Run([&] { LogRecord({AutomaticModeLine(true)}); });
        Run([&] { Main->Close(); });
        std::vector<std::string> Shown = DialogTexts();
        Shown.insert(Shown.end(), Errors.begin(), Errors.end());
        if (!C.Expected.empty()) {
            EXPECT_TRUE(Mentions(Shown, C.Expected)) << ::testing::PrintToString(Shown);
        }
        EXPECT_EQ(ReadAll(C.File + "/inside"), "kept");
        App.reset();
        Application = nullptr;
        std::filesystem::remove_all(C.File);
    }
}

// Save K: every text carries K and every flag is K's parity.
void FillGeneralSave(TfrmGeneral* General, const std::string& Folder, int K)
{
    const std::string Tag = std::to_string(K);
    const bool Odd = K % 2 == 1;
    General->Edit1->SetText(Folder + "log" + Tag + ".txt");
    General->edMail->SetText("mailer" + Tag);
    General->edAlarm->SetText("alarm" + Tag + ".wav");
    General->cbConfirmation->SetChecked(Odd);
    General->cbLaunch->SetChecked(Odd);
    General->cbAlarm->SetChecked(Odd);
    for (int N = 1; N <= 12; ++N) {
        General->edServe[N]->SetText("pop" + Tag + "-" + std::to_string(N) + ".example.org");
        General->edName[N]->SetText("user" + Tag);
        General->edPass[N]->SetText("secret" + Tag);
        General->cb[N]->SetChecked(false); // no mailbox rules: the save is the store alone
    }
}

// Which save the store holds, or -1 when it mixes two.
int WholeSaveIn(const std::string& Key, const std::string& Folder)
{
    TRegIniFile Ini(Key);
    const std::string Mailer = Ini.ReadString("General", "Mailer", "");
    if (Mailer.rfind("mailer", 0) != 0)
        return Mailer.empty() ? -2 : -1;
    const int K = std::atoi(Mailer.c_str() + 6);
    const std::string Tag = std::to_string(K);
    const bool Odd = K % 2 == 1;
    bool Same = Ini.ReadString("General", "Logfile", "") == Folder + "log" + Tag + ".txt" &&
                Ini.ReadString("General", "AlarmFile", "") == "alarm" + Tag + ".wav" &&
                Ini.ReadBool("General", "Ask", !Odd) == Odd &&
                Ini.ReadBool("General", "Launch", !Odd) == Odd &&
                Ini.ReadBool("General", "Alarm", !Odd) == Odd;
    for (int N = 1; N <= 12; ++N) {
        const std::string Number = std::to_string(N);
        Same = Same &&
               Ini.ReadString("Server", "Server" + Number, "") ==
                   "pop" + Tag + "-" + Number + ".example.org" &&
               Ini.ReadString("Server", "Mailbox" + Number, "") == "user" + Tag;
    }
    return Same ? K : -1;
}

TEST_F(SaveFilesTest, AGeneralSettingsSaveKilledAtAnyMomentLeavesOneWholeSave)
{
    Start();
    FillGeneralSave(General, Program.Path(), 0);
    General->btOKClick(General->btOK);
    ASSERT_EQ(WholeSaveIn(ProductKey, Program.Path()), 0);
    ASSERT_TRUE(Dialogs.Calls().empty());
    // The kills fall anywhere within a few saves' time.
    const auto Before = std::chrono::steady_clock::now();
    for (int K = 1; K <= 5; ++K) {
        FillGeneralSave(General, Program.Path(), K);
        General->btOKClick(General->btOK);
    }
    ASSERT_EQ(WholeSaveIn(ProductKey, Program.Path()), 5);
    const int SaveMicroseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - Before)
                             .count() /
                         5);

    // Each kill forks the program and lets it save for a while: under the sanitizers on two busy
    // cores that is slow, so after a minute the kills stop once at least 100 have fallen and one
    // found a newer save.
    constexpr int Kills = 500;
    constexpr int EnoughKills = 100;
    const auto Budget = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int Done = 0;
    std::mt19937 Random(4242);
    int Next = 1;
    int Changed = 0;
    int Last = 5;
    // A loaded machine may slow the forked saver past the window measured here: while no kill
    // has found a newer save, the window widens every 50 kills, so the kills still fall inside
    // saves and not only before the first.
    int Window = 6 * SaveMicroseconds;
    for (int Kill = 0; Kill < Kills; ++Kill) {
        if (Kill >= EnoughKills && Changed > 0 && std::chrono::steady_clock::now() > Budget)
            break;
        if (Changed == 0 && Kill > 0 && Kill % 50 == 0)
            Window *= 2;
        const int First = Next;
        Next += 100000;
        int Ready[2];
        ASSERT_EQ(::pipe(Ready), 0);
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::close(Ready[0]);
            ::close(Ready[1]);
            for (int K = First;; ++K) {
                FillGeneralSave(General, Program.Path(), K);
                General->btOKClick(General->btOK);
            }
        }
        ::close(Ready[1]);
        char Byte;
        // The saver runs when the pipe closes.
        ASSERT_EQ(::read(Ready[0], &Byte, 1), 0);
        ::close(Ready[0]);
        const auto Until =
            std::chrono::steady_clock::now() +
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, Window)(Random));
        while (std::chrono::steady_clock::now() < Until) {
        }
        ::kill(Child, SIGKILL);
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status)) << Status;
        const int Now = WholeSaveIn(ProductKey, Program.Path());
        ASSERT_GE(Now, 0) << "after kill " << Kill;
        if (Now != Last)
            ++Changed;
        Last = Now;
        Done = Kill + 1;
    }
    std::printf("%d kills, one save %d us, %d found a newer save\n", Done, SaveMicroseconds,
                Changed);
    EXPECT_GT(Changed, 0) << "no save went through: the test proves nothing";
}

// Under a file size limit a save fails like any other failed write: reported, its temporary
// file gone, the old file whole; the program is not ended by the signal.
TEST_F(SaveFilesTest, ASaveOverTheFileSizeLimitIsAnErrorNotTheEnd)
{
    Start();
    ASSERT_TRUE(Options->Savesettings().empty());
    const std::string OldRules = ReadAll(Program.Path() + "subj.lst");
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        const rlimit Limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &Limit);
        Options->gridSubject->SetRowCount(200);
        for (int Row = 1; Row < 200; ++Row)
            Options->gridSubject->SetCells(1, Row, "a subject rule long enough to pass the limit");
        const std::vector<std::string> Failures = Options->Savesettings();
        bool Said = false;
        for (const std::string& F : Failures)
            Said = Said || F.find("File too large") != std::string::npos;
        ::_exit(Said ? 0 : 3);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0)
        << (WIFSIGNALED(Status) ? "killed by signal " + std::to_string(WTERMSIG(Status))
                                : "exit " + std::to_string(WEXITSTATUS(Status)));
    EXPECT_EQ(ReadAll(Program.Path() + "subj.lst"), OldRules);
    for (const auto& Entry : std::filesystem::directory_iterator(Program.Path()))
        EXPECT_NE(Entry.path().extension(), ".tmp") << Entry.path();
}

} // namespace
