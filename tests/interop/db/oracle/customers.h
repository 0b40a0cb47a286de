// tests/interop/db/oracle/customers.h: the generated customers table the oracle tests and the
// database benchmarks share: non-ASCII names, nulls, dates, money and booleans, the same rows
// for the same seed, written in one transaction. Needs no test framework.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace DBOracle {

// Columns of the generated table, in order.
//   Id      INTEGER primary key, 1..Rows
//   Name    VARCHAR(40), about 1 in 12 null; mixed case, non-ASCII, some with a quote
//   City    VARCHAR(20), about 1 in 20 null; a dozen cities
//   Born    DATE, about 1 in 10 null; 1950 .. 2009
//   Amount  MONEY, about 1 in 20 null; -500.00 .. 9499.99
//   Active  BOOLEAN, about 1 in 15 null
//   Qty     INTEGER, never null; 0 .. 999 (no index)
// Indexes: ByName (Name without case), ByCityName (City, Name), ByBorn (Born), ByQtyDown.
inline TTableDesc CustomersTable(const std::string& Name = "customers")
{
    auto Index = [](const std::string& IndexName, std::vector<TIndexField> Fields,
                    TIndexOptions Options = {}) {
        TIndexDesc Made;
        Made.Name = IndexName;
        Made.Fields = std::move(Fields);
        Made.Options = Options;
        for (const TIndexField& Field : Made.Fields) {
            if (Field.Descending)
                Made.Options.Include(ixDescending);
            if (Field.CaseInsensitive)
                Made.Options.Include(ixCaseInsensitive);
        }
        return Made;
    };
    TTableDesc Table;
    Table.Name = Name;
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},       {"Name", {ftString, 40, 0}, false},
                    {"City", {ftString, 20, 0}, false},    {"Born", {ftDate, 0, 0}, false},
                    {"Amount", {ftCurrency, 0, 0}, false}, {"Active", {ftBoolean, 0, 0}, false},
                    {"Qty", {ftInteger, 0, 0}, false}};
    Table.Indexes = {Index("", {{"Id", false, false}}, TIndexOptions{ixPrimary, ixUnique}),
                     Index("ByName", {{"Name", false, true}}),
                     Index("ByCityName", {{"City", false, false}, {"Name", false, false}}),
                     Index("ByBorn", {{"Born", false, false}}),
                     Index("ByQtyDown", {{"Qty", true, false}})};
    return Table;
}

// A small deterministic generator (splitmix64), so that every run makes the same table.
class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next()
    {
        std::uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }
    int Below(int N) { return static_cast<int>(Next() % static_cast<std::uint64_t>(N)); }

private:
    std::uint64_t FState;
};

// The name parts: upper and lower case, Latin-1, Greek and Cyrillic letters, a quote.
inline const std::vector<std::string>& NameParts()
{
    static const std::vector<std::string> Parts = {
        "anna",  "Berg",   "ÄRNI", "müller", "Zoë",  "çelik", "Ñandú", "o'brien", "ÉCOLE",
        "smith", "Ørsted", "åse",  "Δέλτα",  "ivan", "Иван",  "jörg",  "LUND",    "peña"};
    return Parts;
}

inline const std::vector<std::string>& Cities()
{
    static const std::vector<std::string> List = {"Oslo",    "Bergen", "Köln",      "Zürich",
                                                  "Malmö",   "Alta",   "São Paulo", "Łódź",
                                                  "ÅLESUND", "oslo",   "Москва",    "Dijon"};
    return List;
}

// Rows customers into Table (created) of the open File, all in one transaction. The same Seed
// makes the same rows.
inline void FillCustomers(TDBFile& File, int Rows, const std::string& Table = "customers",
                          std::uint64_t Seed = 20260113)
{
    File.CreateTable(CustomersTable(Table));
    TRandom Random(Seed);
    TDBStatement Insert(File, "INSERT INTO " + QuoteIdentifier(Table) +
                                  " (Id, Name, City, Born, Amount, Active, Qty)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?)");
    const auto& Parts = NameParts();
    File.StartTransaction();
    for (int Id = 1; Id <= Rows; ++Id) {
        Insert.Reset();
        Insert.BindInt64(1, Id);
        if (Random.Below(12) == 0)
            Insert.BindRaw(2, {});
        else {
            std::string Name = Parts[Random.Below(static_cast<int>(Parts.size()))];
            if (Random.Below(3) != 0)
                Name += " " + Parts[Random.Below(static_cast<int>(Parts.size()))];
            Insert.BindText(2, Name);
        }
        if (Random.Below(20) == 0)
            Insert.BindRaw(3, {});
        else
            Insert.BindText(3, Cities()[Random.Below(static_cast<int>(Cities().size()))]);
        if (Random.Below(10) == 0)
            Insert.BindRaw(4, {});
        else {
            char Date[16];
            std::snprintf(Date, sizeof Date, "%04d-%02d-%02d", 1950 + Random.Below(60),
                          1 + Random.Below(12), 1 + Random.Below(28));
            Insert.BindText(4, Date);
        }
        if (Random.Below(20) == 0)
            Insert.BindRaw(5, {});
        else {
            TRawValue Money;
            Money.Kind = TRawValue::rkReal;
            Money.Real = (Random.Below(1000000) - 50000) / 100.0;
            Insert.BindRaw(5, Money);
        }
        if (Random.Below(15) == 0)
            Insert.BindRaw(6, {});
        else
            Insert.BindInt64(6, Random.Below(2));
        Insert.BindInt64(7, Random.Below(1000));
        Insert.Execute();
    }
    File.Commit();
}

// Makes FileName with a generated customers table of Rows rows.
inline void MakeCustomersFile(const std::string& FileName, int Rows,
                              const std::string& Table = "customers")
{
    TDBFile File;
    File.Open(FileName);
    FillCustomers(File, Rows, Table);
    File.Close();
}

} // namespace DBOracle
