// dataaware/grid/wwgridditto.cpp: the ditto settings and the grid's ditto operations.
#include "dataaware/grid/wwgridditto.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/forms/menus.h"

// Copies all four settings only when Source is another TwwDittoAttributes; any other source goes
// to the base Assign.
void TwwDittoAttributes::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwDittoAttributes*>(Source)) {
        FDittoDirection = Other->FDittoDirection;
        FShortCutDittoField = Other->FShortCutDittoField;
        FShortCutDittoRecord = Other->FShortCutDittoRecord;
        FOptions = Other->FOptions;
        return;
    }
    TPersistent::Assign(Source);
}

bool TwwCustomDBGrid::DittoField(TField* AField, TwwDittoDirection Direction)
{
    TwwGridDataLink* Link = DataLink();
    TDataSet* Set = Link->DataSet();
    if (AField == nullptr || Set == nullptr || !Link->Active())
        return false;
    const TwwDittoOptions Skip = Input()->DittoAttributes()->Options();
    if (Skip.Contains(wwdoSkipReadOnlyFields)) {
        if (AField->ReadOnly() || Columns()->ColumnByName(AField->FieldName())->IsReadOnly())
            return false;
    }
    if (Skip.Contains(wwdoSkipBlobFields) && AField->IsBlob())
        return false;
    const int Active = Link->ActiveRecord();
    // The source is the buffered record above unless Direction is wwDittoNext, else the one below
    // unless it is wwDittoPrior; wwDittoPriorOrNext tries above first. Example: Active 0,
    // RecordCount 3, wwDittoPriorOrNext gives From 1; wwDittoPrior gives -1 and nothing is copied.
    int From = -1;
    if (Direction != wwDittoNext && Active > 0)
        From = Active - 1;
    else if (Direction != wwDittoPrior && Active + 1 < Link->RecordCount())
        From = Active + 1;
    if (From < 0)
        return false;
    // The neighbour's value is read by moving the link's active record, which is restored before
    // the handler and the write so the value lands on the current record.
    Link->SetActiveRecord(From);
    std::string Value = AField->AsString();
    Link->SetActiveRecord(Active);
    bool Allow = true;
    // The handler may rewrite Value or clear Allow to stop the copy.
    if (Input()->OnDitto)
        Input()->OnDitto(this, Set, AField, Value, Allow);
    if (!Allow || !CanEditModify())
        return false;
    AField->SetAsString(Value);
    return true;
}

bool TwwCustomDBGrid::DittoKey(Word Key, TShiftState Shift)
{
    const TwwDittoAttributes* Ditto = Input()->DittoAttributes();
    const TShortCut Pressed = ShortCut(Key, Shift);
    // A key without a shortcut never matches an unset shortcut of 0.
    if (Pressed == 0)
        return false;
    TDataSet* Set = DataLink()->DataSet();
    // The record shortcut is checked first and needs a dataset; without one the same key can still
    // act as the field shortcut. Either shortcut consumes the key even when no field was copied.
    if (Pressed == Ditto->ShortCutDittoRecord() && Set != nullptr) {
        const TwwDittoDirection Direction = Ditto->DittoDirection();
        // Only the fields mapped to the grid's data columns are copied, else every field of the
        // dataset; each field's own result is ignored.
        if (Ditto->Options().Contains(wwdoSkipHiddenFields)) {
            for (int I = 0; I < FieldCount(); ++I)
                DittoField(Field(I), Direction);
        } else {
            for (int I = 0; I < Set->FieldCount(); ++I)
                DittoField(Set->Fields()->Fields(I), Direction);
        }
        return true;
    }
    if (Pressed == Ditto->ShortCutDittoField()) {
        DittoField(SelectedField(), Ditto->DittoDirection());
        return true;
    }
    return false;
}
