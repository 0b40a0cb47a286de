// controls/decor/esedcal.cpp: the date edit: its date, "+" and "-", leaving the field, and the
// pop-up calendar opened under it.
#include "controls/decor/esedcal.h"

#include "controls/decor/esutil.h"
#include "platform/forms/scrollingwincontrol.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/profile.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/sysmetrics.h"

namespace {

void PublishDateEdit()
{
    // The static local runs this registration once per process, with the calendar's own properties
    // published first.
    static const bool Done = [] {
        PublishCalendar();
        RegisterEnumeration<TEsRequiredField>({"rfYear", "rfMonth", "rfDay"});
        using E = TEsCustomDateEdit;
        TPublished<E>()
            .Property("AllowIncDec", &E::AllowIncDec, &E::SetAllowIncDec)
            .Property("Epoch", &E::Epoch, &E::SetEpoch)
            .Property("EsLabelInfo", &E::EsLabelInfo)
            .Property("ForceCentury", &E::ForceCentury, &E::SetForceCentury)
            .Property("PopupCalColors", &E::PopupCalColors)
            .Property("PopupCalFont", &E::PopupCalFont)
            .Property("PopupCalHeight", &E::PopupCalHeight, &E::SetPopupCalHeight)
            .Property("PopupCalWidth", &E::PopupCalWidth, &E::SetPopupCalWidth)
            .Property("RequiredFields", &E::RequiredFields, &E::SetRequiredFields,
                      "TEsRequiredFields")
            .Property("ShowButton", &E::ShowButton, &E::SetShowButton)
            .Property("TodayString", &E::TodayString, &E::SetTodayString)
            .Property("Version", &E::Version, &E::SetVersion)
            .Stored(false)
            .Property("WeekStarts", &E::WeekStarts, &E::SetWeekStarts)
            .Field("OnGetDate", &E::OnGetDate, "TEsGetDateEvent")
            .Field("OnSetDate", &E::OnSetDate, "TNotifyEvent");
        return true;
    }();
    (void)Done;
}

} // namespace

TEsCustomDateEdit::TEsCustomDateEdit(TComponent* AOwner)
    : TEsEdPopup(AOwner), FEpoch(esutil::CurrentCentury()),
      FPopupCalColors(std::make_unique<TEsCalColors>()), FPopupCalFont(std::make_unique<TFont>()),
      FTodayString(1, FormatSettings.DateSeparator)
{
    PublishDateEdit();
    FPopupCalColors->SetColorScheme(escal::csWindows);
    FPopupCalFont->Assign(Font());
    const std::string Order = GetProfileString("intl", "iDate", "0");
    // Only the first character of "iDate" counts. An empty or non-digit value gives 0. A digit
    // above 2 leaves the parser with no fields, so every non-empty text fails as "Invalid date".
    FDateOrder = !Order.empty() && Order[0] >= '0' && Order[0] <= '9' ? Order[0] - '0' : 0;
    TBitmap Glyph;
    Glyph.LoadFromResourceName("ESSMALLDOWNARROW");
    Button()->SetGlyph(&Glyph);
}

TEsCustomDateEdit::~TEsCustomDateEdit()
{
    // Going while the calendar is up: its parent scrolls again all the same.
    RestoreAutoScroll();
}

void TEsCustomDateEdit::RestoreAutoScroll()
{
    // The pointer is cleared before it is used, so a second call does nothing. A parent that is
    // being destroyed is left alone.
    TScrollingWinControl* Scrolling = FAutoScrollParent;
    FAutoScrollParent = nullptr;
    if (Scrolling == nullptr)
        return;
    if (!Scrolling->ComponentState().Contains(csDestroying))
        Scrolling->SetAutoScroll(FSavedAutoScroll);
}

// ---- the date and its text

std::string TEsCustomDateEdit::DoFormat(TDateTime Value)
{
    // The zero date is shown as empty text.
    return Value == 0 ? std::string() : esedcal::FormatDateText(Value, FForceCentury);
}

void TEsCustomDateEdit::DoParse()
{
    std::string T = Text();
    // OnGetDate may rewrite the text before it is read.
    if (OnGetDate)
        OnGetDate(this, T);
    // Empty text with any required field clears the date without an error. With no required
    // fields, empty text reaches the parser and every field comes from today.
    if (T.empty() && !FRequiredFields.Empty()) {
        FDate = 0;
        if (!FInGetDate)
            SetText("");
        return;
    }
    // TodayString is compared without case and gives today's date.
    if (AnsiSameText(T, FTodayString)) {
        FDate = ::Date();
        // Inside GetDate, FInGetDate keeps the text as typed; everywhere else the text is replaced
        // by the formatted date.
        if (!FInGetDate) {
            SetText(DoFormat(FDate));
            SetModified(true);
        }
        return;
    }
    Word Y = 0, M = 0, D = 0;
    DecodeDate(::Date(), Y, M, D);
    esedcal::TDateParseOptions Options;
    Options.DateOrder = FDateOrder;
    Options.RequiredFields = FRequiredFields;
    Options.Epoch = FEpoch;
    Options.TodayYear = Y;
    Options.TodayMonth = M;
    Options.TodayDay = D;
    FDate = esedcal::ParseDateText(T, Options);
    if (!FInGetDate)
        SetText(DoFormat(FDate));
}

TDateTime TEsCustomDateEdit::GetDate()
{
    // The flag is cleared on both normal and exceptional exits, so a parse error cannot leave
    // later DoParse calls silent.
    FInGetDate = true;
    try {
        DoParse();
    } catch (...) {
        FInGetDate = false;
        throw;
    }
    FInGetDate = false;
    return FDate;
}

void TEsCustomDateEdit::SetDate(TDateTime Value)
{
    FDate = Value;
    SetText(DoFormat(Value));
    SetModified(true);
    if (OnSetDate)
        OnSetDate(this);
}

void TEsCustomDateEdit::SetForceCentury(bool Value)
{
    if (Value == FForceCentury)
        return;
    FForceCentury = Value;
    // The text is redone from the calendar's date, and only once the calendar exists. Before that,
    // the new setting shows at the next SetDate or DoParse.
    if (FCalendar != nullptr)
        SetDate(FCalendar->Date());
}

void TEsCustomDateEdit::SetReadOnly(bool Value)
{
    TEsEdPopup::SetReadOnly(Value);
    Button()->SetEnabled(!Value);
}

// ---- keys and leaving

void TEsCustomDateEdit::DoExit()
{
    try {
        DoParse();
    } catch (...) {
        // A text that fails to parse keeps the focus in the edit, and the error goes on to the
        // caller.
        SetFocus();
        throw;
    }
    // While the pop-up is open, focus has moved to the calendar, so the base exit handling is
    // skipped.
    if (!PopupActive())
        TEsEdPopup::DoExit();
}

void TEsCustomDateEdit::KeyDown(Word& Key, TShiftState Shift)
{
    TEsEdPopup::KeyDown(Key, Shift);
    if (Key == VK_DOWN && Shift == TShiftState{ssAlt}) {
        Key = 0;
        PopupOpen();
    }
}

void TEsCustomDateEdit::KeyPress(char& Key)
{
    // The typed text is parsed first, so the step starts from it. A parse error stops the step.
    // Empty text steps from today: '+' on an empty edit gives tomorrow.
    if (FAllowIncDec && (Key == '+' || Key == '-')) {
        const char Step = Key;
        Key = 0;
        DoExit();
        const TDateTime From = FDate != 0 ? FDate : ::Date();
        SetDate(Step == '+' ? From + 1 : From - 1);
        SetModified(true);
        return;
    }
    TEsEdPopup::KeyPress(Key);
}

// ---- the pop-up

void TEsCustomDateEdit::PopupOpen()
{
    TEsEdPopup::PopupOpen();
    try {
        // The base close is called rather than this class's PopupClose, because the calendar has
        // not been placed or shown yet.
        DoExit();
    } catch (...) {
        // Not opened: the edit goes on as with the pop-up closed.
        TEsEdPopup::PopupClose(this);
        throw;
    }
    // The caret is saved for FocusBack.
    FSavedCaret = SelStart();
    if (FCalendar == nullptr) {
        // The calendar is created on the first opening and reused after that. Its events are
        // routed back into this edit.
        FCalendar = new TEsCalendar(this, true);
        FCalendar->OnChange = [this](TObject* Sender, TDateTime Date) {
            CalendarChange(Sender, Date);
        };
        FCalendar->OnExit = [this](TObject* Sender) { PopupClose(Sender); };
        FCalendar->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
            CalendarKeyDown(Sender, Key, Shift);
        };
        FCalendar->OnKeyPress = [this](TObject* Sender, char& Key) {
            CalendarKeyPress(Sender, Key);
        };
        FCalendar->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift,
                                        int X,
                                        int Y) { CalendarMouseDown(Sender, Button, Shift, X, Y); };
        // Size, week start, 3D and font are set only at creation, so later changes to
        // PopupCalWidth, PopupCalHeight, WeekStarts or PopupCalFont do not reach an existing
        // calendar. The colours, by contrast, are assigned on every opening.
        FCalendar->SetVisible(false);
        FCalendar->SetBorderStyle(bsSingle);
        FCalendar->SetBounds(FCalendar->Left(), FCalendar->Top(), FPopupCalWidth, FPopupCalHeight);
        FCalendar->SetWeekStarts(FWeekStarts);
        FCalendar->SetParentCtl3D(false);
        FCalendar->SetCtl3D(Ctl3D());
        FCalendar->SetFont(FPopupCalFont.get());
    }
    // The calendar goes on the edit's grandparent when there is one, otherwise on its parent,
    // otherwise on its form.
    TWinControl* Host = Parent();
    if (Host != nullptr && Host->Parent() != nullptr)
        Host = Host->Parent();
    if (Host == nullptr)
        Host = ParentForm();
    FCalendar->SetParent(Host);
    // Any earlier saved state is restored first. Auto-scroll on the new host is then turned off
    // while the calendar is up.
    RestoreAutoScroll();
    if (auto* Scrolling = dynamic_cast<TScrollingWinControl*>(Host)) {
        FAutoScrollParent = Scrolling;
        FSavedAutoScroll = Scrolling->AutoScroll();
        Scrolling->SetAutoScroll(false);
    }
    FCalendar->Colors()->Assign(FPopupCalColors.get());

    // The calendar opens 2 pixels left of the edit and overlaps its last 2 pixels. If it would
    // pass the work area's bottom, it flips above. With an edit height of 21 and a calendar of
    // 140, At.Y = top + 19 becomes top - 144, so the calendar ends at top - 4.
    TPoint At = ClientToScreen(TPoint{-2, Height() - 2});
    TRect Work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
    if (At.Y + FCalendar->Height() > Work.Bottom)
        At.Y = At.Y - FCalendar->Height() - Height() - 2;
    if (At.X + FCalendar->Width() > Work.Right)
        At.X = Work.Right - FCalendar->Width() - 1;
    FCalendar->SetBounds(At.X, At.Y, FCalendar->Width(), FCalendar->Height());

    // The cursor is saved before SetDate, so PopupClose can restore it if SetDate throws.
    FSavedCursor = Cursor();
    try {
        FCalendar->SetDate(Text().empty() ? ::Date() : FDate);
    } catch (...) {
        // A date the calendar cannot show (a year below 100 or next to it): closed again.
        PopupClose(this);
        throw;
    }
    SetCursor(crArrow);
    FCalendar->Show();
    FCalendar->SetFocus();
    // The capture sends clicks outside the calendar to it, and CalendarMouseDown handles them.
    SetCapture(FCalendar->Handle());
}

void TEsCustomDateEdit::PopupClose(TObject* Sender)
{
    // Closing twice does nothing, for example when the calendar's OnExit fires after an earlier
    // close.
    if (!PopupActive())
        return;
    TEsEdPopup::PopupClose(Sender);
    if (FCalendar == nullptr)
        return;
    if (FCalendar->HandleAllocated() && GetCapture() == FCalendar->Handle())
        ReleaseCapture();
    if (CanFocus())
        SetFocus();
    FCalendar->Hide();
    RestoreAutoScroll();
    SetCursor(FSavedCursor);
    // Between openings the calendar hangs back under the edit.
    FCalendar->SetParent(this);
}

void TEsCustomDateEdit::FocusBack()
{
    if (CanFocus())
        SetFocus();
    SetSelStart(FSavedCaret);
    SetSelLength(0);
}

void TEsCustomDateEdit::CalendarChange(TObject*, TDateTime)
{
    SetDate(FCalendar->Date());
    SetModified(true);
    // While keys move the calendar, only the text follows. A confirmed choice closes the pop-up
    // and puts the caret at the end.
    if (FCalendar->Navigating())
        return;
    PopupClose(this);
    if (CanFocus())
        SetFocus();
    SetSelStart(static_cast<int>(Text().size()));
    SetSelLength(0);
}

void TEsCustomDateEdit::CalendarKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if ((Key == VK_UP && Shift == TShiftState{ssAlt}) || Key == VK_ESCAPE) {
        // The key is zeroed, so the calendar's KeyDown does not go on to move the date.
        Key = 0;
        PopupClose(this);
        FocusBack();
    }
}

void TEsCustomDateEdit::CalendarKeyPress(TObject*, char& Key)
{
    if (Key != 27)
        return;
    Key = 0;
    // Escape as a character closes the pop-up too, unless KeyDown has already closed it.
    if (PopupActive()) {
        PopupClose(this);
        FocusBack();
    }
}

void TEsCustomDateEdit::CalendarMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    // Under the capture, clicks outside the calendar's client area arrive here as well, and any
    // such click closes the pop-up.
    if (PtInRect(FCalendar->ClientRect(), TPoint{X, Y}))
        return;
    // The point is taken to screen coordinates before PopupClose moves the calendar back under the
    // edit.
    const TPoint Screen = FCalendar->ClientToScreen(TPoint{X, Y});
    PopupClose(this);
    const TRect Mine = Bounds(ClientOrigin().X, ClientOrigin().Y, ClientWidth(), ClientHeight());
    // Focus returns to the edit only when the click landed on the edit itself.
    if (PtInRect(Mine, Screen))
        FocusBack();
}
