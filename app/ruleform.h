// app/ruleform.h: what the rule dialogs (subject, sender, header, white list) hold alike: the
// title and text, the operators and the OK/Cancel pair; and, on those whose rules mark a
// message, the mark group. The dialogs place them with the helpers of ruledialog.h.
#pragma once

#include "platform/forms/form.h"

class TButton;
class TComboBox;
class TEsLabel;
class TGroupBox;
class TLabel;
class TRadioButton;

class TRuleForm : public TForm {
public:
    using TForm::TForm;

    TEsLabel* lblTitle = nullptr;
    TLabel* lblText = nullptr;
    TComboBox* cbWhat = nullptr; // the operators, in the order of the grid texts
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;
};

class TMarkingRuleForm : public TRuleForm {
public:
    using TRuleForm::TRuleForm;

    // gbMark, "Mark message with :", holding rbCheck, rbQuestion and lblNote.
    TGroupBox* gbMark = nullptr;
    TRadioButton* rbCheck = nullptr;
    TRadioButton* rbQuestion = nullptr;
    TLabel* lblNote = nullptr;
};
