// The text-file editor: files come back byte for byte, line ends become CR LF, long lines become
// paragraphs, the backup, and failures that lose nothing.
#include "controls/entry/ovctfedit.h"

#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovcexcpt.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test gets its own temporary folder and a shown form holding a controller and the editor.
// TearDown frees the form, and with it the components it owns, then removes the folder.
class TextFileEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the six X's in place, so the template must be a writable array, not a
        // string literal.
        char Template[] = "/tmp/tfeditXXXXXX";
        Dir = ::mkdtemp(Template);
        Form = ShownForm(&App, 400, 300);
        new TOvcController(Form);
        Ed = new TOvcTextFileEditor(Form);
        Ed->SetParent(Form);
        Ed->SetBounds(10, 10, 300, 200);
        Pump();
    }
    void TearDown() override
    {
        delete Form;
        std::system(("rm -rf " + Dir).c_str());
    }

    std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
    static void Write(const std::string& File, const std::string& Bytes)
    {
        std::ofstream(File, std::ios::binary) << Bytes;
    }
    static std::string Read(const std::string& File)
    {
        std::ifstream In(File, std::ios::binary);
        std::ostringstream S;
        S << In.rdbuf();
        return S.str();
    }
    // Loads and saves the same file, returning what the save wrote.
    std::string RoundTrip(const std::string& Bytes)
    {
        Write(Path("t.txt"), Bytes);
        Ed->LoadFromFile(Path("t.txt"));
        Ed->SaveToFile(Path("t.txt"));
        return Read(Path("t.txt"));
    }

    // Members are built in declaration order, so Fonts exists before App and outlives it.
    TDeterministicFonts Fonts;
    TTestApplication App;
    std::string Dir;
    TForm* Form = nullptr;
    TOvcTextFileEditor* Ed = nullptr;
};

} // namespace

TEST_F(TextFileEditorTest, CrLfFilesComeBackByteForByte)
{
    Ed->SetTrimWhiteSpace(false);
    // Trimming is off, so trailing blanks such as the one after "tab" are kept. The cases include
    // a line of exactly 32767 characters and an empty file.
    const std::vector<std::string> Files = {
        "a\r\nb\r\nc\r\n",
        "\tindented\r\nmid\ttab \r\n\r\n",
        "8-bit \xE9\xFF\x80 bytes\r\n\xC3\xA9t\xC3\xA9\r\n",
        std::string(32767, 'x') + "\r\nnext\r\n",
        "",
    };
    for (const std::string& File : Files) {
        SCOPED_TRACE(File.substr(0, 20));
        EXPECT_EQ(RoundTrip(File), File);
        EXPECT_TRUE(Ed->IsOpen());
        EXPECT_FALSE(Ed->Modified());
    }
}

TEST_F(TextFileEditorTest, OtherLineEndsComeBackAsCrLf)
{
    EXPECT_EQ(RoundTrip("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(RoundTrip("a\rb\r"), "a\r\nb\r\n");
    // A last line without an end gains CR LF on saving.
    EXPECT_EQ(RoundTrip("a\nb"), "a\r\nb\r\n");
}

TEST_F(TextFileEditorTest, ThreeLinesGiveFourScreenLines)
{
    Write(Path("three.txt"), "a\r\nb\r\nc\r\n");
    Ed->LoadFromFile(Path("three.txt"));
    // The empty line after the final CR LF counts as the fourth; a fifth does not exist.
    EXPECT_EQ(Ed->LineCount(), 4);
    EXPECT_EQ(Ed->Lines(4), "");
    EXPECT_THROW(Ed->Lines(5), EInvalidLineOrPara);
}

TEST_F(TextFileEditorTest, LongLinesAreCutIntoParagraphsNothingSkipped)
{
    Ed->SetParaLengthLimit(10);
    Write(Path("w.txt"), "abcd efgh ijkl\r\n");
    Ed->LoadFromFile(Path("w.txt"));
    // With a limit of 10 the cut falls at the blank before "ijkl", and neither paragraph keeps
    // that blank.
    EXPECT_EQ(Ed->GetPara(1), "abcd efgh");
    EXPECT_EQ(Ed->GetPara(2), "ijkl");

    Ed->SetParaLengthLimit(32767);
    const std::string Long = std::string(32767, 'a') + std::string(100, 'b');
    Write(Path("long.txt"), Long + "\r\n");
    Ed->LoadFromFile(Path("long.txt"));
    // With no blank to cut at, the line is cut at exactly 32767 characters, and the other 100
    // follow in a paragraph of their own.
    EXPECT_EQ(Ed->GetPara(1), std::string(32767, 'a'));
    EXPECT_EQ(Ed->GetPara(2), std::string(100, 'b'));
}

TEST_F(TextFileEditorTest, SavingKeepsTabsAndBlanksControlBytes)
{
    Ed->SetTrimWhiteSpace(false);
    Write(Path("c.txt"), std::string("a\tb\x01\x08\x0Bz\r\n", 9));
    Ed->LoadFromFile(Path("c.txt"));
    Ed->SaveToFile(Path("c.txt"));
    // Of the three control bytes, the first two become blanks on saving and the third is kept. The
    // tab stays a tab.
    EXPECT_EQ(Read(Path("c.txt")), std::string("a\tb  \x0Bz\r\n", 9));
}

TEST_F(TextFileEditorTest, MakeBackupKeepsThePreviousFile)
{
    Write(Path("list.txt"), "old\r\n");
    Write(Path("list.BAK"), "older\r\n");
    Ed->SetMakeBackup(true);
    Ed->LoadFromFile(Path("list.txt"));
    Ed->InsertString("new ");
    Ed->SaveToFile(Path("list.txt"));
    EXPECT_EQ(Read(Path("list.txt")), "new old\r\n");
    // The backup receives the file as it was before this save, replacing the older backup, and no
    // list.BAK.old~ is left beside it.
    EXPECT_EQ(Read(Path("list.BAK")), "old\r\n");
    EXPECT_FALSE(FileExists(Path("list.BAK.old~")));
    Ed->SetMakeBackup(false);
    Ed->InsertString("x");
    Ed->SaveToFile(Path("list.txt"));
    // With backups off, saving leaves the backup untouched.
    EXPECT_EQ(Read(Path("list.BAK")), "old\r\n");
}

TEST_F(TextFileEditorTest, AnUnreadableFileRaisesAndClosesTheEditor)
{
    EXPECT_THROW(Ed->LoadFromFile(Path("missing.txt")), EInOutError);
    EXPECT_FALSE(Ed->IsOpen());
    // A folder given as the file fails the same way.
    EXPECT_THROW(Ed->LoadFromFile(Dir), EInOutError);
}

TEST_F(TextFileEditorTest, AFailedSaveLosesNothing)
{
    Write(Path("keep.txt"), "keep\r\n");
    Write(Path("keep.BAK"), "backup\r\n");
    Ed->SetMakeBackup(true);
    Ed->LoadFromFile(Path("keep.txt"));
    Ed->InsertString("changed ");
    ASSERT_TRUE(Ed->Modified());
    EXPECT_THROW(Ed->SaveToFile(Path("nofolder/keep.txt")), EInOutError);
    // A folder where the file should be cannot be replaced by a file.
    ForceDirectories(Path("adir.txt"));
    EXPECT_THROW(Ed->SaveToFile(Path("adir.txt")), EInOutError);
    // After both failures the text and the Modified flag are unchanged, and neither the file nor
    // its backup was touched.
    EXPECT_TRUE(Ed->Modified());
    EXPECT_EQ(Ed->GetPara(1), "changed keep");
    EXPECT_EQ(Read(Path("keep.txt")), "keep\r\n");
    EXPECT_EQ(Read(Path("keep.BAK")), "backup\r\n");
}

TEST_F(TextFileEditorTest, FileNameChangesCloseWithoutTouchingTheText)
{
    Write(Path("a.txt"), "text\r\n");
    Ed->SetFileName(Path("a.txt"));
    Ed->SetIsOpen(true);
    EXPECT_TRUE(Ed->IsOpen());
    Ed->SetFileName(Path("A.TXT"));
    // A name that differs only in case leaves the editor open; a different name closes it.
    EXPECT_TRUE(Ed->IsOpen());
    Ed->SetFileName(Path("b.txt."));
    EXPECT_FALSE(Ed->IsOpen());
    // A trailing dot is dropped from the stored name, and closing leaves the loaded text in place.
    EXPECT_EQ(Ed->FileName(), Path("b.txt"));
    EXPECT_EQ(Ed->GetPara(1), "text");
}

// What a file loads as: its paragraphs, the UTF-8 flag of each (U valid, B bytes), and its screen
// lines at a wrap column of 10.
struct TLoadCase {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> Paras;
    // One letter per paragraph, so its length must match Paras; this is checked before each case
    // runs.
    std::string Utf8;
};

TEST_F(TextFileEditorTest, LoadingSplitsLinesAndJudgesUtf8AsBefore)
{
    // Reads come in blocks of 64 KiB: Fill puts the next byte at the first block boundary.
    constexpr std::size_t Block = 65536;
    const auto Fill = [](std::size_t Bytes) {
        std::string S;
        while (S.size() + 8 <= Bytes)
            S += "abc def\n";
        // 8191 lines of eight bytes make 65528, and the seven z's bring it to 65535. The next byte
        // is therefore the last of the first block, and the one after it the first of the second.
        return S + std::string(Bytes - S.size(), 'z');
    };
    const std::string Lines = Fill(Block - 1); // 8191 lines of "abc def", then 7 z's
    std::vector<std::string> Short(8191, "abc def");
    const auto With = [&Short](std::vector<std::string> Tail) {
        std::vector<std::string> All = Short;
        All.insert(All.end(), Tail.begin(), Tail.end());
        return All;
    };
    const std::string ShortUtf8(8191, 'U');
    const std::string X(32767, 'x');

    // Every load ends with an empty paragraph, even for an empty file. LF then CR is two line
    // ends, where CR LF is one. Trailing blanks and the two control bytes after " x" are trimmed,
    // but a NUL inside is kept. A paragraph is marked B when its bytes are not valid UTF-8, and
    // the final empty one is U. The 65535 x's of the long-line cases become 32767 + 32767 + 1.
    const std::vector<TLoadCase> Cases = {
        {"empty file", "", {""}, "U"},
        {"no line end", "a", {"a", ""}, "UU"},
        {"LF", "a\nb\n", {"a", "b", ""}, "UUU"},
        {"CR", "a\rb\r", {"a", "b", ""}, "UUU"},
        {"CR LF", "a\r\nb\r\n", {"a", "b", ""}, "UUU"},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b", ""}, "UUUU"},
        {"CR CR", "a\r\rb", {"a", "", "b", ""}, "UUUU"},
        {"empty lines", "\r\n\n\r", {"", "", "", ""}, "UUUU"},
        {"mixed", "one\r\ntwo\nthree\rfour", {"one", "two", "three", "four", ""}, "UUUUU"},
        {"trailing blanks", "ab\tc \t \n x\x01\x08\n", {"ab\tc", " x", ""}, "UUU"},
        {"NUL inside", std::string("a\0b\n", 4), {std::string("a\0b", 3), ""}, "UU"},
        {"two-byte", "\xC3\xA9t\xC3\xA9\n", {"\xC3\xA9t\xC3\xA9", ""}, "UU"},
        {"four-byte", "\xF0\x9F\x98\x80!\n", {"\xF0\x9F\x98\x80!", ""}, "UU"},
        {"after an ASCII run",
         "abcdefghijklmnopq\xE2\x82\xAC.\n",
         {"abcdefghijklmnopq\xE2\x82\xAC.", ""},
         "UU"},
        {"cut lead byte", "\xC3\n\xA9\n", {"\xC3", "\xA9", ""}, "BBU"},
        {"character cut by CR", "x\xE2\x82\rok", {"x\xE2\x82", "ok", ""}, "BUU"},
        {"lone continuation", "abcdefgh\x80xyz\n", {"abcdefgh\x80xyz", ""}, "BU"},
        {"overlong", "\xC0\x80 \xE0\x80\x80\n", {"\xC0\x80 \xE0\x80\x80", ""}, "BU"},
        {"surrogate", "\xED\xA0\x80\n", {"\xED\xA0\x80", ""}, "BU"},
        {"past U+10FFFF", "\xF4\x90\x80\x80\n", {"\xF4\x90\x80\x80", ""}, "BU"},
        {"bad lead", "a\xF8\x88\x80\x80\x80\n", {"a\xF8\x88\x80\x80\x80", ""}, "BU"},
        {"Latin-1", "caf\xE9 \xFF\n", {"caf\xE9 \xFF", ""}, "BU"},
        {"CR LF across the block boundary", Lines + "\r\nnext", With({"zzzzzzz", "next", ""}),
         ShortUtf8 + "UUU"},
        {"lone CR at the block boundary", Lines + "\rnext", With({"zzzzzzz", "next", ""}),
         ShortUtf8 + "UUU"},
        {"CR CR at the block boundary", Lines + "\r\rnext", With({"zzzzzzz", "", "next", ""}),
         ShortUtf8 + "UUUU"},
        {"CR ending the file at the boundary", Lines + "\r", With({"zzzzzzz", ""}),
         ShortUtf8 + "UU"},
        {"character across the boundary", Lines + "\xC3\xA9\n", With({"zzzzzzz\xC3\xA9", ""}),
         ShortUtf8 + "UU"},
        {"long line with CR LF across the boundary",
         std::string(Block - 1, 'x') + "\r\nb\r\n",
         {X, X, "x", "b", ""},
         "UUUUU"},
        {"long line with CR at the boundary",
         std::string(Block - 1, 'x') + "\rb",
         {X, X, "x", "b", ""},
         "UUUUU"},
    };
    for (const TLoadCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ASSERT_EQ(Case.Paras.size(), Case.Utf8.size());
        Write(Path("case.txt"), Case.Bytes);
        // Wrap is off first, so each paragraph is one screen line, as checked below.
        Ed->SetWordWrap(false);
        Ed->LoadFromFile(Path("case.txt"));
        std::vector<std::string> Paras;
        std::string Utf8;
        for (int P = 1; P <= Ed->ParaCount(); ++P) {
            Paras.push_back(Ed->GetPara(P));
            Utf8 += Ed->ParaList()->ParaNode(P)->Utf8() ? 'U' : 'B';
        }
        EXPECT_EQ(Paras, Case.Paras);
        EXPECT_EQ(Utf8, Case.Utf8);
        EXPECT_EQ(Ed->LineCount(), Ed->ParaCount());

        // Wrapped while loading, the screen lines are those of wrapping the loaded text later.
        Ed->SetWrapColumn(10);
        Ed->SetWordWrap(true);
        std::vector<std::string> Wrapped;
        for (int L = 1; L <= Ed->LineCount(); ++L)
            Wrapped.push_back(Ed->Lines(L));
        Ed->LoadFromFile(Path("case.txt"));
        std::vector<std::string> Loaded;
        for (int L = 1; L <= Ed->LineCount(); ++L)
            Loaded.push_back(Ed->Lines(L));
        EXPECT_EQ(Loaded, Wrapped);
        // TextSize counts two bytes for each break between paragraphs, whatever the file used.
        // "a\nb\n" gives the paragraphs a, b and "", so 3 + 3 + 2 - 2 = 6, though the file holds 4
        // bytes.
        std::size_t Size = 0;
        for (const std::string& Para : Paras)
            Size += Para.size() + 2;
        EXPECT_EQ(Ed->ParaList()->TextSize(), static_cast<int>(Size) - 2);
    }
}
