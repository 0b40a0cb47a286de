// dataaware/dialogs/wwlookupdlgtypes.h: what the lookup form, the lookup and search dialog
// components and the lookup combo with a dialog share: the form's options and the handlers they
// hand to it.
#pragma once

#include "platform/rtl/sets.h"

#include <functional>

class TDataSet;
class TObject;
class TwwLookupDlg;

enum TwwDBLookupDlgOption {
    opShowOKCancel,
    opShowSearchBy,
    opGroupControls,
    opFixFirstColumn,
    opShowStatusBar,
    opDisableReorderColumns,
};
using TwwDBLookupDlgOptions = TSet<TwwDBLookupDlgOption>;

inline const TwwDBLookupDlgOptions wwDefaultLookupDlgOptions{opShowOKCancel, opShowSearchBy};

// Sender is the lookup form.
using TwwUserButtonEvent = std::function<void(TObject* Sender, TDataSet* LookupTable)>;
using TwwOnInitDialogEvent = std::function<void(TwwLookupDlg* Dialog)>;
using TwwSyncDataSetsEvent =
    std::function<void(TObject* Sender, TDataSet* MoveDataSet, TDataSet* BaseDataSet)>;

// Registers the option names for the component streaming.
void RegisterLookupDlgOptions();
