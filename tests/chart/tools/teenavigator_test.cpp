// The chart navigators on a shown form: layout of the page navigator, hints, the focus mark and
// its keys, enabling on the chart's events, and a held Next on virtual time.
#include "chart/tools/teenavigator.h"

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/chartaxis.h"
#include "platform/rtl/clock.h"
#include "platform/stdctrls/edit.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace TeeNavigatorTest {

// Makes the protected KeyDown callable from the tests and takes the base constructors unchanged;
// it adds no behaviour of its own.
class TKeyedNavigator : public TChartPageNavigator {
public:
    using TChartPageNavigator::KeyDown;
    using TChartPageNavigator::TChartPageNavigator;
};

// A chart of Points points and 2 per page, outside any form.
std::unique_ptr<TChart> PagedChart(int Points)
{
    // The chart has no owner and no form, so the returned unique_ptr alone decides when it is
    // freed, which the paging test uses to check that the navigator forgets it.
    auto Chart = std::make_unique<TChart>(nullptr);
    auto* Series = new TTestSeries(Chart.get());
    Series->SetParentChart(Chart.get());
    for (int i = 0; i < Points; ++i)
        Series->AddXY(i, i);
    // With 2 points per page, 10 points give 5 pages, 2 give one and 6 give 3, as the tests check.
    Chart->SetMaxPointsPerPage(2);
    return Chart;
}

// App is declared before Form because the Form initializer takes &App; members are built in
// declaration order, so swapping them would pass an unbuilt application. The destructor body
// deletes Form before App is destroyed.
struct TNavigatorFixture {
    TNavigatorFixture() : Form(ShownForm(&App, 400, 200))
    {
        // The navigator is built with the form and not deleted on its own, so it goes away with
        // the form in the destructor.
        Nav = new TKeyedNavigator(Form);
        Nav->SetParent(Form);
        // Pump lets the shown form handle its pending messages, so sizes and enabling are settled
        // before a test reads them.
        Pump();
    }
    ~TNavigatorFixture() { delete Form; }
    TTestApplication App;
    TForm* Form;
    TKeyedNavigator* Nav = nullptr;
};

// Unaligned, the navigator keeps four default 60 pixel buttons, 240 in all. Aligned to the top of
// a 250 pixel client, it spreads the width over the four buttons.
TEST(ChartNavigator, APageNavigatorShowsFourButtonsOfSixty)
{
    TNavigatorFixture F;
    EXPECT_EQ(F.Nav->Width(), 240);
    EXPECT_EQ(F.Nav->Height(), 25);
    EXPECT_EQ(F.Nav->ButtonWidth(), 60);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(F.Nav->Buttons(i)->Visible());
        EXPECT_EQ(F.Nav->Buttons(i)->Left(), 60 * i);
        EXPECT_FALSE(F.Nav->Buttons(i)->Enabled()) << "no chart";
    }
    // Buttons 4 to 8 exist but are hidden on a page navigator.
    for (int i = 4; i < 9; ++i)
        EXPECT_FALSE(F.Nav->Buttons(i)->Visible());
    F.Nav->SetAlign(alTop);
    F.Form->SetClientWidth(250);
    Pump();
    int Sum = 0;
    for (int i = 0; i < 4; ++i)
        Sum += F.Nav->Buttons(i)->Width();
    EXPECT_EQ(F.Nav->Width(), 250);
    EXPECT_EQ(Sum, 250);
    std::vector<int> Widths;
    for (int i = 0; i < 4; ++i)
        Widths.push_back(F.Nav->Buttons(i)->Width());
    // The 250 pixels split as 62, 63, 62 and 63, which sum to 250. The lefts follow as 0, 62, 125
    // and 62 + 63 + 62 = 187.
    EXPECT_EQ(Widths, (std::vector<int>{62, 63, 62, 63}));
    EXPECT_EQ(F.Nav->Buttons(3)->Left(), 187);
}

TEST(ChartNavigator, CustomHintsReplaceOnlyTheirNonEmptyLines)
{
    TNavigatorFixture F;
    EXPECT_EQ(F.Nav->Buttons(0)->Hint(), "First");
    EXPECT_EQ(F.Nav->Buttons(8)->Hint(), "Cancel");
    TStringList Custom;
    // The text gives the lines "", "Back" and "On". The empty first line leaves button 0 at
    // "First", and button 3, past the list, keeps "Last".
    Custom.SetText("\nBack\nOn\n");
    F.Nav->SetHints(&Custom);
    EXPECT_EQ(F.Nav->Buttons(0)->Hint(), "First");
    EXPECT_EQ(F.Nav->Buttons(1)->Hint(), "Back");
    EXPECT_EQ(F.Nav->Buttons(2)->Hint(), "On");
    EXPECT_EQ(F.Nav->Buttons(3)->Hint(), "Last");
    // A hidden button still has its glyph, so hints and images do not depend on visibility.
    EXPECT_FALSE(F.Nav->Buttons(4)->Glyph()->Empty());
}

TEST(ChartNavigator, PagesTheChartAndEnablesByPage)
{
    TNavigatorFixture F;
    auto Chart = PagedChart(10); // 5 pages
    ASSERT_EQ(Chart->NumPages(), 5);
    std::vector<TChartNavigateBtn> Clicked;
    F.Nav->OnButtonClicked = [&](TChartNavigateBtn B) { Clicked.push_back(B); };
    F.Nav->SetChart(Chart.get());
    auto Enabled = [&] {
        std::vector<bool> Out;
        for (int i = 0; i < 4; ++i)
            Out.push_back(F.Nav->Buttons(i)->Enabled());
        return Out;
    };
    // On page 1, First and Prior are off and Next and Last are on.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true}));
    F.Nav->BtnClick(nbNext);
    EXPECT_EQ(Chart->Page(), 2);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true}));
    F.Nav->BtnClick(nbLast);
    EXPECT_EQ(Chart->Page(), 5);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false}));
    // Next on the last page leaves the page at 5, yet the click is still reported: nbNext appears
    // twice in Clicked, so OnButtonClicked fires whether or not the page moved.
    F.Nav->BtnClick(nbNext);
    EXPECT_EQ(Chart->Page(), 5);
    F.Nav->BtnClick(nbPrior);
    EXPECT_EQ(Chart->Page(), 4);
    F.Nav->BtnClick(nbFirst);
    EXPECT_EQ(Chart->Page(), 1);
    EXPECT_EQ(Clicked, (std::vector<TChartNavigateBtn>{nbNext, nbLast, nbNext, nbPrior, nbFirst}));
    // The chart's own page change reaches the navigator as an event.
    Chart->SetPage(3);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true}));
    // A freed chart is forgotten.
    Chart.reset();
    EXPECT_EQ(F.Nav->Chart(), nullptr);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false}));
}

TEST(ChartNavigator, ArrowsMoveTheFocusMarkAndSpaceClicks)
{
    TNavigatorFixture F;
    auto Chart = PagedChart(10);
    F.Nav->SetChart(Chart.get());
    Word Key = VK_RIGHT;
    // Each arrow moves the focus mark by one button and leaves the page alone. Only Space clicks
    // the focused button.
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 1);
    Key = VK_LEFT;
    F.Nav->KeyDown(Key, {});
    Key = VK_LEFT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 0) << "stops at the first";
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    Key = VK_SPACE;
    // The moves so far are 0, 1, 0, 0, 1 and 2, so Space lands on Next.
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(Chart->Page(), 2) << "Space clicks Next";
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 3);
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    // From button 3, Right passes over hidden buttons 4 to 7 but stops on the hidden Cancel at 8,
    // and stays there on a further Right.
    EXPECT_EQ(F.Nav->FocusedButton(), 8) << "onto the hidden Cancel";
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 8);
    Key = VK_SPACE;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(Chart->Page(), 2) << "the disabled Cancel does nothing";
    Key = VK_LEFT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 3) << "back over the hidden ones";
}

// The navigator's pixels as the form's back buffer holds them, row by row.
std::vector<TColor> NavigatorPixels(TCustomChartNavigator* Nav)
{
    // Pump first so that pending paints have reached the form's back buffer before it is read.
    Pump();
    const TRect Area = WindowAreaInBackBuffer(Nav->Handle());
    const TRasterDevice& Raster = WindowBackBuffer(GetTopLevelWindow(Nav->Handle()))->Raster();
    // Pixels go in row by row, Width per row; Differences relies on this order to turn an index
    // back into (x, y).
    std::vector<TColor> Out;
    for (int Y = 0; Y < Area.Height(); ++Y)
        for (int X = 0; X < Area.Width(); ++X)
            Out.push_back(Raster.Pixel(Area.Left + X, Area.Top + Y));
    return Out;
}

// Where two pictures of the navigator differ, as (x, y) in the navigator.
std::set<std::pair<int, int>> Differences(const std::vector<TColor>& A,
                                          const std::vector<TColor>& B, int Width)
{
    std::set<std::pair<int, int>> Out;
    // Only the common length is compared, so pictures of different sizes do not read past either
    // vector.
    for (std::size_t I = 0; I < A.size() && I < B.size(); ++I)
        if (A[I] != B[I])
            Out.insert({static_cast<int>(I) % Width, static_cast<int>(I) / Width});
    return Out;
}

// The mark is a dotted frame on the outline of Frame: every difference lies on it, and each of
// its four sides has dots.
void ExpectFocusFrame(const std::set<std::pair<int, int>>& Marked, const TRect& Frame,
                      const char* Name)
{
    ASSERT_FALSE(Marked.empty()) << Name;
    int Sides[4] = {0, 0, 0, 0};
    for (const auto& [X, Y] : Marked) {
        // A point counts only if it is inside Frame and on its one-pixel border ring, so marks
        // inside a button or outside the frame both fail.
        const bool Inside =
            X >= Frame.Left && X < Frame.Right && Y >= Frame.Top && Y < Frame.Bottom;
        const bool Outline =
            X == Frame.Left || X == Frame.Right - 1 || Y == Frame.Top || Y == Frame.Bottom - 1;
        EXPECT_TRUE(Inside && Outline) << Name << ": (" << X << ", " << Y << ") is off the frame";
        Sides[0] += X == Frame.Left;
        Sides[1] += Y == Frame.Top;
        Sides[2] += X == Frame.Right - 1;
        Sides[3] += Y == Frame.Bottom - 1;
    }
    for (int Side : Sides)
        EXPECT_GE(Side, 4) << Name;
    // Dotted: about every other pixel of the outline.
    const int Outline = 2 * (Frame.Width() + Frame.Height()) - 4;
    EXPECT_GE(static_cast<int>(Marked.size()), Outline / 2 - 4) << Name;
    EXPECT_LE(static_cast<int>(Marked.size()), Outline / 2 + 4) << Name;
}

TEST(ChartNavigator, TheFocusMarkIsADottedFrameInTheFocusedButtonOnly)
{
    TVirtualTime Time; // the held button does not repeat meanwhile
    TNavigatorFixture F;
    auto Chart = PagedChart(10);
    F.Nav->SetChart(Chart.get());
    F.Nav->SetTabStop(true);
    // The edit takes the focus, so the Unfocused picture has no mark to subtract.
    auto* Other = new TEdit(F.Form);
    Other->SetParent(F.Form);
    Other->SetBounds(10, 100, 100, 21);
    Other->SetFocus();
    const std::vector<TColor> Unfocused = NavigatorPixels(F.Nav);
    const int Width = F.Nav->Width();
    const int Height = F.Nav->Height();

    F.Nav->SetFocus();
    ASSERT_TRUE(F.Nav->Focused());
    ExpectFocusFrame(Differences(Unfocused, NavigatorPixels(F.Nav), Width),
                     TRect{3, 3, 60 - 3, Height - 3}, "the first button");

    Word Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    ExpectFocusFrame(Differences(Unfocused, NavigatorPixels(F.Nav), Width),
                     TRect{60 + 3, 3, 120 - 3, Height - 3}, "moved onto the second");

    // Pressed, the button's face and its mark move one pixel down and right.
    TChartNavButton* Next = F.Nav->Buttons(nbNext);
    ASSERT_TRUE(Next->Enabled());
    MouseButtonAt(Next, 30, 10, true);
    const std::vector<TColor> Pressed = NavigatorPixels(F.Nav);
    ASSERT_EQ(F.Nav->FocusedButton(), nbNext);
    Other->SetFocus();
    const std::vector<TColor> PressedUnfocused = NavigatorPixels(F.Nav);
    F.Nav->SetFocus();
    // Both pictures are of the pressed button, so their difference is the mark alone. Its frame
    // {124, 4, 178, 23} is the released frame {123, 3, 177, 22} moved one pixel down and right.
    ExpectFocusFrame(Differences(PressedUnfocused, Pressed, Width),
                     TRect{120 + 4, 4, 180 - 2, Height - 2}, "pressed");
    MouseButtonAt(Next, 30, 10, false, false);
    ASSERT_EQ(Chart->Page(), 2) << "released, it clicked";

    // Losing the focus takes the mark away, and nothing else changes.
    const std::vector<TColor> Focused = NavigatorPixels(F.Nav);
    Other->SetFocus();
    ASSERT_FALSE(F.Nav->Focused());
    const std::vector<TColor> Left = NavigatorPixels(F.Nav);
    // Left is compared with Focused, so the only change on losing the focus must be the mark in
    // the third button.
    ExpectFocusFrame(Differences(Left, Focused, Width), TRect{120 + 3, 3, 180 - 3, Height - 3},
                     "released");
    F.Nav->SetFocus();
    Other->SetFocus();
    // Focusing and leaving again gives the same picture as the first leave, so no mark or trace
    // remains.
    EXPECT_EQ(Differences(Left, NavigatorPixels(F.Nav), Width).size(), 0u)
        << "the mark is gone once the focus is";
}

TEST(ChartNavigator, AHeldNextPagesAfter400MsThenEvery100)
{
    TVirtualTime Time;
    TNavigatorFixture F;
    auto Chart = PagedChart(10);
    F.Nav->SetChart(Chart.get());
    std::vector<std::uint32_t> Times;
    std::vector<int> Pages;
    F.Nav->OnButtonClicked = [&](TChartNavigateBtn) {
        Times.push_back(GetTickCount());
        // Pages[0] is 2, so OnButtonClicked fires after the page has already changed.
        Pages.push_back(Chart->Page());
    };
    const std::uint32_t Start = GetTickCount();
    MouseButtonAt(F.Nav->Buttons(nbNext), 10, 10, true);
    // One virtual second passes while Next is held. The clicks come at 400, 500, 600 and 700 ms
    // and reach page 5.
    Spend(Time, 1000);
    MouseButtonAt(F.Nav->Buttons(nbNext), 10, 10, false, false);
    ASSERT_GE(Pages.size(), 4u);
    EXPECT_EQ((std::vector<int>(Pages.begin(), Pages.begin() + 4)), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Times[0] - Start, 400u);
    EXPECT_EQ(Times[1] - Times[0], 100u);
    EXPECT_EQ(Times[3] - Times[2], 100u);
    EXPECT_EQ(Chart->Page(), 5);
    EXPECT_FALSE(F.Nav->Buttons(nbNext)->Enabled());
    // Once Next is disabled on the last page, its repeat timer is stopped, so holding it longer
    // does nothing.
    EXPECT_FALSE(F.Nav->Buttons(nbNext)->RepeatTimer()->Enabled());
}

} // namespace TeeNavigatorTest

namespace TeeNavigatorEventsTest {

TEST(ChartNavigator, ASeriesUpdateEnablesNext)
{
    TeeNavigatorTest::TNavigatorFixture F;
    auto Chart = TeeNavigatorTest::PagedChart(2); // one page
    F.Nav->SetChart(Chart.get());
    EXPECT_FALSE(F.Nav->Buttons(nbNext)->Enabled());
    TChartSeries* S = Chart->Series(0);
    // Points are added between BeginUpdate and EndUpdate. After EndUpdate the navigator has
    // followed the series' change without SetChart being called again.
    S->BeginUpdate();
    for (int i = 2; i < 6; ++i)
        S->AddXY(i, i);
    S->EndUpdate();
    EXPECT_EQ(Chart->NumPages(), 3);
    EXPECT_TRUE(F.Nav->Buttons(nbNext)->Enabled());
    EXPECT_TRUE(F.Nav->Buttons(nbLast)->Enabled());
}

} // namespace TeeNavigatorEventsTest
