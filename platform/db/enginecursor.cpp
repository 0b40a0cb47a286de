// platform/db/enginecursor.cpp: the windowed walk of a table in index order. Every read asks
// SQLite for the next few records beyond a key, so the cost of a move does not grow with the
// table; the row id ends every key so that the order is total.
#include "platform/db/enginecursor.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <limits>

// Joins conditions with AND; the first one stands alone, so an empty Where means no condition at
// all.
void TEngineCursor::TQuery::And(const std::string& Condition)
{
    Where += (Where.empty() ? "" : " AND ") + Condition;
}

// Windows are read at least two records at a time, whatever WindowSize asks.
TEngineCursor::TEngineCursor(TDBFile& File, const std::string& TableName, std::size_t WindowSize)
    : FFile(File), FTable(File.ReadTable(TableName)),
      FWindowSize(std::max<std::size_t>(WindowSize, 2))
{
    // The index FindIndex returns for an empty name sets the starting order. With none, FTerms
    // stays empty and records go in row id order alone.
    if (const TIndexDesc* Primary = FTable.FindIndex(""))
        FIndex = *Primary;
    BuildKeyTerms();
    // A foreign key may cascade into the table's rows, and a conflict clause replace some,
    // without SQLite counting those as changes.
    TDBStatement Schema(File, "SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                              "name = ?1 COLLATE NOCASE");
    Schema.BindText(1, FTable.Name);
    const std::string SQL = Schema.Step() ? UpperCase(Schema.ColumnText(0)) : std::string();
    // The schema text was upper-cased, so the search ignores case. Any REFERENCES or REPLACE, even
    // inside a name or a default, clears the flag, as does a schema that is not found. A cleared
    // flag makes WatchWrite keep nothing, so every write forgets the counts and the sample instead
    // of adjusting them.
    FWritesOwnRowOnly = !SQL.empty() && SQL.find("REFERENCES") == std::string::npos &&
                        SQL.find("REPLACE") == std::string::npos;
}

// Turns the index into the SQL terms that every query orders and compares by, each with its
// direction and field type. With no index nothing is built, and only row ids order the records.
void TEngineCursor::BuildKeyTerms()
{
    FTerms.clear();
    FFirstTermRequired = false;
    if (!FIndex)
        return;
    if (FIndex->Options.Contains(ixExpression)) {
        if (FIndex->Fields.size() != 1)
            throw EDBEngineError(DBIERR_NOTSUPPORTED,
                                 Format("Index %s: the engine walks expression indexes of one "
                                        "expression only",
                                        FIndex->Name));
        // The parenthesized expression is the only term; its type stays ftUnknown because no
        // column describes it.
        FTerms.push_back(TKeyTerm{"(" + FIndex->Expression + ")",
                                  FIndex->Options.Contains(ixDescending), ftUnknown});
        return;
    }
    for (const TIndexField& Field : FIndex->Fields) {
        int Column = FTable.FieldIndex(Field.Name);
        TKeyTerm Term;
        // Case-insensitive fields get COLLATE NOCASE here, so the seeks' comparisons order values
        // the same way ORDER BY does.
        Term.SQL = QuoteIdentifier(Field.Name) + (Field.CaseInsensitive ? " COLLATE NOCASE" : "");
        Term.Descending = Field.Descending;
        Term.Type =
            Column < 0 ? ftUnknown : FTable.Fields[static_cast<std::size_t>(Column)].Type.FieldType;
        // Only the first field's Required flag is kept, and a first field not found among the
        // columns leaves it false.
        if (FTerms.empty() && Column >= 0)
            FFirstTermRequired = FTable.Fields[static_cast<std::size_t>(Column)].Required;
        FTerms.push_back(Term);
    }
}

// Switching order keeps the current record by row id. It drops the range, whose key values belong
// to the old index's terms, and it drops the counts and the window, since every record number
// changes.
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
    ForgetCounts();
    FWindow.clear();
    FWindowRecNo.reset();
    // If the record is gone or now filtered out, the cursor goes to the first record.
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
        // Matches ignoring case, either exactly or as the leading fields up to a ';'. For example,
        // "NAME" finds an index on "NAME;CITY" but not one on "NAMES". The first such index in the
        // table's list wins.
        if (Fields == Wanted ||
            (Fields.size() > Wanted.size() && Fields.compare(0, Wanted.size(), Wanted) == 0 &&
             Fields[Wanted.size()] == ';')) {
            SetIndexName(Index.Name);
            return;
        }
    }
    DatabaseErrorFmt(DBConsts::SNoIndexForFields, FieldNames);
}

// Returns the 1-based number of the value just added, which is what a ?N placeholder needs. Every
// statement binds Params in order from 1, so each condition must number its parameters through
// this.
int TEngineCursor::AddParam(TQuery& Query, const TRawValue& Value) const
{
    Query.Params.push_back(Value);
    return static_cast<int>(Query.Params.size());
}

// Values beyond the index's terms are dropped, and fewer values give a partial key, which the
// seeks treat as a prefix.
std::vector<TRawValue> TEngineCursor::KeyOf(const std::vector<Variant>& Values) const
{
    if (FTerms.empty())
        DatabaseError(DBConsts::SNoFieldIndexes);
    std::vector<TRawValue> Key;
    for (std::size_t I = 0; I < Values.size() && I < FTerms.size(); ++I)
        Key.push_back(RawValueOf(Values[I], FTerms[I].Type));
    return Key;
}

// Builds one condition that is true for records past Key in the read direction, with Tail deciding
// the records equal on every given term. It also notes in Query, for Segments, a plain bound on
// the first term and which of that term's NULL and value runs can qualify.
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
    // Terms are wrapped from the last inward. For a key (a, b) going up, the result reads: past a,
    // or equal to a and (past b, or equal to b and Tail).
    for (std::size_t I = Key.size(); I-- > 0;) {
        const TKeyTerm& Term = FTerms[I];
        std::string P = "?" + IntToStr(AddParam(Query, Key[I]));
        const std::string& T = Term.SQL;
        // NULL sorts before every value, so it is "greater" only against NULL's absence.
        bool Up = After != Term.Descending;
        std::string Past =
            Up ? "(" + T + " > " + P + " OR (" + P + " IS NULL AND " + T + " IS NOT NULL))"
               : "(" + T + " < " + P + " OR (" + T + " IS NULL AND " + P + " IS NOT NULL))";
        // IS treats NULL as equal to NULL, so a NULL key term still matches records holding NULL
        // there.
        Expression = "(" + Past + " OR (" + T + " IS " + P + " AND " + Expression + "))";
    }
    return Expression;
}

// The row id decides among records equal on every key term. Going forward with Inclusive false,
// the condition is rowid > Record's, so Record itself is left out.
std::string TEngineCursor::PositionAfter(TQuery& Query, const TCursorRecord& Record, bool After,
                                         bool Inclusive) const
{
    std::string P =
        "?" + IntToStr(AddParam(Query, TRawValue{TRawValue::rkInteger, Record.RowId, 0, {}}));
    std::string Op = std::string(After ? ">" : "<") + (Inclusive ? "=" : "");
    return Beyond(Query, Record.Key, After, "rowid " + Op + " " + P);
}

// Marks the query Filtered, which makes JudgeFor run the filter callbacks on its rows. Queries
// built without AddRange, such as ReadRecord's with InRange false, are never judged.
void TEngineCursor::AddRange(TQuery& Query, const TCursorCondition* Extra) const
{
    Query.Filtered = true;
    if (FRange) {
        if (!FRange->Low.empty())
            Query.And(Beyond(Query, FRange->Low, true, FRange->LowExclusive ? "0" : "1"));
        if (!FRange->High.empty())
            Query.And(Beyond(Query, FRange->High, false, FRange->HighExclusive ? "0" : "1"));
    }
    for (const auto& Filter : FFilters.ActiveConditions())
        Query.And("(" + JoinConditionParams(*Filter->Condition, Query.Params) + ")");
    if (Extra != nullptr && !Extra->Where.empty())
        Query.And("(" + JoinConditionParams(*Extra, Query.Params) + ")");
}

// Column 0 is the row id, columns 1 to K are the K key terms, and the table's fields follow;
// ReadRows reads by exactly this layout.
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

// Splits a read on the first term into its NULL run and its value run, in the order the read meets
// them, so each becomes its own statement. Forward on an ascending term with a bound, the parts
// are "T IS NULL" and then "T IS NOT NULL AND T >= ?N". Without key terms there is one empty part.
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
    // A required field holds no NULL: no seek for one.
    bool Nulls = Query.NullsAllowed && !FFirstTermRequired;
    if (Nulls && NullsFirst)
        Result.push_back(T + " IS NULL");
    if (Query.ValuesAllowed)
        Result.push_back(Values);
    if (Nulls && !NullsFirst)
        Result.push_back(T + " IS NULL");
    return Result;
}

std::string TEngineCursor::SelectSQL(const std::string& Where, bool Forward, std::size_t Limit,
                                     bool Judged) const
{
    // Judged rows are stepped only as far as needed, so no LIMIT guesses how many pass.
    return "SELECT " + SelectList() + " FROM " + QuoteIdentifier(FTable.Name) +
           (Where.empty() ? "" : " WHERE " + Where) + " ORDER BY " + OrderBy(Forward) +
           (Judged ? "" : " LIMIT " + IntToStr(static_cast<unsigned long>(Limit)));
}

TEngineCursor::TJudge TEngineCursor::JudgeFor(const TQuery& Query, const TMatch* Match) const
{
    TJudge Judge;
    Judge.Callbacks = Query.Filtered && FFilters.HasActiveCallbacks();
    Judge.Match = Match;
    return Judge;
}

// Reads the segments in turn, each asking only for the records still missing, until Limit records
// are in or a callback aborts. A backward read is reversed, so a window always holds its records
// in forward order.
std::vector<TCursorRecord> TEngineCursor::Fetch(TQuery& Query, bool Forward, std::size_t Limit,
                                                const TMatch* Match)
{
    std::vector<TCursorRecord> Records;
    TJudge Judge = JudgeFor(Query, Match);
    for (const std::string& Segment : Segments(Query, Forward)) {
        if (Records.size() >= Limit || Judge.Aborted)
            break;
        std::string Where = Query.Where;
        if (!Segment.empty())
            Where = Where.empty() ? Segment : Segment + " AND " + Where;
        TDBStatement Statement(FFile,
                               SelectSQL(Where, Forward, Limit - Records.size(), Judge.Active()),
                               TDBStatement::srCached);
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        ReadRows(Statement, Records, Limit, Judge);
    }
    if (!Forward)
        std::reverse(Records.begin(), Records.end());
    return Records;
}

namespace {

// Every part is compared, so an integer 1 and a real 1.0 differ.
bool SameRaw(const TRawValue& A, const TRawValue& B)
{
    return A.Kind == B.Kind && A.Integer == B.Integer && A.Real == B.Real && A.Bytes == B.Bytes;
}

} // namespace

// The range end that a read in this direction moves toward: High going forward, Low going
// backward; nullptr when that side is open.
const std::vector<TRawValue>* TEngineCursor::FarRangeEnd(bool After) const
{
    if (!FRange)
        return nullptr;
    const std::vector<TRawValue>& Far = After ? FRange->High : FRange->Low;
    return Far.empty() ? nullptr : &Far;
}

// Splits "past Key" into conjunctions, each pinning a prefix of the key and bounding one term,
// listed in the order a read meets them. Forward on an ascending key (a, b) from row r: T0 IS a
// AND T1 IS b AND rowid > r, then T0 IS a AND T1 > b, then T0 > a. Every query also carries the
// range and the filters from AddRange.
std::vector<TEngineCursor::TQuery> TEngineCursor::BeyondQueries(const std::vector<TRawValue>& Key,
                                                                bool After,
                                                                std::optional<Int64> RowTail,
                                                                bool Inclusive,
                                                                const TCursorCondition* Extra) const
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
            // With no RowTail but Inclusive set, the whole run of records equal to Key qualifies,
            // such as all the records of a partial key.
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
                // Going down from a value, the NULLs come after every lower value, so they form a
                // second query that follows T < ?.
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
                // Example: with a range of (1,5) to (1,9), reading forward from key (1,5), the
                // query pinning T0 IS 1 gets T1 > 5 AND T1 <= 9, and its seek ends at 9.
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
            AddRange(Query, Extra);
            for (std::size_t I = 0; I < Pinned; ++I)
                Query.And(FTerms[I].SQL + " IS ?" + IntToStr(AddParam(Query, Key[I])));
            if (!Alternative.empty()) {
                std::string Condition = Alternative;
                // The single '?' of a bounding alternative gets its number here, so "T > ?"
                // becomes, say, "T > ?3". "T IS NULL" and "T IS NOT NULL" have no '?', so Bound is
                // read only when it was set.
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

// Runs BeyondQueries in order until Limit records are read. All the queries share one AddRange, so
// the first query's Filtered flag holds for every one. A backward read is reversed into forward
// order.
std::vector<TCursorRecord> TEngineCursor::FetchBeyond(const std::vector<TRawValue>& Key, bool After,
                                                      std::optional<Int64> RowTail, bool Inclusive,
                                                      std::size_t Limit,
                                                      const TCursorCondition* Extra,
                                                      const TMatch* Match)
{
    std::vector<TCursorRecord> Records;
    std::vector<TQuery> Queries = BeyondQueries(Key, After, RowTail, Inclusive, Extra);
    if (Queries.empty())
        return Records;
    TJudge Judge = JudgeFor(Queries.front(), Match);
    for (const TQuery& Query : Queries) {
        if (Records.size() >= Limit || Judge.Aborted)
            break;
        TDBStatement Statement(
            FFile, SelectSQL(Query.Where, After, Limit - Records.size(), Judge.Active()),
            TDBStatement::srCached);
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        ReadRows(Statement, Records, Limit, Judge);
    }
    if (!After)
        std::reverse(Records.begin(), Records.end());
    return Records;
}

// The queries are disjoint and together cover everything past Key, so their counts add up. RecNo
// counts backward this way to find how many records come before the current one.
Int64 TEngineCursor::CountBeyond(const std::vector<TRawValue>& Key, bool After,
                                 std::optional<Int64> RowTail, bool Inclusive)
{
    Int64 Total = 0;
    for (const TQuery& Query : BeyondQueries(Key, After, RowTail, Inclusive))
        Total += CountWhere(Query.Where, Query);
    return Total;
}

Int64 TEngineCursor::CountWhere(const std::string& Where, const TQuery& Query)
{
    TJudge Judge = JudgeFor(Query, nullptr);
    // Without judging, SQLite counts the rows. With callbacks, the rows are read with no LIMIT and
    // judged, and a batch shorter than the window means the statement has run out.
    if (!Judge.Active()) {
        TDBStatement Statement(FFile,
                               "SELECT count(*) FROM " + QuoteIdentifier(FTable.Name) +
                                   (Where.empty() ? "" : " WHERE " + Where),
                               TDBStatement::srCached);
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        Statement.Step();
        return Statement.ColumnInt64(0);
    }
    // Callbacks decide: the records are read and judged, one window's worth at a time.
    TDBStatement Statement(FFile, SelectSQL(Where, true, 0, true), TDBStatement::srCached);
    for (std::size_t I = 0; I < Query.Params.size(); ++I)
        Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
    Int64 Total = 0;
    std::vector<TCursorRecord> Records;
    do {
        Records.clear();
        ReadRows(Statement, Records, FWindowSize, Judge);
        Total += static_cast<Int64>(Records.size());
    } while (Records.size() == FWindowSize && !Judge.Aborted);
    return Total;
}

// Builds each record from SelectList's layout, then lets callbacks skip or abort it and Match
// reject it. An abort sets Judge.Aborted and keeps nothing of that row, and skipped rows do not
// count toward Limit.
void TEngineCursor::ReadRows(TDBStatement& Statement, std::vector<TCursorRecord>& Records,
                             std::size_t Limit, TJudge& Judge) const
{
    int KeyCount = static_cast<int>(FTerms.size());
    while (Records.size() < Limit && Statement.Step()) {
        TCursorRecord Record;
        Record.RowId = Statement.ColumnInt64(0);
        for (int I = 0; I < KeyCount; ++I)
            Record.Key.push_back(Statement.ColumnRaw(1 + I));
        for (std::size_t I = 0; I < FTable.Fields.size(); ++I)
            Record.Values.push_back(Statement.ColumnValue(1 + KeyCount + static_cast<int>(I),
                                                          FTable.Fields[I].Type.FieldType));
        if (Judge.Callbacks) {
            TFilterAnswer Answer = FFilters.Judge(Record);
            if (Answer == faAbort) {
                Judge.Aborted = true;
                return;
            }
            if (Answer == faSkip)
                continue;
        }
        if (Judge.Match != nullptr && *Judge.Match && !(*Judge.Match)(Record))
            continue;
        Records.push_back(std::move(Record));
    }
}

// With InRange, the range and filter conditions also apply and callbacks judge the row, so a
// record out of view reads as absent. Without it, only the row id is asked.
std::optional<TCursorRecord> TEngineCursor::ReadRecord(Int64 RowId, bool InRange)
{
    // The row id finds the record by itself: no seeks in the index's order are needed.
    TQuery Query;
    Query.And("rowid = ?" +
              IntToStr(AddParam(Query, TRawValue{TRawValue::rkInteger, RowId, 0, {}})));
    if (InRange)
        AddRange(Query);
    std::vector<TCursorRecord> Records;
    TJudge Judge = JudgeFor(Query, nullptr);
    TDBStatement Statement(FFile,
                           "SELECT " + SelectList() + " FROM " + QuoteIdentifier(FTable.Name) +
                               " WHERE " + Query.Where,
                           TDBStatement::srCached);
    for (std::size_t I = 0; I < Query.Params.size(); ++I)
        Statement.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
    ReadRows(Statement, Records, 1, Judge);
    if (Records.empty())
        return std::nullopt;
    return std::move(Records.front());
}

// The window starts at Record, inclusive, by its key and row id, so a record no longer there gives
// the one after where it stood. When nothing follows, the cursor goes to the last record.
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

// Both ends go through KeyOf, and an empty end leaves that side open. Counts are dropped because
// record numbers change, and the cursor moves to the range's first record.
void TEngineCursor::SetRange(const std::vector<Variant>& Low, const std::vector<Variant>& High,
                             bool LowExclusive, bool HighExclusive)
{
    TRange Range;
    Range.Low = KeyOf(Low);
    Range.High = KeyOf(High);
    Range.LowExclusive = LowExclusive;
    Range.HighExclusive = HighExclusive;
    FRange = Range;
    ForgetCounts();
    First();
}

// Keeps the current record by row id where it is still shown; otherwise the cursor goes to the
// first record.
void TEngineCursor::CancelRange()
{
    std::optional<Int64> Kept;
    if (Current())
        Kept = Current()->RowId;
    FRange.reset();
    ForgetCounts();
    if (!Kept || !GotoBookmark(*Kept))
        First();
}

std::vector<TCursorRecord> TEngineCursor::FetchFirst(std::size_t Limit)
{
    // Under a range the first records are those from its start on: seeks on its key terms.
    if (FRange && !FRange->Low.empty())
        return FetchBeyond(FRange->Low, true, std::nullopt, !FRange->LowExclusive, Limit);
    TQuery Query;
    AddRange(Query);
    return Fetch(Query, true, Limit);
}

bool TEngineCursor::First()
{
    FWindow = FetchFirst(FWindowSize);
    // The first window starts at record number 1, so its numbers need no counting.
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
    // With a count still good, the last window's record numbers need no counting.
    if (!FWindow.empty())
        if (std::optional<Int64> Count = KnownCount(FFile.ChangeStamp()))
            FWindowRecNo = *Count - static_cast<Int64>(FWindow.size()) + 1;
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
    // Copies: a callback's nested read may replace the window meanwhile.
    TCursorRecord Edge = FWindow.back();
    std::optional<Int64> RecNo = FWindowRecNo;
    // The next window's first number is the old one's plus the old window's size. It is stored
    // only if a next window was read, so at the end the cursor stays on the last record.
    if (RecNo)
        *RecNo += static_cast<Int64>(FWindow.size());
    std::vector<TCursorRecord> Records =
        FetchBeyond(Edge.Key, true, Edge.RowId, false, FWindowSize);
    if (Records.empty())
        return false;
    FWindowRecNo = RecNo;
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
    TCursorRecord Edge = FWindow.front();
    std::optional<Int64> RecNo = FWindowRecNo;
    std::vector<TCursorRecord> Records =
        FetchBeyond(Edge.Key, false, Edge.RowId, false, FWindowSize);
    if (Records.empty())
        return false;
    // Going back, the new window's first number is the old first number minus the records just
    // read.
    if (RecNo)
        *RecNo -= static_cast<Int64>(Records.size());
    FWindowRecNo = RecNo;
    FWindow = std::move(Records);
    FPos = FWindow.size() - 1;
    return true;
}

const TCursorRecord* TEngineCursor::Current() const
{
    // Every method that fills the window also sets FPos inside it, so a non-empty window always
    // has a current record.
    return FWindow.empty() ? nullptr : &FWindow[FPos];
}

Int64 TEngineCursor::Count(const TQuery& Query)
{
    // Every record of the table, nothing to judge: one count without a WHERE, which SQLite
    // answers from the pages of its smallest b-tree without stepping through the rows. The
    // seeks' parts add up to the same: a first term they leave NULL out of is NOT NULL.
    if (Query.Where.empty() && Query.ValueBounds.empty() && Query.ValuesAllowed &&
        Query.NullsAllowed && !JudgeFor(Query, nullptr).Active())
        return CountWhere("", Query);
    // Otherwise each first-term part is counted on its own, with the range and filter conditions,
    // and the parts are summed.
    Int64 Total = 0;
    for (const std::string& Segment : Segments(Query, true)) {
        std::string Where = Query.Where;
        if (!Segment.empty())
            Where = Where.empty() ? Segment : Segment + " AND " + Where;
        Total += CountWhere(Where, Query);
    }
    return Total;
}

Int64 TEngineCursor::RecordCount()
{
    // Under callbacks the count is a walk through them, kept until something changes.
    bool Walked = FFilters.HasActiveCallbacks();
    // The walked count is kept per filter generation only, and WriteDone drops it after each
    // write.
    if (Walked && FWalkedCount && FWalkedGeneration == FFilters.Generation())
        return *FWalkedCount;
    TChangeStamp Stamp;
    if (!Walked) {
        Stamp = FFile.ChangeStamp();
        if (std::optional<Int64> Count = KnownCount(Stamp))
            return *Count;
    }
    Int64 Total;
    // Under a low end, counting beyond it through BeyondQueries, which also carry the range, gives
    // the range's records.
    if (FRange && !FRange->Low.empty()) {
        Total = CountBeyond(FRange->Low, true, std::nullopt, !FRange->LowExclusive);
    } else {
        TQuery Query;
        AddRange(Query);
        Total = Count(Query);
    }
    if (Walked) {
        FWalkedCount = Total;
        FWalkedGeneration = FFilters.Generation();
    } else {
        FCount = Total;
        FCountGeneration = FFilters.Generation();
        FCountStamp = Stamp;
    }
    return Total;
}

// Notes that RowId stands at RecNo under these filters and this file state; GotoBookmark uses it
// to give a returning record its number back.
void TEngineCursor::RememberPlace(Int64 RowId, Int64 RecNo)
{
    FKnownPlace = TKnownPlace{RowId, RecNo, FFilters.Generation(), FFile.ChangeStamp()};
}

bool TEngineCursor::GotoRecNo(Int64 RecNo)
{
    // Not done under callbacks, whose verdicts neither the sample nor the hops judge.
    if (RecNo < 1 || FFilters.HasActiveCallbacks())
        return false;
    std::optional<TCursorRecord> Target;
    // Near the start a hop from the first record costs less than reading the sample.
    const TSample* Points =
        RecNo <= SampleStride && !SampleValid(FFile.ChangeStamp()) ? nullptr : SampleTo(RecNo);
    if (Points != nullptr && !Points->Points.empty() && RecNo >= Points->Points.front().RecNo) {
        // A complete sample knows the count: a number past it leaves Target empty, and the cursor
        // goes to the last record.
        if (!Points->Complete || RecNo <= Points->Count) {
            const TSamplePoint& From = Points->Points[PointBefore(RecNo)];
            Target = Hop(From, RecNo - From.RecNo);
        }
    } else {
        std::vector<TCursorRecord> First = FetchFirst(1);
        // Record RecNo lies RecNo - 1 records past the first; number 5, for example, is a hop of
        // 4.
        if (!First.empty())
            Target = Hop(TSamplePoint{First.front().Key, First.front().RowId, 1}, RecNo - 1);
    }
    // Beyond the count: the last record.
    if (!Target)
        return Last();
    // The record alone is the window, read by its row id: what comes next is read by the move
    // that needs it, in the direction it goes.
    if (std::optional<TCursorRecord> Record = ReadRecord(Target->RowId, false)) {
        HoldAlone(std::move(*Record), RecNo);
        RememberPlace(Target->RowId, RecNo);
        return true;
    }
    PositionAt(*Target); // gone meanwhile: the records after where it stood
    return true;
}

// A one-record window, numbered when RecNo is given and left to RecNo() otherwise.
void TEngineCursor::HoldAlone(TCursorRecord Record, std::optional<Int64> RecNo)
{
    FWindow.clear();
    FWindow.push_back(std::move(Record));
    FPos = 0;
    FWindowRecNo = RecNo;
}

// The count of a complete, valid sample comes first, then the cached count if it was taken under
// the same filter generation and file stamp.
std::optional<Int64> TEngineCursor::KnownCount(const TChangeStamp& Stamp) const
{
    if (FFilters.HasActiveCallbacks())
        return std::nullopt;
    if (SampleValid(Stamp) && FSample->Complete)
        return FSample->Count;
    if (FCount && FCountGeneration == FFilters.Generation() && FCountStamp == Stamp)
        return *FCount;
    return std::nullopt;
}

bool TEngineCursor::SampleValid(const TChangeStamp& Stamp) const
{
    return FSample && !FFilters.HasActiveCallbacks() &&
           FSample->Generation == FFilters.Generation() && FSample->Stamp == Stamp;
}

// Index of the last point numbered at most RecNo: points 1, 101 and 201 with RecNo 150 give index
// 1. Callers pass a RecNo at or past the first point, so upper_bound never returns the start.
std::size_t TEngineCursor::PointBefore(Int64 RecNo) const
{
    const std::vector<TSamplePoint>& Points = FSample->Points;
    auto After = std::upper_bound(
        Points.begin(), Points.end(), RecNo,
        [](Int64 Number, const TSamplePoint& Point) { return Number < Point.RecNo; });
    return static_cast<std::size_t>(After - Points.begin()) - 1;
}

// True when a hop of about a stride from a point reaches RecNo. That holds when RecNo is within a
// stride of the point before it, or when that point's gap to the next point, or to the end of a
// complete sample, is at most a stride. Before the first point there is nothing to add.
bool TEngineCursor::SampleHolds(Int64 RecNo) const
{
    const std::vector<TSamplePoint>& Points = FSample->Points;
    if (Points.empty() || RecNo < Points.front().RecNo)
        return true;
    const std::size_t From = PointBefore(RecNo);
    if (RecNo - Points[From].RecNo < SampleStride)
        return true;
    if (From + 1 < Points.size())
        return Points[From + 1].RecNo - Points[From].RecNo <= SampleStride;
    return FSample->Complete && FSample->Count + 1 - Points[From].RecNo <= SampleStride;
}

const TEngineCursor::TSample* TEngineCursor::SampleTo(Int64 RecNo)
{
    if (FFilters.HasActiveCallbacks())
        return nullptr;
    // A sample that is still good and dense enough near RecNo is used as it is. Otherwise it is
    // begun anew when stale, then extended in two phases.
    if (SampleValid(FFile.ChangeStamp()) && SampleHolds(RecNo))
        return &*FSample;
    // One read transaction, so that every hop sees the file as the stamp says.
    const bool Own = !FFile.InTransaction();
    if (Own)
        FFile.Execute("BEGIN");
    try {
        if (!SampleValid(FFile.ChangeStamp())) {
            TSample Read;
            std::vector<TCursorRecord> First = FetchFirst(1);
            Read.Stamp = FFile.ChangeStamp();
            Read.Generation = FFilters.Generation();
            if (First.empty())
                Read.Complete = true;
            else
                Read.Points.push_back(
                    TSamplePoint{std::move(First.front().Key), First.front().RowId, 1});
            FSample = std::move(Read);
        }
        std::vector<TSamplePoint>& Points = FSample->Points;
        // Hops from the last point toward the number, a long stride at a time: each hop a
        // statement, so that the first jump costs little more than stepping to the number.
        while (!FSample->Complete && Points.back().RecNo + SampleReadStride <= RecNo) {
            Int64 Seen = 0;
            const Int64 Last = Points.back().RecNo;
            std::optional<TCursorRecord> Next = Hop(Points.back(), SampleReadStride, &Seen);
            if (!Next) {
                FSample->Complete = true;
                // Seen counts the records from the last point on, that point included: a point at
                // 1001 with 40 records seen gives a count of 1040.
                FSample->Count = Last + Seen - 1;
                break;
            }
            // The new point's number is SampleReadStride past the last one, because Hop counts the
            // point itself as offset 0.
            Points.push_back(
                TSamplePoint{std::move(Next->Key), Next->RowId, Last + SampleReadStride});
        }
        // Then a stride at a time, leaving points behind up to the number.
        while (!Points.empty() && RecNo >= Points.front().RecNo && !SampleHolds(RecNo)) {
            const std::size_t From = PointBefore(RecNo);
            Int64 Seen = 0;
            std::optional<TCursorRecord> Next = Hop(Points[From], SampleStride, &Seen);
            if (!Next) {
                FSample->Complete = true;
                FSample->Count = Points[From].RecNo + Seen - 1;
                break;
            }
            const Int64 Number = Points[From].RecNo + SampleStride;
            // Inserted right after the point it was hopped from, which keeps the points in order.
            // The loop ends once SampleHolds finds the gap around RecNo narrow enough.
            Points.insert(Points.begin() + static_cast<std::ptrdiff_t>(From + 1),
                          TSamplePoint{std::move(Next->Key), Next->RowId, Number});
        }
        if (Own)
            FFile.Execute("COMMIT");
    } catch (...) {
        // The sample is dropped so that no half-read points are kept, and a transaction begun here
        // is ended before the exception goes on.
        FSample.reset();
        if (Own && FFile.InTransaction())
            FFile.Execute("COMMIT");
        throw;
    }
    // A complete sample also fills the count cache, stamped like the sample.
    if (FSample->Complete) {
        FCount = FSample->Count;
        FCountGeneration = FSample->Generation;
        FCountStamp = FSample->Stamp;
    }
    return &*FSample;
}

// Finds the record Skip places past From, with From itself at offset 0, and returns only its row
// id and key. It walks the parts from BeyondQueries with one LIMIT 1 OFFSET Left read per part;
// when a part is too short, its size, counted up to Left, is taken off Left. With Skip 100 and a
// first part of 3 records, Left is 97 for the second part. When no record is found, Seen gets how
// many records lie from From on.
std::optional<TCursorRecord> TEngineCursor::Hop(const TSamplePoint& From, Int64 Skip, Int64* Seen)
{
    std::string Keys = "rowid";
    for (const TKeyTerm& Term : FTerms)
        Keys += ", " + Term.SQL;
    Int64 Left = Skip;
    // The records from the point on, part by part in the order: each part an index seek.
    for (const TQuery& Query : BeyondQueries(From.Key, true, From.RowId, true)) {
        // The parameter after the query's own: the offset, then the limit.
        const int Tail = static_cast<int>(Query.Params.size() + 1);
        const std::string Rows = " FROM " + QuoteIdentifier(FTable.Name) +
                                 (Query.Where.empty() ? "" : " WHERE " + Query.Where) +
                                 " ORDER BY " + OrderBy(true);
        {
            TDBStatement Read(FFile, "SELECT " + Keys + Rows + " LIMIT 1 OFFSET ?" + IntToStr(Tail),
                              TDBStatement::srCached);
            for (std::size_t I = 0; I < Query.Params.size(); ++I)
                Read.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
            Read.BindInt64(Tail, Left);
            if (Read.Step()) {
                TCursorRecord Record;
                Record.RowId = Read.ColumnInt64(0);
                for (std::size_t I = 0; I < FTerms.size(); ++I)
                    Record.Key.push_back(Read.ColumnRaw(static_cast<int>(I + 1)));
                return Record;
            }
        }
        // The part ends before the place: its records count toward it.
        TDBStatement Count(
            FFile, "SELECT count(*) FROM (SELECT 1" + Rows + " LIMIT ?" + IntToStr(Tail) + ")",
            TDBStatement::srCached);
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Count.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        Count.BindInt64(Tail, Left);
        Count.Step();
        Left -= Count.ColumnInt64(0);
    }
    if (Seen != nullptr)
        *Seen = Skip - Left;
    return std::nullopt;
}

// True when the row id's record lies strictly before Point in the index order; the range and
// filters play no part.
bool TEngineCursor::RowBefore(Int64 RowId, const TSamplePoint& Point)
{
    TQuery Query;
    Query.And("rowid = ?" +
              IntToStr(AddParam(Query, TRawValue{TRawValue::rkInteger, RowId, 0, {}})));
    TCursorRecord At;
    At.RowId = Point.RowId;
    At.Key = Point.Key;
    Query.And(PositionAfter(Query, At, false, false));
    TDBStatement Probe(FFile,
                       "SELECT 1 FROM " + QuoteIdentifier(FTable.Name) + " WHERE " + Query.Where,
                       TDBStatement::srCached);
    for (std::size_t I = 0; I < Query.Params.size(); ++I)
        Probe.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
    return Probe.Step();
}

// A binary search that relies on the points being in index order. The test is false for points at
// or before the record and true past it, so the result is how many points lie at or before the
// record.
std::size_t TEngineCursor::PointsUpTo(Int64 RowId)
{
    const std::vector<TSamplePoint>& Points = FSample->Points;
    std::size_t Low = 0, High = Points.size();
    while (Low < High) {
        const std::size_t Middle = Low + (High - Low) / 2;
        if (RowBefore(RowId, Points[Middle]))
            High = Middle;
        else
            Low = Middle + 1;
    }
    return Low;
}

// Finds the point at or before the record and steps through row ids from it until the record
// appears, stepping no further than the next point.
std::optional<Int64> TEngineCursor::SampledRecNo(const TCursorRecord& Record)
{
    if (!SampleValid(FFile.ChangeStamp()))
        return std::nullopt;
    std::size_t Up = PointsUpTo(Record.RowId);
    if (Up == 0)
        return std::nullopt;
    // Past the last point of a sample not read to its end: it is read on to the end, which
    // costs no more than counting the records before this one would, and is done once.
    if (Up == FSample->Points.size() && !FSample->Complete) {
        if (SampleTo(std::numeric_limits<Int64>::max()) == nullptr || !FSample->Complete)
            return std::nullopt;
        Up = PointsUpTo(Record.RowId);
        if (Up == 0)
            return std::nullopt;
    }
    const std::vector<TSamplePoint>& Points = FSample->Points;
    const TSamplePoint& From = Points[Up - 1];
    // The record lies before the next point: within the records up to it.
    const Int64 Bound = (Up < Points.size() ? Points[Up].RecNo : FSample->Count + 1) - From.RecNo;
    Int64 Seen = 0;
    for (const TQuery& Query : BeyondQueries(From.Key, true, From.RowId, true)) {
        if (Seen >= Bound)
            break;
        const int Tail = static_cast<int>(Query.Params.size() + 1);
        TDBStatement Walk(FFile,
                          "SELECT rowid FROM " + QuoteIdentifier(FTable.Name) +
                              (Query.Where.empty() ? "" : " WHERE " + Query.Where) + " ORDER BY " +
                              OrderBy(true) + " LIMIT ?" + IntToStr(Tail),
                          TDBStatement::srCached);
        for (std::size_t I = 0; I < Query.Params.size(); ++I)
            Walk.BindRaw(static_cast<int>(I + 1), Query.Params[I]);
        Walk.BindInt64(Tail, Bound - Seen);
        while (Walk.Step()) {
            if (Walk.ColumnInt64(0) == Record.RowId)
                return From.RecNo + Seen;
            ++Seen;
        }
    }
    return std::nullopt;
}

// Takes a snapshot before a write, so that WriteDone can adjust the count and the sample by the
// one row instead of dropping them. Nothing beyond the stamp is kept when writes may touch other
// rows or when callbacks judge.
TEngineCursor::TWriteWatch TEngineCursor::WatchWrite(std::optional<Int64> RowId)
{
    TWriteWatch Watch;
    Watch.Before = FFile.ChangeStamp();
    if (!FWritesOwnRowOnly || FFilters.HasActiveCallbacks())
        return Watch;
    Watch.CountKept =
        FCount && FCountGeneration == FFilters.Generation() && FCountStamp == Watch.Before;
    Watch.SampleKept = SampleValid(Watch.Before);
    const bool NumberKnown = RowId && FWindowRecNo && Current() != nullptr;
    if (RowId && (Watch.CountKept || Watch.SampleKept || NumberKnown)) {
        // Read within the range and filters: WasShown says whether the row counted in the view
        // before the write, and PointsBefore is how many sample points lie at or before it.
        std::optional<TCursorRecord> Was = ReadRecord(*RowId, true);
        Watch.WasShown = Was.has_value();
        if (Watch.WasShown && Watch.SampleKept)
            Watch.PointsBefore = PointsUpTo(*RowId);
        if (Was && NumberKnown) {
            // The current record's number and key, so that Update can keep the number when the key
            // is unchanged.
            Watch.Number = *FWindowRecNo + static_cast<Int64>(FPos);
            Watch.KeyBefore = std::move(Was->Key);
        }
    }
    return Watch;
}

bool TEngineCursor::WriteDone(const TWriteWatch& Watch, Int64 Rows, std::optional<Int64> RowId)
{
    const TChangeStamp After = FFile.ChangeStamp();
    // Nothing but the statement changed the file: no other connection's commit, no rollback,
    // and no row beyond its own.
    const bool Own = After.Version == Watch.Before.Version &&
                     After.Rollbacks == Watch.Before.Rollbacks &&
                     After.Changes == Watch.Before.Changes + Rows;
    // Neither of these is adjusted; every WriteDone drops them.
    FWalkedCount.reset();
    FKnownPlace.reset();
    if (!Own || (!Watch.CountKept && !Watch.SampleKept && !Watch.KeyBefore)) {
        ForgetCounts();
        return false;
    }
    const std::optional<TCursorRecord> Now =
        RowId ? ReadRecord(*RowId, true) : std::optional<TCursorRecord>();
    const bool Shown = Now.has_value();
    const bool Kept = Now && Watch.KeyBefore &&
                      std::equal(Now->Key.begin(), Now->Key.end(), Watch.KeyBefore->begin(),
                                 Watch.KeyBefore->end(), SameRaw);
    if (!Watch.CountKept && !Watch.SampleKept) {
        ForgetCounts();
        return Kept;
    }
    // Shown after but not before gives +1, as when an insert comes into view; shown before but not
    // after gives -1; both or neither gives 0.
    const Int64 Delta = (Shown ? 1 : 0) - (Watch.WasShown ? 1 : 0);
    if (Watch.CountKept) {
        *FCount += Delta;
        FCountStamp = After;
    } else {
        FCount.reset();
    }
    if (!Watch.SampleKept) {
        FSample.reset();
        return Kept;
    }
    std::vector<TSamplePoint>& Points = FSample->Points;
    // The row leaves its old place, so every point past that place moves one number down. Then, if
    // the row is shown, it enters its new place, moving later points up, and the gap that received
    // it may get a new point.
    if (Watch.WasShown)
        for (std::size_t I = Watch.PointsBefore; I < Points.size(); ++I)
            --Points[I].RecNo;
    FSample->Count += Delta;
    FSample->Stamp = After;
    if (Shown) {
        const std::size_t Next = PointsUpTo(*RowId);
        for (std::size_t I = Next; I < Points.size(); ++I)
            ++Points[I].RecNo;
        SplitGap(Next);
    }
    return Kept;
}

// With Next at 0, the row went before the first point, which may then no longer be record 1, so a
// point for the new first record is put in front. Otherwise, a gap wider than twice SampleStride
// gets one point SampleStride past its start.
void TEngineCursor::SplitGap(std::size_t Next)
{
    std::vector<TSamplePoint>& Points = FSample->Points;
    std::optional<TSamplePoint> Added;
    if (Next == 0 || Points.empty()) {
        // Records came before the first point: the first record is one again.
        std::vector<TCursorRecord> First = FetchFirst(1);
        if (!First.empty() && (Points.empty() || Points.front().RecNo > 1))
            Added = TSamplePoint{First.front().Key, First.front().RowId, 1};
        Next = 0;
    } else {
        const TSamplePoint& From = Points[Next - 1];
        const Int64 End = Next < Points.size() ? Points[Next].RecNo : FSample->Count + 1;
        if (End - From.RecNo > 2 * SampleStride)
            if (std::optional<TCursorRecord> Middle = Hop(From, SampleStride))
                Added = TSamplePoint{Middle->Key, Middle->RowId, From.RecNo + SampleStride};
    }
    if (Added)
        Points.insert(Points.begin() + static_cast<std::ptrdiff_t>(Next), std::move(*Added));
}

Int64 TEngineCursor::RecNo()
{
    if (!Current())
        return 0;
    if (!FWindowRecNo) {
        TCursorRecord Here = *Current();
        std::size_t Pos = FPos;
        // The sample, while it is good, spares counting every record before this one.
        std::optional<Int64> Sampled;
        if (!FFilters.HasActiveCallbacks())
            Sampled = SampledRecNo(Here);
        Int64 Before = Sampled ? *Sampled - 1 : CountBeyond(Here.Key, false, Here.RowId, false);
        // A callback's nested read may have moved the cursor: the count is of Here.
        if (!Current() || Current()->RowId != Here.RowId)
            return Before + 1;
        // The window's first number follows from the current record's: with 57 records before it
        // at FPos 3, the current record is number 58 and the window starts at 55.
        FWindowRecNo = Before + 1 - static_cast<Int64>(Pos);
        if (!FFilters.HasActiveCallbacks())
            RememberPlace(Here.RowId, Before + 1);
    }
    return *FWindowRecNo + static_cast<Int64>(FPos);
}

Int64 TEngineCursor::Bookmark() const
{
    return Current() ? Current()->RowId : 0;
}

bool TEngineCursor::GotoBookmark(Int64 RowId)
{
    // Read within the range and filters, so a record out of view is refused and the position stays
    // where it was.
    std::optional<TCursorRecord> Record = ReadRecord(RowId, true);
    if (!Record)
        return false;
    // A record of the window where it stood (the current one, most often): its values are
    // read again, the window and its record number kept.
    for (std::size_t I = 0; I < FWindow.size(); ++I) {
        const TCursorRecord& Here = FWindow[I];
        // The key must match as well, so a record whose key changed, and which therefore moved in
        // the order, is not put back in its old place.
        if (Here.RowId == RowId && std::equal(Here.Key.begin(), Here.Key.end(), Record->Key.begin(),
                                              Record->Key.end(), SameRaw)) {
            FWindow[I] = std::move(*Record);
            FPos = I;
            return true;
        }
    }
    // Elsewhere the record alone is the window, as read: a move from it reads on in its
    // direction, and a visit that only looks at it (its number) reads nothing more.
    std::optional<Int64> Known;
    if (FKnownPlace && FKnownPlace->RowId == RowId && !FFilters.HasActiveCallbacks() &&
        FKnownPlace->Generation == FFilters.Generation() &&
        FKnownPlace->Stamp == FFile.ChangeStamp())
        Known = FKnownPlace->RecNo;
    HoldAlone(std::move(*Record), Known);
    return true;
}

bool TEngineCursor::BookmarkValid(Int64 RowId)
{
    return ReadRecord(RowId, true).has_value();
}

// Orders two row ids by the index order: with both records present, it asks whether B is among the
// records after A. If either record is gone, the row ids themselves are compared.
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

TEngineCursor::TKeyPlan TEngineCursor::PlanKeyLookup(const std::vector<TRawValue>& Key) const
{
    TKeyPlan Plan;
    Plan.Filters = FFilters.Generation();
    Plan.Callbacks = FFilters.HasActiveCallbacks();
    Plan.Terms = Key.size();
    Plan.FirstNull = !Key.empty() && Key[0].Kind == TRawValue::rkNull;
    TQuery Query;
    AddRange(Query);
    // Params holds the range and filter values first, and KeyAt is where the key's values begin,
    // so FindKey overwrites only those slots for each new key.
    Plan.KeyAt = Query.Params.size();
    for (std::size_t I = 0; I < Key.size(); ++I)
        Query.And(FTerms[I].SQL + " IS ?" + IntToStr(AddParam(Query, Key[I])));
    // The first term's value says which of its seeks can hold the key.
    if (!Key.empty()) {
        if (Plan.FirstNull)
            Query.ValuesAllowed = false;
        else
            Query.NullsAllowed = false;
    }
    const bool Judged = JudgeFor(Query, nullptr).Active();
    for (const std::string& Segment : Segments(Query, true)) {
        std::string Where = Query.Where;
        if (!Segment.empty())
            Where = Where.empty() ? Segment : Segment + " AND " + Where;
        // LIMIT 1 unless the rows are judged, since a lookup wants only the first matching record.
        Plan.Statements.push_back(SelectSQL(Where, true, 1, Judged));
    }
    Plan.Params = std::move(Query.Params);
    return Plan;
}

bool TEngineCursor::FindKey(const std::vector<Variant>& Key)
{
    std::vector<TRawValue> Raw = KeyOf(Key);
    // The statements of a lookup depend on the order, the range, the filters and the key's
    // shape alone: made once and reused, with only the key's values bound anew.
    const bool FirstNull = !Raw.empty() && Raw[0].Kind == TRawValue::rkNull;
    // A NULL first value moves the plan to the NULL seek, which is why FirstNull is part of the
    // plan's shape.
    if (!FKeyPlan || FKeyPlan->Filters != FFilters.Generation() ||
        FKeyPlan->Callbacks != FFilters.HasActiveCallbacks() || FKeyPlan->Terms != Raw.size() ||
        FKeyPlan->FirstNull != FirstNull)
        FKeyPlan = PlanKeyLookup(Raw);
    for (std::size_t I = 0; I < Raw.size(); ++I)
        FKeyPlan->Params[FKeyPlan->KeyAt + I] = std::move(Raw[I]);
    // A callback's nested lookup may plan again meanwhile: under callbacks, a copy is read.
    std::optional<TKeyPlan> Copy;
    if (FKeyPlan->Callbacks)
        Copy = *FKeyPlan;
    const TKeyPlan& Plan = Copy ? *Copy : *FKeyPlan;
    std::vector<TCursorRecord> Records;
    TJudge Judge;
    Judge.Callbacks = Plan.Callbacks;
    for (const std::string& SQL : Plan.Statements) {
        // Statements run in order until one yields a record, so the first record in the order that
        // equals the key wins.
        if (!Records.empty() || Judge.Aborted)
            break;
        TDBStatement Statement(FFile, SQL, TDBStatement::srCached);
        for (std::size_t I = 0; I < Plan.Params.size(); ++I)
            Statement.BindRaw(static_cast<int>(I + 1), Plan.Params[I]);
        ReadRows(Statement, Records, 1, Judge);
    }
    if (Records.empty())
        return false;
    // The window is the record found: a move from it reads on beyond its key, so a lookup
    // reads one record and not the window around it.
    FWindow = std::move(Records);
    FWindowRecNo.reset();
    FPos = 0;
    return true;
}

void TEngineCursor::FindNearest(const std::vector<Variant>& Key)
{
    // Positions at the first record at or past Key, a partial key acting as a prefix; with nothing
    // past it, the cursor goes to the last record.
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
    ForgetCounts();
    Reposition();
}

// The current record is read again within the range and filters, and the window then starts at it,
// picking up new values and any move in the order. If the record is gone, its old key and row id
// place the cursor at the record after where it stood.
void TEngineCursor::Reposition()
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
    const TWriteWatch Watch = WatchWrite(std::nullopt);
    // Values gets one entry per field, padded or cut.
    Values.resize(FTable.Fields.size());
    std::string Columns, Marks;
    for (std::size_t I = 0; I < FTable.Fields.size(); ++I) {
        const TFieldDesc& Field = FTable.Fields[I];
        // An auto-increment field left null or empty gets one more than its column's largest
        // value, or 1 in an empty table.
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
    // One row was written; WriteDone reads it back within the range to learn whether the count
    // grows.
    WriteDone(Watch, 1, RowId);
    if (std::optional<TCursorRecord> Record = ReadRecord(RowId, false))
        PositionAt(*Record);
    return RowId;
}

void TEngineCursor::Update(Int64 RowId, const std::vector<Variant>& Values,
                           const std::vector<bool>* Written)
{
    const TWriteWatch Watch = WatchWrite(RowId);
    std::vector<std::size_t> Fields;
    std::string Assignments;
    for (std::size_t I = 0; I < FTable.Fields.size() && I < Values.size(); ++I) {
        // With Written given, only the flagged fields are set, and a mask shorter than the fields
        // leaves the rest alone. Writing fields 0 and 2 gives A = ?1, C = ?2 WHERE rowid = ?3.
        if (Written != nullptr && (I >= Written->size() || !(*Written)[I]))
            continue;
        Assignments += (Fields.empty() ? "" : ", ") + QuoteIdentifier(FTable.Fields[I].Name) +
                       " = ?" + IntToStr(static_cast<int>(Fields.size() + 1));
        Fields.push_back(I);
    }
    if (!Fields.empty()) {
        TDBStatement Statement(FFile, "UPDATE " + QuoteIdentifier(FTable.Name) + " SET " +
                                          Assignments + " WHERE rowid = ?" +
                                          IntToStr(static_cast<int>(Fields.size() + 1)));
        for (std::size_t N = 0; N < Fields.size(); ++N)
            Statement.Bind(static_cast<int>(N + 1), Values[Fields[N]],
                           FTable.Fields[Fields[N]].Type.FieldType);
        Statement.BindInt64(static_cast<int>(Fields.size() + 1), RowId);
        Statement.Execute();
    }
    // An update that writes nothing reports zero rows, so WriteDone expects the change counter to
    // be unchanged.
    const bool Kept = WriteDone(Watch, Fields.empty() ? 0 : 1, RowId);
    const Int64 Here = Current() != nullptr ? Current()->RowId : 0;
    Reposition();
    // A write that moved no record leaves the current one's number as it was: a record posted
    // in a long table is not counted to again.
    if (Kept && Watch.Number && Current() != nullptr && Current()->RowId == Here) {
        FWindowRecNo = *Watch.Number - static_cast<Int64>(FPos);
        RememberPlace(Here, *Watch.Number);
    }
}

void TEngineCursor::Delete(Int64 RowId)
{
    const TWriteWatch Watch = WatchWrite(RowId);
    {
        TDBStatement Statement(FFile,
                               "DELETE FROM " + QuoteIdentifier(FTable.Name) + " WHERE rowid = ?");
        Statement.BindInt64(1, RowId);
        Statement.Execute();
    }
    WriteDone(Watch, 1, RowId);
    // The deleted record is gone, so Reposition lands on the record after where it stood.
    Reposition();
}

TFilterHandle TEngineCursor::AddFilter(TFilterClientData ClientData, int Priority, bool CanAbort,
                                       std::optional<TCursorCondition> Condition,
                                       TRecordFilterCallback Callback)
{
    return FFilters.Add(ClientData, Priority, CanAbort, std::move(Condition), std::move(Callback));
}

void TEngineCursor::FiltersChanged()
{
    // Record numbers and counts depend on the filters, so they are dropped and the window is read
    // again.
    FWindowRecNo.reset();
    Refresh();
}

bool TEngineCursor::ActivateFilter(TFilterHandle Handle)
{
    std::uint64_t Before = FFilters.Generation();
    if (!FFilters.SetActive(Handle, true))
        return false;
    // A call that changed nothing leaves the generation as it was, so the position and the caches
    // stay.
    if (FFilters.Generation() != Before)
        FiltersChanged();
    return true;
}

bool TEngineCursor::DeactivateFilter(TFilterHandle Handle)
{
    std::uint64_t Before = FFilters.Generation();
    if (!FFilters.SetActive(Handle, false))
        return false;
    if (FFilters.Generation() != Before)
        FiltersChanged();
    return true;
}

bool TEngineCursor::DropFilter(TFilterHandle Handle)
{
    std::uint64_t Before = FFilters.Generation();
    if (!FFilters.Drop(Handle))
        return false;
    if (FFilters.Generation() != Before)
        FiltersChanged();
    return true;
}

bool TEngineCursor::FindFirst(const TCursorCondition& Extra, bool AfterCurrent,
                              const std::function<bool(const TCursorRecord&)>& Match)
{
    // An empty Match is passed as none, so ReadRows tests nothing beyond the callbacks and Extra.
    const TMatch* Test = Match ? &Match : nullptr;
    std::vector<TCursorRecord> Found;
    // The search starts after the current record, or else at the range's start, or else at the
    // start of the order.
    if (AfterCurrent) {
        if (!Current())
            return false;
        TCursorRecord Here = *Current();
        Found = FetchBeyond(Here.Key, true, Here.RowId, false, 1, &Extra, Test);
    } else if (FRange && !FRange->Low.empty()) {
        Found =
            FetchBeyond(FRange->Low, true, std::nullopt, !FRange->LowExclusive, 1, &Extra, Test);
    } else {
        TQuery Query;
        AddRange(Query, &Extra);
        Found = Fetch(Query, true, 1, Test);
    }
    if (Found.empty())
        return false;
    PositionAt(Found.front());
    return true;
}

std::optional<TCursorRecord> TEngineCursor::PeekNext()
{
    if (!Current())
        return std::nullopt;
    // Looks one record ahead without moving: from the window when it holds that record, or else by
    // reading one record past the current one, leaving the window untouched.
    if (FPos + 1 < FWindow.size())
        return FWindow[FPos + 1];
    TCursorRecord Here = *Current();
    std::vector<TCursorRecord> Records = FetchBeyond(Here.Key, true, Here.RowId, false, 1);
    if (Records.empty())
        return std::nullopt;
    return Records.front();
}
