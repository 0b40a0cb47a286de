// tests/gui/dataaware_edit/customers_test.cpp: the demonstration form of the data-aware edits
// over 10,000 generated customers on the suite's X server, used as a person uses it through
// xdotool: typing through the telephone mask, completing a date with blanks, a new balance and
// notes, picking a state from the combo box with the keys and with the mouse, a click outside
// that closes its list, a kind chosen in the radio group, dates typed, stepped and picked in the
// pickers' calendar, and Post; the sqlite3 shell then reads what was posted. The free-standing
// calendar's year menu opens from its title and a year is picked in it with the mouse; its month
// menu, and the month menu of a picker's dropped-down calendar, close on a click outside, the
// program's windows or beyond them. The server's picture is the form's back buffer. A new user's
// typos (numbers, a date, a state, dates typed part by part) are each refused, and nothing of
// them is stored.
//
// A person starts the form on their own display with
//   dataaware_edit_gui_tests --gtest_also_run_disabled_tests --gtest_filter='*ShowTheForm'
#include "tests/gui/dataaware_edit/customersdb.h"
#include "tests/gui/dataaware_edit/customersform.h"
#include "tests/gui/formfixture.h"

#include "platform/db/field.h"
#include "platform/forms/menudraw.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/sound.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "tests/support/sharedxvfb.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);

namespace {

using guitest::PumpUntil;

// Acts once a menu of this process is showing: from a timer, since the menu's own loop runs
// meanwhile.
class TWhenMenuShows {
public:
    explicit TWhenMenuShows(std::function<void(HWND Menu)> Step) : FStep(std::move(Step))
    {
        FWnd = AllocateHWnd([this](TMessage& Message) {
            if (Message.Msg != WM_TIMER) {
                Message.Result = DefWindowProc(FWnd, Message.Msg, Message.WParam, Message.LParam);
                return;
            }
            const HWND Menu = ShownMenu();
            if (Menu == 0 || FDone)
                return;
            FDone = true;
            KillTimer(FWnd, 1);
            FStep(Menu);
        });
        SetTimer(FWnd, 1, 50);
    }
    ~TWhenMenuShows() { DeallocateHWnd(FWnd); }
    TWhenMenuShows(const TWhenMenuShows&) = delete;
    TWhenMenuShows& operator=(const TWhenMenuShows&) = delete;
    bool Done() const { return FDone; }

    static HWND ShownMenu()
    {
        HWND Found = 0;
        EnumWindows([&](HWND Wnd) {
            if (!IsForeignWindow(Wnd) && GetClassName(Wnd) == "#32768" && IsWindowVisible(Wnd))
                Found = Wnd;
            return Found == 0;
        });
        return Found;
    }

private:
    HWND FWnd = 0;
    std::function<void(HWND)> FStep;
    bool FDone = false;
};

class CustomersX11 : public guitest::FormScreenTest<TCustomersForm> {
protected:
    CustomersX11()
    {
        SharedServer = "xvfb";
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(9, 30, 0, 0); });
        customersdemo::MakeCustomersDatabase(DatabaseName(), 10000);
    }
    ~CustomersX11() override
    {
        SetNowSource(nullptr);
        FormatSettings = SavedSettings;
    }

    TCustomersForm* MakeForm() override
    {
        return new TCustomersForm(App.get(), DatabaseName(), Temp.Path() + "history.ini");
    }

    std::string DatabaseName() const { return Temp.Path() + "customers.sqlite"; }

    std::string Query(const std::string& SQL) { return SqliteAnswer(DatabaseName(), SQL); }

    // Replaces what an edit shows: a click in it, everything selected, then the text typed.
    void Retype(TControl* Edit, const std::string& Text)
    {
        ClickAt(Edit, TPoint{5, Edit->Height() / 2});
        ASSERT_TRUE(PumpUntil([&] { return static_cast<TWinControl*>(Edit)->Focused(); }));
        Keys({"End", "shift+Home"});
        Type(Text);
    }

    // The middle of the combo box's drop-down button.
    TPoint ComboButton() const
    {
        return TPoint{Form->State->Width() - 8, Form->State->Height() / 2};
    }

    // The pickers: a date typed part by part, stepped with the arrows and "+", a day picked
    // in the drop-down calendar with the mouse, a click outside and Escape; a time stepped.
    void PickDates()
    {
        TwwDBDateTimePicker* Renewal = Form->Renewal;
        ClickAt(Renewal, TPoint{4, Renewal->Height() / 2});
        ASSERT_TRUE(PumpUntil([&] { return Renewal->Focused(); }));
        // M/d/yyyy: 7 and 4 complete their parts and move on, the year takes four digits
        Type("742027");
        ASSERT_TRUE(PumpUntil([&] { return Renewal->Text() == "7/4/2027"; })) << Renewal->Text();
        Keys({"Up", "plus", "Left", "Down"});
        ASSERT_TRUE(PumpUntil([&] { return Renewal->Text() == "7/3/2029"; })) << Renewal->Text();

        // F4 opens the calendar; Escape closes it and puts the value back
        Keys({"F4"});
        ASSERT_TRUE(PumpUntil([&] { return Renewal->IsDroppedDown(); }));
        Keys({"Right", "Right"});
        ASSERT_TRUE(PumpUntil([&] { return Renewal->Text() == "7/5/2029"; })) << Renewal->Text();
        Keys({"Escape"});
        ASSERT_TRUE(PumpUntil([&] { return !Renewal->IsDroppedDown(); }));
        EXPECT_EQ(Renewal->Text(), "7/3/2029");
        // Alt+Down opens it; a day clicked in it closes it with that day
        Keys({"alt+Down"});
        ASSERT_TRUE(PumpUntil(
            [&] { return Renewal->IsDroppedDown() && Renewal->Calendar()->HandleAllocated(); }));
        TwwPopupCalendar* Calendar = Renewal->Calendar();
        ClickAt(Calendar, TPoint{Calendar->Width() / 2, Calendar->Height() * 3 / 5});
        ASSERT_TRUE(PumpUntil([&] { return !Renewal->IsDroppedDown(); }));
        const TDateTime Picked = Renewal->Date();
        EXPECT_NE(Picked, EncodeDate(2029, 7, 3));
        EXPECT_LT(std::fabs(Picked - EncodeDate(2029, 7, 15)), 45);
        // a click outside closes it and keeps the calendar's date
        Keys({"F4"});
        ASSERT_TRUE(PumpUntil([&] { return Renewal->IsDroppedDown(); }));
        Keys({"Down"});
        ClickAt(Form, TPoint{Form->ClientWidth() - 10, Form->ClientHeight() - 10});
        ASSERT_TRUE(PumpUntil([&] { return !Renewal->IsDroppedDown(); }));
        EXPECT_EQ(Renewal->Date(), Picked + 7);
        PostedRenewal = FormatDateTime("yyyy-mm-dd", Picked + 7);
        // the month menu of the dropped-down calendar's title: a click outside closes the menu
        // alone, Escape then the calendar
        Keys({"F4"});
        ASSERT_TRUE(PumpUntil(
            [&] { return Renewal->IsDroppedDown() && Renewal->Calendar()->HandleAllocated(); }));
        Calendar = Renewal->Calendar();
        const TPoint Month = TitlePart(Calendar, MCHT_TITLEMONTH);
        const TPoint Outside = Form->ClientToScreen(TPoint{Form->ClientWidth() - 10, 200});
        TWhenMenuShows ClickOutside([&](HWND) { ClickStill(Outside); });
        ClickAt(Calendar, Month);
        ASSERT_TRUE(PumpUntil([&] { return ClickOutside.Done(); }));
        ASSERT_TRUE(PumpUntil([&] { return TWhenMenuShows::ShownMenu() == 0; }))
            << "the month menu stayed open";
        EXPECT_TRUE(Renewal->IsDroppedDown());
        Keys({"Escape"});
        ASSERT_TRUE(PumpUntil([&] { return !Renewal->IsDroppedDown(); }));
        EXPECT_EQ(Renewal->Date(), Picked + 7);

        TwwDBDateTimePicker* Called = Form->Called;
        ClickAt(Called, TPoint{4, Called->Height() / 2});
        ASSERT_TRUE(PumpUntil([&] { return Called->Focused(); }));
        const std::string Before = Called->Text();
        // dd/mm/yyyy hh:nn: to the hour, one up, then the minutes typed
        Keys({"Right", "Right", "Right", "Up", "Right"});
        Type("45");
        ASSERT_TRUE(PumpUntil([&] { return Called->Text().substr(14) == "45"; })) << Called->Text();
        const TDateTime Value = Called->DateTime();
        PostedCalled = FormatDateTime("yyyy-mm-dd hh:nn:ss", Value);
        EXPECT_NE(Called->Text(), Before);
    }

    // A click at a point of the screen while a menu's own loop runs: the loop is left to take
    // it, not turned here meanwhile.
    void ClickStill(TPoint S)
    {
        const auto Result = guitest::RunTool(
            Display,
            {"xdotool", "mousemove", std::to_string(S.X), std::to_string(S.Y), "click", "1"}, {},
            false);
        EXPECT_EQ(Result.Status, 0);
    }

    // The middle of a part of the calendar's title, found through its hit test.
    static TPoint TitlePart(TwwMonthCalendar* Calendar, UINT Part)
    {
        int Left = -1, Right = -1, Top = -1, Bottom = -1;
        for (int Y = 0; Y < Calendar->ClientHeight(); ++Y)
            for (int X = 0; X < Calendar->ClientWidth(); ++X) {
                MCHITTESTINFO Hit;
                Hit.pt = TPoint{X, Y};
                Calendar->Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&Hit));
                if (Hit.uHit != Part)
                    continue;
                Left = Left < 0 ? X : std::min(Left, X);
                Top = Top < 0 ? Y : Top;
                Right = std::max(Right, X);
                Bottom = std::max(Bottom, Y);
            }
        EXPECT_GE(Right, 0) << "no title part " << Part;
        return TPoint{(Left + Right) / 2, (Top + Bottom) / 2};
    }

    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
    std::string PostedRenewal;
    std::string PostedCalled;
};

// One session on the shared server: tests of one binary run side by side, and two forms under
// one pointer would take each other's clicks.
TEST_F(CustomersX11, MovingEditingAndPostingARecord)
{
    EXPECT_EQ(Query("SELECT COUNT(*) FROM customers"), "10000");
    auto RecordId = [&] { return Form->Table->FieldByName("Id")->AsInteger(); };
    EXPECT_EQ(Form->Phone->Text(), "(201)101-0001");
    EXPECT_EQ(Form->Kind->ItemIndex(), 0); // Retail
    EXPECT_EQ(Form->Table->FieldByName("State")->AsString(), "NV");
    ClickAt(Form->Next, Middle(Form->Next));
    ASSERT_TRUE(PumpUntil([&] { return RecordId() == 2; }));
    ClickAt(Form->Next, Middle(Form->Next));
    ASSERT_TRUE(PumpUntil([&] { return RecordId() == 3; }));
    EXPECT_EQ(Form->Phone->Text(), "(203)103-0003");
    EXPECT_EQ(Form->Kind->ItemIndex(), 2); // Online
    ClickAt(Form->Prior, Middle(Form->Prior));
    ASSERT_TRUE(PumpUntil([&] { return RecordId() == 2; }));
    EXPECT_EQ(Form->Kind->ItemIndex(), 1);

    Retype(Form->Phone, "5551234567");
    ASSERT_TRUE(PumpUntil([&] { return Form->Phone->Text() == "(555)123-4567"; }))
        << Form->Phone->Text();
    // Blanks complete the date from today: the month typed, then the day, then the year.
    Retype(Form->Since, "7 4  ");
    ASSERT_TRUE(PumpUntil([&] { return Form->Since->Text() == "7/4/2026"; }))
        << Form->Since->Text();
    Retype(Form->Balance, "1234.5");
    Retype(Form->Notes, "Pays on time");

    // The keys: the list opens on the button, Down moves, Enter takes the entry; the combo
    // box shows the state's name and the field takes its code.
    ClickAt(Form->State, ComboButton());
    ASSERT_TRUE(PumpUntil([&] { return Form->State->IsDroppedDown(); }));
    Keys({"Down", "Return"});
    ASSERT_TRUE(PumpUntil([&] { return !Form->State->IsDroppedDown(); }));
    const std::string Picked = Form->State->Text();
    std::string Code;
    for (const char* Line : customersdemo::StateLines)
        if (Picked + "\t" == std::string(Line).substr(0, Picked.size() + 1))
            Code = std::string(Line).substr(Picked.size() + 1);
    ASSERT_FALSE(Code.empty()) << "not a state's name: " << Picked;
    // The mouse: an entry clicked in the open list.
    ClickAt(Form->State, ComboButton());
    ASSERT_TRUE(PumpUntil([&] {
        return Form->State->IsDroppedDown() && Form->State->PopupList() != nullptr &&
               Form->State->PopupList()->HandleAllocated();
    }));
    TwwPopupListbox* List = Form->State->PopupList();
    int Texas = -1;
    for (int I = 0; I < List->Items()->Count() && Texas < 0; ++I)
        if (List->Items()->Strings(I).rfind("Texas", 0) == 0)
            Texas = I;
    ASSERT_GE(Texas, 0);
    const TRect Row = List->ItemRect(Texas);
    ClickAt(List, TPoint{Row.Left + 10, (Row.Top + Row.Bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return !Form->State->IsDroppedDown(); }));
    EXPECT_EQ(Form->State->Text(), "Texas");
    // A click outside closes the list without taking anything.
    ClickAt(Form->State, ComboButton());
    ASSERT_TRUE(PumpUntil([&] { return Form->State->IsDroppedDown(); }));
    ClickAt(Form, TPoint{Form->ClientWidth() - 10, Form->ClientHeight() - 10});
    ASSERT_TRUE(PumpUntil([&] { return !Form->State->IsDroppedDown(); }));
    EXPECT_EQ(Form->State->Text(), "Texas");

    // The kind: a click on the mark of "Wholesale".
    TGroupButton* Wholesale = Form->Kind->Buttons(1);
    TRect Mark;
    Wholesale->GetRadioRect(Mark);
    ClickAt(Wholesale, TPoint{Mark.Left + 6, Mark.Top + 6});
    ASSERT_TRUE(PumpUntil([&] { return Form->Kind->ItemIndex() == 1; }));

    PickDates();

    ClickAt(Form->Post, Middle(Form->Post));
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsBrowse; }));
    EXPECT_EQ(Query("SELECT Phone, Since, Balance, Notes, State, Kind FROM customers "
                    "WHERE Id = 2"),
              "(555)123-4567|2026-07-04|1234.5|Pays on time|TX|W");
    EXPECT_EQ(Query("SELECT Renewal, Called FROM customers WHERE Id = 2"),
              PostedRenewal + "|" + PostedCalled);
    // The neighbours are untouched.
    EXPECT_EQ(Query("SELECT Kind FROM customers WHERE Id IN (1, 3) ORDER BY Id"), "R\nO");

    // The calendar: the year in its title opens the year menu, where 2021 is clicked.
    TwwMonthCalendar* Calendar = Form->Calendar;
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Calendar->Date()), "2026-03-05");
    const TPoint Year = TitlePart(Calendar, MCHT_TITLEYEAR);
    TWhenMenuShows PickYear([&](HWND Menu) {
        TMenuItem* Items = Calendar->YearMenu()->Items();
        const TMenuPopupLayout Layout = LayoutMenuPopup(Items, &MenuMeasureCanvas(), 0);
        for (const auto& Entry : Layout.Entries)
            if (Entry.Item->Caption() == "2021") {
                TPoint P{(Entry.Rect.Left + Entry.Rect.Right) / 2,
                         (Entry.Rect.Top + Entry.Rect.Bottom) / 2};
                ClientToScreen(Menu, P);
                ClickStill(P);
            }
    });
    ClickAt(Calendar, Year);
    ASSERT_TRUE(PumpUntil([&] { return FormatDateTime("yyyy", Calendar->Date()) == "2021"; }))
        << FormatDateTime("yyyy-mm-dd", Calendar->Date());
    EXPECT_TRUE(PickYear.Done());
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Calendar->Date()), "2021-03-05");

    // The month in its title opens the month menu; a click on the form beside the calendar
    // closes it and chooses nothing.
    const TPoint Month = TitlePart(Calendar, MCHT_TITLEMONTH);
    TPoint Outside{-15, Calendar->Height() / 2};
    Outside = Calendar->ClientToScreen(Outside);
    // The click is sent turning the loop, as a handler that waits on something does: the
    // messages it reads on the way belong to the menu all the same.
    TWhenMenuShows ClickOutside([&](HWND) {
        EXPECT_EQ(guitest::RunTool(Display, {"xdotool", "mousemove", std::to_string(Outside.X),
                                             std::to_string(Outside.Y), "click", "1"})
                      .Status,
                  0);
    });
    ClickAt(Calendar, Month);
    ASSERT_TRUE(PumpUntil([&] { return ClickOutside.Done(); }));
    ASSERT_TRUE(PumpUntil([&] { return TWhenMenuShows::ShownMenu() == 0; }))
        << "the month menu stayed open";
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Calendar->Date()), "2021-03-05");

    // Again, with the click beyond the form, where no window of the program lies.
    TPoint Beyond{Form->ClientWidth() + 60, 40};
    Beyond = Form->ClientToScreen(Beyond);
    TWhenMenuShows ClickBeyond([&](HWND) { ClickStill(Beyond); });
    ClickAt(Calendar, Month);
    ASSERT_TRUE(PumpUntil([&] { return ClickBeyond.Done(); }));
    ASSERT_TRUE(PumpUntil([&] { return TWhenMenuShows::ShownMenu() == 0; }))
        << "the month menu stayed open";
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Calendar->Date()), "2021-03-05");
    ExpectScreenShowsBackBuffer();
}

// For a person: the form on DISPLAY until it is closed, over a database in a temporary folder.
// Tried as a new user would: the typos of a number, a date, a state and two dates typed part by
// part, each posted with the form's button. Each is refused with words (a box) or, leaving a
// picker, a beep that keeps the focus; the sqlite3 shell finds the customer as it was.
TEST_F(CustomersX11, ANewUsersTyposAreRefusedAndNothingIsStored)
{
    TScriptedDialogs Dialogs;
    const std::string Kept = "SELECT Since, Balance, State, Renewal, Called FROM customers "
                             "WHERE Id = 1";
    const std::string Before = Query(Kept);
    ASSERT_EQ(Before, "1991-02-02|37.01|NV|2027-02-02|2026-02-02 09:07:00");
    // Post with the button: a box says why, and the record is given up (Escape's work).
    auto PostRefused = [&](const std::string& Words) {
        const std::size_t Boxes = Dialogs.Calls().size();
        Dialogs.Answer(mrOk);
        ClickAt(Form->Post, Middle(Form->Post));
        ASSERT_TRUE(PumpUntil([&] { return Dialogs.Calls().size() > Boxes; }))
            << "no words for " << Words;
        EXPECT_NE(Dialogs.Calls().back().Text.find(Words), std::string::npos)
            << Dialogs.Calls().back().Text;
        Form->Table->Cancel();
        EXPECT_EQ(Query(Kept), Before) << Words;
    };

    // The balance: typos pasted whole, and amounts the money field cannot keep.
    for (const std::string Pasted :
         {"1e3.5", "1e5e5", "1-2", "5-", "12abc", "922337203685477.5807", "900000000000000.99"}) {
        SCOPED_TRACE(Pasted);
        ClickAt(Form->Balance, TPoint{5, Form->Balance->Height() / 2});
        ASSERT_TRUE(PumpUntil([&] { return Form->Balance->Focused(); }));
        Keys({"End", "shift+Home"});
        Clipboard()->SetAsText(Pasted);
        Keys({"ctrl+v"});
        ASSERT_TRUE(PumpUntil([&] { return Form->Balance->Text() == Pasted; }));
        PostRefused(Pasted.substr(0, 12));
    }
    // A date before the first one the pickers take.
    Retype(Form->Since, "12/30/1899");
    PostRefused("Date is less than minimum of 12/31/1899");
    // A state the map holds neither as a name nor as a code.
    Retype(Form->State, "Utopia");
    PostRefused("'Utopia' is not in the list");

    // A picker left with an unfinished date keeps the focus and the text with a beep, and says
    // why once, in a box: the button takes neither and posts nothing; a post from elsewhere
    // (the navigator's, the program's) says the same.
    TSoundRecorder Sounds;
    auto LeaveRefused = [&](TwwDBDateTimePicker* Picker, const std::string& Words,
                            const std::function<void()>& Leave) {
        const std::string Typed = Picker->Text();
        const std::size_t Boxes = Dialogs.Calls().size();
        Dialogs.Answer(mrOk);
        Sounds.Clear();
        Leave();
        ASSERT_TRUE(PumpUntil([&] { return Dialogs.Calls().size() > Boxes; }))
            << "no words for " << Words;
        ASSERT_TRUE(guitest::Settle());
        EXPECT_EQ(Dialogs.Calls().size(), Boxes + 1);
        EXPECT_EQ(Dialogs.Calls().back().Text, Words);
        EXPECT_TRUE(Picker->Focused());
        EXPECT_EQ(Picker->Text(), Typed);
        EXPECT_EQ(Sounds.Entries().size(), 1u);
        std::string Said;
        try {
            Form->Table->Post();
        } catch (const Exception& E) {
            Said = E.Message();
        }
        EXPECT_EQ(Said, Words);
        Form->Table->Cancel();
        EXPECT_EQ(Query(Kept), Before) << Words;
    };
    // M/d/yyyy: February, the 29th, and a year without it: its last digit beeps, and the year
    // the picker moved to a leap one stays shown, refused as typed.
    TwwDBDateTimePicker* Renewal = Form->Renewal;
    ClickAt(Renewal, TPoint{4, Renewal->Height() / 2});
    ASSERT_TRUE(PumpUntil([&] { return Renewal->Focused(); }));
    Sounds.Clear();
    Type("2292025");
    ASSERT_TRUE(PumpUntil([&] { return Sounds.Entries().size() == 1; }));
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Renewal->Text().rfind("2/29/", 0), 0u) << Renewal->Text();
    const auto ClickPost = [&] { ClickAt(Form->Post, Middle(Form->Post)); };
    LeaveRefused(Renewal, "'2/29/2025' is not a valid date", ClickPost);
    // dd/mm/yyyy hh:nn: a year of three digits; Tab keeps the focus and the text too.
    TwwDBDateTimePicker* Called = Form->Called;
    ClickAt(Called, TPoint{4, Called->Height() / 2});
    ASSERT_TRUE(PumpUntil([&] { return Called->Focused(); }));
    Type("0101202");
    ASSERT_TRUE(PumpUntil([&] { return Called->Text().rfind("01/01/202 ", 0) == 0; }))
        << Called->Text();
    const std::string Typed = Called->Text();
    LeaveRefused(Called, "'" + Typed + "' is not a valid date", [&] { Keys({"Tab"}); });
    // Day first: 31 typed into February moves the month to one that has it; June lacks it, so
    // its 6 beeps and the month is refused as typed, the year's digits going on into the year:
    // the button's click says so once and posts nothing.
    Sounds.Clear();
    Type("31062025");
    ASSERT_TRUE(PumpUntil([&] { return Sounds.Entries().size() == 1; }));
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Called->Text().substr(0, 10), "31/01/2025") << Called->Text();
    std::size_t Boxes = Dialogs.Calls().size();
    Dialogs.Answer(mrOk);
    ClickPost();
    ASSERT_TRUE(PumpUntil([&] { return Dialogs.Calls().size() > Boxes; }));
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Dialogs.Calls().size(), Boxes + 1);
    EXPECT_EQ(Dialogs.Calls().back().Text, "'31/06/2025 09:07' is not a valid date");
    EXPECT_EQ(Sounds.Entries().size(), 2u);
    EXPECT_TRUE(Called->Focused());
    Form->Table->Cancel();
    EXPECT_EQ(Query(Kept), Before);
    // A pasted time past 23:59 is no time (the edit menu's paste): refused with words, the
    // value kept.
    Boxes = Dialogs.Calls().size();
    Dialogs.Answer(mrOk);
    Clipboard()->SetAsText("12/25/2030 25:00");
    PostMessage(Called->Handle(), WM_PASTE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Dialogs.Calls().size() > Boxes; }));
    EXPECT_EQ(Dialogs.Calls().back().Text, "'12/25/2030 25:00' is not a valid date");
    EXPECT_EQ(Called->Text(), "02/02/2026 09:07");
    Form->Table->Cancel();
    EXPECT_EQ(Query(Kept), Before);
}

TEST(CustomersDemo, DISABLED_ShowTheForm)
{
    TestSupport::TTempFolder Temp;
    customersdemo::MakeCustomersDatabase(Temp.Path() + "customers.sqlite", 10000);
    const auto X11 = DisplayBackEnds().Find("x11");
    ASSERT_TRUE(X11);
    SetDisplayDriver(X11->Create());
    {
        TApplication App(nullptr);
        Application = &App;
        TCustomersForm Form(&App, Temp.Path() + "customers.sqlite", Temp.Path() + "history.ini");
        Form.ShowModal();
        Application = nullptr;
    }
    SetDisplayDriver(nullptr);
}

} // namespace
