// app/daterange.h: the statistics' date range window: between two dates, or the last months or
// days up to today. The window lives as long as the chart window that made it.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/types.h"

class TButton;
class TEdit;
class TEsDateEdit;
class TLabel;
class TRadioButton;
class TUpDown;

class TfrmSelectDateRange : public TForm {
public:
    explicit TfrmSelectDateRange(TComponent* AOwner);

    TRadioButton* rbBetween = nullptr;
    TRadioButton* rbMonths = nullptr;
    TRadioButton* rbDays = nullptr;
    TEsDateEdit* dtStart = nullptr;
    TEsDateEdit* dtEnd = nullptr;
    TEdit* edMonths = nullptr;
    TUpDown* udMonths = nullptr;
    TEdit* edDays = nullptr;
    TUpDown* udDays = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    // The range of the chosen mode, as the last computation left it.
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;

    // Sets StartDate and EndDate from the chosen mode and its controls.
    void ComputeRange();

    void FormShow(TObject* Sender);
    void btOKClick(TObject* Sender);
    // Enables only the chosen mode's controls, then computes.
    void rbClick(TObject* Sender);
    // A start later than the end moves the end along.
    void dtStartExit(TObject* Sender);

private:
    void BuildModes();
    // The count of an edit with its up-down, kept to the up-down's range.
    static int CountOf(TUpDown* UpDown);
};
