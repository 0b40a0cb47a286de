// dataaware/dialogs/wwlookupdlgtexts.h: the lookup form's texts from TwwIntl: one table of
// (control, caption text, hint text) walked when the form shows.
#pragma once

#include "dataaware/base/wwintltexts.h"

#include <span>
#include <string>

class TControl;
class TwwLookupDlg;

struct TwwLookupDlgText {
    TControl* (*Control)(const TwwLookupDlg& Form);
    const std::string& (TwwSearchDialogIntl::*Caption)() const; // nil: the caption stays
    const std::string& (TwwSearchDialogIntl::*Hint)() const;    // nil: the hint stays
};

std::span<const TwwLookupDlgText> LookupDlgTexts();
// Sets every control's caption and hint of the table from Texts.
void ApplyLookupDlgTexts(TwwLookupDlg* Form, const TwwSearchDialogIntl* Texts);
