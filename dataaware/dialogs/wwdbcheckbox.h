// dataaware/dialogs/wwdbcheckbox.h: TwwDBCheckBox, the record view's check box: it repaints its
// label on entering and leaving, so the label's focus outline follows the focus.
#pragma once

#include "dataaware/dialogs/wwlabel.h"
#include "platform/dbctrls/dbcheckbox.h"

class TwwDBCheckBox : public TDBCheckBox {
public:
    explicit TwwDBCheckBox(TComponent* AOwner) : TDBCheckBox(AOwner) {}

    TwwLabel* Label() const { return FLabel; }
    void SetLabel(TwwLabel* Value) { FLabel = Value; }

protected:
    void DoEnter() override;
    void DoExit() override;

private:
    TComponentRef<TwwLabel> FLabel{this};
};
