// dataaware/base/wwqbe.h: TwwQBE, a dataset over the answer of a query-by-example text, whose
// parameters are written "~name". It carries the per-field lists and OnFilter of the library's
// datasets (wwdatasetpart.h). Errors of a run reach OnError with the engine's code and leave the
// dataset without a cursor; a password error asks the session for a password and runs again.
#pragma once

#include "dataaware/base/wwdatasetpart.h"
#include "dataaware/base/wwtypes.h"
#include "platform/db/dbdataset.h"
#include "platform/db/query.h"
#include "platform/rtl/stringlist.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TwwQBE;
using TwwQBEFilterEvent = std::function<void(TwwQBE* Qbe, bool& Accept)>;
using TwwQBEErrorEvent = std::function<void(TwwQBE* Qbe, int ErrorCode)>;

class TwwQBE : public TDBDataSet, public TwwPartOwner {
public:
    explicit TwwQBE(TComponent* AOwner);
    ~TwwQBE() override;

    TwwDataSetPart& wwPart() override { return FPart; }

    TStrings* ControlType() const { return FPart.ControlType(); }
    void SetControlType(TStrings* Value) { FPart.SetControlType(Value); }
    TStrings* LookupFields() const { return FPart.LookupFields(); }
    void SetLookupFields(TStrings* Value) { FPart.SetLookupFields(Value); }
    TStrings* LookupLinks() const { return FPart.LookupLinks(); }
    void SetLookupLinks(TStrings* Value) { FPart.SetLookupLinks(Value); }
    TStrings* PictureMasks() const { return FPart.PictureMasks(); }
    void SetPictureMasks(TStrings* Value) { FPart.SetPictureMasks(Value); }

    // The query text; setting it on an open dataset reopens it.
    TStrings* QBE() const { return FQBE.get(); }
    void SetQBE(TStrings* Value);
    const std::string& AnswerTable() const { return FAnswerTable; }
    void SetAnswerTable(const std::string& Value) { FAnswerTable = Value; }
    bool AuxiliaryTables() const { return FAuxiliaryTables; }
    void SetAuxiliaryTables(bool Value) { FAuxiliaryTables = Value; }
    bool BlankAsZero() const { return FBlankAsZero; }
    void SetBlankAsZero(bool Value) { FBlankAsZero = Value; }
    TDataSetUpdateObject* UpdateObject() const { return FUpdateObject; }
    void SetUpdateObject(TDataSetUpdateObject* Value) { FUpdateObject = Value; }

    const TwwQBEFilterEvent& OnFilter() const { return FOnFilter; }
    void SetOnFilter(TwwQBEFilterEvent Value);
    TDataSetNotifyEvent OnFilterEscape;
    TwwOnFilterOptions OnFilterOptions() const { return FPart.OnFilterOptions(); }
    void SetOnFilterOptions(TwwOnFilterOptions Value) { FPart.SetOnFilterOptions(Value); }
    TwwInvalidValueEvent OnInvalidValue;
    TwwQBEErrorEvent OnError;

    // The "~name" parameters and their values, in step.
    std::vector<std::string> ParamNames;
    std::vector<std::string> ParamValues;

    bool IsSequenced() override;
    TParam* FilterFieldValue(const std::string& FieldName)
    {
        return FPart.FilterFieldValue(FieldName);
    }

    // Runs the text into Cursor (nil when it has no answer); the engine's code, which OnError
    // also hears when it is not 0.
    virtual int ExecuteQBE(std::unique_ptr<TEngineCursor>& Cursor);

protected:
    void OpenCursor(bool InfoQuery = false) override;
    void CloseCursor() override;
    std::unique_ptr<TEngineCursor> CreateHandle() override;
    void DoAfterOpen() override;
    void DoOnCalcFields() override;
    int GetNextRecords() override;
    void DataEvent(TDataEvent Event, std::intptr_t Info) override;

private:
    // Runs the text, asking for a password on the password codes; nil without an answer.
    std::unique_ptr<TEngineCursor> RunQBE();

    TwwDataSetPart FPart;
    std::unique_ptr<TStringList> FQBE;
    std::string FAnswerTable;
    bool FAuxiliaryTables = true;
    bool FBlankAsZero = true;
    TComponentRef<TDataSetUpdateObject> FUpdateObject{this};
    TwwQBEFilterEvent FOnFilter;
    std::unique_ptr<TEngineCursor> FPreparedHandle;
    bool FHandlePrepared = false;
    bool FNoAnswer = false;
};

// The QBE text with every "~name" replaced by its value (names from the last to the first,
// ignoring case) and every other "~" word by one blank.
std::string SubstituteQBEParams(const std::string& Line, const std::vector<std::string>& Names,
                                const std::vector<std::string>& Values);
