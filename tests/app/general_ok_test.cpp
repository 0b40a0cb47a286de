// OK on the general settings: the mailbox checks with their messages and focus (the slots after
// the failing one untouched), the warnings in their order, and the "To does not contain" rule
// each renamed mailbox adds to the spam settings' header rules.
#include "tests/app/general_test.h"

#include "desktop/encryp.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiobutton.h"

#include <functional>

namespace GeneralTest {
namespace {

TEST_F(GeneralWindow, AMailboxThatDoesNotValidateKeepsTheWindowOpenOnTheFieldToCorrect)
{
    // Each case holds the slot with the bad mailbox, its three fields, the expected error text and
    // the edit that must receive the focus.
    struct TCase {
        int Slot;
        std::string Server, User, Password;
        std::string Message;
        std::function<TEdit*(TfrmGeneral*)> Focus;
    };
    // A missing user name sends the focus to the name edit, a blank server to the server edit, and
    // a missing password to the password edit. The slot number shows up in each message.
    const TCase Cases[] = {
        {3, "pop.example.org", "", "pw", "Mailbox 3 has a server pop.example.org but no mailbox",
         [](TfrmGeneral* F) { return F->edName[3]; }},
        {5, "", "jsmith", "pw", "Mailbox 5 jsmith has a blank server",
         [](TfrmGeneral* F) { return F->edServe[5]; }},
        {7, "pop.example.org", "jsmith", "", "Mailbox 7 - there is no password set",
         [](TfrmGeneral* F) { return F->edPass[7]; }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Message);
        // Next is the slot after the failing one. The registry holds "kept" values there, so the
        // test can show that OK left them alone.
        const std::string Next = std::to_string(Case.Slot + 1);
        {
            // Each case starts from a Server section that holds only the next slot's values,
            // written in their own scope before the window opens.
            TRegIniFile Ini(ProductKey);
            Ini.EraseSection("Server");
            Ini.WriteString("Server", "Server" + Next, "kept.example.org");
            Ini.WriteString("Server", "Mailbox" + Next, "kept");
        }
        TfrmGeneral* Form = OpenShown();
        Form->PageControl1->SetActivePage(Form->TabSheet1);
        // Slot 1 is valid and renamed. It shows that earlier slots are saved, yet still get no
        // rule while the save fails.
        Form->edServe[1]->SetText("first.example.org");
        Form->edName[1]->SetText("first");
        Form->edPass[1]->SetText("pw1");
        Form->edServe[Case.Slot]->SetText(Case.Server);
        Form->edName[Case.Slot]->SetText(Case.User);
        Form->edPass[Case.Slot]->SetText(Case.Password);
        // The next slot's server is also edited on screen. An unchanged registry value for it then
        // shows the save stopped at the failing slot.
        Form->edServe[Case.Slot + 1]->SetText("changed.example.org");

        const std::size_t Before = Dialogs.Calls().size();
        // The second argument is the number of message boxes this OK is expected to raise, as in
        // the other tests here. mrNone means the window stayed open.
        EXPECT_EQ(PressOK(Form, 1), mrNone);
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1);
        EXPECT_EQ(Dialogs.Calls().back().Text, Case.Message);
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtError);
        // The error switches the page to TabSheet6 even though the test made TabSheet1 active
        // first.
        EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet6);
        EXPECT_EQ(Form->ActiveControl(), Case.Focus(Form));

        TRegIniFile Ini(ProductKey);
        // Slot 1 and the failing slot were written while the next slot kept its old values: saving
        // goes slot by slot and stops at the failure. For slot 5 the written server is the empty
        // string.
        EXPECT_EQ(Ini.ReadString("Server", "Server1", ""), "first.example.org");
        EXPECT_EQ(Ini.ReadString("Server", "Server" + std::to_string(Case.Slot), ""), Case.Server);
        EXPECT_EQ(Ini.ReadString("Server", "Server" + Next, ""), "kept.example.org");
        EXPECT_EQ(Ini.ReadString("Server", "Mailbox" + Next, ""), "kept");
        // Nothing was taken as saved: no rule for the renamed first mailbox yet.
        EXPECT_EQ(frmOptionsMain->gridHeader->Cells(1, 1), "");

        // The window is freed on each pass, so every case opens a new one on the rewritten
        // registry.
        delete Form;
    }
}

class MailboxRules : public GeneralWindow {
protected:
    void SetUp() override
    {
        GeneralWindow::SetUp();
        // The grid belongs to frmOptionsMain, which outlives each settings window. Without
        // ResetGrid, rules added in one case would carry into the next.
        Grid = frmOptionsMain->gridHeader;
        ResetGrid();
    }
    // A heading row and one rule.
    void ResetGrid()
    {
        // Every current row is cleared before the count is cut back to two, so no text from rows
        // added earlier remains in the grid.
        for (int R = 0; R < Grid->RowCount(); ++R)
            for (int C = 0; C < 6; ++C)
                Grid->SetCells(C, R, "");
        Grid->SetColCount(6);
        Grid->SetRowCount(2);
        // Row 0 is the heading and row 1 a "Sender" rule. The tests check where this rule ends up
        // after a new one is added.
        Grid->SetCells(1, 0, "Operator");
        Grid->SetCells(1, 1, "Sender");
        Grid->SetCells(2, 1, "spammer@example.net");
    }
    // The cells 1 to 5 of a row.
    std::vector<std::string> Row(int R) const
    {
        std::vector<std::string> Cells;
        // Column 0 holds a graphic rather than text, so only columns 1 to 5 are compared.
        for (int C = 1; C <= 5; ++C)
            Cells.push_back(Grid->Cells(C, R));
        return Cells;
    }
    TAdvStringGrid* Grid = nullptr;
};

TEST_F(MailboxRules, AMailboxRenamedToAnAddressAddsOneDeletingRuleAboveTheOthers)
{
    struct TCase {
        std::string Server, User;
        // Each of these user names contains one "@", so every OK raises exactly one warning box.
        int Boxes; // the at-sign warning
    };
    const TCase Cases[] = {
        {"mail.example.org", "jsmith@example.org", 1},
        {"pop.example.org:110", "j.smith+spam@mail.example.org", 1},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Server + " " + Case.User);
        ResetGrid();
        TfrmGeneral* Form = OpenShown();
        Form->edServe[2]->SetText(Case.Server);
        Form->edName[2]->SetText(Case.User);
        Form->edPass[2]->SetText("pw");
        ASSERT_EQ(PressOK(Form, Case.Boxes), mrOk);
        // A single row is added. The new rule takes row 1 and pushes "Sender" to row 2, while the
        // heading stays in row 0.
        ASSERT_EQ(Grid->RowCount(), 3);
        EXPECT_EQ(Row(1),
                  (std::vector<std::string>{"To does not contain", Case.User + " - MailBox #2",
                                            "No", "Yes", "0"}));
        // Column 0 of the new rule carries a cell graphic with CellIndex 0.
        ASSERT_NE(Grid->GetCellGraphic(0, 1), nullptr);
        EXPECT_EQ(Grid->GetCellGraphic(0, 1)->CellIndex, 0);
        EXPECT_EQ(Grid->Cells(1, 2), "Sender");
        EXPECT_EQ(Grid->Cells(1, 0), "Operator");

        // OK again adds nothing, nor does the next showing.
        ASSERT_EQ(PressOK(Form, Case.Boxes), mrOk);
        // A second OK and a new showing leave three rows: the rule comes from the rename, not from
        // each press of OK.
        Reshow(Form);
        ASSERT_EQ(PressOK(Form, Case.Boxes), mrOk);
        EXPECT_EQ(Grid->RowCount(), 3);
        delete Form;
        // The Server section is erased so the next case starts with no saved mailbox, and its
        // mailbox 2 counts as renamed again.
        TRegIniFile(ProductKey).EraseSection("Server");
    }
}

// A plain user name says nothing of the address the mailbox's mail is sent to (POP server
// pop.example.org serves jsmith@example.org): no rule is guessed from it. Renamed to an
// address later, the mailbox gets its rule then.
TEST_F(MailboxRules, APlainUserNameAddsNoRule)
{
    // None of these server forms, including one with a port and a bare IP address, leads to a rule
    // for a user name without "@".
    for (const char* Server : {"pop.example.org", "pop.example.org:110", "127.0.0.1"}) {
        SCOPED_TRACE(Server);
        ResetGrid();
        TfrmGeneral* Form = OpenShown();
        Form->edServe[2]->SetText(Server);
        Form->edName[2]->SetText("jsmith");
        Form->edPass[2]->SetText("pw");
        ASSERT_EQ(PressOK(Form), mrOk);
        EXPECT_EQ(Grid->RowCount(), 2);
        EXPECT_EQ(Grid->Cells(1, 1), "Sender");
        Reshow(Form);
        ASSERT_EQ(PressOK(Form), mrOk);
        EXPECT_EQ(Grid->RowCount(), 2);

        // Renamed to an address on the same window, the next OK adds the rule and raises one "@"
        // warning.
        Form->edName[2]->SetText("jsmith@example.org");
        ASSERT_EQ(PressOK(Form, 1), mrOk);
        ASSERT_EQ(Grid->RowCount(), 3);
        EXPECT_EQ(Row(1),
                  (std::vector<std::string>{"To does not contain",
                                            "jsmith@example.org - MailBox #2", "No", "Yes", "0"}));
        delete Form;
        TRegIniFile(ProductKey).EraseSection("Server");
    }
}

TEST_F(MailboxRules, NoRuleForAnUncheckedUnchangedOrEmptiedMailbox)
{
    {
        // Mailbox 1 is saved and left unchanged, mailbox 2 is saved and then emptied below, and
        // mailbox 4 is new but unchecked. The passwords of both saved slots are stored enciphered
        // the same way.
        TRegIniFile Ini(ProductKey);
        Ini.WriteString("Server", "Server1", "pop.example.org");
        Ini.WriteString("Server", "Mailbox1", "kept");
        Ini.WriteString("Server", "Passwd1", TKessEncryption::Encipher("pw", "mupo", 3));
        Ini.WriteString("Server", "Server2", "pop.example.org");
        Ini.WriteString("Server", "Mailbox2", "gone");
        Ini.WriteString("Server", "Passwd2", TKessEncryption::Encipher("pw", "mupo", 3));
    }
    TfrmGeneral* Form = OpenShown();
    Form->edServe[2]->SetText("");
    Form->edName[2]->SetText("");
    Form->edServe[4]->SetText("pop.example.org");
    Form->edName[4]->SetText("unchecked");
    Form->edPass[4]->SetText("pw");
    Form->cb[4]->SetChecked(false);
    // No count is passed: none of these names contains "@", and no box is expected.
    ASSERT_EQ(PressOK(Form), mrOk);
    EXPECT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), "Sender");
}

TEST_F(GeneralWindow, OkWarnsInOrderAndSavesAllTheSame)
{
    TfrmGeneral* Form = OpenShown();
    // These settings are turned on together so that a single OK raises all five boxes checked
    // below.
    Form->rbAuto->SetChecked(true);
    Form->cbKill->SetChecked(true);
    Form->cbSysTray->SetChecked(true);
    Form->edServe[1]->SetText("pop.hotmail.com");
    Form->edName[1]->SetText("jsmith@example.org");
    Form->edPass[1]->SetText("pw");
    Form->edMail->SetText("\"/usr/bin/mailer");
    EXPECT_EQ(PressOK(Form, 5), mrOk);

    const auto& Calls = Dialogs.Calls();
    // The boxes come in this order: deletion, restart, "@", webmail, quotes.
    ASSERT_EQ(Calls.size(), 5u);
    EXPECT_EQ(Calls[0].Text, "Just a warning that you selected to automatically delete marked "
                             "messages without confirmation.  It is possible to OVER delete by "
                             "using this setting.");
    EXPECT_EQ(Calls[1].Text, "Exit and restart for the Start Up changes to take effect.");
    EXPECT_EQ(Calls[1].DlgType, mtInformation);
    // rfind at position 0 checks only that the "@" warning starts with this text; the rest is not
    // compared.
    EXPECT_EQ(Calls[2].Text.rfind("Warning - At least one of your mailboxes contains an \"@\" "
                                  "symbol which should probably not be specified.  If this is "
                                  "the way your ISP is setup it's OK.",
                                  0),
              0u);
    EXPECT_EQ(Calls[3].Text, "Note: Tarnwick does not support AOL, JUNO, HOTMAIL, MSN or webmail "
                             "accounts.  Only POP servers are supported.  ");
    EXPECT_EQ(Calls[4].Text, "Note: There appears to be a mismatched set of quotes in the mail "
                             "program path/name.  You will not be able to launch to your email "
                             "client.");
    // Every box is a warning except Calls[1], which is information.
    for (int I : {0, 2, 3, 4})
        EXPECT_EQ(Calls[static_cast<std::size_t>(I)].DlgType, mtWarning);

    // The warnings do not stop the save: Kill and the server are both written.
    TRegIniFile Ini(ProductKey);
    EXPECT_TRUE(Ini.ReadBool("General", "Kill", false));
    EXPECT_EQ(Ini.ReadString("Server", "Server1", ""), "pop.hotmail.com");
}

TEST_F(GeneralWindow, TheDeletionWarningComesOnlyWhenTurnedOnForAutomaticChecks)
{
    struct TCase {
        const char* Name;
        bool KillBefore, Automatic;
        int Boxes;
    };
    // The warning comes only when deletion was off before and checks are automatic. Turning it on
    // with manual checks, or leaving it on, raises nothing.
    const TCase Cases[] = {
        {"turned on, automatic", false, true, 1},
        {"turned on, manual", false, false, 0},
        {"on already", true, true, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The previous state of Kill is written before the window opens and reads it.
        TRegIniFile(ProductKey).WriteBool("General", "Kill", Case.KillBefore);
        TfrmGeneral* Form = OpenShown();
        (Case.Automatic ? Form->rbAuto : Form->rbManual)->SetChecked(true);
        Form->cbKill->SetChecked(true);
        const std::size_t Before = Dialogs.Calls().size();
        EXPECT_EQ(PressOK(Form, Case.Boxes), mrOk);
        // Dialogs keeps its calls across cases, so only the difference from Before belongs to this
        // case.
        EXPECT_EQ(Dialogs.Calls().size() - Before, static_cast<std::size_t>(Case.Boxes));
        delete Form;
    }
}

TEST_F(GeneralWindow, TheQuoteAndWebMailNotesComeWhenTheyApply)
{
    const std::string Quotes =
        "Note: There appears to be a mismatched set of quotes in the mail program path/name.  "
        "You will not be able to launch to your email client.";
    const std::string WebMail = "Note: Tarnwick does not support AOL, JUNO, HOTMAIL, MSN or "
                                "webmail accounts.  Only POP servers are supported.  ";
    struct TCase {
        std::string Mailer, Server, User;
        bool Checked;
        std::vector<std::string> Boxes;
    };
    // An odd number of quotes gets the note; a quoted path followed by arguments does not. The
    // webmail note matches the server or the user name in any case, is skipped for an unchecked
    // mailbox, and never appears for a plain POP server.
    const std::vector<TCase> Cases = {
        {"\"/usr/bin/mailer", "", "", true, {Quotes}},
        {"\"/usr/bin/mailer\" -c", "", "", true, {}},
        {"/usr/bin/mailer", "POP.AOL.COM", "jsmith", true, {WebMail}},
        {"/usr/bin/mailer", "pop.example.org", "jsmith.juno.com", true, {WebMail}},
        {"/usr/bin/mailer", "pop.msn.com", "jsmith", false, {}},
        {"/usr/bin/mailer", "pop.example.org", "jsmith", true, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Mailer + " " + Case.Server + " " + Case.User);
        TfrmGeneral* Form = OpenShown();
        Form->edMail->SetText(Case.Mailer);
        Form->edServe[1]->SetText(Case.Server);
        Form->edName[1]->SetText(Case.User);
        Form->edPass[1]->SetText("pw");
        Form->cb[1]->SetChecked(Case.Checked);
        const std::size_t Before = Dialogs.Calls().size();
        EXPECT_EQ(PressOK(Form, static_cast<int>(Case.Boxes.size())), mrOk);
        // BoxTexts covers every call since the fixture started, so the earlier ones are removed
        // before the comparison.
        std::vector<std::string> Shown = BoxTexts();
        Shown.erase(Shown.begin(), Shown.begin() + static_cast<std::ptrdiff_t>(Before));
        EXPECT_EQ(Shown, Case.Boxes);
        delete Form;
    }
}

} // namespace
} // namespace GeneralTest
