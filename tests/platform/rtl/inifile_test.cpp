/*
 * Tests the INI reader and writer against fixture files, a line-scanning reference model and a
 * timing bound, each test working in its own temporary folder. The fixture points
 * TARNWICK_REGISTRY at a settings subfolder, where a bare file name is stored. TScanningIni gives
 * the reference answers by walking every line and comparing names with AnsiSameText. A randomized
 * test drives it and TIniDocument through the same edits and compares the text and every query
 * after each step. Other tests cover number parsing, listing and erasing sections, refused names
 * and values, failed writes reported with the system's reason while the old file stays, line
 * endings and the byte order mark.
 */
#include "platform/rtl/inifile.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "tests/support/growth.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

class IniFileTest : public TestSupport::TempFolderTest {
protected:
    // The variable is set before each test and removed after it, so a TIniFile built from a bare
    // name resolves inside this test's own folder.
    void SetUp() override { ::setenv("TARNWICK_REGISTRY", (Folder + "settings").c_str(), 1); }
    void TearDown() override { ::unsetenv("TARNWICK_REGISTRY"); }
};

// The rules of the profile functions, by the plainest means: every look-up scans the lines and
// compares names with AnsiSameText. TIniDocument must answer and edit exactly alike.
class TScanningIni {
public:
    // Skips a leading byte order mark, splits at LF and drops one trailing CR per line. A last
    // line without LF still counts, and Start = End + 1 passes the end so the loop stops. For
    // example, "[S]\nk=v" gives the lines "[S]" and "k=v".
    explicit TScanningIni(const std::string& Text)
    {
        FBom = Text.compare(0, 3, "\xEF\xBB\xBF") == 0;
        for (std::size_t Start = FBom ? 3 : 0; Start < Text.size();) {
            std::size_t End = std::min(Text.find('\n', Start), Text.size());
            FLines.push_back(Text.substr(Start, End - Start));
            if (!FLines.back().empty() && FLines.back().back() == '\r')
                FLines.back().pop_back();
            Start = End + 1;
        }
    }
    // Every line is written back with CR LF, the last one included, so the text always ends with a
    // line break.
    std::string Text() const
    {
        std::string Result = FBom ? "\xEF\xBB\xBF" : "";
        for (const std::string& Line : FLines)
            Result += Line + "\r\n";
        return Result;
    }
    // The value is everything after the first '=', trimmed. One matching pair of single or double
    // quotes is then removed, so "KEY = ' q '" reads as " q ".
    bool Find(const std::string& Section, const std::string& Key, std::string& Value) const
    {
        int Line = FindKey(FindSection(Section), Key);
        if (Line < 0)
            return false;
        Value = Trim(FLines[Line].substr(FLines[Line].find('=') + 1));
        if (Value.size() >= 2 && (Value[0] == '"' || Value[0] == '\'') && Value.back() == Value[0])
            Value = Value.substr(1, Value.size() - 2);
        return true;
    }
    // A missing section is appended at the end together with its key. An existing key keeps its
    // name as first written and takes the new value. A new key goes into the first section of the
    // name.
    void SetValue(const std::string& Section, const std::string& Key, const std::string& Value)
    {
        int Header = FindSection(Section);
        if (Header < 0) {
            FLines.push_back("[" + Trim(Section) + "]");
            FLines.push_back(Trim(Key) + "=" + Value);
            return;
        }
        int Line = FindKey(Header, Key);
        if (Line >= 0) {
            FLines[Line] = Trim(FLines[Line].substr(0, FLines[Line].find('='))) + "=" + Value;
            return;
        }
        int At = End(Header);
        // Steps back over the section's trailing blank lines but never onto the header. The new
        // key therefore lands right after the last non-blank line, and the blanks stay before the
        // next header.
        while (At - 1 > Header && Trim(FLines[At - 1]).empty())
            --At;
        FLines.insert(FLines.begin() + At, Trim(Key) + "=" + Value);
    }
    // Removes every line with that key name in the first section of the name, looking again after
    // each erase because the indexes shift. A missing section gives Header -1, so FindKey returns
    // -1 and nothing is deleted.
    bool DeleteKey(const std::string& Section, const std::string& Key)
    {
        int Header = FindSection(Section);
        bool Deleted = false;
        for (int Line = FindKey(Header, Key); Line >= 0;
             Line = FindKey(Header, Key), Deleted = true)
            FLines.erase(FLines.begin() + Line);
        return Deleted;
    }
    // Each pass erases the first matching section, from its header up to the next header, and then
    // searches again, so every section of the name goes.
    bool EraseSection(const std::string& Section)
    {
        bool Erased = false;
        for (int Header = FindSection(Section); Header >= 0; Header = FindSection(Section)) {
            FLines.erase(FLines.begin() + Header, FLines.begin() + End(Header));
            Erased = true;
        }
        return Erased;
    }
    bool HasSection(const std::string& Section) const { return FindSection(Section) >= 0; }
    // Returns names in file order, each only once under AnsiSameText, keeping the first spelling.
    std::vector<std::string> SectionNames() const
    {
        std::vector<std::string> Names;
        for (std::size_t i = 0; i < FLines.size(); ++i)
            if (IsHeader(i))
                AddOnce(Names, HeaderName(i));
        return Names;
    }
    std::vector<std::string> KeyNames(const std::string& Section) const
    {
        std::vector<std::string> Names;
        int Header = FindSection(Section);
        // Lists keys only from the first section of the name. With no such section, Header is -1
        // and the Header >= 0 test ends the loop before End is called.
        for (int i = Header + 1; Header >= 0 && i < End(Header); ++i)
            if (IsKey(i))
                AddOnce(Names, KeyName(i));
        return Names;
    }

private:
    // A header is a trimmed line that starts with '[' and holds a ']'. Its name is the trimmed
    // text between them, so "[ ]" names an empty section.
    bool IsHeader(std::size_t i) const
    {
        std::string T = Trim(FLines[i]);
        return !T.empty() && T[0] == '[' && T.find(']') != std::string::npos;
    }
    std::string HeaderName(std::size_t i) const
    {
        std::string T = Trim(FLines[i]);
        return Trim(T.substr(1, T.find(']') - 1));
    }
    // A key line is non-empty, not a ';' comment, not a header, and holds an '='. So "=empty" is a
    // key with an empty name.
    bool IsKey(std::size_t i) const
    {
        std::string T = Trim(FLines[i]);
        return !T.empty() && T[0] != ';' && !IsHeader(i) && T.find('=') != std::string::npos;
    }
    std::string KeyName(std::size_t i) const
    {
        std::string T = Trim(FLines[i]);
        return Trim(T.substr(0, T.find('=')));
    }
    // Both names are trimmed before comparing, so " pad " matches "[pad]". Lines before the first
    // header belong to no section and are never found.
    int FindSection(const std::string& Section) const
    {
        for (std::size_t i = 0; i < FLines.size(); ++i)
            if (IsHeader(i) && AnsiSameText(HeaderName(i), Trim(Section)))
                return static_cast<int>(i);
        return -1;
    }
    // Returns the index of the next header, or the line count, so a section spans Header+1 up to
    // End.
    int End(int Header) const
    {
        int i = Header + 1;
        while (i < static_cast<int>(FLines.size()) && !IsHeader(i))
            ++i;
        return i;
    }
    int FindKey(int Header, const std::string& Key) const
    {
        for (int i = Header + 1; Header >= 0 && i < End(Header); ++i)
            if (IsKey(i) && AnsiSameText(KeyName(i), Trim(Key)))
                return i;
        return -1;
    }
    // A linear check that keeps the first spelling among names that fold alike.
    static void AddOnce(std::vector<std::string>& Names, const std::string& Name)
    {
        for (const std::string& Existing : Names)
            if (AnsiSameText(Existing, Name))
                return;
        Names.push_back(Name);
    }

    // Holds the lines without their endings. FBom records whether the text began with the byte
    // order mark, which Text writes back.
    std::vector<std::string> FLines;
    bool FBom = false;
};

// Writing to a missing file creates it, and the layout must match the golden file byte for byte.
// The second TIniFile rereads from disk, with names in any letter case finding the entries.
TEST_F(IniFileTest, WritesCreateTheFileWithCrLfLinesAsTheGoldenFile)
{
    TIniFile Ini(Folder + "new.ini");
    Ini.WriteString("General", "Name", "Value");
    Ini.WriteInteger("General", "Count", -3);
    Ini.WriteBool("Options", "Flag", true);
    Ini.WriteBool("Options", "Off", false);
    Ini.WriteString("general", "NAME", "changed");
    Ini.WriteString("Options", "Empty", "");
    EXPECT_EQ(ReadAll(Folder + "new.ini"), ReadAll(TARNWICK_FIXTURES "/inifile/written.ini"));

    TIniFile Again(Folder + "new.ini");
    EXPECT_EQ(Again.ReadString("GENERAL", "name", ""), "changed");
    EXPECT_EQ(Again.ReadInteger("General", "Count", 0), -3);
    EXPECT_TRUE(Again.ReadBool("Options", "Flag", false));
    EXPECT_FALSE(Again.ReadBool("Options", "Off", true));
    // An empty value still counts as present: ValueExists is true and ReadString gives "" rather
    // than the default.
    EXPECT_TRUE(Again.ValueExists("Options", "Empty"));
    EXPECT_EQ(Again.ReadString("Options", "Empty", "default"), "");
}

TEST_F(IniFileTest, EditingKeepsCommentsOrderAndTheCaseFirstWritten)
{
    std::string Name = Folder + "existing.ini";
    WriteAll(Name, ReadAll(TARNWICK_FIXTURES "/inifile/existing.ini"));
    TIniFile Ini(Name);

    struct Case {
        const char* Section;
        const char* Key;
        const char* Value; // nullptr: absent
    };
    // Each case reads one entry. A nullptr value means the default must come back and ValueExists
    // must be false.
    for (const Case& C : std::vector<Case>{
             {"main", "key1", " spaced "},            // blanks trimmed, then one pair of quotes
             {"Other", "x", "single"},                // single quotes too
             {"other", "Y", "plain ; not a comment"}, // ';' after a value is part of it
             {"Main", "KEY2", "second"},
             {"", "orphan", nullptr}, // lines before the first section
             {"Other", "NoEquals", nullptr},
             {"Main", "a comment in Main", nullptr},
             {"Missing", "Key1", nullptr},
         }) {
        std::string Read = Ini.ReadString(C.Section, C.Key, "<none>");
        EXPECT_EQ(Read, C.Value ? C.Value : "<none>") << C.Section << "/" << C.Key;
        EXPECT_EQ(Ini.ValueExists(C.Section, C.Key), C.Value != nullptr) << C.Key;
    }

    // These edits use names in other letter cases. Deleting an absent key must leave no trace in
    // the file compared with the edited fixture.
    Ini.WriteString("MAIN", "Added", "a");
    Ini.WriteString("main", "KEY1", "new");
    Ini.DeleteKey("Other", "x");
    Ini.DeleteKey("Other", "absent");
    Ini.WriteString("Third", "T", "3");
    EXPECT_EQ(ReadAll(Name), ReadAll(TARNWICK_FIXTURES "/inifile/edited.ini"));
}

TEST_F(IniFileTest, NumbersReadAsTheProfileFunctionsReadThem)
{
    std::string Name = Folder + "numbers.ini";
    WriteAll(Name, "[N]\nDec=12\nNeg= -7 \nDollar=$1f\nC=0x10\nBad=12a\nEmpty=\nTwo=2\n"
                   "Zero=0\nQuoted=\"5\"\nFloat=2.5\n");
    TIniFile Ini(Name);
    struct Case {
        const char* Key;
        int Integer;
        bool Bool;
    };
    // Integers allow blanks around them, '$' and 0x hex, and quotes. "12a", an empty value and a
    // missing key give the default 99. ReadBool is false only for Zero, and every other row gives
    // true under a default of true.
    for (const Case& C : std::vector<Case>{{"Dec", 12, true},
                                           {"Neg", -7, true},
                                           {"Dollar", 31, true},
                                           {"C", 16, true},
                                           {"Bad", 99, true},
                                           {"Empty", 99, true},
                                           {"Two", 2, true},
                                           {"Zero", 0, false},
                                           {"Quoted", 5, true},
                                           {"Missing", 99, true}}) {
        EXPECT_EQ(Ini.ReadInteger("N", C.Key, 99), C.Integer) << C.Key;
        EXPECT_EQ(Ini.ReadBool("N", C.Key, true), C.Bool) << C.Key;
    }
    // "12a" is not a float either, so ReadFloat gives its default. Each Write and Read pair below
    // must return exactly the number written.
    EXPECT_EQ(Ini.ReadFloat("N", "Float", 0), 2.5);
    EXPECT_EQ(Ini.ReadFloat("N", "Bad", -1), -1);

    Ini.WriteFloat("W", "F", -0.125);
    EXPECT_EQ(Ini.ReadFloat("W", "F", 0), -0.125);
    Ini.WriteDateTime("W", "When", 36526.5);
    EXPECT_EQ(Ini.ReadDateTime("W", "When", 0), 36526.5);
    Ini.WriteDate("W", "Day", 36526);
    EXPECT_EQ(Ini.ReadDate("W", "Day", 0), 36526);
    EXPECT_EQ(Ini.ReadTime("N", "Bad", 0.25), 0.25);
}

TEST_F(IniFileTest, SectionsAreListedErasedAndTested)
{
    std::string Name = Folder + "sections.ini";
    // The sections "[A]" and "[a]" fold to the same name, and only the first one is read.
    WriteAll(Name, "[A]\r\nk1=v1\r\nK2=\"v2\"\r\n[Empty]\r\n[b]\r\nx=1\r\n[a]\r\nk3=hidden\r\n");
    TIniFile Ini(Name);
    TStringList List;
    Ini.ReadSections(&List);
    // Each name appears once, in file order, with its first spelling.
    EXPECT_EQ(List.CommaText(), "A,Empty,b");
    Ini.ReadSection("a", &List);
    EXPECT_EQ(List.CommaText(), "k1,K2") << "the first section of a name counts";
    // The stale entry shows that ReadSectionValues clears the list first. It also shows the quotes
    // around v2 are removed.
    List.Add("stale");
    Ini.ReadSectionValues("A", &List);
    EXPECT_EQ(List.Text(), "k1=v1\r\nK2=v2\r\n");
    EXPECT_TRUE(Ini.SectionExists("EMPTY"));
    EXPECT_FALSE(Ini.SectionExists("C"));

    // Erasing "a" removes both "[A]" and "[a]" with their lines. An unknown name changes nothing,
    // and "A" then reads as an empty list.
    Ini.EraseSection("a");
    EXPECT_EQ(ReadAll(Name), "[Empty]\r\n[b]\r\nx=1\r\n") << "every section of the name goes";
    Ini.EraseSection("nothing");
    Ini.ReadSectionValues("A", &List);
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(IniFileTest, NamesAndValuesThatALineCannotHoldAreRefused)
{
    std::string Name = Folder + "refuse.ini";
    WriteAll(Name, "[S]\r\nk=v\r\n");
    TIniFile Ini(Name);
    struct Case {
        const char* Section;
        const char* Key;
        const char* Value;
    };
    // Each case would break the line form: a line break in a value, '=' in a key, a key that looks
    // like a header or a comment, or ']' or a line break in a section. Every one must throw, and
    // the file afterwards must be unchanged.
    for (const Case& C : std::vector<Case>{{"S", "k", "two\r\nlines"},
                                           {"S", "a=b", "v"},
                                           {"S", "[k]", "v"},
                                           {"S", ";k", "v"},
                                           {"S]", "k", "v"},
                                           {"S\n[T", "k", "v"}}) {
        EXPECT_THROW(Ini.WriteString(C.Section, C.Key, C.Value), EIniFileException) << C.Key;
    }
    EXPECT_EQ(ReadAll(Name), "[S]\r\nk=v\r\n");
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotOverwritten)
{
    // A directory stands at the file's path. Reads give defaults, while a write throws, naming the
    // path and the system's reason.
    std::filesystem::create_directories(Folder + "folder.ini");
    TIniFile Ini(Folder + "folder.ini");
    EXPECT_EQ(Ini.ReadString("S", "k", "default"), "default");
    try {
        Ini.WriteString("S", "k", "v");
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& E) {
        EXPECT_EQ(E.Message(), "Unable to write to " + Folder + "folder.ini: Is a directory");
    }
    // A parent folder that does not exist also makes the write throw.
    TIniFile Nowhere(Folder + "missing/x.ini");
    EXPECT_THROW(Nowhere.WriteString("S", "k", "v"), EIniFileException);
}

// Each failed write names the file and the system's reason. The permission case means nothing
// to root, which writes anyway; a file size limit stands in for a full disk, as a write into the
// temporary file is what fails either way.
TEST_F(IniFileTest, AFailedWriteSaysWhy)
{
    WriteAll(Folder + "plain", "a file, not a folder");
    struct Case {
        std::string Name;
        std::string Reason;
    };
    std::vector<Case> Cases = {
        {"folder.ini", "Is a directory"},
        {"missing/x.ini", "No such file or directory"},
        {"plain/x.ini", "Not a directory"},
    };
    std::filesystem::create_directories(Folder + "folder.ini");
    // The case with the mode 0500 folder runs only for a user other than root. The mode is set
    // back to 0700 after the loop.
    if (::geteuid() != 0) {
        std::filesystem::create_directories(Folder + "locked");
        ::chmod((Folder + "locked").c_str(), 0500);
        Cases.push_back({"locked/x.ini", "Permission denied"});
    }
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            TIniFile(Folder + C.Name).WriteString("S", "k", "v");
            ADD_FAILURE() << "no exception";
        } catch (const EIniFileException& E) {
            EXPECT_EQ(E.Message(), "Unable to write to " + Folder + C.Name + ": " + C.Reason);
        }
    }
    ::chmod((Folder + "locked").c_str(), 0700);

    const std::string Big = Folder + "big.ini";
    WriteAll(Big, "[S]\r\nk=small\r\n");
    // The size limit is set in a forked child so it does not bind the test process. SIGXFSZ is
    // ignored, so the oversized write fails with an error instead of ending the child. The child
    // exits 0 on the expected message, 2 on another and 1 when nothing throws.
    pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // The 10000-byte value alone is more than the 4096-byte limit, so the rewrite cannot fit.
        rlimit Limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &Limit);
        ::signal(SIGXFSZ, SIG_IGN);
        try {
            TIniFile(Big).WriteString("S", "k", std::string(10000, 'v'));
        } catch (const EIniFileException& E) {
            ::_exit(E.Message() == "Unable to write to " + Big + ": File too large" ? 0 : 2);
        }
        ::_exit(1);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    // The parent finds the old content whole after the child's failed rewrite.
    EXPECT_EQ(ReadAll(Big), "[S]\r\nk=small\r\n");
}

TEST_F(IniFileTest, ABareFileNameLivesInTheSettingsFolder)
{
    // "bare.ini" has no folder, so it is stored under the folder TARNWICK_REGISTRY names. The
    // reread uses other letter case.
    TIniFile Ini("bare.ini");
    Ini.WriteString("S", "k", "v");
    EXPECT_EQ(ReadAll(Folder + "settings/bare.ini"), "[S]\r\nk=v\r\n");
    EXPECT_EQ(TIniFile("bare.ini").ReadString("s", "K", ""), "v");
}

TEST_F(IniFileTest, TheDocumentKeepsAByteOrderMarkAndReadsPastIt)
{
    TIniDocument Document;
    // Parse takes LF-only text without a final line break. Text puts the mark back and ends every
    // line with CR LF.
    Document.Parse("\xEF\xBB\xBF[S]\nk=v");
    std::string Value;
    ASSERT_TRUE(Document.Find("S", "k", Value));
    EXPECT_EQ(Value, "v");
    EXPECT_EQ(Document.Text(), "\xEF\xBB\xBF[S]\r\nk=v\r\n");
}

// Lines end at LF, CR LF or a lone CR: every value read can be set again, so a save that writes
// back what it read never stops half way.
TEST(IniDocument, ALoneCrEndsALineSoEveryValueReadCanBeWrittenBack)
{
    // In the first case the lone CR splits "k=7" from ",6". In the third, "v\r\r\n" gives "k=v"
    // followed by an empty line, because the CR and then the CR LF each end a line.
    const struct {
        const char* Text;
        const char* Value;
        const char* Written;
    } Cases[] = {
        {"[S]\nk=7\r,6\n", "7", "[S]\r\nk=7\r\n,6\r\n"},
        {"[S]\rk=v\r", "v", "[S]\r\nk=v\r\n"},
        {"[S]\r\nk=v\r\r\nx=1", "v", "[S]\r\nk=v\r\n\r\nx=1\r\n"},
        {"[S]\nk=v", "v", "[S]\r\nk=v\r\n"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        TIniDocument Document;
        Document.Parse(C.Text);
        std::string Value;
        ASSERT_TRUE(Document.Find("S", "k", Value));
        EXPECT_EQ(Value, C.Value);
        // Setting the value just read must succeed and leave the text exactly as Written.
        EXPECT_NO_THROW(Document.SetValue("S", "k", Value));
        EXPECT_EQ(Document.Text(), C.Written);
    }
}

// Names spelt in every way that folds alike (case, UTF-8 and Windows-1252, the dotless i, which
// folds apart) and random edits: the indexed document answers and writes as the scanning one.
TEST(IniDocument, IndexedLookUpsAnswerAsScanningEveryLineDoes)
{
    // The concatenated literal pieces form one name, so the list holds fourteen names drawn at
    // random for both the section and the key.
    const std::vector<std::string> Names = {"Caf\xC3\xA9",
                                            "CAF\xC3\x89",
                                            "caf\xE9",
                                            "CAF\xC9",
                                            "i",
                                            "I",
                                            "\xC4\xB1",
                                            "\xC4\xB0",
                                            "Stra\xC3\x9F"
                                            "e",
                                            "STRASSE",
                                            "",
                                            " pad ",
                                            "Key",
                                            "KEY"};
    // The start text holds a byte order mark, a key before any section, a comment, blank lines, a
    // section named by blanks only, a key with an empty name and a padded quoted value.
    const std::string Start =
        "\xEF\xBB\xBForphan=1\r\n[caf\xE9]\r\ni=1\r\nI=2\r\n; note\r\n\r\n[CAF\xC3\x89]\r\n"
        "key=3\r\n[ ]\r\n=empty\r\n[I]\r\n\xC4\xB1=4\r\n[\xC4\xB1]\r\nKEY = ' q '\r\n\r\n";
    // A fixed seed makes every run take the same 40 rounds of 60 steps, so a failure repeats.
    std::mt19937 Random(20261210);
    for (int Round = 0; Round < 40; ++Round) {
        TIniDocument Document;
        Document.Parse(Start);
        TScanningIni Expected(Start);
        for (int Step = 0; Step < 60; ++Step) {
            const std::string& Section = Names[Random() % Names.size()];
            const std::string& Key = Names[Random() % Names.size()];
            std::string Value = "v" + std::to_string(Step);
            // Of the six outcomes, two set a value, one deletes a key, one erases a section, one
            // goes through a copy and one only queries. Setting is therefore twice as likely as
            // any other edit.
            switch (Random() % 6) {
            case 0:
            case 1:
                Document.SetValue(Section, Key, Value);
                Expected.SetValue(Section, Key, Value);
                break;
            case 2:
                EXPECT_EQ(Document.DeleteKey(Section, Key), Expected.DeleteKey(Section, Key));
                break;
            case 3:
                EXPECT_EQ(Document.EraseSection(Section), Expected.EraseSection(Section));
                break;
            case 4: {
                // A copy keeps answering on its own.
                TIniDocument Copy = Document;
                // Assigning the copy back over the original must leave a document that passes the
                // same checks as after any other step.
                Document = Copy;
                break;
            }
            default:
                break;
            }
            // ASSERT ends the test at the first text difference. The checks after it compare every
            // kind of look-up with the reference.
            ASSERT_EQ(Document.Text(), Expected.Text()) << "round " << Round << " step " << Step;
            std::string Got;
            std::string Want;
            EXPECT_EQ(Document.Find(Section, Key, Got), Expected.Find(Section, Key, Want));
            EXPECT_EQ(Got, Want);
            EXPECT_EQ(Document.HasSection(Section), Expected.HasSection(Section));
            EXPECT_EQ(Document.SectionNames(), Expected.SectionNames());
            EXPECT_EQ(Document.KeyNames(Section), Expected.KeyNames(Section));
        }
    }
}

// Each look-up folds one name and finds it by hash, so a file of many sections loads, lists and
// rewrites in time near its size: with a scan per look-up this took minutes.
TEST(IniDocument, AFileOfManySectionsIsReadAndWrittenInTimeNearItsSize)
{
    // Sixteen times the sections may take about sixteen times as long, never 256 (a scan per
    // look-up took minutes for 20,000).
    const auto Run = [](int Sections) {
        // Names differ by their index, so SectionNames must return exactly one name per section.
        std::string Text;
        for (int i = 0; i < Sections; ++i)
            Text += "[Server \xC9t\xE9 " + std::to_string(i) + "]\r\nHost=h" + std::to_string(i) +
                    "\r\nPort=110\r\n";
        TIniDocument Document;
        Document.Parse(Text);
        std::vector<std::string> Names = Document.SectionNames();
        ASSERT_EQ(Names.size(), static_cast<std::size_t>(Sections));
        for (const std::string& Name : Names) {
            std::string Value;
            // Looking up by the upper-cased name and "PORT" makes every look-up fold case. Each
            // SetValue adds exactly one "Added=1\r\n" line, which the size check counts.
            ASSERT_TRUE(Document.Find(AnsiUpperCase(Name), "PORT", Value));
            Document.SetValue(Name, "Added", "1");
        }
        EXPECT_EQ(Document.Text().size(),
                  Text.size() + Sections * std::string("Added=1\r\n").size());
    };
    // 20000 sections is sixteen times 1250, so the bound of 64 lies between the 16 of linear
    // growth and the 256 of a scan per look-up.
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        64.0, [&] { Run(1250); }, [&] { Run(20000); }));
}

} // namespace
