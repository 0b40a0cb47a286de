// tests/gui/dataaware_grid/customersgridform.h: the demonstration's customers in a published
// grid: the number, name, telephone, balance, notes (a memo) and state of each, a row per
// customer, editable, with a button that posts.
#pragma once

#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/datasource.h"
#include "platform/forms/form.h"

#include <string>

class TCustomersGridForm : public TForm {
public:
    // DatabaseName holds the customers table (tests/gui/dataaware_edit/customersdb.h).
    TCustomersGridForm(TComponent* AOwner, const std::string& DatabaseName);

    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TwwDBGrid* Grid = nullptr;
};
