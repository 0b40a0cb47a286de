// The grid's export read back by other programs: delimited text by Python's csv module and
// fixed-width text cut at its column widths, both into exactly the cells the grid gives; HTML by
// Python's html.parser into the same cells, titles and footers; SYLK converted to CSV by
// ssconvert with the same values, numbers and dates through their formats. The table has a field
// of every kind and texts that need quoting or escaping.
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexportoptions.h"
#include "platform/rtl/strings.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/interop/grid/pythonpeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TRows = std::vector<std::vector<std::string>>;

// Reads an export back and writes its rows to argv[3], one line per row, each cell as the hex
// of its UTF-8 ("-" for an empty one). HTML rows start with their section; <BR> reads as a line
// break and a no-break space as nothing.
const char* const ReaderScript = R"PY(
import csv, html.parser, subprocess, sys
mode, path, out = sys.argv[1:4]
rows = []
if mode == 'csv':
    with open(path, newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
elif mode == 'fixed':
    widths = [int(w) for w in sys.argv[4:]]
    with open(path, newline='', encoding='utf-8') as f:
        lines = f.read().split('\r\n')[:-1]
    for line in lines:
        cells, at = [], 0
        for w in widths:
            piece = line[at:at + w].strip(' ')
            at += w + 1
            if len(piece) >= 2 and piece[0] == '"' and piece[-1] == '"':
                piece = piece[1:-1].replace('""', '"')
            cells.append(piece)
        rows.append(cells)
elif mode == 'html':
    class Reader(html.parser.HTMLParser):
        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.section, self.cell = '', None
        def handle_starttag(self, tag, attrs):
            if tag in ('thead', 'tbody', 'tfoot'):
                self.section = tag
                if tag == 'tfoot':
                    rows.append([tag])
            elif tag == 'tr':
                rows.append([self.section])
            elif tag in ('td', 'th'):
                self.cell = ''
            elif tag == 'br' and self.cell is not None:
                self.cell += '\n'
        def handle_endtag(self, tag):
            if tag in ('td', 'th') and self.cell is not None:
                rows[-1].append(self.cell.replace('\xa0', ''))
                self.cell = None
        def handle_data(self, data):
            if self.cell is not None:
                self.cell += data
    reader = Reader()
    with open(path, encoding='utf-8') as f:
        reader.feed(f.read())
    reader.close()
elif mode == 'sylk':
    subprocess.run(['ssconvert', '-T', 'Gnumeric_stf:stf_assistant', '-O', 'format=preserve',
                    path, out + '.csv'], check=True, stderr=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL)
    with open(out + '.csv', newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
with open(out, 'w') as f:
    for r in rows:
        f.write(' '.join(c.encode('utf-8').hex() or '-' for c in r) + '\n')
)PY";

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (those of the form
// 10xxxxxx). For example, "M\xc3\xbcnchen" is 8 bytes but 7 characters. The fixed-width reader
// slices each line by characters, so column widths must be counted the same way.
std::size_t CharacterCount(const std::string& Text)
{
    return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), [](char C) {
        return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    }));
}

// Undoes the script's cell encoding: "-" stands for an empty cell, and each pair of hex digits
// becomes one byte, so "4a42" gives "JB". A trailing odd digit is dropped by the loop bound.
std::string FromHex(const std::string& Hex)
{
    if (Hex == "-")
        return {};
    std::string Text;
    for (std::size_t I = 0; I + 1 < Hex.size(); I += 2)
        Text += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
    return Text;
}

// The fixture gives some records texts and nulls that exports must quote or escape, builds a grid
// on the table and sends every export to export.out. Read turns that file back into rows through
// Python, and Expected builds the rows the grid itself shows, for comparison.
class ExportPeerTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // Texts that need quoting, escaping or another code page.
        const std::vector<std::pair<int, std::string>> Names = {
            {2, "Doe, \"Jr\""},  {3, "a;b <i>&amp;</i>"}, {4, "M\xc3\xbcnchen \xe6\x97\xa5"},
            {5, "two\r\nlines"}, {6, "  padded  "},       {7, "'single' #x"},
        };
        // Each pair overwrites the Name of the record with that Id, so one export carries a comma
        // with quotes, markup, non-ASCII, a line break, edge blanks and a quote with a hash.
        for (const auto& [Id, Name] : Names) {
            Table->Locate("Id", Variant(Id), {});
            Table->Edit();
            Table->FieldByName("Name")->SetAsString(Name);
            Table->Post();
        }
        // Record 8 gets a null Price and Born, so each export must produce empty cells there;
        // SylkShown returns an empty text for a null field.
        Table->Locate("Id", Variant(8), {});
        Table->Edit();
        Table->FieldByName("Price")->Clear();
        Table->FieldByName("Born")->Clear();
        Table->Post();
        Table->First();
        Grid = new TwwDBGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 380, 200);
        Grid->SetDataSource(Source);
        PumpEdits();
        // Read always passes export.out to the script, so each test must export under this name.
        Grid->ExportOptions()->SetFileName(Temp.Path() + "export.out");
    }

    // Writes the reader script beside the export and runs it with the mode, the export, the output
    // file and any Extra arguments (the fixed-width mode takes its column widths there). It then
    // splits each output line on blanks into hex cells.
    TRows Read(const std::string& Mode, const std::vector<std::string>& Extra = {})
    {
        const std::string Script = Temp.Path() + "reader.py", Out = Temp.Path() + "rows.txt";
        std::ofstream(Script) << ReaderScript;
        std::vector<std::string> Argv = {"/usr/bin/python3", Script, Mode,
                                         Temp.Path() + "export.out", Out};
        Argv.insert(Argv.end(), Extra.begin(), Extra.end());
        // A failed run is reported without stopping, so the rows read so far are still compared
        // and their count shows what went wrong.
        EXPECT_EQ(RunPython(Argv), 0);
        TRows Rows;
        std::istringstream In(ReadAll(Out));
        for (std::string Line; std::getline(In, Line);) {
            std::istringstream Cells(Line);
            std::vector<std::string> Row;
            for (std::string Hex; Cells >> Hex;)
                Row.push_back(FromHex(Hex));
            Rows.push_back(Row);
        }
        return Rows;
    }

    // The cells the grid gives, per record (all, or the Ids given), as Shown makes them.
    template <class TShown>
    TRows Expected(TShown Shown, const std::vector<int>& Ids = {})
    {
        // Walks every record from the first one and leaves the table at Eof. Counter counts only
        // the kept records, matching the record numbers an export of the selection writes: with
        // Ids {2,3,4,6,8,40}, record 40 gets 6.
        TRows Rows;
        Table->First();
        for (int Counter = 0; !Table->Eof(); Table->Next()) {
            const int Id = Table->FieldByName("Id")->AsInteger();
            if (!Ids.empty() && std::find(Ids.begin(), Ids.end(), Id) == Ids.end())
                continue;
            std::vector<std::string> Row;
            Shown(Row, ++Counter);
            Rows.push_back(Row);
        }
        return Rows;
    }
    // The grid's text for each data column of the current record, in column order.
    std::vector<std::string> CellTexts()
    {
        std::vector<std::string> Texts;
        for (int I = 0; I < Grid->FieldCount(); ++I)
            Texts.push_back(Grid->GetCellText(I));
        return Texts;
    }
    // Adds each record to the grid's selection, for exports made with esoSaveSelectedOnly.
    void Select(const std::vector<int>& Ids)
    {
        for (int Id : Ids) {
            Table->Locate("Id", Variant(Id), {});
            Grid->Selection()->SelectRecord();
        }
    }

    TwwDBGrid* Grid = nullptr;
};

TEST_F(ExportPeerTest, DelimitedTextReadsBackIntoTheGridsCells)
{
    // The csv module must read quoted and unquoted output into the same cells, so both runs
    // compare against the same expectation.
    for (const bool Quoted : {true, false}) {
        SCOPED_TRACE(Quoted);
        TwwExportSaveOptions Options{esoShowHeader, esoShowRecordNo};
        if (Quoted)
            Options.Include(esoDblQuoteFields);
        Grid->ExportOptions()->SetOptions(Options);
        Grid->ExportOptions()->Save();
        // Built after Save because Expected moves the table through every record.
        TRows Want = Expected([&](std::vector<std::string>& Row, int Counter) {
            Row.push_back(std::to_string(Counter));
            for (const std::string& Text : CellTexts())
                Row.push_back(Text);
        });
        // The header row starts with "#", the title the record-number column gets when
        // esoShowRecordNo is set.
        std::vector<std::string> Titles{"#"};
        for (int I = 0; I < Grid->FieldCount(); ++I)
            Titles.push_back(Grid->ColumnOfDataCol(I)->Title());
        Want.insert(Want.begin(), Titles);
        const TRows Got = Read("csv");
        ASSERT_EQ(Got.size(), Want.size());
        for (std::size_t R = 0; R < Want.size(); ++R)
            EXPECT_EQ(Got[R], Want[R]) << "row " << R;
    }
}

TEST_F(ExportPeerTest, FixedWidthTextCutAtItsWidthsReadsBackTheSelectedRecords)
{
    const std::vector<int> Ids = {2, 3, 4, 6, 8, 40};
    Select(Ids);
    // An empty delimiter makes the export fixed-width, so the reader must be given the widths
    // worked out below.
    Grid->ExportOptions()->SetDelimiter("");
    Grid->ExportOptions()->SetOptions({esoDblQuoteFields, esoSaveSelectedOnly, esoShowRecordNo});
    Grid->ExportOptions()->Save();
    // Each column as wide as its widest quoted value, title or display width.
    auto Quoted = [](const std::string& Text) {
        return static_cast<int>(CharacterCount(Text) + 2 +
                                std::count(Text.begin(), Text.end(), '"'));
    };
    std::vector<int> Chars;
    for (int I = 0; I < Grid->FieldCount(); ++I) {
        TwwColumn* C = Grid->ColumnOfDataCol(I);
        // Each column starts as wide as its display width plus its two quotes, or its quoted title
        // if that is wider.
        Chars.push_back(std::max(C->DisplayWidth() + 2, Quoted(C->Title())));
    }
    // This first pass over the selected records only widens Chars to fit each cell; the rows it
    // builds are discarded.
    Expected(
        [&](std::vector<std::string>&, int) {
            for (int I = 0; I < Grid->FieldCount(); ++I)
                Chars[static_cast<std::size_t>(I)] =
                    std::max(Chars[static_cast<std::size_t>(I)], Quoted(Grid->GetCellText(I)));
        },
        Ids);
    // The record-number column comes first, 8 wide; the script steps over one extra character
    // after each column.
    std::vector<std::string> Widths{"8"};
    for (int W : Chars)
        Widths.push_back(std::to_string(W));
    const TRows Want = Expected(
        [&](std::vector<std::string>& Row, int Counter) {
            Row.push_back(std::to_string(Counter));
            for (const std::string& Text : CellTexts())
                Row.push_back(Text); // blanks kept inside the quotes
        },
        Ids);
    const TRows Got = Read("fixed", Widths);
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t R = 0; R < Want.size(); ++R)
        EXPECT_EQ(Got[R], Want[R]) << "row " << R;
}

TEST_F(ExportPeerTest, HtmlParsesIntoTheSameCellsTitlesAndFooter)
{
    // Columns come from the Selected lines, each with tab-separated fields: field name, width,
    // title, then an optional F and a group name. A "~" in a title splits it over lines, which is
    // expected back as "Who\n<name>" through <BR>.
    Grid->SetUseTFields(false);
    TStringList Lines;
    Lines.Add("Id\t4\tNo.");
    Lines.Add("Name\t20\tWho~<name>");
    Lines.Add("Price\t8\tPrice\tF\tMoney & more");
    Lines.Add("Cost\t8\tCost\tF\tMoney & more");
    Lines.Add("Notes\t10\tNotes");
    Grid->SetSelected(&Lines);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgShowFooter});
    // The footer sits in Cost's column, which is why the tfoot row expects it fifth of six cells:
    // after "#", No., Who and Price.
    Grid->ColumnByName("Cost")->SetFooterValue("Sum <all>");
    Grid->PaintOptions()->SetAlternatingRowColor(clAqua);
    PumpEdits();
    Grid->ExportOptions()->SetExportType(wwgetHTML);
    // The title and the group name contain & and <, so the parsed cells show whether the export
    // escapes them.
    Grid->ExportOptions()->SetTitleName("People & <co>");
    Grid->ExportOptions()->SetOptions(Grid->ExportOptions()->Options() +
                                      TwwExportSaveOptions{esoShowRecordNo, esoShowFooter});
    Grid->ExportOptions()->Save();
    const TRows Got = Read("html");
    const std::string Html = ReadAll(Temp.Path() + "export.out");
    // clAqua in the form the HTML writes it, #00ffff.
    EXPECT_NE(Html.find("BGCOLOR=#00ffff"), std::string::npos) << "alternating rows";

    // Three header rows are expected: the title, then the top titles with "Money & more" standing
    // over its group, then the group's own columns Price and Cost.
    TRows Want = {{"thead", "People & <co>"},
                  {"thead", "#", "No.", "Who\n<name>", "Money & more", "Notes"},
                  {"thead", "Price", "Cost"},
                  {"tfoot", "", "", "", "", "Sum <all>", ""}};
    // Grid texts are cut to what the parsed HTML is expected to hold: trailing blanks are dropped
    // ("  padded  " becomes "  padded") and CRLF becomes the single "\n" that the <BR> reads as.
    const TRows Shown = Expected([&](std::vector<std::string>& Row, int Counter) {
        Row.push_back("tbody");
        Row.push_back(std::to_string(Counter));
        for (std::string Text : CellTexts()) {
            while (!Text.empty() && Text.back() == ' ')
                Text.pop_back();
            Row.push_back(StringReplace(Text, "\r\n", "\n", rfReplaceAll));
        }
    });
    Want.insert(Want.end(), Shown.begin(), Shown.end());
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t R = 0; R < Want.size(); ++R)
        EXPECT_EQ(Got[R], Want[R]) << "row " << R;
}

// What ssconvert shows of a value through the format the export gives its field.
std::string SylkShown(TField* F, const std::string& CellText)
{
    // A null field is expected as an empty cell, whatever its type.
    if (F->IsNull())
        return {};
    // Only date and time kinds decode a real value; the others decode 0, whose results the switch
    // does not use.
    const TDateTime Value =
        F->DataType() == ftDate || F->DataType() == ftTime || F->DataType() == ftDateTime
            ? F->AsDateTime()
            : 0;
    Word Y = 0, M = 0, D = 0, H = 0, N = 0, S = 0, Ms = 0;
    DecodeDate(Value, Y, M, D);
    DecodeTime(Value, H, N, S, Ms);
    // Month/day/year without padding, so 2001-03-12 gives "3/12/2001".
    const std::string Day = std::to_string(M) + "/" + std::to_string(D) + "/" + std::to_string(Y);
    char Clock[16];
    // A 12-hour clock: 10:30 gives "10:30 AM", 0:15 gives "12:15 AM" and 13:05 gives "1:05 PM".
    std::snprintf(Clock, sizeof Clock, "%d:%02d %s", H % 12 == 0 ? 12 : H % 12, N,
                  H < 12 ? "AM" : "PM");
    char Money[32];
    switch (F->DataType()) {
    case ftDate:
        return Day;
    case ftTime:
        return Clock;
    case ftDateTime:
        return Day + " " + Clock;
    case ftCurrency:
        // Two decimals with a trailing blank, as "$2.25 " in the title test.
        std::snprintf(Money, sizeof Money, "$%.2f ", F->AsFloat());
        return Money;
    case ftBoolean:
        return F->AsBoolean() ? "TRUE" : "FALSE";
    case ftFloat: {
        std::ostringstream Out;
        // The stream's default of six significant digits, so 1.5 stays "1.5".
        Out << F->AsFloat();
        return Out.str();
    }
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return F->AsString();
    default: {
        // Line breaks become one blank, and the text passes through Windows-1252 and back, so the
        // expected value keeps only what that round trip keeps.
        std::string Flat = StringReplace(CellText, "\r\n", " ", rfReplaceAll);
        return TextAsUtf8(TextAsWindows1252(Flat));
    }
    }
}

TEST_F(ExportPeerTest, SylkConvertsWithTheSameValues)
{
    Grid->ExportOptions()->SetExportType(wwgetSYLK);
    Grid->ExportOptions()->SetOptions(Grid->ExportOptions()->Options() +
                                      TwwExportSaveOptions{esoShowRecordNo});
    Grid->ExportOptions()->Save();
    TRows Want = Expected([&](std::vector<std::string>& Row, int Counter) {
        Row.push_back(std::to_string(Counter));
        // Each cell's expectation comes from the column's field and the grid's text for it.
        for (int I = 0; I < Grid->FieldCount(); ++I)
            Row.push_back(SylkShown(Grid->DataLink()->Fields(I), Grid->GetCellText(I)));
    });
    std::vector<std::string> Titles{"#"};
    for (int I = 0; I < Grid->FieldCount(); ++I)
        Titles.push_back(Grid->ColumnOfDataCol(I)->Title());
    Want.insert(Want.begin(), Titles);
    const TRows Got = Read("sylk");
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t R = 0; R < Want.size(); ++R)
        EXPECT_EQ(Got[R], Want[R]) << "row " << R;
}

TEST_F(ExportPeerTest, SylkTitlesOverTwoRowsHoldTheGroup)
{
    // "No.~Id" puts a title over two lines, and Price and Cost share the group Money. With two
    // title lines, the first row holds "No." and the group, and the second holds Id and the two
    // column titles.
    Grid->SetUseTFields(false);
    TStringList Lines;
    Lines.Add("Id\t4\tNo.~Id");
    Lines.Add("Price\t8\tPrice\tF\tMoney");
    Lines.Add("Cost\t8\tCost\tF\tMoney");
    Grid->SetSelected(&Lines);
    Grid->Layout()->SetTitleLines(2);
    PumpEdits();
    Grid->ExportOptions()->SetExportType(wwgetSYLK);
    Grid->ExportOptions()->Save();
    const TRows Got = Read("sylk");
    ASSERT_GE(Got.size(), 3u);
    EXPECT_EQ(Got[0], (std::vector<std::string>{"No.", "Money", ""}));
    EXPECT_EQ(Got[1], (std::vector<std::string>{"Id", "Price", "Cost"}));
    // Record 1 holds Id 1, Price 1.5 and Cost 2.25, read through SylkShown's formats.
    EXPECT_EQ(Got[2], (std::vector<std::string>{"1", "1.5", "$2.25 "}));
    // Two title rows and one row per record, with no record-number column since esoShowRecordNo is
    // not added here.
    EXPECT_EQ(Got.size(), std::size_t(Records + 2));
}

} // namespace
