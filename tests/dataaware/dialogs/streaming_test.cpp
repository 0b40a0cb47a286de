// The search box, the key combo and the locate dialog keep their values through a write and a
// read, and each declared default is the constructor's value.
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwkeycombo.h"
#include "dataaware/dialogs/wwlocatedialog.h"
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

} // namespace DataAwareDialogsStreamingTest
