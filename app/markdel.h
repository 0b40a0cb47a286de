// app/markdel.h: the mark-for-deletion dialog, in which the selected messages' subjects,
// senders and real names can be edited before they become rules that always delete.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TButton;
class TCheckBox;
class TEsLabel;
class TStringGrid;

class TfrmMarkForDeletion : public TForm {
public:
    explicit TfrmMarkForDeletion(TComponent* AOwner);

    // Rows the grid has at the least, heading included.
    static constexpr int MinimumRows = 250;

    TEsLabel* lblTitle = nullptr;
    TStringGrid* grid = nullptr; // "Subject", "From", "Real name"; one message per row from 1
    TCheckBox* cbSubject = nullptr;
    TCheckBox* cbFrom = nullptr;
    TCheckBox* cbNames = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    // Fills grid row Row (from 1), growing the grid when the messages outnumber its rows.
    void SetMessage(int Row, const std::string& Subject, const std::string& From,
                    const std::string& RealName);
    // Hands every row with a subject to the main window's addToList and saves the rules.
    void btOKClick(TObject* Sender);
};
