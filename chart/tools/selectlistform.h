// chart/tools/selectlistform.h: TSelectListForm, a chooser of items between an "available" and
// a "selected" list, with buttons to move some or all across and to reorder the selected ones.
#pragma once

#include "platform/forms/form.h"

class TButton;
class TListBox;
class TSpeedButton;

class TSelectListForm : public TForm {
public:
    explicit TSelectListForm(TComponent* AOwner);

    TListBox* FromList;
    TListBox* ToList;
    TButton* BRightOne;
    TButton* BRightAll;
    TButton* BLeftOne;
    TButton* BLeftAll;
    TSpeedButton* BMoveUP;
    TSpeedButton* BMoveDown;

    // After every move or reorder.
    TNotifyEvent OnChange;

    void EnableButtons();
    void FormShow(TObject* Sender);
    void BRightOneClick(TObject* Sender);
    void BRightAllClick(TObject* Sender);
    void BLeftOneClick(TObject* Sender);
    void BLeftAllClick(TObject* Sender);
    void BMoveUPClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);

private:
    void Changed();
    void MoveSelected(int Delta);
};
