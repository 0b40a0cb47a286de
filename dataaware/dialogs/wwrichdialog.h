#pragma once

// What the rich edit's paragraph and tab dialogs share: placing their controls, the form's
// frame, and the show-then-apply round.

#include "platform/forms/form.h"
#include "platform/ui/application.h"

#include <memory>

class TwwCustomRichEdit;

// A control of class T made, named, parented and placed.
template <class T>
T* PlaceControl(TWinControl* Parent, TComponent* Owner, const char* Name, int Left, int Top,
                int Width, int Height)
{
    auto* Control = new T(Owner);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

// The frame both dialogs open with: a centred dialog border of the given client size.
void SetUpRichDialogForm(TForm* Form, const char* Name, const char* Caption, int ClientWidth,
                         int ClientHeight);

// Shows a dialog of class TDialog for the rich edit and writes it back when it closes with OK.
template <class TDialog>
bool ExecuteRichDialog(TwwCustomRichEdit* Rich)
{
    auto Dialog = std::make_unique<TDialog>(Application);
    Dialog->SetRichEdit(Rich);
    Dialog->ApplyIntlTexts();
    Dialog->FillFromParagraph();
    if (Dialog->ShowModal() != mrOk)
        return false;
    Dialog->WriteToParagraph();
    return true;
}
