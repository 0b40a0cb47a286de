// chart/tools/navigatorlayout.cpp: the navigator's button layout.
#include "chart/tools/navigatorlayout.h"

#include <algorithm>

TNavigatorLayout LayoutNavigatorButtons(const TNavigatorLayoutInput& In)
{
    TNavigatorLayout Out;
    const int n =
        std::max(1, static_cast<int>(std::count(In.Visible.begin(), In.Visible.end(), true)));
    int W = std::max(In.Width, n * NavMinButtonWidth);
    const int H = std::max(In.Height, NavMinButtonHeight);
    const int w = W / n;
    if (!In.Aligned)
        W = n * w;
    // Only an aligned navigator keeps a remainder r; t, starting at n / 2, decides which visible
    // buttons take one extra pixel. For example, W 103 with five buttons gives w 20, r 3 and t 2,
    // and the widths come out 21, 20, 21, 20, 21, summing to 103.
    const int r = W - n * w;
    int t = n / 2;
    const int ButtonHeight = In.SingleBorder ? H - 4 : H;
    int x = 0;
    for (const bool Shown : In.Visible) {
        // A hidden button is parked just right of the control and does not advance x.
        if (!Shown) {
            Out.Buttons.push_back(
                TRect{In.ControlWidth + 1, 0, In.ControlWidth + 1 + w, In.ControlHeight});
            continue;
        }
        int s = 0;
        if (r != 0 && t - r < 0) {
            s = 1;
            t = t - r + n;
        } else if (r != 0) {
            t = t - r;
        }
        Out.Buttons.push_back(TRect{x, 0, x + w + s, ButtonHeight});
        x += w + s;
    }
    Out.Width = W;
    Out.Height = H;
    Out.ButtonWidth = w;
    return Out;
}
