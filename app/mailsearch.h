// app/mailsearch.h: the mail-program search: the user picks a mail program from a list, then
// either browses for it ("Other") or has the disk searched for its executable.
#pragma once

#include "platform/forms/form.h"

#include <string>
#include <utility>
#include <vector>

class TButton;
class TEsLabel;
class TLabel;
class TListBox;
class TOpenDialog;

class TfrmMailProgramSearch : public TForm {
public:
    explicit TfrmMailProgramSearch(TComponent* AOwner);

    TEsLabel* lblTitle = nullptr;
    TLabel* lblSelect = nullptr;
    TListBox* lbWhich = nullptr;
    TOpenDialog* dlgOpen = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    // The result: the chosen or found program, empty when there is none.
    std::string MailProgram;

    void FormShow(TObject* Sender);
    // Also the list's double click, which leaves the window open.
    void btOKClick(TObject* Sender);

    // The list's items after "Other", each with the executable searched for it.
    static const std::vector<std::pair<std::string, std::string>>& Programs();
};
