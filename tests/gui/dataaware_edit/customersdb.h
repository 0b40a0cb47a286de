// tests/gui/dataaware_edit/customersdb.h: the demonstration's database: a table of generated
// customers (a telephone number, a date, a money balance, notes, a state, a kind, a renewal date
// and the time of the last call), the same for every run.
#pragma once

#include <string>

namespace customersdemo {

// The states the combo box maps, shown name and stored code, TAB-separated as a MapList line.
inline const char* const StateLines[] = {"California\tCA", "Nevada\tNV", "Oregon\tOR", "Texas\tTX",
                                         "Washington\tWA"};
// The kinds the radio group stands for: caption and stored value.
inline const char* const KindCaptions[] = {"Retail", "Wholesale", "Online"};
inline const char* const KindValues[] = {"R", "W", "O"};

// Makes FileName with a table "customers" of Count records (Id from 1).
void MakeCustomersDatabase(const std::string& FileName, int Count);

} // namespace customersdemo
