// The grid's cell hints, selection by hovering, the mouse wheel with Ctrl+wheel zoom, and
// middle-button panning with its direction cursors and pan mark.
#include "controls/grid/advgrid.h"
#include "controls/grid/advutil.h"

#include "platform/forms/hintwindow.h"
#include "platform/gfx/cursorimage.h"
#include "platform/rtl/resources.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstdint>

namespace {

// How many pixels the cursor may stray from the pan origin on either axis before Direction reports
// a move. For example, with the origin at 100, positions 95 to 105 give 0 and 94 gives -1.
constexpr int PanDeadZone = 5;
// Side in pixels of the square pan mark. DrawPanMark centres it on the origin and ErasePanMark
// invalidates that same square.
constexpr int PanMarkSize = 32;
// Milliseconds between ticks of the pan timer. Each tick runs PanTick, which moves the focus at
// most one cell on each axis.
constexpr UINT PanInterval = 10;

// The cursor resources of panning, by direction: [dy + 1][dx + 1].
constexpr int PanCursors[3][3] = {
    {8006, 8004, 8005}, // up-left, up, up-right
    {8002, 8000, 8003}, // left, none, right
    {8008, 8001, 8007}, // down-left, down, down-right
};

// Returns the cursor id for a direction pair whose parts are each -1, 0 or 1. The cursor is loaded
// into Screen's list only while the list has nothing under that id, so later calls just return the
// id.
TCursor PanCursor(int Dx, int Dy)
{
    const int Id = PanCursors[Dy + 1][Dx + 1];
    if (Screen != nullptr && Screen->Cursors(Id) == nullptr) {
        if (HCURSOR Cursor = LoadCursor(Id))
            Screen->SetCursors(Id, Cursor);
    }
    return Id;
}

// Gives -1, 0 or 1 for Pos relative to Origin. PanDeadZone pixels on each side of the origin count
// as no move.
int Direction(int Pos, int Origin)
{
    if (Pos < Origin - PanDeadZone)
        return -1;
    if (Pos > Origin + PanDeadZone)
        return 1;
    return 0;
}

} // namespace

// ---- hints -----------------------------------------------------------------------------------

void TAdvStringGrid::CMHintShow(TMessage& Message)
{
    // LParam points to the hint info the platform prepares, and this handler edits it in place.
    auto& Info = *reinterpret_cast<THintInfo*>(Message.LParam);
    Info.HintColor = FHintColor;
    int C = -1, R = -1;
    MouseToCell(Info.CursorPos.X, Info.CursorPos.Y, C, R);
    // Outside any cell only the colour is set, so the default hint stays as it is.
    if (C < 0 || R < 0 || C >= ColCount() || R >= RowCount())
        return;
    // Recorded so that CancelCellHint knows a cell hint may be showing.
    FHintCol = C;
    FHintRow = R;
    const TRect Cell = CellRect(C, R);
    // By default the hint sits 6 pixels below the cell's bottom left corner.
    TPoint Pos{Cell.Left, Cell.Bottom + 6};
    // Fixed columns and rows on every side, footers and right fixed columns included, never get a
    // cell text hint here.
    const bool DataCell = C >= FixedCols() && R >= FixedRows() &&
                          C < ColCount() - FFixedRightCols && R < RowCount() - FFixedFooters;
    if (DataCell) {
        const int Real = RealColIndex(C);
        // The text comes from the real column, but the width test uses the displayed column. With
        // only FHintShowLargeText set, text 120 pixels wide in an 80 pixel column is hinted, while
        // text 60 pixels wide is not.
        if (FHintShowCells || (FHintShowLargeText && CellTextExtent(Real, R).X > ColWidths(C))) {
            Info.HintStr = Cells(Real, R);
            // A rich-text cell hints its text, never its source.
            if (CellTextKind(Info.HintStr, false) == ctkRichText)
                Info.HintStr = RichTextToPlain(Info.HintStr);
            // A cell text hint is laid over the cell itself rather than below it.
            Pos = TPoint{Cell.Left, Cell.Top};
        }
    }
    // The handler may replace any hint text, even one for a fixed cell.
    if (OnGridHint)
        OnGridHint(this, R, C, Info.HintStr);
    // CellRect is in client coordinates, but the hint position must be in screen coordinates.
    Info.HintPos = ClientToScreen(Pos);
    // Another cell asks anew.
    Info.CursorRect = Cell;
}

// Returns early when no cell is recorded, so repeated calls do not keep cancelling the
// application's hint.
void TAdvStringGrid::CancelCellHint()
{
    if (FHintCol < 0 && FHintRow < 0)
        return;
    FHintCol = -1;
    FHintRow = -1;
    if (Application != nullptr)
        Application->CancelHint();
}

// ---- hovering --------------------------------------------------------------------------------

bool TAdvStringGrid::HoverTick()
{
    // Returns false when hovering cannot apply at all. It returns true whenever the mouse is over
    // the grid's client area, even over a fixed cell, where nothing gets the focus.
    if (!FHovering || ComponentState().Contains(csDesigning) || !HandleAllocated())
        return false;
    const TPoint Mouse = GetCursorPos();
    // A window lying over the grid stops hovering, even inside the grid's rectangle.
    if (WindowFromPoint(Mouse) != WindowHandle())
        return false;
    const TPoint P = ScreenToClient(Mouse);
    if (P.X < 0 || P.Y < 0 || P.X >= ClientWidth() || P.Y >= ClientHeight())
        return false;
    int C = -1, R = -1;
    MouseToCell(P.X, P.Y, C, R);
    if (C < FixedCols() || R < FixedRows() || C >= ColCount() || R >= RowCount())
        return true;
    // The grid takes the focus only when it can accept it.
    if (!Focused() && CanFocus())
        SetFocus();
    if (C != Col() || R != Row())
        FocusCell(C, R, true);
    return true;
}

// ---- the wheel -------------------------------------------------------------------------------

void TAdvStringGrid::WMMouseWheel(TMessage& Message)
{
    // The wheel does nothing while panning, and Result is left untouched.
    if (FPanning)
        return;
    const auto Delta = static_cast<std::int16_t>(HiWord(Message.WParam));
    const unsigned Keys = LoWord(Message.WParam);
    // The message counts as handled on every path below, even when the wheel is disabled.
    Message.Result = 1;
    if ((Keys & MK_CONTROL) != 0 && FIntelliZoom) {
        // Zoom is passed FWheelScrollLines when the delta is negative and its negation otherwise.
        Zoom(Delta < 0 ? FWheelScrollLines : -FWheelScrollLines);
        return;
    }
    if (!FEnableWheel)
        return;
    // This is the last data row above the footers. A grid with no data rows ignores the wheel.
    const int Last = RowCount() - FFixedFooters - 1;
    if (Last < FixedRows())
        return;
    // The column stays where it is, only pulled into range: with FixedCols 1 and Col 0 it becomes
    // 1.
    const int NewCol = std::clamp(Col(), FixedCols(), std::max(FixedCols(), ColCount() - 1));
    const int Step = Delta < 0 ? FWheelScrollLines : -FWheelScrollLines;
    // For example, with 3 lines per step, data rows 1 to 20 and Row 19, a negative delta stops at
    // row 20.
    const int NewRow = std::clamp(Row() + Step, FixedRows(), Last);
    if (NewCol != Col() || NewRow != Row())
        FocusCell(NewCol, NewRow, true);
}

// ---- panning ---------------------------------------------------------------------------------

void TAdvStringGrid::WndProc(TMessage& Message)
{
    // A left or right click, or any key, ends panning before the stock grid handles that message.
    if (FPanning) {
        switch (Message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            StopPanning();
            break;
        default:
            break;
        }
    }
    TStringGrid::WndProc(Message);
}

void TAdvStringGrid::WMMButtonDown(TMessage& Message)
{
    // Without a pan mode, or with FWheelMsg zero, the middle button works as it does in the stock
    // grid.
    if (FIntelliPan == ipNone || FWheelMsg == 0) {
        Inherited(Message);
        return;
    }
    // A second middle click ends panning instead of restarting it.
    if (FPanning) {
        StopPanning();
        return;
    }
    // LParam packs the client coordinates as signed 16-bit words, so the casts keep negative
    // positions.
    StartPanning(TPoint{static_cast<std::int16_t>(LoWord(Message.LParam)),
                        static_cast<std::int16_t>(HiWord(Message.LParam))});
}

// Saves the cursor and ShowHint for StopPanning to restore. It starts the timer that drives
// PanTick and captures the mouse, so moves outside the grid still steer.
void TAdvStringGrid::StartPanning(TPoint Origin)
{
    if (!HandleAllocated())
        return;
    FPanOldCursor = Cursor();
    SetCursor(PanCursor(0, 0));
    SetTimer(WindowHandle(), PanTimerID, PanInterval);
    FPanOrigin = Origin;
    SetCapture(WindowHandle());
    FPanOldShowHint = ShowHint();
    SetShowHint(false);
    if (Application != nullptr)
        Application->CancelHint();
    FPanning = true;
    DrawPanMark();
}

// Returns at once when not panning, so the calls from WndProc and WMMButtonDown may come
// repeatedly. The cursor and ShowHint are restored even without a handle.
void TAdvStringGrid::StopPanning()
{
    if (!FPanning)
        return;
    FPanning = false;
    if (HandleAllocated()) {
        if (GetCapture() == WindowHandle())
            ReleaseCapture();
        KillTimer(WindowHandle(), PanTimerID);
    }
    SetCursor(FPanOldCursor);
    SetShowHint(FPanOldShowHint);
    ErasePanMark();
}

// Each tick moves the focus one cell in every direction the cursor lies off the origin. ipVertical
// fixes Dx at 0 and ipHorizontal fixes Dy at 0.
void TAdvStringGrid::PanTick()
{
    if (!FPanning)
        return;
    const TPoint P = ScreenToClient(GetCursorPos());
    const int Dx = FIntelliPan == ipVertical ? 0 : Direction(P.X, FPanOrigin.X);
    const int Dy = FIntelliPan == ipHorizontal ? 0 : Direction(P.Y, FPanOrigin.Y);

    const int FirstRow = FixedRows(), LastRow = RowCount() - FFixedFooters - 1;
    const int FirstCol = FixedCols(), LastCol = ColCount() - FFixedRightCols - 1;
    if (LastRow < FirstRow || LastCol < FirstCol)
        return;
    int C = std::clamp(Col(), FirstCol, LastCol);
    int R = std::clamp(Row(), FirstRow, LastRow);
    // A step that would leave the range is dropped on that axis only. At the last column a
    // diagonal still moves the row.
    if (C + Dx >= FirstCol && C + Dx <= LastCol)
        C += Dx;
    if (R + Dy >= FirstRow && R + Dy <= LastRow)
        R += Dy;
    if (C != Col() || R != Row()) {
        // The mark is painted straight onto the canvas, so it is erased before a move that scrolls
        // the view. DrawPanMark paints it again at the origin after the move.
        const bool Scrolls = C < LeftCol() || C >= LeftCol() + VisibleColCount() || R < TopRow() ||
                             R >= TopRow() + VisibleRowCount();
        if (Scrolls)
            ErasePanMark();
        FocusCell(C, R, true);
    }
    SetCursor(PanCursor(Dx, Dy));
    DrawPanMark();
}

void TAdvStringGrid::DrawPanMark()
{
    // Picks the bitmap by pan mode. Nothing is drawn when that resource is absent.
    const char* Name = FIntelliPan == ipVertical     ? "INTLI3"
                       : FIntelliPan == ipHorizontal ? "INTLI2"
                                                     : "INTLI1";
    if (!FindResource(RT_BITMAP, Name))
        return;
    TBitmap Mark;
    Mark.LoadFromResourceName(Name);
    // The bitmap's top left pixel gives the colour that is drawn as transparent.
    Mark.SetTransparentColor(Mark.Canvas()->Pixels(0, 0));
    Mark.SetTransparent(true);
    Canvas()->Draw(FPanOrigin.X - PanMarkSize / 2, FPanOrigin.Y - PanMarkSize / 2, &Mark);
}

void TAdvStringGrid::ErasePanMark()
{
    if (!HandleAllocated())
        return;
    // Invalidates the mark's square without erasing the background, so the next paint draws the
    // cells back over it.
    const TRect R{FPanOrigin.X - PanMarkSize / 2, FPanOrigin.Y - PanMarkSize / 2,
                  FPanOrigin.X + PanMarkSize / 2, FPanOrigin.Y + PanMarkSize / 2};
    ::InvalidateRect(WindowHandle(), &R, false);
}
