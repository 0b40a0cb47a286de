// The password box a session falls back on: asked through the dialog service, it adds the
// password confirmed and has the caller try again only when the passwords changed; OnPassword,
// when assigned, is asked instead.
#include "platform/db/session.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/dbctrls/passwordbox.h"
#include "platform/ui/dialogservice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts back the prompt the session had.
class TPromptRestorer {
public:
    // Setting the prompt to nullptr only reads back the one in place, and the body puts it
    // straight back, so the constructor leaves the session as it was and keeps the old prompt for
    // the destructor.
    TPromptRestorer() : FPrevious(TSession::SetPasswordDialog(nullptr))
    {
        TSession::SetPasswordDialog(FPrevious);
    }
    ~TPromptRestorer() { TSession::SetPasswordDialog(FPrevious); }
    TPromptRestorer(const TPromptRestorer&) = delete;
    TPromptRestorer& operator=(const TPromptRestorer&) = delete;

private:
    TSession::TPasswordDialog FPrevious;
};

TEST(PasswordBox, AnswersTheSessionsRequestThroughTheDialogService)
{
    // Declared before InstallPasswordDialog so that its destructor, run last, undoes the install
    // when the test ends.
    TPromptRestorer Restore;
    InstallPasswordDialog();
    struct TCase {
        const char* Name;
        std::vector<std::string> Held;
        int Result;
        std::string Value;
        bool Continue;
        std::vector<std::string> Passwords;
    };
    // Continue is true only when the list changed: a "secret" already held adds nothing and
    // returns false, as an empty confirm does, while a cancel drops the typed value.
    const std::vector<TCase> Cases = {
        {"confirmed", {}, mrOk, "secret", true, {"secret"}},
        {"another confirmed", {"first"}, mrOk, "secret", true, {"first", "secret"}},
        {"confirmed empty: nothing to try again with", {"first"}, mrOk, "", false, {"first"}},
        {"one held confirmed again", {"secret"}, mrOk, "secret", false, {"secret"}},
        {"cancelled", {}, mrCancel, "typed", false, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A fresh session for each case, so passwords held by one case never reach the next.
        TSession Own(nullptr);
        Own.SetSessionName("PasswordBoxTest");
        for (const std::string& Password : Case.Held)
            Own.AddPassword(Password);
        TScriptedDialogs Dialogs;
        Dialogs.Answer(Case.Result, Case.Value);
        EXPECT_EQ(Own.GetPassword(), Case.Continue);
        EXPECT_EQ(Own.Passwords(), Case.Passwords);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        const TDialogRequest& Asked = Dialogs.Calls()[0];
        EXPECT_EQ(Asked.Kind, TDialogKind::InputQuery);
        EXPECT_EQ(Asked.Caption, "Enter password");
        EXPECT_EQ(Asked.Text, "Password:");
        // The box opens empty rather than showing a held password.
        EXPECT_EQ(Asked.Value, "");
    }
}

TEST(PasswordBox, OnPasswordIsAskedInsteadOfTheBox)
{
    TPromptRestorer Restore;
    InstallPasswordDialog();
    TSession Own(nullptr);
    Own.SetSessionName("PasswordBoxTest");
    Own.OnPassword = [&Own](TObject*, bool& Continue) {
        Own.AddPassword("from the event");
        Continue = true;
    };
    TScriptedDialogs Dialogs;
    EXPECT_TRUE(Own.GetPassword());
    // With OnPassword set the dialog service is never asked, and no answer was queued for it.
    EXPECT_TRUE(Dialogs.Calls().empty());
    EXPECT_EQ(Own.Passwords(), std::vector<std::string>{"from the event"});
}

TEST(PasswordBox, IsInstalledWithTheFirstFieldLink)
{
    // There is no InstallPasswordDialog call here: the link, made and destroyed in the block,
    // installs the prompt, and the prompt stays once the link is gone.
    TPromptRestorer Restore;
    {
        TFieldDataLink Link;
    }
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, "pw");
    EXPECT_TRUE(Session->GetPassword());
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
    // Session is shared by all tests, so the added password is taken out again.
    Session->RemoveAllPasswords();
}

} // namespace
