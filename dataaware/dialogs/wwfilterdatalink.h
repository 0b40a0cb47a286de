// dataaware/dialogs/wwfilterdatalink.h: TwwFilterDataLink, the filter dialog's link to its data
// source: each active change goes to the dialog.
#pragma once

#include "platform/db/datasource.h"

class TwwFilterDialog;

class TwwFilterDataLink : public TDataLink {
public:
    explicit TwwFilterDataLink(TwwFilterDialog* Dialog) : FDialog(Dialog) {}

protected:
    void ActiveChanged() override;

private:
    TwwFilterDialog* FDialog;
};
