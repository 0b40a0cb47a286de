// The series editor: the pages each series type gets (and gives back when another series is
// shown, however many it added), the header, the General and Marks pages and how the Data
// Source page picks its style.
#include "tests/chart/tools/seriesedittest.h"

#include "chart/core/areaseries.h"
#include "chart/core/arrowseries.h"
#include "chart/core/barseries.h"
#include "chart/core/bubbleseries.h"
#include "chart/core/chartaxis.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/ganttseries.h"
#include "chart/core/histogramseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/shapeseries.h"
#include "chart/tools/seriesgeneralpage.h"
#include "chart/tools/seriesmarkspage.h"
#include "chart/tools/seriessourcepage.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/paintbox.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <utility>

namespace SeriesEditorTest {

using TTabs = std::vector<std::string>;

TEST(SeriesEditor, EachSeriesTypeGetsItsPages)
{
    // Each row names a series type, a factory that adds one such series to the fixture's chart,
    // the tab captions the editor must show in order, and how many type editor forms it must hold.
    // Gantt, arrow and shape are added without a point count.
    const struct {
        const char* Type;
        std::function<TChartSeries*(TSeriesEditFixture&)> Make;
        TTabs Tabs;
        // Editors also picks the expected active tab. A type with at least one editor form opens
        // on "Format", and one with none, such as histogram, opens on "General".
        int Editors;
    } Cases[] = {
        {"line",
         [](auto& F) { return F.template Add<TLineSeries>(3); },
         {"Format", "Point", "General", "Marks", "Data Source"},
         2},
        {"point",
         [](auto& F) { return F.template Add<TPointSeries>(3); },
         {"Format", "General", "Marks", "Data Source"},
         1},
        {"area",
         [](auto& F) { return F.template Add<TAreaSeries>(3); },
         {"Format", "Point", "General", "Marks", "Data Source"},
         2},
        {"bar",
         [](auto& F) { return F.template Add<TBarSeries>(3); },
         {"Format", "Stack", "General", "Marks", "Data Source"},
         2},
        {"horizontal bar",
         [](auto& F) { return F.template Add<THorizBarSeries>(3); },
         {"Format", "Stack", "General", "Marks", "Data Source"},
         2},
        {"pie",
         [](auto& F) { return F.template Add<TPieSeries>(3); },
         {"Format", "Circled", "General", "Marks", "Data Source"},
         2},
        {"fast line",
         [](auto& F) { return F.template Add<TFastLineSeries>(3); },
         {"Format", "General", "Marks", "Data Source"},
         1},
        {"gantt",
         [](auto& F) { return F.template Add<TGanttSeries>(); },
         {"Format", "Gantt", "General", "Marks", "Data Source"},
         2},
        {"arrow",
         [](auto& F) { return F.template Add<TArrowSeries>(); },
         {"Format", "General", "Marks", "Data Source"},
         1},
        {"shape",
         [](auto& F) { return F.template Add<TChartShape>(); },
         {"Format", "General", "Marks", "Data Source"},
         1},
        {"histogram",
         [](auto& F) { return F.template Add<THistogramSeries>(3); },
         {"General", "Marks", "Data Source"},
         0},
    };
    // One editor shows them in turn, as the chart editor's series list does.
    TSeriesEditFixture F;
    // Rows run in table order on the same editor, so each row's tab list also shows that the
    // previous type's pages did not linger.
    for (const auto& Case : Cases) {
        F.Show(Case.Make(F));
        EXPECT_EQ(F.Tabs(), Case.Tabs) << Case.Type;
        EXPECT_EQ(F.Editor->EditorFormCount(), Case.Editors) << Case.Type;
        // Histogram has zero editor forms, so it is the one row here where "General" is the tab
        // expected to open first.
        EXPECT_EQ(F.ActiveTab(), Case.Editors > 0 ? "Format" : "General") << Case.Type;
    }
}

// A type editor that adds more pages than any standard type does.
class TManyPagesEditor : public TForm {
public:
    // A type editor form whose show handler pushes extra pages into the series editor that hosts
    // it.
    explicit TManyPagesEditor(TComponent* AOwner) : TForm(AOwner)
    {
        // The pages are added only when this form sits on the series editor's TheTabSheet. It must
        // be parented there, and that parent's owner must be a TFormTeeSeries.
        OnShow = [this](TObject*) {
            // dynamic_cast yields nullptr when the owner is some other kind of component, and the
            // check below then returns without adding anything.
            auto* SeriesForm = dynamic_cast<TFormTeeSeries*>(Parent()->Owner());
            if (SeriesForm == nullptr || Parent() != SeriesForm->TheTabSheet)
                return;
            // Five plain TForm pages captioned "Extra 0" to "Extra 4" are added. This is why the
            // test registers TForm before showing the series.
            for (int I = 0; I < 5; ++I)
                SeriesForm->AddEditorPage(TMetaClass::Of<TForm>(), 1, nullptr,
                                          "Extra " + std::to_string(I));
        };
    }
};

// A line series that names TManyPagesEditor as its editor class, so the series editor builds that
// form by its registered name.
class TManyPagesSeries : public TLineSeries {
public:
    using TLineSeries::TLineSeries;
    std::string GetEditorClassName() const override { return "TManyPagesEditor"; }
};

TEST(SeriesEditor, EveryTypeEditorAndItsPageGoWhenAnotherSeriesIsShown)
{
    // Both classes are registered so that they can be created by name: the editor from
    // GetEditorClassName, and the extra pages from TForm. Only TManyPagesEditor is unregistered at
    // the end.
    RegisterClass<TManyPagesEditor>();
    RegisterClass<TForm>();
    TSeriesEditFixture F;
    auto* Many = F.Add<TManyPagesSeries>(2);
    auto* Bar = F.Add<TBarSeries>(2);
    F.Show(Many);
    // The six forms are TManyPagesEditor plus its five extra pages. The nine pages are Format, the
    // five extras, General, Marks and Data Source. Point does not appear, because the custom
    // editor replaces the line series' own editors.
    EXPECT_EQ(F.Editor->EditorFormCount(), 6);
    EXPECT_EQ(F.Editor->PageSeries->PageCount(), 9);
    // The component count is taken here so the next checks can tell whether forms and pages were
    // freed rather than only hidden.
    const int Components = F.Editor->ComponentCount();
    F.Show(Bar);
    EXPECT_EQ(F.Tabs(), (TTabs{"Format", "Stack", "General", "Marks", "Data Source"}));
    EXPECT_EQ(F.Editor->EditorFormCount(), 2);
    // Six forms and five pages went, two forms and one page came.
    EXPECT_EQ(F.Editor->ComponentCount(), Components - 11 + 3);
    // Getting back exactly nine pages shows that the extras are rebuilt afresh on each show and
    // are not added on top of pages left from before.
    F.Show(Many);
    EXPECT_EQ(F.Editor->PageSeries->PageCount(), 9);
    UnRegisterClass<TManyPagesEditor>();
}

TEST(SeriesEditor, HeaderShowsTypeNameAndColourSwatchWhenTheTypeHasOne)
{
    TSeriesEditFixture F;
    auto* Line = F.Add<TLineSeries>(3);
    Line->SetTitle("Visits");
    auto* Pie = F.Add<TPieSeries>(3);
    F.Show(Line);
    // The header caption carries the series title after a colon, following the type name.
    EXPECT_NE(F.Editor->LabelSeriesClass->Caption().find(": Visits"), std::string::npos);
    // A line series gets the colour swatch, and its General page shows the horizontal axis group.
    EXPECT_TRUE(F.Editor->PaintBox1->Visible());
    EXPECT_TRUE(F.Editor->General()->GBHorizAxis->Visible());
    // A pie has no swatch. Its General page hides both axis groups.
    F.Show(Pie);
    EXPECT_FALSE(F.Editor->PaintBox1->Visible());
    EXPECT_FALSE(F.Editor->General()->GBHorizAxis->Visible());
    EXPECT_FALSE(F.Editor->General()->GBVertAxis->Visible());
}

// The swatch is painted in the colour of each series shown, one after another, without anything
// else asking the header to repaint.
TEST(SeriesEditor, TheSwatchShowsTheColourOfTheSeriesShown)
{
    TSeriesEditFixture F;
    auto* Bar = F.Add<TBarSeries>(3);
    Bar->SetSeriesColor(clRed);
    auto* Line = F.Add<TLineSeries>(3);
    Line->SetSeriesColor(clGreen);
    TPaintBox* Swatch = F.Editor->PaintBox1;
    // Each series is paired with the colour it was given, and the same editor shows each one in
    // turn.
    for (const auto& [Series, Colour] : {std::pair<TChartSeries*, TColor>{Bar, clRed},
                                         std::pair<TChartSeries*, TColor>{Line, clGreen}}) {
        F.Show(Series);
        // The editor window is copied into a device of the editor's own size, so editor client
        // coordinates index its pixels directly.
        TRasterDevice Device(F.Editor->Width(), F.Editor->Height());
        CopyWindowPicture(F.Editor->Handle(), Device, 0, 0);
        // The swatch centre is mapped from swatch client coordinates through the screen into
        // editor client coordinates to find its pixel in the copy.
        const TPoint Centre = F.Editor->ScreenToClient(
            Swatch->ClientToScreen(TPoint{Swatch->Width() / 2, Swatch->Height() / 2}));
        // The centre pixel must match the series colour converted to RGB, since TColor values such
        // as clRed are compared as device pixels.
        EXPECT_EQ(Device.Pixel(Centre.X, Centre.Y), ColorToRGB(Colour)) << Series->Name();
    }
}

// The swatch's colour stands inside the header's corner, with a margin all round.
TEST(SeriesEditor, TheSwatchKeepsClearOfTheHeadersCorner)
{
    TSeriesEditFixture F;
    auto* Bar = F.Add<TBarSeries>(3);
    Bar->SetSeriesColor(clRed);
    F.Show(Bar);
    TPaintBox* Swatch = F.Editor->PaintBox1;
    TRasterDevice Device(F.Editor->Width(), F.Editor->Height());
    CopyWindowPicture(F.Editor->Handle(), Device, 0, 0);
    const TPoint Origin = F.Editor->ScreenToClient(Swatch->ClientToScreen(TPoint{0, 0}));
    // The box starts inverted, with left and top at the far edge and right and bottom at -1. The
    // first red pixel therefore sets all four sides, and if no pixel is red, Right stays -1.
    TRect Inked{Swatch->Width(), Swatch->Height(), -1, -1};
    for (int Y = 0; Y < Swatch->Height(); ++Y)
        for (int X = 0; X < Swatch->Width(); ++X)
            if (Device.Pixel(Origin.X + X, Origin.Y + Y) == ColorToRGB(clRed)) {
                Inked.Left = std::min(Inked.Left, X);
                Inked.Top = std::min(Inked.Top, Y);
                Inked.Right = std::max(Inked.Right, X);
                Inked.Bottom = std::max(Inked.Bottom, Y);
            }
    // ASSERT stops the test here so the margin checks do not run on the untouched sentinel box.
    ASSERT_GE(Inked.Right, 0) << "no swatch drawn";
    // At least two pixels clear on every side. For a swatch 20 wide, red may reach column 17 at
    // most, leaving columns 18 and 19 clear.
    EXPECT_GE(Inked.Left, 2);
    EXPECT_GE(Inked.Top, 2);
    EXPECT_LE(Inked.Right, Swatch->Width() - 3);
    EXPECT_LE(Inked.Bottom, Swatch->Height() - 3);
}

TEST(SeriesEditor, NoSeriesHidesThePages)
{
    TSeriesEditFixture F;
    F.Add<TLineSeries>(1);
    // Showing no series at all hides the whole page control rather than leaving the last series'
    // pages up.
    F.Show(nullptr);
    EXPECT_FALSE(F.Editor->PageSeries->Visible());
}

TEST(SeriesEditor, ThreeValueListsHideSortAndDepth)
{
    TSeriesEditFixture F;
    // Gantt is added first but shown second, so the test checks a switch from a two-value line to
    // a gantt.
    auto* Gantt = F.Add<TGanttSeries>();
    auto* Line = F.Add<TLineSeries>(2);
    F.Show(Line);
    // General is activated so its page is built and its controls are visible for the line series.
    F.Activate(F.Editor->TabGeneral);
    EXPECT_TRUE(F.Editor->General()->CBSort->Visible());
    EXPECT_TRUE(F.Editor->General()->EDepth->Visible());
    // General was the active tab, so it stays active for the gantt. Sort, depth edit and depth box
    // are hidden for it.
    F.Show(Gantt);
    EXPECT_EQ(F.ActiveTab(), "General");
    EXPECT_FALSE(F.Editor->General()->CBSort->Visible());
    EXPECT_FALSE(F.Editor->General()->EDepth->Visible());
    EXPECT_FALSE(F.Editor->General()->CBDepth->Visible());
}

TEST(SeriesEditor, DataSourceStaysActiveUnlessTheSeriesHidesIt)
{
    TSeriesEditFixture F;
    auto* First = F.Add<TLineSeries>(2);
    auto* Second = F.Add<TBarSeries>(2);
    auto* Hidden = F.Add<TLineSeries>(2);
    // Only tssHideDataSource is set, so nothing else about this series' style affects which tab
    // opens.
    Hidden->SetStyle(TChartSeriesStyle{tssHideDataSource});
    F.Show(First);
    F.Activate(F.Editor->TabDataSource);
    // The Data Source tab stays active across a change of series type when the new series still
    // shows it.
    F.Show(Second);
    EXPECT_EQ(F.ActiveTab(), "Data Source");
    F.Show(Hidden);
    // When the shown series hides Data Source, the editor falls back to the Format tab and hides
    // the Data Source tab itself.
    EXPECT_EQ(F.ActiveTab(), "Format");
    EXPECT_FALSE(F.Editor->TabDataSource->TabVisible());
}

TEST(SeriesEditor, DataSourceStyleFollowsTheSeries)
{
    TSeriesEditFixture F;
    auto* WithPoints = F.Add<TLineSeries>(4);
    auto* Empty = F.Add<TLineSeries>();
    auto* Copy = F.Add<TLineSeries>();
    Copy->SetDataSource(WithPoints);
    const struct {
        TChartSeries* Series;
        const char* Style;
    } Cases[] = {{WithPoints, "Random"}, {Empty, "Manual"}, {Copy, "Function"}};
    for (const auto& Case : Cases) {
        F.Show(Case.Series);
        // Data Source is activated for each case so the style combo is refreshed for that series.
        F.Activate(F.Editor->TabDataSource);
        EXPECT_EQ(F.Editor->Source()->CBDataSourcestyle->Text(), Case.Style);
    }
}

TEST(SeriesEditor, CustomAxesJoinTheAxisListsOfTheirOrientation)
{
    TSeriesEditFixture F;
    auto* Horizontal = F.Chart->CustomAxes()->Add();
    Horizontal->SetHorizontal(true);
    auto* Vertical = F.Chart->CustomAxes()->Add();
    Vertical->SetHorizontal(false);
    auto* Line = F.Add<TLineSeries>(2);
    F.Show(Line);
    F.Activate(F.Editor->TabGeneral);
    TStrings* HorizItems = F.Editor->General()->CBHorizAxis->Items();
    TStrings* VertItems = F.Editor->General()->CBVertAxis->Items();
    // Each list has four entries, and the custom axis of that list's orientation sits at index 3.
    ASSERT_EQ(HorizItems->Count(), 4);
    ASSERT_EQ(VertItems->Count(), 4);
    // The caption carries the axis' index among all custom axes, so the only vertical custom axis
    // is listed as "Custom  1".
    EXPECT_EQ(HorizItems->Strings(3), "Custom  0");
    EXPECT_EQ(VertItems->Strings(3), "Custom  1");
    // Choosing the custom item puts the series on that axis.
    F.Editor->General()->CBHorizAxis->SetItemIndex(3);
    // The change handler is called directly after setting the index, and it writes both the axis
    // choice and the custom axis object to the series.
    F.Editor->General()->CBHorizAxisChange(nullptr);
    EXPECT_EQ(Line->HorizAxis(), aCustomHorizAxis);
    EXPECT_EQ(Line->CustomHorizAxis(), Horizontal);
}

TEST(SeriesEditor, ValueFormatsAreListedOnceAfterComingBack)
{
    TSeriesEditFixture F;
    auto* Line = F.Add<TLineSeries>(2);
    Line->SetValueFormat("0.000");
    F.Show(Line);
    F.Activate(F.Editor->TabGeneral);
    // The count is taken while the series' own "0.000" format is in the list.
    const int Count = F.Editor->General()->CBFormat->Items()->Count();
    EXPECT_EQ(F.Editor->General()->CBFormat->Text(), "0.000");
    F.Activate(F.Editor->TabMarks);
    F.Activate(F.Editor->TabGeneral);
    // Coming back to General must not add "0.000" a second time. The list keeps its earlier size.
    EXPECT_EQ(F.Editor->General()->CBFormat->Items()->Count(), Count);
}

TEST(SeriesEditor, CursorListEndsWithTheChartHandAndSelectsTheSeriesCursor)
{
    TSeriesEditFixture F;
    auto* Line = F.Add<TLineSeries>(2);
    Line->SetCursor(crHandPoint);
    F.Show(Line);
    F.Activate(F.Editor->TabGeneral);
    TComboBox* List = F.Editor->General()->CBCursor;
    // The list starts with "Default" and ends with "TeeHand", and it shows the series' current
    // cursor by name.
    EXPECT_EQ(List->Items()->Strings(0), "Default");
    EXPECT_EQ(List->Items()->Strings(List->Items()->Count() - 1), "TeeHand");
    EXPECT_EQ(List->Text(), "HandPoint");
    // Picking the last entry and running the change handler writes cursor value 2020 to the
    // series, as the next check expects.
    List->SetItemIndex(List->Items()->Count() - 1);
    F.Editor->General()->CBCursorChange(nullptr);
    EXPECT_EQ(Line->Cursor(), 2020);
}

TEST(SeriesEditor, DepthBoxAndEditWriteTheDepth)
{
    TSeriesEditFixture F;
    auto* Line = F.Add<TLineSeries>(2);
    F.Show(Line);
    F.Activate(F.Editor->TabGeneral);
    TSeriesGeneralPage* Page = F.Editor->General();
    // A fresh line series has depth -1, which the page shows as a checked depth box.
    ASSERT_EQ(Line->Depth(), -1);
    EXPECT_TRUE(Page->CBDepth->Checked());
    // Clicking the box toggles the depth between 0 and -1.
    ClickCentre(Page->CBDepth);
    EXPECT_EQ(Line->Depth(), 0);
    ClickCentre(Page->CBDepth);
    EXPECT_EQ(Line->Depth(), -1);
    // Typing a depth writes it and unchecks the box, so a typed value and the checked state never
    // stand together.
    TSeriesEditFixture::TypeInto(Page->EDepth, "12");
    EXPECT_EQ(Line->Depth(), 12);
    EXPECT_FALSE(Page->CBDepth->Checked());
}

TEST(SeriesEditor, MarksVisibleForOneOrAllSeries)
{
    TSeriesEditFixture F;
    auto* First = F.Add<TLineSeries>(2);
    auto* Second = F.Add<TBarSeries>(2);
    First->Marks()->SetVisible(true);
    Second->Marks()->SetVisible(true);
    F.Show(First);
    F.Activate(F.Editor->TabMarks);
    TSeriesMarksPage* Page = F.Editor->Marks();
    // The All box is checked while both series show their marks.
    EXPECT_TRUE(Page->CBAllVisible->Checked());
    // The shape pages follow "Style".
    ASSERT_EQ(Page->PageControlMarks->PageCount(), 5);
    EXPECT_EQ(PageCaptionKey(Page->PageControlMarks->Pages(4)), "Shadow");

    // Unchecking All hides the marks of every series in the chart, and the edited series' own box
    // follows.
    ClickCentre(Page->CBAllVisible);
    EXPECT_FALSE(First->Marks()->Visible());
    EXPECT_FALSE(Second->Marks()->Visible());
    EXPECT_FALSE(Page->CBMarksVisible->Checked());

    // This series' box changes only its own marks: the bar's marks stay hidden. The All box still
    // turns on and off with it.
    ClickCentre(Page->CBMarksVisible);
    EXPECT_TRUE(First->Marks()->Visible());
    EXPECT_FALSE(Second->Marks()->Visible());
    EXPECT_TRUE(Page->CBAllVisible->Checked());
    ClickCentre(Page->CBMarksVisible);
    EXPECT_FALSE(First->Marks()->Visible());
    EXPECT_FALSE(Page->CBAllVisible->Checked());
}

TEST(SeriesEditor, MultiLineOnlyForStylesWithTwoTexts)
{
    TSeriesEditFixture F;
    auto* Line = F.Add<TLineSeries>(2);
    F.Show(Line);
    F.Activate(F.Editor->TabMarks);
    TSeriesMarksPage* Page = F.Editor->Marks();
    // Every mark style from smsValue to smsXY is chosen through the radio group, and the handler
    // is called directly.
    for (int Style = smsValue; Style <= smsXY; ++Style) {
        Page->RGMarkStyle->SetItemIndex(Style);
        Page->RGMarkStyleChange(nullptr);
        EXPECT_EQ(Line->Marks()->Style(), Style);
        // These five styles are the ones expected to allow multi-line text. Every other style in
        // the range must leave the box disabled.
        const bool Two = Style == smsLabelPercent || Style == smsLabelValue ||
                         Style == smsPercentTotal || Style == smsLabelPercentTotal ||
                         Style == smsXY;
        EXPECT_EQ(Page->CBMultiLine->Enabled(), Two) << Style;
    }
}

TEST(SeriesEditor, PersistentBoxOnlyWhenAllowedAndNotLocked)
{
    TSeriesEditFixture F;
    // The persistent box can show only when the editor allows it and the series is not a template.
    F.Editor->ShowPersistent = true;
    auto* Line = F.Add<TLineSeries>(2);
    Line->SetStyle(TChartSeriesStyle{tssIsPersistent});
    auto* Locked = F.Add<TLineSeries>(2);
    Locked->SetStyle(TChartSeriesStyle{tssIsTemplate});
    F.Show(Line);
    EXPECT_TRUE(F.Editor->CBPersistent->Visible());
    EXPECT_TRUE(F.Editor->CBPersistent->Checked());
    // Unchecking the box removes tssIsPersistent from the series style.
    ClickCentre(F.Editor->CBPersistent);
    EXPECT_FALSE(Line->Style().Contains(tssIsPersistent));
    // The template series hides both the persistent box and the Data Source tab.
    F.Show(Locked);
    EXPECT_FALSE(F.Editor->CBPersistent->Visible());
    EXPECT_FALSE(F.Editor->TabDataSource->TabVisible());
}

} // namespace SeriesEditorTest
