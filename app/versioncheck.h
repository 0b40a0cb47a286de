// app/versioncheck.h: the version check window, opened from the about box: it asks the maker's
// web server for the latest version and shows the release note as rich text.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TagHTTP;
class TButton;
class TEsLabel;
class TMemo;
class TPanel;
class TStatusBar;
class TTimer;
class TwwDBRichEdit;

// The version this program is.
inline constexpr const char* ProgramVersion = "1.9.8";

// host[:port] of the maker's web server: TARNWICK_UPDATE_SERVER, else the maker's own name.
std::string UpdateServer();
// "http://" + UpdateServer() + Path.
std::string UpdateServerURL(const std::string& Path);

class TfrmVersionCheck : public TForm {
public:
    explicit TfrmVersionCheck(TComponent* AOwner);
    ~TfrmVersionCheck() override;

    TEsLabel* lblTitle = nullptr;
    TPanel* Panel1 = nullptr;
    TwwDBRichEdit* richEd = nullptr;
    TMemo* memVer = nullptr;
    TButton* btCheck = nullptr;
    TButton* btUpdate = nullptr;
    TButton* btClose = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TagHTTP* agHTTP1 = nullptr;
    // Ends a check that takes longer than CheckSeconds, whatever it waits for.
    TTimer* tmDeadline = nullptr;
    int CheckSeconds = 30;

    void FormShow(TObject* Sender);
    void btCheckClick(TObject* Sender);
    void btUpdateClick(TObject* Sender);
    void btCloseClick(TObject* Sender);
    void agHTTP1Open(TObject* Sender);
    // The request goes out: the status says the server is awaited until its first line comes.
    void agHTTP1Sending(TObject* Sender);
    void agHTTP1LineReceived(TObject* Sender, const std::string& Line);
    void agHTTP1Progress(TObject* Sender, int Perc, int Transferred);
    void agHTTP1Error(TObject* Sender, std::string& Msg);

    // Fetches the version file and the note, and says what they mean.
    void CheckTheVersion();
    // Whether a check is under way.
    bool Checking() const { return FChecking; }

protected:
    // A close asked for by the window manager ends a check under way at once.
    void WndProc(TMessage& Message) override;

private:
    // How one fetch ended: the status (0 when none came) or why there was none.
    struct TFetch {
        int Status = 0;
        std::string Failure;    // "" when the server answered
        bool Stopped = false;   // closed by the user
        bool Connected = false; // the failure came once the server had been reached
        bool NotWeb = false;    // what the server sent began with no HTTP status line
    };
    TFetch Fetch(const std::string& Path);
    // Ends the check under way; the waiting fetch returns at once.
    void StopCheck(bool ByUser);
    // Says on the status bar and in a box why the check gave no version.
    void CheckFailed(const std::string& Text);

    bool FChecking = false;
    bool FConnected = false;
    bool FStoppedByUser = false;
    bool FTimedOut = false;
    bool FAwaiting = false; // the request is sent and nothing has come back yet
    bool FNotWeb = false;   // the reply began with a line of another protocol

    void CreateTexts();
    void CreateNote();
    void CreateButtons();
    void CreateHttp();
};

// Whether Text is a version number: digits in groups parted by single dots ("1.9.8").
bool IsVersionText(const std::string& Text);

// Creates the window (owner: Owner), shows it modally and frees it: the about box's way in.
void ShowVersionCheck(TComponent* Owner);
