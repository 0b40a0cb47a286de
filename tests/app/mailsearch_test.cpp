// Tests of the mail-program search, opened from the general settings' "Find mail program"
// button: "Other" browses (cancelled, it empties the field), a double click keeps the window
// open, and a listed program is searched for on disk, every copy listed and the first returned.
#include "app/mailsearch.h"

#include "app/filesearch.h"
#include "controls/decor/eslabel.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/speedbutton.h"
#include "tests/app/filesearchtest.h"
#include "tests/app/general_test.h"
#include "tests/app/modaldriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The general settings are opened with a known mail-program path, so each test can tell whether
// the field was kept, replaced or emptied.
class MailProgramSearch : public GeneralTest::GeneralWindow {
protected:
    void SetUp() override
    {
        GeneralWindow::SetUp();
        General = Open();
        General->edMail->SetText("/usr/bin/old-mail");
    }

    // The search window the general settings opened, while it is up.
    TfrmMailProgramSearch* Search() const
    {
        // The search window is looked up by component name among the general window's components,
        // so this gives null when the window is not open, or when the name belongs to a component
        // of another class.
        return dynamic_cast<TfrmMailProgramSearch*>(General->FindComponent("frmMailProgramSearch"));
    }

    TfrmGeneral* General = nullptr;
};

// "Other" comes first and is selected, followed by the mail programs in alphabetical order.
TEST_F(MailProgramSearch, OffersOtherAndTheMailProgramsWithOtherChosen)
{
    TModalScript Script;
    Script.Then([&] {
        TfrmMailProgramSearch* Window = Search();
        ASSERT_NE(Window, nullptr);
        EXPECT_EQ(Window->Caption(), "Search for mail program");
        EXPECT_EQ(Window->lblTitle->Caption(), "Search for mail program");
        std::vector<std::string> Items;
        for (int I = 0; I < Window->lbWhich->Items()->Count(); ++I)
            Items.push_back(Window->lbWhich->Items()->Strings(I));
        const std::vector<std::string> Expected = {"Other", "Claws Mail", "Evolution",  "Geary",
                                                   "KMail", "Sylpheed",   "Thunderbird"};
        EXPECT_EQ(Items, Expected);
        EXPECT_EQ(Window->lbWhich->ItemIndex(), 0);
        Window->btCancel->Click();
    });
    // SpeedButton2 opens the search modally, and the script's step runs inside that loop; Done
    // confirms the step was actually played.
    General->SpeedButton2->Click();
    EXPECT_TRUE(Script.Done());
    EXPECT_EQ(General->edMail->Text(), "/usr/bin/old-mail");
}

TEST_F(MailProgramSearch, OtherTakesTheBrowsedFileAndCancelledEmptiesTheField)
{
    struct TCase {
        int Answer;
        const char* File;
        const char* Field;
    };
    // OK with "Other" selected opens a file dialog, answered by Dialogs.Answer. With mrOk the
    // browsed file goes into the field; with mrCancel the field is emptied rather than left at the
    // old path.
    for (const TCase Case : {TCase{mrOk, "/opt/mail/bin/claws-mail", "/opt/mail/bin/claws-mail"},
                             TCase{mrCancel, "", ""}}) {
        SCOPED_TRACE(Case.Field);
        General->edMail->SetText("/usr/bin/old-mail");
        Dialogs.Answer(Case.Answer, Case.File);
        TModalScript Script;
        Script.Then([&] { Search()->btOK->Click(); });
        General->SpeedButton2->Click();
        EXPECT_TRUE(Script.Done());
        EXPECT_EQ(General->edMail->Text(), Case.Field);
        ASSERT_FALSE(Dialogs.Calls().empty());
        EXPECT_EQ(Dialogs.Calls().back().Filter, "Programs (*)|*");
    }
}

// A double click on "Other" browses and stores the result in MailProgram, but ModalResult stays
// mrNone, so the window stays open. Cancelling afterwards still leaves the field at the old path.
TEST_F(MailProgramSearch, ADoubleClickKeepsTheWindowOpenWithTheResult)
{
    Dialogs.Answer(mrOk, "/opt/mail/geary");
    TModalScript Script;
    Script.Then([&] {
        Search()->lbWhich->OnDblClick(Search()->lbWhich);
        EXPECT_EQ(Search()->ModalResult(), mrNone);
        EXPECT_EQ(Search()->MailProgram, "/opt/mail/geary");
        Search()->btCancel->Click();
    });
    General->SpeedButton2->Click();
    EXPECT_TRUE(Script.Done());
    EXPECT_EQ(General->edMail->Text(), "/usr/bin/old-mail");
}

TEST_F(MailProgramSearch, FindsBothCopiesOfTheChosenProgramAndReturnsTheFirst)
{
    FileSearchTest::TMailTree Tree;
    std::string First;
    TModalScript Script;
    Script.Then([&] {
        // Index 6 is Thunderbird in the list checked in the first test.
        Search()->lbWhich->SetItemIndex(6);
        Search()->btOK->Click(); // shows the file search
    });
    // This second step runs when the file search's own, inner modal loop goes idle.
    Script.Then([&] {
        auto* Files = dynamic_cast<TfrmFileSearch*>(Search()->FindComponent("frmFileSearch"));
        ASSERT_NE(Files, nullptr);
        // It set out over the whole disk; the user stops it and points it at the tree.
        EXPECT_EQ(Files->TargetName, "thunderbird");
        EXPECT_EQ(Files->btSource->Caption(), "Source: /");
        Files->btCancel->Click();
        // The walk is waited for after Cancel, so it has stopped before the source is changed and
        // the search starts again over the tree.
        FileSearchTest::WaitForWalk(Files);
        Dialogs.Answer(mrOk, Tree.Root);
        Files->btSource->Click();
        Files->btStart->Click();
        FileSearchTest::WaitForWalk(Files);
        // The items are sorted before comparing, so the check does not depend on the order the
        // walk found the copies in.
        EXPECT_EQ(FileSearchTest::SortedItems(Files->ListBox), Tree.Copies());
        ASSERT_EQ(Files->ListBox->ItemIndex(), 0);
        First = Files->ListBox->Items()->Strings(0);
        EXPECT_EQ(Files->btClose->Caption(), "Select");
        // With a match listed, the close button reads "Select"; clicking it closes the file
        // search, and the selected first copy becomes the field's text.
        Files->btClose->Click();
    });
    General->SpeedButton2->Click();
    EXPECT_TRUE(Script.Done());
    EXPECT_NE(First, "");
    EXPECT_EQ(General->edMail->Text(), First);
}

TEST_F(MailProgramSearch, AFileSearchClosedWithoutChoiceEmptiesTheField)
{
    TModalScript Script;
    Script.Then([&] {
        // Index 2 is Evolution. Closing the file search in the middle of its walk, with nothing
        // chosen, leaves the field empty.
        Search()->lbWhich->SetItemIndex(2);
        Search()->btOK->Click();
    });
    Script.Then([&] {
        auto* Files = dynamic_cast<TfrmFileSearch*>(Search()->FindComponent("frmFileSearch"));
        ASSERT_NE(Files, nullptr);
        EXPECT_EQ(Files->TargetName, "evolution");
        Files->Close(); // while it walks the disk
    });
    General->SpeedButton2->Click();
    EXPECT_TRUE(Script.Done());
    EXPECT_EQ(General->edMail->Text(), "");
}

} // namespace
