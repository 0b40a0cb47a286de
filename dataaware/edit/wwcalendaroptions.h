// dataaware/edit/wwcalendaroptions.h: TwwCalendarOptions, what a date-time picker gives the
// calendar it drops down: where it sits beside the picker, colours, font, options, the year
// menu's shape and the first day of the week.
#pragma once

#include "dataaware/edit/wwdatetimecolors.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "dataaware/edit/wwpopupyearoptions.h"
#include "platform/gfx/graphicsobjects.h"

#include <memory>

enum TwwDTCalAlignment { wwdtaLeft, wwdtaRight, wwdtaCenter };

class TwwCalendarOptions : public TPersistent {
public:
    // The colours' owner is the picker: setting one touches no window.
    explicit TwwCalendarOptions(TComponent* APicker);
    ~TwwCalendarOptions() override;

    void Assign(const TPersistent* Source) override;

    TwwDTCalAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TwwDTCalAlignment Value) { FAlignment = Value; }
    TwwDateTimeColors* Colors() const { return FColors.get(); }
    void SetColors(const TwwDateTimeColors* Value) { FColors->Assign(Value); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value);
    TwwMonthOptions Options() const { return FOptions; }
    void SetOptions(TwwMonthOptions Value) { FOptions = Value; }
    TwwPopupYearOptions* PopupYearOptions() const { return FPopupYearOptions.get(); }
    void SetPopupYearOptions(const TwwPopupYearOptions* Value) { FPopupYearOptions->Assign(Value); }
    TwwCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TwwCalDayOfWeek Value) { FFirstDayOfWeek = Value; }

    // Colours, options, font, year menu and first day of the week onto a calendar.
    void ApplyTo(TwwMonthCalendar* Calendar) const;

private:
    TwwDTCalAlignment FAlignment = wwdtaLeft;
    std::unique_ptr<TwwDateTimeColors> FColors;
    std::unique_ptr<TFont> FFont;
    TwwMonthOptions FOptions{mdoDayState};
    std::unique_ptr<TwwPopupYearOptions> FPopupYearOptions;
    TwwCalDayOfWeek FFirstDayOfWeek = wwdowLocaleDefault;
};
