// tests/gui/dataaware_edit/typedstored_test.cpp: what is typed is what is stored. A form with a
// control of each kind on a field of each type of a real SQLite file; inputs typed and pasted
// through the suite's X server, the record posted, and each field read back with the sqlite3
// shell: stored as typed, in the field's own form, or refused with a message and nothing
// stored. Never another value.
#include "tests/gui/formfixture.h"

#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/tempfolder.h"

#include <map>
#include <string>
#include <vector>

namespace typedstored {

using guitest::PumpUntil;

// One field of each type.
const char* const FieldNames[] = {"I", "L", "F", "C", "D", "T", "DT", "S", "M", "B"};

void MakeKinds(const std::string& FileName)
{
    TDBFile File;
    File.Open(FileName);
    TTableDesc Desc;
    Desc.Name = "kinds";
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},  {"I", {ftInteger, 0, 0}, false},
                   {"L", {ftLargeint, 0, 0}, false}, {"F", {ftFloat, 0, 0}, false},
                   {"C", {ftCurrency, 0, 0}, false}, {"D", {ftDate, 0, 0}, false},
                   {"T", {ftTime, 0, 0}, false},     {"DT", {ftDateTime, 0, 0}, false},
                   {"S", {ftString, 10, 0}, false},  {"M", {ftMemo, 0, 0}, false},
                   {"B", {ftBoolean, 0, 0}, false},  {"P", {ftString, 7, 0}, false},
                   {"K", {ftString, 10, 0}, false}};
    File.CreateTable(Desc);
    File.Execute("INSERT INTO kinds VALUES (1, 7, 7, 1.5, 2.5, '2001-03-12', '10:30:00', "
                 "'2001-03-12 10:30:00', 'Ann', 'first', 0, 'abc-123', 'Ann')");
}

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
        Table = new TwwTable(this);
        Table->SetDatabaseName(DatabaseName);
        Table->SetTableName("kinds");
        Source = new TDataSource(this);
        Source->SetDataSet(Table);
        Table->Open();
        int Top = 4;
        for (const char* Name : FieldNames) {
            Controls["edit " + std::string(Name)] = Edit(Name, 4, Top, {});
            Top += 24;
        }
        const std::map<std::string, std::string> Formats = {
            {"I", "#,##0"}, {"L", "#,##0"}, {"F", "#,##0.00"}, {"C", "$#,##0.00"}};
        Top = 4;
        for (const auto& [Name, Format] : Formats) {
            Controls["format " + Name] = Edit(Name, 200, Top, Format);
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

enum TWay { Typed, Pasted, TypedThenTab };

struct TInput {
    const char* Control; // kind and field
    std::string Text;
    TWay Way;
    const char* Stored; // the sqlite3 shell's quote() of the field; nullptr: refused
};

const TInput Inputs[] = {
    // integer
    {"edit I", "42", Typed, "42"},
    {"edit I", "-2147483648", Typed, "-2147483648"},
    {"edit I", "2147483648", Typed, nullptr},
    {"edit I", "3000000000", Pasted, nullptr},
    {"format I", "2147483647", Typed, "2147483647"},
    {"format I", "9999999999", Typed, nullptr},
    {"format I", "3000000000", Pasted, nullptr},
    {"format I", "1,234", Pasted, "1234"},
    // large integer
    {"edit L", "9223372036854775807", Typed, "9223372036854775807"},
    {"edit L", "9223372036854775808", Typed, nullptr},
    {"format L", "9999999999", Typed, "9999999999"},
    {"format L", "9007199254740993", Pasted, "9007199254740993"},
    {"format L", "9,007,199,254,740,993", Pasted, nullptr}, // past a double's exact integers
    // float
    {"edit F", "0.125", Typed, "0.125"},
    {"edit F", "2.5E2", Typed, "250.0"},
    {"edit F", "1e400", Pasted, nullptr},
    {"format F", "1e3", Typed, "1000.0"},
    {"format F", "2.5E2", Typed, "250.0"},
    {"format F", "1e400", Typed, nullptr},
    {"format F", "1,234.50", Pasted, "1234.5"},
    {"format F", "abc", Pasted, nullptr},
    // currency
    {"edit C", "12.34", Typed, "12.34"},
    {"format C", "1234.5", Typed, "1234.5"},
    {"format C", "$1,234.56", Pasted, "1234.56"},
    // date, time, date and time
    {"edit D", "2/28/2026", Typed, "'2026-02-28'"},
    {"edit D", "2/30/2026", Typed, nullptr},
    {"edit D", "2/30/2026", TypedThenTab, nullptr},

    {"edit DT", "12/31/2025 23:59", Typed, "'2025-12-31 23:59:00'"},
    {"picker D", "12312030", Typed, "'2030-12-31'"},
    {"picker T", "2359", Typed, "'23:59:00'"},
    {"edit T", "23:59:58", Typed, "'23:59:58'"},
    {"edit T", "24:00", Typed, nullptr},
    {"picker DT", "311220252359", Typed, "'2025-12-31 23:59:00'"},
    // string with a size, memo
    {"edit S", "Bea", Typed, "'Bea'"},
    {"edit S", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
     Pasted, "'\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9'"},
    {"edit S", "one\r\ntwo", Pasted, "'one'"},
    {"edit S", "100% _x_", Typed, "'100% _x_'"},
    {"picture P", "xyz789", Typed, "'XYZ-789'"}, // the mask's capitals
    {"picture P", "ab", TypedThenTab, nullptr},
    {"combo K", "Bea", Typed, "'Bea'"},
    {"combo K", "Zo\xC3\xAB", Pasted, "'Zo\xC3\xAB'"},
    {"edit M", "line one\r\nline two", Pasted, "'line one'"},
    {"edit M", "\xE2\x82\xAC 5", Pasted, "'\xE2\x82\xAC 5'"},
    // Boolean
    {"edit B", "True", Typed, "1"},
    {"edit B", "maybe", Typed, nullptr},
};

class TypedStoredX11 : public guitest::FormScreenTest<TKindsForm> {
protected:
    // A server of its own: the customers' session on the shared one takes the keyboard focus.
    TypedStoredX11()
    {
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(9, 30, 0, 0); });
        MakeKinds(DatabaseName());
    }
    ~TypedStoredX11() override
    {
        SetNowSource(nullptr);
        FormatSettings = SavedSettings;
    }
    TKindsForm* MakeForm() override { return new TKindsForm(App.get(), DatabaseName()); }
    std::string DatabaseName() const { return Temp.Path() + "kinds.sqlite"; }

    std::string Stored(const std::string& Field)
    {
        return SqliteAnswer(DatabaseName(), "SELECT quote(" + Field + ") FROM kinds WHERE Id=1");
    }

    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
    TScriptedDialogs Dialogs;
};

TEST_F(TypedStoredX11, EachInputIsStoredAsTypedOrRefusedWithAMessage)
{
    for (const TInput& Input : Inputs) {
        const std::string Name = Input.Control;
        const std::string Field = Name.substr(Name.find(' ') + 1);
        SCOPED_TRACE(Name + " <- \"" + Input.Text + "\"" +
                     (Input.Way == Pasted         ? " pasted"
                      : Input.Way == TypedThenTab ? " typed, then Tab"
                                                  : " typed"));
        TWinControl* Control = Form->Controls.at(Name);
        const std::string Before = Stored(Field);
        Control->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Control->Focused(); }));
        if (dynamic_cast<TwwDBDateTimePicker*>(Control) == nullptr)
            Keys({"End", "shift+Home"});
        else
            Keys({"Home"}); // the picker: its first part
        if (Input.Way == Pasted) {
            Clipboard()->SetAsText(Input.Text);
            Keys({"ctrl+v"});
        } else if (Input.Text[0] == '-') {
            Keys({"minus"}); // xdotool would read the text as an option
            Type(Input.Text.substr(1));
        } else {
            Type(Input.Text);
        }
        ASSERT_TRUE(guitest::Settle());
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
        try {
            Form->Table->Post();
        } catch (const Exception& E) {
            Message = E.Message();
            Form->Table->Cancel();
        }
        const std::string After = Stored(Field);
        if (Input.Stored != nullptr) {
            EXPECT_EQ(Message, "") << "shown: " << Shown;
            EXPECT_EQ(After, Input.Stored) << "shown: " << Shown;
        } else {
            EXPECT_NE(Message, "") << "refused without a word";
            EXPECT_EQ(After, Before) << "a refused input changed the field";
        }
        Form->Table->Cancel();
    }
}

} // namespace typedstored
