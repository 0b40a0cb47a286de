/*
 * Fills the filter dialog's AllFields list with the fields it offers. BuildFieldList picks the
 * source by FilterMethod. With fdByQueryModify the fields come from the query's tables: those
 * listed in SQLTables, or else those read from the FROM part of the base SQL or the query's SQL.
 * Each table's fields are read through a temporary dataset and added under keys unique in the
 * list. Otherwise they are the primary dataset's own fields. Both builders clear the list first,
 * so calling either again replaces the list rather than adding to it.
 */
#include "dataaware/dialogs/wwfilterfieldsource.h"

#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwfilterfromlist.h"
#include "dataaware/dialogs/wwfilterroutes.h"
#include "platform/db/dbdataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/rtl/stringlist.h"

#include <memory>

namespace wwfilterfieldsource {

namespace {

// Copies each field of DataSet into AllFields. With FromQueryTables the default alias is the first
// SQLTables item's alias, or its name. A field's Origin "T.NAME" then overrides it with alias T
// and SQL name NAME: "CUST.ID" gives alias CUST and SQL name ID. A field def of the same name
// supplies the type and size.
void AddDataSetFields(TwwFilterDialog& Dialog, TDataSet* DataSet, bool FromQueryTables)
{
    std::string Alias;
    if (FromQueryTables && Dialog.SQLTables()->Count() > 0) {
        const TwwSQLTablesCollectionItem* Item = Dialog.SQLTables()->Item(0);
        Alias = Item->TableAliasName().empty() ? Item->TableName() : Item->TableAliasName();
    }
    // Only the query-tables path refreshes the field defs, because only that path reads them
    // below.
    if (FromQueryTables)
        DataSet->FieldDefs()->Update();
    for (int I = 0; I < DataSet->Fields()->Count(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        auto Info = std::make_unique<TwwDBFieldInfo>();
        Info->FieldName = Field->FieldName();
        Info->SQLFieldName = Field->FieldName();
        Info->TableAlias = Alias;
        Info->DataType = Field->DataType();
        Info->Size = Field->Size();
        Info->DisplayLabel = Field->DisplayLabel();
        if (FromQueryTables) {
            const std::string& Origin = Field->Origin();
            const std::size_t Dot = Origin.rfind('.');
            // Dot > 0 and Dot + 1 < size reject an origin that starts or ends with the dot, such
            // as ".ID" or "CUST.", so the defaults stay.
            if (Dot != std::string::npos && Dot > 0 && Dot + 1 < Origin.size()) {
                Info->TableAlias = Origin.substr(0, Dot);
                Info->SQLFieldName = Origin.substr(Dot + 1);
            }
            if (const TFieldDef* Def = DataSet->FieldDefs()->Find(Field->FieldName())) {
                Info->DataType = Def->DataType();
                Info->Size = Def->Size();
            }
        }
        Dialog.AllFields().push_back(std::move(Info));
    }
}

// The fields of one table through a temporary dataset: a read-only table on the dataset's
// database, or a query "Select * from" it.
std::vector<TwwTableField> TableFields(TwwFilterDialog& Dialog, TDBDataSet* DataSet,
                                       const std::string& TableName)
{
    // Temp owns the temporary dataset and destroys it on return.
    std::unique_ptr<TDBDataSet> Temp;
    if (Dialog.FieldsFetchMethod() == fmUseTTable) {
        auto Table = std::make_unique<TTable>(nullptr);
        Table->SetReadOnly(true);
        Table->SetTableName(TableName);
        Temp = std::move(Table);
    } else {
        auto Query = std::make_unique<TQuery>(nullptr);
        Query->SQL()->Add("Select * from " + TableName);
        Temp = std::move(Query);
    }
    Temp->SetDatabaseName(DataSet->DatabaseName());
    Temp->SetSessionName(DataSet->SessionName());
    // The handler runs after the database and session are set and before the field defs are read,
    // so it can change the temporary dataset first.
    if (Dialog.OnInitTempDataSet)
        Dialog.OnInitTempDataSet(&Dialog, DataSet, Temp.get());
    Temp->FieldDefs()->Update();
    std::vector<TwwTableField> Result;
    for (int I = 0; I < Temp->FieldDefs()->Count(); ++I) {
        const TFieldDef* Def = Temp->FieldDefs()->Items(I);
        TwwTableField Field;
        Field.Name = Def->Name();
        Field.DataType = Def->DataType();
        Field.Size = Def->Size();
        // The label comes from the primary dataset's field of the same name when there is one.
        // Otherwise it stays empty, and AddTableFields then shows the name.
        if (TField* Own = DataSet->FindField(Def->Name()))
            Field.DisplayLabel = Own->DisplayLabel();
        Result.push_back(std::move(Field));
    }
    return Result;
}

} // namespace

// Without a primary dataset the list is left empty.
void BuildFieldListFromDataSet(TwwFilterDialog& Dialog)
{
    Dialog.AllFields().clear();
    if (TDataSet* DataSet = Dialog.GetPrimaryDataSet())
        AddDataSetFields(Dialog, DataSet, false);
}

void BuildFieldListFromSQLTables(TwwFilterDialog& Dialog)
{
    Dialog.AllFields().clear();
    TDataSet* DataSet = Dialog.GetPrimaryDataSet();
    if (DataSet == nullptr)
        return;
    // fmUseTFields skips the temporary datasets and reads the primary dataset's own fields and
    // origins instead.
    if (Dialog.FieldsFetchMethod() == fmUseTFields) {
        AddDataSetFields(Dialog, DataSet, true);
        return;
    }
    // The temporary datasets take their database and session from a TDBDataSet, so any other
    // dataset leaves the list empty.
    auto* Engine = dynamic_cast<TDBDataSet*>(DataSet);
    if (Engine == nullptr)
        return;
    std::vector<TwwSQLTable> Tables;
    for (int I = 0; I < Dialog.SQLTables()->Count(); ++I) {
        const TwwSQLTablesCollectionItem* Item = Dialog.SQLTables()->Item(I);
        Tables.push_back({Item->TableName(), Item->TableAliasName().empty()
                                                 ? Item->TableName()
                                                 : Item->TableAliasName()});
    }
    // The SQL is parsed only when SQLTables lists no table; BaseSQL wins over the query's SQL when
    // HasBaseSQL is true.
    if (Tables.empty()) {
        if (TQuery* Query = Dialog.SQLDataSet())
            Tables = ReadSQLFromTables(Dialog.HasBaseSQL() ? Dialog.BaseSQL()
                                                           : wwfilterroutes::LinesOf(Query->SQL()));
    }
    // Tables sharing a field name still give distinct keys, because AddTableFields checks each new
    // key against the whole list: ID, then ID_1.
    for (const TwwSQLTable& Table : Tables)
        AddTableFields(Dialog.AllFields(), Table.Alias, TableFields(Dialog, Engine, Table.Name));
}

// Only fdByQueryModify reads the SQL tables; any other method uses the dataset's fields.
void BuildFieldList(TwwFilterDialog& Dialog)
{
    if (Dialog.FilterMethod() == fdByQueryModify)
        BuildFieldListFromSQLTables(Dialog);
    else
        BuildFieldListFromDataSet(Dialog);
}

} // namespace wwfilterfieldsource
