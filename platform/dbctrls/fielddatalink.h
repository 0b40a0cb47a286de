// platform/dbctrls/fielddatalink.h: TFieldDataLink, a data-aware control's link to one field of
// its source's dataset. It finds the field by name whenever the dataset opens or its layout
// changes, tells the control through four events (data, editing, update, active), keeps whether
// the control's text was changed since the record was shown, and gives the control the focus
// when the dataset asks for its field.
#pragma once

#include "platform/db/datasource.h"
#include "platform/rtl/component.h"

#include <string>

class TField;

class TFieldDataLink : public TDataLink {
public:
    TFieldDataLink();

    // The field bound, nil while the link is inactive or no name is set.
    TField* Field() const { return FField; }
    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& Value);
    // The control the link belongs to: named in its errors, focused for its field.
    TComponent* Control() const { return FControl; }
    void SetControl(TComponent* Value) { FControl = Value; }
    // Not read-only, a field bound, and the field can be written.
    bool CanModify() const;
    // Editing as the control sees it: the dataset edits and the field can be written.
    bool Editing() const { return FEditing; }
    // Puts the dataset into edit when the field can be written; Editing afterwards.
    bool Edit();
    // The control's text changed: UpdateData will write it back.
    void Modified();
    bool IsModified() const { return FModified; }
    // Shows the field's value again (OnDataChange), dropping the control's pending change.
    void Reset();

    TNotifyEvent OnDataChange;
    TNotifyEvent OnEditingChange;
    TNotifyEvent OnUpdateData;
    TNotifyEvent OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void FocusControl(TField*& Field) override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

private:
    void SetEditing(bool Value);
    void SetField(TField* Value);
    void UpdateField();

    TField* FField = nullptr;
    std::string FFieldName;
    TComponent* FControl = nullptr;
    bool FEditing = false;
    bool FModified = false;
};
