// dataaware/edit/wweditwindow.h: the window side of the data-bound edit apart from any window:
// the styles it asks for, and which keys it hands to a grid that hosts it.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/ui/wintypes.h"

struct TwwEditStyleIn {
    bool Border = true;
    bool WordWrap = false;
    bool WantReturns = false;
    bool ShowVertScrollBar = false;
    bool FrameEnabled = false;
    bool FrameTransparent = false;
    bool OneLineFills = false; // one line of text fills the height
    bool PasswordChar = false;
    bool RightAligned = false; // right-aligned editing or a right-to-left BiDiMode
};

void AdjustEditStyle(const TwwEditStyleIn& In, DWORD& Style, DWORD& ExStyle);

struct TwwGridKeyIn {
    Word Key = 0;
    TShiftState Shift;
    bool Modified = false;
    bool AlwaysShowEditor = false; // the grid's dgAlwaysShowEditor
    bool AllowsTyping = true;
    bool HasEditMask = false;
    bool InInspector = false; // the library's data inspector keeps Left and Right
    int SelStart = 0;
    int SelLength = 0;
    int TextLength = 0;
};

// Whether the key goes to the hosting grid.
bool HandsKeyToGrid(const TwwGridKeyIn& In);
