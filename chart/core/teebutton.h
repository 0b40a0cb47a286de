// chart/core/teebutton.h: the buttons of the chart editors that show and pick a value of
// another object: TTeeButton, bound to an ordinal published property by name, and
// TButtonColor, which shows the colour and picks a new one with the colour dialog.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/buttons.h"

#include <functional>
#include <string>

struct TPropInfo;

class TTeeButton : public TButton {
public:
    explicit TTeeButton(TComponent* AOwner);

    // Binds the button to Instance's property of that name (nil Instance: unbound).
    void LinkProperty(TObject* Instance, const std::string& PropName);
    TObject* Instance() const { return FInstance; }
    const TPropInfo* Info() const { return FInfo; }
    bool Linked() const { return FInstance != nullptr && FInfo != nullptr; }

    // Draws the bound value on Canvas, the button's size; nothing here.
    virtual void DrawSymbol(TCanvas* Canvas);
    // True while the button paints its symbol: here while bound.
    virtual bool HasSymbol() const { return Linked(); }
    // Where the symbol starts from the left; the caption centres in the room before it.
    virtual int SymbolLeft() const { return Width(); }

protected:
    void WMPaint(TMessage& Message);
    // Draws the symbol after the button's own painting of Message.
    void PaintSymbol(const TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TObject* FInstance = nullptr;
    const TPropInfo* FInfo = nullptr;
};

class TButtonColor : public TTeeButton {
public:
    explicit TButtonColor(TComponent* AOwner);

    // Answers the colour to show instead of the bound property.
    std::function<TColor()> OnGetColor;
    // The query's answer, else the bound property's value, else clNone.
    TColor SymbolColor() const;

    // A swatch near the bottom-right corner; none for clNone, no outline when disabled.
    void DrawSymbol(TCanvas* Canvas) override;
    int SymbolLeft() const override { return Width() - 19; }
    // Bound: picks a colour into the property and repaints first; then OnClick.
    void Click() override;
};
