// The navigator's button layout as a table: the width shared, the leftover pixels spread by the
// running value, hidden buttons parked right of the control.
#include "chart/tools/navigatorlayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace NavigatorLayoutTest {

// Collects the widths of the visible buttons only, in order.
std::vector<int> Widths(const TNavigatorLayout& L, const std::vector<bool>& Visible)
{
    std::vector<int> Out;
    for (std::size_t i = 0; i < Visible.size(); ++i)
        if (Visible[i])
            Out.push_back(L.Buttons[i].Width());
    return Out;
}

TEST(NavigatorLayout, SharesTheWidthAmongTheVisibleButtons)
{
    const std::vector<bool> Four = {true, true, true, true, false, false, false, false, false};
    const std::vector<bool> Nine(9, true);
    struct TCase {
        const char* Name;
        int W, H;
        std::vector<bool> Visible;
        bool Aligned;
        bool Single;
        int OutW, OutH;
        std::vector<int> ButtonWidths;
        int ButtonHeight;
    };
    // Four buttons in 241 get 60 each, for a width of 240. Aligned to 243, the width is 60 with a
    // remainder of 3. Thirty pixels would give 7 a button, so each grows to 20, for 80. Nine
    // buttons in 241 get 26 each, for 234. A single border leaves a button height of 25 − 4 = 21.
    // With none shown, the width of 50 is kept.
    const std::vector<TCase> Cases = {
        {"241 wide, four shown", 241, 25, Four, false, false, 240, 25, {60, 60, 60, 60}, 25},
        // Two buttons of 63 and two of 62: the running value starts at 2, so the first button
        // gets no extra pixel and the extras fall to the second and the fourth.
        {"aligned to 250: the remainder of 2 spread",
         250,
         25,
         Four,
         true,
         false,
         250,
         25,
         {62, 63, 62, 63},
         25},
        {"aligned to 243: three extra pixels",
         243,
         25,
         Four,
         true,
         false,
         243,
         25,
         {61, 60, 61, 61},
         25},
        {"too narrow grows to 20 a button",
         30,
         10,
         Four,
         false,
         false,
         80,
         18,
         {20, 20, 20, 20},
         18},
        {"nine buttons of 241",
         241,
         25,
         Nine,
         false,
         false,
         234,
         25,
         {26, 26, 26, 26, 26, 26, 26, 26, 26},
         25},
        {"a single border takes 4 pixels of height",
         241,
         25,
         Four,
         false,
         true,
         240,
         25,
         {60, 60, 60, 60},
         21},
        {"none shown counts as one",
         50,
         20,
         std::vector<bool>(9, false),
         false,
         false,
         50,
         20,
         {},
         20},
    };
    for (const TCase& C : Cases) {
        TNavigatorLayoutInput In;
        In.Width = C.W;
        In.Height = C.H;
        In.Visible = C.Visible;
        In.Aligned = C.Aligned;
        In.SingleBorder = C.Single;
        // The control's own 241 × 25 size decides where hidden buttons are parked.
        In.ControlWidth = 241;
        In.ControlHeight = 25;
        const TNavigatorLayout L = LayoutNavigatorButtons(In);
        EXPECT_EQ(L.Width, C.OutW) << C.Name;
        EXPECT_EQ(L.Height, C.OutH) << C.Name;
        EXPECT_EQ(Widths(L, C.Visible), C.ButtonWidths) << C.Name;
        // X walks the visible buttons from left to right. Each button must start where the
        // previous one ended.
        int X = 0;
        for (std::size_t i = 0; i < C.Visible.size(); ++i) {
            const TRect& R = L.Buttons[i];
            if (C.Visible[i]) {
                EXPECT_EQ(R.Left, X) << C.Name << " button " << i;
                EXPECT_EQ(R.Height(), C.ButtonHeight) << C.Name;
                X = R.Right;
            } else {
                // Hidden buttons start at 242, one past the control's width. They keep the shared
                // button width and the control's height of 25.
                EXPECT_EQ(R.Left, 242) << C.Name << " hidden button " << i;
                EXPECT_EQ(R.Width(), L.ButtonWidth) << C.Name;
                EXPECT_EQ(R.Height(), 25) << C.Name;
            }
        }
        // This check is skipped when nothing is shown, because X stays 0 while the width is 50.
        if (!C.ButtonWidths.empty()) {
            EXPECT_EQ(X, C.OutW) << C.Name << ": the buttons fill the width";
        }
    }
}

} // namespace NavigatorLayoutTest
