// dataaware/base/wwtable.h: TwwTable, the library's table. On top of TTable it carries the
// per-field lists and OnFilter of the library's datasets (wwdatasetpart.h), a filter expression
// (wwFilter) the engine evaluates, a Query text that turns the table into the answer of an SQL
// statement, the index and range helpers the search and lookup controls use, and the picture
// masks the table's own validity checks keep.
#pragma once

#include "dataaware/base/wwdatasetpart.h"
#include "dataaware/base/wwtypes.h"
#include "platform/db/table.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/variant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TwwTable;
using TwwTableFilterEvent = std::function<void(TwwTable* Table, bool& Accept)>;

class TwwTable : public TTable, public TwwPartOwner {
public:
    explicit TwwTable(TComponent* AOwner);
    ~TwwTable() override;

    TwwDataSetPart& wwPart() override { return FPart; }

    TStrings* LookupFields() const { return FPart.LookupFields(); }
    void SetLookupFields(TStrings* Value) { FPart.SetLookupFields(Value); }
    TStrings* LookupLinks() const { return FPart.LookupLinks(); }
    void SetLookupLinks(TStrings* Value) { FPart.SetLookupLinks(Value); }
    TStrings* ControlType() const { return FPart.ControlType(); }
    void SetControlType(TStrings* Value) { FPart.SetControlType(Value); }
    TStrings* PictureMasks() const { return FPart.PictureMasks(); }
    void SetPictureMasks(TStrings* Value) { FPart.SetPictureMasks(Value); }

    // The filter expression's lines. On an open table the joined text is installed at once; a
    // text that does not install shows "Fail to set filter" and the lines stay.
    TStrings* wwFilter() const { return FwwFilter.get(); }
    void SetwwFilter(TStrings* Value);
    // The lines as one expression: trailing blanks and tabs cut, empty lines skipped, every line
    // after the first appended as " AND (" line ")".
    std::string JoinedFilterText() const;

    bool SyncSQLByRange() const { return FSyncSQLByRange; }
    void SetSyncSQLByRange(bool Value) { FSyncSQLByRange = Value; }
    bool NarrowSearch() const { return FNarrowSearch; }
    void SetNarrowSearch(bool Value) { FNarrowSearch = Value; }
    Word NarrowSearchUpperChar() const { return FNarrowSearchUpperChar; }
    void SetNarrowSearchUpperChar(Word Value) { FNarrowSearchUpperChar = Value; }

    // An SQL text (or a query by example, whose first word is "query") whose answer the table
    // shows instead of TableName. Setting it closes the table; a text clears TableName,
    // IndexFieldNames, MasterSource and MasterFields.
    TStrings* Query() const { return FQuery.get(); }
    void SetQuery(TStrings* Value);
    // "SQL" or "QBE" once a Query text was opened.
    const std::string& QueryKind() const { return FQueryKind; }

    // A name that is not empty clears Query.
    const std::string& TableName() const { return TTable::TableName(); }
    void SetTableName(const std::string& Value);

    bool ValidateWithMask() const { return FPart.ValidateWithMask(); }
    void SetValidateWithMask(bool Value) { FPart.SetValidateWithMask(Value); }
    TwwInvalidValueEvent OnInvalidValue;
    // Installs the record callback at once (removes it for none).
    const TwwTableFilterEvent& OnFilter() const { return FOnFilter; }
    void SetOnFilter(TwwTableFilterEvent Value);
    TDataSetNotifyEvent OnFilterEscape;
    TwwOnFilterOptions OnFilterOptions() const { return FPart.OnFilterOptions(); }
    void SetOnFilterOptions(TwwOnFilterOptions Value) { FPart.SetOnFilterOptions(Value); }

    bool IsSequenced() override;
    TParam* FilterFieldValue(const std::string& FieldName)
    {
        return FPart.FilterFieldValue(FieldName);
    }

    bool IsDBaseTable() const;
    bool IsParadoxTable() const;
    // The picture mask the table's validity checks keep for the field (Paradox tables only;
    // loaded once per table).
    std::string GetValidityCheckMask(const std::string& FieldName);

    // Indexes. The name of the first index whose fields begin with Fields, exact before
    // partial, without case before with it; "?" when none.
    std::string FindIndexForFields(const std::string& Fields);
    // Selects the index for the first TAB part of the first line.
    bool SelectIndexForFirstField(TStrings* Columns);
    // Selects the index for the fields (";"), keeping the record; false when none fits.
    bool SelectIndexForFields(const std::string& Fields);

    // Searches, with the search-in-progress counter raised meanwhile.
    bool FindNearestText(const std::string& Text, int IndexFieldNo);
    bool FindValue(TDataSet* DataSet, const std::string& SearchText, const std::string& FieldName,
                   int MatchType, bool CaseSensitive);

    // A range from the values to the end.
    void ApplyRangeEnd(const std::vector<Variant>& Values);
    // Cancels the range; on an SQL database with the reset-by-reopen option it reopens the
    // table, keeping the visible field layout.
    void ResetRange();

    // Raised during searches; other controls ignore data changes while it is above zero.
    int SearchInProgress() const { return FSearchInProgress; }
    void BeginSearch() { ++FSearchInProgress; }
    void EndSearch() { --FSearchInProgress; }
    // Set for a while by the search and lookup routines.
    bool ExactRange = false;
    bool LinkIndex = false;

    // What the lookup links keep on a table they opened.
    std::string LookupLinkText;
    bool LookupDoneInPass = false;
    bool LookupFoundInPass = false;
    bool LookupBusy = false;

    // The expression filter's handle (0 for none).
    TFilterHandle& ExpressionFilterHandle() { return FExpressionHandle; }
    bool Preparing() const { return FPreparing; }

protected:
    void OpenCursor(bool InfoQuery = false) override;
    void CloseCursor() override;
    std::unique_ptr<TEngineCursor> CreateHandle() override;
    void PrepareCursor() override;
    void InitFieldDefs() override;
    void DoBeforePost() override;
    void DoOnCalcFields() override;
    int GetNextRecords() override;
    void DataEvent(TDataEvent Event, std::intptr_t Info) override;

private:
    void LoadValidityMasks();
    bool HasQueryText() const;

    TwwDataSetPart FPart;
    std::unique_ptr<TStringList> FwwFilter;
    std::unique_ptr<TStringList> FQuery;
    TwwTableFilterEvent FOnFilter;
    bool FSyncSQLByRange = false;
    bool FNarrowSearch = false;
    Word FNarrowSearchUpperChar = 255;
    TFilterHandle FExpressionHandle = 0;
    bool FPreparing = false;
    std::string FQueryKind;
    std::vector<std::string> FValidityMasks; // "FieldName<TAB>Mask"
    bool FValidityMasksNotLoaded = true;
    int FSearchInProgress = 0;
};

// The table's search-in-progress counter raised for a scope (nil: no table, nothing raised).
class TwwSearchScope {
public:
    explicit TwwSearchScope(TwwTable* Table) : FTable(Table)
    {
        if (FTable != nullptr)
            FTable->BeginSearch();
    }
    ~TwwSearchScope()
    {
        if (FTable != nullptr)
            FTable->EndSearch();
    }
    TwwSearchScope(const TwwSearchScope&) = delete;
    TwwSearchScope& operator=(const TwwSearchScope&) = delete;

private:
    TwwTable* FTable;
};

// Whether the table's current record holds the values in its index fields (as lower-cased
// texts); then FindKey, or on an SQL database with SyncSQLByRange a range. Last is the index of
// the last value; as many values as index fields warn and answer false.
bool TableFindKey(TTable* Table, const std::vector<Variant>& Values, int Last);
// A range on the table's index fields from the source's texts of the fields of the same names.
void ApplyRangeFromDataSet(TTable* Table, TDataSet* Source);
// The fields of the index of that name ("" the primary one).
std::string GetIndexFields(TTable* Table, const std::string& IndexName);
// The first field of IndexFieldNames, or of the current IndexName's fields; empty for none.
std::string GetFirstIndexFieldName(TTable* Table);
// The first index for the fields, exact then partial, with the case flag; "?" when none.
std::string FindIndexForFieldsCase(TTable* Table, const std::string& Fields, bool CaseSensitive);
