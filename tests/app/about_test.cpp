// The about box, headless on virtual time: opened from the main window's three commands, the
// game's points, sounds, pictures and closing words, the score kept in the registry, the
// recommendation mail and the home page; the re-entry flag and the check trigger come back on
// every way out.
#include "app/about.h"
#include "app/general.h"
#include "app/rmmain.h"
#include "app/settingstable.h"

#include "tests/app/modaldriver.h"
#include "tests/support/tempfolder.h"

#include "controls/decor/explbtn.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgappwnd.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/loop/ttimer.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TestSupport::TTempFolder;

// The closing words of the game, chosen by how much the score grew while the box was up (see the
// cases below).
const char* const Wow = "Wow! Take it easy partner! You might break your mouse!!";
const char* const Sigh = "Sigh! Now don't you feel better now that you got that off your chest?";
const char* const Steam = "Sure feels good to let off some steam.";
constexpr unsigned GameSoundFlags = 0x40005; // an embedded resource, played asynchronously

// Each test gets its own home and registry folders, no update server and a fresh application; the
// recorders take the dialogs, sounds, launches and notify-area calls. TearDown puts back the
// working folder and environment and clears the globals a test may leave set.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OldFolder = std::filesystem::current_path();
        // The update server variable is saved and removed so the home page uses its default;
        // TearDown restores it as it was, set or not.
        const char* Server = std::getenv("TARNWICK_UPDATE_SERVER");
        if (Server != nullptr)
            OldServer = Server;
        ::unsetenv("TARNWICK_UPDATE_SERVER");
        ::setenv("TARNWICK_HOME", Home.Path().c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Settings.Path().c_str(), 1);
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
    }

    void TearDown() override
    {
        // The application goes before the globals it may still use are cleared.
        App.reset();
        Application = nullptr;
        PGAppWndFinalize();
        frmSplash = nullptr;
        InAbout = false;
        std::filesystem::current_path(OldFolder);
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
        if (OldServer)
            ::setenv("TARNWICK_UPDATE_SERVER", OldServer->c_str(), 1);
        else
            ::unsetenv("TARNWICK_UPDATE_SERVER");
    }

    void PutPoints(const std::string& Value)
    {
        // Written as text, so a test can store what no number reads.
        TRegIniFile(ProductKey).WriteString("General", "Points", Value);
    }
    // -1 when nothing is stored.
    int StoredPoints() { return TRegIniFile(ProductKey).ReadInteger("General", "Points", -1); }

    // The main window and the general settings, as the program makes them.
    void Start()
    {
        // ProcessMessages lets what the new forms post run before a test starts.
        CreateForm(App.get(), Main);
        CreateForm(App.get(), General);
        App->ProcessMessages();
    }

    // The about box standing alone, shown as the main window would show it (owner: Main when
    // started, else the application).
    TfrmAbout* ShowAlone()
    {
        auto* About = new TfrmAbout(Main != nullptr ? static_cast<TComponent*>(Main) : App.get());
        About->Show();
        App->ProcessMessages();
        return About;
    }

    // Lets Milliseconds of virtual time pass with the loop turning.
    void Pass(int Milliseconds)
    {
        App->ProcessMessages();
        // The first ProcessMessages runs what is already due; then time moves in 10 ms steps with
        // the loop turned after each, so 500 takes 50 steps and 5 is rounded up to one step.
        for (int Done = 0; Done < Milliseconds; Done += 10) {
            Clock.Advance(10);
            App->ProcessMessages();
        }
    }

    // The open about box (the main window owns it while it is up), or nil.
    TfrmAbout* OpenBox() const
    {
        // Needs Start, since Main is read: the first about box among Main's components, found by
        // type.
        for (int I = 0; I < Main->ComponentCount(); ++I)
            if (auto* About = dynamic_cast<TfrmAbout*>(Main->Components(I)))
                return About;
        return nullptr;
    }
    int OpenBoxes() const
    {
        int Count = 0;
        for (int I = 0; I < Main->ComponentCount(); ++I)
            Count += dynamic_cast<TfrmAbout*>(Main->Components(I)) != nullptr;
        return Count;
    }

    // Runs the command of Sender with the user's part played on the box it opens, then Close.
    void RunAbout(TObject* Sender, const std::function<void(TfrmAbout*)>& Act)
    {
        // The script's step plays the user's part inside the modal box; the Close click ends it,
        // so Command returns.
        TModalScript Script;
        Script.Then([&] {
            TfrmAbout* About = OpenBox();
            ASSERT_NE(About, nullptr);
            Act(About);
            About->btClose->Click();
        });
        Command(Sender);
    }

    // The click that reaches the command of Sender: a button of the settings' drop-down or the
    // tray's item.
    void Command(TObject* Sender)
    {
        // About1 is clicked as itself; any other Sender must be a TExplorerButton.
        if (Sender == Main->About1)
            Main->About1->Click();
        else
            static_cast<TExplorerButton*>(Sender)->Click();
    }

    std::vector<std::string> DialogTexts() const
    {
        std::vector<std::string> Texts;
        for (const TDialogRequest& Call : Dialogs.Calls())
            Texts.push_back(Call.Text);
        return Texts;
    }
    std::vector<std::string> SoundsPlayed() const
    {
        std::vector<std::string> Names;
        // Stop entries are left out; each play must carry GameSoundFlags, or the test fails naming
        // its source.
        for (const TSoundRecorder::TEntry& Entry : Sound.Entries())
            if (!Entry.Stop) {
                EXPECT_EQ(Entry.Flags, GameSoundFlags) << Entry.Source;
                Names.push_back(Entry.Source);
            }
        return Names;
    }

    // Clicks on the mascot, each once it is back from the last one.
    void ClickMascot(TfrmAbout* About, int Times)
    {
        for (int I = 0; I < Times; ++I) {
            // The mascot must be back before each click; 500 ms later the busted picture has gone
            // again.
            ASSERT_TRUE(About->pnl1->Visible());
            About->im1->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(20, 20));
            About->im1->Perform(WM_LBUTTONUP, 0, MakeLParam(20, 20));
            Pass(500);
        }
    }
    static void DoubleClick(TControl* Control)
    {
        // The messages of a real double click: down, up, the double-click message in place of the
        // second down, then up.
        Control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
        Control->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
        Control->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(5, 5));
        Control->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    }

    TVirtualTime Clock;
    TScriptedDialogs Dialogs;
    TSoundRecorder Sound;
    TLaunchRecorder Launcher;
    TNotifyAreaRecorder Shell;
    TTempFolder Home;
    TTempFolder Settings;
    std::unique_ptr<TApplication> App;
    TfrmMain* Main = nullptr;
    TfrmGeneral* General = nullptr;

private:
    std::filesystem::path OldFolder;
    std::optional<std::string> OldServer;
};

// --- the game, on the box alone ---

struct TGameCase {
    const char* Name;
    int Clicks;
    // With the sound box checked a click counts 10 points and plays sp1; unchecked, 1 point and no
    // sound.
    bool Loud;
    int Points;
    // After the clicks' sounds, closing with a word plays its own: sp3 with Wow, sp2 with Sigh,
    // none with Steam.
    std::vector<std::string> Sounds;
    std::vector<std::string> Words;
};

// Test names show a case by its name alone.
void PrintTo(const TGameCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AboutGameTest : public AboutTest, public ::testing::WithParamInterface<TGameCase> {};

// One OK is queued per expected word before closing, so each information box is answered.
TEST_P(AboutGameTest, ClicksEarnPointsAndClosingSaysWhatTheGainDeserves)
{
    const TGameCase& Case = GetParam();
    TfrmAbout* About = ShowAlone();
    About->cbSound->SetChecked(Case.Loud);
    ClickMascot(About, Case.Clicks);
    EXPECT_EQ(About->edPoints->Caption(), std::to_string(Case.Points));
    for (std::size_t I = 0; I < Case.Words.size(); ++I)
        Dialogs.Answer(mrOk);
    About->Close();
    EXPECT_EQ(SoundsPlayed(), Case.Sounds);
    EXPECT_EQ(DialogTexts(), Case.Words);
    for (const TDialogRequest& Call : Dialogs.Calls())
        EXPECT_EQ(Call.DlgType, mtInformation);
    EXPECT_EQ(StoredPoints(), Case.Points);
    delete About;
}

const std::vector<std::string> Sp1(7, "sp1");

// Seven loud clicks make 7 × 10 = 70 points, seven sp1, then Wow with sp3 on closing; sixty quiet
// clicks reach 60, still Wow but silent; one quiet click's single point earns no word.
INSTANTIATE_TEST_SUITE_P(
    Gains, AboutGameTest,
    ::testing::Values(TGameCase{"SevenLoudClicks",
                                7,
                                true,
                                70,
                                {"sp1", "sp1", "sp1", "sp1", "sp1", "sp1", "sp1", "sp3"},
                                {Wow}},
                      TGameCase{
                          "ThreeLoudClicks", 3, true, 30, {"sp1", "sp1", "sp1", "sp2"}, {Sigh}},
                      TGameCase{"OneLoudClick", 1, true, 10, {"sp1"}, {Steam}},
                      TGameCase{"NoClick", 0, true, 0, {}, {}},
                      TGameCase{"OneQuietClick", 1, false, 1, {}, {}},
                      TGameCase{"SixtyQuietClicks", 60, false, 60, {}, {Wow}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The stored score is read at showing into the label, Points and PointsAtOpening; the box opens on
// its about page, and closing with no gain shows nothing.
TEST_F(AboutTest, ShowingReadsTheStoredScoreAndTheVersion)
{
    PutPoints("1234");
    TfrmAbout* About = ShowAlone();
    EXPECT_EQ(About->edPoints->Caption(), "1234");
    EXPECT_EQ(About->Points, 1234);
    EXPECT_EQ(About->PointsAtOpening, 1234);
    EXPECT_EQ(About->lblVersion->Caption(), "Version - 1.9.8");
    EXPECT_EQ(About->lblVers->Caption(), "Version - 1.9.8");
    EXPECT_EQ(About->Caption(), "How to contact us");
    EXPECT_EQ(About->PageControl1->ActivePage(), About->tsAbout);
    EXPECT_EQ(About->tsGame->Caption(), "Bust a spam");
    EXPECT_EQ(About->tsVersion->Caption(), "Version Check");
    EXPECT_EQ(About->btVers->Caption(), "Click to check your version");
    // The contact text is the CONTACT resource as it stands.
    EXPECT_EQ(About->lblContact->Caption(), std::string(*FindResource(RT_RCDATA, "CONTACT")));
    About->Close();
    EXPECT_TRUE(Dialogs.Calls().empty());
    delete About;
}

TEST_F(AboutTest, TheBustedMascotShowsForHalfASecond)
{
    TfrmAbout* About = ShowAlone();
    EXPECT_GT(About->im1->Picture()->Bitmap()->Width(), 0);
    EXPECT_GT(About->im2->Picture()->Bitmap()->Width(), 0);
    EXPECT_TRUE(About->pnl1->Visible());
    EXPECT_FALSE(About->pnl2->Visible());
    EXPECT_FALSE(About->Timer1->Enabled());
    About->im1->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(20, 20));
    About->im1->Perform(WM_LBUTTONUP, 0, MakeLParam(20, 20));
    // The click swaps the panels at once; they swap back between 490 and 510 ms later, and Timer1
    // is off again.
    EXPECT_TRUE(About->pnl2->Visible());
    EXPECT_FALSE(About->pnl1->Visible());
    Pass(490);
    EXPECT_TRUE(About->pnl2->Visible());
    Pass(20);
    EXPECT_FALSE(About->pnl2->Visible());
    EXPECT_TRUE(About->pnl1->Visible());
    EXPECT_FALSE(About->Timer1->Enabled());
    // The closing word for this one click is answered in advance.
    Dialogs.Answer(mrOk);
    About->Close();
    delete About;
}

TEST_F(AboutTest, ADoubleClickOnThePointsOrTheirLabelResetsAndClosingSaysNothing)
{
    // Twice, once on the points and once on their label: 40 stored, four loud clicks make 80, the
    // reset makes the gain -40, so closing says nothing and stores 0.
    for (bool OnLabel : {false, true}) {
        SCOPED_TRACE(OnLabel ? "Points:" : "points");
        PutPoints("40");
        Sound.Clear();
        TfrmAbout* About = ShowAlone();
        ClickMascot(About, 4);
        EXPECT_EQ(About->edPoints->Caption(), "80");
        DoubleClick(OnLabel ? static_cast<TControl*>(About->RzLabel2) : About->edPoints);
        EXPECT_EQ(About->edPoints->Caption(), "0");
        EXPECT_EQ(About->Points, 0);
        About->Close();
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>(4, "sp1"));
        EXPECT_EQ(StoredPoints(), 0);
        delete About;
    }
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(AboutTest, APointsLabelThatIsNoNumberClosesAsNothing)
{
    PutPoints("25");
    TfrmAbout* About = ShowAlone();
    // A caption that reads as no number counts as 0 at closing: 0 is stored, and the drop from 25
    // brings no word.
    About->edPoints->SetCaption("lots");
    About->Close();
    EXPECT_EQ(StoredPoints(), 0);
    EXPECT_TRUE(Dialogs.Calls().empty());
    delete About;
}

TEST_F(AboutTest, TheScoreStopsAtTheTopOfItsRange)
{
    PutPoints("2147483640");
    TfrmAbout* About = ShowAlone();
    // 2147483640 plus 10 would pass the top: the score stops at 2147483647, and a further quiet
    // point leaves it there.
    ClickMascot(About, 2);
    EXPECT_EQ(About->edPoints->Caption(), "2147483647");
    About->cbSound->SetChecked(false);
    ClickMascot(About, 1);
    EXPECT_EQ(About->edPoints->Caption(), "2147483647");
    About->Close();
    // What could be added is 7 points: too few for a word.
    EXPECT_TRUE(Dialogs.Calls().empty());
    EXPECT_EQ(StoredPoints(), 2147483647);
    delete About;
}

TEST_F(AboutTest, TheGainReachesAcrossTheWholeRange)
{
    // From the lowest score to the highest is a gain no 32-bit number holds; it is still a gain.
    PutPoints("-2147483648");
    TfrmAbout* About = ShowAlone();
    // The caption alone decides the gain at closing: 2147483647 - (-2147483648) = 4294967295.
    About->edPoints->SetCaption("2147483647");
    Dialogs.Answer(mrOk);
    About->Close();
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{Wow});
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"sp3"});
    EXPECT_EQ(StoredPoints(), 2147483647);
    delete About;
}

// --- the buttons ---

const char* const RecommendUrl =
    "mailto:pal@example.org?subject=Software recommendation&body=Dear [name of friend],"
    "%0D%0A%0D%0AHere is a great software product called Tarnwick that I want to share with "
    "you. %0D%0A%0D%0AYou can read all about it and try it for yourself at the Ombrel "
    "Corporation web site, www.ombrel.example.%0D%0A";

TEST_F(AboutTest, RecommendMailsTheAddressGivenAndCancelNothing)
{
    // The address query comes both times; Cancel launches nothing, and OK with an address opens,
    // through xdg-open, a mail link to it with a fixed subject and body.
    TfrmAbout* About = ShowAlone();
    Dialogs.Answer(mrCancel);
    About->btRecommend->Click();
    EXPECT_TRUE(Launcher.Launches().empty());
    Dialogs.Answer(mrOk, "pal@example.org");
    About->btRecommend->Click();
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    for (const TDialogRequest& Call : Dialogs.Calls()) {
        EXPECT_EQ(Call.Kind, TDialogKind::InputQuery);
        EXPECT_EQ(Call.Caption, "Enter friend's e-mail address");
        EXPECT_EQ(Call.Text, "E-mail address");
        EXPECT_EQ(Call.Value, "<friend's e-mail>");
    }
    ASSERT_EQ(Launcher.Launches().size(), 1u);
    EXPECT_EQ(Launcher.Launches()[0].Argv, (std::vector<std::string>{"xdg-open", RecommendUrl}));
    About->Close();
    delete About;
}

TEST_F(AboutTest, WebOpensTheHomePageOfTheUpdateServer)
{
    TfrmAbout* About = ShowAlone();
    About->btWeb->Click();
    ::setenv("TARNWICK_UPDATE_SERVER", "127.0.0.1:8123", 1);
    About->btWeb->Click();
    ASSERT_EQ(Launcher.Launches().size(), 2u);
    EXPECT_EQ(Launcher.Launches()[0].Argv,
              (std::vector<std::string>{"xdg-open", "http://www.ombrel.example/"}));
    EXPECT_EQ(Launcher.Launches()[1].Argv,
              (std::vector<std::string>{"xdg-open", "http://127.0.0.1:8123/"}));
    EXPECT_TRUE(Dialogs.Calls().empty());
    About->Close();
    delete About;
}

// No opener to start, and an opener that ends having found no browser (xdg-open ends with 3),
// each give the box; nothing waits for the opener, which may run as long as the browser.
TEST_F(AboutTest, ABrowserThatDoesNotStartGetsItsBox)
{
    const std::string Said = "Unable to start web browser. Make sure you have it properly set-up "
                             "on your system.";
    TfrmAbout* About = ShowAlone();
    // The opener cannot start at all, and the error box comes at once.
    Launcher.Result = SE_ERR_NOASSOC;
    Dialogs.Answer(mrOk);
    About->btWeb->Click();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, Said);
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtError);

    // Now the opener starts and its end is watched: only an end with 3 brings the box, answered in
    // advance; an end with 0 brings nothing.
    Launcher.Result = 0;
    About->btWeb->Click();
    EXPECT_TRUE(Launcher.Runs().empty());
    EXPECT_EQ(Dialogs.Calls().size(), 1u) << "no box while the opener runs";
    Dialogs.Answer(mrOk);
    EXPECT_EQ(Launcher.EndWatched(3), 1u);
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[1].Text, Said);
    About->btWeb->Click();
    EXPECT_EQ(Launcher.EndWatched(0), 1u);
    EXPECT_EQ(Dialogs.Calls().size(), 2u) << "a browser took the page";
    About->Close();
    delete About;
}

// --- from the main window ---

struct TCommandCase {
    const char* Name;
    bool GamePage;
};

void PrintTo(const TCommandCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AboutCommandTest : public AboutTest, public ::testing::WithParamInterface<TCommandCase> {
protected:
    // Maps the case's name to the control it clicks; any other name gives the menu item.
    TObject* Sender() const
    {
        const std::string Name = GetParam().Name;
        if (Name == "btAbout")
            return Main->btAbout;
        if (Name == "btBlammo")
            return Main->btBlammo;
        return Main->About1;
    }
};

TEST_P(AboutCommandTest, OpensTheBoxModallyOnItsPage)
{
    Start();
    bool Seen = false;
    RunAbout(Sender(), [&](TfrmAbout* About) {
        // Seen proves the box opened. Inside it, the box is modal and InAbout is set; btBlammo
        // opens it on the game page.
        Seen = true;
        EXPECT_TRUE(About->Modal());
        EXPECT_TRUE(InAbout);
        EXPECT_EQ(About->PageControl1->ActivePage(),
                  GetParam().GamePage ? About->tsGame : About->tsAbout);
    });
    EXPECT_TRUE(Seen);
    // After closing, the flag is down and the box is gone from Main.
    EXPECT_FALSE(InAbout);
    EXPECT_EQ(OpenBoxes(), 0);
}

// btBlammo opens on the game page, the other two on the about page.
INSTANTIATE_TEST_SUITE_P(Commands, AboutCommandTest,
                         ::testing::Values(TCommandCase{"btAbout", false},
                                           TCommandCase{"btBlammo", true},
                                           TCommandCase{"About1", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AboutTest, TheScoreOfOneOpeningIsThereAtTheNext)
{
    Start();
    // One answer for the Wow said when the first box closes after seven loud clicks (70 points).
    Dialogs.Answer(mrOk);
    RunAbout(Main->btBlammo, [&](TfrmAbout* About) { ClickMascot(About, 7); });
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{Wow});
    EXPECT_EQ(SoundsPlayed(),
              (std::vector<std::string>{"sp1", "sp1", "sp1", "sp1", "sp1", "sp1", "sp1", "sp3"}));
    EXPECT_EQ(StoredPoints(), 70);
    RunAbout(Main->btAbout, [&](TfrmAbout* About) {
        EXPECT_EQ(About->edPoints->Caption(), "70");
        EXPECT_EQ(About->PointsAtOpening, 70);
    });
    // The second box, closed without gain, says nothing more.
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
}

TEST_F(AboutTest, AboutWhileTheBoxIsOpenDoesNothing)
{
    Start();
    RunAbout(Main->btAbout, [&](TfrmAbout*) {
        // Each command, while the box is up, returns without opening a second.
        Main->btBlammo->Click();
        Main->About1->Click();
        Main->btAbout->Click();
        EXPECT_EQ(OpenBoxes(), 1);
        EXPECT_TRUE(InAbout);
    });
    EXPECT_FALSE(InAbout);
    // The next one opens again.
    bool Opened = false;
    RunAbout(Main->About1, [&](TfrmAbout*) { Opened = true; });
    EXPECT_TRUE(Opened);
}

TEST_F(AboutTest, OpeningStopsTheAlarm)
{
    Start();
    const std::string Alarm = LoadResourceBytes(RT_WAVE, "harptune");
    // A looping alarm plays before the box opens; inside the box it is already stopped.
    ASSERT_TRUE(sndPlaySound(Alarm, SND_ASYNC | SND_LOOP));
    ASSERT_TRUE(Sound.Playing());
    RunAbout(Main->btAbout, [&](TfrmAbout*) { EXPECT_FALSE(Sound.Playing()); });
}

class AboutTriggerTest : public AboutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AboutTriggerTest, TheCheckTriggerRestsWhileTheBoxIsUpAndComesBackOnlyWithAutomaticChecks)
{
    const bool Automatic = GetParam();
    Start();
    General->SetChecksAutomatically(Automatic);
    // Whatever its state before, the general settings decide afterwards.
    for (bool Before : {false, true}) {
        // The trigger is off while the box is up and afterwards matches the automatic-checks
        // setting, whether it was on or off before.
        Main->TimerPool->SetTriggerEnabled(CheckTrigger, Before);
        RunAbout(Main->btAbout, [&](TfrmAbout*) {
            EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
        });
        EXPECT_EQ(Main->TimerPool->GetTriggerEnabled(CheckTrigger), Automatic);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AboutTriggerTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Automatic" : "Manual"; });

TEST_F(AboutTest, AFailureWhileTheBoxIsUpLeavesNeitherTheFlagNorTheTriggerBehind)
{
    Start();
    General->SetChecksAutomatically(true);
    {
        TModalScript Script;
        // A failure that no handler takes: it leaves the modal loops.
        Script.Then([] { throw std::runtime_error("the version window failed"); });
        // The failure comes out of the click; yet the flag is down, the trigger back on as checks
        // are automatic, and the box gone.
        EXPECT_THROW(Main->btAbout->Click(), std::runtime_error);
    }
    EXPECT_FALSE(InAbout);
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_EQ(OpenBoxes(), 0);
    // The program ending while the box is up is another way out.
    {
        TModalScript Script;
        // Ending the program from inside the box lets the click return, and again nothing is left
        // behind.
        Script.Then([&] { App->Terminate(); });
        Main->btBlammo->Click();
    }
    EXPECT_FALSE(InAbout);
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_EQ(OpenBoxes(), 0);
}

} // namespace
