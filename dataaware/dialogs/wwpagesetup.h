// dataaware/dialogs/wwpagesetup.h: TwwPageSetupDialog, the page set-up dialog of a rich edit's
// print settings: its margins in the control's units, and with the printer's width its paper,
// both going back into the control and the printer when confirmed.
#pragma once

#include "platform/dialogs/commondialog.h"

class TwwCustomRichEdit;

class TwwPageSetupDialog : public TCommonDialog {
public:
    TwwPageSetupDialog(TComponent* AOwner, TwwCustomRichEdit* RichEdit);

    TwwCustomRichEdit* RichEdit() const { return FRichEdit; }
    // True when the user confirmed.
    bool Execute() override;

private:
    TwwCustomRichEdit* FRichEdit;
};
