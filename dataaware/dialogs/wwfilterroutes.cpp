/*
 * Applies the dialog's criteria by writing text. ApplyFilterPropertyText builds Filter text from
 * the primary dataset's fields and reopens that dataset filtered. ApplySQLWhereLines records or
 * restores the query's base SQL, builds WHERE lines from the dialog's field list and, when Apply
 * is set, puts them in and reopens the query. THourglass shows the busy cursor for one scope, and
 * the dialog's closing flag is raised around each close.
 */
#include "dataaware/dialogs/wwfilterroutes.h"

#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwfilterlocal.h"
#include "dataaware/dialogs/wwfilterproptext.h"
#include "dataaware/dialogs/wwfiltersqlwhere.h"
#include "dataaware/dialogs/wwfilterwhereinsert.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

namespace wwfilterroutes {

// The cursor is saved and changed only when a Screen exists; without one, neither end does
// anything.
THourglass::THourglass() : FSaved(Screen != nullptr ? Screen->Cursor() : crDefault)
{
    if (Screen != nullptr)
        Screen->SetCursor(crHourGlass);
}

THourglass::~THourglass()
{
    if (Screen != nullptr)
        Screen->SetCursor(static_cast<TCursor>(FSaved));
}

std::vector<std::string> LinesOf(const TStrings* Strings)
{
    std::vector<std::string> Result;
    for (int I = 0; I < Strings->Count(); ++I)
        Result.push_back(Strings->Strings(I));
    return Result;
}

bool ApplyFilterPropertyText(TwwFilterDialog& Dialog)
{
    TDataSet* DataSet = Dialog.GetPrimaryDataSet();
    if (DataSet == nullptr)
        return false;
    // In the field look-up, an empty name or an unknown field counts as not found, and blob,
    // lookup and calculated fields are marked Skipped.
    const TwwFindFilterTextField Find = [DataSet](const std::string& Name,
                                                  TwwFilterTextField& Out) {
        TField* Field = Name.empty() ? nullptr : DataSet->FindField(Name);
        if (Field == nullptr)
            return false;
        Out.Name = Field->FieldName();
        Out.DataType = Field->DataType();
        Out.Size = Field->Size();
        Out.StringField = dynamic_cast<TStringField*>(Field) != nullptr;
        Out.Skipped = Field->IsBlob() || Field->Lookup() || Field->Calculated();
        return true;
    };
    const TwwCriteriaLines Built =
        BuildFilterPropertyLines(Dialog.Criteria(), Find, Dialog.TextSettings());
    if (!Built.Ok) {
        MessageDlg(Built.Warning, mtWarning, {mbOK}, 0);
        return false;
    }
    const std::string Text = FilterTextOfLines(Built.Lines);
    // The closing flag covers the whole close and reopen, and is cleared on both the success and
    // the failure path.
    Dialog.SetClosing(true);
    try {
        DataSet->Close();
        {
            THourglass Busy;
            DataSet->SetFiltered(false);
            DataSet->SetFilter(Text);
            DataSet->SetFiltered(true);
        }
        // When both filter types are chosen, the local record-filter event is cleared, so the
        // Filter text does the filtering.
        if (Dialog.FilterPropertyOptions()->DatasetFilterType() == fdUseBothFilterTypes)
            wwfilterlocal::ClearFilterEvent(DataSet);
        DataSet->Open();
    } catch (const Exception&) {
        DataSet->SetFiltered(false);
        DataSet->SetFilter("");
        DataSet->Open();
        Dialog.SetClosing(false);
        std::string Message = "Unable to Execute Filter:\r";
        for (const std::string& Line : Built.Lines)
            Message += Line + "\r";
        MessageDlg(Message, mtWarning, {mbOK}, 0);
        return false;
    }
    Dialog.SetClosing(false);
    return true;
}

void PutWhereLines(TwwFilterDialog& Dialog, const std::vector<std::string>& CriteriaLines)
{
    TQuery* Query = Dialog.SQLDataSet();
    if (Query == nullptr)
        return;
    AssignLines(Query->SQL(), InsertWhereLines(LinesOf(Query->SQL()), CriteriaLines).Lines);
}

bool ApplySQLWhereLines(TwwFilterDialog& Dialog, TStrings* Lines, bool Apply)
{
    TQuery* Query = Dialog.SQLDataSet();
    if (Query == nullptr)
        return false;
    // Here the closing flag covers only the close itself.
    Dialog.SetClosing(true);
    Query->Close();
    Dialog.SetClosing(false);
    // The first run records the query's SQL as the base, and later runs put that base back, so
    // earlier WHERE lines are replaced rather than added to.
    if (!Dialog.HasBaseSQL())
        Dialog.SetBaseSQL(LinesOf(Query->SQL()));
    else
        AssignLines(Query->SQL(), Dialog.BaseSQL());
    // The field list is built once, the first time it is needed.
    if (Dialog.AllFields().empty())
        Dialog.BuildFieldList();
    const std::vector<std::string> Selected = LinesOf(Dialog.SelectedFields());
    const TwwCriteriaLines Built =
        BuildSQLWhereLines(Dialog.Criteria(), Dialog.AllFields(), Selected, Dialog.TextSettings());
    if (!Built.Ok) {
        MessageDlg(Built.Warning, mtWarning, {mbOK}, 0);
        return false;
    }
    // Lines receives the built lines even without Apply; in that case the query keeps its base SQL
    // and stays closed.
    if (Lines != nullptr)
        AssignLines(Lines, Built.Lines);
    if (!Apply)
        return true;
    try {
        PutWhereLines(Dialog, Built.Lines);
        // The execute hook sees the query with its final SQL before it opens.
        if (Dialog.OnExecuteSQL)
            Dialog.OnExecuteSQL(Dialog.Form(), Query);
        Query->Open();
    } catch (const Exception&) {
        std::string Message = "Unable to Execute SQL:\r";
        for (int I = 0; I < Query->SQL()->Count(); ++I)
            Message += Query->SQL()->Strings(I) + "\r";
        MessageDlg(Message, mtWarning, {mbOK}, 0);
        throw;
    }
    return true;
}

} // namespace wwfilterroutes
