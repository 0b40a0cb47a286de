// dataaware/dialogs/wwnavarrange.h: where the navigator's visible buttons go, in rows or columns
// broken where the navigator ends or a button asks, and how buttons share the navigator's space
// when they are sized to it.
#pragma once

#include "dataaware/dialogs/wwnavtypes.h"
#include "platform/rtl/geometry.h"

#include <vector>

struct TwwNavSlot {
    int Width = 0;
    int Height = 0;
    bool LineBreak = false;
};

// The top-left corner of each button, starting at (Border, Border). A button that would pass the
// navigator's end (Extent: its width for rows, its height for columns), or that has LineBreak,
// begins the next row (column) unless it is the first of its line.
std::vector<TPoint> ArrangeNavButtons(const std::vector<TwwNavSlot>& Slots, TwwNavLayout Layout,
                                      int Extent, int Border);
// The size of each button when the buttons fill the navigator's client space (Width by Height
// within Border): the lines share the space across them, the buttons of a line the space along
// it, the first ones a pixel more where it does not divide evenly.
std::vector<TSize> SizeNavButtons(const std::vector<TwwNavSlot>& Slots, TwwNavLayout Layout,
                                  int Width, int Height, int Border);
