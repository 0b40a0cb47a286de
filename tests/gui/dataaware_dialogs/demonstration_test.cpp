// tests/gui/dataaware_dialogs/demonstration_test.cpp: the finished demonstration form over 1,000
// generated customers with their orders on an X server of its own, used as a person uses it
// through xdotool: moving with the navigator's buttons, filtering by a city in the filter dialog
// (the grid then walks only that city's customers, as many as the sqlite3 shell counts), finding
// a name with the locate dialog's First and Next, choosing the name order in the key combo and
// typing a name into the search box, and exporting the grid to a file. The server's picture is
// the form's back buffer.
//
// The search and record-view dialogs are demonstrationdialogs_test.cpp's. A person starts the
// form on their own display with
//   dataaware_dialogs_gui_tests --gtest_also_run_disabled_tests --gtest_filter='*ShowTheForm'
#include "tests/gui/dataaware_dialogs/demonstrationfixture.h"
#include "tests/gui/dataaware_dialogs/modalsteps.h"

#include "dataaware/dialogs/wwfilterdlg.h"
#include "dataaware/dialogs/wwlocatedlg.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listbox.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

class DemonstrationX11 : public demotest::TDemonstrationTest {
protected:
    // The customers whose city is City, walking the filtered table; every other city counts
    // as a failure.
    int CountCities(const std::string& City)
    {
        TwwTable* Table = Form->Customers;
        const TBookmark Here = Table->GetBookmark();
        Table->DisableControls();
        int Count = 0;
        for (Table->First(); !Table->Eof(); Table->Next()) {
            EXPECT_EQ(Table->FieldByName("City")->AsString(), City) << Id();
            ++Count;
        }
        Table->GotoBookmark(Here);
        Table->FreeBookmark(Here);
        Table->EnableControls();
        return Count;
    }

    // The filter dialog from the navigator: the city field picked in the list, the city typed,
    // OK.
    void FilterByCity(const std::string& City)
    {
        TwwFilterDialog* Dialog = Form->FilterDialog;
        auto Dlg = [Dialog] { return Dialog->Form(); };
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     TListBox* List = Dlg()->FieldsListBox;
                     const TRect Item = List->ItemRect(List->Items()->IndexOf("City"));
                     ClickAt(List, TPoint{Item.Left + 10, (Item.Top + Item.Bottom) / 2});
                 }},
                {[&] { return Dlg()->SelectedField() == "City"; },
                 [&] {
                     ClickAt(Dlg()->ValueControl(), TPoint{5, 8});
                     TypeHere(City);
                 }},
                {[&] { return Dlg()->ValueControl()->Text() == City; },
                 [&] { ClickAt(Dlg()->OKButton, Middle(Dlg()->OKButton)); }},
            },
            [&] { Dlg()->SetModalResult(mrCancel); });
        TwwNavButton* Button = Form->NavButton(nbsFilterDialog);
        ClickAt(Button, Middle(Button));
        ASSERT_TRUE(PumpUntil([&] { return Steps.Done() && Dlg() == nullptr; }))
            << "step " << Steps.Waiting();
    }

    // The locate dialog from the navigator: Value typed for the name, First, Next, Close.
    void LocateFirstAndNext(const std::string& Value, int FirstId, int NextId)
    {
        TwwLocateDialog* Dialog = Form->LocateDialog;
        auto Dlg = [Dialog] { return Dialog->Form(); };
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     EXPECT_EQ(Dlg()->FieldNameComboBox->Text(), "Name");
                     ClickAt(Dlg()->SearchValue, TPoint{5, 8});
                     TypeHere(Value);
                 }},
                {[&] { return Dlg()->SearchValue->Text() == Value; },
                 [&] { ClickAt(Dlg()->FirstButton, Middle(Dlg()->FirstButton)); }},
                {[&] { return Id() == FirstId; },
                 [&] { ClickAt(Dlg()->NextButton, Middle(Dlg()->NextButton)); }},
                {[&] { return Id() == NextId; },
                 [&] { ClickAt(Dlg()->CancelBtn, Middle(Dlg()->CancelBtn)); }},
            },
            [&] { Dlg()->SetModalResult(mrCancel); });
        TwwNavButton* Button = Form->NavButton(nbsLocateDialog);
        ClickAt(Button, Middle(Button));
        ASSERT_TRUE(PumpUntil([&] { return Steps.Done() && Dlg() == nullptr; }))
            << "step " << Steps.Waiting() << ", at " << Id();
        EXPECT_EQ(Id(), NextId);
        EXPECT_EQ(Name(), Value);
    }

    static std::vector<std::string> ReadLines(const std::string& FileName)
    {
        std::vector<std::string> Lines;
        std::ifstream In(FileName);
        for (std::string Line; std::getline(In, Line);) {
            if (!Line.empty() && Line.back() == '\r')
                Line.pop_back();
            Lines.push_back(Line);
        }
        return Lines;
    }
};

// A server of its own, and one session on it: the rich editor's test of this binary runs beside
// it on the shared one, and two forms under one pointer would take each other's focus and clicks.
TEST_F(DemonstrationX11, MovingFilteringLocatingSearchingAndExporting)
{
    EXPECT_EQ(Query("SELECT COUNT(*) FROM customers"), "1000");
    // The navigator's moves, each a click on its button.
    const struct {
        TwwNavButtonStyle Button;
        int Id;
    } Moves[] = {{nbsNext, 2},    {nbsNextPage, 12},   {nbsLast, 1000},
                 {nbsPrior, 999}, {nbsPriorPage, 989}, {nbsFirst, 1}};
    for (const auto& Move : Moves) {
        TwwNavButton* Button = Form->NavButton(Move.Button);
        ClickAt(Button, Middle(Button));
        ASSERT_TRUE(PumpUntil([&] { return Id() == Move.Id; }))
            << wwnav::StyleName(Move.Button) << " " << Id();
        // The orders follow their customer.
        ASSERT_EQ(Form->Orders->FieldByName("CustomerId")->AsInteger(), Id());
    }

    ASSERT_NO_FATAL_FAILURE(FilterByCity("Reno"));
    const std::string InReno = Query("SELECT COUNT(*) FROM customers WHERE City = 'Reno'");
    ASSERT_NE(InReno, "0");
    EXPECT_EQ(std::to_string(CountCities("Reno")), InReno);

    // A name that two customers of the city share, found with First and then with Next.
    const std::string Shared = Query("SELECT Name FROM customers WHERE City = 'Reno' GROUP BY "
                                     "Name HAVING COUNT(*) > 1 ORDER BY Name LIMIT 1");
    ASSERT_FALSE(Shared.empty());
    const std::string Ids = Query("SELECT Id FROM customers WHERE City = 'Reno' AND Name = '" +
                                  Shared + "' ORDER BY Id LIMIT 2");
    const int FirstId = std::stoi(Ids.substr(0, Ids.find('\n')));
    const int NextId = std::stoi(Ids.substr(Ids.find('\n') + 1));
    ASSERT_NO_FATAL_FAILURE(LocateFirstAndNext(Shared, FirstId, NextId));

    // The name order chosen in the key combo, then a name's beginning typed into the search
    // box: the first customer of the city by name with that beginning, the box completing it.
    ASSERT_NO_FATAL_FAILURE(ChooseOrder("Name"));
    // The beginning of the last name of the city's first names.
    const std::string Typed =
        Query("SELECT substr(Name, 1, 3) FROM customers WHERE City = 'Reno' ORDER BY Name DESC "
              "LIMIT 1");
    ASSERT_EQ(Typed.size(), 3u);
    const std::string Match = Query("SELECT Name FROM customers WHERE City = 'Reno' AND Name "
                                    "LIKE '" +
                                    Typed + "%' ORDER BY Name LIMIT 1");
    ClickAt(Form->Search, TPoint{5, Form->Search->Height() / 2});
    ASSERT_TRUE(PumpUntil([&] { return Form->Search->Focused(); }));
    Type(Typed);
    ASSERT_TRUE(PumpUntil([&] { return Name() == Match && !Form->Search->SearchPending(); }))
        << Name();
    EXPECT_EQ(Form->Search->Text(), Match);
    EXPECT_EQ(Form->Customers->FieldByName("City")->AsString(), "Reno");

    // The export: a title line and the city's customers, each with its city.
    ClickAt(Form->Export, Middle(Form->Export));
    std::vector<std::string> Lines;
    ASSERT_TRUE(PumpUntil([&] {
        Lines = ReadLines(ExportFile());
        return Lines.size() == std::stoul(InReno) + 1;
    })) << Lines.size();
    for (std::size_t I = 1; I < Lines.size(); ++I)
        EXPECT_NE(Lines[I].find(",Reno,"), std::string::npos) << Lines[I];

    // Away from the buttons, so that no hint stands over the form.
    MoveToScreen(TPoint{1270, 1010});
    Application->CancelHint();
    ExpectScreenShowsBackBuffer();
}

// For a person: the form on DISPLAY until it is closed, over a database in a temporary folder;
// Export writes customers.txt there.
TEST(DemonstrationDemo, DISABLED_ShowTheForm)
{
    TestSupport::TTempFolder Temp;
    demodata::MakeDemonstrationDatabase(Temp.Path() + "demonstration.sqlite", 1000);
    const auto X11 = DisplayBackEnds().Find("x11");
    ASSERT_TRUE(X11);
    SetDisplayDriver(X11->Create());
    {
        TApplication App(nullptr);
        Application = &App;
        TDemonstrationForm Form(&App, Temp.Path() + "demonstration.sqlite",
                                Temp.Path() + "customers.txt");
        Form.ShowModal();
        Application = nullptr;
    }
    SetDisplayDriver(nullptr);
}

} // namespace
