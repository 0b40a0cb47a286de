// app/daterange.cpp: the date range window and its three modes.
#include "app/daterange.h"

#include "app/ruledialog.h"
#include "app/statsrange.h"
#include "controls/decor/esedcal.h"
#include "platform/rtl/clock.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/buttonwindow.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/updown.h"

#include <algorithm>

using namespace ruledialog;

// ClientWidth is read after BuildModes, so OK and Cancel sit 200 and 104 pixels in from the right
// edge of the widened window, at top 130.
TfrmSelectDateRange::TfrmSelectDateRange(TComponent* AOwner) : TForm(AOwner)
{
    SetUpDialog(this, "frmSelectDateRange", "Select Date Range", 400, 170);
    BuildModes();
    PlaceOkCancel(this, this, ClientWidth() - 200, ClientWidth() - 104, 130);
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

// The three modes, one row each, and the window's width.
void TfrmSelectDateRange::BuildModes()
{
    // Every radio button's click goes to rbClick, so changing the mode both re-enables the
    // matching controls and recomputes the range.
    auto Radio = [this](const char* Name, const char* Caption, int Top) {
        auto* Button = Place<TRadioButton>(this, Name, 12, Top, 130, 22);
        Button->SetCaption(Caption);
        Button->OnClick = [this](TObject* Sender) { rbClick(Sender); };
        return Button;
    };
    // Builds an edit with an up-down bound to it (range 1 to Max, starting at 1) and a unit label
    // after it; the new edit and up-down are handed back through the references into the caller's
    // fields.
    auto Count = [this](const char* EditName, const char* UpDownName, int Top, int Max,
                        const char* Unit, TEdit*& Edit, TUpDown*& UpDown) {
        Edit = Place<TEdit>(this, EditName, 148, Top, 50, 22);
        UpDown = Place<TUpDown>(this, UpDownName, 198, Top, 16, 22);
        UpDown->SetMin(1);
        UpDown->SetMax(Max);
        UpDown->SetAssociate(Edit);
        UpDown->SetPosition(1);
        auto* Label = Place<TLabel>(this, nullptr, 222, Top + 3, 80, 18);
        Label->SetCaption(Unit);
    };

    rbBetween = Radio("rbBetween", "between", 12);
    dtStart = Place<TEsDateEdit>(this, "dtStart", 148, 12, 100, 22);
    auto* And = Place<TLabel>(this, nullptr, 256, 15, 30, 18);
    And->SetCaption("and");
    dtEnd = Place<TEsDateEdit>(this, "dtEnd", 288, 12, 100, 22);
    // Only the start date's exit is handled: leaving it may move the end along, through
    // dtStartExit.
    dtStart->OnExit = [this](TObject* Sender) { dtStartExit(Sender); };

    rbMonths = Radio("rbMonths", "during the previous", 48);
    // Months count from 1 to 12, days from 1 to 365.
    Count("edMonths", "udMonths", 48, 12, "months", edMonths, udMonths);
    rbDays = Radio("rbDays", "during the previous", 84);
    Count("edDays", "udDays", 84, 365, "days", edDays, udDays);
    // "between" is the mode on first show; FormShow's rbClick then disables the other two rows.
    rbBetween->SetChecked(true);

    // The radio buttons' column is as wide as their captions need; what stands after it, and
    // the window, widen by what it grows.
    int Column = rbBetween->Width();
    // Example: radio buttons 130 wide whose widest caption needs 150 give Column 150 and Shift 20.
    for (TRadioButton* Button : {rbBetween, rbMonths, rbDays})
        Column = std::max(Column, CheckButtonWidth(Button->Font(), Button->Caption()));
    const int Shift = Column - rbBetween->Width();
    // The column never shrinks: when every caption fits, nothing moves.
    if (Shift <= 0)
        return;
    // Every control to the right of the radio column moves by Shift, e.g. dtStart from 148 to 168
    // with Shift 20; the radio buttons themselves, at the column's left, stay.
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Control = Controls(I);
        if (Control->Left() > rbBetween->Left())
            Control->SetLeft(Control->Left() + Shift);
    }
    for (TRadioButton* Button : {rbBetween, rbMonths, rbDays})
        Button->SetWidth(Column);
    SetClientWidth(ClientWidth() + Shift);
}

int TfrmSelectDateRange::CountOf(TUpDown* UpDown)
{
    // A position outside the up-down's bounds is pulled back into them, e.g. 15 on a 1 to 12
    // up-down gives 12.
    return std::clamp(UpDown->Position(), UpDown->Min(), UpDown->Max());
}

void TfrmSelectDateRange::ComputeRange()
{
    // The mode follows the checked radio button; when neither "between" nor months is checked,
    // days is taken. Months and days count back from the current time.
    TStatsRange Range;
    if (rbBetween->Checked())
        Range = StatsBetweenRange(dtStart->GetDate(), dtEnd->GetDate());
    else if (rbMonths->Checked())
        Range = StatsMonthsRange(Now(), CountOf(udMonths));
    else
        Range = StatsDaysRange(Now(), CountOf(udDays));
    StartDate = Range.Start;
    EndDate = Range.End;
}

void TfrmSelectDateRange::FormShow(TObject* Sender)
{
    // Makes the enabled controls and StartDate/EndDate match the checked mode before the user does
    // anything.
    rbClick(Sender);
}

void TfrmSelectDateRange::rbClick(TObject*)
{
    const bool Between = rbBetween->Checked();
    dtStart->SetEnabled(Between);
    dtEnd->SetEnabled(Between);
    edMonths->SetEnabled(rbMonths->Checked());
    udMonths->SetEnabled(rbMonths->Checked());
    edDays->SetEnabled(rbDays->Checked());
    udDays->SetEnabled(rbDays->Checked());
    ComputeRange();
}

void TfrmSelectDateRange::btOKClick(TObject*)
{
    // Recomputed here because dates or counts changed after the last radio click are not yet in
    // StartDate and EndDate.
    ComputeRange();
    SetModalResult(mrOk);
}

void TfrmSelectDateRange::dtStartExit(TObject*)
{
    const TDateTime End = dtEnd->GetDate();
    const TDateTime Kept = StatsEndAfterStart(dtStart->GetDate(), End);
    // The end edit is written only when the kept end differs from what it already shows.
    if (Kept != End)
        dtEnd->SetDate(Kept);
}
