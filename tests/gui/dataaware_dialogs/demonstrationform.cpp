/*
 * Builds the demonstration form in a fixed order: tables and data sources first, then the search
 * bar, navigator, grids and record panel, which bind their controls to CustomersSource or
 * OrdersSource. Orders takes Customers as its master, so moving to another customer changes which
 * orders the second grid shows. One helper makes both state lookup combos over the States table: a
 * hidden one for the grid's State cells and a visible one in the record panel. The filter and
 * locate dialogs are attached to navigator buttons found by their style.
 */
#include "tests/gui/dataaware_dialogs/demonstrationform.h"

#include "dataaware/dialogs/wwnavbuttons.h"
#include "dataaware/grid/wwexportoptions.h"
#include "dataaware/grid/wwgridediting.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/label.h"
#include "tests/gui/dataaware_edit/customersdb.h"

#include <initializer_list>

namespace {

// Clearing first lets one string list be filled again, as BuildGrids does for its second grid;
// without it the orders columns would be appended to the customers' ones.
void SetLines(TStrings* Lines, std::initializer_list<const char*> Values)
{
    Lines->Clear();
    for (const char* Value : Values)
        Lines->Add(Value);
}

} // namespace

TDemonstrationForm::TDemonstrationForm(TComponent* AOwner, const std::string& DatabaseName,
                                       const std::string& ExportFile)
    : TForm(AOwner)
{
    SetName("Demonstration");
    SetCaption("Customers and orders");
    SetColor(clBtnFace);
    SetClientWidth(900);
    SetClientHeight(560);
    // Tables come first because every later step binds to CustomersSource, and both lookup combos
    // read States.
    OpenTables(DatabaseName);
    BuildSearchBar();
    BuildNavigator();
    BuildGrids(ExportFile);
    BuildRecordPanel();
}

void TDemonstrationForm::OpenTables(const std::string& DatabaseName)
{
    Customers = new TwwTable(this);
    Customers->SetName("Customers");
    Customers->SetDatabaseName(DatabaseName);
    Customers->SetTableName("customers");
    CustomersSource = new TDataSource(this);
    CustomersSource->SetDataSet(Customers);
    // The table is opened before FieldByName, which needs the open table's fields.
    Customers->Open();
    // The cast holds only while Balance is a numeric field. With the US settings the fixture sets,
    // 1234.5 shows as $1,234.50.
    static_cast<TNumericField*>(Customers->FieldByName("Balance"))->SetDisplayFormat("$#,##0.00");

    States = new TwwTable(this);
    States->SetDatabaseName(DatabaseName);
    States->SetTableName("states");
    States->Open();

    // The current customer's orders.
    Orders = new TwwTable(this);
    Orders->SetDatabaseName(DatabaseName);
    Orders->SetTableName("orders");
    // Setting the index on CustomerId makes the master's Id be matched against that field.
    Orders->SetIndexFieldNames("CustomerId");
    Orders->SetMasterSource(CustomersSource);
    Orders->SetMasterFields("Id");
    OrdersSource = new TDataSource(this);
    OrdersSource->SetDataSet(Orders);
    Orders->Open();
    static_cast<TNumericField*>(Orders->FieldByName("Amount"))->SetDisplayFormat("$#,##0.00");
}

void TDemonstrationForm::BuildSearchBar()
{
    OrderBy = new TwwKeyCombo(this);
    OrderBy->SetName("OrderBy");
    OrderBy->SetParent(this);
    OrderBy->SetBounds(70, 8, 120, 21);
    OrderBy->SetDataSource(CustomersSource);
    // The label's accelerator moves the focus to the combo, which is how the tests reach it with
    // alt+o.
    AddLabel("&Order by", 8, 12, OrderBy, 60);

    Search = new TwwIncrementalSearch(this);
    Search->SetName("Search");
    Search->SetParent(this);
    Search->SetBounds(256, 8, 170, 21);
    Search->SetDataSource(CustomersSource);
    Search->SetShowMatchText(true);
    AddLabel("Sea&rch", 204, 12, Search, 50);

    Export = new TButton(this);
    Export->SetName("Export");
    Export->SetParent(this);
    Export->SetBounds(440, 6, 75, 25);
    Export->SetCaption("E&xport");
    // Grid is still null when this runs, since BuildGrids comes later; the lambda reads it only on
    // a click, after the constructor has finished.
    Export->OnClick = [this](TObject*) { Grid->ExportOptions()->Save(); };
}

void TDemonstrationForm::BuildNavigator()
{
    Navigator = new TwwDBNavigator(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(this);
    Navigator->SetLeft(8);
    Navigator->SetTop(40);
    Navigator->SetShowHint(true);
    Navigator->SetDataSource(CustomersSource);
    Navigator->Buttons()->AddDefaultButtons();
    // The dialog buttons must be added before the NavButton lookups below, which otherwise find
    // nothing.
    Navigator->Buttons()->AddDialogButtons();

    FilterDialog = new TwwFilterDialog(this);
    FilterDialog->SetName("FilterDialog");
    FilterDialog->SetDataSource(CustomersSource);
    FilterDialog->SetCaption("Filter customers");
    TStringList Offered;
    // Only these fields are offered in the filter dialog; the Id entry carries a second part after
    // its semicolon.
    SetLines(&Offered, {"Id;Number", "Name", "City", "State", "Balance", "Since", "Active"});
    FilterDialog->SetSelectedFields(&Offered);
    NavButton(nbsFilterDialog)->SetDialog(FilterDialog);

    // Open beside the grid: First and Next without closing on a match.
    LocateDialog = new TwwLocateDialog(this);
    LocateDialog->SetName("LocateDialog");
    LocateDialog->SetDataSource(CustomersSource);
    LocateDialog->SetSearchField("Name");
    LocateDialog->SetOptions({});
    NavButton(nbsLocateDialog)->SetDialog(LocateDialog);
}

TwwNavButton* TDemonstrationForm::NavButton(TwwNavButtonStyle Style) const
{
    // Linear scan returning the first button with the style, or nullptr when none has it, which
    // the fixture asserts against.
    for (int I = 0; I < Navigator->Buttons()->Count(); ++I)
        if (Navigator->Buttons()->Items(I)->Style() == Style)
            return Navigator->Buttons()->Items(I);
    return nullptr;
}

TwwDBCustomLookupCombo* TDemonstrationForm::MakeStateLookup()
{
    auto* Combo = new TwwDBCustomLookupCombo(this);
    Combo->SetParent(this);
    Combo->SetLookupTable(States);
    Combo->SetLookupField("Code");
    // Tab-separated lines: field, width, title and a flag, giving the drop-down a 4-wide Code
    // column and a 14-wide column titled State.
    SetLines(Combo->Selected(), {"Code\t4\tCode\tF", "Name\t14\tState\tF"});
    Combo->SetUseTFields(false);
    return Combo;
}

void TDemonstrationForm::BuildGrids(const std::string& ExportFile)
{
    // The grid's state cells edit through this combo, its active cells as check boxes.
    GridState = MakeStateLookup();
    GridState->SetName("GridState");
    // Named so the grid's control type line can refer to it as GridState; kept hidden until the
    // grid shows it in a cell.
    GridState->SetVisible(false);

    Grid = new TwwDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetBounds(8, 72, 560, 300);
    Grid->SetUseTFields(false);
    TStringList Lines;
    // Same tab-separated layout as the lookup's lines: field, width, title and a T/F flag.
    SetLines(&Lines, {"Id\t6\tNumber\tF", "Name\t14\tName\tF", "City\t9\tCity\tF",
                      "State\t5\tState\tF", "Active\t6\tActive\tF", "Balance\t10\tBalance\tF"});
    Grid->SetSelected(&Lines);
    SetLines(Grid->Editing()->ControlType(),
             {"State;CustomEdit;GridState;F", "Active;CheckBox;True;False"});
    Grid->SetDataSource(CustomersSource);
    Grid->ExportOptions()->SetFileName(ExportFile);
    Grid->ExportOptions()->SetOptions({esoShowHeader});

    OrdersGrid = new TwwDBGrid(this);
    OrdersGrid->SetName("OrdersGrid");
    OrdersGrid->SetParent(this);
    OrdersGrid->SetBounds(8, 400, 560, 152);
    OrdersGrid->SetUseTFields(false);
    // The orders grid reuses the list, and OrderNo is its only column flagged T.
    SetLines(&Lines, {"OrderNo\t8\tOrder\tT", "OrderDate\t12\tDate\tF", "Amount\t12\tAmount\tF"});
    OrdersGrid->SetSelected(&Lines);
    OrdersGrid->SetDataSource(OrdersSource);
    AddLabel("Or&ders", 8, 382, OrdersGrid);
}

void TDemonstrationForm::BuildRecordPanel()
{
    NameEdit = AddEdit("&Name", "Name", 72);
    PhoneEdit = AddEdit("&Phone", "Phone", 102);
    // Each # takes a digit, so ten typed digits fill it as (555)123-4567.
    PhoneEdit->Picture()->SetPictureMask("(###)###-####");
    PhoneEdit->Picture()->SetAutoFill(true);
    CityEdit = AddEdit("C&ity", "City", 132);
    BalanceEdit = AddEdit("&Balance", "Balance", 162);

    StateLookup = MakeStateLookup();
    // Named State; the grid's combo already holds GridState, and names must differ within the
    // form.
    StateLookup->SetName("State");
    StateLookup->SetBounds(660, 192, 170, 21);
    StateLookup->SetDataSource(CustomersSource);
    StateLookup->SetDataField("State");
    AddLabel("S&tate", 580, 196, StateLookup);

    SincePicker = AddPicker("Sinc&e", "Since", 222);
    CalledPicker = AddPicker("Ca&lled", "Called", 252);
    // nn stands for minutes; no seconds are shown.
    CalledPicker->SetDisplayFormat("m/d/yyyy h:nn");

    ActiveBox = new TwwCheckBox(this);
    ActiveBox->SetName("Active");
    ActiveBox->SetParent(this);
    ActiveBox->SetBounds(660, 282, 170, 21);
    ActiveBox->SetCaption("&Active customer");
    ActiveBox->SetValueChecked("True");
    // These are the same strings the grid's Active cells use, so both controls write the same
    // values to the field.
    ActiveBox->SetValueUnchecked("False");
    ActiveBox->SetDataSource(CustomersSource);
    ActiveBox->SetDataField("Active");

    KindGroup = new TwwRadioGroup(this);
    KindGroup->SetName("Kind");
    KindGroup->SetParent(this);
    KindGroup->SetBounds(580, 312, 300, 60);
    KindGroup->SetCaption("Kind");
    KindGroup->SetColumns(3);
    for (int I = 0; I < 3; ++I) {
        KindGroup->Items()->Add(customersdemo::KindCaptions[I]);
        KindGroup->Values()->Add(customersdemo::KindValues[I]);
    }
    KindGroup->SetDataSource(CustomersSource);
    KindGroup->SetDataField("Kind");
}

void TDemonstrationForm::AddLabel(const std::string& Caption, int Left, int Top,
                                  TWinControl* FocusControl, int Width)
{
    auto* Label = new TLabel(this);
    Label->SetParent(this);
    // Labels sit 4 pixels below their control's top so their text lines up with the edit's text.
    Label->SetBounds(Left, Top, Width, 16);
    Label->SetCaption(Caption);
    Label->SetFocusControl(FocusControl);
}

TwwDBEdit* TDemonstrationForm::AddEdit(const std::string& Caption, const std::string& Field,
                                       int Top)
{
    auto* Edit = new TwwDBEdit(this);
    // Each edit is named after its field, so the record panel's names are Name, Phone, City and
    // Balance.
    Edit->SetName(Field);
    Edit->SetParent(this);
    Edit->SetBounds(660, Top, 170, 21);
    Edit->SetDataSource(CustomersSource);
    Edit->SetDataField(Field);
    AddLabel(Caption, 580, Top + 4, Edit);
    return Edit;
}

TwwDBDateTimePicker* TDemonstrationForm::AddPicker(const std::string& Caption,
                                                   const std::string& Field, int Top)
{
    auto* Picker = new TwwDBDateTimePicker(this);
    // Like AddEdit, the picker is named after its field and placed in the same 30-pixel rows.
    Picker->SetName(Field);
    Picker->SetParent(this);
    Picker->SetBounds(660, Top, 170, 21);
    Picker->SetDataSource(CustomersSource);
    Picker->SetDataField(Field);
    AddLabel(Caption, 580, Top + 4, Picker);
    return Picker;
}
