// tests/gui/dataaware_edit/customersform.h: the demonstration form of the data-aware edits over
// the generated customers: one bound edit per kind of field (a telephone mask, a date, a money
// balance with a display format, notes in a memo), a combo box of states with a map list and a
// history, a radio group of kinds, Prior, Next and Post buttons, date-time pickers on a date
// and on a date-time field, and a free-standing month calendar.
#pragma once

#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/db/datasource.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"

#include <string>

class TCustomersForm : public TForm {
public:
    // DatabaseName holds the customers table; the combo box's history goes to HistoryFile.
    TCustomersForm(TComponent* AOwner, const std::string& DatabaseName,
                   const std::string& HistoryFile);

    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TwwDBEdit* Phone = nullptr;
    TwwDBEdit* Since = nullptr;
    TwwDBEdit* Balance = nullptr;
    TwwDBEdit* Notes = nullptr;
    TwwDBComboBox* State = nullptr;
    TwwRadioGroup* Kind = nullptr;
    TButton* Prior = nullptr;
    TButton* Next = nullptr;
    TButton* Post = nullptr;
    TwwDBDateTimePicker* Renewal = nullptr;
    TwwDBDateTimePicker* Called = nullptr;
    TwwMonthCalendar* Calendar = nullptr;

private:
    TwwDBEdit* AddEdit(const std::string& Caption, const std::string& Field, int Top);
    void AddLabel(const std::string& Caption, int Top);
    TButton* AddButton(const std::string& Caption, int Left);
    TwwDBDateTimePicker* AddPicker(const std::string& Caption, const std::string& Field, int Top);
};
