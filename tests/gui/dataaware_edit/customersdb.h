// tests/gui/dataaware_edit/customersdb.h: the demonstration's database: a table of generated
// customers (a telephone number, a date, a money balance, notes, a state, a kind, a renewal date,
// the time of the last call, a preferred flag and the number of their orders), the states they
// live in (code and name, indexed by name) and their orders (indexed by customer), the same for
// every run.
#pragma once

#include <string>

namespace customersdemo {

// The states the combo box maps, shown name and stored code, TAB-separated as a MapList line.
inline const char* const StateLines[] = {"California\tCA", "Nevada\tNV", "Oregon\tOR", "Texas\tTX",
                                         "Washington\tWA"};
// The kinds the radio group stands for: caption and stored value.
inline const char* const KindCaptions[] = {"Retail", "Wholesale", "Online"};
inline const char* const KindValues[] = {"R", "W", "O"};

// Makes FileName with a table "customers" of Count records (Id from 1), the table "states" of
// the 50 states and the District of Columbia, and "orders": 1 to 3 for each customer, as many as
// the customer's Orders field says.
void MakeCustomersDatabase(const std::string& FileName, int Count);

} // namespace customersdemo
