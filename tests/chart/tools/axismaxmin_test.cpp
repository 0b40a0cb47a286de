// The axis limit dialog: a number or a date and a time, the time alone for a value below one
// day, and OK keeping the dialog open with the reason while the text reads as no value.
#include "chart/tools/axismaxmin.h"

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace AxisMaxMinTest {

// Shows the dialog for Value; Act runs once it is active and leaves it closed or open (then it
// is cancelled). Read gets Value after the dialog closed.
TModalResult RunDialog(bool IsDateTime, double Value, const std::function<void(TAxisMaxMin&)>& Act,
                       double* Read = nullptr)
{
    TTestApplication App;
    TAxisMaxMin Dialog(nullptr);
    Dialog.IsDateTime = IsDateTime;
    // Value is both the input and the output: OK writes the value that was read back into it, and
    // Cancel leaves it as it was.
    Dialog.Value = Value;
    bool Acted = false;
    Dialog.OnActivate = [&](TObject*) {
        if (Acted)
            return;
        Acted = true;
        Act(Dialog);
        if (Dialog.ModalResult() == mrNone)
            Dialog.SetModalResult(mrCancel);
    };
    const TModalResult Result = Dialog.ShowModal();
    // Read gets Value after the dialog closed, so it shows what OK wrote or the unchanged start
    // after Cancel.
    if (Read)
        *Read = Dialog.Value;
    return Result;
}

void Type(const std::string& Text)
{
    for (char C : Text)
        InjectKeyPress(std::toupper(static_cast<unsigned char>(C)), std::string(1, C));
    Pump();
}

TEST(AxisMaxMin, ShowsTheFieldsItsValueCallsFor)
{
    // A date with a time of day makes both fields show.
    const TDateTime Day = EncodeDate(2026, 3, 14) + EncodeTime(6, 30, 0, 0);
    const struct {
        bool IsDateTime;
        double Value;
        bool DateShown;
        bool TimeShown;
        const char* Label1;
        std::string Date;
        std::string Time;
    } Cases[] = {
        {false, 12.5, true, false, "Value:", "12.5", ""},
        {true, Day, true, true, "&Date:", DateToStr(Day), TimeToStr(Day)},
        {true, 0.25, false, true, "&Date:", "", TimeToStr(0.25)},
    };
    // EMaximum holds the number or the date, and EMinimum holds the time. A date-time value of
    // 0.25 is below one day, so only the time shows and the date field and its label are hidden.
    // Numeric mode shows only EMaximum, labelled "Value:".
    for (const auto& Case : Cases)
        RunDialog(Case.IsDateTime, Case.Value, [&](TAxisMaxMin& D) {
            EXPECT_EQ(D.EMaximum->Visible(), Case.DateShown) << Case.Value;
            EXPECT_EQ(D.Label1->Visible(), Case.DateShown) << Case.Value;
            EXPECT_EQ(D.EMinimum->Visible(), Case.TimeShown) << Case.Value;
            EXPECT_EQ(D.Label2->Visible(), Case.TimeShown) << Case.Value;
            EXPECT_EQ(D.Label1->Caption(), Case.Label1);
            EXPECT_EQ(D.EMaximum->Text(), Case.Date);
            EXPECT_EQ(D.EMinimum->Text(), Case.Time);
            EXPECT_EQ(D.EMaximum->Hint(), Case.IsDateTime ? "Enter Date" : "");
            // The help context is 180 in every mode.
            EXPECT_EQ(D.EMaximum->HelpContext(), 180);
        });
}

TEST(AxisMaxMin, OkReadsTheValue)
{
    const struct {
        bool IsDateTime;
        double Start;
        const char* Date;
        const char* Time;
        double Value;
    } Cases[] = {
        {false, 1, "-7.5", "", -7.5},
        {false, 1, " 1e3 ", "", 1000},
        {true, 0.5, "", "18:00:00", 0.75},
        {true, 45000, "3/14/2026", "12:00:00", EncodeDate(2026, 3, 14) + 0.5},
    };
    for (const auto& Case : Cases) {
        double Read = 0;
        const TModalResult Result = RunDialog(
            Case.IsDateTime, Case.Start,
            [&](TAxisMaxMin& D) {
                // EMaximum is hidden in the time-only case, so it gets text only when it is shown.
                if (D.EMaximum->Visible())
                    D.EMaximum->SetText(Case.Date);
                D.EMinimum->SetText(Case.Time);
                D.BitBtn1->Click();
            },
            &Read);
        EXPECT_EQ(Result, mrOk) << Case.Date << Case.Time;
        EXPECT_NEAR(Read, Case.Value, 1e-9) << Case.Date << Case.Time;
    }
}

// Typed as a user does: "abc" and Enter keep the dialog with the reason, a number then closes it.
TEST(AxisMaxMin, AbcThenANumber)
{
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    double Read = 0;
    const TModalResult Result = RunDialog(
        false, 5,
        [&](TAxisMaxMin& D) {
            Pump();
            D.EMaximum->SetFocus();
            // Selecting all makes the typed text replace the existing "5".
            D.EMaximum->SelectAll();
            Type("abc");
            InjectKeyPress(VK_RETURN);
            Pump();
            EXPECT_EQ(D.ModalResult(), mrNone);
            ASSERT_EQ(Dialogs.Calls().size(), 1u);
            EXPECT_EQ(Dialogs.Calls()[0].Text,
                      "Incorrect value. Reason: 'abc' is not a valid floating point value");
            EXPECT_DOUBLE_EQ(D.Value, 5);
            D.EMaximum->SelectAll();
            Type("42");
            InjectKeyPress(VK_RETURN);
            Pump();
        },
        &Read);
    EXPECT_EQ(Result, mrOk);
    EXPECT_DOUBLE_EQ(Read, 42);
}

TEST(AxisMaxMin, TextsThatAreNoValue)
{
    const struct {
        bool IsDateTime;
        bool HasDate;
        const char* Date;
        const char* Time;
    } Cases[] = {
        {false, true, "abc", ""},   {false, true, "", ""},      {false, true, "1e999", ""},
        {true, true, "x", "12:00"}, {true, false, "", "25:99"}, {true, true, "3/14/2026", "zz"},
    };
    // Each case must throw EConvertError: the cases cover a word, an empty number, an overflowing
    // 1e999, a bad date, an out-of-range time with no date, and a bad time after a good date.
    for (const auto& Case : Cases)
        EXPECT_THROW(ReadAxisLimit(Case.IsDateTime, Case.HasDate, Case.Date, Case.Time),
                     EConvertError)
            << Case.Date << "|" << Case.Time;
}

TEST(AxisMaxMin, CancelKeepsTheValue)
{
    double Read = 0;
    const TModalResult Result = RunDialog(
        false, 3,
        [](TAxisMaxMin& D) {
            D.EMaximum->SetText("9");
            // BitBtn2 cancels, so the typed 9 is never written back.
            D.BitBtn2->Click();
        },
        &Read);
    EXPECT_EQ(Result, mrCancel);
    EXPECT_DOUBLE_EQ(Read, 3);
}

} // namespace AxisMaxMinTest
