// platform/db/querycursor.cpp: a statement's result rows read on demand, and a live result's
// writes by row id.
#include "platform/db/querycursor.h"

#include "platform/db/dberrors.h"
#include "platform/db/filtersql.h"
#include "platform/db/params.h"
#include "platform/db/sqltext.h"
#include "platform/rtl/strings.h"

#include <sqlite3.h>

namespace {

// The name the row ids are read under; no column of an engine table starts with two '_'.
constexpr const char* RowIdColumn = "_rowid_ AS \"__tw_rowid\"";

// A column without a declared type takes the type of what its first row holds.
TColumnType TypeOfStorage(int Storage, Int64 Integer)
{
    // Integers in the 32-bit range give ftInteger; 3000000000 gives ftLargeint. Text, and NULL
    // (also what an empty result gives), become a 255-wide ftString.
    switch (Storage) {
    case SQLITE_INTEGER:
        return {Integer >= -2147483647LL - 1 && Integer <= 2147483647LL ? ftInteger : ftLargeint, 0,
                0};
    case SQLITE_FLOAT:
        return {ftFloat, 0, 0};
    case SQLITE_BLOB:
        return {ftBlob, 0, 0};
    default:
        return {ftString, 255, 0};
    }
}

} // namespace

// Each name in text order is looked up ignoring case, falling back to the parameter at the same
// position. A repeated name yields its value once per occurrence. A parameter that is bound but
// cleared passes as Null; only one never bound and never given a value raises.
std::vector<TRawValue> ParamRawValues(const TParams& Params, const std::vector<std::string>& Names)
{
    std::vector<TRawValue> Values;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        const TParam* Param = Params.FindParam(Names[I]);
        if (Param == nullptr && static_cast<int>(I) < Params.Count())
            Param = Params.Items(static_cast<int>(I));
        if (Param == nullptr)
            DatabaseErrorFmt(DBConsts::SParameterNotFound, Names[I]);
        if (!Param->Bound() && Param->Value().IsEmpty())
            DatabaseErrorFmt(DBConsts::SNoParameterValue, Names[I]);
        Values.push_back(RawValueOf(Param->Value(), Param->DataType()));
    }
    return Values;
}

TQueryCursor::TQueryCursor(TDBFile& File, const std::string& SQL,
                           const std::vector<TRawValue>& Params, const std::string& LiveTable)
    : FFile(File), FLiveTable(LiveTable)
{
    // A live result carries the row id as an extra last column, which is why the column count
    // drops by one below.
    const std::string Text = LiveTable.empty() ? SQL : AddResultColumn(SQL, RowIdColumn);
    FStatement = std::make_unique<TDBStatement>(File, Text);
    sqlite3_stmt* Handle = FStatement->Handle();
    // The engine gives no statement for a text with nothing to run, such as only whitespace or
    // comments.
    if (Handle == nullptr)
        throw EDBEngineError(DBIERR_INVALIDPARAM, DBConsts::SNoSQLStatement);
    const int Bindable = sqlite3_bind_parameter_count(Handle);
    for (std::size_t I = 0; I < Params.size() && static_cast<int>(I) < Bindable; ++I)
        FStatement->BindRaw(static_cast<int>(I) + 1, Params[I]);

    int Count = sqlite3_column_count(Handle);
    if (!FLiveTable.empty())
        --Count;
    bool Untyped = false;
    for (int I = 0; I < Count; ++I) {
        TQueryColumn Column;
        Column.Name = sqlite3_column_name(Handle, I);
        const char* Table = sqlite3_column_table_name(Handle, I);
        // The engine reports a table and origin name only for a column read directly from a table.
        // A computed column keeps an empty Table, which fails the SameText check below and makes
        // the result read-only.
        const char* Origin = sqlite3_column_origin_name(Handle, I);
        if (Table != nullptr && Origin != nullptr) {
            Column.Table = Table;
            Column.Column = Origin;
        }
        const char* Declared = sqlite3_column_decltype(Handle, I);
        // An expression has no declared type; such columns are typed from the first row below.
        if (Declared == nullptr || !ReadDeclaredType(Declared, Column.Type))
            Untyped = true;
        FColumns.push_back(Column);
        // A column computed, or read from another table, leaves the result read-only.
        if (!FLiveTable.empty() && !SameText(Column.Table, FLiveTable))
            FLiveTable.clear();
    }
    FTable.Name = FLiveTable;
    for (const TQueryColumn& Column : FColumns) {
        std::string Name = Column.Name;
        // Names are made unique for FTable, the field list the filter evaluators read: two "id"
        // columns become "id" and "id_1", and a third becomes "id_2".
        for (int Suffix = 1; FTable.FieldIndex(Name) >= 0; ++Suffix)
            Name = Column.Name + "_" + std::to_string(Suffix);
        FTable.Fields.push_back({Name, Column.Type, false});
    }
    if (!Untyped)
        return;
    // The first row is stepped here only to learn the types, and FPending keeps it for FetchOne.
    // With no rows, untyped columns become strings and the statement is released at once.
    FPending = FStatement->Step();
    for (int I = 0; I < Count; ++I) {
        TQueryColumn& Column = FColumns[static_cast<std::size_t>(I)];
        if (Column.Type.FieldType != ftUnknown)
            continue;
        int Storage = FPending ? sqlite3_column_type(Handle, I) : SQLITE_NULL;
        Column.Type = TypeOfStorage(Storage, FPending ? sqlite3_column_int64(Handle, I) : 0);
        FTable.Fields[static_cast<std::size_t>(I)].Type = Column.Type;
    }
    if (!FPending) {
        FAtEnd = true;
        FStatement.reset();
    }
}

TQueryCursor::~TQueryCursor() = default;

Variant TQueryCursor::ReadColumn(int Column) const
{
    // Each value is read as the column's field type, the one fixed in the constructor.
    return FStatement->ColumnValue(Column,
                                   FColumns[static_cast<std::size_t>(Column)].Type.FieldType);
}

bool TQueryCursor::FetchOne()
{
    if (FAtEnd)
        return false;
    if (FPending) {
        FPending = false;
    } else if (!FStatement->Step()) {
        FAtEnd = true;
        // The read transaction ends with the statement.
        FStatement.reset();
        return false;
    }
    TQueryRow Row;
    const int Count = static_cast<int>(FColumns.size());
    for (int I = 0; I < Count; ++I)
        Row.Values.push_back(ReadColumn(I));
    // The row id column is read even when the live table was dropped in the constructor, since it
    // is still in the statement. A result without one numbers its rows from FNextKey.
    if (!FLiveTable.empty() || sqlite3_column_count(FStatement->Handle()) > Count)
        Row.RowId = FStatement->ColumnInt64(Count);
    else
        Row.RowId = FNextKey++;
    FRows.push_back(std::move(Row));
    return true;
}

TFilterAnswer TQueryCursor::Judge(const TQueryRow& Row) const
{
    // There are three layers in turn: the dataset's filter, the compiled conditions of active
    // filters, then the filter callbacks. The first refusal skips the row.
    if (FFilter && !FFilter(Row))
        return faSkip;
    for (const auto& Filter : FFilters.ActiveConditions()) {
        auto Found = FEvaluators.find(Filter->Handle);
        if (Found != FEvaluators.end() && !Found->second->Matches(Row.Values))
            return faSkip;
    }
    return FFilters.Judge(Row);
}

bool TQueryCursor::DecideNext(TFilterAnswer& Answer)
{
    // FDecided counts the rows judged; rows in FRows past it are fetched but not yet decided.
    Answer = faSkip;
    // A read from inside a callback sees the rows decided so far: the row being judged, and
    // those after it, are not there yet.
    if (FDeciding || (FDecided == FRows.size() && !FetchOne()))
        return false;
    // The guard clears FDeciding even when Judge raises, so the next read is not locked out.
    struct TDeciding {
        bool& Flag;
        explicit TDeciding(bool& F) : Flag(F) { Flag = true; }
        ~TDeciding() { Flag = false; }
    } Deciding(FDeciding);
    // A callback that raises leaves the row undecided, to be asked again.
    Answer = Judge(FRows[FDecided]);
    // An aborted row is counted as decided but not shown; callers stop on faAbort.
    if (Answer == faKeep)
        FShown.push_back(FDecided);
    ++FDecided;
    return true;
}

void TQueryCursor::SetFilter(TQueryRowFilter Filter)
{
    FFilter = std::move(Filter);
    // Rows already read are kept; only the decisions are redone from the first row at the next
    // read.
    FStale = true;
}

void TQueryCursor::Sync()
{
    if (!FStale)
        return;
    FStale = false;
    FShown.clear();
    FDecided = 0;
}

const TQueryRow* TQueryCursor::Row(std::size_t Index)
{
    Sync();
    TFilterAnswer Answer;
    // With a filter keeping only even raw rows, Row(2) fetches and decides raw rows 0 to 4 and
    // returns raw row 4.
    while (Index >= FShown.size())
        if (!DecideNext(Answer) || Answer == faAbort)
            return nullptr;
    return &FRows[FShown[Index]];
}

std::size_t TQueryCursor::RowCount()
{
    Sync();
    TFilterAnswer Answer;
    // Decides every remaining row, which fetches the whole result, unless a filter aborts first.
    while (DecideNext(Answer) && Answer != faAbort) {
    }
    return FShown.size();
}

void TQueryCursor::ReadAll()
{
    while (FetchOne()) {
    }
    Sync();
    TFilterAnswer Answer;
    // Unlike RowCount, an abort answer does not stop this loop; every fetched row is decided.
    while (DecideNext(Answer)) {
    }
}

TFilterHandle TQueryCursor::AddFilter(TFilterClientData ClientData, int Priority, bool CanAbort,
                                      std::optional<TCursorCondition> Condition,
                                      TRecordFilterCallback Callback)
{
    std::shared_ptr<const TFilterEvaluator> Evaluator;
    // The expression is compiled against FTable's unique names before anything is added, so a
    // missing tree leaves the filters unchanged.
    if (Condition) {
        // A result has no WHERE of its own to join: the expression is evaluated per row.
        if (Condition->Tree == nullptr)
            throw EDBEngineError(DBIERR_INVALIDPARAM, "A result's filter needs its expression");
        Evaluator = std::make_shared<TFilterEvaluator>(*Condition->Tree, FTable);
    }
    TFilterHandle Handle =
        FFilters.Add(ClientData, Priority, CanAbort, std::move(Condition), std::move(Callback));
    if (Evaluator != nullptr)
        FEvaluators[Handle] = std::move(Evaluator);
    return Handle;
}

void TQueryCursor::FiltersChanged()
{
    // The row the cursor stands on (its place among all rows read), shown again if it still
    // passes, else the next one that does.
    const bool OnRow = FPosition == qpOnRow && !FStale && FPlace < FShown.size();
    // Raw is the place in FRows of the row stood on. For example, with shown place 2 being raw row
    // 7, the new place is the first shown row whose raw place is 7 or more; if none is left, the
    // cursor goes to EOF.
    const std::size_t Raw = OnRow ? FShown[FPlace] : 0;
    FStale = true;
    Sync();
    // Off a row, or already stale, only the decisions are reset, and the position stays as it is.
    if (!OnRow)
        return;
    for (std::size_t I = 0;; ++I) {
        const TQueryRow* Found = Row(I);
        if (Found == nullptr) {
            FPosition = qpEOF;
            return;
        }
        if (FShown[I] >= Raw) {
            FPlace = I;
            return;
        }
    }
}

bool TQueryCursor::ActivateFilter(TFilterHandle Handle)
{
    const TCursorFilters::TFilter* Filter = FFilters.Find(Handle);
    const bool WasActive = Filter != nullptr && Filter->Active;
    // An unknown handle returns false. Only a real change from inactive to active re-filters.
    if (!FFilters.SetActive(Handle, true))
        return false;
    if (!WasActive)
        FiltersChanged();
    return true;
}

bool TQueryCursor::DeactivateFilter(TFilterHandle Handle)
{
    const TCursorFilters::TFilter* Filter = FFilters.Find(Handle);
    const bool WasActive = Filter != nullptr && Filter->Active;
    if (!FFilters.SetActive(Handle, false))
        return false;
    if (WasActive)
        FiltersChanged();
    return true;
}

bool TQueryCursor::DropFilter(TFilterHandle Handle)
{
    const TCursorFilters::TFilter* Filter = FFilters.Find(Handle);
    const bool WasActive = Filter != nullptr && Filter->Active;
    if (!FFilters.Drop(Handle))
        return false;
    // The compiled condition goes with the filter, so Judge never meets a handle without one.
    FEvaluators.erase(Handle);
    if (WasActive)
        FiltersChanged();
    return true;
}

bool TQueryCursor::Next()
{
    if (FPosition == qpEOF)
        return false;
    // From BOF the target is the first shown row. At the end, the place stays on the last row.
    const std::size_t Target = FPosition == qpBOF ? 0 : FPlace + 1;
    if (Row(Target) == nullptr)
        return false;
    FPlace = Target;
    FPosition = qpOnRow;
    return true;
}

const TCursorRecord* TQueryCursor::Current() const
{
    // While stale there is no current row until a read runs Sync.
    if (FPosition != qpOnRow || FStale || FPlace >= FShown.size())
        return nullptr;
    return &FRows[FShown[FPlace]];
}

Int64 TQueryCursor::RecNo()
{
    // The record number counts from 1 among the shown rows; 0 means none.
    return Current() != nullptr ? static_cast<Int64>(FPlace) + 1 : 0;
}

long TQueryCursor::IndexOfKey(Int64 Key)
{
    // A linear search through the shown rows that fetches and decides rows as needed, so it may
    // read the whole result. A key not shown gives -1.
    for (std::size_t I = 0;; ++I) {
        const TQueryRow* Found = Row(I);
        if (Found == nullptr)
            return -1;
        if (Found->RowId == Key)
            return static_cast<long>(I);
    }
}

std::string TQueryCursor::ColumnList() const
{
    std::string Result;
    for (const TQueryColumn& Column : FColumns)
        Result += (Result.empty() ? "" : ", ") + QuoteIdentifier(Column.Column);
    return Result;
}

bool TQueryCursor::ReadBack(Int64 RowId, TQueryRow& Row)
{
    TDBStatement Read(FFile, "SELECT " + ColumnList() + " FROM " + QuoteIdentifier(FLiveTable) +
                                 " WHERE _rowid_ = ?1");
    Read.BindInt64(1, RowId);
    // A row gone from the table gives false and leaves Row as it was.
    if (!Read.Step())
        return false;
    Row.RowId = RowId;
    Row.Values.clear();
    for (std::size_t I = 0; I < FColumns.size(); ++I)
        Row.Values.push_back(Read.ColumnValue(static_cast<int>(I), FColumns[I].Type.FieldType));
    return true;
}

void TQueryCursor::Update(std::size_t Index, const std::vector<Variant>& Values,
                          const std::vector<bool>& Written)
{
    // The whole result is read before the table changes under the running statement.
    ReadAll();
    TQueryRow& Target = FRows.at(FShown.at(Index));
    std::vector<std::size_t> Columns;
    std::string Assignments;
    // Only written columns are set. For Written {false, true, true} the statement is "SET b = ?1,
    // c = ?2 WHERE _rowid_ = ?3", and a value missing from Values is written as Null.
    for (std::size_t I = 0; I < FColumns.size(); ++I) {
        if (I >= Written.size() || !Written[I])
            continue;
        Assignments += (Columns.empty() ? "" : ", ") + QuoteIdentifier(FColumns[I].Column) +
                       " = ?" + std::to_string(Columns.size() + 1);
        Columns.push_back(I);
    }
    if (!Columns.empty()) {
        TDBStatement Write(FFile, "UPDATE " + QuoteIdentifier(FLiveTable) + " SET " + Assignments +
                                      " WHERE _rowid_ = ?" + std::to_string(Columns.size() + 1));
        for (std::size_t N = 0; N < Columns.size(); ++N)
            Write.Bind(static_cast<int>(N) + 1,
                       Columns[N] < Values.size() ? Values[Columns[N]] : Variant::Null(),
                       FColumns[Columns[N]].Type.FieldType);
        Write.BindInt64(static_cast<int>(Columns.size()) + 1, Target.RowId);
        Write.Execute();
    }
    // The row is read back to take what the table stored, including the row's values when nothing
    // was written.
    ReadBack(Target.RowId, Target);
}

std::size_t TQueryCursor::Insert(const std::vector<Variant>& Values)
{
    // Read fully first for the same reason as in Update.
    ReadAll();
    std::string Names;
    std::string Places;
    std::vector<std::size_t> Given;
    for (std::size_t I = 0; I < FColumns.size() && I < Values.size(); ++I) {
        // Null and empty values are left out, so the table's defaults apply; with none given, the
        // insert uses DEFAULT VALUES.
        if (Values[I].IsNull() || Values[I].IsEmpty())
            continue;
        Given.push_back(I);
        Names += (Names.empty() ? "" : ", ") + QuoteIdentifier(FColumns[I].Column);
        Places += (Places.empty() ? "?" : ", ?") + std::to_string(Given.size());
    }
    const std::string Table = QuoteIdentifier(FLiveTable);
    TDBStatement Write(FFile, Given.empty() ? "INSERT INTO " + Table + " DEFAULT VALUES"
                                            : "INSERT INTO " + Table + " (" + Names + ") VALUES (" +
                                                  Places + ")");
    for (std::size_t I = 0; I < Given.size(); ++I)
        Write.Bind(static_cast<int>(I) + 1, Values[Given[I]], FColumns[Given[I]].Type.FieldType);
    Write.Execute();
    TQueryRow Row;
    ReadBack(FFile.LastInsertRowId(), Row);
    // A new row is shown where it was added, whatever the filters say.
    FRows.push_back(std::move(Row));
    FShown.push_back(FRows.size() - 1);
    // ReadAll decided every row, so FDecided stays equal to the row count with the new one added.
    FDecided = FRows.size();
    return FShown.size() - 1;
}

void TQueryCursor::Delete(std::size_t Index)
{
    ReadAll();
    TDBStatement Write(FFile, "DELETE FROM " + QuoteIdentifier(FLiveTable) + " WHERE _rowid_ = ?1");
    // Index is a place among shown rows, and Raw is its place in FRows.
    const std::size_t Raw = FShown.at(Index);
    Write.BindInt64(1, FRows[Raw].RowId);
    Write.Execute();
    FRows.erase(FRows.begin() + static_cast<long>(Raw));
    --FDecided;
    FShown.erase(FShown.begin() + static_cast<long>(Index));
    // For shown {0, 2, 5}, deleting index 1 (raw 2) leaves shown {0, 4}, since the rows after it
    // move down one place.
    for (std::size_t& Shown : FShown)
        if (Shown > Raw)
            --Shown;
}

bool TQueryCursor::Refresh(std::size_t& Place)
{
    if (FLiveTable.empty())
        return Row(Place) != nullptr;
    ReadAll();
    // The rows from Place on, in order: the first of them still there is the new current one.
    std::vector<Int64> From;
    for (std::size_t I = Place; I < FShown.size(); ++I)
        From.push_back(FRows[FShown[I]].RowId);
    std::vector<TQueryRow> Kept;
    for (TQueryRow& Row : FRows)
        if (ReadBack(Row.RowId, Row))
            Kept.push_back(std::move(Row));
    FRows = std::move(Kept);
    // Marks the decisions stale, so the shown rows are rebuilt from the rows kept.
    SetFilter(std::move(FFilter));
    // For shown keys 10, 11 and 12 with Place 1, if row 11 was deleted, Place becomes the new
    // index of row 12.
    for (Int64 Key : From) {
        long Found = IndexOfKey(Key);
        if (Found >= 0) {
            Place = static_cast<std::size_t>(Found);
            return true;
        }
    }
    // If none of them is left, Place goes past the last shown row and the call returns false.
    Place = FShown.size();
    return false;
}
