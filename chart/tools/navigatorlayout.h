// chart/tools/navigatorlayout.h: where a navigator's buttons go for a requested size: the
// visible ones share the width, the pixels left over spread by a running value, the hidden
// ones parked just right of the control. No control: the navigator applies the result.
#pragma once

#include "platform/rtl/geometry.h"

#include <vector>

struct TNavigatorLayoutInput {
    int Width = 0;  // requested
    int Height = 0; // requested
    std::vector<bool> Visible;
    bool Aligned = false;      // Align is not alNone: the width is kept as requested
    bool SingleBorder = false; // BorderStyle bsSingle: buttons 4 pixels lower than the control
    int ControlWidth = 0;      // current size, for the hidden buttons
    int ControlHeight = 0;
};

struct TNavigatorLayout {
    int Width = 0; // what the navigator's bounds become
    int Height = 0;
    int ButtonWidth = 0;
    std::vector<TRect> Buttons; // one per input button
};

inline constexpr int NavMinButtonWidth = 20;
inline constexpr int NavMinButtonHeight = 18;

TNavigatorLayout LayoutNavigatorButtons(const TNavigatorLayoutInput& In);
