// tests/controls/decor/labelsheet.h: a golden sheet of labels, a cell per state in rows of a
// given number of columns, each cell a label drawn on a fresh form (button face, as the windows
// are) with a margin around it.
#pragma once

#include "tests/platform/stdctrls/controlsheet.h"

class TLabelSheet : public TControlSheet {
public:
    TLabelSheet(TApplication* App, int Columns)
        : TControlSheet(App, 400, 200, TGoldenSheet::Rows, Columns, 4, "decor/")
    {
    }
};
