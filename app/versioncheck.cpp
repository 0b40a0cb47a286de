// app/versioncheck.cpp: the version check window built in code, the check itself and the
// HTTP component's events on the status bar.
#include "app/versioncheck.h"

#include "app/hourglass.h"
#include "app/ruledialog.h"
#include "app/textrules.h"
#include "controls/decor/eslabel.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "mail/aghttp.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/windowstyles.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using ruledialog::Place;

namespace {

constexpr const char* DefaultUpdateServer = "www.ombrel.example";
constexpr const char* VersionPath = "/version/spam/ver.txt";
constexpr const char* NotePath = "/version/spam/note.rtf";
constexpr const char* UpdatePath = "/version/spam/update.htm";
constexpr const char* NoConnectionText = "Could not establish connection to internet.";
constexpr const char* UnreadableText =
    "The version information could not be read: the web server's answer is no version number.";
constexpr const char* NotWebText = "the server's reply was not a web server's answer";
constexpr const char* AwaitingText = "Waiting for the web server to answer";
// A version number is short: longer digits and dots are no version either.
constexpr std::size_t LongestVersion = 20;
constexpr const char* IntroText =
    "Check to see if you have the latest version and also check for news about Tarnwick.  For "
    "this to work properly you need to have a live connection to the Internet.";

// Both downloads pass through this file in the program folder; it goes when the scope ends,
// whatever ended it.
class TDownloadFile {
public:
    TDownloadFile() : FName(PathJoin(ProgramFolder(), "verchk.rtf")) {}
    ~TDownloadFile() { Remove(); }
    TDownloadFile(const TDownloadFile&) = delete;
    TDownloadFile& operator=(const TDownloadFile&) = delete;

    const std::string& Name() const { return FName; }
    void Remove() const { std::remove(FName.c_str()); }

private:
    std::string FName;
};

} // namespace

std::string UpdateServer()
{
    const char* Server = std::getenv("TARNWICK_UPDATE_SERVER");
    return Server != nullptr && *Server != '\0' ? Server : DefaultUpdateServer;
}

std::string UpdateServerURL(const std::string& Path)
{
    return "http://" + UpdateServer() + Path;
}

bool IsVersionText(const std::string& Text)
{
    if (Text.empty() || Text.size() > LongestVersion || Text.front() == '.' || Text.back() == '.')
        return false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '.' ? Text[I - 1] == '.' : C < '0' || C > '9')
            return false;
    }
    return true;
}

TfrmVersionCheck::TfrmVersionCheck(TComponent* AOwner) : TForm(AOwner)
{
    ruledialog::SetUpDialog(this, "frmVersionCheck", "Version Check", 480, 380);
    CreateTexts();
    CreateNote();
    CreateButtons();
    CreateHttp();
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    // Closed while not modal, the window ends a check under way too.
    OnClose = [this](TObject*, TCloseAction&) {
        if (FChecking)
            StopCheck(true);
    };
}

TfrmVersionCheck::~TfrmVersionCheck() = default;

void TfrmVersionCheck::CreateTexts()
{
    lblTitle = Place<TEsLabel>(this, "lblTitle", 12, 10, 456, 26);
    lblTitle->SetAutoSize(false);
    lblTitle->Font()->SetSize(14);
    lblTitle->Font()->SetStyle(TFontStyles{fsBold});
    lblTitle->Font()->SetColor(clNavy);
    lblTitle->SetCaption("Version Check for Tarnwick");

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetSimplePanel(true);
}

void TfrmVersionCheck::CreateNote()
{
    richEd = Place<TwwDBRichEdit>(this, "richEd", 12, 44, 456, 250);
    // The note is only read: no embedded objects, and a menu of Copy and Paste alone.
    richEd->SetOleOptions(TwwRichEditOleOptions{reoDisableOLE});
    richEd->SetPopupOptions(TwwRichEditPopupOptions{rpoPopupCopy, rpoPopupPaste});
    richEd->SetDataField("Note");
    richEd->SetReadOnly(true);
    richEd->SetAutoURLDetect(true);
    // Read only, it leaves Escape and Enter to the window: Close and "Check version now".
    richEd->SetWantReturns(false);

    memVer = Place<TMemo>(this, "memVer", 12, 44, 120, 40);
    memVer->SetVisible(false);

    // In front of the note until the check starts.
    Panel1 = Place<TPanel>(this, "Panel1", 12, 44, 456, 250);
    Panel1->SetCaption("");
    auto* Intro = Place<TLabel>(this, Panel1, "lblIntro", 24, 90, 408, 70);
    Intro->SetAutoSize(false);
    Intro->SetWordWrap(true);
    Intro->SetCaption(IntroText);
}

void TfrmVersionCheck::CreateButtons()
{
    btCheck = Place<TButton>(this, "btCheck", 12, 306, 140, 28);
    btCheck->SetCaption("Check version now");
    btCheck->SetDefault(true);
    btCheck->OnClick = [this](TObject* Sender) { btCheckClick(Sender); };

    btUpdate = Place<TButton>(this, "btUpdate", 170, 306, 140, 28);
    btUpdate->SetCaption("Goto update page");
    btUpdate->SetEnabled(false);
    btUpdate->OnClick = [this](TObject* Sender) { btUpdateClick(Sender); };

    btClose = Place<TButton>(this, "btClose", 328, 306, 140, 28);
    btClose->SetCaption("Close");
    btClose->SetCancel(true);
    btClose->OnClick = [this](TObject* Sender) { btCloseClick(Sender); };
}

void TfrmVersionCheck::CreateHttp()
{
    agHTTP1 = new TagHTTP(this);
    agHTTP1->SetName("agHTTP1");
    agHTTP1->SetDefaultPort(80);
    agHTTP1->OnOpen = [this](TObject* Sender) { agHTTP1Open(Sender); };
    agHTTP1->OnSending = [this](TObject* Sender) { agHTTP1Sending(Sender); };
    agHTTP1->OnLineReceived = [this](TObject* Sender, const std::string& Line) {
        agHTTP1LineReceived(Sender, Line);
    };
    agHTTP1->OnProgress = [this](TObject* Sender, int Perc, int Transferred) {
        agHTTP1Progress(Sender, Perc, Transferred);
    };
    agHTTP1->OnError = [this](TObject* Sender, std::string& Msg) { agHTTP1Error(Sender, Msg); };
    // A failure once the server has been reached is no failure to connect.
    agHTTP1->OnConnected = [this](TObject*) { FConnected = true; };

    tmDeadline = new TTimer(this);
    tmDeadline->SetName("tmDeadline");
    tmDeadline->SetEnabled(false);
    tmDeadline->OnTimer = [this](TObject*) { StopCheck(false); };
}

void TfrmVersionCheck::FormShow(TObject*)
{
    Panel1->SetVisible(true);
    Panel1->BringToFront();
}

void TfrmVersionCheck::btCheckClick(TObject*)
{
    Panel1->SetVisible(false);
    THourGlass Busy;
    CheckTheVersion();
}

void TfrmVersionCheck::agHTTP1Open(TObject*)
{
    FAwaiting = false;
    StatusBar1->SetSimpleText("Opening website");
}

void TfrmVersionCheck::agHTTP1Sending(TObject*)
{
    FAwaiting = true;
    StatusBar1->SetSimpleText(AwaitingText);
}

void TfrmVersionCheck::agHTTP1LineReceived(TObject*, const std::string& Line)
{
    if (!FAwaiting)
        return;
    FAwaiting = false;
    // A server of another kind on the port (a mail or shell server) answers with a line of its
    // own protocol, and may then wait for more: nothing it sends can be the version.
    if (Line.rfind("HTTP/", 0) != 0) {
        FNotWeb = true;
        agHTTP1->Cancel();
        return;
    }
    StatusBar1->SetSimpleText("Transferring version information");
}

void TfrmVersionCheck::agHTTP1Progress(TObject*, int, int)
{
    // Sending the request is no transfer of the version information: a server that keeps
    // silent after it is waited for.
    StatusBar1->SetSimpleText(FAwaiting ? AwaitingText : "Transferring version information");
}

void TfrmVersionCheck::agHTTP1Error(TObject*, std::string& Msg)
{
    StatusBar1->SetSimpleText("Error : " + Msg);
}

void TfrmVersionCheck::btUpdateClick(TObject*)
{
    // The opener may run as long as the browser it starts, so nothing waits for it; it says
    // only when it ends whether a browser took the page.
    const std::string URL = UpdateServerURL(UpdatePath);
    const auto NotOpened = [URL] {
        MessageDlg("Couldn't open web browser for home page\n\nThe update page is at " + URL,
                   mtError, TMsgDlgButtons{mbOK}, 0);
    };
    if (ShellOpenURL(URL, NotOpened) <= 32)
        NotOpened();
}

void TfrmVersionCheck::btCloseClick(TObject*)
{
    // Shown modally, the window closes only once the check has returned: it ends now.
    if (FChecking)
        StopCheck(true);
    Close();
}

void TfrmVersionCheck::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_CLOSE && FChecking)
        StopCheck(true);
    TForm::WndProc(Message);
}

void TfrmVersionCheck::StopCheck(bool ByUser)
{
    tmDeadline->SetEnabled(false);
    if (!FChecking)
        return;
    (ByUser ? FStoppedByUser : FTimedOut) = true;
    agHTTP1->Cancel();
}

TfrmVersionCheck::TFetch TfrmVersionCheck::Fetch(const std::string& Path)
{
    TFetch Result;
    FConnected = false;
    FNotWeb = false;
    try {
        agHTTP1->SetURL(UpdateServerURL(Path));
        Result.Status = agHTTP1->Get();
    } catch (const Exception& E) {
        Result.Status = 0;
        Result.Stopped = FStoppedByUser;
        Result.Failure = FTimedOut ? "the web server took longer than " +
                                         std::to_string(CheckSeconds) + " seconds to answer"
                                   : E.Message();
        Result.Connected = FConnected;
    }
    // A status line without a status number is no web server's either.
    Result.NotWeb = !FStoppedByUser && (FNotWeb || (Result.Failure.empty() && Result.Status < 0));
    return Result;
}

void TfrmVersionCheck::CheckFailed(const std::string& Text)
{
    tmDeadline->SetEnabled(false);
    StatusBar1->SetSimpleText("Error : " + Text);
    MessageDlg(Text, mtError, TMsgDlgButtons{mbOK}, 0);
}

void TfrmVersionCheck::CheckTheVersion()
{
    TDownloadFile Download;
    FChecking = true;
    FStoppedByUser = false;
    FTimedOut = false;
    // One check at a time: a second click would send a second request.
    btCheck->SetEnabled(false);
    tmDeadline->SetInterval(static_cast<Cardinal>(CheckSeconds) * 1000);
    tmDeadline->SetEnabled(true);
    struct TCheckEnd {
        TfrmVersionCheck* Window;
        bool Verdict = false; // a verdict leaves the button off: the check is done
        ~TCheckEnd()
        {
            Window->tmDeadline->SetEnabled(false);
            Window->FChecking = false;
            if (!Verdict)
                Window->btCheck->SetEnabled(true);
        }
    } End{this};

    // Only a whole answer counts: no answer, another status than 200 (an error page), or a
    // first line that is no version number is no version at all.
    const TFetch Version = Fetch(VersionPath);
    if (Version.Stopped)
        return;
    if (Version.NotWeb) {
        CheckFailed(std::string("The version information could not be fetched: ") + NotWebText +
                    ".");
        return;
    }
    if (FTimedOut) {
        CheckFailed("The version check was stopped: " + Version.Failure + ".");
        return;
    }
    if (Version.Status != 200)
        tmDeadline->SetEnabled(false);
    if (!Version.Failure.empty() && Version.Connected) {
        // The server was reached: what went wrong is what the status bar shows.
        CheckFailed("The version information could not be fetched: " + Version.Failure + ".");
        return;
    }
    if (!Version.Failure.empty()) {
        MessageDlg(NoConnectionText, mtError, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    if (Version.Status != 200) {
        CheckFailed("The version information could not be fetched: the web server answered " +
                    std::to_string(Version.Status) + " instead of the version.");
        return;
    }
    agHTTP1->Body()->SaveToFile(Download.Name());
    memVer->Lines()->LoadFromFile(Download.Name());
    if (memVer->Lines()->Count() == 0 || IsBlankText(memVer->Lines()->Strings(0))) {
        tmDeadline->SetEnabled(false);
        MessageDlg(NoConnectionText, mtError, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    const std::string Latest = Trim(memVer->Lines()->Strings(0));
    if (!IsVersionText(Latest)) {
        CheckFailed(UnreadableText);
        return;
    }
    const std::string Released = memVer->Lines()->Count() > 1 ? memVer->Lines()->Strings(1) : "";

    // The note is news beside the verdict: a note that does not come is said where it would
    // be, and the verdict follows all the same.
    const TFetch Note = Fetch(NotePath);
    if (Note.Stopped)
        return;
    if (Note.Failure.empty() && Note.Status == 200) {
        agHTTP1->Body()->SaveToFile(Download.Name());
        richEd->Lines()->LoadFromFile(Download.Name());
    } else {
        richEd->SetText(
            "The release note could not be fetched: " +
            (Note.NotWeb ? std::string(NotWebText)
             : Note.Failure.empty()
                 ? "the web server answered " + std::to_string(Note.Status) + " instead of the note"
                 : Note.Failure) +
            ".");
    }
    Download.Remove();
    tmDeadline->SetEnabled(false);
    if (Screen != nullptr)
        Screen->SetCursor(crDefault);

    std::string Result;
    if (Latest != ProgramVersion) {
        MessageDlg("Your version is out of date, the latest version is " + Latest +
                       " last updated on " + Released,
                   mtWarning, TMsgDlgButtons{mbOK}, 0);
        Result = "Out of date!  Last version was on " + Released;
        lblTitle->SetCaption("Out of date!");
    } else {
        Result = "You have the latest version - " + Latest;
        MessageDlg(Result, mtInformation, TMsgDlgButtons{mbOK}, 0);
    }
    StatusBar1->SetSimpleText(Result);
    btUpdate->SetEnabled(true);
    End.Verdict = true;
}

void ShowVersionCheck(TComponent* Owner)
{
    std::unique_ptr<TfrmVersionCheck> Window(new TfrmVersionCheck(Owner));
    Window->ShowModal();
}
