// The record view as the user meets it: the vertical and horizontal layouts of a column list,
// hidden read-only lines, the check box a control-type line asks for, a control borrowed from
// the owner form and given back, Escape, the cancel question answered Yes, No and Cancel,
// closing with the close box, a non-modal view run twice, and F2 in a memo.
#include "tests/dataaware/dialogs/wwrecordviewtest.h"

#include "dataaware/dialogs/wwdbcheckbox.h"
#include "dataaware/dialogs/wwdbmemo.h"
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wweditspacing.h"
#include "dataaware/dialogs/wwlabel.h"
#include "dataaware/dialogs/wwmargin.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "dataaware/dialogs/wwnavbuttons.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "dataaware/grid/wwmemodialog.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <utility>

namespace WwRecordViewTest {

// Tests the record view form that the record view dialog builds from its selected lines. Each line
// is a tab-separated field name, width and label, with an optional read-only flag. TModalSteps
// plays a list of steps against each form that comes up modally, and Played counts the steps run.
// TypeSteps, Join and FocusFirstControl build those lists, and WidthIn measures text the way the
// layout is expected to. Non-modal runs return from Execute at once and rely on Pump, then Close
// and Pump again, so the form is shown and then destroyed. The fixture's table starts on a record
// whose Name is "Adams".
int WidthIn(const TFont* Font, const std::string& Text)
{
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(Font);
    return Measure.Canvas()->TextWidth(Text);
}

// Types Text into the focused control, one key a turn.
std::vector<TModalSteps::TStep> TypeSteps(const std::string& Text)
{
    // Each step injects one key press, so a form processes one key per step in order.
    std::vector<TModalSteps::TStep> Steps;
    for (char C : Text)
        Steps.push_back([C](TCustomForm&) {
            // The cast keeps characters above 127 from becoming negative key codes.
            InjectKeyPress(static_cast<unsigned char>(C), std::string(1, C));
            return true;
        });
    return Steps;
}

std::vector<TModalSteps::TStep> Join(std::vector<std::vector<TModalSteps::TStep>> Parts)
{
    // Flattens step lists in the order given, so a focus step, typed keys and closing steps play
    // one after another.
    std::vector<TModalSteps::TStep> All;
    for (auto& Part : Parts)
        All.insert(All.end(), Part.begin(), Part.end());
    return All;
}

TModalSteps::TStep FocusFirstControl(RecordViewTest* Test)
{
    // Focuses the first created control and selects its text, so typed keys replace the field's
    // value rather than adding to it: typing ZED gives "ZED", not "AdamsZED".
    return OnView([Test](TwwRecordViewForm&) {
        auto* Edit = dynamic_cast<TWinControl*>(Test->ControlAtForSteps(0));
        Edit->SetFocus();
        if (auto* Text = dynamic_cast<TCustomEdit*>(Edit))
            Text->SelectAll();
    });
}

using RecordView = RecordViewTest;

TEST_F(RecordView, VerticalLabelsShareARightAlignedColumnAndControlsOneEdge)
{
    // The tilde in a label stands for a space, so "Street Address" is the widest label and sets
    // the label column for both lines.
    Select({"Name\t10\tName", "City\t20\tStreet~Address"});
    TModalSteps Steps(App, {OnView([&](TwwRecordViewForm& F) {
                          const int L = WidthIn(Dialog->LabelFont(), "Street Address");
                          // The edit column starts after a 5-pixel margin, the widest label, and a
                          // 5-pixel gap.
                          const int E = 5 + L + 5;
                          EXPECT_EQ(Dialog->EditColumnLeft(), E);
                          const int W0 = WidthIn(Dialog->Font(), "0");
                          // The room left for a control: the form width less the edit column, the
                          // 5-pixel right margin and 20 more.
                          const int Available = F.Width() - E - 5 - 20;
                          for (std::size_t I = 0; I < 2; ++I) {
                              SCOPED_TRACE(I);
                              auto* Label = dynamic_cast<TLabel*>(LabelAt(I));
                              ASSERT_NE(Label, nullptr);
                              EXPECT_EQ(Label->Left(), 5);
                              EXPECT_EQ(Label->Width(), L);
                              EXPECT_EQ(Label->Alignment(), taRightJustify);
                              EXPECT_EQ(ControlAt(I)->Left(), E);
                              EXPECT_NE(dynamic_cast<TwwDBEdit*>(ControlAt(I)), nullptr);
                          }
                          EXPECT_EQ(dynamic_cast<TLabel*>(LabelAt(1))->Caption(), "Street Address");
                          // A control is one character wider than its field width in "0" digits,
                          // plus 3, and capped at the room left: 11 and 21 digits here.
                          EXPECT_EQ(ControlAt(0)->Width(), std::min(W0 * 11 + 3, Available));
                          EXPECT_EQ(ControlAt(1)->Width(), std::min(W0 * 21 + 3, Available));
                          EXPECT_EQ(ControlAt(0)->Top(), 5);
                          // Each label sits 4 pixels below its control's top, and rows are 2
                          // pixels apart.
                          EXPECT_EQ(LabelAt(0)->Top(), 9);
                          EXPECT_EQ(ControlAt(1)->Top(), 5 + ControlAt(0)->Height() + 2);
                          F.SetModalResult(mrCancel);
                      })});
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Steps.Played, 1u);
}

// A field narrower than the navigator: the form widens to the navigator's row of buttons, all
// of which stay on one row inside the client area.
TEST_F(RecordView, TheFormHoldsTheWholeNavigatorInBothStyles)
{
    // A 4-character field is narrower than the navigator, so the navigator's width decides the
    // form's width.
    Select({"Name\t4\tName"});
    TwwRecordViewOptions Options = wwDefaultRecordViewOptions;
    // Non-modal, so Execute returns with the form shown and the layout can be checked after Pump.
    Options.Exclude(rvoModalForm);
    Dialog->SetOptions(Options);
    for (const TwwRecordViewStyle Style : {rvsVertical, rvsHorizontal}) {
        SCOPED_TRACE(Style);
        Dialog->SetStyle(Style);
        ASSERT_TRUE(Dialog->Execute());
        TwwRecordViewForm* Form = Dialog->Form();
        Pump();
        TwwDBNavigator* Nav = Form->Navigator;
        TwwNavButtons* Buttons = Nav->Buttons();
        ASSERT_EQ(Buttons->VisibleCount(), 14);
        // The full width is every visible button plus the navigator's border on both sides.
        const int Full = Nav->TotalButtonWidth() + 2 * Nav->BorderWidth();
        EXPECT_GE(Form->Width(), Full);
        EXPECT_GE(Nav->Width(), Full);
        const int Top = Buttons->VisibleItems(0)->Top();
        for (int I = 0; I < Buttons->VisibleCount(); ++I) {
            SCOPED_TRACE(I);
            TwwNavButton* Button = Buttons->VisibleItems(I);
            EXPECT_EQ(Button->Top(), Top);
            EXPECT_LE(Button->Top() + Button->Height(), Nav->Height());
            EXPECT_LE(Nav->Left() + Button->Left() + Button->Width(), Form->ClientWidth());
        }
        // Closing and pumping destroys the form before the next style builds its own.
        Form->Close();
        Pump();
    }
}

TEST_F(RecordView, HorizontalRowsWrapAtAMissingFieldAndAMemoTakesItsOwnRow)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Lines;
        bool SecondOnNewRow;
    };
    // The Nope line names no field, so only two controls are built. The row still breaks where it
    // was, and a memo always starts a new row.
    const std::vector<TCase> Cases = {
        {"same row", {"Name\t10\tName", "City\t10\tCity"}, false},
        {"missing field", {"Name\t10\tName", "Nope\t5\tNope", "City\t10\tCity"}, true},
        {"memo", {"Name\t10\tName", "Notes\t10\tNotes"}, true},
    };
    Dialog->SetStyle(rvsHorizontal);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Select(Case.Lines);
        TModalSteps Steps(
            App, {OnView([&](TwwRecordViewForm& F) {
                ASSERT_EQ(Dialog->CreatedControls().size(), 2u);
                TControl* First = ControlAt(0);
                TControl* Second = ControlAt(1);
                EXPECT_EQ(First->Left(), 5);
                // In the horizontal style, labels sit above their controls, 1 pixel in from the
                // control's left.
                EXPECT_EQ(LabelAt(0)->Left(), 5 + 1);
                if (Case.SecondOnNewRow) {
                    EXPECT_EQ(Second->Left(), 5);
                    EXPECT_GT(Second->Top(), First->Top() + First->Height());
                } else {
                    EXPECT_EQ(Second->Top(), First->Top());
                    // On a shared row, the next control starts 5 pixels after whichever is wider,
                    // the control or its label plus 1.
                    EXPECT_EQ(Second->Left(),
                              5 + std::max(First->Width(), LabelAt(0)->Width() + 1) + 5);
                }
                if (dynamic_cast<TwwDBMemo*>(Second) != nullptr) {
                    // A memo's room is the form width less the scroll box's left, two 5-pixel
                    // margins and 20. The memo must come within 40 of it.
                    const int Available = F.Width() - F.ScrollBox->Left() - 5 - 5 - 20;
                    EXPECT_GE(Second->Width(), Available - 40) << "the memo spans the row";
                }
                F.SetModalResult(mrCancel);
            })});
        Dialog->Execute();
        EXPECT_EQ(Steps.Played, 1u);
    }
}

TEST_F(RecordView, ALineFlaggedReadOnlyIsHiddenOrShownDisabled)
{
    // The fourth column "T" flags the Name line as read-only.
    Select({"Name\t10\tName\tT", "City\t10\tCity"});
    for (const bool Hide : {true, false}) {
        SCOPED_TRACE(Hide);
        TwwRecordViewOptions Options = wwDefaultRecordViewOptions;
        if (Hide)
            Options.Include(rvoHideReadOnly);
        Dialog->SetOptions(Options);
        TModalSteps Steps(App, {OnView([&](TwwRecordViewForm& F) {
                              // With rvoHideReadOnly the flagged line gets no control. Without it,
                              // the control is disabled and painted in the read-only colour.
                              ASSERT_EQ(Dialog->CreatedControls().size(), Hide ? 1u : 2u);
                              if (!Hide) {
                                  EXPECT_FALSE(ControlAt(0)->Enabled());
                                  EXPECT_EQ(ControlAt(0)->Color(), Dialog->ReadOnlyColor());
                              }
                              F.SetModalResult(mrCancel);
                          })});
        Dialog->Execute();
    }
}

TEST_F(RecordView, ACheckBoxLineGetsTheCheckBoxAndItsOutlinedLabel)
{
    // The control-type entry turns the Active line into a check box whose checked and unchecked
    // values are True and False.
    Dialog->ControlType()->Add("Active;CheckBox;True;False");
    Select({"Name\t10\tName", "Active\t5\tActive"});
    TModalSteps Steps(App, {OnView([&](TwwRecordViewForm& F) {
                          auto* Box = dynamic_cast<TwwDBCheckBox*>(ControlAt(1));
                          ASSERT_NE(Box, nullptr);
                          EXPECT_EQ(Box->Width(), 17);
                          // The record's Active value matches the checked value.
                          EXPECT_EQ(Box->State(), cbChecked);
                          EXPECT_NE(dynamic_cast<TwwLabel*>(LabelAt(1)), nullptr);
                          EXPECT_EQ(Box->Label(), LabelAt(1));
                          // The check box's own label is a TwwLabel tied to the box, 1 pixel below
                          // its top.
                          EXPECT_EQ(LabelAt(1)->Top(), ControlAt(1)->Top() + 1);
                          F.SetModalResult(mrCancel);
                      })});
    Dialog->Execute();
    EXPECT_EQ(Steps.Played, 1u);
}

TEST_F(RecordView, ABorrowedControlGoesBackWhereItWas)
{
    // The owner form's own edit, with its bounds, is the control the view borrows for City.
    auto* CityEdit = new TwwDBEdit(Owner);
    CityEdit->SetName("CityEdit");
    CityEdit->SetParent(Owner);
    CityEdit->SetBounds(10, 12, 80, 21);
    Dialog->ControlType()->Add("City;CustomEdit;CityEdit");
    Select({"Name\t10\tName", "City\t10\tCity"});
    TModalSteps Steps(App, {OnView([&](TwwRecordViewForm& F) {
                          EXPECT_EQ(ControlAt(1), CityEdit);
                          // While the view is up, the borrowed edit is moved into the scroll box
                          // and bound to the current record's City.
                          EXPECT_EQ(CityEdit->Parent(), F.ScrollBox);
                          EXPECT_EQ(CityEdit->Text(), "Oslo");
                          EXPECT_EQ(Dialog->BorrowedCount(), 1u);
                          F.SetModalResult(mrCancel);
                      })});
    Dialog->Execute();
    EXPECT_EQ(Steps.Played, 1u);
    EXPECT_EQ(CityEdit->Parent(), Owner);
    // Given back with its old parent and bounds: SetBounds(10, 12, 80, 21) is the rect 10, 12 to
    // 90, 33.
    EXPECT_EQ(CityEdit->BoundsRect(), (TRect{10, 12, 90, 33}));
    EXPECT_EQ(Dialog->BorrowedCount(), 0u);
}

// The lookup combo publishes neither DataSource nor DataField: borrowed, it is bound and placed
// all the same.
TEST_F(RecordView, ABorrowedLookupComboIsBoundAndPlaced)
{
    auto* CityLookup = new TwwDBCustomLookupCombo(Owner);
    CityLookup->SetName("CityLookup");
    CityLookup->SetParent(Owner);
    CityLookup->SetBounds(10, 12, 80, 21);
    Dialog->ControlType()->Add("City;LookupCombo;CityLookup");
    Select({"Name\t10\tName", "City\t10\tCity"});
    TModalSteps Steps(App, {OnView([&](TwwRecordViewForm& F) {
                          EXPECT_EQ(ControlAt(1), CityLookup);
                          EXPECT_EQ(CityLookup->Parent(), F.ScrollBox);
                          // The combo is bound and placed in the edit column like a built control,
                          // even though it publishes neither property.
                          EXPECT_EQ(CityLookup->DataSource(), Dialog->DataSource());
                          EXPECT_EQ(CityLookup->DataField(), "City");
                          EXPECT_EQ(CityLookup->Left(), Dialog->EditColumnLeft());
                          F.SetModalResult(mrCancel);
                      })});
    Dialog->Execute();
    EXPECT_EQ(Steps.Played, 1u);
    EXPECT_EQ(CityLookup->Parent(), Owner);
}

TEST_F(RecordView, TheCancelQuestionAnsweredYesNoAndCancel)
{
    struct TCase {
        TModalResult Answer;
        bool Result;
        const char* Name;
    };
    // Yes saves the typed ZED and returns true. No drops it and returns false. Cancel keeps the
    // form open, and the extra step's OK then saves ZED.
    const std::vector<TCase> Cases = {
        {mrYes, true, "ZED"}, {mrNo, false, "Adams"}, {mrCancel, true, "ZED"}};
    Select({"Name\t10\tName"});
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Answer);
        // Each case starts from the first record, which earlier cases may have edited.
        Table->First();
        TScriptedDialogs Dialogs;
        Dialogs.Answer(Case.Answer);
        bool StayedOpen = false;
        TModalSteps Steps(
            App, Join({{FocusFirstControl(this)},
                       TypeSteps("ZED"),
                       {OnView([&](TwwRecordViewForm&) { Dialog->CancelButton()->Click(); }),
                        // After Cancel the form is still up: OK closes it.
                        OnView([&](TwwRecordViewForm& F) {
                            StayedOpen = true;
                            F.SetModalResult(mrNone);
                            Dialog->OKButton()->Click();
                        })}}));
        EXPECT_EQ(Dialog->Execute(), Case.Result);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text,
                  "Changes have been made!  Do you wish to save your changes?");
        EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtConfirmation);
        EXPECT_EQ(StayedOpen, Case.Answer == mrCancel);
        // Every answer leaves the table browsing, whether the edit was posted or dropped.
        EXPECT_EQ(Table->State(), dsBrowse);
        EXPECT_EQ(FieldOf("Name")->AsString(), Case.Name);
        if (Case.Result) {
            // Put the record back for the next case.
            Table->Edit();
            FieldOf("Name")->SetAsString("Adams");
            Table->Post();
        }
    }
}

TEST_F(RecordView, EscapeClosesAnUnmodifiedViewAndOnlyReachesAModifiedField)
{
    Select({"Name\t10\tName"});
    {
        TModalSteps Steps(App, {FocusFirstControl(this), [](TCustomForm&) {
                                    // Escape on an unchanged view closes it as a cancel.
                                    InjectKeyPress(VK_ESCAPE);
                                    return true;
                                }});
        EXPECT_FALSE(Dialog->Execute());
        EXPECT_EQ(Dialog->CloseReason(), crCancel);
    }
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrNo);
    // Starts as mrOk so the check below proves the form reset it.
    TModalResult AfterEscape = mrOk;
    TModalSteps Steps(App, Join({{FocusFirstControl(this)},
                                 TypeSteps("Q"),
                                 {[](TCustomForm&) {
                                      // With a changed field, Escape goes to the field and does
                                      // not close the form.
                                      InjectKeyPress(VK_ESCAPE);
                                      return true;
                                  },
                                  OnView([&](TwwRecordViewForm& F) {
                                      AfterEscape = F.ModalResult();
                                      // Cancel then asks, and the scripted No drops the typed Q.
                                      Dialog->CancelButton()->Click();
                                  })}}));
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(AfterEscape, mrNone) << "the form stayed open";
    EXPECT_EQ(FieldOf("Name")->AsString(), "Adams");
}

TEST_F(RecordView, WithoutCloseIsCancelTheCloseBoxPosts)
{
    TwwRecordViewOptions Options = wwDefaultRecordViewOptions;
    // Without rvoCloseIsCancel, the close box posts the edit instead of asking to cancel.
    Options.Exclude(rvoCloseIsCancel);
    Dialog->SetOptions(Options);
    Select({"Name\t10\tName"});
    TModalSteps Steps(App, Join({{FocusFirstControl(this)},
                                 TypeSteps("ZED"),
                                 {OnView([](TwwRecordViewForm& F) { F.Close(); })}}));
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(FieldOf("Name")->AsString(), "ZED");
}

TEST_F(RecordView, AnOKThatFailsLeavesTheCloseBoxCancelling)
{
    Select({"Name\t10\tName"});
    // The close refuses the first OK, as a check of the record before it goes would.
    bool Refuse = true;
    // std::exchange returns the old flag and clears it, so only the first close throws EAbort.
    Dialog->OnCloseDialog = [&](TwwRecordViewForm*) {
        if (std::exchange(Refuse, false))
            throw EAbort("not yet");
    };
    {
        SCOPED_TRACE("modal");
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrNo);
        TModalResult AfterOK = mrOk;
        TModalSteps Steps(App,
                          Join({{FocusFirstControl(this)},
                                TypeSteps("ZED"),
                                {OnView([&](TwwRecordViewForm&) { Dialog->OKButton()->Click(); }),
                                 OnView([&](TwwRecordViewForm& F) {
                                     AfterOK = F.ModalResult();
                                     EXPECT_EQ(Dialog->CloseReason(), crOther);
                                     F.Close();
                                 })}}));
        EXPECT_FALSE(Dialog->Execute());
        // Six steps played: focus, three keys, OK, then the close box. OK's refusal kept the form
        // up for the last step.
        EXPECT_EQ(Steps.Played, 6u);
        EXPECT_EQ(AfterOK, mrNone);
        // After a refused OK the close reason is crOther, yet the close box still asks, and No
        // drops ZED.
        EXPECT_EQ(Dialogs.Calls().size(), 1u) << "the close box asks before it cancels";
        EXPECT_EQ(FieldOf("Name")->AsString(), "Adams");
        EXPECT_EQ(Table->State(), dsBrowse);
    }
    SCOPED_TRACE("not modal");
    TwwRecordViewOptions Options = wwDefaultRecordViewOptions;
    Options.Exclude(rvoModalForm);
    Dialog->SetOptions(Options);
    // Re-arms the refusal for the non-modal run.
    Refuse = true;
    ASSERT_TRUE(Dialog->Execute());
    TwwRecordViewForm* Form = Dialog->Form();
    ASSERT_NE(Form, nullptr);
    Dialog->OKButton()->Click();
    ASSERT_EQ(Dialog->Form(), Form) << "the refused OK left the form up";
    EXPECT_NE(Form->ModalResult(), mrOk);
    EXPECT_EQ(Dialog->CloseReason(), crOther);
    Form->Close();
    Pump();
    EXPECT_EQ(Dialog->Form(), nullptr);
}

TEST_F(RecordView, ANonModalViewRunTwiceShowsOneForm)
{
    TwwRecordViewOptions Options = wwDefaultRecordViewOptions;
    Options.Exclude(rvoModalForm);
    Dialog->SetOptions(Options);
    EXPECT_TRUE(Dialog->Execute());
    TwwRecordViewForm* Form = Dialog->Form();
    ASSERT_NE(Form, nullptr);
    EXPECT_TRUE(Form->Visible());
    // A second Execute while the form is up opens nothing new and returns false.
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Dialog->Form(), Form);
    Form->Close();
    Pump();
    EXPECT_EQ(Dialog->Form(), nullptr);
}

TEST_F(RecordView, F2InAMemoOpensTheEditorUnderTheFieldsLabel)
{
    // The memo editor's caption comes from the field's display label, not the line's label.
    FieldOf("Notes")->SetDisplayLabel("Remarks");
    Select({"Notes\t10\tNotes"});
    std::string Caption;
    std::string Text;
    TModalSteps Steps(App, {FocusFirstControl(this),
                            [](TCustomForm&) {
                                InjectKeyPress(VK_F2);
                                return true;
                            },
                            [&](TCustomForm& Form) {
                                // Returning false for any other form lets this step wait until the
                                // memo editor is the modal form.
                                auto* Memo = dynamic_cast<TwwMemoDlg*>(&Form);
                                if (Memo == nullptr)
                                    return false;
                                Caption = Memo->Caption();
                                Text = Memo->Memo->Text();
                                Memo->SetModalResult(mrCancel);
                                return true;
                            },
                            OnView([](TwwRecordViewForm& F) { F.SetModalResult(mrCancel); })});
    Dialog->Execute();
    // Four steps played: focus, F2, the memo editor, and the view's cancel.
    EXPECT_EQ(Steps.Played, 4u);
    EXPECT_EQ(Caption, "Remarks");
    EXPECT_EQ(Text, "first note");
}

} // namespace WwRecordViewTest
