// dataaware/dialogs/wwmemodialogpopup.h: TwwMemoDialogPopup, the memo editor a record view's
// memo opens with F2, and ExecuteMemoPopup, which runs it for a control over its field.
#pragma once

#include "dataaware/grid/wwmemodialog.h"

class TCustomEdit;
class TFieldDataLink;

class TwwMemoDialogPopup : public TwwMemoDialog {
public:
    // Owned by the control it edits for; the control's caret and font go to the editor.
    explicit TwwMemoDialogPopup(TComponent* AOwner);

    // Before the editor shows: the caret at the control's, the control's font, and the field's
    // label as the caption.
    void DoInitDialog() override;

private:
    TCustomEdit* FEdit;
};

// F2 in a memo: a popup on the control's field (view-only when the field or its table is
// read-only), the control's pending text written to the field first; false without a field.
bool ExecuteMemoPopup(TCustomEdit* Control, TFieldDataLink* Link);
