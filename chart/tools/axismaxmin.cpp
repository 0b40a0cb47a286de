/*
 * Builds and runs the dialog for one axis limit and parses its text. For date-time axes EMaximum
 * holds the date and EMinimum the time of day, and for a value below 1 the date row is hidden; for
 * plain numbers EMaximum holds the number and the time row is hidden. OK passes both texts and
 * whether the date edit is visible to ReadAxisLimit, stores the result in Value and closes with
 * mrOk. A conversion error shows its reason and leaves the dialog open with Value unchanged.
 */
#include "chart/tools/axismaxmin.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/dialogservice.h"

#include <cmath>

namespace {

// The %s receives the message of the EConvertError raised while reading.
const char* const IncorrectLimit = "Incorrect value. Reason: %s";
// Both edits share this help context.
const int LimitHelp = 180;

} // namespace

TAxisMaxMin::TAxisMaxMin(TComponent* AOwner) : TForm(AOwner)
{
    SetName("AxisMaxMin");
    SetCaption("Axis Maximum and Minimum");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(253);
    SetClientHeight(81);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(8, 12, 32, 13);
    Label1->SetCaption("&Date:");

    EMaximum = new TEdit(this);
    EMaximum->SetName("EMaximum");
    EMaximum->SetParent(this);
    EMaximum->SetBounds(48, 8, 105, 21);
    EMaximum->SetHint("Enter Date");
    EMaximum->SetShowHint(true);
    EMaximum->SetHelpContext(LimitHelp);
    Label1->SetFocusControl(EMaximum);

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetParent(this);
    Label2->SetBounds(8, 44, 32, 13);
    Label2->SetCaption("&Time:");

    EMinimum = new TEdit(this);
    EMinimum->SetName("EMinimum");
    EMinimum->SetParent(this);
    EMinimum->SetBounds(48, 40, 105, 21);
    EMinimum->SetHint("Enter Time");
    EMinimum->SetShowHint(true);
    EMinimum->SetHelpContext(LimitHelp);
    Label2->SetFocusControl(EMinimum);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(170, 8, 75, 25);
    BitBtn1->SetKind(bkOK);
    // OK closes only once the text reads as a value.
    BitBtn1->SetModalResult(mrNone);

    BitBtn2 = new TBitBtn(this);
    BitBtn2->SetName("BitBtn2");
    BitBtn2->SetParent(this);
    BitBtn2->SetBounds(170, 40, 75, 25);
    BitBtn2->SetKind(bkCancel);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TAxisMaxMin::FormShow(TObject*)
{
    if (IsDateTime) {
        // A value below 1 has no date part, so only its time of day is shown: 0.25 hides the date
        // row and fills only the time.
        if (Value >= 1)
            EMaximum->SetText(DateToStr(Value));
        else {
            Label1->SetVisible(false);
            EMaximum->SetVisible(false);
        }
        EMinimum->SetText(TimeToStr(Value));
        return;
    }
    // For plain numbers the hints are cleared and the first row is relabelled, so the date edit
    // serves as the number field.
    EMaximum->SetHint("");
    EMinimum->SetHint("");
    Label1->SetCaption("Value:");
    EMaximum->SetText(FloatToStr(Value));
    Label2->SetVisible(false);
    EMinimum->SetVisible(false);
}

void TAxisMaxMin::BitBtn1Click(TObject*)
{
    try {
        // Whether the date edit is visible tells ReadAxisLimit whether a date was offered; the
        // time text is passed even when it is not used.
        Value = ReadAxisLimit(IsDateTime, EMaximum->Visible(), EMaximum->Text(), EMinimum->Text());
    } catch (const EConvertError& E) {
        ShowMessage(Format(IncorrectLimit, E.Message()));
        return;
    }
    // Reached only when the text read, because OK's own modal result is mrNone.
    SetModalResult(mrOk);
}

double ReadAxisLimit(bool IsDateTime, bool HasDate, const std::string& DateText,
                     const std::string& TimeText)
{
    double Result;
    // A date and a time are joined with one space and parsed as one date-time; without a date only
    // the time is parsed, giving a value below 1. Each parser raises EConvertError for text that
    // doesn't read.
    if (!IsDateTime)
        Result = StrToFloat(DateText);
    else if (HasDate)
        Result = StrToDateTime(DateText + " " + TimeText);
    else
        Result = StrToTime(TimeText);
    // An overflowing number would leave the axis with no scale at all.
    if (!std::isfinite(Result))
        throw EConvertError(Format("'%s' is not a valid floating point value",
                                   IsDateTime ? DateText + " " + TimeText : DateText));
    // The result is finite here; the test above turned an infinite or NaN value into the same
    // EConvertError the parsers raise.
    return Result;
}
