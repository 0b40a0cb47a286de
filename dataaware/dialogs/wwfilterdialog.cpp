/*
 * Implements the filter dialog component, which owns its option objects, the selected-field list
 * and the SQL tables collection, and keeps the criteria between runs. Execute checks the dataset,
 * shows the filter form modally and, after OK, takes the form's criteria back when they changed or
 * the dataset's filter is not enabled. TakeCriteria re-resolves each copied criterion's field name
 * by display label, and then ApplyFilter runs. ApplyFilter enables the dataset's filter option and
 * then uses the local record filter for a non-query dataset or for fdByFilter; otherwise it
 * rewrites the query's SQL. Deactivation reported by the data link can clear the criteria when the
 * dataset closes.
 */
#include "dataaware/dialogs/wwfilterdialog.h"

#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/dialogs/wwdummyform.h"
#include "dataaware/dialogs/wwfilterdatalink.h"
#include "dataaware/dialogs/wwfilterdlg.h"
#include "dataaware/dialogs/wwfilterfieldsource.h"
#include "dataaware/dialogs/wwfilterlocal.h"
#include "dataaware/dialogs/wwfilterroutes.h"
#include "dataaware/dialogs/wwfiltersummary.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"

// Every owned object exists before RegisterFilterDialog runs. The data link gets this dialog, so
// its active changes come back through DataLinkActiveChanged.
TwwFilterDialog::TwwFilterDialog(TComponent* AOwner)
    : TwwCustomDialog(AOwner), FDataLink(std::make_unique<TwwFilterDataLink>(this)),
      FFieldOperators(std::make_unique<TwwFieldOperators>()),
      FRounding(std::make_unique<TwwFilterDialogRounding>()),
      FFilterPropertyOptions(std::make_unique<TwwFilterPropertyOptions>()),
      FSelectedFields(std::make_unique<TStringList>()),
      FSQLTables(std::make_unique<TwwSQLTablesCollection>(this))
{
    RegisterFilterDialog();
}

TwwFilterDialog::~TwwFilterDialog()
{
    // The dataset keeps no handler of the form that goes with this dialog.
    TDataSet* DataSet = GetPrimaryDataSet();
    // This applies only when the dummy form was made for this same dataset and that dataset is not
    // itself being destroyed.
    if (FDummyForm && DataSet != nullptr && FDummyForm->DataSet() == DataSet &&
        !DataSet->ComponentState().Contains(csDestroying))
        wwfilterlocal::ClearFilterEvent(DataSet);
    // FClosing is set before the link is detached, so an active change raised during the detach
    // returns early in DataLinkActiveChanged instead of clearing the criteria.
    FClosing = true;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TwwFilterDialog::DataSource() const
{
    return FDataLink->DataSource();
}

// FDataSourceRef follows the same source, and its callback resets the source to null. A TTable
// dataset forces FilterMethod back to fdByFilter.
void TwwFilterDialog::SetDataSource(TDataSource* Value)
{
    FDataLink->SetDataSource(Value);
    FDataSourceRef = Value;
    if (Value != nullptr && dynamic_cast<TTable*>(Value->DataSet()) != nullptr)
        FFilterMethod = fdByFilter;
}

TDataSet* TwwFilterDialog::GetPrimaryDataSet()
{
    return DataSource() != nullptr ? DataSource()->DataSet() : nullptr;
}

TQuery* TwwFilterDialog::SQLDataSet() const
{
    return DataSource() != nullptr ? dynamic_cast<TQuery*>(DataSource()->DataSet()) : nullptr;
}

// An empty SQLPropertyName means the property named "SQL".
std::string TwwFilterDialog::GetSQLPropertyName() const
{
    return FSQLPropertyName.empty() ? std::string("SQL") : FSQLPropertyName;
}

// With no dataset, or with a query dataset, any value is stored. For any other dataset the value
// is never stored: fdByFilter passes silently, and any other value only shows a warning.
void TwwFilterDialog::SetFilterMethod(TwwFilterMethod Value)
{
    TDataSet* DataSet = DataSource() != nullptr ? DataSource()->DataSet() : nullptr;
    if (DataSet == nullptr || SQLDataSet() != nullptr) {
        FFilterMethod = Value;
        return;
    }
    if (Value != fdByFilter)
        MessageDlg("Invalid FilterMethod for Dataset. \rOnly fdByFilter is supported for this "
                   "type of Dataset",
                   mtWarning, {mbOK}, 0);
}

// These setters copy the given object's contents into the dialog's own instance with Assign. The
// dialog keeps ownership and does not store the passed pointer.
void TwwFilterDialog::SetFieldOperators(TwwFieldOperators* Value)
{
    FFieldOperators->Assign(Value);
}

void TwwFilterDialog::SetRounding(TwwFilterDialogRounding* Value)
{
    FRounding->Assign(Value);
}

void TwwFilterDialog::SetFilterPropertyOptions(TwwFilterPropertyOptions* Value)
{
    FFilterPropertyOptions->Assign(Value);
}

TStrings* TwwFilterDialog::SelectedFields() const
{
    return FSelectedFields.get();
}

void TwwFilterDialog::SetSelectedFields(TStrings* Value)
{
    FSelectedFields->Assign(Value);
}

void TwwFilterDialog::SetDlgHeight(int Value)
{
    if (Value > 267)
        FDlgHeight = Value;
}

void TwwFilterDialog::SetSQLTables(TwwSQLTablesCollection* Value)
{
    FSQLTables->Assign(Value);
}

// Returns non-owning pointers into FFieldInfo, in criteria order. They stay valid only until the
// list is replaced or cleared, as TakeCriteria and DataLinkActiveChanged do.
std::vector<const TwwFieldInfo*> TwwFilterDialog::Criteria() const
{
    std::vector<const TwwFieldInfo*> Result;
    for (const auto& Criterion : FFieldInfo)
        Result.push_back(Criterion.get());
    return Result;
}

// Searches the offered fields first, then the dataset's own fields. Each comparison is
// case-insensitive and accepts either the display label or the field name. For example, "cust no"
// matches a field labelled "Cust No" and returns that field's FieldName.
std::string TwwFilterDialog::FindFieldByDisplayLabel(const std::string& Label) const
{
    for (const auto& Field : FAllFields)
        if (SameText(Field->DisplayLabel, Label) || SameText(Field->FieldName, Label))
            return Field->FieldName;
    TDataSet* DataSet = DataSource() != nullptr ? DataSource()->DataSet() : nullptr;
    if (DataSet == nullptr)
        return {};
    for (int I = 0; I < DataSet->Fields()->Count(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        if (SameText(Field->DisplayLabel(), Label) || SameText(Field->FieldName(), Label))
            return Field->FieldName();
    }
    return {};
}

// The new list is built completely before it is moved in, so Source may be the form's list. A
// label that no longer resolves keeps the copy's old FieldName.
void TwwFilterDialog::TakeCriteria(const TwwFieldInfoList& Source)
{
    TwwFieldInfoList Copies;
    for (const auto& Criterion : Source) {
        auto Copy = std::make_unique<TwwFieldInfo>(*Criterion);
        const std::string Found = FindFieldByDisplayLabel(Copy->DisplayLabel);
        if (!Found.empty())
            Copy->FieldName = Found;
        Copies.push_back(std::move(Copy));
    }
    FFieldInfo = std::move(Copies);
}

// Gathers everything both texts need into one value. The encode handlers are std::function copies,
// so a handler changed later does not reach a settings value already taken.
TwwCriteriaTextSettings TwwFilterDialog::TextSettings() const
{
    TwwCriteriaTextSettings Settings;
    Settings.Words = FFieldOperators->Words();
    Settings.UseLikeOperator = FFilterPropertyOptions->UseLikeOperator();
    Settings.LikeWildcardChar = FFilterPropertyOptions->LikeWildcardChar();
    Settings.LikeSupportsUpperKeyword = FFilterPropertyOptions->LikeSupportsUpperKeyword();
    Settings.UseBracketsAroundFields = FFilterPropertyOptions->UseBracketsAroundFields();
    Settings.UpperString = FSQLUpperString;
    Settings.PadChar = FUpperRangePadChar;
    Settings.DateMode = FQueryFormatDateMode;
    Settings.OnEncodeValue = OnEncodeValue;
    Settings.OnEncodeDateTime = OnEncodeDateTime;
    return Settings;
}

// These forwarders pass the dialog itself to the route and field-source functions, which read its
// settings and shared state.
bool TwwFilterDialog::FilterPropertyText()
{
    return wwfilterroutes::ApplyFilterPropertyText(*this);
}

bool TwwFilterDialog::SQLWhereLines(TStrings* Lines, bool Apply)
{
    return wwfilterroutes::ApplySQLWhereLines(*this, Lines, Apply);
}

void TwwFilterDialog::InsertWhereLines(const std::vector<std::string>& CriteriaLines)
{
    wwfilterroutes::PutWhereLines(*this, CriteriaLines);
}

void TwwFilterDialog::BuildFieldList()
{
    wwfilterfieldsource::BuildFieldList(*this);
}

// DoDefault starts true. A handler sees raw pointers to the given criteria and may set DoDefault
// false to suppress the built-in summary; without a handler the summary is always shown.
void TwwFilterDialog::DoDialogSummary(const TwwFieldInfoList& Criteria)
{
    bool DoDefault = true;
    if (OnDialogSummary) {
        std::vector<TwwFieldInfo*> List;
        for (const auto& Criterion : Criteria)
            List.push_back(Criterion.get());
        OnDialogSummary(this, List, DoDefault);
    }
    if (DoDefault)
        ShowFilterSummary(Criteria, FFieldOperators->Words());
}

// Acts only when the link has become inactive, the dialog is not closing, fdClearWhenCloseDataSet
// is set and the method is fdByFilter.
void TwwFilterDialog::DataLinkActiveChanged()
{
    if (FClosing || FDataLink->Active() ||
        !FOnFilterPropertyOptions.Contains(fdClearWhenCloseDataSet) || FFilterMethod != fdByFilter)
        return;
    TDataSet* DataSet = GetPrimaryDataSet();
    // A dataset on its way out is left alone.
    if (DataSet != nullptr && !FFieldInfo.empty() &&
        !DataSet->ComponentState().Contains(csDestroying))
        wwcommon::SetFilterEnabledOption(DataSet, false);
    // The criteria are cleared even when the dataset is null or being destroyed, so the next
    // Execute starts empty.
    FFieldInfo.clear();
}

void TwwFilterDialog::ApplyFilter()
{
    TDataSet* DataSet = GetPrimaryDataSet();
    if (DataSet == nullptr)
        return;
    // The dummy form is created on the first apply and kept for the dialog's lifetime. The
    // destructor compares its dataset before clearing the filter event.
    if (!FDummyForm)
        FDummyForm = std::make_unique<TwwDummyForm>(this);
    // The filter option is enabled before either route runs.
    wwcommon::SetFilterEnabledOption(DataSet, true);
    if (SQLDataSet() == nullptr || FFilterMethod == fdByFilter) {
        wwfilterlocal::LocalFilter(*this);
        return;
    }
    // Busy lives until the function returns, around the SQL rewrite.
    wwfilterroutes::THourglass Busy;
    SQLWhereLines(nullptr, true);
}

// Returns whether the user pressed OK, even when nothing was applied.
bool TwwFilterDialog::Execute()
{
    TDataSet* DataSet = GetPrimaryDataSet();
    if (DataSet == nullptr)
        return false;
    // A closed dataset is refused only for fdByFilter; other methods go on with it.
    if (!DataSet->Active() && FFilterMethod == fdByFilter) {
        MessageDlg("Dataset must be active to perform local filtering (FilterMethod=fdByFilter).",
                   mtError, {mbOK}, 0);
        return false;
    }
    // Equal And and Or words only warn; the form still opens.
    if (SameText(FFieldOperators->OrChar(), FFieldOperators->AndChar()))
        MessageDlg("And and Or Operators have the same value.", mtWarning, {mbOK}, 0);
    bool Confirmed = false;
    {
        // The form is created in its own inner scope, so Busy ends before ShowModal.
        std::unique_ptr<TwwFilterDlg> Form;
        {
            wwfilterroutes::THourglass Busy;
            Form = std::make_unique<TwwFilterDlg>(this);
        }
        // FForm exposes the form to the parts while it is shown. It is reset to null before the
        // unique_ptr destroys the form.
        FForm = Form.get();
        if (!FCaption.empty())
            Form->SetCaption(FCaption);
        Confirmed = Form->ShowModal() == mrOk;
        // Unchanged criteria are still applied when the dataset's filter is not enabled, so OK
        // re-enables a dropped filter.
        if (Confirmed && (Form->CriteriaChanged() ||
                          !wwcommon::ReadFilterOptions(DataSet).Contains(ofoEnabled))) {
            TakeCriteria(Form->Criteria());
            ApplyFilter();
        }
        FForm = nullptr;
    }
    return Confirmed;
}
