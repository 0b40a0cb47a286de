// app/rmmain_check.cpp: the mailbox check: choosing the mailbox, listing it through the POP3
// component, and the component's events during a listing.
#include "app/activitylog.h"
#include "app/general.h"
#include "app/listrows.h"
#include "app/optsmain.h"
#include "app/retrieving.h"
#include "app/rmmain.h"
#include "app/textrules.h"
#include "app/whichmbx.h"

#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgtray95.h"
#include "mail/mailerrors.h"
#include "mail/msmx.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/gfx/icon.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/flagscope.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/dialogservice.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

void ErrorBox(const std::string& Text)
{
    MessageDlg(Text, mtError, TMsgDlgButtons{mbOK}, 0);
}

// Whether the error handler logged the failure of the listing that runs.
bool ErrorReported = false;

// When the listing's progress (status text, progress window) was last shown. A listing adds
// rows far faster than anyone reads a counter, so the progress shows at most every
// ProgressSpan, and always at the first and the last message, rather than at every row.
constexpr std::chrono::milliseconds ProgressSpan{40};
std::chrono::steady_clock::time_point ProgressShown;

// The rows of a listing are made in runs: a message's row waits until RowsPerRun rows wait, the
// listing ends or fails, or RowRunSpan has passed since the first of them waited. The paint
// shows the list once a frame, so the rows show as soon as they did when each was made at its
// message; made one after another, the rows find the code and the rules still in the caches,
// where a row made between two answers of the server finds them gone. The first row is made
// at once, so that the list shows the listing begun.
constexpr std::size_t RowsPerRun = 256;
constexpr Cardinal RowRunSpanMs = 40;

bool ProgressDue(int Num, int Count)
{
    const auto Now = std::chrono::steady_clock::now();
    if (Num != 0 && Num + 1 < Count && Now - ProgressShown < ProgressSpan)
        return false;
    ProgressShown = Now;
    return true;
}

} // namespace

void TfrmMain::BindCheckHandlers()
{
    btList->OnClick = [this](TObject* Sender) { btListClick(Sender); };
    msRemotePOP1->OnOpen = [this](TObject* Sender) { msRemotePOP1Open(Sender); };
    msRemotePOP1->OnUpdatingInfo = [this](TObject* Sender) { msRemotePOP1UpdatingInfo(Sender); };
    msRemotePOP1->OnNextInfoUpdated = [this](TObject* Sender, int Num) {
        msRemotePOP1NextInfoUpdated(Sender, Num);
    };
    msRemotePOP1->OnInfoUpdated = [this](TObject* Sender) { msRemotePOP1InfoUpdated(Sender); };
    msRemotePOP1->OnTransferringData = [this](TObject* Sender) {
        msRemotePOP1TransferringData(Sender);
    };
    msRemotePOP1->OnDataTransfered = [this](TObject* Sender) {
        msRemotePOP1DataTransfered(Sender);
    };
    msRemotePOP1->OnClosing = [this](TObject* Sender) { msRemotePOP1Closing(Sender); };
    msRemotePOP1->OnClosed = [this](TObject* Sender) { msRemotePOP1Closed(Sender); };
    msRemotePOP1->OnCancel = [this](TObject* Sender) { msRemotePOP1Cancel(Sender); };
    msRemotePOP1->OnError = [this](TObject* Sender, std::string& Msg) {
        msRemotePOP1Error(Sender, Msg);
    };
}

bool TfrmMain::ServerBusy() const
{
    return InCheck || InDelete || InRetrieve;
}

void TfrmMain::EndServerWork()
{
    if (!ServerBusy())
        return;
    // Cancel closes the socket at once; the waiting operation then raises, so no QUIT is sent
    // in the middle of an exchange and no component goes while its wait runs.
    msRemotePOP1->Cancel();
}

void TfrmMain::ServerWorkEnded()
{
    if (!CloseWhenIdle || ServerBusy())
        return;
    CloseWhenIdle = false;
    Close();
}

void TfrmMain::btListClick(TObject*)
{
    // One server operation at a time: a check asked for during another does nothing.
    if (ServerBusy())
        return;
    {
        TFlagScope Running(InCheck);
        DoListClick();
    }
    ServerWorkEnded();
}

void TfrmMain::synchronizeIwhich()
{
    if (frmGeneral == nullptr)
        return;
    frmGeneral->SelectMailbox(WhichMailbox);
}

bool TfrmMain::OnlyOneMailbox()
{
    if (frmGeneral == nullptr || frmGeneral->Account(1).Server.empty())
        return false;
    for (int N = 2; N <= 12; ++N)
        if (!frmGeneral->Account(N).Server.empty())
            return false;
    return true;
}

void TfrmMain::DoListClick()
{
    if (frmGeneral == nullptr)
        return;
    if (frmGeneral->HowManyMailboxesChecked() == 0) {
        ErrorBox("At least ONE mailbox needs to be checked.");
        btGeneralClick(this);
        return;
    }
    if (WhichMailbox < 1 || WhichMailbox > 12)
        WhichMailbox = 1;
    GetRemotePOPSettings(WhichMailbox);
    playAlarmSound(false);
    if (IsBlankText(msRemotePOP1->UserName())) {
        ErrorBox("You need to enter your e-mail username in the settings.");
        btGeneralClick(this);
        return;
    }
    if (IsBlankText(msRemotePOP1->Server()) || IsBlankText(msRemotePOP1->UserName())) {
        ErrorBox("You need to enter the name of your mail server in the settings.");
        btGeneralClick(this);
        return;
    }

    // An automatic cycle has chosen its mailbox already and runs with MinutesLeft at 0.
    if (frmGeneral->ChecksManually() || (MinutesLeft > 0 && Attended(this))) {
        const int Loaded = WhichMailbox;
        bool Chosen = false;
        if (frmGeneral->HowManyMailboxesChecked() == 1) {
            WhichMailbox = frmGeneral->FirstMailboxChecked();
        } else {
            Chosen = true;
            auto* Chooser = new TfrmWhichMailbox(this);
            Chooser->MailboxNumber = WhichMailbox;
            const TModalResult Result = Chooser->ShowModal();
            WhichMailbox = Chooser->MailboxNumber;
            delete Chooser;
            if (Result == mrCancel)
                return;
        }
        synchronizeIwhich();
        // The slot loaded above is loaded again only when the choice may have changed it.
        if (Chosen || WhichMailbox != Loaded)
            GetRemotePOPSettings(WhichMailbox);
    }

    // Every check starts a session of its own, so that new mail shows and no server lock is
    // held between checks; a single mailbox keeps it only for the deletion that follows.
    if (msRemotePOP1->GetConnected()) {
        try {
            msRemotePOP1->CloseSession();
        } catch (const std::exception&) {
        }
    }
    msRemotePOP1->KeepConnection = OnlyOneMailbox();

    const bool TriggerWasEnabled = TimerPool->GetTriggerEnabled(CheckTrigger);
    TimerPool->SetTriggerEnabled(CheckTrigger, false);

    if (ListView1->Items()->Count() > 0)
        ListView1->Items()->Clear();
    btExit->SetCaption("Cancel");
    if (Exit1 != nullptr)
        Exit1->SetCaption("Cancel");
    btExit->SetBitmap(imStop->Picture()->Bitmap());
    btExit->SetNoFocusBitmap(imStop->Picture()->Bitmap());
    disableAllButtons();
    if (frmRetrieving != nullptr) {
        frmRetrieving->SetTitle("Retrieving messages ... standby");
        if (Attended(this))
            frmRetrieving->Show();
    }

    SessionRunning = true;
    trayIcon->SetAutoPopup(false);
    ListingSucceeded = false;
    ErrorReported = false;
    const std::string Password = msRemotePOP1->Password();
    try {
        msRemotePOP1->UpdateInfo();
        ListingSucceeded = true;
    } catch (const std::exception& E) {
        const std::string Message = WithoutPassword(E.what(), Password);
        const bool Listing = msRemotePOP1->MessageCount() >= 0;
        // A failure the component raised without its error event is logged here all the same.
        if (!ErrorReported) {
            std::string Text = Message;
            msRemotePOP1Error(msRemotePOP1, Text);
        }
        try {
            if (msRemotePOP1->GetConnected())
                msRemotePOP1->CloseSession();
        } catch (const std::exception&) {
        }
        if (Attended(this)) {
            enableAllButtons();
            SessionRunning = false;
            if (frmRetrieving != nullptr)
                frmRetrieving->Hide();
            if (dynamic_cast<const ESocketError*>(&E) != nullptr && Listing) {
                // The mailbox was open (its count had come): the connection was cut.
                ErrorBox("\"" + Message + "\"  The connection to your remote POP Server - \"" +
                         msRemotePOP1->Server() +
                         "\" was cut while the messages were listed.  Check again to list "
                         "them.");
            } else if (dynamic_cast<const ESocketError*>(&E) != nullptr) {
                ErrorBox("\"" + Message + "\"  Unable to connect to your remote POP Server - \"" +
                         msRemotePOP1->Server() +
                         "\".  Your remote POP server is either unavailable or incorrectly "
                         "specified.  Go to the General Settings screen to correct the POP "
                         "server.");
            } else if (Message.find("canceled") != std::string::npos) {
                ErrorBox(Message);
            } else {
                ErrorBox("\"" + Message + "\"  Unable to connect to your mailbox - \"" +
                         msRemotePOP1->UserName() +
                         "\".  Either your UserName/Mailbox or Password is incorrect.  Go to "
                         "the General Settings screen to correct your mailbox or password.");
            }
        }
    }
    trayIcon->SetAutoPopup(true);

    SessionRunning = false;
    if (frmRetrieving != nullptr)
        frmRetrieving->Hide();
    // A listing that ended well has had its buttons enabled (and the Size column fitted) by
    // the info-updated handler, over the same rows.
    if (!ListingSucceeded)
        enableAllButtons();
    RestoreExitButton();
    btList->SetBitmap((ListView1->Items()->Count() == 0 ? imDown : imUP)->Picture()->Bitmap());

    TimerPool->SetTriggerEnabled(CheckTrigger, TriggerWasEnabled);

    LogRecord({MailCheckLine(ListView1->Items()->Count(), msRemotePOP1->UserName(),
                             msRemotePOP1->Server())});

    // Only an empty mailbox that was really listed ends the program; a failed or cancelled
    // check leaves it running.
    if (ListingSucceeded && ListView1->Items()->Count() == 0 && frmGeneral->ChecksManually() &&
        frmGeneral->ExitsWhenMailboxEmpty()) {
        if (InTray)
            trayIcon->HideApplication();
        else
            CloseWhenIdle = true;
    }

    ShowCheckTotals();
    if (frmOptionsMain != nullptr)
        frmOptionsMain->Savesettings();
}

// --- the component's events ---

namespace {

void ProgressMessage(const std::string& Text, bool ShowBar)
{
    if (frmRetrieving == nullptr)
        return;
    frmRetrieving->SetMessage(Text);
    frmRetrieving->SetBarVisible(ShowBar);
}

} // namespace

void TfrmMain::msRemotePOP1Open(TObject*)
{
    ProgressMessage("Opening connection ... ", false);
    SetStatus("Opening connection for " + msRemotePOP1->UserName() + " on " +
              msRemotePOP1->Server());
}

void TfrmMain::msRemotePOP1UpdatingInfo(TObject*)
{
    // Every listing (a check, the re-listing after a deletion, the automatic cycle) asks the
    // DNS server named now, and one that failed the last listing is asked again.
    ResetDomainLookups();
    DropPendingRows();
    ForgetJudgedRows();
    RowTexts.StartListing();
    DomainChecksSkipped.clear();
    ListingSucceeded = false;
    ProgressMessage("Updating headers ... ", false);
    SetStatus("Updating headers");
}

void TfrmMain::msRemotePOP1NextInfoUpdated(TObject*, int Num)
{
    RaiseRowFailure();
    PendingRows.push_back(Num);
    if (Num == 0 || Num + 1 >= msRemotePOP1->MessageCount() || PendingRows.size() >= RowsPerRun) {
        ListPendingRows();
        return;
    }
    if (RowRunTimer == nullptr) {
        RowRunTimer = new TTimer(this);
        RowRunTimer->SetEnabled(false);
        RowRunTimer->SetInterval(RowRunSpanMs);
        // From the loop, inside a wait of the listing: a failure is raised at the next message
        // or at the listing's end, as it was raised from the row's own event.
        RowRunTimer->OnTimer = [this](TObject*) {
            try {
                ListPendingRows();
            } catch (...) {
                RowFailure = std::current_exception();
            }
        };
    }
    if (!RowRunTimer->Enabled())
        RowRunTimer->SetEnabled(true);
}

void TfrmMain::ListPendingRows()
{
    if (RowRunTimer != nullptr)
        RowRunTimer->SetEnabled(false);
    // A row's judging may wait for a domain look-up and handle messages meanwhile.
    if (ListingRows)
        return;
    const TFlagScope Listing(ListingRows);
    // Taken whole: a row that fails drops the rest of its run, as the listing ends there.
    const std::vector<int> Run = std::exchange(PendingRows, {});
    for (const int Num : Run)
        ListMessageRow(Num);
}

void TfrmMain::DropPendingRows()
{
    if (RowRunTimer != nullptr)
        RowRunTimer->SetEnabled(false);
    PendingRows.clear();
    RowFailure = nullptr;
}

void TfrmMain::RaiseRowFailure()
{
    if (RowFailure)
        std::rethrow_exception(std::exchange(RowFailure, nullptr));
}

void TfrmMain::ListMessageRow(int Num)
{
    const ZevRemoteInfoItem* Message = msRemotePOP1->RemoteInfo()->GetItem(Num);
    // Not made again until the next row: no row is listed while another one is.
    const TMessageRowCache::TRow& Cells = RowTexts.Row(Num, *Message->Headers(), Message->Size);
    const TMessageRowTexts& Texts = Cells.Texts;
    CurrentItem =
        ListView1->Items()->AddFilled([&Texts](TListItem& Row) { FillMessageRow(&Row, Texts); });
    const bool ShowProgress = ProgressDue(Num, msRemotePOP1->MessageCount());
    // Written only for a row whose progress shows: most rows show none.
    const auto Count = [this] { return std::to_string(msRemotePOP1->MessageCount()); };
    if (ShowProgress)
        SetStatus("Checking message " + std::to_string(Num + 1) + " of " + Count() +
                  " total waiting messages");
    MarkListedRow(ListView1->Items()->Count() - 1, Message->Headers(), Texts, Cells.From);
    NoteSkippedDomainChecks();
    if (frmRetrieving != nullptr && ShowProgress) {
        ProgressMessage("Message " + std::to_string(Num + 1) + " of " + Count(), true);
        frmRetrieving->SetBar(Num + 1, msRemotePOP1->MessageCount());
    }
    ListView1->Scroll(0, 20);
}

void TfrmMain::msRemotePOP1InfoUpdated(TObject*)
{
    RaiseRowFailure();
    ListPendingRows();
    RowTexts.EndListing(msRemotePOP1->RemoteInfo()->GetCount());
    SetStatus(std::to_string(ListView1->Items()->Count()) + " msg(s) for " +
              msRemotePOP1->UserName() + " on " + msRemotePOP1->Server());
    MarkForDeletion(-1);
    NoteSkippedDomainChecks();
    ListingSucceeded = true;
    enableAllButtons();
    if (frmRetrieving != nullptr)
        frmRetrieving->Hide();
}

void TfrmMain::ShowCheckTotals()
{
    ShowTotalCount();
    StatusBar1->SetHint(DomainChecksSkipped);
    StatusBar1->SetShowHint(!DomainChecksSkipped.empty());
    if (!DomainChecksSkipped.empty())
        SetStatus(StatusBar1->Panels()->Items(1)->Text() + "  Domains not checked");
}

void TfrmMain::NoteSkippedDomainChecks()
{
    if (!DomainLookupsStopped || !DomainChecksSkipped.empty())
        return;
    std::string Server = MXResolver->DNSAddress();
    if (MXResolver->Port() != 53)
        Server += " port " + std::to_string(MXResolver->Port());
    DomainChecksSkipped =
        "Domain checking was skipped: the DNS server " + Server +
        (MXResolver->TimedOut()
             ? " did not answer within " + std::to_string(MXResolver->TimeOut()) + " seconds."
             : " could not be asked (" + MXResolver->LastFailure() + ").");
    LogRecord({ErrorLine(DomainChecksSkipped, msRemotePOP1->UserName(), msRemotePOP1->Server())});
}

void TfrmMain::msRemotePOP1TransferringData(TObject*)
{
    ProgressMessage("Transferring data ... ",
                    frmRetrieving != nullptr && frmRetrieving->BarVisible());
    SetStatus("Transferring data");
}

void TfrmMain::msRemotePOP1DataTransfered(TObject*)
{
    SetStatus("Data has been transfered");
}

void TfrmMain::msRemotePOP1Closing(TObject*)
{
    SetStatus("Closing connection");
}

void TfrmMain::msRemotePOP1Closed(TObject*)
{
    SetStatus("Connection closed");
}

void TfrmMain::msRemotePOP1Cancel(TObject*)
{
    SetStatus("Operation has been canceled");
    RestoreExitButton();
    if (auto* Hammer = dynamic_cast<const TIcon*>(imHammer->Picture()->Graphic()))
        trayIcon->SetIcon(Hammer);
    btList->SetBitmap((ListView1->Items()->Count() > 0 ? imUP : imDown)->Picture()->Bitmap());
}

void TfrmMain::CancelServerWork()
{
    msRemotePOP1->Cancel();
    DropPendingRows();
    if (SessionRunning)
        ListView1->Items()->Clear();
    enableAllButtons();
}

void TfrmMain::msRemotePOP1Error(TObject*, std::string& Msg)
{
    ErrorReported = true;
    // The messages listed before the failure keep their rows.
    try {
        ListPendingRows();
    } catch (...) {
        DropPendingRows();
    }
    // A server may echo what it was sent; the password goes nowhere the user or a file sees.
    const std::string Text = WithoutPassword(Msg, msRemotePOP1->Password());
    SetStatus(Text);
    btList->SetBitmap((ListView1->Items()->Count() == 0 ? imDown : imUP)->Picture()->Bitmap());
    LogRecord({ErrorLine(Text, msRemotePOP1->UserName(), msRemotePOP1->Server())});
}
