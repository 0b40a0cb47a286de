// The settings page in docs/ is a promise to users and to tests that seed settings by hand: its
// seeded registry file reads back through the registry store, and its password cipher (the
// table and the Python snippet) gives what the program's own cipher gives.
#include "controls/grid/advgrid.h"
#include "desktop/encryp.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/registrystore.h"

#include "tests/support/productkey.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

std::string SettingsPage()
{
    return ReadAll(std::string(TARNWICK_FIXTURES) + "/../../docs/settings.md");
}

std::string Replace(std::string Text, const std::string& What, const std::string& With)
{
    for (std::size_t At = Text.find(What); At != std::string::npos;
         At = Text.find(What, At + With.size()))
        Text.replace(At, What.size(), With);
    return Text;
}

// The page's table of known pairs: rows "| `password` | seed | `cipher` |".
struct TPair {
    std::string Password;
    int Seed = 0;
    std::string Cipher;
};

std::vector<TPair> DocumentedPairs(const std::string& Page)
{
    std::vector<TPair> Pairs;
    std::istringstream In(Page.substr(Page.find("### Enciphering a password")));
    std::string Line;
    while (std::getline(In, Line)) {
        if (Line.rfind("| `", 0) != 0)
            continue;
        std::vector<std::string> Cells;
        std::istringstream Row(Line.substr(1));
        std::string Cell;
        while (std::getline(Row, Cell, '|'))
            Cells.push_back(Cell.substr(1, Cell.size() - 2));
        if (Cells.size() < 3)
            continue;
        auto Unquote = [](const std::string& S) { return S.substr(1, S.size() - 2); };
        Pairs.push_back(TPair{Unquote(Cells[0]), std::atoi(Cells[1].c_str()), Unquote(Cells[2])});
    }
    return Pairs;
}

class SettingsPageTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }
};

TEST_F(SettingsPageTest, SeededRegistryReadsBackThroughTheStore)
{
    const std::string Seed = ReadAll(std::string(TARNWICK_FIXTURES) + "/app/seeded.registry");
    ASSERT_NE(Seed.find("@PORT@"), std::string::npos);
    const std::string FileName = Folder + "HKEY_CURRENT_USER.registry";
    WriteAll(FileName, Replace(Seed, "@PORT@", "2110"));
    ::chmod(FileName.c_str(), 0600);

    TRegistryData Parsed;
    Parsed.Parse(ReadAll(FileName));
    EXPECT_TRUE(Parsed.Problems().empty()) << Parsed.Problems().front();

    TRegIniFile Ini(TestSupport::ProductKey);
    EXPECT_EQ(Ini.ReadString("Server", "Server1", ""), "127.0.0.1:2110");
    EXPECT_EQ(Ini.ReadString("Server", "Mailbox1", ""), "alice");
    EXPECT_TRUE(Ini.ReadBool("Server", "Check1", false));
    EXPECT_EQ(Ini.ReadInteger("Server", "Which", 0), 1);
    EXPECT_EQ(Ini.ReadString("Server", "Version161", "xx"), "161");
    EXPECT_TRUE(Ini.ValueExists("General", "Logfile"));
    EXPECT_EQ(Ini.ReadString("General", "Logfile", "unset"), "");
    // Slots that are not seeded read as their defaults.
    EXPECT_EQ(Ini.ReadString("Server", "Server2", ""), "");
    EXPECT_TRUE(Ini.ReadBool("Server", "Check2", true));

    TKessEncryption Cipher(nullptr);
    Cipher.SetKey("mupo");
    Cipher.SetAction(atDecryption);
    Cipher.SetInput(Ini.ReadString("Server", "Passwd1", ""));
    Cipher.Execute();
    EXPECT_EQ(Cipher.Output(), "secret");
}

TEST_F(SettingsPageTest, ThePagesExampleIsTheFixture)
{
    const std::string Page = SettingsPage();
    const std::string Fixture = ReadAll(std::string(TARNWICK_FIXTURES) + "/app/seeded.registry");
    // The fixture is the example with a comment line and the port left open.
    const std::string Body = Fixture.substr(Fixture.find('\n') + 1);
    EXPECT_NE(Page.find(Replace(Body, "@PORT@", "1110")), std::string::npos);
}

// The page's example lists, read by the grid as the program reads a list: each column they store
// is wide enough for its heading, in the grid's own fixed font, inside the cell's offset and 2
// pixels clear of its right edge, so that a list copied from the page shows "Case" whole.
TEST_F(SettingsPageTest, TheExampleListsShowEveryHeadingWhole)
{
    const std::string Page = SettingsPage();
    int Lists = 0;
    for (const char* Intro : {"A subject list with two rules:", "A white list with one address"}) {
        const std::size_t From = Page.find("```\n", Page.find(Intro));
        ASSERT_NE(From, std::string::npos) << Intro;
        const std::size_t To = Page.find("```", From + 4);
        WriteAll(Folder + "example.lst", Page.substr(From + 4, To - From - 4));
        TAdvStringGrid Grid(nullptr);
        Grid.LoadFromFile(Folder + "example.lst");
        ++Lists;
        TCanvas Canvas;
        Canvas.SetFont(Grid.FixedFont());
        for (int Col = 0; Col < Grid.ColCount(); ++Col) {
            const std::string Heading = Grid.Cells(Col, 0);
            EXPECT_LE(Canvas.TextWidth(Heading), Grid.ColWidths(Col) - Grid.XYOffsetX() - 2)
                << Intro << " column " << Col << " \"" << Heading << "\"";
        }
    }
    EXPECT_EQ(Lists, 2);
}

TEST(SettingsPageCipher, DocumentedPairsAreWhatTheProgramComputes)
{
    const std::vector<TPair> Pairs = DocumentedPairs(SettingsPage());
    ASSERT_GE(Pairs.size(), 4u);
    for (const TPair& Pair : Pairs) {
        SCOPED_TRACE(Pair.Password);
        EXPECT_EQ(TKessEncryption::Encipher(Pair.Password, "mupo", Pair.Seed), Pair.Cipher);
        EXPECT_EQ(TKessEncryption::Decipher(Pair.Cipher, "mupo"), Pair.Password);
    }
}

// Runs the page's Python snippet on passwords and seeds of its own and on the program's cipher
// texts, both ways.
TEST_F(SettingsPageTest, PythonSnippetAgreesWithTheProgramsCipher)
{
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    const std::string Page = SettingsPage();
    const std::size_t Start = Page.find("```python\n");
    ASSERT_NE(Start, std::string::npos);
    const std::size_t Body = Start + 10;
    const std::string Snippet = Page.substr(Body, Page.find("```", Body) - Body);

    struct TCase {
        std::string Password;
        int Seed;
    };
    const std::vector<TCase> Cases = {{"secret", 0},
                                      {"pop3 pass", 17},
                                      {"\xc3\xa4\xc3\xb6\xc3\xbc\xe2\x82\xac", 128},
                                      {"a long password with spaces 1234567890", 254},
                                      {"z", 255}};
    std::string Driver = Snippet + "\nimport sys\n";
    for (const TCase& Case : Cases) {
        const std::string Cipher = TKessEncryption::Encipher(Case.Password, "mupo", Case.Seed);
        std::string Hex;
        for (unsigned char C : Case.Password) {
            char Buffer[3];
            std::snprintf(Buffer, sizeof Buffer, "%02x", C);
            Hex += Buffer;
        }
        Driver += "p = bytes.fromhex('" + Hex + "').decode('utf-8')\n";
        Driver += "print(kess_encipher(p, " + std::to_string(Case.Seed) + "))\n";
        Driver += "print(kess_decipher('" + Cipher + "') == p.encode('utf-8'))\n";
    }
    Driver += "print(repr(kess_encipher('')))\n";
    WriteAll(Folder + "driver.py", Driver);

    FILE* Pipe = ::popen(("python3 " + Folder + "driver.py").c_str(), "r");
    ASSERT_NE(Pipe, nullptr);
    std::string Output;
    char Buffer[256];
    while (std::fgets(Buffer, sizeof Buffer, Pipe) != nullptr)
        Output += Buffer;
    ASSERT_EQ(::pclose(Pipe), 0) << Output;

    std::string Expected;
    for (const TCase& Case : Cases)
        Expected += TKessEncryption::Encipher(Case.Password, "mupo", Case.Seed) + "\nTrue\n";
    Expected += "''\n";
    EXPECT_EQ(Output, Expected);
}

} // namespace
