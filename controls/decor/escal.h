// controls/decor/escal.h: the month calendar: six weeks of one month under a title and the day
// names, with buttons for the months, the years and today, keys, the wheel, clicks and a month
// menu to move the date; in pop-up mode the date edit's drop-down.
#pragma once

#include "controls/decor/esbase.h"
#include "platform/forms/form.h"
#include "platform/gfx/color.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"
#include "platform/stdctrls/speedbutton.h"

#include <array>
#include <functional>
#include <string>

class TMenuItem;
class TPopupMenu;

// The calendar's own colour schemes; EsLabel declares some of the same names.
namespace escal {
enum TEsCalColorScheme { csCustom, csWindows, csGold, csOcean, csRose };
} // namespace escal
using escal::TEsCalColorScheme;

enum TEsDateFormat { dfShort, dfLong };
enum TEsDayType { dtSunday, dtMonday, dtTuesday, dtWednesday, dtThursday, dtFriday, dtSaturday };
using TEsDayNameWidth = int; // 1 to 3
using TDateChangeEvent = std::function<void(TObject* Sender, TDateTime Date)>;

// The six colours of a calendar, by index: 0 ActiveDay, 1 DayNames, 2 Days, 3 InactiveDays,
// 4 MonthAndYear, 5 Weekend. A colour set by hand makes the scheme csCustom.
class TEsCalColors : public TPersistent {
public:
    TEsCalColors();
    void Assign(const TPersistent* Source) override;

    TColor Color(int Index) const { return FColors.at(static_cast<std::size_t>(Index)); }
    void SetColor(int Index, TColor Value);
    TColor ActiveDay() const { return FColors[0]; }
    void SetActiveDay(TColor Value) { SetColor(0, Value); }
    TColor DayNames() const { return FColors[1]; }
    void SetDayNames(TColor Value) { SetColor(1, Value); }
    TColor Days() const { return FColors[2]; }
    void SetDays(TColor Value) { SetColor(2, Value); }
    TColor InactiveDays() const { return FColors[3]; }
    void SetInactiveDays(TColor Value) { SetColor(3, Value); }
    TColor MonthAndYear() const { return FColors[4]; }
    void SetMonthAndYear(TColor Value) { SetColor(4, Value); }
    TColor Weekend() const { return FColors[5]; }
    void SetWeekend(TColor Value) { SetColor(5, Value); }
    TEsCalColorScheme ColorScheme() const { return FColorScheme; }
    // Any scheme but csCustom copies its row into the six colours.
    void SetColorScheme(TEsCalColorScheme Value);

    // Told of every change (the calendar repaints).
    TNotifyEvent OnChange;

private:
    std::array<TColor, 6> FColors;
    TEsCalColorScheme FColorScheme = escal::csCustom;
    bool FInScheme = false;
};

// The day number in each of the 42 cells (index 1 to 42) of a month, and the cells of its first
// and last day.
struct TEsCalGrid {
    std::array<int, 43> Days{};
    int First = 1;
    int Last = 1;
};
TEsCalGrid CalendarGrid(int Year, int Month, TEsDayType WeekStarts);

// The cells of a client area: 8 rows of 7 (row 0 the title, row 1 the day names, rows 2 to 7
// the weeks) for a font TextHeight pixels high.
struct TEsCalLayout {
    std::array<std::array<TRect, 7>, 8> Cells{};
    int UsableWidth = 0;
};
TEsCalLayout CalendarLayout(int ClientWidth, int ClientHeight, int TextHeight);

// Where a navigation key (Page Up and Down, Home, End, the arrows, Alt+Backspace) moves Date;
// false for a key that moves nothing.
bool CalendarKeyDate(TDateTime Date, Word Key, TShiftState Shift, TDateTime Today,
                     TDateTime& NewDate);

// Publishes the calendar's properties and enumerations (once; the date edit's use them too).
void PublishCalendar();

// The first Count characters of S, whole UTF-8 characters when it is valid UTF-8, bytes
// otherwise.
std::string LeadingCharacters(const std::string& S, int Count);

class TEsCustomCalendar : public TEsBase {
public:
    explicit TEsCustomCalendar(TComponent* AOwner);
    // AsPopup: the drop-down of a date edit, a pop-up window of its parent's form.
    TEsCustomCalendar(TComponent* AOwner, bool AsPopup);
    ~TEsCustomCalendar() override;

    TEsCalColors* Colors() const { return FColors.get(); }
    void SetColors(const TEsCalColors* Value) { FColors->Assign(Value); }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEsDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TEsDateFormat Value);
    TEsDayNameWidth DayNameWidth() const { return FDayNameWidth; }
    void SetDayNameWidth(TEsDayNameWidth Value);
    bool ShowDate() const { return FShowDate; }
    void SetShowDate(bool Value);
    bool ShowInactive() const { return FShowInactive; }
    void SetShowInactive(bool Value);
    bool ShowToday() const { return FShowToday; }
    void SetShowToday(bool Value);
    TEsDayType WeekStarts() const { return FWeekStarts; }
    void SetWeekStarts(TEsDayType Value);
    std::string Version() const { return "1.08"; }
    void SetVersion(const std::string&) {}

    // True while a key or the wheel moves the date (the date edit keeps its pop-up open then).
    bool Navigating() const { return FNavigating; }
    bool PopupMode() const { return FPopup; }

    // The grid and the cells as last built and laid out.
    int DayInCell(int Index) const { return FGrid.Days.at(static_cast<std::size_t>(Index)); }
    int FirstCell() const { return FGrid.First; }
    int LastCell() const { return FGrid.Last; }
    int SelectedCell() const { return FGrid.First + FDay - 1; }
    TRect CellRect(int Row, int Col) const;
    int UsableWidth() const { return FLayout.UsableWidth; }
    // The buttons: previous and next month, previous and next year, today (null without it).
    TSpeedButton* PrevMonthButton() const { return FPrevMonth; }
    TSpeedButton* NextMonthButton() const { return FNextMonth; }
    TSpeedButton* PrevYearButton() const { return FPrevYear; }
    TSpeedButton* NextYearButton() const { return FNextYear; }
    TSpeedButton* TodayButton() const { return FToday; }
    // The month menu while it is up, else null.
    TPopupMenu* MonthMenu() const { return FMonthMenu; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TDateChangeEvent OnChange;

protected:
    // Fires OnChange with the date.
    virtual void DoChange();
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void CMCtl3DChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMGetDlgCode(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void Init(bool AsPopup);
    void Layout();
    void BuildGrid();
    void InvalidateCell(int Index);
    // Runs a navigation key; DoChange with Navigating set when the date moved.
    void Navigate(Word Key, TShiftState Shift);
    // The buttons and the wheel act as keys, OnKeyDown included.
    void PressKey(Word Key, TShiftState Shift);
    TSpeedButton* MakeButton(const char* Glyph, const std::function<void()>& Action);
    void PlaceButtons();
    void TodayClick();
    void ShowMonthMenu(int X, int Y);
    void MonthChosen(TMenuItem* Item);
    void PaintDays(TCanvas* C);

    std::unique_ptr<TEsCalColors> FColors;
    TDateTime FDate = 0;
    TSpeedButton* FPrevMonth = nullptr;
    TSpeedButton* FNextMonth = nullptr;
    TSpeedButton* FToday = nullptr;
    TSpeedButton* FNextYear = nullptr;
    TSpeedButton* FPrevYear = nullptr;
    bool FMenuShowing = false;
    bool FNavigating = false;
    TEsDateFormat FDateFormat = dfLong;
    TEsDayNameWidth FDayNameWidth = 3;
    bool FShowDate = true;
    bool FShowInactive = false;
    bool FShowToday = true;
    TBorderStyle FBorderStyle = bsNone;
    TEsDayType FWeekStarts = dtSunday;
    TEsCalGrid FGrid;
    int FYear = 0;
    int FMonth = 0;
    int FDay = 0;
    TEsCalLayout FLayout;
    int FSaturdayCol = -1;
    int FSundayCol = -1;
    bool FPopup = false;
    TPopupMenu* FMonthMenu = nullptr;
};

class TEsCalendar : public TEsCustomCalendar {
public:
    explicit TEsCalendar(TComponent* AOwner) : TEsCustomCalendar(AOwner) {}
    TEsCalendar(TComponent* AOwner, bool AsPopup) : TEsCustomCalendar(AOwner, AsPopup) {}
};
