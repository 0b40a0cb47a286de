// The password box as a form, where the boxes are forms: typed behind stars, Add and Remove
// changing the session's passwords while it stays up, Enter confirming and Escape cancelling.
#include "platform/db/session.h"
#include "platform/dbctrls/passwordbox.h"
#include "platform/dbctrls/passwordform.h"
#include "platform/dialogs/formdialogs.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TStep = std::function<void(TPasswordForm* Box)>;

// A step that presses one key on whatever has focus; Text is the character it types, empty for
// keys such as Enter.
TStep Key(int VirtualKey, const std::string& Text = {})
{
    return [VirtualKey, Text](TPasswordForm*) { InjectKeyPress(VirtualKey, Text); };
}

// Button is a getter on the form, so a step can name a button before the box exists and click it
// once the box is up.
TStep Press(TButton* (TPasswordForm::*Button)() const)
{
    return [Button](TPasswordForm* Box) { (Box->*Button)()->Click(); };
}

class PasswordForms : public ::testing::Test {
protected:
    // The prompt and the dialog service are swapped for the form versions; the destructor puts the
    // previous ones back.
    PasswordForms()
    {
        FPreviousService = SetDialogService(&FForms);
        FPreviousPrompt = TSession::SetPasswordDialog(&PasswordDialog);
        Own.SetSessionName("PasswordFormTest");
    }
    ~PasswordForms() override
    {
        // OnIdle is cleared first because its handler captures this and must not run once the
        // fixture is gone.
        App.OnIdle = nullptr;
        TSession::SetPasswordDialog(FPreviousPrompt);
        SetDialogService(FPreviousService);
    }

    // Plays a step each time the loop runs dry while the box is up; a box still up after the
    // last step fails and is cancelled.
    void Script(std::vector<TStep> Steps)
    {
        FSteps = std::move(Steps);
        FRan = 0;
        // Idle runs with no password box up, before it shows or after it closes, play nothing.
        App.OnIdle = [this](TObject*, bool& Done) {
            auto* Box =
                Screen != nullptr ? dynamic_cast<TPasswordForm*>(Screen->ActiveForm()) : nullptr;
            if (Box == nullptr)
                return;
            // Caption and mask character are copied while the box is up, since the test checks
            // them after GetPassword has returned and the box is gone.
            Shown = Box->Caption();
            Stars = Box->Password()->PasswordChar();
            Done = false;
            // At most one step runs per idle run, so each step acts on the box as the previous one
            // left it.
            if (FRan < FSteps.size()) {
                FSteps[FRan++](Box);
                return;
            }
            ADD_FAILURE() << "the box is still up after the last step";
            // Cancelling lets GetPassword return instead of the test waiting on a box that no step
            // will close.
            Box->SetModalResult(mrCancel);
        };
    }

    TTestApplication App;
    TSession Own{nullptr};
    std::string Shown;
    char Stars = 0;

private:
    TFormDialogs FForms;
    IDialogService* FPreviousService = nullptr;
    TSession::TPasswordDialog FPreviousPrompt;
    std::vector<TStep> FSteps;
    std::size_t FRan = 0;
};

TEST_F(PasswordForms, AddRemoveAndTheAnswer)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Before;
        std::vector<TStep> Steps;
        bool Continue;
        std::vector<std::string> After;
    };
    // Add and Remove change the session while the box stays up, and a cancel keeps those changes.
    // An empty Enter continues only when the list changed, as in the last case, where Remove all
    // emptied {"a", "b"}.
    const std::vector<TCase> Cases = {
        {"typed, Enter", {}, {Key('S', "s"), Key('E', "e"), Key(VK_RETURN)}, true, {"se"}},
        {"typed, Escape", {}, {Key('S', "s"), Key(VK_ESCAPE)}, false, {}},
        {"added, then another confirmed",
         {},
         {Key('A', "a"), Press(&TPasswordForm::AddButton), Key('B', "b"), Key(VK_RETURN)},
         true,
         {"a", "b"}},
        {"added, then cancelled: the added one stays",
         {},
         {Key('A', "a"), Press(&TPasswordForm::AddButton), Key(VK_ESCAPE)},
         false,
         {"a"}},
        {"one removed",
         {"a", "b"},
         {Key('A', "a"), Press(&TPasswordForm::RemoveButton), Key(VK_ESCAPE)},
         false,
         {"b"}},
        {"an empty confirm: nothing changed", {"a"}, {Key(VK_RETURN)}, false, {"a"}},
        {"all removed, an empty confirm",
         {"a", "b"},
         {Press(&TPasswordForm::RemoveAllButton), Key(VK_RETURN)},
         true,
         {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Own and the recorded fields belong to the fixture, so each case clears what the last one
        // left.
        Own.RemoveAllPasswords();
        Shown.clear();
        Stars = 0;
        for (const std::string& Password : Case.Before)
            Own.AddPassword(Password);
        // Script has to run before GetPassword, because GetPassword's modal loop is what plays the
        // steps.
        Script(Case.Steps);
        EXPECT_EQ(Own.GetPassword(), Case.Continue);
        EXPECT_EQ(Own.Passwords(), Case.After);
        EXPECT_EQ(Shown, "Enter password");
        EXPECT_EQ(Stars, '*');
    }
}

TEST(PasswordFormPicture, LooksAsItsGoldenPicture)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TSession Own(nullptr);
    Own.SetSessionName("PasswordFormPicture");
    auto* Box = new TPasswordForm(&App, &Own);
    Box->Show();
    Box->Password()->SetText("secret");
    // Pump lets the typed text paint before the back buffer is read.
    Pump();
    const TRasterDevice& Raster = WindowBackBuffer(Box->Handle())->Raster();
    ExpectMatchesGoldenPng(Raster, Box->ClientRect(), "dbctrls/passwordform.png");
}

} // namespace
