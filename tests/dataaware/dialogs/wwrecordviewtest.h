// tests/dataaware/dialogs/wwrecordviewtest.h: the record view's tests: the people table on a
// source, a dialog on it, and the user's steps played on the modal forms as they come up.
#pragma once

#include "dataaware/base/wwintl.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "dataaware/dialogs/wwrecordviewform.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/screen.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace WwRecordViewTest {

// Plays its steps, one per idle turn, each on the modal form that is active then; a step
// answers false to wait for another form. A run that never ends is cut off as Cancel.
class TModalSteps {
public:
    using TStep = std::function<bool(TCustomForm& Form)>;
    TModalSteps(TTestApplication& App, std::vector<TStep> Steps)
        : FApp(App), FSteps(std::move(Steps))
    {
        FApp.OnIdle = [this](TObject*, bool& Done) {
            Done = false;
            TCustomForm* Form = Screen->ActiveForm();
            if (Form == nullptr || !Form->Modal())
                return;
            if (++FTurns > 20000) {
                ADD_FAILURE() << "the modal form was left open";
                Form->SetModalResult(mrCancel);
                return;
            }
            if (Played < FSteps.size() && FSteps[Played](*Form))
                ++Played;
        };
    }
    ~TModalSteps() { FApp.OnIdle = nullptr; }
    std::size_t Played = 0;

private:
    TTestApplication& FApp;
    std::vector<TStep> FSteps;
    int FTurns = 0;
};

// A step on the record view's form.
inline TModalSteps::TStep OnView(std::function<void(TwwRecordViewForm&)> Act)
{
    return [Act](TCustomForm& Form) {
        auto* View = dynamic_cast<TwwRecordViewForm*>(&Form);
        if (View == nullptr)
            return false;
        Act(*View);
        return true;
    };
}

class RecordViewTest : public ::testing::Test {
public:
    void SetUp() override
    {
        CreateDefaultIntl();
        SearchTest::MakePeople(Temp.Path() + "people.sqlite");
        Owner = ShownForm(&App, 300, 200);
        Table = new TTable(Owner);
        Table->SetDatabaseName(Temp.Path() + "people.sqlite");
        Table->SetTableName("people");
        Table->Open();
        Source = new TDataSource(Owner);
        Source->SetDataSet(Table);
        Dialog = new TwwRecordViewDialog(Owner);
        Dialog->SetDataSource(Source);
    }
    void TearDown() override { delete Owner; }

    TField* FieldOf(const char* Name) { return Table->FieldByName(Name); }
    // The control made for the Index-th placed entry, and its label.
    TControl* ControlAt(std::size_t Index) { return Dialog->CreatedControls().at(Index); }
    TControl* LabelAt(std::size_t Index) { return Dialog->CreatedLabels().at(Index); }
    TControl* ControlAtForSteps(std::size_t Index) { return ControlAt(Index); }
    void Select(const std::vector<std::string>& Lines)
    {
        Dialog->Selected()->Clear();
        for (const std::string& Line : Lines)
            Dialog->Selected()->Add(Line);
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TestSupport::TTempFolder Temp;
    TForm* Owner = nullptr;
    TTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TwwRecordViewDialog* Dialog = nullptr;
};

} // namespace WwRecordViewTest
