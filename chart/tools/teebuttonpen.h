// chart/tools/teebuttonpen.h: TButtonPen, a button that shows a pen as a line sample and edits
// it in the pen dialog.
#pragma once

#include "chart/core/teebutton.h"

class TPen;

class TButtonPen : public TTeeButton {
public:
    explicit TButtonPen(TComponent* AOwner);

    void LinkPen(TPen* Pen);
    TPen* Pen() const;

    // The line sample at the right while enabled.
    void DrawSymbol(TCanvas* Canvas) override;
    bool HasSymbol() const override { return Enabled() && Pen() != nullptr; }
    int SymbolLeft() const override { return Width() - 17; }
    // A linked pen goes through the pen dialog and the button repaints; then OnClick.
    void Click() override;
};
