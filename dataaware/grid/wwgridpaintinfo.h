// dataaware/grid/wwgridpaintinfo.h: what the grid's painting hands its handlers: the one cell
// object reused for every cell it draws, and the colours of its lines.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"
#include "platform/stdctrls/grids.h"

class TField;

// The cell being drawn. The four flags are true before OnBeforeDrawCell; a handler may clear
// them: DefaultDrawing leaves the background unpainted, DrawTopLine and DrawBottomLine the
// lines, DrawContent the text (and a title's image).
class TwwCustomDrawGridCellInfo : public TObject {
public:
    TRect Rect;
    TField* Field = nullptr;
    TGridDrawState State;
    int DataCol = 0;
    int DataRow = 0;
    bool DefaultDrawing = true;
    bool DrawTopLine = true;
    bool DrawBottomLine = true;
    bool DrawContent = true;
};

class TwwGridLineColors : public TPersistent {
public:
    TColor DataColor() const { return FDataColor; }
    void SetDataColor(TColor Value) { FDataColor = Value; }
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value) { FShadowColor = Value; }
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value) { FFixedColor = Value; }

    void Assign(const TPersistent* Source) override
    {
        if (const auto* From = dynamic_cast<const TwwGridLineColors*>(Source)) {
            FDataColor = From->FDataColor;
            FHighlightColor = From->FHighlightColor;
            FShadowColor = From->FShadowColor;
            FFixedColor = From->FFixedColor;
            return;
        }
        TPersistent::Assign(Source);
    }

private:
    TColor FDataColor = clSilver;
    TColor FHighlightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    TColor FFixedColor = clBlack;
};
