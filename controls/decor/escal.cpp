// controls/decor/escal.cpp: the calendar's colours, its grid and layout arithmetic, its state
// and setters, and its window.
#include "controls/decor/escal.h"

#include "controls/decor/esutil.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <cmath>

namespace {

// One row per scheme, in the order of TEsCalColorScheme, so a scheme value indexes its row
// directly. The six entries follow TEsCalColors' colour indices. The constructor copies the
// csWindows row, and SetColorScheme never copies the csCustom row.
constexpr std::array<std::array<TColor, 6>, 5> SchemeRows = {{
    {0x000000FF, 0x00000080, 0x00000000, 0x00808080, 0x00FF0000, 0x000000FF}, // csCustom: unused
    {0x000000FF, 0x00000080, 0x00000000, 0x00808080, 0x00FF0000, 0x000000FF}, // csWindows
    {0x00000000, 0x00000000, 0x0000FFFF, 0x00808080, 0x00000000, 0x00808000}, // csGold
    {0x00000000, 0x00000000, 0x00FFFF00, 0x00808080, 0x00000000, 0x00800000}, // csOcean
    {0x000000FF, 0x000000FF, 0x00FF00FF, 0x00808080, 0x00FF0000, 0x00808000}, // csRose
}};

} // namespace

void PublishCalendar()
{
    // The static's initializer runs the registrations on the first call only. Later calls,
    // including one from every calendar's Init, do nothing.
    static const bool Done = [] {
        RegisterEnumeration("TEsCalColorScheme",
                            {"csCustom", "csWindows", "csGold", "csOcean", "csRose"});
        RegisterEnumeration<TEsDateFormat>({"dfShort", "dfLong"});
        RegisterEnumeration<TEsDayType>({"dtSunday", "dtMonday", "dtTuesday", "dtWednesday",
                                         "dtThursday", "dtFriday", "dtSaturday"});
        using K = TEsCalColors;
        TPublished<K>()
            .Property("ActiveDay", &K::ActiveDay, &K::SetActiveDay, "TColor")
            .Property("DayNames", &K::DayNames, &K::SetDayNames, "TColor")
            .Property("Days", &K::Days, &K::SetDays, "TColor")
            .Property("InactiveDays", &K::InactiveDays, &K::SetInactiveDays, "TColor")
            .Property("MonthAndYear", &K::MonthAndYear, &K::SetMonthAndYear, "TColor")
            .Property("Weekend", &K::Weekend, &K::SetWeekend, "TColor")
            .Property("ColorScheme", &K::ColorScheme, &K::SetColorScheme, "TEsCalColorScheme");
        using C = TEsCustomCalendar;
        TPublished<C>()
            .Property("Colors", &C::Colors)
            .Property("DayNameWidth", &C::DayNameWidth, &C::SetDayNameWidth)
            .Property("DateFormat", &C::DateFormat, &C::SetDateFormat)
            .Property("ShowDate", &C::ShowDate, &C::SetShowDate)
            .Property("ShowInactive", &C::ShowInactive, &C::SetShowInactive)
            .Property("ShowToday", &C::ShowToday, &C::SetShowToday)
            .Property("Version", &C::Version, &C::SetVersion)
            .Stored(false)
            .Property("WeekStarts", &C::WeekStarts, &C::SetWeekStarts)
            .Field("OnChange", &C::OnChange, "TDateChangeEvent");
        // The value only serves to run the lambda once.
        return true;
    }();
    (void)Done;
}

// ---- TEsCalColors ------------------------------------------------------------------------------

TEsCalColors::TEsCalColors() : FColors(SchemeRows[escal::csWindows]) {}

// Copies the colours and the scheme straight into the fields, so OnChange does not fire. Any other
// kind of source goes to TPersistent::Assign.
void TEsCalColors::Assign(const TPersistent* Source)
{
    if (const auto* From = dynamic_cast<const TEsCalColors*>(Source)) {
        FColors = From->FColors;
        FColorScheme = From->FColorScheme;
        return;
    }
    TPersistent::Assign(Source);
}

void TEsCalColors::SetColor(int Index, TColor Value)
{
    // at() throws std::out_of_range for an index outside 0 to 5.
    TColor& Slot = FColors.at(static_cast<std::size_t>(Index));
    if (Slot == Value)
        return;
    Slot = Value;
    // OnChange runs before the scheme is reset, so a handler that reads ColorScheme still sees the
    // old scheme.
    if (OnChange)
        OnChange(this);
    if (!FInScheme)
        FColorScheme = escal::csCustom;
}

void TEsCalColors::SetColorScheme(TEsCalColorScheme Value)
{
    if (Value == FColorScheme)
        return;
    FColorScheme = Value;
    // Choosing csCustom keeps the current six colours and only relabels them.
    if (Value == escal::csCustom)
        return;
    FInScheme = true;
    // The whole row is assigned at once and OnChange fires a single time. SetColor is bypassed, so
    // the scheme just stored is not reset to csCustom.
    FColors = SchemeRows[static_cast<std::size_t>(Value)];
    FInScheme = false;
    if (OnChange)
        OnChange(this);
}

// ---- arithmetic --------------------------------------------------------------------------------

TEsCalGrid CalendarGrid(int Year, int Month, TEsDayType WeekStarts)
{
    TEsCalGrid Grid;
    const int D = DayOfWeek(EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), 1));
    const int Starts = static_cast<int>(WeekStarts);
    // Puts the first day of the month in cell 1 to 7, counted from the column WeekStarts names.
    // With D = 1 and dtSunday (0), First is 1. With D = 1 and dtMonday (1), D - 1 < 1 adds 7, so
    // First is 7.
    Grid.First = D - Starts + (D - 1 < Starts ? 7 : 0);
    // For example, First 7 in a 31-day month gives Last 37. The largest possible value, 7 + 31 -
    // 1, stays within the 42 cells.
    Grid.Last = Grid.First + esutil::DaysInMonth(Year, Month) - 1;
    const int PrevYear = Month == 1 ? Year - 1 : Year;
    const int PrevMonth = Month == 1 ? 12 : Month - 1;
    int Day = esutil::DaysInMonth(PrevYear, PrevMonth);
    // Fills the cells before First backwards with the previous month's last days. With First 4 and
    // a 30-day previous month, cells 3, 2 and 1 get 30, 29 and 28. Days[0] is never written.
    for (int I = Grid.First - 1; I >= 1; --I)
        Grid.Days[static_cast<std::size_t>(I)] = Day--;
    Day = 1;
    for (int I = Grid.First; I <= 42; ++I) {
        Grid.Days[static_cast<std::size_t>(I)] = Day++;
        // After the last day the count restarts, so the trailing cells show the next month's first
        // days.
        if (I == Grid.Last)
            Day = 1;
    }
    return Grid;
}

TEsCalLayout CalendarLayout(int ClientWidth, int ClientHeight, int TextHeight)
{
    TEsCalLayout L;
    // Leaves a 4-pixel margin on each side, matching X and Y starting at 4 below.
    L.UsableWidth = ClientWidth - 8;
    std::array<int, 7> Widths{};
    // Spreads the remainder over the first columns. ClientWidth 200 gives 192 usable pixels, 192 /
    // 7 = 27 remainder 3, so columns 0 to 2 are 28 wide and columns 3 to 6 are 27, together 192.
    for (int C = 0; C < 7; ++C)
        Widths[static_cast<std::size_t>(C)] = L.UsableWidth / 7 + (C < L.UsableWidth % 7 ? 1 : 0);
    // Halves to even, as the rounding of the day expects.
    std::array<int, 8> Heights{};
    Heights[0] = static_cast<int>(std::lrint(TextHeight * 1.3));
    Heights[1] = static_cast<int>(std::lrint(TextHeight * 1.5));
    // The six week rows share what is left after the title, the day names and the 8 pixels of
    // margin. With TextHeight 13 the first two rows are 17 and 20 (16.9 and 19.5 rounded), and
    // ClientHeight 140 gives (140 - 17 - 20 - 8) / 6 = 15.
    const int Week = (ClientHeight - Heights[0] - Heights[1] - 8) / 6;
    for (int R = 2; R < 8; ++R)
        Heights[static_cast<std::size_t>(R)] = Week;
    int Used = 0;
    for (int H : Heights)
        Used += H;
    // The pixels lost to the division go to the title and the day names, the larger half to the
    // title. In the example, Used is 17 + 20 + 90 = 127, so Rest is 5. The title grows to 20 and
    // the day names to 22, and all rows together fill 140 - 8.
    const int Rest = ClientHeight - Used - 8;
    Heights[0] += Rest - Rest / 2;
    Heights[1] += Rest / 2;
    int Y = 4;
    for (int R = 0; R < 8; ++R) {
        int X = 4;
        for (int C = 0; C < 7; ++C) {
            const int W = Widths[static_cast<std::size_t>(C)];
            L.Cells[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] =
                Rect(X, Y, X + W, Y + Heights[static_cast<std::size_t>(R)]);
            X += W;
        }
        Y += Heights[static_cast<std::size_t>(R)];
    }
    return L;
}

namespace {

// The same day in the month Months away, cut to that month's length.
TDateTime MoveMonths(TDateTime Date, int Months)
{
    Word Y = 0, M = 0, D = 0;
    DecodeDate(Date, Y, M, D);
    // Counts months from year 0, so the carry across a year boundary falls out of / and %. January
    // 2024 minus 1 gives index 24287, which is year 2023, month 11 + 1 = December.
    int Index = Y * 12 + (M - 1) + Months;
    const int Year = Index / 12;
    const int Month = Index % 12 + 1;
    const int Days = esutil::DaysInMonth(Year, Month);
    // Clamps the day, so 31 January moved by one month becomes 29 February in 2024.
    return EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month),
                      static_cast<Word>(std::min<int>(D, Days)));
}

} // namespace

bool CalendarKeyDate(TDateTime Date, Word Key, TShiftState Shift, TDateTime Today,
                     TDateTime& NewDate)
{
    const bool Ctrl = Shift.Contains(ssCtrl);
    // Plain means that none of Shift, Ctrl or Alt is held.
    const bool Plain = !Shift.Contains(ssShift) && !Ctrl && !Shift.Contains(ssAlt);
    Word Y = 0, M = 0, D = 0;
    DecodeDate(Date, Y, M, D);
    switch (Key) {
    case VK_BACK:
        // Alt is required here and the other modifiers are ignored.
        if (!Shift.Contains(ssAlt))
            return false;
        NewDate = Today;
        return true;
    case VK_PRIOR:
        // Ctrl is tested first, so Ctrl with Shift or Alt still moves a whole year, while Shift or
        // Alt alone moves nothing.
        if (Ctrl)
            NewDate = MoveMonths(Date, -12);
        else if (Plain)
            NewDate = MoveMonths(Date, -1);
        else
            return false;
        return true;
    case VK_NEXT:
        if (Ctrl)
            NewDate = MoveMonths(Date, 12);
        else if (Plain)
            NewDate = MoveMonths(Date, 1);
        else
            return false;
        return true;
    default:
        break;
    }
    // Every key below acts only without modifiers.
    if (!Plain)
        return false;
    switch (Key) {
    case VK_END:
        NewDate = EncodeDate(Y, M, static_cast<Word>(esutil::DaysInMonth(Y, M)));
        return true;
    case VK_HOME:
        NewDate = EncodeDate(Y, M, 1);
        return true;
    case VK_LEFT:
        // The arrows step the date by 1 and 7, a day and a week, and may leave the current month.
        NewDate = Date - 1;
        return true;
    case VK_RIGHT:
        NewDate = Date + 1;
        return true;
    case VK_UP:
        NewDate = Date - 7;
        return true;
    case VK_DOWN:
        NewDate = Date + 7;
        return true;
    default:
        return false;
    }
}

std::string LeadingCharacters(const std::string& S, int Count)
{
    // A Count of zero or less yields an empty string.
    if (Count <= 0)
        return {};
    // substr clamps to the string's length, so a Count past the end returns all of S.
    if (!IsValidUtf8(S))
        return S.substr(0, static_cast<std::size_t>(Count));
    std::size_t I = 0;
    char32_t Code = 0;
    for (int N = 0; N < Count && I < S.size(); ++N)
        DecodeUtf8At(S, I, Code);
    return S.substr(0, I);
}

// ---- TEsCustomCalendar -------------------------------------------------------------------------

TEsCustomCalendar::TEsCustomCalendar(TComponent* AOwner) : TEsBase(AOwner)
{
    Init(false);
}

TEsCustomCalendar::TEsCustomCalendar(TComponent* AOwner, bool AsPopup) : TEsBase(AOwner)
{
    Init(AsPopup);
}

void TEsCustomCalendar::Init(bool AsPopup)
{
    PublishCalendar();
    FPopup = AsPopup;
    FColors = std::make_unique<TEsCalColors>();
    // Any colour or scheme change repaints the whole calendar.
    FColors->OnChange = [this](TObject*) { Invalidate(); };
    TControlStyle Style = ControlStyle();
    Style.Exclude(csCaptureMouse);
    Style.Include(csClickEvents);
    Style.Include(csFramed);
    SetControlStyle(Style);
    SetTabStop(true);
    // Keeps the position and sets the default size. No handle exists yet, so the overridden
    // SetBounds reaches Layout, which returns before PlaceButtons. That matters because
    // PlaceButtons uses the four month and year buttons, which are only made below.
    SetBounds(Left(), Top(), 200, 140);
    // The month and year buttons replay Page Up and Page Down, with Ctrl for a year, through
    // PressKey. They therefore move the date exactly as the keyboard does.
    FPrevMonth = MakeButton("ESLEFTARROW", [this] { PressKey(VK_PRIOR, {}); });
    FNextMonth = MakeButton("ESRIGHTARROW", [this] { PressKey(VK_NEXT, {}); });
    FToday = MakeButton("ESTODAY", [this] { TodayClick(); });
    FNextYear = MakeButton("ESRIGHTARROWS", [this] { PressKey(VK_NEXT, {ssCtrl}); });
    FPrevYear = MakeButton("ESLEFTARROWS", [this] { PressKey(VK_PRIOR, {ssCtrl}); });
}

TEsCustomCalendar::~TEsCustomCalendar() = default;

TSpeedButton* TEsCustomCalendar::MakeButton(const char* Glyph, const std::function<void()>& Action)
{
    // The calendar both owns the button and parents it, so the button is freed with the calendar.
    auto* Button = new TSpeedButton(this);
    Button->SetFlat(true);
    TBitmap Picture;
    Picture.LoadFromResourceName(Glyph);
    Button->SetGlyph(&Picture);
    // Action is captured by value, so a temporary std::function passed in stays valid for the
    // button's lifetime.
    Button->OnClick = [Action](TObject*) { Action(); };
    Button->SetParent(this);
    return Button;
}

void TEsCustomCalendar::TodayClick()
{
    // The date is set only if it differs, but DoChange fires regardless, so clicking Today on
    // today still reports the date. SetDate itself never fires OnChange.
    if (::Date() != FDate)
        SetDate(::Date());
    DoChange();
}

TRect TEsCustomCalendar::CellRect(int Row, int Col) const
{
    // at() throws for a row outside 0 to 7 or a column outside 0 to 6.
    return FLayout.Cells.at(static_cast<std::size_t>(Row)).at(static_cast<std::size_t>(Col));
}

void TEsCustomCalendar::DoChange()
{
    if (OnChange)
        OnChange(this, FDate);
}

void TEsCustomCalendar::SetDate(TDateTime Value)
{
    if (Value == FDate)
        return;
    Word Y = 0, M = 0, D = 0;
    DecodeDate(Value, Y, M, D);
    // In the same, already built month only the old and new selected cells are repainted,
    // otherwise the whole control. SelectedCell still uses the old day here, so this call hits the
    // cell being left.
    if (Y == FYear && M == FMonth && FMonth != 0)
        InvalidateCell(SelectedCell());
    else
        Invalidate();
    FDate = Value;
    FYear = Y;
    FMonth = M;
    FDay = D;
    // The grid is rebuilt before the second InvalidateCell, so SelectedCell uses the new month's
    // First. With First 4, moving from day 3 to day 10 invalidates cell 6 and then cell 13.
    BuildGrid();
    InvalidateCell(SelectedCell());
}

void TEsCustomCalendar::BuildGrid()
{
    // FMonth stays 0 until the first SetDate, and no grid is built before then.
    if (FMonth != 0)
        FGrid = CalendarGrid(FYear, FMonth, FWeekStarts);
}

void TEsCustomCalendar::InvalidateCell(int Index)
{
    if (!HandleAllocated() || Index < 1 || Index > 42)
        return;
    // Cells 1 to 42 fill rows 2 to 7 left to right. Cell 13 is row 2 + 12 / 7 = 3, column 12 % 7 =
    // 5.
    const TRect R = CellRect(2 + (Index - 1) / 7, (Index - 1) % 7);
    InvalidateRect(Handle(), &R, false);
}

void TEsCustomCalendar::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // The border lives in the window styles of CreateParams, so the window must be recreated.
    RecreateWnd();
}

void TEsCustomCalendar::SetDateFormat(TEsDateFormat Value)
{
    if (Value == FDateFormat)
        return;
    FDateFormat = Value;
    Invalidate();
}

void TEsCustomCalendar::SetDayNameWidth(TEsDayNameWidth Value)
{
    if (Value == FDayNameWidth)
        return;
    FDayNameWidth = Value;
    Invalidate();
}

void TEsCustomCalendar::SetShowDate(bool Value)
{
    if (Value == FShowDate)
        return;
    FShowDate = Value;
    Invalidate();
}

void TEsCustomCalendar::SetShowInactive(bool Value)
{
    if (Value == FShowInactive)
        return;
    FShowInactive = Value;
    Invalidate();
}

void TEsCustomCalendar::SetShowToday(bool Value)
{
    if (Value == FShowToday)
        return;
    FShowToday = Value;
    if (Value) {
        FToday = MakeButton("ESTODAY", [this] { TodayClick(); });
    } else {
        // The button is owned by the calendar, so deleting it here frees it at once. PlaceButtons
        // skips a null FToday.
        delete FToday;
        FToday = nullptr;
    }
    // Layout places a new Today button, but only once a handle exists; otherwise CreateWnd does it
    // later.
    Layout();
    Invalidate();
}

void TEsCustomCalendar::SetWeekStarts(TEsDayType Value)
{
    if (Value == FWeekStarts)
        return;
    FWeekStarts = Value;
    // While loading, only the value is stored. The grid picks it up the next time BuildGrid runs,
    // as SetDate does.
    if (ComponentState().Contains(csLoading))
        return;
    BuildGrid();
    Invalidate();
}

void TEsCustomCalendar::CreateParams(TCreateParams& Params)
{
    TEsBase::CreateParams(Params);
    if (FBorderStyle == bsSingle)
        Params.Style |= WS_BORDER;
    if (FPopup) {
        // A pop-up is a top-level window rather than a child, always with a border. CS_SAVEBITS
        // has the system keep the pixels beneath it, so closing it needs no repaint of what it
        // covered.
        Params.Style = (Params.Style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP | WS_BORDER;
        Params.WindowClass.Style |= CS_SAVEBITS;
        if (Ctl3D())
            SetCtl3D(false);
        // ExStyle is replaced, not extended, so anything the base set there is dropped for a
        // pop-up.
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
    } else if (Ctl3D() && FBorderStyle == bsSingle) {
        // With Ctl3D, the single border is drawn as a sunken client edge instead of a flat
        // WS_BORDER.
        Params.Style &= ~static_cast<DWORD>(WS_BORDER);
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
}

void TEsCustomCalendar::CreateWnd()
{
    TEsBase::CreateWnd();
    // Layout needs the handle, so it runs only after the window exists.
    Layout();
    // A zero date means none was set, so the calendar opens on today.
    if (FDate == 0)
        SetDate(::Date());
}

void TEsCustomCalendar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TEsBase::SetBounds(ALeft, ATop, AWidth, AHeight);
    // While loading, layout waits for CreateWnd, which runs it once the handle exists.
    if (!ComponentState().Contains(csLoading))
        Layout();
}

void TEsCustomCalendar::Layout()
{
    if (!HandleAllocated())
        return;
    // The canvas takes the control's font before measuring, so the rows scale with that font. "Yy"
    // covers both a capital's height and a descender.
    Canvas()->SetFont(Font());
    const TRect Client = ClientRect();
    FLayout = CalendarLayout(Client.Width(), Client.Height(), Canvas()->TextHeight("Yy"));
    PlaceButtons();
}

void TEsCustomCalendar::PlaceButtons()
{
    // The title buttons are 4 pixels shorter than the title row. Fit widens a button to its
    // glyph's width plus 3 when the cell-derived width is smaller.
    const int H = CellRect(0, 0).Height() - 4;
    const auto Fit = [](TSpeedButton* B, int W) { return std::max(W, B->Glyph()->Width() + 3); };
    const int ClientW = ClientRect().Width();
    const int PrevW = Fit(FPrevMonth, CellRect(0, 0).Width() - 4);
    FPrevMonth->SetBounds(4, 4, PrevW, H);
    const int NextW = Fit(FNextMonth, CellRect(0, 6).Width() - 4);
    FNextMonth->SetBounds(ClientW - 4 - NextW, 4, NextW, H);
    const int NextYearW = Fit(FNextYear, CellRect(0, 1).Width() - 4);
    // The year buttons sit against the month buttons: next year just left of next month, previous
    // year just right of previous month.
    FNextYear->SetBounds(FNextMonth->Left() - NextYearW, 4, NextYearW, H);
    const int PrevYearW = Fit(FPrevYear, CellRect(0, 5).Width() - 4);
    FPrevYear->SetBounds(FPrevMonth->Left() + FPrevMonth->Width(), 4, PrevYearW, H);
    if (FToday != nullptr) {
        // The Today button spans the last two columns of the bottom week row, inset 4 pixels from
        // the bottom-right corner.
        const int W = CellRect(7, 5).Width() + CellRect(7, 6).Width() - 4;
        const int TH = CellRect(7, 0).Height();
        FToday->SetBounds(ClientW - 4 - W, ClientRect().Height() - 4 - TH, W, TH);
    }
}

// ---- messages ----------------------------------------------------------------------------------

const TMessageMap& TEsCustomCalendar::ClassMessageMap()
{
    // The handler table is sorted and built once at compile time, and TEsBase's map is named as
    // its base.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TEsCustomCalendar::CMCtl3DChanged>(CM_CTL3DCHANGED),
        OnMessage<&TEsCustomCalendar::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TEsCustomCalendar::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TEsCustomCalendar::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TEsCustomCalendar::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TEsCustomCalendar::WMGetDlgCode>(WM_GETDLGCODE),
        OnMessage<&TEsCustomCalendar::WMMouseWheel>(WM_MOUSEWHEEL),
    });
    static constexpr TMessageMap Map{Handlers, &TEsBase::ClassMessageMap};
    return Map;
}

void TEsCustomCalendar::CMCtl3DChanged(TMessage& Message)
{
    Inherited(Message);
    if (ComponentState().Contains(csLoading) || !HandleAllocated())
        return;
    // CreateParams picks the border from Ctl3D when the border is single, so only then is the
    // window recreated.
    if (FBorderStyle == bsSingle)
        RecreateWnd();
    Invalidate();
}

void TEsCustomCalendar::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    if (ComponentState().Contains(csLoading))
        return;
    // A new font changes the text height and with it every row and button.
    Layout();
    Invalidate();
}

void TEsCustomCalendar::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // Only the selected cell is invalidated when focus arrives or leaves.
    InvalidateCell(SelectedCell());
}

void TEsCustomCalendar::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
    InvalidateCell(SelectedCell());
}

void TEsCustomCalendar::WMEraseBkgnd(TMessage& Message)
{
    // Reports the background as erased without drawing anything, leaving the whole client area to
    // Paint.
    Message.Result = 1;
}

void TEsCustomCalendar::WMGetDlgCode(TMessage& Message)
{
    // Asks the dialog manager to pass the arrow keys to the calendar, so KeyDown receives them
    // instead of focus moving away.
    Message.Result = DLGC_WANTARROWS;
}
