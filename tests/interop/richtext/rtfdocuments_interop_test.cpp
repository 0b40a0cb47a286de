// Real documents that pandoc and abiword write from the report sources (Markdown, HTML, and a
// .docx that pandoc makes of the Markdown), made at test time, and a listing pygmentize wrote:
// their tables are read and laid out as tables, their list items show their numbers, the
// listing's font is the fixed one its family and pitch ask for, and each saves and reads back
// with the same text and structure.
#include "platform/gfx/pngformat.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/richtext/richeditor.h"
#include "platform/richtext/richfonts.h"
#include "platform/richtext/richlayout.h"
#include "platform/richtext/richlists.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/rtl/process.h"
#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Fixtures = std::string(TARNWICK_FIXTURES) + "/richtext/";

void RunTool(const std::vector<std::string>& Argv, const std::string& Folder)
{
    TSpawnOptions Options;
    Options.Argv = Argv;
    Options.Directory = Folder;
    std::string Output;
    ASSERT_TRUE(RunProcessOutput(Options, Output, 120000, 16 << 20)) << Argv[0] << ": " << Output;
}

TRichDocument Read(const std::string& Bytes)
{
    TRichDocument Doc;
    EXPECT_EQ(ReadRtf(Bytes, Doc), rrOk);
    return Doc;
}

// The document's tables: each row's cells, each cell its paragraphs' text joined by "/".
using TRows = std::vector<std::vector<std::string>>;

TRows Rows(const TRichDocument& Doc)
{
    TRows Result;
    const TRichTableRow* Last = nullptr;
    int LastCell = -1;
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const TRichParagraph& P = Doc.Paragraph(I);
        const TRichTableRow* Row = P.Format.Table.Row.get();
        if (Row == nullptr) {
            Last = nullptr;
            continue;
        }
        if (Row != Last) {
            Result.emplace_back();
            LastCell = -1;
        }
        std::vector<std::string>& Cells = Result.back();
        if (P.Format.Table.Cell != LastCell)
            Cells.emplace_back(P.Text());
        else
            Cells.back() += "/" + P.Text();
        Last = Row;
        LastCell = P.Format.Table.Cell;
    }
    return Result;
}

// The paragraph whose text starts with Start.
const TRichParagraph* Find(const TRichDocument& Doc, const std::string& Start)
{
    for (int I = 0; I < Doc.ParagraphCount(); ++I)
        if (Doc.Paragraph(I).Text().rfind(Start, 0) == 0)
            return &Doc.Paragraph(I);
    return nullptr;
}

// The list items of the document with their numbers ("1.\tFirst step"), in order.
std::vector<std::string> Items(const TRichDocument& Doc)
{
    const std::vector<std::string> Numbers = ListNumbers(Doc);
    std::vector<std::string> Result;
    for (int I = 0; I < Doc.ParagraphCount(); ++I)
        if (!Numbers[static_cast<std::size_t>(I)].empty())
            Result.push_back(Numbers[static_cast<std::size_t>(I)] + "\t" + Doc.Paragraph(I).Text());
    return Result;
}

// Paragraph texts with their table places, to compare a document with what it reads back as.
std::vector<std::string> Structure(const TRichDocument& Doc)
{
    std::vector<std::string> S;
    std::map<const TRichTableRow*, int> RowNumbers;
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const TRichParagraph& P = Doc.Paragraph(I);
        std::string Line = P.Text();
        if (const TRichTableRow* Row = P.Format.Table.Row.get()) {
            const int N =
                RowNumbers.emplace(Row, static_cast<int>(RowNumbers.size())).first->second;
            Line = "[row " + std::to_string(N) + " cell " + std::to_string(P.Format.Table.Cell) +
                   "] " + Line;
        }
        S.push_back(Line);
    }
    return S;
}

void ExpectSavedAndReadBackAlike(const TRichDocument& Doc)
{
    const TRichDocument Back = Read(WriteRtf(Doc));
    EXPECT_EQ(Structure(Back), Structure(Doc));
    EXPECT_TRUE(Back == Doc);
}

class RtfDocuments : public ::testing::Test {
protected:
    // The report as pandoc writes it from Markdown, as abiword writes it from HTML, and as
    // abiword writes the .docx pandoc makes of the Markdown.
    static void SetUpTestSuite()
    {
        Folder = std::make_unique<TestSupport::TTempFolder>();
        const std::string Dir = Folder->Path();
        RunTool({"pandoc", "-s", "-f", "markdown", "-t", "rtf", Fixtures + "report.md", "-o",
                 "pandoc.rtf"},
                Dir);
        RunTool({"pandoc", "-f", "markdown", Fixtures + "report.md", "-o", "fromdocx.docx"}, Dir);
        TestSupport::WriteAll(Dir + "/fromhtml.html",
                              TestSupport::ReadAll(Fixtures + "report.html"));
        TestSupport::WriteAll(Dir + "/merged.html", TestSupport::ReadAll(Fixtures + "merged.html"));
        TestSupport::WriteAll(Dir + "/levels.html", TestSupport::ReadAll(Fixtures + "levels.html"));
        TestSupport::WriteAll(Dir + "/nested.html", TestSupport::ReadAll(Fixtures + "nested.html"));
        RunTool({"abiword", "--to=rtf", "fromhtml.html", "fromdocx.docx", "merged.html",
                 "levels.html", "nested.html"},
                Dir);
    }
    static void TearDownTestSuite() { Folder.reset(); }
    static std::string Made(const std::string& Name)
    {
        const std::string Bytes = TestSupport::ReadAll(Folder->Path() + "/" + Name);
        EXPECT_FALSE(Bytes.empty()) << Name;
        return Bytes;
    }
    static inline std::unique_ptr<TestSupport::TTempFolder> Folder;
};

const std::string LongName = "Pear with a rather long name that wraps inside its cell";

TEST_F(RtfDocuments, PandocsTableAndNumbersFromMarkdown)
{
    const TRichDocument Doc = Read(Made("pandoc.rtf"));
    EXPECT_EQ(
        Rows(Doc),
        (TRows{{"Name", "Count", "Price"}, {"Apple", "3", "1.50"}, {LongName, "12", "0.75"}}));
    // The columns' alignments and widths as the file gives them; a line under the heads.
    const TRichParagraph* Count = Find(Doc, "Count");
    ASSERT_NE(Count, nullptr);
    EXPECT_EQ(Count->Format.Alignment, raRight);
    EXPECT_EQ(Find(Doc, "Price")->Format.Alignment, raCenter);
    const TRichTableRow& Head = *Count->Format.Table.Row;
    ASSERT_EQ(Head.Cells.size(), 3u);
    EXPECT_LT(Head.Cells[0].Right, Head.Cells[1].Right);
    EXPECT_EQ(Head.Cells[1].Borders & rbsBottom, rbsBottom);
    // pandoc writes the numbers as text.
    for (const char* Item : {"1.\tFirst step", "2.\tSecond step", "a.\tNested one",
                             "b.\tNested two", "3.\tThird step"})
        EXPECT_NE(Find(Doc, Item), nullptr) << Item;
    ExpectSavedAndReadBackAlike(Doc);
}

TEST_F(RtfDocuments, AbiwordsTableAndNumbersFromHtml)
{
    const TRichDocument Doc = Read(Made("fromhtml.rtf"));
    EXPECT_EQ(Rows(Doc), (TRows{{"Name", "Count"}, {"Apple", "3"}, {LongName, "12"}}));
    const TRichTableRow& Row = *Find(Doc, "Apple")->Format.Table.Row;
    ASSERT_EQ(Row.Cells.size(), 2u);
    for (const TRichTableCell& Cell : Row.Cells)
        EXPECT_EQ(Cell.Borders, rbsLeft | rbsTop | rbsRight | rbsBottom);
    // Abiword leaves each item's list text blank: the numbers come from its list table.
    EXPECT_EQ(Items(Doc),
              (std::vector<std::string>{"1.\tFirst step", "2.\tSecond step", "3.\tThird step"}));
    const TRichParagraph* Point = Find(Doc, "A point");
    ASSERT_NE(Point, nullptr);
    EXPECT_TRUE(Point->Format.Bullet);
    ExpectSavedAndReadBackAlike(Doc);
}

TEST_F(RtfDocuments, AbiwordsTableAndNumbersFromDocx)
{
    const TRichDocument Doc = Read(Made("fromdocx.rtf"));
    EXPECT_EQ(
        Rows(Doc),
        (TRows{{"Name", "Count", "Price"}, {"Apple", "3", "1.50"}, {LongName, "12", "0.75"}}));
    // The nested items are numbered in their own list, not as the outer one goes on.
    const std::vector<std::string> Listed = Items(Doc);
    for (const char* Item : {"1.\tFirst step", "2.\tSecond step", "3.\tThird step"})
        EXPECT_NE(std::find(Listed.begin(), Listed.end(), Item), Listed.end()) << Item;
    const auto Nested = std::find_if(Listed.begin(), Listed.end(), [](const std::string& I) {
        return I.find("Nested one") != std::string::npos;
    });
    ASSERT_NE(Nested, Listed.end());
    EXPECT_NE(Nested->find(".\tNested one"), std::string::npos) << *Nested;
    EXPECT_EQ(Nested->find("3."), std::string::npos) << *Nested;
    ExpectSavedAndReadBackAlike(Doc);
}

TEST_F(RtfDocuments, TablesAreLaidOutAsTablesWithTheirTextWrappedInItsCell)
{
    for (const char* Name : {"pandoc.rtf", "fromhtml.rtf", "fromdocx.rtf"}) {
        SCOPED_TRACE(Name);
        const TRichDocument Doc = Read(Made(Name));
        TRasterDevice Device(800, 600, clWhite);
        TCanvas Canvas(&Device);
        Canvas.SetDevice(&Device);
        TRichLayout Layout(Doc);
        Layout.SetCanvas(&Canvas);
        Layout.SetWidth(624); // six and a half inches
        // Each row's cells stand side by side at one top, left to right.
        std::map<std::string, int> Line;
        for (int I = 0; I < Layout.LineCount(); ++I) {
            const std::string Text =
                Doc.Text(Layout.LineStart(I), Layout.LineStart(I) + Layout.Line(I).Length);
            Line.emplace(Text, I);
        }
        ASSERT_TRUE(Line.count("Name") && Line.count("Count") && Line.count("Apple"));
        EXPECT_EQ(Layout.LineTop(Line["Name"]), Layout.LineTop(Line["Count"]));
        EXPECT_GT(Layout.Line(Line["Count"]).Left(), Layout.Line(Line["Name"]).Right());
        EXPECT_GT(Layout.LineTop(Line["Apple"]), Layout.LineTop(Line["Name"]));
        // The long name wraps inside its cell, and the row is as tall as its lines.
        const TRichParagraph* Long = Find(Doc, LongName);
        ASSERT_NE(Long, nullptr);
        int Start = 0;
        for (int I = 0; I < Doc.ParagraphCount(); ++I)
            if (&Doc.Paragraph(I) == Long)
                Start = Doc.ParagraphStart(I);
        const int First = Layout.LineFromChar(Start);
        const int Last = Layout.LineFromChar(Start + static_cast<int>(LongName.size()));
        EXPECT_GT(Last, First);
        int CellLeft = 0, CellRight = 0;
        const TRichTableRow& Row = *Long->Format.Table.Row;
        CellLeft = Layout.TwipsToX(Row.Left);
        CellRight = CellLeft + Layout.TwipsToX(Row.Cells[0].Right);
        for (int I = First; I <= Last; ++I) {
            EXPECT_GE(Layout.Line(I).Left(), CellLeft) << I;
            EXPECT_LE(Layout.Line(I).Right(), CellRight + 8) << I; // a hanging blank at most
        }
    }
}

// abiword's text of a rich-text file (its --to=txt), as a reader of the file: its lines that
// hold more than blanks.
std::string AbiwordText(const std::string& Folder, const std::string& Name)
{
    RunTool({"abiword", "--to=txt", Name, "-o", Name + ".txt"}, Folder);
    std::istringstream In(TestSupport::ReadAll(Folder + "/" + Name + ".txt"));
    std::string Text, Line;
    while (std::getline(In, Line))
        if (Line.find_first_not_of(" \t\r") != std::string::npos)
            Text += Line + "\n";
    return Text;
}

TEST_F(RtfDocuments, AbiwordsMergedCellsAndNumberedListKeepTheirShapeWhenSaved)
{
    // Apples spans two rows; the list is a list, its numbers from abiword's list table.
    const TRichDocument Doc = Read(Made("merged.rtf"));
    EXPECT_EQ(Rows(Doc), (TRows{{"Fruit", "Count", "Share"},
                                {"Apples", "10", "50 %"},
                                {"", "5", "25 %"},
                                {"Pears", "30", "15 %"}}));
    const TRichTableRow& Spanning = *Find(Doc, "Apples")->Format.Table.Row;
    const TRichTableRow& Spanned = *Find(Doc, "25 %")->Format.Table.Row;
    EXPECT_EQ(Spanning.Cells[0].Merge, rvmFirst);
    EXPECT_EQ(Spanned.Cells[0].Merge, rvmContinued);
    EXPECT_EQ(Items(Doc),
              (std::vector<std::string>{"1.\tFirst step", "2.\tSecond step", "3.\tThird step"}));
    for (const char* Item : {"First step", "Second step", "Third step"}) {
        const TRichParagraph* P = Find(Doc, Item);
        ASSERT_NE(P, nullptr) << Item;
        EXPECT_EQ(P->Format.List.Numbering, rnDecimal) << Item;
    }
    ExpectSavedAndReadBackAlike(Doc);

    // Saved, abiword reads the same text from it as from its own file: the merge and the list
    // as such (a list written as text would show its numbers, which abiword's lists do not).
    const std::string Dir = Folder->Path();
    TestSupport::WriteAll(Dir + "/ours.rtf", WriteRtf(Doc));
    const std::string Theirs = AbiwordText(Dir, "merged.rtf");
    EXPECT_NE(Theirs.find("Apples"), std::string::npos) << Theirs;
    EXPECT_EQ(AbiwordText(Dir, "ours.rtf"), Theirs);
    // pandoc too sees an ordered list of three items.
    std::string Native;
    ASSERT_TRUE(RunProcessOutput({"pandoc", "-f", "rtf", "-t", "native", Dir + "/ours.rtf"}, Native,
                                 60000));
    EXPECT_NE(Native.find("OrderedList"), std::string::npos) << Native;
    EXPECT_EQ(Native.find("1."), std::string::npos) << Native;
}

// abiword's table with a cell that spans three rows and holds more than one line: its text
// flows over the rows it spans, which stay one line high each, and ends above the next row.
TEST_F(RtfDocuments, AbiwordsMergedCellsTextFlowsOverItsRows)
{
    const std::string Dir = Folder->Path();
    TestSupport::WriteAll(
        Dir + "/flow.html",
        "<html><body><table border=\"1\"><tr><th>Fruit</th><th>Count</th></tr>"
        "<tr><td rowspan=\"3\">Apples from the north orchard, picked by hand in the early "
        "autumn and kept cool</td><td>10</td></tr><tr><td>5</td></tr><tr><td>7</td></tr>"
        "<tr><td>Pears</td><td>30</td></tr></table></body></html>");
    RunTool({"abiword", "--to=rtf", "flow.html"}, Dir);
    const TRichDocument Doc = Read(Made("flow.rtf"));
    ExpectSavedAndReadBackAlike(Doc);
    TRasterDevice Device(700, 300, clWhite);
    TCanvas Canvas(&Device);
    Canvas.SetDevice(&Device);
    TRichLayout Layout(Doc);
    Layout.SetCanvas(&Canvas);
    Layout.SetWidth(624);
    const auto LineOf = [&](const std::string& Text) {
        return Layout.LineFromChar(static_cast<int>(Doc.Text().find(Text)));
    };
    const int Apples = LineOf("Apples");
    const int Ten = LineOf("10"), Five = LineOf("5"), Seven = LineOf("7"), Pears = LineOf("Pears");
    const int Row = Layout.LineTop(Five) - Layout.LineTop(Ten);
    ASSERT_GT(Row, 0);
    EXPECT_EQ(Layout.LineTop(Seven) - Layout.LineTop(Five), Row);
    EXPECT_EQ(Layout.LineTop(Pears) - Layout.LineTop(Seven), Row);
    // Apples' lines: from its row's top on into the next, all above Pears.
    const int End = LineOf("kept cool");
    EXPECT_GT(End, Apples);
    EXPECT_EQ(Layout.LineTop(Apples), Layout.LineTop(Ten));
    EXPECT_GT(Layout.LineTop(End) + Layout.Line(End).Height, Layout.LineTop(Five));
    EXPECT_LE(Layout.LineTop(End) + Layout.Line(End).Height, Layout.LineTop(Pears));
    Layout.Draw(&Canvas, TPoint{0, 0}, TRect{0, 0, 700, 300}, TRichPaintOptions{});
    // To look at: TARNWICK_SHOT_DIR names a folder for the picture.
    if (const char* Shots = std::getenv("TARNWICK_SHOT_DIR")) {
        TPngImage Picture;
        Picture.SetPixelFormat(pf24bit);
        Picture.SetSize(Device.Width(), Device.Height());
        for (int Y = 0; Y < Device.Height(); ++Y)
            for (int X = 0; X < Device.Width(); ++X)
                Picture.Canvas()->SetPixels(X, Y, Device.Pixel(X, Y));
        Picture.SaveToFile(std::string(Shots) + "/flow.png");
    }
}

// abiword's text of a saved document's list: its lines that start with a tab, the items.
std::vector<std::string> AbiwordItems(const std::string& Text)
{
    std::vector<std::string> Items;
    std::istringstream In(Text);
    std::string Line;
    while (std::getline(In, Line))
        if (Line.size() > 1 && Line[0] == '\t')
            Items.push_back(Line.substr(1));
    return Items;
}

// pandoc's ordered list of a document (its native form): each item's words joined by blanks.
std::vector<std::string> PandocItems(const std::string& Native)
{
    std::vector<std::string> Items;
    const std::size_t List = Native.find("OrderedList");
    if (List == std::string::npos)
        return Items;
    for (std::size_t I = Native.find("[ Para", List); I != std::string::npos;
         I = Native.find("[ Para", I + 1)) {
        const std::size_t End = Native.find(" ]", I);
        std::string Words;
        for (std::size_t W = Native.find("Str \"", I); W < End; W = Native.find("Str \"", W + 1)) {
            const std::size_t From = W + 5;
            Words +=
                (Words.empty() ? "" : " ") + Native.substr(From, Native.find('"', From) - From);
        }
        Items.push_back(Words);
    }
    return Items;
}

// An item typed into abiword's list of three (Enter at the end of the first) is numbered
// 1 to 4 on the screen, saved as a list that abiword and pandoc read alike, and undo brings
// back the three.
TEST_F(RtfDocuments, AnItemTypedIntoAListIsNumberedOnScreenAndSavedAsAList)
{
    TRasterDevice Device(800, 600, clWhite);
    TCanvas Canvas(&Device);
    Canvas.SetDevice(&Device);
    TRichEditor Editor;
    Editor.Layout().SetCanvas(&Canvas);
    Editor.Layout().SetWidth(624);
    ASSERT_TRUE(Editor.LoadRtf(Made("merged.rtf")));
    const TRichDocument Loaded = Editor.Document();
    const auto Numbers = [&] {
        return RichTest::DrawnListNumbers(Editor.Layout(), Editor.Document());
    };
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"1.", "2.", "3."}));
    const int Second = static_cast<int>(Editor.Document().Text().find("Second step"));
    Editor.SetSel(Second - 1, Second - 1);
    for (char C : std::string("\rInserted step"))
        Editor.KeyChar(static_cast<unsigned char>(C));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1.", "2.", "3.", "4."}));

    const std::string Dir = Folder->Path();
    const auto Peers = [&](const std::string& Name) {
        TestSupport::WriteAll(Dir + "/" + Name, WriteRtf(Editor.Document()));
        std::string Native;
        EXPECT_TRUE(RunProcessOutput({"pandoc", "-f", "rtf", "-t", "native", Dir + "/" + Name},
                                     Native, 60000));
        EXPECT_NE(Native.find("( 1 , Decimal , Period )"), std::string::npos) << Native;
        const std::vector<std::string> Abiword = AbiwordItems(AbiwordText(Dir, Name));
        EXPECT_EQ(PandocItems(Native), Abiword) << Native;
        return Abiword;
    };
    EXPECT_EQ(Peers("typed.rtf"), (std::vector<std::string>{"First step", "Inserted step",
                                                            "Second step", "Third step"}));
    while (Editor.CanUndo())
        Editor.Undo();
    EXPECT_TRUE(Editor.Document() == Loaded);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1.", "2.", "3."}));
    EXPECT_EQ(Peers("undone.rtf"),
              (std::vector<std::string>{"First step", "Second step", "Third step"}));
}

// abiword's lists of three levels, numbered and bulleted: it gives each level an \ls of its
// own, all naming one list, so the numbers count on through the levels as abiword shows them;
// saved, each item keeps its level, as abiword reads it back.
TEST_F(RtfDocuments, AbiwordsListsOfThreeLevelsAreCountedAndSavedByLevel)
{
    const TRichDocument Doc = Read(Made("levels.rtf"));
    EXPECT_EQ(Items(Doc), (std::vector<std::string>{"1.\tOne", "1.1.\tSub", "1.1.1.\tDeep",
                                                    "1.2.\tSub two", "2.\tTwo"}));
    int Level = 0;
    for (const char* Bullet : {"Red", "Green", "Granny"}) {
        const TRichParagraph* P = Find(Doc, Bullet);
        ASSERT_NE(P, nullptr) << Bullet;
        EXPECT_TRUE(P->Format.Bullet) << Bullet;
        EXPECT_EQ(P->Format.List.Level, Level++) << Bullet;
    }
    ExpectSavedAndReadBackAlike(Doc);
    const std::string Dir = Folder->Path();
    TestSupport::WriteAll(Dir + "/saved.rtf", WriteRtf(Doc));
    RunTool({"abiword", "--to=abw", "saved.rtf"}, Dir);
    const std::string Abw = TestSupport::ReadAll(Dir + "/saved.abw");
    std::string Levels;
    for (std::size_t At = Abw.find("<p level=\""); At != std::string::npos;
         At = Abw.find("<p level=\"", At + 1))
        Levels += Abw.substr(At + 10, 1);
    EXPECT_EQ(Levels, "01210012") << Abw;
}

// A table inside a table's cell, as abiword and another writer give it: the inner cells' text
// stays in the outer cell, in order, drawn there and saved there; the outer table keeps its
// shape and nothing after it moves into it.
TEST_F(RtfDocuments, ATableInACellKeepsItsTextInThatCell)
{
    const std::string Other =
        "{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000\\pard\\intbl Outer 1\\cell"
        "\\pard\\intbl\\itap2 Inner 1\\nestcell\\pard\\intbl\\itap2 Inner 2\\nestcell"
        "{\\*\\nesttableprops\\trowd\\itap2\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap2 Inner 3\\nestcell\\pard\\intbl\\itap2 Inner 4\\nestcell"
        "{\\*\\nesttableprops\\trowd\\itap2\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap1\\cell\\row\\trowd\\cellx2000\\cellx4000\\pard\\intbl Outer 3\\cell"
        "\\pard\\intbl Outer 4\\cell\\row\\pard After\\par}";
    for (const std::string& Rtf : {Made("nested.rtf"), Other}) {
        const TRichDocument Doc = Read(Rtf);
        const TRows Table = Rows(Doc);
        ASSERT_EQ(Table.size(), 2u) << Rtf;
        ASSERT_EQ(Table[0].size(), 2u) << Rtf;
        EXPECT_EQ(Table[0][0], "Outer 1");
        EXPECT_NE(Table[0][1].find("Inner 1/Inner 2/Inner 3/Inner 4"), std::string::npos)
            << Table[0][1];
        EXPECT_EQ(Table[1], (std::vector<std::string>{"Outer 3", "Outer 4"}));
        const TRichParagraph* After = Find(Doc, "After");
        ASSERT_NE(After, nullptr);
        EXPECT_FALSE(After->Format.Table.InTable());
        ExpectSavedAndReadBackAlike(Doc);
        // Drawn inside the cell: right of the first cell's text, above the second row.
        TRasterDevice Device(800, 600, clWhite);
        TCanvas Canvas(&Device);
        Canvas.SetDevice(&Device);
        TRichLayout Layout(Doc);
        Layout.SetCanvas(&Canvas);
        Layout.SetWidth(600);
        const auto At = [&](const char* What) {
            return Layout.PosFromChar(static_cast<int>(Doc.Text().find(What)));
        };
        for (const char* Inner : {"Inner 1", "Inner 4"}) {
            EXPECT_GT(At(Inner).X, At("Outer 1").X) << Inner;
            EXPECT_LT(At(Inner).Y, At("Outer 3").Y) << Inner;
        }
    }
}

TEST(RtfListing, AFontNamedOnlyByFixedPitchIsAFixedFace)
{
    const TRichDocument Doc = Read(TestSupport::ReadAll(Fixtures + "code.rtf"));
    ASSERT_GE(Doc.ParagraphCount(), 4);
    EXPECT_EQ(Doc.Paragraph(0).Text(), "int main()");
    EXPECT_EQ(Doc.Paragraph(2).Text(), "    return 0; // done");
    const TRichCharFormat& F = Doc.Paragraph(0).Runs.front().Format;
    EXPECT_EQ(F.FaceName, "");
    EXPECT_EQ(F.PitchAndFamily & 3, FIXED_PITCH);
    EXPECT_EQ(F.Height, 240);
    const auto Font = RichFont(F, 96);
    EXPECT_EQ(Font->CharAdvance(U'i'), Font->CharAdvance(U'm'));
    EXPECT_EQ(Font->Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    ExpectSavedAndReadBackAlike(Doc);
}

} // namespace
