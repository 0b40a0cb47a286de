// chart/tools/axisincrement.h: TAxisIncrement, the dialog that asks for the distance between axis
// labels or for a function's period: one number, or for date-time values a standard step or a
// free number of days and time of day.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TBitBtn;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TRadioGroup;

class TAxisIncrement : public TForm {
public:
    explicit TAxisIncrement(TComponent* AOwner);

    TCheckBox* CBExact;
    TRadioGroup* RadioGroup1;
    TComboBox* CBSteps;
    TLabel* Label1;
    TEdit* ECustom;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

    // Set before the dialog shows; Increment and IsExact are read after OK.
    bool IsDateTime = false;
    bool IsExact = false;
    double Increment = 0;
    int Step = 0; // the date-time step equal to Increment, 26 when none is

    // The increment into ECustom as days and a time of day.
    void ShowIncrementText();

    void FormShow(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void CBExactClick(TObject* Sender);
    void CBStepsChange(TObject* Sender);
    void BitBtn1Click(TObject* Sender);

private:
    void SetStandardMode(bool Standard);
    void FocusIfShown(TWinControl* Control);
    // The value the dialog holds; raises EConvertError when the text reads as no value.
    double ReadIncrement() const;
};

// The name of date-time step Index, as the dialog's step list shows it.
std::string GetDateTimeStepName(TComponent* OwnerForm, int Index);

// The text shown beside the Change buttons of the axis and period editors.
void FormatIncrementText(TComponent* OwnerForm, bool IsDateTime, bool UseStepNames,
                         std::string& Text, const std::string& Format, double Increment);
