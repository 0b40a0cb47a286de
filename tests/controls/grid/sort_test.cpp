// The grid's sorting: the comparison of every sort style, single-column and indexed sorts, what
// moves and what stays, handlers that answer at random or raise, and the update count.
#include "controls/grid/advgrid.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/messages.h"
#include "tests/controls/grid/advgridfixture.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Runs the grid's sort routines on small filled grids and checks the resulting order, either
// against hand-written lists or against CompareCells itself. The fixture fixes the format settings
// to comma thousands, point decimals and M/d/yyyy dates, so parsing does not depend on the
// machine, and TearDown restores them. Fill writes headers H0, H1 and so on into row 0 with the
// data below. Column reads the non-fixed rows of one column. UseStyle installs an OnGetFormat
// handler that gives every column the same style, prefix and suffix.
class SortTest : public AdvGridTest {
protected:
    void SetUp() override
    {
        AdvGridTest::SetUp();
        // Saved before any change so TearDown can restore whatever the process had.
        Saved = FormatSettings;
        FormatSettings.ThousandSeparator = ',';
        FormatSettings.DecimalSeparator = '.';
        FormatSettings.DateSeparator = '/';
        FormatSettings.ShortDateFormat = "M/d/yyyy";
    }
    void TearDown() override
    {
        FormatSettings = Saved;
        AdvGridTest::TearDown();
    }
    // Row 0 is the fixed header; the data rows follow.
    void Fill(const TRows& Rows)
    {
        // Rows must not be empty, since Rows[0] sets the column count; one row more holds the
        // header.
        Grid->SetRowCount(static_cast<int>(Rows.size()) + 1);
        Grid->SetColCount(static_cast<int>(Rows[0].size()));
        for (int C = 0; C < Grid->ColCount(); ++C)
            Grid->SetCells(C, 0, "H" + std::to_string(C));
        for (std::size_t R = 0; R < Rows.size(); ++R)
            for (std::size_t C = 0; C < Rows[R].size(); ++C)
                Grid->SetCells(static_cast<int>(C), static_cast<int>(R) + 1, Rows[R][C]);
    }
    // Starts at FixedRows and runs to the last row, so footers are included.
    std::vector<std::string> Column(int C)
    {
        std::vector<std::string> Result;
        for (int R = Grid->FixedRows(); R < Grid->RowCount(); ++R)
            Result.push_back(Grid->Cells(C, R));
        return Result;
    }
    // Every row, header included, over the first Cols columns.
    TRows AllRows(int Cols)
    {
        TRows Result;
        for (int R = 0; R < Grid->RowCount(); ++R) {
            std::vector<std::string> Line;
            for (int C = 0; C < Cols; ++C)
                Line.push_back(Grid->Cells(C, R));
            Result.push_back(Line);
        }
        return Result;
    }
    void UseStyle(TSortStyle Style, const std::string& Prefix = "", const std::string& Suffix = "")
    {
        // Captured by value so the handler stays valid after UseStyle returns; the column argument
        // is ignored.
        Grid->OnGetFormat = [=](TObject*, int, TSortStyle& S, std::string& P, std::string& X) {
            S = Style;
            P = Prefix;
            X = Suffix;
        };
    }
    TFormatSettings Saved;
};

// Each case puts A in row 1 and B in row 2 of column 1 and expects CompareCells to give 1 when A
// sorts after B, -1 before it and 0 when they tie.
TEST_F(SortTest, CompareCellsFollowsEachStyle)
{
    struct TCase {
        TSortStyle Style;
        std::string Suffix;
        std::string A;
        std::string B;
        int Expected;
    };
    // Per the table, styles 1, 5 and 10 put "a" after "B" while styles 4 and 11 ignore case, and
    // 11 also ties "é" with "É". Style 9 reads thousands separators, style 3 reads dates in the
    // set format with an unreadable date first, and styles 6 and 7 read day-first and month-first
    // dates with 99 before 00. Style 13 compares HTML by its text. Style 0 handles numbers, text
    // and dates, styles 8, 12 and 14 tie here, and 99 compares as text.
    const std::vector<TCase> Cases = {
        {1, "", "b", "a", 1},
        {1, "", "a", "B", 1},
        {5, "", "a", "B", 1},
        {4, "", "a", "B", -1},
        {4, "", "abc", "ABC", 0},
        {2, "", "10", "9", 1},
        {2, "", "", "0", 0},
        {2, "", "", "-1", 1},
        {2, "", "abc", "5", 0},
        {2, "", "1,234", "5", 0},
        {2, " kg", "10 kg", "9 kg", 1},
        {9, "", "1,234", "999", 1},
        {9, "", "-1,000.5", "-999", -1},
        {3, "", "1/2/2020", "12/1/2019", 1},
        {3, "", "not a date", "1/1/1900", -1},
        {6, "", "31/12/99", "01/01/00", -1},
        {6, "", "1.2.2020", "31-1-2020", 1},
        {6, "", "31/02/2020", "01/01/1990", -1},
        {7, "", "12/31/99", "01/01/00", -1},
        {7, "", "02/01/2020", "01/31/2020", 1},
        {0, "", "10", "9", 1},
        {0, "", "b", "a", 1},
        {0, "", "1/2/2020", "12/1/2019", 1},
        {8, "", "a", "b", 0},
        {10, "", "a", "B", 1},
        {11, "", "a", "B", -1},
        {11, "", "\xC3\xA9", "\xC3\x89", 0},
        {12, "", "a", "b", 0},
        {13, "", "<b>b</b>", "a", 1},
        {13, "", "<i>a</i>", "b", -1},
        {14, "", "x", "y", 0},
        {99, "", "b", "a", 1},
    };
    // Two blank data rows give rows 1 and 2 to overwrite in every case.
    Fill({{"", ""}, {"", ""}});
    for (const TCase& Case : Cases) {
        UseStyle(Case.Style, "", Case.Suffix);
        Grid->SetCells(1, 1, Case.A);
        Grid->SetCells(1, 2, Case.B);
        EXPECT_EQ(Grid->CompareCells(1, 1, 2), Case.Expected)
            << "style " << Case.Style << ": '" << Case.A << "' against '" << Case.B << "'";
    }
}

// Each case fills column 1 in the given order and sorts, and the header must stay "H1". With a "
// kg" suffix the numbers are read without it. Without IgnoreBlanks an empty numeric cell sorts as
// 0, between -1 and 5; with it, blanks go last in either direction.
TEST_F(SortTest, SortsColumnsAsTheUserExpects)
{
    struct TCase {
        std::string Name;
        TSortStyle Style;
        std::string Suffix;
        TSortDirection Direction;
        bool IgnoreBlanks;
        std::vector<std::string> Cells;
        std::vector<std::string> Expected;
    };
    const std::vector<TCase> Cases = {
        {"plain text", 1, "", sdAscending, false, {"b", "a", "c"}, {"a", "b", "c"}},
        {"descending", 1, "", sdDescending, false, {"b", "a", "c"}, {"c", "b", "a"}},
        {"suffix",
         2,
         " kg",
         sdAscending,
         false,
         {"10 kg", "9 kg", "100 kg"},
         {"9 kg", "10 kg", "100 kg"}},
        {"empty as zero", 2, "", sdAscending, false, {"5", "", "-1"}, {"-1", "", "5"}},
        {"blanks last ascending",
         2,
         "",
         sdAscending,
         true,
         {"", "2", "0", "", "1"},
         {"0", "1", "2", "", ""}},
        {"blanks last descending",
         2,
         "",
         sdDescending,
         true,
         {"", "2", "0", "", "1"},
         {"2", "1", "0", "", ""}},
        {"blanks last as text", 1, "", sdDescending, true, {"b", "", "a"}, {"b", "a", ""}},
        {"day first dates",
         6,
         "",
         sdAscending,
         false,
         {"01/01/00", "31/12/99"},
         {"31/12/99", "01/01/00"}},
        {"month first dates",
         7,
         "",
         sdDescending,
         false,
         {"12/31/1999", "1/1/2000", "6/1/99"},
         {"1/1/2000", "12/31/1999", "6/1/99"}},
    };
    for (const TCase& Case : Cases) {
        TRows Rows;
        for (const std::string& Cell : Case.Cells)
            Rows.push_back({"", Cell});
        Fill(Rows);
        UseStyle(Case.Style, "", Case.Suffix);
        Grid->SetSortColumn(1);
        Grid->SetSortDirection(Case.Direction);
        Grid->SetSortIgnoreBlanks(Case.IgnoreBlanks);
        Grid->SortByColumn();
        EXPECT_EQ(Column(1), Case.Expected) << Case.Name;
        EXPECT_EQ(Grid->Cells(1, 0), "H1") << Case.Name;
    }
}

// Column 1 ties three rows on "x". Without SortFull the tied rows keep their former order. With
// it, columns 2 and 3 break the ties in turn, so "1" comes before "2" and, where column 2 also
// ties, "A" before "a".
TEST_F(SortTest, TiesGoToTheNextColumnsOnlyWithSortFull)
{
    Fill({{"", "x", "2", "b"}, {"", "x", "1", "a"}, {"", "a", "9", "c"}, {"", "x", "1", "A"}});
    Grid->SetSortColumn(1);
    Grid->SetSortFull(false);
    Grid->SortByColumn();
    // Equal rows keep their order.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"9", "2", "1", "1"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"c", "b", "a", "A"}));
    Grid->SetSortFull(true);
    Grid->SortByColumn();
    EXPECT_EQ(Column(2), (std::vector<std::string>{"9", "1", "1", "2"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"c", "A", "a", "b"}));
}

TEST_F(SortTest, ASortByOneColumnOrdersAsTheColumnByColumnComparison)
{
    // A one-column sort reads flat keys; with a column of equal cells after it and SortFull,
    // the same rows go through the comparison of cell keys step by step. Both must agree, on
    // texts that share long beginnings or begin one another, hold bytes above 127 or a zero,
    // numbers that do not read, blanks, dates and HTML.
    const std::vector<std::string> Pool = {"",
                                           "abc",
                                           "abcdefgh",
                                           "abcdefghi",
                                           std::string("abcdefgh\0", 9),
                                           "abcdefgh\xFF",
                                           "ABCDEFGHij",
                                           "caf\xC3\xA9",
                                           "caf\xC3\xA9s",
                                           "\xFF",
                                           "12.5",
                                           "-3",
                                           "1,234",
                                           "1,234.5",
                                           "x7",
                                           "0",
                                           "3/4/2020",
                                           "12/31/1999",
                                           "31/12/1999",
                                           "2/30/2020",
                                           "<b>ab</b>c",
                                           "<i>abc</i>",
                                           "a&amp;b",
                                           "zebra",
                                           "Zebra"};
    // A fixed seed gives the same 400 rows on every run; a third of the values join two pool
    // entries, so prefixes and mixed kinds meet.
    std::mt19937 Random(7);
    TRows Rows;
    for (int I = 0; I < 400; ++I) {
        std::string Value = Pool[Random() % Pool.size()];
        if (Random() % 3 == 0)
            Value += Pool[Random() % Pool.size()];
        // Column 0 keeps each row's first index as its identity, and column 2 is equal everywhere,
        // so the full sort's tie-break never decides and only the comparison path differs.
        Rows.push_back({std::to_string(I), Value, "same"});
    }
    for (TSortStyle Style : {1, 2, 3, 4, 5, 6, 7, 9, 13})
        for (bool Descending : {false, true})
            for (bool IgnoreBlanks : {false, true}) {
                UseStyle(Style);
                Grid->SetSortDirection(Descending ? sdDescending : sdAscending);
                Grid->SetSortIgnoreBlanks(IgnoreBlanks);
                Grid->SetSortColumn(1);
                // Each sort is preceded by a fresh Fill, so both start from the same order, which
                // matters because tied rows keep their order.
                Fill(Rows);
                Grid->SetSortFull(false);
                Grid->SortByColumn();
                const std::vector<std::string> Flat = Column(0);
                Fill(Rows);
                Grid->SetSortFull(true);
                Grid->SortByColumn();
                EXPECT_EQ(Flat, Column(0)) << "style " << Style << (Descending ? " down" : " up")
                                           << (IgnoreBlanks ? " blanks last" : "");
            }
}

TEST_F(SortTest, NumericCellsCompareAsTheirCorrectlyRoundedValues)
{
    // Plain decimals are read without the general number parser; they must order exactly as
    // their nearest doubles, also where two texts differ only past a double's precision.
    std::vector<std::string> Texts = {"0",
                                      "-0",
                                      "007",
                                      "0.1",
                                      "0.10",
                                      "-0.1",
                                      "1.5",
                                      "1.",
                                      ".5",
                                      "1e2",
                                      "100",
                                      "99.999999999999",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.30000000000000004",
                                      "0.3",
                                      "-12.5",
                                      "9007199254740993",
                                      "9007199254740992"};
    // Random decimals with up to 9 integer and 8 fraction digits, half of them negative, are added
    // to the hand-picked texts.
    std::mt19937 Random(5);
    for (int I = 0; I < 200; ++I) {
        std::string T = Random() % 2 ? "-" : "";
        const int IntDigits = 1 + static_cast<int>(Random() % 9);
        for (int D = 0; D < IntDigits; ++D)
            T += static_cast<char>('0' + Random() % 10);
        if (Random() % 2) {
            T += '.';
            const int Frac = 1 + static_cast<int>(Random() % 8);
            for (int D = 0; D < Frac; ++D)
                T += static_cast<char>('0' + Random() % 10);
        }
        Texts.push_back(T);
    }
    Fill({{"", ""}, {"", ""}});
    UseStyle(2);
    for (const std::string& A : Texts)
        for (std::size_t J = 0; J < Texts.size(); J += 7) {
            const std::string& B = Texts[J];
            Grid->SetCells(1, 1, A);
            Grid->SetCells(1, 2, B);
            // strtod gives the correctly rounded double as the reference. Equal doubles must tie,
            // so "0.1" and "0.10", "-0" and "0", and 9007199254740993 and 9007199254740992 all
            // compare 0.
            const double VA = std::strtod(A.c_str(), nullptr);
            const double VB = std::strtod(B.c_str(), nullptr);
            const int Expected = VA < VB ? -1 : (VB < VA ? 1 : 0);
            EXPECT_EQ(Grid->CompareCells(1, 1, 2), Expected) << A << " against " << B;
        }
}

TEST_F(SortTest, AFullSortOrdersTiedRowsAsTheRowByRowComparison)
{
    // A full sort orders by the first column's flat keys and then each run of rows tied there
    // by the columns to the right. Where every column compares consistently the order must be
    // the stable one of the row-by-row comparison, CompareCells column after column.
    const std::vector<std::vector<std::string>> Pools = {
        {"1", "2", "10", "-3", "2.5", "1.0"},    // the sort column: numbers, many ties
        {"a", "B", "b", "ab", "a"},              // texts
        {"1", "10", "9", "-1", "0.5"},           // numbers
        {"1/2/2020", "12/31/1999", "3/4/2020"}}; // dates
    struct TCase {
        TSortStyle Lead;
        std::vector<TSortStyle> Further; // columns 2 to 4
        bool Blanks;                     // some cells of the further columns empty
    };
    const TCase Cases[] = {
        {0, {0, 0, 0}, false},    {2, {1, 2, 3}, true}, {9, {4, 9, 7}, true},
        {0, {10, 11, 13}, false}, {1, {5, 2, 6}, true}, {4, {4, 14, 3}, false},
    };
    // One generator serves all cases, so each case gets different rows but every run gets the same
    // ones.
    std::mt19937 Random(11);
    for (const TCase& Case : Cases)
        for (bool Descending : {false, true})
            for (bool IgnoreBlanks : {false, true}) {
                TRows Rows;
                for (int I = 0; I < 300; ++I) {
                    std::vector<std::string> Row{std::to_string(I)};
                    for (const auto& Pool : Pools) {
                        std::string Value = Pool[Random() % Pool.size()];
                        // Row.size() > 1 skips the sort column, so blanks fall only in columns 2
                        // to 4.
                        if (Case.Blanks && Row.size() > 1 && Random() % 5 == 0)
                            Value.clear();
                        Row.push_back(Value);
                    }
                    Rows.push_back(Row);
                }
                // Indexed by column: the ids in column 0 get text style 1, the sort column the
                // lead style, and columns 2 to 4 the further styles.
                const std::vector<TSortStyle> Styles = {1, Case.Lead, Case.Further[0],
                                                        Case.Further[1], Case.Further[2]};
                Grid->OnGetFormat = [&](TObject*, int ACol, TSortStyle& S, std::string&,
                                        std::string&) {
                    S = Styles[static_cast<std::size_t>(ACol)];
                };
                Grid->SetSortDirection(Descending ? sdDescending : sdAscending);
                Grid->SetSortIgnoreBlanks(IgnoreBlanks);
                Grid->SetSortColumn(1);
                Grid->SetSortFull(true);
                Fill(Rows);
                std::vector<int> Expected(Rows.size());
                for (std::size_t I = 0; I < Expected.size(); ++I)
                    Expected[I] = static_cast<int>(I) + 1;
                // The reference is a stable sort of the row numbers using CompareCells on columns
                // 1 to 4, negated when descending. It has to run before SortByColumn, while every
                // row still stands where Fill put it.
                std::stable_sort(Expected.begin(), Expected.end(), [&](int A, int B) {
                    for (int C = 1; C < 5; ++C) {
                        const int Result = Grid->CompareCells(C, A, B);
                        if (Result != 0)
                            return (Descending ? -Result : Result) < 0;
                    }
                    return false;
                });
                std::vector<std::string> ExpectedIds;
                // Data rows start at 1 under the header and ids at 0, hence Row - 1.
                for (int Row : Expected)
                    ExpectedIds.push_back(std::to_string(Row - 1));
                Grid->SortByColumn();
                EXPECT_EQ(Column(0), ExpectedIds)
                    << "lead style " << Case.Lead << (Descending ? " down" : " up")
                    << (IgnoreBlanks ? " blanks last" : "");
            }
}

// Handlers that answer -1, 0 or 1 at random give no consistent order, yet the sort must end with
// the same rows, only rearranged. Both lists are sorted before comparing, so only which rows are
// present counts; the header is left out.
TEST_F(SortTest, ARandomHandlerLeavesAPermutationOfTheRows)
{
    TRows Rows;
    for (int I = 0; I < 300; ++I)
        Rows.push_back({"", std::to_string(I), "x" + std::to_string(I % 7)});
    for (TSortStyle Style : {8, 12}) {
        Fill(Rows);
        UseStyle(Style);
        std::mt19937 Random(static_cast<unsigned>(Style));
        // Both handlers are set, so whichever one style 8 or 12 consults finds a random answer.
        Grid->OnCustomCompare = [&](TObject*, const std::string&, const std::string&, int& Res) {
            Res = static_cast<int>(Random() % 3) - 1;
        };
        Grid->OnRawCompare = [&](TObject*, int, int, int, int& Res) {
            Res = static_cast<int>(Random() % 3) - 1;
        };
        Grid->SetSortColumn(1);
        Grid->SortByColumn();
        TRows After = AllRows(3);
        std::sort(After.begin() + 1, After.end());
        TRows Expected = Rows;
        std::sort(Expected.begin(), Expected.end());
        EXPECT_EQ(TRows(After.begin() + 1, After.end()), Expected) << "style " << Style;
    }
}

TEST_F(SortTest, RawCompareSeesTheRowsAsTheyStoodBeforeTheSort)
{
    const std::vector<std::string> Values = {"5", "3", "9", "1", "7", "3"};
    TRows Rows;
    for (std::size_t I = 0; I < Values.size(); ++I)
        Rows.push_back({"", Values[I], std::to_string(I)});
    Fill(Rows);
    UseStyle(12);
    bool SawChange = false;
    // Column 2 holds each row's first index. SawChange turns true if a call sees a row away from
    // its place or a column other than 1. The handler orders by the first values, so it is right
    // only while rows stay put during the comparisons.
    Grid->OnRawCompare = [&](TObject*, int Col, int Row1, int Row2, int& Res) {
        SawChange = SawChange || Col != 1 || Grid->Cells(2, Row1) != std::to_string(Row1 - 1) ||
                    Grid->Cells(2, Row2) != std::to_string(Row2 - 1);
        Res = Values[static_cast<std::size_t>(Row1 - 1)].compare(
            Values[static_cast<std::size_t>(Row2 - 1)]);
    };
    Grid->SetSortColumn(1);
    Grid->SetSortFull(false);
    Grid->SortByColumn();
    EXPECT_FALSE(SawChange);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "3", "3", "5", "7", "9"}));
    // The two "3"s, first at indexes 1 and 5, keep that order, so column 2 ends 3, 1, 5, 0, 4, 2.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"3", "1", "5", "0", "4", "2"}));
}

// The third comparison throws from whichever handler is called. Afterwards cells, counts, widths,
// heights, the hidden column, the current row and the update count must all be as they were.
TEST_F(SortTest, ARaisingHandlerLeavesTheGridAsItWas)
{
    Fill({{"z", "c", "1"}, {"y", "a", "2"}, {"x", "b", "3"}, {"w", "d", "4"}});
    Grid->SetSortNormalCellsOnly(true);
    Grid->SetColWidths(2, 77);
    Grid->SetRowHeights(2, 40);
    Grid->HideColumn(2);
    Grid->SetRow(3);
    const TRows Before = AllRows(3);
    const int Rows = Grid->RowCount();
    const int Cols = Grid->ColCount();
    const int Width = Grid->ColWidths(1);
    for (TSortStyle Style : {8, 12}) {
        UseStyle(Style);
        int Calls = 0;
        Grid->OnCustomCompare = [&](TObject*, const std::string&, const std::string&, int& Res) {
            if (++Calls == 3)
                throw std::runtime_error("compare failed");
            Res = 1;
        };
        Grid->OnRawCompare = [&](TObject*, int, int, int, int& Res) {
            if (++Calls == 3)
                throw EAdvGridError("compare failed");
            Res = -1;
        };
        Grid->SetSortColumn(1);
        EXPECT_ANY_THROW(Grid->SortByColumn());
        EXPECT_EQ(AllRows(3), Before);
        EXPECT_EQ(Grid->RowCount(), Rows);
        EXPECT_EQ(Grid->ColCount(), Cols);
        EXPECT_EQ(Grid->ColWidths(1), Width);
        EXPECT_EQ(Grid->RowHeights(2), 40);
        EXPECT_EQ(Grid->Row(), 3);
        EXPECT_EQ(Grid->UpdateCount(), 0);
    }
}

TEST_F(SortTest, MoveRowOnSortParksTheCursorBelowTheDataWhileTheSortRuns)
{
    struct TCase {
        bool MoveRowOnSort;
        bool Raise;
    };
    // With MoveRowOnSort every comparison sees three extra rows and the cursor parked on the first
    // of them. Afterwards those rows are gone and the cursor follows its data: "a" sorts first, so
    // Row ends at 1. A raising handler leaves it at 2, where "a" still is.
    for (const TCase& Case : std::vector<TCase>{{false, false}, {true, false}, {true, true}}) {
        Fill({{"", "c"}, {"", "a"}, {"", "d"}, {"", "b"}});
        const int Rows = Grid->RowCount();
        Grid->SetRow(2); // "a"
        Grid->Navigation()->MoveRowOnSort = Case.MoveRowOnSort;
        UseStyle(12);
        std::vector<int> RowsSeen;
        std::vector<int> RowCountsSeen;
        Grid->OnRawCompare = [&](TObject*, int Col, int Row1, int Row2, int& Res) {
            RowsSeen.push_back(Grid->Row());
            RowCountsSeen.push_back(Grid->RowCount());
            if (Case.Raise)
                throw EAdvGridError("compare failed");
            Res = Grid->Cells(Col, Row1).compare(Grid->Cells(Col, Row2));
        };
        Grid->SetSortColumn(1);
        if (Case.Raise)
            EXPECT_ANY_THROW(Grid->SortByColumn());
        else
            Grid->SortByColumn();
        ASSERT_FALSE(RowsSeen.empty()) << Case.MoveRowOnSort;
        const int Parked = Rows; // the first of three rows added below the data
        for (std::size_t I = 0; I < RowsSeen.size(); ++I) {
            EXPECT_EQ(RowsSeen[I], Case.MoveRowOnSort ? Parked : 2) << Case.MoveRowOnSort;
            EXPECT_EQ(RowCountsSeen[I], Case.MoveRowOnSort ? Rows + 3 : Rows) << Case.MoveRowOnSort;
        }
        EXPECT_EQ(Grid->RowCount(), Rows);
        EXPECT_EQ(Grid->Row(), Case.Raise ? 2 : 1) << "the cursor stays with its data";
        EXPECT_EQ(Grid->UpdateCount(), 0);
    }
    Grid->Navigation()->MoveRowOnSort = false;
}

TEST_F(SortTest, ASortColumnOutsideTheColumnsSortsNothing)
{
    Fill({{"b", "b"}, {"a", "a"}});
    // -1, 2 (one past the last of two columns) and 1000 leave the rows as they were, without an
    // error.
    for (int Col : {-1, 2, 1000}) {
        Grid->SetSortColumn(Col);
        Grid->SortByColumn();
        EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));
    }
}

// Column 1 ascends and column 2 descends within equal column 1 entries, with the empty cell first
// when ascending. With IgnoreBlanks the blank goes last, also under column 1's descending order.
TEST_F(SortTest, IndexedSortMixesDirections)
{
    Fill({{"", "x", "1"}, {"", "y", "2"}, {"", "x", "3"}, {"", "y", "1"}, {"", "", "5"}});
    Grid->SortIndexes()->AddIndex(1, true);
    Grid->SortIndexes()->AddIndex(2, false);
    Grid->SortByIndex();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "x", "x", "y", "y"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"5", "3", "1", "2", "1"}));
    // Blanks go last in each entry's own direction.
    Grid->SortIndexes()->Clear();
    Grid->SortIndexes()->AddIndex(1, false);
    Grid->SortIndexes()->AddIndex(2, true);
    Grid->SetSortIgnoreBlanks(true);
    Grid->SortByIndex();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"y", "y", "x", "x", ""}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"1", "2", "1", "3", "5"}));
}

TEST_F(SortTest, IndexedSortWithoutIndexesRaisesAndChangesNothing)
{
    Fill({{"b"}, {"a"}});
    try {
        Grid->SortByIndex();
        FAIL() << "no error";
    } catch (const EAdvGridError& E) {
        // The message text is part of what is checked.
        EXPECT_EQ(E.Message(), "No indexes specified for indexed sort");
    }
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

// Only the sort column's cells are reordered; columns 0 and 2 stay where they were.
TEST_F(SortTest, SingleColumnSortMovesOnlyTheSortColumn)
{
    Fill({{"r1", "b", "1"}, {"r2", "c", "2"}, {"r3", "a", "3"}});
    Grid->SetSortSingleColumn(true);
    Grid->SetSortColumn(1);
    Grid->SortByColumn();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"r1", "r2", "r3"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"1", "2", "3"}));
}

// With SortNormalCellsOnly the fixed column 0 stays. Once FixedCols is 0 it is a normal column and
// moves with its rows.
TEST_F(SortTest, NormalCellsOnlyKeepsColumnZeroInPlace)
{
    Fill({{"1", "b"}, {"2", "c"}, {"3", "a"}});
    Grid->SetSortNormalCellsOnly(true);
    Grid->SetSortColumn(1);
    Grid->SortByColumn();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c"}));
    Grid->SetFixedCols(0);
    Grid->SetSortDirection(sdDescending);
    Grid->SortByColumn();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"3", "2", "1"}));
}

// With two fixed rows and one footer, rows 0 and 1 and the last row stay, and only "c", "a", "b"
// are sorted. Column starts at FixedRows, so it also returns the footer.
TEST_F(SortTest, FixedRowsAndFootersNeverMove)
{
    Fill({{"", "top"}, {"", "c"}, {"", "a"}, {"", "b"}, {"", "foot"}});
    Grid->SetFixedRows(2);
    Grid->SetFixedFooters(1);
    Grid->SetSortColumn(1);
    Grid->SortByColumn();
    EXPECT_EQ(Grid->Cells(1, 0), "H1");
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c", "foot"}));
    EXPECT_EQ(Grid->Cells(1, 1), "top");
}

// Row 2, "c", carries an object, a height of 33 and a selection. After the sort "c" is in row 3,
// and the object, the height, the selection and the current row all follow it. Hidden column 2 is
// sorted with the rest.
TEST_F(SortTest, HiddenCellsObjectsHeightsAndSelectionTravelWithTheirRows)
{
    Fill({{"", "b", "hb", "vb"}, {"", "c", "hc", "vc"}, {"", "a", "ha", "va"}});
    TObject Marker;
    Grid->SetObjects(3, 2, &Marker);
    Grid->SetRowHeights(2, 33);
    Grid->MouseActions()->DisjunctRowSelect = true;
    Grid->SetRowSelected(2, true);
    Grid->HideColumn(2);
    Grid->SetRow(2);
    Grid->SetSortColumn(1);
    Grid->SortByColumn();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"ha", "hb", "hc"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"va", "vb", "vc"}));
    EXPECT_EQ(Grid->Objects(3, 3), &Marker);
    EXPECT_EQ(Grid->Objects(3, 2), nullptr);
    EXPECT_EQ(Grid->RowHeights(3), 33);
    EXPECT_NE(Grid->RowHeights(2), 33);
    EXPECT_TRUE(Grid->RowSelected(3));
    EXPECT_FALSE(Grid->RowSelected(2));
    EXPECT_EQ(Grid->Row(), 3);
    // Cleared so the grid holds no pointer to the local Marker once the test ends.
    Grid->SetObjects(3, 3, nullptr);
}

// SwapRows exchanges the cells and heights of whole rows; with SortSingleColumn only the sort
// column's cells swap.
TEST_F(SortTest, SwapRowsExchangesWholeRowsOrTheSortCell)
{
    Fill({{"a", "1", "x"}, {"b", "2", "y"}});
    Grid->SetRowHeights(1, 30);
    Grid->SwapRows(1, 2);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(Grid->RowHeights(2), 30);
    Grid->SetSortSingleColumn(true);
    Grid->SetSortColumn(1);
    Grid->SwapRows(1, 2);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2"}));
}

// Update calls nest, so two BeginUpdate calls give 2, and while the count is up WM_ERASEBKGND
// returns 1 without erasing. A third EndUpdate leaves the count at 0 rather than taking it below.
TEST_F(SortTest, UpdateCountHoldsBackErasing)
{
    Grid->BeginUpdate();
    Grid->BeginUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 2);
    EXPECT_EQ(Grid->Perform(WM_ERASEBKGND, 0, 0), 1);
    Grid->EndUpdate();
    Grid->EndUpdate();
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

// Uses its own application and a shown form rather than the grid fixture, so painting runs on a
// real form.
class SortPaintTest : public ::testing::Test {
protected:
    TTestApplication App;
};

TEST_F(SortPaintTest, NothingIsPaintedWhileAnUpdateRuns)
{
    TForm* Form = ShownForm(&App, 420, 320);
    auto Grid = new TAdvStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetCells(1, 1, "text");
    Pump();
    // Paints into a recording device through a canvas passed in wParam and returns how many
    // drawing calls it received.
    const auto PaintCalls = [Grid] {
        TRecordingDevice Device(Grid->ClientWidth(), Grid->ClientHeight());
        TCanvas Canvas(&Device);
        Grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
        return Device.Calls().size();
    };
    // During an update a paint makes no drawing calls; once the update ends, the same paint draws.
    Grid->BeginUpdate();
    EXPECT_EQ(PaintCalls(), 0u);
    Grid->EndUpdate();
    EXPECT_GT(PaintCalls(), 0u);
    delete Form;
}

} // namespace
