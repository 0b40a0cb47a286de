// Every component class this library registers keeps its values through a write and a read,
// alone and on a form with changed values.
#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwdatasource.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwqbe.h"
#include "dataaware/base/wwquery.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwstoredproc.h"
#include "dataaware/base/wwtable.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/stringlist.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

namespace DataAwareBaseStreamingTest {

class TBaseForm : public TComponent {
public:
    using TComponent::TComponent;
};

// Making one of each registers the datasets and the source.
void RegisterLibraryClasses()
{
    // These two registrations are direct calls, while the datasets and the source below get theirs
    // as a side effect of being constructed.
    RegisterWwIntl();
    RegisterWwController();
    // Owner is a local component, and the five objects below are handed to it rather than kept, so
    // this function deletes none of them itself; only their registration is needed afterwards.
    TComponent Owner(nullptr);
    new TwwTable(&Owner);
    new TwwQuery(&Owner);
    new TwwQBE(&Owner);
    new TwwStoredProc(&Owner);
    new TwwDataSource(&Owner);
    PublishDBRichEdit();
}

TEST(DataAwareBaseStreaming, EveryRegisteredClassKeepsItsValues)
{
    RegisterLibraryClasses();
    // Each class listed here must be found again by its name, which is why every test starts by
    // calling RegisterLibraryClasses.
    const TMetaClass* const Classes[] = {
        TMetaClass::Of<TwwIntl>(),       TMetaClass::Of<TwwController>(),
        TMetaClass::Of<TwwTable>(),      TMetaClass::Of<TwwQuery>(),
        TMetaClass::Of<TwwQBE>(),        TMetaClass::Of<TwwStoredProc>(),
        TMetaClass::Of<TwwDataSource>(), TMetaClass::Of<TwwDBRichEdit>(),
    };
    for (const TMetaClass* Class : Classes) {
        // GetClass looks the class up by name, and matching the metaclass shows the registration
        // points at this very class rather than only at one with the same name.
        EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
        // The class is created with no owner, so the unique_ptr alone frees it at the end of each
        // pass.
        std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
        EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get()));
        EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
    }
    // The process-wide default texts are deleted and made afresh, so the tests that follow get a
    // new default instead of the one this test has used.
    delete DefaultIntl();
    CreateDefaultIntl();
}

TEST(DataAwareBaseStreaming, AFormWithChangedTextsAndAControllerRoundTrips)
{
    RegisterLibraryClasses();
    // The form's own class is registered too, so it can be found by name when the form is read
    // back.
    RegisterClass<TBaseForm>();
    TBaseForm Form(nullptr);
    auto* Intl = new TwwIntl(&Form);
    Intl->SetName("Texts");
    Intl->LocateDialog()->SetBtnFirst("");
    // Several setters reach two or three objects deep, so the round trip must carry nested values
    // and not just the form's direct properties.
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
    // This resets the default texts in the same way as the first test.
    delete DefaultIntl();
    CreateDefaultIntl();
}

TEST(DataAwareBaseStreaming, AFormWithATableItsListsAndASourceRoundTrips)
{
    RegisterLibraryClasses();
    RegisterClass<TBaseForm>();
    TBaseForm Form(nullptr);
    auto* Table = new TwwTable(&Form);
    Table->SetName("Orders");
    Table->SetTableName("orders");
    Table->SetNarrowSearch(true);
    TStringList Lines;
    Lines.Add("Customer;Customers;Id;Name");
    // Lines is cleared and reused after each setter, so the test relies on every setter taking the
    // lines at the moment it is called.
    Table->SetLookupFields(&Lines);
    Lines.Clear();
    Lines.Add("CustomerId;Id");
    Table->SetLookupLinks(&Lines);
    Lines.Clear();
    // A mask line holds four tab-separated parts in a single string.
    Lines.Add("Zip\t#####\tT\tF");
    Table->SetPictureMasks(&Lines);
    Lines.Clear();
    Lines.Add("Total > 100");
    Table->SetwwFilter(&Lines);
    auto* Source = new TwwDataSource(&Form);
    Source->SetName("OrdersSource");
    // The source refers to the table on the same form, so that link between components must
    // survive the read.
    Source->SetDataSet(Table);
    // The query gets only a name and keeps its defaults, so an untouched dataset is also part of
    // the round trip.
    auto* Query = new TwwQuery(&Form);
    Query->SetName("Totals");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Form));
}

} // namespace DataAwareBaseStreamingTest
