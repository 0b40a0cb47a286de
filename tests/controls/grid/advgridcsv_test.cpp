// The CSV load: delimiter detection, quoted fields, line breaks, offsets and a grid that holds
// exactly the file afterwards.
#include "controls/grid/advgrid.h"
#include "tests/support/growth.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using TestSupport::TempFolderTest;

using TRows = std::vector<std::vector<std::string>>;

// One CSV load case holds the file's bytes, the delimiter set before loading, whether "~" marks a
// line break, and the expected cells by row, then column.
struct TCsvCase {
    const char* Name;
    std::string File;
    char Delimiter; // '\0': detect
    bool Tilde;
    TRows Cells;
};

class GridCsvTest : public TempFolderTest {
protected:
    void Load(TAdvStringGrid& Grid, const std::string& Text)
    {
        // Binary mode keeps the line ends as written. The temporary stream is closed at the end of
        // this statement, before LoadFromCSV reads the file.
        std::ofstream(Folder + "f.csv", std::ios::binary | std::ios::trunc) << Text;
        Grid.LoadFromCSV(Folder + "f.csv");
    }
};

TEST_F(GridCsvTest, ReadsFieldsAsTheyWereWritten)
{
    // A single line gives no delimiter to detect, so the whole line stays one field. An unclosed
    // quote mid-line empties its field up to the next delimiter, while in the last field it keeps
    // its text with the doubled quote undone. A quoted line feed, and "~" with TildeLineBreaks,
    // become CRLF in the cell, and a set tab makes commas plain text.
    const std::vector<TCsvCase> Cases = {
        {"semicolons", "a;b;c\r\n1;2;3\r\n", '\0', false, {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"one line, no delimiter", "a;b;c\r\n", '\0', false, {{"a;b;c"}}},
        {"doubled quote", "\"x\"\"y\",z\r\n1,2\r\n", '\0', false, {{"x\"y", "z"}, {"1", "2"}}},
        {"first lone quote closes",
         "\"x\"\"\",z\r\n1,2\r\n",
         '\0',
         false,
         {{"x\"", "z"}, {"1", "2"}}},
        {"never closes, fields follow",
         "\"abc,def;x\r\nb,c\r\n",
         ',',
         false,
         {{"", "def;x"}, {"b", "c"}}},
        {"never closes, empty up to the next delimiter only",
         "1;\"ab;c;d\n",
         ';',
         false,
         {{"1", "", "c", "d"}}},
        {"never closes, last field",
         "a,\"op\"\"en\r\nb,c\r\n",
         ',',
         false,
         {{"a", "op\"en"}, {"b", "c"}}},
        {"spans lines", "\"one\ntwo\",x\r\n1,2\r\n", ',', false, {{"one\r\ntwo", "x"}, {"1", "2"}}},
        {"tilde", "one~two,x\r\n1,2\r\n", '\0', true, {{"one\r\ntwo", "x"}, {"1", "2"}}},
        {"tab set", "a\tb,c\n", '\t', false, {{"a", "b,c"}}},
        {"empty fields", ",,\r\n,,\r\n", '\0', false, {{"", "", ""}, {"", "", ""}}},
        {"no final line end", "a|b\n1|2", '\0', false, {{"a", "b"}, {"1", "2"}}},
    };
    for (const TCsvCase& Case : Cases) {
        TAdvStringGrid G(nullptr);
        G.CSVDelimiter = Case.Delimiter;
        G.TildeLineBreaks = Case.Tilde;
        Load(G, Case.File);
        // The row count must equal the file's lines exactly.
        EXPECT_EQ(int(Case.Cells.size()), G.RowCount()) << Case.Name;
        for (std::size_t R = 0; R < Case.Cells.size(); ++R)
            for (std::size_t C = 0; C < Case.Cells[R].size(); ++C)
                EXPECT_EQ(Case.Cells[R][C], G.Cells(int(C), int(R)))
                    << Case.Name << " " << C << "," << R;
        // CSVDelimiter must hold after the load what it held before, '\0' included.
        EXPECT_EQ(Case.Delimiter, G.CSVDelimiter) << "the detected delimiter serves one load";
    }
}

TEST_F(GridCsvTest, ColumnsGrowAndOldCellsGo)
{
    TAdvStringGrid G(nullptr);
    G.SetColCount(2);
    G.SetRowCount(8);
    G.SetCells(1, 0, "old");
    G.SetCells(0, 7, "stale");
    // The load sets the counts to the file's 4 columns and 2 rows. Regrowing to 8 rows shows that
    // the old text of row 7 was freed, not just hidden.
    Load(G, "a,b,c,d\r\n1,2,3,4\r\n");
    EXPECT_EQ(4, G.ColCount());
    EXPECT_EQ(2, G.RowCount());
    EXPECT_EQ("b", G.Cells(1, 0));
    G.SetRowCount(8);
    EXPECT_EQ("", G.Cells(0, 7));
}

TEST_F(GridCsvTest, FixedCellsStayWhenLeftOut)
{
    TAdvStringGrid G(nullptr);
    G.SetColCount(3);
    G.SetRowCount(3);
    G.SetFixedRows(1);
    G.SetFixedCols(1);
    G.SetCells(1, 0, "head");
    G.IncludeFixedCells = false;
    // With fixed cells left out, the file's cells start at (1,1) and fixed row 0 keeps "head". The
    // 3 rows are one fixed row plus the file's two.
    Load(G, "a,b\r\n1,2\r\n");
    EXPECT_EQ(3, G.RowCount());
    EXPECT_EQ("head", G.Cells(1, 0));
    EXPECT_EQ("a", G.Cells(1, 1));
    EXPECT_EQ("2", G.Cells(2, 2));
}

TEST_F(GridCsvTest, OemTextIsConvertedBeforeSplitting)
{
    TAdvStringGrid G(nullptr);
    G.SetOemConvert(true);
    // 0x81 is u with diaeresis in the OEM code page.
    Load(G, "M\x81nchen;x\r\n1;2\r\n");
    // The converted character is stored as its UTF-8 bytes.
    EXPECT_EQ("M\xc3\xbcnchen", G.Cells(0, 0));
}

TEST_F(GridCsvTest, ProgressEndsAtAHundred)
{
    TAdvStringGrid G(nullptr);
    std::vector<int> Seen;
    G.OnFileProgress = [&Seen](TObject*, short P) { Seen.push_back(P); };
    Load(G, "a,b\r\n1,2\r\n3,4\r\n");
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(100, Seen.back());
    EXPECT_THROW(G.LoadFromCSV(Folder + "missing.csv"), EAdvGridError);
}

} // namespace

namespace {

// One long line of fields loads in time linear in its length: growing a grid with set column
// widths a column per field took 13 seconds for 256 KiB. Sixteen times the line may take about
// sixteen times as long, never 256.
TEST_F(GridCsvTest, ALongLineLoadsInTimeLinearInItsLength)
{
    // Run builds one line of Fields copies of "a" and sets column 0's width so the grid has column
    // widths to carry as it grows. It then checks that every field became a column.
    const auto Run = [&](int Fields) {
        std::string Line = "a";
        for (int I = 1; I < Fields; ++I)
            Line += ",a";
        TAdvStringGrid G(nullptr);
        G.SetColWidths(0, 50);
        G.CSVDelimiter = ',';
        Load(G, Line + "\r\n");
        ASSERT_EQ(Fields, G.ColCount());
        ASSERT_EQ("a", G.Cells(Fields - 1, 0));
    };
    // 32 * 1024 fields are sixteen times 2 * 1024, and the larger run may take at most 64 times as
    // long as the smaller.
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        64.0, [&] { Run(2 * 1024); }, [&] { Run(32 * 1024); }));
}

} // namespace
