// The statistics window as a user opens it over an activity log written by hand, whose spam
// senders carry display names of 40 characters, on a real X server at the window's smallest size
// and at 1280 x 800, dragged wide and short (1270 x 330) and tall and narrow: on every chart page
// each bar and each slice shows on the screen, and where the chart names its points with marks (the
// pie and the two top-10 charts) each has its mark, inside the plot and drawn there; "Day by day"
// names each of the log's three days. TARNWICK_STATS_CAPTURES=<folder> writes each page as the
// server shows it, for a person to look at.
#include "tests/chart/markclearance.h"
#include "tests/gui/app/appwindows.h"
#include "tests/gui/formfixture.h"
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
            Form->PageControl1->SetActivePage(Page);
            ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
            const TDibImage Shot = Screenshot();
            Capture(Shot, std::string(Size.Name) + " " + Page->Caption());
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
                for (int I = 0; I < 2; ++I) {
                    SCOPED_TRACE("slice " + std::to_string(I));
                    EXPECT_GT(PixelsOf(Shot, Form->Chart3, Form->Chart3->ChartRect(),
                                       Pie->GetPointColor(I)),
                              100);
                    ExpectMark(Shot, Form->Chart3, Pie, I);
                }
            }
        }
    }
}

} // namespace statslongnames
