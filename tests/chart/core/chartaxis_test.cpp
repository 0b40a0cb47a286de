// The axis facade: its place among the chart's axes, setters and their errors, the stream
// rules, the answers it takes from the chart, and its drawing on the recording device.
#include "chart/core/chartaxis.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/properties.h"
#include "tests/chart/core/axistesthost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace ChartAxisTest {

// Not-a-number and infinity feed the unusable ranges of NoValueMakesAPaintRaise and the empty-text
// case of FormatLabelValue.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Lines that are ticks of the bottom axis: short vertical ones below the axis line.
int BottomTicks(const TAxisTestChart& C)
{
    // Counts only two-point vertical lines that start below the bottom axis line and are exactly
    // TickLength long. Grid lines start at the chart's top, above the axis pixel, so they are
    // never counted here.
    int Result = 0;
    for (const auto& Line : C.Lines())
        if (Line.size() == 2 && Line[0].X == Line[1].X && Line[0].Y > C.Bottom->AxisPixel() &&
            Line[1].Y - Line[0].Y == C.Bottom->TickLength())
            ++Result;
    return Result;
}

std::vector<std::string> TextsOf(const TAxisTestChart& C)
{
    // Keeps the recorded strings in the order the device received them, dropping positions and
    // fonts.
    std::vector<std::string> Result;
    for (const auto& Call : C.Texts())
        Result.push_back(Call.Text);
    return Result;
}

// Draws the bottom axis over Min..Max after a layout.
void DrawBottom(TAxisTestChart& C, double Min, double Max)
{
    // The limits must be in place before Layout, which gives them to the axis. Clearing the device
    // after the layout leaves only this axis's drawing to be inspected.
    C.Limits[C.Bottom] = {Min, Max};
    C.Layout();
    C.Device.Clear();
    C.Bottom->DrawAxis(true);
}

TEST(ChartAxis, StandardAxesStandOutsideTheCustomOnes)
{
    TAxisTestChart C;
    // Five standard axes: Left, Top, Right, Bottom and Depth. None of them is in the custom list.
    EXPECT_EQ(C.Axes.Count(), 5);
    EXPECT_EQ(C.CustomAxes.Count(), 0);
    EXPECT_FALSE(C.Bottom->IsCustomAxis());
    EXPECT_EQ(C.Bottom->ParentChart(), &C);
    TChartAxis* Custom = C.CustomAxes.Add();
    EXPECT_EQ(C.CustomAxes.Count(), 1);
    EXPECT_EQ(C.Axes.Count(), 6);
    // A custom axis is appended to the full list after the standard ones, so the first one takes
    // index 5.
    EXPECT_EQ(C.Axes[5], Custom);
    EXPECT_TRUE(Custom->IsCustomAxis());
    // Deleting the axis takes it out of both lists, and the host records the freed pointer.
    delete Custom;
    EXPECT_EQ(C.Axes.Count(), 5);
    EXPECT_EQ(C.CustomAxes.Count(), 0);
    EXPECT_EQ(C.Freed, (std::vector<TChartAxis*>{Custom}));
    // Indexes outside either list raise EListError rather than returning null, at both ends.
    EXPECT_THROW(C.Axes.Items(5), EListError);
    EXPECT_THROW(C.Axes.Items(-1), EListError);
    EXPECT_THROW(C.CustomAxes.Items(0), EListError);
    EXPECT_TRUE(C.Depth->IsDepthAxis());
    EXPECT_FALSE(C.Depth->Visible());
}

TEST(ChartAxis, RefusedValuesRaiseKeepTheOldValueAndRepaintNothing)
{
    TAxisTestChart C;
    TChartAxis* A = C.Left;
    // The axis is made manual with range 1..10 first. That is what makes Minimum 11 (above Maximum
    // 10) and Maximum 0.5 (below Minimum 1) refusals.
    A->SetAutomatic(false);
    A->SetMaximum(10);
    A->SetMinimum(1);
    A->SetIncrement(2);
    A->SetLogarithmicBase(3);
    A->SetLabelsSeparation(20);
    // A date-time bottom axis refuses logarithmic. The right axis gets limits that reach -5, which
    // a logarithmic scale refuses.
    C.DateTimeAxes[C.Bottom] = true;
    C.Limits[C.Right] = {-5, 5};
    struct Case {
        std::function<void()> Set;
        std::string Text;
    };
    const Case Cases[] = {
        {[&] { A->SetIncrement(-1); }, "Axis increment must be >= 0"},
        {[&] { A->SetMinimum(11); }, "Axis Minimum Value must be <= Maximum"},
        {[&] { A->SetMaximum(0.5); }, "Axis Maximum Value must be >= Minimum"},
        {[&] { A->SetLogarithmicBase(1); }, "Axis Logarithmic Base should be >= 2"},
        {[&] { A->SetLabelsSeparation(-1); }, "Labels Separation % must be greater than 0"},
        {[&] { C.Bottom->SetLogarithmic(true); }, "DateTime Axis cannot be Logarithmic"},
        {[&] { C.Right->SetLogarithmic(true); },
         "Logarithmic Axis Min and Max values should be >= 0"},
    };
    // The setup setters above repainted, so the counter is reset to measure only the refused
    // calls.
    C.Invalidations = 0;
    for (const Case& Each : Cases) {
        try {
            Each.Set();
            ADD_FAILURE() << "no error: " << Each.Text;
        } catch (const AxisException& E) {
            EXPECT_EQ(std::string(E.what()), Each.Text);
        }
    }
    EXPECT_EQ(A->Maximum(), 10);
    EXPECT_EQ(A->Minimum(), 1);
    EXPECT_EQ(A->Increment(), 2);
    EXPECT_EQ(A->LogarithmicBase(), 3);
    EXPECT_EQ(A->LabelsSeparation(), 20);
    EXPECT_FALSE(C.Bottom->Logarithmic());
    EXPECT_FALSE(C.Right->Logarithmic());
    EXPECT_EQ(C.Invalidations, 0);
    // Increment 2→0 and separation 20→0 are real changes, so two repaints follow. Zero is allowed
    // for both, unlike -1.
    A->SetIncrement(0);
    A->SetLabelsSeparation(0);
    EXPECT_EQ(C.Invalidations, 2);
    A->SetLabelsSeparation(0); // unchanged: no repaint
    EXPECT_EQ(C.Invalidations, 2);
}

TEST(ChartAxis, AnglesAreKeptModulo360)
{
    TAxisTestChart C;
    // Negative angles wrap to positive: -90 becomes 270, 725 becomes 5. The title's angle follows
    // the same rule as the labels' angle.
    const std::pair<int, int> Cases[] = {{450, 90}, {360, 0}, {-90, 270}, {725, 5}};
    for (const auto& [Set, Kept] : Cases) {
        C.Bottom->SetLabelsAngle(Set);
        EXPECT_EQ(C.Bottom->LabelsAngle(), Kept);
        C.Bottom->Title()->SetAngle(Set);
        EXPECT_EQ(C.Bottom->Title()->Angle(), Kept);
    }
}

TEST(ChartAxis, NoCrossCheckOrCascadeWhileAStreamIsRead)
{
    TAxisTestChart C;
    // While loading, setters take values in stream order without checks. Automatic=false does not
    // spread to AutomaticMinimum or AutomaticMaximum.
    C.BeginLoading();
    C.Left->SetAutomatic(false);
    EXPECT_TRUE(C.Left->AutomaticMinimum()); // no cascade
    // Maximum 5 then Minimum 8 leaves Min > Max. This is accepted only because loading is on.
    C.Left->SetMaximum(5);                   // read before Minimum
    C.Left->SetMinimum(8);
    C.EndLoading();
    EXPECT_EQ(C.Left->Maximum(), 5);
    EXPECT_EQ(C.Left->Minimum(), 8);
    // After EndLoading the check is back: 6 is below the loaded Minimum 8.
    EXPECT_THROW(C.Left->SetMaximum(6), AxisException);
    // Outside loading, turning Automatic off does spread to both ends.
    C.Left->SetAutomatic(true);
    C.Left->SetAutomatic(false);
    EXPECT_FALSE(C.Left->AutomaticMinimum());
    EXPECT_FALSE(C.Left->AutomaticMaximum());
}

TEST(ChartAxis, StoredWhenRules)
{
    TAxisTestChart C;
    // Asks the property system whether the named property would be written to a stream.
    auto Stored = [](const TObject* Object, const std::string& Name) {
        return IsStoredProp(Object, GetPropInfo(Object, Name));
    };
    // Maximum and Minimum are stored only when their own automatic flag is off, so clearing
    // AutomaticMaximum stores Maximum alone.
    EXPECT_FALSE(Stored(C.Left, "Maximum"));
    EXPECT_FALSE(Stored(C.Left, "Minimum"));
    C.Left->SetAutomaticMaximum(false);
    EXPECT_TRUE(Stored(C.Left, "Maximum"));
    EXPECT_FALSE(Stored(C.Left, "Minimum"));
    EXPECT_FALSE(Stored(C.Left, "AxisValuesFormat"));
    C.Left->SetAxisValuesFormat("0.00");
    EXPECT_TRUE(Stored(C.Left, "AxisValuesFormat"));
    // Horizontal and OtherSide are stored only for custom axes; the standard axes have fixed ones.
    EXPECT_FALSE(Stored(C.Left, "Horizontal"));
    EXPECT_FALSE(Stored(C.Left, "OtherSide"));
    TChartAxis* Custom = C.CustomAxes.Add();
    EXPECT_TRUE(Stored(Custom, "Horizontal"));
    EXPECT_TRUE(Stored(Custom, "OtherSide"));
    // Positions are stored only once they leave their defaults.
    for (const char* Name : {"StartPosition", "EndPosition", "PositionPercent"})
        EXPECT_FALSE(Stored(Custom, Name)) << Name;
    Custom->SetStartPosition(10);
    Custom->SetEndPosition(90);
    Custom->SetPositionPercent(50);
    for (const char* Name : {"StartPosition", "EndPosition", "PositionPercent"})
        EXPECT_TRUE(Stored(Custom, Name)) << Name;
    // The title's angle against the angle its axis starts with.
    EXPECT_FALSE(Stored(C.Left->Title(), "Angle"));
    // A title angle is stored only when it differs from the axis's starting angle: 90 for the left
    // title, 0 for the bottom one.
    EXPECT_FALSE(Stored(C.Bottom->Title(), "Angle"));
    C.Bottom->Title()->SetAngle(90);
    EXPECT_TRUE(Stored(C.Bottom->Title(), "Angle"));
    C.Left->Title()->SetAngle(0);
    EXPECT_TRUE(Stored(C.Left->Title(), "Angle"));
    const TPropInfo* Visible = GetPropInfo(C.Depth, "Visible");
    // The depth axis starts hidden, so its Visible default is 0 while the others default to 1.
    EXPECT_EQ(Visible->DefaultOrd, 0);
    EXPECT_EQ(GetPropInfo(C.Left, "Visible")->DefaultOrd, 1);
}

TEST(ChartAxis, TheClassesAreRegisteredAtStartUp)
{
    for (const char* Name : {"TChartAxis", "TChartDepthAxis", "TChartAxisTitle"})
        EXPECT_NE(GetClass(Name), nullptr) << Name;
    // The count of published properties; adding or removing one changes this number.
    EXPECT_EQ(GetPropList(TMetaClass::Of<TChartAxis>()).size(), 43u);
}

TEST(ChartAxis, AssignCopiesTheSettings)
{
    TAxisTestChart C;
    C.Left->SetAutomatic(false);
    C.Left->SetMaximum(70);
    C.Left->SetIncrement(5);
    C.Left->SetLogarithmicBase(2);
    C.Left->SetInverted(true);
    C.Left->Title()->SetCaption("Count");
    C.Left->SetLabelsAngle(90);
    C.Left->Grid()->SetColor(clRed);
    // Assign takes the manual range, increment, base, inversion, title caption, label angle and
    // grid colour from the source axis.
    C.Right->Assign(C.Left);
    EXPECT_EQ(C.Right->Maximum(), 70);
    EXPECT_EQ(C.Right->Increment(), 5);
    EXPECT_EQ(C.Right->LogarithmicBase(), 2);
    EXPECT_TRUE(C.Right->Inverted());
    EXPECT_FALSE(C.Right->Automatic());
    EXPECT_EQ(C.Right->Title()->Caption(), "Count");
    EXPECT_EQ(C.Right->LabelsAngle(), 90);
    EXPECT_EQ(C.Right->Grid()->Color(), clRed);
    EXPECT_FALSE(C.Right->OtherSide());
}

TEST(ChartAxis, DateTimeAndEffectiveLabelStyleComeFromTheChart)
{
    // IsDateTimeAxis and EffectiveLabelStyle are answered by the host chart's maps. An axis with
    // no entry gets talValue.
    TAxisTestChart C;
    EXPECT_FALSE(C.Bottom->IsDateTimeAxis());
    C.DateTimeAxes[C.Bottom] = true;
    EXPECT_TRUE(C.Bottom->IsDateTimeAxis());
    EXPECT_EQ(C.Left->EffectiveLabelStyle(), talValue);
    C.AutoStyles[C.Left] = talText;
    EXPECT_EQ(C.Left->EffectiveLabelStyle(), talText);
    C.AutoStyles[C.Depth] = talNone;
    EXPECT_EQ(C.Depth->EffectiveLabelStyle(), talNone);
    // An axis without a parent chart answers talNone and not date-time.
    TChartAxis Loose(nullptr);
    EXPECT_EQ(Loose.EffectiveLabelStyle(), talNone);
    EXPECT_FALSE(Loose.IsDateTimeAxis());
}

TEST(ChartAxis, LimitsScrollAndShift)
{
    TAxisTestChart C;
    C.Limits[C.Bottom] = {0, 10};
    C.Layout();
    EXPECT_EQ(C.Bottom->Minimum(), 0);
    EXPECT_EQ(C.Bottom->Maximum(), 10);
    // Equal limits 5..5 have their maximum nudged up by 1e-10, so the range is never zero.
    C.Bottom->SetScaleLimits(5, 5);
    EXPECT_EQ(C.Bottom->Maximum(), 5 + 1e-10);
    C.Bottom->SetScaleLimits(2, 8);
    C.Invalidations = 0;
    // ShiftScale moves both ends by 1 while the data reach beyond Maximum: 2..8 becomes 3..9, then
    // 4..10.
    C.Bottom->ShiftScale(1, true); // the data end at 10, beyond 8
    EXPECT_EQ(C.Bottom->Maximum(), 9);
    C.Bottom->ShiftScale(1, true);
    // At Maximum 10 the data end is reached, so the third shift changes nothing and does not
    // repaint. That gives two invalidations in all.
    C.Bottom->ShiftScale(1, true); // Maximum 10 is the data's end: nothing
    EXPECT_EQ(C.Bottom->Maximum(), 10);
    EXPECT_EQ(C.Invalidations, 2);
    // Scroll(-4) moves 4..10 to 0..6.
    C.Bottom->Scroll(-4);
    EXPECT_EQ(C.Bottom->Minimum(), 0);
    // The manual limits set by the scroll survive a new layout instead of returning to the data's
    // 0..10.
    C.Layout(); // fixed limits stay
    EXPECT_EQ(C.Bottom->ScaleMaximum(), 6);
}

TEST(ChartAxis, LabelTexts)
{
    TAxisTestChart C;
    // The default value format groups thousands. NaN yields an empty label.
    EXPECT_EQ(C.Left->FormatLabelValue(1234.5), "1,234.5");
    EXPECT_EQ(C.Left->FormatLabelValue(Nan), "");
    C.DateTimeAxes[C.Bottom] = true;
    C.Limits[C.Bottom] = {EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30)};
    C.Layout();
    C.Bottom->SetDateTimeFormat("dd/mmm/yy");
    TRect R = C.ChartRect();
    // ReserveAxisSpace takes the date-time answer from the chart and sets the axis's own
    // DateTimeAxis flag. Only after that are values formatted as dates.
    C.Bottom->ReserveAxisSpace(R, true); // sets DateTimeAxis
    EXPECT_TRUE(C.Bottom->DateTimeAxis());
    EXPECT_EQ(C.Bottom->FormatLabelValue(EncodeDate(2024, 3, 9)), "09/Mar/24");
    // Values outside the range of dates (negative, or 1e300) give an empty label rather than
    // raising.
    EXPECT_EQ(C.Bottom->FormatLabelValue(-1), "");
    EXPECT_EQ(C.Bottom->FormatLabelValue(1e300), "");
    C.Bottom->SetDateTimeFormat("d mmm yyyy");
    C.Bottom->SetLabelsMultiLine(true);
    // Multi-line labels turn each space of "9 Mar 2024" into a carriage return.
    EXPECT_EQ(C.Bottom->FormatLabelValue(EncodeDate(2024, 3, 9)), "9\rMar\r2024");
    // For a plain value label the event receives no series and index -1; the text it writes back
    // is what is drawn.
    C.OnGetAxisLabel = [](TChartAxis*, TChartSeries* Series, int Index, std::string& Text) {
        EXPECT_EQ(Series, nullptr);
        EXPECT_EQ(Index, -1);
        Text = "<" + Text + ">";
    };
    EXPECT_EQ(C.Left->FormatLabelValue(2), "<2>");
}

TEST(ChartAxis, ReserveAxisSpaceForEachSide)
{
    struct Case {
        const char* Name;
        std::function<TChartAxis*(TAxisTestChart&)> Axis;
        TRect Left;
        int TitlePixel, LabelsPixel;
    };
    // Chart 40,20 - 360,260; title 15, labels 30, line (pen 2 + 1) + 4 = 7, wall 5.
    const Case Cases[] = {
        {"bottom", [](TAxisTestChart& C) { return C.Bottom; }, {40, 20, 360, 203}, 245, 215},
        {"top", [](TAxisTestChart& C) { return C.Top; }, {40, 77, 360, 260}, 35, 65},
        {"left", [](TAxisTestChart& C) { return C.Left; }, {97, 20, 360, 260}, 55, 85},
        {"right", [](TAxisTestChart& C) { return C.Right; }, {40, 20, 303, 260}, 345, 315},
    };
    for (const Case& Each : Cases) {
        TAxisTestChart C;
        TChartAxis* A = Each.Axis(C);
        A->Title()->SetCaption("Title");
        A->SetTitleSize(15);
        A->SetLabelsSize(30);
        C.Walls[A] = 5;
        TRect R = C.ChartRect();
        A->ReserveAxisSpace(R, true);
        EXPECT_EQ(R, Each.Left) << Each.Name;
        EXPECT_EQ(A->TitlePixel(), Each.TitlePixel) << Each.Name;
        EXPECT_EQ(A->LabelsPixel(), Each.LabelsPixel) << Each.Name;
    }
    // Without a caption the title takes nothing; a custom axis takes nothing at all.
    TAxisTestChart C;
    C.Left->SetLabelsSize(30);
    TRect R = C.ChartRect();
    C.Left->ReserveAxisSpace(R, true);
    EXPECT_EQ(R.Left, 77);
    TChartAxis* Custom = C.CustomAxes.Add();
    Custom->SetPositionPercent(50);
    Custom->SetLabelsSize(30);
    R = C.ChartRect();
    // A custom axis leaves the rectangle alone. At 50% it stands at 40 + 320/2 = 200, with labels
    // at 200-7 = 193 and the title at 193-30 = 163.
    Custom->ReserveAxisSpace(R, false);
    EXPECT_EQ(R, C.ChartRect());
    EXPECT_EQ(Custom->AxisPixel(), 200);
    EXPECT_EQ(Custom->LabelsPixel(), 193);
    EXPECT_EQ(Custom->TitlePixel(), 163);
}

TEST(ChartAxis, ValueLabelsGetTicksAndGridLines)
{
    TAxisTestChart C;
    C.Bottom->SetIncrement(20);
    DrawBottom(C, 0, 100);
    // Labels run from the maximum down to the minimum.
    EXPECT_EQ(TextsOf(C), (std::vector<std::string>{"100", "80", "60", "40", "20", "0"}));
    // 320 pixels over 100 units gives 3.2 per unit: 100→360, 80→296, … 0→40.
    EXPECT_EQ(C.Bottom->TickPositions(), (std::vector<int>{360, 296, 232, 168, 104, 40}));
    EXPECT_EQ(BottomTicks(C), 6);
    // Grid lines run from the chart's top to its bottom at every tick.
    int Grid = 0;
    for (const auto& Line : C.Lines())
        Grid += Line.size() == 2 && Line[0].Y == 20 && Line[1].Y == 260;
    EXPECT_EQ(Grid, 6);
    C.Bottom->SetGridCentered(true);
    DrawBottom(C, 0, 100);
    std::vector<int> GridX;
    for (const auto& Line : C.Lines())
        if (Line.size() == 2 && Line[0].Y == 20 && Line[1].Y == 260)
            GridX.push_back(Line[0].X);
    // Centred grid lines sit halfway between ticks, e.g. (360+296)/2 = 328. Only five remain,
    // since there is no gap beyond either end.
    EXPECT_EQ(GridX, (std::vector<int>{328, 264, 200, 136, 72}));
}

TEST(ChartAxis, TickOnLabelsOnlyWithLabelsOffDrawsNoTicks)
{
    TAxisTestChart C;
    C.Bottom->SetIncrement(20);
    // TickOnLabelsOnly is on by default. With labels off there are then no tick positions at all.
    C.Bottom->SetLabels(false);
    DrawBottom(C, 0, 100);
    EXPECT_TRUE(C.Bottom->TickPositions().empty());
    EXPECT_EQ(BottomTicks(C), 0);
    EXPECT_TRUE(C.Texts().empty());
    // Without the tie to labels, the six ticks come back but still no text.
    C.Bottom->SetTickOnLabelsOnly(false);
    DrawBottom(C, 0, 100);
    EXPECT_EQ(BottomTicks(C), 6);
    EXPECT_TRUE(C.Texts().empty());
}

TEST(ChartAxis, MoreThanTenThousandStepsDrawNothing)
{
    TAxisTestChart C;
    C.Bottom->SetTickOnLabelsOnly(false);
    // An axis of 2 pixels has room for no label: the step is the smallest there is.
    C.SetChartRect(Rect(40, 20, 42, 260));
    DrawBottom(C, 0, 100);
    EXPECT_TRUE(C.Bottom->TickPositions().empty());
    EXPECT_TRUE(C.Texts().empty());
    EXPECT_EQ(BottomTicks(C), 0);
}

TEST(ChartAxis, NoValueMakesAPaintRaise)
{
    // Every range has a non-finite end, a span that overflows (1e308 - -1e308), no span, or a span
    // near the smallest double.
    const std::pair<double, double> Ranges[] = {
        {0, Nan}, {Nan, Nan}, {0, Inf}, {-Inf, Inf}, {-1e308, 1e308}, {1e300, 1e300}, {0, 1e-300},
    };
    for (bool Log : {false, true})
        for (bool DateTime : {false, true})
            for (const auto& [Min, Max] : Ranges) {
                TAxisTestChart C;
                // For the non-date case the key is erased, so the chart's answer comes from an
                // absent entry rather than from a stored false.
                C.DateTimeAxes[C.Bottom] = DateTime;
                if (!DateTime)
                    C.DateTimeAxes.erase(C.Bottom);
                C.Bottom->SetTickOnLabelsOnly(false);
                // Minor grid lines and free ticks widen the drawing paths that must survive these
                // ranges.
                C.Bottom->MinorGrid()->Show();
                // Logarithmic is set only on value axes, since a date-time axis would raise on it.
                if (Log && !DateTime)
                    C.Bottom->SetLogarithmic(true);
                C.Limits[C.Bottom] = {Min, Max};
                C.Layout();
                EXPECT_NO_THROW(C.Bottom->DrawAxis(true)) << Min << " " << Max;
                // A logarithmic axis to 1e308 has finite powers to show.
                if (!std::isfinite(Max - Min) && !(Log && std::isfinite(Max))) {
                    EXPECT_TRUE(C.Texts().empty()) << Min << " " << Max;
                }
            }
}

TEST(ChartAxis, TheTickListGrowsWithThePointLabels)
{
    TAxisTestChart C;
    C.Bottom->SetTickOnLabelsOnly(false);
    C.Bottom->SetLabels(false);
    C.AutoStyles[C.Bottom] = talText;
    // With talText, ticks follow the points: 5000 points at 0..4999 must give 5000 tick positions,
    // grid lines and ticks, with no cap on the list.
    for (int I = 0; I < 5000; ++I)
        C.Points.push_back({nullptr, I, double(I), "p"});
    DrawBottom(C, 0, 4999);
    EXPECT_EQ(C.Bottom->TickPositions().size(), 5000u);
    int Grid = 0;
    for (const auto& Line : C.Lines())
        Grid += Line.size() == 2 && Line[0].Y == 20 && Line[1].Y == 260;
    EXPECT_EQ(Grid, 5000);
    EXPECT_EQ(BottomTicks(C), 5000);
}

TEST(ChartAxis, PointLabelsTooCloseAreSkipped)
{
    TAxisTestChart C;
    C.AutoStyles[C.Bottom] = talText;
    // The font must be on the canvas before measuring, or the width would not match the drawn
    // labels.
    C.ChartCanvas()->AssignFont(C.Bottom->LabelsFont());
    const int Width = C.ChartCanvas()->TextWidth("WWWW");
    // Labels three quarters of their width apart: every other one is drawn.
    C.Limits[C.Bottom] = {0, 320};
    C.Layout();
    // Points are three quarters of a label apart, so each label overlaps the next. Of n points
    // only (n+1)/2 are drawn: the first, third, fifth….
    const int Gap = Width * 3 / 4;
    for (int I = 0; I * Gap <= 320; ++I)
        C.Points.push_back({nullptr, I, double(I * Gap), "WWWW"});
    C.Device.Clear();
    C.Bottom->DrawAxis(true);
    EXPECT_EQ(C.Texts().size(), (C.Points.size() + 1) / 2);
    // Only drawn point labels get a tick position.
    EXPECT_EQ(C.Bottom->TickPositions().size(), C.Texts().size());
    // Separation 0 turns the overlap test off, and every point label is drawn.
    C.Bottom->SetLabelsSeparation(0);
    C.Device.Clear();
    C.Bottom->DrawAxis(true);
    EXPECT_EQ(C.Texts().size(), C.Points.size());
}

// Steps finer than the format shows would label neighbouring ticks alike: the step grows until
// each label differs from the next, on either axis and with a format of the user's too.
TEST(ChartAxis, NeighbouringLabelsNeverRepeat)
{
    const struct {
        double Min, Max;
        const char* Format;
    } Cases[] = {{1000, 1000.004, "#,##0.###"}, {0, 0.04, "0.0"}, {5, 5.00001, "#,##0.###"}};
    for (const auto& Case : Cases) {
        for (const bool Vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << Case.Min << ".." << Case.Max << " " << Case.Format
                                            << (Vertical ? " left" : " bottom"));
            TAxisTestChart C;
            TChartAxis* Axis = Vertical ? C.Left : C.Bottom;
            Axis->SetAxisValuesFormat(Case.Format);
            C.Limits[Axis] = {Case.Min, Case.Max};
            C.Layout();
            C.Device.Clear();
            Axis->DrawAxis(true);
            const std::vector<std::string> Texts = TextsOf(C);
            ASSERT_FALSE(Texts.empty());
            // Only adjacent labels are compared; equal labels further apart would pass.
            for (std::size_t I = 1; I < Texts.size(); ++I)
                EXPECT_NE(Texts[I], Texts[I - 1]) << I;
        }
    }
}

TEST(ChartAxis, LogarithmicLabelsAtPowersOfTheBase)
{
    TAxisTestChart C;
    C.Limits[C.Left] = {1, 1000};
    C.Layout();
    // Logarithmic is set after Layout, on limits that are already positive.
    C.Left->SetLogarithmic(true);
    C.Device.Clear();
    C.Left->DrawAxis(true);
    EXPECT_EQ(TextsOf(C), (std::vector<std::string>{"1", "10", "100", "1,000"}));
    // Left runs from 260 at the bottom to 20 at the top. Each of the three decades takes 240/3 =
    // 80 pixels.
    EXPECT_EQ(C.Left->TickPositions(), (std::vector<int>{260, 180, 100, 20}));
}

TEST(ChartAxis, LabelsByTheChartsEvent)
{
    TAxisTestChart C;
    // The event runs for indexes 0, 1, 2 … and may change Value. Setting Stop ends the list, and
    // the stopping call itself adds no label, so indexes 0..2 give 0, 7 and 14.
    C.OnGetNextAxisLabel = [](TChartAxis*, int Index, double& Value, bool& Stop) {
        Stop = Index >= 3;
        Value = Index * 7.0;
    };
    DrawBottom(C, 0, 100);
    EXPECT_EQ(TextsOf(C), (std::vector<std::string>{"0", "7", "14"}));
    // Stop on the first call: the standard labels.
    C.OnGetNextAxisLabel = [](TChartAxis*, int, double&, bool&) {};
    C.Bottom->SetIncrement(50);
    DrawBottom(C, 0, 100);
    EXPECT_EQ(TextsOf(C), (std::vector<std::string>{"100", "50", "0"}));
}

TEST(ChartAxis, ExponentLabelsDrawTheExponentSmallerAndRaised)
{
    TAxisTestChart C;
    C.Bottom->SetAxisValuesFormat("0.0E-0");
    C.Bottom->SetLabelsExponent(true);
    C.Bottom->SetIncrement(1500);
    // Min = Max = 1500 with increment 1500 leaves one label, 1.5E3. It is drawn as two texts: the
    // exponent first, then the mantissa.
    DrawBottom(C, 1500, 1500);
    const auto Texts = C.Texts();
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].Text, "3");
    EXPECT_EQ(Texts[1].Text, "1.5");
    // The exponent sits higher and in a smaller font than the mantissa.
    EXPECT_LT(Texts[0].Points.front().Y, Texts[1].Points.front().Y);
    EXPECT_LT(std::abs(Texts[0].State.Font.Height), std::abs(Texts[1].State.Font.Height));
}

TEST(ChartAxis, MultiLineLabelsAreCentredOnTheirTick)
{
    TAxisTestChart C;
    // The quoted literal gives "100 units". Multi-line splits it at the space into two recorded
    // texts for each label.
    C.Left->SetAxisValuesFormat("0 \"units\"");
    C.Left->SetLabelsMultiLine(true);
    C.Left->SetIncrement(100);
    C.Limits[C.Left] = {0, 100};
    C.Layout();
    C.Device.Clear();
    C.Left->DrawAxis(true);
    const auto Texts = C.Texts();
    ASSERT_EQ(Texts.size(), 4u); // two labels of two lines
    EXPECT_EQ(Texts[0].Text, "100");
    EXPECT_EQ(Texts[1].Text, "units");
    // H is the drop from the first line to the second.
    const int H = Texts[1].Points.front().Y - Texts[0].Points.front().Y;
    EXPECT_GT(H, 0);
    // The two lines of the label at pixel 20 straddle it.
    EXPECT_LT(Texts[0].Points.front().Y, 20);
    EXPECT_GT(Texts[1].Points.front().Y + H, 20);
}

TEST(ChartAxis, TheTitleIsDrawnBesideTheAxis)
{
    TAxisTestChart C;
    C.Bottom->Title()->SetCaption("Days");
    C.Bottom->SetLabels(false);
    TRect R = C.ChartRect();
    // The title's place is set by ReserveAxisSpace, which must run before drawing.
    C.Bottom->ReserveAxisSpace(R, true);
    C.Layout();
    C.Device.Clear();
    C.Bottom->DrawAxis(true);
    // With labels off, the caption is the only text.
    EXPECT_EQ(TextsOf(C), (std::vector<std::string>{"Days"}));
}

TEST(ChartAxis, HitTestAlongTheAxisAndAcrossToItsLabels)
{
    TAxisTestChart C;
    C.Bottom->SetLabelsSize(20);
    TRect R = C.ChartRect();
    C.Bottom->ReserveAxisSpace(R, true);
    // The reduced rectangle becomes the chart's, so the axis is laid out where its space was
    // reserved.
    C.SetChartRect(R);
    C.Layout();
    C.Bottom->DrawAxis(true);
    const int A = C.Bottom->AxisPixel();
    // The hit band runs from the axis line across to the pixel before LabelsPixel, and along the
    // axis up to but excluding EndPixel.
    EXPECT_TRUE(C.Bottom->HitTestAxis(100, A));
    EXPECT_TRUE(C.Bottom->HitTestAxis(100, C.Bottom->LabelsPixel() - 1));
    EXPECT_FALSE(C.Bottom->HitTestAxis(100, C.Bottom->LabelsPixel()));
    EXPECT_FALSE(C.Bottom->HitTestAxis(C.Bottom->EndPixel(), A));
    C.Bottom->SetVisible(false);
    // A hidden axis is never hit.
    EXPECT_FALSE(C.Bottom->HitTestAxis(100, A));
}

} // namespace ChartAxisTest

namespace ChartAxisTest {

TEST(ChartAxis, MeasuredSizesAcrossTheAxis)
{
    TAxisTestChart C;
    C.Limits[C.Left] = {0, 10000};
    C.Limits[C.Bottom] = {0, 10000};
    C.Layout();
    TTeeCanvas3D* Canvas = C.ChartCanvas();
    Canvas->AssignFont(C.Left->LabelsFont());
    const int Height = Canvas->FontHeight();
    // The widest value label "10,000" plus one space is what a vertical axis reserves.
    const int Widest = Canvas->TextWidth("10,000") + Canvas->TextWidth(" ");
    // Labels beside a vertical axis take their width, under a horizontal one their height;
    // turned by 90 degrees the other way round.
    EXPECT_EQ(C.Left->MeasureLabelsSize(), Widest);
    EXPECT_EQ(C.Bottom->MeasureLabelsSize(), Height);
    C.Left->SetLabelsAngle(90);
    C.Bottom->SetLabelsAngle(90);
    EXPECT_EQ(C.Left->MeasureLabelsSize(), Height);
    EXPECT_EQ(C.Bottom->MeasureLabelsSize(), Widest);
    // Marks and point texts take the chart's widest.
    C.Left->SetLabelsAngle(0);
    C.Left->SetLabelStyle(talMark);
    // For marks and point texts the size is the widest the host chart reports, not a measured
    // value text.
    EXPECT_EQ(C.Left->MeasureLabelsSize(), 33);
    C.Left->SetLabelStyle(talText);
    EXPECT_EQ(C.Left->MeasureLabelsSize(), 44);
    C.Left->SetLabelStyle(talNone);
    EXPECT_EQ(C.Left->MeasureLabelsSize(), 0);
    // The title: its font's height across, or its caption's width when turned.
    C.Left->Title()->SetCaption("Messages");
    Canvas->AssignFont(C.Left->Title()->Font());
    // The left title starts at 90 degrees, so only its font height is used.
    EXPECT_EQ(C.Left->MeasureTitleSize(), Canvas->FontHeight()); // at 90 degrees
    C.Left->Title()->SetAngle(0);
    EXPECT_EQ(C.Left->MeasureTitleSize(), Canvas->TextWidth("Messages"));
    // Axis line: pen width + 1, and the ticks.
    EXPECT_EQ(C.Left->AxisLineSize(), C.Left->Axis()->Width() + 1 + 4);
    C.Left->Ticks()->Hide();
    C.Left->Axis()->Hide();
    EXPECT_EQ(C.Left->AxisLineSize(), 2); // the minor ticks
}

} // namespace ChartAxisTest

namespace ChartAxisTest {

// Settings at the ends of their types, as a stream or a fuzzer may give them: every axis lays
// out and draws in bounded time without raising or overflowing.
TEST(ChartAxis, ExtremeSettingsDrawWithoutOverflow)
{
    // Integer maximums test the pixel arithmetic for overflow. Positions of ±1e15 and 1e12 percent
    // test the conversion from doubles to pixels.
    const int Max = std::numeric_limits<int>::max();
    using TSetup = std::function<void(TAxisTestChart&, TChartAxis*)>;
    const TSetup Setups[] = {
        [](TAxisTestChart&, TChartAxis* A) { A->SetTickLength(Max); },
        [](TAxisTestChart&, TChartAxis* A) { A->SetTickInnerLength(-Max); },
        [](TAxisTestChart&, TChartAxis* A) {
            A->SetMinorTickCount(Max);
            A->MinorGrid()->Show();
        },
        [](TAxisTestChart&, TChartAxis* A) {
            A->SetLabelsSize(Max);
            A->SetLabelsAlign(alOpposite);
        },
        [](TAxisTestChart&, TChartAxis* A) {
            A->SetTitleSize(Max);
            A->Title()->SetCaption("t");
        },
        [](TAxisTestChart&, TChartAxis* A) { A->SetPositionPercent(1e12); },
        [](TAxisTestChart&, TChartAxis* A) {
            A->SetStartPosition(-1e15);
            A->SetEndPosition(1e15);
        },
        [](TAxisTestChart&, TChartAxis* A) { A->SetLabelsSeparation(Max); },
        [](TAxisTestChart& C, TChartAxis* A) {
            C.AutoStyles[A] = talText;
            C.DepthTitles = {"a", "b"};
            // Point labels on values near 1e20, where a 5000-wide span is close to the precision
            // of a double.
            C.Limits[A] = {1e20, 1e20 + 5000};
        },
        [](TAxisTestChart& C, TChartAxis* A) {
            C.DateTimeAxes[A] = true;
            A->SetIncrement(30);
            // Date ranges reaching far before and after the representable dates, with monthly and
            // yearly increments.
            C.Limits[A] = {-1e9, 1e9};
        },
        [](TAxisTestChart& C, TChartAxis* A) {
            C.DateTimeAxes[A] = true;
            A->SetIncrement(365);
            C.Limits[A] = {-700000, 10};
        },
    };
    for (std::size_t I = 0; I < std::size(Setups); ++I) {
        TAxisTestChart C;
        // A depth and a 3D view give the depth axis a length, so it is exercised too.
        C.TotalDepth = 30;
        C.SetView3D(true);
        // Each setup is applied to every axis, standard and depth alike, after free ticks and a
        // 0..100 range.
        for (int Index = 0; Index < C.Axes.Count(); ++Index) {
            TChartAxis* A = C.Axes[Index];
            A->SetTickOnLabelsOnly(false);
            C.Limits[A] = {0, 100};
            Setups[I](C, A);
        }
        C.Layout();
        TRect R = C.ChartRect();
        // Space is reserved for all axes in turn on one shared rectangle, so extreme sizes also
        // pile up.
        for (int Index = 0; Index < C.Axes.Count(); ++Index)
            EXPECT_NO_THROW(C.Axes[Index]->ReserveAxisSpace(R, true)) << I;
        for (int Index = 0; Index < C.Axes.Count(); ++Index)
            EXPECT_NO_THROW(C.Axes[Index]->DrawAxis(true)) << I;
    }
}

} // namespace ChartAxisTest

namespace ChartAxisTest {

// One label "50" at the middle of each side's axis, level: centred under or over a horizontal
// axis, beside a vertical one and centred on its tick; alOpposite turns the alignment.
TEST(ChartAxis, LevelLabelsSitBesideTheirTick)
{
    struct Case {
        const char* Name;
        std::function<TChartAxis*(TAxisTestChart&)> Axis;
        bool Opposite;
    };
    const Case Cases[] = {
        {"bottom", [](TAxisTestChart& C) { return C.Bottom; }, false},
        {"top", [](TAxisTestChart& C) { return C.Top; }, false},
        {"left", [](TAxisTestChart& C) { return C.Left; }, false},
        {"right", [](TAxisTestChart& C) { return C.Right; }, false},
        {"left opposite", [](TAxisTestChart& C) { return C.Left; }, true},
        {"right opposite", [](TAxisTestChart& C) { return C.Right; }, true},
    };
    for (const Case& Each : Cases) {
        TAxisTestChart C;
        TChartAxis* A = Each.Axis(C);
        A->SetIncrement(50);
        A->SetLabelsSize(40);
        if (Each.Opposite)
            A->SetLabelsAlign(alOpposite);
        // Min = Max = 50 with increment 50 leaves the single label "50" at the axis's centre
        // pixel.
        C.Limits[A] = {50, 50};
        C.Layout();
        TRect R = C.ChartRect();
        A->ReserveAxisSpace(R, true);
        C.Device.Clear();
        A->DrawAxis(true);
        const auto Texts = C.Texts();
        ASSERT_EQ(Texts.size(), 1u) << Each.Name;
        C.ChartCanvas()->AssignFont(A->LabelsFont());
        const int W = C.ChartCanvas()->TextWidth("50");
        const int H = C.ChartCanvas()->FontHeight();
        // Where the device puts the origin of a text whose top left is at 0, 0.
        C.Device.Clear();
        C.ChartCanvas()->SetTextAlign(TA_LEFT);
        C.ChartCanvas()->TextOut(0, 0, "50");
        const TPoint Base = C.Texts().at(0).DeviceText.Origin;
        const TPoint At{Texts[0].DeviceText.Origin.X - Base.X,
                        Texts[0].DeviceText.Origin.Y - Base.Y};
        const int P = A->CentrePixel();
        const int L = A->LabelsPixel();
        if (A->Horizontal()) {
            // Horizontal: centred on the tick. Below the axis the label's top is at LabelsPixel;
            // above it, its bottom is, within the font's slack.
            EXPECT_NEAR(At.X + W / 2.0, P, 1) << Each.Name;
            if (A->OtherSide())
                EXPECT_NEAR(At.Y + H, L, 2) << Each.Name; // above the pixel
            else
                EXPECT_EQ(At.Y, L) << Each.Name; // below it
        } else {
            EXPECT_NEAR(At.Y + H / 2.0, P, 1) << Each.Name;
            // Vertical: if OtherSide differs from Opposite, the label's left edge meets Edge,
            // otherwise its right edge does. Left plain: right edge at L. Left opposite: left edge
            // at L-40, the far side of the 40-pixel band. Right plain: left edge at L. Right
            // opposite: right edge at L+40.
            const int Right = A->OtherSide() != Each.Opposite ? 0 : W;
            const int Edge = Each.Opposite ? (A->OtherSide() ? L + 40 : L - 40) : L;
            EXPECT_EQ(At.X + Right, Edge) << Each.Name;
        }
    }
}

} // namespace ChartAxisTest

namespace ChartAxisTest {

TEST(ChartAxis, TheDepthAxisLabelsTheSeriesTitles)
{
    TAxisTestChart C;
    // A total depth of 30 gives the depth axis pixels 0..30.
    C.TotalDepth = 30;
    C.AutoStyles[C.Depth] = talText;
    C.DepthTitles = {"A", "B", "C"};
    // Limits -0.5..2.5 give each of the three series a band one unit wide.
    C.Limits[C.Depth] = {-0.5, 2.5};
    C.Depth->SetTickOnLabelsOnly(false);
    C.Layout();
    EXPECT_EQ(C.Depth->StartPixel(), 0);
    EXPECT_EQ(C.Depth->EndPixel(), 30);
    std::vector<int> Indexes;
    C.OnGetAxisLabel = [&](TChartAxis* Axis, TChartSeries*, int Index, std::string&) {
        EXPECT_EQ(Axis, C.Depth);
        // Index -1 comes from measuring value texts; only the series indexes are collected.
        if (Index >= 0) // -1: the measuring of value texts
            Indexes.push_back(Index);
    };
    C.Device.Clear();
    C.Depth->DrawAxis(true);
    // Unprojected, the three fall on one place: the first stands, the others are left out.
    EXPECT_EQ(TextsOf(C), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Indexes, (std::vector<int>{0, 1, 2}));
    // The depth of series a is that of ScaleMaximum - a - 0.5, the middle of its band.
    EXPECT_EQ(C.Depth->TickPositions(), (std::vector<int>{25, 15, 5}));
    // Without series titles nothing is placed.
    C.DepthTitles.clear();
    // With no titles there are no point labels, so no tick positions.
    C.Depth->DrawAxis(true);
    EXPECT_TRUE(C.Depth->TickPositions().empty());
}

TEST(ChartAxis, WidenScaleForMarginsThroughTheFacade)
{
    TAxisTestChart C;
    C.Limits[C.Bottom] = {0, 100};
    C.Layout(); // 320 pixels
    // Keeping 16 pixels at each end leaves 288 of 320 for 0..100. The scale widens by 16×100/288
    // on each side, so the minimum becomes -5.5556.
    C.Bottom->WidenScaleForMargins(16, 16);
    EXPECT_DOUBLE_EQ(C.Bottom->ScaleMinimum(), -5.5555555555555554);
    // The pixel ends stay; only the values at them change, so 0 maps to 40+16 = 56 and 100 to
    // 360-16 = 344.
    EXPECT_EQ(C.Bottom->StartPixel(), 40);
    EXPECT_EQ(C.Bottom->EndPixel(), 360);
    EXPECT_EQ(C.Bottom->ValueToPixel(0), 56);
    EXPECT_EQ(C.Bottom->ValueToPixel(100), 344);
}

} // namespace ChartAxisTest
