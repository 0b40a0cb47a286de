// The program's windows as a user sees them on a real X server, each against its golden picture:
// the main window after a check with its whole button row, and the rule dialogs, the white-list
// dialog and the keyword import, whose titles, texts and pictures must show whole.
#include "tests/gui/formfixture.h"
#include "tests/support/tempfolder.h"

#include "app/about.h"
#include "app/ascii.h"
#include "app/header.h"
#include "app/import.h"
#include "app/listrows.h"
#include "app/optalway.h"
#include "app/optfrom.h"
#include "app/optsubj.h"
#include "app/rmmain.h"
#include "controls/decor/explbtn.h"
#include "desktop/pgappwnd.h"
#include "platform/gfx/graphic.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/pagecontrol.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

// Rows as a check of a mailbox lists them, with their verdicts: every kind of picture, and a
// size as wide as the messages that come with attachments.
struct TListedMessage {
    TMessageRowTexts Texts;
    int Verdict;
};

const std::vector<TListedMessage> Listed = {
    {{"Buy cheap pills now", "bob@spam.test", "Bob", "32953", "01/01/2022 10:02 AM"}, 0},
    {{"MEETING AT NOON", "carol@good.test", "Carol", "1204", "01/01/2022 10:03 AM"}, 1},
    {{"Invoice", "mallory@known.test", "Mallory", "988", "01/01/2022 10:06 AM"}, 2},
    {{"Lunch tomorrow", "friend@good.test", "Friend", "2411", "01/01/2022 10:07 AM"}, 7},
    {{"Photos from the trip", "grace@mail.good.test", "Grace", "1048576", "01/01/2022 10:08 AM"},
     -1},
};

class WindowLayoutX11 : public guitest::FormScreenTest<TForm> {
protected:
    void SetUp() override
    {
        for (const auto& [Name, Folder] :
             {std::pair{"TARNWICK_HOME", &Home}, std::pair{"TARNWICK_REGISTRY", &Registry},
              std::pair{"TARNWICK_RUNTIME_DIR", &RuntimeFolder()}})
            setenv(Name, Folder->Path().c_str(), 1);
        guitest::FormScreenTest<TForm>::SetUp();
    }

    void TearDown() override
    {
        Dialog.reset();
        App.reset();
        PGAppWndFinalize();
        guitest::FormScreenTest<TForm>::TearDown();
        for (const char* Name : {"TARNWICK_HOME", "TARNWICK_REGISTRY", "TARNWICK_RUNTIME_DIR"})
            unsetenv(Name);
    }

    // The main window as the program makes it; the dialogs take their pictures from it.
    TForm* MakeForm() override
    {
        CreateForm(App.get(), Main);
        return Main;
    }

    // Shows Window in place of the main window for the screenshots.
    void ShowInstead(TForm* Window)
    {
        Form = Window;
        Window->Show();
        Id = std::to_string(DisplayDriver().NativeId(Window->Handle()));
        ASSERT_NE(Id, "0");
        ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    }

    template <class TDialog>
    TDialog* OpenDialog()
    {
        auto* Made = new TDialog(nullptr);
        Dialog.reset(Made);
        ShowInstead(Made);
        return Made;
    }

    // The instance directory is taken once per process, so it outlives the tests.
    static TestSupport::TTempFolder& RuntimeFolder()
    {
        static TestSupport::TTempFolder Folder;
        return Folder;
    }

    TestSupport::TTempFolder Home, Registry;
    TfrmMain* Main = nullptr;
    std::unique_ptr<TForm> Dialog;
};

TEST_F(WindowLayoutX11, TheMainWindowAfterACheckShowsEveryButtonWholeAndEverySize)
{
    for (const TListedMessage& Message : Listed) {
        TListItem* Row = Main->ListView1->Items()->Add();
        FillMessageRow(Row, Message.Texts);
        Row->SetStateIndex(Message.Verdict);
    }
    Main->btList->SetBitmap(Main->imUP->Picture()->Bitmap());
    Main->enableAllButtons();
    Main->ShowTotalCount();
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    ExpectLooksLike("app_main_after_check");
}

TEST_F(WindowLayoutX11, TheSubjectDialogShowsItsTitleWhole)
{
    OpenDialog<TfrmOptionsSubject>();
    ExpectLooksLike("app_subject_dialog");
}

TEST_F(WindowLayoutX11, TheSenderDialogShowsItsTitleWhole)
{
    OpenDialog<TfrmOptionsFROM>();
    ExpectLooksLike("app_sender_dialog");
}

TEST_F(WindowLayoutX11, TheHeaderDialogShowsItsTitleWhole)
{
    OpenDialog<TfrmHeaders>();
    ExpectLooksLike("app_header_dialog");
}

TEST_F(WindowLayoutX11, TheSensitivityDialogShowsItsTitleWhole)
{
    OpenDialog<TfrmAscii>();
    ExpectLooksLike("app_sensitivity_dialog");
}

TEST_F(WindowLayoutX11, TheWhiteListDialogShowsEveryPictureWhole)
{
    OpenDialog<TfrmAlwaysAccept>();
    ExpectLooksLike("app_whitelist_dialog");
}

TEST_F(WindowLayoutX11, TheImportDialogShowsItsTitleWhole)
{
    OpenDialog<TfrmImportSpam>();
    ExpectLooksLike("app_import_dialog");
}

TEST_F(WindowLayoutX11, TheAboutBoxShowsItsThreePagesWhole)
{
    auto* About = OpenDialog<TfrmAbout>();
    ExpectLooksLike("app_about_maker");
    About->PageControl1->SetActivePage(About->tsGame);
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    ExpectLooksLike("app_about_game");
    About->PageControl1->SetActivePage(About->tsVersion);
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    ExpectLooksLike("app_about_version");
}

} // namespace
