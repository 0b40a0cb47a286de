// dataaware/dialogs/wwrchdlg.h: TwwRichParagraphDialog, the paragraph dialog of the library's
// rich edit (alignment, indents, spacing before and after, line spacing), filled from the
// paragraph of the selection and written back to it. Its edits are filled, tested and read back
// through one table (wwrchdlgtable.h).
#pragma once

#include "platform/forms/form.h"

#include <string>

class TBevel;
class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TwwCustomRichEdit;
class TwwDBComboBox;

class TwwRichParagraphDialog : public TForm {
public:
    explicit TwwRichParagraphDialog(TComponent* AOwner);

    TButton* OKBtn;
    TButton* CancelBtn;
    TPanel* Panel1;
    TLabel* Label4;
    TwwDBComboBox* AlignmentCombo;
    TLabel* GroupBox1;
    TLabel* Label1;
    TEdit* LeftEdit;
    TLabel* Label2;
    TEdit* RightEdit;
    TLabel* Label3;
    TEdit* FirstLineEdit;
    TLabel* SpacingGroup;
    TLabel* BeforeParagraphLabel;
    TEdit* BeforeParagraphEdit;
    TLabel* AfterParagraphLabel;
    TEdit* AfterParagraphEdit;
    TLabel* WithinParagraphLabel;
    TComboBox* LineSpacingComboBox;
    TLabel* WithinParagraphAt;
    TEdit* WithinParagraphEdit;
    TBevel* Bevel1;
    TBevel* Bevel2;

    // The control served; its units, options and version shape the dialog.
    TwwCustomRichEdit* RichEdit() const { return FRichEdit.Get(); }
    void SetRichEdit(TwwCustomRichEdit* Value);

    // Captions, hints and the two lists from the library's texts.
    void ApplyIntlTexts();
    // The edits and lists from the paragraph of the selection.
    void FillFromParagraph();
    // The edits and lists into the paragraph of the selection.
    void WriteToParagraph();

    void OKClick(TObject* Sender);
    void LineSpacingComboBoxClick(TObject* Sender);
    void LineSpacingComboBoxChange(TObject* Sender);
    void WithinParagraphEditKeyPress(TObject* Sender, char& Key);

private:
    TComponentRef<TwwCustomRichEdit> FRichEdit{this};
};

// Runs the dialog on Rich's selection; True when it was confirmed (the paragraph then changed).
bool ExecuteRichParagraphDialog(TwwCustomRichEdit* Rich);

// A number, once its unit is cut off, within 22 inches either way (the empty text counts as 0).
bool IsValidMeasurement(const std::string& Text, TwwCustomRichEdit* Rich);
