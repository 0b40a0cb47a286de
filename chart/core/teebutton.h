// chart/core/teebutton.h: the editor buttons bound to a published property of another object,
// the colour button that shows and picks a colour property, and the colour dialog they run,
// whose custom colours are kept for the whole run.
#pragma once

#include "platform/stdctrls/buttons.h"

#include <functional>
#include <string>

// The common colour dialog, owned by Owner, started at Color; the colour chosen, or Color when
// the user cancels. The dialog's custom colours are kept between calls.
TColor EditColor(TComponent* Owner, TColor Color);
// The kept custom colours ("ColorA=XXXXXX" lines), empty until a dialog was accepted.
TStrings* TeeCustomColors();

class TTeeButton : public TButton {
public:
    explicit TTeeButton(TComponent* AOwner);

    // Binds the button to the ordinal property PropName of Instance (nil: unbound).
    void LinkProperty(TObject* Instance, const std::string& PropName);
    TObject* Instance() const { return FInstance; }
    const std::string& PropName() const { return FPropName; }
    bool Linked() const { return FInstance != nullptr && !FPropName.empty(); }

protected:
    // The button's symbol over its ordinary face, when it is bound.
    virtual void DrawSymbol(TCanvas*) {}
    void WMPaint(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TObject* FInstance = nullptr;
    std::string FPropName;
};

class TButtonColor : public TTeeButton {
public:
    explicit TButtonColor(TComponent* AOwner) : TTeeButton(AOwner) {}

    // Answers the colour shown, instead of the bound property.
    std::function<TColor()> GetColorProc;
    // The query's answer, else the bound property's value, else clNone.
    TColor SymbolColor() const;
    // Bound: the colour dialog, its colour into the property, a repaint; then OnClick.
    void Click() override;

protected:
    void DrawSymbol(TCanvas* Canvas) override;
};
