// app/header.h: the header rule dialog: a header line with an operator, a Reply-to mismatch, a
// To address the messages of one mailbox must carry, or a sender equal to the To field.
#pragma once

#include "platform/forms/form.h"

class TEsLabel;
class TLabel;
class TComboBox;
class TCheckBox;
class TRadioButton;
class TButton;
class TEdit;
class TGroupBox;
class TPanel;

class TfrmHeaders : public TForm {
public:
    explicit TfrmHeaders(TComponent* AOwner);

    TEsLabel* lblTitle = nullptr;
    TLabel* lblText = nullptr;
    TPanel* pnlKind = nullptr; // holds the four kinds' radio buttons and their controls
    TRadioButton* rbHeader = nullptr;
    TComboBox* cbWhat = nullptr;
    TComboBox* cbHeader = nullptr;
    TCheckBox* cbCase = nullptr;
    TLabel* lblCountry = nullptr;
    TRadioButton* rbReplyTomatch = nullptr;
    TRadioButton* rbTo = nullptr;
    TEdit* edTo = nullptr;
    TLabel* lblMailbox = nullptr;
    TComboBox* cbMailBox = nullptr; // "n) user - server server" per mailbox slot with a server
    TRadioButton* rbFromEqualsTo = nullptr;
    TGroupBox* gbMark = nullptr;
    TRadioButton* rbCheck = nullptr;
    TRadioButton* rbQuestion = nullptr;
    TLabel* lblNote = nullptr;
    TButton* btCountry = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    // Shows each kind's own controls with its radio button.
    void rbClick(TObject* Sender);
    void btOKClick(TObject* Sender);
    void btCountryClick(TObject* Sender);
};
