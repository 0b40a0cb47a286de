// platform/db/enginecursor.h: the engine's cursor on a table, what a dataset's Handle stands for.
// It walks the table in the order of an index (or of the row ids without one), under an optional
// range, and holds only a window of records in that order, each with its key, never the whole
// table: moving past the window's end reads the next window after the last key. A jump to a
// record elsewhere (by bookmark or number) holds that record alone until a move reads on. A
// record's bookmark is its row id, which a re-read leaves as it was.
#pragma once

#include "platform/db/cursorfilters.h"
#include "platform/db/cursorhandle.h"
#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TEngineCursor : public TCursorHandle {
public:
    // Reads the table's description (EDBEngineError for a missing table or an unreadable type).
    TEngineCursor(TDBFile& File, const std::string& TableName, std::size_t WindowSize = 16);
    ~TEngineCursor() override = default;
    TEngineCursor(const TEngineCursor&) = delete;
    TEngineCursor& operator=(const TEngineCursor&) = delete;

    const TTableDesc& Table() const override { return FTable; }
    std::size_t WindowSize() const { return FWindowSize; }
    // How many records the cursor holds now; never more than the window.
    std::size_t BufferedCount() const { return FWindow.size(); }

    // The order: an index of the table, by name ("" the primary index), or the row ids when
    // the table has no such index. Raises EDatabaseError "Index '%s' not found". Keeps the
    // current record when there is one.
    void SetIndexName(const std::string& IndexName);
    // The order of the index whose key fields are these (';' separated, ignoring case), the
    // first one that starts with them; an unknown one raises EDatabaseError.
    void SetIndexFieldNames(const std::string& FieldNames);
    const TIndexDesc* Index() const { return FIndex ? &*FIndex : nullptr; }

    // Limits the cursor to the records whose leading key fields lie between Low and High (in
    // the index's order); fewer values than key fields compare only those, and no values on a
    // side set no bound there. An exclusive bound leaves its own key out. Goes to the first.
    void SetRange(const std::vector<Variant>& Low, const std::vector<Variant>& High,
                  bool Exclusive = false);
    void SetRange(const std::vector<Variant>& Low, const std::vector<Variant>& High,
                  bool LowExclusive, bool HighExclusive);
    void CancelRange();
    bool HasRange() const { return FRange.has_value(); }

    // Moves; false (staying put) when there is nothing there.
    bool First();
    bool Last();
    bool Next() override;
    bool Prior();
    // The current record; nil when there is none (an empty table or range).
    const TCursorRecord* Current() const override;

    Int64 RecordCount() override;
    // The current record's position from 1; 0 when there is none.
    Int64 RecNo() override;
    // Moves to the record at position RecNo from 1 (the last one beyond the count) in time
    // logarithmic in the table's size (the sample below); false, staying put, when callbacks
    // judge the records (the caller steps) or there is no record.
    bool GotoRecNo(Int64 RecNo);

    Int64 Bookmark() const;
    // Moves to the record of that bookmark; false (staying put) when it is gone or outside the
    // range.
    bool GotoBookmark(Int64 RowId);
    bool BookmarkValid(Int64 RowId);
    // -1, 0 or 1: where A stands against B in the current order.
    int CompareBookmarks(Int64 A, Int64 B);

    // The first record whose leading key fields equal Key; false (staying put) when none.
    bool FindKey(const std::vector<Variant>& Key);
    // The first record at or after Key, else the last record.
    void FindNearest(const std::vector<Variant>& Key);

    // Reads the window again around the current record (the next one when it was deleted).
    void Refresh();

    // Filters. An active condition joins every read's WHERE, so counts, record numbers,
    // bookmark jumps and Last cost what SQLite's WHERE costs. An active callback is asked per
    // record as records are read; record counts and numbers under one count by reading the
    // records in order through the callbacks (the count is kept until the filters, the range
    // or the records written through this cursor change). A bookmark of a record the filters
    // leave out is not valid. A change of the active filters reads the window again around the
    // current record (the next shown one when it is left out).
    TFilterHandle AddFilter(TFilterClientData ClientData, int Priority, bool CanAbort,
                            std::optional<TCursorCondition> Condition,
                            TRecordFilterCallback Callback) override;
    bool ActivateFilter(TFilterHandle Handle) override;
    bool DeactivateFilter(TFilterHandle Handle) override;
    // Drops the filter, active or not.
    bool DropFilter(TFilterHandle Handle) override;
    const TCursorFilters& Filters() const { return FFilters; }

    // The first record in the current order, under the range and the filters, that also meets
    // Extra (and Match, when given): from the first record, or after the current one when
    // AfterCurrent. Moves there and answers true; false, staying put, when there is none.
    bool FindFirst(const TCursorCondition& Extra, bool AfterCurrent = false,
                   const std::function<bool(const TCursorRecord&)>& Match = {});
    // The record after the current one in the current order (under the range and filters),
    // leaving the cursor where it is; nullopt at the end.
    std::optional<TCursorRecord> PeekNext();

    // Writes a record and makes it the current one; an AUTOINC field without a value takes the
    // next number. A constraint failure raises EDBEngineError DBIERR_KEYVIOL.
    Int64 Insert(std::vector<Variant> Values);
    // Writes Values over the record; with Written, only the fields it marks, so that the others
    // keep what the file holds (a value another program stored that the field's type cannot
    // hold, among them).
    void Update(Int64 RowId, const std::vector<Variant>& Values,
                const std::vector<bool>* Written = nullptr);
    // Removes the record; the current one becomes the next (or the last).
    void Delete(Int64 RowId);

private:
    struct TKeyTerm {
        std::string SQL;
        bool Descending = false;
        TFieldType Type = ftUnknown;
    };
    struct TRange {
        std::vector<TRawValue> Low, High;
        bool LowExclusive = false, HighExclusive = false;
    };
    // A WHERE clause with its parameters, and what it allows of the first key term, so that
    // each read seeks in the index instead of scanning up to the position: whether NULL and
    // other values may come, and the bounds on those values.
    struct TQuery {
        std::string Where;
        std::vector<TRawValue> Params;
        bool NullsAllowed = true;
        bool ValuesAllowed = true;
        std::vector<std::string> ValueBounds;
        // Under the range and the filters: the callbacks judge its records.
        bool Filtered = false;
        void And(const std::string& Condition);
    };
    // What judges the records a read finds beyond its WHERE: the filters' callbacks (for a
    // filtered query) and a seek's own test. Aborted once a callback ended the read.
    using TMatch = std::function<bool(const TCursorRecord&)>;
    struct TJudge {
        bool Callbacks = false;
        const TMatch* Match = nullptr;
        bool Aborted = false;
        bool Active() const { return Callbacks || (Match != nullptr && *Match); }
    };

    void BuildKeyTerms();
    std::string SelectList() const;
    std::string OrderBy(bool Forward) const;
    // The range, the active filter conditions and Extra.
    void AddRange(TQuery& Query, const TCursorCondition* Extra = nullptr) const;
    // Records after (or before) a key: Tail decides what happens once all key terms are equal.
    std::string Beyond(TQuery& Query, const std::vector<TRawValue>& Key, bool After,
                       const std::string& Tail) const;
    std::string PositionAfter(TQuery& Query, const TCursorRecord& Record, bool After,
                              bool Inclusive) const;
    // The conditions on the first key term that split Query into index seeks, in the order of
    // a read forward or backward; one empty condition without key terms.
    std::vector<std::string> Segments(const TQuery& Query, bool Forward) const;
    std::vector<TCursorRecord> Fetch(TQuery& Query, bool Forward, std::size_t Limit,
                                     const TMatch* Match = nullptr);
    // The records after (or before) Key in the range, read as index seeks on every key term:
    // first those whose terms all equal Key (past RowTail when given, or at it when
    // Inclusive), then those equal on fewer and fewer leading terms and past Key in the next.
    // The end of the range a read after (or before) a key moves toward; nil without one.
    const std::vector<TRawValue>* FarRangeEnd(bool After) const;
    // The queries of FetchBeyond, in the order of the read.
    std::vector<TQuery> BeyondQueries(const std::vector<TRawValue>& Key, bool After,
                                      std::optional<Int64> RowTail, bool Inclusive,
                                      const TCursorCondition* Extra = nullptr) const;
    Int64 CountBeyond(const std::vector<TRawValue>& Key, bool After, std::optional<Int64> RowTail,
                      bool Inclusive);
    std::vector<TCursorRecord> FetchBeyond(const std::vector<TRawValue>& Key, bool After,
                                           std::optional<Int64> RowTail, bool Inclusive,
                                           std::size_t Limit,
                                           const TCursorCondition* Extra = nullptr,
                                           const TMatch* Match = nullptr);
    TJudge JudgeFor(const TQuery& Query, const TMatch* Match) const;
    // Reads the statement's rows into Records until Limit of them pass the judge.
    void ReadRows(TDBStatement& Statement, std::vector<TCursorRecord>& Records, std::size_t Limit,
                  TJudge& Judge) const;
    // SELECT ... ORDER BY in Forward's direction; a LIMIT only when nothing judges the rows.
    std::string SelectSQL(const std::string& Where, bool Forward, std::size_t Limit,
                          bool Judged) const;
    // The records of Where under the judge: count(*) without callbacks, else read and judged.
    Int64 CountWhere(const std::string& Where, const TQuery& Query);
    Int64 Count(const TQuery& Query);
    // The filters changed: the counts known go, and the window is read again.
    void FiltersChanged();
    std::optional<TCursorRecord> ReadRecord(Int64 RowId, bool InRange);
    void PositionAt(const TCursorRecord& Record);
    // The record read is the whole window, with its number when known.
    void HoldAlone(TCursorRecord Record, std::optional<Int64> RecNo);
    std::vector<TRawValue> KeyOf(const std::vector<Variant>& Values) const;
    int AddParam(TQuery& Query, const TRawValue& Value) const;

    TDBFile& FFile;
    TTableDesc FTable;
    std::size_t FWindowSize;
    std::optional<TIndexDesc> FIndex;
    std::vector<TKeyTerm> FTerms;
    // The first key term is a required field, which holds no NULL.
    bool FFirstTermRequired = false;
    std::optional<TRange> FRange;
    std::vector<TCursorRecord> FWindow;
    std::size_t FPos = 0;
    TCursorFilters FFilters;
    // The record count under active callbacks, with the generation it was counted at.
    std::optional<Int64> FWalkedCount;
    std::uint64_t FWalkedGeneration = 0;
    // The record count without callbacks, kept while the filters and the file stay as they
    // were when it was counted (a count of a long table reads all of its index).
    std::optional<Int64> FCount;
    std::uint64_t FCountGeneration = 0;
    TChangeStamp FCountStamp;
    // A record whose number was worked out, while the filters and the file stay as they were:
    // going back to it by bookmark needs no counting.
    struct TKnownPlace {
        Int64 RowId = 0;
        Int64 RecNo = 0;
        std::uint64_t Generation = 0;
        TChangeStamp Stamp;
    };
    std::optional<TKnownPlace> FKnownPlace;
    void RememberPlace(Int64 RowId, Int64 RecNo);
    // A key lookup's statements and parameters, the key's values at KeyAt on; made again when
    // the order, the range or the filters change, or the key's shape.
    struct TKeyPlan {
        std::uint64_t Filters = 0;
        bool Callbacks = false;
        std::size_t Terms = 0;
        bool FirstNull = false;
        std::vector<std::string> Statements;
        std::vector<TRawValue> Params;
        std::size_t KeyAt = 0;
    };
    std::optional<TKeyPlan> FKeyPlan;
    TKeyPlan PlanKeyLookup(const std::vector<TRawValue>& Key) const;
    void ForgetCounts()
    {
        FKeyPlan.reset();
        FWalkedCount.reset();
        FCount.reset();
        FKnownPlace.reset();
        FSample.reset();
    }

    // Record numbers in logarithmic time. SQLite's index knows no positions, so the cursor
    // keeps a sparse sample of its order under the range and the filter conditions: points
    // with their numbers, at most SampleStride records apart where a jump has gone, read as
    // far as a jump needs: from the last point read a SampleReadStride at a time, then a
    // SampleStride at a time up to the number, so that a first jump costs little more than
    // stepping to its number and a later one a seek and a step of fewer than SampleStride. A
    // record's number is a binary search of the points and a walk from the one before it. A
    // point is a place in the order, not a record: the number of a point is that of the first
    // record at or after it, so that the cursor's own writes keep the sample right by shifting
    // the numbers of the points after the record written, while anything else that changes the
    // file makes it read again.
    static constexpr Int64 SampleStride = 256;
    static constexpr Int64 SampleReadStride = 16 * SampleStride;
    struct TSamplePoint {
        std::vector<TRawValue> Key;
        Int64 RowId = 0;
        Int64 RecNo = 0;
    };
    struct TSample {
        std::vector<TSamplePoint> Points;
        // Read to the end of the order: Count is the record count.
        bool Complete = false;
        Int64 Count = 0;
        std::uint64_t Generation = 0;
        TChangeStamp Stamp;
    };
    std::optional<TSample> FSample;
    // Whether the writes of this cursor change no row but the one written (no foreign key that
    // cascades into the table, no conflict resolved by replacing rows), so that they can keep
    // the count and the sample.
    bool FWritesOwnRowOnly = false;
    bool SampleValid(const TChangeStamp& Stamp) const;
    // The sample of the current order, read again when stale and read on until it holds
    // RecNo; nil under callbacks.
    const TSample* SampleTo(Int64 RecNo);
    // The last point at or before RecNo (which is at or after the first point).
    std::size_t PointBefore(Int64 RecNo) const;
    // Whether the sample has a point fewer than SampleStride records before RecNo, or every
    // point up to the next (or to the end) that far apart.
    bool SampleHolds(Int64 RecNo) const;
    // The first records in the current order under the range and the filters.
    std::vector<TCursorRecord> FetchFirst(std::size_t Limit);
    // The record count while one is known for the filters and the file as they are.
    std::optional<Int64> KnownCount(const TChangeStamp& Stamp) const;
    // The record Skip places after a point (0: the first at or after it), its key alone;
    // nullopt when there are no more, with Seen the records from the point on.
    std::optional<TCursorRecord> Hop(const TSamplePoint& From, Int64 Skip, Int64* Seen = nullptr);
    // Whether the record of that row id lies before the point in the current order.
    bool RowBefore(Int64 RowId, const TSamplePoint& Point);
    // How many points lie at or before the record (whose row exists): a binary search.
    std::size_t PointsUpTo(Int64 RowId);
    // The record's number from the sample; nullopt when the sample cannot tell.
    std::optional<Int64> SampledRecNo(const TCursorRecord& Record);
    // Before a write of this cursor: the stamp, and whether the count and the sample were good.
    struct TWriteWatch {
        TChangeStamp Before;
        bool CountKept = false;
        bool SampleKept = false;
        // The written record's place under the range and the filters before the write, and
        // how many points lay at or before it.
        bool WasShown = false;
        std::size_t PointsBefore = 0;
        // While the current record's number is known: that number, and the written record's
        // key when it was shown.
        std::optional<Int64> Number;
        std::optional<std::vector<TRawValue>> KeyBefore;
    };
    TWriteWatch WatchWrite(std::optional<Int64> RowId);
    // After it: Rows the rows the statement wrote; the record written, when it is shown now.
    // True when the write left every record where it stood (nothing else changed the file, and
    // the record written is shown with the key it had), so that no record's number changed.
    bool WriteDone(const TWriteWatch& Watch, Int64 Rows, std::optional<Int64> RowId);
    // A new point halfway through a gap between points grown past two strides.
    void SplitGap(std::size_t Next);
    // Reads the window again around the current record (the next one when it was deleted),
    // keeping the counts.
    void Reposition();
    // The record number of the window's first record while known: a walk from the first
    // record, or one counted, carries it from window to window.
    std::optional<Int64> FWindowRecNo;
};
