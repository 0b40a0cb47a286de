// tests/gui/dataaware_dialogs/typedrecordview_test.cpp: what is typed into the record view is
// what is stored. The record view over the kinds table; a value typed or pasted into the edit,
// date-time picker or memo of a field through an X server, OK, and the field read back with the
// sqlite3 shell.
#include "tests/gui/dataaware_dialogs/modalsteps.h"
#include "tests/gui/dataaware_edit/kindstest.h"

#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwdbcheckbox.h"
#include "dataaware/dialogs/wwdbmemo.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "dataaware/dialogs/wwrecordviewform.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/db/fieldkinds.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/screen.h"
#include "platform/ui/sound.h"

#include <string>
#include <tuple>
#include <vector>

namespace typedrecordview {

using guitest::PumpUntil;
using namespace kindsdb;

class TViewedForm : public TForm {
public:
    TViewedForm(TComponent* AOwner, const std::string& DatabaseName) : TForm(AOwner)
    {
        SetCaption("Viewed and stored");
        SetClientWidth(200);
        SetClientHeight(60);
        std::tie(Table, Source) = OpenKinds(this, DatabaseName);
    }

    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
};

class TypedRecordViewX11 : public KindsTest<TViewedForm> {
protected:
    TViewedForm* MakeForm() override { return new TViewedForm(App.get(), DatabaseName()); }

    static TwwRecordViewForm* ShownView()
    {
        for (int I = 0; I < Screen->FormCount(); ++I)
            if (auto* View = dynamic_cast<TwwRecordViewForm*>(Screen->Forms(I));
                View != nullptr && View->Visible() && View->HandleAllocated())
                return View;
        return nullptr;
    }

    // The record view's control of a field: an edit, a date-time picker or a memo.
    static TCustomEdit* EditOf(TwwRecordViewDialog* Dialog, const std::string& Field)
    {
        for (TControl* Control : Dialog->CreatedControls()) {
            if (auto* Edit = dynamic_cast<TwwDBEdit*>(Control); Edit && Edit->DataField() == Field)
                return Edit;
            if (auto* Picker = dynamic_cast<TwwDBDateTimePicker*>(Control);
                Picker && Picker->DataField() == Field)
                return Picker;
            if (auto* Memo = dynamic_cast<TwwDBMemo*>(Control); Memo && Memo->DataField() == Field)
                return Memo;
        }
        return nullptr;
    }

    void KeysHere(std::vector<std::string> Names)
    {
        Names.insert(Names.begin(), {"xdotool", "key"});
        ASSERT_EQ(guitest::RunTool(Display, Names).Status, 0);
    }
    void TypeHere(std::string Text)
    {
        if (Text[0] == '-') {
            KeysHere({"minus"}); // xdotool would read the text as an option
            Text.erase(0, 1);
        }
        ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "type", "--delay", "5", Text}).Status, 0);
    }
};

TEST_F(TypedRecordViewX11, EachFieldTypedIsStoredAsTypedOrRefusedWithAMessage)
{
    // Typed into the field's control over all its text (a picker from its first part), pasted,
    // or typed and then Tab: what the control shows, and the shell's quote() of the field after
    // OK (nullptr: refused, with a message, the field as it was). The pickers show the short
    // formats: M/d/yyyy, h:mm AMPM, and M/d/yyyy h:mm:ss AMPM for the date and time.
    const struct {
        const char* Field;
        const char* Text;
        TWay Way;
        const char* Shown;
        const char* Stored;
    } Inputs[] = {
        {"I", "-2147483648", Typed, "-2147483648", "-2147483648"},
        {"I", "2147483648", TypedThenTab, "2147483648", nullptr},
        {"L", "9223372036854775807", Typed, "9223372036854775807", "9223372036854775807"},
        {"F", "2.5E2", Typed, "2.5E2", "250.0"},
        // thousands separators: a number's edit takes no separator key, so the digits stay
        {"I", "1,234", Typed, "1234", "1234"},
        {"F", "1,234.5", Typed, "1234.5", "1234.5"},
        {"C", "12.34", Typed, "12.34", "12.34"},
        {"S", "Bea", Typed, "Bea", "'Bea'"},
        {"P", "xyz-789", Typed, "xyz-789", "'xyz-789'"},
        {"D", "02282028", Typed, "2/28/2028", "'2028-02-28'"},
        // time: the last minute, the first, and 13, whose 3 the picker refuses with a beep:
        // the hour shows what it was and stays refused, so OK stores nothing and says why
        {"T", "1159P", Typed, "11:59 PM", "'23:59:00'"},
        {"T", "1200A", Typed, "12:00 AM", "'00:00:00'"},
        {"T", "13", Typed, "12:00 AM", nullptr},
        // date and time: the last second of a leap day, and of the last year
        {"DT", "02292028115959P", Typed, "2/29/2028 11:59:59 PM", "'2028-02-29 23:59:59'"},
        {"DT", "12319999115959P", Typed, "12/31/9999 11:59:59 PM", "'9999-12-31 23:59:59'"},
        // memo: lines typed and pasted, and what is not ASCII
        {"M", "one\ntwo", Typed, "one\r\ntwo", "'one\r\ntwo'"},
        {"M", "line one\r\nline two", Pasted, "line one\r\nline two", "'line one\r\nline two'"},
        {"M", "\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9", Pasted, "\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9",
         "'\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9'"},
        // a Boolean in an edit: its texts, and a word that is neither
        {"B", "True", Typed, "True", "1"},
        {"B", "maybe", TypedThenTab, "maybe", nullptr},
        // a blank clears the field, as in the edits
        {"B", "", Typed, "", "NULL"},
        {"M", "", Typed, "", "NULL"},
        {"I", "", Typed, "", "NULL"},
    };
    for (const auto& Input : Inputs) {
        SCOPED_TRACE(std::string(Input.Field) + " <- \"" + Input.Text + "\"" +
                     (Input.Way == Pasted         ? " pasted"
                      : Input.Way == TypedThenTab ? " then Tab"
                                                  : ""));
        Form->Table->Refresh();
        const std::string Before = Stored(Input.Field);
        const std::size_t Boxes = Dialogs.Calls().size();
        const bool Refused = Input.Stored == nullptr;
        TwwRecordViewDialog View(Form);
        View.SetDataSource(Form->Source);
        TCustomEdit* Edit = nullptr;
        auto CancelView = [&] {
            if (TwwRecordViewForm* Shown = ShownView()) {
                Shown->Dialog()->OnCancelWarning = [](TForm*, bool& CanClose) { CanClose = true; };
                Shown->SetModalResult(mrCancel);
            }
        };
        auto ClickOK = [&] {
            TButton* OK = ShownView()->Dialog()->OKButton();
            ClickAt(OK, TPoint{OK->Width() / 2, OK->Height() / 2});
        };
        std::vector<guitest::TModalSteps::TStep> Steps = {
            {[&] { return ShownView() != nullptr; },
             [&] {
                 Edit = EditOf(ShownView()->Dialog(), Input.Field);
                 ASSERT_NE(Edit, nullptr);
                 ClickAt(Edit, TPoint{5, Edit->Height() / 2});
                 // A picker takes digits part by part from its first.
                 if (dynamic_cast<TwwDBDateTimePicker*>(Edit) != nullptr)
                     KeysHere({"Home"});
                 else
                     KeysHere({"ctrl+End", "ctrl+shift+Home"});
                 if (Input.Text[0] == '\0') {
                     KeysHere({"Delete"});
                 } else if (Input.Way == Pasted) {
                     Clipboard()->SetAsText(Input.Text);
                     KeysHere({"ctrl+v"});
                 } else {
                     // Line ends pressed as Return.
                     std::string Rest = Input.Text;
                     for (std::size_t End; (End = Rest.find('\n')) != std::string::npos;
                          Rest.erase(0, End + 1)) {
                         if (End > 0)
                             TypeHere(Rest.substr(0, End));
                         KeysHere({"Return"});
                     }
                     TypeHere(Rest);
                 }
                 if (Input.Way == TypedThenTab) {
                     Dialogs.Answer(mrOk);
                     KeysHere({"Tab"});
                 }
             }},
            {[&] {
                 return Edit != nullptr && Edit->Text() == Input.Shown &&
                        (Input.Way != TypedThenTab || Dialogs.Calls().size() > Boxes);
             },
             [&] {
                 // A failed exit keeps the focus and the text for the user to mend.
                 EXPECT_TRUE(Edit->Focused());
                 // Refused again, once, when OK is clicked.
                 if (Refused)
                     Dialogs.Answer(mrOk);
                 ClickOK();
             }},
        };
        if (Refused)
            // The view stays, with the text, for the user to mend it or give it up: Escape,
            // and Escape again closes the view.
            Steps.push_back({[&] { return Dialogs.PendingAnswers() == 0 && ShownView(); },
                             [&] {
                                 EXPECT_EQ(Edit->Text(), Input.Shown);
                                 EXPECT_TRUE(Edit->Focused());
                                 ShownView()->Dialog()->OnCancelWarning =
                                     [](TForm*, bool& CanClose) { CanClose = true; };
                                 KeysHere({"Escape"});
                                 EXPECT_TRUE(guitest::Settle());
                                 KeysHere({"Escape"});
                             }});
        std::string Shown;
        guitest::TModalSteps Run(Steps, [&] {
            Shown = Edit != nullptr ? Edit->Text() : std::string();
            CancelView();
        });
        View.Execute();
        EXPECT_TRUE(Run.Done()) << "step " << Run.Waiting() << ", shown: " << Shown;
        EXPECT_EQ(Form->Table->State(), dsBrowse);
        if (Refused) {
            ASSERT_GT(Dialogs.Calls().size(), Boxes) << "refused without a word";
            EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
            EXPECT_EQ(Stored(Input.Field), Before) << Dialogs.Calls().back().Text;
        } else {
            EXPECT_EQ(Dialogs.Calls().size(), Boxes) << Dialogs.Calls().back().Text;
            EXPECT_EQ(Stored(Input.Field), Input.Stored);
        }
    }
}

// A value the field refuses, then each way of leaving the field or closing the view: one
// message, and the view stays up with the focus and the text for the user to mend; Escape then
// gives the text up, and Escape again closes the view with nothing stored.
TEST_F(TypedRecordViewX11, AFailedExitSaysWhyOnceAndKeepsTheText)
{
    const struct {
        const char* Way;
        const char* Key; // or the button of that name clicked
    } Ways[] = {
        {"Tab", "Tab"},  {"Enter", "Return"}, {"Ctrl+Enter", "ctrl+Return"},
        {"OK", nullptr}, {"Cancel", nullptr},
    };
    for (const auto& Way : Ways) {
        SCOPED_TRACE(Way.Way);
        Form->Table->Refresh();
        const std::string Before = Stored("I");
        TScriptedDialogs Boxes;
        TwwRecordViewDialog View(Form);
        View.SetDataSource(Form->Source);
        View.OnCancelWarning = [](TForm*, bool& CanClose) { CanClose = true; };
        TCustomEdit* Edit = nullptr;
        std::size_t Shown = 0;
        guitest::TModalSteps Run(
            {
                {[&] { return ShownView() != nullptr; },
                 [&] {
                     Edit = EditOf(ShownView()->Dialog(), "I");
                     ASSERT_NE(Edit, nullptr);
                     ClickAt(Edit, TPoint{5, Edit->Height() / 2});
                     KeysHere({"ctrl+End", "ctrl+shift+Home"});
                     TypeHere("2147483648");
                 }},
                {[&] { return Edit->Text() == "2147483648"; },
                 [&] {
                     for (int I = 0; I < 3; ++I)
                         Boxes.Answer(mrOk);
                     if (Way.Key != nullptr) {
                         KeysHere({Way.Key});
                     } else {
                         TButton* Button = std::string(Way.Way) == "OK"
                                               ? ShownView()->Dialog()->OKButton()
                                               : ShownView()->Dialog()->CancelButton();
                         ClickAt(Button, TPoint{Button->Width() / 2, Button->Height() / 2});
                     }
                     EXPECT_TRUE(guitest::Settle());
                 }},
                // The modal loop has had its turn at a close.
                {[&] { return true; },
                 [&] {
                     Shown = Boxes.Calls().size();
                     ASSERT_NE(ShownView(), nullptr) << "the view closed";
                     EXPECT_TRUE(Edit->Focused());
                     EXPECT_EQ(Edit->Text(), "2147483648");
                     KeysHere({"Escape"});
                     EXPECT_TRUE(guitest::Settle());
                     KeysHere({"Escape"});
                 }},
                // Closed, the view never shows it: a view still up fails the test.
                {[&] { return ShownView() == nullptr; }, [] {}},
            },
            [&] {
                if (TwwRecordViewForm* Up = ShownView())
                    Up->Dialog()->CancelClick();
            });
        View.Execute();
        EXPECT_EQ(Run.Waiting(), 3u);
        ASSERT_GE(Boxes.Calls().size(), 1u) << "refused without a word";
        EXPECT_EQ(Shown, 1u) << "the same message " << Shown
                             << " times: " << Boxes.Calls().back().Text;
        EXPECT_EQ(Boxes.Calls().size(), Shown) << Boxes.Calls().back().Text;
        EXPECT_EQ(Form->Table->State(), dsBrowse);
        EXPECT_EQ(Stored("I"), Before);
    }
}

// In a number's edit the keys the field does not take beep, as in any data-aware edit, and the
// digits typed around them are stored: a typed "1,234" stores 1234, as the same text pasted.
TEST_F(TypedRecordViewX11, AKeyANumberRefusesBeepsAndTheDigitsAreStored)
{
    const struct {
        const char* Field;
        const char* Format; // the field's display format
        const char* Text;
        std::size_t Beeps;
        const char* Stored;
    } Inputs[] = {
        {"I", "#,##0", "1,234", 1, "1234"},    {"I", "", "1,234", 1, "1234"},
        {"I", "#,##0", "-1234", 0, "-1234"},   {"F", "#,##0.00", "1,234.5", 1, "1234.5"},
        {"F", "", "12,345.25", 1, "12345.25"}, {"C", "$#,##0.00", "1,234.56", 1, "1234.56"},
    };
    for (const auto& Input : Inputs) {
        SCOPED_TRACE(std::string(Input.Field) + " (" + Input.Format + ") <- \"" + Input.Text +
                     "\"");
        Form->Table->Refresh();
        dynamic_cast<TNumericField*>(Form->Table->FieldByName(Input.Field))
            ->SetDisplayFormat(Input.Format);
        TSoundRecorder Sounds;
        TwwRecordViewDialog View(Form);
        View.SetDataSource(Form->Source);
        TCustomEdit* Edit = nullptr;
        guitest::TModalSteps Run(
            {
                {[&] { return ShownView() != nullptr; },
                 [&] {
                     Edit = EditOf(ShownView()->Dialog(), Input.Field);
                     ASSERT_NE(Edit, nullptr);
                     ClickAt(Edit, TPoint{5, Edit->Height() / 2});
                     KeysHere({"ctrl+End", "ctrl+shift+Home"});
                     TypeHere(Input.Text);
                     EXPECT_TRUE(guitest::Settle());
                 }},
                {[&] { return true; },
                 [&] {
                     EXPECT_EQ(Sounds.Entries().size(), Input.Beeps) << "shown: " << Edit->Text();
                     TButton* OK = ShownView()->Dialog()->OKButton();
                     ClickAt(OK, TPoint{OK->Width() / 2, OK->Height() / 2});
                 }},
            },
            [&] {
                if (TwwRecordViewForm* Shown = ShownView()) {
                    Shown->Dialog()->OnCancelWarning = [](TForm*, bool& CanClose) {
                        CanClose = true;
                    };
                    Shown->Dialog()->CancelClick();
                }
            });
        View.Execute();
        EXPECT_TRUE(Run.Done()) << "step " << Run.Waiting();
        EXPECT_EQ(Dialogs.Calls().size(), 0u) << Dialogs.Calls().back().Text;
        EXPECT_EQ(Stored(Input.Field), Input.Stored);
    }
}

// A control-type line makes the field's control a check box whose two values are the line's:
// Space toggles it, and OK stores the value it then stands for. Each row starts from what the
// row before stored.
TEST_F(TypedRecordViewX11, TheCheckBoxOfAControlTypeLineStoresItsValues)
{
    const struct {
        const char* Field;
        const char* Line;
        const char* Stored;
    } Inputs[] = {
        {"B", "B;CheckBox;True;False", "1"},
        {"B", "B;CheckBox;True;False", "0"},
        {"S", "S;CheckBox;Yes;No", "'Yes'"},
        {"S", "S;CheckBox;Yes;No", "'No'"},
    };
    for (const auto& Input : Inputs) {
        SCOPED_TRACE(std::string(Input.Field) + " by \"" + Input.Line + "\"");
        Form->Table->Refresh();
        TwwRecordViewDialog View(Form);
        View.SetDataSource(Form->Source);
        View.SetControlInfoInDataset(false);
        View.ControlType()->Add(Input.Line);
        TwwDBCheckBox* Box = nullptr;
        TCheckBoxState Before = cbGrayed;
        guitest::TModalSteps Run(
            {
                {[&] { return ShownView() != nullptr; },
                 [&] {
                     for (TControl* Control : ShownView()->Dialog()->CreatedControls())
                         if (auto* Check = dynamic_cast<TwwDBCheckBox*>(Control);
                             Check && Check->DataField() == Input.Field)
                             Box = Check;
                     ASSERT_NE(Box, nullptr) << "no check box";
                     Box->SetFocus();
                 }},
                {[&] { return Box->Focused(); },
                 [&] {
                     Before = Box->State();
                     KeysHere({"space"});
                 }},
                {[&] { return Box->State() != Before; },
                 [&] {
                     TButton* OK = ShownView()->Dialog()->OKButton();
                     ClickAt(OK, TPoint{OK->Width() / 2, OK->Height() / 2});
                 }},
            },
            [&] {
                if (TwwRecordViewForm* Shown = ShownView()) {
                    Shown->Dialog()->OnCancelWarning = [](TForm*, bool& CanClose) {
                        CanClose = true;
                    };
                    Shown->SetModalResult(mrCancel);
                }
            });
        View.Execute();
        EXPECT_TRUE(Run.Done()) << "step " << Run.Waiting();
        EXPECT_EQ(Form->Table->State(), dsBrowse);
        EXPECT_EQ(Stored(Input.Field), Input.Stored);
    }
}

} // namespace typedrecordview
