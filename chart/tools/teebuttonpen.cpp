#include "chart/tools/teebuttonpen.h"

#include "chart/tools/teependlg.h"
#include "platform/gfx/graphicsobjects.h"

const TMessageMap& TButtonPen::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TButtonPen::WMPaint>(WM_PAINT),
    });
    static constexpr TMessageMap Map{Handlers, &TTeeButton::ClassMessageMap};
    return Map;
}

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
    Canvas->MoveTo(Width() - 17, Height() / 2);
    Canvas->LineTo(Width() - 6, Height() / 2);
}

void TButtonPen::Click()
{
    if (TPen* Linked = Pen()) {
        ShowPenDialog(nullptr, Linked);
        Invalidate();
    }
    TTeeButton::Click();
}

void TButtonPen::WMPaint(TMessage& Message)
{
    // The inherited paint draws symbols of bound properties only.
    Inherited(Message);
    if (Pen() != nullptr)
        PaintSymbol(Message);
}
