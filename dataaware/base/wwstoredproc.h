// dataaware/base/wwstoredproc.h: TwwStoredProc, the library's stored procedure: TStoredProc with
// the per-field lists, OnFilter and the picture-mask check of the library's datasets
// (wwdatasetpart.h).
#pragma once

#include "dataaware/base/wwdatasetpart.h"
#include "dataaware/base/wwtypes.h"
#include "platform/db/storedproc.h"

#include <functional>
#include <string>

// Forward declaration, so that the event type can name the class.
class TwwStoredProc;
using TwwStoredProcFilterEvent = std::function<void(TwwStoredProc* StoredProc, bool& Accept)>;

// TwwPartOwner lets shared code reach the part through wwPart.
class TwwStoredProc : public TStoredProc, public TwwPartOwner {
public:
    explicit TwwStoredProc(TComponent* AOwner);
    ~TwwStoredProc() override;

    TwwDataSetPart& wwPart() override { return FPart; }

    // The list properties and ValidateWithMask read and write through FPart; the procedure keeps
    // no copies of its own.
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

    // OnFilter has a setter because assigning it notifies the part. OnFilterEscape and
    // OnInvalidValue are plain fields that the part's callbacks and the post check read when they
    // run.
    const TwwStoredProcFilterEvent& OnFilter() const { return FOnFilter; }
    void SetOnFilter(TwwStoredProcFilterEvent Value);
    TDataSetNotifyEvent OnFilterEscape;
    TwwOnFilterOptions OnFilterOptions() const { return FPart.OnFilterOptions(); }
    void SetOnFilterOptions(TwwOnFilterOptions Value) { FPart.SetOnFilterOptions(Value); }
    TwwInvalidValueEvent OnInvalidValue;

    // Answers false whenever OnFilter is assigned.
    bool IsSequenced() override;
    // Forwards FieldName to the part and returns the part's value.
    TParam* FilterFieldValue(const std::string& FieldName)
    {
        return FPart.FilterFieldValue(FieldName);
    }

protected:
    // Each of these overrides calls the base class and adds the part's step, either before or
    // after that call.
    void CloseCursor() override;
    void DoAfterOpen() override;
    void DoBeforePost() override;
    void DoOnCalcFields() override;
    int GetNextRecords() override;
    void DataEvent(TDataEvent Event, std::intptr_t Info) override;

private:
    // FPart is declared before FOnFilter, so it is built first; its callbacks read FOnFilter only
    // when they are called.
    TwwDataSetPart FPart;
    TwwStoredProcFilterEvent FOnFilter;
};
