// app/ascii.h: the non-English sensitivity dialog: how large a share of foreign characters marks
// a message, kept as Ascii/Range in tarnWick.ini.
#pragma once

#include "platform/forms/form.h"

class TEsLabel;
class TLabel;
class TComboBox;
class TButton;

class TfrmAscii : public TForm {
public:
    explicit TfrmAscii(TComponent* AOwner);

    TEsLabel* lblTitle = nullptr;
    TLabel* lblText = nullptr;
    TComboBox* cbRange = nullptr; // 0 most restrictive to 3
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    void FormShow(TObject* Sender);
    void btOKClick(TObject* Sender);
};
