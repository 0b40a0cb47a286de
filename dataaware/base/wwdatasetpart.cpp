// dataaware/base/wwdatasetpart.cpp: the part the library's four datasets share.
#include "dataaware/base/wwdatasetpart.h"

#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwfilter.h"
#include "dataaware/base/wwfilterhelpers.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/base/wwpicturemasks.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/dbdataset.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/tabledesc.h"
#include "platform/db/typemap.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"

using namespace wwcommon;

// The three callbacks must be callable, since HasOnFilter, DoOnFilter and DoOnFilterEscape invoke
// them with no check; options start as enabled with the hourglass shown.
TwwDataSetPart::TwwDataSetPart(TDBDataSet* DataSet, THasFilter HasFilter, TCallFilter CallFilter,
                               TCallFilterEscape CallFilterEscape, TwwRecordFilterKind Kind)
    : FDataSet(DataSet), FHasFilter(std::move(HasFilter)), FCallFilter(std::move(CallFilter)),
      FCallFilterEscape(std::move(CallFilterEscape)), FKind(Kind),
      FControlType(std::make_unique<TStringList>()), FLookupFields(std::make_unique<TStringList>()),
      FLookupLinks(std::make_unique<TStringList>()),
      FPictureMasks(std::make_unique<TStringList>()), FOnFilterOptions{ofoEnabled,
                                                                       ofoShowHourGlass},
      FFilterParams(std::make_unique<TParams>())
{
}

TwwDataSetPart::~TwwDataSetPart() = default;

TDataSet& TwwDataSetPart::FilterDataSet()
{
    return *FDataSet;
}

bool TwwDataSetPart::CheckEscape()
{
    return CheckEscapeDuringFilter(FDataSet);
}

void TwwDataSetPart::SetOnFilterOptions(TwwOnFilterOptions Value)
{
    // Read before the overwrite, because the refresh below happens only on a change from enabled
    // to disabled.
    const bool WasEnabled = FOnFilterOptions.Contains(ofoEnabled);
    FOnFilterOptions = Value;
    // Continues only when the filter was enabled, is now disabled, the dataset is open and a
    // handler is assigned; every other change just stores the options.
    if (!WasEnabled || Value.Contains(ofoEnabled) || !FDataSet->Active() || !HasOnFilter())
        return;
    // The engine keeps what the callback decided in its window and count: switching the
    // filter off and on again makes it read the records anew, now all accepted.
    FDataSet->UpdateCursorPos();
    TCursorHandle* Cursor = FDataSet->CursorHandle();
    // With no cursor or no installed filter handle there is nothing to cycle, but the records are
    // still reread.
    if (Cursor != nullptr && FFilterState.Handle != 0) {
        dbDeactivateFilter(Cursor, FFilterState.Handle);
        dbActivateFilter(Cursor, FFilterState.Handle);
    }
    RereadFilteredRecords(*FDataSet);
}

bool TwwDataSetPart::InstallRecordCallback()
{
    // An empty callback is passed when no handler is assigned.
    return InstallRecordFilterCallback(HasOnFilter() ? RecordFilterCallback(*this, FKind)
                                                     : TRecordFilterCallback(),
                                       *FDataSet, FFilterState.Handle);
}

const char* const SLiveQueryFilterWarning =
    "Local filtering is not supported on a Live-Query which contains a Where clause in the SQL "
    "string. To perform a local filter on this query, you will need to set its RequestLive "
    "property to False.";

void TwwDataSetPart::OnFilterChanged(const std::string& Warning)
{
    // With no handler the callback is removed whether or not the dataset is open, and a failure is
    // not reported; with a handler on a closed dataset nothing is installed here.
    if (!HasOnFilter())
        InstallRecordCallback();
    else if (FDataSet->Active() && !InstallRecordCallback())
        MessageDlg(Warning, mtWarning, TMsgDlgButtons{mbOK}, 0);
}

void TwwDataSetPart::FreeLookupTables()
{
    // Swapping first means the member is already empty while the tables are deleted.
    TwwLookupTables Tables;
    Tables.swap(FLookupTables);
    for (TwwTable* Table : Tables)
        delete Table;
}

void TwwDataSetPart::CalculateLookupFields()
{
    // Pruning comes first, so the fill never meets entries for fields the dataset lacks.
    RemoveMissingFieldEntries(FDataSet, FLookupFields.get(), FLookupLinks.get(),
                              FControlType.get());
    FillLinkedLookupFields(FDataSet, FLookupFields.get(), FLookupLinks.get(), FLookupTables);
}

void TwwDataSetPart::ValidateBeforePost(const TwwInvalidValueEvent& OnInvalidValue)
{
    if (FValidateWithMask)
        ValidateFieldsAgainstPictureMasks(FDataSet, OnInvalidValue);
}

void TwwDataSetPart::RestoreHourGlass()
{
    RestoreFilterHourGlass(*this);
}

namespace {

bool IsMemoOrBlob(TField* Field)
{
    // Tests both class and data type, so a memo or blob held by another field class still counts.
    return dynamic_cast<TMemoField*>(Field) != nullptr || Field->DataType() == ftMemo ||
           Field->DataType() == ftBlob;
}

} // namespace

TParam* TwwDataSetPart::FilterFieldValue(const std::string& FieldName)
{
    TField* Field = FDataSet->FindField(FieldName);
    // One parameter is created lazily and reused by every call, so the pointer returned is
    // overwritten by the next call; read it before asking for another field.
    if (FFilterParams->Count() == 0)
        FFilterParams->CreateParam(ftUnknown, "", ptInput);
    TParam* Param = FFilterParams->Items(0);
    // Nil outside the record callback; the field's current value is used then.
    const TCursorRecord* Record = FFilterState.RecordUnderTest;
    if (Field == nullptr) {
        if (ColumnValueWhileOpening(FieldName, Record, Param))
            return Param;
        // DatabaseErrorFmt raises, so Field is not nil past this block.
        DatabaseErrorFmt(DBConsts::SFieldNotFound, FieldName);
    }

    // Passed as text cut to GetFilterMemoSize characters: with a size of 255, a 1000-character
    // memo gives its first 255.
    if (IsMemoOrBlob(Field)) {
        std::string Text;
        if (Record != nullptr)
            ReadBlobForFilter(FDataSet, *Record, Text, GetFilterMemoSize(), Field);
        else
            Text = Field->AsString().substr(0, GetFilterMemoSize());
        Param->Clear();
        Param->SetDataType(ftString);
        Param->SetAsString(Text);
        return Param;
    }

    // These fields have no stored value in the record under test; the key values the lookup needs
    // are read through this same method.
    if (IsCalculatedOrLookupField(Field)) {
        TField* Result = FindLookupResultField(
            FDataSet, Field, [this](const std::string& Name) { return FilterFieldValue(Name); });
        if (Result != nullptr)
            SetParamFromField(Result, Param);
        return Param;
    }

    Variant Value;
    bool Blank = true;
    TCursorHandle* Cursor = FDataSet->CursorHandle();
    if (Record != nullptr && Cursor != nullptr) {
        // An engine error reads as blank instead of raising inside the callback.
        if (dbGetField(Cursor, Field->FieldNo(), *Record, Value, Blank) != DBIERR_NONE)
            Blank = true;
    } else {
        Value = Field->Value();
        Blank = Value.IsNull() || Value.IsEmpty();
    }
    Param->Clear();
    // AutoInc is handed over as Integer; blank values return here with the type set and no value.
    Param->SetDataType(Field->DataType() == ftAutoInc ? ftInteger : Field->DataType());
    if (Blank)
        return Param;
    if (!FieldTypeHolds(Field->DataType(), Value)) {
        // A value the column's type cannot hold (text kept in an integer column) is judged as
        // it is stored, as the grid shows it.
        Param->SetDataType(ftString);
        Param->SetAsString(VarToStr(Value));
    } else if (Field->DataType() == ftBCD) {
        Currency Amount;
        try {
            Amount = Value.AsCurrency();
        } catch (const Exception&) {
        }
        Param->SetValue(Amount);
    } else if (Field->Transliterate() &&
               (Field->DataType() == ftString || Field->DataType() == ftFixedChar ||
                Field->DataType() == ftWideString)) {
        // Transliterated text columns are converted from the engine's native character set, so the
        // handler compares ANSI text.
        std::string Text;
        const std::string Native = Value.AsString();
        dbNativeToAnsi(Native, Text, Native.size());
        Param->SetValue(Text);
    } else {
        Param->SetValue(Value);
    }
    return Param;
}

bool TwwDataSetPart::ColumnValueWhileOpening(const std::string& FieldName,
                                             const TCursorRecord* Record, TParam* Param)
{
    TCursorHandle* Cursor = FDataSet->CursorHandle();
    // Only while the dataset is still inactive, with a record under test and a cursor.
    if (FDataSet->State() != dsInactive || Record == nullptr || Cursor == nullptr)
        return false;
    const std::vector<TFieldDesc>& Columns = Cursor->Table().Fields;
    for (std::size_t I = 0; I < Columns.size(); ++I) {
        if (!SameText(Columns[I].Name, FieldName))
            continue;
        Variant Value;
        bool Blank = true;
        // Engine field numbers are 1-based, hence I + 1.
        if (dbGetField(Cursor, static_cast<int>(I) + 1, *Record, Value, Blank) != DBIERR_NONE)
            Blank = true;
        const TFieldType Type = Columns[I].Type.FieldType;
        Param->Clear();
        // Blank counts as held, so a blank keeps the column's own type; text stored in an integer
        // column becomes ftString with that text.
        const bool Held = Blank || FieldTypeHolds(Type, Value);
        Param->SetDataType(!Held ? ftString : Type == ftAutoInc ? ftInteger : Type);
        if (!Blank)
            Param->SetValue(Held ? Value : Variant(VarToStr(Value)));
        return true;
    }
    return false;
}

TwwDataSetPart* FindwwDataSetPart(TDataSet* DataSet)
{
    // Cross-casts to the owner interface; nil for a nil dataset or one that does not implement it.
    auto Owner = dynamic_cast<TwwPartOwner*>(DataSet);
    return Owner != nullptr ? &Owner->wwPart() : nullptr;
}

bool FieldsMapToIndex(TDataSet* DataSet, const std::string& Fields, bool CaseSensitive)
{
    auto Table = dynamic_cast<TTable*>(DataSet);
    // MapsToIndex takes an ignore-case flag, hence the negation; datasets that are not tables
    // answer false.
    return Table != nullptr && Table->MapsToIndex(Fields, !CaseSensitive);
}
