// dataaware/dialogs/wwtempkeycombo.h: TwwTempKeyCombo, the lookup form's own key combo: Down
// opens its list, every other key is the edit's, and a change of order is the form's to follow.
#pragma once

#include "dataaware/dialogs/wwkeycombo.h"

class TwwLookupDlg;

class TwwTempKeyCombo : public TwwKeyCombo {
public:
    // The owner is the lookup form.
    explicit TwwTempKeyCombo(TComponent* AOwner);

    TwwLookupDlg* DlgForm() const { return FDlgForm; }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Change() override;

private:
    TwwLookupDlg* FDlgForm;
};
