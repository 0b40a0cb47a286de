// The four series data exports, exactly: columns by the flags, the index, labels and header
// options, series of different lengths side by side, null points, extra value lists, texts
// that would break a format, and the spreadsheet's limits.
#include "chart/tools/seriesdatahtml.h"
#include "chart/tools/seriesdatatext.h"
#include "chart/tools/seriesdataxls.h"
#include "chart/tools/seriesdataxml.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "tests/chart/tools/exporttesthost.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace SeriesDataTest {

using TestSupport::ReadAll;

TEST(SeriesData, AChartWithoutSeriesExportsNothing)
{
    // With no series, the text export is empty while HTML and XML still write their outer
    // elements.
    TChart Chart;
    TSeriesDataText Text(&Chart, nullptr);
    EXPECT_EQ(Text.RowCount(), 0);
    EXPECT_EQ(Text.BuildText(), "");
    TSeriesDataHTML Html(&Chart, nullptr);
    EXPECT_EQ(Html.BuildText(), "<table border=\"1\">\r\n\r\n</table>");
    TSeriesDataXML Xml(&Chart, nullptr);
    EXPECT_EQ(Xml.BuildText(), "<?xml version=\"1.0\" ?>\r\n<chart></chart>");
}

TEST(SeriesData, DelimitedTextOfTwoSeriesOfThreeAndFivePoints)
{
    TChart Chart;
    TTestSeries* A = AddTestSeries(Chart, "A", 3);
    // The expected text shows A holding 1, 11, 21 and B, given 2, holding 2, 12 … 42. In rows past
    // A's third point, A contributes no fields at all, so only B's value is left.
    AddTestSeries(Chart, "B", 5, 2);
    A->SetPointLabel(1, "x");
    TSeriesDataText Text(&Chart, nullptr);
    Text.Delimiter = ';';
    // The first series' flags give every series a label column; an empty field at the start
    // of a line leaves nothing behind.
    EXPECT_EQ(Text.BuildText(), "1;;2\r\n"
                                "x;11;;12\r\n"
                                "21;;22\r\n"
                                "32\r\n"
                                "42\r\n");
    // The index is 0-based and comes first, and the empty label after it keeps its place.
    // IncludeHeader adds no line to this export.
    Text.IncludeIndex = true;
    Text.IncludeHeader = true;
    EXPECT_EQ(Text.BuildText().substr(0, 15), "0;;1;;2\r\n1;x;11") << "no header line ever";
    // With labels off, each row holds only the index and one value per series.
    Text.IncludeLabels = false;
    EXPECT_EQ(Text.BuildText().substr(0, 16), "0;1;2\r\n1;11;12\r\n");
}

TEST(SeriesData, PositionsAndFurtherListsAreColumns)
{
    TChart Chart;
    auto* R = new TRadiusSeries(&Chart);
    R->SetTitle("Bubbles");
    R->SetParentChart(&Chart);
    R->AddBubble(1.5, 2, 0.25);
    R->AddBubble(3, -4, 8);
    TSeriesDataText Text(&Chart, R);
    // X is written because 1.5 and 3 are not the point indexes, and each further value list, here
    // Radius, adds a column after Y.
    EXPECT_EQ(Text.BuildText(), "1.5\t2\t0.25\r\n3\t-4\t8\r\n");

    TSeriesDataXML Xml(&Chart, R);
    // When one series is exported, the document's root is the series element with no chart element
    // around it. With no index or text attribute, two spaces follow "point".
    EXPECT_EQ(Xml.BuildText(), "<?xml version=\"1.0\" ?>\r\n"
                               "<series title=\"Bubbles\" type=\"TRadiusSeries\">\r\n"
                               "<points count=\"2\">\r\n"
                               "<point  X=\"1.5\" Y=\"2\" Radius=\"0.25\"/>\r\n"
                               "<point  X=\"3\" Y=\"-4\" Radius=\"8\"/>\r\n"
                               "\r\n"
                               "</points>\r\n"
                               "</series>\r\n\r\n");

    TSeriesDataHTML Html(&Chart, R);
    Html.IncludeHeader = true;
    Html.IncludeIndex = true;
    // The header row names the columns Index, X, Y, Radius.
    EXPECT_EQ(Html.BuildText(), "<table border=\"1\">\r\n"
                                "<tr><td>Index</td><td>X</td><td>Y</td><td>Radius</td></tr>\r\n"
                                "<tr><td>0</td><td>1.5</td><td>2</td><td>0.25</td></tr>\r\n"
                                "<tr><td>1</td><td>3</td><td>-4</td><td>8</td></tr>\r\n"
                                "\r\n</table>");
}

TEST(SeriesData, TheHtmlHeaderOfAPlainSeriesShowsItsTitle)
{
    TChart Chart;
    TTestSeries* A = AddTestSeries(Chart, "Spam", 2);
    A->SetPointLabel(0, "a<b");
    TSeriesDataHTML Html(&Chart, nullptr);
    Html.IncludeHeader = true;
    // For a plain series, the value column's header is the series title and the label column is
    // headed "Text". A point without a label gives an empty cell, and "<" is escaped.
    EXPECT_EQ(Html.BuildText(), "<table border=\"1\">\r\n"
                                "<tr><td>Text</td><td>Spam</td></tr>\r\n"
                                "<tr><td>a&lt;b</td><td>1</td></tr>\r\n"
                                "<tr><td></td><td>11</td></tr>\r\n"
                                "\r\n</table>");
}

TEST(SeriesData, XmlStaysWellFormedWhateverTheTextsHold)
{
    TChart Chart;
    TTestSeries* A = AddTestSeries(Chart, "a&b<\"c\">'d'", 1);
    A->SetPointLabel(0, "t\tc\r\nl\x01\xE9");
    TSeriesDataXML Xml(&Chart, nullptr);
    Xml.IncludeIndex = true;
    // The title escapes all five XML special characters. In the label, tab, CR and LF become
    // character references, the control byte is dropped, and the last byte is re-encoded as the
    // two bytes shown.
    EXPECT_EQ(
        Xml.BuildText(),
        "<?xml version=\"1.0\" ?>\r\n<chart>"
        "<series title=\"a&amp;b&lt;&quot;c&quot;&gt;&apos;d&apos;\" type=\"TTestSeries\">\r\n"
        "<points count=\"1\">\r\n"
        "<point index=\"0\" text=\"t&#9;c&#13;&#10;l\xC3\xA9\" Y=\"1\"/>\r\n"
        "\r\n</points>\r\n</series>\r\n\r\n</chart>");
}

TEST(SeriesData, DelimitedFieldsHoldingTheDelimiterAreQuoted)
{
    TChart Chart;
    TTestSeries* A = AddTestSeries(Chart, "A", 3);
    A->SetPointLabel(0, "a,b");
    A->SetPointLabel(1, "say \"hi\"");
    A->SetPointLabel(2, "two\r\nlines");
    TSeriesDataText Text(&Chart, A);
    Text.Delimiter = ',';
    // A field holding the delimiter, a quote or a line break is wrapped in quotes, with inner
    // quotes doubled.
    EXPECT_EQ(Text.BuildText(), "\"a,b\",1\r\n\"say \"\"hi\"\"\",11\r\n\"two\r\nlines\",21\r\n");
}

TEST(SeriesData, ANullPointIsBlankOnlyInTheSpreadsheet)
{
    TChart Chart;
    TTestSeries* A = AddTestSeries(Chart, "A", 1);
    A->AddNullPoint(1, 5);
    TSeriesDataText Text(&Chart, A);
    // The text export writes the null point's value 5 like any other point.
    EXPECT_EQ(Text.BuildText(), "1\r\n5\r\n");
    TSeriesDataXLS Xls(&Chart, A);
    const std::string Sheet = Xls.BuildSheet();
    // BOF, dimensions, number cell, blank cell, EOF.
    ASSERT_EQ(Sheet.size(), 12u + 14u + 19u + 11u + 4u);
    // 45 = 12 + 14 + 19 is where the fourth record, the blank cell, starts.
    EXPECT_EQ(Sheet.substr(45, 4), std::string("\x01\x00\x07\x00", 4));
}

TEST(SeriesData, SpreadsheetLayout)
{
    TChart Chart;
    TTestSeries* A = AddTestSeries(Chart, "A", 1);
    A->SetPointLabel(0, "\xE2\x82\xAC\xE6\x97\xA5");
    AddTestSeries(Chart, "B", 2);
    TSeriesDataXLS Xls(&Chart, nullptr);
    Xls.IncludeIndex = true;
    Xls.IncludeHeader = true;
    const std::string Sheet = Xls.BuildSheet();
    // The length is passed explicitly because the bytes contain zeros. It is the sum of the record
    // sizes in the order they appear.
    const std::string Expected = std::string(
        "\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00"
        "\x00\x02\x0A\x00\x00\x00\x03\x00\x00\x00\x05\x00\x00\x00"
        // Header: Index, Text, Y, Text, Y.
        "\x04\x00\x0D\x00\x00\x00\x00\x00\x00\x00\x00\x05Index"
        "\x04\x00\x0C\x00\x00\x00\x01\x00\x00\x00\x00\x04Text"
        "\x04\x00\x09\x00\x00\x00\x02\x00\x00\x00\x00\x01Y"
        "\x04\x00\x0C\x00\x00\x00\x03\x00\x00\x00\x00\x04Text"
        "\x04\x00\x09\x00\x00\x00\x04\x00\x00\x00\x00\x01Y"
        // Row 1: 0, the label in Windows-1252 ("?" for the character it lacks), 1, "", 1.
        "\x03\x00\x0F\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x04\x00\x0A\x00\x01\x00\x01\x00\x00\x00\x00\x02\x80?"
        "\x03\x00\x0F\x00\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF0\x3F"
        "\x04\x00\x08\x00\x01\x00\x03\x00\x00\x00\x00\x00"
        "\x03\x00\x0F\x00\x01\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF0\x3F"
        // Row 2: 1, "" and a blank for A, which has no point there, then "", 11.
        "\x03\x00\x0F\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF0\x3F"
        "\x04\x00\x08\x00\x02\x00\x01\x00\x00\x00\x00\x00"
        "\x01\x00\x07\x00\x02\x00\x02\x00\x00\x00\x00"
        "\x04\x00\x08\x00\x02\x00\x03\x00\x00\x00\x00\x00"
        "\x03\x00\x0F\x00\x02\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x26\x40"
        "\x0A\x00\x00\x00",
        12 + 14 + 17 + 16 + 13 + 16 + 13 + 19 + 14 + 19 + 12 + 19 + 19 + 12 + 11 + 12 + 19 + 4);
    ASSERT_EQ(Sheet.size(), Expected.size());
    // The comparison is byte by byte, so a failure reports the first offset that differs.
    for (std::size_t I = 0; I < Sheet.size(); ++I)
        ASSERT_EQ(int(static_cast<unsigned char>(Sheet[I])),
                  int(static_cast<unsigned char>(Expected[I])))
            << I;
}

TEST(SeriesData, ASheetTooBigIsRefusedBeforeAnythingIsWritten)
{
    TestSupport::TTempFolder Temp;
    const std::string File = Temp.Path() + "big.xls";
    TestSupport::WriteAll(File, "old");
    TChart Chart;
    // 65,535 data rows fit. The header row makes 65,536, which is refused, and SaveToFile throws
    // before the file is touched, so "old" remains.
    TTestSeries* A = AddTestSeries(Chart, "A", 65535);
    TSeriesDataXLS Xls(&Chart, A);
    EXPECT_NO_THROW(Xls.BuildSheet()) << "65,535 rows fit";
    Xls.IncludeHeader = true;
    EXPECT_THROW(Xls.SaveToFile(File), Exception) << "65,536 with the header";
    EXPECT_EQ(ReadAll(File), "old");

    TChart Wide;
    // 257 one-point series without labels or index give 257 value columns, which is refused.
    for (int I = 0; I < 257; ++I)
        AddTestSeries(Wide, "S" + std::to_string(I), 1);
    TSeriesDataXLS WideXls(&Wide, nullptr);
    EXPECT_THROW(WideXls.BuildSheet(), Exception);
}

TEST(SeriesData, SavingReplacesTheFileWhole)
{
    TestSupport::TTempFolder Temp;
    const std::string File = Temp.Path() + "data.txt";
    // The old contents are longer than the new text, so a leftover tail would show if the file
    // were only overwritten in place.
    TestSupport::WriteAll(File, "old contents that are longer");
    TChart Chart;
    AddTestSeries(Chart, "A", 2);
    TSeriesDataText Text(&Chart, nullptr);
    Text.SaveToFile(File);
    EXPECT_EQ(ReadAll(File), "1\r\n11\r\n");
}

} // namespace SeriesDataTest
