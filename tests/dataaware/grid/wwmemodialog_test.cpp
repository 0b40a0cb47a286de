// The memo dialog: a field's text or its own lines edited in its modal window, written back only
// after OK, a view-only run without Cancel, the question when typed changes are thrown away, the
// window's place, the user buttons, and its published values kept.
#include "dataaware/grid/wwmemodialog.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/dataaware/grid/memosteps.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using MemoTest::TSteps;

// The fixture comes from GridTest, whose Form, Source and Table (with Notes "notes 1" and a Name
// field) the tests use.
class WwMemoDialogTest : public GridTest {
protected:
    // The form owns the dialog. An empty Field leaves it unbound, so it edits its own Lines.
    TwwMemoDialog* MakeDialog(const std::string& Field = "Notes")
    {
        auto* Dialog = new TwwMemoDialog(Form);
        if (!Field.empty()) {
            Dialog->SetDataSource(Source);
            Dialog->SetDataField(Field);
        }
        return Dialog;
    }
    // Types Text at At (the end of the text without At).
    static void Type(TwwMemoDlg* Dlg, const std::string& Text, int At = -1)
    {
        Dlg->Memo->SetFocus();
        // At -1 places the caret after the last character.
        Dlg->Memo->SetSelStart(At >= 0 ? At : static_cast<int>(Dlg->Memo->Text().size()));
        TypeText(Text);
    }
};

TEST_F(WwMemoDialogTest, OKWritesTheEditedMemoBack)
{
    TwwMemoDialog* Dialog = MakeDialog();
    TSteps Steps;
    bool Initialised = false;
    // The handler must get the same window that Form() returns while the dialog runs.
    Dialog->OnInitDialog = [&](TwwMemoDlg* Dlg) { Initialised = Dlg == Dialog->Form(); };
    Steps.Then([&] {
        TwwMemoDlg* Dlg = Dialog->Form();
        ASSERT_NE(Dlg, nullptr);
        EXPECT_EQ(Dlg->Memo->Text(), "notes 1");
        // OK stays disabled until the memo's text changes.
        EXPECT_FALSE(Dlg->OKBtn->Enabled()); // nothing changed yet
        EXPECT_TRUE(Dlg->CancelBtn->Visible());
        Type(Dlg, " and more");
        EXPECT_TRUE(Dlg->OKBtn->Enabled());
        Dlg->OKBtn->Click();
    });
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_TRUE(Initialised);
    // After Execute returns the window is gone. OK put the table in edit with the new text but did
    // not post, so the test posts it.
    EXPECT_EQ(Dialog->Form(), nullptr);
    EXPECT_EQ(Table->State(), dsEdit);
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Notes")->AsString(), "notes 1 and more");
}

// Line feeds alone are line breaks in the memo ("note 77" over "second line", not run together)
// and stay line feeds in the field after OK.
TEST_F(WwMemoDialogTest, ALoneLineFeedIsALineBreak)
{
    Table->Edit();
    // The stored text has a bare "\n" between the two lines.
    Table->FieldByName("Notes")->SetAsString("note 77\nsecond line");
    Table->Post();
    TwwMemoDialog* Dialog = MakeDialog();
    TSteps Steps;
    Steps.Then([&] {
        TwwMemoDlg* Dlg = Dialog->Form();
        EXPECT_EQ(Dlg->Memo->Lines()->Count(), 2);
        EXPECT_EQ(Dlg->Memo->Lines()->Strings(1), "second line");
        Type(Dlg, "!");
        Dlg->OKBtn->Click();
    });
    EXPECT_TRUE(Dialog->Execute());
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Notes")->AsString(), "note 77\nsecond line!");
}

TEST_F(WwMemoDialogTest, WithoutAFieldItsOwnLinesAreEdited)
{
    TwwMemoDialog* Dialog = MakeDialog("");
    Dialog->Lines()->Add("first");
    TSteps Steps;
    Steps.Then([&] {
        TwwMemoDlg* Dlg = Dialog->Form();
        // Position 5 is just after "first".
        Type(Dlg, "!", 5);
        // Ctrl+Enter closes as OK does.
        PressKey(VK_RETURN, {VK_CONTROL});
    });
    EXPECT_TRUE(Dialog->Execute());
    ASSERT_EQ(Dialog->Lines()->Count(), 1);
    EXPECT_EQ(Dialog->Lines()->Strings(0), "first!");
}

TEST_F(WwMemoDialogTest, ViewOnlyHasNoCancelCentresOKAndWritesNothing)
{
    TwwMemoDialog* Dialog = MakeDialog();
    // View-only makes the memo read-only, hides Cancel and leaves OK enabled from the start.
    Dialog->SetMemoAttributes(TwwMemoAttributes{mViewOnly});
    TSteps Steps;
    Steps.Then([&] {
        TwwMemoDlg* Dlg = Dialog->Form();
        EXPECT_FALSE(Dlg->CancelBtn->Visible());
        EXPECT_TRUE(Dlg->Memo->ReadOnly());
        EXPECT_TRUE(Dlg->OKBtn->Enabled());
        EXPECT_EQ(Dlg->BorderStyle(), bsDialog); // not sizeable without mSizeable
        const TMemo* Memo = Dlg->Memo;
        // OK is centred under the memo by half of the hidden Cancel button's width.
        EXPECT_EQ(Dlg->OKBtn->Left(),
                  Memo->Width() / 2 + Memo->Left() - Dlg->CancelBtn->Width() / 2);
        Dlg->OKBtn->Click();
    });
    EXPECT_TRUE(Dialog->Execute());
    // Nothing was written, so the table never left browse.
    EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(WwMemoDialogTest, ThrowingChangesAwayIsAsked)
{
    TwwMemoDialog* Dialog = MakeDialog();
    // The scripted answers go to the questions in order: No to the first close, Yes to the second.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrNo);
    Dialogs.Answer(mrYes);
    TSteps Steps;
    TwwMemoDlg* Shown = nullptr;
    Steps.Then([&] {
        Shown = Dialog->Form();
        Type(Shown, "x");
        Shown->Close(); // the close box: No keeps the window
    });
    Steps.Then([&] {
        EXPECT_TRUE(Shown->Visible());
        EXPECT_EQ(Shown->Memo->Text(), "notes 1x");
        Shown->Close(); // Yes throws the change away
    });
    // Yes makes Execute return false. Two questions were asked, and both the table and the field
    // are left as they were.
    EXPECT_FALSE(Dialog->Execute());
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Changes have been made!  Are you sure you wish to cancel?");
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Table->FieldByName("Notes")->AsString(), "notes 1");
}

TEST_F(WwMemoDialogTest, APositiveLeftPlacesTheWindowWithItsSize)
{
    TwwMemoDialog* Dialog = MakeDialog();
    // With a Left of 100 the bounds come out as left + width and top + height, that is 100,0 to
    // 500,300. With the default attributes the window is sizeable.
    Dialog->SetDlgLeft(100);
    Dialog->SetDlgTop(0);
    Dialog->SetDlgWidth(400);
    Dialog->SetDlgHeight(300);
    Dialog->SetCaption("Notes of a person");
    TSteps Steps;
    Steps.Then([&] {
        TwwMemoDlg* Dlg = Dialog->Form();
        EXPECT_EQ(Dlg->BoundsRect(), (TRect{100, 0, 500, 300}));
        EXPECT_EQ(Dlg->Caption(), "Notes of a person");
        EXPECT_EQ(Dlg->BorderStyle(), bsSizeable);
        Dlg->CancelBtn->Click();
    });
    EXPECT_FALSE(Dialog->Execute());
}

TEST_F(WwMemoDialogTest, UserButtonsShowWhenTheyHaveACaption)
{
    // Only button 2 has a caption, so button 1 stays hidden. Button 2 sits 15 in, the panel is 15
    // + 89 + 10 = 114 wide, and it sits 2 below the memo.
    TwwMemoDialog* Dialog = MakeDialog();
    Dialog->SetUserButton2Caption("Spell");
    int Clicks = 0;
    Dialog->OnUserButton2Click = [&](TwwMemoDlg* Dlg, TMemo* Memo) {
        // A click is counted only when both arguments are this dialog's window and memo.
        Clicks += Dlg == Dialog->Form() && Memo == Dlg->Memo;
    };
    TSteps Steps;
    Steps.Then([&] {
        TwwMemoDlg* Dlg = Dialog->Form();
        EXPECT_TRUE(Dlg->UserButtonPanel->Visible());
        EXPECT_FALSE(Dlg->UserButton1->Visible());
        EXPECT_TRUE(Dlg->UserButton2->Visible());
        EXPECT_EQ(Dlg->UserButton2->Left(), 15);
        EXPECT_EQ(Dlg->UserButtonPanel->Width(), 15 + 89 + 10);
        EXPECT_EQ(Dlg->UserButtonPanel->Top(), Dlg->Memo->Top() + Dlg->Memo->Height() + 2);
        Dlg->UserButton2->Click();
        Dlg->CancelBtn->Click();
    });
    Dialog->Execute();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WwMemoDialogTest, AReadOnlyTextFieldIsEditedButRefusedAtTheWrite)
{
    // The memo still accepts typing. Execute throws when OK writes to the read-only field, the
    // window is gone after the throw, and Cancel takes the table out of edit.
    Table->FieldByName("Name")->SetReadOnly(true);
    TwwMemoDialog* Dialog = MakeDialog("Name");
    TSteps Steps;
    Steps.Then([&] {
        TwwMemoDlg* Dlg = Dialog->Form();
        EXPECT_FALSE(Dlg->Memo->ReadOnly());
        Type(Dlg, "?");
        Dlg->OKBtn->Click();
    });
    EXPECT_ANY_THROW(Dialog->Execute());
    EXPECT_EQ(Dialog->Form(), nullptr);
    Table->Cancel();
}

TEST(WwMemoDialogStreaming, TheMemoDialogKeepsItsValues)
{
    // Registering makes the class findable by name. A fresh instance must survive a stream round
    // trip, and its defaults must match what streaming assumes.
    RegisterWwMemoDialog();
    const TMetaClass* Class = TMetaClass::Of<TwwMemoDialog>();
    EXPECT_EQ(GetClass("TwwMemoDialog"), Class);
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get()));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
}

} // namespace
