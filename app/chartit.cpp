// app/chartit.cpp: the statistics window's creation and its buttons' handlers.
#include "app/chartit.h"

#include "app/daterange.h"
#include "app/hourglass.h"
#include "app/ruledialog.h"
#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/lineseries.h"
#include "chart/tools/teeprevi.h"
#include "controls/decor/esedcal.h"
#include "controls/decor/eslabel.h"
#include "controls/grid/advgrid.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbar.h"

TfrmChart::TfrmChart(TComponent* AOwner) : TForm(AOwner)
{
    SetName("frmChart");
    SetCaption("Activity Log Statistics");
    SetPosition(poScreenCenter);
    SetClientWidth(780);
    SetClientHeight(540);
    ruledialog::KeepLaidOutSize(this);
    BuildTitleAndButtons();
    BuildPages();
    BuildDepthControls();
    BuildGrids();
    BuildHiddenLists();
    BuildHints();

    // btPrintClick uses the previewer for chart pages and the print dialog for the two table
    // pages. The dialog offers printing to a file.
    ChartPreviewer1 = new TChartPreviewer(this);
    ChartPreviewer1->SetName("ChartPreviewer1");
    ChartPreviewer1->SetTitle("Tarnwick");
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    PrintDialog1->SetOptions(TPrintDialogOptions{poPrintToFile});
    // The range dialog is made once, owned by this window, and reused by every btDateRangeClick.
    frmSelectDateRange = new TfrmSelectDateRange(this);

    // The first range comes from StatsInitialRange for the current time. Later ranges come only
    // from the range dialog.
    const TStatsRange Range = StatsInitialRange(Now());
    StartDate = Range.Start;
    EndDate = Range.End;
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

std::string TfrmChart::TitleText() const
{
    return StatsTitle(cbMailbox->Text(), TStatsRange{StartDate, EndDate}, FormatSettings);
}

void TfrmChart::FormShow(TObject*)
{
    // Each showing returns to the weekday page and rewrites the headings and title. The charts and
    // tables are not refilled until btPlotClick runs.
    PageControl1->SetActivePage(tsWeek);
    WriteGridHeadings();
    lblTitle->SetCaption(TitleText());
}

void TfrmChart::btPlotClick(TObject*)
{
    THourGlass Wait;
    lblTitle->SetCaption(TitleText());
    // The hourglass stays up while the tables are filled, the pie is recomputed and the charts are
    // plotted.
    fillInGrids();
    RecomputePie();
    PlotReadings();
}

void TfrmChart::btDateRangeClick(TObject* Sender)
{
    // The dialog is seeded with the current range. Anything but OK leaves the range unchanged. On
    // OK the dialog's StartDate and EndDate are taken and everything is replotted at once through
    // btPlotClick.
    frmSelectDateRange->dtStart->SetDate(StartDate);
    frmSelectDateRange->dtEnd->SetDate(EndDate);
    if (frmSelectDateRange->ShowModal() != mrOk)
        return;
    StartDate = frmSelectDateRange->StartDate;
    EndDate = frmSelectDateRange->EndDate;
    btPlotClick(Sender);
}

void TfrmChart::btPrintClick(TObject*)
{
    TTabSheet* Page = PageControl1->ActivePage();
    // Table pages print the grid directly once the print dialog is confirmed. Chart pages go
    // through the previewer, and any other page does nothing.
    TAdvStringGrid* Grid = Page == tsTraffic ? grHits : Page == tsDeleted ? grDel : nullptr;
    if (Grid != nullptr) {
        // The header's date as every other date of the program shows it.
        Grid->PrintSettings()->DateFormat = FormatSettings.ShortDateFormat;
        if (PrintDialog1->Execute())
            Grid->Print();
        return;
    }
    TChart* Chart = Page == tsWeek       ? Chart1
                    : Page == tsHour     ? Chart4
                    : Page == tsDay      ? Chart2
                    : Page == tsPie      ? Chart3
                    : Page == tsDomains  ? Chart5
                    : Page == tsSpammers ? Chart6
                                         : nullptr;
    if (Chart == nullptr)
        return;
    ChartPreviewer1->SetChart(Chart);
    ChartPreviewer1->Execute();
}

void TfrmChart::btHintClick(TObject*)
{
    // The hints panel is centred in the client area at its own size. For example, a 400-wide panel
    // in a 780-wide client gets left (780 - 400) / 2 = 190.
    pnHints->SetBounds((ClientWidth() - pnHints->Width()) / 2,
                       (ClientHeight() - pnHints->Height()) / 2, pnHints->Width(),
                       pnHints->Height());
    pnHints->SetVisible(true);
    pnHints->BringToFront();
}

void TfrmChart::btCloseClick(TObject*)
{
    // Ends the modal loop, which hides the window.
    SetModalResult(mrCancel);
}

void TfrmChart::sbDayChange(TObject*)
{
    // The scroll bar's position is used directly as the day chart's 3D depth percent.
    Chart2->SetChart3DPercent(sbDay->Position());
}

void TfrmChart::sbHourChange(TObject*)
{
    Chart4->SetChart3DPercent(sbHour->Position());
}

void TfrmChart::cbSeriesClick(TObject* Sender)
{
    // Each series box is paired with its series, so one handler serves all six boxes. A Sender not
    // found in the pairs changes nothing.
    const struct {
        TCheckBox* Box;
        TChartSeries* Series;
    } Boxes[] = {{cbDayFound, Series4},    {cbDayDeleted, Series6},     {cbDayChecked, Series5},
                 {cbHourFound, se48found}, {cbHourDeleted, se48delete}, {cbHourChecked, se48check}};
    for (const auto& B : Boxes)
        if (B.Box == Sender)
            B.Series->SetActive(B.Box->Checked());
}
