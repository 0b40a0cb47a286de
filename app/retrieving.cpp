// app/retrieving.cpp: the progress window built in code, and its show and cancel handlers.
#include "app/retrieving.h"

#include "app/rmmain.h"
#include "app/ruledialog.h"
#include "controls/decor/eslabel.h"
#include "desktop/animate.h"
#include "mail/mspop3.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/progressbar.h"

#include <string>

// Set by the constructor; the destructor clears it only while it still points at that instance.
TfrmRetrieving* frmRetrieving = nullptr;

namespace {

constexpr const char* DefaultTitle = "Retrieving messages ... standby";
constexpr int FrameSize = 32; // ANMAIL holds its frames side by side, each this square

// Labels have a fixed height of 16 and no autosize. An empty Name leaves the static captions such
// as "Server:" unnamed.
TLabel* NewLabel(TfrmRetrieving* Form, const std::string& Name, const std::string& Caption,
                 int Left, int Top, int Width)
{
    auto* Label = new TLabel(Form);
    if (!Name.empty())
        Label->SetName(Name);
    Label->SetParent(Form);
    Label->SetAutoSize(false);
    Label->SetBounds(Left, Top, Width, 16);
    Label->SetCaption(Caption);
    return Label;
}

} // namespace

TfrmRetrieving::TfrmRetrieving(TComponent* AOwner) : TForm(AOwner)
{
    // Registered at once so the main window can reach the window through the global pointer.
    frmRetrieving = this;
    SetName("frmRetrieving");
    SetCaption("Retrieving ...");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(380);
    SetClientHeight(200);

    anMail = new TAnimated(this);
    anMail->SetName("anMail");
    anMail->SetParent(this);
    anMail->SetBounds(12, 12, FrameSize, FrameSize);
    TBitmap Strip;
    Strip.LoadFromResourceName("ANMAIL");
    anMail->SetBitMap(&Strip);
    // The frame count comes from the strip's width; for example, a 128-pixel-wide strip gives 128
    // / 32 = 4 frames.
    anMail->SetFrameCount(Strip.Width() / FrameSize);
    anMail->SetTransparentColor(clWhite);
    anMail->SetInterval(300);

    lblTitle = new TEsLabel(this);
    lblTitle->SetName("lblTitle");
    lblTitle->SetParent(this);
    lblTitle->SetAutoSize(false);
    lblTitle->SetBounds(56, 16, 312, 24);
    // Small enough that every title the work sets stays on one line.
    lblTitle->Font()->SetSize(14);
    lblTitle->Font()->SetStyle(TFontStyles{fsBold});
    lblTitle->Font()->SetColor(clNavy);
    // SetTitle also sets the window caption from the first word.
    SetTitle(DefaultTitle);
    // Fitted after the font is set, so the height matches the 14-point bold title.
    ruledialog::FitTitleHeight(lblTitle);

    lblMsg = NewLabel(this, "lblMsg", "", 12, 56, 356);
    NewLabel(this, "", "Server:", 12, 80, 64);
    lblServer = NewLabel(this, "lblServer", "", 80, 80, 288);
    NewLabel(this, "", "Mailbox:", 12, 100, 64);
    lblMailbox = NewLabel(this, "lblMailbox", "", 80, 100, 288);

    progbar = new TProgressBar(this);
    progbar->SetName("progbar");
    progbar->SetParent(this);
    progbar->SetBounds(12, 126, 356, 16);

    btCancel = new TButton(this);
    btCancel->SetName("btCancel");
    btCancel->SetParent(this);
    btCancel->SetBounds(130, 156, 120, 28);
    btCancel->SetCaption("Click to cancel");
    btCancel->OnClick = [this](TObject* Sender) { btCancelClick(Sender); };

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

TfrmRetrieving::~TfrmRetrieving()
{
    // Another instance may have replaced the global pointer since this one was created, so the
    // pointer is cleared only if it still refers to this window.
    if (frmRetrieving == this)
        frmRetrieving = nullptr;
}

void TfrmRetrieving::FormShow(TObject*)
{
    // Each showing resets the window. The message is cleared, the server and mailbox are read from
    // msRemotePOP1, and the title returns to its default. The animation is started, and the bar
    // stays hidden until the work asks for it.
    lblMsg->SetCaption("");
    lblServer->SetCaption(frmMain->msRemotePOP1->Server());
    lblMailbox->SetCaption(frmMain->msRemotePOP1->UserName());
    SetTitle(DefaultTitle);
    anMail->SetPlay(true);
    progbar->SetVisible(false);
}

void TfrmRetrieving::btCancelClick(TObject*)
{
    // The main window is asked to cancel its server work, and the window is only hidden, not
    // freed.
    frmMain->CancelServerWork();
    Hide();
}

void TfrmRetrieving::SetTitle(const std::string& Text)
{
    lblTitle->SetCaption(Text);
    // The window's title names the work too: "Deleting ..." while messages are deleted.
    const std::size_t Verb = Text.find(' ');
    // "Retrieving messages ... standby" gives the caption "Retrieving ...", while a text without a
    // blank, such as "Done", gives "Done ...".
    SetCaption((Verb == std::string::npos ? Text : Text.substr(0, Verb)) + " ...");
}

void TfrmRetrieving::SetMessage(const std::string& Text)
{
    lblMsg->SetCaption(Text);
}

void TfrmRetrieving::SetBarVisible(bool Visible)
{
    progbar->SetVisible(Visible);
}

bool TfrmRetrieving::BarVisible() const
{
    return progbar->Visible();
}

void TfrmRetrieving::SetBar(int Position, int Max)
{
    // Max is set before Position so that a position past the old maximum is not clamped. For
    // example, with an old Max of 100, SetBar(150, 200) shows 150 of 200.
    progbar->SetMax(Max);
    progbar->SetPosition(Position);
}
