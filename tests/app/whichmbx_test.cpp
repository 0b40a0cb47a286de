// Tests of the mailbox chooser: the items of the slots that take part, the preselection, the
// answer of OK and of a digit or letter typed on the list, and OK without a choice.
#include "app/whichmbx.h"

#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/input.h"
#include "tests/app/general_test.h"
#include "tests/app/modaldriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture fills mailbox slots on the general settings window, which the chooser reads its list
// from.
class WhichMailbox : public GeneralTest::GeneralWindow {
protected:
    void SetUp() override
    {
        GeneralWindow::SetUp();
        // Open returns the general window whose slot controls each chooser built afterwards lists.
        General = Open();
        // Slots 2, 10 and 12 take part; 5 is checked without a server, 7 has one but is off.
        Slot(2, true, "pop.two.example", "bob");
        Slot(5, true, "", "eve");
        Slot(7, false, "pop.seven.example", "sam");
        Slot(10, true, "pop.ten.example", "ann");
        Slot(12, true, "pop.twelve.example", "cid");
    }

    void Slot(int N, bool Checked, const std::string& Server, const std::string& Name)
    {
        General->cb[N]->SetChecked(Checked);
        General->edServe[N]->SetText(Server);
        General->edName[N]->SetText(Name);
    }

    std::vector<std::string> Items(TfrmWhichMailbox* Chooser) const
    {
        std::vector<std::string> Texts;
        for (int I = 0; I < Chooser->cbWhich->Items()->Count(); ++I)
            Texts.push_back(Chooser->cbWhich->Items()->Strings(I));
        return Texts;
    }

    TfrmGeneral* General = nullptr;
};

TEST_F(WhichMailbox, ListsTheSlotsThatTakePartAndPreselectsTheCallersSlot)
{
    auto* Chooser = new TfrmWhichMailbox(&App);
    EXPECT_EQ(Chooser->Caption(), "Which Mail Box?");
    EXPECT_EQ(Chooser->FormStyle(), fsStayOnTop);
    const std::vector<std::string> Expected = {
        "2) Mailbox bob - Server pop.two.example",
        "a) Mailbox ann - Server pop.ten.example",
        "c) Mailbox cid - Server pop.twelve.example",
    };
    struct TCase {
        int Preselect;
        int Index;
    };
    // Each slot maps to its place in the list: 10 goes to index 1. Slot 7 is off and 0 names no
    // slot, so nothing is selected (-1). Cancel leaves MailboxNumber as it was.
    for (const TCase Case : {TCase{10, 1}, TCase{2, 0}, TCase{12, 2}, TCase{7, -1}, TCase{0, -1}}) {
        SCOPED_TRACE(Case.Preselect);
        Chooser->MailboxNumber = Case.Preselect;
        ShowModalWith(Chooser, [&] {
            EXPECT_EQ(Items(Chooser), Expected);
            EXPECT_EQ(Chooser->cbWhich->ItemIndex(), Case.Index);
            Chooser->btCancel->Click();
        });
        EXPECT_EQ(Chooser->MailboxNumber, Case.Preselect);
    }
    delete Chooser;
}

TEST_F(WhichMailbox, OkGivesTheChosenSlotByNumberOrLetter)
{
    // The list holds slots 2, 10 and 12 in that order, so index 0, 1 and 2 give back those slot
    // numbers.
    for (const auto& Case : {std::pair{0, 2}, std::pair{1, 10}, std::pair{2, 12}}) {
        const int Index = Case.first;
        const int Slot = Case.second;
        SCOPED_TRACE(Slot);
        auto* Chooser = new TfrmWhichMailbox(&App);
        const TModalResult Result = ShowModalWith(Chooser, [&] {
            Chooser->cbWhich->SetItemIndex(Index);
            Chooser->btOK->Click();
        });
        EXPECT_EQ(Result, mrOk);
        EXPECT_EQ(Chooser->MailboxNumber, Slot);
        delete Chooser;
    }
}

TEST_F(WhichMailbox, TypingAnItemsDigitOrLetterChoosesAndConfirmsIt)
{
    struct TCase {
        int Key;
        const char* Text;
        int Slot;
    };
    // Each case sends a virtual key together with the typed text; letters go in as the uppercase
    // key with lowercase text, which matches the item's prefix.
    for (const TCase Case : {TCase{'C', "c", 12}, TCase{'2', "2", 2}, TCase{'A', "a", 10}}) {
        SCOPED_TRACE(Case.Text);
        auto* Chooser = new TfrmWhichMailbox(&App);
        Chooser->MailboxNumber = 0;
        const TModalResult Result =
            ShowModalWith(Chooser, [&] { InjectKeyPress(Case.Key, Case.Text); });
        EXPECT_EQ(Result, mrOk);
        EXPECT_EQ(Chooser->MailboxNumber, Case.Slot);
        delete Chooser;
    }
    // None of the keys brings up a box.
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(WhichMailbox, KeysOfNoItemConfirmNothing)
{
    auto* Chooser = new TfrmWhichMailbox(&App);
    // Preselecting slot 2 puts the selection on index 0, which the last step checks has not moved.
    Chooser->MailboxNumber = 2;
    TModalScript Script;
    // "b" names slot 11, which takes no part; "5" a slot without server; "4" no slot at all.
    for (const auto& [Key, Text] : {std::pair{'B', "b"}, std::pair{'5', "5"}, std::pair{'4', "4"}})
        Script.Then([Key = Key, Text = Text] { InjectKeyPress(Key, Text); });
    Script.Then([Chooser] {
        EXPECT_EQ(Chooser->ModalResult(), mrNone);
        EXPECT_EQ(Chooser->cbWhich->ItemIndex(), 0);
        Chooser->btCancel->Click();
    });
    // ShowModal is called directly because the script holds several steps, run one after another
    // inside the loop.
    EXPECT_EQ(Chooser->ShowModal(), mrCancel);
    EXPECT_EQ(Chooser->MailboxNumber, 2);
    delete Chooser;
}

TEST_F(WhichMailbox, OkWithoutAChoiceSaysSoAndStaysOpen)
{
    auto* Chooser = new TfrmWhichMailbox(&App);
    // Slot 7 is off, so nothing is preselected and OK has no choice to give.
    Chooser->MailboxNumber = 7;
    // The answer is queued for the "Mailbox not selected." box before that box appears.
    Dialogs.Answer(mrOk);
    TModalScript Script;
    Script.Then([Chooser] { Chooser->btOK->Click(); });
    Script.Then([Chooser] {
        EXPECT_EQ(Chooser->ModalResult(), mrNone);
        Chooser->btCancel->Click();
    });
    EXPECT_EQ(Chooser->ShowModal(), mrCancel);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Mailbox not selected."});
    // Cancel leaves the caller's slot number untouched.
    EXPECT_EQ(Chooser->MailboxNumber, 7);
    delete Chooser;
}

} // namespace
