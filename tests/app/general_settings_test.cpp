// The settings as the main window reads them from the general settings window: each named value
// follows the control that holds it, the mode switch sets both of its radio buttons, the chosen
// mailbox is the only one marked, and the deleted-spam counter adds to what it shows.
#include "tests/app/general_test.h"

#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"

#include <functional>

namespace GeneralTest {
namespace {

// Each flag is set to both states in turn and its accessor must follow at once, without OK, so the
// accessors read the controls as they stand.
TEST_F(GeneralWindow, EachNamedSettingFollowsItsControl)
{
    TfrmGeneral* Form = OpenShown();
    struct TFlag {
        const char* Name;
        TCheckBox* Box;
        std::function<bool()> Read;
    };
    const TFlag Flags[] = {
        {"DeletesSpamUnattended", Form->cbKill, [Form] { return Form->DeletesSpamUnattended(); }},
        {"ConfirmsDeletions", Form->cbConfirmation, [Form] { return Form->ConfirmsDeletions(); }},
        {"LaunchesMailProgramAfterDeletion", Form->cbLaunch,
         [Form] { return Form->LaunchesMailProgramAfterDeletion(); }},
        {"ExitsWhenMailboxEmpty", Form->cbExit, [Form] { return Form->ExitsWhenMailboxEmpty(); }},
        {"PlaysAlarm", Form->cbAlarm, [Form] { return Form->PlaysAlarm(); }},
        {"RepeatsAlarm", Form->cbRepeat, [Form] { return Form->RepeatsAlarm(); }},
    };
    for (const TFlag& Flag : Flags) {
        SCOPED_TRACE(Flag.Name);
        for (const bool Checked : {true, false}) {
            Flag.Box->SetChecked(Checked);
            EXPECT_EQ(Flag.Read(), Checked);
        }
    }

    struct TText {
        const char* Name;
        TEdit* Edit;
        std::function<std::string()> Read;
    };
    const TText Texts[] = {
        {"AlarmSoundFile", Form->edAlarm, [Form] { return Form->AlarmSoundFile(); }},
        {"MailProgram", Form->edMail, [Form] { return Form->MailProgram(); }},
        {"LogFileName", Form->Edit1, [Form] { return Form->LogFileName(); }},
    };
    for (const TText& Text : Texts) {
        SCOPED_TRACE(Text.Name);
        // The values are a path containing a space and an empty text, and each must come back
        // exactly.
        for (const std::string Value : {"/srv/a file.wav", ""}) {
            Text.Edit->SetText(Value);
            EXPECT_EQ(Text.Read(), Value);
        }
    }

    // These run from a small count to 600, which is ten hours.
    for (const int Minutes : {2, 45, 600}) {
        Form->nMinutes->SetIntegerValue(Minutes);
        EXPECT_EQ(Form->MinutesBetweenChecks(), Minutes);
    }

    // The first item is "None".
    Form->RASComboBox->Items()->Add("alpha");
    Form->RASComboBox->SetItemIndex(1);
    // Any item after "None" counts as dialling up.
    EXPECT_TRUE(Form->DialsUp());
    Form->RASComboBox->SetItemIndex(0);
    EXPECT_FALSE(Form->DialsUp());
}

TEST_F(GeneralWindow, TheModeSwitchSetsBothRadioButtons)
{
    TfrmGeneral* Form = OpenShown();
    // Switching on, off and on again exercises both directions, and the two accessors always
    // disagree.
    for (const bool Automatic : {true, false, true}) {
        Form->SetChecksAutomatically(Automatic);
        EXPECT_EQ(Form->rbAuto->Checked(), Automatic);
        EXPECT_EQ(Form->rbManual->Checked(), !Automatic);
        EXPECT_EQ(Form->ChecksAutomatically(), Automatic);
        EXPECT_EQ(Form->ChecksManually(), !Automatic);
    }
    // The radio buttons clicked directly read the same.
    Form->rbManual->SetChecked(true);
    EXPECT_FALSE(Form->ChecksAutomatically());
    EXPECT_TRUE(Form->ChecksManually());
}

TEST_F(GeneralWindow, TheChosenMailboxIsTheOnlyOneMarked)
{
    TfrmGeneral* Form = OpenShown();
    // Each choice unmarks the previous one, including the return to mailbox 1 from 12.
    for (const int Chosen : {7, 12, 1}) {
        Form->SelectMailbox(Chosen);
        for (int N = 1; N <= 12; ++N)
            EXPECT_EQ(Form->rb[N]->Checked(), N == Chosen) << Chosen << " " << N;
    }
}

TEST_F(GeneralWindow, TheDeletedCountAddsToWhatTheCounterShows)
{
    TfrmGeneral* Form = OpenShown();
    // DeletedCount parses the caption, and AddToDeletedCount writes back the sum. The value
    // 9999999999 is past a 32-bit int yet reads whole and grows to 10000000000. A caption past
    // long long counts from 0, and adding 0 leaves "7" unchanged.
    const struct {
        const char* Shown;
        long long Read;
        int Added;
        const char* After;
    } Cases[] = {
        {"0", 0, 3, "3"},
        {"41", 41, 1, "42"},
        {"9999999999", 9999999999LL, 1, "10000000000"},
        // A counter that is not a plain non-negative number counts from 0.
        {"", 0, 2, "2"},
        {"abc", 0, 2, "2"},
        {"12x", 0, 1, "1"},
        {"-5", 0, 4, "4"},
        {"99999999999999999999", 0, 5, "5"},
        {"7", 7, 0, "7"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Shown);
        Form->edCount->SetCaption(Case.Shown);
        EXPECT_EQ(Form->DeletedCount(), Case.Read);
        Form->AddToDeletedCount(Case.Added);
        EXPECT_EQ(Form->edCount->Caption(), Case.After);
    }
}

} // namespace
} // namespace GeneralTest
