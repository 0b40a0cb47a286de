// The version check window without a server: how it is built, the maker's server it asks, the
// HTTP events on the status bar, the update page, closing, and the note's context menu.
#include "tests/app/versionchecktest.h"

#include "tests/app/modaldriver.h"
#include "tests/platform/forms/menutest.h"

#include "controls/decor/eslabel.h"
#include "dataaware/base/wwrichpopup.h"
#include "mail/aghttp.h"
#include "platform/forms/menudraw.h"
#include "platform/forms/menus.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/input.h"

namespace {

TEST_F(VersionCheckTest, IsBuiltWithItsTextsAReadOnlyNoteAndTheIntroductionInFront)
{
    // The fixture's SetUp has already built and shown Window with its home and registry pointed at
    // a temporary folder, so this reads the state the constructor leaves before any check runs.
    EXPECT_EQ(Window->Caption(), "Version Check");
    EXPECT_EQ(Window->lblTitle->Caption(), "Version Check for Tarnwick");
    // The introduction is looked up by name, not through a member, so the dynamic_cast checks that
    // it really is a label, and the ASSERT stops the test before a null pointer is used.
    auto* Intro = dynamic_cast<TLabel*>(Window->FindComponent("lblIntro"));
    ASSERT_NE(Intro, nullptr);
    EXPECT_EQ(Intro->Parent(), Window->Panel1);
    EXPECT_EQ(Intro->Caption(),
              "Check to see if you have the latest version and also check for news about "
              "Tarnwick.  For this to work properly you need to have a live connection to the "
              "Internet.");
    // The panel holding the introduction is visible and memVer is hidden, so the introduction is
    // what shows in front.
    EXPECT_TRUE(Window->Panel1->Visible());
    EXPECT_FALSE(Window->memVer->Visible());
    EXPECT_EQ(Window->btCheck->Caption(), "Check version now");
    EXPECT_EQ(Window->btUpdate->Caption(), "Goto update page");
    EXPECT_EQ(Window->btClose->Caption(), "Close");
    EXPECT_TRUE(Window->btCheck->Enabled());
    // The update button starts disabled; the update test below has to enable it by hand before
    // clicking it.
    EXPECT_FALSE(Window->btUpdate->Enabled());
    EXPECT_TRUE(Window->StatusBar1->SimplePanel());
    EXPECT_EQ(Window->agHTTP1->DefaultPort(), 80);

    TwwDBRichEdit* Note = Window->richEd;
    EXPECT_TRUE(Note->ReadOnly());
    EXPECT_TRUE(Note->AutoURLDetect());
    // DataField is set but DataSource is null, so the note is bound to no dataset and its text
    // comes only from the window itself.
    EXPECT_FALSE(Note->DataField().empty());
    EXPECT_EQ(Note->DataSource(), nullptr);
    EXPECT_TRUE(Note->OleOptions() == TwwRichEditOleOptions{reoDisableOLE});
    EXPECT_TRUE(Note->PopupOptions() == (TwwRichEditPopupOptions{rpoPopupCopy, rpoPopupPaste}));
    // HandleNeeded creates the control's window first, so the null RichEditOle shows that
    // reoDisableOLE keeps OLE off even once the control exists, not just before.
    Note->HandleNeeded();
    EXPECT_EQ(Note->RichEditOle(), nullptr);
}

// The environment variable wins when it has text; both an unset and an empty variable fall back to
// the default host.
TEST_F(VersionCheckTest, TheServerIsTheVariablesElseTheMakersReservedName)
{
    ::unsetenv("TARNWICK_UPDATE_SERVER");
    EXPECT_EQ(UpdateServer(), "www.ombrel.example");
    ::setenv("TARNWICK_UPDATE_SERVER", "", 1);
    EXPECT_EQ(UpdateServer(), "www.ombrel.example");
    ::setenv("TARNWICK_UPDATE_SERVER", "127.0.0.1:8080", 1);
    EXPECT_EQ(UpdateServerURL("/version/spam/ver.txt"),
              "http://127.0.0.1:8080/version/spam/ver.txt");
}

TEST_F(VersionCheckTest, TheHttpEventsWriteTheStatus)
{
    // Each event is called directly with the component as its Sender, so no network is involved;
    // the status bar's simple text is read after every call.
    Window->agHTTP1->OnOpen(Window->agHTTP1);
    EXPECT_EQ(Status(), "Opening website");
    Window->agHTTP1->OnProgress(Window->agHTTP1, 50, 100);
    EXPECT_EQ(Status(), "Transferring version information");
    // From the request on, until the server's first line, the server is awaited.
    Window->agHTTP1->OnSending(Window->agHTTP1);
    EXPECT_EQ(Status(), "Waiting for the web server to answer");
    Window->agHTTP1->OnProgress(Window->agHTTP1, 100, 80);
    Window->agHTTP1->OnProgress(Window->agHTTP1, 0, 0);
    EXPECT_EQ(Status(), "Waiting for the web server to answer");
    Window->agHTTP1->OnLineReceived(Window->agHTTP1, "HTTP/1.0 200 OK");
    EXPECT_EQ(Status(), "Transferring version information");
    // After the first line, a progress call keeps "Transferring" rather than going back to
    // waiting.
    Window->agHTTP1->OnProgress(Window->agHTTP1, 0, 0);
    EXPECT_EQ(Status(), "Transferring version information");
    std::string Message = "Connection refused";
    Window->agHTTP1->OnError(Window->agHTTP1, Message);
    EXPECT_EQ(Status(), "Error : Connection refused");
    // The message is passed as a variable, and the handler must leave the caller's string as it
    // was.
    EXPECT_EQ(Message, "Connection refused");
}

// The desktop's opener may run as long as the browser it starts, so nothing waits for it; it
// tells only by its end whether a browser took the page (xdg-open ends with 3 when it found
// none): a box then says so, with the address. So does an opener that cannot start.
TEST_F(VersionCheckTest, UpdateOpensTheUpdatePageAndABrowserThatDidNotOpenShowsItsBox)
{
    ::setenv("TARNWICK_UPDATE_SERVER", "updates.ombrel.example:8080", 1);
    // The expected page is the overriding host and port followed by the update path, built the
    // same way as UpdateServerURL.
    const std::string Page = "http://updates.ombrel.example:8080/version/spam/update.htm";
    const std::string Said =
        "Couldn't open web browser for home page\n\nThe update page is at " + Page;
    Window->btUpdate->SetEnabled(true);
    Window->btUpdate->Click();
    EXPECT_TRUE(Launches.Runs().empty()) << "nothing waits for the opener";
    ASSERT_EQ(Launches.Launches().size(), 1u);
    EXPECT_EQ(Launches.Launches()[0].Argv, (std::vector<std::string>{"xdg-open", Page}));
    // An opener that ends with 0 has handed the page to a browser, so no box follows.
    EXPECT_EQ(Launches.EndWatched(0), 1u);
    EXPECT_TRUE(Dialogs.Calls().empty());

    // A second click starts another opener; the box waits for that opener to end.
    Window->btUpdate->Click();
    EXPECT_TRUE(Dialogs.Calls().empty()) << "no box while the opener runs";
    // The answer is queued before the modal box appears, so the scripted dialog can close it.
    Dialogs.Answer(mrOk);
    // An end code of 3 means no browser took the page, so the box appears only at this point, not
    // at the click.
    EXPECT_EQ(Launches.EndWatched(3), 1u);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls().back().Text, Said);
    EXPECT_EQ(Dialogs.Calls().back().DlgType, mtError);

    // SE_ERR_NOASSOC makes the launch itself fail, so the same box appears at once, during the
    // click.
    Launches.Result = SE_ERR_NOASSOC;
    Dialogs.Answer(mrOk);
    Window->btUpdate->Click();
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls().back().Text, Said);
}

TEST_F(VersionCheckTest, CloseEndsTheModalWindowAndTheAboutBoxesWayInFreesIt)
{
    // SetUp showed the window, so it is hidden first to let it be shown modally.
    Window->Hide();
    // Close ends the modal loop with mrCancel.
    EXPECT_EQ(ShowModalWith(Window, [this] { Window->btClose->Click(); }), mrCancel);

    TModalScript Script;
    // This step runs inside the modal loop of ShowVersionCheck, on the window that call created.
    Script.Then([this] {
        auto* Shown = dynamic_cast<TfrmVersionCheck*>(App.FindComponent("frmVersionCheck"));
        ASSERT_NE(Shown, nullptr);
        EXPECT_TRUE(Shown->Panel1->Visible());
        Shown->btClose->Click();
    });
    // The window above is named so too: it goes first, so the search finds the new one.
    delete Window;
    Window = nullptr;
    ShowVersionCheck(&App);
    EXPECT_TRUE(Script.Done());
    // Once ShowVersionCheck returns, no component by that name is left on App, so the way in freed
    // its window.
    EXPECT_EQ(App.FindComponent("frmVersionCheck"), nullptr);
    // A fresh window gives TearDown one to delete, as in every other test.
    Window = new TfrmVersionCheck(&App);
}

// Escape closes the window whatever has the focus: the read-only note leaves Escape and Enter to
// the window's Close and "Check version now".
TEST_F(VersionCheckTest, EscapeClosesTheWindowAlsoFromTheNote)
{
    Window->Hide();
    // With the focus left where showing the window put it, Escape ends the window with mrCancel.
    EXPECT_EQ(ShowModalWith(Window, [] { InjectKeyPress(VK_ESCAPE); }), mrCancel);
    EXPECT_EQ(ShowModalWith(Window,
                            [this] {
                                // Hiding the introduction panel uncovers the note so it can take
                                // the focus.
                                Window->Panel1->Hide();
                                Window->richEd->SetFocus();
                                // The ASSERT makes sure the Escape really goes to the note and not
                                // to some other control.
                                ASSERT_EQ(GetFocus(), Window->richEd->Handle());
                                InjectKeyPress(VK_ESCAPE);
                            }),
              mrCancel);
}

TEST_F(VersionCheckTest, ARightClickOnTheNoteOffersCopyAndADisabledPaste)
{
    Window->Panel1->Hide();
    Window->richEd->SetText("Tarnwick 2.0.0 is out.");
    // Pump handles pending messages so the new text is laid out before any character positions are
    // read.
    Pump();
    Window->richEd->SetFocus();
    Window->richEd->SetSelStart(0);
    // The first eight characters are selected so that Copy has something to copy.
    Window->richEd->SetSelLength(8);
    std::vector<std::string> Shown;
    bool CopyEnabled = false;
    // Both flags start at the opposite of what is expected, so the checks below prove that the
    // menu step ran.
    bool PasteEnabled = true;
    std::size_t Open = 0;
    int Again = 0;
    // The steps run in turn, one each time a menu loop opens; the first records the menu and
    // cancels it.
    TMenuScript Script({[&] {
                            TMenuItem* Root = Window->richEd->DefaultPopupMenu()->Items();
                            for (int I = 0; I < Root->Count(); ++I)
                                if (Root->Items(I)->Visible())
                                    Shown.push_back(Root->Items(I)->Caption());
                            CopyEnabled = Root->Items(TwwRichPopup::piCopy)->Enabled();
                            PasteEnabled = Root->Items(TwwRichPopup::piPaste)->Enabled();
                            // MenuWindows counts the popup windows open at that moment; one means
                            // no nested or duplicate menu.
                            Open = MenuWindows().size();
                            TMenuLoop::Current()->Cancel();
                        },
                        // Only a second menu would take this step.
                        [&] {
                            ++Again;
                            TMenuLoop::Current()->Cancel();
                        }});
    // PointOf(3) falls inside the fourth character, which lies within the selection.
    const LPARAM Point = PointOf(3);
    SendMessage(Window->richEd->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, Point);
    SendMessage(Window->richEd->Handle(), WM_RBUTTONUP, 0, Point);
    EXPECT_EQ(Open, 1u);
    EXPECT_EQ(Again, 0) << "one right click, one menu";
    EXPECT_EQ(Shown, (std::vector<std::string>{"&Copy", "&Paste"}));
    EXPECT_TRUE(CopyEnabled);
    EXPECT_FALSE(PasteEnabled);
    // The text is unchanged, so nothing was pasted or cut.
    EXPECT_EQ(Window->richEd->Text(), "Tarnwick 2.0.0 is out.");
}

} // namespace
