// dataaware/grid/wwgridpicker.h: the published grid's in-cell date-time picker, made once when a
// date cell first needs it and owned by the grid.
#pragma once

#include "platform/rtl/component.h"

class TwwDBDateTimePicker;
class TwwDBGrid;

class TwwGridDatePicker {
public:
    explicit TwwGridDatePicker(TwwDBGrid& Grid);

    // Nil until made.
    TwwDBDateTimePicker* Picker() const { return FPicker; }
    // The picker, made through the grid's CreateDateTimePicker and announced the first time.
    TwwDBDateTimePicker* Ensure();
    // The link is switched: the picker lets go of its field.
    void Unbind();

private:
    TwwDBGrid& FGrid;
    TComponentRef<TwwDBDateTimePicker> FPicker;
};
