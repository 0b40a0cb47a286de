// The main window's start-up, splash, keys, sizing and closing, headless on virtual time, each
// test with a program folder and a registry of its own.
#include "app/rmmain.h"
#include "app/splash.h"

#include "controls/decor/eslabel.h"
#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgappwnd.h"
#include "desktop/pgtray95.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/imagelist.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "tests/support/growth.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::TTempFolder;
using TestSupport::WriteAll;

// Each test gets its own program folder and registry through the two environment variables. The
// working folder and the short date format are saved here and put back in TearDown, because
// starting the window changes the date format.
class MainStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OldFolder = std::filesystem::current_path();
        OldDateFormat = FormatSettings.ShortDateFormat;
        ::setenv("TARNWICK_HOME", Home.Path().c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Settings.Path().c_str(), 1);
        // The application has to exist, and the global Application has to point at it, before
        // CreateForm builds the main window.
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
    }

    void TearDown() override
    {
        // Resetting the application frees the forms it owns, Main included. The splash global is
        // cleared so that a later test cannot see this test's splash.
        App.reset();
        PGAppWndFinalize();
        frmSplash = nullptr;
        FormatSettings.ShortDateFormat = OldDateFormat;
        std::filesystem::current_path(OldFolder);
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }

    void Put(const std::string& Section, const std::string& Name, const std::string& Value)
    {
        // Writes one value under the product key, in the given section, before Start reads it.
        TRegIniFile(ProductKey).WriteString(Section, Name, Value);
    }

    std::string Stored(const std::string& Section, const std::string& Name)
    {
        TRegIniFile Reg(ProductKey);
        // Returns "<missing>" so that an absent value can be told apart from an empty one.
        return Reg.ValueExists(Section, Name) ? Reg.ReadString(Section, Name, "") : "<missing>";
    }

    void Start()
    {
        CreateForm(App.get(), Main);
        // Processing the queue once lets any work the start posts run before the test looks at the
        // window.
        App->ProcessMessages();
    }

    // Moves virtual time forward in 10 ms steps, running the queue after each step, so timers fire
    // close to when they are due; Pass(1400) makes 140 steps.
    void Pass(int Milliseconds)
    {
        App->ProcessMessages();
        for (int Done = 0; Done < Milliseconds; Done += 10) {
            Clock.Advance(10);
            App->ProcessMessages();
        }
    }

    TVirtualTime Clock;
    // Records the icons put in the notification area, so tray mode can be checked without a real
    // shell.
    TNotifyAreaRecorder Shell;
    // Queues answers for dialogs and records every dialog shown, with its text and type.
    TScriptedDialogs Dialogs;
    TTempFolder Home;
    TTempFolder Settings;
    std::filesystem::path OldFolder;
    std::string OldDateFormat;
    std::unique_ptr<TApplication> App;
    // Set by CreateForm in Start; owned by App, which frees it.
    TfrmMain* Main = nullptr;
};

TEST_F(MainStartTest, OutsideTrayModeTheWindowShowsAndTheIconGoes)
{
    Start();
    // Outside tray mode no notification-area icon is left.
    EXPECT_TRUE(Shell.Icons().empty());
    EXPECT_TRUE(Main->Visible());
    EXPECT_EQ(Main->btExit->Caption(), "E&xit");
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(MainStartTest, InTrayModeOnlyTheIconShowsAndExitReadsHide)
{
    // SysTray set to "1" starts the program in tray mode.
    Put("General", "SysTray", "1");
    Start();
    ASSERT_EQ(Shell.Icons().size(), 1u);
    EXPECT_EQ(Shell.Icons()[0].Tip, "Tarnwick");
    EXPECT_FALSE(Main->Visible());
    EXPECT_EQ(Main->btExit->Caption(), "&Hide");
}

// Each parameter pairs the short date format set before the start with the one expected after it.
class DateFormatTest : public MainStartTest,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DateFormatTest, TwoDigitYearsOfTheShortDateFormatBecomeFour)
{
    FormatSettings.ShortDateFormat = GetParam().first;
    Start();
    EXPECT_EQ(FormatSettings.ShortDateFormat, GetParam().second);
}

// A two-digit year becomes four digits wherever it stands; a format that already has four digits,
// or no year at all, is left as it is.
INSTANTIATE_TEST_SUITE_P(Formats, DateFormatTest,
                         ::testing::Values(std::make_pair("M/d/yy", "M/d/yyyy"),
                                           std::make_pair("dd.MM.yyyy", "dd.MM.yyyy"),
                                           std::make_pair("yy-MM-dd", "yyyy-MM-dd"),
                                           std::make_pair("d/M", "d/M")));

TEST_F(MainStartTest, ColumnWidthsComeFromTheRegistryWithTheirDefaults)
{
    // Registry names count from col1, so col2 is the Sender column at index 1; the other four keep
    // their defaults.
    Put("Column", "col2", "77");
    Start();
    const std::vector<int> Expected = {220, 77, 120, 40, 130};
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(Main->ListView1->Columns()->Items(I)->Width(), Expected[I]) << I;
}

std::vector<int> ColumnWidths(TListView* List)
{
    std::vector<int> W;
    for (int I = 0; I < List->Columns()->Count(); ++I)
        W.push_back(List->Columns()->Items(I)->Width());
    return W;
}

int TotalWidth(TListView* List)
{
    const std::vector<int> W = ColumnWidths(List);
    return std::accumulate(W.begin(), W.end(), 0);
}

// The room of the list's columns with a vertical scroll bar shown.
int ColumnsRoom(TListView* List)
{
    return List->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL);
}

// A check's row whose size widens its column.
void ListALargeMessage(TfrmMain* Main)
{
    // The caption is the subject; the sub-items are sender, real name, size and date, in column
    // order.
    TListItem* Row = Main->ListView1->Items()->Add();
    Row->SetCaption("Photos from the trip");
    for (const char* Cell : {"grace@mail.good.test", "Grace", "1048576", "01/01/2022 10:08 AM"})
        Row->SubItems()->Add(Cell);
    // enableAllButtons fits the columns to the rows, as the tests below depend on.
    Main->enableAllButtons();
    EXPECT_GT(ColumnWidths(Main->ListView1)[3], 40) << "the size column widened";
}

// At the size the window first opens with, the five columns lie inside the list, room for a
// vertical scroll bar kept, before and after a check whose sizes widen their column: the Subject
// column gives way, the others keep their widths.
TEST_F(MainStartTest, AtItsFirstSizeTheListShowsEveryColumnWhole)
{
    Start();
    TListView* List = Main->ListView1;
    const std::vector<int> Widths = ColumnWidths(List);
    // Sender, Real name, Size and Date keep their defaults; only the Subject column narrows below
    // its default of 220.
    EXPECT_EQ(std::vector<int>(Widths.begin() + 1, Widths.end()),
              (std::vector<int>{140, 120, 40, 130}));
    EXPECT_GE(Widths[0], 150) << "the subjects keep most of their room";
    EXPECT_LE(TotalWidth(List), ColumnsRoom(List));
    ListALargeMessage(Main);
    EXPECT_LE(TotalWidth(List), ColumnsRoom(List));
}

// A stored Subject width is the user's, and stays.
TEST_F(MainStartTest, AStoredSubjectWidthStaysWhateverTheRoom)
{
    // col1 is the Subject column.
    Put("Column", "col1", "300");
    Start();
    EXPECT_EQ(ColumnWidths(Main->ListView1)[0], 300);
}

TEST_F(MainStartTest, MessageFilesOfAnEarlierRunGoUpToNumber100)
{
    // 0, 55 and 100 lie inside the range the start cleans up; 101 lies just past it.
    for (int N : {0, 55, 100, 101})
        WriteAll(Home.Path() + "msg_" + std::to_string(N) + ".eml", "x");
    Start();
    for (int N : {0, 55, 100})
        EXPECT_FALSE(std::filesystem::exists(Home.Path() + "msg_" + std::to_string(N) + ".eml"));
    EXPECT_TRUE(std::filesystem::exists(Home.Path() + "msg_101.eml"));
}

TEST_F(MainStartTest, TheKnownListLoadsSortedAndTheIniFileLiesInTheProgramFolder)
{
    WriteAll(Home.Path() + "known.lst", "zed@spam.example\nabc@spam.example\nmid.example\n");
    Start();
    ASSERT_EQ(Main->lbKnown->Items()->Count(), 3);
    EXPECT_EQ(Main->lbKnown->Items()->Strings(0), "abc@spam.example");
    EXPECT_EQ(Main->lbKnown->Items()->Strings(2), "zed@spam.example");
    // The ini file's path is built on the folder that TARNWICK_HOME names.
    EXPECT_EQ(Main->IniFileName, Home.Path() + "tarnWick.ini");
}

// A known list in no order loads as one in order does: sorted, equal lines kept, in time that
// grows with the list, not with its square.
TEST_F(MainStartTest, AnUnsortedKnownListLoadsSortedInLinearTime)
{
    const auto ListOf = [](int Lines) {
        std::string Text;
        for (int I = 0; I < Lines; ++I)
            Text += "spammer" + std::to_string(static_cast<long long>(I) * 7919 % Lines) +
                    (I % 3 == 0 ? "@Spam.example\r\n" : "@spam.example\r\n");
        return Text;
    };
    WriteAll(Home.Path() + "known.lst", ListOf(500));
    Start();
    TStrings* Known = Main->lbKnown->Items();
    ASSERT_EQ(Known->Count(), 500);
    for (int I = 1; I < Known->Count(); ++I)
        ASSERT_LE(AnsiCompareText(Known->Strings(I - 1), Known->Strings(I)), 0) << I;
    // The same list given in order loads alike.
    std::vector<std::string> Sorted;
    for (int I = 0; I < Known->Count(); ++I)
        Sorted.push_back(Known->Strings(I));
    std::string InOrder;
    for (const std::string& Line : Sorted)
        InOrder += Line + "\r\n";
    WriteAll(Home.Path() + "known.lst", InOrder);
    Main->LoadUpKnownList();
    ASSERT_EQ(Known->Count(), 500);
    for (int I = 0; I < Known->Count(); ++I)
        EXPECT_EQ(Known->Strings(I), Sorted[static_cast<std::size_t>(I)]);

    // The large list has 16 times the lines of the small one. A linear load grows about 16-fold
    // and a quadratic one about 256-fold; the factor of 40 passed below sits between the two.
    const std::string Small = ListOf(8000), Large = ListOf(128000);
    const auto Load = [&](const std::string& Text) {
        // Text is captured by copy, so each loader keeps its own list after Load returns.
        return [&, Text] {
            WriteAll(Home.Path() + "known.lst", Text);
            Main->LoadUpKnownList();
        };
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(40, Load(Small), Load(Large), 2));
}

// A megabyte in every value the start reads: no number reads from it, so each takes its
// default; the old-password warning comes once and the start ends.
TEST_F(MainStartTest, AMegabyteInEveryValueStartsOnTheDefaults)
{
    // One mebibyte of digits. The Huge + "x" values are not numbers at all; the all-digit values
    // are far too long to read as any int.
    const std::string Huge(1 << 20, '7');
    for (const char* Name : {"SysTray", "Automatic", "Minutes", "RAS"})
        Put("General", Name, Huge + "x");
    for (const char* Name : {"Which", "Server1", "Mailbox1", "Passwd1", "Version161"})
        Put("Server", Name, Huge);
    for (int I = 1; I <= 5; ++I)
        Put("Column", "col" + std::to_string(I), Huge);
    // The answer for the one warning dialog the start shows.
    Dialogs.Answer(mrOk);
    Start();
    ASSERT_NE(Main, nullptr);
    EXPECT_FALSE(Main->InTray);
    EXPECT_EQ(MinutesLeft, 10);
    EXPECT_EQ(Main->WhichMailbox, 1);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    // The start leaves the old password stored as empty and writes "161" over the huge version
    // value.
    EXPECT_EQ(Stored("Server", "Passwd1"), "");
    EXPECT_EQ(Stored("Server", "Version161"), "161");
}

TEST_F(MainStartTest, TheStateImagesAreFifteenPicturesOnShow)
{
    Start();
    // Called again after the start, to check the images it loads: 15 pictures, each 16 pixels
    // wide.
    Main->LoadUpImageList();
    EXPECT_EQ(Main->ImageList1->Count(), 15);
    EXPECT_EQ(Main->ImageList1->Width(), 16);
}

TEST_F(MainStartTest, TheButtonsAndTheTrayIconCarryTheProgramsPictures)
{
    Start();
    for (TBitmap* Picture :
         {Main->btExit->Bitmap(), Main->btExit->NoFocusBitmap(), Main->btList->Bitmap(),
          Main->btMark->Bitmap(), Main->btRemark->Bitmap(), Main->btDelete->Bitmap(),
          Main->btResetAll->Bitmap(), Main->btLaunch->Bitmap()}) {
        EXPECT_EQ(Picture->Width(), 24);
        EXPECT_EQ(Picture->Height(), 24);
    }
    EXPECT_FALSE(Main->imHammer->Picture()->Graphic()->Empty());
    EXPECT_FALSE(Main->imStop->Picture()->Bitmap()->Empty());
    EXPECT_FALSE(Main->trayIcon->Icon()->Empty());
    // The animated tray icon cycles between two icons.
    EXPECT_EQ(Main->trayIcon->Animation()->Icons()->Count(), 2);
}

TEST_F(MainStartTest, AutomaticModeEnablesTheCheckTriggerAndAnimatesTheIcon)
{
    Put("General", "Automatic", "1");
    // With Minutes at 1, the caption uses the singular "minute".
    Put("General", "Minutes", "1");
    Start();
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_EQ(Main->trayIcon->State(), tsAnimated);
    EXPECT_TRUE(Main->EnableAutomatic1->Checked());
    EXPECT_FALSE(Main->DisableAutomatic1->Checked());
    EXPECT_EQ(Main->Caption(), "Tarnwick - next e-mail check in 1 minute");
    // Passing true with 2 gives the plural caption, and the tray hint follows the caption.
    Main->UpdateAutomaticCaptions(true, 2);
    EXPECT_EQ(Main->Caption(), "Tarnwick - next e-mail check in 2 minutes");
    EXPECT_EQ(Main->trayIcon->Hint(), Main->Caption());
    // Passing false turns the check trigger off, restores the plain caption and stops the icon's
    // animation.
    Main->UpdateAutomaticCaptions(false, 2);
    EXPECT_EQ(Main->Caption(), "Tarnwick");
    EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_EQ(Main->trayIcon->State(), tsEnabled);
    EXPECT_TRUE(Main->DisableAutomatic1->Checked());
}

// The start-up window, counting how often it is freed.
class TCountedSplash : public TfrmSplash {
public:
    // The counter is held by reference, so the test can still read it after the splash is freed.
    TCountedSplash(TComponent* AOwner, int& Freed) : TfrmSplash(AOwner), FFreed(Freed) {}
    ~TCountedSplash() override { ++FFreed; }

private:
    int& FFreed;
};

TEST_F(MainStartTest, TheSplashSwapsItsPictureAndGoesOneAndAHalfSecondsAfterCreationOnce)
{
    int Freed = 0;
    // Set before Start so the start-up finds this splash through the global.
    frmSplash = new TCountedSplash(App.get(), Freed);
    frmSplash->Show();
    ASSERT_TRUE(frmSplash->pnlPicture1->Visible());
    Start();
    EXPECT_FALSE(frmSplash->pnlPicture1->Visible());
    EXPECT_TRUE(frmSplash->pnlPicture2->Visible());
    // At 1400 ms the splash is still shown. By 1600 ms it is freed and the global is null again,
    // so the freeing code also clears frmSplash.
    Pass(1400);
    ASSERT_NE(frmSplash, nullptr);
    EXPECT_TRUE(frmSplash->Visible());
    Pass(200);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_EQ(Freed, 1);
    EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(SplashTrigger));
    // Five more seconds bring no second free: the splash trigger stays off.
    Pass(5000);
    EXPECT_EQ(Freed, 1);
}

TEST_F(MainStartTest, XAloneHidesInTrayModeAndModifiedXDoesNothing)
{
    Put("General", "SysTray", "1");
    Start();
    // Brings the window up from the tray, since tray mode starts hidden.
    Main->trayIcon->ShowApplication();
    App->ProcessMessages();
    ASSERT_TRUE(Main->Visible());
    // X with Shift, Ctrl or Alt held must leave the window shown.
    for (TShiftState Shift : {TShiftState{ssShift}, TShiftState{ssCtrl}, TShiftState{ssAlt}}) {
        Word Key = 'X';
        Main->FormKeyUp(Main, Key, Shift);
        App->ProcessMessages();
        EXPECT_TRUE(Main->Visible());
    }
    Word Key = 'X';
    Main->FormKeyUp(Main, Key, TShiftState{});
    App->ProcessMessages();
    EXPECT_FALSE(Main->Visible());
    // In tray mode X only hides the window; the program keeps running.
    EXPECT_FALSE(App->Terminated());
}

TEST_F(MainStartTest, XOutsideTrayModeClosesTheProgram)
{
    Start();
    Word Key = 'X';
    Main->FormKeyUp(Main, Key, TShiftState{ssCtrl});
    EXPECT_FALSE(App->Terminated());
    Main->FormKeyUp(Main, Key, TShiftState{});
    // With Ctrl held nothing happened; plain X leads to termination once the queue has been
    // processed.
    App->ProcessMessages();
    EXPECT_TRUE(App->Terminated());
}

TEST_F(MainStartTest, TheWindowKeepsItsMinimumSize)
{
    Start();
    Main->SetBounds(10, 10, 100, 20);
    // A 100 by 20 request is raised to a 476 by 70 minimum, plus the border, frame and caption
    // sizes the system reports.
    EXPECT_EQ(Main->Width(), 476 + GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(Main->Height(), 70 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
}

TEST_F(MainStartTest, ThePositionComesBackAndClosingSavesItWithTheColumnWidths)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey(ProductKey, true));
    // These values sit directly under the product key, not in an ini section; FormTop is absent,
    // so the window takes a top of 10.
    Reg.WriteString("FormLeft", "33");
    Reg.WriteString("FormWidth", "700");
    Start();
    EXPECT_EQ(Main->Left(), 33);
    EXPECT_EQ(Main->Width(), 700);
    EXPECT_EQ(Main->Top(), 10);
    Main->ListView1->Columns()->Items(0)->SetWidth(300);
    Main->SetBounds(20, 30, 650, 480);
    EXPECT_TRUE(Main->CloseQuery());
    EXPECT_EQ(Stored("Column", "col1"), "300");
    // col4 is the Size column, which keeps its stored default of 40 because there are no rows to
    // widen it.
    EXPECT_EQ(Stored("Column", "col4"), "40");
    TRegistry Check;
    ASSERT_TRUE(Check.OpenKeyReadOnly(ProductKey));
    EXPECT_EQ(Check.ReadString("FormLeft"), "20");
    EXPECT_EQ(Check.ReadString("FormTop"), "30");
    EXPECT_EQ(Check.ReadString("FormHeight"), "480");
}

TEST_F(MainStartTest, TheTotalsCountDeleteAndKnownSpammerMarks)
{
    Start();
    // Delete (0) and known-spammer (2) states count as marked: 0, 2 and 2 give 3 of the 6 rows,
    // while the question, none and state 3 rows do not count.
    for (int State : {0, 1, 2, -1, 3, 2}) {
        TListItem* Row = Main->ListView1->Items()->Add();
        Row->SetCaption("subject");
        Row->SetStateIndex(State);
    }
    Main->ShowTotalCount();
    EXPECT_EQ(Main->StatusBar1->Panels()->Items(1)->Text(), "Message Total: 6 Number Marked: 3");
    bool Allow = true;
    // Captions cannot be edited in place: the handler turns Allow off.
    Main->ListView1Editing(Main->ListView1, Main->ListView1->Items()->Item(0), Allow);
    EXPECT_FALSE(Allow);
}

TEST_F(MainStartTest, PerMessageButtonsShowOnlyWithRows)
{
    Start();
    // With no rows, the per-message buttons stay hidden and the ad label shows in their place.
    Main->enableAllButtons();
    EXPECT_FALSE(Main->btMark->Visible());
    EXPECT_TRUE(Main->lblAd->Visible());
    Main->ListView1->Items()->Add()->SetCaption("one");
    Main->enableAllButtons();
    for (TExplorerButton* B :
         {Main->btMark, Main->btDelete, Main->btRemark, Main->btResetAll, Main->btLaunch})
        EXPECT_TRUE(B->Visible()) << B->Name();
    EXPECT_FALSE(Main->lblAd->Visible());
    // disableAllButtons also disables the List button and brings the ad label back.
    Main->disableAllButtons();
    EXPECT_FALSE(Main->btList->Enabled());
    EXPECT_FALSE(Main->btDelete->Visible());
    EXPECT_TRUE(Main->lblAd->Visible());
}

TEST_F(MainStartTest, TheButtonRowFitsTheWindowSideBySide)
{
    Start();
    // The right edge of the button before, so each button must start at or after it, in this
    // order.
    int Right = 0;
    for (TExplorerButton* B : {Main->btList, Main->btOptions, Main->btExit, Main->btMark,
                               Main->btDelete, Main->btRemark, Main->btResetAll, Main->btLaunch}) {
        EXPECT_GE(B->Left(), Right) << B->Name();
        EXPECT_EQ(B->Top(), Main->btList->Top()) << B->Name();
        EXPECT_EQ(B->Height(), Main->btList->Height()) << B->Name();
        EXPECT_GE(B->Top(), Main->lblTitle->Top() + Main->lblTitle->Height()) << B->Name();
        EXPECT_LE(B->Top() + B->Height(), Main->Panel1->Height()) << B->Name();
        Right = B->Left() + B->Width();
    }
    EXPECT_LE(Right, Main->ClientWidth());
}

TEST_F(MainStartTest, TheSizeColumnWidensToItsWidestSizeOnly)
{
    struct TCase {
        int Width; // as stored
        std::vector<std::string> Sizes;
        bool Widens;
    };
    // Sizes that fit within 40 leave the width alone; a column already at 200 does not shrink; a
    // width of 0 stays closed.
    const std::vector<TCase> Cases = {
        {40, {"5", "12"}, false},
        {40, {"32953", "1048576", "988"}, true},
        {200, {"1048576"}, false},
        {0, {"1048576"}, false}, // closed by the user
    };
    Start();
    // Measured in the list's own font, so the widths match those the window computes.
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(Main->ListView1->Font());
    TListColumn* Column = Main->ListView1->Columns()->Items(3);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Width);
        Main->ListView1->Items()->Clear();
        Column->SetWidth(Case.Width);
        // The heading counts too, so a column is never narrower than its caption's text.
        int Widest = Measure.Canvas()->TextWidth(Column->Caption());
        for (const std::string& Size : Case.Sizes) {
            TListItem* Row = Main->ListView1->Items()->Add();
            Row->SetCaption("subject");
            for (const char* Cell : {"a@b.test", "A"})
                Row->SubItems()->Add(Cell);
            Row->SubItems()->Add(Size);
            Row->SubItems()->Add("01/01/2022 10:00 AM");
            Widest = std::max(Widest, Measure.Canvas()->TextWidth(Size));
        }
        Main->enableAllButtons();
        // Six pixels stay clear on each side of the text.
        EXPECT_EQ(Column->Width(), Case.Widens ? Widest + 12 : Case.Width);
        // Except when closed, the column holds its widest text with the 12-pixel margin.
        EXPECT_TRUE(Case.Width == 0 || Column->Width() >= Widest + 12);
    }
}

// A fitting after another measures the texts the rows hold now, in the list's font now: rows
// whose texts changed in place, then the same rows in a larger font.
TEST_F(MainStartTest, TheSizeColumnRefitsToTextsChangedInPlaceAndToANewFont)
{
    Start();
    TListView* List = Main->ListView1;
    TListColumn* Column = List->Columns()->Items(3);
    // Lists the sizes on a column reset to 40, then returns the width expected: the widest of the
    // heading and sizes plus 12, but at least 40.
    const auto Fit = [&](const std::vector<std::string>& Sizes) {
        List->Items()->Clear();
        Column->SetWidth(40);
        for (const std::string& Size : Sizes) {
            TListItem* Row = List->Items()->Add();
            Row->SetCaption("subject");
            for (const std::string& Cell : {std::string("a@b.test"), std::string("A"), Size,
                                            std::string("01/01/2022 10:00 AM")})
                Row->SubItems()->Add(Cell);
        }
        Main->enableAllButtons();
        TBitmap Measure;
        Measure.Canvas()->Font()->Assign(List->Font());
        int Widest = Measure.Canvas()->TextWidth(Column->Caption());
        for (const std::string& Size : Sizes)
            Widest = std::max(Widest, Measure.Canvas()->TextWidth(Size));
        return std::max(40, Widest + 12);
    };
    int Expected = Fit({"5", "12", "7"});
    EXPECT_EQ(Column->Width(), Expected);
    Expected = Fit({"5", "104857600", "7"});
    EXPECT_EQ(Column->Width(), Expected);
    Expected = Fit({"5", "12", "88888888"});
    EXPECT_EQ(Column->Width(), Expected);
    const int Plain = Expected;
    // Doubling the font has to widen the column for the same texts.
    List->Font()->SetSize(List->Font()->Size() * 2);
    Expected = Fit({"5", "12", "88888888"});
    EXPECT_EQ(Column->Width(), Expected);
    EXPECT_GT(Expected, Plain);
    // Halving the font back gives Plain again, so each fit measures the current font and does not
    // keep the width from the earlier fit.
    List->Font()->SetSize(List->Font()->Size() / 2);
    Expected = Fit({"5", "12", "88888888"});
    EXPECT_EQ(Column->Width(), Plain);
    EXPECT_EQ(Expected, Plain);
}

// After a check the Sender, Real name, Size and Date columns hold their widest texts (a sender's
// at most twice its first width), and where the subjects then lack room a column wider than its
// texts gives what it has spare before the Subject column narrows.
TEST_F(MainStartTest, TheColumnsHoldTheirTextsAndTheSubjectsTakeWhatIsSpare)
{
    struct TCase {
        std::string Subject, Sender, Name;
        int DateWidth; // as stored
    };
    // The third case's sender and name are too long to fit, and its stored date width of 10 is far
    // below what the date needs.
    const std::vector<TCase> Cases = {
        {"Photos from the trip", "grace@mail.good.test", "Grace", 60},
        {"A subject long enough to want every pixel of the list's width and more", "b@c.test", "B",
         130},
        {"s", std::string(300, 'x') + "@long.test", std::string(200, 'N'), 10},
    };
    Start();
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(Main->ListView1->Font());
    const auto Need = [&](const std::string& Text) {
        return Measure.Canvas()->TextWidth(Text) + 12;
    };
    TListColumns* Columns = Main->ListView1->Columns();
    const std::string Date = "12/31/2022 10:08 PM";
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Subject);
        Main->ListView1->Items()->Clear();
        for (int I = 0; I < 5; ++I)
            Columns->Items(I)->SetWidth(TfrmMain::DefaultColumnWidths[I]);
        Columns->Items(4)->SetWidth(Case.DateWidth);
        TListItem* Row = Main->ListView1->Items()->Add();
        Row->SetCaption(Case.Subject);
        for (const std::string& Cell : {Case.Sender, Case.Name, std::string("1048576"), Date})
            Row->SubItems()->Add(Cell);
        Main->enableAllButtons();
        const int Edge = Main->ListView1->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL);
        int Right = 0;
        for (int I = 0; I < 5; ++I)
            Right += Columns->Items(I)->Width();
        // Every column ends inside the list, the subjects' no narrower than its heading.
        EXPECT_LE(Right, Edge);
        EXPECT_GE(Columns->Items(0)->Width(), Need("Subject"));
        EXPECT_EQ(Columns->Items(3)->Width(), Need("1048576"));
        EXPECT_GE(Columns->Items(4)->Width(), Need(Date));
        // The date column grows to its text but never past the larger of its stored width and that
        // need.
        EXPECT_LE(Columns->Items(4)->Width(), std::max(Case.DateWidth, Need(Date)));
        // A sender's column holds its text or stops at twice its first width or at the list's
        // edge.
        for (const auto& [Index, Text] : {std::pair{1, Case.Sender}, std::pair{2, Case.Name}})
            EXPECT_TRUE(Columns->Items(Index)->Width() >= Need(Text) ||
                        Columns->Items(Index)->Width() ==
                            2 * TfrmMain::DefaultColumnWidths[Index] ||
                        Columns->Items(0)->Width() == Need("Subject"))
                << Index << ": " << Columns->Items(Index)->Width();
        // The names gave their spare room, or the subject did not need it.
        const int SubjectNeeds = Need(Case.Subject) + Main->ListView1->StateImages()->Width();
        EXPECT_TRUE(Columns->Items(0)->Width() >= std::min(220, SubjectNeeds) ||
                    Columns->Items(2)->Width() == Need(Case.Name))
            << Columns->Items(0)->Width() << " " << Columns->Items(2)->Width();
    }
}

// The hint keeps the width its text needs, 300 pixels at the least, unless the status beside it
// needs the room: the status is shown whole.
TEST_F(MainStartTest, TheHintGivesWayToAStatusTheBarCannotHoldBesideIt)
{
    Start();
    TStatusBar* Bar = Main->StatusBar1;
    TStatusPanel* Hint = Bar->Panels()->Items(0);
    // The hint's own need, never below 300 pixels.
    const int HintNeeds = std::max(300, Bar->PanelWidthFor(0, Hint->Text()));
    for (const std::string& Status :
         {std::string(), std::string("There were 3 messages deleted"),
          "Opening connection for " + std::string(60, 'w') + "@example.com on pop.example.com"}) {
        SCOPED_TRACE(Status);
        Main->SetStatus(Status);
        // The room left once the status panel takes its width; for example, a 600-pixel bar and a
        // status needing 200 leave 400, so the hint gets min(400, HintNeeds), and 0 if the status
        // needs more than the whole bar.
        const int Left = Bar->ClientWidth() - Bar->PanelWidthFor(1, Status);
        EXPECT_EQ(Hint->Width(), std::clamp(Left, 0, HintNeeds));
    }
}

} // namespace
