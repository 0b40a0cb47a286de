/*
 * Lays out a drop-down edit: the button's container at the control's right edge, the button inside
 * it, and the text's formatting rectangle and margins. Default widths come from the system
 * scroll-bar width, with a floor.
 */
#include "dataaware/edit/wwcombogeometry.h"

#include "platform/ui/sysmetrics.h"

#include <algorithm>

TwwComboButtonPlace PlaceComboButton(const TwwComboGeometry& G)
{
    TwwComboButtonPlace Place;
    const int Top = G.FrameInEffect ? 2 : 0;
    int Left = 0;
    int Height = 0;
    if (G.NewStyle3DBorder) {
        Left = G.Width - 4 - G.ButtonWidth;
        Height = G.FrameInEffect ? G.ClientHeight - 2 : G.ClientHeight;
    } else {
        // Example: Width 100, ButtonWidth 17, frame in effect and ClientHeight 20 give Left = 100
        // - 17 - 2 = 81, Top 2 and Height 16.
        Left = G.Width - G.ButtonWidth - (G.FrameInEffect ? 2 : 0);
        Height = G.FrameInEffect ? G.ClientHeight - 4 : G.ClientHeight;
    }
    Place.Container = Bounds(Left, Top, G.ButtonWidth, Height);
    // Without a border the button reaches one pixel above the container.
    Place.Button = G.HasBorder ? Bounds(0, 0, G.ButtonWidth, Height)
                               : Bounds(0, -1, G.ButtonWidth, Height + 1);
    return Place;
}

int DefaultComboButtonWidth()
{
    return std::max(GetSystemMetrics(SM_CXVSCROLL), 15);
}

int DefaultComboContainerWidth()
{
    return std::max(GetSystemMetrics(SM_CXVSCROLL) + 4, 17);
}

TPoint ComboEditMargins(bool HasBorder, bool InInspector)
{
    // In an inspector, a borderless edit gets 1-pixel margins instead of 2.
    if (InInspector && !HasBorder)
        return TPoint{1, 1};
    return HasBorder ? TPoint{0, 0} : TPoint{2, 2};
}

TRect ComboEditRect(int ClientWidth, int ClientHeight, bool ButtonShown, int ContainerLeft,
                    const TPoint& Margins)
{
    // Example: a shown button whose container starts at 81 ends the text at 79.
    const int Right = ButtonShown ? ContainerLeft - 2 : ClientWidth - 2;
    return TRect{Margins.X, Margins.Y, Right, ClientHeight + 1};
}
