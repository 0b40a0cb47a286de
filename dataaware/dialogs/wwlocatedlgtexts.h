// dataaware/dialogs/wwlocatedlgtexts.h: the locate form's texts from TwwIntl: one table of
// (control, caption text, hint text) walked when the form shows.
#pragma once

#include "dataaware/base/wwintltexts.h"

#include <span>
#include <string>

class TControl;
class TwwLocateDlg;

struct TwwLocateDlgText {
    TControl* (*Control)(const TwwLocateDlg& Form);
    const std::string& (TwwLocateDialogIntl::*Caption)() const; // nil: the caption stays
    const std::string& (TwwLocateDialogIntl::*Hint)() const;    // nil: the hint stays
};

std::span<const TwwLocateDlgText> LocateDlgTexts();
// Sets every control's caption and hint of the table from Texts.
void ApplyLocateDlgTexts(TwwLocateDlg* Form, const TwwLocateDialogIntl* Texts);
