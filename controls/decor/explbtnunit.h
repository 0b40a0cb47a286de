// controls/decor/explbtnunit.h: the state the explorer buttons and popups share inside their unit
// (the dropped-down popup and its button, the down pattern).
#pragma once

#include "controls/decor/explbtn.h"

namespace explbtn {

// The width of the separate drop-down part of ddsOffice.
inline constexpr int ArrowPart = 11;

void SetDropped(TExplorerPopup* Popup, TExplorerButton* Button);
// The 8 x 8 checker of a Down button, made on first use.
TBitmap* DownPattern();
void FreeDownPattern();

} // namespace explbtn
