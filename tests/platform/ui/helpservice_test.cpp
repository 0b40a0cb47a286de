// The built-in help service: no help files ship, so a help call shows nothing, and only the
// first call of a run says so.
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/helpservice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs Service for the test's lifetime.
class TInstalledHelp {
public:
    explicit TInstalledHelp(IHelpService* Service) : FPrevious(SetHelpService(Service)) {}
    ~TInstalledHelp() { SetHelpService(FPrevious); }
    TInstalledHelp(const TInstalledHelp&) = delete;
    TInstalledHelp& operator=(const TInstalledHelp&) = delete;

private:
    IHelpService* FPrevious;
};

enum class THelpCall { Context, Topic };

} // namespace

TEST(NoHelp, OnlyTheFirstCallOfARunSaysThatHelpIsNotAvailable)
{
    // Each sequence starts a fresh run: the first call, whatever its kind, shows the one box.
    const std::vector<std::vector<THelpCall>> Runs{
        {THelpCall::Context, THelpCall::Context, THelpCall::Topic},
        {THelpCall::Topic, THelpCall::Context, THelpCall::Topic, THelpCall::Topic},
    };
    for (const auto& Calls : Runs) {
        TApplication App(nullptr);
        Application = &App;
        App.SetTitle("Tarnwick");
        App.SetHelpFile("tarnwick.hlp");
        TNoHelp Help;
        TInstalledHelp Installed(&Help);
        TScriptedDialogs Dialogs;
        Dialogs.Answer(IDOK); // one answer only: a second box would throw
        for (THelpCall Call : Calls)
            EXPECT_FALSE(Call == THelpCall::Context ? App.HelpContext(2020)
                                                    : App.HelpJump("General_Settings"));
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        const TDialogRequest& Box = Dialogs.Calls()[0];
        EXPECT_EQ(Box.Kind, TDialogKind::MessageBox);
        EXPECT_EQ(Box.Text, "Help is not available in this version.");
        EXPECT_EQ(Box.Caption, "Tarnwick");
        EXPECT_EQ(Box.Flags & MB_ICONMASK, static_cast<unsigned>(MB_ICONINFORMATION));
        EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
    }
}

// Calls that ask for nothing (context 0, an empty topic) do not reach the service, and so do
// not use up the one message.
TEST(NoHelp, EmptyRequestsShowNothing)
{
    TApplication App(nullptr);
    TNoHelp Help;
    TInstalledHelp Installed(&Help);
    TScriptedDialogs Dialogs;
    EXPECT_FALSE(App.HelpContext(0));
    EXPECT_FALSE(App.HelpJump(""));
    EXPECT_TRUE(Dialogs.Calls().empty());
    Dialogs.Answer(IDOK);
    EXPECT_FALSE(App.HelpContext(5));
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
}

// A help command reaches the service the way HelpContext does; the commands that would need a
// running viewer are refused without asking the service.
TEST(NoHelp, HelpCommandsGoWhereHelpContextGoes)
{
    struct TCase {
        int Command;
        int Data;
        bool Result;
        std::vector<int> Contexts;
    };
    const std::vector<TCase> Cases{
        {HELP_CONTEXT, 17, true, {17}}, {HELP_CONTEXTPOPUP, 4, true, {4}},
        {HELP_CONTEXT, 0, false, {}},   {HELP_QUIT, 0, true, {}},
        {HELP_CONTENTS, 0, false, {}},  {HELP_FINDER, 0, false, {}},
    };
    for (const TCase& Case : Cases) {
        TApplication App(nullptr);
        App.SetHelpFile("tarnwick.hlp");
        THelpRecorder Recorder;
        EXPECT_EQ(App.HelpCommand(Case.Command, Case.Data), Case.Result) << Case.Command;
        EXPECT_EQ(Recorder.Contexts(), Case.Contexts) << Case.Command;
        EXPECT_TRUE(Recorder.Topics().empty());
    }

    // With no help files the first command says so once, like the other help calls.
    TApplication App(nullptr);
    App.SetTitle("Tarnwick");
    TNoHelp Help;
    TInstalledHelp Installed(&Help);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(IDOK);
    EXPECT_FALSE(App.HelpCommand(HELP_CONTEXT, 1));
    EXPECT_FALSE(App.HelpContext(1));
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Help is not available in this version.");
}
