// app/rmmain.h: the main window, spine of the program: it owns the POP3 component, the timer
// pool, the tray icon, the hidden lists the rule engine uses and the message list on which every
// check, verdict and deletion is shown.
#pragma once

#include "app/listrows.h"
#include "app/settingstable.h"
#include "platform/forms/form.h"
#include "platform/forms/messagemap.h"
#include "platform/rtl/types.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TRuleList;
class ZevHeaders;
class TBevel;
class TEsLabel;
class TExplorerButton;
class TExplorerPopup;
class TFirstInstance;
class TImage;
class TImageList;
class TKessEncryption;
class TListBox;
class TStrings;
class TListItem;
class TListView;
class TMemo;
class TMenuItem;
class TObjMgr;
class TOvcTimerPool;
class TPanel;
class TPGTrayIcon95;
class TPopupMenu;
class TStatusBar;
class TTimer;
class TagRas;
class TfrmSplash;
class TagWhoIs;
class ZevMessage;
class ZevMXResolver;

// Posted to the main window by an item of the settings drop-down: its command runs now.
constexpr UINT WM_POPUPCOMMAND = WM_USER + 1;
class ZevRemotePOP;
class ZevSMTP;

class TfrmMain : public TForm {
public:
    explicit TfrmMain(TComponent* AOwner);
    ~TfrmMain() override;

    // --- used by the settings windows and the rule dialogs ---
    ZevRemotePOP* msRemotePOP1 = nullptr;
    TagRas* agRas1 = nullptr;
    TImageList* ImageList1 = nullptr; // the verdict pictures "B0" to "B14"
    TListBox* lbKnown = nullptr;      // the known-spammer list, sorted
    // The known spammers, sorted; the spam settings window rebuilds them.
    TStrings* KnownSpammers();
    std::string IniFileName; // program folder + "tarnWick.ini"

    // --- used by the progress window ---
    TListView* ListView1 = nullptr; // the message list
    bool SessionRunning = false;    // a listing started by the Check command runs
    void enableAllButtons();
    // Widens the Sender, Real name, Size and Date columns each to its widest text (and heading)
    // when it is narrower, a sender's columns to at most twice their first widths and only as
    // far as the list holds them beside the Subject column's heading; where the
    // subjects then lack room, a column wider than its texts (and no wider than its first
    // width) gives what it has spare, and then the Subject column gives way to keep the columns
    // in the list.
    void FitColumnsToTexts();
    // The Subject column narrows (down to its heading) so that the columns end inside the list,
    // room for a vertical scroll bar kept: the others, the dates last, stay whole.
    void KeepColumnsInList();
    // What the other columns leave the Subject column inside the list.
    int SubjectRoom() const;
    static constexpr int FirstFittedColumn = 1;
    static constexpr int SizeColumn = 3;
    // The list's column widths at a first start (registry Column "col1" to "col5").
    static constexpr int DefaultColumnWidths[5] = {220, 140, 120, 40, 130};
    // The widths of cell texts as measured in the list's font, kept from one fitting to the
    // next (every listing fits the columns, and its texts mostly come again).
    struct TTextWidths;
    std::shared_ptr<TTextWidths> CellTextWidths;
    // The progress window's Cancel: the running exchange stops, a check's partial list goes.
    void CancelServerWork();

    void playAlarmSound(bool Play);
    void btLaunchClick(TObject* Sender);

    // --- components ---
    TStatusBar* StatusBar1 = nullptr;
    TPanel* Panel1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TEsLabel* lblTitle = nullptr;
    TEsLabel* lblAd = nullptr;
    TExplorerButton* btList = nullptr;
    TExplorerButton* btOptions = nullptr;
    TExplorerButton* btExit = nullptr;
    TExplorerButton* btMark = nullptr;
    TExplorerButton* btDelete = nullptr;
    TExplorerButton* btRemark = nullptr;
    TExplorerButton* btResetAll = nullptr;
    TExplorerButton* btLaunch = nullptr;
    TExplorerPopup* popup1 = nullptr;
    TExplorerButton* btGeneral = nullptr;
    TExplorerButton* btSpamSetup = nullptr;
    TExplorerButton* btStats = nullptr;
    TExplorerButton* btAbout = nullptr;
    TExplorerButton* btBlammo = nullptr;
    TExplorerButton* btHelp = nullptr;
    TImage* imCheck = nullptr;
    TImage* imQues = nullptr;
    TImage* imStop = nullptr;
    TImage* imBye = nullptr;
    TImage* imUP = nullptr;
    TImage* imDown = nullptr;
    TImage* imDoor = nullptr;
    TImage* imHammer = nullptr;
    TListBox* lbValid = nullptr;
    TListBox* lbOkDomains = nullptr;
    TListBox* lbBadDomains = nullptr;
    TMemo* memoWhy = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Why1 = nullptr;
    TMenuItem* Addselectedsendersdomaintospamlist1 = nullptr;
    TMenuItem* AddtoSPAMlist1 = nullptr;
    TMenuItem* Addcountrytospamlist1 = nullptr;
    TMenuItem* AddtoExceptions1 = nullptr;
    TMenuItem* ViewHeader1 = nullptr;
    TMenuItem* ViewMessages1 = nullptr;
    ZevSMTP* msSMTP1 = nullptr;
    ZevMessage* msMessage1 = nullptr;
    TagWhoIs* agWhoIs1 = nullptr;
    ZevMXResolver* MXResolver = nullptr;
    TKessEncryption* enc1 = nullptr;
    TPGTrayIcon95* trayIcon = nullptr;
    TFirstInstance* FirstInstance1 = nullptr;
    TOvcTimerPool* TimerPool = nullptr;
    TObjMgr* ObjMgr1 = nullptr;

    // --- tray menu ---
    TPopupMenu* popTray = nullptr;
    TMenuItem* Show1 = nullptr;
    TMenuItem* LaunchEmailprogram1 = nullptr;
    TMenuItem* Hide1 = nullptr;
    TMenuItem* ShowMainScreen1 = nullptr;
    TMenuItem* Settings1 = nullptr;
    TMenuItem* Spam1 = nullptr;
    TMenuItem* General1 = nullptr;
    TMenuItem* Viewlogfile1 = nullptr;
    TMenuItem* Statistics1 = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* EnableAutomatic1 = nullptr;
    TMenuItem* DisableAutomatic1 = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Help2 = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* Exit1 = nullptr;

    // --- start-up and closing ---
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void TimerPoolAllTriggers(TObject* Sender, int Handle, Cardinal Interval, int ElapsedTime);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void LoadUpImageList();
    void CleanUpEMLFiles();

    // --- commands ---
    void btExitClick(TObject* Sender);
    void disableAllButtons();
    void ShowTotalCount();
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    // A command letter's character goes no further: the list's type-ahead would otherwise move
    // the selection before FormKeyUp acts on it.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, char& Key);
    void FormResize(TObject* Sender);
    void ListView1Click(TObject* Sender);
    void ListView1KeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void ListView1Editing(TObject* Sender, TListItem* Item, bool& AllowEdit);
    void btSpamSetupClick(TObject* Sender);
    void btGeneralClick(TObject* Sender);
    void btHelpClick(TObject* Sender);
    // The statistics: the same routine from the button and the tray; CheckTrigger is left as
    // it is.
    void btStatsClick(TObject* Sender);
    void Statistics1Click(TObject* Sender);
    // The about box, from btAbout, btBlammo (on the game's page) and the tray's About1; a second
    // one while it is open does nothing.
    void btAboutClick(TObject* Sender);

    // --- account, known list, automatic mode ---
    void GetRemotePOPSettings(int n);
    void LoadUpKnownList();
    void UpdateAutomaticCaptions(bool Automatic, int Minutes);
    void UpdateTrayIcons(bool Automatic);

    // Status panel 1, where every run-time status text goes.
    void SetStatus(const std::string& Text);

    // The exit button's caption and pictures outside a check or deletion.
    void RestoreExitButton();

    // --- mailbox check (rmmain_check.cpp) ---
    void btListClick(TObject* Sender);
    void DoListClick();
    void synchronizeIwhich();
    bool OnlyOneMailbox();
    // True while a check, a deletion or a body retrieval works with the server: another one
    // asked for meanwhile does nothing.
    bool ServerBusy() const;
    // Cancels the server work that runs: its wait ends at once and the session is closed
    // without a QUIT in the middle of an exchange. For closing the window, ending the program
    // and the Cancel of btExit.
    void EndServerWork();
    // Called by each server operation as it ends: carries out a close asked for meanwhile.
    void ServerWorkEnded();
    // The POP3 component's events during a listing.
    void msRemotePOP1Open(TObject* Sender);
    void msRemotePOP1UpdatingInfo(TObject* Sender);
    void msRemotePOP1NextInfoUpdated(TObject* Sender, int Num);
    // A listed message's row: made, shown and judged.
    void ListMessageRow(int Num);
    // The rows of the listed messages waiting for their run, made now; or dropped, with a
    // failure of their making not raised yet.
    void ListPendingRows();
    void DropPendingRows();
    // Raises the failure of a run of rows made from the loop.
    void RaiseRowFailure();
    void msRemotePOP1InfoUpdated(TObject* Sender);
    void msRemotePOP1TransferringData(TObject* Sender);
    void msRemotePOP1DataTransfered(TObject* Sender);
    void msRemotePOP1Closing(TObject* Sender);
    void msRemotePOP1Closed(TObject* Sender);
    void msRemotePOP1Cancel(TObject* Sender);
    void msRemotePOP1Error(TObject* Sender, std::string& Msg);
    // Set by the message views while they fetch a body.
    bool InRetrieve = false;
    // The last listing (a check's or the one after a deletion) ran to its end (not failed, not
    // cancelled).
    bool ListingSucceeded = false;
    // Once the look-ups of sender domains have stopped during a listing: the log's record of it,
    // and this text for the status bar at the check's end.
    void NoteSkippedDomainChecks();
    std::string DomainChecksSkipped;
    // The totals at a check's end, with a word when its domain checks were skipped: why is
    // longer than the bar leaves room for, so it is the bar's hint (and in the log).
    void ShowCheckTotals();
    // A close asked for during server work, carried out when the work has ended.
    bool CloseWhenIdle = false;
    // end of mailbox check

    // --- deletion (rmmain_delete.cpp) ---
    void btDeleteClick(TObject* Sender);
    void DeleteMessages();
    // The POP3 component's OnDeleting: message Num (the row) was accepted for deletion.
    void msRemotePOP1Deleting(TObject* Sender, int Num);
    // Tells why Count marked messages were not deleted, in the log and, attended, in a box.
    void ReportLeftAlone(int Count, bool FromWholeListing);
    // The DELETE SPAM blocks of the messages the server took, written to the log once the
    // closing QUIT has committed them.
    std::vector<std::vector<std::string>> DeletionRecords;
    // Set by a deletion that hands over to the mail program once it has ended.
    bool LaunchAfterDeletion = false;
    void BindDeleteHandlers();
    // end of deletion

    // --- rule engine (rmmain_rules.cpp) ---
    // Judges the row just listed for the message with header lines Headers, whose row texts
    // were read from them (From: the From field's value): the judging takes the Subject and
    // From fields from what was read instead of reading the header lines again.
    void MarkListedRow(int Row, const ZevHeaders* Headers, const TMessageRowTexts& Texts,
                       const std::string& From);
    // Judges one row, or every row when Row is negative.
    void MarkForDeletion(int Row);
    // Called when a listing starts: the domain look-ups may run again, against the DNS server
    // named now ($TARNWICK_DNS_SERVER, host[:port], else the first of /etc/resolv.conf).
    void ResetDomainLookups();
    bool qIsInException(int MessageIndex, const std::string& Subject, const std::string& Address,
                        const std::string& RealName, int& ImageIndex);
    bool tooBigSmall(const std::string& SizeText, bool& Delete);
    bool qMarkThisSubject(const std::string& Subject, bool& Delete);
    bool qmarkThisSender(const std::string& Address, const std::string& RealName, bool& Delete);
    bool qMarkThisHeader(int MessageIndex, bool& Delete);
    bool CheckNonAscii(int MessageIndex, bool& Delete);
    bool CheckDomain(int MessageIndex, bool& Delete);
    bool qUnknownDomain(const std::string& Domain);
    bool isInKnownList(const std::string& Address, std::string& Kind, std::string& Matched);
    // Adds one to the rule's hits (not in reasons mode).
    void CountRuleHit(TRuleList& List, int Row);
    // One line of the reasons text (only in reasons mode).
    void whyAdd(bool Delete, const std::string& Label, bool CaseSensitive,
                const std::string& MatchText, const std::string& Condition);
    void whyExcept(const std::string& Label, bool CaseSensitive, const std::string& MatchText,
                   const std::string& Condition);
    // The mailbox slot 1..12 whose server and user name are the POP3 component's; 0 when none.
    int serverToIndex();
    // A time-out or socket failure of the DNS server stops the look-ups until the next listing.
    bool DomainLookupsStopped = false;
    // The rule grids' cells as copied, with their operators read and match texts folded; each
    // copy is kept while its grid's content stays the same. The known list's copy likewise, and
    // what is read once per judging.
    struct TRuleRows;
    std::shared_ptr<TRuleRows> RuleRows;
    // The scans test only the rows that their grid's index finds for a message; off, every row
    // in turn, which must judge alike.
    bool RuleIndexOn = true;
    // The judging of every row gives a row the outcome (verdict and hit counts) of its own
    // judging just before, where nothing that judging read has changed since; off, every row
    // is tested again, which must judge alike.
    bool VerdictReuseOn = true;
    // What the single judgings noted is forgotten: a new listing's rows are other messages.
    void ForgetJudgedRows();
    // end of rule engine

    // --- list commands, rule capture and message views (rmmain_listcmds.cpp, rmmain_views.cpp) ---
    void btMarkClick(TObject* Sender);
    void ResetButtonClick(TObject* Sender);
    void btRemarkClick(TObject* Sender);
    void Why1Click(TObject* Sender);
    void ViewHeader1Click(TObject* Sender);
    void ViewMessages1Click(TObject* Sender);
    void AddtoSPAMlist1Click(TObject* Sender);
    void AddtoExceptions1Click(TObject* Sender);
    void Addselectedsendersdomaintospamlist1Click(TObject* Sender);
    void Addcountrytospamlist1Click(TObject* Sender);
    // The information box for a command that needs a selection when there is none.
    void NadaSelected();
    // One always-deleting rule per part that is not blank, each a new first row of its grid
    // (rmmain_rulerows.cpp).
    void addToList(const std::string& Subject, const std::string& Address,
                   const std::string& RealName);
    // Savesettings of the spam settings, with an error box naming what could not be written.
    void SaveRuleFiles();
    // Subject without its leading "RE: ", "FWD: ", "RE:" and "FWD:", in any case and mix.
    static std::string StripReplyPrefixes(const std::string& Subject);
    // "." and up to two characters when a dot is among the last three characters, else empty.
    static std::string ExtractCountryDomain(const std::string& Address);
    // The retrieval events of the POP3 component (rmmain_views.cpp).
    void msRemotePOP1Retrieving(TObject* Sender, int Num);
    void msRemotePOP1Retrieved(TObject* Sender, int Num);
    void msRemotePOP1UserMessageSave(TObject* Sender, int Num, class TMemoryStream* Contents);
    // Appended rows of the white list and the sender grid, one per selected message.
    void AddWhiteListRow(const std::string& Address);
    void AddDomainRow(const std::string& Address);
    void AddCountryRow(const std::string& CountryDomain);
    // The first selected row after After (nil: from the top), in list order; nil at the end.
    TListItem* NextSelected(TListItem* After) const;
    // end of list commands

    // --- automatic cycle and tray menu (rmmain_auto.cpp) ---
    void tmCheckForMailTimer(TObject* Sender);
    void CheckAllMailBoxes();
    void EnableAutomatic1Click(TObject* Sender);
    void Show1Click(TObject* Sender);
    void Viewlogfile1Click(TObject* Sender);
    // The caption, the title label and the tray hint at once.
    void ShowCycleCaption(const std::string& Text);
    // Closes a session the listing kept open for a deletion that will not follow.
    void EndKeptSession();
    // The minute trigger made afresh, switched as the mode is: the countdown's first minute
    // starts now. Only where the countdown starts over; a trigger held quiet keeps its time.
    void RestartMinuteTrigger();
    // end of automatic cycle

    // Private state, in the order the rest of the program expects it.
    TListItem* CurrentItem = nullptr;
    // The listed messages whose rows wait for their run, and what ends the wait when no
    // further message comes.
    std::vector<int> PendingRows;
    // The cells of the rows listed, for the messages the next listing finds unchanged.
    TMessageRowCache RowTexts;
    TTimer* RowRunTimer = nullptr;
    std::exception_ptr RowFailure;
    bool ListingRows = false;
    int DeleteTotal = 0;
    int DeletePosition = 0;
    bool WhyMode = false;
    bool WhiteListReason = false;
    bool InTray = false;
    int WhichMailbox = 1;

protected:
    void WMGetMinMaxInfo(TMessage& Message);
    // Runs the command chosen in the settings drop-down (posted by its item).
    void WMPopupCommand(TMessage& Message);

private:
    // The window's parts, made by the constructor in this order.
    void CreateServices();
    void CreateTrayMenu();
    void CreateTrayIcon();
    void CreateListMenu();
    void CreateTopPanel();
    void CreatePictures();
    void CreateButtonRow();
    void CreateSettingsPopup();
    void LayOutButtonRow();
    void CreateHiddenLists();
    void CreateStatusBar();
    static constexpr int HintWidth = 300;
    void FitStatusPanels();
    void CreateMessageList();
    void BindFormEvents();
    // Each group of commands binds its own handlers, called once from the constructor.
    void BindCheckHandlers();
    void BindListHandlers();
    void BindTrayHandlers();
    TW_MESSAGE_MAP();

    std::function<void()> FPopupCommand; // chosen in the drop-down, waiting for its loop's end
    bool FCommandKeyDown = false;        // the key last pressed is one FormKeyUp acts on
};

extern TfrmMain* frmMain;

// Unit globals of the main window.
extern int MinutesLeft;
extern int CheckTrigger;
extern int SplashTrigger;
extern bool Unattended;
// Whether the user can see what a check or a deletion does: the window is up, or a person asked
// for it.
inline bool Attended(const TfrmMain* Main)
{
    return Main->Visible() || !Unattended;
}
extern bool LogOpen;
extern int LogFile; // the activity log's descriptor while it is open, else -1
extern bool InCheck;
extern bool InDelete;
extern bool InTimer;
extern bool InAbout;
extern TfrmSplash* frmSplash; // the splash window until it goes

// Keeps the automatic check quiet and the alarm silent while a command's window is up, and on
// every way out (an exception too) lets the check run again when the general settings ask for
// it. With Busy, the command's re-entry flag is set for as long and cleared at the end.
class TQuietCommand {
public:
    explicit TQuietCommand(TfrmMain* Main, bool* Busy = nullptr);
    ~TQuietCommand();
    TQuietCommand(const TQuietCommand&) = delete;
    TQuietCommand& operator=(const TQuietCommand&) = delete;

private:
    TfrmMain* FMain;
    bool* FBusy;
};
extern std::string WordDelimiters;
