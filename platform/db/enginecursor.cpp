// platform/db/enginecursor.cpp: the windowed walk of a table in index order. Every read asks
// SQLite for the next few records beyond a key, so the cost of a move does not grow with the
// table; the row id ends every key so that the order is total.
#include "platform/db/enginecursor.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"

#include <algorithm>

void TEngineCursor::TQuery::And(const std::string& Condition)
{
    Where += (Where.empty() ? "" : " AND ") + Condition;
}

TEngineCursor::TEngineCursor(TDBFile& File, const std::string& TableName, std::size_t WindowSize)
    : FFile(File), FTable(File.ReadTable(TableName)),
      FWindowSize(std::max<std::size_t>(WindowSize, 2))
{
    if (const TIndexDesc* Primary = FTable.FindIndex(""))
        FIndex = *Primary;
    BuildKeyTerms();
}

void TEngineCursor::BuildKeyTerms()
{
    FTerms.clear();
    if (!FIndex)
        return;
    if (FIndex->Options.Contains(ixExpression)) {
        if (FIndex->Fields.size() != 1)
            throw EDBEngineError(DBIERR_NOTSUPPORTED,
                                 Format("Index %s: the engine walks expression indexes of one "
                                        "expression only",
                                        FIndex->Name));
        FTerms.push_back(TKeyTerm{"(" + FIndex->Expression + ")",
                                  FIndex->Options.Contains(ixDescending), ftUnknown});
        return;
    }
    for (const TIndexField& Field : FIndex->Fields) {
        int Column = FTable.FieldIndex(Field.Name);
        TKeyTerm Term;
        Term.SQL = QuoteIdentifier(Field.Name) + (Field.CaseInsensitive ? " COLLATE NOCASE" : "");
        Term.Descending = Field.Descending;
        Term.Type =
            Column < 0 ? ftUnknown : FTable.Fields[static_cast<std::size_t>(Column)].Type.FieldType;
        FTerms.push_back(Term);
    }
}

void TEngineCursor::SetIndexName(const std::string& IndexName)
{
    const TIndexDesc* Found = FTable.FindIndex(IndexName);
    if (Found == nullptr && !IndexName.empty())
        DatabaseErrorFmt(DBConsts::SIndexNotFound, IndexName);
    std::optional<Int64> Kept;
    if (Current())
        Kept = Current()->RowId;
    FIndex.reset();
    if (Found != nullptr)
        FIndex = *Found;
    BuildKeyTerms();
    FRange.reset();
    FWindow.clear();
    FWindowRecNo.reset();
    if (!Kept || !GotoBookmark(*Kept))
        First();
}

void TEngineCursor::SetIndexFieldNames(const std::string& FieldNames)
{
    if (Trim(FieldNames).empty()) {
        SetIndexName("");
        return;
    }
    std::string Wanted = UpperCase(FieldNames);
    for (const TIndexDesc& Index : FTable.Indexes) {
        std::string Fields = UpperCase(Index.FieldsText());
        if (Fields == Wanted ||
            (Fields.size() > Wanted.size() && Fields.compare(0, Wanted.size(), Wanted) == 0 &&
             Fields[Wanted.size()] == ';')) {
            SetIndexName(Index.Name);
            return;
        }
    }
    DatabaseErrorFmt(DBConsts::SNoIndexForFields, FieldNames);
}

int TEngineCursor::AddParam(TQuery& Query, const TRawValue& Value) const
{
    Query.Params.push_back(Value);
    return static_cast<int>(Query.Params.size());
}

std::vector<TRawValue> TEngineCursor::KeyOf(const std::vector<Variant>& Values) const
{
    if (FTerms.empty())
        DatabaseError(DBConsts::SNoFieldIndexes);
    std::vector<TRawValue> Key;
    for (std::size_t I = 0; I < Values.size() && I < FTerms.size(); ++I)
        Key.push_back(RawValueOf(Values[I], FTerms[I].Type));
    return Key;
}

std::string TEngineCursor::Beyond(TQuery& Query, const std::vector<TRawValue>& Key, bool After,
                                  const std::string& Tail) const
{
    // Beyond a first value in the values' own order (NULL lowest), the first term is at least
    // (or at most) that value; below a value, NULL comes as well.
    if (!Key.empty() && !FTerms.empty()) {
        bool UpInValues = After != FTerms[0].Descending;
        if (Key[0].Kind == TRawValue::rkNull) {
            if (!UpInValues)
                Query.ValuesAllowed = false;
        } else {
            std::string P = "?" + IntToStr(AddParam(Query, Key[0]));
            Query.ValueBounds.push_back(FTerms[0].SQL + (UpInValues ? " >= " : " <= ") + P);
            if (UpInValues)
                Query.NullsAllowed = false;
        }
    }
    std::string Expression = Tail;
    for (std::size_t I = Key.size(); I-- > 0;) {
        const TKeyTerm& Term = FTerms[I];
        std::string P = "?" + IntToStr(AddParam(Query, Key[I]));
        const std::string& T = Term.SQL;
        // NULL sorts before every value, so it is "greater" only against NULL's absence.
        bool Up = After != Term.Descending;
        std::string Past =
            Up ? "(" + T + " > " + P + " OR (" + P + " IS NULL AND " + T + " IS NOT NULL))"
               : "(" + T + " < " + P + " OR (" + T + " IS NULL AND " + P + " IS NOT NULL))";
        Expression = "(" + Past + " OR (" + T + " IS " + P + " AND " + Expression + "))";
    }
    return Expression;
}

std::string TEngineCursor::PositionAfter(TQuery& Query, const TCursorRecord& Record, bool After,
                                         bool Inclusive) const
{
    std::string P =
        "?" + IntToStr(AddParam(Query, TRawValue{TRawValue::rkInteger, Record.RowId, 0, {}}));
    std::string Op = std::string(After ? ">" : "<") + (Inclusive ? "=" : "");
    return Beyond(Query, Record.Key, After, "rowid " + Op + " " + P);
}

void TEngineCursor::AddRange(TQuery& Query) const
{
    if (!FRange)
        return;
    if (!FRange->Low.empty())
        Query.And(Beyond(Query, FRange->Low, true, FRange->LowExclusive ? "0" : "1"));
    if (!FRange->High.empty())
        Query.And(Beyond(Query, FRange->High, false, FRange->HighExclusive ? "0" : "1"));
}

std::string TEngineCursor::SelectList() const
{
    std::string List = "rowid";
    for (const TKeyTerm& Term : FTerms)
        List += ", " + Term.SQL;
    for (const TFieldDesc& Field : FTable.Fields)
        List += ", " + QuoteIdentifier(Field.Name);
    return List;
}

std::string TEngineCursor::OrderBy(bool Forward) const
{
    std::string List;
    for (const TKeyTerm& Term : FTerms)
        List += Term.SQL + (Term.Descending == Forward ? " DESC" : "") + ", ";
    return List + (Forward ? "rowid" : "rowid DESC");
}

std::vector<std::string> TEngineCursor::Segments(const TQuery& Query, bool Forward) const
{
    if (FTerms.empty())
        return {""};
    const std::string& T = FTerms[0].SQL;
    std::string Values = T + " IS NOT NULL";
    for (const std::string& Bound : Query.ValueBounds)
        Values += " AND " + Bound;
    std::vector<std::string> Result;
    // NULL sorts first in the values' order: first of a forward read on an ascending term.
    bool NullsFirst = Forward != FTerms[0].Descending;
    if (Query.NullsAllowed && NullsFirst)
        Result.push_back(T + " IS NULL");
    if (Query.ValuesAllowed)
        Result.push_back(Values);
    if (Query.NullsAllowed && !NullsFirst)
        Result.push_back(T + " IS NULL");
    return Result;
}

std::vector<TCursorRecord> TEngineCursor::Fetch(TQuery& Query, bool Forward, std::size_t Limit)
{
    std::vector<TCursorRecord> Records;
    for (const std::string& Segment : Segments(Query, Forward)) {
        if (Records.size() >= Limit)
            break;
        std::string Where = Query.Where;
        if (!Segment.empty())
            Where = Where.empty() ? Segment : Segment + " AND " + Where;
        std::string SQL = "SELECT " + SelectList() + " FROM " + QuoteIdentifier(FTable.Name) +
                          (Where.empty() ? "" : " WHERE " + Where) + " ORDER BY " +
                          OrderBy(Forward) + " LIMIT " +
                          IntToStr(static_cast<unsigned long>(Limit - Records.size()));
        TDBStatement Statement(FFile, SQL);
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        ReadRows(Statement, Records);
    }
    if (!Forward)
        std::reverse(Records.begin(), Records.end());
    return Records;
}

namespace {

bool SameRaw(const TRawValue& A, const TRawValue& B)
{
    return A.Kind == B.Kind && A.Integer == B.Integer && A.Real == B.Real && A.Bytes == B.Bytes;
}

} // namespace

const std::vector<TRawValue>* TEngineCursor::FarRangeEnd(bool After) const
{
    if (!FRange)
        return nullptr;
    const std::vector<TRawValue>& Far = After ? FRange->High : FRange->Low;
    return Far.empty() ? nullptr : &Far;
}

std::vector<TEngineCursor::TQuery> TEngineCursor::BeyondQueries(const std::vector<TRawValue>& Key,
                                                                bool After,
                                                                std::optional<Int64> RowTail,
                                                                bool Inclusive) const
{
    std::vector<TQuery> Queries;
    // Pinned: how many leading terms equal Key's; every query seeks on those and bounds the
    // next one, so none reads the records that share a prefix but lie on the other side.
    for (std::size_t Pinned = Key.size() + 1; Pinned-- > 0;) {
        std::vector<std::string> Alternatives;
        std::optional<TRawValue> Bound;
        std::optional<TRawValue> FarLimit;
        std::string FarCondition;
        if (Pinned == Key.size()) {
            if (!RowTail && !Inclusive)
                continue; // past the key itself
            std::string Op = std::string(After ? ">" : "<") + (Inclusive ? "=" : "");
            Alternatives.push_back(RowTail ? "rowid " + Op + " ?" : "");
            if (RowTail)
                Bound = TRawValue{TRawValue::rkInteger, *RowTail, 0, {}};
        } else {
            // NULL sorts below every value: past NULL upward is any value, and downward nothing.
            const std::string& T = FTerms[Pinned].SQL;
            bool Up = After != FTerms[Pinned].Descending;
            if (Key[Pinned].Kind == TRawValue::rkNull) {
                if (!Up)
                    continue;
                Alternatives.push_back(T + " IS NOT NULL");
            } else {
                Bound = Key[Pinned];
                Alternatives.push_back(T + (Up ? " > ?" : " < ?"));
                if (!Up)
                    Alternatives.push_back(T + " IS NULL");
            }
            // When the range's far end shares the pinned terms, its next term bounds this one
            // too (the range says as much), so that the seek stops there instead of at the
            // end of the run.
            if (const std::vector<TRawValue>* Far = FarRangeEnd(After);
                Far != nullptr && Far->size() > Pinned &&
                std::equal(Key.begin(), Key.begin() + static_cast<std::ptrdiff_t>(Pinned),
                           Far->begin(), SameRaw)) {
                const TRawValue& Limit = (*Far)[Pinned];
                if (Limit.Kind == TRawValue::rkNull) {
                    if (Up)
                        continue; // nothing lies between a value and NULL going up
                } else {
                    FarLimit = Limit;
                    FarCondition = T + (Up ? " <= ?" : " >= ?");
                    if (!Up && Alternatives.size() > 1)
                        Alternatives.pop_back(); // NULL lies past any value going down
                }
            }
        }
        for (const std::string& Alternative : Alternatives) {
            TQuery Query;
            AddRange(Query);
            for (std::size_t I = 0; I < Pinned; ++I)
                Query.And(FTerms[I].SQL + " IS ?" + IntToStr(AddParam(Query, Key[I])));
            if (!Alternative.empty()) {
                std::string Condition = Alternative;
                if (std::size_t Mark = Condition.find('?'); Mark != std::string::npos)
                    Condition.insert(Mark + 1, IntToStr(AddParam(Query, *Bound)));
                Query.And(Condition);
            }
            if (FarLimit)
                Query.And(FarCondition + IntToStr(AddParam(Query, *FarLimit)));
            Queries.push_back(std::move(Query));
        }
    }
    return Queries;
}

std::vector<TCursorRecord> TEngineCursor::FetchBeyond(const std::vector<TRawValue>& Key, bool After,
                                                      std::optional<Int64> RowTail, bool Inclusive,
                                                      std::size_t Limit)
{
    std::vector<TCursorRecord> Records;
    for (const TQuery& Query : BeyondQueries(Key, After, RowTail, Inclusive)) {
        if (Records.size() >= Limit)
            break;
        std::string SQL = "SELECT " + SelectList() + " FROM " + QuoteIdentifier(FTable.Name) +
                          (Query.Where.empty() ? "" : " WHERE " + Query.Where) + " ORDER BY " +
                          OrderBy(After) + " LIMIT " +
                          IntToStr(static_cast<unsigned long>(Limit - Records.size()));
        TDBStatement Statement(FFile, SQL);
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        ReadRows(Statement, Records);
    }
    if (!After)
        std::reverse(Records.begin(), Records.end());
    return Records;
}

Int64 TEngineCursor::CountBeyond(const std::vector<TRawValue>& Key, bool After,
                                 std::optional<Int64> RowTail, bool Inclusive)
{
    Int64 Total = 0;
    for (const TQuery& Query : BeyondQueries(Key, After, RowTail, Inclusive)) {
        TDBStatement Statement(FFile, "SELECT count(*) FROM " + QuoteIdentifier(FTable.Name) +
                                          (Query.Where.empty() ? "" : " WHERE " + Query.Where));
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        Statement.Step();
        Total += Statement.ColumnInt64(0);
    }
    return Total;
}

void TEngineCursor::ReadRows(TDBStatement& Statement, std::vector<TCursorRecord>& Records) const
{
    int KeyCount = static_cast<int>(FTerms.size());
    while (Statement.Step()) {
        TCursorRecord Record;
        Record.RowId = Statement.ColumnInt64(0);
        for (int I = 0; I < KeyCount; ++I)
            Record.Key.push_back(Statement.ColumnRaw(1 + I));
        for (std::size_t I = 0; I < FTable.Fields.size(); ++I)
            Record.Values.push_back(Statement.ColumnValue(1 + KeyCount + static_cast<int>(I),
                                                          FTable.Fields[I].Type.FieldType));
        Records.push_back(std::move(Record));
    }
}

std::optional<TCursorRecord> TEngineCursor::ReadRecord(Int64 RowId, bool InRange)
{
    TQuery Query;
    Query.And("rowid = ?" +
              IntToStr(AddParam(Query, TRawValue{TRawValue::rkInteger, RowId, 0, {}})));
    if (InRange)
        AddRange(Query);
    std::vector<TCursorRecord> Records = Fetch(Query, true, 1);
    if (Records.empty())
        return std::nullopt;
    return Records.front();
}

void TEngineCursor::PositionAt(const TCursorRecord& Record)
{
    FWindow = FetchBeyond(Record.Key, true, Record.RowId, true, FWindowSize);
    FWindowRecNo.reset();
    FPos = 0;
    if (FWindow.empty())
        Last();
}

void TEngineCursor::SetRange(const std::vector<Variant>& Low, const std::vector<Variant>& High,
                             bool Exclusive)
{
    SetRange(Low, High, Exclusive, Exclusive);
}

void TEngineCursor::SetRange(const std::vector<Variant>& Low, const std::vector<Variant>& High,
                             bool LowExclusive, bool HighExclusive)
{
    TRange Range;
    Range.Low = KeyOf(Low);
    Range.High = KeyOf(High);
    Range.LowExclusive = LowExclusive;
    Range.HighExclusive = HighExclusive;
    FRange = Range;
    First();
}

void TEngineCursor::CancelRange()
{
    std::optional<Int64> Kept;
    if (Current())
        Kept = Current()->RowId;
    FRange.reset();
    if (!Kept || !GotoBookmark(*Kept))
        First();
}

bool TEngineCursor::First()
{
    // Under a range the first records are those from its start on: seeks on its key terms.
    if (FRange && !FRange->Low.empty()) {
        FWindow = FetchBeyond(FRange->Low, true, std::nullopt, !FRange->LowExclusive, FWindowSize);
    } else {
        TQuery Query;
        AddRange(Query);
        FWindow = Fetch(Query, true, FWindowSize);
    }
    FWindowRecNo = 1;
    FPos = 0;
    return !FWindow.empty();
}

bool TEngineCursor::Last()
{
    if (FRange && !FRange->High.empty()) {
        FWindow =
            FetchBeyond(FRange->High, false, std::nullopt, !FRange->HighExclusive, FWindowSize);
    } else {
        TQuery Query;
        AddRange(Query);
        FWindow = Fetch(Query, false, FWindowSize);
    }
    FWindowRecNo.reset();
    FPos = FWindow.empty() ? 0 : FWindow.size() - 1;
    return !FWindow.empty();
}

bool TEngineCursor::Next()
{
    if (FWindow.empty())
        return false;
    if (FPos + 1 < FWindow.size()) {
        ++FPos;
        return true;
    }
    std::vector<TCursorRecord> Records =
        FetchBeyond(FWindow.back().Key, true, FWindow.back().RowId, false, FWindowSize);
    if (Records.empty())
        return false;
    if (FWindowRecNo)
        *FWindowRecNo += static_cast<Int64>(FWindow.size());
    FWindow = std::move(Records);
    FPos = 0;
    return true;
}

bool TEngineCursor::Prior()
{
    if (FWindow.empty())
        return false;
    if (FPos > 0) {
        --FPos;
        return true;
    }
    std::vector<TCursorRecord> Records =
        FetchBeyond(FWindow.front().Key, false, FWindow.front().RowId, false, FWindowSize);
    if (Records.empty())
        return false;
    if (FWindowRecNo)
        *FWindowRecNo -= static_cast<Int64>(Records.size());
    FWindow = std::move(Records);
    FPos = FWindow.size() - 1;
    return true;
}

const TCursorRecord* TEngineCursor::Current() const
{
    return FWindow.empty() ? nullptr : &FWindow[FPos];
}

Int64 TEngineCursor::Count(const TQuery& Query)
{
    Int64 Total = 0;
    for (const std::string& Segment : Segments(Query, true)) {
        std::string Where = Query.Where;
        if (!Segment.empty())
            Where = Where.empty() ? Segment : Segment + " AND " + Where;
        TDBStatement Statement(FFile, "SELECT count(*) FROM " + QuoteIdentifier(FTable.Name) +
                                          (Where.empty() ? "" : " WHERE " + Where));
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        Statement.Step();
        Total += Statement.ColumnInt64(0);
    }
    return Total;
}

Int64 TEngineCursor::RecordCount()
{
    if (FRange && !FRange->Low.empty())
        return CountBeyond(FRange->Low, true, std::nullopt, !FRange->LowExclusive);
    TQuery Query;
    AddRange(Query);
    return Count(Query);
}

Int64 TEngineCursor::RecNo()
{
    if (!Current())
        return 0;
    if (!FWindowRecNo)
        FWindowRecNo = CountBeyond(Current()->Key, false, Current()->RowId, false) + 1 -
                       static_cast<Int64>(FPos);
    return *FWindowRecNo + static_cast<Int64>(FPos);
}

Int64 TEngineCursor::Bookmark() const
{
    return Current() ? Current()->RowId : 0;
}

bool TEngineCursor::GotoBookmark(Int64 RowId)
{
    std::optional<TCursorRecord> Record = ReadRecord(RowId, true);
    if (!Record)
        return false;
    PositionAt(*Record);
    return true;
}

bool TEngineCursor::BookmarkValid(Int64 RowId)
{
    return ReadRecord(RowId, true).has_value();
}

int TEngineCursor::CompareBookmarks(Int64 A, Int64 B)
{
    if (A == B)
        return 0;
    std::optional<TCursorRecord> First = ReadRecord(A, false);
    if (!First || !ReadRecord(B, false))
        return A < B ? -1 : 1;
    TQuery Query;
    Query.And("rowid = ?" + IntToStr(AddParam(Query, TRawValue{TRawValue::rkInteger, B, 0, {}})));
    Query.And(PositionAfter(Query, *First, true, false));
    return Count(Query) > 0 ? -1 : 1;
}

bool TEngineCursor::FindKey(const std::vector<Variant>& Key)
{
    std::vector<TRawValue> Raw = KeyOf(Key);
    TQuery Query;
    AddRange(Query);
    for (std::size_t I = 0; I < Raw.size(); ++I)
        Query.And(FTerms[I].SQL + " IS ?" + IntToStr(AddParam(Query, Raw[I])));
    std::vector<TCursorRecord> Records = Fetch(Query, true, 1);
    if (Records.empty())
        return false;
    PositionAt(Records.front());
    return true;
}

void TEngineCursor::FindNearest(const std::vector<Variant>& Key)
{
    std::vector<TCursorRecord> Records =
        FetchBeyond(KeyOf(Key), true, std::nullopt, true, FWindowSize);
    if (Records.empty()) {
        Last();
        return;
    }
    FWindow = std::move(Records);
    FWindowRecNo.reset();
    FPos = 0;
}

void TEngineCursor::Refresh()
{
    if (!Current()) {
        First();
        return;
    }
    TCursorRecord Old = *Current();
    if (std::optional<TCursorRecord> Record = ReadRecord(Old.RowId, true)) {
        PositionAt(*Record);
        return;
    }
    PositionAt(Old); // the next one after where it stood
}

Int64 TEngineCursor::Insert(std::vector<Variant> Values)
{
    Values.resize(FTable.Fields.size());
    std::string Columns, Marks;
    for (std::size_t I = 0; I < FTable.Fields.size(); ++I) {
        const TFieldDesc& Field = FTable.Fields[I];
        if (Field.Type.FieldType == ftAutoInc && (Values[I].IsNull() || Values[I].IsEmpty())) {
            TDBStatement Max(FFile, "SELECT coalesce(max(" + QuoteIdentifier(Field.Name) +
                                        "), 0) + 1 FROM " + QuoteIdentifier(FTable.Name));
            Max.Step();
            Values[I] = Variant(static_cast<int>(Max.ColumnInt64(0)));
        }
        Columns += (I == 0 ? "" : ", ") + QuoteIdentifier(Field.Name);
        Marks += (I == 0 ? "?" : ", ?");
    }
    TDBStatement Statement(FFile, "INSERT INTO " + QuoteIdentifier(FTable.Name) + " (" + Columns +
                                      ") VALUES (" + Marks + ")");
    for (std::size_t I = 0; I < Values.size(); ++I)
        Statement.Bind(static_cast<int>(I + 1), Values[I], FTable.Fields[I].Type.FieldType);
    Statement.Execute();
    Int64 RowId = FFile.LastInsertRowId();
    if (std::optional<TCursorRecord> Record = ReadRecord(RowId, false))
        PositionAt(*Record);
    return RowId;
}

void TEngineCursor::Update(Int64 RowId, const std::vector<Variant>& Values)
{
    std::string Assignments;
    for (std::size_t I = 0; I < FTable.Fields.size() && I < Values.size(); ++I)
        Assignments += (I == 0 ? "" : ", ") + QuoteIdentifier(FTable.Fields[I].Name) + " = ?";
    TDBStatement Statement(FFile, "UPDATE " + QuoteIdentifier(FTable.Name) + " SET " + Assignments +
                                      " WHERE rowid = ?");
    std::size_t Count = std::min(FTable.Fields.size(), Values.size());
    for (std::size_t I = 0; I < Count; ++I)
        Statement.Bind(static_cast<int>(I + 1), Values[I], FTable.Fields[I].Type.FieldType);
    Statement.BindInt64(static_cast<int>(Count + 1), RowId);
    Statement.Execute();
    Refresh();
}

void TEngineCursor::Delete(Int64 RowId)
{
    TDBStatement Statement(FFile,
                           "DELETE FROM " + QuoteIdentifier(FTable.Name) + " WHERE rowid = ?");
    Statement.BindInt64(1, RowId);
    Statement.Execute();
    Refresh();
}

TFilterHandle TEngineCursor::AddFilter(TFilterClientData ClientData, int Priority, bool CanAbort,
                                       std::optional<TCursorCondition> Condition,
                                       TRecordFilterCallback Callback)
{
    return FFilters.Add(ClientData, Priority, CanAbort, std::move(Condition), std::move(Callback));
}

bool TEngineCursor::ActivateFilter(TFilterHandle Handle)
{
    return FFilters.SetActive(Handle, true);
}

bool TEngineCursor::DeactivateFilter(TFilterHandle Handle)
{
    return FFilters.SetActive(Handle, false);
}

bool TEngineCursor::DropFilter(TFilterHandle Handle)
{
    return FFilters.Drop(Handle);
}

bool TEngineCursor::FindFirst(const TCursorCondition&, bool,
                              const std::function<bool(const TCursorRecord&)>&)
{
    return false;
}

std::optional<TCursorRecord> TEngineCursor::PeekNext()
{
    return std::nullopt;
}
