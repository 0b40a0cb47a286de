// tests/gui/dataaware_dialogs/demodata.h: the data of the finished demonstration form: the
// generated customers (tests/gui/dataaware_edit/customersdb.h) given a city and an active flag,
// indexes on the name and the city, a table of states to look the state codes up in, and a few
// orders per customer; the same for every run.
#pragma once

#include <string>

namespace demodata {

// The cities of each state of customersdemo::StateLines, two per state in that order: a
// customer's city is one of its state's two.
inline const char* const Cities[] = {"Fresno", "Oakland", "Reno", "Elko",   "Salem",
                                     "Bend",   "Austin",  "Waco", "Tacoma", "Yakima"};

// Makes FileName with the tables "customers" (Count records, Id from 1), "states" (Code, Name)
// and "orders" (OrderNo, CustomerId, OrderDate, Amount; one to three per customer).
void MakeDemonstrationDatabase(const std::string& FileName, int Count);

} // namespace demodata
