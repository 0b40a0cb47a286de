// tests/gui/dataaware_dialogs/demonstrationfixture.h: the finished demonstration form over 1,000
// generated customers with their orders, shown on an X server of its own (two forms under one
// pointer would take each other's focus and clicks), with what its scenarios share: the sqlite3
// shell on the form's database, the current customer, the name order chosen in the key combo,
// and the dialog a navigator button opened.
#pragma once

#include "tests/gui/dataaware_dialogs/demodata.h"
#include "tests/gui/dataaware_dialogs/demonstrationform.h"
#include "tests/gui/formfixture.h"

#include "platform/db/field.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/screen.h"
#include "tests/support/tempfolder.h"

#include <string>
#include <vector>

namespace demotest {

using guitest::PumpUntil;

class TDemonstrationTest : public guitest::FormScreenTest<TDemonstrationForm> {
protected:
    TDemonstrationTest()
    {
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        demodata::MakeDemonstrationDatabase(DatabaseName(), 1000);
    }
    ~TDemonstrationTest() override { FormatSettings = SavedSettings; }

    TDemonstrationForm* MakeForm() override
    {
        return new TDemonstrationForm(App.get(), DatabaseName(), ExportFile());
    }

    std::string DatabaseName() const { return Temp.Path() + "demonstration.sqlite"; }
    std::string ExportFile() const { return Temp.Path() + "customers.txt"; }

    std::string Query(const std::string& SQL) { return SqliteAnswer(DatabaseName(), SQL); }

    int Id() const { return Form->Customers->FieldByName("Id")->AsInteger(); }
    std::string Name() const { return Form->Customers->FieldByName("Name")->AsString(); }

    void ClickButton(TwwNavButtonStyle Style)
    {
        TwwNavButton* Button = Form->NavButton(Style);
        ASSERT_NE(Button, nullptr);
        ClickAt(Button, Middle(Button));
    }

    // The key combo reached by its label's key, its list opened and Entry taken with the keys.
    void ChooseOrder(const std::string& Entry)
    {
        TwwKeyCombo* Combo = Form->OrderBy;
        const int Wanted = Combo->Items()->IndexOf(Entry);
        ASSERT_GE(Wanted, 0);
        Keys({"alt+o"});
        ASSERT_TRUE(PumpUntil([&] { return Combo->Focused(); }));
        const int From = Combo->ItemIndex();
        // Its list opened with F4, the entry stepped to and taken with Enter.
        Keys({"F4"});
        ASSERT_TRUE(PumpUntil([&] { return Combo->IsDroppedDown(); }));
        for (int I = From; I != Wanted; I += Wanted > From ? 1 : -1)
            Keys({Wanted > From ? "Down" : "Up"});
        Keys({"Return"});
        ASSERT_TRUE(PumpUntil([&] { return Combo->Text() == Entry; })) << Combo->Text();
        ASSERT_TRUE(PumpUntil([&] { return Form->Customers->IndexName() == "ByName"; }))
            << Form->Customers->IndexName();
    }

    // A dialog shown, with nothing of it waiting to be painted.
    static bool Shown(TForm* Dialog)
    {
        if (Dialog == nullptr || !Dialog->Visible() || !Dialog->HandleAllocated() ||
            GetUpdateRect(Dialog->Handle(), nullptr))
            return false;
        bool Pending = false;
        EnumChildWindows(Dialog->Handle(), [&](HWND Wnd) {
            Pending = IsWindowVisible(Wnd) && GetUpdateRect(Wnd, nullptr);
            return !Pending;
        });
        return !Pending;
    }

    // The visible form of class T other than the demonstration form: a dialog a button opened.
    template <class T>
    T* ShownForm() const
    {
        for (int I = 0; I < Screen->FormCount(); ++I) {
            TCustomForm* Candidate = Screen->Forms(I);
            auto* Found = dynamic_cast<T*>(Candidate);
            if (Found != nullptr && Candidate != Form && Found->Visible())
                return Found;
        }
        return nullptr;
    }

    // Typed into whatever has the focus: inside a dialog, which the form's own Type would
    // take the focus from.
    void TypeHere(const std::string& Text)
    {
        ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "type", "--delay", "5", Text}).Status, 0);
    }

    // Keys pressed where the focus is, as TypeHere.
    void KeysHere(std::vector<std::string> Names)
    {
        Names.insert(Names.begin(), {"xdotool", "key"});
        ASSERT_EQ(guitest::RunTool(Display, Names).Status, 0);
    }

    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
};

} // namespace demotest
