// controls/decor/esedcal.h: the date edit: a date typed in free form (numbers or month names,
// any separators, missing parts from today), stepped by "+" and "-", or chosen on a pop-up month
// calendar; and the reading and formatting of its text.
#pragma once

#include "controls/decor/escal.h"
#include "controls/decor/esedpop.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/types.h"

#include <functional>
#include <memory>
#include <string>

class TScrollingWinControl;

enum TEsRequiredField { rfYear, rfMonth, rfDay };
using TEsRequiredFields = TSet<TEsRequiredField>;
using TEsGetDateEvent = std::function<void(TObject* Sender, std::string& Value)>;

namespace esedcal {

// What a date text is read with: the order of its fields ("iDate": 0 month-day-year, 1
// day-month-year, 2 year-month-day, anything else none), the fields that must be typed, the
// Epoch that places two-digit years, today (for what is left out) and the month names.
struct TDateParseOptions {
    int DateOrder = 0;
    TEsRequiredFields RequiredFields{rfMonth, rfDay};
    int Epoch = 0;
    int TodayYear = 0;
    int TodayMonth = 0;
    int TodayDay = 0;
    const TFormatSettings* Settings = &FormatSettings;
};

// The date a text names; EEssentialsError with the library's message otherwise ("Invalid
// day", "Month is required", "Invalid date" and so on). The "today" and empty-text rules are
// the edit's.
TDateTime ParseDateText(const std::string& Text, const TDateParseOptions& Options);
// The locale's short date format, its two-digit year made four with ForceCentury.
std::string DateFormatText(bool ForceCentury, const TFormatSettings& Settings = FormatSettings);
std::string FormatDateText(TDateTime Date, bool ForceCentury,
                           const TFormatSettings& Settings = FormatSettings);

} // namespace esedcal

class TEsCustomDateEdit : public TEsEdPopup {
public:
    explicit TEsCustomDateEdit(TComponent* AOwner);
    ~TEsCustomDateEdit() override;

    // Reads the text (left as it is) as a date; 0 when empty. Parse errors reach the caller.
    TDateTime GetDate();
    // Stores the date, marks the edit modified, shows it (empty for 0) and fires OnSetDate.
    void SetDate(TDateTime Value);

    bool AllowIncDec() const { return FAllowIncDec; }
    void SetAllowIncDec(bool Value) { FAllowIncDec = Value; }
    int Epoch() const { return FEpoch; }
    void SetEpoch(int Value) { FEpoch = Value; }
    bool ForceCentury() const { return FForceCentury; }
    void SetForceCentury(bool Value);
    TEsCalColors* PopupCalColors() const { return FPopupCalColors.get(); }
    void SetPopupCalColors(const TEsCalColors* Value) { FPopupCalColors->Assign(Value); }
    TFont* PopupCalFont() const { return FPopupCalFont.get(); }
    void SetPopupCalFont(const TFont* Value) { FPopupCalFont->Assign(Value); }
    int PopupCalHeight() const { return FPopupCalHeight; }
    void SetPopupCalHeight(int Value) { FPopupCalHeight = Value; }
    int PopupCalWidth() const { return FPopupCalWidth; }
    void SetPopupCalWidth(int Value) { FPopupCalWidth = Value; }
    TEsRequiredFields RequiredFields() const { return FRequiredFields; }
    void SetRequiredFields(TEsRequiredFields Value) { FRequiredFields = Value; }
    const std::string& TodayString() const { return FTodayString; }
    void SetTodayString(const std::string& Value) { FTodayString = Value; }
    TEsDayType WeekStarts() const { return FWeekStarts; }
    void SetWeekStarts(TEsDayType Value) { FWeekStarts = Value; }
    void SetReadOnly(bool Value);
    std::string Version() const { return "1.08"; }
    void SetVersion(const std::string&) {}
    // The date order read at creation ("iDate" of the profile's "intl" section).
    int DateOrder() const { return FDateOrder; }

    // The pop-up calendar once it has been opened, else null.
    TEsCalendar* Calendar() const { return FCalendar; }

    void PopupClose(TObject* Sender) override;
    void PopupOpen() override;

    TEsGetDateEvent OnGetDate;
    TNotifyEvent OnSetDate;

protected:
    // Reads the text into the date; outside GetDate the text is shown anew.
    virtual void DoParse();
    virtual std::string DoFormat(TDateTime Value);
    void DoExit() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

private:
    void CalendarChange(TObject* Sender, TDateTime Date);
    void CalendarKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void CalendarKeyPress(TObject* Sender, char& Key);
    void CalendarMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Focus back in the edit with the caret where it was and nothing selected.
    void FocusBack();
    // The calendar's parent scrolls again as it did before the calendar opened.
    void RestoreAutoScroll();

    bool FAllowIncDec = true;
    TDateTime FDate = 0;
    int FEpoch = 0;
    bool FForceCentury = false;
    std::unique_ptr<TEsCalColors> FPopupCalColors;
    std::unique_ptr<TFont> FPopupCalFont;
    int FPopupCalHeight = 140;
    int FPopupCalWidth = 200;
    TEsRequiredFields FRequiredFields{rfMonth, rfDay};
    std::string FTodayString;
    TEsDayType FWeekStarts = dtSunday;
    TEsCalendar* FCalendar = nullptr;
    int FDateOrder = 0;
    TCursor FSavedCursor = crDefault;
    bool FSavedAutoScroll = false;
    TComponentRef<TScrollingWinControl> FAutoScrollParent{this};
    bool FInGetDate = false;
    int FSavedCaret = 0;
};

class TEsDateEdit : public TEsCustomDateEdit {
public:
    explicit TEsDateEdit(TComponent* AOwner) : TEsCustomDateEdit(AOwner) {}
};
