#include "tests/gui/dataaware_edit/customersdb.h"

#include "platform/db/dbfile.h"

#include <cstdio>

namespace customersdemo {

void MakeCustomersDatabase(const std::string& FileName, int Count)
{
    TDBFile File;
    File.Open(FileName);
    File.Execute("CREATE TABLE customers (Id INTEGER PRIMARY KEY, Name VARCHAR(30), "
                 "Phone VARCHAR(13), Since DATE, Balance MONEY, Notes MEMO, State VARCHAR(2), "
                 "Kind VARCHAR(1), Renewal DATE, Called TIMESTAMP)");
    const char* const First[] = {"Ada", "Bela", "Cyd", "Dora", "Emil", "Fay", "Gus", "Hana"};
    const char* const Last[] = {"Marsh", "Quill", "Stone", "Vale", "Wren", "Yates", "Zorn"};
    const char* const Codes[] = {"CA", "NV", "OR", "TX", "WA"};
    File.StartTransaction();
    TDBStatement Insert(File, "INSERT INTO customers VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int I = 1; I <= Count; ++I) {
        char Phone[16];
        std::snprintf(Phone, sizeof Phone, "(%03d)%03d-%04d", 200 + I % 700, 100 + I % 900,
                      I % 10000);
        char Since[16];
        std::snprintf(Since, sizeof Since, "%04d-%02d-%02d", 1990 + I % 30, 1 + I % 12, 1 + I % 28);
        char Balance[24];
        std::snprintf(Balance, sizeof Balance, "%d.%02d", (I * 37) % 5000, I % 100);
        Insert.BindInt64(1, I);
        Insert.BindText(2, std::string(First[I % 8]) + " " + Last[I % 7]);
        Insert.BindText(3, Phone);
        Insert.BindText(4, Since);
        Insert.BindText(5, Balance);
        Insert.BindText(6, "Customer number " + std::to_string(I) + ".");
        Insert.BindText(7, Codes[I % 5]);
        Insert.BindText(8, I % 3 == 0 ? "O" : I % 3 == 1 ? "R" : "W");
        char Renewal[16];
        std::snprintf(Renewal, sizeof Renewal, "%04d-%02d-%02d", 2026 + I % 3, 1 + I % 12,
                      1 + I % 28);
        char Called[24];
        std::snprintf(Called, sizeof Called, "2026-%02d-%02d %02d:%02d:00", 1 + I % 12, 1 + I % 28,
                      8 + I % 10, (I * 7) % 60);
        Insert.BindText(9, Renewal);
        Insert.BindText(10, Called);
        Insert.Execute();
        Insert.Reset();
    }
    File.Commit();
}

} // namespace customersdemo
