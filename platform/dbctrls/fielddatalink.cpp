// platform/dbctrls/fielddatalink.cpp: the field data link.
#include "platform/dbctrls/fielddatalink.h"

#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/dbctrls/passwordbox.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/format.h"

TFieldDataLink::TFieldDataLink()
{
    SetVisualControl(true);
    // A program with data-aware controls asks for passwords with the box.
    InstallPasswordDialogOnce();
}

void TFieldDataLink::SetFieldName(const std::string& Value)
{
    // An equal name does nothing; a new one looks the field up again at once.
    if (FFieldName == Value)
        return;
    FFieldName = Value;
    UpdateField();
}

void TFieldDataLink::SetField(TField* Value)
{
    if (FField == Value)
        return;
    FField = Value;
    // Editing is recomputed for the new field first, then the data event shows its value.
    EditingChanged();
    RecordChanged(nullptr);
}

void TFieldDataLink::UpdateField()
{
    // Inactive or unnamed: the field becomes nil, and the control is told if it had one.
    if (!Active() || FFieldName.empty()) {
        SetField(nullptr);
        return;
    }
    // Forgotten first, so that a field of the same address after a re-open is told again.
    FField = nullptr;
    // Without a control the dataset's own error names the dataset.
    if (FControl == nullptr) {
        SetField(DataSet()->FieldByName(FFieldName));
        return;
    }
    TField* Found = DataSet()->FindField(FFieldName);
    if (Found == nullptr)
        DatabaseError(Format(DBConsts::SFieldNotFound, FFieldName), FControl);
    SetField(Found);
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly() && FField != nullptr && FField->CanModify();
}

bool TFieldDataLink::Edit()
{
    // When the field can't be written the dataset is left as it is. The result is FEditing, set
    // through EditingChanged, so a refused edit gives false.
    if (CanModify())
        TDataLink::Edit();
    return FEditing;
}

void TFieldDataLink::Modified()
{
    FModified = true;
}

void TFieldDataLink::Reset()
{
    RecordChanged(nullptr);
}

void TFieldDataLink::SetEditing(bool Value)
{
    if (FEditing == Value)
        return;
    FEditing = Value;
    // Any change of editing state drops a pending change of the control.
    FModified = false;
    if (OnEditingChange)
        OnEditingChange(this);
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange(this);
}

void TFieldDataLink::EditingChanged()
{
    SetEditing(TDataLink::Editing() && CanModify());
}

void TFieldDataLink::FocusControl(TField*& Field)
{
    // Only a request for this link's own field is handled; Field becomes nil only when the focus
    // was given.
    if (Field == nullptr || Field != FField)
        return;
    auto* Control = dynamic_cast<TWinControl*>(FControl);
    if (Control != nullptr && Control->CanFocus()) {
        Field = nullptr;
        Control->SetFocus();
    }
}

void TFieldDataLink::LayoutChanged()
{
    UpdateField();
}

void TFieldDataLink::RecordChanged(TField* Field)
{
    // A nil Field means the whole record changed, and a change of another field is ignored.
    // FModified is cleared after the event, so the text just shown is not written back.
    if (Field != nullptr && Field != FField)
        return;
    if (OnDataChange)
        OnDataChange(this);
    FModified = false;
}

void TFieldDataLink::UpdateData()
{
    // Nothing is written unless the control's text changed since the record was shown; the flag is
    // cleared even when there is no field.
    if (!FModified)
        return;
    if (FField != nullptr && OnUpdateData)
        OnUpdateData(this);
    FModified = false;
}
