// tests/platform/db/stocktable.h: a small table with an index of each kind, made through index
// definitions: the primary key, a name index without case and one with case, a descending
// quantity index, a composite city and name index, and an expression index on the upper-cased
// name. Its rows repeat names in both cases and leave one name null.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/indexdefs.h"
#include "platform/db/tableschema.h"

#include <optional>
#include <string>
#include <vector>

namespace DBTest {

struct TStockRow {
    int Id;
    std::optional<std::string> Name;
    std::string City;
    int Qty;
};

inline const std::vector<TStockRow>& StockRows()
{
    static const std::vector<TStockRow> Rows = {
        {1, "apple", "Oslo", 5}, {2, "Banana", "Bergen", 3}, {3, "cherry", "Oslo", 8},
        {4, "APPLE", "Alta", 5}, {5, "date", "Bergen", 1},   {6, "Elder", "Oslo", 8},
        {7, "fig", "Alta", 2},   {8, "banana", "Oslo", 3},   {9, std::nullopt, "Bergen", 4},
    };
    return Rows;
}

inline std::vector<TFieldDesc> StockFields()
{
    return {{"Id", {ftInteger, 0, 0}, true},
            {"Name", {ftString, 20, 0}, false},
            {"City", {ftString, 20, 0}, false},
            {"Qty", {ftInteger, 0, 0}, false}};
}

inline void AddStockIndexes(TIndexDefs& Defs)
{
    Defs.Add("", "Id", {ixPrimary, ixUnique});
    Defs.Add("ByName", "Name", {ixCaseInsensitive});
    Defs.Add("ByNameCase", "Name", {});
    Defs.Add("ByQtyDown", "Qty", {ixDescending});
    Defs.Add("ByCityName", "City;Name", {});
    Defs.Add("ByUpper", "upper(Name)", {ixExpression});
}

// Creates "stock" in File and fills it.
inline void MakeStockTable(TDBFile& File)
{
    TIndexDefs Defs;
    AddStockIndexes(Defs);
    CreateTableIn(File, "stock.db", StockFields(), Defs);
    TDBStatement Insert(File, "INSERT INTO stock (Id, Name, City, Qty) VALUES (?, ?, ?, ?)");
    for (const TStockRow& Row : StockRows()) {
        Insert.Reset();
        Insert.BindInt64(1, Row.Id);
        Insert.Bind(2, Row.Name ? Variant(*Row.Name) : Null(), ftString);
        Insert.BindText(3, Row.City);
        Insert.BindInt64(4, Row.Qty);
        Insert.Execute();
    }
}

} // namespace DBTest
