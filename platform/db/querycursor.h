// platform/db/querycursor.h: the cursor of a query, what the engine cursor is to a table: it runs
// a statement and reads its result rows as the dataset asks for them (Last and RecordCount read
// them all), keeping the rows read. A live cursor's statement reads one table and carries each
// row's row id, so that its rows are written back to the table by row id. The engine operations
// reach it as they reach a table's cursor (cursorhandle.h): its filters, records, next record,
// sequence numbers and count.
#pragma once

#include "platform/db/cursorhandle.h"
#include "platform/db/dbfile.h"
#include "platform/db/typemap.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A result column: its name, its type (the declared type of a table's column, else what its
// first value holds) and, for a column read straight from a table, that table and column.
struct TQueryColumn {
    std::string Name;
    TColumnType Type;
    std::string Table;
    std::string Column;
    // "table.column" for a column of a table, else empty.
    std::string Origin() const { return Table.empty() ? std::string() : Table + "." + Column; }
};

class TParams;

// The values bound to a statement whose "?N" stand for Names: each from the parameter of its
// name, or by place in a list made by hand. EDatabaseError for a parameter missing or without a
// value.
std::vector<TRawValue> ParamRawValues(const TParams& Params, const std::vector<std::string>& Names);

// A result row: its RowId is unique among the cursor's rows, the row id of a live cursor, else
// the row's place in the order read (from 1).
using TQueryRow = TCursorRecord;
class TFilterEvaluator;

// Whether a row is shown (a dataset's filters).
using TQueryRowFilter = std::function<bool(const TQueryRow& Row)>;

class TQueryCursor : public TCursorHandle {
public:
    // Runs SQL (parameters as "?N", bound from Params in order). LiveTable names the table of a
    // live SELECT (empty for a read-only one); the statement then reads its row ids too.
    TQueryCursor(TDBFile& File, const std::string& SQL, const std::vector<TRawValue>& Params,
                 const std::string& LiveTable);
    ~TQueryCursor() override;
    TQueryCursor(const TQueryCursor&) = delete;
    TQueryCursor& operator=(const TQueryCursor&) = delete;

    const std::vector<TQueryColumn>& Columns() const { return FColumns; }
    // The columns as fields, named as the dataset's fields are (a repeated name as "ID_1").
    const TTableDesc& Table() const override { return FTable; }
    bool Live() const { return !FLiveTable.empty(); }
    const std::string& LiveTable() const { return FLiveTable; }

    // The rows shown are those Filter passes (all without one) and the engine's filters on the
    // cursor keep; the places below count them. Changing it decides again for the rows read so
    // far, when they are next asked for.
    void SetFilter(TQueryRowFilter Filter);

    // The engine's filters, as on a table's cursor: a condition (which must carry its
    // expression) is met as the same WHERE would be; a callback is asked per row as it is first
    // decided, and one that aborts ends that read. A change of the active ones decides again
    // and keeps the current row, or goes to the next one shown.
    TFilterHandle AddFilter(TFilterClientData ClientData, int Priority, bool CanAbort,
                            std::optional<TCursorCondition> Condition,
                            TRecordFilterCallback Callback) override;
    bool ActivateFilter(TFilterHandle Handle) override;
    bool DeactivateFilter(TFilterHandle Handle) override;
    bool DropFilter(TFilterHandle Handle) override;
    const TCursorFilters& Filters() const { return FFilters; }

    // Where the cursor stands: the dataset over it keeps its own position here, so that the
    // engine's reads start from it; the engine's next-record read moves it.
    enum TPosition { qpBOF, qpOnRow, qpEOF };
    std::size_t& Place() { return FPlace; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TPosition Position() const { return FPosition; }
    bool Next() override;
    const TCursorRecord* Current() const override;
    Int64 RecNo() override;
    Int64 RecordCount() override { return static_cast<Int64>(RowCount()); }

    // The row at Index (from 0), reading up to it; nil past the last (or where a filter ended
    // the read).
    const TQueryRow* Row(std::size_t Index);
    // Reads every row; their number.
    std::size_t RowCount();
    // The place of the row with Key among those read so far (reading on when not yet met);
    // -1 when there is none.
    long IndexOfKey(Int64 Key);

    // A live cursor's writes, by the column origins; each reads the row back from the table.
    // An update writes the columns Written marks alone, the others keeping what the file holds.
    void Update(std::size_t Index, const std::vector<Variant>& Values,
                const std::vector<bool>& Written);
    // Appends the new row after those read; its place.
    std::size_t Insert(const std::vector<Variant>& Values);
    void Delete(std::size_t Index);
    // Reads a live cursor's rows again from the table, dropping those gone; a read-only result
    // stays as it was read. Place follows its row, or goes to the next one when it is gone;
    // false when that was the last.
    bool Refresh(std::size_t& Place);

private:
    // Reads the statement's next row into FRows; false at the end.
    bool FetchOne();
    // Decides whether the next undecided row is shown, reading it first when needed; false
    // when there is none, Answer then faSkip.
    bool DecideNext(TFilterAnswer& Answer);
    TFilterAnswer Judge(const TQueryRow& Row) const;
    // Reads every row and decides them all (an abort only skips), before a write.
    void ReadAll();
    // Forgets the decisions once the filters changed.
    void Sync();
    void FiltersChanged();
    Variant ReadColumn(int Column) const;
    // Reads the table's row RowId as the cursor's columns; false when it is gone.
    bool ReadBack(Int64 RowId, TQueryRow& Row);
    std::string ColumnList() const;

    TDBFile& FFile;
    std::unique_ptr<TDBStatement> FStatement;
    std::string FLiveTable;
    std::vector<TQueryColumn> FColumns;
    // Every row read, and the places in it of those shown.
    std::vector<TQueryRow> FRows;
    std::vector<std::size_t> FShown;
    TQueryRowFilter FFilter;
    TCursorFilters FFilters;
    std::map<TFilterHandle, std::shared_ptr<const TFilterEvaluator>> FEvaluators;
    TTableDesc FTable;
    // How many of FRows have been decided.
    std::size_t FDecided = 0;
    bool FDeciding = false;
    bool FStale = false;
    std::size_t FPlace = 0;
    TPosition FPosition = qpBOF;
    Int64 FNextKey = 1;
    bool FAtEnd = false;
    // The first row, read while the types were found, not yet stored.
    bool FPending = false;
};
