/*
 * Reads RTF into documents and checks the results through RichDump's text form, through RowDump
 * for table rows, and through round trips with WriteRtf. Most tests put a shared header in front
 * of a body and close it with a brace. The header has a font table of four fonts with differing
 * charsets and a colour table. ReadDump reads into a twelve-point document, so the dumps show only
 * what the body sets. Round trips require that reading what WriteRtf wrote gives an equal document
 * that writes the same text again. Other tests cover refused input, depth and size bounds,
 * truncated input, and TRtfChunkReader giving the whole-input result for any split.
 */
#include "platform/gfx/fontengine.h"
#include "platform/richtext/richfonts.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "tests/platform/richtext/richdump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The cases rely on these indexes: \f1, \f2 and \f3 carry charsets 204, 2 and 128. The colour
// table's first entry is empty, so \cf1 and \cf2 pick the two given colours and \cf0 leaves the
// colour automatic.
const std::string ReaderHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\froman\\fcharset204 "
    "Times;}{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fnil\\fcharset128 Gothic;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n";

// \ls1 is bound to list 7, whose one level is read as a bullet, and \ls2 is bound to list 8, whose
// one level numbers its items.
const std::string ListTables =
    "{\\*\\listtable{\\list\\listtemplateid5{\\listlevel\\levelnfc23{\\leveltext\\'01\\'95;}}"
    "\\listid7}{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid8}}"
    "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid8\\listoverridecount0\\ls2}}";

// The document's default is twelve points here, the size of text that names none, so that the
// dumps show only what the words set.
TRichDocument TwelvePointDocument()
{
    TRichDocument Doc;
    TRichCharFormat Default = Doc.DefaultFormat();
    // Only the height differs from the document's own default, so formats that set nothing else
    // dump as plain text.
    Default.Height = 240;
    Doc.SetDefaultFormat(Default);
    return Doc;
}

std::string ReadDump(const std::string& Body)
{
    TRichDocument Doc = TwelvePointDocument();
    // A failed read is reported, but the dump is still returned, so a failing case shows both the
    // status and what was read.
    EXPECT_EQ(ReadRtf(ReaderHeader + Body + "}", Doc), rrOk) << Body;
    return RichDump::Dump(Doc);
}

struct TWordCase {
    const char* Body;
    const char* Expected;
};

TEST(RtfReaderTest, WordsAndGroupsReachTheModel)
{
    // In a dump, brackets list the character format that differs from the default and angle
    // brackets list the paragraph format. \fs counts half points and the height twips, so \fs36
    // reads as 360. For a line spacing multiple, one twentieth of a line is 12 twips: 300 is 25 of
    // them and gives rule5=25, while 245 is no whole count and is dropped. Indents are clamped to
    // 31680 twips (22 × 1440), and start is left indent plus first-line indent, with offset its
    // negation. So \li720 with a huge \fi gives 720 + 31680 = 32400 and offset -31680.
    const std::vector<TWordCase> Cases = {
        {"plain", "plain"},
        {"\\b bold\\b0 x", "[b]boldx"},
        {"{\\i it}x", "[i]itx"},
        {"\\ul u\\ulnone x\\uldb d", "[u]ux[u]d"},
        {"\\strike s\\strike0 x", "[s]sx"},
        {"\\f1 \\'e0", "[face=Times cs=204 pf=16]\xD0\xB0"},
        {"\\f2 \\'b7", "[face=Symbol cs=2]\xE2\x80\xA2"},
        {"\\f3 \\'82\\'a0", "[face=Gothic cs=128]\xE3\x81\x82"},
        {"\\fs36 big", "[h=360]big"},
        {"\\cf1 red\\cf0 x", "[c=0000ff]redx"},
        {"\\highlight2 hb\\highlight0 x", "[bg=ff0000]hbx"},
        {"\\protect p\\protect0 x", "[prot]px"},
        {"\\b\\fs40 a\\plain b", "[b h=400]ab"},
        {"\\v hidden\\v0 x", "x"},
        {"a\\par b", "a\nb"},
        {"a\\line b\\tab c", "a\\vb\\tc"},
        {"a\\page b\\sect c", "a\nb\nc"},
        {"\\u8364? x", "\xE2\x82\xAC x"},
        {"\\uc2\\u8364 ab c", "\xE2\x82\xAC c"},
        {"\\uc0\\u8364 x", "\xE2\x82\xACx"},
        {"\\u-10179?\\u-8704?", "\xF0\x9F\x98\x80"},
        {"\\'e9", "\xC3\xA9"},
        {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\_\\-",
         "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"
         "\xC2\xA0\xE2\x80\x91"},
        {"\\{\\}\\\\", "{}\\"},
        {"{\\*\\unknownword skip {nested}}x", "x"},
        {"{\\*{a}\\b b}", "a[b]b"},
        {"{\\stylesheet{\\s1 Heading;}}{\\info{\\title T}}{\\header H}{\\footer F}x", "x"},
        {"{\\pict\\wmetafile8 0102ab}x", "{obj}x"},
        {"{\\pict\\bin2 {{}x", "{obj}x"},
        {"{\\field{\\*\\fldinst{HYPERLINK \"http://a.b/\"}}{\\fldrslt{\\ul link}}}x",
         "[u field=HYPERLINK \"http://a.b/\"]linkx"},
        {"{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}", "[field=PAGE]3"},
        // An instruction is words, not glyphs: a symbol font maps only the result.
        {"\\f2{\\field{\\*\\fldinst HYPERLINK \"http://a.b/\"}{\\fldrslt a}}",
         "[face=Symbol cs=2 field=HYPERLINK \"http://a.b/\"]\xCE\xB1"},
        {"\\pard\\qc\\li720\\fi-360\\ri100\\sb120\\sa240\\tx1440\\tx720 a",
         "<qc start=360 offset=360 right=100 tab=720 tab=1440 before=120 after=240>a"},
        {"\\qr a\\par\\pard b", "<qr>a\nb"},
        {"\\qj a", "<qj>a"},
        {"\\sl360\\slmult1 a", "<rule1=0>a"},
        {"\\sl480\\slmult1 a", "<rule2=0>a"},
        {"\\sl300\\slmult0 a", "<rule3=300>a"},
        {"\\sl-300\\slmult0 a", "<rule4=300>a"},
        {"\\sl300\\slmult1 a", "<rule5=25>a"},
        // Multiples count whole twentieths of a line, the way the writer writes them.
        {"\\sl245\\slmult1 a", "a"},
        {"\\sl3\\slmult1 a", "a"},
        {"\\sl-370\\slmult1 a", "<rule1=0>a"},
        {"{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'b7}}\\li360 item",
         "<start=360 bullet>item"},
        // The old numbering words: the number's format, start and texts around it.
        {"{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}item", "<num=1>item"},
        {"{\\pntext 3.\\tab}{\\*\\pn\\pnlvlbody\\pnstart3\\pndec{\\pntxta .}}item", "<num=3.>item"},
        {"{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart2{\\pntxtb (}{\\pntxta )}}a\\par b\\par\\pard\\par"
         "{\\*\\pn\\pnlvlbody\\pnucrm}c",
         "<num=(b)>a\n<num=(c)>b\n\n<num=I>c"},
        {"\\trowd\\cellx100\\cellx200\\pard\\intbl a\\cell b\\cell\\row c",
         "<cell=0>a\n<cell=1>b\nc"},
        {"a\\par", "a"},
        {"a\\par\\par", "a\n"},
        {"tab\tchar", "tab\\tchar"},
        {"\\b99999999999999999999 x", "[b]x"},
        {"\\fs99999999999 x", "[h=32760]x"},
        // Indents from outside stay within 22 inches, so their sums stay in range.
        {"\\li720\\fi2147483647 a", "<start=32400 offset=-31680>a"},
        {"\\li-2147483647\\fi-2147483647\\ri2147483647 a",
         "<start=-63360 offset=31680 right=31680>a"},
        {"\\u0?x", "x"},
        {"\\u99999999?\\u-99999?x", "x"},
        {"a\\\r\nb", "a\nb"},
    };
    // Each body is read into a fresh twelve-point document, so no case sees another's lists or
    // formats.
    for (const TWordCase& C : Cases)
        EXPECT_EQ(ReadDump(C.Body), C.Expected) << C.Body;
}

// A list instance given again for a list of fewer levels counts within that list's levels: the
// other list, which starts.
TEST(RtfReaderTest, AListInstanceGivenAgainForAShorterListCountsOn)
{
    // List 1 has three levels and list 2 has one. Each level has a format but no level text.
    const std::string Table =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc0}"
        "{\\listlevel\\levelnfc0}\\listid1}{\\list{\\listlevel\\levelnfc0}\\listid2}}";
    const std::string Items =
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1\\ilvl1 inner\\par"
        "\\pard\\ls1 one\\par"
        "{\\*\\listoverridetable{\\listoverride\\listid2\\ls1}}\\pard\\ls1 two";
    // "inner" starts the count of list 1's second level and "one" starts its first. Then \ls1 is
    // bound again, to the one-level list 2, so "two" counts in that list and begins at 1.
    EXPECT_EQ(ReadDump(Table + Items), "<num=1.>inner\n<num=1.>one\n<num=1.>two");
}

// A list item's number is its list's, whatever its list text (for readers without lists) says.
// A list table given again for a list already read: the list keeps its first levels, so its
// items read one way and come back so after a save.
TEST(RtfReaderTest, AListDefinedAgainKeepsItsFirstLevels)
{
    // The second list table gives list 2 a different level text. The dump's "2." shows the first
    // definition is kept, and the item counts on from "one".
    const std::string Body =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid2}}"
        "{\\*\\listoverridetable{\\listoverride\\listid2\\ls1}}\\pard\\ls1 one\\par"
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'01w;}}\\listid2}}"
        "\\pard\\ls1 two\\par";
    TRichDocument Doc = TwelvePointDocument();
    ASSERT_EQ(ReadRtf(ReaderHeader + Body + "}", Doc), rrOk);
    EXPECT_EQ(RichDump::Dump(Doc), "<num=1.>one\n<num=2.>two");
    // The round trip must give back the same document, list numbering included.
    const std::string Written = WriteRtf(Doc);
    TRichDocument Back = TwelvePointDocument();
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    EXPECT_TRUE(Back == Doc) << Written;
    // A control character in a level's text is none of its text.
    TRichDocument Control = TwelvePointDocument();
    ASSERT_EQ(ReadRtf(ReaderHeader +
                          "{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'03\\'00\\'11)"
                          ";}}\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid2\\ls1}}"
                          "\\pard\\ls1 one\\par}",
                      Control),
              rrOk);
    EXPECT_EQ(RichDump::Dump(Control), "<num=1)>one");
    TRichDocument ControlBack = TwelvePointDocument();
    // A level text holding a control byte must also survive a write and a read unchanged.
    ASSERT_EQ(ReadRtf(WriteRtf(Control), ControlBack), rrOk);
    EXPECT_TRUE(ControlBack == Control);
}

TEST(RtfReaderTest, ListTablesMarkBulletsAndNumberItemsByTheirLists)
{
    // The \listtext groups are skipped for numbering: the bullet and the "1." come from the lists
    // bound to \ls1 and \ls2.
    EXPECT_EQ(
        ReadDump(ListTables + "{\\listtext\\'95\\tab}\\ls1 one\\par{\\listtext 2.\\tab}\\ls2 two"),
        "<bullet>one\n<num=1.>two");
}

// Items are numbered as the list table says: each level's format, start and level text,
// counted per list (the instances \ls1, \ls4 and \ls5 of one list count on together), whether
// their list texts hold their numbers, other ones or none.
TEST(RtfReaderTest, ListItemsAreNumberedAsTheListTableSays)
{
    // List 1 has three levels, and its third level starts at 3 and puts a dash after the number.
    // Lists 2 and 3 have one level each. \ls1, \ls4 and \ls5 are all bound to list 1.
    const std::string Table =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
        "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'04\\'00.\\'01);}}"
        "{\\listlevel\\levelnfc2\\levelstartat3{\\leveltext\\'02\\'02\\u8212 ?;}}\\listid1}"
        "{\\list{\\listlevel\\levelnfc3\\levelstartat1}\\listid2}"
        "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid3}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}"
        "{\\listoverride\\listid3\\ls3}{\\listoverride\\listid1\\ls4}"
        "{\\listoverride\\listid1\\ls5}}";
    // The list texts are blank, missing, or in one case hold "9."; none of them decides an item's
    // number.
    const std::string Items = "{\\listtext\\pard\\fi-431\\li720  \\tab}\\pard\\ls1\\ilvl0 one\\par"
                              "{\\listtext  \\tab}\\pard\\ls1\\ilvl1 inner\\par"
                              "{\\listtext  \\tab}\\pard\\ls1\\ilvl1 inner two\\par"
                              "\\pard\\ls1\\ilvl2 deep\\par"
                              "{\\listtext  \\tab}\\pard\\ls1\\ilvl0 two\\par"
                              "{\\listtext  \\tab}\\pard\\ls1\\ilvl1 again\\par"
                              "\\pard\\ls2 letter\\par"
                              "{\\listtext  \\tab}\\pard\\ls3 dot\\par"
                              "{\\listtext  \\tab}\\pard\\ls4 other\\par"
                              "{\\listtext 9.\\tab}\\pard\\ls1 given\\par"
                              "\\pard\\ls5\\ilvl1 alone\\par"
                              "\\pard plain";
    // "other" under \ls4 gets 3 because list 1 already counted two items at its first level.
    // "given" gets 4 despite its list text. "alone" under \ls5 at level 1 counts on from "again"
    // and gets "4.a)".
    EXPECT_EQ(ReadDump(Table + Items), "<num=1.>one\n"
                                       "<num=1.a)>inner\n"
                                       "<num=1.b)>inner two\n"
                                       "<num=iii\xE2\x80\x94>deep\n"
                                       "<num=2.>two\n"
                                       "<num=2.a)>again\n"
                                       "<num=A.>letter\n"
                                       "<bullet>dot\n"
                                       "<num=3.>other\n"
                                       "<num=4.>given\n"
                                       "<num=4.a)>alone\n"
                                       "plain");
}

// A row's paragraphs share its definition; each names its cell.
std::string RowDump(const TRichTableRow* Row)
{
    // A null row means the paragraph is not in a (nested) table, and it is printed as "none".
    if (Row == nullptr)
        return "none";
    // Alignment indexes this array, so it is expected to be 0 to 3.
    static const char* const Aligns[] = {"left", "right", "center", "justify"};
    std::string S = "left=" + std::to_string(Row->Left) + " gap=" + std::to_string(Row->Gap) + " " +
                    Aligns[Row->Alignment];
    for (const TRichTableCell& C : Row->Cells) {
        S += " |" + std::to_string(C.Right);
        // Each side with a border adds one letter, always in the order l, t, r, b.
        for (const auto& [Side, Name] :
             {std::pair{rbsLeft, "l"}, {rbsTop, "t"}, {rbsRight, "r"}, {rbsBottom, "b"}})
            if (C.Borders & Side)
                S += Name;
        if (C.Merge != rvmNone)
            S += C.Merge == rvmFirst ? "^" : "v"; // the first of merged cells, one merged in
        // The border colour is printed only when it is not automatic, as six hex digits.
        if (!C.AutoBorderColor) {
            char Rgb[16];
            std::snprintf(Rgb, sizeof Rgb, " c=%06x", static_cast<unsigned>(C.BorderColor));
            S += Rgb;
        }
    }
    return S;
}

std::string RowDump(const TRichDocument& Doc, int Paragraph)
{
    // Format.Table.Row is a shared pointer whose get() is null outside a table.
    return RowDump(Doc.Paragraph(Paragraph).Format.Table.Row.get());
}

TEST(RtfReaderTest, TableRowsKeepTheirCellsWidthsAlignmentAndBorders)
{
    struct TCase {
        const char* Name;
        std::string Body;
        const char* Text;
        std::vector<std::string> Rows; // each paragraph's
    };
    // Some cases show how widths are filled in. Cells beyond the last \cellx are each 1440 twips
    // wide (1000, 2440, 3880). Two cells that share one \cellx split its width: 2000 becomes 1000
    // and 2000. A row whose only \cellx is 0 gets a cell 1440 wide. An unfinished row leaves its
    // paragraphs outside any table.
    const std::vector<TCase> Cases = {
        {"cells ended by a paragraph end, then \\cell",
         "{\\trowd \\trgaph120\\clbrdrb\\brdrs\\cellx2880\\clbrdrb\\brdrs\\cellx5760\\trkeep\\intbl"
         "{{{\\pard\\intbl \\ql Name\\par}\\cell}{{\\pard\\intbl \\qr "
         "Count\\par}\\cell}}\\intbl\\row}"
         "{\\trowd \\trgaph120\\cellx2880\\cellx5760\\intbl{{{\\pard\\intbl Apple\\par}\\cell}"
         "{{\\pard\\intbl \\qr 3\\par}\\cell}}\\intbl\\row}{\\pard after\\par}",
         "<cell=0>Name\n<qr cell=1>Count\n<cell=0>Apple\n<qr cell=1>3\nafter",
         {"left=0 gap=120 left |2880b |5760b", "left=0 gap=120 left |2880b |5760b",
          "left=0 gap=120 left |2880 |5760", "left=0 gap=120 left |2880 |5760", "none"}},
        {"the cells' borders in their colours, the row's left out",
         "\\trowd\\trgaph36\\trleft0\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 "
         "\\clbrdrt\\brdrnone \\clbrdrl\\brdrs\\brdrw10\\brdrcf1 \\cellx4530\\clbrdrb\\brdrs"
         "\\cellx9060\\pard\\intbl{Name}\\cell\\pard\\intbl{Count}\\cell\\row\\pard end",
         "<cell=0>Name\n<cell=1>Count\nend",
         {"left=0 gap=36 left |4530l c=0000ff |9060b", "left=0 gap=36 left |4530l c=0000ff |9060b",
          "none"}},
        {"a colour for a side that is none",
         "\\trowd\\clbrdrd\\brdrcf1\\cellx1000\\pard\\intbl a\\cell\\row",
         "<cell=0>a",
         {"left=0 gap=0 left |1000"}},
        {"the definition after the cells",
         "\\pard\\intbl a\\cell b\\cell\\trowd\\trqc\\trleft500\\cellx1500\\cellx3500\\row",
         "<cell=0>a\n<cell=1>b",
         {"left=500 gap=0 center |1000 |3000", "left=500 gap=0 center |1000 |3000"}},
        {"a cell of two paragraphs",
         "\\trowd\\cellx1000\\cellx2000\\pard\\intbl one\\par two\\cell three\\cell\\row",
         "<cell=0>one\n<cell=0>two\n<cell=1>three",
         {"left=0 gap=0 left |1000 |2000", "left=0 gap=0 left |1000 |2000",
          "left=0 gap=0 left |1000 |2000"}},
        {"more cells than widths",
         "\\trowd\\cellx1000\\pard\\intbl a\\cell\\cell c\\cell\\row",
         "<cell=0>a\n<cell=1>\n<cell=2>c",
         {"left=0 gap=0 left |1000 |2440 |3880", "left=0 gap=0 left |1000 |2440 |3880",
          "left=0 gap=0 left |1000 |2440 |3880"}},
        {"paragraphs without \\intbl inside a row are in its current cell",
         "\\pard\\intbl a\\cell b\\par\\pard c\\par\\pard d\\cell\\trowd\\cellx1000\\row",
         "<cell=0>a\n<cell=1>b\n<cell=1>c\n<cell=1>d",
         {"left=0 gap=0 left |1000 |2440", "left=0 gap=0 left |1000 |2440",
          "left=0 gap=0 left |1000 |2440", "left=0 gap=0 left |1000 |2440"}},
        {"an empty last paragraph of a cell, its \\cell not right after the \\par",
         "\\trowd\\cellx1000\\pard\\intbl a\\par\\pard\\intbl\\cell\\row",
         "<cell=0>a\n<cell=0>",
         {"left=0 gap=0 left |1000", "left=0 gap=0 left |1000"}},
        {"cells that share one \\cellx share its width",
         "\\trowd\\cellx2000\\cellx2000\\cellx4000\\pard\\intbl Total\\cell 30\\cell 15 "
         "%\\cell\\row",
         "<cell=0>Total\n<cell=1>30\n<cell=2>15 %",
         {"left=0 gap=0 left |1000 |2000 |4000", "left=0 gap=0 left |1000 |2000 |4000",
          "left=0 gap=0 left |1000 |2000 |4000"}},
        {"cells of no width at the row's start, and a row of none",
         "\\trowd\\trleft100\\cellx100\\cellx3100\\pard\\intbl a\\cell b\\cell\\row"
         "\\trowd\\cellx0\\pard\\intbl c\\cell\\row",
         "<cell=0>a\n<cell=1>b\n<cell=0>c",
         {"left=100 gap=0 left |1500 |3000", "left=100 gap=0 left |1500 |3000",
          "left=0 gap=0 left |1440"}},
        {"a cell merged into the one above it",
         "\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl Apples\\cell 10\\cell\\row"
         "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell 5\\cell\\row",
         "<cell=0>Apples\n<cell=1>10\n<cell=0>\n<cell=1>5",
         {"left=0 gap=0 left |1000^ |2000", "left=0 gap=0 left |1000^ |2000",
          "left=0 gap=0 left |1000v |2000", "left=0 gap=0 left |1000v |2000"}},
        {"a row without its \\row is no table",
         "\\trowd\\cellx1000\\pard\\intbl a\\cell b",
         "a\nb",
         {"none", "none"}},
    };
    for (const TCase& C : Cases) {
        // Failures are labelled with the case name, because several cases share paragraph texts.
        SCOPED_TRACE(C.Name);
        TRichDocument Doc = TwelvePointDocument();
        ASSERT_EQ(ReadRtf(ReaderHeader + C.Body + "}", Doc), rrOk);
        EXPECT_EQ(RichDump::Dump(Doc), C.Text);
        // Stopping on a wrong paragraph count keeps the loop below from indexing past Rows.
        ASSERT_EQ(Doc.ParagraphCount(), static_cast<int>(C.Rows.size()));
        for (int I = 0; I < Doc.ParagraphCount(); ++I)
            EXPECT_EQ(RowDump(Doc, I), C.Rows[static_cast<std::size_t>(I)]) << I;
    }
    // Rows are told apart by their definitions' identity, even where two are alike.
    TRichDocument Doc;
    // The first case is read again to compare row pointers: paragraphs share a row only when they
    // belong to the same \row, however alike two rows' definitions are.
    ASSERT_EQ(ReadRtf(ReaderHeader + Cases[0].Body + "}", Doc), rrOk);
    EXPECT_EQ(Doc.Paragraph(0).Format.Table.Row, Doc.Paragraph(1).Format.Table.Row);
    EXPECT_NE(Doc.Paragraph(1).Format.Table.Row, Doc.Paragraph(2).Format.Table.Row);
}

// A table inside a cell: its paragraphs keep the outer row and cell, and have a nested row and
// cell of their own; a table nested deeper keeps its text in the nested cell; written and read
// again, the document is the same.
TEST(RtfReaderTest, ATableInsideACellIsReadAsATableInThatCell)
{
    // Outer starts a row of two cells, puts "Outer 1" in cell 0, and moves on to cell 1 with
    // \cell.
    const std::string Outer = "\\trowd\\cellx2000\\cellx6000\\pard\\intbl Outer 1\\cell ";
    // InnerEnd closes a depth-2 nested row of two cells. The \nonesttables group's \par adds no
    // paragraph, as the expected dumps show.
    const std::string InnerEnd =
        "{\\*\\nesttableprops\\trowd\\itap2\\trgaph30\\clbrdrl\\brdrs\\cellx1000\\cellx2500"
        "\\nestrow}{\\nonesttables\\par}";
    struct TCase {
        const char* Name;
        std::string Body;
        const char* Text;
        std::vector<std::string> Inner; // each paragraph's nested row
    };
    const std::vector<TCase> Cases = {
        {"two nested rows after a paragraph of the cell, the cell ended after them",
         Outer +
             "Outer 2\\par\\pard\\intbl\\itap2 Inner 1\\nestcell\\pard\\intbl\\itap2 Inner 2"
             "\\nestcell" +
             InnerEnd + "\\pard\\intbl\\itap2 Inner 3\\nestcell Inner 4\\nestcell" + InnerEnd +
             "\\pard\\intbl\\cell\\row\\pard After\\par",
         "<cell=0>Outer 1\n<cell=1>Outer 2\n<cell=1 nest=0>Inner 1\n<cell=1 nest=1>Inner 2\n"
         "<cell=1 nest=0>Inner 3\n<cell=1 nest=1>Inner 4\nAfter",
         {"none", "none", "left=0 gap=30 left |1000l |2500", "left=0 gap=30 left |1000l |2500",
          "left=0 gap=30 left |1000l |2500", "left=0 gap=30 left |1000l |2500", "none"}},
        {"the nested row's depth before its definition, the outer cell ended right after it",
         Outer + "\\pard\\intbl\\itap2 A\\nestcell B\\nestcell\\itap2{\\*\\nesttableprops"
                 "\\trowd \\itap2\\cellx3000\\cellx6000\\nestrow}\\cell\\row",
         "<cell=0>Outer 1\n<cell=1 nest=0>A\n<cell=1 nest=1>B",
         {"none", "left=0 gap=0 left |3000 |6000", "left=0 gap=0 left |3000 |6000"}},
        {"a table nested deeper: its text in the nested cell it stands in",
         Outer +
             "\\pard\\intbl\\itap2 A\\par\\pard\\intbl\\itap3 X\\nestcell Y\\nestcell"
             "{\\*\\nesttableprops\\trowd\\itap3\\cellx500\\cellx900\\nestrow}"
             "{\\nonesttables\\par}\\pard\\intbl\\itap2 B\\nestcell C\\nestcell" +
             InnerEnd + "\\cell\\row",
         "<cell=0>Outer 1\n<cell=1 nest=0>A\n<cell=1 nest=0>X\n<cell=1 nest=0>Y\n"
         "<cell=1 nest=0>B\n<cell=1 nest=1>C",
         {"none", "left=0 gap=30 left |1000l |2500", "left=0 gap=30 left |1000l |2500",
          "left=0 gap=30 left |1000l |2500", "left=0 gap=30 left |1000l |2500",
          "left=0 gap=30 left |1000l |2500"}},
        {"a nested row left open ends with its cell; a paragraph within it is in its cell",
         Outer + "\\pard\\intbl\\itap2 A\\nestcell\\pard\\intbl B\\par\\pard\\intbl\\itap2 C"
                 "\\cell\\pard\\intbl D\\cell\\row",
         "<cell=0>Outer 1\n<cell=1 nest=0>A\n<cell=1 nest=1>B\n<cell=1 nest=1>C\n<cell=2>D",
         {"none", "left=0 gap=0 left |1440 |2880", "left=0 gap=0 left |1440 |2880",
          "left=0 gap=0 left |1440 |2880", "none"}},
        {"an empty paragraph after the nested table ends the cell",
         Outer + "\\pard\\intbl\\itap2 A\\nestcell" + InnerEnd + "\\pard\\intbl\\par\\cell\\row",
         "<cell=0>Outer 1\n<cell=1 nest=0>A\n<cell=1>",
         {"none", "left=0 gap=30 left |1000l |2500", "none"}},
        {"an empty cell after one that ends with a nested table",
         Outer + "\\pard\\intbl\\itap2 A\\nestcell" + InnerEnd + "\\cell\\pard\\intbl\\cell\\row",
         "<cell=0>Outer 1\n<cell=1 nest=0>A\n<cell=2>",
         {"none", "left=0 gap=30 left |1000l |2500", "none"}},
        {"a nested row begun before its outer row: numbered from its cell in that row",
         "\\pard a\\nestcell\\pard\\intbl b\\cell\\row",
         "a\n<cell=0 nest=0>b",
         {"none", "left=0 gap=0 left |1440 |2880"}},
        {"nested cells outside any table are no table",
         "\\pard\\itap2 A\\nestcell B\\nestcell" + InnerEnd + "\\pard C\\par",
         "A\nB\nC",
         {"none", "none", "none"}},
    };
    // Failures are labelled with the case name, because several cases share paragraph texts.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRichDocument Doc = TwelvePointDocument();
        ASSERT_EQ(ReadRtf(ReaderHeader + C.Body + "}", Doc), rrOk);
        EXPECT_EQ(RichDump::Dump(Doc), C.Text);
        // Stopping on a wrong paragraph count keeps the loop below from indexing past Inner.
        ASSERT_EQ(Doc.ParagraphCount(), static_cast<int>(C.Inner.size()));
        for (int I = 0; I < Doc.ParagraphCount(); ++I) {
            const TRichTablePlace& Place = Doc.Paragraph(I).Format.Table;
            // Only paragraphs in a nested table have their inner row dumped; all others expect
            // "none".
            EXPECT_EQ(RowDump(Place.Nested() ? Place.InnerRow.get() : nullptr),
                      C.Inner[static_cast<std::size_t>(I)])
                << I;
        }
        // After a write and a read, the document must dump the same, compare equal, and write
        // exactly the same text again.
        const std::string Written = WriteRtf(Doc);
        TRichDocument Back = TwelvePointDocument();
        ASSERT_EQ(ReadRtf(Written, Back), rrOk);
        EXPECT_EQ(RichDump::Dump(Back), C.Text) << Written;
        EXPECT_TRUE(Back == Doc) << Written;
        EXPECT_EQ(WriteRtf(Back), Written);
    }
    // Each \nestrow makes a row of its own.
    TRichDocument Doc;
    // In the first case, paragraphs 2 and 3 share the first \nestrow and paragraph 4 has the
    // second one. Paragraphs 1 and 5 are both in outer cell 1 and share the outer row.
    ASSERT_EQ(ReadRtf(ReaderHeader + Cases[0].Body + "}", Doc), rrOk);
    EXPECT_EQ(Doc.Paragraph(2).Format.Table.InnerRow, Doc.Paragraph(3).Format.Table.InnerRow);
    EXPECT_NE(Doc.Paragraph(3).Format.Table.InnerRow, Doc.Paragraph(4).Format.Table.InnerRow);
    EXPECT_EQ(Doc.Paragraph(1).Format.Table.Row, Doc.Paragraph(5).Format.Table.Row);
}

TEST(RtfReaderTest, TextThatNamesNoSizeIsTwelvePoints)
{
    TRichDocument Doc;
    TRichCharFormat Small = Doc.DefaultFormat();
    Small.Height = 160;
    Doc.SetDefaultFormat(Small);
    // The document's default height is 160, yet the text without \fs reads as 240. \fs16 gives
    // 160, and \plain goes back to 240, not to the document's default.
    ASSERT_EQ(ReadRtf("{\\rtf1\\ansi one {\\fs16 eight} \\plain two}", Doc), rrOk);
    ASSERT_EQ(Doc.Paragraph(0).Runs.size(), 3u);
    EXPECT_EQ(Doc.Paragraph(0).Runs[0].Format.Height, 240);
    EXPECT_EQ(Doc.Paragraph(0).Runs[1].Format.Height, 160);
    EXPECT_EQ(Doc.Paragraph(0).Runs[2].Format.Height, 240);
}

TEST(RtfReaderTest, AFontNamedOnlyByFamilyAndPitchIsChosenByThem)
{
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern\\fprq1 ;}"
                      "{\\f2\\fnil\\fprq1 No Such Face 123;}{\\f3\\froman ;}{\\f4\\fmodern ;}}"
                      "\\f0 a\\f1 b\\f2 c\\f3 d\\f4 e}",
                      Doc),
              rrOk);
    const std::vector<TRichRun>& Runs = Doc.Paragraph(0).Runs;
    ASSERT_EQ(Runs.size(), 5u);
    // Font 1 has no name, so its face stays empty and only its family and pitch are kept.
    EXPECT_EQ(Runs[1].Format.FaceName, "");
    EXPECT_EQ(Runs[1].Format.PitchAndFamily, FIXED_PITCH | FF_MODERN);
    struct TCase {
        std::size_t Run;
        const char* Face;
    };
    // The modern family is fixed-pitch whether or not \\fprq1 says so.
    for (const TCase& C : {TCase{0, "Arial"}, TCase{1, "Courier New"}, TCase{2, "Courier New"},
                           TCase{3, "Times New Roman"}, TCase{4, "Courier New"}})
        EXPECT_EQ(RichFontRequest(Runs[C.Run].Format, 96).FaceName, C.Face) << C.Run;
    // Chosen by them, the face is the fixed one the screen has for it.
    for (std::size_t R : {1u, 4u})
        EXPECT_EQ(RichFont(Runs[R].Format, 96)->Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0)
            << R;
}

TEST(RtfReaderTest, CodePagesComeFromTheHeaderAndTheFonts)
{
    struct TCase {
        const char* Rtf;
        const char* Text;
    };
    // The code page comes from \ansicpg, \mac or \pc in the header, or from a font's \fcharset. A
    // font's \cpg wins over its \fcharset0.
    const std::vector<TCase> Cases = {
        {"{\\rtf1\\ansi\\ansicpg1251 \\'e0}", "\xD0\xB0"},
        {"{\\rtf1\\ansi\\ansicpg1253 \\'e1}", "\xCE\xB1"},
        {"{\\rtf1\\mac \\'8a}", "\xC3\xA4"},
        {"{\\rtf1\\pc \\'81}", "\xC3\xBC"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 X;}}\\f0 \\'b9}", "\xC4\x85"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 X;}}\\f0 \\'c4\\'e3}", "\xE4\xBD\xA0"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1255\\fcharset0 X;}}\\f0 \\'e0}", "\xD7\x90"},
        {"{\\rtf1\\ansi\\'81}", "\xEF\xBF\xBD"},
    };
    for (const TCase& C : Cases) {
        TRichDocument Doc;
        ASSERT_EQ(ReadRtf(C.Rtf, Doc), rrOk) << C.Rtf;
        EXPECT_EQ(Doc.Text(), C.Text) << C.Rtf;
    }
}

TEST(RtfReaderTest, DefaultFontAppliesBeforeAnyFontWord)
{
    TRichDocument Doc;
    // \deff1 makes font 1 apply to the text "x", which comes before any \f word.
    ASSERT_EQ(
        ReadRtf("{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1\\fmodern\\fprq1 Courier New;}}x}", Doc),
        rrOk);
    EXPECT_EQ(Doc.Paragraph(0).Runs[0].Format.FaceName, "Courier New");
    EXPECT_EQ(Doc.Paragraph(0).Runs[0].Format.PitchAndFamily, 0x31);
}

TEST(RtfReaderTest, InputThatIsNoRichTextIsRefusedAndLeavesTheDocument)
{
    TRichDocument Doc;
    Doc.Insert(0, "kept", Doc.DefaultFormat());
    // Each input is refused before the document changes: the empty string, a cut-off header, plain
    // text, a leading blank and an uppercase \RTF1 all fail the header check.
    for (const std::string Input : {"", "{\\rt", "plain text", " {\\rtf1 x}", "{\\RTF1 x}"})
        EXPECT_EQ(ReadRtf(Input, Doc), rrNotRtf) << Input;
    EXPECT_EQ(Doc.Text(), "kept");
}

TEST(RtfReaderTest, NestingBeyondTheBoundIsRefusedLikeNonRtf)
{
    TRichDocument Doc;
    Doc.Insert(0, "kept", Doc.DefaultFormat());
    // Deep opens MaxRtfDepth groups inside the outer one, one level more than the bound allows.
    std::string Deep = "{\\rtf1 ";
    for (int I = 0; I < MaxRtfDepth; ++I)
        Deep += "{";
    EXPECT_EQ(ReadRtf(Deep + "x", Doc), rrTooDeep);
    EXPECT_EQ(Doc.Text(), "kept");
    // Fits opens one group fewer, so it is read and replaces the kept text with "x".
    std::string Fits = "{\\rtf1 ";
    for (int I = 1; I < MaxRtfDepth; ++I)
        Fits += "{";
    EXPECT_EQ(ReadRtf(Fits + "x", Doc), rrOk);
    EXPECT_EQ(Doc.Text(), "x");
}

TEST(RtfReaderTest, TruncatedInputReadsWhatIsThere)
{
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"{\\rtf1 abc", "abc"},    {"{\\rtf1 abc\\'e", "abc"},
        {"{\\rtf1 abc\\", "abc"},  {"{\\rtf1 abc\\bin999999999999 xyz", "abc"},
        {"{\\rtf1 abc\\u", "abc"}, {"{\\rtf1 a}trailing", "a"},
        {"{\\rtf1 a}}}}b", "a"},
    };
    for (const auto& [Input, Text] : Cases) {
        TRichDocument Doc;
        EXPECT_EQ(ReadRtf(Input, Doc), rrOk) << Input;
        EXPECT_EQ(Doc.Text(), Text) << Input;
    }
}

TEST(RtfReaderTest, HugeTablesStayBounded)
{
    // 100000 colour entries and 50000 fonts: reading must still finish with the one character, and
    // \cf99999 leaves the colour automatic.
    std::string Rtf = "{\\rtf1{\\colortbl ";
    for (int I = 0; I < 100000; ++I)
        Rtf += ';';
    Rtf += "}{\\fonttbl";
    for (int I = 0; I < 50000; ++I)
        Rtf += "\\f" + std::to_string(I) + " F;";
    Rtf += "}\\cf99999\\f49999 x}";
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(Rtf, Doc), rrOk);
    EXPECT_EQ(Doc.Text(), "x");
    EXPECT_TRUE(Doc.Paragraph(0).Runs[0].Format.AutoColor);
}

TEST(RtfReaderTest, LongFieldInstructionsAndFaceNamesAreCut)
{
    const std::string Long(5000, 'a');
    TRichDocument Doc;
    // The 5000-byte face name is cut to at most 64 bytes. The over-long instruction is dropped
    // entirely, while the field's result text is kept.
    ASSERT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0 " + Long + ";}}\\f0{\\field{\\*\\fldinst HYPERLINK " +
                          Long + "}{\\fldrslt r}}}",
                      Doc),
              rrOk);
    const TRichCharFormat& F = Doc.Paragraph(0).Runs[0].Format;
    EXPECT_TRUE(F.Field.empty());
    EXPECT_LE(F.FaceName.size(), 64u);
    EXPECT_EQ(Doc.Text(), "r");
}

TEST(RtfReaderTest, ReadingTellsTheDocumentsListenerOnce)
{
    TRichDocument Doc;
    int Calls = 0;
    TRichChange Last;
    Doc.OnChange = [&](const TRichChange& C) {
        ++Calls;
        Last = C;
    };
    // The whole read reports one change: OldCount is the new document's single paragraph and
    // NewCount the three read.
    ASSERT_EQ(ReadRtf("{\\rtf1 a\\par b\\par c}", Doc), rrOk);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Last.OldCount, 1);
    EXPECT_EQ(Last.NewCount, 3);
    // Reading leaves the document's listener in place.
    EXPECT_TRUE(Doc.OnChange);
}

} // namespace

namespace {

TEST(RtfChunkReaderTest, RandomChunkingsGiveOneResult)
{
    const std::string Rtf =
        ReaderHeader + ListTables +
        "\\b bold\\b0 \\'e9\\u8364?{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt r}}"
        "\\par{\\listtext\\'95\\tab}\\ls1 item\\par\\f3 \\'82\\'a0}";
    TRichDocument Whole;
    ASSERT_EQ(ReadRtf(Rtf, Whole), rrOk);
    // A fixed seed makes every run of the test split the input at the same places.
    std::mt19937 Random(3);
    for (int Round = 0; Round < 50; ++Round) {
        TRtfChunkReader Reader;
        for (std::size_t At = 0; At < Rtf.size();) {
            const std::size_t Count = std::min<std::size_t>(1 + Random() % 9, Rtf.size() - At);
            ASSERT_TRUE(Reader.Add(Rtf.data() + At, Count));
            At += Count;
        }
        TRichDocument Doc;
        ASSERT_EQ(Reader.Finish(Doc), rrOk);
        // Any split must give exactly the document that reading the whole input gives.
        EXPECT_EQ(Doc, Whole);
    }
}

TEST(RtfChunkReaderTest, RefusesAsSoonAsTheFirstBytesShowPlainText)
{
    TRtfChunkReader Reader;
    // "{\r" can still begin RTF, so it is accepted.
    EXPECT_TRUE(Reader.Add("{\\r", 3));
    // "{\rx" can no longer become "{\rtf", so the reader refuses at once. Every later Add is
    // refused as well.
    EXPECT_FALSE(Reader.Add("x", 1));
    EXPECT_TRUE(Reader.Refused());
    EXPECT_FALSE(Reader.Add("tf1 a}", 6));
    TRichDocument Doc;
    Doc.Insert(0, "kept", Doc.DefaultFormat());
    // Finish after a refusal leaves the document as it was.
    EXPECT_EQ(Reader.Finish(Doc), rrNotRtf);
    EXPECT_EQ(Doc.Text(), "kept");
    TRtfChunkReader Empty;
    // A reader that was given no bytes also refuses.
    EXPECT_EQ(Empty.Finish(Doc), rrNotRtf);
}

TEST(RtfReaderTest, FieldInstructionsOfManyRunsStayWithinABudget)
{
    // A 2000-byte instruction over a result of 20000 runs, with bold switched on and off between
    // them.
    std::string Rtf =
        "{\\rtf1{\\field{\\*\\fldinst HYPERLINK " + std::string(2000, 'u') + "}{\\fldrslt ";
    for (int I = 0; I < 20000; ++I)
        Rtf += I % 2 ? "\\b a" : "\\b0 a";
    Rtf += "}}}";
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(Rtf, Doc), rrOk);
    // The memory the instructions take: each copy once, however many runs share it.
    std::size_t Bytes = 0;
    // Copies are counted by the address of their shared string, so runs that share one copy count
    // once. 20000 separate copies of about 2010 bytes would be near 40 MB, while the bound is
    // about 4 × 92 KB + 64 KiB.
    std::set<const std::string*> Copies;
    for (const TRichRun& R : Doc.Paragraph(0).Runs)
        if (Copies.insert(R.Format.Field.Shared()).second)
            Bytes += R.Format.Field.size();
    EXPECT_LE(Bytes, 4 * Rtf.size() + 65536);
    // The budget must not be kept by dropping the instruction: the first run still carries it.
    EXPECT_FALSE(Doc.Paragraph(0).Runs.front().Format.Field.empty());
}

} // namespace

// Every run of a field's result carries its instruction, sharing one copy: a field of long
// instruction over many runs keeps it on each, however short the input, and what is written
// reads back the same (a budget in proportion to the input once dropped it from later runs,
// and from others again after writing).
TEST(RtfReaderTest, AFieldsRunsShareItsInstructionAndReadBackAlike)
{
    const std::string Instruction =
        "HYPERLINK \"http://example.org/" + std::string(2000, 'x') + "\"";
    std::string Result;
    // 400 runs that switch bold on and off.
    for (int I = 0; I < 400; ++I)
        Result += (I % 2 ? "\\b0 " : "\\b ") + std::string("y");
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(ReaderHeader + "{\\field{\\*\\fldinst " + Instruction + "}{\\fldrslt " +
                          Result + "}}}",
                      Doc),
              rrOk);
    const TRichParagraph& P = Doc.Paragraph(0);
    ASSERT_GE(P.Runs.size(), 400u);
    // Every run carries the full instruction, and all of them share the first run's copy.
    for (const TRichRun& R : P.Runs) {
        EXPECT_EQ(R.Format.Field.str(), Instruction);
        EXPECT_EQ(R.Format.Field.Shared(), P.Runs[0].Format.Field.Shared());
    }
    const std::string Written = WriteRtf(Doc);
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    // Equal after a write and a read, and the second write matches the first exactly.
    EXPECT_TRUE(Back == Doc);
    EXPECT_EQ(WriteRtf(Back), Written);
}
