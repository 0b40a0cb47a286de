// Rules added and edited through the rule dialogs from the spam settings window, and the
// counters' reset boxes and the check boxes of the option pages.
#include "tests/app/optsmaintest.h"

#include "app/optalway.h"
#include "app/optfrom.h"
#include "app/optsubj.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/paint.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// The user's part in the modal loops: each step runs once, in order, when the innermost loop
// waits for input; a loop still waiting after the last step fails instead of hanging.
class TStepScript {
public:
    // Installs an idle handler. Each idle call with a step waiting runs the oldest step and resets
    // the counter. With no step waiting it counts instead, and on the 1001st such call in a row it
    // throws. A modal loop nobody closes therefore ends the test instead of hanging it.
    TStepScript()
    {
        Application->OnIdle = [this](TObject*, bool& Done) {
            // Done set to false asks for the next idle call at once instead of a wait for a
            // message, which keeps the script polled.
            Done = false;
            if (FSteps.empty()) {
                if (++FIdle > 1000)
                    throw std::runtime_error("a modal window waits for a step that never comes");
                return;
            }
            FIdle = 0;
            // The step is copied and removed before it runs. A step that opens a nested modal loop
            // therefore lets that loop take the next step instead of rerunning this one.
            const std::function<void()> Step = FSteps.front();
            FSteps.pop_front();
            Step();
        };
    }
    // Clears the handler, so later loops never call into a destroyed script.
    ~TStepScript() { Application->OnIdle = nullptr; }
    // The handler captures this, so a copy would share a handler that refers to the original only.
    TStepScript(const TStepScript&) = delete;
    TStepScript& operator=(const TStepScript&) = delete;
    // Steps must be queued before the click that opens the modal window, because that click
    // returns only after the dialog closes.
    void Then(std::function<void()> Step) { FSteps.push_back(std::move(Step)); }

private:
    std::deque<std::function<void()>> FSteps;
    int FIdle = 0;
};

// The dialog of class T open now, or null: the window owns the dialogs it opens.
template <class T>
T* OpenDialog()
{
    // Scans the components the form owns and returns the first of type T. A dialog that has been
    // freed is no longer among them, which is why the result can be null after a close.
    for (int I = 0; I < frmOptionsMain->ComponentCount(); ++I)
        if (auto* Dialog = dynamic_cast<T*>(frmOptionsMain->Components(I)))
            return Dialog;
    return nullptr;
}

} // namespace

TEST_F(SpamSettingsTest, AddedRulesFillTheEmptyRowFirstThenGoBeforeTheCurrentRow)
{
    Make();
    TStepScript Script;
    // The answer is queued before Add is clicked, because the click runs the dialog modally. The
    // step checks the dialog's defaults, types the text and confirms.
    auto AddSubject = [&](const std::string& Text) {
        Script.Then([Text] {
            auto* D = OpenDialog<TfrmOptionsSubject>();
            ASSERT_NE(D, nullptr);
            EXPECT_TRUE(D->rbCheck->Checked());
            EXPECT_EQ(D->cbWhat->ItemIndex(), 0);
            D->edit1->SetText(Text);
            D->btOK->Click();
        });
        Form->btAddSubjectClick(Form->btAddSubject);
    };
    // The first rule fills the empty row, so RowCount stays at 2.
    AddSubject("free");
    EXPECT_EQ(Form->gridSubject->RowCount(), 2) << "the empty row is used";
    EXPECT_EQ(Form->gridSubject->Cells(1, 1), "Contains");
    EXPECT_EQ(Form->gridSubject->Cells(2, 1), "free");
    EXPECT_EQ(Form->gridSubject->Cells(4, 1), "Yes");
    EXPECT_EQ(Image(Form->gridSubject, 0, 1), 0);
    // The second rule goes before current row 1, so "cash" lands above "free" and the count reads
    // 2.
    AddSubject("cash");
    EXPECT_EQ(Column(Form->gridSubject, 2), (std::vector<std::string>{"", "cash", "free"}));
    EXPECT_EQ(Form->lblSubjectCount->Caption(), "2");

    // Cancel writes nothing.
    Script.Then([] { OpenDialog<TfrmOptionsSubject>()->btCancel->Click(); });
    Form->btAddSubjectClick(Form->btAddSubject);
    // After Cancel the grid still holds its heading and two rules.
    EXPECT_EQ(Form->gridSubject->RowCount(), 3);
    EXPECT_EQ(OpenDialog<TfrmOptionsSubject>(), nullptr) << "the dialog is freed";

    Script.Then([] {
        auto* D = OpenDialog<TfrmOptionsFROM>();
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->cbWhat->ItemIndex(), 2);
        EXPECT_EQ(D->cbDomain->ItemIndex(), 1);
        EXPECT_TRUE(D->btCountry->Visible());
        D->edit1->SetText("spam.org");
        D->btOK->Click();
    });
    // The sender dialog opens with its own defaults. The confirmed rule fills the sender grid's
    // empty row.
    Form->btAddFromClick(Form->btAddFrom);
    EXPECT_EQ(Form->gridFrom->Cells(1, 1), "Domain name");
    EXPECT_EQ(Form->gridFrom->Cells(2, 1), "Equals");
    EXPECT_EQ(Form->gridFrom->Cells(3, 1), "spam.org");

    Script.Then([] {
        auto* D = OpenDialog<TfrmAlwaysAccept>();
        ASSERT_NE(D, nullptr);
        EXPECT_TRUE(D->rbEmail->Checked());
        D->edEmail->SetText("pal@example.com");
        D->btOK->Click();
    });
    Form->btAddExceptClick(Form->btAddExcept);
    EXPECT_EQ(Form->gridExcept->Cells(2, 1), "pal@example.com");
    // Column 6 holds the exception rule's picture index, which is 3 for a new rule, the same
    // picture a first start shows.
    EXPECT_EQ(Form->gridExcept->Cells(6, 1), "3");
}

// A rule added to an empty list takes the list's one empty row, whose question mark is shown:
// the cell of the mark is painted again with the rule's own mark, not only after a reopening.
TEST_F(SpamSettingsTest, ARuleAddedToAnEmptyListShowsItsMarkAtOnce)
{
    Make();
    Form->PageControl1->SetActivePage(Form->TabSheet1);
    // The form is shown and the message loop pumped, so the grid has a window and no repaint
    // pending before the add. The next asserts check both.
    Form->Show();
    Pump();
    TAdvStringGrid* Grid = Form->gridSubject;
    ASSERT_EQ(Image(Grid, 0, 1), 1) << "the empty row shows the question mark";
    ASSERT_FALSE(GetUpdateRect(Grid->Handle(), nullptr));
    TStepScript Script;
    Script.Then([] {
        auto* D = OpenDialog<TfrmOptionsSubject>();
        ASSERT_NE(D, nullptr);
        D->edit1->SetText("free");
        D->btOK->Click();
    });
    Form->btAddSubjectClick(Form->btAddSubject);
    EXPECT_EQ(Image(Grid, 0, 1), 0);
    EXPECT_EQ(Grid->Cells(4, 1), "Yes");
    // After the add, the grid's update region must cover row 1's picture cell, which shows that
    // cell is queued to repaint with the new mark.
    const HRGN Update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(Grid->Handle(), Update);
    EXPECT_TRUE(RectInRegion(Update, Grid->CellRect(0, 1))) << "the old mark stays on screen";
    DeleteObject(Update);
    Form->Hide();
}

TEST_F(SpamSettingsTest, EditingWritesTheDialogsAnswersBackIntoTheSameRow)
{
    Make();
    TAdvStringGrid* Grid = Form->gridSubject;
    // Two rules with row 2 current, so the edit dialog opens with row 2's values.
    Grid->SetRowCount(3);
    const std::vector<std::string> Rows[] = {{"", "Contains", "free", "No", "Yes", "5"},
                                             {"", "Equals", "cash", "Yes", "No", "2"}};
    for (int R = 0; R < 2; ++R)
        for (int C = 0; C < 6; ++C)
            Grid->SetCells(C, R + 1, Rows[R][static_cast<std::size_t>(C)]);
    Grid->SetRow(2);
    TStepScript Script;
    Script.Then([] {
        auto* D = OpenDialog<TfrmOptionsSubject>();
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->edit1->Text(), "cash");
        // Row 2 holds "No" in Del?, so the dialog opens with the question choice. Choosing the
        // check writes "Yes" back into column 4.
        EXPECT_TRUE(D->rbQuestion->Checked());
        D->edit1->SetText("money");
        D->rbCheck->SetChecked(true);
        D->btOK->Click();
    });
    Form->btEditSubjectClick(Form->btEditSubject);
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->Cells(2, 2), "money");
    EXPECT_EQ(Grid->Cells(4, 2), "Yes");
    EXPECT_EQ(Grid->Cells(5, 2), "2") << "an edited rule keeps its hits";
    EXPECT_EQ(Grid->Cells(2, 1), "free");
}

TEST_F(SpamSettingsTest, CountersAreResetOnlyOnYes)
{
    // The INI holds a known count of 4 and a non-English count of 9.
    TestSupport::WriteAll(Folder + "tarnWick.ini", "[Known]\r\nNum=4\r\n[Ascii]\r\nNum=9\r\n");
    Make();
    // Answers are used in order. No leaves the count as it was, and Yes zeroes it.
    Dialogs.Answer(mrNo);
    Form->btClearClick(Form->btClear);
    EXPECT_EQ(Form->edUnknown->Caption(), "4");
    Dialogs.Answer(mrYes);
    Form->btClearClick(Form->btClear);
    EXPECT_EQ(Form->edUnknown->Caption(), "0");
    Dialogs.Answer(mrYes);
    Form->btAsciiResetClick(Form->btAsciiReset);
    EXPECT_EQ(Form->edAscii->Caption(), "0");
    // Three confirmations, one per click, including the refused one.
    ASSERT_EQ(Dialogs.Calls().size(), 3u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Really clear out unknown count?");
    EXPECT_EQ(Dialogs.Calls()[2].Text, "Really clear out Non-English count?");
    EXPECT_EQ(Dialogs.Calls()[2].DlgType, mtConfirmation);

    // A caption that is not a number is counted as 0, so one bump shows 1.
    Form->edUnknown->SetCaption("not a number");
    Form->bumpUnknown();
    EXPECT_EQ(Form->edUnknown->Caption(), "1");
}

TEST_F(SpamSettingsTest, CheckBoxesEnableTheirRulesControls)
{
    Make();
    // FormShow applies each check box to its controls. With cbSmaller unchecked, its number box
    // and radio buttons start disabled.
    Form->FormShow(Form);
    EXPECT_FALSE(Form->nSmaller->Enabled());
    EXPECT_FALSE(Form->rbSmallerQuestion->Enabled());
    Form->cbSmaller->SetChecked(true);
    // Setting the box does not run its handler here, so the handler is called explicitly after it.
    Form->cbSmallerClick(Form->cbSmaller);
    EXPECT_TRUE(Form->nSmaller->Enabled());
    EXPECT_TRUE(Form->rbSmallerCheck->Enabled());
    EXPECT_FALSE(Form->nLarger->Enabled()) << "each rule its own controls";
    EXPECT_FALSE(Form->pnlValid->Visible());
    Form->cbValid->SetChecked(true);
    Form->cbValidClick(Form->cbValid);
    EXPECT_TRUE(Form->pnlValid->Visible());
    EXPECT_TRUE(Form->pnlAscii->Visible());
    Form->cbAscii->SetChecked(false);
    Form->cbAsciiClick(Form->cbAscii);
    EXPECT_FALSE(Form->pnlAscii->Visible());
    // With no INI, the size limits read as 100 and 20000.
    EXPECT_EQ(Form->nSmaller->GetIntegerValue(), 100);
    EXPECT_EQ(Form->nLarger->GetIntegerValue(), 20000);
}
