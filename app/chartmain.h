// app/chartmain.h: the statistics' first window, where the activity log is confirmed or picked,
// and the one routine behind the three ways in (the main window's "S&tats", the tray's
// "Statistics", the general settings' "View &Statistics").
#pragma once

#include "platform/forms/form.h"

class TButton;
class TEdit;
class TEsLabel;
class TOpenDialog;
class TProgressBar;
class TSpeedButton;

// Opens the file window owned by AOwner, modally, and frees it; nothing while a statistics
// window is open or being built.
void ShowStatistics(TComponent* AOwner);
// A statistics window is open or being built.
bool StatisticsBusy();

class TfrmChartMain : public TForm {
public:
    explicit TfrmChartMain(TComponent* AOwner);

    TEsLabel* lblTitle = nullptr;
    TEdit* Edit1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TButton* Button1 = nullptr; // OK
    TButton* Button2 = nullptr; // Cancel
    TProgressBar* ProgressBar1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;

    void FormShow(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

protected:
    // The chart window of one build, owned by this window.
    virtual class TfrmChart* NewChartWindow();

private:
    // Reads the log, fills and shows the chart window; whatever fails on the way leaves no
    // window behind and the cursor as it was.
    void BuildStatistics();
    bool FBuilding = false;
};
