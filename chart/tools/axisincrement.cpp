/*
 * Builds and runs the dialog that edits an axis increment, and offers two helpers that turn an
 * increment into the text shown beside Change buttons. The caller sets IsDateTime, IsExact,
 * Increment and Step, then shows the dialog modally; FormShow lays the controls out either for a
 * plain number or for a date-time value. For date-time values the radio group chooses between a
 * standard step from CBSteps (item 0) and free text in ECustom (item 1), and IsExact follows that
 * choice. OK runs ReadIncrement and closes with mrOk only when the value reads; otherwise a
 * message gives the reason and the dialog stays open.
 */
#include "chart/tools/axisincrement.h"

#include "chart/core/teedatetimestep.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/incrementtext.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/ui/dialogservice.h"

#include <memory>

namespace {

// Shown as the edit's hint only for date-time values; FormShow clears the hint for plain numbers.
const char* const CustomHint = "Enter [Number of Days] [hh:mm:ss]";
// The %s receives the message of the EConvertError that ReadIncrement raised.
const char* const IncorrectValue = "Incorrect value. Reason: %s";

} // namespace

TAxisIncrement::TAxisIncrement(TComponent* AOwner) : TForm(AOwner)
{
    SetName("AxisIncrement");
    SetCaption("Axis Increment");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(327);
    SetClientHeight(114);

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetName("RadioGroup1");
    RadioGroup1->SetParent(this);
    RadioGroup1->SetBounds(8, 4, 90, 74);
    RadioGroup1->SetCaption("Increment:");
    RadioGroup1->Items()->Add("&Standard:");
    RadioGroup1->Items()->Add("&Custom:");

    CBSteps = new TComboBox(this);
    CBSteps->SetName("CBSteps");
    CBSteps->SetParent(this);
    CBSteps->SetBounds(104, 20, 132, 21);
    CBSteps->SetStyle(csDropDownList);
    CBSteps->SetDropDownCount(18);
    // The list is filled in the order of DateTimeStepNames, so an item index is the step index
    // that ReadIncrement looks up in DateTimeStep and that Step holds.
    for (const char* Name : DateTimeStepNames)
        CBSteps->Items()->Add(Name);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(104, 50, 56, 13);
    Label1->SetCaption("&Increment:");

    ECustom = new TEdit(this);
    ECustom->SetName("ECustom");
    ECustom->SetParent(this);
    ECustom->SetBounds(164, 46, 72, 21);
    ECustom->SetShowHint(true);
    Label1->SetFocusControl(ECustom);
    KeepBesideLabel(Label1, ECustom);

    CBExact = new TCheckBox(this);
    CBExact->SetName("CBExact");
    CBExact->SetParent(this);
    CBExact->SetBounds(8, 88, 150, 17);
    CBExact->SetCaption("&Exact Date Time");

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(244, 8, 75, 25);
    BitBtn1->SetKind(bkOK);
    // OK closes only once the text reads as a value.
    BitBtn1->SetModalResult(mrNone);

    BitBtn2 = new TBitBtn(this);
    BitBtn2->SetName("BitBtn2");
    BitBtn2->SetParent(this);
    BitBtn2->SetBounds(244, 40, 75, 25);
    BitBtn2->SetKind(bkCancel);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    RadioGroup1->OnClick = [this](TObject* Sender) { RadioGroup1Click(Sender); };
    CBExact->OnClick = [this](TObject* Sender) { CBExactClick(Sender); };
    CBSteps->OnChange = [this](TObject* Sender) { CBStepsChange(Sender); };
    BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TAxisIncrement::ShowIncrementText()
{
    ECustom->SetText(DateTimeIncrementText(Increment));
}

void TAxisIncrement::FocusIfShown(TWinControl* Control)
{
    // Focuses it in an active form; otherwise it becomes the control the form activates with.
    if (Control->CanFocus())
        SetActiveControl(Control);
}

void TAxisIncrement::FormShow(TObject*)
{
    CBExact->SetVisible(IsDateTime);
    // The enabled state is taken from the radio group's index before the branches below set that
    // index for this show.
    CBExact->SetEnabled(RadioGroup1->ItemIndex() == 0);
    CBExact->SetChecked(IsExact);
    if (IsDateTime) {
        ECustom->SetHint(CustomHint);
        ShowIncrementText();
        // A step is preselected only when exact date-times are asked for and Step names a step;
        // otherwise Custom is chosen with no step selected, and the increment text stays in
        // ECustom.
        if (IsExact && Step != dtNone) {
            RadioGroup1->SetItemIndex(0);
            CBSteps->SetItemIndex(Step);
            // Cleared after ShowIncrementText filled it, so in Standard mode only the step list
            // shows a value.
            ECustom->SetText("");
            ECustom->SetEnabled(false);
            FocusIfShown(CBSteps);
        } else {
            RadioGroup1->SetItemIndex(1);
            CBSteps->SetItemIndex(-1);
        }
        return;
    }
    // For plain numbers the step controls are hidden and only the number edit remains;
    // ReadIncrement ignores the radio group in this case.
    CBSteps->SetVisible(false);
    RadioGroup1->SetVisible(false);
    RadioGroup1->SetItemIndex(1);
    ECustom->SetHint("");
    ECustom->SetText(FloatToStr(Increment));
    // Moves the edit up to the OK button's row and the label by the same distance. Example: the
    // edit at 46 and OK at 8 give Distance 38, so the label moves from 50 to 12.
    const int Distance = ECustom->Top() - BitBtn1->Top();
    ECustom->SetTop(BitBtn1->Top());
    Label1->SetTop(Label1->Top() - Distance);
    FocusIfShown(ECustom);
}

void TAxisIncrement::SetStandardMode(bool Standard)
{
    // Standard mode enables the step list and the Exact box and checks it; custom mode enables
    // only the text and unchecks Exact, and IsExact is set to the mode in both cases.
    ECustom->SetEnabled(!Standard);
    CBExact->SetChecked(Standard);
    CBExact->SetEnabled(Standard);
    IsExact = Standard;
    CBSteps->SetEnabled(Standard);
}

void TAxisIncrement::RadioGroup1Click(TObject*)
{
    if (RadioGroup1->ItemIndex() == 0) {
        SetStandardMode(true);
        // With no matching step (dtNone) the first step is chosen, so a Standard choice always has
        // a selection for ReadIncrement.
        CBSteps->SetItemIndex(Step == dtNone ? 0 : Step);
        FocusIfShown(CBSteps);
    } else if (RadioGroup1->ItemIndex() == 1) {
        SetStandardMode(false);
        ShowIncrementText();
        FocusIfShown(ECustom);
    }
}

void TAxisIncrement::CBExactClick(TObject*)
{
    IsExact = CBExact->Checked();
    // Checking Exact changes nothing else; unchecking it switches to Custom mode with the current
    // increment as text.
    if (IsExact)
        return;
    RadioGroup1->SetItemIndex(1);
    ECustom->SetEnabled(true);
    ShowIncrementText();
    FocusIfShown(ECustom);
}

void TAxisIncrement::CBStepsChange(TObject*)
{
    // Kept so that RadioGroup1Click can restore the last chosen step when Standard is picked
    // again.
    Step = CBSteps->ItemIndex();
}

double TAxisIncrement::ReadIncrement() const
{
    if (!IsDateTime)
        return StrToFloat(ECustom->Text());
    // Standard reads the step table at the list index; Custom parses the edit as days and a time
    // of day.
    if (RadioGroup1->ItemIndex() == 0) {
        const int Index = CBSteps->ItemIndex();
        // A list with no selection gives -1, which raises the same error type as bad text, so
        // BitBtn1Click reports both the same way.
        if (Index < 0 || Index >= DateTimeStepCount)
            throw EConvertError("No step is selected");
        return DateTimeStep[Index];
    }
    return ParseDateTimeIncrement(ECustom->Text());
}

void TAxisIncrement::BitBtn1Click(TObject*)
{
    try {
        // Increment changes only when the text reads; on failure it keeps its earlier value and
        // the dialog stays open because OK's modal result is mrNone.
        Increment = ReadIncrement();
    } catch (const EConvertError& E) {
        ShowMessage(Format(IncorrectValue, E.Message()));
        return;
    }
    SetModalResult(mrOk);
}

std::string GetDateTimeStepName(TComponent* OwnerForm, int Index)
{
    // Builds a dialog only to read its step list; the unique_ptr frees it on return. Index must be
    // a valid row of that list.
    const std::unique_ptr<TAxisIncrement> Dialog = std::make_unique<TAxisIncrement>(OwnerForm);
    return Dialog->CBSteps->Items()->Strings(Index);
}

void FormatIncrementText(TComponent* OwnerForm, bool IsDateTime, bool UseStepNames,
                         std::string& Text, const std::string& Format, double Increment)
{
    // A date-time increment that LocateDateTimeStep maps to a step is shown by that step's name
    // when step names are wanted; every other case uses IncrementText with the given format.
    if (IsDateTime && UseStepNames) {
        const int Step = LocateDateTimeStep(Increment);
        if (Step != dtNone) {
            Text = GetDateTimeStepName(OwnerForm, Step);
            return;
        }
    }
    Text = IncrementText(IsDateTime, false, Format, Increment);
}
