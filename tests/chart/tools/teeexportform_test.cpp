// The export dialog, headless: what it shows for a chart and for another panel, the buttons
// by page and format, the kept aspect, saving data through the filter the user picked, the
// metafile format's second filter entry, the file size, and Send without a mail program.
#include "chart/tools/bmpexportformat.h"
#include "chart/tools/emfexportformat.h"
#include "chart/tools/teeemfoptions.h"
#include "chart/tools/teeexportform.h"
#include "chart/tools/teestore.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/ui/dialogservice.h"
#include "tests/chart/tools/exporttesthost.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace TeeExportFormTest {

using TestSupport::ReadAll;

// A panel that is not a chart.
class TPlainPanel : public TCustomTeePanel {
public:
    // The first TPlainPanel built registers the class. The function-local static makes sure the
    // lambda runs only once, however many panels are created.
    explicit TPlainPanel(TComponent* AOwner) : TCustomTeePanel(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TPlainPanel>();
            return true;
        }();
        (void)Done;
    }

protected:
    // It draws nothing. Only the type matters, because the dialog treats it as a panel that is not
    // a chart.
    void InternalDraw(const TRect&) override {}
};

class ExportForm : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        RegisterNativeChartClasses();
        // getenv may return null, so that case is kept as an empty PATH, which TearDown then
        // restores.
        const char* Old = std::getenv("PATH");
        FOldPath = Old != nullptr ? Old : "";
        ::setenv("PATH", Folder.c_str(), 1); // no xdg-email
        // The chart is owned and parented by Host. Its 400 by 250 bounds are what the width and
        // height edits must show.
        Chart = new TChart(&Host);
        Chart->SetParent(&Host);
        Chart->SetBounds(0, 0, 400, 250);
        // One series named "Spam" with 3 points, so the series list holds "(all)" and "Spam", two
        // entries.
        Series = AddTestSeries(*Chart, "Spam", 3);
    }
    void TearDown() override { ::setenv("PATH", FOldPath.c_str(), 1); }
    void ShowFor(TCustomTeePanel* Panel)
    {
        // The panel to export reaches the dialog through its Tag, as the pointer cast to an
        // integer. Pump then handles the messages that showing the form posts.
        Form->SetTag(reinterpret_cast<std::intptr_t>(Panel));
        Form->Show();
        Pump();
    }

    TTestApplication App;
    TScriptedDialogs Dialogs;
    TForm Host{nullptr};
    TChart* Chart = nullptr;
    TTestSeries* Series = nullptr;
    // Form is declared after Host and the chart, so it is destroyed before them.
    std::unique_ptr<TTeeExportForm> Form = std::make_unique<TTeeExportForm>(nullptr);

private:
    std::string FOldPath;
};

TEST_F(ExportForm, ForAChart)
{
    ShowFor(Chart);
    EXPECT_EQ(Form->Caption(), "Export Chart");
    EXPECT_EQ(Form->EWidth->Text(), "400");
    EXPECT_EQ(Form->EHeight->Text(), "250");
    ASSERT_EQ(Form->RGFormat->Items()->Count(), 2);
    EXPECT_EQ(Form->RGFormat->Items()->Strings(0), "as &Bitmap");
    EXPECT_EQ(Form->RGFormat->Items()->Strings(1), "as &Metafile");
    EXPECT_EQ(Form->RGFormat->ItemIndex(), 0);
    // This filter order fixes the indices the later tests rely on: bitmap is 1, enhanced metafile
    // 2 and plain metafile 3.
    EXPECT_EQ(Form->SaveDialogPicture->Filter(),
              "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    EXPECT_EQ(Form->CBSeries->Items()->Strings(0), "(all)");
    EXPECT_EQ(Form->CBSeries->Items()->Count(), 2);
    EXPECT_EQ(Form->CBSeries->ItemIndex(), 0);
    EXPECT_TRUE(Form->TabData->TabVisible());
    EXPECT_EQ(Form->CBDelim->ItemIndex(), 1) << "Tab";
    EXPECT_TRUE(Form->TabOptions->TabVisible()) << "the bitmap has options";
    EXPECT_TRUE(Form->BCopy->Enabled());
    EXPECT_FALSE(Form->BSend->Enabled()) << "no mail program";
}

TEST_F(ExportForm, ForAPanelThatIsNoChart)
{
    // Host owns the panel, so the test does not delete it.
    auto* Panel = new TPlainPanel(&Host);
    Panel->SetParent(&Host);
    ShowFor(Panel);
    EXPECT_FALSE(Form->TabData->TabVisible());
    EXPECT_FALSE(Form->CBNativeData->Visible());
    Form->PageControl1->SetActivePage(Form->TabNative);
    // The page is switched with SetActivePage, then UpdateExportButtons is called by hand. On the
    // native page for a non-chart panel, Copy is off and Save stays on.
    Form->UpdateExportButtons();
    EXPECT_FALSE(Form->BCopy->Enabled());
    EXPECT_TRUE(Form->BSave->Enabled());
    Dialogs.Answer(mrOk, Folder + "panel.tee");
    Form->BSaveClick(Form->BSave);
    // "TPF0" at the start of the file marks a component stream. Since the panel is not a chart,
    // the native save writes the panel itself.
    EXPECT_EQ(ReadAll(Folder + "panel.tee").substr(0, 4), "TPF0") << "a plain component stream";
}

TEST_F(ExportForm, ExcelDisablesCopy)
{
    ShowFor(Chart);
    Form->PageControl1->SetActivePage(Form->TabData);
    // The change handler is called by hand after the page switch so the buttons are set for the
    // Data page.
    Form->PageControl1Change(Form->PageControl1);
    EXPECT_TRUE(Form->BCopy->Enabled());
    // Excel turns off Copy and the delimiter and leaves Header on. XML turns Copy back on and
    // Header off.
    Form->RGText->SetItemIndex(dfExcel);
    EXPECT_FALSE(Form->BCopy->Enabled());
    EXPECT_TRUE(Form->CBHeader->Enabled());
    EXPECT_FALSE(Form->CBDelim->Enabled());
    Form->RGText->SetItemIndex(dfXML);
    EXPECT_TRUE(Form->BCopy->Enabled());
    EXPECT_FALSE(Form->CBHeader->Enabled());
}

TEST_F(ExportForm, KeepsTheAspect)
{
    ShowFor(Chart);
    // The aspect is 400:250, which is 1.6. A width of 800 gives a height of 500, and a height of
    // 100 then gives a width of 160.
    Form->EWidth->SetText("800");
    EXPECT_EQ(Form->EHeight->Text(), "500");
    Form->EHeight->SetText("100");
    EXPECT_EQ(Form->EWidth->Text(), "160");
    // With the aspect unchecked, changing the width leaves the height at 100.
    Form->CBAspect->SetChecked(false);
    Form->EWidth->SetText("300");
    EXPECT_EQ(Form->EHeight->Text(), "100");
}

TEST_F(ExportForm, SavingDataThroughTheXmlFilterSavesXml)
{
    ShowFor(Chart);
    Form->PageControl1->SetActivePage(Form->TabData);
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Value = Folder + "data.xml";
    // Filter index 5 is the XML entry the user picks. The dialog had offered index 2, Tab
    // delimited, and the form switches RGText to XML from the picked filter.
    Answer.FilterIndex = 5;
    Dialogs.Answer(Answer);
    Form->BSaveClick(Form->BSave);
    EXPECT_EQ(Form->RGText->ItemIndex(), dfXML);
    // The first 21 characters of the XML declaration.
    EXPECT_EQ(ReadAll(Folder + "data.xml").substr(0, 21), "<?xml version=\"1.0\" ?");
    ASSERT_FALSE(Dialogs.Calls().empty());
    EXPECT_EQ(Dialogs.Calls().back().FilterIndex, 2) << "the Tab delimited entry was offered";
}

TEST_F(ExportForm, ColonWritesSemicolons)
{
    // Point 0's x is set to 0.5 so the output shows a decimal x. Each row is written as x;y ending
    // in CRLF, and the y values here are 1, 11 and 21.
    Series->XValues()->SetValue(0, 0.5);
    ShowFor(Chart);
    Form->PageControl1->SetActivePage(Form->TabData);
    // Delimiter index 3, named Colon in this test, is expected to write semicolons.
    Form->CBDelim->SetItemIndex(3);
    Dialogs.Answer(mrOk, Folder + "data.txt");
    Form->BSaveClick(Form->BSave);
    EXPECT_EQ(ReadAll(Folder + "data.txt"), "0.5;1\r\n1;11\r\n2;21\r\n");
}

TEST_F(ExportForm, TheMetafileSavesWmfThroughTheSecondEntry)
{
    ShowFor(Chart);
    Form->RGFormat->SetItemIndex(1);
    // Format item 1 is the metafile format. Checked Enhanced means "emf" and filter 2, and
    // unchecking it means "wmf" and filter 3, matching the third filter entry.
    auto* Metafile = dynamic_cast<TEMFExportFormat*>(Form->SelectedFormat());
    ASSERT_NE(Metafile, nullptr);
    EXPECT_EQ(Metafile->FileExtension(), "emf");
    EXPECT_EQ(Metafile->FilterIndex(), 2);
    Metafile->Options()->CBEnhanced->SetChecked(false);
    EXPECT_EQ(Metafile->FileExtension(), "wmf");
    EXPECT_EQ(Metafile->FilterIndex(), 3);
    Dialogs.Answer(mrOk, Folder + "chart.wmf");
    Form->BSaveClick(Form->BSave);
    // The save dialog was opened on the WMF entry.
    EXPECT_EQ(Dialogs.Calls().back().FilterIndex, 3);
    EXPECT_FALSE(ReadAll(Folder + "chart.wmf").empty());
}

TEST_F(ExportForm, ACancelledSaveWritesNothing)
{
    ShowFor(Chart);
    Dialogs.Answer(mrCancel);
    Form->BSaveClick(Form->BSave);
    // A cancelled dialog must leave the temp folder with no files at all.
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
}

TEST_F(ExportForm, FileSize)
{
    ShowFor(Chart);
    // The size stays "?" until CBFileSize is checked.
    EXPECT_EQ(Form->LabelSize->Caption(), "?");
    Form->CBFileSize->SetChecked(true);
    // The click handlers are called directly after SetChecked. The label must then equal the byte
    // count of the native stream written with data, or without it once CBNativeData is cleared.
    Form->CBFileSizeClick(Form->CBFileSize);
    TStringStream With("");
    WriteNativeChart(Chart, &With, true);
    EXPECT_EQ(Form->LabelSize->Caption(), std::to_string(With.Size()) + " bytes");
    Form->CBNativeData->SetChecked(false);
    Form->CBNativeDataClick(Form->CBNativeData);
    TStringStream Without("");
    WriteNativeChart(Chart, &Without, false);
    EXPECT_EQ(Form->LabelSize->Caption(), std::to_string(Without.Size()) + " bytes");
}

TEST_F(ExportForm, APictureFormatNeedsAPanel)
{
    TBMPExportFormat Format;
    // try and catch are used rather than EXPECT_THROW so the exception's message can be checked as
    // well.
    try {
        Format.CopyToClipboard();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Panel property is not set in Export format");
    }
}

} // namespace TeeExportFormTest

namespace TeeExportFormTest {

TEST_F(ExportForm, APanelFreedWhileTheDialogIsUpIsForgotten)
{
    ShowFor(Chart);
    // The chart is freed while the dialog still holds it. The dialog then has no export panel and
    // its selected format no panel, so a native save throws and creates no file.
    delete Chart;
    Chart = nullptr;
    EXPECT_EQ(Form->ExportPanel(), nullptr);
    ASSERT_NE(Form->SelectedFormat(), nullptr);
    EXPECT_EQ(Form->SelectedFormat()->Panel, nullptr);
    Form->PageControl1->SetActivePage(Form->TabNative);
    Dialogs.Answer(mrOk, Folder + "gone.tee");
    EXPECT_THROW(Form->BSaveClick(Form->BSave), Exception);
    EXPECT_FALSE(std::filesystem::exists(Folder + "gone.tee"));
}

TEST_F(ExportForm, ASeriesFreedWhileTheDialogIsUpLeavesTheSeriesList)
{
    // A second series, "Ham" with 2 points, makes the list "(all)", "Spam", "Ham".
    TTestSeries* Second = AddTestSeries(*Chart, "Ham", 2, 100);
    ShowFor(Chart);
    ASSERT_EQ(Form->CBSeries->Items()->Count(), 3);
    struct TCase {
        const char* Name;
        int Chosen;           // before the series goes
        int ChosenAfterwards; // "(all)" when the chosen one went
    };
    // The list is shown again for each case.
    const std::vector<TCase> Cases = {{"the chosen one goes", 2, 0}, {"another one goes", 1, 1}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // In the second round Second is null because the first round deleted it, so it is added
        // again before the list is shown.
        if (Second == nullptr)
            Second = AddTestSeries(*Chart, "Ham", 2, 100);
        // Hiding and showing again refills the series list from the chart.
        Form->Hide();
        ShowFor(Chart);
        Form->CBSeries->SetItemIndex(Case.Chosen);
        delete Second;
        Second = nullptr;
        ASSERT_EQ(Form->CBSeries->Items()->Count(), 2);
        EXPECT_EQ(Form->CBSeries->Items()->Strings(1), "Spam");
        // In the first case Ham, at index 2, goes and the choice falls back to "(all)". In the
        // second, Spam stays chosen at index 1.
        EXPECT_EQ(Form->CBSeries->ItemIndex(), Case.ChosenAfterwards);
        // The export reads only series that are there.
        Form->PageControl1->SetActivePage(Form->TabData);
        Dialogs.Answer(mrOk, Folder + "left.txt");
        Form->BSaveClick(Form->BSave);
        // The saved data holds only Spam's y values, 1, 11 and 21, whichever case ran.
        EXPECT_EQ(ReadAll(Folder + "left.txt"), "1\r\n11\r\n21\r\n");
    }
}

} // namespace TeeExportFormTest
