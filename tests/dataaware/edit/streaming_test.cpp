// Every component class this library registers keeps its values through a write and a read,
// alone and on a form with changed values.
#include "dataaware/edit/wwradiobutton.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/panel.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace DataAwareEditStreamingTest {

void RegisterLibraryClasses()
{
    RegisterWwRadioButton();
    RegisterWwRadioGroup();
}

TEST(DataAwareEditStreaming, EveryRegisteredClassKeepsItsValues)
{
    RegisterLibraryClasses();
    const TMetaClass* const Classes[] = {
        TMetaClass::Of<TwwRadioButton>(),
        TMetaClass::Of<TwwRadioGroup>(),
    };
    for (const TMetaClass* Class : Classes) {
        EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
        std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
        EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get())) << Class->ClassName();
        EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class)) << Class->ClassName();
    }
}

TEST(DataAwareEditStreaming, AFormWithRadioControlsRoundTrips)
{
    RegisterLibraryClasses();
    // Controls are written inside their parents: a panel stands for the form.
    TPanel Form(nullptr);
    Form.SetName("Order");
    auto* Button = new TwwRadioButton(&Form);
    Button->SetParent(&Form);
    Button->SetName("Express");
    Button->SetCaption("Express");
    Button->SetChecked(true);
    Button->SetValueChecked("Y");
    Button->Indents()->SetTextX(3);
    Button->Frame()->SetEnabled(true);
    auto* Group = new TwwRadioGroup(&Form);
    Group->SetParent(&Form);
    Group->SetName("Payment");
    Group->Items()->Add("Cash");
    Group->Items()->Add("Card");
    Group->Values()->Add("C");
    Group->SetItemIndex(1);
    Group->SetColumns(2);
    Group->ButtonFrame()->SetFocusBorders({efBottomBorder});
    Group->ButtonFrame()->SetEnabled(true);
    Group->SetTransparent(true);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Form));

    // The group's own buttons are not written: read back, it has as many as items.
    TStringStream Stream(TestSupport::ComponentStream(&Form));
    TPanel Read(nullptr);
    Stream.ReadComponent(&Read);
    auto* Again = dynamic_cast<TwwRadioGroup*>(Read.FindComponent("Payment"));
    ASSERT_NE(Again, nullptr);
    EXPECT_EQ(Again->ButtonCount(), 2);
    EXPECT_EQ(Again->ItemIndex(), 1);
    EXPECT_TRUE(Again->Buttons(1)->Checked());
}

} // namespace DataAwareEditStreamingTest
