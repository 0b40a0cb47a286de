// Where a drop-down edit puts its button and its text, by border, frame and button width.
#include "dataaware/edit/wwcombogeometry.h"

#include "platform/ui/sysmetrics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace WwComboGeometryTest {

TEST(WwComboGeometry, TheButtonSitsAtTheRightEdgeByBorderAndFrame)
{
    // Container is the expected button container in the control's client coordinates. Button is
    // the button's rectangle inside that container.
    struct TCase {
        bool NewStyle, Frame, Border;
        TRect Container, Button;
    };
    // A control 100 wide, its client area 96 x 17, a button 15 wide.
    const TCase Cases[] = {
        {true, false, true, {81, 0, 96, 17}, {0, 0, 15, 17}},
        {true, true, true, {81, 2, 96, 17}, {0, 0, 15, 15}},
        {false, false, true, {85, 0, 100, 17}, {0, 0, 15, 17}},
        {false, true, true, {83, 2, 98, 15}, {0, 0, 15, 13}},
        // Without a border the button reaches a pixel higher.
        {false, false, false, {85, 0, 100, 17}, {0, -1, 15, 17}},
    };
    // With the new-style border the container's left is ClientWidth 96 - ButtonWidth 15 = 81. With
    // the old style it is Width 100 - 15 = 85. An old-style frame shifts it to 83..98 and 2..15,
    // which leaves a button 13 high.
    for (const TCase& Case : Cases) {
        TwwComboGeometry G;
        G.Width = 100;
        G.ClientWidth = 96;
        G.ClientHeight = 17;
        G.ButtonWidth = 15;
        G.NewStyle3DBorder = Case.NewStyle;
        G.FrameInEffect = Case.Frame;
        G.HasBorder = Case.Border;
        const TwwComboButtonPlace Place = PlaceComboButton(G);
        EXPECT_EQ(Place.Container, Case.Container) << Case.NewStyle << Case.Frame << Case.Border;
        EXPECT_EQ(Place.Button, Case.Button) << Case.NewStyle << Case.Frame << Case.Border;
    }
}

TEST(WwComboGeometry, TheTextEndsLeftOfTheButtonOrTwoPixelsShortOfTheEdge)
{
    // The right edge stops 2 pixels short of the button's left (81 - 2 = 79) or of the client
    // width (96 - 2 = 94). Left and top come from the margins passed in, and the bottom is
    // ClientHeight + 1 in both cases.
    EXPECT_EQ(ComboEditRect(96, 17, true, 81, TPoint{0, 0}), (TRect{0, 0, 79, 18}));
    EXPECT_EQ(ComboEditRect(96, 17, false, 81, TPoint{2, 2}), (TRect{2, 2, 94, 18}));
    // The margins are zero whenever the first argument is true; otherwise the second argument
    // picks 1 or 2.
    EXPECT_EQ(ComboEditMargins(true, false), (TPoint{0, 0}));
    EXPECT_EQ(ComboEditMargins(false, false), (TPoint{2, 2}));
    EXPECT_EQ(ComboEditMargins(false, true), (TPoint{1, 1}));
    EXPECT_EQ(ComboEditMargins(true, true), (TPoint{0, 0}));
}

TEST(WwComboGeometry, DefaultWidthsFollowTheScrollBar)
{
    // Neither width falls below its floor: a 17-pixel scroll bar gives a 17-wide button and a
    // 21-wide container, while a 12-pixel one gives 15 and 17.
    const int Bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(DefaultComboButtonWidth(), std::max(Bar, 15));
    EXPECT_EQ(DefaultComboContainerWidth(), std::max(Bar + 4, 17));
}

} // namespace WwComboGeometryTest
