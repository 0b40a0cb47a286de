// tests/gui/dataaware_edit/typedstored_test.cpp: what is typed is what is stored. A form with a
// control of each kind on a field of each type of a real SQLite file; inputs typed and pasted
// through an X server, the record posted, and each field read back with the sqlite3
// shell: stored as typed, in the field's own form, or refused with a message and nothing
// stored. Never another value.
#include "tests/gui/dataaware_edit/kindstest.h"

#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/db/fieldkinds.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace typedstored {

using guitest::PumpUntil;
using namespace kindsdb;

// The controls, by kind, each on its field: a plain edit on every field, an edit with a display
// format on every number, pickers on the dates and times, and, on strings of their own, an edit
// with a picture mask (kept in the table's list of masks) and a combo box that takes typing.
class TKindsForm : public TForm {
public:
    TKindsForm(TComponent* AOwner, const std::string& DatabaseName) : TForm(AOwner)
    {
        SetCaption("Typed and stored");
        SetClientWidth(560);
        SetClientHeight(420);
        std::tie(Table, Source) = OpenKinds(this, DatabaseName);
        int Top = 4;
        for (const char* Name : {"I", "L", "F", "C", "D", "T", "DT", "S", "M", "B"}) {
            Controls["edit " + std::string(Name)] = Edit(Name, 4, Top, {});
            Top += 24;
        }
        Top = 4;
        for (const char* Name : {"I", "L", "F", "C"}) {
            Controls["format " + std::string(Name)] = Edit(Name, 200, Top, DisplayFormatOf(Name));
            Top += 24;
        }
        auto* Masked = Edit("P", 200, Top, {});
        Masked->Picture()->SetPictureMask("&&&-###");
        Masked->Picture()->SetAutoFill(true);
        Controls["picture P"] = Masked;
        Top += 24;
        const std::map<std::string, std::string> PickerFormats = {
            {"D", "mm/dd/yyyy"}, {"T", "hh:nn"}, {"DT", "dd/mm/yyyy hh:nn"}};
        for (const auto& [Name, Format] : PickerFormats) {
            auto* Picker = new TwwDBDateTimePicker(this);
            Picker->SetParent(this);
            Picker->SetBounds(200, Top, 160, 21);
            Picker->SetDisplayFormat(Format);
            Picker->SetDataSource(Source);
            Picker->SetDataField(Name);
            Controls["picker " + Name] = Picker;
            Top += 24;
        }
        auto* Combo = new TwwDBComboBox(this);
        Combo->SetParent(this);
        Combo->SetBounds(200, Top, 160, 21);
        Combo->Items()->Add("Ann");
        Combo->Items()->Add("Bea");
        Combo->SetDataSource(Source);
        Combo->SetDataField("K");
        Controls["combo K"] = Combo;
    }

    TwwDBEdit* Edit(const std::string& Field, int Left, int Top, const std::string& Format)
    {
        auto* E = new TwwDBEdit(this);
        E->SetParent(this);
        E->SetBounds(Left, Top, 180, 21);
        E->SetDataSource(Source);
        E->SetDataField(Field);
        if (!Format.empty())
            E->SetDisplayFormat(Format);
        return E;
    }

    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
    std::map<std::string, TWinControl*> Controls;
};

// The inputs of the controls only this form has; the pickers' first, as a time picker without
// seconds keeps the seconds the field holds.
const std::vector<TInput> OwnInputs = {
    {"picker D", "12312030", Typed, "'2030-12-31'"},
    {"picker T", "2359", Typed, "'23:59:00'"},
    // past the last hour or minute: a digit that makes no hour or minute beeps and leaves the
    // part refused (24: the keys after it go to the minutes; 60: the minute 6 and its 0), so the
    // post is refused with words
    {"picker T", "2400", Typed, nullptr},
    {"picker T", "2360", Typed, nullptr},
    {"picker DT", "311220252359", Typed, "'2025-12-31 23:59:00'"},
    {"picture P", "xyz789", Typed, "'XYZ-789'"}, // the mask's capitals
    {"picture P", "ab", TypedThenTab, nullptr},
    {"combo K", "Bea", Typed, "'Bea'"},
    {"combo K", "Zo\xC3\xAB", Pasted, "'Zo\xC3\xAB'"},
};

class TypedStoredX11 : public KindsTest<TKindsForm> {
protected:
    TKindsForm* MakeForm() override { return new TKindsForm(App.get(), DatabaseName()); }

    void Run(const TInput& Input)
    {
        SCOPED_TRACE(Describe(Input));
        TWinControl* Control = Form->Controls.at(Input.Control);
        const std::string Field = Input.Control.substr(Input.Control.find(' ') + 1);
        const std::string Before = Stored(Field);
        Control->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Control->Focused(); }));
        if (dynamic_cast<TwwDBDateTimePicker*>(Control) == nullptr)
            Keys({"End", "shift+Home"});
        else
            Keys({"Home"}); // the picker: its first part
        Enter(Input);
        const std::string Shown = Control->Text();
        std::string Message;
        if (Input.Way == TypedThenTab) {
            // Leaving is refused, with a message or a beep; the text stays for the user to mend.
            const std::size_t Boxes = Dialogs.Calls().size();
            if (Dialogs.PendingAnswers() == 0)
                Dialogs.Answer(mrOk);
            Keys({"Tab"});
            ASSERT_TRUE(guitest::Settle());
            EXPECT_TRUE(Control->Focused());
            EXPECT_EQ(Control->Text(), Shown);
            if (Dialogs.Calls().size() > Boxes)
                Message = Dialogs.Calls().back().Text;
        }
        PostAndCheck(Form->Table, Input, Before, Shown, Message);
    }
};

TEST_F(TypedStoredX11, EachInputIsStoredAsTypedOrRefusedWithAMessage)
{
    for (const TInput& Input : OwnInputs)
        Run(Input);
    for (const TInput& Input : EditInputs())
        Run(Input);
}

} // namespace typedstored
