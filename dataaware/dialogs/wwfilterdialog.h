// dataaware/dialogs/wwfilterdialog.h: TwwFilterDialog, the filter dialog component: Execute
// shows the filter form and applies the criteria to the data source's dataset by its record
// filter (wwfilterlocal.h, wwdummyform.h), its Filter text or a query's rewritten SQL
// (wwfilterroutes.h). A facade: the work is done by those parts.
#pragma once

#include "dataaware/dialogs/wwcustomdialog.h"
#include "dataaware/dialogs/wwfilterdialogtypes.h"
#include "dataaware/dialogs/wwfilterinfo.h"

#include <memory>
#include <string>
#include <vector>

class TDataSource;
class TStringList;
class TwwDummyForm;
class TwwFilterDataLink;

class TwwFilterDialog : public TwwCustomDialog {
public:
    explicit TwwFilterDialog(TComponent* AOwner);
    ~TwwFilterDialog() override;

    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override;

    // Published.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    TwwFilterDialogSummaryEvent OnDialogSummary;
    TwwFilterDialogOptions Options() const { return FOptions; }
    void SetOptions(TwwFilterDialogOptions Value) { FOptions = Value; }
    TwwFilterDialogSort SortBy() const { return FSortBy; }
    void SetSortBy(TwwFilterDialogSort Value) { FSortBy = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TwwFilterMethod FilterMethod() const { return FFilterMethod; }
    // Refused with a warning for a dataset that has no SQL.
    void SetFilterMethod(TwwFilterMethod Value);
    TwwDefaultMatchType DefaultMatchType() const { return FDefaultMatchType; }
    void SetDefaultMatchType(TwwDefaultMatchType Value) { FDefaultMatchType = Value; }
    TwwDefaultFilterBy DefaultFilterBy() const { return FDefaultFilterBy; }
    void SetDefaultFilterBy(TwwDefaultFilterBy Value) { FDefaultFilterBy = Value; }
    const std::string& DefaultField() const { return FDefaultField; }
    void SetDefaultField(const std::string& Value) { FDefaultField = Value; }
    TwwFilterFieldsFetchType FieldsFetchMethod() const { return FFieldsFetchMethod; }
    void SetFieldsFetchMethod(TwwFilterFieldsFetchType Value) { FFieldsFetchMethod = Value; }
    TwwFieldOperators* FieldOperators() const { return FFieldOperators.get(); }
    void SetFieldOperators(TwwFieldOperators* Value);
    TwwFilterDialogRounding* Rounding() const { return FRounding.get(); }
    void SetRounding(TwwFilterDialogRounding* Value);
    TwwFilterPropertyOptions* FilterPropertyOptions() const { return FFilterPropertyOptions.get(); }
    void SetFilterPropertyOptions(TwwFilterPropertyOptions* Value);
    TwwOnFilterPropertyOptions OnFilterPropertyOptions() const { return FOnFilterPropertyOptions; }
    void SetOnFilterPropertyOptions(TwwOnFilterPropertyOptions Value)
    {
        FOnFilterPropertyOptions = Value;
    }
    TStrings* SelectedFields() const;
    void SetSelectedFields(TStrings* Value);
    TwwFilterOptimization FilterOptimization() const { return FFilterOptimization; }
    void SetFilterOptimization(TwwFilterOptimization Value) { FFilterOptimization = Value; }
    unsigned UpperRangePadChar() const { return FUpperRangePadChar; }
    void SetUpperRangePadChar(unsigned Value) { FUpperRangePadChar = Value; }
    int DlgHeight() const { return FDlgHeight; }
    // Values of 267 or less are ignored.
    void SetDlgHeight(int Value);
    TwwQueryFormatDateMode QueryFormatDateMode() const { return FQueryFormatDateMode; }
    void SetQueryFormatDateMode(TwwQueryFormatDateMode Value) { FQueryFormatDateMode = Value; }
    TwwSQLTablesCollection* SQLTables() const { return FSQLTables.get(); }
    void SetSQLTables(TwwSQLTablesCollection* Value);
    const std::string& SQLUpperString() const { return FSQLUpperString; }
    void SetSQLUpperString(const std::string& Value) { FSQLUpperString = Value; }
    const std::string& SQLPropertyName() const { return FSQLPropertyName; }
    void SetSQLPropertyName(const std::string& Value) { FSQLPropertyName = Value; }
    TwwOnInitFilterDlgEvent OnInitDialog;
    TwwOnExecuteSQLEvent OnExecuteSQL;
    TwwOnEncodeValueEvent OnEncodeValue;
    TwwOnEncodeDateTimeEvent OnEncodeDateTime;
    TwwOnSelectFilterField OnSelectField;
    TwwOnInitTempDataSetEvent OnInitTempDataSet;
    TwwOnAcceptFilterRecord OnAcceptFilterRecord;

    // The criteria (kept between runs) and the offered fields (rebuilt with each form).
    TwwFieldInfoList& FieldInfo() { return FFieldInfo; }
    TwwDBFieldInfoList& AllFields() { return FAllFields; }
    std::vector<const TwwFieldInfo*> Criteria() const;
    // The criteria replaced by copies of Source's, field names resolved by display label.
    void TakeCriteria(const TwwFieldInfoList& Source);
    // A field name of the dataset whose display label (or name) is Label; empty when none.
    std::string FindFieldByDisplayLabel(const std::string& Label) const;

    // Applies the criteria as Execute does after OK.
    void ApplyFilter();
    // The Filter text route; false when applying failed or a criterion stopped it.
    bool FilterPropertyText();
    // The SQL route: the WHERE lines into Lines; with Apply put into the query, which reopens.
    // False when a criterion stopped it.
    bool SQLWhereLines(TStrings* Lines, bool Apply);
    void InsertWhereLines(const std::vector<std::string>& CriteriaLines);
    void BuildFieldList();
    std::string GetSQLPropertyName() const;
    // The dataset whose SQL is rewritten: a query, or nil.
    TQuery* SQLDataSet() const;
    // The settings both texts are written with, from the properties.
    TwwCriteriaTextSettings TextSettings() const;
    // The base SQL saved by the first SQL run (empty before).
    const std::vector<std::string>& BaseSQL() const { return FBaseSQL; }
    bool HasBaseSQL() const { return FHasBaseSQL; }
    void SetBaseSQL(const std::vector<std::string>& Lines)
    {
        FBaseSQL = Lines;
        FHasBaseSQL = true;
    }
    // Shows the summary of Criteria (the handler's, else the summary view).
    virtual void DoDialogSummary(const TwwFieldInfoList& Criteria);

    // What the parts share.
    TwwDummyForm* DummyForm() const { return FDummyForm.get(); }
    bool Closing() const { return FClosing; }
    void SetClosing(bool Value) { FClosing = Value; }
    bool RangeApplied() const { return FRangeApplied; }
    void SetRangeApplied(bool Value) { FRangeApplied = Value; }
    // The data link's active change: closing the dataset may clear the criteria.
    virtual void DataLinkActiveChanged();
    // The form while it is shown.
    TwwFilterDlg* Form() const { return FForm; }

private:
    std::unique_ptr<TwwFilterDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    TwwFilterDialogOptions FOptions{fdShowCaseSensitive, fdShowOKCancel, fdShowViewSummary,
                                    fdShowFieldOrder, fdShowValueRangeTab};
    TwwFilterDialogSort FSortBy = fdSortByFieldNo;
    std::string FCaption;
    TwwFilterMethod FFilterMethod = fdByFilter;
    TwwDefaultMatchType FDefaultMatchType = fdMatchStart;
    TwwDefaultFilterBy FDefaultFilterBy = fdSmartFilter;
    std::string FDefaultField;
    TwwFilterFieldsFetchType FFieldsFetchMethod = fmUseTTable;
    std::unique_ptr<TwwFieldOperators> FFieldOperators;
    std::unique_ptr<TwwFilterDialogRounding> FRounding;
    std::unique_ptr<TwwFilterPropertyOptions> FFilterPropertyOptions;
    TwwOnFilterPropertyOptions FOnFilterPropertyOptions{fdClearWhenNoCriteria,
                                                        fdClearWhenCloseDataSet};
    std::unique_ptr<TStringList> FSelectedFields;
    TwwFilterOptimization FFilterOptimization = fdNone;
    unsigned FUpperRangePadChar = 'z';
    int FDlgHeight = 267;
    TwwQueryFormatDateMode FQueryFormatDateMode = qfdMonthDayYear;
    std::unique_ptr<TwwSQLTablesCollection> FSQLTables;
    std::string FSQLUpperString;
    std::string FSQLPropertyName;

    TwwFieldInfoList FFieldInfo;
    TwwDBFieldInfoList FAllFields;
    std::vector<std::string> FBaseSQL;
    bool FHasBaseSQL = false;
    std::unique_ptr<TwwDummyForm> FDummyForm;
    TwwFilterDlg* FForm = nullptr;
    bool FClosing = false;
    bool FRangeApplied = false;
};

void RegisterFilterDialog();
