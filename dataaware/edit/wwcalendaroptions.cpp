/*
 * Holds what a date-time picker hands to its drop-down calendar. Colours, font and year-menu
 * settings are owned objects copied through their own Assign rather than shared, and ApplyTo
 * pushes every setting but Alignment onto a calendar.
 */
#include "dataaware/edit/wwcalendaroptions.h"

TwwCalendarOptions::TwwCalendarOptions(TComponent* APicker)
    : FColors(std::make_unique<TwwDateTimeColors>(APicker)), FFont(std::make_unique<TFont>()),
      FPopupYearOptions(std::make_unique<TwwPopupYearOptions>())
{
}

TwwCalendarOptions::~TwwCalendarOptions() = default;

void TwwCalendarOptions::Assign(const TPersistent* Source)
{
    const auto* From = dynamic_cast<const TwwCalendarOptions*>(Source);
    // Any source other than calendar options falls to the base class's Assign.
    if (From == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FAlignment = From->FAlignment;
    FColors->Assign(From->FColors.get());
    FFont->Assign(From->FFont.get());
    FOptions = From->FOptions;
    FPopupYearOptions->Assign(From->FPopupYearOptions.get());
    FFirstDayOfWeek = From->FFirstDayOfWeek;
}

void TwwCalendarOptions::SetFont(const TFont* Value)
{
    FFont->Assign(Value);
}

// Calendar must not be null; Alignment is not passed on.
void TwwCalendarOptions::ApplyTo(TwwMonthCalendar* Calendar) const
{
    Calendar->SetCalColors(FColors.get());
    Calendar->SetOptions(FOptions);
    Calendar->Font()->Assign(FFont.get());
    Calendar->SetPopupYearOptions(FPopupYearOptions.get());
    Calendar->SetFirstDayOfWeek(FFirstDayOfWeek);
}
