// app/rmmain_startup.cpp: the main window's creation, its first show, the timer pool's
// triggers and the closing.
#include "app/rmmain.h"
#include "app/settingstable.h"
#include "app/splash.h"

#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "desktop/cfirstin.h"
#include "desktop/objmgr2.h"
#include "desktop/pgtray95.h"
#include "mail/agRasCmp.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/files.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// A two-digit year in the short date format becomes a four-digit one.
void fix2000()
{
    std::string& Format = FormatSettings.ShortDateFormat;
    if (Format.find("yyyy") != std::string::npos)
        return;
    const std::size_t At = Format.find("yy");
    if (At != std::string::npos)
        Format.insert(At, "yy");
}

} // namespace

void TfrmMain::FormCreate(TObject*)
{
    // Built in code, the form never reaches the guard's Loaded: it looks now, before anything
    // here touches the files or the registry that the earlier copy owns.
    if (FirstInstance1->CheckInstance())
        return;
    const std::string Folder = ProgramFolder();
    msRemotePOP1->SetMessageDirectory(Folder);
    std::error_code Ignored;
    std::filesystem::current_path(Folder, Ignored);

    fix2000();

    bool Automatic = false;
    int RAS = 0;
    {
        TRegIniFile Reg(ProductKey);
        InTray = ReadSettingBool(Reg, "General", "SysTray", false);
        Automatic = ReadSettingBool(Reg, "General", "Automatic", false);
        MinutesLeft = ReadSettingInteger(Reg, "General", "Minutes", 10);
        WhichMailbox = ReadSettingInteger(Reg, "Server", "Which", 1);
        RAS = ReadSettingInteger(Reg, "General", "RAS", 0);
    }
    // A store that cannot be read reads as the defaults; the user learns why, and the store
    // refuses every write, so the settings it may still hold are not written over.
    const std::string Unreadable = RegistryReadFailure(HKEY_CURRENT_USER);
    if (!Unreadable.empty())
        MessageDlg("The settings cannot be read: " + Unreadable +
                       "\nTarnwick starts with its default settings and leaves that file as it "
                       "is; settings changed now are not saved.",
                   mtWarning, TMsgDlgButtons{mbOK}, 0);

    CheckTrigger = TimerPool->AddTrigger(nullptr, 60000);
    SplashTrigger = TimerPool->AddTrigger(nullptr, 1500);

    if (RAS == 0)
        msRemotePOP1->SetRAS(nullptr);

    Unattended = false;
    EnableAutomatic1->SetChecked(Automatic);
    DisableAutomatic1->SetChecked(!Automatic);

    if (!InTray)
        trayIcon->RemoveIcon();

    SessionRunning = false;
    LogOpen = false;
    WhiteListReason = false;
    WhyMode = false;

    IniFileName = PathJoin(Folder, "tarnWick.ini");
    Randomize();

    LoadUpKnownList();
    try {
        GetRemotePOPSettings(WhichMailbox);
    } catch (const ERegistryException&) {
        // Its one write fails on a store that cannot be read, which the user has been told.
        if (Unreadable.empty())
            throw;
    }
    CleanUpEMLFiles();

    if (frmSplash != nullptr) {
        frmSplash->ShowSecondPicture();
        TimerPool->SetTriggerEnabled(SplashTrigger, true);
    }

    UpdateAutomaticCaptions(Automatic, MinutesLeft);

    if (InTray)
        btExit->SetCaption("&Hide");
    else
        trayIcon->ShowApplication();

    if (Automatic) {
        TimerPool->SetTriggerEnabled(CheckTrigger, true);
        trayIcon->SetState(tsAnimated);
    }

    bool SubjectStored = false;
    {
        TRegIniFile Reg(ProductKey);
        for (int I = 0; I < 5; ++I)
            ListView1->Columns()->Items(I)->SetWidth(
                Reg.ReadInteger("Column", "col" + std::to_string(I + 1), DefaultColumnWidths[I]));
        SubjectStored = Reg.ValueExists("Column", "col1");
    }

    ObjMgr1->LoadFromRegistry();
    // The stored place wins over centring at the first show, else it would never come back.
    SetPosition(poDesigned);
    // The designed widths pass the list's edge in a window of the first size, 640 pixels: unless
    // the user stored one, the Subject column is at most as wide as the others leave it.
    if (!SubjectStored)
        KeepColumnsInList();
}

void TfrmMain::CleanUpEMLFiles()
{
    for (int N = 0; N <= 100; ++N) {
        const std::string Name =
            msRemotePOP1->MessageDirectory() + "msg_" + std::to_string(N) + ".eml";
        if (FileExists(Name))
            DeleteFile(Name);
    }
}

void TfrmMain::FormShow(TObject*)
{
    LoadUpImageList();
    FitStatusPanels();
}

void TfrmMain::LoadUpImageList()
{
    // Each picture is masked by its own transparent colour; the index is the resource's number.
    ImageList1->Clear();
    for (int N = 0; N <= 14; ++N) {
        const std::string Name = "B" + std::to_string(N);
        if (!FindResource(RT_BITMAP, Name))
            continue;
        TBitmap Picture;
        Picture.LoadFromResourceName(Name);
        ImageList1->AddMasked(&Picture, Picture.TransparentColor());
    }
}

void TfrmMain::TimerPoolAllTriggers(TObject* Sender, int Handle, Cardinal, int)
{
    if (Handle == CheckTrigger)
        tmCheckForMailTimer(Sender);
    if (Handle == SplashTrigger) {
        if (frmSplash != nullptr) {
            TfrmSplash* Splash = frmSplash;
            frmSplash = nullptr;
            Splash->Hide();
            delete Splash;
        }
        TimerPool->SetTriggerEnabled(SplashTrigger, false);
    }
}

void TfrmMain::FormCloseQuery(TObject*, bool& CanClose)
{
    // Closing during server work cancels it and closes once it has unwound, so that no
    // component is freed while its wait runs.
    if (ServerBusy()) {
        CanClose = false;
        CloseWhenIdle = true;
        EndServerWork();
        return;
    }
    CanClose = true;
    try {
        if (msRemotePOP1->GetConnected())
            msRemotePOP1->CloseSession();
    } catch (...) {
    }
    // A store that cannot be read was reported at the start, with the word that nothing is
    // saved to it: closing says it no second time. One that cannot be written is reported and
    // the program still closes.
    if (!RegistryReadFailure(HKEY_CURRENT_USER).empty())
        return;
    try {
        TRegistryUpdate Update;
        TRegIniFile Reg(ProductKey);
        for (int I = 0; I < 5; ++I)
            Reg.WriteInteger("Column", "col" + std::to_string(I + 1),
                             ListView1->Columns()->Items(I)->Width());
        ObjMgr1->SaveToRegistry();
        // The place kept is where the user sees the window: the corner of the frame the desktop
        // draws around it (also while it is hidden or minimised), where the next start puts that
        // frame again.
        TRect Frame, Own;
        if (HandleAllocated() && GetWindowRect(Handle(), Own) &&
            GetWindowFrameRect(Handle(), Frame) && !(Frame == Own)) {
            TRegIniFile Place(ProductKey);
            Place.WriteString("", "FormLeft", std::to_string(Left() - (Own.Left - Frame.Left)));
            Place.WriteString("", "FormTop", std::to_string(Top() - (Own.Top - Frame.Top)));
        }
        Update.Commit();
    } catch (const Exception& E) {
        Application->ShowException(E);
    }
}
