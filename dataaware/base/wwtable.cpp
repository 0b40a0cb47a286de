// dataaware/base/wwtable.cpp: the library's table: its lists and filters wired to the table's
// chain, its Query text, its validity-check masks and its index helpers (wwtableindex.cpp).
#include "dataaware/base/wwtable.h"

#include "dataaware/base/wwengineerror.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwfilter.h"
#include "dataaware/base/wwfilterhelpers.h"
#include "dataaware/base/wwindexsearch.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwlocate.h"
#include "dataaware/base/wwstatement.h"
#include "dataaware/base/wwstr.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"

using namespace wwcommon;

namespace {

// Registers TwwTable's published properties and their defaults once per process: the static
// local's initializer runs only on the first call. RegisterWwTypes goes first, because
// OnFilterOptions is a set of a registered enumeration. Each constructor calls this.
void PublishwwTable()
{
    static const bool Done = [] {
        RegisterWwTypes();
        using T = TwwTable;
        TPublished<T>()
            .Property("LookupFields", &T::LookupFields, &T::SetLookupFields)
            .Property("LookupLinks", &T::LookupLinks, &T::SetLookupLinks)
            .Property("ControlType", &T::ControlType, &T::SetControlType)
            .Property("PictureMasks", &T::PictureMasks, &T::SetPictureMasks)
            .Property("wwFilter", &T::wwFilter, &T::SetwwFilter)
            .Property("SyncSQLByRange", &T::SyncSQLByRange, &T::SetSyncSQLByRange)
            .Default(false)
            .Property("NarrowSearch", &T::NarrowSearch, &T::SetNarrowSearch)
            .Default(false)
            .Property("NarrowSearchUpperChar", &T::NarrowSearchUpperChar,
                      &T::SetNarrowSearchUpperChar)
            .Default(255)
            .Property("Query", &T::Query, &T::SetQuery)
            .Property("TableName", &T::TableName, &T::SetTableName)
            .Property("ValidateWithMask", &T::ValidateWithMask, &T::SetValidateWithMask)
            .Default(true)
            .Field("OnInvalidValue", &T::OnInvalidValue)
            .Property("OnFilter", &T::OnFilter, &T::SetOnFilter)
            .Field("OnFilterEscape", &T::OnFilterEscape)
            .Property("OnFilterOptions", &T::OnFilterOptions, &T::SetOnFilterOptions)
            .Default(TwwOnFilterOptions{ofoEnabled, ofoShowHourGlass});
        RegisterClass<T>();
        return true;
    }();
    (void)Done;
}

// Used only when a filter expression fails to install on an open table.
void WarningBox(const std::string& Text)
{
    MessageDlg(Text, mtWarning, TMsgDlgButtons{mbOK}, 0);
}

} // namespace

// FPart gets three callbacks: one asking whether OnFilter is assigned, one calling it with Accept,
// and one firing OnFilterEscape only when that is assigned. They capture this and read the members
// only when FPart calls them.
TwwTable::TwwTable(TComponent* AOwner)
    : TTable(AOwner), FPart(
                          this, [this] { return static_cast<bool>(FOnFilter); },
                          [this](bool& Accept) { FOnFilter(this, Accept); },
                          [this] {
                              if (OnFilterEscape)
                                  OnFilterEscape(this);
                          }),
      FwwFilter(std::make_unique<TStringList>()), FQuery(std::make_unique<TStringList>())
{
    PublishwwTable();
}

// The lookup tables are freed before Close. An exception from Close is swallowed, because it must
// not leave the destructor.
TwwTable::~TwwTable()
{
    Destroying();
    FPart.FreeLookupTables();
    try {
        Close();
    } catch (...) {
        // A destructor does not raise; the cursor goes with the table regardless.
    }
}

// Filters ----------------------------------------------------------------------------------------

void TwwTable::SetwwFilter(TStrings* Value)
{
    FwwFilter->Assign(Value);
    // On a closed table only the lines are stored, and PrepareCursor installs them when the table
    // opens. A failed install keeps the new lines.
    if (Active() && !InstallFilterExpression(JoinedFilterText(), *this, FExpressionHandle, false))
        WarningBox("Fail to set filter");
}

// Example: the lines "A = 1", "   " and "B = 2  " give "A = 1 AND (B = 2)". Only trailing blanks
// and tabs are cut, so a line of blanks becomes empty and is skipped, while leading blanks stay.
// The first line is not put in parentheses.
std::string TwwTable::JoinedFilterText() const
{
    std::string Result;
    bool First = true;
    for (int I = 0; I < FwwFilter->Count(); ++I) {
        std::string Line = FwwFilter->Get(I);
        wwstr::TrimTrailingChars(Line, wwstr::BlankAndTab());
        if (Line.empty())
            continue;
        Result += First ? Line : " AND (" + Line + ")";
        First = false;
    }
    return Result;
}

// The callback is installed even on a closed table. PrepareCursor installs it again on each open.
void TwwTable::SetOnFilter(TwwTableFilterEvent Value)
{
    FOnFilter = std::move(Value);
    FPart.InstallRecordCallback();
}

// Either kind of filter makes the table report that it is not sequenced; only an unfiltered table
// asks the base class.
bool TwwTable::IsSequenced()
{
    if (FOnFilter || !JoinedFilterText().empty())
        return false;
    return TTable::IsSequenced();
}

// The Query text ---------------------------------------------------------------------------------

bool TwwTable::HasQueryText() const
{
    // A text of only blanks and line breaks counts as no Query text.
    return !Trim(FQuery->Text()).empty();
}

// The table is closed first, so no cursor stays open on the old source. The base SetTableName is
// called so that this class's override does not clear FQuery. A null or blank Value leaves
// TableName and the index and master settings as they were.
void TwwTable::SetQuery(TStrings* Value)
{
    if (Active())
        Close();
    if (Value != nullptr && !Trim(Value->Text()).empty()) {
        TTable::SetTableName("");
        SetIndexFieldNames("");
        SetMasterSource(nullptr);
        SetMasterFields("");
    }
    FQuery->Assign(Value);
}

void TwwTable::SetTableName(const std::string& Value)
{
    TTable::SetTableName(Value);
    if (!Value.empty())
        FQuery->Clear();
}

// FQueryKind is set ahead of the base call, and CreateHandle reads it to pick the language.
// Example: a first line "  Query  " trims to "Query", which matches "query" ignoring case and
// gives QBE; "select * from t" gives "select" and SQL. A line with no blank or tab is taken whole
// as its first word.
void TwwTable::OpenCursor(bool InfoQuery)
{
    if (HasQueryText()) {
        std::string FirstLine = FQuery->Get(0);
        wwstr::TrimBlanksAndTabs(FirstLine);
        const std::string FirstWord = FirstLine.substr(0, FirstLine.find_first_of(" \t"));
        FQueryKind = SameText(FirstWord, "query") ? "QBE" : "SQL";
    }
    TTable::OpenCursor(InfoQuery);
}

// Without Query text the base handle is used. Otherwise the table settings are cleared again
// before the statement runs. An engine error is raised by CheckEngineResult, and a statement that
// succeeds without returning a cursor raises SNoResultSet.
std::unique_ptr<TEngineCursor> TwwTable::CreateHandle()
{
    if (!HasQueryText())
        return TTable::CreateHandle();
    TTable::SetTableName("");
    SetIndexFieldNames("");
    SetMasterSource(nullptr);
    SetMasterFields("");
    TwwStatementOptions Options;
    Options.Language = FQueryKind == "QBE" ? qrylangQBE : qrylangSQL;
    Options.AuxiliaryTables = false;
    Options.BlanksAsZero = true;
    // Lines joined by line breaks, so that a "--" comment ends with its line.
    std::unique_ptr<TEngineCursor> Cursor;
    DBIResult Result =
        ExecuteQueryText(DBHandle(), JoinLinesToCString(FQuery.get(), false), Options, Cursor);
    CheckEngineResult(Result);
    if (Cursor == nullptr)
        DatabaseError(DBConsts::SNoResultSet, this);
    return Cursor;
}

// FPreparing is true only while the filter and the record callback are installed, and it is reset
// before an exception goes on. Preparing() reports it.
void TwwTable::PrepareCursor()
{
    TTable::PrepareCursor();
    FPreparing = true;
    try {
        if (!JoinedFilterText().empty() || FOnFilter) {
            InstallFilterExpression(JoinedFilterText(), *this, FExpressionHandle, true);
            if (FOnFilter)
                FPart.InstallRecordCallback();
        }
    } catch (...) {
        FPreparing = false;
        throw;
    }
    FPreparing = false;
}

// Lookup tables are freed before the base close. Both filter handles are set to 0, because they
// belong to the cursor just closed. With a Query text, TableName is cleared again.
void TwwTable::CloseCursor()
{
    FPart.FreeLookupTables();
    TTable::CloseCursor();
    FExpressionHandle = 0;
    FPart.FilterState().Handle = 0;
    if (HasQueryText())
        TTable::SetTableName("");
}

// With a Query text and no open handle, the field definitions come from opening the cursor as an
// info query and closing it again. An exception closes the cursor before it goes on.
void TwwTable::InitFieldDefs()
{
    if (!HasQueryText() || Handle() != nullptr) {
        TTable::InitFieldDefs();
        return;
    }
    try {
        OpenCursor(true);
    } catch (...) {
        CloseCursor();
        throw;
    }
    CloseCursor();
}

// The dataset's chain ----------------------------------------------------------------------------

void TwwTable::DoBeforePost()
{
    // The base step runs first; then FPart checks the record's values and passes OnInvalidValue
    // along for the fields that fail.
    TTable::DoBeforePost();
    FPart.ValidateBeforePost(OnInvalidValue);
}

void TwwTable::DoOnCalcFields()
{
    // The lookup fields are computed before the base step runs.
    FPart.CalculateLookupFields();
    TTable::DoOnCalcFields();
}

int TwwTable::GetNextRecords()
{
    // The hourglass is restored after each batch of records is fetched and after each data event.
    int Result = TTable::GetNextRecords();
    FPart.RestoreHourGlass();
    return Result;
}

void TwwTable::DataEvent(TDataEvent Event, std::intptr_t Info)
{
    TTable::DataEvent(Event, Info);
    FPart.RestoreHourGlass();
}

// Table kinds and validity masks -----------------------------------------------------------------

bool TwwTable::IsDBaseTable() const
{
    // The table is dBASE when its type says so or when its name ends in ".DBF", ignoring case.
    // Example: "CUST.dbf" is dBASE; a name shorter than four characters is not.
    if (TableType() == ttDBase)
        return true;
    const std::string& Name = TableName();
    return Name.size() >= 4 && SameText(Name.substr(Name.size() - 4), ".DBF");
}

bool TwwTable::IsParadoxTable() const
{
    if (TableType() == ttParadox)
        return true;
    // A type that is set and is not Paradox decides at once. Only the default type falls back to
    // the name.
    if (TableType() != ttDefault)
        return false;
    // Example: "orders.db" is Paradox; "orders.dbf" is not, because it ends in 'f'.
    std::string Name = LowerCase(TableName());
    return Name.find(".db") != std::string::npos && !Name.empty() && Name.back() == 'b';
}

std::string TwwTable::GetValidityCheckMask(const std::string& FieldName)
{
    if (!IsParadoxTable())
        return "";
    // The masks load at most once. They are skipped only for a closed table that is loading at
    // design time.
    if (FValidityMasksNotLoaded && (Active() || !ComponentState().Contains(csLoading) ||
                                    !ComponentState().Contains(csDesigning)))
        LoadValidityMasks();
    // Each line is "Field<TAB>Mask", and the part before the tab must equal FieldName exactly,
    // including case. Example: "Phone\t###" for "Phone" gives "###". A line without a tab is
    // compared whole and gives "".
    for (const std::string& Line : FValidityMasks) {
        std::size_t Tab = Line.find('\t');
        if (Line.compare(0, Tab, FieldName) == 0)
            return Tab == std::string::npos ? std::string() : Line.substr(Tab + 1);
    }
    return "";
}

void TwwTable::LoadValidityMasks()
{
    // The flag is cleared before Open, so an Open that throws is not tried again on later calls.
    FValidityMasksNotLoaded = false;
    const bool OpenedHere = !Active();
    if (OpenedHere)
        Open();
    FValidityMasks.clear();
    std::string NativeName;
    // The native name is limited to 259 characters. An error from the engine leaves the mask list
    // empty, and checks whose field number has no field are skipped.
    dbAnsiToNative(TableName(), NativeName, 259);
    std::vector<TValidityCheck> Checks;
    if (dbOpenVChkList(DBHandle(), "PARADOX", NativeName, Checks) == DBIERR_NONE)
        for (const TValidityCheck& Check : Checks)
            if (TField* Field = FieldByNumber(Check.FieldNo))
                FValidityMasks.push_back(Field->FieldName() + "\t" + Check.Picture);
    if (OpenedHere)
        Close();
}

// Searches and ranges ----------------------------------------------------------------------------

bool TwwTable::FindNearestText(const std::string& Text, int IndexFieldNo)
{
    // The scope keeps the search counter raised until the search returns or throws.
    TwwSearchScope Scope(this);
    return IndexNearestSearch(this, Text, IndexFieldNo);
}

bool TwwTable::FindValue(TDataSet* DataSet, const std::string& SearchText,
                         const std::string& FieldName, int MatchType, bool CaseSensitive)
{
    TwwSearchScope Scope(this);
    return MatchOrLocateFieldValue(DataSet, SearchText, FieldName,
                                   static_cast<TwwLocateMatchType>(MatchType), CaseSensitive);
}

void TwwTable::ApplyRangeEnd(const std::vector<Variant>& Values)
{
    CheckBrowseMode();
    SetRangeStart();
    // Only the range start gets values, and the end is left unset, so the range runs from the
    // values to the end. Values beyond the index's field count are ignored.
    for (std::size_t I = 0; I < Values.size() && static_cast<int>(I) < IndexFieldCount(); ++I)
        IndexFields(static_cast<int>(I))->SetAsVariant(Values[I]);
    SetRangeEnd();
    ApplyRange();
}

void TwwTable::ResetRange()
{
    const TwwIntl* Intl = DefaultIntl();
    // Without a DefaultIntl the table reopens. A non-SQL database always cancels the range
    // instead.
    const bool Reopen = Intl == nullptr || Intl->ReopenOnCancelRange;
    if (Reopen && Database() != nullptr && Database()->IsSQLBased()) {
        TStringList Layout;
        BuildSelectedFieldsList(this, &Layout);
        Close();
        Open();
        ApplySelectedFieldsToDataSet(this, &Layout);
        return;
    }
    CancelRange();
}

bool TwwTable::SelectIndexForFirstField(TStrings* Columns)
{
    if (Columns == nullptr || Columns->Count() == 0)
        return false;
    std::string First = Columns->Get(0);
    // Example: a first line "CustNo\t10\tCustomer" selects the index for "CustNo".
    return SelectIndexForFields(First.substr(0, First.find('\t')));
}
