// dataaware/grid/wwgridhint.h: TwwGridHintWindow, the window that shows a grid cell's whole text
// over the cell when the text does not fit, and the measuring that decides it.
#pragma once

#include "platform/forms/hintwindow.h"
#include "platform/rtl/types.h"

#include <string>

class TCanvas;
class TFont;

class TwwGridHintWindow : public THintWindow {
public:
    explicit TwwGridHintWindow(TComponent* AOwner);

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    const std::string& HintText() const { return FHintText; }
    void SetHintText(const std::string& Value) { FHintText = Value; }
    // The window's size for Text in its font: at most MaxWidth and MaxHeight, 8 pixels of
    // margin.
    TRect MeasureHint(const std::string& Text, int MaxWidth, int MaxHeight);

protected:
    void Paint() override;

private:
    bool FWordWrap = false;
    TAlignment FAlignment = taLeftJustify;
    std::string FHintText;
};

// Whether Text, drawn in Canvas's font, overflows a cell of CellWidth x CellHeight (wrapped at
// the width when WordWrap; tabs expanded).
bool CellTextOverflows(TCanvas* Canvas, const std::string& Text, int CellWidth, int CellHeight,
                       bool WordWrap);
