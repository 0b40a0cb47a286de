/*
 * Builds the demonstration's SQLite database: a customers table with Count generated rows, then a
 * states lookup table and an orders detail table. Every customer value is derived from its Id by
 * modular arithmetic, so an Id always gives the same phone, dates, state and kind, and tests can
 * expect exact values. Each table is filled inside its own transaction. Customers are created by
 * plain SQL, while states and orders are described through TTableDesc and CreateTable so their
 * indexes are declared with them. OrdersOf keeps the customers' Orders column equal to the number
 * of order rows written for each customer.
 */
#include "tests/gui/dataaware_edit/customersdb.h"

#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace customersdemo {

namespace {

// Options defaults to empty, which the secondary indexes below rely on.
TIndexDesc IndexOf(const std::string& Name, std::vector<TIndexField> Fields,
                   TIndexOptions Options = {})
{
    TIndexDesc Index;
    Index.Name = Name;
    Index.Fields = std::move(Fields);
    Index.Options = Options;
    return Index;
}

// Gives 1 to 3 orders: customer 1 gets 2, customer 2 gets 3, customer 3 gets 1. Both the
// customers' Orders column and MakeOrders call it, so the two agree.
int OrdersOf(int Customer)
{
    return 1 + Customer % 3;
}

void MakeStates(TDBFile& File)
{
    // Each row is code then name, bound to the insert in that column order.
    static const char* const States[][2] = {
        {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
        {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
        {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
        {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
        {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
        {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
        {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
        {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
        {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
        {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
        {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
        {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
        {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
        {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},
        {"TN", "Tennessee"},      {"TX", "Texas"},          {"UT", "Utah"},
        {"VT", "Vermont"},        {"VA", "Virginia"},       {"WA", "Washington"},
        {"WV", "West Virginia"},  {"WI", "Wisconsin"},      {"WY", "Wyoming"}};
    // The lookup combos search and order the states by name through the second index.
    TTableDesc Desc;
    Desc.Name = "states";
    Desc.Fields = {{"Code", {ftString, 2, 0}, true}, {"Name", {ftString, 20, 0}, false}};
    // The unnamed index is the primary, unique one on Code; ByName is the second index the comment
    // above refers to.
    Desc.Indexes = {IndexOf("", {TIndexField{"Code"}}, TIndexOptions{ixPrimary, ixUnique}),
                    IndexOf("ByName", {TIndexField{"Name", false, true}})};
    File.CreateTable(Desc);
    File.StartTransaction();
    // One prepared statement serves every row; Reset after each Execute readies it for the next
    // bindings.
    TDBStatement Insert(File, "INSERT INTO states VALUES (?, ?)");
    for (const auto& State : States) {
        Insert.BindText(1, State[0]);
        Insert.BindText(2, State[1]);
        Insert.Execute();
        Insert.Reset();
    }
    File.Commit();
}

void MakeOrders(TDBFile& File, int Customers)
{
    // A customer's orders are the detail through the second index.
    TTableDesc Desc;
    Desc.Name = "orders";
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                   {"CustomerId", {ftInteger, 0, 0}, false},
                   {"Placed", {ftDate, 0, 0}, false},
                   {"Item", {ftString, 20, 0}, false},
                   {"Qty", {ftInteger, 0, 0}, false}};
    Desc.Indexes = {IndexOf("", {TIndexField{"Id"}}, TIndexOptions{ixPrimary, ixUnique}),
                    IndexOf("ByCustomer", {TIndexField{"CustomerId"}, TIndexField{"Id"}})};
    File.CreateTable(Desc);
    const char* const Items[] = {"Lamp", "Kettle", "Chair", "Rug", "Clock", "Vase"};
    File.StartTransaction();
    TDBStatement Insert(File, "INSERT INTO orders VALUES (?, ?, ?, ?, ?)");
    // Order Ids run from 1 across all customers without gaps, so the month, day and order key
    // follow the running count.
    int Id = 0;
    for (int Customer = 1; Customer <= Customers; ++Customer) {
        for (int N = 0; N < OrdersOf(Customer); ++N) {
            ++Id;
            char Placed[16];
            // The year alternates 2025 and 2026 with N; the day stays within 1..28, so every month
            // is valid. For customer 1, N 0 and Id 1 give 2025-02-02.
            std::snprintf(Placed, sizeof Placed, "%04d-%02d-%02d", 2025 + N % 2, 1 + Id % 12,
                          1 + Id % 28);
            Insert.BindInt64(1, Id);
            Insert.BindInt64(2, Customer);
            Insert.BindText(3, Placed);
            Insert.BindText(4, Items[(Customer + N) % 6]);
            // Quantities stay within 1..9.
            Insert.BindInt64(5, 1 + (Customer * 7 + N) % 9);
            Insert.Execute();
            Insert.Reset();
        }
    }
    File.Commit();
}

} // namespace

void MakeCustomersDatabase(const std::string& FileName, int Count)
{
    TDBFile File;
    File.Open(FileName);
    File.Execute("CREATE TABLE customers (Id INTEGER PRIMARY KEY, Name VARCHAR(30), "
                 "Phone VARCHAR(13), Since DATE, Balance MONEY, Notes MEMO, State VARCHAR(2), "
                 "Kind VARCHAR(1), Renewal DATE, Called TIMESTAMP, Preferred BOOLEAN, "
                 "Orders INTEGER)");
    const char* const First[] = {"Ada", "Bela", "Cyd", "Dora", "Emil", "Fay", "Gus", "Hana"};
    const char* const Last[] = {"Marsh", "Quill", "Stone", "Vale", "Wren", "Yates", "Zorn"};
    const char* const Codes[] = {"CA", "NV", "OR", "TX", "WA"};
    File.StartTransaction();
    TDBStatement Insert(File, "INSERT INTO customers VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Ids start at 1, matching the test's first record.
    for (int I = 1; I <= Count; ++I) {
        char Phone[16];
        // For I 1 this gives (201)101-0001 and for I 3 (203)103-0003, the phones the test reads.
        std::snprintf(Phone, sizeof Phone, "(%03d)%03d-%04d", 200 + I % 700, 100 + I % 900,
                      I % 10000);
        char Since[16];
        // The day stays within 1..28 so the date is always valid; I 1 gives 1991-02-02.
        std::snprintf(Since, sizeof Since, "%04d-%02d-%02d", 1990 + I % 30, 1 + I % 12, 1 + I % 28);
        char Balance[24];
        // I 1 gives 37.01; the amount is bound as text and left to the MONEY column.
        std::snprintf(Balance, sizeof Balance, "%d.%02d", (I * 37) % 5000, I % 100);
        Insert.BindInt64(1, I);
        Insert.BindText(2, std::string(First[I % 8]) + " " + Last[I % 7]);
        Insert.BindText(3, Phone);
        Insert.BindText(4, Since);
        Insert.BindText(5, Balance);
        Insert.BindText(6, "Customer number " + std::to_string(I) + ".");
        // I 1 gives NV, the state the test expects for the first record.
        Insert.BindText(7, Codes[I % 5]);
        // A remainder of 1 gives R, 2 gives W and 0 gives O, so records 1, 2 and 3 are Retail,
        // Wholesale and Online.
        Insert.BindText(8, I % 3 == 0 ? "O" : I % 3 == 1 ? "R" : "W");
        char Renewal[16];
        std::snprintf(Renewal, sizeof Renewal, "%04d-%02d-%02d", 2026 + I % 3, 1 + I % 12,
                      1 + I % 28);
        char Called[24];
        // I 1 gives 2026-02-02 09:07:00; hours stay within 8..17 and minutes within 0..59.
        std::snprintf(Called, sizeof Called, "2026-%02d-%02d %02d:%02d:00", 1 + I % 12, 1 + I % 28,
                      8 + I % 10, (I * 7) % 60);
        Insert.BindText(9, Renewal);
        Insert.BindText(10, Called);
        // Every fourth customer is marked preferred.
        Insert.BindInt64(11, I % 4 == 0 ? 1 : 0);
        Insert.BindInt64(12, OrdersOf(I));
        Insert.Execute();
        Insert.Reset();
    }
    File.Commit();
    // The lookup and detail tables are written only after the customers are committed.
    MakeStates(File);
    MakeOrders(File, Count);
}

} // namespace customersdemo
