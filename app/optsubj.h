// app/optsubj.h: the subject rule dialog: an operator, the text it matches, whether case
// matters and the verdict mark. Made for one rule and freed by the spam settings window.
#pragma once

#include "platform/forms/form.h"

class TEsLabel;
class TLabel;
class TComboBox;
class TCheckBox;
class TRadioButton;
class TButton;
class TGroupBox;

class TfrmOptionsSubject : public TForm {
public:
    explicit TfrmOptionsSubject(TComponent* AOwner);

    TEsLabel* lblTitle = nullptr;
    TLabel* lblText = nullptr;
    TLabel* lblSubject = nullptr;
    TComboBox* cbWhat = nullptr; // the operators, in the order of the grid texts
    TComboBox* edit1 = nullptr;  // the match text, with suggestions
    TCheckBox* cbCase = nullptr;
    TGroupBox* gbMark = nullptr;
    TRadioButton* rbCheck = nullptr;
    TRadioButton* rbQuestion = nullptr;
    TLabel* lblNote = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    void FormShow(TObject* Sender);
    void cbWhatClick(TObject* Sender);
    void btOKClick(TObject* Sender);
};
