// dataaware/dialogs/wwdummyform.h: TwwDummyForm, the hidden form that carries the filter
// dialog's record filter: each record the dataset fetches is tested against the criteria.
#pragma once

#include "dataaware/dialogs/wwfilterrecordtest.h"
#include "platform/forms/form.h"

#include <memory>
#include <string>

class TDataSet;
class TField;
class TParam;
class TwwFilterDialog;

class TwwDummyForm : public TCustomForm {
public:
    explicit TwwDummyForm(TwwFilterDialog* Dialog);
    ~TwwDummyForm() override;

    TwwFilterDialog* Dialog() const { return FDialog; }
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value) { FDataSet = Value; }

    // The record filter (the datasets' OnFilterRecord): the accept handler first, then every
    // criterion in order; the first that fails rejects the record.
    void FilterRecord(TDataSet* DataSet, bool& Accept);
    // The value of a field in the record under test: the library datasets' FilterFieldValue,
    // else the field's own value in the form's parameter. Raises for a name the dataset lacks.
    TParam* FilterRecordFieldValue(const std::string& FieldName);
    // The record's value of a field as the record test reads it, at its own size.
    TwwRecordValue RecordValue(const std::string& FieldName);

private:
    // The library datasets' value of the record under test; nil for other datasets.
    TParam* LibraryFieldValue(const std::string& FieldName);
    // The dataset's field, or the field a lookup field's value comes from.
    TField* RecordField(const std::string& FieldName);

    TwwFilterDialog* FDialog;
    TDataSet* FDataSet = nullptr;
    std::unique_ptr<TParam> FParam;
};
