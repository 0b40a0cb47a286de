// tests/gui/dataaware_dialogs/demonstrationform.h: the finished demonstration form of the
// data-aware libraries over the generated customers (demodata.h): a key combo choosing the order
// and a search box searching by it, the navigator with its data and dialog buttons (filter,
// record view, locate, search), the customers' grid (a state looked up in the states table and
// the active flag as a check box in their cells), the current customer's edits, pickers, state
// lookup combo, check box and radio group, the customer's orders in a grid of their own, and an
// export of the customers' grid to a file.
//
// The filter and locate buttons run the dialogs made here; the record view and search buttons
// find their dialogs by class name when they are clicked, so those dialogs need nothing of the
// form.
#pragma once

#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwkeycombo.h"
#include "dataaware/dialogs/wwlocatedialog.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/edit/wwradiogroup.h"
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasource.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/buttons.h"

#include <string>

class TDemonstrationForm : public TForm {
public:
    // DatabaseName holds the tables of demodata.h; Export writes the customers' grid to
    // ExportFile.
    TDemonstrationForm(TComponent* AOwner, const std::string& DatabaseName,
                       const std::string& ExportFile);

    // The navigator's button of Style.
    TwwNavButton* NavButton(TwwNavButtonStyle Style) const;

    TwwTable* Customers = nullptr;
    TDataSource* CustomersSource = nullptr;
    TwwTable* States = nullptr;
    TwwTable* Orders = nullptr;
    TDataSource* OrdersSource = nullptr;

    TwwKeyCombo* OrderBy = nullptr;
    TwwIncrementalSearch* Search = nullptr;
    TButton* Export = nullptr;
    TwwDBNavigator* Navigator = nullptr;
    TwwFilterDialog* FilterDialog = nullptr;
    TwwLocateDialog* LocateDialog = nullptr;
    TwwDBGrid* Grid = nullptr;
    TwwDBCustomLookupCombo* GridState = nullptr;
    TwwDBGrid* OrdersGrid = nullptr;

    TwwDBEdit* NameEdit = nullptr;
    TwwDBEdit* PhoneEdit = nullptr;
    TwwDBEdit* CityEdit = nullptr;
    TwwDBEdit* BalanceEdit = nullptr;
    TwwDBCustomLookupCombo* StateLookup = nullptr;
    TwwDBDateTimePicker* SincePicker = nullptr;
    TwwDBDateTimePicker* CalledPicker = nullptr;
    TwwCheckBox* ActiveBox = nullptr;
    TwwRadioGroup* KindGroup = nullptr;

private:
    void OpenTables(const std::string& DatabaseName);
    void BuildSearchBar();
    void BuildNavigator();
    void BuildGrids(const std::string& ExportFile);
    void BuildRecordPanel();
    void AddLabel(const std::string& Caption, int Left, int Top, TWinControl* FocusControl,
                  int Width = 70);
    TwwDBEdit* AddEdit(const std::string& Caption, const std::string& Field, int Top);
    TwwDBDateTimePicker* AddPicker(const std::string& Caption, const std::string& Field, int Top);
    TwwDBCustomLookupCombo* MakeStateLookup();
};
