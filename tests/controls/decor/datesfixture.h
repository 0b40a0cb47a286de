// tests/controls/decor/datesfixture.h: a shown form for the calendar and date edit tests, with
// today pinned to 15 June 2026, English (US) settings and fonts that measure the same everywhere.
#pragma once

#include "controls/decor/escal.h"
#include "controls/decor/esedcal.h"
#include "controls/decor/esutil.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

// Opens up what the tests drive directly.
class TTestCalendar : public TEsCalendar {
public:
    using TEsCalendar::TEsCalendar;
    using TEsCustomCalendar::KeyDown;
};

class DatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 6, 15) + 0.5; });
        Form = ShownForm(&App, 400, 300);
    }
    void TearDown() override
    {
        delete Form;
        SetNowSource({});
        FormatSettings = SavedSettings;
    }

    TTestCalendar* MakeCalendar(TDateTime Date, int Width = 200, int Height = 140)
    {
        auto* Calendar = new TTestCalendar(Form);
        Calendar->SetParent(Form);
        Calendar->SetBounds(10, 10, Width, Height);
        Calendar->SetDate(Date);
        Calendar->OnChange = [this](TObject* Sender, TDateTime) {
            ++Changes;
            Navigated = static_cast<TEsCustomCalendar*>(Sender)->Navigating();
        };
        Pump();
        return Calendar;
    }

    TEsDateEdit* MakeDateEdit(int Left = 10, int Top = 10, int Width = 120, int Height = 21)
    {
        auto* Edit = new TEsDateEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(Left, Top, Width, Height);
        Pump();
        return Edit;
    }

    // A focused date edit on 15 March 2000 with its calendar popped up.
    TEsDateEdit* OpenOn15March2000()
    {
        TEsDateEdit* Edit = MakeDateEdit(20, 30);
        Edit->SetDate(EncodeDate(2000, 3, 15));
        Edit->SetFocus();
        Pump();
        Edit->Button()->Click();
        return Edit;
    }

    // Presses a key with the modifiers held (VK_CONTROL, VK_MENU, VK_SHIFT).
    static void Press(int Key, std::initializer_list<int> Held = {}, const std::string& Text = {})
    {
        for (int Vk : Held)
            InjectKeyDown(Vk);
        InjectKeyPress(Key, Text);
        for (int Vk : Held)
            InjectKeyUp(Vk);
        Pump();
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TFormatSettings SavedSettings;
    int Changes = 0;
    bool Navigated = false;
};
