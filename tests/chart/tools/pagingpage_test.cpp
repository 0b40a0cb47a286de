// The "Paging" page: points per page (an emptied field means no paging), the page text that
// follows the navigator, and the last-page and legend boxes.
#include "chart/core/chartlegend.h"
#include "chart/tools/pagingpage.h"
#include "chart/tools/teenavigator.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/updown.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/chart/tools/pagetestinput.h"

#include <gtest/gtest.h>

namespace PagingPageTest {

using namespace PageTestInput;

// Each test sets up Host.Chart first and only then calls Open, so the page is built from the chart
// state the test prepared. Page stays null until Open runs.
class PagingPage : public ::testing::Test {
public:
    void Open()
    {
        Page = new TFormTeePage(&Host.Window, Host.Chart);
        Host.Embed(Page);
    }
    TEditorPageHost Host;
    TFormTeePage* Page = nullptr;
};

// Three points per page and "Page 1 of 2" fit the host chart's four points, as the next test also
// shows. The legend box is expected checked even though nothing here sets it.
TEST_F(PagingPage, ShowsThePagingAndThePageText)
{
    Host.Chart->SetMaxPointsPerPage(3);
    Host.Chart->SetScaleLastPage(false);
    Open();
    EXPECT_EQ(Page->UDPointsPerPage->Position(), 3);
    EXPECT_FALSE(Page->CBScaleLast->Checked());
    EXPECT_TRUE(Page->CBPageLegend->Checked());
    EXPECT_EQ(Page->LabelPages->Caption(), "Page 1 of 2");
    EXPECT_EQ(Page->ChartPageNavigator1->Chart(), Host.Chart);
}

TEST_F(PagingPage, PointsPerPageWriteAndAnEmptyFieldMeansNone)
{
    Open();
    EXPECT_EQ(Page->LabelPages->Caption(), "Page 1 of 1");
    // The cases run in order on the same page with four points. Two per page gives 4 / 2 = 2
    // pages, one per page gives 4 pages, and an emptied field writes 0, which the page text shows
    // as a single page.
    const struct {
        const char* Typed;
        int Points;
        const char* Text;
    } Cases[] = {{"2", 2, "Page 1 of 2"}, {"1", 1, "Page 1 of 4"}, {"", 0, "Page 1 of 1"}};
    for (const auto& Case : Cases) {
        // SetText is used instead of typing, so only the text change drives the write. Pump lets
        // that write reach the chart before the checks.
        Page->SEPointsPerPage->SetText(Case.Typed);
        Pump();
        EXPECT_EQ(Host.Chart->MaxPointsPerPage(), Case.Points) << Case.Typed;
        EXPECT_EQ(Page->LabelPages->Caption(), Case.Text) << Case.Typed;
    }
}

TEST_F(PagingPage, TheNavigatorMovesThePageText)
{
    Host.Chart->SetMaxPointsPerPage(2);
    Open();
    // BtnClick drives the navigator as a button press would. With two points per page there are
    // two pages, so Next reaches the last one.
    Page->ChartPageNavigator1->BtnClick(nbNext);
    Pump();
    EXPECT_EQ(Host.Chart->Page(), 2);
    EXPECT_EQ(Page->LabelPages->Caption(), "Page 2 of 2");
    // There is no Pump here, so the page text is expected to follow the navigator at once.
    Page->ChartPageNavigator1->BtnClick(nbFirst);
    EXPECT_EQ(Page->LabelPages->Caption(), "Page 1 of 2");
}

TEST_F(PagingPage, TheBoxesWriteTheirFlags)
{
    Open();
    Click(Page->CBScaleLast);
    // The chart is compared with the box and not with a fixed value, so the check holds whichever
    // state the box starts in.
    EXPECT_EQ(Host.Chart->ScaleLastPage(), Page->CBScaleLast->Checked());
    Click(Page->CBPageLegend);
    // The legend box starts checked, as the first test shows, so one click clears the legend's
    // CurrentPage.
    EXPECT_FALSE(Host.Chart->Legend()->CurrentPage());
}

TEST_F(PagingPage, ShowingWritesNothing)
{
    // If showing the page wrote the up-down's clamped position back to the chart, this value would
    // change.
    Host.Chart->SetMaxPointsPerPage(40000); // beyond the up-down's range
    Open();
    EXPECT_EQ(Host.Chart->MaxPointsPerPage(), 40000);
}

} // namespace PagingPageTest
