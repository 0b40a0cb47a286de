// The account and mail-program searches: each mail program's settings found through HOME and the
// XDG folders of a fixture tree, the filling rules of the first mailbox slot, the mail program on
// a PATH of fake programs and through a fake xdg-mime, the readers alone, and the fixtures left
// exactly as they were.
#include "app/discovery.h"
#include "app/discovery_readers.h"
#include "app/general.h"

#include "platform/stdctrls/edit.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Discovery::TAccount;

// TARNWICK_FIXTURES comes from the build; the tests only read below this folder, and TearDown
// checks that.
const std::string Fixtures = std::string(TARNWICK_FIXTURES) + "/app/discovery/";

// Every fixture file with its contents and modification time.
std::map<std::string, std::string> Snapshot()
{
    // Folders map to "folder", so one that is added or removed changes the map; each file records
    // its mtime to the nanosecond together with its contents, so even a rewrite with the same
    // bytes shows up.
    std::map<std::string, std::string> Files;
    for (const auto& Entry : fs::recursive_directory_iterator(Fixtures)) {
        if (!Entry.is_regular_file()) {
            Files[Entry.path().string()] = "folder";
            continue;
        }
        struct stat Info;
        ::stat(Entry.path().c_str(), &Info);
        Files[Entry.path().string()] = std::to_string(Info.st_mtim.tv_sec) + "." +
                                       std::to_string(Info.st_mtim.tv_nsec) + ":" +
                                       TestSupport::ReadAll(Entry.path().string());
    }
    return Files;
}

// Each test gets a fresh temporary Folder with home, bin, program and registry subfolders, and
// HOME, PATH and the two TARNWICK variables point into it.
class DiscoveryTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        // All seven variables the tests touch are saved first, unset ones as nullopt, so TearDown
        // can restore or unset each one exactly.
        for (const char* Name : {"HOME", "PATH", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_DATA_DIRS", "TARNWICK_HOME", "TARNWICK_REGISTRY"}) {
            const char* Value = std::getenv(Name);
            Saved[Name] = Value ? std::optional<std::string>(Value) : std::nullopt;
        }
        fs::create_directories(Folder + "home");
        fs::create_directories(Folder + "bin");
        fs::create_directories(Folder + "program");
        fs::create_directories(Folder + "registry");
        ::setenv("HOME", (Folder + "home").c_str(), 1);
        ::setenv("PATH", (Folder + "bin").c_str(), 1);
        ::setenv("TARNWICK_HOME", (Folder + "program").c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", (Folder + "registry").c_str(), 1);
        // With these unset, searches fall back on HOME unless a case sets them.
        for (const char* Name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            ::unsetenv(Name);
        // The snapshot is taken before the form exists, so a write into the fixtures by the form
        // or by any search fails TearDown.
        Before = Snapshot();
        Form = new TfrmGeneral(nullptr);
    }
    void TearDown() override
    {
        // The form goes first, then the environment is restored, and the fixture comparison comes
        // last.
        delete Form;
        for (const auto& [Name, Value] : Saved) {
            if (Value)
                ::setenv(Name.c_str(), Value->c_str(), 1);
            else
                ::unsetenv(Name.c_str());
        }
        EXPECT_EQ(Snapshot(), Before) << "the fixtures were changed";
    }

    // A shell script in the test's PATH folder (or Dir), executable unless told otherwise.
    std::string Program(const std::string& Name, const std::string& Body = "exit 0",
                        const std::string& Dir = "bin", bool Executable = true)
    {
        // Dir is a subfolder of Folder, created on demand; mode 0644 gives a file by that name
        // that cannot be run.
        fs::create_directories(Folder + Dir);
        const std::string FileName = Folder + Dir + "/" + Name;
        TestSupport::WriteAll(FileName, "#!/bin/sh\n" + Body + "\n");
        ::chmod(FileName.c_str(), Executable ? 0755 : 0644);
        return FileName;
    }
    // A fake xdg-mime that answers only the mailto query, with Answer.
    void XdgMime(const std::string& Answer, int ExitCode = 0)
    {
        // The script exits 2 unless called with exactly query, default and
        // x-scheme-handler/mailto; otherwise it prints Answer on one line and exits with ExitCode.
        // Answer sits inside single quotes in the script.
        Program("xdg-mime", "[ $# -eq 3 ] && [ \"$1|$2|$3\" = \"query|default|x-scheme-handler/"
                            "mailto\" ] || exit 2\nprintf '%s\\n' '" +
                                Answer + "'\nexit " + std::to_string(ExitCode));
    }

    // Index 1 is the first mailbox slot, the one the sources fill.
    std::string Server() const { return Form->edServe[1]->Text(); }
    std::string User() const { return Form->edName[1]->Text(); }

    std::map<std::string, std::optional<std::string>> Saved;
    std::map<std::string, std::string> Before;
    TfrmGeneral* Form = nullptr;
};

// The window's order: each source only while the server is still empty.
void RunAccountSources(TfrmGeneral* Form)
{
    // The same order as the window: CheckWin98, then CheckEudora, then CheckNetscape, each skipped
    // once edServe[1] has text; a source that fills only the user leaves the rest running.
    for (void (*Check)(TfrmGeneral*) : {CheckWin98, CheckEudora, CheckNetscape})
        if (Form->edServe[1]->Text().empty())
            Check(Form);
}

TEST_F(DiscoveryTest, EachSourceFillsTheFirstSlotAsItsRuleSays)
{
    struct TCase {
        const char* Name;
        void (*Check)(TfrmGeneral*);
        const char* Home;   // under the fixtures; "" keeps the empty home
        const char* Config; // XDG_CONFIG_HOME under the fixtures, or ""
        std::string Server;
        std::string User;
    };
    // Only ports other than 110 are appended: 995 gives "pop.example.org:995", while a 110 server
    // stays bare.
    const std::vector<TCase> Cases = {
        {"thunderbird: the installation's default over Default=1, the first pop3 account, port "
         "995 appended",
         CheckWin98, "thunderbird/install", "", "pop.example.org:995", "ann \"the\" user\\x"},
        {"thunderbird: the Default=1 profile in a subfolder, port 110 not appended", CheckWin98,
         "thunderbird/legacy", "", "mail.example.net", "bob"},
        {"thunderbird: an empty server fills nothing", CheckWin98, "thunderbird/emptyserver", "",
         "", "untouched"},
        {"thunderbird: no profiles", CheckWin98, "", "", "", "untouched"},
        {"claws: the first POP3 account of the home file, its pop_port appended", CheckEudora,
         "claws/home", "", "pop.example.com:995", "dave"},
        {"claws: the XDG config file when the home has none, no port key", CheckEudora, "",
         "claws/xdg/config", "mail.example.com", "erin"},
        {"claws: the home file wins over the XDG one", CheckEudora, "claws/home",
         "claws/xdg/config", "pop.example.com:995", "dave"},
        {"claws: no accountrc", CheckEudora, "", "", "", "untouched"},
        {"evolution: user and server with its port", CheckNetscape, "", "evolution/full/config",
         "pop.example.com:995", "grace hopper"},
        {"evolution: the first pop source has only a user: the user is filled, the server stays "
         "empty",
         CheckNetscape, "", "evolution/useronly/config", "", "frank"},
        {"evolution: no sources", CheckNetscape, "", "", "", "untouched"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        ::setenv("HOME", (*C.Home ? Fixtures + C.Home : Folder + "home").c_str(), 1);
        if (*C.Config)
            ::setenv("XDG_CONFIG_HOME", (Fixtures + C.Config).c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        Form->edServe[1]->SetText("");
        Form->edName[1]->SetText("untouched");
        C.Check(Form);
        EXPECT_EQ(Server(), C.Server);
        EXPECT_EQ(User(), C.User);
    }
}

TEST_F(DiscoveryTest, AnEmptyServerLetsTheNextSourcesRun)
{
    // Thunderbird's empty server, then Claws Mail's account.
    ::setenv("HOME", (Fixtures + "thunderbird/emptyserver").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Fixtures + "evolution/full/config").c_str(), 1);
    // The home fixture yields an empty server from CheckWin98 and also holds CheckEudora's file,
    // which fills both fields, so CheckNetscape is skipped although XDG_CONFIG_HOME points at a
    // full account.
    RunAccountSources(Form);
    EXPECT_EQ(Server(), "claws.example.com");
    EXPECT_EQ(User(), "carol");

    // The same profile without Claws Mail: on to Evolution.
    fs::create_symlink(Fixtures + "thunderbird/emptyserver/.thunderbird",
                       Folder + "home/.thunderbird");
    ::setenv("HOME", (Folder + "home").c_str(), 1);
    Form->edServe[1]->SetText("");
    Form->edName[1]->SetText("");
    RunAccountSources(Form);
    EXPECT_EQ(Server(), "pop.example.com:995");
    EXPECT_EQ(User(), "grace hopper");
}

TEST_F(DiscoveryTest, OnlyAUserLeavesTheServerEmpty)
{
    ::setenv("XDG_CONFIG_HOME", (Fixtures + "evolution/useronly/config").c_str(), 1);
    // A user without a server lets all three sources run, and none of them finds a server.
    RunAccountSources(Form);
    EXPECT_EQ(Server(), "");
    EXPECT_EQ(User(), "frank");
}

TEST_F(DiscoveryTest, TheKnownMailProgramsComeFirstInTheirOwnOrder)
{
    Program("evolution", "exit 0", "first");
    Program("claws-mail", "exit 0", "first", false); // not a program
    Program("thunderbird", "exit 0", "second");
    const std::string Claws = Program("claws-mail", "exit 0", "third");
    XdgMime("tw-mail.desktop");
    // PATH order is first, second, third, a relative entry, then bin, and bin also holds an
    // xdg-mime answer; the claws-mail in third still wins over the earlier folders, and the
    // non-executable copy in first is skipped.
    const std::string Path =
        Folder + "first:" + Folder + "second:" + Folder + "third:" + "relative:" + Folder + "bin";
    ::setenv("PATH", Path.c_str(), 1);
    EXPECT_EQ(GetMailPath(), Claws);
    // Removing the winner each time shows the next name in the order: thunderbird, then evolution.
    fs::remove(Claws);
    EXPECT_EQ(GetMailPath(), Folder + "second/thunderbird");
    fs::remove(Folder + "second/thunderbird");
    EXPECT_EQ(GetMailPath(), Folder + "first/evolution");
}

TEST_F(DiscoveryTest, OtherwiseTheMailtoHandlersProgram)
{
    const std::string Mailer = Program("tw-mailer");
    const std::string UserMail = Program("tw-usermail");
    struct TCase {
        const char* Name;
        std::string Answer;
        int ExitCode;
        const char* DataHome; // under the fixtures, or "" for unset
        std::string DataDirs; // "" for unset
        std::string Expected;
    };
    // Share is a fixture data folder whose entries sit in an applications subfolder.
    const std::string Share = Fixtures + "mailpath/share";
    // The cases with an empty result cover an unknown entry, a failing xdg-mime, an empty answer,
    // a name with path parts, a name without .desktop, and XDG_DATA_DIRS unset, where only the
    // default folders are searched.
    const std::vector<TCase> Cases = {
        {"a system entry: quotes removed, field codes and options dropped", "tw-mail.desktop", 0,
         "", "relative/share:" + Share, Mailer},
        {"the user's own entry shadows the system one", "tw-user.desktop", 0,
         "mailpath/home/.local/share", Share, UserMail},
        {"the system entry when the user has none", "tw-mail.desktop", 0,
         "mailpath/home/.local/share", Share, Mailer},
        {"no entry of that name", "tw-none.desktop", 0, "", Share, ""},
        {"xdg-mime fails", "tw-mail.desktop", 1, "", Share, ""},
        {"no handler", "", 0, "", Share, ""},
        {"a name leading out of the folder", "../share/applications/tw-mail.desktop", 0, "", Share,
         ""},
        {"not a desktop entry", "tw-mail", 0, "", Share, ""},
        {"the default folders hold no such entry", "tw-mail.desktop", 0, "", "", ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case rewrites xdg-mime in bin, which is all of PATH, so the entry's program is
        // found there too.
        XdgMime(C.Answer, C.ExitCode);
        if (*C.DataHome)
            ::setenv("XDG_DATA_HOME", (Fixtures + C.DataHome).c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        if (C.DataDirs.empty())
            ::unsetenv("XDG_DATA_DIRS");
        else
            ::setenv("XDG_DATA_DIRS", C.DataDirs.c_str(), 1);
        EXPECT_EQ(GetMailPath(), C.Expected);
    }
}

TEST_F(DiscoveryTest, TheUsersDataFolderDefaultsToTheHome)
{
    const std::string UserMail = Program("tw-usermail");
    XdgMime("tw-user.desktop");
    ::setenv("HOME", (Fixtures + "mailpath/home").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", "/nonexistent", 1);
    // XDG_DATA_HOME is unset, so the user's entry under HOME's .local/share is found, while
    // XDG_DATA_DIRS points to a folder that does not exist.
    EXPECT_EQ(GetMailPath(), UserMail);
}

TEST_F(DiscoveryTest, NothingFoundGivesAnEmptyPath)
{
    ::setenv("XDG_DATA_DIRS", (Fixtures + "mailpath/share").c_str(), 1);
    // PATH is only the empty bin folder, so there is no xdg-mime to run.
    EXPECT_EQ(GetMailPath(), ""); // no xdg-mime at all
    XdgMime("tw-mail.desktop");
    EXPECT_EQ(GetMailPath(), ""); // the entry's program is not on PATH
}

TEST(DiscoveryReaders, ServerWithPort)
{
    // Each row is host, port, result: the port is trimmed and appended only inside 1 to 65535 and
    // not 110, so " 995 " gives "h:995", while "65536", "0", "-5" and "abc" give "h"; an empty
    // host gives "".
    const std::vector<std::vector<std::string>> Cases = {
        {"h", "", "h"},    {"h", "110", "h"},   {"h", "995", "h:995"},     {"h", " 995 ", "h:995"},
        {"h", "0", "h"},   {"h", "65536", "h"}, {"h", "99999999", "h"},    {"h", "-5", "h"},
        {"h", "abc", "h"}, {"", "995", ""},     {"h", "65535", "h:65535"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Discovery::ServerWithPort(C[0], C[1]), C[2]) << C[0] << " " << C[1];
}

TEST(DiscoveryReaders, DefaultProfileFolder)
{
    // Relative paths get the "/p/" base and a missing IsRelative counts as relative; an Install
    // section's Default beats Default=1 unless it is empty; IsRelative=0 with a path not starting
    // with a slash gives "".
    const std::vector<std::vector<std::string>> Cases = {
        {"installation default over Default=1",
         "[Profile0]\nPath=a\nIsRelative=1\nDefault=1\n[Install1]\nDefault=b\n[Profile1]\nPath="
         "b\nIsRelative=1\n",
         "/p/b"},
        {"Default=1 only", "[Profile0]\nPath=a\n[Profile1]\nPath=b\nDefault=1\n", "/p/b"},
        {"absolute as IsRelative=0 says", "[Profile0]\nPath=/abs/x\nIsRelative=0\nDefault=1\n",
         "/abs/x"},
        {"installation default of an absolute profile",
         "[Install9]\nDefault=/abs/y\n[Profile0]\nPath=/abs/y\nIsRelative=0\n", "/abs/y"},
        {"IsRelative=0 but no absolute path", "[Profile0]\nPath=x\nIsRelative=0\nDefault=1\n", ""},
        {"an empty installation default falls back",
         "[Install1]\nDefault=\n[Profile0]\nPath=a\n"
         "Default=1\n",
         "/p/a"},
        {"no default", "[Profile0]\nPath=a\n", ""},
        {"empty", "", ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Discovery::DefaultProfileFolder(C[1], "/p/"), C[2]) << C[0];
}

TEST(DiscoveryReaders, ParsePrefs)
{
    // Comment lines are skipped, CRLF endings and spaces around tokens are allowed, and numbers
    // and true are kept as text; a later duplicate wins, and an unclosed string, an empty value, a
    // plain pref call and a name whose closing quote is escaped all give no entry.
    const auto Prefs = Discovery::ParsePrefs(
        "// comment\r\n"
        "user_pref(\"s\", \"a\\\"b\\\\c\\n\\x41\\u00e9\\uD83D\\uDE00\\uD800!\");\r\n"
        "  user_pref ( \"i\" , 995 ) ;\n"
        "user_pref(\"b\", true);\n"
        "user_pref(\"later\", \"one\");\n"
        "user_pref(\"later\", \"two\");\n"
        "user_pref(\"unclosed\", \"x);\n"
        "user_pref(\"novalue\", );\n"
        "pref(\"other\", \"x\");\n"
        "user_pref(\"trail\\\");\n");
    // The escapes come out as UTF-8: a surrogate pair becomes one character, and the lone
    // surrogate becomes the bytes given just before the "!".
    const std::map<std::string, std::string> Expected = {
        {"s", "a\"b\\c\nA\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD!"},
        {"i", "995"},
        {"b", "true"},
        {"later", "two"},
    };
    EXPECT_EQ(Prefs, Expected);
}

TEST(DiscoveryReaders, ThunderbirdAccountTakesTheFirstPop3Server)
{
    TAccount Account;
    // An empty map and an account list holding only an imap server both give false.
    EXPECT_FALSE(Discovery::ThunderbirdAccount({}, Account));
    EXPECT_FALSE(Discovery::ThunderbirdAccount({{"mail.accountmanager.accounts", "a1"},
                                                {"mail.account.a1.server", "s1"},
                                                {"mail.server.s1.type", "imap"},
                                                {"mail.server.s1.hostname", "h"}},
                                               Account));
    // The list is split on commas and trimmed, with empty items skipped; a0 has no server, so a1
    // is the first pop3 account; its port 110 adds nothing, and no user key leaves User empty.
    EXPECT_TRUE(Discovery::ThunderbirdAccount({{"mail.accountmanager.accounts", " a0 ,, a1 , a2"},
                                               {"mail.account.a1.server", "s1"},
                                               {"mail.server.s1.type", "pop3"},
                                               {"mail.server.s1.hostname", "h1"},
                                               {"mail.server.s1.port", "110"},
                                               {"mail.account.a2.server", "s2"},
                                               {"mail.server.s2.type", "pop3"},
                                               {"mail.server.s2.hostname", "h2"}},
                                              Account));
    EXPECT_EQ(Account.Server, "h1");
    EXPECT_EQ(Account.User, "");
}

TEST(DiscoveryReaders, ClawsAccountNeedsProtocolZero)
{
    TAccount Account;
    // protocol=0 counts only inside an "[Account: n]" section, so a missing key, protocol=1,
    // another section name and a protocol line before any section all fail.
    EXPECT_FALSE(Discovery::ClawsAccount("[Account: 1]\nreceive_server=h\n", Account));
    EXPECT_FALSE(Discovery::ClawsAccount("[Account: 1]\nprotocol=1\nreceive_server=h\n", Account));
    EXPECT_FALSE(Discovery::ClawsAccount("[Other]\nprotocol=0\nreceive_server=h\n", Account));
    // Spaces around keys and values are trimmed, and pop_port 110 adds nothing to the server.
    EXPECT_TRUE(Discovery::ClawsAccount(
        "protocol=0\n[Account: 2]\n protocol = 0 \nreceive_server=h\npop_port=110\n", Account));
    EXPECT_EQ(Account.Server, "h");
    EXPECT_TRUE(Discovery::ClawsAccount(
        "[Account: 1]\nprotocol=0\nreceive_server=" + std::string(300, 'x') + "\n", Account));
    // The server is capped at 255 characters: 300 x's come back as 255.
    EXPECT_EQ(Account.Server, std::string(255, 'x'));
}

TEST(DiscoveryReaders, EvolutionAccount)
{
    TAccount Account;
    // Success needs a [Mail Account] section with BackendName=pop; a host alone or another backend
    // gives false.
    EXPECT_FALSE(Discovery::EvolutionAccount("[Mail Account]\nBackendName=imapx\n", Account));
    EXPECT_FALSE(Discovery::EvolutionAccount("[Authentication]\nHost=h\n", Account));
    EXPECT_TRUE(Discovery::EvolutionAccount("[Mail Account]\nBackendName=pop\n", Account));
    EXPECT_EQ(Account.Server, "");
    EXPECT_EQ(Account.User, "");
    EXPECT_TRUE(Discovery::EvolutionAccount(
        "[Authentication]\nHost=h\\s1\nPort=0\nUser=a\\\\b\n[Mail Account]\nBackendName=pop\n",
        Account));
    EXPECT_EQ(Account.Server, "h 1");
    EXPECT_EQ(Account.User, "a\\b");
}

TEST(DiscoveryReaders, DesktopExecAndItsWords)
{
    // Only Exec in the [Desktop Entry] section counts; its value is trimmed and \s becomes a
    // space, while quotes and field codes are kept for ExecWords.
    EXPECT_EQ(Discovery::DesktopExec("[Desktop Action X]\nExec=a\n[Desktop Entry]\nName=n\n"
                                     "Exec= \"b c\"\\s%u \n"),
              "\"b c\" %u");
    EXPECT_EQ(Discovery::DesktopExec("Exec=a\n[Other]\nExec=b\n"), "");
    // Quotes group a word and are removed, and a backslash inside double quotes escapes a quote or
    // a backslash; words starting with "-" are dropped, field codes are removed even inside a word
    // ("a%ub" gives "ab"), %% gives %, a trailing lone % goes, empty quoted words are dropped, and
    // an unclosed quote runs to the end.
    const std::vector<std::pair<std::string, std::vector<std::string>>> Cases = {
        {"\"tw-mailer\" --compose -x %u \"two words\" 100%% %U",
         {"tw-mailer", "two words", "100%"}},
        {"'/opt/my mail/bin/mail' %F", {"/opt/my mail/bin/mail"}},
        {"sh -c \"echo \\\"hi\\\" \\\\ there\"", {"sh", "echo \"hi\" \\ there"}},
        {"prog --file=%f -- %i %c %k", {"prog"}},
        {"prog \"\" '' a%ub", {"prog", "ab"}},
        {"\"unclosed word", {"unclosed word"}},
        {"%u %U", {}},
        {"", {}},
        {"trailing%", {"trailing"}},
    };
    for (const auto& [Exec, Words] : Cases)
        EXPECT_EQ(Discovery::ExecWords(Exec), Words) << Exec;
}

} // namespace
