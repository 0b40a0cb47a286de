// app/optsubj.h: the subject rule dialog: an operator, the text it matches, whether case
// matters and the verdict mark. Made for one rule and freed by the spam settings window.
#pragma once

#include "app/ruleform.h"

class TCheckBox;

class TfrmOptionsSubject : public TMarkingRuleForm {
public:
    explicit TfrmOptionsSubject(TComponent* AOwner);

    TLabel* lblSubject = nullptr;
    TComboBox* edit1 = nullptr; // the match text, with suggestions
    TCheckBox* cbCase = nullptr;

    void FormShow(TObject* Sender);
    void cbWhatClick(TObject* Sender);
    void btOKClick(TObject* Sender);
};
