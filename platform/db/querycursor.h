// platform/db/querycursor.h: the cursor of a query, what the engine cursor is to a table: it runs
// a statement and reads its result rows as the dataset asks for them (Last and RecordCount read
// them all), keeping the rows read. A live cursor's statement reads one table and carries each
// row's row id, so that its rows are written back to the table by row id.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/typemap.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

#include <functional>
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

struct TQueryRow {
    // Unique among the cursor's rows: the row id of a live cursor, else the row's place.
    Int64 Key = 0;
    std::vector<Variant> Values;
};

// Whether a row is shown (a dataset's filters).
using TQueryRowFilter = std::function<bool(const TQueryRow& Row)>;

class TQueryCursor {
public:
    // Runs SQL (parameters as "?N", bound from Params in order). LiveTable names the table of a
    // live SELECT (empty for a read-only one); the statement then reads its row ids too.
    TQueryCursor(TDBFile& File, const std::string& SQL, const std::vector<TRawValue>& Params,
                 const std::string& LiveTable);
    ~TQueryCursor();
    TQueryCursor(const TQueryCursor&) = delete;
    TQueryCursor& operator=(const TQueryCursor&) = delete;

    const std::vector<TQueryColumn>& Columns() const { return FColumns; }
    bool Live() const { return !FLiveTable.empty(); }
    const std::string& LiveTable() const { return FLiveTable; }

    // The rows shown are those Filter passes (all without one); the places below count them.
    // Changing it decides again for the rows read so far, when they are next asked for.
    void SetFilter(TQueryRowFilter Filter);

    // The row at Index (from 0), reading up to it; nil past the last.
    const TQueryRow* Row(std::size_t Index);
    // Reads every row; their number.
    std::size_t RowCount();
    // The place of the row with Key among those read so far (reading on when not yet met);
    // -1 when there is none.
    long IndexOfKey(Int64 Key);

    // A live cursor's writes, by the column origins; each reads the row back from the table.
    void Update(std::size_t Index, const std::vector<Variant>& Values);
    // Appends the new row after those read; its place.
    std::size_t Insert(const std::vector<Variant>& Values);
    void Delete(std::size_t Index);
    // Reads a live cursor's rows again from the table, dropping those gone; a read-only result
    // stays as it was read. Place follows its row, or goes to the next one when it is gone;
    // false when that was the last.
    bool Refresh(std::size_t& Place);

private:
    bool FetchOne();
    // Decides again which rows are shown once the filter changed.
    void Sync();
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
    bool FStale = false;
    Int64 FNextKey = 1;
    bool FAtEnd = false;
    // The first row, read while the types were found, not yet stored.
    bool FPending = false;
};
