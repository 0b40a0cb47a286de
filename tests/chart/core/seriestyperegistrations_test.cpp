// The histogram, shape, Gantt, arrow and bubble series types: registered as the gallery lists
// them (the histogram taken away again at its unit's shut-down, the others left), each with
// its picture, and each with settings away from its defaults through the stream and back.
#include "chart/core/arrowseries.h"
#include "chart/core/bubbleseries.h"
#include "chart/core/chartaxis.h"
#include "chart/core/functiontypes.h"
#include "chart/core/ganttseries.h"
#include "chart/core/histogramseries.h"
#include "chart/core/shapeseries.h"
#include "chart/core/teecontrolutils.h"
#include "chart/core/teeseriestypes.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/streamdump.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SeriesTypeRegistrationsTest {

// One row per series type: the class name looked up in the class registry, then the description,
// gallery page and number of gallery series its registry entry must carry.
struct Expected {
    const char* ClassName;
    const char* Description;
    const char* Page;
    int GallerySeries;
};

// The five types in the order RegisterAll registers them; only the histogram sits on the Stats
// page, and only the shape and the arrow ask for two gallery series.
const std::vector<Expected> Types = {
    {"THistogramSeries", "Histogram", "Stats", 1}, {"TChartShape", "Shape", "Standard", 2},
    {"TGanttSeries", "Gantt", "Standard", 1},      {"TArrowSeries", "Arrow", "Standard", 2},
    {"TBubbleSeries", "Bubble", "Standard", 1},
};

// Runs each unit's registration once; EachUnitRegistersItsTypeOnce calls it twice to show that a
// repeat adds nothing.
void RegisterAll()
{
    RegisterHistogramSeriesType();
    RegisterShapeSeriesType();
    RegisterGanttSeriesType();
    RegisterArrowSeriesType();
    RegisterBubbleSeriesType();
}

// The registry is process-wide: each test leaves it as it found it.
class SeriesTypeRegistrations : public testing::Test {
protected:
    void TearDown() override
    {
        // Takes all five out whatever the test did to them, including a histogram that was removed
        // and registered again.
        UnregisterChartSeriesClasses({TMetaClass::Of<THistogramSeries>(),
                                      TMetaClass::Of<TChartShape>(), TMetaClass::Of<TGanttSeries>(),
                                      TMetaClass::Of<TArrowSeries>(),
                                      TMetaClass::Of<TBubbleSeries>()});
    }
};

// Null both when the class name is unknown to the class registry and when the class is known but
// has no series-type entry; OnlyTheHistogramLeavesAtShutDown needs the second case.
const TTeeSeriesType* Entry(const char* ClassName)
{
    const TMetaClass* Class = GetClass(ClassName);
    return Class != nullptr ? TeeSeriesTypes().Find(Class) : nullptr;
}

TEST_F(SeriesTypeRegistrations, EachUnitRegistersItsTypeOnce)
{
    RegisterAll();
    // Counted after the first registration, so any entry added by the second call would change the
    // total.
    const int Count = TeeSeriesTypes().Count();
    RegisterAll();
    EXPECT_EQ(TeeSeriesTypes().Count(), Count);
    for (const Expected& Type : Types) {
        const TTeeSeriesType* E = Entry(Type.ClassName);
        ASSERT_NE(E, nullptr) << Type.ClassName;
        // A null function class marks a plain series entry; EveryFunctionTypeHasItsPicture picks
        // function entries by the opposite test.
        EXPECT_EQ(E->FunctionClass, nullptr);
        EXPECT_EQ(E->Description, Type.Description);
        EXPECT_EQ(E->GalleryPage, Type.Page);
        EXPECT_EQ(E->NumGallerySeries, Type.GallerySeries);
    }
}

TEST_F(SeriesTypeRegistrations, OnlyTheHistogramLeavesAtShutDown)
{
    RegisterAll();
    // Removes the histogram's entry alone, as its unit does at shut-down.
    UnregisterHistogramSeriesType();
    EXPECT_EQ(Entry("THistogramSeries"), nullptr);
    for (const char* Stays : {"TChartShape", "TGanttSeries", "TArrowSeries", "TBubbleSeries"})
        EXPECT_NE(Entry(Stays), nullptr) << Stays;
    // The class stays known to the stream.
    EXPECT_NE(GetClass("THistogramSeries"), nullptr);
    // Registering again after removal must bring the entry back, so removal leaves nothing that
    // blocks a second registration.
    RegisterHistogramSeriesType();
    EXPECT_NE(Entry("THistogramSeries"), nullptr);
}

TEST_F(SeriesTypeRegistrations, EachTypeHasItsPicture)
{
    RegisterAll();
    for (const Expected& Type : Types) {
        // Created with no owner, so the unique_ptr is the series' only owner and frees it at the
        // end of each round.
        std::unique_ptr<TComponent> Series(FindClass(Type.ClassName)->Create(nullptr));
        auto* Element = dynamic_cast<TCustomChartElement*>(Series.get());
        ASSERT_NE(Element, nullptr) << Type.ClassName;
        TBitmap Bitmap;
        EXPECT_TRUE(Element->LoadClassBitmap(&Bitmap)) << Type.ClassName;
        // Each picture must be 16 pixels wide.
        EXPECT_EQ(Bitmap.Width(), 16) << Type.ClassName;
    }
}

TEST_F(SeriesTypeRegistrations, EveryFunctionTypeHasItsPicture)
{
    RegisterArithmeticFunctions();
    RegisterCumulativeFunction();
    RegisterCountFunction();
    RegisterStatisticalFunctions();
    RegisterCurveFittingFunctions();
    // Every function class met is kept so that all of them can be unregistered together at the
    // end.
    std::vector<const TMetaClass*> Functions;
    for (int I = 0; I < TeeSeriesTypes().Count(); ++I) {
        const TTeeSeriesType* E = TeeSeriesTypes().Items(I);
        if (E->FunctionClass == nullptr)
            continue;
        Functions.push_back(E->FunctionClass);
        TBitmap Bitmap;
        // The picture is looked up by the function class's name.
        EXPECT_TRUE(LoadBitmapResourceIfPresent(E->FunctionClass->ClassName(), &Bitmap))
            << E->FunctionClass->ClassName();
        EXPECT_EQ(Bitmap.Width(), 16) << E->FunctionClass->ClassName();
    }
    // The five registration calls above must leave 23 function entries in the registry.
    EXPECT_EQ(Functions.size(), 23u);
    // The arithmetic functions never leave; the test takes them out all the same.
    UnregisterChartFunctionClasses(Functions);
}

// Builds a panel named Chart1 holding one series named Series1, checks that Written is absent from
// the default dump, applies Setup, checks that Written now appears, and then streams the panel out
// and back in.
template <class T>
void ExpectRoundTrip(const std::function<void(T&)>& Setup, const char* Written)
{
    // The panel's axes are streamed with it, so their classes are registered before the dump and
    // the read-back.
    RegisterChartAxisClasses();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    // Owned by the panel, which frees it when the function returns.
    auto* S = new T(&Panel);
    S->SetName("Series1");
    S->SetParentChart(&Panel);
    const std::string Fresh = DumpComponentStream(TestSupport::ComponentStream(&Panel));
    // Proving the marker absent before Setup shows that finding it afterwards comes from Setup's
    // settings and not from a default.
    EXPECT_EQ(Fresh.find(Written), std::string::npos) << Fresh;
    Setup(*S);
    const std::string Dump = DumpComponentStream(TestSupport::ComponentStream(&Panel));
    EXPECT_NE(Dump.find(Written), std::string::npos) << Dump;
    // The dump is printed on failure to show what was written.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel)) << Dump;
}

TEST_F(SeriesTypeRegistrations, EachTypeThroughTheStream)
{
    // Only one marker is searched for per type; the other settings in each Setup are covered by
    // the round trip alone.
    ExpectRoundTrip<THistogramSeries>(
        [](THistogramSeries& S) {
            S.LinesPen()->SetVisible(true);
            S.Brush()->SetStyle(bsDiagCross);
        },
        "LinesPen");
    ExpectRoundTrip<TChartShape>(
        [](TChartShape& S) {
            S.SetStyle(chasDiamond);
            S.SetXYStyle(xysPixels);
            S.SetAlignment(taRightJustify);
            S.SetVertAlign(vaBottom);
            S.SetRoundRectangle(true);
            S.SetTransparent(true);
            S.Text()->Add("note");
            S.Gradient()->SetVisible(true);
            S.SetX1(42.5);
        },
        "chasDiamond");
    ExpectRoundTrip<TGanttSeries>(
        [](TGanttSeries& S) {
            S.SetColorEachPoint(false);
            S.ConnectingPen()->SetWidth(2);
            S.EndValues()->SetOrder(loDescending);
        },
        "ColorEachPoint");
    // Here the marker is the whole property line with its value, not just a property name.
    ExpectRoundTrip<TArrowSeries>([](TArrowSeries& S) { S.EndYValues()->SetDateTime(true); },
                                  "EndYValues.DateTime = True");
    ExpectRoundTrip<TBubbleSeries>([](TBubbleSeries& S) { S.SetSquared(false); }, "Squared");
}

} // namespace SeriesTypeRegistrationsTest
