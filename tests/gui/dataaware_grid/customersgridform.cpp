/*
 * Builds the customers form: a customers table behind one data source feeds the main grid, the
 * check box and two state lookup combos. An orders table slaved to that source feeds a hidden
 * detail grid, which a hidden expand button opens. The constructor's order matters: Table and
 * Source must exist before OpenStates and MakeStateCombo, which read Table's database name and
 * bind to Source. Table must also be open before its fields are reached. Each state combo has its
 * own opened copy of the states table, so the two never share one cursor.
 */
#include "tests/gui/dataaware_grid/customersgridform.h"

#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"

TCustomersGridForm::TCustomersGridForm(TComponent* AOwner, const std::string& DatabaseName)
    : TForm(AOwner)
{
    SetName("CustomersGrid");
    SetCaption("Customers");
    SetColor(clBtnFace);
    SetClientWidth(760);
    SetClientHeight(400);
    Table = new TwwTable(this);
    Table->SetDatabaseName(DatabaseName);
    Table->SetTableName("customers");
    Source = new TDataSource(this);
    Source->SetDataSet(Table);
    Table->Open();
    // Fields exist only once Table is open, and Balance must be a numeric field for this cast;
    // with US settings, 1234.5 shows as $1,234.50.
    static_cast<TNumericField*>(Table->FieldByName("Balance"))->SetDisplayFormat("$#,##0.00");

    States = OpenStates();
    GridStates = OpenStates();
    StateCombo = MakeStateCombo("StateCombo", States);
    StateCombo->SetBounds(56, 364, 180, 25);
    StateCombo->SetVisible(true);
    auto* StateLabel = new TLabel(this);
    StateLabel->SetParent(this);
    StateLabel->SetBounds(8, 368, 44, 17);
    StateLabel->SetCaption("State");
    // Placed in the grid's State cells by the grid itself.
    GridStateCombo = MakeStateCombo("GridStateCombo", GridStates);

    Preferred = new TwwCheckBox(this);
    Preferred->SetName("Preferred");
    Preferred->SetParent(this);
    Preferred->SetBounds(256, 366, 120, 21);
    Preferred->SetCaption("Preferred");
    Preferred->SetDataSource(Source);
    Preferred->SetDataField("Preferred");

    Orders = new TwwTable(this);
    Orders->SetDatabaseName(DatabaseName);
    Orders->SetTableName("orders");
    Orders->SetIndexName("ByCustomer");
    // Orders follows Source's current customer: with the ByCustomer index and master field Id,
    // only orders matching that customer's Id are kept.
    Orders->SetMasterSource(Source);
    Orders->SetMasterFields("Id");
    OrdersSource = new TDataSource(this);
    OrdersSource->SetDataSet(Orders);
    Orders->Open();
    OrdersGrid = new TwwDBGrid(this);
    OrdersGrid->SetName("OrdersGrid");
    OrdersGrid->SetVisible(false);
    OrdersGrid->SetParent(this);
    OrdersGrid->SetBounds(0, 0, 300, 90);
    // With TFields off, the columns come from the tab-separated lines below, each giving field
    // name, width, title and a last flag.
    OrdersGrid->SetUseTFields(false);
    TStringList OrderLines;
    for (const char* Line : {"Item\t12\tItem\tF", "Qty\t4\tQty\tF", "Placed\t10\tPlaced\tF"})
        OrderLines.Add(Line);
    OrdersGrid->SetSelected(&OrderLines);
    OrdersGrid->SetDataSource(OrdersSource);

    ExpandOrders = new TwwExpandButton(this);
    ExpandOrders->SetName("ExpandOrders");
    // Stays hidden until the grid places it in the current Orders cell.
    ExpandOrders->SetVisible(false);
    ExpandOrders->SetParent(this);
    ExpandOrders->SetDataSource(Source);
    ExpandOrders->SetDataField("Orders");
    ExpandOrders->SetGrid(OrdersGrid);

    Grid = new TwwDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetBounds(8, 8, 744, 344);
    Grid->SetUseTFields(false);
    TStringList Lines;
    for (const char* Line :
         {"Id\t6\tNumber\tF", "Name\t14\tName\tF", "Phone\t13\tTelephone\tF",
          "Balance\t10\tBalance\tF", "Notes\t16\tNotes\tF", "State\t14\tState\tF",
          "Preferred\t9\tPreferred\tF", "Orders\t6\tOrders\tF"})
        Lines.Add(Line);
    Grid->SetSelected(&Lines);
    // The grid takes its cells' controls from the table (ControlInfoInDataset).
    for (const char* Line : {"State;LookupCombo;GridStateCombo", "Preferred;CheckBox;True;False",
                             "Orders;CustomEdit;ExpandOrders"})
        Table->ControlType()->Add(Line);
    // Lets a single click toggle a check-box cell.
    Grid->Editing()->SetEditControlOptions(Grid->Editing()->EditControlOptions() +
                                           TwwEditControlOptions{ecoCheckboxSingleClick});
    // The number stays in view and can still be typed, for a new customer.
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgFixedEditable});
    Grid->SetFixedCols(1);
    Grid->SetDataSource(Source);
}

TwwTable* TCustomersGridForm::OpenStates()
{
    auto* Result = new TwwTable(this);
    Result->SetDatabaseName(Table->DatabaseName());
    Result->SetTableName("states");
    Result->SetIndexName("ByName");
    Result->Open();
    return Result;
}

// A combo writing the picked state's code into the customer's State, showing and searching the
// states' names (completed as they are typed).
TwwDBCustomLookupCombo* TCustomersGridForm::MakeStateCombo(const std::string& Name,
                                                           TwwTable* Lookup)
{
    auto* Combo = new TwwDBCustomLookupCombo(this);
    Combo->SetName(Name);
    // Hidden here: the caller shows the combo under the grid, and the grid places the other one in
    // its State cells.
    Combo->SetVisible(false);
    Combo->SetParent(this);
    Combo->SetLookupTable(Lookup);
    Combo->SetLookupField("Code");
    Combo->Selected()->Add("Name\t20\tName");
    Combo->Selected()->Add("Code\t4\tCode");
    Combo->SetShowMatchText(true);
    Combo->SetDataSource(Source);
    Combo->SetDataField("State");
    return Combo;
}
