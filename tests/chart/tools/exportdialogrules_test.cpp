// The export dialog's rules: enabled buttons by page, format and mail program, the delimiter,
// the data filter entries and their extensions, and the kept aspect.
#include "chart/tools/exportdialogrules.h"

#include <gtest/gtest.h>

namespace ExportDialogRulesTest {

// Each row gives the page, whether the chart has series, the data format and whether a mail
// program is present, then the expected Copy, Save and Send states. The table shows these
// patterns: the native page never copies, Excel data never copies, and the data page with no
// series turns all three off. Where Send is on, Mail is on too.
TEST(ExportDialogRules, ButtonStates)
{
    const struct {
        TExportPage Page;
        bool ChartWithSeries;
        TDataFormat Format;
        bool Mail;
        bool Copy, Save, Send;
    } Cases[] = {
        {epPicture, false, dfText, true, true, true, true},
        {epPicture, false, dfText, false, true, true, false},
        {epNative, false, dfText, true, false, true, true},
        {epNative, true, dfExcel, false, false, true, false},
        {epData, true, dfText, true, true, true, true},
        {epData, true, dfXML, true, true, true, true},
        {epData, true, dfExcel, true, false, true, true},
        {epData, false, dfText, true, false, false, false},
        {epData, false, dfExcel, true, false, false, false},
    };
    for (const auto& C : Cases) {
        const TExportButtons B = ExportButtonStates(C.Page, C.ChartWithSeries, C.Format, C.Mail);
        // The page and the format are streamed into the message so that a failing row can be
        // located. Rows can share both values, so the message does not always point to a single
        // row.
        EXPECT_EQ(B.Copy, C.Copy) << C.Page << C.Format;
        EXPECT_EQ(B.Save, C.Save) << C.Page << C.Format;
        EXPECT_EQ(B.Send, C.Send) << C.Page << C.Format;
    }
}

TEST(ExportDialogRules, Delimiters)
{
    // Indexes 0 to 3 give space, tab, comma and semicolon. Index 4 takes the character from the
    // custom text ('|' from "|x"), and an empty custom text falls back to a space.
    EXPECT_EQ(DataDelimiter(0, ""), ' ');
    EXPECT_EQ(DataDelimiter(1, ""), '\t');
    EXPECT_EQ(DataDelimiter(2, ""), ',');
    EXPECT_EQ(DataDelimiter(3, ""), ';') << "Colon writes semicolons";
    EXPECT_EQ(DataDelimiter(4, "|x"), '|');
    EXPECT_EQ(DataDelimiter(4, ""), ' ');
}

TEST(ExportDialogRules, DataFilters)
{
    // Text filters start at 1 and add the delimiter index. Comma (2) gives filter 3, whose
    // extension is "csv". XML with delimiter 2 still gives filter 5, so the delimiter does not
    // move XML.
    EXPECT_EQ(DataFilterIndex(dfText, 0), 1);
    EXPECT_EQ(DataFilterIndex(dfText, 2), 3);
    EXPECT_EQ(DataFilterIndex(dfXML, 2), 5);
    EXPECT_EQ(DataFilterIndex(dfExcel, 0), 7);
    EXPECT_EQ(DataFormatOfFilter(5), dfXML);
    EXPECT_EQ(DataFormatOfFilter(6), dfHTML);
    EXPECT_EQ(DataFormatOfFilter(7), dfExcel);
    EXPECT_EQ(DataFormatOfFilter(3), dfText);
    const char* const Extensions[] = {"txt", "txt", "csv", "txt", "xml", "htm", "xls"};
    for (int I = 1; I <= 7; ++I)
        EXPECT_EQ(DataFilterExtension(I), Extensions[I - 1]);
}

TEST(ExportDialogRules, KeptAspect)
{
    // The ratio is width over height: 400 / 250 = 1.6, so a width of 800 gives a height of 500,
    // and a height of 500 gives a width of 800.
    EXPECT_EQ(AspectHeight(800, 400.0 / 250), 500);
    EXPECT_EQ(AspectWidth(500, 400.0 / 250), 800);
    // Exact halves go to the even neighbour: 5 / 2 = 2.5 becomes 2, and 7 / 2 = 3.5 becomes 4.
    EXPECT_EQ(AspectHeight(5, 2.0), 2) << "2.5 rounds to even";
    EXPECT_EQ(AspectHeight(7, 2.0), 4) << "3.5 rounds to even";
}

} // namespace ExportDialogRulesTest
