// dataaware/grid/wwgridpaint.h: the grid's painting: the cell loop, titles, indicator glyphs,
// data cells with their colours, alternating rows, row grouping, lines, pad area and footer,
// on the control (buffered by the window) or on the grid's own off-screen bitmap.
#pragma once

#include "dataaware/grid/wwgridpaintinfo.h"
#include "platform/gfx/color.h"
#include "platform/rtl/types.h"
#include "platform/stdctrls/grids.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TwwCustomDBGrid;
class TwwGridPaintOptions;
class TBitmap;
class TBrush;
class TCanvas;
class TField;
class TFont;
class TImageList;
class TwwGridHintWindow;

enum TwwGridLineStyle { glsSingle, gls3D, glsDynamic };
enum TwwPadColumnStyle { pcsPlain, pcsPadHeader, pcsPadHeaderAndData };

// What OnCalcTitleImage may change: the image, where it stands (0 left of the text, 1 right of
// it, 2 centred without text) and its margin.
struct TwwTitleImageAttributes {
    int ImageIndex = -1;
    int Alignment = 1;
    int Margin = 3;
};

// The indicator glyphs' places in the shared indicator list.
enum : int {
    wwIndicatorArrow = 0,
    wwIndicatorEdit = 1,
    wwIndicatorInsert = 2,
    wwIndicatorMultiSelect = 3,
    wwIndicatorMultiArrow = 4,
};

using TwwCalcCellColorsEvent =
    std::function<void(TObject* Sender, TField* Field, TGridDrawState State, bool Highlight,
                       TFont* AFont, TBrush* ABrush)>;
using TwwCalcTitleAttributesEvent =
    std::function<void(TObject* Sender, const std::string& AFieldName, TFont* AFont, TBrush* ABrush,
                       TAlignment& ATitleAlignment)>;
using TwwDrawTitleCellEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TField* Field,
                                                 const TRect& Rect, bool& DefaultDrawing)>;
using TwwDrawGroupHeaderCellEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, const std::string& GroupHeaderName,
                       const TRect& Rect, bool& DefaultDrawing)>;
using TwwCalcTitleImageEvent =
    std::function<void(TObject* Sender, TField* Field, TwwTitleImageAttributes& Attributes)>;
using TwwDrawDataCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State)>;
using TwwDrawFooterCellEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, const TRect& FooterCellRect, TField* Field,
                       const std::string& FooterText, bool& DefaultDrawing)>;
using TwwCreateHintWindowEvent = std::function<void(
    TObject* Sender, TwwGridHintWindow* HintWindow, TField* AField, const TRect& R, bool& WordWrap,
    int& MaxWidth, int& MaxHeight, bool& DoDefault)>;
using TwwCustomDrawCellEvent =
    std::function<void(TwwCustomDBGrid* Sender, TwwCustomDrawGridCellInfo* DrawCellInfo)>;

// The indicator glyphs and the drag arrows, shared by every grid: made with the first painter,
// freed with the last.
struct TwwGridSharedImages {
    TwwGridSharedImages();
    ~TwwGridSharedImages();
    std::unique_ptr<TImageList> Indicators;
    std::unique_ptr<TImageList> DragArrows;
    // One copy of each indicator glyph, black on white, for recolouring.
    std::vector<std::unique_ptr<TBitmap>> IndicatorPictures;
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
    TwwGridLineColors* LineColors() const { return FLineColors.get(); }
    TwwGridPaintOptions* PaintOptions() const { return FPaintOptions.get(); }
    TwwCustomDrawGridCellInfo* CellInfo() const { return FCellInfo.get(); }
    // The grid's off-screen bitmap, sized on each paint in the bitmap style.
    TBitmap* PaintBitmap() const { return FPaintBitmap.get(); }
    const TwwGridSharedImages& SharedImages() const { return *FShared; }
    // The grid row the indicator glyph of the active record was last drawn in (-1: none).
    int IndicatorRow() const { return FIndicatorRow; }
    // The URL cell under the mouse (grid coordinates; -1 none), drawn red.
    void SetHotURLCell(int ACol, int ARow);
    int HotURLCol() const { return FHotURLCol; }
    int HotURLRow() const { return FHotURLRow; }
    // The title button shown pressed (grid column; -1 none).
    int PressedTitleCol() const { return FPressedTitleCol; }
    void SetPressedTitleCol(int Value) { FPressedTitleCol = Value; }

    // The canvas the cells go to while painting (the control's or the off-screen bitmap's).
    TCanvas* PaintCanvas() const;
    // The whole grid onto Target (the control's canvas), through the off-screen bitmap unless
    // the grid paints directly.
    void Paint(TCanvas* Target);
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState);
    void DrawGridLines();
    void DrawPressedTitleButton();
    // The group of grid column ACol: its first and last column and, over the ones in view when
    // WithinVisible, the rectangle of its group part (empty without a group).
    TRect GroupHeaderRect(int ACol, bool WithinVisible, int& Last, int& First) const;
    // The title cell's field part: the lower half of a grouped title, else the whole cell.
    TRect TitleFieldRect(int ACol) const;
    void PaintDataBackground(const TRect& R, int DataRow, TColor AColor);
    void PaintFixedBackground(const TRect& R, int DataRow, TColor AColor);
    bool IsHighlightedCell(int ACol, int ARow, TGridDrawState State);
    // The cell's text drawn in its rectangle, as data cells and titles are.
    void DrawCellText(TCanvas* C, const TRect& R, const std::string& Text, TAlignment Alignment,
                      bool Title);
    // Fires OnCalcCellColors; true when the handler changed the brush.
    bool CalcCellColors(TField* AField, TGridDrawState State, TBrush* ABrush, TFont* AFont,
                        bool Highlight);
    // Row AttRow of the record shown in data row DataRow has the alternating colour.
    bool IsAlternatingRow(int DataRow) const;

    // Shows the whole text of cell (ACol, ARow) over it when it does not fit; true when shown.
    bool ShowCellHint(int ACol, int ARow);
    void HideCellHint();
    TwwGridHintWindow* CellHint() const { return FHint; }
    // The hint window of the grid's looks (HideCellHint frees it).
    TwwGridHintWindow* MakeHintWindow();

    TNotifyEvent OnBeforePaint;
    TwwCalcCellColorsEvent OnCalcCellColors;
    TwwCalcTitleAttributesEvent OnCalcTitleAttributes;
    TwwDrawTitleCellEvent OnDrawTitleCell;
    TwwDrawGroupHeaderCellEvent OnDrawGroupHeaderCell;
    TwwCalcTitleImageEvent OnCalcTitleImage;
    TwwDrawDataCellEvent OnDrawDataCell;
    TwwDrawFooterCellEvent OnDrawFooterCell;
    TwwCustomDrawCellEvent OnBeforeDrawCell;
    TwwCustomDrawCellEvent OnAfterDrawCell;
    TwwCreateHintWindowEvent OnCreateHintWindow;

private:
    // One cell's lines, kept for DrawGridLines.
    struct TCellLines {
        TRect Rect;
        bool Fixed;
        bool Bottom;
        bool Right;
        bool Top;
        bool White;
        bool GroupEnd;
        // A grouped title: where its field part begins (-1: not grouped), and whether the
        // column opens or closes its group (the group part has no line inside).
        int GroupSplit = -1;
        bool GroupFirst = true;
        bool GroupLast = true;
    };

    void PaintCells(const TRect& Clip);
    void PaintPadArea(TCanvas* C);
    void PaintFooter(TCanvas* C);
    void DrawFooterCell(TCanvas* C, int ACol, const TRect& Strip);
    void DrawTitleCell(TCanvas* C, int ACol, const TRect& R, TGridDrawState State);
    // The upper part of a grouped title: the group's name centred over its columns.
    void DrawGroupHeader(TCanvas* C, int ACol, const std::string& Group);
    void DrawIndicatorCell(TCanvas* C, int ARow, const TRect& R);
    void DrawDataCell(TCanvas* C, int ACol, int ARow, const TRect& R, TGridDrawState State);
    // True when the control cell was drawn.
    bool DrawControlCell(TCanvas* C, int ACol, int DataRow, const TRect& R, bool Highlight);
    void MarkGroupRows(int DataCol, int DataRow);
    // The next record's group value differs (the link on DataRow).
    bool EndsGroup(int DataRow);
    void NoteCellLines(int ACol, int ARow, const TRect& R, bool Fixed, bool White, bool GroupEnd);
    void DrawLinesOf(TCanvas* C, const TCellLines& L);
    bool ShowsActiveRecordColored() const;
    TField* GroupField() const;
    int DataRowOf(int ARow) const;

    TwwCustomDBGrid& FGrid;
    std::shared_ptr<TwwGridSharedImages> FShared;
    std::unique_ptr<TwwGridLineColors> FLineColors;
    std::unique_ptr<TwwCustomDrawGridCellInfo> FCellInfo;
    std::unique_ptr<TBitmap> FPaintBitmap;
    std::unique_ptr<TwwGridPaintOptions> FPaintOptions;
    TCanvas* FCanvas = nullptr;
    TwwGridHintWindow* FHint = nullptr;
    std::vector<TCellLines> FLines;
    TwwGridLineStyle FLineStyle = glsDynamic;
    bool FHideAllLines = false;
    TwwPadColumnStyle FPadColumnStyle = pcsPadHeaderAndData;
    TColor FIndicatorIconColor = clBlack;
    bool FRowParity = false;
    int FIndicatorRow = -1;
    int FHotURLCol = -1;
    int FHotURLRow = -1;
    int FPressedTitleCol = -1;
    int FCurrentDrawRow = -1;
    int FCurrentDrawCol = -1;
};
