// tests/gui/dataaware_dialogs/typedrecordview_test.cpp: what is typed into the record view is
// what is stored. The record view over the kinds table; a value typed into its edit or date
// picker of a field through an X server, OK, and the field read back with the sqlite3 shell.
#include "tests/gui/dataaware_dialogs/modalsteps.h"
#include "tests/gui/dataaware_edit/kindstest.h"

#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "dataaware/dialogs/wwrecordviewform.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/screen.h"

#include <string>
#include <tuple>
#include <vector>

namespace typedrecordview {

using guitest::PumpUntil;
using namespace kindsdb;

class TViewedForm : public TForm {
public:
    TViewedForm(TComponent* AOwner, const std::string& DatabaseName) : TForm(AOwner)
    {
        SetCaption("Viewed and stored");
        SetClientWidth(200);
        SetClientHeight(60);
        std::tie(Table, Source) = OpenKinds(this, DatabaseName);
    }

    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
};

class TypedRecordViewX11 : public KindsTest<TViewedForm> {
protected:
    TViewedForm* MakeForm() override { return new TViewedForm(App.get(), DatabaseName()); }

    static TwwRecordViewForm* ShownView()
    {
        for (int I = 0; I < Screen->FormCount(); ++I)
            if (auto* View = dynamic_cast<TwwRecordViewForm*>(Screen->Forms(I));
                View != nullptr && View->Visible() && View->HandleAllocated())
                return View;
        return nullptr;
    }

    // The record view's control of a field: an edit, or a date-time picker.
    static TCustomEdit* EditOf(TwwRecordViewDialog* Dialog, const std::string& Field)
    {
        for (TControl* Control : Dialog->CreatedControls()) {
            if (auto* Edit = dynamic_cast<TwwDBEdit*>(Control); Edit && Edit->DataField() == Field)
                return Edit;
            if (auto* Picker = dynamic_cast<TwwDBDateTimePicker*>(Control);
                Picker && Picker->DataField() == Field)
                return Picker;
        }
        return nullptr;
    }

    void KeysHere(std::vector<std::string> Names)
    {
        Names.insert(Names.begin(), {"xdotool", "key"});
        ASSERT_EQ(guitest::RunTool(Display, Names).Status, 0);
    }
    void TypeHere(std::string Text)
    {
        if (Text[0] == '-') {
            KeysHere({"minus"}); // xdotool would read the text as an option
            Text.erase(0, 1);
        }
        ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "type", "--delay", "5", Text}).Status, 0);
    }
};

TEST_F(TypedRecordViewX11, EachFieldTypedIsStoredAsTyped)
{
    const struct {
        const char* Field;
        const char* Text;
        const char* Shown;
        const char* Stored;
    } Inputs[] = {
        {"I", "-2147483648", "-2147483648", "-2147483648"},
        {"L", "9223372036854775807", "9223372036854775807", "9223372036854775807"},
        {"F", "2.5E2", "2.5E2", "250.0"},
        {"C", "12.34", "12.34", "12.34"},
        {"S", "Bea", "Bea", "'Bea'"},
        {"P", "xyz-789", "xyz-789", "'xyz-789'"},
        {"D", "02282028", "2/28/2028", "'2028-02-28'"},
    };
    for (const auto& Input : Inputs) {
        SCOPED_TRACE(std::string(Input.Field) + " <- " + Input.Text);
        TwwRecordViewDialog View(Form);
        View.SetDataSource(Form->Source);
        TCustomEdit* Edit = nullptr;
        guitest::TModalSteps Steps(
            {
                {[&] { return ShownView() != nullptr; },
                 [&] {
                     Edit = EditOf(ShownView()->Dialog(), Input.Field);
                     ASSERT_NE(Edit, nullptr);
                     ClickAt(Edit, TPoint{5, Edit->Height() / 2});
                     // A picker takes digits part by part from its first.
                     if (dynamic_cast<TwwDBDateTimePicker*>(Edit) != nullptr)
                         KeysHere({"Home"});
                     else
                         KeysHere({"End", "shift+Home"});
                     TypeHere(Input.Text);
                 }},
                {[&] { return Edit != nullptr && Edit->Text() == Input.Shown; },
                 [&] {
                     TButton* OK = ShownView()->Dialog()->OKButton();
                     ClickAt(OK, TPoint{OK->Width() / 2, OK->Height() / 2});
                 }},
            },
            [&] {
                if (TwwRecordViewForm* Shown = ShownView()) {
                    Shown->Dialog()->OnCancelWarning = [](TForm*, bool& CanClose) {
                        CanClose = true;
                    };
                    Shown->SetModalResult(mrCancel);
                }
            });
        View.Execute();
        EXPECT_TRUE(Steps.Done()) << "step " << Steps.Waiting();
        EXPECT_EQ(Form->Table->State(), dsBrowse);
        EXPECT_EQ(Stored(Input.Field), Input.Stored);
    }
}

} // namespace typedrecordview
