// dataaware/base/wwlookuplinks.cpp: the lookup tables behind LookupFields and LookupLinks.
#include "dataaware/base/wwlookuplinks.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwlocate.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/typemap.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <cmath>

namespace wwcommon {

namespace {

using TParts = std::vector<std::string>;

// Gives everything before the first dot, or the whole text when there is no dot (find gives npos,
// which substr takes as the end): "Parts.db" gives "Parts".
std::string BeforeDot(const std::string& Text)
{
    return Text.substr(0, Text.find('.'));
}

// An index past the end gives an empty part, so a short line reads as missing parts and does not
// index out of range.
std::string Part(const TParts& Parts, std::size_t Index)
{
    return Index < Parts.size() ? Parts[Index] : std::string();
}

// A nil list, a negative index (the -1 of FindDefinition) and an index past the end all give an
// empty line.
std::string LineAt(TStrings* Lines, int Index)
{
    return Lines != nullptr && Index >= 0 && Index < Lines->Count() ? Lines->Get(Index)
                                                                    : std::string();
}

// The index fields of a LookupFields line of six or more parts: the sixth up to the
// next-to-last, at least the sixth.
std::string IndexFieldList(const TParts& Parts)
{
    // Example: parts F;Db;T;R;Idx;A;B;N give "A;B", which is parts six and seven with the last
    // part, the flag, left out; with exactly six parts the loop does not run and the list is the
    // sixth part alone.
    std::string List = Parts[5];
    for (std::size_t I = 6; I + 1 < Parts.size(); ++I)
        List += ";" + Parts[I];
    return List;
}

// The first LookupFields line whose first part is the field's name (exactly); -1 for none.
int FindDefinition(TStrings* LookupFields, const std::string& FieldName)
{
    if (LookupFields == nullptr)
        return -1;
    // The name comparison here is case-sensitive, unlike the AnsiSameText searches in
    // SyncLookupTableToLink and FindLookupResultField.
    for (int I = 0; I < LookupFields->Count(); ++I)
        if (Part(SplitFieldLine(LookupFields->Get(I), ';'), 0) == FieldName)
            return I;
    return -1;
}

void HideField(TDataSet* DataSet, const std::string& FieldName)
{
    if (TField* Field = DataSet->FindField(FieldName))
        Field->SetVisible(false);
}

// Whether every master field (items 0, 2, 4 ...) is a field of the dataset.
bool MasterFieldsExist(TDataSet* DataSet, const TParts& LinkParts)
{
    // Stepping by two reads only the master side of each Master;Lookup pair; an empty link list
    // passes.
    for (std::size_t I = 0; I < LinkParts.size(); I += 2)
        if (!DataSetHasField(DataSet, LinkParts[I]))
            return false;
    return true;
}

// A new read-only lookup table for the line, opened; nil (and nothing left behind) when it
// cannot be set up or opened.
TwwTable* OpenLookupTable(TDataSet* DataSet, const TParts& Parts)
{
    // The unique_ptr deletes the table if setup or Open throws; release hands ownership to the
    // caller only after Open has succeeded.
    auto Table = std::make_unique<TwwTable>(DataSet);
    try {
        Table->SetDatabaseName(Part(Parts, 1));
        Table->SetTableName(IsBareTableNameFlag(Parts) ? BeforeDot(Part(Parts, 2))
                                                       : Part(Parts, 2));
        // With fewer than six parts the fifth part is an index name; with six or more the index is
        // the one FindIndexForFields gives for the listed fields.
        if (Parts.size() < 6)
            Table->SetIndexName(Part(Parts, 4));
        else
            Table->SetIndexName(Table->FindIndexForFields(IndexFieldList(Parts)));
        Table->SetReadOnly(true);
        Table->Open();
    } catch (const Exception&) {
        return nullptr;
    }
    return Table.release();
}

// A master field's value as text: from the value source when there is one.
std::string MasterText(TDataSet* DataSet, const std::string& FieldName,
                       const TwwLinkValueSource& Source)
{
    // With a value source, the master value comes from its parameter (the record being filtered),
    // not from the dataset's current record; a missing parameter or field gives empty text.
    if (Source) {
        TParam* Param = Source(FieldName);
        return Param != nullptr ? Param->AsString() : std::string();
    }
    TField* Field = DataSet->FindField(FieldName);
    return Field != nullptr ? Field->AsString() : std::string();
}

// Positions the lookup dataset on the record of the pairs' master values.
bool PositionByPairs(TDataSet* Lookup, TDataSet* DataSet, const TParts& Items,
                     const TwwLinkValueSource& Source)
{
    if (auto Table = dynamic_cast<TwwTable*>(Lookup)) {
        // A TwwTable is searched by key with 2 to 12 items in pairs, that is one to six master
        // values in pair order; on this path the lookup field names (the odd items) are not read.
        if (Items.size() < 2 || Items.size() > 12 || Items.size() % 2 != 0)
            return false;
        std::vector<Variant> Values;
        for (std::size_t I = 0; I < Items.size(); I += 2)
            Values.emplace_back(MasterText(DataSet, Items[I], Source));
        return TableFindKey(Table, Values, static_cast<int>(Values.size()) - 1);
    }
    // Any other dataset is searched with Locate on the first pair only.
    if (Items.size() < 2)
        return false;
    if (Source)
        return Lookup->Locate(Items[1], Variant(MasterText(DataSet, Items[0], Source)), {});
    TField* Master = DataSet->FindField(Items[0]);
    if (Master == nullptr)
        return false;
    // A null master passes its own null value; any other master passes its text.
    return Lookup->Locate(Items[1],
                          Master->IsNull() ? Master->Value() : Variant(Master->AsString()), {});
}

// Held while FindLookupResultField positions a table: the filter it serves may read lookup
// fields again.
bool LookupSearchRunning = false;

// Sets LookupSearchRunning for the guard's scope and clears it on leaving, also when an exception
// leaves the scope; while it is set, FindLookupResultField returns nil at once.
class TLookupSearchGuard {
public:
    TLookupSearchGuard() { LookupSearchRunning = true; }
    ~TLookupSearchGuard() { LookupSearchRunning = false; }
    TLookupSearchGuard(const TLookupSearchGuard&) = delete;
    TLookupSearchGuard& operator=(const TLookupSearchGuard&) = delete;
};

} // namespace

TwwLookupTables* GetOpenLookupTables(TDataSet* DataSet)
{
    // Only datasets that have the library's part carry lookup tables; the pointer returned points
    // into that part.
    TwwDataSetPart* Part = FindwwDataSetPart(DataSet);
    return Part != nullptr ? &Part->LookupTables() : nullptr;
}

std::string GetLookupLinkForField(TDataSet* DataSet, const std::string& FieldName)
{
    // With no LookupLinks property the result is empty; a field without a LookupFields line gives
    // index -1, and so an empty line.
    TStrings* Links = wwcommon::ReadLookupLinksProperty(DataSet);
    if (Links == nullptr)
        return "";
    return LineAt(Links, FindDefinition(wwcommon::ReadLookupFieldsProperty(DataSet), FieldName));
}

std::string GetLookupResultFieldName(TDataSet* DataSet, const std::string& FieldName)
{
    TStrings* Fields = wwcommon::ReadLookupFieldsProperty(DataSet);
    return Part(SplitFieldLine(LineAt(Fields, FindDefinition(Fields, FieldName)), ';'), 3);
}

void GetLookupDefinition(TField* Field, std::string& Database, std::string& TableName,
                         std::string& LinkLine, std::string& ResultField)
{
    // Without a field or a dataset, the output strings are left as the caller passed them.
    TDataSet* DataSet = Field != nullptr ? Field->DataSet() : nullptr;
    if (DataSet == nullptr)
        return;
    // The database defaults to the dataset's own and the other outputs are cleared first, so with
    // no matching line the caller gets the dataset's database and three empty strings.
    Database = wwcommon::ReadDatabaseNameProperty(DataSet);
    TableName.clear();
    LinkLine.clear();
    ResultField.clear();
    TStrings* Fields = wwcommon::ReadLookupFieldsProperty(DataSet);
    for (int I = 0; Fields != nullptr && I < Fields->Count(); ++I) {
        TParts Parts = SplitFieldLine(Fields->Get(I), ';');
        // Lines of four or fewer parts are skipped; the link line is read from the same index of
        // LookupLinks.
        if (Parts[0] != Field->FieldName() || Parts.size() <= 4)
            continue;
        Database = Parts[1];
        TableName = Parts[2];
        ResultField = Parts[3];
        LinkLine = LineAt(wwcommon::ReadLookupLinksProperty(DataSet), I);
        return;
    }
}

bool IsBareTableNameFlag(const std::vector<std::string>& Parts)
{
    // Example: "F;Db;Parts.db;R;Idx;N" has six parts and ends in N, so the table is opened and
    // matched as "Parts".
    return Parts.size() >= 6 && Parts.back() == "N";
}

bool TableMatchesLookupDef(TTable* Table, const std::vector<std::string>& Parts)
{
    if (Table->DatabaseName() != Part(Parts, 1))
        return false;
    return IsBareTableNameFlag(Parts) ? Table->TableName() == BeforeDot(Part(Parts, 2))
                                      : Table->TableName() == Part(Parts, 2);
}

bool FindLookupRecordByLinks(TwwTable* Table, TDataSet* DataSet,
                             const std::vector<std::string>& LinkParts)
{
    // A table without index fields is not searched by key: the first pair's master text is looked
    // for in the lookup field with an exact-match FindValue.
    if (Table->IndexFieldCount() == 0) {
        if (LinkParts.size() < 2)
            return false;
        return Table->FindValue(Table, MasterText(DataSet, LinkParts[0], nullptr), LinkParts[1],
                                mtExactMatch, false);
    }
    return PositionByPairs(Table, DataSet, LinkParts, nullptr);
}

bool FindLookupRecordForField(TField* Field, std::string& KeyValue, TField*& ResultField)
{
    // ResultField starts as the field itself; once a table is chosen it becomes that table's
    // result field, which may be nil.
    ResultField = Field;
    TDataSet* DataSet = Field != nullptr ? Field->DataSet() : nullptr;
    TwwLookupTables* Tables = DataSet != nullptr ? GetOpenLookupTables(DataSet) : nullptr;
    if (Tables == nullptr)
        return false;
    std::string Database, TableName, LinkLine, ResultName;
    GetLookupDefinition(Field, Database, TableName, LinkLine, ResultName);
    TwwTable* Chosen = nullptr;
    // The open table is chosen by database, table name as stored (the bare-name rule is not
    // applied here) and, case-insensitively, its link text.
    for (TwwTable* Table : *Tables)
        if (Table->DatabaseName() == Database && Table->TableName() == TableName &&
            AnsiSameText(Table->LookupLinkText, LinkLine)) {
            Chosen = Table;
            break;
        }
    if (Chosen == nullptr)
        return false;
    ResultField = Chosen->FindField(ResultName);
    // Only the link's first master field gives the key, which is searched as a single key value.
    KeyValue = MasterText(DataSet, Part(SplitFieldLine(LinkLine, ';'), 0), nullptr);
    return TableFindKey(Chosen, {Variant(KeyValue)}, 0);
}

void FillLinkedLookupFields(TDataSet* DataSet, TStrings* LookupFields, TStrings* LookupLinks,
                            TwwLookupTables& Tables)
{
    // The flags are reset for this pass: a table shared by several lines is positioned once, and
    // later lines reuse LookupFoundInPass.
    for (TwwTable* Table : Tables)
        Table->LookupDoneInPass = false;
    if (LookupFields == nullptr)
        return;
    for (int I = 0; I < LookupFields->Count(); ++I) {
        const TParts Parts = SplitFieldLine(LookupFields->Get(I), ';');
        // Lines without a result field, i.e. with fewer than four parts, are skipped.
        if (Parts.size() < 4)
            continue;
        const std::string Link = LineAt(LookupLinks, I);
        TwwTable* Table = nullptr;
        for (TwwTable* Open : Tables)
            if (TableMatchesLookupDef(Open, Parts) && AnsiSameText(Open->LookupLinkText, Link)) {
                Table = Open;
                break;
            }
        // A new table is appended to the dataset's list, so later lines and records reuse it
        // instead of opening another.
        if (Table == nullptr) {
            Table = OpenLookupTable(DataSet, Parts);
            if (Table == nullptr)
                continue;
            Tables.push_back(Table);
            Table->LookupDoneInPass = false;
            Table->LookupFoundInPass = false;
            Table->LookupLinkText = Link;
        }
        // A table that has been closed is reopened; if it cannot be opened, only this line is
        // skipped.
        if (!Table->Active()) {
            try {
                Table->Open();
            } catch (const Exception&) {
                continue;
            }
        }
        const TParts LinkParts = SplitFieldLine(Link, ';');
        if (!MasterFieldsExist(DataSet, LinkParts)) {
            HideField(DataSet, Parts[0]);
            return;
        }
        // LookupBusy is raised around the search and lowered again whether the search returns or
        // throws; the rethrow lets the caller still see the error.
        if (!Table->LookupDoneInPass) {
            Table->LookupBusy = true;
            bool Found = false;
            try {
                Found = FindLookupRecordByLinks(Table, DataSet, LinkParts);
            } catch (...) {
                Table->LookupBusy = false;
                throw;
            }
            Table->LookupBusy = false;
            Table->LookupFoundInPass = Found;
        }
        // When nothing was found, Text stays empty, so the field is cleared rather than keeping
        // the previous record's value; blob results use AsString, all others their edit text.
        if (TField* Calculated = DataSet->FindField(Parts[0])) {
            std::string Text;
            if (Table->LookupFoundInPass)
                if (TField* Result = Table->FindField(Parts[3]))
                    Text = Result->IsBlob() ? Result->AsString() : Result->EditText();
            Calculated->SetEditText(Text);
        }
        // This is set after the field is written, so the next line on this table skips the search
        // and reuses the result.
        Table->LookupDoneInPass = true;
    }
}

bool SyncLookupTableToLink(TDataSet* DataSet, TwwTable* LookupTable, const std::string& FieldName,
                           std::string& MasterField)
{
    TStrings* Fields = wwcommon::ReadLookupFieldsProperty(DataSet);
    TStrings* Links = wwcommon::ReadLookupLinksProperty(DataSet);
    // Stale lines are pruned from the property lists first, so Index below counts in the pruned
    // lists and its LookupLinks line at the same index still belongs to it.
    RemoveMissingFieldEntries(DataSet, Fields, Links, wwcommon::ReadControlTypeProperty(DataSet));
    if (Fields == nullptr)
        return false;
    int Index = -1;
    for (int I = 0; I < Fields->Count() && Index < 0; ++I)
        if (AnsiSameText(Part(SplitFieldLine(Fields->Get(I), ';'), 0), FieldName))
            Index = I;
    if (Index < 0)
        return false;
    const TParts Parts = SplitFieldLine(Fields->Get(Index), ';');
    // The index is changed only when the control's table is the one the line names, compared
    // case-insensitively without extensions; with fewer than six parts it is set only when it
    // differs.
    if (AnsiSameText(BeforeDot(LookupTable->TableName()), BeforeDot(Part(Parts, 2)))) {
        if (Parts.size() < 6) {
            if (LookupTable->IndexName() != Part(Parts, 4))
                LookupTable->SetIndexName(Part(Parts, 4));
        } else {
            LookupTable->LookupBusy = true;
            try {
                LookupTable->SelectIndexForFields(IndexFieldList(Parts));
            } catch (...) {
                LookupTable->LookupBusy = false;
                throw;
            }
            LookupTable->LookupBusy = false;
        }
    }
    const TParts LinkParts = SplitFieldLine(LineAt(Links, Index), ';');
    // MasterField is set before the master fields are checked, so the caller gets it on a false
    // return too.
    MasterField = Part(LinkParts, 0);
    if (!MasterFieldsExist(DataSet, LinkParts)) {
        HideField(DataSet, Part(Parts, 0));
        return false;
    }
    return FindLookupRecordByLinks(LookupTable, DataSet, LinkParts);
}

void RemoveMissingFieldEntries(TDataSet* DataSet, TStrings* LookupFields, TStrings* LookupLinks,
                               TStrings* ControlType)
{
    // A dataset without fields cannot tell which entries are stale; nothing is dropped then.
    if (DataSet == nullptr || DataSet->FieldCount() == 0)
        return;
    // A line's field name is its text before the first semicolon, or the whole line when it has
    // none.
    auto FirstPart = [](const std::string& Line) { return Line.substr(0, Line.find(';')); };
    if (LookupFields != nullptr)
        for (int I = LookupFields->Count() - 1; I >= 0; --I)
            if (!DataSetHasField(DataSet, FirstPart(LookupFields->Get(I)))) {
                // Deleting from the end keeps the indexes of lines not yet visited valid; the
                // LookupLinks line at the same index is deleted with it, which keeps the two lists
                // aligned.
                LookupFields->Delete(I);
                if (LookupLinks != nullptr && I < LookupLinks->Count())
                    LookupLinks->Delete(I);
            }
    if (ControlType != nullptr)
        for (int I = ControlType->Count() - 1; I >= 0; --I)
            if (!DataSetHasField(DataSet, FirstPart(ControlType->Get(I))))
                ControlType->Delete(I);
}

TField* FindLookupResultField(TDataSet* DataSet, TField* Field, const TwwLinkValueSource& Source)
{
    if (Field == nullptr)
        return nullptr;
    // Calculated fields use the library's own lookup tables; standard lookup fields are handled
    // below through their LookupDataSet.
    if (Field->Calculated()) {
        TwwLookupTables* Tables = GetOpenLookupTables(DataSet);
        // While a search is running this returns nil, so a filter that reads lookup fields during
        // positioning does not start a second search.
        if (Tables == nullptr || LookupSearchRunning)
            return nullptr;
        const std::string Link = GetLookupLinkForField(DataSet, Field->FieldName());
        TStrings* Fields = wwcommon::ReadLookupFieldsProperty(DataSet);
        TwwTable* Chosen = nullptr;
        for (int I = 0; Fields != nullptr && I < Fields->Count() && Chosen == nullptr; ++I) {
            const TParts Parts = SplitFieldLine(Fields->Get(I), ';');
            if (!AnsiSameText(Parts[0], Field->FieldName()))
                continue;
            for (TwwTable* Table : *Tables)
                if (TableMatchesLookupDef(Table, Parts) &&
                    AnsiSameText(Table->LookupLinkText, Link)) {
                    Chosen = Table;
                    break;
                }
        }
        if (Chosen == nullptr)
            return nullptr;
        bool Found = false;
        {
            // The guard's block ends before FindField, so the flag is cleared as soon as
            // positioning returns or throws.
            TLookupSearchGuard Guard;
            Found = PositionByPairs(Chosen, DataSet, SplitFieldLine(Link, ';'), Source);
        }
        return Found ? Chosen->FindField(GetLookupResultFieldName(DataSet, Field->FieldName()))
                     : nullptr;
    }
    if (Field->Lookup() && Field->LookupDataSet() != nullptr) {
        // The key names are interleaved into Master;Lookup pairs, as many as the shorter list
        // holds: KeyFields "A;B" and LookupKeyFields "X;Y" give A;X;B;Y.
        const TParts Keys = SplitFieldLine(Field->KeyFields(), ';');
        const TParts LookupKeys = SplitFieldLine(Field->LookupKeyFields(), ';');
        TParts Items;
        for (std::size_t I = 0; I < Keys.size() && I < LookupKeys.size(); ++I) {
            Items.push_back(Keys[I]);
            Items.push_back(LookupKeys[I]);
        }
        if (PositionByPairs(Field->LookupDataSet(), DataSet, Items, Source))
            return Field->LookupDataSet()->FindField(Field->LookupResultField());
    }
    return nullptr;
}

void SetParamFromField(TField* Field, TParam* Param)
{
    if (Field == nullptr) {
        Param->SetAsString("");
        return;
    }
    const TFieldType Type = Field->DataType();
    // A non-null value that its column type cannot hold goes as text, cut to 32767 characters.
    if (!Field->IsNull() && !FieldTypeHolds(Type, Field->Value())) {
        // A value the column's type cannot hold (text kept in an integer column), as stored.
        Param->SetAsString(CutToCharacters(VarToStr(Field->Value()), 32767));
        return;
    }
    switch (Type) {
    // These types go as strings cut to 32767 characters; ftString is not listed, so it takes the
    // default branch below.
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftGuid:
        Param->SetAsString(CutToCharacters(Field->AsString(), 32767));
        return;
    case ftBCD:
        // Clearing first means a null field leaves the parameter empty instead of holding the
        // earlier record's value.
        Param->Clear();
        Param->SetDataType(ftBCD);
        if (!Field->IsNull())
            Param->SetValue(Currency::FromScaled(std::llround(Field->AsFloat() * 10000.0)));
        return;
    default:
        // Every other type as it is (a large integer in 64 bits, bytes and blobs as their
        // bytes), so the parameter never keeps the value of an earlier record.
        Param->Clear();
        // AutoInc is passed as a plain integer type; all other types keep their own.
        Param->SetDataType(Type == ftAutoInc ? ftInteger : Type);
        if (!Field->IsNull())
            Param->SetValue(Field->Value());
        return;
    }
}

} // namespace wwcommon
