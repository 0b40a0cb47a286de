// app/import.h: the bulk import dialog: keywords or addresses pasted one per line; on OK the
// lines are kept without immediate repeats for the spam settings window to turn into rules.
#pragma once

#include "platform/forms/form.h"

#include <string>
#include <vector>

class TEsLabel;
class TLabel;
class TMemo;
class TListBox;
class TButton;

class TfrmImportSpam : public TForm {
public:
    explicit TfrmImportSpam(TComponent* AOwner);
    ~TfrmImportSpam() override;

    TEsLabel* lblTitle = nullptr;
    TLabel* lblText = nullptr;
    TMemo* Memo1 = nullptr;
    TListBox* ListBox1 = nullptr; // hidden, unsorted: the lines as entered
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    // The lines kept at OK that are not blank, trimmed: one rule each.
    std::vector<std::string> Entries() const;

    void btOKClick(TObject* Sender);
    // Esc cancels the dialog wherever the focus is.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
};

extern TfrmImportSpam* frmImportSpam;
