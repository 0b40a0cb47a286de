// tests/gui/dataaware_grid/customersgridform.h: the demonstration's customers in a published
// grid: the number, name, telephone, balance, notes (a memo) and state of each, then whether they
// are preferred (a check-box column) and their orders (an expand button opening a grid of them
// under the customer's row), a row per customer, editable; the state is picked from the states
// table by a lookup combo in its cells. Under the grid the current customer's state in a lookup
// combo of its own and the preferred flag in a check box.
#pragma once

#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexpandbutton.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasource.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/label.h"

#include <string>

class TCustomersGridForm : public TForm {
public:
    // DatabaseName holds the customers, states and orders tables
    // (tests/gui/dataaware_edit/customersdb.h).
    TCustomersGridForm(TComponent* AOwner, const std::string& DatabaseName);

    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TwwDBGrid* Grid = nullptr;
    // The states, by name, for the combo under the grid and for the one in the grid's cells.
    TwwTable* States = nullptr;
    TwwTable* GridStates = nullptr;
    TwwDBCustomLookupCombo* StateCombo = nullptr;
    TwwDBCustomLookupCombo* GridStateCombo = nullptr;
    TwwCheckBox* Preferred = nullptr;
    // The current customer's orders, the detail the expand button opens.
    TwwTable* Orders = nullptr;
    TDataSource* OrdersSource = nullptr;
    TwwDBGrid* OrdersGrid = nullptr;
    TwwExpandButton* ExpandOrders = nullptr;

private:
    TwwTable* OpenStates();
    TwwDBCustomLookupCombo* MakeStateCombo(const std::string& Name, TwwTable* Lookup);
};
