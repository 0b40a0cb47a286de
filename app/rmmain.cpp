// app/rmmain.cpp: the main window's components, their settings and layout, and the unit's
// globals.
#include "app/rmmain.h"
#include "app/ruledialog.h"
#include "app/textrules.h"

#include "controls/decor/eslabel.h"
#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "desktop/cfirstin.h"
#include "desktop/encryp.h"
#include "desktop/objmgr2.h"
#include "desktop/pgtray95.h"
#include "mail/agRasCmp.h"
#include "mail/agwhois.h"
#include "mail/msmsg.h"
#include "mail/msmx.h"
#include "mail/mspop3.h"
#include "mail/mssmtp.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/files.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/queue.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

TfrmMain* frmMain = nullptr;
int MinutesLeft = 0;
int CheckTrigger = -1;
int SplashTrigger = -1;
bool Unattended = false;
bool InCheck = false;
bool InDelete = false;
bool InTimer = false;
bool InAbout = false;
TfrmSplash* frmSplash = nullptr;
std::string WordDelimiters(WordDelimiterChars);

namespace {

// A picture the program carries; a missing one leaves the image empty rather than stopping
// the window from being built.
void LoadBitmapResource(TImage* Image, const std::string& Name)
{
    if (FindResource(RT_BITMAP, Name))
        Image->Picture()->Bitmap()->LoadFromResourceName(Name);
}

void LoadIconResource(TImage* Image, const std::string& Name)
{
    if (!FindResource(RT_ICON, Name))
        return;
    TIcon Icon;
    Icon.LoadFromResourceName(Name);
    Image->Picture()->SetGraphic(&Icon);
}

// The main window's button row: a caption wider than WrapWidth goes onto two lines; the
// margins keep the button's own layout from cutting the caption (its drop-down mark needs 26
// pixels beside the caption).
constexpr int WrapWidth = 60;
constexpr int CaptionMargin = 12;
constexpr int ArrowMargin = 28;
constexpr int MinButtonWidth = 56;
constexpr int MinButtonHeight = 50;
constexpr int ButtonTop = 40;
constexpr int ButtonPicture = 24;

// The height of Caption drawn with Flags within Width pixels.
int CaptionHeight(TCanvas* C, const std::string& Caption, int Width, unsigned Flags)
{
    TRect R = Rect(0, 0, Width, 0);
    C->DrawText(Caption, R, DT_CENTER | DT_CALCRECT | Flags);
    return R.Height();
}

// The least width (from Least on) for a button with Font whose Captions all show whole: on one
// line, Margin beside, when each fits within WrapWidth (or CanWrap is false), else word-wrapped
// onto at most two lines (Wrap then set). A wrapped caption is measured by the button with a blank
// after it, 4 pixels in, and drawn 7 pixels in: the width must give both the same lines. Height:
// the caption's height.
int ButtonWidth(TFont* Font, const std::vector<std::string>& Captions, int Least, int Margin,
                bool CanWrap, bool& Wrap, int& Height)
{
    TBitmap Measure;
    TCanvas* C = Measure.Canvas();
    C->Font()->Assign(Font);
    int Single = 0;
    for (const std::string& Caption : Captions) {
        TRect R = Rect(0, 0, 0, 0);
        C->DrawText(Caption, R, DT_CENTER | DT_CALCRECT);
        Single = std::max(Single, R.Width());
        Height = std::max(Height, R.Height());
    }
    Wrap = CanWrap && Single > WrapWidth;
    if (!Wrap)
        return std::max(Least, Single + Margin);
    const int OneLine = Height;
    for (int Width = Least; Width < Single + CaptionMargin; ++Width) {
        bool Whole = true;
        for (const std::string& Caption : Captions) {
            const int Drawn = CaptionHeight(C, Caption, Width - 7, DT_WORDBREAK);
            Whole = Whole && Drawn <= 2 * OneLine &&
                    Drawn == CaptionHeight(C, Caption + " ", Width - 4, DT_WORDBREAK);
            Height = std::max(Height, Drawn);
        }
        if (Whole)
            return Width;
        Height = OneLine;
    }
    Wrap = false;
    return std::max(Least, Single + Margin);
}

// A button picture of the program's own; a missing one leaves the button without.
void LoadButtonPicture(TExplorerButton* Button, const std::string& Name)
{
    if (!FindResource(RT_BITMAP, Name))
        return;
    TBitmap Picture;
    Picture.LoadFromResourceName(Name);
    Button->SetBitmap(&Picture);
}

TMenuItem* NewItem(TComponent* Owner, const std::string& Name, const std::string& Caption,
                   TNotifyEvent OnClick = nullptr)
{
    auto* Item = new TMenuItem(Owner);
    Item->SetName(Name);
    Item->SetCaption(Caption);
    Item->OnClick = std::move(OnClick);
    return Item;
}

} // namespace

TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner)
{
    frmMain = this;
    BeginLoading();
    SetName("frmMain");
    SetCaption("Tarnwick");
    SetBounds(0, 0, 640, 435);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // Hidden components first: the visible ones refer to them. The order of the rest is the
    // windows' creation order, and with it their tab and stacking order.
    CreateServices();
    CreateTrayMenu();
    CreateTrayIcon();
    CreateListMenu();
    CreateTopPanel();
    CreatePictures();
    CreateButtonRow();
    CreateSettingsPopup();
    LayOutButtonRow();
    CreateHiddenLists();
    CreateStatusBar();
    CreateMessageList();

    IniFileName = PathJoin(ProgramFolder(), "tarnWick.ini");

    BindFormEvents();
    BindCheckHandlers();
    BindDeleteHandlers();
    BindListHandlers();
    BindTrayHandlers();
    // The single-instance guard and the tray icon act once the form is complete.
    EndLoading();
}

// The components without a window: image list, dial-up, mail, look-ups, cipher, timers and
// the stored window position.
void TfrmMain::CreateServices()
{
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    agRas1 = new TagRas(this);
    agRas1->SetName("agRas1");
    agRas1->MinimizeAtConnect = true;
    agRas1->OnError = [](TObject*, std::string& Msg) { MessageBox(Msg, "", MB_OK | MB_ICONERROR); };
    msRemotePOP1 = new ZevRemotePOP(this);
    msRemotePOP1->SetName("msRemotePOP1");
    msRemotePOP1->SetRAS(agRas1);
    msRemotePOP1->SetDefaultPort(110);
    msRemotePOP1->SetTimeOut(2400);
    msMessage1 = new ZevMessage(this);
    msMessage1->SetName("msMessage1");
    msMessage1->SetContentType("text/plain");
    msMessage1->SetSubject("xxx tarnwick");
    msSMTP1 = new ZevSMTP(this);
    msSMTP1->SetName("msSMTP1");
    msSMTP1->SetDefaultPort(25);
    msSMTP1->SetTimeOut(120);
    msSMTP1->SetMailMessage(msMessage1);
    agWhoIs1 = new TagWhoIs(this);
    agWhoIs1->SetName("agWhoIs1");
    agWhoIs1->SetDefaultPort(43);
    MXResolver = new ZevMXResolver(this);
    MXResolver->SetName("MXResolver");
    enc1 = new TKessEncryption(this);
    enc1->SetName("enc1");
    enc1->SetKey("mupo");
    FirstInstance1 = new TFirstInstance(this);
    FirstInstance1->SetName("FirstInstance1");
    TimerPool = new TOvcTimerPool(this);
    TimerPool->SetName("TimerPool");
    TimerPool->OnAllTriggers = [this](TObject* Sender, int Handle, Cardinal Interval, int Elapsed) {
        TimerPoolAllTriggers(Sender, Handle, Interval, Elapsed);
    };
    ObjMgr1 = new TObjMgr(this);
    ObjMgr1->SetName("ObjMgr1");
    const std::string KeyPath = ProductKey;
    ObjMgr1->Items()->Add("frmMain;Top;" + KeyPath + ";FormTop;10");
    ObjMgr1->Items()->Add("frmMain;Left;" + KeyPath + ";FormLeft;10");
    ObjMgr1->Items()->Add("frmMain;Width;" + KeyPath + ";FormWidth;640");
    ObjMgr1->Items()->Add("frmMain;Height;" + KeyPath + ";FormHeight;440");
}

// The tray icon's menu.
void TfrmMain::CreateTrayMenu()
{
    popTray = new TPopupMenu(this);
    popTray->SetName("popTray");
    popTray->OnPopup = [this](TObject*) { playAlarmSound(false); };
    Show1 = NewItem(this, "Show1", "Check e-mail for spam");
    LaunchEmailprogram1 = NewItem(this, "LaunchEmailprogram1", "Launch e-mail program",
                                  [this](TObject* Sender) { btLaunchClick(Sender); });
    Hide1 = NewItem(this, "Hide1", "-");
    ShowMainScreen1 = NewItem(this, "ShowMainScreen1", "Main screen",
                              [this](TObject*) { trayIcon->ShowApplication(); });
    Settings1 = NewItem(this, "Settings1", "Settings");
    Spam1 = NewItem(this, "Spam1", "Spam", [this](TObject* Sender) { btSpamSetupClick(Sender); });
    General1 =
        NewItem(this, "General1", "General", [this](TObject* Sender) { btGeneralClick(Sender); });
    Viewlogfile1 = NewItem(this, "Viewlogfile1", "View log file");
    Settings1->Add(Spam1);
    Settings1->Add(General1);
    Settings1->Add(Viewlogfile1);
    Statistics1 = NewItem(this, "Statistics1", "Statistics",
                          [this](TObject* Sender) { Statistics1Click(Sender); });
    N4 = NewItem(this, "N4", "-");
    EnableAutomatic1 = NewItem(this, "EnableAutomatic1", "Enable automatic check");
    DisableAutomatic1 = NewItem(this, "DisableAutomatic1", "Disable automatic check");
    for (TMenuItem* Radio : {EnableAutomatic1, DisableAutomatic1}) {
        Radio->SetRadioItem(true);
        Radio->SetGroupIndex(1);
    }
    DisableAutomatic1->SetChecked(true);
    N3 = NewItem(this, "N3", "-");
    Help1 = NewItem(this, "Help1", "Help/Info");
    Help2 = NewItem(this, "Help2", "Help", [this](TObject* Sender) { btHelpClick(Sender); });
    About1 = NewItem(this, "About1", "About", [this](TObject* Sender) { btAboutClick(Sender); });
    Help1->Add(Help2);
    Help1->Add(About1);
    N5 = NewItem(this, "N5", "-");
    Exit1 = NewItem(this, "Exit1", "Exit", [this](TObject* Sender) { btExitClick(Sender); });
    for (TMenuItem* Item :
         {Show1, LaunchEmailprogram1, Hide1, ShowMainScreen1, Settings1, Statistics1, N4,
          EnableAutomatic1, DisableAutomatic1, N3, Help1, N5, Exit1})
        popTray->Items()->Add(Item);
}

// The tray icon, with its animation and menu.
void TfrmMain::CreateTrayIcon()
{
    trayIcon = new TPGTrayIcon95(this);
    trayIcon->SetName("trayIcon");
    if (FindResource(RT_ICON, "TARNWICK")) {
        TIcon Icon;
        Icon.LoadFromResourceName("TARNWICK");
        trayIcon->SetIcon(&Icon);
    }
    trayIcon->Animation()->SetOptions(TPGTrayIconAnimationOptions{aoIconsInExe});
    trayIcon->Animation()->Icons()->Add("ANIM1");
    trayIcon->Animation()->Icons()->Add("ANIM2");
    trayIcon->SetAutoPopup(true);
    trayIcon->SetHint("Tarnwick (right click)");
    trayIcon->SetPopupMenu(popTray);
    trayIcon->SetActive(true);
}

// The message list's context menu.
void TfrmMain::CreateListMenu()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Why1 = NewItem(this, "Why1", "Why was this e-mail marked?");
    Addselectedsendersdomaintospamlist1 = NewItem(this, "Addselectedsendersdomaintospamlist1",
                                                  "Add selected sender(s) domain to spam list");
    AddtoSPAMlist1 = NewItem(this, "AddtoSPAMlist1", "Add selected message(s) to spam list");
    Addcountrytospamlist1 = NewItem(this, "Addcountrytospamlist1", "Add country to spam list");
    AddtoExceptions1 =
        NewItem(this, "AddtoExceptions1", "Add selected sender(s) to exceptions list");
    ViewHeader1 = NewItem(this, "ViewHeader1", "View selected message(s) headers");
    ViewMessages1 = NewItem(this, "ViewMessages1", "View body of one message");
    for (TMenuItem* Item : {Why1, NewItem(this, "N1", "-"), Addselectedsendersdomaintospamlist1,
                            AddtoSPAMlist1, Addcountrytospamlist1, NewItem(this, "N2", "-"),
                            AddtoExceptions1, NewItem(this, "N6", "-"), ViewHeader1, ViewMessages1})
        PopupMenu1->Items()->Add(Item);
}

// The top panel and its title.
void TfrmMain::CreateTopPanel()
{
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(96);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption("");
    Bevel1 = new TBevel(this);
    Bevel1->SetName("Bevel1");
    Bevel1->SetParent(Panel1);
    Bevel1->SetShape(bsTopLine);
    Bevel1->SetBounds(0, 0, 640, 2);
    lblTitle = new TEsLabel(this);
    lblTitle->SetName("lblTitle");
    lblTitle->SetParent(Panel1);
    lblTitle->SetBounds(8, 4, 620, 32);
    lblTitle->SetCaption("Tarnwick");
    lblTitle->Font()->SetName("Times New Roman");
    lblTitle->Font()->SetHeight(-27);
    lblTitle->Font()->SetStyle(TFontStyles{fsBold});
    lblTitle->Font()->SetColor(clNavy);
    ruledialog::FitTitleHeight(lblTitle);
}

// The buttons' pictures, hidden on the top panel.
void TfrmMain::CreatePictures()
{
    imCheck = new TImage(this);
    imQues = new TImage(this);
    imStop = new TImage(this);
    imBye = new TImage(this);
    imUP = new TImage(this);
    imDown = new TImage(this);
    imDoor = new TImage(this);
    imHammer = new TImage(this);
    const struct {
        TImage* Image;
        const char* Name;
        const char* Resource;
    } Pictures[] = {{imCheck, "imCheck", "IMCHECK"}, {imQues, "imQues", "IMQUES"},
                    {imStop, "imStop", "IMSTOP"},    {imBye, "imBye", "IMBYE"},
                    {imUP, "imUP", "IMUP"},          {imDown, "imDown", "IMDOWN"},
                    {imDoor, "imDoor", "IMDOOR"}};
    for (const auto& P : Pictures) {
        P.Image->SetName(P.Name);
        P.Image->SetParent(Panel1);
        P.Image->SetVisible(false);
        P.Image->SetBounds(0, 0, 24, 24);
        LoadBitmapResource(P.Image, P.Resource);
    }
    imHammer->SetName("imHammer");
    imHammer->SetParent(Panel1);
    imHammer->SetVisible(false);
    LoadIconResource(imHammer, "IMHAMMER");
}

// The row of buttons on the top panel, and the line shown while the list is empty. Their places
// and sizes follow from their captions (LayOutButtonRow).
void TfrmMain::CreateButtonRow()
{
    auto NewButton = [this](const std::string& Name, const std::string& Caption) {
        auto* Button = new TExplorerButton(this);
        Button->SetName(Name);
        Button->SetParent(Panel1);
        Button->SetCaption(Caption);
        return Button;
    };
    btList = NewButton("btList", "&Check e-mail");
    btList->SetHelpContext(3010);
    btList->SetBitmap(imDown->Picture()->Bitmap());
    btOptions = NewButton("btOptions", "&Settings && Stats");
    btExit = NewButton("btExit", "E&xit");
    btExit->OnClick = [this](TObject* Sender) { btExitClick(Sender); };
    RestoreExitButton();
    btMark = NewButton("btMark", "&Mark msgs");
    btDelete = NewButton("btDelete", "&Delete marked msgs");
    btRemark = NewButton("btRemark", "&Auto mark msgs");
    btResetAll = NewButton("btResetAll", "&Reset all marks");
    btLaunch = NewButton("btLaunch", "&Launch e-mail program");
    btLaunch->OnClick = [this](TObject* Sender) { btLaunchClick(Sender); };
    btMark->SetBitmap(imCheck->Picture()->Bitmap());
    btRemark->SetBitmap(imQues->Picture()->Bitmap());
    LoadButtonPicture(btDelete, "IMDELETE");
    LoadButtonPicture(btResetAll, "IMRESET");
    LoadButtonPicture(btLaunch, "IMLAUNCH");
    for (TExplorerButton* B : {btMark, btDelete, btRemark, btResetAll, btLaunch})
        B->SetVisible(false);
    lblAd = new TEsLabel(this);
    lblAd->SetName("lblAd");
    lblAd->SetParent(Panel1);
    lblAd->SetCaption("Tarnwick - eliminate junk e-mail!");
    lblAd->Font()->SetName("Times New Roman");
    lblAd->Font()->SetSize(14);
    lblAd->Font()->SetStyle(TFontStyles{fsBold});
    lblAd->Font()->SetColor(clNavy);
}

// Each button as wide as its caption needs (a long caption wraps onto a second line), all of
// one height, side by side from the left; the slogan after the buttons that are always shown.
// The panel grows to hold the row.
void TfrmMain::LayOutButtonRow()
{
    const std::vector<TExplorerButton*> Row = {btList,   btOptions, btExit,     btMark,
                                               btDelete, btRemark,  btResetAll, btLaunch};
    const int Top = std::max(ButtonTop, lblTitle->Top() + lblTitle->Height() + 2);
    int Height = MinButtonHeight;
    for (TExplorerButton* B : Row) {
        // Exit reads Hide in tray mode and Cancel while the servers are busy.
        const std::vector<std::string> Captions =
            B == btExit ? std::vector<std::string>{"E&xit", "&Hide", "Cancel"}
                        : std::vector<std::string>{B->Caption()};
        // The drop-down mark goes beside a caption on one line.
        const bool Popup = B->ExplorerPopup() != nullptr;
        bool Wrap = false;
        int Text = 0;
        // The buttons always shown keep their places while their captions fit.
        const int Least = B == btList      ? 80
                          : B == btOptions ? 96
                          : B == btExit    ? 60
                                           : MinButtonWidth;
        const int Width = ButtonWidth(B->Font(), Captions, Least,
                                      Popup ? ArrowMargin : CaptionMargin, !Popup, Wrap, Text);
        if (Wrap)
            B->SetOptions(B->Options() + TExplorerButtonOptions{boWordWrap});
        B->SetWidth(Width);
        Height = std::max(Height, ButtonPicture + Text + 8);
    }
    int Left = 4;
    for (TExplorerButton* B : Row) {
        B->SetBounds(Left, Top, B->Width(), Height);
        Left += B->Width() + 2;
        if (B == btExit) {
            TBitmap Measure;
            Measure.Canvas()->Font()->Assign(lblAd->Font());
            const TSize Ad = Measure.Canvas()->TextExtent(lblAd->Caption());
            // Room for the label's raised layers on each side.
            lblAd->SetBounds(Left + 8, Top + (Height - Ad.cy - 4) / 2, Ad.cx + 4, Ad.cy + 4);
        }
    }
    Panel1->SetHeight(std::max(Panel1->Height(), Top + Height + 4));
}

// The settings button's drop-down of buttons.
void TfrmMain::CreateSettingsPopup()
{
    popup1 = new TExplorerPopup(this);
    popup1->SetName("popup1");
    popup1->SetParent(this);
    popup1->SetUndockable(false);
    popup1->SetBounds(0, 0, 112, 6 * 24 + 4);
    auto NewPopupButton = [this](const std::string& Name, const std::string& Caption, int Row) {
        auto* Button = new TExplorerButton(this);
        Button->SetName(Name);
        Button->SetParent(popup1);
        Button->SetLayout(blBitmapLeft);
        Button->SetBounds(2, 2 + Row * 24, 108, 24);
        Button->SetCaption(Caption);
        return Button;
    };
    // A chosen item closes the drop-down before its command runs: left open, it would stay
    // over the window the command opens and take the next click. The command runs once the
    // drop-down's loop has ended, so that "Settings & Stats" no longer looks open behind the
    // window the command opens.
    auto Item = [this](TExplorerButton* Button, void (TfrmMain::*Command)(TObject*)) {
        Button->OnClick = [this, Command](TObject* Sender) {
            if (!popup1->Visible()) {
                (this->*Command)(Sender);
                return;
            }
            popup1->CloseUp();
            FPopupCommand = [this, Command, Sender] { (this->*Command)(Sender); };
            PostMessage(Handle(), WM_POPUPCOMMAND, 0, 0);
        };
    };
    btGeneral = NewPopupButton("btGeneral", "&General settings", 0);
    Item(btGeneral, &TfrmMain::btGeneralClick);
    btSpamSetup = NewPopupButton("btSpamSetup", "S&pam settings", 1);
    Item(btSpamSetup, &TfrmMain::btSpamSetupClick);
    btStats = NewPopupButton("btStats", "S&tats", 2);
    Item(btStats, &TfrmMain::btStatsClick);
    btAbout = NewPopupButton("btAbout", "A&bout", 3);
    Item(btAbout, &TfrmMain::btAboutClick);
    btBlammo = NewPopupButton("btBlammo", "Smash it", 4);
    Item(btBlammo, &TfrmMain::btAboutClick);
    btHelp = NewPopupButton("btHelp", "&Help", 5);
    Item(btHelp, &TfrmMain::btHelpClick);
    btOptions->SetExplorerPopup(popup1);
}

// The hidden lists and the reasons text.
void TfrmMain::CreateHiddenLists()
{
    lbKnown = new TListBox(this);
    lbValid = new TListBox(this);
    lbOkDomains = new TListBox(this);
    lbBadDomains = new TListBox(this);
    const struct {
        TListBox* List;
        const char* Name;
    } Lists[] = {{lbKnown, "lbKnown"},
                 {lbValid, "lbValid"},
                 {lbOkDomains, "lbOkDomains"},
                 {lbBadDomains, "lbBadDomains"}};
    for (const auto& L : Lists) {
        L.List->SetName(L.Name);
        L.List->SetParent(this);
        L.List->SetVisible(false);
    }
    lbKnown->SetSorted(true);
    memoWhy = new TMemo(this);
    memoWhy->SetName("memoWhy");
    memoWhy->SetParent(this);
    memoWhy->SetVisible(false);
    // The reasons are read back line by line: a wrapped line would come back in pieces.
    memoWhy->SetWordWrap(false);
}

// The status bar: the hint and the status text.
void TfrmMain::CreateStatusBar()
{
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(alBottom);
    TStatusPanel* Hint = StatusBar1->Panels()->Add();
    Hint->SetWidth(HintWidth);
    Hint->SetText("Right click for more options, double click to mark");
    StatusBar1->Panels()->Add()->SetWidth(50);
}

// The hint is as wide as its text needs (300 pixels at the least), except where the status text
// beside it would then be cut: the status is the news, the hint says always the same.
void TfrmMain::FitStatusPanels()
{
    TStatusPanel* Hint = StatusBar1->Panels()->Items(0);
    const int Wanted = std::max(HintWidth, StatusBar1->PanelWidthFor(0, Hint->Text()));
    const int Left = StatusBar1->ClientWidth() -
                     StatusBar1->PanelWidthFor(1, StatusBar1->Panels()->Items(1)->Text());
    const int Width = std::clamp(Left, 0, Wanted);
    if (Hint->Width() != Width)
        Hint->SetWidth(Width);
}

// The list of messages, filling the rest of the window.
void TfrmMain::CreateMessageList()
{
    ListView1 = new TListView(this);
    ListView1->SetName("ListView1");
    ListView1->SetParent(this);
    ListView1->SetAlign(alClient);
    ListView1->SetViewStyle(vsReport);
    ListView1->SetMultiSelect(true);
    ListView1->SetReadOnly(true);
    ListView1->SetColumnClick(false);
    ListView1->SetStateImages(ImageList1);
    ListView1->SetPopupMenu(PopupMenu1);
    ListView1->Font()->SetHeight(13);
    const struct {
        const char* Caption;
        int Width;
    } Columns[] = {
        {"Subject", 220}, {"Sender", 140}, {"Real name", 120}, {"Size", 42}, {"Date", 130}};
    for (const auto& C : Columns) {
        TListColumn* Column = ListView1->Columns()->Add();
        Column->SetCaption(C.Caption);
        Column->SetWidth(C.Width);
    }
    ListView1->Columns()->Items(3)->SetAlignment(taRightJustify);
    ListView1->OnClick = [this](TObject* Sender) { ListView1Click(Sender); };
    ListView1->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        ListView1KeyUp(Sender, Key, Shift);
    };
    ListView1->OnEditing = [this](TObject* Sender, TListItem* Item, bool& AllowEdit) {
        ListView1Editing(Sender, Item, AllowEdit);
    };
}

// The form's own events.
void TfrmMain::BindFormEvents()
{
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyUp(Sender, Key, Shift);
    };
    OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
    OnResize = [this](TObject* Sender) { FormResize(Sender); };
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::SetStatus(const std::string& Text)
{
    StatusBar1->Panels()->Items(1)->SetText(Text);
    FitStatusPanels();
}

void TfrmMain::RestoreExitButton()
{
    btExit->SetCaption(InTray ? "&Hide" : "E&xit");
    btExit->SetBitmap(imBye->Picture()->Bitmap());
    btExit->SetNoFocusBitmap(imDoor->Picture()->Bitmap());
    if (Exit1 != nullptr)
        Exit1->SetCaption("Exit");
}
