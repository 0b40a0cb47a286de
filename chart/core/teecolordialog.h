// chart/core/teecolordialog.h: picking a colour for chart styling through the common colour
// dialog; the sixteen custom colours the user defines are kept for the life of the process.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/component.h"
#include "platform/rtl/stringlist.h"

// Shows the colour dialog owned by Owner, starting at Initial: the chosen colour, or Initial
// when the user cancels.
TColor PickColorInDialog(TComponent* Owner, TColor Initial);
// The custom colours kept between dialogs; nil before the first dialog.
TStrings* ChartCustomColors();
// Forgets them (the process' end, a test).
void FreeChartCustomColors();
