// TwwDBEdit keeps its published values through a write and a read, and declares the defaults
// its constructor sets.
#include "dataaware/edit/wwdbedit.h"
#include "platform/rtl/classregistry.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WwDBEditStream, KeepsItsValues)
{
    TEditTestApplication App;
    PublishDBEdit();
    const TMetaClass* Class = TMetaClass::Of<TwwDBEdit>();
    EXPECT_EQ(GetClass("TwwDBEdit"), Class);
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    auto* Edit = static_cast<TwwDBEdit*>(Fresh.get());
    Edit->Picture()->SetPictureMask("##-##");
    Edit->Picture()->SetAutoFill(false);
    Edit->SetUnboundDataType(wwEdtDate);
    Edit->SetEditAlignment(eaRightAlignEditing);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get()));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
}

} // namespace
