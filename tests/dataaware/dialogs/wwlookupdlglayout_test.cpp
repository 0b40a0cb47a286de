// The lookup form's arithmetic: the grid's screen limits, the form's first place, the narrowest
// form, the grid as wide as its columns, the grouped search box and combo, OK and Cancel.
#include "dataaware/dialogs/wwlookupdlglayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace WwLookupDlgLayoutTest {

using namespace wwlookuplayout;

TEST(WwLookupDlgLayout, TheGridStaysWithinTheScreen)
{
    struct Case {
        int MaxWidth, MaxHeight, ScreenWidth, ScreenHeight, Width, Height;
    };
    const std::vector<Case> Cases = {
        {0, 0, 800, 600, 760, 400},     // 0: the screen's limit (400 high on 600)
        {0, 209, 800, 600, 760, 209},   // the component's default height
        {500, 700, 800, 600, 500, 400}, // too high for the screen
        {900, 100, 800, 600, 760, 100}, // too wide
    };
    for (const Case& C : Cases) {
        const TGridLimits L = ScreenLimits(C.MaxWidth, C.MaxHeight, C.ScreenWidth, C.ScreenHeight);
        EXPECT_EQ(L.MaxWidth, C.Width) << C.MaxWidth;
        EXPECT_EQ(L.MaxHeight, C.Height) << C.MaxHeight;
    }
}

TEST(WwLookupDlgLayout, TheFormStartsCentredForItsLimitsAndNeverAboveTheWorkArea)
{
    EXPECT_EQ(InitialPosition({0, 0, 1024, 768}, {760, 209}), (TPoint{112, 179}));
    EXPECT_EQ(InitialPosition({0, 0, 800, 600}, {760, 400}), (TPoint{0, 0}));
    // A grid taller than the work area allows would put the form above it.
    EXPECT_EQ(InitialPosition({0, 0, 800, 300}, {760, 400}), (TPoint{0, 0}));
    // After the init handler the top may go above.
    EXPECT_EQ(TopForHeight({0, 0, 800, 300}, 400), -150);
    // Halves round toward zero.
    EXPECT_EQ(InitialPosition({0, 0, 801, 601}, {0, 0}).X, 380);
}

TEST(WwLookupDlgLayout, TheNarrowestFormHoldsItsButtons)
{
    struct Case {
        bool OKCancel, User1, User2, StatusBar;
        int Expected;
    };
    const std::vector<Case> Cases = {
        {true, false, false, false, 77 + 77 + 18},
        {true, true, false, false, 172 + 89 + 30},
        {true, true, true, false, 172 + 2 * (89 + 30)},
        {true, false, false, true, 200},  // the status line is wider
        {false, false, false, false, 66}, // the order label's right edge + 3
        {false, true, true, false, 89 + 89 + 35},
        {false, false, true, false, 89 + 35},
    };
    for (const Case& C : Cases) {
        TMinimumWidthInput In;
        In.ShowOKCancel = C.OKCancel;
        In.OKWidth = 77;
        In.CancelWidth = 77;
        In.User1 = C.User1;
        In.User2 = C.User2;
        In.User1Width = 89;
        In.User2Width = 89;
        In.SortByLabelRight = 63;
        In.ShowStatusBar = C.StatusBar;
        In.StatusWidth = 200;
        EXPECT_EQ(MinimumWidth(In), C.Expected) << C.OKCancel << C.User1 << C.User2 << C.StatusBar;
    }
}

TEST(WwLookupDlgLayout, GridWidthsGroupedControlsAndButtons)
{
    // The indicator and two columns, each with its line, the thumb and 4.
    EXPECT_EQ(NeededGridWidth({11, 64, 100}, 1, 16), 16 + 4 + 12 + 65 + 101);
    EXPECT_EQ(NeededGridWidth({}, 1, 16), 20);
    // A grid 329 wide: search box and combo 154 each, 20 apart.
    EXPECT_EQ(GroupedWidth(329), 154);
    EXPECT_EQ(154 + GroupGap + 154 + 1, 329);

    const TButtonPlaces Wide = OKCancelPlaces(400, 77, 300, false);
    EXPECT_EQ(Wide.Top, 313);
    EXPECT_EQ(Wide.OKLeft, 400 - 154 - 36);
    EXPECT_EQ(Wide.CancelLeft, 400 - 77 - 23);
    const TButtonPlaces Narrow = OKCancelPlaces(400, 77, 300, true);
    EXPECT_EQ(Narrow.OKLeft, Wide.OKLeft + 5);
    EXPECT_EQ(Narrow.CancelLeft, Wide.CancelLeft + 5);
    EXPECT_EQ(FrameAllowance(3, 18), 33);
}

} // namespace WwLookupDlgLayoutTest
