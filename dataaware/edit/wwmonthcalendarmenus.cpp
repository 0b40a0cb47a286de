// dataaware/edit/wwmonthcalendarmenus.cpp: the title's menus: the year menu in columns with its
// edit-year item and input box, the month menu, and moving the calendar to what was chosen.
#include "dataaware/base/wwintl.h"
#include "dataaware/edit/wwcalendarmath.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "platform/forms/form.h"
#include "platform/rtl/datetime.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

#include <cstdlib>

using namespace wwcalendarmath;

namespace {

// Accepts only a whole decimal number from 1 to 9999 with nothing after it. strtol skips leading
// spaces, so " 123" passes, while "12x" and "0" fail. An empty text fails before strtol is called.
bool ParseYearAnswer(const std::string& Text, int& Year)
{
    if (Text.empty())
        return false;
    char* End = nullptr;
    const long Value = std::strtol(Text.c_str(), &End, 10);
    if (End == nullptr || *End != '\0' || Value < 1 || Value > 9999)
        return false;
    Year = static_cast<int>(Value);
    return true;
}

} // namespace

void TwwMonthCalendar::ClickTitleYear(const MCHITTESTINFO& Hit, TPoint P)
{
    // The press that closed the menu on this title only closes it.
    if (FYearMenuWasOpen && Hit.st.wMonth == FTitleMonth) {
        FYearMenuWasOpen = false;
        return;
    }
    // The title's month and its full hit date are kept for YearClick and ShowYear. The year menu
    // is made on its first use and rebuilt around the title's year on every press.
    FTitleMonth = Hit.st.wMonth;
    FTitleHit = Hit.st;
    const TPoint Corner = TitlePartCorner(P, MCHT_TITLEYEAR, true);
    if (FYearMenu == nullptr)
        FYearMenu = std::make_unique<TCalendarPopupMenu>(nullptr);
    BuildYearMenu(Hit.st.wYear);
    int X = Corner.X + 1;
    if (FPopupYearOptions->ShowEditYear() && FPopupYearOptions->YearsPerColumn() != 1) {
        // The label's column sits left of the years.
        const TCustomForm* Form = GetParentForm(this);
        const std::string& Label = DefaultIntl()->MonthCalendar()->PopupYearLabel();
        const int LabelWidth = Form != nullptr ? Form->Canvas()->TextWidth(Label) : 0;
        // Moves the popup left by the label's width plus 45 pixels scaled from 96 dpi: at 144 dpi
        // that adds 144*45/96 = 67, the fraction dropped.
        X -= LabelWidth + Screen->PixelsPerInch() * 45 / 96;
    }
    const TPoint At = ClientToScreen(TPoint{X, Corner.Y});
    FYearMenu->Popup(At.X, At.Y);
}

void TwwMonthCalendar::ClickTitleMonth(const MCHITTESTINFO& Hit, TPoint P)
{
    if (FMonthMenuWasOpen && Hit.st.wMonth == FTitleMonth) {
        FMonthMenuWasOpen = false;
        return;
    }
    FTitleMonth = Hit.st.wMonth;
    FTitleHit = Hit.st;
    const TPoint Corner = TitlePartCorner(P, MCHT_TITLEMONTH, false);
    int Year = 0, Month = 0, Day = 0;
    SplitDate(FDate, Year, Month, Day);
    // Only the title's own month is checked. Each month is enabled only when ClampedDate, built
    // from the title's year, that month and FDate's day, lies within the limits.
    for (int I = 0; I < FMonthMenu->Items()->Count(); ++I) {
        TMenuItem* Item = FMonthMenu->Items()->Items(I);
        Item->SetChecked(I + 1 == FTitleMonth);
        Item->SetEnabled(
            !OutsideLimits(ClampedDate(FTitleHit.wYear, I + 1, Day), FMinDate, FMaxDate));
    }
    const TPoint At = ClientToScreen(TPoint{Corner.X - 1, Corner.Y});
    FMonthMenu->Popup(At.X, At.Y);
}

void TwwMonthCalendar::BuildYearMenu(int TitleYear)
{
    FYearMenu->Items()->Clear();
    const auto Items = YearMenuItems(*FPopupYearOptions, TitleYear, FDate, FMinDate, FMaxDate,
                                     DefaultIntl()->MonthCalendar()->PopupYearLabel());
    for (const TYearMenuItem& Entry : Items) {
        auto* Item = new TMenuItem(FYearMenu.get());
        Item->SetCaption(Entry.Caption);
        Item->SetChecked(Entry.Checked);
        Item->SetEnabled(Entry.Enabled);
        Item->SetBreak(Entry.Break);
        // Separators, captioned "-", get no click handler.
        if (Entry.Caption != "-")
            Item->OnClick = [this](TObject* Sender) { YearClick(Sender); };
        FYearMenu->Items()->Add(Item);
    }
}

void TwwMonthCalendar::YearClick(TObject* Sender)
{
    // Both flags are cleared first, so the next title press opens a menu again. With the edit-year
    // item shown, index 0 is that item and asks for a year; other items carry their year as the
    // caption.
    FYearMenuWasOpen = false;
    FMonthMenuWasOpen = false;
    const auto* Item = static_cast<const TMenuItem*>(Sender);
    int Year = 0;
    if (FPopupYearOptions->ShowEditYear() && Item->MenuIndex() == 0)
        Year = AskForYear(FTitleHit.wYear);
    else if (!ParseYearAnswer(Item->Caption(), Year))
        return;
    ShowYear(Year);
}

int TwwMonthCalendar::AskForYear(int TitleYear)
{
    const TYearLimits Limits = AllowedYears(FDate, FMinDate, FMaxDate);
    const TYearQuestion Question =
        YearQuestion(DefaultIntl()->MonthCalendar()->EnterYearPrompt(), Limits);
    int Proposal = FirstProposal(TitleYear, FDate, FMinDate, FMaxDate, Limits);
    // Loops until an answer parses and is accepted. Cancel returns the current proposal, not the
    // title year. A rejected answer gets a new proposal from NextProposal for the next prompt.
    for (;;) {
        std::string Answer = std::to_string(Proposal);
        if (!InputQuery(Question.Caption, Question.Prompt, Answer))
            return Proposal;
        int Year = 0;
        if (ParseYearAnswer(Answer, Year) && YearAccepted(Year, FDate, FMinDate, FMaxDate))
            return Year;
        Proposal = NextProposal(Answer, Proposal, FDate, FMinDate, FMaxDate, Limits);
    }
}

void TwwMonthCalendar::ShowYear(int Year)
{
    const int TitleYear = FTitleHit.wYear;
    if (Year == TitleYear || Year < 1 || Year > 9999)
        return;
    TSystemTime Visible[2];
    Perform(MCM_GETMONTHRANGE, GMR_VISIBLE, reinterpret_cast<LPARAM>(Visible));
    // Moving forward shows the new year at the last visible month, moving back at the first, so
    // the visible month span stays in place. SetDate then moves FDate into that year, keeping its
    // month and day, and can raise EDateTimeError outside the limits.
    const int ShownMonth = Year > TitleYear ? Visible[1].wMonth : Visible[0].wMonth;
    if (ShownMonth >= 1 && ShownMonth <= 12)
        ShowCalendarDate(EncodeDate(static_cast<Word>(Year), static_cast<Word>(ShownMonth), 1));
    int DateYear = 0, Month = 0, Day = 0;
    SplitDate(FDate, DateYear, Month, Day);
    SetDate(ClampedDate(Year, Month, Day));
    Change();
}

void TwwMonthCalendar::MonthClick(TObject* Sender)
{
    FYearMenuWasOpen = false;
    FMonthMenuWasOpen = false;
    const auto* Item = static_cast<const TMenuItem*>(Sender);
    // The items are the long month names, January first.
    const int Month = Item->MenuIndex() + 1;
    if (Month < 1 || Month > 12 || Month == FTitleMonth)
        return;
    // The title's year stays and only the month changes; then the same steps as ShowYear follow.
    const int Year = FTitleHit.wYear;
    ShowCalendarDate(EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), 1));
    int DateYear = 0, DateMonth = 0, Day = 0;
    SplitDate(FDate, DateYear, DateMonth, Day);
    SetDate(ClampedDate(Year, Month, Day));
    Change();
}
