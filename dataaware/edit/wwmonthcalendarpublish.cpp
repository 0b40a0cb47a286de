// dataaware/edit/wwmonthcalendarpublish.cpp: what TwwMonthCalendar, its colours and its year
// menu's options publish, with their defaults.
#include "dataaware/edit/wwmonthcalendar.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

// The static local's initialiser runs the registration once, however often this is called.
void PublishMonthCalendar()
{
    static const bool Done = [] {
        RegisterEnumeration<TwwMonthOption>(
            {"mdoDayState", "mdoWeekNumbers", "mdoNoToday", "mdoNoTodayCircle", "mdoMultiSelect"});
        RegisterEnumeration<TwwCalDayOfWeek>({"wwdowMonday", "wwdowTuesday", "wwdowWednesday",
                                              "wwdowThursday", "wwdowFriday", "wwdowSaturday",
                                              "wwdowSunday", "wwdowLocaleDefault"});
        using C = TwwDateTimeColors;
        // Each colour is published with its accessor pair, its streamed type name and its default.
        TPublished<C>()
            .Property("TextColor", &C::TextColor, &C::SetTextColor, "TColor")
            .Default(clWindowText)
            .Property("TitleBackColor", &C::TitleBackColor, &C::SetTitleBackColor, "TColor")
            .Default(clActiveCaption)
            .Property("TitleTextColor", &C::TitleTextColor, &C::SetTitleTextColor, "TColor")
            .Default(clWhite)
            .Property("MonthBackColor", &C::MonthBackColor, &C::SetMonthBackColor, "TColor")
            .Default(clWhite)
            .Property("TrailingTextColor", &C::TrailingTextColor, &C::SetTrailingTextColor,
                      "TColor")
            .Default(clInactiveCaptionText);
        using Y = TwwPopupYearOptions;
        TPublished<Y>()
            .Property("YearsPerColumn", &Y::YearsPerColumn, &Y::SetYearsPerColumn)
            .Default(10)
            .Property("NumberColumns", &Y::NumberColumns, &Y::SetNumberColumns)
            .Default(2)
            .Property("StartYear", &Y::StartYear, &Y::SetStartYear)
            .Default(1990)
            .Property("ShowEditYear", &Y::ShowEditYear, &Y::SetShowEditYear)
            .Default(false);
        using M = TwwMonthCalendar;
        // MaxDate and MinDate default to 0.0, which the calendar's date checks read as no limit.
        // Options defaults to the set holding only mdoDayState. CalColors, Date, Time and
        // PopupYearOptions get no default.
        TPublished<M>()
            .Property("BorderStyle", &M::BorderStyle, &M::SetBorderStyle, "TBorderStyle")
            .Default(bsNone)
            .Property("CalColors", &M::CalColors, &M::SetCalColors)
            .Property("Date", &M::Date, &M::SetDate, "TDate")
            .Property("Time", &M::Time, &M::SetTime, "TTime")
            .Property("Color", &M::Color, &M::SetColor, "TColor")
            .Default(clWindow)
            .Property("Options", &M::Options, &M::SetOptions, "TwwMonthOptions")
            .Default(TwwMonthOptions{mdoDayState})
            .Property("PopupYearOptions", &M::PopupYearOptions, &M::SetPopupYearOptions)
            .Property("FirstDayOfWeek", &M::FirstDayOfWeek, &M::SetFirstDayOfWeek)
            .Default(wwdowLocaleDefault)
            .Property("MaxSelectCount", &M::MaxSelectCount, &M::SetMaxSelectCount)
            .Default(31)
            .Property("MaxDate", &M::MaxDate, &M::SetMaxDate, "TDate")
            .Default(0.0)
            .Property("MinDate", &M::MinDate, &M::SetMinDate, "TDate")
            .Default(0.0)
            .Property("ParentColor", &M::ParentColor, &M::SetParentColor)
            .Default(false)
            .Property("TabStop", &M::TabStop, &M::SetTabStop)
            .Default(true)
            .Field("OnCalcBoldDay", &M::OnCalcBoldDay)
            .Field("OnChange", &M::OnChange)
            .Field("OnMouseDown", &M::OnMouseDown)
            .Field("OnMouseMove", &M::OnMouseMove)
            .Field("OnMouseUp", &M::OnMouseUp);
        // The class is registered after all three property lists are in place.
        RegisterClass<M>();
        // The value only drives the one-time initialiser; Done is otherwise unused.
        return true;
    }();
    (void)Done;
}
