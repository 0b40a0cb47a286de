// The date edit: its date and text as the application's windows use them, the button's size and
// state, "+" and "-", ForceCentury, leaving the field, and the pop-up calendar opened under it
// as a pop-up window of the form.
#include "tests/controls/decor/datesfixture.h"

#include "platform/rtl/properties.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <string>
#include <vector>

class DateEdit : public DatesTest {};

TEST_F(DateEdit, SetDateShowsTheDateMarksModifiedAndTells)
{
    TEsDateEdit* Edit = MakeDateEdit();
    int Told = 0;
    std::string TextWhenTold;
    // The text is read inside the handler to show that the new date is already displayed when
    // OnSetDate runs.
    Edit->OnSetDate = [&](TObject*) {
        ++Told;
        TextWhenTold = Edit->Text();
    };
    Edit->SetModified(false);
    // The fixture's short date format gives month/day/year; SetDate marks the edit modified even
    // though the text is set by code.
    Edit->SetDate(EncodeDate(2000, 2, 29));
    EXPECT_EQ(Edit->Text(), "2/29/2000");
    EXPECT_TRUE(Edit->Modified());
    EXPECT_EQ(Told, 1);
    EXPECT_EQ(TextWhenTold, "2/29/2000");
    // A date of 0 shows as empty text and still fires OnSetDate.
    Edit->SetDate(0);
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_EQ(Told, 2);
}

TEST_F(DateEdit, GetDateReadsTheTextAndLeavesIt)
{
    TEsDateEdit* Edit = MakeDateEdit();
    struct TCase {
        std::string Text;
        TDateTime Date;
    };
    // A text without a year takes the year of today. With month and day required, empty text reads
    // as 0, and the today string (here the date separator) reads as today.
    const std::vector<TCase> Cases = {
        {"dec 25", EncodeDate(2026, 12, 25)},
        {"2/29/2000", EncodeDate(2000, 2, 29)},
        {"", 0},
        {"/", EncodeDate(2026, 6, 15)}, // the today string: the date separator
    };
    for (const TCase& Case : Cases) {
        Edit->SetText(Case.Text);
        EXPECT_EQ(Edit->GetDate(), Case.Date) << Case.Text;
        EXPECT_EQ(Edit->Text(), Case.Text);
    }
    Edit->SetText("2/30/2000");
    // A text that names no real day throws, and GetDate never rewrites the text, whether it
    // succeeds or fails.
    EXPECT_THROW(Edit->GetDate(), EEssentialsError);
    EXPECT_EQ(Edit->Text(), "2/30/2000");

    // Nothing required: an empty text is today, read from the fields or as the today string.
    Edit->SetRequiredFields({});
    Edit->SetText("");
    EXPECT_EQ(Edit->GetDate(), EncodeDate(2026, 6, 15));
    Edit->SetTodayString("");
    EXPECT_EQ(Edit->GetDate(), EncodeDate(2026, 6, 15));
}

TEST_F(DateEdit, ItsDefaultsComeFromTheLocaleAndToday)
{
    TEsDateEdit* Edit = MakeDateEdit();
    EXPECT_EQ(Edit->Epoch(), 2000);
    EXPECT_EQ(Edit->TodayString(), "/");
    // The date order and today string come from the format settings in force when the edit is
    // made, so DottedSettings has to be in place before the second edit is built.
    EXPECT_EQ(Edit->DateOrder(), 0);
    EXPECT_TRUE(Edit->RequiredFields() == (TEsRequiredFields{rfMonth, rfDay}));
    EXPECT_EQ(Edit->PopupCalColors()->ColorScheme(), escal::csWindows);
    EXPECT_EQ(Edit->PopupCalWidth(), 200);
    EXPECT_EQ(Edit->PopupCalHeight(), 140);
    EXPECT_EQ(Edit->Version(), "1.08");
    FormatSettings = TestSupport::DottedSettings();
    auto* DottedEdit = new TEsDateEdit(Form);
    EXPECT_EQ(DottedEdit->DateOrder(), 1);
    EXPECT_EQ(DottedEdit->TodayString(), ".");
}

TEST_F(DateEdit, ItsPropertiesAreReadAndWrittenByName)
{
    TEsDateEdit* Edit = MakeDateEdit();
    EXPECT_EQ(GetPropValue(Edit, "TodayString"), "/");
    EXPECT_EQ(GetPropValue(Edit, "Version"), "1.08");
    // Version is read-only through the property system: the write is dropped without an error.
    SetPropValue(Edit, "Version", "2.0"); // ignored
    EXPECT_EQ(Edit->Version(), "1.08");
    SetPropValue(Edit, "WeekStarts", "dtMonday");
    EXPECT_EQ(Edit->WeekStarts(), dtMonday);
    EXPECT_EQ(GetSetProp(Edit, "RequiredFields"), "[rfMonth,rfDay]");
    SetSetProp(Edit, "RequiredFields", "[rfYear]");
    EXPECT_TRUE(Edit->RequiredFields() == TEsRequiredFields{rfYear});
    TEsCalendar Standalone(nullptr);
    // The calendar's colours are a property object of their own, and naming a scheme through it
    // copies that scheme's colours.
    SetPropValue(Standalone.Colors(), "ColorScheme", "csOcean");
    EXPECT_EQ(Standalone.Colors()->Days(), TColor(0x00FFFF00));
    EXPECT_EQ(GetPropValue(&Standalone, "DateFormat"), "dfLong");
}

TEST_F(DateEdit, TheButtonSitsInsideTheRightEdge)
{
    struct TCase {
        const char* Name;
        TBorderStyle Border;
        bool Ctl3D;
        TRect Button; // in the edit's window
    };
    // The button lies against the right edge of the client area, its height that area's and its
    // width from the glyph and the height. Flat 3-D look keeps a one-pixel inset, and with no
    // border the button gets the full 21-pixel height.
    const std::vector<TCase> Cases = {
        {"3-D", bsSingle, true, Rect(104, 0, 116, 17)}, // client height 17: 12 wide
        // The edit keeps its sunken edge without 3-D look: client height 17, 15 left.
        {"flat", bsSingle, false, Rect(108, 1, 119, 16)},
        {"borderless", bsNone, true, Rect(105, 0, 120, 21)},
    };
    for (const TCase& Case : Cases) {
        TEsDateEdit* Edit = MakeDateEdit();
        Edit->SetBorderStyle(Case.Border);
        Edit->SetCtl3D(Case.Ctl3D);
        // The height is moved away and back, so the edit lays out its button again under the
        // border and look just set.
        Edit->SetBounds(10, 10, 120, 21);
        Edit->SetBounds(10, 10, 120, 22);
        Edit->SetBounds(10, 10, 120, 21);
        Pump();
        EXPECT_EQ(Edit->Button()->BoundsRect(), Case.Button) << Case.Name;
        delete Edit;
    }
}

TEST_F(DateEdit, ItsAttachedLabelStandsAboveItAndFollowsIt)
{
    TEsDateEdit* Edit = MakeDateEdit(40, 60);
    Edit->SetName("dtStart");
    // No label object exists while the label is hidden; making it visible is what creates it.
    EXPECT_EQ(Edit->EsLabelInfo()->ALabel, nullptr); // hidden: none made
    Edit->SetBounds(50, 70, 120, 21);
    Pump();
    EXPECT_EQ(Edit->EsLabelInfo()->ALabel, nullptr);

    Edit->EsLabelInfo()->SetVisible(true);
    // The label moves only after the pump, because it learns the edit's place through a message
    // and not straight away.
    Pump(); // the label reports its place to the edit
    TEsAttachedLabel* Label = Edit->EsLabelInfo()->ALabel;
    ASSERT_NE(Label, nullptr);
    // The caption defaults to the edit's name followed by "Label", and the label's bottom touches
    // the edit's top.
    EXPECT_EQ(Label->Caption(), "dtStartLabel");
    EXPECT_EQ(Label->Left(), 50);
    EXPECT_EQ(Label->Top() + Label->Height(), 70);
    Edit->SetBounds(80, 100, 120, 21);
    Pump();
    EXPECT_EQ(Label->Left(), 80);
    EXPECT_EQ(Label->Top() + Label->Height(), 100);

    // Deleting the label clears the edit's pointer and its Visible flag, so the edit holds no
    // dangling label.
    delete Label; // the label alone goes: the edit forgets it
    EXPECT_EQ(Edit->EsLabelInfo()->ALabel, nullptr);
    EXPECT_FALSE(Edit->EsLabelInfo()->Visible());
}

TEST_F(DateEdit, AWideGlyphWidensTheButton)
{
    TEsDateEdit* Edit = MakeDateEdit();
    TBitmap Wide;
    Wide.SetSize(11, 5);
    // The wider glyph is only applied when the edit is next resized, hence the height bounce; the
    // button grows to 15 and sits 4 pixels in from the right: 120 - 15 - 4 = 101.
    Edit->Button()->SetGlyph(&Wide);
    Edit->SetBounds(10, 10, 120, 22);
    Edit->SetBounds(10, 10, 120, 21);
    EXPECT_EQ(Edit->Button()->Width(), 15);
    EXPECT_EQ(Edit->Button()->Left(), 120 - 15 - 4);
}

TEST_F(DateEdit, ShowButtonOffGivesTheButtonNoSize)
{
    TEsDateEdit* Edit = MakeDateEdit();
    const TRect Placed = Edit->Button()->BoundsRect();
    Edit->SetShowButton(false);
    EXPECT_EQ(Edit->Button()->Width(), 0);
    EXPECT_EQ(Edit->Button()->Height(), 0);
    Edit->SetShowButton(true);
    // Showing the button again puts it back exactly where it was, so hiding it only zeroes its
    // size.
    EXPECT_EQ(Edit->Button()->BoundsRect(), Placed);
}

TEST_F(DateEdit, ReadOnlyDisablesTheButtonFromTheStart)
{
    // ReadOnly is set before the window exists, and the button must come up already disabled.
    auto* Edit = new TEsDateEdit(Form);
    Edit->SetReadOnly(true);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 120, 21);
    Pump();
    EXPECT_FALSE(Edit->Button()->Enabled());
    Edit->SetReadOnly(false);
    EXPECT_TRUE(Edit->Button()->Enabled());
    Edit->SetReadOnly(true);
    EXPECT_FALSE(Edit->Button()->Enabled());
}

TEST_F(DateEdit, PlusAndMinusStepADayAcrossMonthsAndYears)
{
    TEsDateEdit* Edit = MakeDateEdit();
    Edit->SetFocus();
    Pump();
    struct TCase {
        std::string Text;
        const char* Key;
        std::string After;
    };
    // Plus and minus step one day and roll over month and year ends, including a leap day; from
    // empty text they start at today. Each step marks the edit modified.
    const std::vector<TCase> Cases = {
        {"12/31/1999", "+", "1/1/2000"},
        {"3/1/2000", "-", "2/29/2000"},
        {"1/1/2000", "-", "12/31/1999"},
        {"", "+", "6/16/2026"}, // from today
    };
    for (const TCase& Case : Cases) {
        Edit->SetText(Case.Text);
        Edit->SetModified(false);
        Press(Case.Key[0] == '+' ? VK_ADD : VK_SUBTRACT, {}, Case.Key);
        EXPECT_EQ(Edit->Text(), Case.After) << Case.Text << " " << Case.Key;
        EXPECT_TRUE(Edit->Modified());
    }
    Edit->SetAllowIncDec(false);
    Edit->SetText("");
    // With AllowIncDec off, the plus key is ordinary input and lands in the text.
    Press(VK_ADD, {}, "+");
    EXPECT_EQ(Edit->Text(), "+");
}

TEST_F(DateEdit, ForceCenturyShowsFourDigitYears)
{
    FormatSettings.ShortDateFormat = "M/d/yy";
    TEsDateEdit* Edit = MakeDateEdit();
    Edit->SetDate(EncodeDate(2000, 3, 1));
    EXPECT_EQ(Edit->Text(), "3/1/00");
    // ForceCentury applies only when a date is next formatted, so SetDate runs again to show the
    // four-digit year.
    Edit->SetForceCentury(true);
    Edit->SetDate(EncodeDate(2000, 3, 1));
    EXPECT_EQ(Edit->Text(), "3/1/2000");
}

TEST_F(DateEdit, LeavingTheFieldShowsTheDateReadAndAnErrorKeepsTheFocus)
{
    TScriptedDialogs Dialogs;
    TEsDateEdit* Edit = MakeDateEdit();
    TEdit* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 100, 80, 21);
    int Exits = 0;
    Edit->OnExit = [&](TObject*) { ++Exits; };
    // With epoch 1950, a two-digit year 99 is read as 1999, and leaving the field writes the full
    // date back into the text.
    Edit->SetEpoch(1950);
    Edit->SetFocus();
    Edit->SetText("12/25/99");
    Other->SetFocus();
    Pump();
    EXPECT_EQ(Edit->Text(), "12/25/1999");
    EXPECT_EQ(Exits, 1);

    // The scripted dialog answers the error message with OK; the edit then keeps focus and OnExit
    // does not run a second time.
    Dialogs.Answer(mrOk);
    Edit->SetFocus();
    Edit->SetText("2/30/2000");
    Other->SetFocus();
    Pump();
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Exits, 1);
}

TEST_F(DateEdit, AltDownPopsTheCalendarUnderTheEditAsAPopupOfTheForm)
{
    TEsDateEdit* Edit = MakeDateEdit(20, 30);
    Edit->SetDate(EncodeDate(2000, 3, 15));
    Edit->SetFocus();
    Pump();
    // Alt+Down opens the calendar as its own top-level popup tool window owned by the form, so the
    // form's client area does not clip it.
    Press(VK_DOWN, {VK_MENU});
    TEsCalendar* Cal = Edit->Calendar();
    ASSERT_NE(Cal, nullptr);
    EXPECT_TRUE(Edit->PopupActive());
    ASSERT_TRUE(Cal->HandleAllocated());
    const HWND Wnd = Cal->Handle();
    EXPECT_TRUE(IsWindowVisible(Wnd));
    EXPECT_EQ(GetTopLevelWindow(Wnd), Wnd);
    EXPECT_EQ(GetWindow(Wnd, GW_OWNER), Form->Handle());
    EXPECT_NE(GetWindowLong(Wnd, GWL_STYLE) & WS_POPUP, 0);
    EXPECT_NE(GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_NE(GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    TRect R;
    GetWindowRect(Wnd, R);
    // The popup's corner is 2 pixels left of the edit and 2 pixels above its bottom edge, and its
    // size comes from PopupCalWidth and PopupCalHeight (200 by 140).
    const TPoint Under = Edit->ClientToScreen(TPoint{-2, Edit->Height() - 2});
    EXPECT_EQ(R.Left, Under.X);
    EXPECT_EQ(R.Top, Under.Y);
    EXPECT_EQ(R.Width(), 200);
    EXPECT_EQ(R.Height(), 140);
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 3, 15));
    EXPECT_TRUE(Cal->Focused());
    // The calendar holds the mouse capture while it is open, which is how it learns of presses
    // outside it.
    EXPECT_EQ(GetCapture(), Wnd);

    // Escape closes the popup without changing the text and gives focus back to the edit.
    Press(VK_ESCAPE, {}, "\x1b");
    EXPECT_FALSE(Edit->PopupActive());
    EXPECT_FALSE(Cal->Visible());
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), "3/15/2000");

    // Alt+Up closes it as well, the caret back where it was and nothing selected.
    Edit->SetSelStart(2);
    Press(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(Edit->PopupActive());
    Press(VK_UP, {VK_MENU});
    EXPECT_FALSE(Edit->PopupActive());
    EXPECT_TRUE(Edit->Focused());
    // Closing puts back the caret position saved when the popup opened and selects nothing.
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(DateEdit, KeysInTheCalendarKeepItOpenAndAClickOnADayClosesIt)
{
    TEsDateEdit* Edit = OpenOn15March2000();
    TEsCalendar* Cal = Edit->Calendar();
    ASSERT_NE(Cal, nullptr);
    Press(VK_RIGHT);
    EXPECT_TRUE(Edit->PopupActive());
    // Moving the day inside the calendar writes the new date into the edit at once while the popup
    // stays open.
    EXPECT_EQ(Edit->Text(), "3/16/2000");

    const TRect Day = Cal->CellRect(5, 1); // cell 23: 20 March
    const TPoint At{(Day.Left + Day.Right) / 2, (Day.Top + Day.Bottom) / 2};
    InjectMouseButton(Cal->Handle(), 0, true, At.X, At.Y);
    InjectMouseButton(Cal->Handle(), 0, false, At.X, At.Y);
    Pump();
    EXPECT_EQ(Edit->Text(), "3/20/2000");
    EXPECT_FALSE(Edit->PopupActive());
    EXPECT_TRUE(Edit->Focused());
    // A click on a day closes the popup and leaves the caret at the end of the new text:
    // "3/20/2000" is 9 characters.
    EXPECT_EQ(Edit->SelStart(), 9);
}

TEST_F(DateEdit, APressOutsideTheCalendarClosesIt)
{
    TEsDateEdit* Edit = MakeDateEdit(20, 30);
    Edit->SetText("");
    Edit->SetFocus();
    Pump();
    Edit->Button()->Click();
    ASSERT_TRUE(Edit->PopupActive());
    EXPECT_EQ(Edit->Calendar()->Date(), EncodeDate(2026, 6, 15)); // empty text: today
    const TPoint Far = Form->ClientToScreen(TPoint{380, 280});
    // The press is sent to the calendar's window in its own coordinates, which lie outside its
    // client area; the capture is what brings it there.
    TPoint InCal = Edit->Calendar()->ScreenToClient(Far);
    InjectMouseButton(Edit->Calendar()->Handle(), 0, true, InCal.X, InCal.Y);
    InjectMouseButton(Edit->Calendar()->Handle(), 0, false, InCal.X, InCal.Y);
    Pump();
    EXPECT_FALSE(Edit->PopupActive());
    // Closing by a press outside keeps the text as it was, so the empty text stays empty even
    // though the calendar showed today.
    EXPECT_EQ(Edit->Text(), "");
}

TEST_F(DateEdit, NearTheWorkAreasBottomTheCalendarOpensAbove)
{
    TRect Work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
    Form->SetBounds(Work.Right - 150, Work.Bottom - 120, 150, 100);
    Pump();
    TEsDateEdit* Edit = MakeDateEdit(10, 10, 120, 21);
    Edit->SetFocus();
    Edit->Button()->Click();
    ASSERT_NE(Edit->Calendar(), nullptr);
    TRect R;
    GetWindowRect(Edit->Calendar()->Handle(), R);
    const TPoint Under = Edit->ClientToScreen(TPoint{-2, Edit->Height() - 2});
    // There is no room below, so the popup opens above the edit: its top lies the calendar's 140
    // pixels plus the edit's height plus 2 above the point below the edit.
    EXPECT_EQ(R.Top, Under.Y - 140 - Edit->Height() - 2);
    EXPECT_LE(R.Right, Work.Right);
    // The popup is also moved left so that its right edge stays inside the work area.
    EXPECT_EQ(R.Left, Work.Right - 200 - 1);
    Press(VK_ESCAPE, {}, "\x1b");
}

namespace {

// A date edit on a panel in a scroll box on Form: the calendar's parent is the edit's
// grandparent, the scroll box.
TEsDateEdit* EditInScrollBox(TForm* Form, TScrollBox*& Box)
{
    Box = new TScrollBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 300, 200);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Box);
    Panel->SetBounds(10, 10, 200, 60);
    auto* Edit = new TEsDateEdit(Form);
    Edit->SetParent(Panel);
    Edit->SetBounds(10, 10, 120, 21);
    Pump();
    return Edit;
}

} // namespace

TEST_F(DateEdit, TheScrollBoxScrollsAgainOnceTheCalendarClosesOrTheEditGoes)
{
    TScrollBox* Box = nullptr;
    TEsDateEdit* Edit = EditInScrollBox(Form, Box);
    ASSERT_TRUE(Box->AutoScroll());
    Edit->SetFocus();
    Edit->Button()->Click();
    // While open, the calendar is parented to the scroll box and the box's AutoScroll is off.
    // Closing puts both back, the calendar returning under the edit.
    EXPECT_EQ(Edit->Calendar()->Parent(), Box);
    EXPECT_FALSE(Box->AutoScroll());
    Press(VK_ESCAPE, {}, "\x1b");
    EXPECT_TRUE(Box->AutoScroll());
    EXPECT_EQ(Edit->Calendar()->Parent(), Edit);

    Edit->Button()->Click();
    EXPECT_FALSE(Box->AutoScroll());
    // Deleting the edit while the popup is open must still restore the scroll box's AutoScroll.
    delete Edit;
    EXPECT_TRUE(Box->AutoScroll());
}

TEST_F(DateEdit, AnInvalidTextKeepsThePopupClosed)
{
    TEsDateEdit* Edit = MakeDateEdit();
    Edit->SetText("2/30/2000");
    // The text is read before the calendar is made, so an invalid text throws and no calendar is
    // created.
    EXPECT_THROW(Edit->PopupOpen(), EEssentialsError);
    EXPECT_FALSE(Edit->PopupActive());
    EXPECT_EQ(Edit->Calendar(), nullptr);
}

TEST_F(DateEdit, ADateTheCalendarCannotShowKeepsThePopupClosed)
{
    // January of the year 100 needs December 99 before it, a year the calendar refuses.
    TEsDateEdit* Edit = MakeDateEdit();
    Edit->SetCursor(crHandPoint);
    int Exits = 0;
    Edit->OnExit = [&Exits](TObject*) { ++Exits; };
    Edit->SetText("1/2/100");
    Edit->SetFocus();
    Pump();
    EXPECT_THROW(Edit->PopupOpen(), EEssentialsError);
    EXPECT_FALSE(Edit->PopupActive());
    ASSERT_NE(Edit->Calendar(), nullptr);
    EXPECT_FALSE(Edit->Calendar()->Visible());
    // After the failed open, the calendar exists but stays hidden; the edit's cursor is back to
    // what it was and the calendar does not keep the capture.
    EXPECT_EQ(Edit->Cursor(), crHandPoint);
    EXPECT_NE(GetCapture(), Edit->Calendar()->Handle());
    // Closed, so leaving the field tells again.
    Edit->SetText("3/15/2000");
    Edit->Perform(CM_EXIT, 0, 0);
    EXPECT_EQ(Exits, 1);
    Edit->PopupOpen();
    EXPECT_TRUE(Edit->PopupActive());
    EXPECT_EQ(Edit->Calendar()->Date(), EncodeDate(2000, 3, 15));
    Press(VK_ESCAPE, {}, "\x1b");
}

// The test checks only that deleting the scroll box and then a whole form, each holding an open
// calendar, and pumping the messages that follow both complete.
TEST_F(DateEdit, TheWindowsAroundAnOpenCalendarCanGo)
{
    // The scroll box holding the calendar goes, the edit with it; then a whole form.
    TScrollBox* Box = nullptr;
    TEsDateEdit* Edit = EditInScrollBox(Form, Box);
    Edit->SetFocus();
    Edit->Button()->Click();
    ASSERT_TRUE(Edit->PopupActive());
    delete Box;
    Pump();

    TForm* Other = ShownForm(&App, 300, 200);
    auto* OnForm = new TEsDateEdit(Other);
    OnForm->SetParent(Other);
    OnForm->SetBounds(10, 10, 120, 21);
    Pump();
    OnForm->SetFocus();
    OnForm->Button()->Click();
    ASSERT_TRUE(OnForm->PopupActive());
    // On an edit placed straight on a form, the calendar's parent is that form.
    EXPECT_EQ(OnForm->Calendar()->Parent(), Other);
    delete Other;
    Pump();
}

TEST_F(DateEdit, TheMonthMenuOfTheOpenCalendarKeepsItOpen)
{
    TEsDateEdit* Edit = OpenOn15March2000();
    TEsCalendar* Cal = Edit->Calendar();
    ASSERT_NE(Cal, nullptr);
    const TRect Title = Cal->CellRect(0, 3);
    const TPoint At{(Title.Left + Title.Right) / 2, (Title.Top + Title.Bottom) / 2};
    InjectMouseButton(Cal->Handle(), 1, true, At.X, At.Y);
    InjectMouseButton(Cal->Handle(), 1, false, At.X, At.Y);
    InjectKeyPress(VK_ESCAPE); // closes the menu once it is up
    Pump();
    ASSERT_NE(Cal->MonthMenu(), nullptr);
    EXPECT_TRUE(Edit->PopupActive());
    EXPECT_TRUE(Cal->Visible());
    // The capture returns to the calendar after its month menu closes, so the popup stays open.
    EXPECT_EQ(GetCapture(), Cal->Handle());
    // From March the menu runs from December to June, so item 5 is May, and the day is kept.
    Cal->MonthMenu()->Items()->Items(5)->Click(); // May
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 5, 15));
    EXPECT_TRUE(Edit->PopupActive());
    Press(VK_ESCAPE, {}, "\x1b");
    EXPECT_FALSE(Edit->PopupActive());
}
