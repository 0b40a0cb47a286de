// dataaware/dialogs/wwlabel.h: TwwLabel, a record view's label that outlines itself with a
// dotted gray frame while its focus control has the focus.
#pragma once

#include "platform/stdctrls/label.h"

class TwwLabel : public TLabel {
public:
    explicit TwwLabel(TComponent* AOwner) : TLabel(AOwner) {}

protected:
    void Paint() override;
};
