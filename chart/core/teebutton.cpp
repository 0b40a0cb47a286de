/*
 * Draws the chart editors' buttons in two steps: the button paints itself, then the symbol is
 * drawn on top, with the caption's right margin narrowed first so the text stays clear of the
 * symbol. A one-time registration publishes the 75 by 25 size that the constructor also sets as
 * defaults. LinkProperty stores an object and the info of one of its properties; TButtonColor's
 * SymbolColor reads that property and Click writes it, both through the ordinal property calls,
 * and DrawSymbol paints the value as a colour swatch.
 */
#include "chart/core/teebutton.h"

#include "chart/core/teecolordialog.h"
#include "platform/forms/controlcanvas.h"
#include "platform/rtl/properties.h"
#include "platform/ui/messages.h"

#include <algorithm>

namespace {

void PublishTeeButton()
{
    // A function-local static set by a lambda runs the registration only once per process, so the
    // call from every constructor after the first costs only that check.
    static const bool Done = [] {
        TPublished<TTeeButton>()
            .Property("Height", &TControl::Height, &TControl::SetHeight)
            .Default(25)
            .Property("Width", &TControl::Width, &TControl::SetWidth)
            .Default(75);
        return true;
    }();
    (void)Done;
}

} // namespace

const TMessageMap& TTeeButton::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TTeeButton::WMPaint>(WM_PAINT),
        OnMessage<&TTeeButton::CMEnabledChanged>(CM_ENABLEDCHANGED),
    });
    // Messages without a handler here are looked up in TButton's map, which is named as the second
    // entry.
    static constexpr TMessageMap Map{Handlers, &TButton::ClassMessageMap};
    return Map;
}

TTeeButton::TTeeButton(TComponent* AOwner) : TButton(AOwner)
{
    PublishTeeButton();
    SetWidth(75);
    SetHeight(25);
}

void TTeeButton::LinkProperty(TObject* Instance, const std::string& PropName)
{
    FInstance = Instance;
    // A nil Instance unbinds without any lookup, and Linked needs both pointers, so a name
    // GetPropInfo cannot find leaves the button unbound.
    FInfo = Instance != nullptr ? GetPropInfo(Instance, PropName) : nullptr;
    // Repaints so the symbol appears or disappears with the new binding.
    Invalidate();
}

// The base class draws nothing, so a plain bound button shows no symbol until a subclass overrides
// this.
void TTeeButton::DrawSymbol(TCanvas*) {}

// The caption keeps 2 pixels clear of the symbol; the window class insets it by 4 already.
void TTeeButton::WMPaint(TMessage& Message)
{
    const bool Symbol = HasSymbol();
    if (HandleAllocated()) {
        TRect Margin;
        if (Symbol)
            Margin.Right = std::max(0, Width() - SymbolLeft() + 2 - 4);
        // Sent before the inherited painting so the caption is already laid out with this margin
        // when the button draws it.
        Perform(BCM_SETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&Margin));
    }
    Inherited(Message);
    // Symbol was read before painting, so the margin and the symbol drawing follow the same
    // answer.
    if (Symbol)
        PaintSymbol(Message);
}

// A painting into a given device context (the parent's double buffer, a copy) draws the symbol
// there too: drawn on the window instead, the copy of the buffer would cover it.
void TTeeButton::PaintSymbol(const TMessage& Message)
{
    if (!HandleAllocated())
        return;
    TControlCanvas Canvas;
    Canvas.SetControl(this);
    // WParam 0 means the window paints itself, so the canvas is prepared on the control's own
    // context; otherwise the scope selects the given context only while the symbol is drawn.
    if (Message.WParam == 0) {
        Canvas.Prepare();
        DrawSymbol(&Canvas);
        return;
    }
    const TControlCanvas::TPaintScope Scope(&Canvas, reinterpret_cast<HDC>(Message.WParam));
    DrawSymbol(&Canvas);
}

void TTeeButton::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    // Repaints so the swatch outline follows the new enabled state.
    Invalidate();
}

TButtonColor::TButtonColor(TComponent* AOwner) : TTeeButton(AOwner) {}

TColor TButtonColor::SymbolColor() const
{
    // A set query wins over the bound property.
    if (OnGetColor)
        return OnGetColor();
    if (Linked())
        return static_cast<TColor>(GetOrdProp(Instance(), Info()));
    return clNone;
}

void TButtonColor::DrawSymbol(TCanvas* Canvas)
{
    const TColor Color = SymbolColor();
    if (Color == clNone)
        return;
    // A disabled button gets a clear pen, so its swatch has no outline.
    Canvas->Pen()->SetStyle(Enabled() ? psSolid : psClear);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    // On a 75 by 25 button this fills from (56, 6) to (69, 18); the left edge matches SymbolLeft.
    Canvas->Rectangle(Width() - 19, Height() - 19, Width() - 6, Height() - 7);
}

void TButtonColor::Click()
{
    if (Linked()) {
        // The dialog opens on the current colour, and its answer is written straight into the
        // bound property.
        SetOrdProp(Instance(), Info(), PickColorInDialog(this, SymbolColor()));
        Invalidate();
    }
    // The inherited click runs whether or not the button is bound.
    TTeeButton::Click();
}
