// app/optfrom.h: the sender rule dialog: the part of the sender compared (address, domain or
// real name), an operator, the text it matches and the verdict mark.
#pragma once

#include "platform/forms/form.h"

class TEsLabel;
class TLabel;
class TComboBox;
class TRadioButton;
class TButton;
class TGroupBox;

class TfrmOptionsFROM : public TForm {
public:
    explicit TfrmOptionsFROM(TComponent* AOwner);

    TEsLabel* lblTitle = nullptr;
    TLabel* lblText = nullptr;
    TLabel* lblSender = nullptr;
    TComboBox* cbDomain = nullptr; // "E-mail address", "Domain name", "Real name"
    TComboBox* cbWhat = nullptr;
    TComboBox* edit1 = nullptr;
    TLabel* lblHint = nullptr;
    TLabel* lblHint1 = nullptr;
    TLabel* lblHint2 = nullptr;
    TLabel* lblNumeric = nullptr;
    TLabel* lblHalfNumeric = nullptr;
    TGroupBox* gbMark = nullptr;
    TRadioButton* rbCheck = nullptr;
    TRadioButton* rbQuestion = nullptr;
    TLabel* lblNote = nullptr;
    TButton* btCountry = nullptr;
    TLabel* lblCountry = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    void FormShow(TObject* Sender);
    void cbWhatClick(TObject* Sender);
    void btOKClick(TObject* Sender);
    void btCountryClick(TObject* Sender);
};
