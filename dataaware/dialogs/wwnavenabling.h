// dataaware/dialogs/wwnavenabling.h: the rule that enables a navigator button of a style for the
// state of its dataset.
#pragma once

#include "dataaware/dialogs/wwnavtypes.h"

struct TwwNavDataState {
    bool HasDataSet = false; // a data source with a dataset
    bool Active = false;     // the link is active and the navigator enabled
    bool Bof = false;
    bool Eof = false;
    bool CanModify = false;
    bool Editing = false;
    bool DialogUsable = true;   // no dialog set, or one with a primary dataset
    bool BookmarkSaved = false; // a saved bookmark of the dataset that it still accepts
};

// Whether a button of Style is enabled; Current for a restore button when only the editing
// state changed. Custom buttons are left to their owner (Current).
bool NavButtonEnabled(TwwNavButtonStyle Style, TwwUpdateCause Cause, const TwwNavDataState& S,
                      bool Current);
