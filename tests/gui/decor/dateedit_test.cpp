// tests/gui/decor/dateedit_test.cpp: the date edit on a private X server: its button pops the
// calendar up under the edit as a window of its own (xwininfo sees it mapped there), a click on a
// day sets the text and closes it, Escape closes it, and while it is open the program waits
// without using the processor.
#include "tests/gui/formfixture.h"

#include "controls/decor/esedcal.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"

#include <sys/resource.h>

#include <string>

namespace {

using guitest::PumpUntil;
using guitest::RunTool;

class TDateForm : public TForm {
public:
    explicit TDateForm(TComponent* AOwner) : TForm(AOwner), Edit(new TEsDateEdit(this))
    {
        SetCaption("Date range");
        SetClientWidth(300);
        SetClientHeight(220);
        Edit->SetParent(this);
        Edit->SetBounds(20, 20, 120, 21);
    }
    TEsDateEdit* Edit;
};

class DateEditX11 : public guitest::FormScreenTest<TDateForm> {
protected:
    TDateForm* MakeForm() override { return new TDateForm(App.get()); }

    void SetUp() override
    {
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 6, 15) + 0.5; });
        guitest::FormScreenTest<TDateForm>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Form->Edit->SetDate(EncodeDate(2000, 3, 15));
        Form->Edit->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Form->Edit->Focused() && Painted(); }));
    }
    void TearDown() override
    {
        guitest::FormScreenTest<TDateForm>::TearDown();
        SetNowSource({});
        FormatSettings = Saved;
    }

    TEsCalendar* Calendar() { return Form->Edit->Calendar(); }

    // What xwininfo says of the calendar's window.
    std::string CalendarInfo()
    {
        const auto Native = DisplayDriver().NativeId(Calendar()->Handle());
        return RunTool(Display, {"xwininfo", "-id", std::to_string(Native)}).Output;
    }
    static int Field(const std::string& Info, const std::string& Name)
    {
        const std::size_t At = Info.find(Name);
        return At == std::string::npos ? -1 : std::stoi(Info.substr(At + Name.size()));
    }

    // Clicks the edit's button and waits for the calendar's window to be mapped.
    void DropDown()
    {
        ClickAt(Form->Edit->Button(), Middle(Form->Edit->Button()));
        ASSERT_TRUE(PumpUntil([&] { return Form->Edit->PopupActive(); }));
        ASSERT_NE(Calendar(), nullptr);
        ASSERT_TRUE(PumpUntil(
            [&] { return CalendarInfo().find("Map State: IsViewable") != std::string::npos; }));
    }

    TFormatSettings Saved;
};

TEST_F(DateEditX11, TheButtonPopsTheCalendarUnderTheEdit)
{
    DropDown();
    const std::string Info = CalendarInfo();
    const TPoint Under = OnScreen(Form->Edit, TPoint{-2, Form->Edit->Height() - 2});
    EXPECT_EQ(Field(Info, "Absolute upper-left X:"), Under.X) << Info;
    EXPECT_EQ(Field(Info, "Absolute upper-left Y:"), Under.Y) << Info;
    EXPECT_EQ(Field(Info, "Width:"), 200);
    EXPECT_EQ(Field(Info, "Height:"), 140);
    EXPECT_EQ(Calendar()->Date(), EncodeDate(2000, 3, 15));
}

TEST_F(DateEditX11, AClickOnADaySetsTheTextAndClosesTheCalendar)
{
    DropDown();
    const TRect Day = Calendar()->CellRect(5, 1); // cell 23: 20 March
    ClickAt(Calendar(), TPoint{(Day.Left + Day.Right) / 2, (Day.Top + Day.Bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return !Form->Edit->PopupActive(); }));
    EXPECT_EQ(Form->Edit->Text(), "3/20/2000");
    EXPECT_TRUE(PumpUntil(
        [&] { return CalendarInfo().find("Map State: IsViewable") == std::string::npos; }));
    EXPECT_TRUE(Form->Edit->Focused());
}

TEST_F(DateEditX11, EscapeClosesTheCalendar)
{
    DropDown();
    Keys({"Right", "Escape"});
    ASSERT_TRUE(PumpUntil([&] { return !Form->Edit->PopupActive(); }));
    EXPECT_EQ(Form->Edit->Text(), "3/16/2000"); // the key moved the date and kept it open
    EXPECT_TRUE(PumpUntil(
        [&] { return CalendarInfo().find("Map State: IsViewable") == std::string::npos; }));
}

TEST_F(DateEditX11, AnOpenCalendarWaitsWithoutUsingTheProcessor)
{
    DropDown();
    ASSERT_TRUE(guitest::Settle()); // the opening's own work is done
    const auto CpuMs = [] {
        rusage Usage{};
        getrusage(RUSAGE_SELF, &Usage);
        return (Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) * 1000L +
               (Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1000L;
    };
    const long Before = CpuMs();
    EXPECT_EQ(WaitUntil([] { return false; }, 1000), prTimedOut);
    const long Used = CpuMs() - Before;
    EXPECT_LT(Used, 50) << "milliseconds of processor time in one second of waiting";
    EXPECT_TRUE(Form->Edit->PopupActive());
}

} // namespace
