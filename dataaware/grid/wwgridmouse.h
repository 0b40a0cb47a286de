// dataaware/grid/wwgridmouse.h: the grid's mouse: clicks on data cells (moving the current cell
// and the record, multi-selection with Shift and Ctrl), title buttons, column sizing and row
// sizing, the column sized to its text by a double click, the cursor over link cells and the
// cell hint shown while the mouse stays in a cell. The column drag itself is wwgridcoldrag.h.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/rtl/types.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/cursors.h"

#include <functional>
#include <memory>
#include <string>

class TObject;
class TTimer;
class TwwCustomDBGrid;
class TwwGridColumnDrag;

using TTitleButtonClickEvent = std::function<void(TObject* Sender, const std::string& AFieldName)>;
using TColWidthChangedEvent = std::function<void(TObject* Sender, int Column)>;

class TwwGridMouse {
public:
    explicit TwwGridMouse(TwwCustomDBGrid& Grid);
    ~TwwGridMouse();

    // The pressed title cell (-1 when none) and whether its upper, group part is pressed.
    int TitlePressCol() const { return FTitlePressCol; }
    int TitlePressRow() const { return FTitlePressRow; }
    bool GroupHeaderPressed() const { return FGroupHeaderPressed; }
    // A column drag happened since the last title press.
    bool TitleDragged() const { return FTitleDragged; }
    // The link cell under the mouse (-1 when none).
    int URLHoverCol() const { return FURLHoverCol; }
    int URLHoverRow() const { return FURLHoverRow; }
    // The cell whose hint shows (-1 when none) and the hint timer's ticks so far.
    int HintCol() const { return FHintCol; }
    int HintRow() const { return FHintRow; }
    int HintTicks() const { return FHintTicks; }
    bool HintTimerRunning() const;
    // The column recorded by the last press on a sizing border, for OnColWidthChanged.
    int SizedColumn() const { return FSizedColumn; }
    TwwGridColumnDrag* ColumnDrag() const { return FDrag.get(); }

    // The grid's mouse operations.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The mouse left the grid: link hovering, title hovering and the hint end.
    void MouseLeave();
    // Whether a button press may go on: on a grid of an MDI child form while the application's
    // active control lies on another form, the grid takes the focus first; false when the
    // focus did not arrive (the press is then ignored).
    bool TakeFocusForClick();
    // Whether the designer hands a press at (X, Y) to the grid: on a divider, or on a data
    // column's title while the data link is active.
    bool DesignHitTest(int X, int Y);

    // The base grid's divider test moved 5 pixels (mirrored right to left); no sizing from the
    // group part of a grouped title, nor of the last column's title with proportional columns.
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                         int& SizingOfs, TGridDrawInfo& FixedInfo);
    // Whether (X, Y) lies in the title row within 8 pixels left of a title's right edge; the
    // grid column in ACol.
    bool IsAutoSizeSpot(int X, int Y, int& ACol) const;
    // The column as wide as its widest visible text (title included).
    void AutoSizeColumn(int ACol);
    // Whether Y in grid column ACol's title lies in its group part (the upper half of the title
    // of a column with a group name).
    bool InGroupHeader(int ACol, int Y) const;
    // The pressed title cell released and repainted.
    void EndTitlePress();
    // The hint timer's check: the hint goes when the mouse left its cell or it showed long
    // enough.
    void HintTimerTick();

    TTitleButtonClickEvent OnTitleButtonClick;
    TColWidthChangedEvent OnColWidthChanged;

private:
    void PressTitle(int ACol, int ARow, int Y);
    void FireMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ClickDataCell(TMouseButton Button, TShiftState Shift, const TGridCoord& Cell, int X,
                       int Y);
    // The press that moved to a new cell handed on to the embedded control placed there; an
    // expand button pressed on its glyph opens.
    void ForwardClick(int X, int Y);
    void SelectByClick(TMouseButton Button, TShiftState Shift, int ACol);
    void SizeRowsTo(int NewHeight);
    void TrackURLHover(const TGridCoord& Cell);
    void TrackHint(const TGridCoord& Cell);
    void StopHint();

    TwwCustomDBGrid& FGrid;
    std::unique_ptr<TwwGridColumnDrag> FDrag;
    std::unique_ptr<TTimer> FHintTimer;
    int FTitlePressCol = -1;
    int FTitlePressRow = -1;
    bool FGroupHeaderPressed = false;
    bool FTitleDragged = false;
    int FURLHoverCol = -1;
    int FURLHoverRow = -1;
    TCursor FNormalCursor = 0;
    int FHintCol = -1;
    int FHintRow = -1;
    int FHintTicks = 0;
    int FSizedColumn = -1;
    // The row being sized and its height when the press began (-1: none).
    int FSizingRow = -1;
};
