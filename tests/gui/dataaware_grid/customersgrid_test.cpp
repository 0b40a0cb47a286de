// tests/gui/dataaware_grid/customersgrid_test.cpp: the demonstration's 10,000 generated
// customers in the published grid on the suite's X server, used as a person uses it through
// xdotool: scrolling with the keys, the wheel and the thumb of the grid's own bar, a name typed
// into a cell, a customer appended with Down past the last one, a column dragged by its title to
// another place, one sized by its title border, a range of rows selected with a click and a
// Shift click, and a customer's notes opened with a double click in the memo window, added to
// and kept with its OK button; a name with accented letters typed into a cell, and the states'
// column exported. Day first, dates typed whole into the date-time picker of a Called column, a
// time past 23:59 pasted into it and a point zero pasted into a new customer's number. The sqlite3
// shell then reads what was written.
//
// A person starts the form on their own display with
//   dataaware_grid_gui_tests --gtest_also_run_disabled_tests --gtest_filter='*ShowTheForm'
#include "tests/gui/dataaware_edit/customersdb.h"
#include "tests/gui/dataaware_grid/customersgridform.h"
#include "tests/gui/formfixture.h"

#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/grid/wwmemodialog.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sound.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "tests/dataaware/grid/thumbdrag.h"
#include "tests/support/sharedxvfb.h"
#include "tests/support/tempfolder.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);

namespace {

using guitest::PumpUntil;

class CustomersGridX11 : public guitest::FormScreenTest<TCustomersGridForm> {
protected:
    CustomersGridX11()
    {
        SharedServer = "xvfb";
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        customersdemo::MakeCustomersDatabase(DatabaseName(), 10000);
    }
    ~CustomersGridX11() override { FormatSettings = SavedSettings; }

    TCustomersGridForm* MakeForm() override
    {
        return new TCustomersGridForm(App.get(), DatabaseName());
    }

    std::string DatabaseName() const { return Temp.Path() + "customers.sqlite"; }

    std::string Query(const std::string& SQL) { return SqliteAnswer(DatabaseName(), SQL); }

    int Id() const { return Form->Table->FieldByName("Id")->AsInteger(); }
    TwwDBGrid* Grid() const { return Form->Grid; }

    // The middle of a cell, in the grid's client coordinates.
    TPoint CellMiddle(int ACol, int ARow) const
    {
        const TRect R = Grid()->CellRect(ACol, ARow);
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    // A press at From, the pointer moved in steps to To and let go there: one xdotool run, the
    // grid's own loops taking the moves as they come.
    void DragOnGrid(TPoint From, TPoint To, int Steps = 6)
    {
        From = OnScreen(Grid(), From);
        To = OnScreen(Grid(), To);
        std::vector<std::string> Args{
            "xdotool",   "mousemove", std::to_string(From.X), std::to_string(From.Y),
            "mousedown", "1"};
        for (int I = 1; I <= Steps; ++I) {
            Args.insert(Args.end(), {"sleep", "0.03", "mousemove",
                                     std::to_string(From.X + (To.X - From.X) * I / Steps),
                                     std::to_string(From.Y + (To.Y - From.Y) * I / Steps)});
        }
        Args.insert(Args.end(), {"sleep", "0.03", "mouseup", "1"});
        ASSERT_EQ(guitest::RunTool(Display, Args).Status, 0);
    }

    // Down past the last customer appends one; the grid on its number.
    void AppendCustomer()
    {
        Keys({"Escape", "ctrl+End"});
        ASSERT_TRUE(PumpUntil([&] { return Id() == 10000; }));
        Keys({"Down"});
        ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsInsert; }));
        Keys({"Home"});
        ASSERT_TRUE(PumpUntil([&] { return Grid()->SelectedIndex() == 0; }));
    }

    // The index of the Selected line of FieldName; -1 when none.
    int LineOf(const std::string& FieldName) const
    {
        for (int I = 0; I < Grid()->Selected()->Count(); ++I)
            if (Grid()->Selected()->Strings(I).rfind(FieldName + "\t", 0) == 0)
                return I;
        return -1;
    }

    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
};

// The memo window while it shows, or null.
TwwMemoDlg* OpenMemoWindow()
{
    for (int I = 0; I < Screen->FormCount(); ++I)
        if (auto* Dlg = dynamic_cast<TwwMemoDlg*>(Screen->Forms(I));
            Dlg != nullptr && Dlg->Visible())
            return Dlg;
    return nullptr;
}

// The user's part while the memo window runs its own loop: each step once the one before it has
// shown its effect, on a timer that every loop turns. A step that never becomes ready closes the
// window instead, so that the test fails rather than waits for ever.
class TMemoUser {
public:
    struct TStep {
        std::function<bool()> Ready;
        std::function<void()> Act;
    };
    explicit TMemoUser(std::vector<TStep> Steps) : FSteps(std::move(Steps))
    {
        FWnd = AllocateHWnd([this](TMessage& Message) {
            if (Message.Msg == WM_TIMER)
                Tick();
            else
                Message.Result = DefWindowProc(FWnd, Message.Msg, Message.WParam, Message.LParam);
        });
        SetTimer(FWnd, 1, 20);
    }
    ~TMemoUser()
    {
        KillTimer(FWnd, 1);
        DeallocateHWnd(FWnd);
    }
    TMemoUser(const TMemoUser&) = delete;
    TMemoUser& operator=(const TMemoUser&) = delete;
    // The steps done; all of them unless one never became ready.
    std::size_t Done() const { return FNext; }
    bool GaveUp() const { return FGaveUp; }

private:
    void Tick()
    {
        if (FActing || FGaveUp || FNext >= FSteps.size())
            return;
        if (std::chrono::steady_clock::now() > FDeadline) {
            FGaveUp = true;
            if (TwwMemoDlg* Dlg = OpenMemoWindow())
                Dlg->SetModalResult(mrCancel);
            return;
        }
        if (!FSteps[FNext].Ready())
            return;
        FActing = true;
        FSteps[FNext++].Act();
        FActing = false;
        FDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    }

    HWND FWnd = 0;
    std::vector<TStep> FSteps;
    std::size_t FNext = 0;
    bool FActing = false;
    bool FGaveUp = false;
    std::chrono::steady_clock::time_point FDeadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(20);
};

// The memo window is a second form: a server of its own, so that it takes nothing from the
// session on the shared one.
class CustomersMemoX11 : public CustomersGridX11 {
protected:
    CustomersMemoX11() { SharedServer.clear(); }
};

// One session on the shared server: tests of one binary run side by side, and two forms under
// one pointer would take each other's clicks.
TEST_F(CustomersGridX11, ScrollingEditingAppendingAndArrangingColumns)
{
    EXPECT_EQ(Query("SELECT COUNT(*) FROM customers"), "10000");
    TwwDBGrid* G = Grid();
    TwwCustomDBGrid* Core = G;
    // The number column is frozen beside the indicator.
    EXPECT_EQ(Core->FixedCols(), 2);
    ClickAt(G, CellMiddle(2, 1));
    ASSERT_TRUE(PumpUntil([&] { return G->Focused(); }));
    ASSERT_EQ(Id(), 1);
    EXPECT_EQ(G->SelectedField()->FieldName(), "Name");

    // Keys: rows, a page, the end and the start.
    Keys({"Down", "Down", "Down"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == 4; })) << Id();
    Keys({"Next"});
    ASSERT_TRUE(PumpUntil([&] { return Id() > 4 + 5; })) << Id();
    Keys({"ctrl+End"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == 10000; })) << Id();
    Keys({"ctrl+Home"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == 1; })) << Id();

    // The wheel: down three notches, then up again.
    for (int I = 0; I < 3; ++I)
        ClickAt(G, CellMiddle(2, 3), "5");
    ASSERT_TRUE(PumpUntil([&] { return Id() > 1; })) << Id();
    const int Wheeled = Id();
    ClickAt(G, CellMiddle(2, 3), "4");
    ASSERT_TRUE(PumpUntil([&] { return Id() < Wheeled; })) << Id();

    // The thumb of the grid's own bar, dragged to the middle of its track.
    {
        TScrollInfo Info;
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        GetScrollInfo(G->Handle(), SB_VERT, Info);
        const long long Last =
            static_cast<long long>(Info.nMax) - std::max<long long>(Info.nPage, 1) + 1;
        const TPoint From = wwThumbDrag::ThumbAt(G->Handle(), Info.nPos);
        const TPoint To = wwThumbDrag::ThumbAt(G->Handle(), Info.nMin + (Last - Info.nMin) / 2);
        const int Before = Id();
        DragOnGrid(From, To);
        ASSERT_TRUE(PumpUntil([&] { return Id() != Before; })) << Id();
        EXPECT_GT(Id(), 100);
        EXPECT_LT(Id(), 9900);
    }

    // A name typed into the first customer's cell, written when the grid moves on. Escape
    // first leaves any shown editor, so that the first key starts a fresh one.
    Keys({"Escape", "ctrl+Home"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == 1; }));
    ASSERT_EQ(G->SelectedField()->FieldName(), "Name");
    Type("Zed Ann");
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsEdit; }));
    Keys({"Return", "Down"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsBrowse && Id() == 2; }));
    EXPECT_EQ(Query("SELECT Name FROM customers WHERE Id = 1"), "Zed Ann");

    // Down past the last customer appends one.
    AppendCustomer();
    Type("10001");
    Keys({"Tab"});
    ASSERT_TRUE(PumpUntil([&] { return G->SelectedIndex() == 1; }));
    Type("Newt Fay");
    Keys({"Return", "Up"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsBrowse; }));
    EXPECT_EQ(Query("SELECT Name FROM customers WHERE Id = 10001"), "Newt Fay");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM customers"), "10001");

    // The telephone column dragged by its title onto the name's place.
    Keys({"Escape"});
    ASSERT_EQ(LineOf("Phone"), 2);
    const TRect Name = G->CellRect(2, 0);
    DragOnGrid(CellMiddle(3, 0), TPoint{Name.Left + 6, (Name.Top + Name.Bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return LineOf("Phone") == 1; })) << LineOf("Phone");
    EXPECT_EQ(LineOf("Name"), 2);
    EXPECT_EQ(G->ColumnFieldName(2), "Phone");

    // The telephone column, now the second, sized by its title's right border.
    const int Before = G->ColWidths(2);
    const TRect Phone = G->CellRect(2, 0);
    DragOnGrid(TPoint{Phone.Right, (Phone.Top + Phone.Bottom) / 2},
               TPoint{Phone.Right + 40, (Phone.Top + Phone.Bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return G->ColWidths(2) > Before + 25; }))
        << Before << " " << G->ColWidths(2);

    // A click on the second customer's row and a Shift click on the fifth select the four.
    G->SetOptions(G->Options() + TwwDBGridOptions{dgMultiSelect});
    G->Input()->SetMultiSelectOptions({msoAutoUnselect, msoShiftSelect});
    Keys({"ctrl+Home"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == 1; }));
    ClickAt(G, CellMiddle(3, 2));
    ASSERT_TRUE(PumpUntil([&] { return Id() == 2; }));
    MoveTo(G, CellMiddle(3, 5));
    ASSERT_EQ(
        guitest::RunTool(Display, {"xdotool", "keydown", "shift", "click", "1", "keyup", "shift"})
            .Status,
        0);
    ASSERT_TRUE(PumpUntil([&] { return Id() == 5; }));
    EXPECT_EQ(G->Selection()->Count(), 4);
    EXPECT_TRUE(Core->IsActiveRowSelected());
    ExpectScreenShowsBackBuffer();
}

// Tried as a new user would: a name with accented letters typed (keys of Unicode keysyms) into a
// cell is stored as UTF-8; the state column shows, and exports, each customer's own state name.
TEST_F(CustomersGridX11, TypedAccentsAreStoredAndEachRowShowsItsOwnState)
{
    TwwDBGrid* G = Grid();
    ClickAt(G, CellMiddle(2, 1));
    ASSERT_TRUE(PumpUntil([&] { return G->Focused() && Id() == 1; }));
    ASSERT_EQ(G->SelectedField()->FieldName(), "Name");
    Keys({"Escape"});
    Type("Zo\xC3\xAB \xC3\x9Cnal");
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsEdit; }));
    Keys({"Return", "Down"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsBrowse && Id() == 2; }));
    EXPECT_EQ(Query("SELECT hex(Name) FROM customers WHERE Id = 1"), "5A6FC3AB20C39C6E616C");

    // The export: the name of each customer's own state, as the sqlite3 shell joins them.
    G->ExportOptions()->SetFileName(Temp.Path() + "customers.txt");
    G->ExportOptions()->Save();
    std::ifstream In(Temp.Path() + "customers.txt");
    std::string Exported;
    std::string Line;
    std::getline(In, Line); // the titles
    for (int Lines = 0; std::getline(In, Line); ++Lines) {
        // Every value quoted: number, name, telephone, balance, notes, then the state.
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        for (int Skip = 0; Skip < 5; ++Skip)
            Line.erase(0, Line.find("\",\"") + 3);
        Exported += (Lines > 0 ? "\n" : "") + Line.substr(0, Line.find('"'));
    }
    EXPECT_EQ(Exported, Query("SELECT s.Name FROM customers c JOIN states s ON s.Code = c.State "
                              "ORDER BY c.Id"));
}

// A double click on the first customer's notes opens them in the memo window; the words typed
// there are kept with its OK button and written when the grid moves on.
TEST_F(CustomersMemoX11, ADoubleClickedMemoIsEditedInItsWindow)
{
    TwwDBGrid* G = Grid();
    const std::string Before = Query("SELECT Notes FROM customers WHERE Id = 1");
    const std::string Added = " Calls back on Fridays.";
    const int NotesCol = 5;
    ASSERT_EQ(G->ColumnFieldName(NotesCol), "Notes");
    ClickAt(G, CellMiddle(2, 1));
    ASSERT_TRUE(PumpUntil([&] { return G->Focused() && Id() == 1; }));

    TwwMemoDlg* Seen = nullptr;
    TMemoUser User({
        {[&] {
             Seen = OpenMemoWindow();
             return Seen != nullptr && Seen->HandleAllocated() && Seen->Memo->HandleAllocated();
         },
         [&] {
             // Into the text, to its end, and the words typed there.
             const std::string Window = std::to_string(DisplayDriver().NativeId(Seen->Handle()));
             const TPoint In = OnScreen(Seen->Memo, Middle(Seen->Memo));
             EXPECT_EQ(
                 guitest::RunTool(Display, {"xdotool", "windowfocus", "--sync", Window, "mousemove",
                                            std::to_string(In.X), std::to_string(In.Y), "click",
                                            "1", "key", "ctrl+End", "type", "--delay", "5", Added})
                     .Status,
                 0);
         }},
        {[&] { return Seen->Memo->Text() == Before + Added; },
         [&] {
             const TPoint OK = OnScreen(Seen->OKBtn, Middle(Seen->OKBtn));
             EXPECT_EQ(guitest::RunTool(Display, {"xdotool", "mousemove", std::to_string(OK.X),
                                                  std::to_string(OK.Y), "click", "1"})
                           .Status,
                       0);
         }},
    });
    MoveTo(G, CellMiddle(NotesCol, 1));
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "click", "--repeat", "2", "--delay", "80", "1"})
                  .Status,
              0);
    ASSERT_TRUE(PumpUntil([&] { return User.Done() == 2 && OpenMemoWindow() == nullptr; }))
        << User.Done();
    EXPECT_FALSE(User.GaveUp());
    EXPECT_EQ(G->SelectedField()->FieldName(), "Notes");
    EXPECT_EQ(Form->Table->FieldByName("Notes")->AsString(), Before + Added);

    // The grid moves on: the notes are written.
    Keys({"Down"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsBrowse && Id() == 2; }));
    EXPECT_EQ(Query("SELECT Notes FROM customers WHERE Id = 1"), Before + Added);
}

// The demonstration grid day first: the time each customer was called in a column of its own,
// shown as dd/mm/yyyy hh:nn in the grid's date-time picker, and the number as #,##0. A server of
// its own, as its boxes and beeps are counted.
class CustomersDayFirstX11 : public CustomersGridX11 {
protected:
    CustomersDayFirstX11() { SharedServer.clear(); }

    TCustomersGridForm* MakeForm() override
    {
        auto* Result = CustomersGridX11::MakeForm();
        CalledFormat(Result, "dd/mm/yyyy hh:nn");
        static_cast<TNumericField*>(Result->Table->FieldByName("Id"))->SetDisplayFormat("#,##0");
        Result->Grid->Selected()->Add("Called\t16\tCalled\tF");
        Result->Grid->SetSelected(Result->Grid->Selected());
        return Result;
    }

    static void CalledFormat(TCustomersGridForm* Of, const std::string& Format)
    {
        static_cast<TDateTimeField*>(Of->Table->FieldByName("Called"))->SetDisplayFormat(Format);
    }

    // The first customer's Called cell, its picker shown and holding the focus on its first part.
    TwwDBDateTimePicker* IntoCalled()
    {
        TwwDBGrid* G = Grid();
        G->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return G->Focused(); }));
        Keys({"Escape", "ctrl+Home"});
        EXPECT_TRUE(PumpUntil([&] { return Id() == 1; }));
        G->SetSelectedField(Form->Table->FieldByName("Called"));
        EXPECT_TRUE(PumpUntil(
            [&] { return G->DateTimePicker() != nullptr && G->DateTimePicker()->Visible(); }));
        TwwDBDateTimePicker* Picker = G->DateTimePicker();
        if (Picker == nullptr)
            return nullptr;
        // The grid hands the picker the focus; a click then puts it on the day.
        Picker->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return Picker->Focused(); }));
        ClickAt(Picker, TPoint{4, Picker->Height() / 2});
        EXPECT_TRUE(guitest::Settle());
        return Picker;
    }

    // Leaves the picker with Tab and moves the grid on a row, which posts.
    void LeaveAndPost()
    {
        Keys({"Tab"});
        ASSERT_TRUE(PumpUntil([&] { return Grid()->Focused(); }));
        Keys({"Escape"});
        ASSERT_TRUE(guitest::Settle());
        if (Form->Table->State() != dsBrowse)
            Form->Table->Post();
    }
};

// Tried as a new user would: dates typed whole into the first customer's Called cell, day first,
// a time past 23:59 pasted into it month first (the edit menu's paste), and a point zero pasted
// into a new customer's number; the sqlite3 shell reads each back.
TEST_F(CustomersDayFirstX11, PickerCellsStoreWhatIsTypedOrRefuseIt)
{
    const std::string Called = "SELECT Called FROM customers WHERE Id = 1";
    TScriptedDialogs Dialogs;
    TSoundRecorder Sounds;
    // The day typed is the day stored: a month that lacks it beeps at its key and stays refused,
    // the year's digits going on into the year; leaving the cell, clicking another row and the
    // program's post each say so once with the date as typed, and nothing is stored.
    const struct {
        const char* Typed;
        const char* Stored; // null: refused with Words
        const char* Words;
    } Cases[] = {
        {"31062025", nullptr, "'31/06/2025 09:07' is not a valid date"},
        {"30062025", "2025-06-30 09:07:00", nullptr},
        {"31022025", nullptr, "'31/02/2025 09:07' is not a valid date"},
        {"31132025", nullptr, "'31/13/2025 09:07' is not a valid date"},
        {"29022023", nullptr, "'29/02/2023 09:07' is not a valid date"},
        {"29022024", "2024-02-29 09:07:00", nullptr},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        const std::string Before = Query(Called);
        TwwDBDateTimePicker* Picker = IntoCalled();
        ASSERT_NE(Picker, nullptr);
        Sounds.Clear();
        Type(Case.Typed);
        ASSERT_TRUE(guitest::Settle());
        const std::string Shown = Picker->Text();
        if (Case.Stored != nullptr) {
            LeaveAndPost();
            EXPECT_EQ(Sounds.Entries().size(), 0u);
            EXPECT_EQ(Query(Called), Case.Stored) << Shown;
            continue;
        }
        EXPECT_EQ(Sounds.Entries().size(), 1u) << Shown;
        // Tab: the picker keeps the focus and says why once.
        std::size_t Boxes = Dialogs.Calls().size();
        Dialogs.Answer(mrOk);
        Keys({"Tab"});
        ASSERT_TRUE(PumpUntil([&] { return Dialogs.Calls().size() > Boxes; })) << Shown;
        ASSERT_TRUE(guitest::Settle());
        EXPECT_EQ(Dialogs.Calls().size(), Boxes + 1);
        EXPECT_EQ(Dialogs.Calls().back().Text, Case.Words);
        EXPECT_TRUE(Picker->Focused());
        EXPECT_EQ(Sounds.Entries().size(), 2u);
        // Another row clicked: the row stays, with the same words once.
        Boxes = Dialogs.Calls().size();
        Dialogs.Answer(mrOk);
        ClickAt(Grid(), CellMiddle(2, 3));
        ASSERT_TRUE(PumpUntil([&] { return Dialogs.Calls().size() > Boxes; })) << Shown;
        ASSERT_TRUE(guitest::Settle());
        EXPECT_EQ(Dialogs.Calls().size(), Boxes + 1);
        EXPECT_EQ(Dialogs.Calls().back().Text, Case.Words);
        EXPECT_EQ(Id(), 1);
        // The program's post.
        std::string Said;
        try {
            Form->Table->Post();
        } catch (const Exception& E) {
            Said = E.Message();
        }
        EXPECT_EQ(Said, Case.Words);
        Form->Table->Cancel();
        ASSERT_TRUE(guitest::Settle());
        EXPECT_EQ(Query(Called), Before);
    }

    // Month first: a pasted time past 23:59 is no time; refused with a beep and its words once,
    // the value kept.
    CalledFormat(Form, "mm/dd/yyyy hh:nn");
    const std::string Before = Query(Called);
    TwwDBDateTimePicker* Picker = IntoCalled();
    ASSERT_NE(Picker, nullptr);
    const std::string Shown = Picker->Text();
    Sounds.Clear();
    const std::size_t Boxes = Dialogs.Calls().size();
    Dialogs.Answer(mrOk);
    Clipboard()->SetAsText("12/25/2030 25:00");
    PostMessage(Picker->Handle(), WM_PASTE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Dialogs.Calls().size() > Boxes; }));
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Dialogs.Calls().size(), Boxes + 1);
    EXPECT_EQ(Dialogs.Calls().back().Text, "'12/25/2030 25:00' is not a valid date");
    EXPECT_EQ(Sounds.Entries().size(), 1u);
    EXPECT_EQ(Picker->Text(), Shown);
    LeaveAndPost();
    EXPECT_EQ(Query(Called), Before);
    // Ctrl+V is no key of the picker's; the edit menu's paste stores a whole date-time, and the
    // date typed and refused before it is owed no more.
    Picker = IntoCalled();
    ASSERT_NE(Picker, nullptr);
    Type("3106");
    Clipboard()->SetAsText("12/25/2030 10:45");
    PostMessage(Picker->Handle(), WM_PASTE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Picker->Text() == "12/25/2030 10:45"; })) << Picker->Text();
    LeaveAndPost();
    EXPECT_EQ(Query(Called), "2030-12-25 10:45:00");

    // A new customer whose number is pasted as .0: zero.
    TwwDBGrid* G = Grid();
    AppendCustomer();
    Clipboard()->SetAsText(".0");
    Keys({"F2", "ctrl+v"});
    ASSERT_TRUE(PumpUntil(
        [&] { return G->InplaceEditor() != nullptr && G->InplaceEditor()->Text() == ".0"; }));
    Keys({"Tab"});
    ASSERT_TRUE(PumpUntil([&] { return G->SelectedIndex() == 1; }));
    Type("Nil Point");
    Keys({"Return", "Up"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsBrowse; }));
    EXPECT_EQ(Query("SELECT Id FROM customers WHERE Name = 'Nil Point'"), "0");
}

// For a person: the form on DISPLAY until it is closed, over a database in a temporary folder.
TEST(CustomersGridDemo, DISABLED_ShowTheForm)
{
    TestSupport::TTempFolder Temp;
    customersdemo::MakeCustomersDatabase(Temp.Path() + "customers.sqlite", 10000);
    const auto X11 = DisplayBackEnds().Find("x11");
    ASSERT_TRUE(X11);
    SetDisplayDriver(X11->Create());
    {
        TApplication App(nullptr);
        Application = &App;
        TCustomersGridForm Form(&App, Temp.Path() + "customers.sqlite");
        Form.ShowModal();
        Application = nullptr;
    }
    SetDisplayDriver(nullptr);
}

} // namespace
