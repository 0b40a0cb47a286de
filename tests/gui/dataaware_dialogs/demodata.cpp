/*
 * Builds the demonstration database: the customers generator writes the file first, then one
 * transaction on a reopened TDBFile gives each customer a city and an active flag, adds name and
 * city indexes, and replaces the states and orders tables with this form's own. The helpers run
 * only inside that transaction and are committed together.
 */
#include "tests/gui/dataaware_dialogs/demodata.h"

#include "platform/db/dbfile.h"
#include "tests/gui/dataaware_edit/customersdb.h"

#include <cstdio>
#include <string>

namespace demodata {

namespace {

// The customer's state in customersdemo's generator: "CA", "NV", "OR", "TX", "WA" by Id % 5.
int StateIndexOf(int Id)
{
    return Id % 5;
}

void AddCityAndActive(TDBFile& File, int Count)
{
    File.Execute("ALTER TABLE customers ADD COLUMN City VARCHAR(20)");
    File.Execute("ALTER TABLE customers ADD COLUMN Active BOOLEAN");
    TDBStatement Update(File, "UPDATE customers SET City = ?, Active = ? WHERE Id = ?");
    for (int I = 1; I <= Count; ++I) {
        // The state picks a pair of cities, and every five ids the pair alternates; for example,
        // Id 7 gives 2 * 2 + (7 / 5) % 2 = 5, "Bend".
        Update.BindText(1, Cities[StateIndexOf(I) * 2 + (I / 5) % 2]);
        // Every fourth customer (Id 4, 8, ...) is inactive.
        Update.BindInt64(2, I % 4 != 0 ? 1 : 0);
        Update.BindInt64(3, I);
        Update.Execute();
        Update.Reset();
    }
    File.Execute("CREATE INDEX ByName ON customers (Name)");
    File.Execute("CREATE INDEX ByCity ON customers (City)");
}

void AddStates(TDBFile& File)
{
    File.Execute("CREATE TABLE states (Code VARCHAR(2) PRIMARY KEY, Name VARCHAR(20))");
    TDBStatement Insert(File, "INSERT INTO states VALUES (?, ?)");
    for (const std::string Line : customersdemo::StateLines) {
        const auto Tab = Line.find('\t');
        // Each line holds the state's name, a tab, then its code, so the text after the tab is
        // bound to Code.
        Insert.BindText(1, Line.substr(Tab + 1));
        Insert.BindText(2, Line.substr(0, Tab));
        Insert.Execute();
        Insert.Reset();
    }
}

void AddOrders(TDBFile& File, int Count)
{
    File.Execute("CREATE TABLE orders (OrderNo INTEGER PRIMARY KEY, CustomerId INTEGER, "
                 "OrderDate DATE, Amount MONEY)");
    File.Execute("CREATE INDEX ByCustomer ON orders (CustomerId)");
    TDBStatement Insert(File, "INSERT INTO orders VALUES (?, ?, ?, ?)");
    int OrderNo = 1000;
    for (int I = 1; I <= Count; ++I)
        for (int K = 0; K <= I % 3; ++K) {
            ++OrderNo;
            char Date[16];
            // Days stop at 28, so every month gives a real date.
            std::snprintf(Date, sizeof Date, "2026-%02d-%02d", 1 + (I + K) % 12,
                          1 + (I * 3 + K) % 28);
            char Amount[24];
            // OrderNo 1001 gives 20 + 13013 % 900 = 433 and 1001 % 100 = 1, so "433.01".
            std::snprintf(Amount, sizeof Amount, "%d.%02d", 20 + (OrderNo * 13) % 900,
                          OrderNo % 100);
            Insert.BindInt64(1, OrderNo);
            Insert.BindInt64(2, I);
            Insert.BindText(3, Date);
            Insert.BindText(4, Amount);
            Insert.Execute();
            Insert.Reset();
        }
}

} // namespace

void MakeDemonstrationDatabase(const std::string& FileName, int Count)
{
    customersdemo::MakeCustomersDatabase(FileName, Count);
    TDBFile File;
    File.Open(FileName);
    File.StartTransaction();
    AddCityAndActive(File, Count);
    // The customers' generator makes states and orders of its own for the grid's form; this
    // form's are made here, with the columns it shows.
    File.Execute("DROP TABLE IF EXISTS states");
    File.Execute("DROP TABLE IF EXISTS orders");
    AddStates(File);
    AddOrders(File, Count);
    File.Commit();
}

} // namespace demodata
