// The series-type registry: one entry per pair of classes, the classes known to the stream,
// descriptions, unregistering; and the tool-type list, which nothing fills.
#include "chart/core/teeseriestypes.h"

#include "platform/rtl/classregistry.h"
#include "tests/chart/core/seriestesthost.h"
#include "tests/chart/functiontesthost.h"

#include <gtest/gtest.h>

namespace TeeSeriesTypesTest {

namespace {

// Two distinct subclasses of the recording series give the registry two class identities that no
// other code registers, so the counts and lookups in these tests see only the entries the tests
// make themselves.
class TRegistrySeriesA : public SeriesTest::TRecordingSeries {
public:
    using TRecordingSeries::TRecordingSeries;
};

class TRegistrySeriesB : public SeriesTest::TRecordingSeries {
public:
    using TRecordingSeries::TRecordingSeries;
};

// A function class of its own: it is paired with A in two-class entries and also registered alone
// through the function registrations.
class TRegistryFunction : public TSumTestFunction {
public:
    using TSumTestFunction::TSumTestFunction;
};

// Each accessor returns the metaclass that the registry calls are keyed on, and EntriesOf and the
// expectations compare these by pointer.
const TMetaClass* A()
{
    return TMetaClass::Of<TRegistrySeriesA>();
}
const TMetaClass* B()
{
    return TMetaClass::Of<TRegistrySeriesB>();
}
const TMetaClass* F()
{
    return TMetaClass::Of<TRegistryFunction>();
}

// The registry as this test left it, whatever ran before in the process.
struct RegistryScope {
    // The destructor runs even when an ASSERT ends a test early, so no A, B or F entry reaches the
    // next test; it unregisters all three classes even in tests that registered only one of them.
    ~RegistryScope()
    {
        UnregisterChartSeriesClasses({A(), B()});
        UnregisterChartFunctionClasses({F()});
    }
};

// Counts by both class pointers instead of using Find, so a duplicate entry would show as 2;
// nullptr for either class matches only entries without that class.
int EntriesOf(const TMetaClass* Series, const TMetaClass* Function)
{
    int N = 0;
    for (int I = 0; I < TeeSeriesTypes().Count(); ++I) {
        TTeeSeriesType* E = TeeSeriesTypes().Items(I);
        if (E->SeriesClass == Series && E->FunctionClass == Function)
            ++N;
    }
    return N;
}

} // namespace

TEST(TeeSeriesTypes, RegisteringTwiceLeavesOneEntry)
{
    RegistryScope Scope;
    // The count is taken as a baseline because other tests in the process may have left entries of
    // their own.
    const int Before = TeeSeriesTypes().Count();
    RegisterChartSeriesClass(A(), "Alpha", "Standard", 2);
    // The second registration of the same class, with other text, is ignored: the first
    // description, page and count stay.
    RegisterChartSeriesClass(A(), "Alpha again", "Other", 1);
    EXPECT_EQ(TeeSeriesTypes().Count(), Before + 1);
    TTeeSeriesType* Entry = TeeSeriesTypes().Find(A());
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->Description, "Alpha");
    EXPECT_EQ(Entry->GalleryPage, "Standard");
    EXPECT_EQ(Entry->NumGallerySeries, 2);
    EXPECT_EQ(Entry->FunctionClass, nullptr);
}

TEST(TeeSeriesTypes, ASeriesWithAFunctionIsAnEntryOfItsOwn)
{
    RegistryScope Scope;
    RegisterChartSeriesClass(A(), "Alpha", "Standard", 2);
    // The entry pairing A with F sits beside the plain A entry, and Find with one argument returns
    // the entry without a function.
    AddChartTypeEntry(A(), F(), "Alpha sum", "Functions", 1);
    EXPECT_EQ(EntriesOf(A(), nullptr), 1);
    EXPECT_EQ(EntriesOf(A(), F()), 1);
    EXPECT_EQ(TeeSeriesTypes().Find(A())->Description, "Alpha");
    EXPECT_EQ(TeeSeriesTypes().Find(A(), F())->Description, "Alpha sum");
}

TEST(TeeSeriesTypes, RegisteredClassesAreKnownToTheStream)
{
    RegistryScope Scope;
    // Checked before registering, so the name is shown to become known through registration.
    EXPECT_EQ(GetClass("TRegistrySeriesB"), nullptr);
    RegisterChartSeriesClass(B(), "Beta", "Standard", 1);
    RegisterBasicFunctionClass(F(), "Sum");
    EXPECT_EQ(GetClass("TRegistrySeriesB"), B());
    EXPECT_EQ(GetClass("TRegistryFunction"), F());
    // Given no page or count, RegisterBasicFunctionClass files the function under "Standard" with
    // 2 gallery series and no series class.
    TTeeSeriesType* Function = TeeSeriesTypes().Find(nullptr, F());
    ASSERT_NE(Function, nullptr);
    EXPECT_EQ(Function->GalleryPage, "Standard");
    EXPECT_EQ(Function->NumGallerySeries, 2);
}

TEST(TeeSeriesTypes, DescriptionIsTheClassNameWhenNotRegistered)
{
    RegistryScope Scope;
    TRegistrySeriesA Registered;
    TRegistrySeriesB Unregistered;
    RegisterChartSeriesClass(A(), "Alpha", "Standard", 2);
    EXPECT_EQ(SeriesTypeDescription(&Registered), "Alpha");
    // A series of an unregistered class falls back to its class name, and a null series gives an
    // empty string.
    EXPECT_EQ(SeriesTypeDescription(&Unregistered), "TRegistrySeriesB");
    EXPECT_EQ(SeriesTypeDescription(nullptr), "");
}

TEST(TeeSeriesTypes, UnregisteringRemovesEveryEntryOfTheClass)
{
    RegistryScope Scope;
    RegisterChartSeriesClass(A(), "Alpha", "Standard", 2);
    AddChartTypeEntry(A(), F(), "Alpha sum", "Functions", 1);
    RegisterChartSeriesClass(B(), "Beta", "Standard", 1);
    // Removing A drops its plain entry and its function entry but leaves B's entry.
    UnregisterChartSeriesClasses({A()});
    EXPECT_EQ(EntriesOf(A(), nullptr), 0);
    EXPECT_EQ(EntriesOf(A(), F()), 0);
    EXPECT_EQ(EntriesOf(B(), nullptr), 1);
    RegisterChartFunctionClass(F(), "Sum", "Functions", 1);
    UnregisterChartFunctionClasses({F()});
    EXPECT_EQ(EntriesOf(nullptr, F()), 0);
}

TEST(TeeSeriesTypes, EntryAccessOutOfRangeRaises)
{
    // Both indices just outside the valid range 0..Count-1 raise, and the tool-type list is empty,
    // so even index 0 raises.
    EXPECT_THROW(TeeSeriesTypes().Items(-1), EListError);
    EXPECT_THROW(TeeSeriesTypes().Items(TeeSeriesTypes().Count()), EListError);
    EXPECT_EQ(TeeToolTypes().Count(), 0);
    EXPECT_THROW(TeeToolTypes().Items(0), EListError);
}

} // namespace TeeSeriesTypesTest
