#include "tests/gui/dataaware_grid/customersgridform.h"

#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"

TCustomersGridForm::TCustomersGridForm(TComponent* AOwner, const std::string& DatabaseName)
    : TForm(AOwner)
{
    SetName("CustomersGrid");
    SetCaption("Customers");
    SetColor(clBtnFace);
    SetClientWidth(640);
    SetClientHeight(360);
    Table = new TwwTable(this);
    Table->SetDatabaseName(DatabaseName);
    Table->SetTableName("customers");
    Source = new TDataSource(this);
    Source->SetDataSet(Table);
    Table->Open();
    static_cast<TNumericField*>(Table->FieldByName("Balance"))->SetDisplayFormat("$#,##0.00");

    Grid = new TwwDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetBounds(8, 8, 624, 344);
    Grid->SetUseTFields(false);
    TStringList Lines;
    for (const char* Line :
         {"Id\t6\tNumber\tF", "Name\t14\tName\tF", "Phone\t13\tTelephone\tF",
          "Balance\t10\tBalance\tF", "Notes\t22\tNotes\tF", "State\t5\tState\tF"})
        Lines.Add(Line);
    Grid->SetSelected(&Lines);
    // The number stays in view and can still be typed, for a new customer.
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgFixedEditable});
    Grid->SetFixedCols(1);
    Grid->SetDataSource(Source);
}
