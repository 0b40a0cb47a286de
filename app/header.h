// app/header.h: the header rule dialog: a header line with an operator, a Reply-to mismatch, a
// To address the messages of one mailbox must carry, or a sender equal to the To field.
#pragma once

#include "app/ruleform.h"

class TCheckBox;
class TEdit;
class TPanel;

class TfrmHeaders : public TMarkingRuleForm {
public:
    explicit TfrmHeaders(TComponent* AOwner);

    TPanel* pnlKind = nullptr; // holds the four kinds' radio buttons and their controls
    TRadioButton* rbHeader = nullptr;
    TComboBox* cbHeader = nullptr;
    TCheckBox* cbCase = nullptr;
    TLabel* lblCountry = nullptr;
    TRadioButton* rbReplyTomatch = nullptr;
    TRadioButton* rbTo = nullptr;
    TEdit* edTo = nullptr;
    TLabel* lblMailbox = nullptr;
    TComboBox* cbMailBox = nullptr; // "n) user - server server" per mailbox slot with a server
    TRadioButton* rbFromEqualsTo = nullptr;
    TButton* btCountry = nullptr;

    // Shows each kind's own controls with its radio button.
    void rbClick(TObject* Sender);
    void btOKClick(TObject* Sender);
    void btCountryClick(TObject* Sender);
};
