// app/viewhdr.h: the text viewer in which the main window shows header lines, a message body or
// the reasons of a verdict.
#pragma once

#include "platform/forms/form.h"

class TButton;
class TLabel;
class TMemo;

class TfrmViewHeader : public TForm {
public:
    explicit TfrmViewHeader(TComponent* AOwner);

    TLabel* lblTitle = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* btOK = nullptr;

    bool ShowHeaders = false;
    bool ShowReasons = false;

    void FormShow(TObject* Sender);
};
