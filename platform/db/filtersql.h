// platform/db/filtersql.h: what a filter expression means, as an SQLite WHERE condition over a
// table and, the same meaning, evaluated on one record's values. A condition that is NULL in
// SQL (a null field compared) selects nothing, as in SQL. Texts compare by their bytes (UTF-8
// code point order); with foCaseInsensitive both sides fold as AnsiUpperCase does. A partial
// compare ("begins with") becomes a range on the column, so an index on it serves.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/filterexpr.h"
#include "platform/db/tabledesc.h"

#include <string>
#include <vector>

struct TSQLCondition {
    // A condition for "WHERE (...)", with parameters "?N" numbered from the FirstParam given.
    std::string Where;
    std::vector<TRawValue> Params;
};

// Raises EDatabaseError "Field 'X' not found" for a field the table lacks. A tree whose top is
// no comparison is a condition as SQL reads one (a number that is not 0 is true).
TSQLCondition FilterToSQL(const TFilterNode& Tree, const TTableDesc& Table,
                          TFilterOptions Options = {}, int FirstParam = 1);

// The tree bound to a table's fields once, then tested on records: Record holds the values in
// the table's field order (as a TRecordBuffer keeps them; Null for a null field).
class TFilterEvaluator {
public:
    TFilterEvaluator(const TFilterNode& Tree, const TTableDesc& Table, TFilterOptions Options = {});
    ~TFilterEvaluator();
    TFilterEvaluator(const TFilterEvaluator&) = delete;
    TFilterEvaluator& operator=(const TFilterEvaluator&) = delete;
    // Whether the record passes (true exactly when the WHERE condition is true for its row).
    bool Matches(const std::vector<Variant>& Record) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// One-off: TFilterEvaluator(Tree, Table, Options).Matches(Record).
bool EvaluateFilter(const TFilterNode& Tree, const TTableDesc& Table,
                    const std::vector<Variant>& Record, TFilterOptions Options = {});
