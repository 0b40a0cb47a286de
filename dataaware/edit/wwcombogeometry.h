// dataaware/edit/wwcombogeometry.h: where a drop-down edit puts its button's container and its
// text: the container at the right edge by border and frame, the button in it, the edit's
// formatting rectangle left of the button.
#pragma once

#include "platform/rtl/geometry.h"

struct TwwComboGeometry {
    int Width = 0; // the control's outer size
    int ClientWidth = 0;
    int ClientHeight = 0;
    int ButtonWidth = 0;
    bool FrameInEffect = false;
    // BorderStyle single with the 3-D look of new-style controls.
    bool NewStyle3DBorder = false;
    bool HasBorder = true;
};

struct TwwComboButtonPlace {
    TRect Container; // in the edit's client area
    TRect Button;    // in the container
};

TwwComboButtonPlace PlaceComboButton(const TwwComboGeometry& G);

// The width of the button when ButtonWidth is 0: the larger of the scroll-bar width and 15.
int DefaultComboButtonWidth();
// The container's: the larger of the scroll-bar width + 4 and 17.
int DefaultComboContainerWidth();

// Left and top margins of the text without a frame in effect.
TPoint ComboEditMargins(bool HasBorder, bool InInspector);
// The formatting rectangle: to 2 pixels left of the shown button's container (of the client's
// right edge without one), one pixel below the client area.
TRect ComboEditRect(int ClientWidth, int ClientHeight, bool ButtonShown, int ContainerLeft,
                    const TPoint& Margins);
