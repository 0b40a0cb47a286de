// Every format the export dialog offers, saved through its Save button for a chart and opened by
// a program other people use: ImageMagick reads the bitmap, emf2svg and libwmf turn the
// metafiles into SVG that xmllint and librsvg read, the independent reader decodes the native
// file, Python's csv module reads the text, xmllint the XML and the HTML, and gnumeric's
// ssconvert the Excel sheet; each gets the chart's size or its series' values back.
#include "chart/core/chartlegend.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/emfexportformat.h"
#include "chart/tools/exportdialogrules.h"
#include "chart/tools/teeemfoptions.h"
#include "chart/tools/teeexportform.h"
#include "chart/tools/teestore.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/ui/dialogservice.h"
#include "tests/chart/tools/exporttesthost.h"
#include "tests/interop/chart/tools/exportpeers.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ExportFormInteropTest {

using ExportPeers::RunTool;
using ExportPeers::SvgTexts;
using TestSupport::ReadAll;

class ExportFormFiles : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        RegisterNativeChartClasses();
        Chart = new TChart(&Host);
        Chart->SetParent(&Host);
        Chart->SetBounds(0, 0, 400, 250);
        AddTestSeries(*Chart, "Spam", 3)->XValues()->SetValue(0, 0.5); // X is no mere index
        Chart->Legend()->SetLegendStyle(lsSeries);
        Form->SetTag(reinterpret_cast<std::intptr_t>(Chart));
        Form->Show();
        Pump();
    }

    // Saves the current page through the dialog's Save button as Name in the test's folder.
    std::string Save(const std::string& Name)
    {
        const std::string Path = Folder + Name;
        Dialogs.Answer(mrOk, Path);
        Form->BSaveClick(Form->BSave);
        EXPECT_FALSE(ReadAll(Path).empty()) << Name << " was not written";
        return Path;
    }

    void DataPage(TDataFormat Format)
    {
        Form->PageControl1->SetActivePage(Form->TabData);
        Form->PageControl1Change(Form->PageControl1);
        Form->RGText->SetItemIndex(Format);
    }

    struct TToolRun {
        int Code = -1; // the exit code; -1 when it did not start
        std::string Out;
    };
    // Argv run to its end, its output kept.
    TToolRun Run(const std::vector<std::string>& Argv)
    {
        const std::string Out = Folder + "tool-" + std::to_string(++FRuns) + ".txt";
        const int Code = RunTool(Argv, Out);
        return {Code, ReadAll(Out)};
    }

    // An SVG made by a peer is well-formed XML that librsvg draws into a PNG ImageMagick reads.
    void ExpectDrawnSvg(const std::string& Svg)
    {
        const TToolRun Lint = Run({"/usr/bin/xmllint", "--noout", Svg});
        EXPECT_EQ(Lint.Code, 0) << Lint.Out;
        const std::string Png = Svg + ".png";
        const TToolRun Draw = Run({"/usr/bin/rsvg-convert", "-o", Png, Svg});
        EXPECT_EQ(Draw.Code, 0) << Draw.Out;
        const TToolRun Read = Run({"/usr/bin/identify", "-format", "%m", Png});
        EXPECT_EQ(Read.Out, "PNG");
        // The legend's series title stays a text.
        EXPECT_NE(SvgTexts(ReadAll(Svg)).find("Spam"), std::string::npos) << ReadAll(Svg);
    }

    TTestApplication App;
    TScriptedDialogs Dialogs;
    TForm Host{nullptr};
    TChart* Chart = nullptr;
    std::unique_ptr<TTeeExportForm> Form = std::make_unique<TTeeExportForm>(nullptr);

private:
    int FRuns = 0;
};

// The series' rows as the data exports write them by default: X, then Y.
const std::string Rows = "0.5,1\n1,11\n2,21\n";

TEST_F(ExportFormFiles, TheBitmapIsReadByImageMagick)
{
    Form->RGFormat->SetItemIndex(0);
    const std::string File = Save("chart.bmp");
    const TToolRun Read = Run({"/usr/bin/identify", "-format", "%m %w %h", File});
    EXPECT_EQ(Read.Code, 0) << Read.Out;
    EXPECT_EQ(Read.Out, "BMP3 400 250"); // a bitmap with the version 3 header
}

TEST_F(ExportFormFiles, TheEnhancedMetafileIsReadByEmf2svg)
{
    Form->RGFormat->SetItemIndex(1);
    const std::string File = Save("chart.emf");
    const std::string Svg = Folder + "chart.svg";
    const TToolRun Convert = Run({"/usr/bin/emf2svg-conv", "-i", File, "-o", Svg});
    EXPECT_EQ(Convert.Code, 0) << Convert.Out;
    ExpectDrawnSvg(Svg);
}

TEST_F(ExportFormFiles, TheWindowsMetafileIsReadByLibwmf)
{
    Form->RGFormat->SetItemIndex(1);
    auto* Metafile = dynamic_cast<TEMFExportFormat*>(Form->SelectedFormat());
    ASSERT_NE(Metafile, nullptr);
    Metafile->Options()->CBEnhanced->SetChecked(false);
    const std::string File = Save("chart.wmf");
    const std::string Svg = Folder + "chart-wmf.svg";
    const TToolRun Convert = Run({"/usr/bin/wmf2svg", "-o", Svg, File});
    EXPECT_EQ(Convert.Code, 0) << Convert.Out;
    ExpectDrawnSvg(Svg);
}

TEST_F(ExportFormFiles, TheNativeFileIsDecodedByTheIndependentReader)
{
    Form->PageControl1->SetActivePage(Form->TabNative);
    Form->PageControl1Change(Form->PageControl1);
    Form->CBNativeData->SetChecked(true);
    const std::string File = Save("chart.tee");
    const std::string Out = Folder + "native.txt";
    const TToolRun Read =
        Run({"/usr/bin/python3",
             std::string(TARNWICK_FIXTURES) + "/../interop/chart/tools/nativechart_peer.py", File,
             Out, "0"});
    EXPECT_EQ(Read.Code, 0) << Read.Out;
    const std::string Lines = ReadAll(Out);
    EXPECT_EQ(Lines.rfind("series ", 0), 0u) << Lines;
    for (const char* Y : {" 1.0 ", " 11.0 ", " 21.0 "})
        EXPECT_NE(Lines.find(Y), std::string::npos) << Y << " in " << Lines;
}

TEST_F(ExportFormFiles, TheTextIsReadByPythonsCsvModule)
{
    DataPage(dfText);
    const std::string File = Save("data.txt");
    const TToolRun Read =
        Run({"/usr/bin/python3", "-c",
             "import csv, sys\n"
             "for row in csv.reader(open(sys.argv[1], newline=''), delimiter='\\t'):\n"
             "    print(','.join(row))\n",
             File});
    EXPECT_EQ(Read.Code, 0) << Read.Out;
    EXPECT_EQ(Read.Out, Rows);
}

TEST_F(ExportFormFiles, TheXmlIsReadByXmllint)
{
    DataPage(dfXML);
    const std::string File = Save("data.xml");
    const TToolRun Lint = Run({"/usr/bin/xmllint", "--noout", File});
    EXPECT_EQ(Lint.Code, 0) << Lint.Out;
    const TToolRun Values = Run({"/usr/bin/xmllint", "--xpath", "//point/@*", File});
    EXPECT_EQ(Values.Code, 0) << Values.Out;
    for (const char* Y : {"\"0.5\"", "\"1\"", "\"11\"", "\"21\""})
        EXPECT_NE(Values.Out.find(Y), std::string::npos) << Y << " in " << Values.Out;
}

TEST_F(ExportFormFiles, TheHtmlIsReadByXmllint)
{
    DataPage(dfHTML);
    const std::string File = Save("data.htm");
    const TToolRun Lint = Run({"/usr/bin/xmllint", "--html", "--noout", File});
    EXPECT_EQ(Lint.Code, 0) << Lint.Out;
    EXPECT_EQ(Lint.Out, "");
    const TToolRun Cells = Run({"/usr/bin/xmllint", "--html", "--xpath", "//tr", File});
    EXPECT_EQ(Cells.Code, 0) << Cells.Out;
    for (const char* Y : {">0.5<", ">1<", ">11<", ">21<"})
        EXPECT_NE(Cells.Out.find(Y), std::string::npos) << Y << " in " << Cells.Out;
}

TEST_F(ExportFormFiles, TheExcelSheetIsReadByGnumeric)
{
    DataPage(dfExcel);
    const std::string File = Save("data.xls");
    const std::string Csv = Folder + "data.csv";
    const TToolRun Convert = Run({"/usr/bin/ssconvert", File, Csv});
    EXPECT_EQ(Convert.Code, 0) << Convert.Out;
    EXPECT_EQ(ReadAll(Csv), Rows);
}

} // namespace ExportFormInteropTest
