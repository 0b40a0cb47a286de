// dataaware/dialogs/wwlookupdlglayout.h: the lookup form's arithmetic alone: the screen limits of
// the grid, where the form starts, how narrow it may be, how wide its grid must be, the grouped
// search box and order combo, and where OK and Cancel stand.
#pragma once

#include "platform/rtl/geometry.h"

#include <vector>

namespace wwlookuplayout {

struct TGridLimits {
    int MaxWidth = 0;
    int MaxHeight = 0;
};
// The grid's largest size on the screen: 40 narrower and 200 lower than it; 0 is that limit.
TGridLimits ScreenLimits(int MaxWidth, int MaxHeight, int ScreenWidth, int ScreenHeight);

// The form's first place in the work area: centred for a grid of the limits, never above it.
TPoint InitialPosition(const TRect& WorkArea, const TGridLimits& Limits);
// Top again after the init handler changed MaxHeight (this time it may go above).
int TopForHeight(const TRect& WorkArea, int MaxHeight);

struct TMinimumWidthInput {
    bool ShowOKCancel = true;
    int OKWidth = 0;
    int CancelWidth = 0;
    bool User1 = false; // the button has a caption
    bool User2 = false;
    int User1Width = 0;
    int User2Width = 0;
    int SortByLabelRight = 0;
    bool ShowStatusBar = false;
    int StatusWidth = 0;
};
int MinimumWidth(const TMinimumWidthInput& In);

// The width of a grid that shows every column whole: each column with its line, the vertical
// scroll bar's thumb and 4 more.
int NeededGridWidth(const std::vector<int>& ColWidths, int LineWidth, int ThumbWidth);

// Search box and order combo side by side over a grid this wide, 20 apart: each one's width.
int GroupedWidth(int GridWidth);
inline constexpr int GroupGap = 20;

struct TButtonPlaces {
    int Top = 0;
    int OKLeft = 0;
    int CancelLeft = 0;
};
// OK and Cancel under content ending at Bottom, at the right of a form this wide; 5 further
// right when the grid is as narrow as it may be.
TButtonPlaces OKCancelPlaces(int FormWidth, int OKWidth, int Bottom, bool AtMinimum);

// 2 dialog frames, the caption and 9.
int FrameAllowance(int DlgFrame, int Caption);

} // namespace wwlookuplayout
