// LibreOffice reads our RTF as it reads the writers' own: right-to-left paragraphs and runs, lists
// of three levels, cells merged across rows and a table inside a cell, each read from a fixture
// that LibreOffice or abiword wrote, saved by us, and turned into HTML by LibreOffice together
// with the fixture (one soffice run for all); the paragraphs, lists and tables of both readings
// are compared.
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "tests/interop/richtext/rtfpeers.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string LibreOfficeFixtures = std::string(TARNWICK_FIXTURES) + "/richtext/";

const std::vector<std::string> LibreOfficeSources = {"directions-libreoffice", "levels-abiword",
                                                     "merged-libreoffice", "nested-libreoffice",
                                                     "nested-abiword"};

// The blocks of an HTML page as a reader sees them: paragraphs (headings are paragraphs), lists,
// items, tables, rows and cells (header cells are cells) as tags with the attributes that say
// their direction and span, and the text of each block, its blanks run together.
std::vector<std::string> HtmlBlocks(const std::string& Html)
{
    std::vector<std::string> Out;
    std::string Text;
    const auto Flush = [&] {
        std::string Clean;
        for (char C : Text)
            if (!std::isspace(static_cast<unsigned char>(C)) ||
                (!Clean.empty() && Clean.back() != ' '))
                Clean += std::isspace(static_cast<unsigned char>(C)) ? ' ' : C;
        while (!Clean.empty() && Clean.back() == ' ')
            Clean.pop_back();
        if (!Clean.empty())
            Out.push_back(Clean);
        Text.clear();
    };
    std::size_t At = Html.find("<body");
    while (At != std::string::npos && At < Html.size()) {
        const std::size_t Open = Html.find('<', At);
        Text += Html.substr(At, Open == std::string::npos ? std::string::npos : Open - At);
        if (Open == std::string::npos)
            break;
        const std::size_t Close = Html.find('>', Open);
        if (Close == std::string::npos)
            break;
        std::string Tag = Html.substr(Open + 1, Close - Open - 1);
        At = Close + 1;
        const bool Closing = !Tag.empty() && Tag[0] == '/';
        std::string Name =
            Tag.substr(Closing ? 1 : 0, Tag.find_first_of(" \t\r\n/", 1) - (Closing ? 1 : 0));
        std::transform(Name.begin(), Name.end(), Name.begin(),
                       [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
        if (Name.size() == 2 && Name[0] == 'h' && std::isdigit(static_cast<unsigned char>(Name[1])))
            Name = "p";
        if (Name == "th")
            Name = "td";
        static const std::vector<std::string> Structure = {"p",  "table", "tr", "td",
                                                           "ol", "ul",    "li"};
        if (std::find(Structure.begin(), Structure.end(), Name) == Structure.end())
            continue;
        Flush();
        if (Closing) {
            if (Name != "li") // not always closed
                Out.push_back("</" + Name + ">");
            continue;
        }
        std::string Kept = "<" + Name;
        for (const char* Attribute : {"dir", "rowspan", "colspan"}) {
            const std::size_t A = Tag.find(std::string(" ") + Attribute + "=\"");
            if (A != std::string::npos) {
                const std::size_t From = A + std::string(Attribute).size() + 3;
                Kept += std::string(" ") + Attribute + "=" +
                        Tag.substr(From, Tag.find('"', From) - From);
            }
        }
        Out.push_back(Kept + ">");
    }
    Flush();
    return Out;
}

// The blocks one to a line. Empty paragraphs at the document's end are left out: abiword ends
// its document with a section break, which readers count as paragraphs differently.
std::string BlockLines(std::vector<std::string> Blocks)
{
    while (Blocks.size() >= 2 && Blocks[Blocks.size() - 2] == "<p>" && Blocks.back() == "</p>")
        Blocks.resize(Blocks.size() - 2);
    std::string S;
    for (const std::string& B : Blocks)
        S += B + "\n";
    return S;
}

class LibreOfficeReadsOurRtf : public ::testing::Test {
protected:
    // Each fixture and our RTF of it, both turned into HTML by LibreOffice.
    static void SetUpTestSuite()
    {
        Folder = std::make_unique<TestSupport::TTempFolder>();
        const std::string Dir = Folder->Path();
        std::vector<std::string> Files;
        for (const std::string& Name : LibreOfficeSources) {
            const std::string Theirs = TestSupport::ReadAll(LibreOfficeFixtures + Name + ".rtf");
            TestSupport::WriteAll(Dir + "/" + Name + ".rtf", Theirs);
            TRichDocument Doc;
            if (ReadRtf(Theirs, Doc) != rrOk)
                continue;
            std::string Ours = WriteRtf(Doc);
            Ours.pop_back(); // the stream's zero byte stays out of files
            TestSupport::WriteAll(Dir + "/" + Name + ".ours.rtf", Ours);
            Files.push_back(Name + ".rtf");
            Files.push_back(Name + ".ours.rtf");
        }
        try {
            RtfPeers::LibreOfficeConvert(Dir, "html", Files);
        } catch (const std::exception& E) {
            Failure = E.what();
        }
    }
    static void TearDownTestSuite() { Folder.reset(); }
    void SetUp() override { ASSERT_TRUE(Failure.empty()) << Failure; }

    // LibreOffice's reading of the fixture and of our RTF of it.
    static std::vector<std::string> Theirs(const std::string& Name) { return Read(Name + ".html"); }
    static std::vector<std::string> Ours(const std::string& Name)
    {
        return Read(Name + ".ours.html");
    }
    static std::vector<std::string> Read(const std::string& File)
    {
        const std::string Html = TestSupport::ReadAll(Folder->Path() + "/" + File);
        EXPECT_FALSE(Html.empty()) << File;
        return HtmlBlocks(Html);
    }
    static inline std::unique_ptr<TestSupport::TTempFolder> Folder;
    static inline std::string Failure;
};

// The depth of lists each item stands at, as "depth text".
std::vector<std::string> ListItemDepths(const std::vector<std::string>& Blocks)
{
    std::vector<std::string> Items;
    int Depth = 0;
    bool Item = false;
    for (const std::string& B : Blocks) {
        if (B == "<ol>" || B == "<ul>")
            ++Depth;
        else if (B == "</ol>" || B == "</ul>")
            --Depth;
        else if (B == "<li>")
            Item = true;
        else if (B[0] != '<' && Item) {
            Items.push_back(std::to_string(Depth) + " " + B);
            Item = false;
        }
    }
    return Items;
}

} // namespace

TEST_F(LibreOfficeReadsOurRtf, RightToLeftParagraphsAndRunsKeepTheirDirectionAndOrder)
{
    const std::vector<std::string> Saved = Ours("directions-libreoffice");
    EXPECT_EQ(BlockLines(Saved), BlockLines(Theirs("directions-libreoffice")));
    // ".World 2024 \u05e9\u05dc\u05d5\u05dd" as the reader sees it: a right-to-left paragraph.
    const auto Shalom =
        std::find(Saved.begin(), Saved.end(), "\u05e9\u05dc\u05d5\u05dd World 2024.");
    ASSERT_NE(Shalom, Saved.end()) << BlockLines(Saved);
    EXPECT_EQ(*(Shalom - 1), "<p dir=rtl>");
}

TEST_F(LibreOfficeReadsOurRtf, ListItemsKeepTheirLevels)
{
    // abiword's lists of three levels, numbered and bulleted.
    EXPECT_EQ(ListItemDepths(Ours("levels-abiword")),
              (std::vector<std::string>{"1 One", "2 Sub", "3 Deep", "2 Sub two", "1 Two", "1 Red",
                                        "2 Green", "3 Granny"}))
        << BlockLines(Ours("levels-abiword"));
}

TEST_F(LibreOfficeReadsOurRtf, CellsMergedAcrossRowsStayMerged)
{
    const std::vector<std::string> Saved = Ours("merged-libreoffice");
    EXPECT_EQ(BlockLines(Saved), BlockLines(Theirs("merged-libreoffice")));
    const auto Apples = std::find(Saved.begin(), Saved.end(), "Apples");
    ASSERT_NE(Apples, Saved.end()) << BlockLines(Saved);
    EXPECT_EQ(*(Apples - 2), "<td rowspan=2>") << BlockLines(Saved);
}

TEST_F(LibreOfficeReadsOurRtf, ATableInACellStaysInThatCell)
{
    for (const char* Name : {"nested-libreoffice", "nested-abiword"}) {
        SCOPED_TRACE(Name);
        const std::string Saved = BlockLines(Ours(Name));
        EXPECT_EQ(Saved, BlockLines(Theirs(Name)));
        // The inner table in the outer table's second cell, after "Outer 2", and before its
        // second row.
        const std::size_t Outer2 = Saved.find("Outer 2");
        const std::size_t Inner = Saved.find("<table>", Outer2);
        const std::size_t Outer3 = Saved.find("Outer 3");
        ASSERT_NE(Outer3, std::string::npos) << Saved;
        EXPECT_LT(Inner, Saved.find("Inner 1"));
        EXPECT_LT(Saved.find("Inner 4"), Saved.find("</table>", Inner));
        EXPECT_LT(Saved.find("</table>", Inner), Saved.rfind("<tr>", Outer3));
    }
}
