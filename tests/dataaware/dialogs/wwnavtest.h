// tests/dataaware/dialogs/wwnavtest.h: a shown form with a navigator over the stock table (nine
// records, by Id), headless with deterministic fonts, and a dialog that stands in for the
// library's dialogs.
#pragma once

#include "dataaware/base/wwintl.h"
#include "dataaware/dialogs/wwcustomdialog.h"
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "dataaware/dialogs/wwnavbuttons.h"
#include "platform/db/datasource.h"
#include "tests/dataaware/base/wwdbfixture.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwNavTest {

// Counts its runs; its dataset is whatever the test gives it.
class TStandInDialog : public TwwCustomDialog {
public:
    explicit TStandInDialog(TComponent* AOwner) : TwwCustomDialog(AOwner) {}
    bool Execute() override
    {
        ++Runs;
        return true;
    }
    TDataSet* GetPrimaryDataSet() override { return DataSet; }

    int Runs = 0;
    TDataSet* DataSet = nullptr;
};

class NavigatorTest : public wwTest::DataSetTest {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        Table = NewTable();
        Table->Open();
        Form = ShownForm(&App, 500, 200);
        Source = new TDataSource(Form);
        Source->SetDataSet(Table.get());
        Nav = new TwwDBNavigator(Form);
        Nav->SetName("Nav");
        Nav->SetParent(Form);
        Nav->SetLeft(10);
        Nav->SetTop(10);
        Nav->SetDataSource(Source);
        Pump();
    }
    void TearDown() override { delete Form; }

    TwwNavButton* ButtonOf(TwwNavButtonStyle Style) const
    {
        for (int I = 0; I < Nav->Buttons()->Count(); ++I)
            if (Nav->Buttons()->Items(I)->Style() == Style)
                return Nav->Buttons()->Items(I);
        return nullptr;
    }
    bool IsEnabled(TwwNavButtonStyle Style) const { return ButtonOf(Style)->Enabled(); }
    int CurrentId() const { return Table->FieldByName("Id")->AsInteger(); }

    TDeterministicFonts Fonts;
    TTestApplication App;
    std::unique_ptr<TwwTable> Table;
    TForm* Form = nullptr;
    TDataSource* Source = nullptr;
    TwwDBNavigator* Nav = nullptr;
};

} // namespace WwNavTest
