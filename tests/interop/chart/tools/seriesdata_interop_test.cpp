// The series data exports read back by Python's own readers (csv with each delimiter,
// ElementTree, html.parser, xlrd): for a table of charts and options, every reader gets
// exactly the cells of the series back.
#include "chart/core/chartvaluelist.h"
#include "chart/tools/seriesdataflags.h"
#include "chart/tools/seriesdatahtml.h"
#include "chart/tools/seriesdatatext.h"
#include "chart/tools/seriesdataxls.h"
#include "chart/tools/seriesdataxml.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "tests/chart/tools/exporttesthost.h"
#include "tests/interop/grid/pythonpeer.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace SeriesDataInteropTest {

using TestSupport::ReadAll;
using TestSupport::TempFolderTest;
using TRows = std::vector<std::vector<std::string>>;

// The reader script, reached from the fixtures folder by a relative path.
const std::string Peer =
    std::string(TARNWICK_FIXTURES) + "/../interop/chart/tools/seriesdata_peer.py";

// The reader ends each row with 0x1E and splits its cells with 0x1F; an empty row stays empty
// rather than one empty cell, and text after the last 0x1E is dropped. "a\x1Fb\x1E\x1E" gives {{a,
// b}, {}}.
TRows ParseRows(const std::string& Out)
{
    TRows Rows;
    std::size_t Start = 0;
    for (std::size_t End; (End = Out.find('\x1e', Start)) != std::string::npos; Start = End + 1) {
        std::vector<std::string> Cells;
        const std::string Row = Out.substr(Start, End - Start);
        std::size_t From = 0;
        if (!Row.empty())
            for (;;) {
                const std::size_t To = Row.find('\x1f', From);
                // For the last cell To is npos, so the length wraps and substr takes the rest of
                // the row.
                Cells.push_back(Row.substr(From, To - From));
                if (To == std::string::npos)
                    break;
                From = To + 1;
            }
        Rows.push_back(Cells);
    }
    return Rows;
}

// Which of the exporter's Include switches a run sets.
struct TOptions {
    bool Index;
    bool Labels;
    bool Header;
};

// The columns of one point as the flags of the exporter ask for them; Number formats values.
std::vector<std::string> PointCells(TChartSeries* S, int I, std::uint8_t Flags,
                                    const std::function<std::string(double)>& Number,
                                    const std::function<std::string(const std::string&)>& Text)
{
    std::vector<std::string> Cells;
    if (Flags & sdfLabels)
        Cells.push_back(Text(S->PointLabel(I)));
    if (Flags & sdfPositions)
        Cells.push_back(Number(S->PositionValues()->Value(I)));
    Cells.push_back(Number(S->MainValues()->Value(I)));
    for (int L = 2; L < S->ValueLists()->Count(); ++L)
        Cells.push_back(Number(S->ValueLists()->GetValueList(L)->Value(I)));
    return Cells;
}

// As many columns as PointCells gives: label and position when flagged, plus every value list but
// the first; a series with X and Y, both flags set, has 1 + 1 + 2 - 1 = 3.
int Columns(TChartSeries* S, std::uint8_t Flags)
{
    return ((Flags & sdfLabels) ? 1 : 0) + ((Flags & sdfPositions) ? 1 : 0) +
           S->ValueLists()->Count() - 1;
}

std::uint8_t ExportFlags(TCustomChart& Chart, const TOptions& O)
{
    // The first series decides the flags for every series, and a chart with none has no flags;
    // excluding labels clears only their bit.
    std::uint8_t F = Chart.SeriesCount() > 0 ? SeriesDataFlags(Chart.Series(0)) : 0;
    return O.Labels ? F : std::uint8_t(F & ~sdfLabels);
}

// The grid is as tall as the longest series.
int Rows(TCustomChart& Chart)
{
    int N = 0;
    for (int I = 0; I < Chart.SeriesCount(); ++I)
        N = std::max(N, Chart.Series(I)->Count());
    return N;
}

// Delimited text, HTML and spreadsheet: the same grid, the text one with leading empty fields
// left out, the spreadsheet's numbers as "%.15g" and null points blank.
TRows ExpectedGrid(TCustomChart& Chart, const TOptions& O, const std::string& Kind)
{
    const std::uint8_t Flags = ExportFlags(Chart, O);
    // Text and HTML values go through FloatToStr, spreadsheet values through "%.15g".
    auto Num = [&](double V) {
        if (Kind != "xls")
            return FloatToStr(V);
        char Buf[40];
        std::snprintf(Buf, sizeof Buf, "%.15g", V);
        return std::string(Buf);
    };
    // A spreadsheet label is expected as it reads back after a trip through Windows-1252; HTML
    // labels are made UTF-8 and text labels kept as bytes.
    auto Txt = [&](const std::string& S) {
        if (Kind == "xls")
            return TextAsUtf8(TextAsWindows1252(S));
        return Kind == "html" ? TextAsUtf8(S) : S;
    };
    TRows Grid;
    // The text export is never expected with a header row, even with IncludeHeader set.
    if (O.Header && Kind != "text") {
        std::vector<std::string> H;
        if (O.Index)
            H.push_back("Index");
        for (int I = 0; I < Chart.SeriesCount(); ++I) {
            TChartSeries* S = Chart.Series(I);
            if (Flags & sdfLabels)
                H.push_back("Text");
            if (Flags & sdfPositions)
                H.push_back(S->PositionValues()->Name());
            // An HTML series with only two value lists heads its value column with the series'
            // display name.
            if (Kind == "html" && S->ValueLists()->Count() == 2) {
                H.push_back(Chart.SeriesDisplayName(S));
                continue;
            }
            for (int L = 1; L < S->ValueLists()->Count(); ++L)
                H.push_back(S->ValueLists()->GetValueList(L)->Name());
        }
        Grid.push_back(H);
    }
    for (int R = 0; R < Rows(Chart); ++R) {
        std::vector<std::string> Row;
        if (O.Index)
            Row.push_back(Num(R));
        for (int I = 0; I < Chart.SeriesCount(); ++I) {
            TChartSeries* S = Chart.Series(I);
            // A series shorter than the longest gets blank cells for its columns: with Spam's 3
            // points next to Ham's 5, rows 3 and 4 have empty Spam cells.
            if (R >= S->Count()) {
                for (int C = Columns(S, Flags); C > 0; --C)
                    Row.push_back("");
                continue;
            }
            std::vector<std::string> Cells = PointCells(S, R, Flags, Num, Txt);
            // For a null point in the spreadsheet, the last ValueLists()->Count() - 1 cells of the
            // series' block are expected blank.
            if (Kind == "xls" && S->IsNull(R))
                for (std::size_t C = Cells.size() - (S->ValueLists()->Count() - 1);
                     C < Cells.size(); ++C)
                    Cells[C] = "";
            Row.insert(Row.end(), Cells.begin(), Cells.end());
        }
        // Empty fields at the start of a text row are not expected back, as when Index is off and
        // the first series has run out.
        if (Kind == "text")
            while (!Row.empty() && Row.front().empty())
                Row.erase(Row.begin());
        Grid.push_back(Row);
    }
    return Grid;
}

// For XML: per series a row with its display name and class, a row with its point count, then a
// row per point of name and value pairs.
TRows ExpectedXml(TCustomChart& Chart, const TOptions& O)
{
    const std::uint8_t Flags = ExportFlags(Chart, O);
    TRows Rows;
    for (int I = 0; I < Chart.SeriesCount(); ++I) {
        TChartSeries* S = Chart.Series(I);
        Rows.push_back({"series", TextAsUtf8(Chart.SeriesDisplayName(S)), "TTestSeries"});
        // A radius series is expected under its own class name, any other under TTestSeries.
        if (dynamic_cast<TRadiusSeries*>(S) != nullptr)
            Rows.back()[2] = "TRadiusSeries";
        Rows.push_back({"count", std::to_string(S->Count())});
        for (int P = 0; P < S->Count(); ++P) {
            std::vector<std::string> Cells;
            if (O.Index)
                Cells = {"index", std::to_string(P)};
            if (Flags & sdfLabels) {
                // Control characters other than TAB, CR and LF are dropped.
                std::string L = TextAsUtf8(S->PointLabel(P));
                std::erase_if(L, [](char C) {
                    return static_cast<unsigned char>(C) < 0x20 && C != '\t' && C != '\r' &&
                           C != '\n';
                });
                Cells.insert(Cells.end(), {"text", L});
            }
            // Starting at 0 takes in the position list, which happens only when the flags ask for
            // positions.
            for (int L = (Flags & sdfPositions) ? 0 : 1; L < S->ValueLists()->Count(); ++L) {
                TChartValueList* V = S->ValueLists()->GetValueList(L);
                Cells.insert(Cells.end(), {V->Name(), FloatToStr(V->Value(P))});
            }
            Rows.push_back(Cells);
        }
    }
    return Rows;
}

struct TChartCase {
    const char* Name;
    std::function<void(TChart&)> Fill;
};

// Each case fills a fresh chart: uneven lengths, labels with delimiters, quotes, markup and line
// breaks, null points with extra value lists, and label bytes the case names as Windows-1252.
const TChartCase ChartCases[] = {
    {"3 and 5 points, X = index",
     [](TChart& C) {
         AddTestSeries(C, "Spam", 3);
         AddTestSeries(C, "Ham", 5, 2.5);
     }},
    {"X not index, labels with texts that break formats",
     [](TChart& C) {
         // The title holds the characters markup escapes.
         TTestSeries* S = AddTestSeries(C, "A & <B>", 4);
         S->XValues()->SetValue(3, 7.25);
         // One label holds each delimiter the text runs use, together with quotes and markup
         // characters.
         S->SetPointLabel(0, "a,b;c d\t\"q\" 'x' <&>");
         S->SetPointLabel(1, "two\r\nlines");
         S->SetPointLabel(3, "caf\xE9 \xE2\x82\xAC");
         AddTestSeries(C, "Short", 2);
     }},
    {"null points and extra value lists",
     [](TChart& C) {
         auto* R = new TRadiusSeries(&C);
         R->SetTitle("Bubbles");
         R->SetParentChart(&C);
         R->AddBubble(0, 2, 0.5, "first");
         R->AddNullPoint(1, 3);
         R->AddBubble(2, -4, 8);
         AddTestSeries(C, "Plain", 4)->AddNullPoint(4, 9);
     }},
    {"Windows-1252 label bytes",
     [](TChart& C) {
         TTestSeries* S = AddTestSeries(C, "Mail", 2);
         S->SetPointLabel(1, "gr\xFC\xDF \x80");
     }},
};

// Each row is index, labels, header, in TOptions' order.
const TOptions OptionCases[] = {
    {false, true, false},
    {true, true, true},
    {true, false, true},
    {false, true, true},
};

using SeriesDataPeer = TempFolderTest;

TEST_F(SeriesDataPeer, EveryReaderGetsTheSeriesBack)
{
    // Text runs once per delimiter; the other kinds take none and get a NUL delimiter.
    const struct {
        const char* Kind;
        char Delimiter;
    } Formats[] = {{"text", '\t'}, {"text", ','}, {"text", ';'}, {"text", ' '},
                   {"xml", 0},     {"html", 0},   {"xls", 0}};
    for (const TChartCase& Case : ChartCases)
        for (const TOptions& O : OptionCases)
            for (const auto& F : Formats) {
                const std::string Kind = F.Kind;
                const std::string What =
                    std::string(Case.Name) + ", " + Kind + " '" + std::string(1, F.Delimiter) +
                    "' index " + std::to_string(O.Index) + " labels " + std::to_string(O.Labels) +
                    " header " + std::to_string(O.Header);
                // A new chart per run, so no run starts from another's chart.
                TChart Chart;
                Case.Fill(Chart);
                std::unique_ptr<TSeriesData> Export;
                if (Kind == "text") {
                    auto T = std::make_unique<TSeriesDataText>(&Chart, nullptr);
                    T->Delimiter = F.Delimiter;
                    Export = std::move(T);
                } else if (Kind == "xml") {
                    Export = std::make_unique<TSeriesDataXML>(&Chart, nullptr);
                } else if (Kind == "html") {
                    Export = std::make_unique<TSeriesDataHTML>(&Chart, nullptr);
                } else {
                    Export = std::make_unique<TSeriesDataXLS>(&Chart, nullptr);
                }
                Export->IncludeIndex = O.Index;
                Export->IncludeLabels = O.Labels;
                Export->IncludeHeader = O.Header;
                const std::string File = Folder + "export." + Kind;
                Export->SaveToFile(File);
                // The reader gets the kind, the exported file, where to write rows and the
                // delimiter as a one-character argument.
                ASSERT_EQ(RunPython({"/usr/bin/python3", Peer, Kind, File, Folder + "out",
                                     std::string(1, F.Delimiter)}),
                          0)
                    << What;
                const TRows Back = ParseRows(ReadAll(Folder + "out"));
                const TRows Expected =
                    Kind == "xml" ? ExpectedXml(Chart, O) : ExpectedGrid(Chart, O, Kind);
                // What names the chart case, kind, delimiter and options of a failing run.
                EXPECT_EQ(Back, Expected) << What;
            }
}

} // namespace SeriesDataInteropTest
