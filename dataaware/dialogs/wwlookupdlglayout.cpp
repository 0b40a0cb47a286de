/*
 * Integer arithmetic for the lookup form's layout, touching no controls. DoShow and
 * TwwLookupDlg::Layout pass in values read from the form and the screen and apply what comes back.
 */
#include "dataaware/dialogs/wwlookupdlglayout.h"

#include <algorithm>

namespace wwlookuplayout {

TGridLimits ScreenLimits(int MaxWidth, int MaxHeight, int ScreenWidth, int ScreenHeight)
{
    const int Wide = ScreenWidth - 40;
    const int High = ScreenHeight - 200;
    // A zero maximum means no caller limit. For example, on a 1024x768 screen, MaxWidth 0 and
    // MaxHeight 500 give {984, 500}, while MaxWidth 2000 would be cut to 984.
    return {MaxWidth == 0 ? Wide : std::min(MaxWidth, Wide),
            MaxHeight == 0 ? High : std::min(MaxHeight, High)};
}

TPoint InitialPosition(const TRect& WorkArea, const TGridLimits& Limits)
{
    // This centres a form 40 wider than the grid. For example, a work area from 0 to 1024 with
    // MaxWidth 984 gives Left (0 + 1024 - 1024) / 2 = 0.
    const int Left = (WorkArea.Left + WorkArea.Right - (Limits.MaxWidth + 40)) / 2;
    return {Left, std::max(0, TopForHeight(WorkArea, Limits.MaxHeight))};
}

int TopForHeight(const TRect& WorkArea, int MaxHeight)
{
    return (WorkArea.Top + WorkArea.Bottom - (MaxHeight + 200)) / 2;
}

int MinimumWidth(const TMinimumWidthInput& In)
{
    int Result = 0;
    if (In.ShowOKCancel) {
        Result = In.OKWidth + In.CancelWidth + 18;
        if (In.User1)
            Result += In.User1Width + 30;
        if (In.User2)
            Result += In.User2Width + 30;
    } else {
        Result = In.SortByLabelRight + 3;
        if (In.User1 && In.User2)
            Result = std::max(Result, In.User1Width + In.User2Width + 35);
        else if (In.User1 || In.User2)
            Result = std::max(Result, In.User1Width + 35);
    }
    if (In.ShowStatusBar)
        Result = std::max(Result, In.StatusWidth);
    return Result;
}

int NeededGridWidth(const std::vector<int>& ColWidths, int LineWidth, int ThumbWidth)
{
    // For example, columns 100 and 50 with line width 1 and thumb 16 give 16 + 4 + 101 + 51 = 172.
    int Width = ThumbWidth + 4;
    for (int Col : ColWidths)
        Width += Col + LineWidth;
    return Width;
}

int GroupedWidth(int GridWidth)
{
    return (GridWidth - GroupGap) / 2;
}

TButtonPlaces OKCancelPlaces(int FormWidth, int OKWidth, int Bottom, bool AtMinimum)
{
    const int Shift = AtMinimum ? 5 : 0;
    // For example, with a 500-wide form, OK 75 wide and not at minimum, OK goes at 500 - 150 - 36
    // = 314 and Cancel at 500 - 75 - 23 = 402, both 13 below Bottom.
    return {Bottom + 13, FormWidth - 2 * OKWidth - 36 + Shift, FormWidth - OKWidth - 23 + Shift};
}

int FrameAllowance(int DlgFrame, int Caption)
{
    return 2 * DlgFrame + Caption + 9;
}

} // namespace wwlookuplayout
