/*
 * Sets up a dialog form's frame: its name, caption, fixed dialog border, screen-centred position,
 * client size, and MS Sans Serif at height -11.
 */
#include "dataaware/dialogs/wwrichdialog.h"

void SetUpRichDialogForm(TForm* Form, const char* Name, const char* Caption, int ClientWidth,
                         int ClientHeight)
{
    Form->SetName(Name);
    Form->SetCaption(Caption);
    Form->SetBorderStyle(bsDialog);
    Form->SetPosition(poScreenCenter);
    Form->SetClientWidth(ClientWidth);
    Form->SetClientHeight(ClientHeight);
    Form->Font()->SetName("MS Sans Serif");
    Form->Font()->SetHeight(-11);
}
