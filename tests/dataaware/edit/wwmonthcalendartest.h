// tests/dataaware/edit/wwmonthcalendartest.h: what the tests of TwwMonthCalendar share: the
// month calendar tests' shown form, fixed clock and hit-test helpers, with a TwwMonthCalendar
// placed on it and a script that acts while one of its menus is open.
#pragma once

#include "dataaware/base/wwintl.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "tests/platform/forms/menutest.h"
#include "tests/platform/stdctrls/monthcaltest.h"

#include <functional>
#include <string>

inline TDateTime D(int Y, int M, int Day)
{
    return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(Day));
}

inline std::string YmdOf(TDateTime Value)
{
    return FormatDateTime("yyyy-mm-dd", Value);
}

class WwMonthCalendarTest : public MonthCalTest {
protected:
    // The library's international settings belong to the application, which each test makes
    // anew: the last test's went with its application.
    void SetUp() override
    {
        MonthCalTest::SetUp();
        CreateDefaultIntl();
    }

    // A calendar at (10, 10) on the form, set up before its window is made; OnChange counted.
    TwwMonthCalendar* MakeWw(const std::function<void(TwwMonthCalendar*)>& Setup = {},
                             int Width = 200, int Height = 180)
    {
        auto* C = Place<TwwMonthCalendar>(10, 10, Width, Height);
        C->OnChange = [this](TObject*) { ++Changes; };
        if (Setup)
            Setup(C);
        C->HandleNeeded();
        Pump();
        return C;
    }
    // A point of the region Code (of that date, given one), which must exist.
    static TPoint At(TWinControl* C, UINT Code, const std::string& Date = {})
    {
        const auto P = Find(C, Code, Date);
        EXPECT_TRUE(P.has_value()) << std::hex << Code << " " << Date;
        return P.value_or(TPoint{-1, -1});
    }

    int Changes = 0;
};
