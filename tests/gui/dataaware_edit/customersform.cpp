/*
 * Builds the customers form over the "customers" table of DatabaseName: a TwwTable opened there
 * and a TDataSource on it, then one data-aware control per field bound to that source through
 * helpers that put a label at x 10 and the control at x 100. The table is opened before any field
 * is looked up, and every bound control shares the one source, so moving or posting the table with
 * the buttons moves and posts what all of them show. The month calendar gets no data source and
 * stays unbound.
 */
#include "tests/gui/dataaware_edit/customersform.h"

#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "tests/gui/dataaware_edit/customersdb.h"

using namespace customersdemo;

TCustomersForm::TCustomersForm(TComponent* AOwner, const std::string& DatabaseName,
                               const std::string& HistoryFile)
    : TForm(AOwner)
{
    SetCaption("Customers");
    SetColor(clBtnFace);
    SetClientWidth(640);
    SetClientHeight(360);
    Table = new TwwTable(this);
    Table->SetDatabaseName(DatabaseName);
    Table->SetTableName("customers");
    Source = new TDataSource(this);
    Source->SetDataSet(Table);
    // Fields exist only once the table is open, so this comes before FieldByName; the cast takes
    // Balance to be a numeric field.
    Table->Open();
    static_cast<TNumericField*>(Table->FieldByName("Balance"))->SetDisplayFormat("$#,##0.00");

    // Edit rows sit 30 apart (10, 40, 70, 100), and the combo box and radio group continue below
    // them.
    Phone = AddEdit("&Phone", "Phone", 10);
    Phone->Picture()->SetPictureMask("(###)###-####");
    Phone->Picture()->SetAutoFill(true);
    Since = AddEdit("&Since", "Since", 40);
    Balance = AddEdit("&Balance", "Balance", 70);
    Notes = AddEdit("&Notes", "Notes", 100);
    Notes->SetWidth(280);

    AddLabel("S&tate", 134);
    State = new TwwDBComboBox(this);
    State->SetParent(this);
    State->SetBounds(100, 130, 160, 21);
    // Each line is "shown name TAB stored code", which SetMapList(true) splits so the combo box
    // shows the name and writes the code.
    for (const char* Line : StateLines)
        State->Items()->Add(Line);
    State->SetMapList(true);
    // The recent choices are kept in HistoryFile under the "States" section.
    State->HistoryList()->SetEnabled(true);
    State->HistoryList()->SetMRUEnabled(true);
    State->HistoryList()->SetFileName(HistoryFile);
    State->HistoryList()->SetSection("States");
    State->SetDataSource(Source);
    State->SetDataField("State");

    Kind = new TwwRadioGroup(this);
    Kind->SetParent(this);
    Kind->SetBounds(100, 160, 300, 80);
    Kind->SetCaption("Kind");
    Kind->SetColumns(3);
    for (int I = 0; I < 3; ++I) {
        Kind->Items()->Add(KindCaptions[I]);
        Kind->Values()->Add(KindValues[I]);
    }
    Kind->SetDataSource(Source);
    Kind->SetDataField("Kind");

    Prior = AddButton("P&rior", 100);
    Prior->OnClick = [this](TObject*) { Table->Prior(); };
    Next = AddButton("Ne&xt", 185);
    Next->OnClick = [this](TObject*) { Table->Next(); };
    Post = AddButton("P&ost", 270);
    Post->OnClick = [this](TObject*) {
        // A click outside edit or insert state does nothing, since there is no pending change to
        // post.
        if (Table->State() == dsEdit || Table->State() == dsInsert)
            Table->Post();
    };
    Renewal = AddPicker("Re&newal", "Renewal", 295);
    Called = AddPicker("&Called", "Called", 325);
    Called->SetDisplayFormat("dd/mm/yyyy hh:nn");

    // Given no data source, the calendar is not tied to any field of the table.
    Calendar = new TwwMonthCalendar(this);
    Calendar->SetParent(this);
    Calendar->SetBounds(430, 10, 200, 160);
    Calendar->PopupYearOptions()->SetStartYear(2016);
}

TwwDBDateTimePicker* TCustomersForm::AddPicker(const std::string& Caption, const std::string& Field,
                                               int Top)
{
    AddLabel(Caption, Top + 4);
    auto* Picker = new TwwDBDateTimePicker(this);
    Picker->SetParent(this);
    Picker->SetBounds(100, Top, 160, 21);
    Picker->SetDataSource(Source);
    Picker->SetDataField(Field);
    return Picker;
}

void TCustomersForm::AddLabel(const std::string& Caption, int Top)
{
    auto* Label = new TLabel(this);
    Label->SetParent(this);
    Label->SetBounds(10, Top, 80, 16);
    Label->SetCaption(Caption);
}

TwwDBEdit* TCustomersForm::AddEdit(const std::string& Caption, const std::string& Field, int Top)
{
    // The label sits 4 pixels below the edit's top, e.g. Top 10 puts the label at 14, to line its
    // text up with the edit's.
    AddLabel(Caption, Top + 4);
    auto* Edit = new TwwDBEdit(this);
    Edit->SetParent(this);
    Edit->SetBounds(100, Top, 160, 21);
    Edit->SetDataSource(Source);
    Edit->SetDataField(Field);
    return Edit;
}

TButton* TCustomersForm::AddButton(const std::string& Caption, int Left)
{
    auto* Button = new TButton(this);
    Button->SetParent(this);
    // All buttons share the row at y 255; their lefts 100, 185 and 270 leave a 10-pixel gap
    // between 75-wide buttons.
    Button->SetBounds(Left, 255, 75, 25);
    Button->SetCaption(Caption);
    return Button;
}
