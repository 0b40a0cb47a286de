// Every component class this library registers keeps its values through a write and a read,
// alone and on a form with changed values.
#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwintl.h"
#include "platform/rtl/classregistry.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

namespace DataAwareBaseStreamingTest {

class TBaseForm : public TComponent {
public:
    using TComponent::TComponent;
};

void RegisterLibraryClasses()
{
    RegisterWwIntl();
    RegisterWwController();
}

TEST(DataAwareBaseStreaming, EveryRegisteredClassKeepsItsValues)
{
    RegisterLibraryClasses();
    const TMetaClass* const Classes[] = {
        TMetaClass::Of<TwwIntl>(),
        TMetaClass::Of<TwwController>(),
    };
    for (const TMetaClass* Class : Classes) {
        EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
        std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
        EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get()));
        EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
    }
    delete DefaultIntl();
    CreateDefaultIntl();
}

TEST(DataAwareBaseStreaming, AFormWithChangedTextsAndAControllerRoundTrips)
{
    RegisterLibraryClasses();
    RegisterClass<TBaseForm>();
    TBaseForm Form(nullptr);
    auto* Intl = new TwwIntl(&Form);
    Intl->SetName("Texts");
    Intl->LocateDialog()->SetBtnFirst("");
    Intl->RichEdit()->MenuLabels()->SetRedoCaption("&Redo");
    Intl->RichEdit()->TabDialog()->SetHelpContext(40);
    Intl->Navigator()->Hints()->SetFirstHint("Erster");
    Intl->ADO()->SetUseLocateWhenFindingValue(false);
    Intl->SetDialogFontStyle({fsItalic});
    Intl->SetGridPaintStyle(gpsBitmapCanvas);
    Intl->SetIniFileName("grids");
    auto* Controller = new TwwController(&Form);
    Controller->SetName("Look");
    Controller->Frame()->SetEnabled(true);
    Controller->Frame()->SetNonFocusBorders({});
    Controller->Frame()->SetNonFocusColor(clInfoBk);
    Controller->ButtonEffects()->SetFlat(true);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Form));
}

} // namespace DataAwareBaseStreamingTest
