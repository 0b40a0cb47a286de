// tests/platform/db/filtertesting.h: the table the filter language's tests read and write: a
// field of every type a filter constant stands for.
#pragma once

#include "platform/db/tabledesc.h"

namespace FilterTest {

// Builds a fresh description on each call, so a test can change its copy freely. The field order
// is the column order that the SQL tests bind and read by index.
inline TTableDesc OrdersTable()
{
    TTableDesc Table;
    Table.Name = "orders";
    Table.Fields = {{"Id", {ftAutoInc, 0, 0}, false},      {"Name", {ftString, 30, 0}, false},
                    {"City", {ftString, 20, 0}, false},    {"Qty", {ftInteger, 0, 0}, false},
                    {"Small", {ftSmallint, 0, 0}, false},  {"Price", {ftFloat, 0, 0}, false},
                    {"Amount", {ftCurrency, 0, 0}, false}, {"Exact", {ftBCD, 2, 12}, false},
                    {"Born", {ftDate, 0, 0}, false},       {"At", {ftTime, 0, 0}, false},
                    {"Stamp", {ftDateTime, 0, 0}, false},  {"Paid", {ftBoolean, 0, 0}, false},
                    {"Notes", {ftMemo, 0, 0}, false},      {"Last Name", {ftString, 30, 0}, false}};
    TIndexDesc Primary;
    Primary.Fields = {{"Id", false, false}};
    Primary.Options = TIndexOptions{ixPrimary, ixUnique};
    // The begins-with range test expects the query plan to use an index on Name.
    TIndexDesc ByName;
    ByName.Name = "ByName";
    ByName.Fields = {{"Name", false, false}};
    Table.Indexes = {Primary, ByName};
    return Table;
}

} // namespace FilterTest
