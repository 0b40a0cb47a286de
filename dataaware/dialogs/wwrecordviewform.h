// dataaware/dialogs/wwrecordviewform.h: TwwRecordViewForm, the record view's form: its panels
// (navigator, record, OK/Cancel), the navigator and the scroll box the layout fills; its keys
// (Ctrl+Enter, Escape, Enter and Tab moving on) and staying on top while inactive.
#pragma once

#include "platform/forms/form.h"

class TPanel;
class TScrollBox;
class TwwDBNavigator;
class TwwRecordViewDialog;

class TwwRecordViewForm : public TForm {
public:
    TwwRecordViewForm(TComponent* AOwner, TwwRecordViewDialog* ADialog);
    ~TwwRecordViewForm() override;

    TwwRecordViewDialog* Dialog() const { return FDialog; }

    TPanel* NavigatorPanel = nullptr;
    TPanel* RecordPanel = nullptr;
    TPanel* OKCancelPanel = nullptr;
    TwwDBNavigator* Navigator = nullptr;
    TScrollBox* ScrollBox = nullptr;

    // Made topmost when it lost the activation with rvoStayOnTopForm.
    bool Topmost() const { return FTopmost; }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;

    // The move to the next (WParam 0) or previous (1) control posted by Enter or Tab.
    void WMNextDlgCtl(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void FormActivate();
    void FormDeactivate();
    // Escape first to the active control's own key handling; true when it took the key.
    bool PassEscapeToControl(TWinControl* Control);

    TwwRecordViewDialog* FDialog;
    bool FTopmost = false;
    bool FPassingEscape = false;
};
