// The standard series types: registered in the gallery's order on its "Standard" page, each
// with its picture (a class without one shows its parent's), and each, with a function on it,
// through the stream and back.
#include "chart/core/basicseriestypes.h"

#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/teefunction.h"
#include "chart/core/teeseriestypes.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/classregistry.h"
#include "tests/chart/functiontesthost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BasicSeriesTypesTest {

// One row of the registry's expected contents for a standard type: its class name, its gallery
// description, and the value its NumGallerySeries must have.
struct Expected {
    const char* ClassName;
    const char* Description;
    int GallerySeries;
};

// The entries are in the order the registry must list them on the Standard page. The first test
// compares index by index, so changing the order here or in registration fails it.
const std::vector<Expected> StandardTypes = {
    {"TLineSeries", "Line", 2},           {"TBarSeries", "Bar", 2},
    {"THorizBarSeries", "Horiz. Bar", 2}, {"TAreaSeries", "Area", 2},
    {"TPointSeries", "Point", 2},         {"TPieSeries", "Pie", 1},
    {"TFastLineSeries", "Fast Line", 2},  {"THorizLineSeries", "Horiz Line", 1},
};

// A line series of its own kind without a picture of its own.
class TPictureLessLine : public TLineSeries {
public:
    using TLineSeries::TLineSeries;
};

// Reads the bitmap row by row, top to bottom and left to right, into one flat list, so two
// pictures can be compared with ==.
std::vector<TColor> Pixels(TBitmap& Bitmap)
{
    std::vector<TColor> Result;
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Result.push_back(Bitmap.Canvas()->Pixels(X, Y));
    return Result;
}

TEST(BasicSeriesTypes, RegisteredInOrderOnTheStandardPage)
{
    // Called twice; the size check below shows the second call left the list unchanged.
    RegisterBasicSeriesTypes();
    RegisterBasicSeriesTypes(); // a second time adds nothing
    // The series of the page: the functions registered there too (Add .. Count) stay for the
    // life of the process, whichever test registered them first.
    std::vector<TTeeSeriesType*> Standard;
    // Keeps only the entries of the Standard page that have no FunctionClass. Functions are
    // registered on that page too, and they stay registered from any earlier test.
    for (int I = 0; I < TeeSeriesTypes().Count(); ++I)
        if (TeeSeriesTypes().Items(I)->GalleryPage == "Standard" &&
            TeeSeriesTypes().Items(I)->FunctionClass == nullptr)
            Standard.push_back(TeeSeriesTypes().Items(I));
    // Equal sizes also show that registering twice added no duplicate entries.
    ASSERT_EQ(Standard.size(), StandardTypes.size());
    for (std::size_t I = 0; I < Standard.size(); ++I) {
        EXPECT_EQ(Standard[I]->SeriesClass->ClassName(), StandardTypes[I].ClassName);
        EXPECT_EQ(Standard[I]->Description, StandardTypes[I].Description);
        EXPECT_EQ(Standard[I]->NumGallerySeries, StandardTypes[I].GallerySeries);
        // Looking the class up by name gives the same class the registry entry holds, so
        // registration also makes each series class findable by name.
        EXPECT_EQ(GetClass(StandardTypes[I].ClassName), Standard[I]->SeriesClass);
    }
}

TEST(BasicSeriesTypes, EachTypeHasItsPicture)
{
    RegisterBasicSeriesTypes();
    for (const Expected& Type : StandardTypes) {
        // Created with no owner; the unique_ptr frees it at the end of each iteration.
        std::unique_ptr<TComponent> Series(FindClass(Type.ClassName)->Create(nullptr));
        auto* Element = dynamic_cast<TCustomChartElement*>(Series.get());
        ASSERT_NE(Element, nullptr) << Type.ClassName;
        TBitmap Bitmap;
        // Every standard type must find a picture, and each must be 16 by 16 pixels.
        EXPECT_TRUE(Element->LoadClassBitmap(&Bitmap)) << Type.ClassName;
        EXPECT_EQ(Bitmap.Width(), 16) << Type.ClassName;
        EXPECT_EQ(Bitmap.Height(), 16) << Type.ClassName;
    }
}

TEST(BasicSeriesTypes, AClassWithoutAPictureShowsItsParents)
{
    TLineSeries Line;
    // Declares nothing of its own, so whatever picture it loads must be its parent's.
    TPictureLessLine Derived;
    TBitmap Own;
    TBitmap Inherited;
    ASSERT_TRUE(Line.LoadClassBitmap(&Own));
    ASSERT_TRUE(Derived.LoadClassBitmap(&Inherited));
    EXPECT_EQ(Pixels(Inherited), Pixels(Own));
    TBarSeries Bar;
    TBitmap Other;
    ASSERT_TRUE(Bar.LoadClassBitmap(&Other));
    // Bar's picture differs from Line's, so the equality above is not just every picture looking
    // alike.
    EXPECT_NE(Pixels(Other), Pixels(Own));
}

TEST(BasicSeriesTypes, EachTypeWithAFunctionThroughTheStream)
{
    RegisterBasicSeriesTypes();
    RegisterChartClasses();
    for (const Expected& Type : StandardTypes) {
        // Each type gets a fresh chart, so the names Source, Computed and Sum never meet twice in
        // one chart.
        TChart Chart;
        Chart.SetName("Chart1");
        auto* Source = new TLineSeries(&Chart);
        Source->SetName("Source");
        Source->SetParentChart(&Chart);
        // Six source points: X from 0 to 5, Y = X squared (0, 1, 4, 9, 16, 25).
        for (int I = 0; I < 6; ++I)
            Source->AddXY(I, I * I);
        auto* Series = dynamic_cast<TChartSeries*>(FindClass(Type.ClassName)->Create(&Chart));
        ASSERT_NE(Series, nullptr) << Type.ClassName;
        Series->SetName("Computed");
        Series->SetParentChart(&Chart);
        Series->SetDataSource(Source);
        auto* Sum = new TSumTestFunction(&Chart);
        Sum->SetName("Sum");
        // A period of 2 over the six source points gives three windows, hence the three points
        // expected below for every type.
        Sum->SetPeriod(2);
        Sum->SetPeriodAlign(TFunctionPeriodAlign::paLast);
        Sum->SetParentSeries(Series);
        EXPECT_EQ(Series->Count(), 3) << Type.ClassName;
        // The chart, with its data source and function links, must survive writing and reading
        // back for each type.
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&Chart)) << Type.ClassName;
    }
}

} // namespace BasicSeriesTypesTest
