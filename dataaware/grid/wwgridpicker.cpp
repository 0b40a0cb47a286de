// dataaware/grid/wwgridpicker.cpp: the in-cell date-time picker.
#include "dataaware/grid/wwgridpicker.h"

#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/grid/wwdbgrid.h"

// Grid is passed as the holder of the picker reference.
TwwGridDatePicker::TwwGridDatePicker(TwwDBGrid& Grid) : FGrid(Grid), FPicker(&Grid) {}

TwwDBDateTimePicker* TwwGridDatePicker::Ensure()
{
    // The picker is made only on the first call, and DoCreateDateTimePicker is told of it once,
    // right after CreateDateTimePicker returns it.
    if (FPicker == nullptr) {
        FPicker = FGrid.CreateDateTimePicker();
        FGrid.DoCreateDateTimePicker(FPicker);
    }
    return FPicker;
}

void TwwGridDatePicker::Unbind()
{
    if (FPicker != nullptr)
        FPicker->SetDataField("");
}
