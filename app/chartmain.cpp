// app/chartmain.cpp: the file window of the statistics and the routine that opens it.
#include "app/chartmain.h"

#include "app/chartit.h"
#include "app/general.h"
#include "app/hourglass.h"
#include "app/ruledialog.h"
#include "controls/decor/eslabel.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/rtl/files.h"
#include "platform/rtl/flagscope.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/progressbar.h"
#include "platform/stdctrls/speedbutton.h"

#include <memory>

using namespace ruledialog;

namespace {

// Shared by the three ways in: one statistics window at a time.
bool Busy = false;

} // namespace

// Tells whether a statistics window is open.
bool StatisticsBusy()
{
    return Busy;
}

// Returns at once while Busy is set. Open holds Busy while the modal file window runs, so a second
// call meanwhile does nothing.
void ShowStatistics(TComponent* AOwner)
{
    if (Busy)
        return;
    TFlagScope Open(Busy);
    // The window is freed when ShowModal returns.
    std::unique_ptr<TfrmChartMain> Window(new TfrmChartMain(AOwner));
    Window->ShowModal();
}

TfrmChartMain::TfrmChartMain(TComponent* AOwner) : TForm(AOwner)
{
    SetUpDialog(this, "frmChartMain", "Activity Log Statistics for Tarnwick", 460, 150);
    lblTitle = Place<TEsLabel>(this, "lblTitle", 12, 4, 436, 28);
    lblTitle->SetCaption("Activity Log Statistics");
    FitTitleHeight(lblTitle);
    auto* Prompt = Place<TLabel>(this, nullptr, 12, 40, 436, 18);
    Prompt->SetCaption("Activity log file:");
    Edit1 = Place<TEdit>(this, "Edit1", 12, 60, 404, 22);
    SpeedButton1 = Place<TSpeedButton>(this, "SpeedButton1", 422, 60, 26, 22);
    SpeedButton1->SetCaption("...");
    ProgressBar1 = Place<TProgressBar>(this, "ProgressBar1", 12, 90, 436, 14);
    ProgressBar1->SetVisible(false);
    Button1 = Place<TButton>(this, "Button1", 276, 112, 80, 28);
    Button1->SetCaption("OK");
    Button1->SetDefault(true);
    Button2 = Place<TButton>(this, "Button2", 368, 112, 80, 28);
    Button2->SetCaption("Cancel");
    Button2->SetCancel(true);

    // The dialog offers .txt files first, then every file.
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetTitle("Location of Tarnwick activity log file");
    OpenDialog1->SetFilter("Activity log files (*.txt)|*.txt|All files (*.*)|*.*");

    SpeedButton1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmChartMain::FormShow(TObject*)
{
    // Each showing fills the edit with the stored log name.
    Edit1->SetText(TfrmGeneral::StoredLogFileName());
}

void TfrmChartMain::SpeedButton1Click(TObject*)
{
    // The dialog opens in the folder of the edited name, with that name preselected. The edit
    // changes only when the dialog is confirmed.
    OpenDialog1->SetInitialDir(ExtractFilePath(Edit1->Text()));
    OpenDialog1->SetFileName(Edit1->Text());
    if (OpenDialog1->Execute())
        Edit1->SetText(OpenDialog1->FileName());
}

void TfrmChartMain::Button2Click(TObject*)
{
    SetModalResult(mrCancel);
}

void TfrmChartMain::Button1Click(TObject*)
{
    // A second OK while a build is running does nothing.
    if (FBuilding)
        return;
    TFlagScope Building(FBuilding);
    BuildStatistics();
}

TfrmChart* TfrmChartMain::NewChartWindow()
{
    return new TfrmChart(this);
}

// The steps run in a set order: read the log, fill the grids, plot the series, then the pie. If
// the read fails, this returns with the file window still shown and the chart window freed.
void TfrmChartMain::BuildStatistics()
{
    // Freed however the build ends; an exception goes on to the application's handler, which
    // shows it once.
    std::unique_ptr<TfrmChart> Chart(NewChartWindow());
    {
        // The hourglass lasts through reading and filling and ends before the chart window shows.
        THourGlass Wait;
        Chart->LogFileName = Edit1->Text();
        // The file window's bar shows the read's progress.
        Chart->Progress = ProgressBar1;
        if (!Chart->readInLogFile())
            return;
        Chart->fillInGrids();
        Chart->PlotReadings();
        Chart->RecomputePie();
    }
    // The file window hides while the chart window is modal. Setting mrOk afterwards closes it.
    Hide();
    Chart->ShowModal();
    // The file window's part ends with the chart window.
    SetModalResult(mrOk);
}
