// dataaware/grid/wwgridpaint.h: the grid's painting: the cell loop, titles, indicator glyphs,
// data cells, lines, pad area and footer, on the control or an off-screen bitmap.
#pragma once

#include "platform/gfx/color.h"
#include "platform/stdctrls/grids.h"

#include <string>

class TwwCustomDBGrid;
class TField;

enum TwwGridLineStyle { glsSingle, gls3D, glsDynamic };
enum TwwPadColumnStyle { pcsPlain, pcsPadHeader, pcsPadHeaderAndData };

// What OnCalcTitleImage may change: the image, where it stands (0 left of the text, 1 right of
// it, 2 centred without text) and its margin.
struct TwwTitleImageAttributes {
    int ImageIndex = -1;
    int Alignment = 1;
    int Margin = 3;
};

class TwwGridPainter {
public:
    explicit TwwGridPainter(TwwCustomDBGrid& Grid);
    ~TwwGridPainter();

    TwwGridLineStyle LineStyle() const { return FLineStyle; }
    void SetLineStyle(TwwGridLineStyle Value) { FLineStyle = Value; }
    bool HideAllLines() const { return FHideAllLines; }
    void SetHideAllLines(bool Value) { FHideAllLines = Value; }
    TwwPadColumnStyle PadColumnStyle() const { return FPadColumnStyle; }
    void SetPadColumnStyle(TwwPadColumnStyle Value) { FPadColumnStyle = Value; }
    TColor IndicatorIconColor() const { return FIndicatorIconColor; }
    void SetIndicatorIconColor(TColor Value) { FIndicatorIconColor = Value; }
    // Flips the alternating-row colour (an odd scroll).
    void FlipRowParity() { FRowParity = !FRowParity; }
    bool RowParity() const { return FRowParity; }

private:
    [[maybe_unused]] TwwCustomDBGrid& FGrid;
    TwwGridLineStyle FLineStyle = glsDynamic;
    bool FHideAllLines = false;
    TwwPadColumnStyle FPadColumnStyle = pcsPadHeaderAndData;
    TColor FIndicatorIconColor = clBlack;
    bool FRowParity = false;
};
