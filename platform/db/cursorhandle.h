// platform/db/cursorhandle.h: what the engine operations need of a cursor, so that they reach a
// query's rows as they reach a table's: the filters (conditions and record callbacks), the
// current record, the next one, its sequence number and the record count. The engine cursor of a
// table and the cursor of a statement's result both are one.
#pragma once

#include "platform/db/cursorfilters.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

#include <optional>
#include <vector>

struct TCursorRecord {
    // The row id of a table's record (or of a live result's row); a read-only result's rows
    // are numbered in the order they were read.
    Int64 RowId = 0;
    std::vector<TRawValue> Key;  // the index's key terms (none in a result)
    std::vector<Variant> Values; // every field, in the table's (or result's) order
};

class TCursorHandle {
public:
    virtual ~TCursorHandle() = default;

    // The fields the records carry, in order (field numbers count from 1 in it).
    virtual const TTableDesc& Table() const = 0;

    // Filters: see TCursorFilters. A condition is met as the same WHERE in SQLite would be.
    virtual TFilterHandle AddFilter(TFilterClientData ClientData, int Priority, bool CanAbort,
                                    std::optional<TCursorCondition> Condition,
                                    TRecordFilterCallback Callback) = 0;
    virtual bool ActivateFilter(TFilterHandle Handle) = 0;
    virtual bool DeactivateFilter(TFilterHandle Handle) = 0;
    virtual bool DropFilter(TFilterHandle Handle) = 0;

    // Moves to the next record under the filters; false, staying put, at the end.
    virtual bool Next() = 0;
    // The current record; nil when there is none.
    virtual const TCursorRecord* Current() const = 0;
    // The current record's position from 1 under the filters; 0 when there is none.
    virtual Int64 RecNo() = 0;
    virtual Int64 RecordCount() = 0;
};
