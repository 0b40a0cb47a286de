// The search box, the key combo and the locate dialog keep their values through a write and a
// read, and each declared default is the constructor's value.
#include "dataaware/dialogs/wwdblookupcombodlg.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwkeycombo.h"
#include "dataaware/dialogs/wwlocatedialog.h"
#include "dataaware/dialogs/wwlookupdialog.h"
#include "dataaware/dialogs/wwsearchdialog.h"
#include "platform/rtl/classregistry.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace DataAwareDialogsStreamingTest {

void ExpectKeepsItsValues(const TMetaClass* Class)
{
    {
        TComponent Owner(nullptr);
        new TwwIncrementalSearch(&Owner);
        new TwwKeyCombo(&Owner);
        new TwwLocateDialog(&Owner);
        new TwwLookupDialog(&Owner);
        new TwwSearchDialog(&Owner);
        new TwwDBLookupComboDlg(&Owner);
    }
    EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get())) << Class->ClassName();
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class)) << Class->ClassName();
}

TEST(DataAwareDialogsStreaming, TheSearchBoxKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwIncrementalSearch>());
}

TEST(DataAwareDialogsStreaming, TheKeyComboKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwKeyCombo>());
}

TEST(DataAwareDialogsStreaming, TheLocateDialogKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwLocateDialog>());
}

TEST(DataAwareDialogsStreaming, TheLookupAndSearchDialogsKeepTheirValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwLookupDialog>());
    ExpectKeepsItsValues(TMetaClass::Of<TwwSearchDialog>());
}

TEST(DataAwareDialogsStreaming, TheLookupComboWithADialogKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwDBLookupComboDlg>());
}

// The grid options a dialog starts with are its default: written with other options, a dialog
// reads back with those, and one with the starting options reads back with them too.
TEST(DataAwareDialogsStreaming, GridOptionsReadBackAsWritten)
{
    const TwwDBGridOptions Editing{dgEditing,      dgTitles,        dgIndicator,
                                   dgColumnResize, dgColLines,      dgRowLines,
                                   dgTabs,         dgConfirmDelete, dgPerfectRowFit};
    for (const TwwDBGridOptions& Options : {Editing, wwLookupComboDlgGridOptions}) {
        TwwDBLookupComboDlg Combo(nullptr);
        Combo.SetGridOptions(Options);
        TwwSearchDialog Dialog(nullptr);
        Dialog.SetGridOptions(Options);
        TStringStream ComboStream;
        ComboStream.WriteComponent(&Combo);
        TStringStream DialogStream;
        DialogStream.WriteComponent(&Dialog);
        TwwDBLookupComboDlg ComboRead(nullptr);
        ComboStream.SetPosition(0);
        ComboStream.ReadComponent(&ComboRead);
        TwwSearchDialog DialogRead(nullptr);
        DialogStream.SetPosition(0);
        DialogStream.ReadComponent(&DialogRead);
        EXPECT_EQ(ComboRead.GridOptions(), Options);
        EXPECT_EQ(DialogRead.GridOptions(), Options);
    }
}

} // namespace DataAwareDialogsStreamingTest
