// dataaware/base/wwquery.h: TwwQuery, the library's query: TQuery with the per-field lists,
// OnFilter and the picture-mask check of the library's datasets (wwdatasetpart.h).
#pragma once

#include "dataaware/base/wwdatasetpart.h"
#include "dataaware/base/wwtypes.h"
#include "platform/db/query.h"

#include <functional>
#include <string>

class TwwQuery;
using TwwQueryFilterEvent = std::function<void(TwwQuery* Query, bool& Accept)>;

class TwwQuery : public TQuery, public TwwPartOwner {
public:
    explicit TwwQuery(TComponent* AOwner);
    ~TwwQuery() override;

    TwwDataSetPart& wwPart() override { return FPart; }

    TStrings* ControlType() const { return FPart.ControlType(); }
    void SetControlType(TStrings* Value) { FPart.SetControlType(Value); }
    TStrings* LookupFields() const { return FPart.LookupFields(); }
    void SetLookupFields(TStrings* Value) { FPart.SetLookupFields(Value); }
    TStrings* LookupLinks() const { return FPart.LookupLinks(); }
    void SetLookupLinks(TStrings* Value) { FPart.SetLookupLinks(Value); }
    TStrings* PictureMasks() const { return FPart.PictureMasks(); }
    void SetPictureMasks(TStrings* Value) { FPart.SetPictureMasks(Value); }
    bool ValidateWithMask() const { return FPart.ValidateWithMask(); }
    void SetValidateWithMask(bool Value) { FPart.SetValidateWithMask(Value); }

    // None removes the record callback; a handler on an open query installs it, warning when
    // the query cannot filter locally.
    const TwwQueryFilterEvent& OnFilter() const { return FOnFilter; }
    void SetOnFilter(TwwQueryFilterEvent Value);
    TDataSetNotifyEvent OnFilterEscape;
    TwwOnFilterOptions OnFilterOptions() const { return FPart.OnFilterOptions(); }
    void SetOnFilterOptions(TwwOnFilterOptions Value) { FPart.SetOnFilterOptions(Value); }
    TwwInvalidValueEvent OnInvalidValue;

    // The answer table a query by example would write its answer to; empty by default.
    std::string AnswerTable;

    bool IsSequenced() override;
    TParam* FilterFieldValue(const std::string& FieldName)
    {
        return FPart.FilterFieldValue(FieldName);
    }

protected:
    void OpenCursor(bool InfoQuery = false) override;
    void CloseCursor() override;
    void DoAfterOpen() override;
    void DoBeforePost() override;
    void DoOnCalcFields() override;
    int GetNextRecords() override;
    void DataEvent(TDataEvent Event, std::intptr_t Info) override;

private:
    TwwDataSetPart FPart;
    TwwQueryFilterEvent FOnFilter;
};
