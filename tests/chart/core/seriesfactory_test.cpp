// Making series and functions of a class: unique names, the owner rule, cloning with and without
// a data source, putting a series in place of another (dependants, list place, name, function)
// and switching the class.
#include "chart/core/seriesfactory.h"

#include "chart/core/chartseries.h"
#include "chart/core/teefunction.h"
#include "platform/rtl/classregistry.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"
#include "tests/chart/functiontesthost.h"

#include <gtest/gtest.h>

#include <memory>

namespace SeriesFactoryTest {

using SeriesTest::PointsOf;
using SeriesTest::TRecordingSeries;

namespace {

// A second series class that behaves exactly like TRecordingSeries, so that replacing a series and
// switching its class have a different class to go to.
class TOtherSeries : public TRecordingSeries {
public:
    using TRecordingSeries::TRecordingSeries;
};

// The metaclass of TRecordingSeries, the class the factory functions are asked to make in most
// tests.
const TMetaClass* Recording()
{
    return TMetaClass::Of<TRecordingSeries>();
}

} // namespace

// The lowest free number is taken: with Series1 and Series3 already used under Owner the result is
// Series2. With no owner, or an owner that has no children, the result is Series1.
TEST(SeriesFactory, UniqueNames)
{
    EXPECT_EQ(MakeUniqueComponentName(nullptr, "Series"), "Series1");
    TComponent Owner(nullptr);
    EXPECT_EQ(MakeUniqueComponentName(&Owner, "Series"), "Series1");
    (new TComponent(&Owner))->SetName("Series1");
    (new TComponent(&Owner))->SetName("Series3");
    EXPECT_EQ(MakeUniqueComponentName(&Owner, "Series"), "Series2");
}

// The form owns both the series and its function. The function's name uses the prefix
// "TTeeFunction", not its own class name, and the function is linked back to the new series.
TEST(SeriesFactory, MakeSeriesOfClassWithAFunction)
{
    TComponent Form(nullptr);
    auto* Chart = new TTestAxisPanel(&Form);
    TChartSeries* S =
        MakeSeriesOfClass(&Form, Chart, Recording(), TMetaClass::Of<TSumTestFunction>());
    EXPECT_EQ(S->Owner(), &Form);
    EXPECT_EQ(S->Name(), "Series1");
    EXPECT_EQ(S->ParentChart(), Chart);
    EXPECT_EQ(Chart->SeriesCount(), 1);
    ASSERT_NE(S->FunctionType(), nullptr);
    EXPECT_EQ(S->FunctionType()->ClassName(), "TSumTestFunction");
    EXPECT_EQ(S->FunctionType()->Owner(), &Form);
    EXPECT_EQ(S->FunctionType()->Name(), "TTeeFunction1");
    EXPECT_EQ(S->FunctionType()->ParentSeries(), S);
}

// With no owner given, the chart becomes the owner. On the second call the chart already owns a
// series, so the chart is chosen again even though a form is passed.
TEST(SeriesFactory, TheChartOwnsTheNewSeriesWhenItOwnsOneOrNoOwnerIsGiven)
{
    TComponent Form(nullptr);
    auto* Chart = new TTestAxisPanel(&Form);
    EXPECT_EQ(MakeSeriesOfClass(nullptr, Chart, Recording(), nullptr)->Owner(), Chart);
    // The chart owns one of its series now: the form is not taken.
    EXPECT_EQ(MakeSeriesOfClass(&Form, Chart, Recording(), nullptr)->Owner(), Chart);
    // The first series took Series1 under the chart, so the second one is named Series2.
    EXPECT_EQ(Chart->Series(1)->Name(), "Series2");
}

// A function class passed as the series class raises ChartException, and no component is left
// behind on the chart.
TEST(SeriesFactory, NotASeriesClassRaises)
{
    TTestAxisPanel Chart;
    EXPECT_THROW(MakeSeriesOfClass(nullptr, &Chart, TMetaClass::Of<TSumTestFunction>(), nullptr),
                 ChartException);
    EXPECT_EQ(Chart.ComponentCount(), 0);
}

// A series without a data source is copied with its class, owner, parent chart, title, points and
// point labels.
TEST(SeriesFactory, DuplicateCopiesValuesOfASeriesWithoutSource)
{
    (void)Recording(); // its factory
    TTestAxisPanel Chart;
    auto* S = new TRecordingSeries(&Chart);
    S->SetParentChart(&Chart);
    S->SetTitle("Spam");
    S->AddXY(1, 2, "a");
    S->AddXY(3, 4, "b");
    TChartSeries* Copy = DuplicateSeries(S);
    EXPECT_NE(Copy, S);
    EXPECT_EQ(Copy->ClassType(), S->ClassType());
    EXPECT_EQ(Copy->Owner(), &Chart);
    EXPECT_EQ(Copy->ParentChart(), &Chart);
    EXPECT_EQ(Copy->Title(), "Spam");
    EXPECT_EQ(PointsOf(*Copy), PointsOf(*S));
    EXPECT_EQ(Copy->PointLabel(1), "b");
}

// The copy keeps Source as its data source and gets a function of its own with the same period. It
// is added to Source's dependants after Bound.
TEST(SeriesFactory, DuplicateOfABoundSeriesStaysBound)
{
    (void)Recording();
    TTestAxisPanel Chart;
    auto* Source = new TRecordingSeries(&Chart);
    Source->SetParentChart(&Chart);
    Source->AddXY(0, 1);
    Source->AddXY(1, 2);
    auto* Bound = new TRecordingSeries(&Chart);
    Bound->SetParentChart(&Chart);
    Bound->SetDataSource(Source);
    auto* F = new TSumTestFunction(&Chart);
    F->SetPeriod(1);
    F->SetParentSeries(Bound);
    TChartSeries* Copy = DuplicateSeries(Bound);
    EXPECT_EQ(Copy->DataSource(), Source);
    ASSERT_NE(Copy->FunctionType(), nullptr);
    EXPECT_NE(Copy->FunctionType(), F);
    EXPECT_EQ(Copy->FunctionType()->Period(), 1);
    EXPECT_EQ(PointsOf(*Copy), PointsOf(*Bound));
    EXPECT_EQ(Source->Dependants(), (std::vector<TChartSeries*>{Bound, Copy}));
}

// Old sits second in the list and in the middle of Dependant's three sources. New must take over
// its list place, name, data, click handler and that source slot.
TEST(SeriesFactory, PutInPlaceRelinksDependantsAndKeepsPlaceAndName)
{
    TTestAxisPanel Chart;
    auto* First = new TRecordingSeries(&Chart);
    First->SetName("First");
    First->SetParentChart(&Chart);
    auto* Old = new TRecordingSeries(&Chart);
    Old->SetName("Old");
    Old->SetParentChart(&Chart);
    Old->AddXY(0, 5);
    bool Clicked = false;
    Old->OnClick = [&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { Clicked = true; };
    auto* Other = new TRecordingSeries(&Chart);
    Other->SetName("Other");
    Other->SetParentChart(&Chart);
    auto* Dependant = new TRecordingSeries(&Chart);
    Dependant->SetParentChart(&Chart);
    Dependant->AddSource(Other);
    Dependant->AddSource(Old);
    Dependant->AddSource(First);

    auto* New = new TOtherSeries(&Chart);
    New->SetParentChart(&Chart);
    PutSeriesInPlaceOf(Old, New);

    EXPECT_EQ(Chart.FindComponent("Old"), New);
    EXPECT_EQ(New->Name(), "Old");
    EXPECT_EQ(Chart.SeriesList()->IndexOfSeries(New), 1);
    // Five series were attached and four remain, so Old has left the list.
    EXPECT_EQ(Chart.SeriesCount(), 4);
    // The order of the sources is kept, and New holds the slot that Old had.
    EXPECT_EQ(Dependant->DataSources(), (std::vector<TComponent*>{Other, New, First}));
    EXPECT_EQ(New->Dependants(), (std::vector<TChartSeries*>{Dependant}));
    EXPECT_EQ(PointsOf(*New), (std::vector<std::pair<double, double>>{{0, 5}}));
    ASSERT_TRUE(New->OnClick);
    New->OnClick(New, 0, mbLeft, {}, 0, 0);
    EXPECT_TRUE(Clicked);
}

// Switching to the series' own class changes nothing. Switching to another class gives a new
// object with the same name and points, and the series count stays the same.
TEST(SeriesFactory, SwitchToItsOwnClassLeavesTheSeries)
{
    TTestAxisPanel Chart;
    auto* S = new TRecordingSeries(&Chart);
    S->SetName("Mine");
    S->SetParentChart(&Chart);
    S->AddXY(1, 1);
    TChartSeries* Same = S;
    // The pointer variable is passed so that SwitchSeriesClass can replace it with the new series.
    SwitchSeriesClass(Same, Recording());
    EXPECT_EQ(Same, S);
    EXPECT_EQ(S->Count(), 1);

    TChartSeries* Switched = S;
    SwitchSeriesClass(Switched, TMetaClass::Of<TOtherSeries>());
    EXPECT_NE(Switched, S);
    EXPECT_EQ(Switched->ClassName(), "TOtherSeries");
    EXPECT_EQ(Switched->Name(), "Mine");
    EXPECT_EQ(Switched->Count(), 1);
    EXPECT_EQ(Chart.SeriesCount(), 1);
}

} // namespace SeriesFactoryTest
