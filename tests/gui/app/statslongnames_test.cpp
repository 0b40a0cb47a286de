// The statistics window as a user opens it over an activity log written by hand, whose spam
// senders carry display names of 40 characters, on a real X server at the window's smallest size
// and at 1280 x 800, dragged wide and short (1270 x 330) and tall and narrow: on every chart page
// each bar and each slice shows on the screen, and where the chart names its points with marks (the
// pie and the two top-10 charts) each has its mark, inside the plot and drawn there; "Day by day"
// names each of the log's three days. The same window on a display openbox manages, dragged by
// its corner (from its least size, the laid-out one) to wide and short, tall and narrow and
// sizes between, keeps every bar, slice and mark inside its plot. TARNWICK_STATS_CAPTURES=<folder>
// writes each page as the server shows it, for a person to look at.
#include "tests/chart/markclearance.h"
#include "tests/gui/app/appwindows.h"
#include "tests/gui/formfixture.h"
#include "tests/gui/windowmanager.h"
#include "tests/support/tempfolder.h"

#include "app/chartit.h"
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "desktop/pgappwnd.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/pngformat.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/pagecontrol.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace statslongnames {

using guitest::PumpUntil;

// Ten spammers whose display names are 40 characters long, each with a count of its own.
const char* const Names[] = {
    "Deals Of The Day Customer Rewards Center", "International Lottery Winners Committee",
    "Your Parcel Delivery Notification Centre", "Premium Pharmacy Online Discount Outlet",
    "Secure Account Verification Department.",  "Free Gift Card Giveaway Promotions Team",
    "Exclusive Casino Bonus Offers For Today!", "Investment Opportunity Advisory Services",
    "Luxury Replica Watches Wholesale Direct.", "Weight Loss Miracle Supplement Official",
};

// The log as the program writes it, in the en-US formats: checks and deletions over three days
// of August 2024, spammer K deleted K + 1 times.
std::string HandWrittenLog()
{
    std::string Log;
    const char* Days[] = {"Tue 8/13/2024", "Wed 8/14/2024", "Thu 8/15/2024"};
    for (int Day = 0; Day < 3; ++Day) {
        Log += "MAIL CHECK 40 msg(s) for \"alice\" on server pop.example.com at " +
               std::string(Days[Day]) + " 9:40 AM\r\n";
        Log += "MAIL CHECK 25 msg(s) for \"bob\" on server mail.example.org at " +
               std::string(Days[Day]) + " 2:15 PM\r\n";
    }
    int Minute = 0;
    for (int K = 0; K < 10; ++K)
        for (int Time = 0; Time <= K; ++Time) {
            const std::string When = std::string(Days[(K + Time) % 3]) +
                                     " 9:" + (Minute < 10 ? "0" : "") + std::to_string(Minute) +
                                     " AM";
            Minute = (Minute + 1) % 60;
            Log += "DELETE SPAM on " + When + "\r\n";
            Log += "   Server:  pop.example.com Mailbox: alice\r\n";
            Log += "   Subject: You have been selected\r\n";
            Log += "   Sender:  offers" + std::to_string(K) + "@mail" + std::to_string(K) +
                   ".bulk-sender.example " + Names[K] + "\r\n";
            Log += "   Size:    2048  Date: Tue, 13 Aug 2024 09:00:00 +0000\r\n";
        }
    return Log;
}

class StatsLongNamesX11 : public guitest::FormScreenTest<TfrmChart> {
protected:
    void SetUp() override
    {
        guiapp::UseProgramFolders(Home, Registry, RuntimeFolder(), User);
        FSavedFormat = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        guitest::FormScreenTest<TfrmChart>::SetUp();
    }

    void TearDown() override
    {
        App.reset();
        PGAppWndFinalize();
        guitest::FormScreenTest<TfrmChart>::TearDown();
        FormatSettings = FSavedFormat;
    }

    // The chart window built over the log as "OK" in the file window builds it.
    TfrmChart* MakeForm() override
    {
        const std::string Log = Home.Path() + "activity.txt";
        std::ofstream(Log, std::ios::binary) << HandWrittenLog();
        auto* Window = new TfrmChart(App.get());
        Window->LogFileName = Log;
        EXPECT_TRUE(Window->readInLogFile());
        Window->fillInGrids();
        Window->PlotReadings();
        Window->RecomputePie();
        return Window;
    }

    static TestSupport::TTempFolder& RuntimeFolder()
    {
        static TestSupport::TTempFolder Folder;
        return Folder;
    }

    // Where Chart's client area starts in the form's window as the server shows it.
    TPoint ChartOrigin(TChart* Chart) const
    {
        TRect Window, Client;
        GetWindowRect(Form->Handle(), Window);
        GetWindowRect(Chart->Handle(), Client);
        return TPoint{Client.Left - Window.Left, Client.Top - Window.Top};
    }

    // The pixels of Colour in Box of the chart's client area, on the screen.
    int PixelsOf(const TDibImage& Shot, TChart* Chart, TRect Box, TColor Colour) const
    {
        const TPoint O = ChartOrigin(Chart);
        OffsetRect(Box, O.X, O.Y);
        int Count = 0;
        for (int Y = std::max(0, Box.Top); Y < std::min(Shot.Height, Box.Bottom); ++Y)
            for (int X = std::max(0, Box.Left); X < std::min(Shot.Width, Box.Right); ++X)
                Count += Shot.Pixel(X, Y) == ColorToRGB(Colour);
        return Count;
    }

    // The bar of point I of Bars as the screen shows its front, in the chart's client area.
    static TRect BarFront(TChart* Chart, TCustomBarSeries* Bars, int I)
    {
        const int A = Bars->OriginPosition(I), B = Bars->ValueEndPosition(I);
        const int C = Bars->CategoryPosition(I), D = C + Bars->BarSize();
        const bool Upright = Bars->VerticalValues();
        const TRect Flat = Upright ? TRect{C, std::min(A, B), D, std::max(A, B) + 1}
                                   : TRect{std::min(A, B), C, std::max(A, B) + 1, D};
        return Chart->View3D() ? Chart->ChartCanvas()->RectAroundScreen(Flat, Bars->StartZ())
                               : Flat;
    }

    // Every bar of Bars with a value at least 2 pixels long and showing its colour; with marks,
    // each mark inside the plot and showing its box.
    void ExpectBarsAndMarks(const TDibImage& Shot, TChart* Chart, TCustomBarSeries* Bars)
    {
        ASSERT_GT(Bars->Count(), 0);
        for (int I = 0; I < Bars->Count(); ++I) {
            SCOPED_TRACE("point " + std::to_string(I) + " \"" + Bars->PointLabel(I) + "\"");
            if (Bars->MainValues()->Value(I) == 0)
                continue; // a day without records: no bar
            EXPECT_GE(std::abs(Bars->ValueEndPosition(I) - Bars->OriginPosition(I)), 2);
            EXPECT_GT(PixelsOf(Shot, Chart, BarFront(Chart, Bars, I), Bars->GetPointColor(I)), 0);
            if (Bars->Marks()->Visible())
                ExpectMark(Shot, Chart, Bars, I);
        }
    }

    void ExpectMark(const TDibImage& Shot, TChart* Chart, TChartSeries* Series, int I)
    {
        ASSERT_NE(Series->Marks()->Positions()->Get(I), nullptr) << "no mark";
        const TRect Box = MarkClearance::ScreenBox(Chart, Series, I);
        const TRect& Plot = Chart->ChartRect();
        TRect Seen;
        UnionRect(Seen, Chart->ChartCanvas()->RectAroundScreen(Plot, 0),
                  Chart->ChartCanvas()->RectAroundScreen(Plot, Chart->Width3D()));
        EXPECT_TRUE(Box.Left >= Seen.Left && Box.Top >= Seen.Top && Box.Right <= Seen.Right &&
                    Box.Bottom <= Seen.Bottom)
            << "mark " << Box.Left << "," << Box.Top << "-" << Box.Right << "," << Box.Bottom;
        EXPECT_GT(PixelsOf(Shot, Chart, Box, Series->Marks()->Color()), 0) << "mark not drawn";
    }

    // Each slice of the statistics pie on the screen, with its mark.
    void ExpectSlicesAndMarks(const TDibImage& Shot, TPieSeries* Pie)
    {
        for (int I = 0; I < Pie->Count(); ++I) {
            SCOPED_TRACE("slice " + std::to_string(I));
            EXPECT_GT(
                PixelsOf(Shot, Form->Chart3, Form->Chart3->ChartRect(), Pie->GetPointColor(I)),
                100);
            ExpectMark(Shot, Form->Chart3, Pie, I);
        }
    }

    // The texts Chart draws at its size.
    static std::vector<std::string> DrawnTexts(TChart* Chart)
    {
        TRecordingDevice Device(Chart->Width(), Chart->Height());
        TCanvas Canvas(&Device);
        Chart->DrawToOutsideCanvas(&Canvas, TRect{0, 0, Chart->Width(), Chart->Height()});
        std::vector<std::string> Texts;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "TextOut")
                Texts.push_back(Call.Text);
        return Texts;
    }

    void Capture(const TDibImage& Shot, const std::string& What)
    {
        const char* Folder = std::getenv("TARNWICK_STATS_CAPTURES");
        if (Folder == nullptr || *Folder == 0)
            return;
        std::string Name;
        for (const char C : What)
            Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
        std::ofstream(std::string(Folder) + "/" + Name + ".png", std::ios::binary)
            << WritePng(Shot);
    }

    // Page brought to the front and painted, as the server shows it (captured as Size and its
    // caption).
    TDibImage Shown(TTabSheet* Page, const std::string& Size)
    {
        Form->PageControl1->SetActivePage(Page);
        EXPECT_TRUE(PumpUntil([&] { return Painted(); }));
        const TDibImage Shot = Screenshot();
        Capture(Shot, Size + " " + Page->Caption());
        return Shot;
    }

    TestSupport::TTempFolder Home, Registry, User;

private:
    TFormatSettings FSavedFormat;
};

TEST_F(StatsLongNamesX11, EveryBarAndSliceShowsWithItsMarkAtEachSize)
{
    ASSERT_EQ(Form->HorizBarSeries1->Count(), 10);
    ASSERT_EQ(Form->Series8->Count(), 10);
    struct TSize2 {
        const char* Name;
        int Width, Height;
    };
    // 0 x 0: as small as the window lets a person make it.
    for (const TSize2 Size : {TSize2{"smallest", 0, 0}, TSize2{"1280x800", 1280, 800},
                              TSize2{"1270x330", 1270, 330}, TSize2{"420x900", 420, 900}}) {
        SCOPED_TRACE(Size.Name);
        Form->SetBounds(0, 0, Size.Width, Size.Height);
        for (TTabSheet* Page : {Form->tsWeek, Form->tsHour, Form->tsDay, Form->tsPie,
                                Form->tsDomains, Form->tsSpammers}) {
            SCOPED_TRACE(Page->Caption());
            const TDibImage Shot = Shown(Page, Size.Name);
            if (Page == Form->tsWeek)
                for (TBarSeries* Bars : {Form->Series1, Form->Series2, Form->Series3})
                    ExpectBarsAndMarks(Shot, Form->Chart1, Bars);
            if (Page == Form->tsDay) {
                const std::vector<std::string> Texts = DrawnTexts(Form->Chart2);
                for (const char* Day : {"13/Aug/24", "14/Aug/24", "15/Aug/24"})
                    EXPECT_NE(std::find(Texts.begin(), Texts.end(), Day), Texts.end()) << Day;
            }
            if (Page == Form->tsDomains)
                ExpectBarsAndMarks(Shot, Form->Chart5, Form->Series8);
            if (Page == Form->tsSpammers)
                ExpectBarsAndMarks(Shot, Form->Chart6, Form->HorizBarSeries1);
            if (Page == Form->tsPie) {
                TPieSeries* Pie = Form->Series7;
                ASSERT_EQ(Pie->Count(), 2);
                ExpectSlicesAndMarks(Shot, Pie);
            }
        }
    }
}

// The window on a display openbox manages, resized through the window manager, which holds it
// to its least size as it holds a person's drag.
class StatsDraggedX11 : public StatsLongNamesX11 {
protected:
    TfrmChart* MakeForm() override
    {
        // Before the window is mapped, so that openbox manages it.
        Managed = WindowManager.Start(Display, false);
        return StatsLongNamesX11::MakeForm();
    }

    void TearDown() override
    {
        StatsLongNamesX11::TearDown();
        WindowManager.Stop();
    }

    // The window's place and size on the screen as the server has it.
    TRect Geometry()
    {
        const auto Found =
            guitest::RunTool(Display, {"xdotool", "getwindowgeometry", "--shell", Id});
        EXPECT_EQ(Found.Status, 0);
        std::istringstream Lines(Found.Output);
        int X = 0, Y = 0, W = 0, H = 0;
        for (std::string Line; std::getline(Lines, Line);) {
            const auto Value = [&](const char* Key, int& Into) {
                const std::string Prefix = std::string(Key) + "=";
                if (Line.rfind(Prefix, 0) == 0)
                    Into = std::stoi(Line.substr(Prefix.size()));
            };
            Value("X", X), Value("Y", Y), Value("WIDTH", W), Value("HEIGHT", H);
        }
        return TRect{X, Y, X + W, Y + H};
    }

    // Asks the window manager for Width x Height, as a drag of the window's corner does when it
    // ends, then waits until the form has its new size and has painted it.
    void DragTo(int Width, int Height)
    {
        ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "windowsize", "--sync", Id,
                                             std::to_string(Width), std::to_string(Height)})
                      .Status,
                  0);
        ASSERT_TRUE(PumpUntil([&] {
            return std::abs(Form->Width() - Width) <= 2 && std::abs(Form->Height() - Height) <= 2 &&
                   Painted();
        })) << "the window is "
            << Form->Width() << " x " << Form->Height() << " on the server " << Geometry().Width()
            << " x " << Geometry().Height();
    }

    // The screen rectangle a chart's plot covers, seen at the front and at the back.
    static TRect Seen(TChart* Chart)
    {
        TRect R;
        UnionRect(R, Chart->ChartCanvas()->RectAroundScreen(Chart->ChartRect(), 0),
                  Chart->ChartCanvas()->RectAroundScreen(Chart->ChartRect(), Chart->Width3D()));
        InflateRect(R, 1, 1);
        return R;
    }

    static bool Inside(const TRect& Outer, const TRect& Inner)
    {
        return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
               Inner.Bottom <= Outer.Bottom;
    }

    // Each bar of Bars inside the plot, front and back.
    void ExpectBarsInside(TChart* Chart, TCustomBarSeries* Bars)
    {
        for (int I = 0; I < Bars->Count(); ++I) {
            const int A = Bars->OriginPosition(I), B = Bars->ValueEndPosition(I);
            const int C = Bars->CategoryPosition(I), D = C + Bars->BarSize();
            const TRect Flat = Bars->VerticalValues()
                                   ? TRect{C, std::min(A, B), D, std::max(A, B) + 1}
                                   : TRect{std::min(A, B), C, std::max(A, B) + 1, D};
            TRect Box;
            UnionRect(Box, Chart->ChartCanvas()->RectAroundScreen(Flat, Bars->StartZ()),
                      Chart->ChartCanvas()->RectAroundScreen(Flat, Bars->EndZ()));
            EXPECT_TRUE(Inside(Seen(Chart), Box))
                << Bars->Name() << " bar " << I << " " << Box.Left << "," << Box.Top << "-"
                << Box.Right << "," << Box.Bottom;
        }
    }

    guitest::TWindowManager WindowManager;
    bool Managed = false;
};

TEST_F(StatsDraggedX11, EveryBarSliceAndMarkStaysInsideThePlotWhileTheWindowIsDragged)
{
    if (!Managed)
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "windowmove", "--sync", Id, "0", "0"}).Status,
              0);
    struct TShape {
        const char* Name;
        int Width, Height;
    };
    // The window keeps its laid-out size as its least: a person makes it wider or taller.
    for (const TShape Shape :
         {TShape{"wide and short", 1270, 540}, TShape{"tall and narrow", 780, 990},
          TShape{"between 1000x700", 1000, 700}, TShape{"between 900x600", 900, 600},
          TShape{"between 1150x820", 1150, 820}, TShape{"back to 780x540", 780, 540}}) {
        SCOPED_TRACE(Shape.Name);
        DragTo(Shape.Width, Shape.Height);
        if (HasFatalFailure())
            return;
        for (TTabSheet* Page : {Form->tsWeek, Form->tsHour, Form->tsDay, Form->tsPie,
                                Form->tsDomains, Form->tsSpammers}) {
            SCOPED_TRACE(Page->Caption());
            const TDibImage Shot = Shown(Page, "dragged " + std::to_string(Shape.Width) + "x" +
                                                   std::to_string(Shape.Height));
            if (Page == Form->tsWeek)
                for (TBarSeries* Bars : {Form->Series1, Form->Series2, Form->Series3}) {
                    ExpectBarsAndMarks(Shot, Form->Chart1, Bars);
                    ExpectBarsInside(Form->Chart1, Bars);
                }
            if (Page == Form->tsDomains) {
                ExpectBarsAndMarks(Shot, Form->Chart5, Form->Series8);
                ExpectBarsInside(Form->Chart5, Form->Series8);
            }
            if (Page == Form->tsSpammers) {
                ExpectBarsAndMarks(Shot, Form->Chart6, Form->HorizBarSeries1);
                ExpectBarsInside(Form->Chart6, Form->HorizBarSeries1);
            }
            if (Page == Form->tsPie) {
                TPieSeries* Pie = Form->Series7;
                ASSERT_EQ(Pie->Count(), 2);
                // The whole disc, its face and its side, inside the plot.
                const TRect Disc{Pie->CenterX() - Pie->RadiusX(), Pie->CenterY() - Pie->RadiusY(),
                                 Pie->CenterX() + Pie->RadiusX() + 1,
                                 Pie->CenterY() + Pie->RadiusY() + 1};
                TRect Box;
                UnionRect(Box, Form->Chart3->ChartCanvas()->RectAroundScreen(Disc, Pie->StartZ()),
                          Form->Chart3->ChartCanvas()->RectAroundScreen(Disc, Pie->EndZ()));
                EXPECT_TRUE(Inside(Seen(Form->Chart3), Box))
                    << "pie " << Box.Left << "," << Box.Top << "-" << Box.Right << ","
                    << Box.Bottom;
                ExpectSlicesAndMarks(Shot, Pie);
            }
        }
    }
}

} // namespace statslongnames
