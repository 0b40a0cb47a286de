/*
 * Shows a memo editor over the field of a data-aware edit control. ExecuteMemoPopup builds the
 * popup with the control as its owner and binds it to the link's data source and field. It makes
 * the popup view-only for read-only data and then runs it. While the dialog sets up, DoInitDialog
 * copies the control's caret and font into the memo and takes the field's label as the caption.
 */
#include "dataaware/dialogs/wwmemodialogpopup.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/stdctrls/memo.h"

#include <memory>

TwwMemoDialogPopup::TwwMemoDialogPopup(TComponent* AOwner)
    : TwwMemoDialog(AOwner), FEdit(dynamic_cast<TCustomEdit*>(AOwner))
{
}

void TwwMemoDialogPopup::DoInitDialog()
{
    // Does nothing extra without a dialog form or when the owner is not an edit control.
    if (TwwMemoDlg* Dlg = Form(); Dlg != nullptr && FEdit != nullptr) {
        Dlg->Memo->SetSelStart(FEdit->SelStart());
        // The caret goes where the control's was, with nothing selected.
        Dlg->Memo->SetSelLength(0);
        Dlg->Memo->Font()->Assign(FEdit->Font());
        if (TField* F = Field())
            Dlg->SetCaption(F->DisplayLabel());
    }
    TwwMemoDialog::DoInitDialog();
}

bool ExecuteMemoPopup(TCustomEdit* Control, TFieldDataLink* Link)
{
    TField* F = Link->Field();
    if (F == nullptr)
        return false;
    // Text typed but not yet written goes to the field first, so the editor opens on it.
    if (Control->Modified())
        Link->UpdateRecord();
    auto Popup = std::make_unique<TwwMemoDialogPopup>(Control);
    Popup->SetDataSource(Link->DataSource());
    Popup->SetDataField(Link->FieldName());
    // The field name is only a first caption. DoInitDialog replaces it with the field's
    // DisplayLabel.
    Popup->SetCaption(F->FieldName());
    auto* Table = dynamic_cast<TTable*>(F->DataSet());
    // Only a TTable's read-only flag is checked here. Other datasets count as read-only only
    // through the field.
    if (F->ReadOnly() || (Table != nullptr && Table->ReadOnly())) {
        TwwMemoAttributes Attributes = Popup->MemoAttributes();
        Attributes.Include(mViewOnly);
        Popup->SetMemoAttributes(Attributes);
    }
    Popup->Execute();
    return true;
}
