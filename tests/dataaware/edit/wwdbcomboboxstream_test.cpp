// The combo box in a component stream: its items, history settings and published values
// survive a write and a read, and every property keeps a value off its default.
#include "dataaware/edit/wwdbcombobox.h"

#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/panel.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

namespace WwDBComboBoxStreamTest {

TEST(WwDBComboBoxStream, ItemsHistoryAndChangedValuesRoundTrip)
{
    TTestApplication App;
    // On a panel, as a combo box stands: its button's window is its own part, not the root's.
    auto* Form = new TPanel(nullptr);
    Form->SetName("Panel1");
    auto& Combo = *new TwwDBComboBox(Form);
    Combo.SetParent(Form);
    Combo.SetName("Colours");
    TStringList Items;
    AssignLines(&Items, {"Red\tR", "Green\tG"});
    Combo.SetItems(&Items);
    Combo.SetMapList(true);
    Combo.SetStyle(csDropDownList);
    Combo.SetTwoColumnDisplay(true);
    Combo.SetColumn1Width(50);
    Combo.SetDropDownCount(5);
    Combo.SetShowMatchText(true);
    Combo.HistoryList()->SetEnabled(true);
    Combo.HistoryList()->SetSection("Colours");
    Combo.HistoryList()->SetMaxSize(10);
    Combo.HistoryList()->SetStorageType(stRegistry);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Form));
    delete Form;
}

TEST(WwDBComboBoxStream, EveryPropertyKeepsItsValue)
{
    TTestApplication App;
    TwwDBComboBox Registers(nullptr);
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TwwDBComboBox>()));
}

} // namespace WwDBComboBoxStreamTest
