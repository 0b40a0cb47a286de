// dataaware/base/wwdatasetpart.h: what the library's four datasets (TwwTable, TwwQuery, TwwQBE,
// TwwStoredProc) share, written once: the per-field lists, the state of the record-callback
// filter behind OnFilter and its options, the lookup tables opened for LookupFields, the
// picture-mask check before Post, and the value of a field in the record under test.
#pragma once

#include "dataaware/base/wwrecordfilter.h"
#include "dataaware/base/wwtypes.h"
#include "platform/db/cursorfilters.h"
#include "platform/db/cursorhandle.h"
#include "platform/db/params.h"
#include "platform/rtl/stringlist.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataSet;
class TDBDataSet;
class TField;
class TwwTable;

// The lookup tables a dataset opened for its LookupFields; the dataset owns them.
using TwwLookupTables = std::vector<TwwTable*>;

class TwwDataSetPart : public TwwRecordFilterHost {
public:
    // What the dataset answers for itself: whether OnFilter is assigned, calling it, and
    // calling OnFilterEscape.
    using THasFilter = std::function<bool()>;
    using TCallFilter = std::function<void(bool& Accept)>;
    using TCallFilterEscape = std::function<void()>;

    TwwDataSetPart(TDBDataSet* DataSet, THasFilter HasFilter, TCallFilter CallFilter,
                   TCallFilterEscape CallFilterEscape, TwwRecordFilterKind Kind = rfkFull);
    ~TwwDataSetPart() override;
    TwwDataSetPart(const TwwDataSetPart&) = delete;
    TwwDataSetPart& operator=(const TwwDataSetPart&) = delete;

    TDBDataSet* DataSet() const { return FDataSet; }

    // The per-field lists; each setter copies the lines.
    TStrings* ControlType() const { return FControlType.get(); }
    void SetControlType(TStrings* Value) { FControlType->Assign(Value); }
    TStrings* LookupFields() const { return FLookupFields.get(); }
    void SetLookupFields(TStrings* Value) { FLookupFields->Assign(Value); }
    TStrings* LookupLinks() const { return FLookupLinks.get(); }
    void SetLookupLinks(TStrings* Value) { FLookupLinks->Assign(Value); }
    TStrings* PictureMasks() const { return FPictureMasks.get(); }
    void SetPictureMasks(TStrings* Value) { FPictureMasks->Assign(Value); }

    bool ValidateWithMask() const { return FValidateWithMask; }
    void SetValidateWithMask(bool Value) { FValidateWithMask = Value; }

    // OnFilter's options. Clearing ofoEnabled on an active dataset with an OnFilter handler
    // shows the records the handler hid at once; setting it only stores it.
    TwwOnFilterOptions OnFilterOptions() const { return FOnFilterOptions; }
    void SetOnFilterOptions(TwwOnFilterOptions Value);

    // What the record callback asks.
    TDataSet& FilterDataSet() override;
    TwwRecordFilterState& RecordFilterState() override { return FFilterState; }
    bool HasOnFilter() const override { return FHasFilter(); }
    void DoOnFilter(bool& Accept) override { FCallFilter(Accept); }
    bool FilterEnabled() const override { return FOnFilterOptions.Contains(ofoEnabled); }
    bool ShowHourGlass() const override { return FOnFilterOptions.Contains(ofoShowHourGlass); }
    bool CancelOnEscape() const override { return FOnFilterOptions.Contains(ofoCancelOnEscape); }
    bool CheckEscape() override;
    void DoOnFilterEscape() override { FCallFilterEscape(); }
    TwwRecordFilterState& FilterState() { return FFilterState; }
    // Installs the record callback on the dataset's cursor when OnFilter is assigned, removes
    // it when not; false when nothing could be installed (no cursor, or the engine refused).
    bool InstallRecordCallback();
    // After OnFilter of a query, QBE or stored procedure changed: none removes the callback, a
    // handler on an open dataset installs it, showing Warning when that fails.
    void OnFilterChanged(const std::string& Warning);

    TwwLookupTables& LookupTables() { return FLookupTables; }
    // Frees the lookup tables opened so far.
    void FreeLookupTables();

    // The calculated-fields step: drops the entries of fields the dataset lacks, then fills
    // the linked lookup fields of the current record.
    void CalculateLookupFields();
    // Before Post: when ValidateWithMask, every field against its picture mask.
    void ValidateBeforePost(const TwwInvalidValueEvent& OnInvalidValue);
    // After every fetch and data event: the arrow again when the callback showed the
    // hourglass.
    void RestoreHourGlass();

    // The value of a field in the record under test (inside OnFilter), taken at its own size
    // from the engine. Raises "Field '%s' not found" for a name the dataset lacks.
    TParam* FilterFieldValue(const std::string& FieldName);

private:
    // While the dataset opens it has no fields, yet the engine judges the new cursor's record as
    // the callback goes in: the value of the cursor's column of that name, if there is one.
    bool ColumnValueWhileOpening(const std::string& FieldName, const TCursorRecord* Record,
                                 TParam* Param);

    TDBDataSet* FDataSet;
    THasFilter FHasFilter;
    TCallFilter FCallFilter;
    TCallFilterEscape FCallFilterEscape;
    TwwRecordFilterKind FKind;
    std::unique_ptr<TStringList> FControlType;
    std::unique_ptr<TStringList> FLookupFields;
    std::unique_ptr<TStringList> FLookupLinks;
    std::unique_ptr<TStringList> FPictureMasks;
    bool FValidateWithMask = true;
    TwwOnFilterOptions FOnFilterOptions;
    TwwRecordFilterState FFilterState;
    TwwLookupTables FLookupTables;
    std::unique_ptr<TParams> FFilterParams; // holds the one parameter FilterFieldValue answers
};

// What each of the four datasets implements, so that code given any dataset finds the part.
class TwwPartOwner {
public:
    virtual TwwDataSetPart& wwPart() = 0;

protected:
    ~TwwPartOwner() = default;
};

// What a query or stored procedure shows when it cannot filter through OnFilter.
extern const char* const SLiveQueryFilterWarning;

// The shared part of one of the library's datasets; nil for any other dataset.
TwwDataSetPart* FindwwDataSetPart(TDataSet* DataSet);

// Whether the dataset's current index maps to the fields ("A;B"), ignoring case unless asked.
bool FieldsMapToIndex(TDataSet* DataSet, const std::string& Fields, bool CaseSensitive);
