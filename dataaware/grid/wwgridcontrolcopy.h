// dataaware/grid/wwgridcontrolcopy.h: an embedded control painted as a picture into a grid cell
// that its live control does not stand over.
#pragma once

#include "platform/rtl/geometry.h"

class TCanvas;
class TWinControl;

// The control is drawn into every cell of its column: the column says so (AlwaysPaint), or it
// is an expand button, a radio group, a check box or a month calendar.
bool IsPaintedInEveryCell(const TWinControl* Control, bool AlwaysPaint);
// The control sized to Cell and painted, with its visible windowed children (a data inspector
// without them), into C at Cell, clipped to it.
void PaintControlCopy(TCanvas* C, TWinControl* Control, const TRect& Cell);
