// chart/tools/axismaxmin.h: TAxisMaxMin, the small dialog that asks for one axis limit, as a
// number or as a date and a time of day.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TBitBtn;
class TEdit;
class TLabel;

class TAxisMaxMin : public TForm {
public:
    explicit TAxisMaxMin(TComponent* AOwner);

    TLabel* Label1;
    TEdit* EMaximum; // the date, or the number
    TLabel* Label2;
    TEdit* EMinimum; // the time of day
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

    // Set before the dialog shows; Value is read after OK.
    bool IsDateTime = false;
    double Value = 0;

    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
};

// The limit a user typed: a number, or (IsDateTime) a date and a time, the time alone when
// DateText is empty because the date field is hidden. Raises EConvertError for a text that
// reads as no finite value.
double ReadAxisLimit(bool IsDateTime, bool HasDate, const std::string& DateText,
                     const std::string& TimeText);
