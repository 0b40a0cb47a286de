// The export formats alone, over columns and cells made by hand: the text format's quoting and
// separators, the HTML format's escaping, colours, links and ending, the SYLK format's strings,
// size record and fonts, and the "HTML Format" clipboard block.
#include "dataaware/grid/wwexporthtml.h"
#include "dataaware/grid/wwexportsylk.h"
#include "dataaware/grid/wwexporttext.h"
#include "platform/ui/shelldata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sink that appends every write to Whole, so a writer's whole output can be compared as one
// string.
class TCollect : public TwwExportSink {
public:
    void Write(const std::string& Text) override { Whole += Text; }
    std::string Whole;
};

// A string column whose title is its name and whose two widths are equal; every other field is
// left at its default.
TwwExportColumn Column(const std::string& Name, int Width, TFieldType Type = ftString)
{
    TwwExportColumn C;
    C.FieldName = Name;
    C.Title = Name;
    C.DisplayWidth = Width;
    C.FieldDisplayWidth = Width;
    C.DataType = Type;
    return C;
}

TwwExportCell Cell(const std::string& Text)
{
    TwwExportCell C;
    C.Text = Text;
    return C;
}

// The writer's whole output for the rows (record counters from 1).
template <class TWriter>
std::string RunWriter(TWriter& Writer, const std::vector<std::vector<TwwExportCell>>& Rows)
{
    // Writers that report Measures() get every row before Begin, so column widths are known before
    // anything is written. End gets the number of rows written.
    TCollect Out;
    if (Writer.Measures())
        for (const auto& Row : Rows)
            Writer.Measure(Row);
    Writer.Begin(Out);
    int Counter = 0;
    for (const auto& Row : Rows)
        Writer.Row(Out, ++Counter, Row);
    Writer.End(Out, Counter);
    return Out.Whole;
}

// The text writer quotes each value with the settings' own options, delimiter and export type.
std::string Text(const TwwExportSettings& S, const std::vector<std::vector<TwwExportCell>>& Rows)
{
    TwwTextExportWriter Writer(S, [&S](const std::string& V) {
        return wwexport::QuoteText(V, S.Options, S.Delimiter, S.ExportType);
    });
    return RunWriter(Writer, Rows);
}

TEST(WwExportText, QuoteFieldQuotesWhatWouldNotReadBack)
{
    // With esoDblQuoteFields every value is quoted and inner quotes are doubled. An empty value
    // stays empty with "," but becomes "\"\"" with no delimiter.
    const TwwExportSaveOptions Quote{esoDblQuoteFields}, Plain{};
    struct Case {
        std::string Value;
        TwwExportSaveOptions Options;
        std::string Delimiter;
        std::string Expected;
    } Cases[] = {
        {"abc", Quote, ",", "\"abc\""},
        {"say \"hi\"", Quote, ",", "\"say \"\"hi\"\"\""},
        {"", Quote, ",", ""},
        {"", Quote, "", "\"\""},
        {"abc", Plain, ",", "abc"},
        {"a,b", Plain, ",", "\"a,b\""},
        {"a;b", Plain, ",", "a;b"},
        {"two\r\nlines", Plain, ",", "\"two\r\nlines\""},
        {"q\"q", Plain, "", "\"q\"\"q\""},
        {"a||b", Plain, "||", "\"a||b\""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(wwexport::QuoteText(C.Value, C.Options, C.Delimiter, wwgetTxt), C.Expected)
            << C.Value;
}

TEST(WwExportText, DelimitedLinesEndAfterTheLastExportedColumn)
{
    TwwExportSettings S;
    S.Columns = {Column("Name", 6), Column("City", 5), Column("Hidden", 4)};
    // "~" becomes a space. The unexported column leaves no trace in the header or the rows, and
    // the empty cell gives nothing after the comma.
    S.Columns[1].Title = "Home~town";
    S.Columns[2].Exported = false;
    EXPECT_EQ(Text(S, {{Cell("Ann"), Cell(""), Cell("x")}, {Cell("B\"o"), Cell("Oslo"), Cell("")}}),
              "\"Name\",\"Home town\"\r\n\"Ann\",\r\n\"B\"\"o\",\"Oslo\"\r\n");

    // The header's record-number column is "#". Without quoting, only "a;b" is quoted, because it
    // holds ";".
    S.Options = {esoShowHeader, esoShowRecordNo};
    S.Delimiter = ";";
    EXPECT_EQ(Text(S, {{Cell("a;b"), Cell("c"), Cell("")}}), "#;Name;Home town\r\n1;\"a;b\";c\r\n");
}

// Each column as wide as its widest value (quoted), title or display width.
TEST(WwExportText, FixedWidthColumnsArePaddedInCharacters)
{
    // An empty delimiter means fixed widths. Name is 7 wide: "\"Münch\"" is seven characters,
    // though eight bytes. Qty is 7 wide for "\"12345\"" and right-justified, so "\"7\"" gets four
    // spaces of padding, after one space between columns.
    TwwExportSettings S;
    S.Delimiter = "";
    S.Options = {esoShowHeader, esoDblQuoteFields, esoShowRecordNo};
    S.Columns = {Column("Name", 4), Column("Qty", 3, ftInteger)};
    S.Columns[1].Alignment = taRightJustify;
    EXPECT_EQ(Text(S, {{Cell("M\xc3\xbcnch"), Cell("7")}, {Cell(""), Cell("12345")}}),
              "       # \"Name\"    \"Qty\"\r\n"
              "     \"1\" \"M\xc3\xbcnch\"     \"7\"\r\n"
              "     \"2\" \"\"      \"12345\"\r\n");
}

TwwExportSettings HtmlSettings()
{
    TwwExportSettings S;
    S.ExportType = wwgetHTML;
    // The file name, title and column title hold HTML's special characters, to check each place
    // they are escaped.
    S.FileName = "a<b>&.txt";
    S.TitleName = "Q&A";
    S.Color = clWhite;
    S.Columns = {Column("Name", 6), Column("Link", 10)};
    S.Columns[0].Title = "N<1>~two";
    S.Columns[1].ControlType = "URL-Link";
    return S;
}

std::string Html(const TwwExportSettings& S, const std::vector<std::vector<TwwExportCell>>& Rows)
{
    TwwHtmlExportWriter Writer(S);
    return RunWriter(Writer, Rows);
}

TEST(WwExportHtml, TextsAreEscapedAndTheDocumentEndsInOrder)
{
    TwwExportSettings S = HtmlSettings();
    // The trailing blanks are dropped, the rest is escaped, and the empty cell becomes "&nbsp;".
    const std::string H = Html(S, {{Cell("<b>&\"x\"  "), Cell("")}});
    EXPECT_NE(H.find("<TITLE>a&lt;b&gt;&amp;.txt</TITLE>"), std::string::npos);
    EXPECT_NE(H.find(">Q&amp;A</TH>"), std::string::npos);
    EXPECT_NE(H.find(">N&lt;1&gt;<BR>two</TD>"), std::string::npos);
    EXPECT_NE(H.find(">&lt;b&gt;&amp;&quot;x&quot;</TD>"), std::string::npos)
        << "escaped, trailing blanks dropped";
    EXPECT_NE(H.find(">&nbsp;</TD>"), std::string::npos);
    const std::string End = "</TBODY>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n";
    EXPECT_EQ(H.substr(H.size() - End.size()), End);
}

TEST(WwExportHtml, AlternatingRowsWithoutAColourKeepTheGridsColour)
{
    TwwExportSettings S = HtmlSettings();
    S.Color = clYellow;
    // RowBrush gives the alternating colour only for even rows, and only once one is set;
    // otherwise it gives the grid's colour.
    EXPECT_EQ(S.RowBrush(2), clYellow) << "no alternating colour set";
    S.AlternatingRowColor = clAqua;
    EXPECT_EQ(S.RowBrush(1), clYellow);
    EXPECT_EQ(S.RowBrush(2), clAqua);
    auto Brushed = [](const std::string& Text, TColor Brush) {
        TwwExportCell C = Cell(Text);
        C.Brush = Brush;
        return C;
    };
    const std::string H = Html(S, {{Brushed("x", clYellow), Brushed("y", clYellow)},
                                   {Brushed("x", clAqua), Brushed("z", clYellow)}});
    // A cell's colour is written as lowercase #rrggbb, so aqua is #00ffff.
    EXPECT_NE(H.find("<TD NOWRAP ALIGN=\"left\" BGCOLOR=#00ffff WIDTH="), std::string::npos);
    EXPECT_EQ(H.find("BGCOLOR=#ffffff"), std::string::npos);
}

TEST(WwExportHtml, LinksAreMadeOnlyForWebAndMailAddresses)
{
    TwwExportSettings S = HtmlSettings();
    // With esoEmbedURL, text holding an http address is linked, with "&" and quotes escaped in
    // both the href and the text. A mail address is linked as MailTo:, and javascript: and file:
    // are not linked.
    S.Options.Include(esoEmbedURL);
    struct Case {
        std::string Text;
        std::string Expected;
    } Cases[] = {
        {"Home#http://x.org/?a=1&b=\"2\"",
         "<A "
         "href=\"http://x.org/?a=1&amp;b=&quot;2&quot;\">Home#http://x.org/"
         "?a=1&amp;b=&quot;2&quot;</A>"},
        {"ann@mail.org", "<A href=\"MailTo:ann@mail.org\">ann@mail.org</A>"},
        {"Run#javascript:alert(1)", ">Run#javascript:alert(1)</TD>"},
        {"file:///etc/passwd", ">file:///etc/passwd</TD>"},
    };
    for (const Case& C : Cases) {
        const std::string H = Html(S, {{Cell("n"), Cell(C.Text)}});
        EXPECT_NE(H.find(C.Expected), std::string::npos) << C.Text << "\n" << H;
        // An expectation starting with '>' is a plain cell, so no link may appear anywhere.
        if (C.Expected[0] == '>') {
            EXPECT_EQ(H.find("<A href"), std::string::npos) << C.Text;
        }
    }
}

TEST(WwExportHtml, ControlsShowTheValueAmongTheirChoices)
{
    TwwExportSettings S = HtmlSettings();
    S.Options.Include(esoAddControls);
    S.Columns[0].Control.Kind = TwwExportControl::RadioGroup;
    S.Columns[0].Control.Items = {{"N", "North"}, {"S", "South & co"}};
    S.Columns[1].ControlType = "CheckBox";
    S.Columns[1].Control.Kind = TwwExportControl::CheckBox;
    S.Columns[1].Control.Checked = "Yes";
    // The radio group picks the item whose text matches ignoring case, writing its value "S" and
    // its escaped text. The check box's "Yes" must match exactly, so "yes" is not ticked.
    std::string H = Html(S, {{Cell("south & CO"), Cell("Yes")}, {Cell("North"), Cell("yes")}});
    EXPECT_NE(H.find("<input align=\"middle\" type=\"radio\" value=\"S\" name=\"radio1\" "
                     "checked>South &amp; co<BR>"),
              std::string::npos)
        << H;
    EXPECT_NE(H.find("type=\"checkbox\" checked >"), std::string::npos);
    EXPECT_NE(H.find("<INPUT ALIGN=\"middle\" TYPE=\"checkbox\" >"), std::string::npos)
        << "the ticked value compared exactly";
    // Check-box cells are written without a left-aligned TD.
    EXPECT_EQ(H.find("<TD NOWRAP ALIGN=\"left\" WIDTH=\"64\" SCOPE=\"row\"><input align=\"middle\" "
                     "type=\"checkbox\""),
              std::string::npos)
        << "check-box cells have no alignment";

    S.Columns[0].Control.Kind = TwwExportControl::ComboBox;
    S.Columns[0].Control.Items = {{"1", "One"}, {"2", "Two"}};
    // The combo marks "Two" selected for the cell "two", ignoring case.
    H = Html(S, {{Cell("two"), Cell("")}});
    EXPECT_NE(H.find("<Select Name=\"wwCombo1\">\r\n<Option Value=\"1\">One\r\n<Option "
                     "Value=\"2\" selected>Two\r\n</Select>"),
              std::string::npos)
        << H;
}

// A check box a column names: ticked in HTML for any of its ticked entries, ignoring case; in
// SYLK an integer column shows the box's texts for 1 and for any other value.
TEST(WwExportControls, ANamedCheckBoxShowsItsStates)
{
    TwwExportSettings S = HtmlSettings();
    S.Columns = {Column("Qty", 4, ftInteger)};
    TwwExportControl& Box = S.Columns[0].Control;
    // Checked is a ';'-separated list. In HTML, "yES" ticks because it matches an entry ignoring
    // case, while "1;Yes" whole matches no entry.
    Box.Kind = TwwExportControl::NamedCheckBox;
    Box.Checked = "1;Yes";
    Box.Unchecked = "0";
    Box.DisplayChecked = "On";
    Box.DisplayUnchecked = "Off";
    struct Case {
        std::string Text;
        std::int64_t Integer;
        bool Ticked;
        std::string Sylk;
    } Cases[] = {
        {"1", 1, true, "\"On\""},
        {"yES", 7, true, "\"Off\""},
        {"0", 0, false, "\"Off\""},
        {"1;Yes", 2, false, "\"Off\""},
    };
    for (const Case& C : Cases) {
        std::vector<TwwExportCell> Row{Cell(C.Text)};
        Row[0].Integer = C.Integer;
        S.ExportType = wwgetHTML;
        S.Options = {esoAddControls};
        const std::string H = Html(S, {Row});
        EXPECT_NE(H.find(C.Ticked ? "<input align=\"middle\" type=\"checkbox\" checked >"
                                  : "<INPUT ALIGN=\"middle\" TYPE=\"checkbox\" >"),
                  std::string::npos)
            << C.Text << "\n"
            << H;
        S.ExportType = wwgetSYLK;
        TwwSylkExportWriter Added(S);
        // SYLK goes by the integer, not the text: only 1 shows "On". So "yES" with 7 shows "Off".
        EXPECT_NE(RunWriter(Added, {Row}).find("X1\r\nC;K" + C.Sylk + "\r\n"), std::string::npos)
            << C.Text;
        S.Options = {};
        TwwSylkExportWriter Plain(S);
        EXPECT_NE(RunWriter(Plain, {Row}).find("X1\r\nC;K" + std::to_string(C.Integer) + "\r\n"),
                  std::string::npos)
            << C.Text << ": the number without esoAddControls";
    }
}

TEST(WwExportHtml, NoSelectedRecordsWritesItsRowAndTheEnd)
{
    TwwExportSettings S = HtmlSettings();
    S.Options.Include(esoSaveSelectedOnly);
    const std::string H = Html(S, {});
    // The message row spans both columns and closes the table body.
    EXPECT_NE(H.find("<TH colspan=2 scope=colgroup>No Records Selected</TH></TR>\r\n</TBODY>"),
              std::string::npos);
}

TEST(WwExportHtml, TheClipboardBlocksOffsetsPointAtTheFragment)
{
    const std::string Doc = "<HTML><BODY>x</BODY></HTML>\r\n";
    const std::string Data = wwexport::HtmlClipboardData(Doc);
    // Reads the digits after "Name:". stoul stops at the first character that is not a digit.
    auto Offset = [&](const std::string& Name) {
        const std::size_t At = Data.find(Name + ":");
        return std::stoul(Data.substr(At + Name.size() + 1, 10));
    };
    EXPECT_EQ(Data.substr(0, 13), "Version:0.9\r\n");
    // StartHTML points at the fragment marker rather than at the document. EndHTML is the block's
    // whole length, and the block ends with the end marker.
    EXPECT_EQ(Data.substr(Offset("StartHTML"), 20), "<!--StartFragment-->");
    EXPECT_EQ(Offset("EndHTML"), Data.size());
    EXPECT_EQ(Data.substr(Offset("StartFragment"), 20), "<!--StartFragment-->");
    EXPECT_EQ(Data.substr(Offset("EndFragment")), "<!--EndFragment-->");
    EXPECT_EQ(Offset("StartSelection"), Offset("StartFragment"));
    EXPECT_EQ(Offset("EndSelection"), Offset("EndFragment"));
    THtmlFormat Read;
    ASSERT_TRUE(ParseHtmlFormat(Data, Read));
    EXPECT_NE(Read.Html.find(Doc), std::string::npos);
}

TEST(WwExportSylk, TextsAreAlwaysSylkStrings)
{
    struct Case {
        std::string Text, Expected;
    } Cases[] = {
        {"plain", "\"plain\""},
        {"a;b", "\"a;;b\""},
        {"two\r\nlines\nmore", "\"two lines more\""},
        {"M\xc3\xbcnchen \xe6\x97\xa5", "\"M\xfcnchen ?\""},
        {std::string(300, 'x'), "\"" + std::string(255, 'x') + "\""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(wwexport::SylkString(C.Text), C.Expected);
}

TEST(WwExportSylk, SizeRecordFontsAndValues)
{
    TwwExportSettings S;
    S.ExportType = wwgetSYLK;
    S.Options = {esoShowHeader};
    S.TitleFont.Style = {fsBold};
    S.Columns = {Column("Name", 6), Column("Day", 10, ftDate), Column("Qty", 4, ftInteger)};
    // The formats are listed as General, then m/d/yyyy, so the date cells refer to the second one
    // with P1.
    S.Columns[1].SylkFormat = "m/d/yyyy";
    for (TwwExportColumn& C : S.Columns)
        C.TitleFont = S.TitleFont;
    std::vector<std::vector<TwwExportCell>> Rows;
    for (int I = 0; I < 10; ++I) {
        std::vector<TwwExportCell> Row{Cell("n;" + std::to_string(I)), Cell("x"), Cell("1,000")};
        Row[1].Number = 36962.0;
        Row[2].Integer = 1000;
        Rows.push_back(Row);
    }
    Rows[3][1].Null = true;
    TwwSylkExportWriter Writer(S);
    const std::string K = RunWriter(Writer, Rows);
    EXPECT_EQ(K.substr(0, 19), "ID;PRavo 3000;N;E\r\n");
    // Both fonts are listed, the title's bold one first. The size record B;Y11;X3 counts the
    // header and ten rows over three columns.
    EXPECT_NE(K.find("P;PGeneral\r\nP;Pm/d/yyyy\r\nP;FMS Sans Serif;M160;SB\r\n"
                     "P;FMS Sans Serif;M160\r\nB;Y11;X3\r\n"),
              std::string::npos)
        << K;
    EXPECT_NE(K.find("F;SLRTBM0;FG0L;Y1;X1\r\nC;K\"Name\"\r\n"), std::string::npos);
    EXPECT_NE(K.find("F;SLTRBM1;FG0L;Y2;X1\r\nC;K\"n;;0\"\r\n"), std::string::npos);
    EXPECT_NE(K.find("F;P1;SLTRBM1;FG0L;Y2;X2\r\nC;K36962\r\n"), std::string::npos);
    EXPECT_NE(K.find("F;SLTRBM1;FG0L;Y2;X3\r\nC;K1000\r\n"), std::string::npos)
        << "integers as values, not as the shown text";
    // Rows[3] is on Y5, after the header on Y1, and its null date is written as an empty string.
    EXPECT_NE(K.find("Y5;X2\r\nC;K\"\"\r\n"), std::string::npos) << "a null value";
    // The output ends with the E record and nothing after it.
    EXPECT_EQ(K.back(), 'E');
}

TEST(WwExportSylk, NumbersAreShortestDecimalsWithAPoint)
{
    // Whole values lose their point, so -2 is written as "-2".
    EXPECT_EQ(wwexport::SylkNumber(1.5), "1.5");
    EXPECT_EQ(wwexport::SylkNumber(0.1), "0.1");
    EXPECT_EQ(wwexport::SylkNumber(-2), "-2");
    EXPECT_EQ(wwexport::SylkNumber(36962.4375), "36962.4375");
}

} // namespace
