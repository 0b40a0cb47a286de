// app/optalway.h: the white-list dialog: an address, a domain or a header line that lets a
// message through, and the picture that marks such messages in the list.
#pragma once

#include "app/ruleform.h"

class TCheckBox;
class TEdit;
class TAdvStringGrid;

class TfrmAlwaysAccept : public TRuleForm {
public:
    explicit TfrmAlwaysAccept(TComponent* AOwner);

    TRadioButton* rbEmail = nullptr;
    TEdit* edEmail = nullptr;
    TRadioButton* rbDomain = nullptr;
    TEdit* edDomain = nullptr;
    TRadioButton* rbSubject = nullptr;
    TComboBox* cbLine = nullptr; // "Subject:", "CC:", "Reply-To:", "To:", "Any Header"
    TEdit* edSubject = nullptr;
    TCheckBox* cbCase = nullptr;
    TAdvStringGrid* grid = nullptr; // the picture strip: pictures 3 to 14 of the main window

    int PictureIndex = 0; // 3 to 14; 0 before a choice stands for 3

    void FormShow(TObject* Sender);
    // Shows the fields of the checked radio button and focuses its edit.
    void rbClick(TObject* Sender);
    void btOKClick(TObject* Sender);
};
