// app/optfrom.h: the sender rule dialog: the part of the sender compared (address, domain or
// real name), an operator, the text it matches and the verdict mark.
#pragma once

#include "app/ruleform.h"

class TfrmOptionsFROM : public TMarkingRuleForm {
public:
    explicit TfrmOptionsFROM(TComponent* AOwner);

    TLabel* lblSender = nullptr;
    TComboBox* cbDomain = nullptr; // "E-mail address", "Domain name", "Real name"
    TComboBox* edit1 = nullptr;
    TLabel* lblHint = nullptr;
    TLabel* lblHint1 = nullptr;
    TLabel* lblHint2 = nullptr;
    TLabel* lblNumeric = nullptr;
    TLabel* lblHalfNumeric = nullptr;
    TButton* btCountry = nullptr;
    TLabel* lblCountry = nullptr;

    void FormShow(TObject* Sender);
    void cbWhatClick(TObject* Sender);
    void btOKClick(TObject* Sender);
    void btCountryClick(TObject* Sender);
};
