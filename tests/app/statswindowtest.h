// tests/app/statswindowtest.h: the statistics windows opened from the main window as the user
// opens them, with a log written by the log's own writer at moments of the test's choosing, the
// clock pinned to 15 August 2001 noon (a Wednesday), en-US, the boxes scripted.
#pragma once

#include "app/activitylog.h"
#include "app/chartit.h"
#include "app/chartmain.h"
#include "tests/app/general_test.h"
#include "tests/app/modaldriver.h"

#include "controls/decor/explbtn.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/registry.h"

#include <functional>
#include <string>
#include <vector>

namespace StatsTest {

inline TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0)
{
    return EncodeDate(Y, M, D) + EncodeTime(H, N, 0, 0);
}

inline const TDateTime Noon = At(2001, 8, 15, 12);

class StatsWindow : public GeneralTest::GeneralWindow {
protected:
    void SetUp() override
    {
        GeneralWindow::SetUp();
        General = Open();
        StoreLogName(LogName);
    }

    static void StoreLogName(const std::string& Name)
    {
        TRegIniFile Ini(GeneralTest::ProductKey);
        Ini.WriteString("General", "Logfile", Name);
    }

    // Log records written by the program's writer at When, the clock then back at noon.
    void Check(TDateTime When, int Count, const std::string& Box = "alice")
    {
        SetNowSource([When] { return When; });
        Text += MailCheckLine(Count, Box, "pop." + Box + ".example") + "\r\n";
        SetNowSource([] { return Noon; });
    }
    void Deletion(TDateTime When, const std::string& Address, const std::string& Name,
                  const std::string& Box = "alice", const std::string& Size = "2048")
    {
        SetNowSource([When] { return When; });
        for (const std::string& Line :
             DeleteSpamLines("pop." + Box + ".example", Box, "Buy now", Address, Name, Size,
                             "Wed, 15 Aug 2001 08:00:00 +0000"))
            Text += Line + "\r\n";
        SetNowSource([] { return Noon; });
    }
    void WriteLog() { TestSupport::WriteAll(LogName, Text); }

    TfrmChartMain* FileWindow(TComponent* Owner = nullptr) const
    {
        return dynamic_cast<TfrmChartMain*>(
            (Owner != nullptr ? Owner : frmMain)->FindComponent("frmChartMain"));
    }
    static TfrmChart* ChartWindow(TfrmChartMain* File)
    {
        return File == nullptr ? nullptr
                               : dynamic_cast<TfrmChart*>(File->FindComponent("frmChart"));
    }

    // "S&tats", OK in the file window, Look at the chart window, "Close".
    void WithChartWindow(const std::function<void(TfrmChart*)>& Look)
    {
        WriteLog();
        TModalScript Steps;
        Script = &Steps;
        TfrmChart* Seen = nullptr;
        Steps.Then([&] {
            TfrmChartMain* File = FileWindow();
            ASSERT_NE(File, nullptr);
            File->Button1->Click();
        });
        Steps.Then([&] {
            Seen = ChartWindow(FileWindow());
            ASSERT_NE(Seen, nullptr);
            Look(Seen);
            Seen->btClose->Click();
        });
        frmMain->btStatsClick(frmMain->btStats);
        Script = nullptr;
        EXPECT_NE(Seen, nullptr) << "no chart window";
        EXPECT_EQ(FileWindow(), nullptr) << "the file window stays";
        EXPECT_FALSE(StatisticsBusy());
    }

    TfrmGeneral* General = nullptr;
    // While WithChartWindow runs: Look may queue steps for the windows it opens.
    TModalScript* Script = nullptr;
    const std::string LogName = Home + "activity.txt";
    std::string Text;
};

// The Y values of a series.
template <class TSeries>
std::vector<double> Values(const TSeries* Series)
{
    std::vector<double> Result;
    for (int I = 0; I < Series->Count(); ++I)
        Result.push_back(Series->YValue(I));
    return Result;
}

} // namespace StatsTest
