// chart/tools/printpanelswitch.h: the print-panel switch set for a scope and given back when it
// ends, also when an exception leaves it.
#pragma once

#include "chart/core/panelbackground.h"

class TPrintPanelScope {
public:
    explicit TPrintPanelScope(bool Value) : FSaved(PrintTeePanel()) { SetPrintTeePanel(Value); }
    ~TPrintPanelScope() { SetPrintTeePanel(FSaved); }
    TPrintPanelScope(const TPrintPanelScope&) = delete;
    TPrintPanelScope& operator=(const TPrintPanelScope&) = delete;

private:
    bool FSaved;
};
