// app/rmmain.h: the main window, spine of the program: it owns the POP3 component, the timer
// pool, the tray icon, the hidden lists the rule engine uses and the message list on which every
// check, verdict and deletion is shown.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TListBox;
class TListView;
class TImageList;
class TagRas;
class ZevRemotePOP;

class TfrmMain : public TForm {
public:
    explicit TfrmMain(TComponent* AOwner);
    ~TfrmMain() override;

    // --- used by the settings windows and the rule dialogs ---
    ZevRemotePOP* msRemotePOP1 = nullptr;
    TagRas* agRas1 = nullptr;
    TImageList* ImageList1 = nullptr; // the verdict pictures "B0" to "B14"
    TListBox* lbKnown = nullptr;      // the known-spammer list, sorted
    std::string IniFileName;          // program folder + "tarnWick.ini"

    // --- used by the progress window ---
    TListView* ListView1 = nullptr; // the message list
    bool SessionRunning = false;    // a listing started by the Check command runs
    void enableAllButtons();

    void playAlarmSound(bool Play);
    void btLaunchClick(TObject* Sender);
};

extern TfrmMain* frmMain;
