// dataaware/edit/wwparentbackground.h: how a transparent library control shows what lies under
// it: its parent painted onto the control's device context, moved to the control's origin.
#pragma once

class TCanvas;

class TWinControl;

void PaintParentUnder(TWinControl* Control, TCanvas* DC);
