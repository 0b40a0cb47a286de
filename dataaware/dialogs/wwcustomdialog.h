// dataaware/dialogs/wwcustomdialog.h: TwwCustomDialog, the base of the library's dialog
// components, which the navigator runs through these two operations.
#pragma once

#include "platform/rtl/component.h"

class TDataSet;

class TwwCustomDialog : public TComponent {
public:
    explicit TwwCustomDialog(TComponent* AOwner) : TComponent(AOwner) {}
    // True when the user confirmed.
    virtual bool Execute() = 0;
    // The dataset the dialog works on, or nil.
    virtual TDataSet* GetPrimaryDataSet() = 0;
};
