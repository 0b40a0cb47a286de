// The series-type editor pages inside the series editor: what each shows and enables for its
// series, and what their controls write, driven by clicks and typing.
#include "tests/chart/tools/seriesedittest.h"

#include "chart/core/arrowseries.h"
#include "chart/core/barseries.h"
#include "chart/core/ganttseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pieslices.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriespointer.h"
#include "chart/core/shapeseries.h"
#include "chart/core/teebutton.h"
#include "chart/tools/arrowserieseditor.h"
#include "chart/tools/barserieseditor.h"
#include "chart/tools/chartshapeeditor.h"
#include "chart/tools/circledserieseditor.h"
#include "chart/tools/customserieseditor.h"
#include "chart/tools/pieserieseditor.h"
#include "chart/tools/seriespointereditor.h"
#include "chart/tools/stackbarserieseditor.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"

#include <gtest/gtest.h>

namespace TypeEditorsTest {

// The fixture records every exception message that reaches the application's handler, so a test
// can check how many errors a bad input caused and what they said.
struct TTypeFixture : TSeriesEditFixture {
    TTypeFixture()
    {
        // Each message is appended in arrival order. The stack-origin test expects exactly one
        // entry, and it comes from the text "z".
        App.OnException = [this](TObject*, const Exception& E) { Errors.push_back(E.Message()); };
    }
    // Shows the series, then casts type-editor form Index to TEditor. The result is null when that
    // form is of another type, which is why every caller checks it with ASSERT_NE before use.
    template <class TEditor>
    TEditor* EditorOf(TChartSeries* Series, int Index = 0)
    {
        Show(Series);
        return dynamic_cast<TEditor*>(Editor->EditorForms(Index));
    }
    std::vector<std::string> Errors;
};

// A line series opens with its format page at index 0 and its pointer page at index 1. The
// inverted-stairs box stays disabled until a click on the stairs box sets Stairs on the series.
// The pointer page edits the line's own pointer and keeps Color Each hidden.
TEST(TypeEditors, LineStairsEnableInvertedAndThePointPageHidesColorEach)
{
    TTypeFixture F;
    auto* Line = F.Add<TLineSeries>(3);
    auto* Format = F.EditorOf<TCustomSeriesEditor>(Line);
    ASSERT_NE(Format, nullptr);
    EXPECT_FALSE(Format->CBInvStairs->Enabled());
    ClickCentre(Format->CBStairs);
    EXPECT_TRUE(Line->Stairs());
    EXPECT_TRUE(Format->CBInvStairs->Enabled());
    // The second type-editor form is fetched directly, because EditorOf would show the series a
    // second time.
    auto* Point = dynamic_cast<TSeriesPointerEditor*>(F.Editor->EditorForms(1));
    ASSERT_NE(Point, nullptr);
    EXPECT_EQ(Point->ThePointer(), Line->Pointer());
    EXPECT_FALSE(Point->CBColorEach->Visible());
}

// A point series has a single page, the pointer editor, and that page shows Color Each. Unchecking
// Draw Point hides the pointer and disables the style and size controls.
TEST(TypeEditors, PointSeriesShowsColorEachOnItsOnlyPage)
{
    TTypeFixture F;
    auto* Points = F.Add<TPointSeries>(3);
    auto* Format = F.EditorOf<TSeriesPointerEditor>(Points);
    ASSERT_NE(Format, nullptr);
    EXPECT_TRUE(Format->CBColorEach->Visible());
    ClickCentre(Format->CBColorEach);
    EXPECT_TRUE(Points->ColorEachPoint());
    // Draw Point starts checked because the pointer is visible, so one click hides it.
    ClickCentre(Format->CBDrawPoint);
    EXPECT_FALSE(Points->Pointer()->Visible());
    EXPECT_FALSE(Format->CBStyle->Enabled());
    EXPECT_FALSE(Format->SEPointHorizSize->Enabled());
}

// A Gantt pointer whose size is not editable gets a page captioned "Gantt" with its width and
// height controls hidden.
TEST(TypeEditors, GanttPageHidesSizesThatCannotBeEdited)
{
    TTypeFixture F;
    auto* Gantt = F.Add<TGanttSeries>();
    // The flag is set before Show so the page reads it when it is first built.
    Gantt->Pointer()->SetSizeEditable(false);
    F.Show(Gantt);
    auto* Page = dynamic_cast<TSeriesPointerEditor*>(F.Editor->EditorForms(1));
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(PageCaptionKey(F.Editor->PageSeries->Pages(1)), "Gantt");
    EXPECT_FALSE(Page->SEPointHorizSize->Visible());
    EXPECT_FALSE(Page->UDPointVertSize->Visible());
    EXPECT_FALSE(Page->LabelWidth->Visible());
}

// Each row gives a chart 3D state, a pointer style and whether the 3D and dark boxes should be
// enabled. A flat chart disables both boxes. In 3D, rectangle and both triangles enable them,
// while circle and star still leave them disabled.
TEST(TypeEditors, PointerThreeDBoxesFollowTheChartAndTheStyle)
{
    const struct {
        bool View3D;
        TSeriesPointerStyle Style;
        bool Enabled;
    } Cases[] = {{false, psRectangle, false},  {true, psRectangle, true}, {true, psTriangle, true},
                 {true, psDownTriangle, true}, {true, psCircle, false},   {true, psStar, false}};
    TTypeFixture F;
    for (const auto& Case : Cases) {
        F.Chart->SetView3D(Case.View3D);
        // A new series is added each round, so the shown page is built for this row's chart
        // setting and style.
        auto* Points = F.Add<TPointSeries>(2);
        Points->Pointer()->SetStyle(Case.Style);
        auto* Page = F.EditorOf<TSeriesPointerEditor>(Points);
        ASSERT_NE(Page, nullptr);
        // The streamed style identifies the row that failed.
        EXPECT_EQ(Page->CB3dPoint->Enabled(), Case.Enabled) << Case.Style;
        EXPECT_EQ(Page->CBPoDark->Enabled(), Case.Enabled) << Case.Style;
    }
}

// The gradient button stays disabled until the bar style becomes Rect. Gradient. The item is
// looked up by its text so the test does not depend on the list's order.
TEST(TypeEditors, BarGradientButtonOnlyForRectGradient)
{
    TTypeFixture F;
    auto* Bar = F.Add<TBarSeries>(3);
    auto* Page = F.EditorOf<TBarSeriesEditor>(Bar);
    ASSERT_NE(Page, nullptr);
    EXPECT_FALSE(Page->BGradient->Enabled());
    Page->CBBarStyle->SetItemIndex(Page->CBBarStyle->Items()->IndexOf("Rect. Gradient"));
    // The change handler is called directly, as a user's pick would trigger it.
    Page->CBBarStyle->OnChange(Page->CBBarStyle);
    EXPECT_EQ(Bar->BarStyle(), bsRectGradient);
    EXPECT_TRUE(Page->BGradient->Enabled());
    // Color Each gives every bar its own colour, so the single-colour button is disabled.
    ClickCentre(Page->CBColorEach);
    EXPECT_TRUE(Bar->ColorEachPoint());
    EXPECT_FALSE(Page->BBarColor->Enabled());
    // The typed "40" is written as a width of 40 percent.
    TSeriesEditFixture::TypeInto(Page->SEBarwidth, "40");
    EXPECT_EQ(Bar->BarWidthPercent(), 40);
}

// Empty origin text is ignored without an error. "z" is refused with exactly one error message,
// and the origin keeps 12.5 through both.
TEST(TypeEditors, StackOriginIgnoresEmptyTextAndRefusesOthers)
{
    TTypeFixture F;
    auto* Bar = F.Add<TBarSeries>(3);
    // UseYOrigin is cleared before Show, so the page opens with the origin edit disabled.
    Bar->SetUseYOrigin(false);
    F.Show(Bar);
    // The page is activated so that its controls are showing when they are clicked and typed into.
    F.Activate(F.Editor->PageSeries->Pages(1));
    auto* Stack = dynamic_cast<TStackBarSeriesEditor*>(F.Editor->EditorForms(1));
    ASSERT_NE(Stack, nullptr);
    EXPECT_FALSE(Stack->EYOrigin->Enabled());
    EXPECT_FALSE(Stack->EGroup->Enabled());
    ClickCentre(Stack->CBYOrigin);
    EXPECT_TRUE(Bar->UseYOrigin());
    EXPECT_TRUE(Stack->EYOrigin->Enabled());
    TSeriesEditFixture::TypeInto(Stack->EYOrigin, "12.5");
    EXPECT_DOUBLE_EQ(Bar->YOrigin(), 12.5);
    // The Errors size checked below proves this input raised nothing.
    TSeriesEditFixture::TypeInto(Stack->EYOrigin, "");
    EXPECT_DOUBLE_EQ(Bar->YOrigin(), 12.5);
    TSeriesEditFixture::TypeInto(Stack->EYOrigin, "z");
    EXPECT_DOUBLE_EQ(Bar->YOrigin(), 12.5);
    ASSERT_EQ(F.Errors.size(), 1u);
    EXPECT_EQ(F.Errors[0], "'z' is not a valid floating point value");
    // Item 2 of the radio group, run through its click handler, selects stacked bars, and that
    // enables the group edit.
    Stack->RGMultiBar->SetItemIndex(2);
    Stack->RGMultiBar->OnClick(nullptr);
    EXPECT_EQ(Bar->MultiBar(), TMultiBar::mbStacked);
    EXPECT_TRUE(Stack->EGroup->Enabled());
}

// The pie's second form is the circled page, captioned "Circled". Typing 50 sets the custom X
// radius and clears the auto box. Clicking auto sets the radius back to 0.
TEST(TypeEditors, CircledAutoRadiusAndTyping)
{
    TTypeFixture F;
    auto* Pie = F.Add<TPieSeries>(3);
    F.Show(Pie);
    auto* Circled = dynamic_cast<TCircledSeriesEditor*>(F.Editor->EditorForms(1));
    ASSERT_NE(Circled, nullptr);
    EXPECT_EQ(PageCaptionKey(F.Editor->PageSeries->Pages(1)), "Circled");
    F.Activate(F.Editor->PageSeries->Pages(1));
    TSeriesEditFixture::TypeInto(Circled->Edit2, "50");
    EXPECT_EQ(Pie->CustomXRadius(), 50);
    EXPECT_FALSE(Circled->CBAutoXR->Checked());
    ClickCentre(Circled->CBAutoXR);
    EXPECT_EQ(Pie->CustomXRadius(), 0);
    EXPECT_TRUE(Circled->CBAutoXR->Checked());
    ClickCentre(Circled->CB3D);
    // The 3D box and the chart's View3D agree after the click.
    EXPECT_EQ(F.Chart->View3D(), Circled->CB3D->Checked());
}

// The other-slice value and label stay disabled while grouping is item 0. Item 1 sets
// poBelowPercent and enables both, typing "7" writes the value 7, and choosing item 0 again
// disables them.
TEST(TypeEditors, PieGroupingEnablesValueAndLabel)
{
    TTypeFixture F;
    auto* Pie = F.Add<TPieSeries>(3);
    auto* Page = F.EditorOf<TPieSeriesEditor>(Pie);
    ASSERT_NE(Page, nullptr);
    EXPECT_FALSE(Page->EOtherValue->Enabled());
    EXPECT_FALSE(Page->EOtherLabel->Enabled());
    Page->CBOther->SetItemIndex(1);
    Page->CBOther->OnChange(nullptr);
    EXPECT_EQ(Pie->OtherSlice()->Style(), poBelowPercent);
    EXPECT_TRUE(Page->EOtherValue->Enabled());
    EXPECT_TRUE(Page->EOtherLabel->Enabled());
    TSeriesEditFixture::TypeInto(Page->EOtherValue, "7");
    EXPECT_DOUBLE_EQ(Pie->OtherSlice()->Value(), 7);
    Page->CBOther->SetItemIndex(0);
    Page->CBOther->OnChange(nullptr);
    EXPECT_FALSE(Page->EOtherValue->Enabled());
    EXPECT_FALSE(Page->EOtherLabel->Enabled());
}

// A rectangle on a flat chart can have rounded corners. In 3D the round box is disabled until
// style item 0 is chosen through the style handler.
TEST(TypeEditors, ShapeRoundRectangleOnlyFlat)
{
    TTypeFixture F;
    F.Chart->SetView3D(false);
    auto* Flat = F.Add<TChartShape>();
    Flat->SetStyle(chasRectangle);
    auto* Page = F.EditorOf<TChartShapeEditor>(Flat);
    ASSERT_NE(Page, nullptr);
    EXPECT_TRUE(Page->CBRound->Enabled());

    // A second fixture brings its own chart, so this chart's 3D setting never reaches the first
    // one.
    TTypeFixture G;
    G.Chart->SetView3D(true);
    auto* Solid = G.Add<TChartShape>();
    Solid->SetStyle(chasRectangle);
    auto* Page3D = G.EditorOf<TChartShapeEditor>(Solid);
    ASSERT_NE(Page3D, nullptr);
    EXPECT_FALSE(Page3D->CBRound->Enabled());
    Page3D->CBStyle->SetItemIndex(0);
    Page3D->CBStyleChange(nullptr);
    EXPECT_TRUE(Page3D->CBRound->Enabled());
}

// Turning on Color Each disables the arrow colour button and resets the pointer brush from clRed
// to clTeeColor.
TEST(TypeEditors, ArrowColorEachResetsTheBrushColour)
{
    TTypeFixture F;
    auto* Arrows = F.Add<TArrowSeries>();
    Arrows->Pointer()->Brush()->SetColor(clRed);
    auto* Page = F.EditorOf<TArrowSeriesEditor>(Arrows);
    ASSERT_NE(Page, nullptr);
    EXPECT_TRUE(Page->BArrowColor->Enabled());
    ClickCentre(Page->CBColorEach);
    EXPECT_TRUE(Arrows->ColorEachPoint());
    EXPECT_FALSE(Page->BArrowColor->Enabled());
    EXPECT_EQ(Arrows->Pointer()->Brush()->Color(), clTeeColor);
}

} // namespace TypeEditorsTest
