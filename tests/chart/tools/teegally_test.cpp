// The series gallery on shown forms, driven by injected keys and mouse: the pages of the registry
// and their samples in 3 x 4, greyed types when retyping, the keys at the edges, the sub-gallery
// (Alt+Down, Escape, "Pyramid", "Normal"), the 3D box and the window state, and the pictures of
// a highlighted page and of a sub-gallery.
#include "chart/tools/teegally.h"

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/arrowseries.h"
#include "chart/core/barseries.h"
#include "chart/core/bubbleseries.h"
#include "chart/core/chartaxis.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/functiontypes.h"
#include "chart/core/ganttseries.h"
#include "chart/core/histogramseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/shapeseries.h"
#include "chart/core/teefunction.h"
#include "chart/tools/gallerysubpopup.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/clock.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TeeGallyTest {

// Copies every string of S in index order, so a whole tab set or list can be compared with one
// vector literal; an empty list gives an empty vector.
std::vector<std::string> Lines(const TStrings* S)
{
    std::vector<std::string> Result;
    for (int I = 0; I < S->Count(); ++I)
        Result.push_back(S->Strings(I));
    return Result;
}

// Takes the first title line of each sample chart in panel order, which is how the tests name what
// a page shows.
std::vector<std::string> Titles(TChartGalleryPanel* Panel)
{
    std::vector<std::string> Result;
    for (int I = 0; I < Panel->Charts().Count(); ++I)
        Result.push_back(Panel->Charts().Items(I)->Title()->Text()->Strings(0));
    return Result;
}

// Steps run one by one, each once a modal form of its kind is active; a modal gallery form
// still up when the steps are done is cancelled, so that no test can hang.
class TModalScript {
public:
    // The idle handler sets Done to false so idle events keep coming while a modal loop pumps
    // messages, and Run is polled again and again until the scripted forms appear.
    explicit TModalScript(TApplication& App) : FApp(App)
    {
        App.OnIdle = [this](TObject*, bool& Done) {
            Done = false;
            Run();
        };
    }
    // Clears the handler, which captures this, so that no idle event after the test reaches a
    // destroyed script.
    ~TModalScript() { FApp.OnIdle = nullptr; }

    // Run only calls this step when the active form is a TTeeGallery, so the static_cast inside
    // matches the form it gets.
    void OnGallery(std::function<void(TTeeGallery&)> Act)
    {
        FSteps.push_back({false, [Act](TCustomForm* F) { Act(*static_cast<TTeeGallery*>(F)); }});
    }
    // Run only calls this step when the active form is a TSubGalleryForm.
    void OnSub(std::function<void(TSubGalleryForm&)> Act)
    {
        FSteps.push_back({true, [Act](TCustomForm* F) { Act(*static_cast<TSubGalleryForm*>(F)); }});
    }
    // True once every queued step has run. Tests check it to catch a step whose form never came
    // up.
    bool AllRun() const { return FNext == FSteps.size(); }
    // Pop-ups that came after the steps were done (cancelled).
    int UnscriptedSubForms() const { return FUnscriptedSubForms; }

private:
    // Sub picks the form kind the step waits for: the sub-gallery pop-up when true, the gallery
    // form when false.
    struct TStep {
        bool Sub;
        std::function<void(TCustomForm*)> Act;
    };
    // Returns at once unless a modal TForm is active. Steps run strictly in queue order. Once the
    // queue is empty, any gallery or sub-gallery form still open with no result is cancelled.
    void Run()
    {
        TCustomForm* Active = Screen->ActiveForm();
        auto* Form = dynamic_cast<TForm*>(Active);
        if (Form == nullptr || !Form->Modal())
            return;
        const bool IsSub = dynamic_cast<TSubGalleryForm*>(Form) != nullptr;
        const bool IsGallery = dynamic_cast<TTeeGallery*>(Form) != nullptr;
        if (FNext < FSteps.size()) {
            // If the next step wants the other kind of form, nothing runs. A later idle event,
            // with the right form active, takes it.
            if (FSteps[FNext].Sub ? !IsSub : !IsGallery)
                return;
            // FNext moves on before Act runs. An action such as AltKey opens a nested modal pop-up
            // whose idle events call Run again, and those must reach the next step rather than
            // re-enter this one.
            const TStep& Step = FSteps[FNext++];
            Step.Act(Form);
        } else if ((IsSub || IsGallery) && Form->ModalResult() == mrNone) {
            // Only sub-gallery forms are counted. A leftover gallery form is cancelled without
            // being counted.
            FUnscriptedSubForms += IsSub ? 1 : 0;
            Form->SetModalResult(mrCancel);
        }
    }

    TApplication& FApp;
    std::vector<TStep> FSteps;
    std::size_t FNext = 0;
    int FUnscriptedSubForms = 0;
};

// The types the gallery lists in these tests: the eight basic ones (registered by the gallery's
// start), shape, Gantt, arrow and bubble on "Standard", the histogram on "Stats", and two
// functions on "Standard" and "Extended". The registry is process-wide: each test leaves it as
// it found it.
class Gallery : public testing::Test {
protected:
    // The registrations add the optional types and functions listed above. TearDown removes each
    // of them again.
    void SetUp() override
    {
        // The samples take random values: the same ones in every run.
        SavedSeed = RandSeed;
        // A fixed seed makes the random sample values, and so the golden pictures, the same in
        // every run.
        RandSeed = 4711;
        InitTeeGalleryPanel();
        RegisterShapeSeriesType();
        RegisterGanttSeriesType();
        RegisterHistogramSeriesType();
        RegisterArrowSeriesType();
        RegisterBubbleSeriesType();
        RegisterCountFunction();
        RegisterCumulativeFunction();
        // The chart has no owner and is freed by the unique_ptr in TearDown.
        Chart = std::make_unique<TChart>(nullptr);
    }
    void TearDown() override
    {
        // The chart and its series go before the extra series classes leave the registry.
        Chart.reset();
        UnregisterChartSeriesClasses({TMetaClass::Of<THistogramSeries>(),
                                      TMetaClass::Of<TChartShape>(), TMetaClass::Of<TGanttSeries>(),
                                      TMetaClass::Of<TArrowSeries>(),
                                      TMetaClass::Of<TBubbleSeries>()});
        UnregisterCountFunction();
        UnregisterCumulativeFunction();
        RandSeed = SavedSeed;
    }

    // The new series has the chart as owner and as parent, so resetting Chart frees it. Five
    // sample values give it something to draw.
    template <class T>
    T* AddSeries()
    {
        auto* S = new T(Chart.get());
        S->SetParentChart(Chart.get());
        S->FillSampleValues(5);
        return S;
    }

    std::uint32_t SavedSeed = 0;
    TDeterministicFonts Fonts;
    // The application whose OnIdle a TModalScript takes over, and which the gallery functions
    // receive.
    TTestApplication App;
    std::unique_ptr<TChart> Chart;
};

// The "Standard" page in panel order: the eight basic types, then the four added in SetUp in their
// registration order. Indexes 8 to 11 are the ones greyed when retyping a line.
const std::vector<std::string> StandardTitles = {
    "Line",      "Bar",        "Horiz. Bar", "Area",  "Point", "Pie",
    "Fast Line", "Horiz Line", "Shape",      "Gantt", "Arrow", "Bubble",
};

TEST_F(Gallery, ListsThePagesByRegistrationAndTwelveSamplesInThreeRowsOfFour)
{
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        EXPECT_EQ(D.Caption(), "Plotvane Gallery");
        EXPECT_EQ(Lines(D.TabTypes->Tabs()), (std::vector<std::string>{"Series", "Functions"}));
        EXPECT_EQ(Lines(D.TabPages->Tabs()), (std::vector<std::string>{"Standard", "Stats"}));
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        ASSERT_EQ(P->Charts().Count(), 12);
        EXPECT_EQ(Titles(P), StandardTitles);
        // Samples are inset by bevel plus border width.
        const int Border = P->BevelWidth() + P->BorderWidth();
        for (int I = 0; I < 12; ++I) {
            TGalleryChart* C = P->Charts().Items(I);
            EXPECT_EQ(C->Name(), "TeeGalleryChart" + std::to_string(I + 1));
            // Column is I % 4 and row is I / 4. For example, sample 6 sits at Border + 2 cells
            // across and Border + 1 cell down.
            EXPECT_EQ(C->Left(), Border + (I % 4) * P->CellWidth()) << I;
            EXPECT_EQ(C->Top(), Border + (I / 4) * P->CellHeight()) << I;
            // One pixel narrower than the cell, which leaves a gap between neighbours.
            EXPECT_EQ(C->Width(), P->CellWidth() - 1);
            EXPECT_EQ(C->Highlighted(), I == 0) << "the first is highlighted without a series";
            EXPECT_TRUE(C->Selectable());
            EXPECT_EQ(C->MarginTop(), 4);
        }
        EXPECT_EQ(P->Charts().Items(1)->SeriesCount(), 2) << "bar shows two sample series";
        EXPECT_EQ(P->Charts().Items(5)->SeriesCount(), 1) << "pie shows one";

        // The change handler is called directly after the index is set. It reloads the panel from
        // the chosen page, and "Stats" holds only the histogram.
        D.TabPages->SetTabIndex(1);
        D.TabPagesChange(D.TabPages);
        EXPECT_EQ(Titles(P), (std::vector<std::string>{"Histogram"}));

        // Switching to "Functions" swaps the page tabs to the function pages and puts the panel in
        // functions mode. "Standard" then lists only Count.
        D.TabTypes->SetTabIndex(1);
        D.TabTypesChange(D.TabTypes);
        EXPECT_EQ(Lines(D.TabPages->Tabs()), (std::vector<std::string>{"Standard", "Extended"}));
        EXPECT_TRUE(P->FunctionsMode);
        ASSERT_EQ(Titles(P), (std::vector<std::string>{"Count"}));
        TChartSeries* First = P->Charts().Items(0)->Series(0);
        EXPECT_EQ(First->ClassName(), "TLineSeries") << "a function's sample is a line";
        ASSERT_NE(First->FunctionType(), nullptr);
        D.SetModalResult(mrCancel);
    });
    // Sentinel values make any change by a cancelled pick visible.
    int SubStyle = -5;
    TTeeFunctionClass Function = nullptr;
    TChartSeriesClass Class = nullptr;
    bool View3D = true;
    // Returns false when the gallery is cancelled.
    EXPECT_FALSE(
        PickSeriesTypeInGallery(&App, nullptr, true, SubStyle, false, Function, View3D, Class));
    EXPECT_TRUE(Script.AllRun());
    EXPECT_EQ(SubStyle, -5) << "nothing changes on Cancel";
}

TEST_F(Gallery, RetypingGreysWhatTheSeriesCannotFeedAndOffersNoFunctions)
{
    // The series being retyped is a line, which the gallery shows as the first sample and keeps
    // selected.
    TChartSeries* Series = AddSeries<TLineSeries>();
    TChartSeries* Before = Series;
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        EXPECT_EQ(Lines(D.TabTypes->Tabs()), (std::vector<std::string>{"Series"}));
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        ASSERT_EQ(P->Charts().Count(), 12);
        for (int I = 0; I < 12; ++I) {
            // These four types cannot take their data from a line series, so they show greyed,
            // with a no-drop cursor and a grey title.
            const bool Greyed = I >= 8 && I <= 11; // shape, Gantt, arrow, bubble
            TGalleryChart* C = P->Charts().Items(I);
            EXPECT_EQ(C->Selectable(), !Greyed) << StandardTitles[I];
            EXPECT_EQ(C->Cursor(), Greyed ? crNoDrop : crHandPoint);
            EXPECT_EQ(C->OriginalCursor(), C->Cursor()) << "kept when the mouse leaves";
            // The current type's sample has a black title, the other choosable ones a second
            // colour, and the greyed ones grey.
            const TColor Title = Greyed ? TColor(0x808080) : I == 0 ? clBlack : TColor(0x800000);
            EXPECT_EQ(C->Title()->Font()->Color(), Title) << StandardTitles[I];
        }
        EXPECT_EQ(P->SelectedChart(), P->Charts().Items(0)) << "the line sample";

        // The hover frame follows the mouse over choosable samples only.
        TGalleryChart* Bar = P->Charts().Items(1);
        TGalleryChart* Gantt = P->Charts().Items(9);
        // Moving over a choosable sample shows its frame. Moving on to a greyed one hides the
        // frame on both.
        MouseMoveAt(Bar, Bar->Width() / 2, Bar->Height() / 2);
        EXPECT_TRUE(Bar->HoverFrameShown());
        MouseMoveAt(Gantt, Gantt->Width() / 2, Gantt->Height() / 2);
        EXPECT_FALSE(Bar->HoverFrameShown());
        EXPECT_FALSE(Gantt->HoverFrameShown());

        // A greyed sample is not reached by the keys nor chosen by a click.
        P->SelectChart(P->Charts().Items(4));
        // From sample 4 (column 0, row 1), Down would reach sample 8, the shape, which is greyed,
        // so the selection stays put.
        InjectKeyPress(VK_DOWN);
        Pump();
        EXPECT_EQ(P->SelectedChart(), P->Charts().Items(4)) << "shape below is greyed";
        ClickCentre(Gantt);
        EXPECT_EQ(P->SelectedChart(), P->Charts().Items(4));
        D.SetModalResult(mrCancel);
    });
    // The series is passed so it can be replaced. Comparing with Before shows that a cancel leaves
    // the same object.
    ChangeSeriesTypeFromGallery(&App, Series);
    EXPECT_TRUE(Script.AllRun());
    EXPECT_EQ(Series, Before) << "cancelled: the same series";
    EXPECT_EQ(Chart->SeriesCount(), 1);
}

TEST_F(Gallery, RetypingReplacesTheSeriesInItsPlace)
{
    // The bar goes first, so the line being retyped sits at index 1.
    AddSeries<TBarSeries>();
    TChartSeries* Series = AddSeries<TLineSeries>();
    Series->SetTitle("Kept");
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        // Sample 3 is "Area" in StandardTitles. Return confirms it like OK.
        D.ChartGalleryPanel1->SelectChart(D.ChartGalleryPanel1->Charts().Items(3));
        InjectKeyPress(VK_RETURN);
        Pump();
    });
    ChangeSeriesTypeFromGallery(&App, Series);
    EXPECT_TRUE(Script.AllRun());
    EXPECT_EQ(Series->ClassName(), "TAreaSeries");
    // The new series takes the old one's index and title, and the series variable now points to
    // it.
    EXPECT_EQ(Chart->Series(1), Series) << "in the old one's place";
    EXPECT_EQ(Series->Title(), "Kept");
    EXPECT_EQ(Chart->SeriesCount(), 2);
}

TEST_F(Gallery, ASeriesOutsideAnyChartIsRetypedWithoutOne)
{
    // This series has the application as owner and no parent chart.
    auto* Loose = new TLineSeries(&App);
    TChartSeries* Series = Loose;
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        D.ChartGalleryPanel1->SelectChart(D.ChartGalleryPanel1->Charts().Items(1));
        D.SetModalResult(mrOk);
    });
    ChangeSeriesTypeFromGallery(&App, Series);
    EXPECT_TRUE(Script.AllRun());
    ASSERT_NE(Series, nullptr);
    EXPECT_EQ(Series->ClassName(), "TBarSeries");
    EXPECT_EQ(Series->ParentChart(), nullptr);
    // The retyped series has no chart to own it, so the test frees it.
    delete Series;
}

TEST_F(Gallery, KeysMoveWithinTheGridAndStopAtItsEdges)
{
    TChartSeries* Bar = AddSeries<TBarSeries>();
    TModalScript Script(App);
    std::vector<int> Seen;
    Script.OnGallery([&](TTeeGallery& D) {
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        auto Index = [P] { return P->Charts().IndexOf(P->SelectedChart()); };
        // The first entry is 1 because the caller passes the bar series, so its sample starts
        // selected.
        Seen.push_back(Index()); // the bar sample, selected in the caller's list
        // A click gives the sample the focus; the keys reach the panel through the form.
        ClickCentre(P->SelectedChart());
        // Trace from 1: Left gives 0. Left and Up at the top-left edge stay 0. Right gives 1, 2,
        // 3, and a fourth Right stays 3. Down gives 7, then 11, then stays 11. Return picks sample
        // 11, the bubble.
        for (int Key : {VK_LEFT, VK_LEFT, VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN,
                        VK_DOWN, VK_DOWN}) {
            InjectKeyPress(Key);
            Pump();
            Seen.push_back(Index());
        }
        InjectKeyPress(VK_RETURN);
        Pump();
    });
    int SubStyle = -1;
    TChartSeries* Made = AddSeriesFromGallery(&App, Bar, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
    EXPECT_EQ(Seen, (std::vector<int>{1, 0, 0, 0, 1, 2, 3, 3, 7, 11, 11}));
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->ClassName(), "TBubbleSeries");
    EXPECT_EQ(Made->ParentChart(), Chart.get());
    // A pick without the sub-gallery reports sub-style 0, replacing the -1 passed in.
    EXPECT_EQ(SubStyle, 0);
}

TEST_F(Gallery, UntickingThreeDDrawsFlatSamplesAndFlattensTheChartAfterOk)
{
    ASSERT_TRUE(Chart->View3D());
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        // The click turns the 3D box off, and every sample is redrawn flat with margins of 5
        // instead of the 4 seen in 3D.
        ClickCentre(D.CB3D);
        EXPECT_FALSE(D.CB3D->Checked());
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        for (int I = 0; I < P->Charts().Count(); ++I) {
            TGalleryChart* C = P->Charts().Items(I);
            EXPECT_FALSE(C->View3D()) << I;
            EXPECT_EQ(C->MarginTop(), 5);
            EXPECT_EQ(C->MarginLeft(), 5);
            EXPECT_EQ(C->MarginRight(), 5);
            EXPECT_EQ(C->MarginBottom(), 5);
        }
        ClickCentre(D.BOk);
    });
    int SubStyle = 0;
    // With no series given, the first sample (the line) stays selected, so OK adds a line. The
    // chart's 3D flag follows the box only once OK is pressed.
    TChartSeries* Made = AddSeriesFromGallery(&App, nullptr, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->ClassName(), "TLineSeries");
    EXPECT_FALSE(Chart->View3D());
}

TEST_F(Gallery, EscapeLeavesTheChartAsItWas)
{
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        // Escape discards the unticked box along with everything else: the chart stays 3D and gets
        // no series.
        D.CB3D->SetChecked(false);
        InjectKeyPress(VK_ESCAPE);
        Pump();
    });
    int SubStyle = 0;
    EXPECT_EQ(AddSeriesFromGallery(&App, nullptr, Chart.get(), SubStyle, false, true), nullptr);
    EXPECT_TRUE(Script.AllRun());
    EXPECT_TRUE(Chart->View3D());
    EXPECT_EQ(Chart->SeriesCount(), 0);
}

TEST_F(Gallery, AnEmptyPageShowsNothingAndPicksNothing)
{
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        // A page name with no registered types empties the panel. OK with nothing selected then
        // makes no series.
        D.ChartGalleryPanel1->LoadPage("Nowhere");
        EXPECT_EQ(D.ChartGalleryPanel1->Charts().Count(), 0);
        EXPECT_EQ(D.ChartGalleryPanel1->SelectedChart(), nullptr);
        D.SetModalResult(mrOk);
    });
    int SubStyle = 0;
    EXPECT_EQ(AddSeriesFromGallery(&App, nullptr, Chart.get(), SubStyle, false, true), nullptr);
    EXPECT_EQ(Chart->SeriesCount(), 0);
}

TEST_F(Gallery, AltDownOpensTheSubGalleryAndEscapeKeepsTheTag)
{
    TChartSeries* Bar = AddSeries<TBarSeries>();
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        TGalleryChart* Selected = D.ChartGalleryPanel1->SelectedChart();
        // AltKey runs the pop-up's own modal loop, in which the queued sub step presses Escape. By
        // the time AltKey returns, the pop-up is closed, and the tag, highlight and pop-up pointer
        // show the outcome.
        AltKey(VK_DOWN);
        EXPECT_EQ(Selected->Tag(), 0);
        EXPECT_TRUE(Selected->Highlighted()) << "the highlight comes back";
        EXPECT_EQ(D.ChartGalleryPanel1->SubGalleryForm(), nullptr);
        D.SetModalResult(mrCancel);
    });
    Script.OnSub([](TSubGalleryForm& F) {
        TChartGalleryPanel* Sub = F.SubPanel;
        // For a bar, the pop-up lists the bar's style variants in this order, in three rows.
        EXPECT_EQ(Titles(Sub), (std::vector<std::string>{"Normal", "Colors", "Pyramid", "Ellipse",
                                                         "Inv. Pyramid", "Stack", "Stack 100%",
                                                         "Sides", "Side All"}));
        EXPECT_EQ(Sub->NumRows(), 3);
        // The form height is three rows of cell height plus 8 pixels, so Height - 8 divides by 3.
        EXPECT_EQ((F.Height() - 8) % 3, 0) << "three rows of the cell height, and 8";
        EXPECT_FALSE(Sub->DisplaySub());
        TChartGalleryPanel* Main = Sub->MainPanel();
        // While the pop-up is up, the main panel's selected sample loses its highlight. The
        // gallery step checks afterwards that it comes back.
        EXPECT_FALSE(Main->SelectedChart()->Highlighted()) << "plain while the pop-up is up";
        InjectKeyPress(VK_ESCAPE);
        Pump();
    });
    int SubStyle = 0;
    EXPECT_EQ(AddSeriesFromGallery(&App, Bar, Chart.get(), SubStyle, false, true), nullptr);
    EXPECT_TRUE(Script.AllRun());
}

TEST_F(Gallery, AClickOnTheMarkerOpensTheSubGalleryOnce)
{
    TChartSeries* Bar = AddSeries<TBarSeries>();
    TModalScript Script(App);
    int Opened = 0;
    Script.OnGallery([](TTeeGallery& D) {
        TGalleryChart* Selected = D.ChartGalleryPanel1->SelectedChart();
        // A point 6 pixels in from the bottom-left corner of the selected sample, where the click
        // opens the sub-gallery.
        ClickAt(Selected, 6, Selected->Height() - 6);
        D.SetModalResult(mrCancel);
    });
    Script.OnSub([&](TSubGalleryForm& F) {
        ++Opened;
        F.SetModalResult(mrCancel);
    });
    int SubStyle = 0;
    AddSeriesFromGallery(&App, Bar, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
    EXPECT_EQ(Opened, 1);
    // A second pop-up after the scripted one would be cancelled by the script and counted here.
    EXPECT_EQ(Script.UnscriptedSubForms(), 0);
}

TEST_F(Gallery, PyramidInTheSubGalleryGivesTagTwoAndThePyramidStyle)
{
    TChartSeries* Bar = AddSeries<TBarSeries>();
    TModalScript Script(App);
    int SubSelected = 0;
    Script.OnGallery([&](TTeeGallery& D) {
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        // Set before the pop-up opens, so the count covers exactly one sub-gallery choice.
        P->OnSubSelected = [&](TObject*) { ++SubSelected; };
        AltKey(VK_DOWN);
        TGalleryChart* Selected = P->SelectedChart();
        // Two Right presses from the first variant ("Normal") reach index 2, "Pyramid". The tag
        // holds that index, and every sample series is redrawn with the pyramid style.
        EXPECT_EQ(Selected->Tag(), 2);
        EXPECT_EQ(SubSelected, 1);
        for (int I = 0; I < Selected->SeriesCount(); ++I)
            EXPECT_EQ(static_cast<TBarSeries*>(Selected->Series(I))->BarStyle(), bsPyramid);
        ClickCentre(D.BOk);
    });
    Script.OnSub([](TSubGalleryForm&) {
        // Runs inside AltKey's nested modal loop. Return chooses the highlighted variant and
        // closes the pop-up.
        for (int Key : {VK_RIGHT, VK_RIGHT, VK_RETURN}) {
            InjectKeyPress(Key);
            Pump();
        }
    });
    int SubStyle = -1;
    TChartSeries* Made = AddSeriesFromGallery(&App, Bar, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
    ASSERT_NE(Made, nullptr);
    // OK hands the chosen sub-style back to the caller and applies it to the new series.
    EXPECT_EQ(SubStyle, 2);
    ASSERT_EQ(Made->ClassName(), "TBarSeries");
    EXPECT_EQ(static_cast<TBarSeries*>(Made)->BarStyle(), bsPyramid);
}

TEST_F(Gallery, NormalInTheSubGalleryRecreatesPlainSamplesWithTagZero)
{
    TChartSeries* Bar = AddSeries<TBarSeries>();
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        TGalleryChart* Selected = P->SelectedChart();
        AltKey(VK_DOWN); // Pyramid
        ASSERT_EQ(Selected->Tag(), 2);
        // A mark on the styled sample, not its address: a new sample may reuse the freed one's.
        constexpr std::intptr_t StyledMark = 4242;
        Selected->Series(0)->SetTag(StyledMark);
        // The second pop-up is answered with Return alone. After it the sample is made anew with
        // tag 0 and the rectangle style.
        AltKey(VK_DOWN); // Normal
        EXPECT_EQ(Selected->Tag(), 0);
        ASSERT_EQ(Selected->SeriesCount(), 2);
        EXPECT_NE(Selected->Series(0)->Tag(), StyledMark) << "made anew";
        EXPECT_EQ(static_cast<TBarSeries*>(Selected->Series(0))->BarStyle(), bsRectangle);
        D.SetModalResult(mrOk);
    });
    Script.OnSub([](TSubGalleryForm&) {
        for (int Key : {VK_RIGHT, VK_RIGHT, VK_RETURN}) {
            InjectKeyPress(Key);
            Pump();
        }
    });
    // The second sub step serves the second AltKey and only confirms with Return.
    Script.OnSub([](TSubGalleryForm&) {
        InjectKeyPress(VK_RETURN);
        Pump();
    });
    int SubStyle = -1;
    TChartSeries* Made = AddSeriesFromGallery(&App, Bar, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(SubStyle, 0);
    EXPECT_EQ(static_cast<TBarSeries*>(Made)->BarStyle(), bsRectangle);
}

TEST_F(Gallery, AMaximisedGalleryShowsAxisLabelsAfterTheNextLayout)
{
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        // At the normal size the samples have no axis labels. Maximising turns them on, once Pump
        // lets the new layout run.
        EXPECT_FALSE(P->Charts().Items(0)->LeftAxis()->Labels());
        D.SetWindowState(wsMaximized);
        Pump();
        for (int I = 0; I < P->Charts().Count(); ++I) {
            EXPECT_TRUE(P->Charts().Items(I)->LeftAxis()->Labels()) << I;
            EXPECT_TRUE(P->Charts().Items(I)->BottomAxis()->Labels()) << I;
        }
        D.SetModalResult(mrCancel);
    });
    int SubStyle = 0;
    AddSeriesFromGallery(&App, nullptr, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
}

TEST_F(Gallery, DoubleClickingASampleChoosesIt)
{
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        TGalleryChart* FastLine = D.ChartGalleryPanel1->Charts().Items(6);
        // Two clicks in a row on the same sample choose it and close the gallery without OK.
        // Sample 6 is "Fast Line".
        ClickCentre(FastLine);
        ClickCentre(FastLine);
    });
    int SubStyle = 0;
    TChartSeries* Made = AddSeriesFromGallery(&App, nullptr, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->ClassName(), "TFastLineSeries");
}

TEST_F(Gallery, PicturesOfAHighlightedPageAndOfASubGallery)
{
    TChartSeries* Bar = AddSeries<TBarSeries>();
    TModalScript Script(App);
    Script.OnGallery([](TTeeGallery& D) {
        // Pumping first lets the form paint before its picture is copied.
        Pump();
        TChartGalleryPanel* P = D.ChartGalleryPanel1;
        TRasterDevice Page(P->Width(), P->Height());
        CopyWindowPicture(P->Handle(), Page, 0, 0);
        ExpectMatchesGoldenPng(Page, "charttools/gallery_standard.png");
        // Opening the pop-up runs the sub step, which takes the second picture, before the gallery
        // is cancelled.
        AltKey(VK_DOWN);
        D.SetModalResult(mrCancel);
    });
    Script.OnSub([](TSubGalleryForm& F) {
        Pump();
        TRasterDevice Sub(F.Width(), F.Height());
        CopyWindowPicture(F.Handle(), Sub, 0, 0);
        ExpectMatchesGoldenPng(Sub, "charttools/gallery_sub_bar.png");
        F.SetModalResult(mrCancel);
    });
    int SubStyle = 0;
    AddSeriesFromGallery(&App, Bar, Chart.get(), SubStyle, false, true);
    EXPECT_TRUE(Script.AllRun());
}

} // namespace TeeGallyTest
