// dataaware/base/wwdialogbutton.h: the OK, Cancel and Help buttons of the library's dialogs.
#pragma once

class TButton;
class TCustomForm;

// Kind 1 OK, 2 Cancel, 3 Help: a hidden button owned and parented by Form, a glyph button when
// DefaultIntl's OKCancelBitmapped is set. The caller places it and shows it.
TButton* CreateDialogButton(TCustomForm* Form, int Kind);
