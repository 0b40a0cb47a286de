// controls/decor/escalinput.cpp: what moves the calendar's date: keys, the wheel, the buttons,
// clicks on the days and the month menu on the title.
#include "controls/decor/escal.h"

#include "controls/decor/esutil.h"
#include "platform/forms/menus.h"
#include "platform/rtl/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>

// CalendarKeyDate turns the key into a new date; when it yields nothing or the same date, neither
// SetDate nor DoChange runs.
void TEsCustomCalendar::Navigate(Word Key, TShiftState Shift)
{
    TDateTime NewDate = 0;
    if (!CalendarKeyDate(FDate, Key, Shift, ::Date(), NewDate) || NewDate == FDate)
        return;
    SetDate(NewDate);
    // Navigating() is true only while DoChange runs here. The date edit's CalendarChange reads it
    // so that a keyboard move keeps the pop-up open while a real choice closes it. The flag is
    // cleared before any exception from a handler passes on.
    FNavigating = true;
    try {
        DoChange();
    } catch (...) {
        FNavigating = false;
        throw;
    }
    FNavigating = false;
}

void TEsCustomCalendar::PressKey(Word Key, TShiftState Shift)
{
    // Key is a copy, so callers can pass a constant and whatever the handlers do to it stays here.
    KeyDown(Key, Shift);
}

void TEsCustomCalendar::KeyDown(Word& Key, TShiftState Shift)
{
    // The base handler runs first; when it zeroes Key (as the date edit's CalendarKeyDown does for
    // Escape and Alt+Up), the calendar does not move.
    TEsBase::KeyDown(Key, Shift);
    if (Key != 0)
        Navigate(Key, Shift);
}

void TEsCustomCalendar::KeyPress(char& Key)
{
    TEsBase::KeyPress(Key);
    // Enter and space confirm the current date without moving it; character code 26 jumps to today
    // without firing DoChange.
    if (Key == '\r' || Key == ' ')
        DoChange();
    else if (Key == 26)
        SetDate(::Date());
}

void TEsCustomCalendar::WMMouseWheel(TMessage& Message)
{
    Inherited(Message);
    // The high word of WParam is the signed wheel delta, so it is cast to 16 bits to keep its
    // sign; 120 is one notch. One notch sends Page Up or Page Down, more than one notch sends the
    // same key with Ctrl, and less than a notch sends Up or Down. For example, -240 becomes
    // Ctrl+Page Down.
    const int Step = static_cast<std::int16_t>(HiWord(Message.WParam));
    if (Step == 120 || Step == -120)
        PressKey(Step > 0 ? VK_PRIOR : VK_NEXT, {});
    else if (Step > 120 || Step < -120)
        PressKey(Step > 0 ? VK_PRIOR : VK_NEXT, {ssCtrl});
    else if (Step != 0)
        PressKey(Step > 0 ? VK_UP : VK_DOWN, {});
    Message.Result = 1;
}

void TEsCustomCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Clicks are ignored while the month menu is up.
    if (FMenuShowing)
        return;
    if (!Focused() && CanFocus())
        SetFocus();
    TEsBase::MouseDown(Button, Shift, X, Y);
    if (!HandleAllocated())
        return;
    const TPoint P{X, Y};
    // While the calendar holds the mouse capture, the mouse goes to it and not to the speed
    // buttons. A click inside a button's bounds is therefore passed to that button by hand.
    if (GetCapture() == Handle())
        for (TSpeedButton* B : {FPrevMonth, FNextMonth, FPrevYear, FNextYear, FToday})
            if (B != nullptr && PtInRect(B->BoundsRect(), P)) {
                B->Click();
                return;
            }
    // Cells 1 to 42 are six weeks of seven days from row 2 down. Cell 9 is row 3, column 1.
    int Index = 0;
    for (int I = 1; I <= 42 && Index == 0; ++I)
        if (PtInRect(CellRect(2 + (I - 1) / 7, (I - 1) % 7), P))
            Index = I;
    if (Index == 0 || FMonth == 0)
        return;
    // Cells are consecutive days, so the offset from the selected cell is a day count. With cell
    // 10 selected, a click on cell 3 moves back 7 days.
    const int Steps = Index - SelectedCell();
    // With inactive days hidden, a click that would leave the shown month is dropped.
    if (Steps != 0 && !FShowInactive) {
        Word Y2 = 0, M2 = 0, D2 = 0;
        DecodeDate(FDate + Steps, Y2, M2, D2);
        if (M2 != FMonth || Y2 != FYear)
            return;
    }
    if (Steps != 0)
        SetDate(FDate + Steps);
    // Any button moves the date, but only the left button confirms it.
    if (Button == mbLeft)
        DoChange();
}

void TEsCustomCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Focused() && CanFocus())
        SetFocus();
    TEsBase::MouseUp(Button, Shift, X, Y);
    // A right click on the title strip, between the year buttons, opens the month menu, but only
    // when no PopupMenu is assigned.
    if (Button == mbRight && HandleAllocated() && Y < CellRect(1, 0).Top &&
        X > FPrevYear->Left() + FPrevYear->Width() && X < FNextYear->Left() &&
        PopupMenu() == nullptr)
        ShowMonthMenu(X, Y);
}

void TEsCustomCalendar::ShowMonthMenu(int X, int Y)
{
    if (FMonthMenu == nullptr)
        FMonthMenu = new TPopupMenu(this);
    FMonthMenu->Items()->Clear();
    // Seven months centred on the current one, with the current month at position 3. With FMonth
    // 2, position 0 gives (1 + 0 - 3 + 12) % 12 + 1 = 11, November.
    for (int Position = 0; Position < 7; ++Position) {
        const int Month = (FMonth - 1 + Position - 3 + 12) % 12 + 1;
        auto* Item = new TMenuItem(FMonthMenu);
        Item->SetCaption(FormatSettings.LongMonthNames[static_cast<std::size_t>(Month - 1)]);
        Item->SetEnabled(Enabled());
        Item->SetTag(Month);
        Item->OnClick = [this](TObject* Sender) { MonthChosen(static_cast<TMenuItem*>(Sender)); };
        FMonthMenu->Items()->Add(Item);
    }
    PostMessage(Handle(), WM_MOUSEMOVE, 0, MakeLParam(X, Y));
    // MouseDown checks this flag. It is cleared on every way out.
    FMenuShowing = true;
    const bool HadCapture = GetCapture() == Handle();
    const TPoint At = ClientToScreen(TPoint{X, Y});
    try {
        // The menu is raised by three and a half times SM_CYMENU, so its middle item lands near
        // the pointer.
        FMonthMenu->Popup(At.X - 20, At.Y - GetSystemMetrics(SM_CYMENU) * 7 / 2);
        Application->ProcessMessages();
    } catch (...) {
        FMenuShowing = false;
        throw;
    }
    FMenuShowing = false;
    // When the calendar is a pop-up and held the capture before the menu opened, it takes the
    // capture back afterwards.
    if (FPopup && HadCapture && HandleAllocated())
        SetCapture(Handle());
}

void TEsCustomCalendar::MonthChosen(TMenuItem* Item)
{
    // The Tag holds the month and MenuIndex the position. Months above the current one at
    // positions 0 to 2 fall in the previous year, and months below it at positions 4 to 6 fall in
    // the next. With FMonth 2, November at position 0 means November of FYear - 1.
    const int Month = static_cast<int>(Item->Tag());
    const int Position = Item->MenuIndex();
    int Year = FYear;
    if (Month > FMonth && Position < 3)
        --Year;
    else if (Month < FMonth && Position > 3)
        ++Year;
    // The day is clamped to the target month: the 31st, moved to a 30-day month, becomes the 30th.
    const int Day = std::min(FDay, esutil::DaysInMonth(Year, Month));
    SetDate(EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day)));
}
