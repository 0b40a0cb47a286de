// app/rmmain_settings.h: what the main window reads of the general settings window's controls,
// looked up by name so that a control the window lacks reads as its empty state.
#pragma once

#include <string>

// The text of an edit; "" when the window or the control is missing.
std::string GeneralText(const std::string& Name);
// Whether a check box or radio button is checked; false when missing.
bool GeneralChecked(const std::string& Name);
// The minutes field's number; Default when missing or not a number.
int GeneralMinutes(int Default);
// The item index of a combo box; 0 when missing.
int GeneralItemIndex(const std::string& Name);
