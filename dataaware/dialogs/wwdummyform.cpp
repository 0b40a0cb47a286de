/*
 * Tests one record at a time for the filter dialog. FilterRecord first stores the dataset being
 * filtered in FDataSet, which every value lookup below reads. It then lets the dialog's accept
 * handler decide and checks each criterion against the record's value. Values come from the
 * library datasets' own FilterFieldValue when the dataset is one of those types; otherwise they
 * come from the field itself, with a lookup field replaced by the field its value comes from. The
 * single FParam is reused for each such value, so a returned parameter holds only the latest one.
 */
#include "dataaware/dialogs/wwdummyform.h"

#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/base/wwqbe.h"
#include "dataaware/base/wwquery.h"
#include "dataaware/base/wwstoredproc.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwfilterdialog.h"
#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/typemap.h"
#include "platform/rtl/datetime.h"

TwwDummyForm::TwwDummyForm(TwwFilterDialog* Dialog)
    : TCustomForm(nullptr), FDialog(Dialog),
      FParam(std::make_unique<TParam>(nullptr, ptUnknown, "FilterValue"))
{
}

TwwDummyForm::~TwwDummyForm() = default;

TParam* TwwDummyForm::LibraryFieldValue(const std::string& FieldName)
{
    // Checked in this order; a dataset of none of these four types gives nil, which sends callers
    // to the record's own fields.
    if (auto* Table = dynamic_cast<TwwTable*>(FDataSet))
        return Table->FilterFieldValue(FieldName);
    if (auto* Query = dynamic_cast<TwwQuery*>(FDataSet))
        return Query->FilterFieldValue(FieldName);
    if (auto* Qbe = dynamic_cast<TwwQBE*>(FDataSet))
        return Qbe->FilterFieldValue(FieldName);
    if (auto* Proc = dynamic_cast<TwwStoredProc*>(FDataSet))
        return Proc->FilterFieldValue(FieldName);
    return nullptr;
}

TField* TwwDummyForm::RecordField(const std::string& FieldName)
{
    // A nil dataset is treated like a missing field and raises the same error.
    TField* Field = FDataSet != nullptr ? FDataSet->FindField(FieldName) : nullptr;
    if (Field == nullptr)
        throw EDatabaseError("Field '" + FieldName + "' not found");
    // For a lookup field the helper gets a callback that fills FParam from the dataset's field of
    // a given name; a result field it finds replaces the lookup field.
    if (Field->Lookup()) {
        TField* Result = wwcommon::FindLookupResultField(
            FDataSet, Field, [this](const std::string& Name) -> TParam* {
                wwcommon::SetParamFromField(FDataSet->FindField(Name), FParam.get());
                return FParam.get();
            });
        if (Result != nullptr)
            Field = Result;
    }
    return Field;
}

TParam* TwwDummyForm::FilterRecordFieldValue(const std::string& FieldName)
{
    if (TParam* Value = LibraryFieldValue(FieldName))
        return Value;
    wwcommon::SetParamFromField(RecordField(FieldName), FParam.get());
    return FParam.get();
}

namespace {

std::string MomentText(TFieldType Type, TDateTime Value)
{
    // Only ftDate and ftTime get their own text form; ftDateTime gets date and time text.
    return Type == ftDate   ? DateToStr(Value)
           : Type == ftTime ? TimeToStr(Value)
                            : DateTimeToStr(Value);
}

} // namespace

TwwRecordValue TwwDummyForm::RecordValue(const std::string& FieldName)
{
    TwwRecordValue Value;
    TField* Own = FDataSet->FindField(FieldName);
    if (Own == nullptr)
        throw EDatabaseError("Field '" + FieldName + "' not found");
    Value.DataType = Own->DataType();
    Value.Size = Own->Size();
    const bool Moment =
        Value.DataType == ftDate || Value.DataType == ftTime || Value.DataType == ftDateTime;
    // A library parameter held as a string keeps its own text even for a date field, so no date
    // conversion is tried on it.
    if (TParam* Param = LibraryFieldValue(FieldName)) {
        Value.IsNull = Param->IsNull();
        // A value held as stored comes as its text.
        if (!Value.IsNull)
            Value.Text = Moment && Param->DataType() != ftString
                             ? MomentText(Value.DataType, Param->AsDateTime())
                             : Param->AsString();
        return Value;
    }
    // The field itself, at its own size.
    TField* Field = RecordField(FieldName);
    Value.IsNull = Field->IsNull();
    if (!Value.IsNull)
        Value.Text = Moment && FieldTypeHolds(Value.DataType, Field->Value())
                         ? MomentText(Value.DataType, Field->AsDateTime())
                         : Field->AsString();
    return Value;
}

void TwwDummyForm::FilterRecord(TDataSet* DataSet, bool& Accept)
{
    // Accept starts true, so a handler that leaves it alone passes the record; clearing
    // DefaultFiltering keeps the handler's verdict and skips the criteria.
    Accept = true;
    bool DefaultFiltering = true;
    FDataSet = DataSet;
    if (FDialog->OnAcceptFilterRecord)
        FDialog->OnAcceptFilterRecord(FDialog, DataSet, Accept, DefaultFiltering);
    if (!Accept || !DefaultFiltering)
        return;
    TwwRecordTestSettings Settings;
    Settings.Words = FDialog->FieldOperators()->Words();
    Settings.Epsilon = FDialog->Rounding()->Epsilon();
    Settings.PadChar = FDialog->UpperRangePadChar();
    for (const auto& Criterion : FDialog->FieldInfo()) {
        // A criterion with no field name, or with one this dataset lacks, is matched by its
        // display label, and the found name is written back into the criterion for later records.
        if (Criterion->FieldName.empty() || DataSet->FindField(Criterion->FieldName) == nullptr)
            Criterion->FieldName = FDialog->FindFieldByDisplayLabel(Criterion->DisplayLabel);
        // A criterion left over from another layout of the dataset is passed over.
        if (Criterion->FieldName.empty())
            continue;
        // Stops at the first failing criterion; with no criteria, every record is accepted.
        if (!RecordPassesCriterion(*Criterion, RecordValue(Criterion->FieldName), Settings)) {
            Accept = false;
            return;
        }
    }
}
