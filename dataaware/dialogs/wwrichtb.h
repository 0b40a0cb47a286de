// dataaware/dialogs/wwrichtb.h: TwwRichTabDialog, the tab-stop dialog of the library's rich
// edit: the stops of the selection's paragraph in ascending order, set one by one, cleared by
// selection or all at once, and written back when confirmed.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TButton;
class TEdit;
class TGroupBox;
class TListBox;
class TwwCustomRichEdit;

class TwwRichTabDialog : public TForm {
public:
    explicit TwwRichTabDialog(TComponent* AOwner);

    TButton* OKButton;
    TGroupBox* GroupBox1;
    TEdit* Edit1;
    TListBox* ListBox1;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TButton* Button4;

    TwwCustomRichEdit* RichEdit() const { return FRichEdit.Get(); }
    void SetRichEdit(TwwCustomRichEdit* Value);

    void ApplyIntlTexts();
    // The list from the tab stops of the selection's paragraph.
    void FillFromParagraph();
    // The list as the paragraph's tab stops (an empty list removes them all).
    void WriteToParagraph();

    void OKButtonClick(TObject* Sender);
    void SetButtonClick(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Edit1Enter(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char& Key);

private:
    TComponentRef<TwwCustomRichEdit> FRichEdit{this};
};

// Runs the dialog on Rich's selection; True when it was confirmed.
bool ExecuteRichTabDialog(TwwCustomRichEdit* Rich);
