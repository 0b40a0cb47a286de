// The statistics chart window filled from small logs: one check record, one mailbox chosen and
// redrawn, an empty log, the depth bars and series boxes, the hints panel, the button row.
#include "tests/app/gridcells.h"
#include "tests/app/statswindowtest.h"
#include "tests/chart/markclearance.h"
#include "tests/support/growth.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartlegend.h"
#include "chart/core/charttitle.h"
#include "chart/core/chartwalls.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teegradient.h"
#include "chart/core/teezoom.h"
#include "chart/core/view3doptions.h"
#include "controls/decor/eslabel.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbar.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/input.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>

namespace {

using namespace StatsTest;
using TestSupport::Cell;
using TestSupport::RowCount;

class StatsChartWindow : public StatsWindow {
protected:
    // Both top-ten charts of the window opened on the log, each drawn at its own size, handed to
    // Look; in the real fonts and in the block fonts the golden pictures use.
    void WithTopTenCharts(
        const std::function<void(TChart*, THorizBarSeries*, const TRasterDevice&)>& Look)
    {
        for (bool Block : {false, true}) {
            SCOPED_TRACE(Block ? "block fonts" : "real fonts");
            std::optional<TDeterministicFonts> Fonts;
            if (Block)
                Fonts.emplace();
            WithChartWindow([&Look](TfrmChart* W) {
                for (TTabSheet* Page : {W->tsDomains, W->tsSpammers}) {
                    SCOPED_TRACE(Page->Caption());
                    W->PageControl1->SetActivePage(Page);
                    TChart* C = Page == W->tsDomains ? W->Chart5 : W->Chart6;
                    THorizBarSeries* Bars = Page == W->tsDomains ? W->Series8 : W->HorizBarSeries1;
                    TRasterDevice Raster(C->Width(), C->Height(), clWhite);
                    TCanvas Screen(&Raster);
                    C->Draw(&Screen, TRect{0, 0, C->Width(), C->Height()});
                    Look(C, Bars, Raster);
                }
            });
        }
    }
};

std::vector<std::string> Row(const TAdvStringGrid* Grid, int R, int Columns)
{
    std::vector<std::string> Cells;
    for (int C = 0; C < Columns; ++C)
        Cells.push_back(Cell(Grid, C, R));
    return Cells;
}

// A horizontal bar's value is its X.
std::vector<double> BarValues(const THorizBarSeries* Series)
{
    std::vector<double> Result;
    for (int I = 0; I < Series->Count(); ++I)
        Result.push_back(Series->XValues()->Value(I));
    return Result;
}

double Sum(const std::vector<double>& V)
{
    return std::accumulate(V.begin(), V.end(), 0.0);
}

TEST_F(StatsChartWindow, OneCheckRecordGivesOneBarOnePointAndAPieOfItsCount)
{
    Check(At(2001, 8, 15, 9, 40), 7);
    WithChartWindow([](TfrmChart* W) {
        EXPECT_EQ(W->PageControl1->ActivePage(), W->tsWeek);
        EXPECT_EQ(W->lblTitle->Caption(), "All mailboxes from 1/1/1998 thru 8/15/2001");
        // Wednesday.
        EXPECT_EQ(Values(W->Series1), (std::vector<double>{0, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(Values(W->Series2), (std::vector<double>{0, 0, 0, 7, 0, 0, 0}));
        EXPECT_EQ(Values(W->Series3), (std::vector<double>(7, 0)));
        EXPECT_EQ(W->Series1->PointLabels(),
                  (std::vector<std::string>{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                            "Friday", "Saturday"}));
        // 9:40 is the second half of hour 9.
        ASSERT_EQ(W->se48found->Count(), 48);
        EXPECT_EQ(W->se48found->YValue(19), 7);
        EXPECT_EQ(Sum(Values(W->se48found)), 7);
        EXPECT_EQ(W->se48check->PointLabels()[19], "9:30 AM");
        EXPECT_EQ(W->se48check->PointLabels()[47], "11:30 PM");
        EXPECT_EQ(W->Chart4->MaxPointsPerPage(), 48);
        ASSERT_EQ(W->Series5->Count(), 1);
        EXPECT_EQ(W->Series5->XValues()->Value(0), EncodeDate(2001, 8, 15));
        EXPECT_EQ(Values(W->Series4), (std::vector<double>{7}));
        EXPECT_EQ(W->Series6->Count(), 0);
        EXPECT_EQ(Values(W->Series7), (std::vector<double>{7, 0}));
        EXPECT_EQ(W->Series7->PointLabels(),
                  (std::vector<std::string>{"Normal E-mail", "Spam Deleted"}));
        EXPECT_EQ(RowCount(W->grHits), 2);
        EXPECT_EQ(Row(W->grHits, 0, 5),
                  (std::vector<std::string>{"Date", "Time", "Server", "Mailbox", "# Mail"}));
        EXPECT_EQ(
            Row(W->grHits, 1, 5),
            (std::vector<std::string>{"8/15/2001", "9:40 AM", "pop.alice.example", "alice", "7"}));
        EXPECT_EQ(RowCount(W->grDel), 2);
        EXPECT_EQ(Row(W->grDel, 1, 7), std::vector<std::string>(7));
        EXPECT_EQ(W->ListBox1->Items()->Count(), 1);
        EXPECT_EQ(W->ListBox1->Items()->Strings(0),
                  "7\talice\tpop.alice.example\t8/15/2001\t9:40 AM");
        EXPECT_FALSE(W->lblUnreadDates->Visible()) << "every date could be read";
    });
}

TEST_F(StatsChartWindow, TheSeriesHaveTheirTitlesColoursAndTheDayAxisItsDates)
{
    WithChartWindow([](TfrmChart* W) {
        const struct {
            TChartSeries* Series;
            const char* Title;
            TColor Color;
        } Cases[] = {
            {W->Series1, "E-mail Check", clBlue},   {W->Series2, "Number Found", clLime},
            {W->Series3, "Number Deleted", clRed},  {W->se48check, "E-mail Check", clBlue},
            {W->se48found, "Number Found", clLime}, {W->se48delete, "Number Deleted", clRed},
            {W->Series5, "E-mail Check", clBlue},   {W->Series4, "Number Found", clLime},
            {W->Series6, "Number Deleted", clRed},
        };
        for (const auto& C : Cases) {
            EXPECT_EQ(C.Series->Title(), C.Title) << C.Series->Name();
            EXPECT_EQ(C.Series->SeriesColor(), C.Color) << C.Series->Name();
        }
        EXPECT_EQ(W->Chart1->LeftAxis()->Title()->Caption(), "Frequency");
        EXPECT_EQ(W->Chart2->BottomAxis()->DateTimeFormat(), "dd/mmm/yy");
        EXPECT_EQ(W->Chart2->BottomAxis()->Increment(), 1);
        EXPECT_TRUE(W->Chart2->BottomAxis()->ExactDateTime());
        EXPECT_EQ(W->Chart4->Chart3DPercent(), 5);
        EXPECT_EQ(W->Chart2->Chart3DPercent(), 5);
        EXPECT_EQ(W->Chart3->Chart3DPercent(), 10);
        EXPECT_EQ(W->grHits->PrintSettings()->TitleText, "E-mail traffic");
        EXPECT_EQ(W->grDel->PrintSettings()->TitleText, "Deleted Spam");
        std::vector<std::string> Pages;
        for (int I = 0; I < W->PageControl1->PageCount(); ++I)
            Pages.push_back(W->PageControl1->Pages(I)->Caption());
        EXPECT_EQ(Pages,
                  (std::vector<std::string>{"Day of week", "Hour of day", "Day by day", "% Deleted",
                                            "Top 10 Spam Domains", "Top 10 Spammers",
                                            "Email traffic", "Spam Deleted"}));
    });
}

// The six charts as the window's form gives them: no title, a white transparent back wall, the
// legend above the plot (drawn there, its items inside its box) with symbols of a quarter of the
// text's width; the lines named series by series even with one line left on; the pie's depth,
// gradient and fixed tilted view; the top-ten bars largest first with their counts.
TEST_F(StatsChartWindow, TheChartsHaveTheirFormsLookAndTheirLegendsDrawnAbovePlots)
{
    Check(At(2001, 8, 13, 9, 40), 7);
    Deletion(At(2001, 8, 13, 9, 45), "offers@deals.example", "Deals");
    WithChartWindow([](TfrmChart* W) {
        W->cbHourFound->SetChecked(false);
        W->cbHourDeleted->SetChecked(false);
        const struct {
            TChart* Chart;
            int Depth;
            bool Gradient;
            std::string Item; // a text the legend shows
        } Cases[] = {
            {W->Chart1, 15, false, "E-mail Check"},
            {W->Chart4, 5, false, "E-mail Check"},
            {W->Chart2, 5, false, "Number Found"},
            {W->Chart3, 10, true, "Normal E-mail"},
            {W->Chart5, 15, false, W->Series8->PointLabels().at(0)},
            {W->Chart6, 15, false, W->HorizBarSeries1->PointLabels().at(0)},
        };
        for (const auto& K : Cases) {
            TChart* C = K.Chart;
            SCOPED_TRACE(C->Name());
            EXPECT_FALSE(C->Title()->Visible());
            EXPECT_EQ(C->BackWall()->Color(), clWhite);
            EXPECT_TRUE(C->BackWall()->Transparent());
            EXPECT_EQ(C->Legend()->Alignment(), laTop);
            EXPECT_EQ(C->Legend()->ColorWidth(), 25);
            EXPECT_EQ(C->Chart3DPercent(), K.Depth);
            EXPECT_EQ(C->Gradient()->Visible(), K.Gradient);

            TRecordingDevice Device(C->Width(), C->Height());
            TCanvas Canvas(&Device);
            C->DrawToOutsideCanvas(&Canvas, TRect{0, 0, C->Width(), C->Height()});
            const TRect Box = C->Legend()->ShapeBounds();
            ASSERT_GT(Box.Width(), 0);
            EXPECT_LT(Box.Bottom, C->ChartRect().Top) << "the legend above the plot";
            EXPECT_GE(Box.Left, 0);
            EXPECT_LE(Box.Right, C->Width());
            bool Drawn = false;
            for (const auto& Call : Device.Calls())
                if (Call.Name == "TextOut" && Call.Text == K.Item) {
                    const TPoint At = Call.DeviceText.Origin;
                    Drawn = Drawn || (Box.Left <= At.X && At.X < Box.Right && Box.Top <= At.Y &&
                                      At.Y < Box.Bottom);
                }
            EXPECT_TRUE(Drawn) << K.Item << " inside the legend's box";
        }
        for (TChart* C : {W->Chart4, W->Chart2})
            EXPECT_EQ(C->Legend()->LegendStyle(), lsSeries) << C->Name();
        EXPECT_EQ(W->Chart4->Legend()->EffectiveStyle(), lsSeries) << "one line left on";
        EXPECT_FALSE(W->Chart3->View3DOptions()->Orthogonal());
        EXPECT_EQ(W->Chart3->View3DOptions()->Elevation(), 315);
        EXPECT_FALSE(W->Chart3->Zoom()->Allow());
        EXPECT_EQ(W->Chart3->AllowPanning(), pmNone);
        EXPECT_EQ(W->Series7->Marks()->Style(), smsLabelPercent);
        for (TChart* C : {W->Chart5, W->Chart6})
            EXPECT_TRUE(C->LeftAxis()->Inverted()) << C->Name();
        for (THorizBarSeries* S : {W->Series8, W->HorizBarSeries1})
            EXPECT_EQ(S->Marks()->Style(), smsValue) << S->Name();
    });
}

TEST_F(StatsChartWindow, OneMailboxAndRedrawFilterGridsPieAndChartsAlike)
{
    Check(At(2001, 8, 13, 10, 0), 5, "alice");
    Check(At(2001, 8, 13, 10, 5), 4, "bob");
    Deletion(At(2001, 8, 13, 10, 6), "x@spam.test", "X", "bob");
    Deletion(At(2001, 8, 13, 10, 7), "y@spam.test", "Y", "alice");
    Deletion(At(2001, 8, 13, 10, 8), "x@spam.test", "X", "bob");
    Check(At(2001, 8, 14, 10, 0), 2, "Alice");
    WithChartWindow([](TfrmChart* W) {
        std::vector<std::string> Boxes;
        for (int I = 0; I < W->cbMailbox->Items()->Count(); ++I)
            Boxes.push_back(W->cbMailbox->Items()->Strings(I));
        EXPECT_EQ(Boxes, (std::vector<std::string>{"All mailboxes", "alice", "bob"}));
        EXPECT_EQ(Values(W->Series7), (std::vector<double>{8, 3}));
        EXPECT_EQ(BarValues(W->HorizBarSeries1), (std::vector<double>{2, 1}));

        W->cbMailbox->SetItemIndex(2);
        W->btPlot->Click();
        EXPECT_EQ(W->lblTitle->Caption(), "bob from 1/1/1998 thru 8/15/2001");
        EXPECT_EQ(RowCount(W->grHits), 2);
        EXPECT_EQ(Cell(W->grHits, 3, 1), "bob");
        EXPECT_EQ(RowCount(W->grDel), 3);
        EXPECT_EQ(Cell(W->grDel, 5, 2), "x@spam.test x");
        EXPECT_EQ(Values(W->Series7), (std::vector<double>{2, 2}));
        EXPECT_EQ(Sum(Values(W->Series1)), 1);
        EXPECT_EQ(Sum(Values(W->Series2)), 4);
        EXPECT_EQ(Sum(Values(W->Series3)), 2);
        EXPECT_EQ(BarValues(W->HorizBarSeries1), (std::vector<double>{2}));
        EXPECT_EQ(W->Series8->PointLabels(), (std::vector<std::string>{"spam.test"}));

        // Case is ignored: alice's two records, one written as "Alice".
        W->cbMailbox->SetItemIndex(1);
        W->btPlot->Click();
        EXPECT_EQ(RowCount(W->grHits), 3);
        EXPECT_EQ(Values(W->Series7), (std::vector<double>{6, 1}));
    });
}

// Senders with display names make a legend as wide as the labels and the marks beside the bars:
// at the window's own width the legend gives way and the bars keep their length.
TEST_F(StatsChartWindow, TopSpammersWithDisplayNamesKeepTheirBarsAtTheWindowsWidth)
{
    for (int Sender = 0; Sender < 10; ++Sender)
        for (int Mail = 0; Mail <= Sender; ++Mail)
            Deletion(At(2001, 8, 13, 9, Sender * 5 + Mail),
                     "offers" + std::to_string(Sender) + "@deals.example",
                     "Deals Of The Day " + std::to_string(Sender));
    WithChartWindow([](TfrmChart* W) {
        EXPECT_EQ(W->ClientWidth(), 780);
        W->PageControl1->SetActivePage(W->tsSpammers);
        TChart* C = W->Chart6;
        ASSERT_EQ(W->HorizBarSeries1->Count(), 10);
        C->RenderToBitmap(clWhite, TRect{0, 0, C->Width(), C->Height()}, pf24bit);
        const int Longest = C->BottomAxis()->ValueToPixel(10) - C->BottomAxis()->ValueToPixel(0);
        EXPECT_GT(Longest, C->ChartWidth() / 3);
    });
}

// One day of records: each day-by-day line has one point, which shows; the date labels of both
// charts with a depth bar end above the bar and the series boxes.
TEST_F(StatsChartWindow, DayByDayOverOneDayShowsItsPointAboveTheBoxes)
{
    Check(At(2001, 8, 13, 9, 40), 7);
    Check(At(2001, 8, 13, 10, 40), 3);
    WithChartWindow([](TfrmChart* W) {
        W->PageControl1->SetActivePage(W->tsDay);
        TChart* C = W->Chart2;
        ASSERT_EQ(W->Series4->Count(), 1);
        const auto Picture =
            C->RenderToBitmap(clWhite, TRect{0, 0, C->Width(), C->Height()}, pf24bit);
        int Found = 0;
        const TRect Plot = C->ChartRect();
        for (int Y = Plot.Top; Y < Plot.Bottom; ++Y)
            for (int X = Plot.Left; X < Plot.Right; ++X)
                Found += Picture->Canvas()->Pixels(X, Y) == clLime ? 1 : 0;
        EXPECT_GT(Found, 10) << "the point of \"Number Found\"";
        for (TChart* Chart : {W->Chart2, W->Chart4}) {
            TScrollBar* Bar = Chart == W->Chart2 ? W->sbDay : W->sbHour;
            const int LabelsEnd = Chart->Height() - Chart->Height() * Chart->MarginBottom() / 100;
            EXPECT_LT(LabelsEnd, Bar->Top());
            EXPECT_LT(LabelsEnd, W->cbDayFound->Top());
        }
    });
}

// The dates "Day by day" writes under its points, at the window's width and wider.
std::vector<std::string> DayLabels(TfrmChart* W, int Width)
{
    TChart* C = W->Chart2;
    TRecordingDevice Device(Width, C->Height());
    TCanvas Canvas(&Device);
    C->SetBounds(C->Left(), C->Top(), Width, C->Height());
    C->DrawToOutsideCanvas(&Canvas, TRect{0, 0, Width, C->Height()});
    std::vector<std::string> Texts;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "TextOut" && Call.Text.find('/') != std::string::npos)
            Texts.push_back(Call.Text);
    return Texts;
}

// Points on three days of one week: each day is named under its point, as the labels fit.
TEST_F(StatsChartWindow, DayByDayNamesTheDayOfEachPoint)
{
    for (const Word Day : {13, 14, 15})
        Check(At(2001, 8, Day, 9, 40), Day - 10);
    WithChartWindow([](TfrmChart* W) {
        W->PageControl1->SetActivePage(W->tsDay);
        ASSERT_EQ(W->Series4->Count(), 3);
        for (const int Width : {W->Chart2->Width(), 1100}) {
            SCOPED_TRACE(Width);
            const std::vector<std::string> Texts = DayLabels(W, Width);
            for (const char* Date : {"13/Aug/01", "14/Aug/01", "15/Aug/01"})
                EXPECT_NE(std::find(Texts.begin(), Texts.end(), Date), Texts.end()) << Date;
        }
    });
}

// With no record, "Day by day" has no point and names no date (day 0 would read 30/Dec/99).
TEST_F(StatsChartWindow, AnEmptyLogsDayByDayNamesNoDate)
{
    WithChartWindow([](TfrmChart* W) {
        W->PageControl1->SetActivePage(W->tsDay);
        EXPECT_EQ(DayLabels(W, W->Chart2->Width()), std::vector<std::string>{});
    });
}

// The half-hour labels of "Hour of day" come at one step, each of them drawn: evenly spaced.
TEST_F(StatsChartWindow, HourLabelsAreEvenlySpaced)
{
    Check(At(2001, 8, 13, 9, 40), 7);
    WithChartWindow([](TfrmChart* W) {
        W->PageControl1->SetActivePage(W->tsHour);
        TChart* C = W->Chart4;
        std::vector<std::string> Slots;
        for (int Slot = 0; Slot < 48; ++Slot)
            Slots.push_back(W->se48check->PointLabels()[Slot]);
        for (const int Width : {C->Width(), 500, 1100}) {
            SCOPED_TRACE(Width);
            TRecordingDevice Device(Width, C->Height());
            TCanvas Canvas(&Device);
            C->SetBounds(C->Left(), C->Top(), Width, C->Height());
            C->DrawToOutsideCanvas(&Canvas, TRect{0, 0, Width, C->Height()});
            std::vector<int> Drawn, At;
            for (const auto& Call : Device.Calls()) {
                const auto Slot = std::find(Slots.begin(), Slots.end(), Call.Text);
                if (Call.Name == "TextOut" && Slot != Slots.end()) {
                    Drawn.push_back(static_cast<int>(Slot - Slots.begin()));
                    At.push_back(C->BottomAxis()->ValueToPixel(Drawn.back()));
                }
            }
            ASSERT_GE(Drawn.size(), 3u);
            std::sort(Drawn.begin(), Drawn.end());
            const int Step = Drawn[1] - Drawn[0];
            for (std::size_t I = 1; I < Drawn.size(); ++I)
                EXPECT_EQ(Drawn[I] - Drawn[I - 1], Step) << Slots[Drawn[I]];
            EXPECT_EQ(Drawn.front(), 0);
            EXPECT_GT(Drawn.back() + Step, 47) << "the last step is drawn too";
        }
    });
}

TEST_F(StatsChartWindow, EscClosesTheWindow)
{
    Check(At(2001, 8, 15, 9, 40), 7);
    WriteLog();
    TModalScript Steps;
    bool Shown = false;
    bool LeftOpen = false;
    Steps.Then([&] { FileWindow()->Button1->Click(); });
    Steps.Then([&] {
        TfrmChart* W = ChartWindow(FileWindow());
        ASSERT_NE(W, nullptr);
        Shown = true;
        W->PageControl1->SetFocus();
        InjectKeyPress(VK_ESCAPE);
    });
    // Played only when Esc left the window up.
    Steps.Then([&] {
        LeftOpen = true;
        ChartWindow(FileWindow())->btClose->Click();
    });
    frmMain->btStatsClick(frmMain->btStats);
    EXPECT_TRUE(Shown);
    EXPECT_FALSE(LeftOpen);
    EXPECT_EQ(FileWindow(), nullptr);
}

TEST_F(StatsChartWindow, AnEmptyLogShowsAnEmptyRowZeroBarsAndAnEmptyPie)
{
    WithChartWindow([](TfrmChart* W) {
        EXPECT_EQ(RowCount(W->grHits), 2);
        EXPECT_EQ(Row(W->grHits, 1, 5), std::vector<std::string>(5));
        EXPECT_EQ(RowCount(W->grDel), 2);
        EXPECT_EQ(Values(W->Series1), std::vector<double>(7));
        EXPECT_EQ(Values(W->se48delete), std::vector<double>(48));
        EXPECT_EQ(W->Series5->Count(), 0);
        EXPECT_EQ(Values(W->Series7), (std::vector<double>{0, 0}));
        EXPECT_EQ(W->Series8->Count(), 0);
    });
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(StatsChartWindow, DepthBarsAndSeriesBoxesChangeTheirChart)
{
    WithChartWindow([](TfrmChart* W) {
        const struct {
            TScrollBar* Bar;
            TChart* Chart;
            TCheckBox* Found;
            TCheckBox* Deleted;
            TCheckBox* Checked;
            TChartSeries* FoundSeries;
            TChartSeries* DeletedSeries;
            TChartSeries* CheckedSeries;
        } Cases[] = {
            {W->sbDay, W->Chart2, W->cbDayFound, W->cbDayDeleted, W->cbDayChecked, W->Series4,
             W->Series6, W->Series5},
            {W->sbHour, W->Chart4, W->cbHourFound, W->cbHourDeleted, W->cbHourChecked, W->se48found,
             W->se48delete, W->se48check},
        };
        for (const auto& C : Cases) {
            SCOPED_TRACE(C.Bar->Name());
            EXPECT_EQ(C.Bar->Min(), 5);
            EXPECT_EQ(C.Bar->Max(), 70);
            C.Bar->SetPosition(40);
            EXPECT_EQ(C.Chart->Chart3DPercent(), 40);
            C.Bar->SetPosition(70);
            EXPECT_EQ(C.Chart->Chart3DPercent(), 70);
            C.Found->SetChecked(false);
            EXPECT_FALSE(C.FoundSeries->Active());
            EXPECT_TRUE(C.DeletedSeries->Active());
            C.Deleted->SetChecked(false);
            C.Checked->SetChecked(false);
            EXPECT_FALSE(C.DeletedSeries->Active());
            EXPECT_FALSE(C.CheckedSeries->Active());
            C.Found->SetChecked(true);
            EXPECT_TRUE(C.FoundSeries->Active());

            // Kept at the chart's bottom edge whatever its size.
            W->PageControl1->SetActivePage(dynamic_cast<TTabSheet*>(C.Chart->Parent()));
            for (int Height : {540, 420}) {
                W->SetClientHeight(Height);
                EXPECT_EQ(C.Bar->Top() + C.Bar->Height(), C.Chart->Height() - 4);
            }
            EXPECT_EQ(C.Bar->Left(), 5);
            EXPECT_EQ(C.Found->Left(), C.Bar->Left() + C.Bar->Width() + 5);
            EXPECT_EQ(C.Deleted->Left(), C.Found->Left() + C.Found->Width() + 5);
            EXPECT_EQ(C.Checked->Left(), C.Deleted->Left() + C.Deleted->Width() + 5);
            EXPECT_EQ(C.Checked->Top(), C.Bar->Top());
        }
    });
}

// The title as the window paints it, its text as whole cells (so that the room above its
// glyphs does not count): 4 blank rows above it, as the other windows' titles have.
TEST_F(StatsChartWindow, TheTitleKeepsATitlesMarginBelowTheWindowsTop)
{
    TDeterministicFonts Fonts;
    WithChartWindow([](TfrmChart* W) {
        Pump();
        const TRasterDevice& Raster = WindowBackBuffer(W->Handle())->Raster();
        // The window's colour at its left edge, which the centred title never reaches.
        const std::uint32_t Face = Raster.ScanLine(0)[0];
        int FirstInked = -1;
        for (int Y = 0; Y < W->PageControl1->Top() && FirstInked < 0; ++Y)
            for (int X = 0; X < W->ClientWidth() && FirstInked < 0; ++X)
                if (Raster.ScanLine(Y)[X] != Face)
                    FirstInked = Y;
        ASSERT_GE(FirstInked, 0) << "no title painted";
        EXPECT_GE(FirstInked, 4);
    });
}

TEST_F(StatsChartWindow, HintsShowCentredAndTheRowKeepsItsButtonsRight)
{
    WithChartWindow([](TfrmChart* W) {
        EXPECT_FALSE(W->pnHints->Visible());
        W->btHint->Click();
        EXPECT_TRUE(W->pnHints->Visible());
        EXPECT_EQ(W->pnHints->Left(), (W->ClientWidth() - W->pnHints->Width()) / 2);
        EXPECT_EQ(W->pnHints->Top(), (W->ClientHeight() - W->pnHints->Height()) / 2);
        W->btHintOK->Click();
        EXPECT_FALSE(W->pnHints->Visible());

        for (int Width : {780, 640}) {
            W->SetClientWidth(Width);
            const int Right = W->Panel1->ClientWidth() - 5;
            EXPECT_EQ(W->btClose->Left() + W->btClose->Width(), Right);
            EXPECT_EQ(W->btPrint->Left() + W->btPrint->Width(), W->btClose->Left() - 5);
            EXPECT_EQ(W->btHint->Left() + W->btHint->Width(), W->btPrint->Left() - 5);
        }
    });
}

// Records whose date cannot be read are dated now: they show only in a range that holds now, and
// the button row says how many the chosen mailbox has, between "Date Range" and "Hints", its text
// whole.
TEST_F(StatsChartWindow, UnreadableDatesAreCountedBesideTheMailboxChoice)
{
    Check(At(2001, 8, 14, 9, 0), 3); // a Tuesday
    Text += "MAIL CHECK 4 msg(s) for \"alice\" on server s at Tue 8/32/2001 9:15 AM\r\n";
    Text += "MAIL CHECK 5 msg(s) for \"bob\" on server s at Tue 13/45/2001 9:15 AM\r\n";
    WithChartWindow([](TfrmChart* W) {
        const auto Note = [W] {
            return W->lblUnreadDates->Visible() ? W->lblUnreadDates->Caption() : "";
        };
        // Dated now, noon of the day the window opened: inside the range it opened with.
        EXPECT_EQ(Values(W->Series2), (std::vector<double>{0, 0, 3, 9, 0, 0, 0}));
        EXPECT_EQ(Note(), "2 lines with unreadable dates");
        const TLabel* L = W->lblUnreadDates;
        EXPECT_GE(L->Left(), W->btDateRange->Left() + W->btDateRange->Width());
        EXPECT_LE(L->Left() + L->Width(), W->btHint->Left());
        W->Canvas()->SetFont(L->Font());
        EXPECT_LE(W->Canvas()->TextWidth(L->Caption()), L->Width());
        EXPECT_LE(W->Canvas()->TextHeight(L->Caption()), L->Height());

        // A range that ends before now: the Wednesday bar drops them, the note keeps them.
        W->StartDate = EncodeDate(2001, 8, 1);
        W->EndDate = EncodeDate(2001, 8, 14);
        W->btPlot->Click();
        EXPECT_EQ(Values(W->Series2), (std::vector<double>{0, 0, 3, 0, 0, 0, 0}));
        EXPECT_EQ(W->Series4->Count(), 1);
        EXPECT_EQ(Note(), "2 lines with unreadable dates");
        W->cbMailbox->SetItemIndex(W->cbMailbox->Items()->IndexOf("bob"));
        W->btPlot->Click();
        EXPECT_EQ(Note(), "1 line with an unreadable date");
    });
}

// Both top-ten charts at the window's own size, senders with display names of every length (a
// legend of ten long rows leaves bars about as far apart as a mark is tall): nothing but the
// grey grid and shadows lies within two pixels around a value mark, above the floor's far edge,
// and each mark ends above the bottom axis line, which runs whole under it, and, shadow included,
// a clear row above the floor's far edge line. In the real fonts and in the block fonts the golden
// pictures use.
TEST_F(StatsChartWindow, TopTenMarksKeepClearOfBarsAndWalls)
{
    for (int Sender = 0; Sender < 10; ++Sender)
        for (int Mail = 0; Mail <= Sender * 3; ++Mail)
            Deletion(At(2001, 8, 13, 9, Sender * 5 + Mail % 5),
                     "offers" + std::to_string(Sender) + "@deals" + std::to_string(Sender) +
                         ".example",
                     std::string(Sender * 2 + 1, 'D') + " Deals");
    WithTopTenCharts([](TChart* C, THorizBarSeries* Bars, const TRasterDevice& Raster) {
        ASSERT_EQ(Bars->Count(), 10);
        for (int I = 0; I < Bars->Count(); ++I) {
            std::string Where;
            EXPECT_EQ(MarkClearance::PixelsAround(Raster, C, Bars, I, 2, Where,
                                                  MarkClearance::FloorBackEdge(C)),
                      0)
                << "mark " << I << " at " << Where;
            bool Below = false;
            EXPECT_EQ(MarkClearance::BrokenAxisUnder(Raster, C, Bars, I, Below), 0) << "mark " << I;
            EXPECT_TRUE(Below) << "mark " << I;
            // The mark stands before the floor; its shadow still ends a clear row above the
            // floor's far edge line rather than covering it.
            if (C->View3D()) {
                EXPECT_LT(MarkClearance::ScreenBox(C, Bars, I).Bottom,
                          MarkClearance::FloorBackEdge(C))
                    << "mark " << I;
            }
        }
    });
}

// Both top-ten charts at the window's own size with ten, eight or six senders of one domain each,
// names short and long: fewer legend rows and fewer bars leave bars thicker than a mark is tall.
// The last bar, outline included, still ends a clear row above the floor's far edge line, as its
// mark does. In the real fonts and in the block fonts the golden pictures use.
TEST_F(StatsChartWindow, TheLastTopTenBarEndsAClearRowAboveTheFloor)
{
    const struct {
        int Senders;
        int NameLength;
    } Cases[] = {{10, 3}, {10, 12}, {8, 3}, {6, 12}};
    for (const auto& Case : Cases) {
        Text.clear();
        for (int Sender = 0; Sender < Case.Senders; ++Sender)
            for (int Mail = 0; Mail <= Sender; ++Mail)
                Deletion(At(2001, 8, 13, 9, Sender * 5 + Mail % 5),
                         "offers@" + std::string(Case.NameLength, char('a' + Sender)) + ".example",
                         std::string(Case.NameLength, char('A' + Sender)) + " Deals");
        SCOPED_TRACE(testing::Message()
                     << Case.Senders << " senders, names of " << Case.NameLength);
        WithTopTenCharts([](TChart* C, THorizBarSeries* Bars, const TRasterDevice& Raster) {
            ASSERT_TRUE(C->View3D());
            const int Last = Bars->Count() - 1;
            EXPECT_EQ(MarkClearance::DrawnAboveFloorEdge(Raster, C, Bars, Last), 0)
                << "bars " << Bars->BarSize();
            EXPECT_LT(MarkClearance::ScreenBox(C, Bars, Last).Bottom,
                      MarkClearance::FloorBackEdge(C));
        });
    }
}

} // namespace

namespace {

// Every occurrence of What in Text replaced by With.
std::string Replaced(std::string Text, const std::string& What, const std::string& With)
{
    for (std::size_t At = Text.find(What); At != std::string::npos;
         At = Text.find(What, At + With.size()))
        Text.replace(At, What.size(), With);
    return Text;
}

} // namespace

// A log that another program wrote, or that was edited, may name a sender, a sender's domain or
// a mailbox in megabytes. The window opens and shows each of its pages in time proportional to
// them: 4 times the bytes cost about 4 times as much, not more (a 10 MB sender took seconds and a
// gigabyte for each drawing of its top-ten chart). Showing the pages takes a few megabytes beyond
// what reading and keeping the names takes.
// A log whose days come in no order (no two records in a row of one day): the day-by-day series
// hold every record's point in day order, and are filled in time that grows with the log, not
// with its square.
TEST_F(StatsChartWindow, DaysOutOfOrderAreFilledInLinearTime)
{
    const auto LogOf = [this](int Days) {
        Text.clear();
        for (int I = 0; I < Days; ++I)
            Check(At(2001, 8, 15, 9) - (I * 7919 % 1000), 1 + I % 3);
        return Text;
    };
    const auto Open = [this](const std::string& Log, int Days) {
        return [this, Log, Days] {
            Text = Log;
            WithChartWindow([Days](TfrmChart* W) {
                for (TChartSeries* Series : {W->Series5, W->Series4}) {
                    ASSERT_EQ(Series->Count(), Days);
                    for (int I = 1; I < Days; ++I)
                        ASSERT_LE(Series->XValues()->Value(I - 1), Series->XValues()->Value(I));
                }
            });
        };
    };
    const std::string Small = LogOf(4000), Large = LogOf(64000);
    EXPECT_TRUE(TestSupport::GrowsLessThan(24, Open(Small, 4000), Open(Large, 64000), 2));
}

TEST_F(StatsChartWindow, NamesOfMegabytesShowInTimeOfTheirText)
{
    Check(At(2001, 8, 13, 9), 2, "BIGBOX");
    Deletion(At(2001, 8, 13, 9, 1), "BIGSENDER@deals.example", "Deals", "BIGBOX");
    Deletion(At(2001, 8, 13, 9, 2), "offers@BIGDOMAIN", "Offers");
    Deletion(At(2001, 8, 13, 9, 3), "plain@plain.example", "Plain");
    const std::string Pattern = Text;
    const auto Open = [this, Pattern](std::size_t Bytes, bool Show) {
        return [this, Pattern, Bytes, Show] {
            const std::string Long(Bytes, 'w');
            Text = Replaced(Replaced(Replaced(Pattern, "BIGSENDER", "s" + Long), "BIGDOMAIN",
                                     "d" + Long + ".example"),
                            "BIGBOX", "b" + Long);
            WithChartWindow([Show](TfrmChart* W) {
                EXPECT_EQ(W->HorizBarSeries1->Count(), 3);
                for (int I = 0; Show && I < W->PageControl1->PageCount(); ++I) {
                    W->PageControl1->SetActivePage(W->PageControl1->Pages(I));
                    Pump();
                }
            });
        };
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Open(256 << 10, true), Open(1 << 20, true), 2));
    EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Open(1 << 20, true), Open(4 << 20, true), 2));
    // What showing the pages takes beyond reading and keeping the names: the same for names of
    // 1 and of 4 MB.
    const auto Showing = [&Open](std::size_t Bytes) {
        const std::size_t Read = TestSupport::PeakBytesOf(Open(Bytes, false));
        const std::size_t Shown = TestSupport::PeakBytesOf(Open(Bytes, true));
        return static_cast<long long>(Shown) - static_cast<long long>(Read);
    };
    const long long Small = Showing(1 << 20), Large = Showing(4 << 20);
    EXPECT_LT(Large, Small + (6 << 20)) << Small << " for 1 MB, " << Large << " for 4 MB";
}
