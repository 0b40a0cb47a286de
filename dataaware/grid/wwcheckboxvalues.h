// dataaware/grid/wwcheckboxvalues.h: the check box's value lists and its button's place, alone:
// a field's text against the ';'-separated entries that mean ticked and not ticked, the entry
// written back, the caption a state shows, and where the button and the text go.
#pragma once

#include "platform/rtl/types.h"
#include "platform/stdctrls/checkbox.h"

#include <string>

namespace wwcheckbox {

// Text equals one of List's ';'-separated entries, ignoring case.
bool InValueList(const std::string& Text, const std::string& List);
// The entry written for a state: List's first entry (List itself without a ';').
std::string FirstValue(const std::string& List);
// Ticked when Text is among Checked, else not ticked when among Unchecked, else NullAndBlank.
TCheckBoxState StateOfText(const std::string& Text, const std::string& Checked,
                           const std::string& Unchecked, TCheckBoxState NullAndBlank);
// What a dynamic caption shows for a state: the display values, nothing when grayed.
std::string CaptionOfState(TCheckBoxState State, const std::string& DisplayChecked,
                           const std::string& DisplayUnchecked);

// Where the button goes: right of the text (0), left of it (1) or centred (2).
enum TButtonPlacement { bpRight = 0, bpLeft = 1, bpCentre = 2 };
TButtonPlacement PlacementOfAlignment(TAlignment Alignment);

struct TButtonPlace {
    int Width = 13; // the image's size when images are used
    int Height = 13;
    int ExtraIndent = 0; // 2 for the expand button
    int ButtonX = 0;
    int ButtonY = 0;
    bool InGrid = false;
    bool LeftFrameBorder = false;
    TButtonPlacement Placement = bpLeft;
    int ClientWidth = 0;
    int ControlHeight = 0;
};
TRect ButtonRect(const TButtonPlace& Place);

} // namespace wwcheckbox
