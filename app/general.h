// app/general.h: the general settings window: the twelve mailbox accounts and every setting that
// is not a spam rule. Its controls are the live settings, kept in the registry.
#pragma once

#include "platform/forms/form.h"

#include <array>
#include <string>
#include <vector>

class TEdit;
class TCheckBox;
class TRadioButton;
class TLabel;
class TPanel;
class TButton;
class TSpeedButton;
class TComboBox;
class TScrollBox;
class TPageControl;
class TTabSheet;
class TSaveDialog;
class TOpenDialog;
class TEsLabel;
class TRzLabel;
class TKessEncryption;
class TOvcController;
class TOvcNumericField;
class TOvcSpinner;
struct TSetting;

// A mailbox slot as the window holds it.
struct TMailAccount {
    std::string Server;
    std::string User;
    std::string Password;
    bool Checked = false; // checked for spam
};

class TfrmGeneral : public TForm {
public:
    explicit TfrmGeneral(TComponent* AOwner);
    ~TfrmGeneral() override;

    // Mailbox slots 1 to 12 (index 0 unused); each control is also named, "edServe1" and so on.
    std::array<TEdit*, 13> edServe{};
    std::array<TEdit*, 13> edName{};
    std::array<TEdit*, 13> edPass{};
    std::array<TCheckBox*, 13> cb{};
    std::array<TRadioButton*, 13> rb{};
    // The selected rb<n> as last read from or written to the registry.
    int PreferredMailbox = 1;
    // The dial-up item as last read, and RASComboBox's item as last saved.
    int RasIndex = 0;
    // cbKill and cbSysTray when the window was last shown, for the warnings of OK.
    bool KillAtShow = false;
    bool TrayAtShow = false;
    // The user names when the window was last shown (a rule added updates its slot).
    std::array<std::string, 13> ShownNames{};
    // The servers at the last OK.
    std::array<std::string, 13> SavedServers{};

    TEsLabel* lblTitle = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet6 = nullptr; // Mailboxes
    TTabSheet* TabSheet4 = nullptr; // Connection
    TTabSheet* TabSheet3 = nullptr; // Automatic
    TTabSheet* TabSheet5 = nullptr; // Start Up
    TTabSheet* TabSheet1 = nullptr; // Activity Log
    TTabSheet* TabSheet2 = nullptr; // Mail program
    TScrollBox* ScrollBox1 = nullptr;

    TComboBox* RASComboBox = nullptr;

    TRadioButton* rbManual = nullptr;
    TRadioButton* rbAuto = nullptr;
    TPanel* pnlManual = nullptr;
    TCheckBox* cbConfirmation = nullptr;
    TCheckBox* cbLaunch = nullptr;
    TCheckBox* cbExit = nullptr;
    TPanel* pnlAuto = nullptr;
    TOvcNumericField* nMinutes = nullptr;
    TOvcSpinner* OvcSpinner1 = nullptr;
    TCheckBox* cbKill = nullptr;
    TPanel* pnlSound = nullptr;
    TCheckBox* cbAlarm = nullptr;
    TEdit* edAlarm = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TSpeedButton* sbTest = nullptr;
    TCheckBox* cbRepeat = nullptr;

    TCheckBox* cbSysTray = nullptr;

    TEdit* Edit1 = nullptr; // the activity log
    TSpeedButton* SpeedButton1 = nullptr;
    TRadioButton* rbAsIs = nullptr;
    TRadioButton* rbMonth = nullptr;
    TRadioButton* rbQuarter = nullptr;
    TRzLabel* edCount = nullptr; // spam deleted so far, as decimal text
    TButton* btView = nullptr;
    TButton* btClear = nullptr;
    TButton* btReset = nullptr;
    TButton* btStats = nullptr;

    TEdit* edMail = nullptr;
    TSpeedButton* SpeedButton2 = nullptr; // the mail-program search
    TButton* btLaunch = nullptr;
    TButton* btClearMail = nullptr;

    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;
    TButton* btHelp = nullptr;

    TKessEncryption* enc1 = nullptr;
    TSaveDialog* dlgSave = nullptr;
    TOpenDialog* openWave = nullptr;
    TOvcController* OvcController1 = nullptr;

    // Mailbox slot N, 1 to 12.
    TMailAccount Account(int N) const;
    // Slots whose cb<n> is checked and whose server is not empty; the smallest of them (0: none).
    int HowManyMailboxesChecked() const;
    int FirstMailboxChecked() const;
    // Marks slot N, 1 to 12, as the chosen mailbox (rb<n>).
    void SelectMailbox(int N);

    // The settings as the rest of the program reads them; the controls above hold them.
    // Whether the mailboxes are checked on the timer (rbAuto) or on demand (rbManual).
    bool ChecksAutomatically() const;
    bool ChecksManually() const;
    // Switches between the two, as the tray menu does.
    void SetChecksAutomatically(bool Automatic);
    int MinutesBetweenChecks() const;
    // An automatic check deletes the spam it finds without asking (cbKill).
    bool DeletesSpamUnattended() const;
    // A deletion on demand asks first, and says when nothing is marked (cbConfirmation).
    bool ConfirmsDeletions() const;
    // After a deletion that leaves mail behind, the mail program starts (cbLaunch).
    bool LaunchesMailProgramAfterDeletion() const;
    // A check on demand that finds the mailbox empty ends the program (cbExit).
    bool ExitsWhenMailboxEmpty() const;
    // The sound of an automatic check that finds spam: whether it plays, its file, whether
    // it repeats.
    bool PlaysAlarm() const;
    std::string AlarmSoundFile() const;
    bool RepeatsAlarm() const;
    std::string MailProgram() const;
    // A dial-up entry is chosen (RASComboBox's first item is "None").
    bool DialsUp() const;
    std::string LogFileName() const;
    // The activity log's name as stored, read through the window's own table entry.
    static std::string StoredLogFileName();
    // The spam deleted so far (edCount); a text that is not a number counts from 0.
    long long DeletedCount() const;
    void AddToDeletedCount(long long Deleted);

    // The General and Logfile values (general_registry.cpp); reading leaves the Logfile ones
    // to readServerSettings.
    void SaveGeneralSettings();
    void ReadGeneralSettings();
    // The Server values, and in reading the Logfile ones. Saving stops at the first slot that
    // does not validate: it says why, puts the focus on the field to correct and keeps the
    // window open; false then.
    bool saveServerSettings();
    void readServerSettings();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void btOKClick(TObject* Sender);
    void btCancelClick(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void sbTestClick(TObject* Sender);
    // The mail-program search; its answer, also an empty one, goes into edMail.
    void SpeedButton2Click(TObject* Sender);
    void btLaunchClick(TObject* Sender);
    void btClearMailClick(TObject* Sender);
    void btClearClick(TObject* Sender);
    void btResetClick(TObject* Sender);
    // Opens the log file with the desktop's handler; "Unable to open log file. " when it cannot.
    void btViewClick(TObject* Sender);
    // The statistics, through the routine the main window's entries share.
    void btStatsClick(TObject* Sender);
    void rbManualClick(TObject* Sender);
    void cbKillClick(TObject* Sender);

private:
    // The General and Logfile values, with their keys and defaults, in the order they are
    // written (general_registry.cpp).
    std::vector<TSetting> StoredValues();
    void BuildMailboxes();
    void BuildConnection();
    void BuildAutomatic();
    void BuildStartUp();
    void BuildActivityLog();
    void BuildMailProgram();
    void BuildButtons();
    // Every edit and numeric field turns yellow while it has the focus.
    void MarkFocusedFields();
    // The warnings of OK, which inform only.
    void WarnBeforeSaving();
    // Whether the minutes field holds a value in its range; reports it and keeps the window when
    // not.
    bool MinutesAccepted();
    // A "To does not contain" rule in the spam settings for each slot whose user name changed.
    void AddMailboxRules();
    // The log name of this month or quarter, in the folder of Edit1.
    void RenameLogForPeriod();
};

extern TfrmGeneral* frmGeneral;
