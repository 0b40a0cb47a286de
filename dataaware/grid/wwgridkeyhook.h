// dataaware/grid/wwgridkeyhook.h: the keyboard hook every data-aware grid of the thread shares:
// ditto shortcuts typed in a grid or a control inside it; Ctrl+Left closing an open detail that
// holds the focus, and Tab kept among a detail panel's controls; Tab (Enter too when it moves
// like Tab) and the navigation keys a control in a grid's cell does not need, handed to that
// grid.
#pragma once

namespace wwgridkeyhook {

// Installs the hook when there is none.
void Install();
void Remove();
bool Installed();

} // namespace wwgridkeyhook
