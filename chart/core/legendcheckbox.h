// chart/core/legendcheckbox.h: the check box a legend draws before each series' item: a sunken
// 13-pixel square in the window colours with a tick when checked.
#pragma once

#include "platform/gfx/color.h"

class TTeeCanvas;

// At (X, Y) on a background of BackColor (a white one gets a silver lower edge).
void DrawLegendCheckBox(TTeeCanvas* Canvas, int X, int Y, TColor BackColor, bool Checked);
