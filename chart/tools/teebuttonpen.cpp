/*
 * A button that shows its linked pen as a short line at its right and opens the pen dialog when
 * clicked. The pen is read from the linked instance on each use, so a button with nothing linked
 * draws no line and opens no dialog.
 */
#include "chart/tools/teebuttonpen.h"

#include "chart/tools/teependlg.h"
#include "platform/gfx/graphicsobjects.h"

TButtonPen::TButtonPen(TComponent* AOwner) : TTeeButton(AOwner) {}

void TButtonPen::LinkPen(TPen* Pen)
{
    // The pen itself is the bound object; there is no property to read.
    LinkProperty(Pen, "");
}

TPen* TButtonPen::Pen() const
{
    return dynamic_cast<TPen*>(Instance());
}

void TButtonPen::DrawSymbol(TCanvas* Canvas)
{
    TPen* Linked = Pen();
    if (!Enabled() || Linked == nullptr)
        return;
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetPen(Linked);
    // The line runs from 17 to 6 pixels before the right edge, vertically centred; its start
    // matches SymbolLeft.
    Canvas->MoveTo(Width() - 17, Height() / 2);
    Canvas->LineTo(Width() - 6, Height() / 2);
}

void TButtonPen::Click()
{
    if (TPen* Linked = Pen()) {
        ShowPenDialog(nullptr, Linked);
        Invalidate();
    }
    // OnClick still runs when no pen is linked.
    TTeeButton::Click();
}
