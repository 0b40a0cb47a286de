// The grid forms place: its stored layout read when its window is first made and written when
// it goes, and the core's selection hooks answered by the selection.
#include "dataaware/grid/wwdbgrid.h"

#include "platform/rtl/inifile.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class WwDBGridTest : public GridTest {};

TEST_F(WwDBGridTest, TheLayoutIsReadOnceAndWrittenWhenTheGridGoes)
{
    const std::string File = Temp.Path() + "grid.ini";
    std::ofstream(File, std::ios::binary) << "[G]\r\nQty=6;;How%3B%3Bmany;;F\r\nName=9;;Who;;T\r\n";
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetUseTFields(false);
    Grid->IniAttributes()->SetFileName(File);
    Grid->IniAttributes()->SetSectionName("G");
    Grid->IniAttributes()->SetEnabled(true);
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    PumpEdits();
    ASSERT_TRUE(Grid->HandleAllocated());
    ASSERT_EQ(Grid->Selected()->Count(), 2);
    EXPECT_EQ(Grid->Selected()->Strings(0), "Qty\t6\tHow;;many\tF");
    EXPECT_EQ(Grid->Selected()->Strings(1), "Name\t9\tWho\tT");

    TStringList Changed;
    Changed.Add("Price\t8\tPrice\tF");
    Grid->SetSelected(&Changed);
    delete Grid;
    TIniFile Ini(File);
    EXPECT_EQ(Ini.ReadString("G", "Price", ""), "8;;Price;;F");
    EXPECT_FALSE(Ini.ValueExists("G", "Qty"));
}

// Going, the grid says nothing of a place it cannot use; the section defaults to the form's name
// and the grid's.
TEST_F(WwDBGridTest, TheGridGoesQuietlyAndNamesItsSection)
{
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetName("Customers");
    Grid->IniAttributes()->SetFormName("MainForm");
    EXPECT_EQ(Grid->IniAttributes()->SectionName(), "MainFormCustomers");
    Grid->IniAttributes()->SetSectionName("Own");
    EXPECT_EQ(Grid->IniAttributes()->SectionName(), "Own");

    Grid->IniAttributes()->SetSaveToRegistry(true);
    Grid->IniAttributes()->SetEnabled(true);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    delete Grid;
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(WwDBGridTest, TheCoreHooksSelect)
{
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    PumpEdits();
    TwwCustomDBGrid* Core = Grid;
    int Asked = 0;
    Grid->OnMultiSelectRecord() = [&](TwwCustomDBGrid*, bool, bool&) { ++Asked; };
    Table->First();
    Table->Next();
    Core->SelectRecord();
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Core->IsActiveRowSelected());
    Core->UpdateRowSelectionFlags();
    EXPECT_TRUE(Core->IsRowSelected(1));
    EXPECT_FALSE(Core->IsRowSelected(0));
    Core->UnselectRecord();
    EXPECT_EQ(Grid->Selection()->Count(), 0);
    Core->SelectRecord();
    Core->UnselectAll();
    EXPECT_EQ(Grid->Selection()->Count(), 0);
}

} // namespace
