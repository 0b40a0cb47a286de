/*
 * Exercises the emulated registry through three layers: TRegistry for key and value access,
 * TRegIniFile for section and ident access below one key, and TRegistryData for parsing and
 * writing the text store. Each RegistryTest gets a fresh folder, and the environment points every
 * hive's file there, so tests can compare whole files with fixtures or literal text. Several tests
 * fork writers and stop them through the commit hook, a file size limit or a kill, to check that a
 * store is rewritten through a hidden temporary and a rename, and that an open key rereads the
 * file. The tests outside the fixture drive TRegistryData alone and bound its time and memory.
 */
#include "platform/rtl/registry.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "tests/support/growth.h"
#include "tests/support/productkey.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::ProductKey;

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

// Builds on TempFolderTest's per-test Folder; every store file a test reads is Folder followed by
// the hive name and ".registry".
class RegistryTest : public TestSupport::TempFolderTest {
protected:
    // The overwrite flag 1 replaces any inherited value, so the store never falls back to the
    // XDG_CONFIG_HOME or HOME folder that TheStoreFollowsTheEnvironment shows.
    void SetUp() override { ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1); }
    void TearDown() override
    {
        // The commit hook and the built-in classes values are set through free functions rather
        // than per object, so they are reset here; otherwise the next test would run with the
        // previous test's hook or built-in keys.
        SetRegistryCommitHook(nullptr);
        ClearBuiltInValues(HKEY_CLASSES_ROOT);
        ::unsetenv("TARNWICK_REGISTRY");
    }
    // A TRegistry that never calls SetRootKey writes here, as the root key test compares this
    // file's text directly.
    std::string UserFile() const { return Folder + "HKEY_CURRENT_USER.registry"; }

    // Runs Body in a child process and returns its exit status (or -signal).
    static int InChild(const std::function<void()>& Body)
    {
        pid_t Child = ::fork();
        // The child leaves through _exit, never by returning, so it never goes on into the rest of
        // the test binary or runs the parent's exit handlers; exit code 3 marks an exception that
        // escaped Body.
        if (Child == 0) {
            try {
                Body();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        // A normal exit yields its code and a death by signal yields the signal number negated, so
        // a child killed by SIGKILL gives -9 and can never be mistaken for an exit code.
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -WTERMSIG(Status);
    }
};

// The writers live in an inner block so they are gone before the file is compared with the golden
// fixture; the reads afterwards come from fresh objects and so from the file.
TEST_F(RegistryTest, ProductSettingsRoundTripAndAreWrittenAsTheGoldenFile)
{
    {
        TRegIniFile Ini(ProductKey);
        Ini.WriteBool("General", "SysTray", true);
        Ini.WriteBool("General", "Automatic", false);
        Ini.WriteInteger("General", "Minutes", 10);
        // The Logfile and Passwd1 values carry quotes, a percent sign, a tab and bytes outside
        // ASCII, so the fixture fixes how each is escaped in the text and the reads below prove
        // they come back unchanged.
        Ini.WriteString("General", "Logfile", "/home/u/log \"100%\".txt");
        Ini.WriteString("General", "AlarmFile", "ding.wav");
        Ini.WriteString("Server", "Server1", "pop.example.org");
        Ini.WriteString("Server", "Passwd1", "x\ty\x7F\xC3\xA9");
        Ini.WriteInteger("Column", "col1", -220);
        // An empty section name puts FormTop on the product key itself rather than on a subkey.
        Ini.WriteString("", "FormTop", "10");

        TRegistry Grid;
        // With no key open yet, "K\\S" is taken from the root key, not from the product key.
        ASSERT_TRUE(Grid.OpenKey("K\\S", true));
        Grid.WriteInteger("Col0", 20);
        Grid.WriteInteger("Col1", -1);
        Grid.WriteBinaryData("Bin", "\x01\xff", 2);
        // The empty name is the key's default value; written as an expand string, it reads back
        // with %HOME% left as typed and keeps the rdExpandString type.
        Grid.WriteExpandString("", "%HOME%\\x");
    }
    EXPECT_EQ(ReadAll(UserFile()), ReadAll(TARNWICK_FIXTURES "/registry/product.registry"));

    TRegIniFile Ini(ProductKey);
    EXPECT_TRUE(Ini.ReadBool("General", "SysTray", false));
    EXPECT_FALSE(Ini.ReadBool("General", "Automatic", true));
    // Section and ident are matched without regard to case, so "general" and "MINUTES" find what
    // was written as "General" and "Minutes".
    EXPECT_EQ(Ini.ReadInteger("general", "MINUTES", 0), 10);
    EXPECT_EQ(Ini.ReadString("General", "Alarmfile", ""), "ding.wav");
    EXPECT_EQ(Ini.ReadString("General", "Logfile", ""), "/home/u/log \"100%\".txt");
    EXPECT_EQ(Ini.ReadString("Server", "Passwd1", ""), "x\ty\x7F\xC3\xA9");
    EXPECT_EQ(Ini.ReadInteger("Column", "col1", 0), -220);
    EXPECT_EQ(Ini.ReadString("", "FormTop", ""), "10");
    EXPECT_EQ(Ini.ReadString("General", "Missing", "dflt"), "dflt");
    // TRegIniFile puts every section below its product key, so "K\\S" here names ProductKey\K\S,
    // which holds nothing, and the default comes back.
    EXPECT_EQ(Ini.ReadInteger("K\\S", "Col0", -1), -1) << "sections are below the product key";

    TRegistry Grid;
    // The leading backslash makes the path absolute, and the lower-case spelling still finds the
    // key created as "K\\S".
    ASSERT_TRUE(Grid.OpenKey("\\k\\s", false));
    EXPECT_EQ(Grid.ReadInteger("col0"), 20);
    EXPECT_EQ(Grid.ReadInteger("Col1"), -1);
    EXPECT_EQ(Grid.ReadString(""), "%HOME%\\x");
    EXPECT_EQ(Grid.GetDataType(""), rdExpandString);
}

TEST_F(RegistryTest, ReadingAValueOfAnotherTypeFailsAsTheClassicRegistryDoes)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Types", true));
    Reg.WriteInteger("Number", 5);
    Reg.WriteString("Text", "1");
    Reg.WriteFloat("Float", 2.5);
    // A zero-length binary value, used below to show that empty data reads as empty text rather
    // than as a type error.
    Reg.WriteBinaryData("Empty", nullptr, 0);

    struct Case {
        const char* What;
        std::function<void()> Read;
        const char* Message;
    };
    // A value of the wrong type throws "Invalid data type", while a missing value read as a number
    // or date throws "Failed to get data"; each message quotes the value name.
    const std::vector<Case> Cases = {
        {"string of a DWORD", [&] { Reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
        {"integer of a string", [&] { Reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
        {"Boolean of a string", [&] { Reg.ReadBool("Text"); }, "Invalid data type for 'Text'"},
        {"float of a DWORD", [&] { Reg.ReadFloat("Number"); }, "Invalid data type for 'Number'"},
        {"string of a float", [&] { Reg.ReadString("Float"); }, "Invalid data type for 'Float'"},
        {"missing integer", [&] { Reg.ReadInteger("None"); }, "Failed to get data for 'None'"},
        {"missing float", [&] { Reg.ReadDateTime("None"); }, "Failed to get data for 'None'"},
        {"binary into a small buffer",
         [&] {
             // The float is stored as 8 binary bytes (GetDataSize reports 8 in the next test), so
             // a 4-byte buffer is refused with the same invalid-type message rather than a
             // separate size error.
             char Buffer[4];
             Reg.ReadBinaryData("Float", Buffer, 4);
         },
         "Invalid data type for 'Float'"},
        {"binary of a string",
         [&] {
             char Buffer[16];
             Reg.ReadBinaryData("Text", Buffer, 16);
         },
         "Invalid data type for 'Text'"},
    };
    // A read that does not throw is reported and the loop goes on; an exception of any other type
    // escapes and fails the test.
    for (const Case& C : Cases) {
        try {
            C.Read();
            ADD_FAILURE() << C.What << ": no exception";
        } catch (const ERegistryException& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.What;
        }
    }
    // Unlike the numeric reads, a missing string reads as "" and a missing binary value copies 0
    // bytes, without throwing.
    EXPECT_EQ(Reg.ReadString("None"), "");
    EXPECT_EQ(Reg.ReadString("Empty"), "") << "an empty value reads as empty text";
    char Buffer[4];
    EXPECT_EQ(Reg.ReadBinaryData("None", Buffer, 4), 0);
}

TEST_F(RegistryTest, TypedValuesRoundTripWithTheirSizes)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Typed", true));
    Reg.WriteString("S", "abc");
    Reg.WriteBool("B", true);
    Reg.WriteFloat("F", -1.25);
    Reg.WriteDateTime("D", 36526.75);
    const unsigned char Bytes[] = {0, 1, 2, 0xFE};
    Reg.WriteBinaryData("Bin", Bytes, 4);

    TRegistry Other;
    // A second object opened read-only with an absolute path in other letter case reads what the
    // first wrote.
    ASSERT_TRUE(Other.OpenKeyReadOnly("\\TYPED"));
    EXPECT_EQ(Other.ReadString("s"), "abc");
    EXPECT_TRUE(Other.ReadBool("B"));
    // A Boolean is stored as a DWORD, so it also reads as the integer 1.
    EXPECT_EQ(Other.ReadInteger("B"), 1);
    EXPECT_EQ(Other.ReadFloat("F"), -1.25);
    EXPECT_EQ(Other.ReadDateTime("D"), 36526.75);
    unsigned char Read[8] = {};
    // The return value is the stored size, 4, not the 8-byte buffer, and only those 4 bytes are
    // compared.
    EXPECT_EQ(Other.ReadBinaryData("Bin", Read, 8), 4);
    EXPECT_EQ(std::vector<unsigned char>(Read, Read + 4),
              std::vector<unsigned char>(Bytes, Bytes + 4));

    struct Case {
        const char* Name;
        TRegDataType Type;
        int Size;
    };
    // Sizes follow the stored form: "abc" counts its terminating byte (3 + 1 = 4), a Boolean is a
    // 4-byte integer, a float is 8 binary bytes, and a missing value gives rdUnknown with size -1.
    for (const Case& C : std::vector<Case>{{"S", rdString, 4},
                                           {"B", rdInteger, 4},
                                           {"F", rdBinary, 8},
                                           {"Bin", rdBinary, 4},
                                           {"None", rdUnknown, -1}}) {
        EXPECT_EQ(Other.GetDataType(C.Name), C.Type) << C.Name;
        EXPECT_EQ(Other.GetDataSize(C.Name), C.Size) << C.Name;
    }
}

TEST_F(RegistryTest, KeyPathsAreRelativeToTheCurrentKeyUnlessTheyStartWithABackslash)
{
    TRegistry Reg;
    // Opening a missing key without creating fails, leaves CurrentKey at 0 and creates no file.
    EXPECT_FALSE(Reg.OpenKey("A\\B", false));
    EXPECT_FALSE(std::filesystem::exists(UserFile())) << "opening without creating writes nothing";
    EXPECT_EQ(Reg.CurrentKey(), 0u);

    ASSERT_TRUE(Reg.OpenKey("A\\B", true));
    EXPECT_EQ(Reg.CurrentPath(), "A\\B");
    // No leading backslash, so "C" is created below the key now open, giving the path A\B\C.
    ASSERT_TRUE(Reg.OpenKey("C", true));
    EXPECT_EQ(Reg.CurrentPath(), "A\\B\\C");
    EXPECT_TRUE(Reg.KeyExists("\\a\\b\\c"));
    EXPECT_FALSE(Reg.KeyExists("a")) << "relative to A\\B\\C";
    // CurrentPath takes the spelling given to OpenKey, "a", not the stored "A".
    ASSERT_TRUE(Reg.OpenKey("\\a", false));
    EXPECT_EQ(Reg.CurrentPath(), "a");
    // CreateKey does not change the open key: GetKeyNames below still lists the children of A, and
    // "Alpha\\Deep" also creates Alpha on the way.
    EXPECT_TRUE(Reg.CreateKey("zeta"));
    EXPECT_TRUE(Reg.CreateKey("Alpha\\Deep"));

    TStringList Names;
    Reg.GetKeyNames(&Names);
    EXPECT_EQ(Names.CommaText(), "Alpha,B,zeta") << "sorted without case, case as first written";
    EXPECT_TRUE(Reg.HasSubKeys());

    // Writing "Z" matches the existing "z" without regard to case, so it replaces that value's
    // data but keeps the name "z" and its place in the order.
    Reg.WriteString("z", "1");
    Reg.WriteString("a", "2");
    Reg.WriteString("Z", "3");
    Reg.GetValueNames(&Names);
    EXPECT_EQ(Names.CommaText(), "z,a") << "in the order written; Z replaced z";
    EXPECT_EQ(Reg.ReadString("z"), "3");

    // Deleting a key takes its subkeys with it; a second delete of the same path finds nothing and
    // returns false.
    EXPECT_TRUE(Reg.DeleteKey("\\A\\B"));
    EXPECT_FALSE(Reg.KeyExists("\\A\\B\\C")) << "subkeys go with their key";
    EXPECT_FALSE(Reg.DeleteKey("\\A\\B"));
    // DeleteValue matches case-insensitively, so "A" removes the value written as "a"; the repeat
    // returns false.
    EXPECT_TRUE(Reg.DeleteValue("A"));
    EXPECT_FALSE(Reg.ValueExists("a"));
    EXPECT_FALSE(Reg.DeleteValue("a"));

    // With no key open, a lookup reports false, but a write throws, since there is no key to hold
    // the value.
    Reg.CloseKey();
    EXPECT_EQ(Reg.CurrentPath(), "");
    EXPECT_FALSE(Reg.ValueExists("z"));
    EXPECT_THROW(Reg.WriteString("z", "4"), ERegistryException);
}

TEST_F(RegistryTest, TheRootKeyItselfHoldsTheUnnamedDefaultValue)
{
    TRegistry Writer;
    // An empty path opens the root key itself, whose default value is written as "@" under an
    // empty "[]" heading.
    ASSERT_TRUE(Writer.OpenKey("", true));
    Writer.WriteString("", "root text");
    TRegistry Reader;
    ASSERT_TRUE(Reader.OpenKey("", false));
    EXPECT_TRUE(Reader.ValueExists(""));
    EXPECT_EQ(Reader.ReadString(""), "root text");
    EXPECT_EQ(ReadAll(UserFile()), "[]\n@ = string \"root text\"\n");
}

TEST_F(RegistryTest, AKeyOpenedForReadingOrDeletedSinceTakesNoValues)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.CreateKey("RO"));
    // OpenKeyReadOnly switches Access to KEY_READ; a write then throws and a delete reports false
    // instead of changing the file.
    ASSERT_TRUE(Reg.OpenKeyReadOnly("RO"));
    EXPECT_EQ(Reg.Access(), KEY_READ);
    try {
        Reg.WriteString("X", "1");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& E) {
        EXPECT_EQ(E.Message(), "Failed to set data for 'X'");
    }
    EXPECT_FALSE(Reg.DeleteValue("X"));

    TRegistry Writer;
    // Writer still has "Gone" open when another object deletes it; the write then fails because
    // each operation checks the file, not a state held since opening.
    ASSERT_TRUE(Writer.OpenKey("Gone", true));
    TRegistry Deleter;
    ASSERT_TRUE(Deleter.DeleteKey("Gone"));
    EXPECT_THROW(Writer.WriteInteger("X", 1), ERegistryException);
    EXPECT_FALSE(Writer.KeyExists("\\Gone")) << "the failed write did not bring it back";
}

TEST_F(RegistryTest, RenameValueMovesTheDataUnlessTheNewNameIsTaken)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("R", true));
    Reg.WriteInteger("Old", 7);
    Reg.WriteString("Taken", "t");
    // The old name is matched case-insensitively; renaming onto a name already taken ("taken"
    // matches "Taken") changes neither value and raises nothing.
    Reg.RenameValue("old", "New");
    EXPECT_FALSE(Reg.ValueExists("Old"));
    EXPECT_EQ(Reg.ReadInteger("New"), 7);
    Reg.RenameValue("New", "taken");
    EXPECT_EQ(Reg.ReadInteger("New"), 7);
    EXPECT_EQ(Reg.ReadString("Taken"), "t");
}

TEST_F(RegistryTest, RegIniFileReadsNumbersFromStringsOrDwords)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("App\\Sec", true));
    Reg.WriteString("Dec", "12");
    Reg.WriteString("Hex", "$1F");
    Reg.WriteString("Bad", "12a");
    Reg.WriteString("Empty", "");
    Reg.WriteString("Two", "2");
    Reg.WriteInteger("Dword", 20);
    Reg.WriteFloat("Bin", 1.0);

    // TRegIniFile reads numbers from string values too: decimal text, "$"-prefixed hex ("$1F"
    // gives 31), or a DWORD; text that is not a whole number, an empty string, a binary value and
    // a missing value all give the default.
    TRegIniFile Ini("App");
    struct Case {
        const char* Ident;
        int Integer;
        bool Bool;
    };
    // ReadBool with default true answers true for every ident in this table; the Missing check
    // below shows the default is used when the value is absent.
    for (const Case& C : std::vector<Case>{{"Dec", 12, true},
                                           {"Hex", 31, true},
                                           {"Bad", -1, true},
                                           {"Empty", -1, true},
                                           {"Two", 2, true},
                                           {"Dword", 20, true},
                                           {"Bin", -1, true},
                                           {"Missing", -1, true}}) {
        EXPECT_EQ(Ini.ReadInteger("Sec", C.Ident, -1), C.Integer) << C.Ident;
        EXPECT_EQ(Ini.ReadBool("Sec", C.Ident, true), C.Bool) << C.Ident;
    }
    EXPECT_FALSE(Ini.ReadBool("Sec", "Missing", false));
    // ReadString does not convert the other way: a DWORD read as a string throws.
    EXPECT_THROW(Ini.ReadString("Sec", "Dword", ""), ERegistryException);
}

TEST_F(RegistryTest, RegIniFileSectionsAreSubkeys)
{
    // Constructing a TRegIniFile creates its key, and each section is a subkey of it.
    TRegIniFile Ini("Software\\Test");
    EXPECT_TRUE(Ini.KeyExists("\\Software\\Test")) << "the key is created on opening";
    Ini.WriteString("One", "b", "2");
    Ini.WriteString("One", "a", "1");
    Ini.WriteString("Two", "x", "");
    TStringList List;
    Ini.ReadSections(&List);
    EXPECT_EQ(List.CommaText(), "One,Two");
    // Idents come in the order written, b before a, not sorted.
    Ini.ReadSection("one", &List);
    EXPECT_EQ(List.CommaText(), "b,a");
    // ReadSectionValues clears the list first, so the stale line is gone and each value gives a
    // "name=value" line with CRLF ends; an empty value gives "x=".
    List.Add("stale=line");
    Ini.ReadSectionValues("ONE", &List);
    EXPECT_EQ(List.Text(), "b=2\r\na=1\r\n");
    Ini.ReadSectionValues("Two", &List);
    EXPECT_EQ(List.Text(), "x=\r\n");
    EXPECT_TRUE(Ini.SectionExists("two"));
    EXPECT_TRUE(Ini.ValueExists("One", "A"));
    EXPECT_FALSE(Ini.ValueExists("One", "c"));

    // DeleteKey with a section and an ident removes one value; EraseSection removes the whole
    // subkey and leaves sibling sections.
    Ini.DeleteKey("One", "b");
    EXPECT_FALSE(Ini.ValueExists("One", "b"));
    Ini.EraseSection("One");
    EXPECT_FALSE(Ini.SectionExists("One"));
    EXPECT_TRUE(Ini.SectionExists("Two"));
    Ini.ReadSection("One", &List);
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(RegistryTest, BuiltInValuesAreReadUnderTheFileAndNeverWritten)
{
    // Built-in values are registered in memory for HKEY_CLASSES_ROOT keys and are matched without
    // regard to case, as ".TXT" shows.
    TRegStoreValue Type;
    Type.Name = "Content Type";
    Type.Data = "text/plain";
    RegisterBuiltInValue(HKEY_CLASSES_ROOT, ".txt", Type);
    Type.Data = "text/html";
    RegisterBuiltInValue(HKEY_CLASSES_ROOT, ".htm", Type);

    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\.TXT"));
    EXPECT_EQ(Reg.ReadString("content type"), "text/plain");
    EXPECT_FALSE(Reg.OpenKey("\\.gif", false));

    Reg.SetAccess(KEY_ALL_ACCESS); // OpenKeyReadOnly left it at KEY_READ
    ASSERT_TRUE(Reg.OpenKey("\\.htm", true));
    // Writing under a key that also has built-in values stores only the written values; the
    // expected text shows .txt never reaches the file and the created but empty .png appears as a
    // bare heading.
    Reg.WriteString("Content Type", "text/x-own");
    Reg.WriteString("Extra", "e");
    ASSERT_TRUE(Reg.OpenKey("\\.png", true));
    EXPECT_EQ(ReadAll(Folder + "HKEY_CLASSES_ROOT.registry"),
              "[.htm]\n\"Content Type\" = string \"text/x-own\"\n\"Extra\" = string \"e\"\n"
              "\n[.png]\n");

    // A fresh object reads the file over the built-ins: the file's Content Type hides the built-in
    // one, and the key names merge both sources in sorted order.
    TRegistry Fresh(KEY_READ);
    Fresh.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(Fresh.OpenKey("\\.htm", false));
    EXPECT_EQ(Fresh.ReadString("Content Type"), "text/x-own") << "the file wins";
    ASSERT_TRUE(Fresh.OpenKey("\\", false));
    TStringList Names;
    Fresh.GetKeyNames(&Names);
    EXPECT_EQ(Names.CommaText(), ".htm,.png,.txt");
    // Deleting the key removes only the file's part; the built-in key and its value come back and
    // the file-only value Extra is gone.
    ASSERT_TRUE(Fresh.DeleteKey("\\.htm"));
    ASSERT_TRUE(Fresh.OpenKey("\\.htm", false)) << "the built-in key stays";
    EXPECT_EQ(Fresh.ReadString("Content Type"), "text/html");
    EXPECT_FALSE(Fresh.ValueExists("Extra"));
}

TEST_F(RegistryTest, AHandEditedFileWithBadLinesLosesNothingElse)
{
    std::filesystem::create_directories(Folder);
    std::string Original = ReadAll(TARNWICK_FIXTURES "/registry/handedited.registry");
    WriteAll(UserFile(), Original);

    TRegistryData Data;
    Data.Parse(Original);
    // The fixture holds six lines the parser reports as problems; the values around them must
    // still read.
    EXPECT_EQ(Data.Problems().size(), 6u);

    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("App", false));
    EXPECT_EQ(Reg.ReadString("Good"), "kept");
    EXPECT_EQ(Reg.ReadInteger("Number"), 42);
    EXPECT_EQ(Reg.ReadString("After"), "also kept");
    // A value on a line that did not parse is not readable.
    EXPECT_FALSE(Reg.ValueExists("Broken"));
    Reg.WriteString("New", "n");
    // The bad lines stay in the file for the user to mend.
    EXPECT_EQ(ReadAll(UserFile()),
              ReadAll(TARNWICK_FIXTURES "/registry/handedited.rewritten.registry"));
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreSeenByAnOpenKey)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Shared", true));
    Reg.WriteString("V", "mine");
    EXPECT_EQ(Reg.ReadString("V"), "mine");
    // Reg keeps its key open while the child writes; the next read sees the child's value, so
    // reads go to the file and not to a copy kept since opening.
    ASSERT_EQ(InChild([] {
                  TRegistry Other;
                  Other.OpenKey("Shared", false);
                  Other.WriteString("V", "theirs");
              }),
              0);
    EXPECT_EQ(Reg.ReadString("V"), "theirs");
}

// Two forked processes each write 40 values into one section at the same time; all 80 must
// survive, so no rewrite may drop values another process wrote meanwhile.
TEST_F(RegistryTest, TwoProcessesWritingOneKeyLoseNoValue)
{
    const int PerProcess = 40;
    auto Writer = [](const std::string& Prefix) {
        return [Prefix] {
            TRegIniFile Ini(ProductKey);
            for (int i = 0; i < PerProcess; ++i)
                Ini.WriteInteger("Server", Prefix + std::to_string(i), i);
        };
    };
    // Each child leaves through _exit(0); a failure inside would end it abnormally or never reach
    // that exit, which the status checks below catch.
    pid_t First = ::fork();
    if (First == 0) {
        Writer("First")();
        ::_exit(0);
    }
    pid_t Second = ::fork();
    if (Second == 0) {
        Writer("Second")();
        ::_exit(0);
    }
    int Status = 0;
    ::waitpid(First, &Status, 0);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
    ::waitpid(Second, &Status, 0);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);

    TRegIniFile Ini(ProductKey);
    TStringList Names;
    Ini.ReadSection("Server", &Names);
    EXPECT_EQ(Names.Count(), 2 * PerProcess);
    for (int i = 0; i < PerProcess; ++i) {
        EXPECT_EQ(Ini.ReadInteger("Server", "First" + std::to_string(i), -1), i);
        EXPECT_EQ(Ini.ReadInteger("Server", "Second" + std::to_string(i), -1), i);
    }
}

TEST_F(RegistryTest, ACrashBeforeTheRenameLeavesTheOldFileWhole)
{
    TRegIniFile Ini(ProductKey);
    Ini.WriteString("General", "Logfile", "old.txt");
    std::string Before = ReadAll(UserFile());

    EXPECT_EQ(InChild([] {
                  // The hook runs between writing the new text and the rename, and exits with 7;
                  // the status 7 proves the child got that far before dying.
                  SetRegistryCommitHook([] { ::_exit(7); });
                  TRegIniFile Child(ProductKey);
                  Child.WriteString("General", "Logfile", std::string(100000, 'n'));
              }),
              7);
    // The store and what the open TRegIniFile reads are both the text from before the child's
    // write.
    EXPECT_EQ(ReadAll(UserFile()), Before);
    EXPECT_EQ(Ini.ReadString("General", "Logfile", ""), "old.txt");
    // The lock went with the process.
    Ini.WriteString("General", "Mailer", "m");
    EXPECT_EQ(Ini.ReadString("General", "Mailer", ""), "m");
}

TEST_F(RegistryTest, TheStoreFollowsTheEnvironment)
{
    struct TSavedVariable {
        std::string Name;
        bool Set;
        std::string Value;
        explicit TSavedVariable(const char* AName) : Name(AName)
        {
            const char* Now = std::getenv(AName);
            Set = Now != nullptr;
            Value = Now ? Now : "";
        }
        ~TSavedVariable()
        {
            if (Set)
                ::setenv(Name.c_str(), Value.c_str(), 1);
            else
                ::unsetenv(Name.c_str());
        }
    };
    TSavedVariable Home("HOME");
    TSavedVariable Config("XDG_CONFIG_HOME");
    ::unsetenv("TARNWICK_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // Without TARNWICK_REGISTRY, an absolute XDG_CONFIG_HOME gives the folder
    // "<XDG_CONFIG_HOME>/tarnwick/".
    EXPECT_EQ(RegistryFileName(HKEY_LOCAL_MACHINE), "/cfg/tarnwick/HKEY_LOCAL_MACHINE.registry");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    // A relative XDG_CONFIG_HOME is passed over for HOME/.config/tarnwick/.
    EXPECT_EQ(SettingsFolder(), "/home/someone/.config/tarnwick/");
    ::setenv("TARNWICK_REGISTRY", "/own", 1);
    // TARNWICK_REGISTRY, once set, wins over both.
    EXPECT_EQ(RegistryFileName(HKEY_CLASSES_ROOT), "/own/HKEY_CLASSES_ROOT.registry");
    // A root key value with no file name of its own throws rather than naming a file.
    EXPECT_THROW(RegistryFileName(0x80000009u), ERegistryException);
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenFailsTheWrite)
{
    WriteAll(Folder + "plain", "a file, not a folder");
    ::setenv("TARNWICK_REGISTRY", (Folder + "plain/registry").c_str(), 1);
    const std::string Why = "Cannot create folder " + Folder + "plain/registry: Not a directory";
    TRegistry Reg;
    // OpenKey with create reports failure as false, while CreateKey throws; both stem from the
    // folder that cannot be made, and the thrown message carries that reason after ": ".
    EXPECT_FALSE(Reg.OpenKey("K", true));
    try {
        Reg.CreateKey("K");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& E) {
        EXPECT_EQ(E.Message(), "Failed to create key K: " + Why);
    }
    TRegIniFile Ini("App");
    // Reading from the store that cannot exist falls back to the default; only the write throws.
    EXPECT_EQ(Ini.ReadString("S", "X", "default"), "default");
    try {
        Ini.WriteString("S", "X", "1");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& E) {
        EXPECT_EQ(E.Message(), "Failed to set data for 'X': " + Why);
    }
}

// The system's reason follows the message callers know. The permission case means nothing to
// root, which writes anyway; a file size limit stands in for a full disk, as a write into the
// temporary file is what fails either way.
TEST_F(RegistryTest, AFailedWriteSaysWhy)
{
    struct Case {
        const char* What;
        std::function<void()> Prepare;
        std::string Why;
    };
    // Each case breaks the store after Ini is constructed, so opening the key succeeded and only
    // the write meets the fault.
    std::vector<Case> Cases = {
        {"the store is a folder",
         [&] {
             std::filesystem::remove(UserFile());
             // With a folder where the file should be, the write fails already while reading the
             // store, before any rewrite starts.
             std::filesystem::create_directories(UserFile());
         },
         "Cannot read " + UserFile() + ": Is a directory"},
    };
    // Root can write into a folder mode 0500, so the permission case is only added for other
    // users.
    if (::geteuid() != 0)
        Cases.push_back({"a read-only folder",
                         [&] {
                             TRegIniFile("App").WriteString("S", "Old", "o");
                             ::chmod(Folder.c_str(), 0500);
                         },
                         "Cannot create file \"" + UserFile() + "\". Permission denied"});
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        TRegIniFile Ini("App");
        C.Prepare();
        try {
            Ini.WriteString("S", "X", "1");
            ADD_FAILURE() << "no exception";
        } catch (const ERegistryException& E) {
            EXPECT_EQ(E.Message(), "Failed to set data for 'X': " + C.Why);
        }
        ::chmod(Folder.c_str(), 0700);
        // Removes the store, whether a file or the folder the first case put there, so the next
        // case starts from nothing.
        std::filesystem::remove_all(UserFile());
    }

    TRegIniFile Ini("App");
    Ini.WriteString("S", "Small", "s");
    const std::string Before = ReadAll(UserFile());
    // The child caps file size at 4096 bytes and ignores SIGXFSZ, so the oversized write returns
    // an error instead of killing the process; exit 0 means the expected message, 1 no exception,
    // 2 another message.
    EXPECT_EQ(InChild([this] {
                  rlimit Limit{4096, 4096};
                  ::setrlimit(RLIMIT_FSIZE, &Limit);
                  ::signal(SIGXFSZ, SIG_IGN);
                  try {
                      TRegIniFile("App").WriteString("S", "Big", std::string(10000, 'b'));
                      ::_exit(1);
                  } catch (const ERegistryException& E) {
                      ::_exit(E.Message() == "Failed to set data for 'Big': Cannot write " +
                                                 UserFile() + ": File too large"
                                  ? 0
                                  : 2);
                  }
              }),
              0);
    // The failed write into the temporary left the store as it was.
    EXPECT_EQ(ReadAll(UserFile()), Before);
}

mode_t ModeOf(const std::string& FileName)
{
    struct stat Info;
    // Keeps only the permission bits (including setuid, setgid and sticky); stat follows links,
    // and a missing file gives 0.
    return ::stat(FileName.c_str(), &Info) == 0 ? Info.st_mode & 07777 : 0;
}

bool IsLink(const std::string& FileName)
{
    struct stat Info;
    // Uses lstat so a link is reported as a link, not as what it points to.
    return ::lstat(FileName.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode);
}

// The hidden temporaries of rewrites in Folder.
std::vector<std::string> Temporaries(const std::string& Folder)
{
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        std::string Name = Entry.path().filename().string();
        // A temporary is a hidden name of more than four characters ending in ".tmp".
        if (Name[0] == '.' && Name.size() > 4 && Name.compare(Name.size() - 4, 4, ".tmp") == 0)
            Names.push_back(Name);
    }
    return Names;
}

// A writer killed in the middle of a rewrite leaves the file of its last finished rewrite,
// whole, and its own temporary beside it. The kill lands at a known point: inside the write of
// the new text (the file size limit ends the process there with SIGXFSZ, part of the text on
// disk), or between the written text and the rename (the commit hook tells this process so,
// and it kills the writer there).
TEST_F(RegistryTest, AWriterKilledInsideARewriteLeavesTheLastWholeFile)
{
    // Each generation is 20000 to 20006 copies of one letter, so consecutive generations differ in
    // both letter and length and the one that landed can be told apart.
    auto Generation = [](int I) {
        return std::string(20000 + I % 7, static_cast<char>('a' + I % 26));
    };
    const int Last = 3;              // generations 0 to Last are written whole
    const std::size_t Limit = 10000; // about half of generation Last + 1's text
    enum TKillPoint { kpInsideTheWrite, kpBeforeTheRename };
    for (const TKillPoint Point : {kpInsideTheWrite, kpBeforeTheRename}) {
        SCOPED_TRACE(Point == kpInsideTheWrite ? "inside the write" : "before the rename");
        int AtRename[2];
        // The pipe lets the child report that its hook was reached; O_CLOEXEC keeps its ends out
        // of any program the processes might execute.
        ASSERT_EQ(::pipe2(AtRename, O_CLOEXEC), 0);
        const pid_t Child = ::fork();
        if (Child == 0) {
            ::close(AtRename[0]);
            // SIGXFSZ ends a process with a core dump by default; a zero core limit keeps that
            // dump from landing in the working folder.
            const rlimit NoCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &NoCore);
            TRegistry Reg;
            Reg.OpenKey("Busy", true);
            for (int I = 0; I <= Last; ++I)
                Reg.WriteString("Big", Generation(I));
            // The size limit only stops writes that grow a file past 10000 bytes; the store
            // itself, about 20000 bytes, is replaced by rename rather than written again, so only
            // the temporary hits the limit halfway through.
            if (Point == kpInsideTheWrite) {
                const rlimit Size{Limit, Limit};
                ::setrlimit(RLIMIT_FSIZE, &Size);
            } else {
                // The hook reports the rename point and then waits to be killed; if the pipe write
                // fails the child exits 1, and a child that survives the write exits 2, both
                // failing the signal check below.
                SetRegistryCommitHook([&] {
                    if (::write(AtRename[1], "r", 1) == 1)
                        ::pause(); // until killed
                    ::_exit(1);
                });
            }
            Reg.WriteString("Big", Generation(Last + 1));
            ::_exit(2);
        }
        ::close(AtRename[1]);
        if (Point == kpBeforeTheRename) {
            pollfd Fd{AtRename[0], POLLIN, 0};
            char Byte = 0;
            // Waits up to 30000 ms for the child's byte, then kills it there whether or not it
            // arrived.
            const bool Reached = ::poll(&Fd, 1, 30000) == 1 && ::read(AtRename[0], &Byte, 1) == 1;
            EXPECT_TRUE(Reached) << "the writer did not reach its rename within 30 s";
            ::kill(Child, SIGKILL);
        }
        ::close(AtRename[0]);
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status)) << "the writer ended by itself, status " << Status;
        EXPECT_EQ(WTERMSIG(Status), Point == kpInsideTheWrite ? SIGXFSZ : SIGKILL);

        TRegistryData Data;
        Data.Parse(ReadAll(UserFile()));
        EXPECT_TRUE(Data.Problems().empty());
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("Busy", false));
        // The store parses without problems and holds generation Last, the last one that
        // completed.
        EXPECT_EQ(Reg.ReadString("Big"), Generation(Last));
        // The kill did land inside the rewrite: its temporary holds what it had written.
        const std::vector<std::string> Left = Temporaries(Folder);
        // Exactly one temporary must remain; it is removed at the end of each pass so the next
        // kill point counts its own.
        ASSERT_EQ(Left.size(), 1u);
        const std::string Written = ReadAll(Folder + Left[0]);
        if (Point == kpInsideTheWrite) {
            // Killed inside the write, the temporary holds exactly the bytes the size limit let
            // through.
            EXPECT_EQ(Written.size(), Limit);
        } else {
            // Killed before the rename, the temporary is already a complete store holding
            // generation Last + 1.
            TRegistryData New;
            New.Parse(Written);
            const TRegStoreKey* Key = New.FindKey("Busy");
            ASSERT_NE(Key, nullptr);
            const TRegStoreValue* Value = TRegistryData::FindValue(*Key, "Big");
            ASSERT_NE(Value, nullptr);
            EXPECT_EQ(Value->Data, Generation(Last + 1));
        }
        std::filesystem::remove(Folder + Left[0]);
    }
}

// The store holds enciphered passwords: whatever the umask, whatever was there before, and
// whatever a symbolic link in its place does, the store is the owner's alone afterwards, and a
// link is followed, never replaced.
TEST_F(RegistryTest, TheStoreStaysPrivateAndALinkInItsPlaceIsFollowed)
{
    // A zero umask means every mode checked below comes from the store's own code, not from the
    // mask; the old mask is put back at the end.
    mode_t OldMask = ::umask(0);
    const std::string Elsewhere = Folder + "elsewhere/";
    std::filesystem::create_directories(Elsewhere);
    struct Case {
        const char* What;
        std::function<void()> Prepare;
        std::string Written; // the file the value lands in; "" when the write must fail
        mode_t Mode;
    };
    // A store readable by others is narrowed to 0600, while the owner-only 0400 store still takes
    // the write and keeps 0400; a link, or a chain of links, leads the write to its target, a
    // dangling link has its target created, and one into a missing folder fails naming both the
    // link and where it points.
    const std::vector<Case> Cases = {
        {"a new store", [] {}, UserFile(), 0600},
        {"an existing store readable by all",
         [&] {
             WriteAll(UserFile(), "[Old]\n");
             ::chmod(UserFile().c_str(), 0644);
         },
         UserFile(), 0600},
        {"an existing store its owner only reads",
         [&] {
             WriteAll(UserFile(), "[Old]\n");
             ::chmod(UserFile().c_str(), 0400);
         },
         UserFile(), 0400},
        {"a link to a file elsewhere",
         [&] {
             WriteAll(Elsewhere + "real.registry", "[Old]\n");
             ::chmod((Elsewhere + "real.registry").c_str(), 0664);
             ::symlink("elsewhere/real.registry", UserFile().c_str());
         },
         Elsewhere + "real.registry", 0600},
        {"a chain of links to a file elsewhere",
         [&] {
             WriteAll(Elsewhere + "real.registry", "[Old]\n");
             ::symlink("real.registry", (Elsewhere + "hop").c_str());
             ::symlink((Elsewhere + "hop").c_str(), UserFile().c_str());
         },
         Elsewhere + "real.registry", 0600},
        {"a dangling link into a folder that exists",
         [&] { ::symlink("elsewhere/new.registry", UserFile().c_str()); },
         Elsewhere + "new.registry", 0600},
        {"a dangling link into a folder that does not",
         [&] { ::symlink("gone/new.registry", UserFile().c_str()); }, "", 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        C.Prepare();
        // Records whether the store was a link before the write, to check the write kept it so.
        bool WasLink = IsLink(UserFile());
        TRegIniFile Ini("App");
        if (C.Written.empty()) {
            try {
                Ini.WriteString("Server", "Passwd1", "secret");
                ADD_FAILURE() << "no exception";
            } catch (const ERegistryException& E) {
                EXPECT_EQ(E.Message(), "Failed to set data for 'Passwd1': Cannot create file \"" +
                                           UserFile() + "\" (a link to \"" + Folder +
                                           "gone/new.registry\"). No such file or directory");
            }
        } else {
            Ini.WriteString("Server", "Passwd1", "secret");
            EXPECT_NE(ReadAll(C.Written).find("\"Passwd1\" = string \"secret\""),
                      std::string::npos);
            EXPECT_EQ(ModeOf(C.Written), C.Mode);
        }
        EXPECT_EQ(IsLink(UserFile()), WasLink) << "a link stays a link";
        EXPECT_TRUE(Temporaries(Folder).empty());
        EXPECT_TRUE(Temporaries(Elsewhere).empty());
        // Removes the store or the link itself and everything written elsewhere, so each case
        // starts with none of them.
        std::filesystem::remove(UserFile());
        for (const auto& Entry : std::filesystem::directory_iterator(Elsewhere))
            std::filesystem::remove(Entry.path());
    }
    ::umask(OldMask);
}

// A writer killed between creating its temporary and renaming it leaves the temporary behind;
// the next write of the store removes it once it has lain there a minute (no writer holds it).
TEST_F(RegistryTest, TheNextWriteRemovesWhatAKilledWriterLeft)
{
    TRegIniFile Ini(ProductKey);
    Ini.WriteString("General", "Logfile", "old.txt");
    for (int Kill = 0; Kill < 3; ++Kill) {
        // Each child writes a byte into Ready from its commit hook, so the parent kills it only
        // after the temporary is fully written and before the rename.
        int Ready[2];
        ASSERT_EQ(::pipe(Ready), 0);
        pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::close(Ready[0]);
            SetRegistryCommitHook([&] {
                if (::write(Ready[1], "r", 1) != 1)
                    ::_exit(1);
                for (;;)
                    ::pause();
            });
            TRegIniFile(ProductKey).WriteString("General", "Logfile", std::string(50000, 'n'));
            ::_exit(2);
        }
        ::close(Ready[1]);
        char Byte = 0;
        ASSERT_EQ(::read(Ready[0], &Byte, 1), 1);
        ::close(Ready[0]);
        ::kill(Child, SIGKILL);
        ::waitpid(Child, nullptr, 0);
    }
    // Three killed writers leave three temporaries.
    std::vector<std::string> Left = Temporaries(Folder);
    ASSERT_EQ(Left.size(), 3u);

    Ini.WriteString("General", "Mailer", "m");
    // A write right afterwards leaves them, since a fresh temporary may belong to a writer still
    // running.
    EXPECT_EQ(Temporaries(Folder).size(), 3u) << "just left: maybe a writer still at work";
    // Setting access and change times 120 seconds back makes the temporaries older than a minute,
    // so the next write removes all three.
    const timespec LongAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    for (const std::string& Name : Left)
        ::utimensat(AT_FDCWD, (Folder + Name).c_str(), LongAgo, 0);
    Ini.WriteString("General", "Mailer", "n");
    EXPECT_TRUE(Temporaries(Folder).empty());
    // The killed writers never renamed, so Logfile still holds what was written before them.
    EXPECT_EQ(Ini.ReadString("General", "Logfile", ""), "old.txt");
    EXPECT_EQ(Ini.ReadString("General", "Mailer", ""), "n");
}

// Lines that read as values or keys but would not be written back as they stand stay in the
// file as written, under the key they belong to, and are reported; the first value of a name
// counts. A second rewrite changes nothing more.
TEST_F(RegistryTest, LinesWhoseNamesCollideAreKeptAsWritten)
{
    struct Case {
        const char* What;
        std::string Text;
        std::vector<std::string> Kept; // lines found as written after a rewrite
        std::string Name;              // a value of [App] and what it reads
        std::string Reads;
        std::vector<std::string> Problems;
    };
    // Each case gives the text, the lines a rewrite must keep verbatim, one value of [App] with
    // what it reads, and the exact problem list; in each, the first value of a name is the one
    // read.
    const std::vector<Case> Cases = {
        {"names differing in case",
         "[App]\n\"Name\" = string \"first\"\n\"NAME\" = string \"second\"\n",
         {"\"NAME\" = string \"second\""},
         "name",
         "first",
         {"line 3: value \"NAME\" already read as \"Name\""}},
        {"one name in UTF-8 and in Windows-1252",
         "[App]\n\"Caf\xC3\xA9\" = string \"utf8\"\n\"CAF\xC9\" = string \"ansi\"\n",
         {"\"CAF\xC9\" = string \"ansi\""},
         "caf\xE9",
         "utf8",
         {"line 3: value \"CAF\xC9\" already read as \"Caf\xC3\xA9\""}},
        {"a NUL in a value name",
         "[App]\n\"Cut\" = string \"whole\"\n\"Cut%00tail\" = string \"x\"\n",
         {"\"Cut%00tail\" = string \"x\""},
         "Cut",
         "whole",
         {"line 3: NUL in value name \"Cut%00tail\""}},
        {"the default value twice",
         "[App]\n@ = string \"one\"\n\"\" = string \"two\"\n",
         {"\"\" = string \"two\""},
         "",
         "one",
         {"line 3: value @ already read as @"}},
        {"a NUL in a key path",
         "[App%00junk]\n\"A\" = string \"1\"\n",
         {"[App%00junk]"},
         "A",
         "1",
         {"line 1: NUL in key path"}},
        {"text after the key's ']'",
         "[App] ; the mail settings\n\"A\" = string \"1\"\n",
         {"[App] ; the mail settings"},
         "A",
         "1",
         {"line 1: text after ']'"}},
        {"a key spelt two ways",
         "[App]\n\"A\" = string \"1\"\n[APP]\n\"a\" = string \"2\"\n\"B\" = string \"3\"\n",
         {"[APP]", "\"a\" = string \"2\""},
         "B",
         "3",
         {"line 3: key read as [App]", "line 4: value \"a\" already read as \"A\""}},
        {"a key twice",
         "[App]\n\"A\" = string \"1\"\n[Other]\n[App]\n\"A\" = string \"2\"\n",
         {"[App]", "\"A\" = string \"2\""},
         "A",
         "1",
         {"line 4: key [App] repeated", "line 5: value \"A\" already read as \"A\""}},
        {"values before any key",
         "\"R\" = string \"1\"\n\"r\" = string \"2\"\n[App]\n\"A\" = string \"1\"\n",
         {"\"r\" = string \"2\""},
         "A",
         "1",
         {"line 2: value \"r\" already read as \"R\""}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        TRegistryData Data;
        Data.Parse(C.Text);
        EXPECT_EQ(Data.Problems(), C.Problems);
        TRegistryData Again;
        // Parsing the written text again must give the same text, so reported lines are carried
        // through rewrites unchanged.
        Again.Parse(Data.Text());
        EXPECT_EQ(Again.Text(), Data.Text()) << "what is written reads back the same";

        // The same text as a store file: the key opens, the first value of the name is read, and
        // writing Added rewrites the file with the kept lines in place.
        WriteAll(UserFile(), C.Text);
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("\\App", false));
        EXPECT_EQ(Reg.ReadString(C.Name), C.Reads);
        Reg.WriteString("Added", "x");
        std::string Rewritten = ReadAll(UserFile());
        for (const std::string& Line : C.Kept)
            EXPECT_NE(Rewritten.find("\n" + Line + "\n"), std::string::npos) << Line << " in\n"
                                                                             << Rewritten;
        EXPECT_EQ(Reg.ReadString(C.Name), C.Reads);
        Reg.WriteString("Added", "y");
        // A second rewrite changes only Added's data from "x" to "y"; replace turns the first
        // rewrite into that expected text.
        EXPECT_EQ(ReadAll(UserFile()), Rewritten.replace(Rewritten.find("\"x\""), 3, "\"y\""));
    }
}

// Setting, finding and deleting values by names spelt every way that folds alike, at random:
// the index answers as a scan comparing with AnsiSameText, and stays in step with the edits.
TEST(RegistryData, TheValueIndexAnswersAsAScanAndFollowsEdits)
{
    // The spellings include case variants, the pairs the case labels call UTF-8 and Windows-1252,
    // dotted and dotless forms, the empty name and a name with an embedded NUL.
    const std::vector<std::string> Spellings = {"Caf\xC3\xA9",
                                                "CAF\xC3\x89",
                                                "caf\xE9",
                                                "i",
                                                "I",
                                                "\xC4\xB1",
                                                "\xC4\xB0",
                                                "",
                                                "Key",
                                                "KEY",
                                                std::string("key\0tail", 8)};
    std::mt19937 Random(20261210);
    TRegStoreKey Key;
    std::vector<TRegStoreValue> Scanned;
    // The reference model: a plain list in insertion order, found by AnsiSameText on the probe cut
    // at its first NUL, since stored names end at a NUL.
    auto ScanFind = [&](const std::string& Name) -> const TRegStoreValue* {
        for (const TRegStoreValue& Value : Scanned)
            if (AnsiSameText(Value.Name, Name.substr(0, Name.find('\0'))))
                return &Value;
        return nullptr;
    };
    for (int Step = 0; Step < 2000; ++Step) {
        const std::string& Name = Spellings[Random() % Spellings.size()];
        // One step in three deletes a value, the rest set one; setting a name already present
        // replaces the data in place and keeps the first spelling and position, which is what the
        // model does.
        if (Random() % 3 == 0) {
            const TRegStoreValue* Was = ScanFind(Name);
            if (Was)
                Scanned.erase(Scanned.begin() + (Was - Scanned.data()));
            EXPECT_EQ(TRegistryData::DeleteValue(Key, Name), Was != nullptr);
        } else {
            TRegStoreValue Value;
            Value.Name = Name;
            Value.Data = std::to_string(Step);
            TRegistryData::SetValue(Key, Value);
            if (TRegStoreValue* Was = const_cast<TRegStoreValue*>(ScanFind(Name)))
                Was->Data = Value.Data;
            else
                Scanned.push_back({Name.substr(0, Name.find('\0')), rdString, Value.Data});
        }
        // After each step the key's values must match the model in count, order, name and data.
        ASSERT_EQ(Key.Values.size(), Scanned.size());
        for (std::size_t i = 0; i < Scanned.size(); ++i) {
            EXPECT_EQ(Key.Values[i].Name, Scanned[i].Name);
            EXPECT_EQ(Key.Values[i].Data, Scanned[i].Data);
        }
        // Every spelling is then looked up, so the index must agree with the scan for names
        // present and absent alike.
        for (const std::string& Probe : Spellings) {
            const TRegStoreValue* Found = TRegistryData::FindValue(Key, Probe);
            const TRegStoreValue* Want = ScanFind(Probe);
            ASSERT_EQ(Found != nullptr, Want != nullptr) << Probe;
            if (Found) {
                EXPECT_EQ(Found->Data, Want->Data);
            }
        }
    }
}

// A key of many values loads, answers and rewrites in time near its size: with a scan per
// look-up, 40,000 values took minutes.
TEST_F(RegistryTest, AKeyOfManyValuesIsReadAndWrittenInTimeNearItsSize)
{
    // Sixteen times the values may take about sixteen times as long, never 256 (a scan per
    // look-up took minutes for 40,000).
    const auto Run = [&](int Count) {
        // One key holding Count values whose names contain a byte outside ASCII, so lookups must
        // fold case beyond ASCII.
        std::string Text = "[Software\\Tarnwick\\Filters]\n";
        for (int i = 0; i < Count; ++i)
            Text +=
                "\"Rule \xC9t\xE9 " + std::to_string(i) + "\" = string \"from:*@example.org\"\n";
        TRegistryData Data;
        Data.Parse(Text);
        EXPECT_TRUE(Data.Problems().empty());
        // The parsed text writes back byte for byte.
        EXPECT_EQ(Data.Text(), Text);
        WriteAll(UserFile(), Text);
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("\\Software\\Tarnwick\\Filters", false));
        // The last value is found under a name spelt in other letter case.
        EXPECT_EQ(Reg.ReadString("RULE \xC9T\xC9 " + std::to_string(Count - 1)),
                  "from:*@example.org");
        // This spelling folds to the first value's name, so it replaces that value and the count
        // stays Count.
        Reg.WriteString("rule \xE9t\xE9 0", "changed");
        TStringList Names;
        Reg.GetValueNames(&Names);
        EXPECT_EQ(Names.Count(), Count);
    };
    // 40000 is sixteen times 2500; the bound of 64 leaves four times the linear ratio of 16 while
    // staying well under the quadratic 256.
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        64.0, [&] { Run(2500); }, [&] { Run(40000); }));
}

} // namespace

namespace {

// The text of one key nested Depth deep: "[a\a\...\a]".
std::string DeepKeyText(int Depth)
{
    // One heading of Depth path parts joined by backslashes; Depth 3 gives "[a\a\a]" followed by
    // the line "v" = dword 1.
    std::string Text = "[a";
    for (int i = 1; i < Depth; ++i)
        Text += "\\a";
    return Text + "]\n\"v\" = dword 1\n";
}

// A file of one deep key reads, answers and writes in memory linear in its size: keeping every
// ancestor's whole path took 5 seconds and 4 GB for 64 KiB. Sixteen times the depth may take
// about sixteen times the memory, never 256.
TEST(RegistryData, ADeepKeyTakesMemoryLinearInItsDepth)
{
    // Measures the heap Parse holds while Data is still alive, and checks that the deepest key is
    // found by its full path, taken from between '[' and ']', and that the text round-trips.
    const auto HeldBy = [](int Depth) {
        const std::string Text = DeepKeyText(Depth);
        const std::size_t Before = TestSupport::HeapBytesInUse();
        TRegistryData Data;
        Data.Parse(Text);
        const std::size_t Held = TestSupport::HeapBytesInUse() - Before;
        EXPECT_NE(Data.FindKey(Text.substr(1, Text.find(']') - 1)), nullptr);
        EXPECT_EQ(Data.Text(), Text);
        EXPECT_TRUE(Data.Problems().empty());
        return double(Held);
    };
    const double Small = HeldBy(512);
    // The small run must hold more than its 512 depth in bytes, so the ratio below divides by a
    // meaningful amount.
    ASSERT_GT(Small, 512.0);
    // Sixteen times the depth must stay under 64 times the memory.
    EXPECT_LT(HeldBy(16 * 512) / Small, 64.0);
}

TEST(RegistryData, AKeyDeletedFreesItsSubkeysAndLeavesItsSiblings)
{
    TRegistryData Data;
    // A chain 100000 keys deep under "a" plus a sibling "a\\b" holding one value.
    Data.Parse(DeepKeyText(100000) + "[a\\b]\n\"w\" = dword 2\n");
    // Subkey names are looked up without regard to case and listed as stored: the chain's "a" and
    // the sibling "b".
    ASSERT_EQ(Data.SubKeyNames("A"), (std::vector<std::string>{"a", "b"}));
    // Deleting "A\\A" removes the whole remaining chain; the same path in other case is then gone,
    // and the empty path, the root, cannot be deleted.
    EXPECT_TRUE(Data.DeleteKey("A\\A"));
    EXPECT_FALSE(Data.DeleteKey("a\\a"));
    EXPECT_FALSE(Data.DeleteKey(""));
    EXPECT_EQ(Data.SubKeyNames("a"), std::vector<std::string>{"b"});
    // Only the sibling's heading and value are written, with no heading for "a" itself.
    EXPECT_EQ(Data.Text(), "[a\\b]\n\"w\" = dword 2\n");
}

} // namespace
