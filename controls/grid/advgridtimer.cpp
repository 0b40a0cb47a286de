// The grid's window timers: the 500 ms one (the blink phase of blinking HTML text, the repaint of
// the cells that show it, hovering), which runs only while one of those needs it, and the pan
// timer.
#include "controls/grid/advgrid.h"

#include "platform/rtl/strings.h"
#include "platform/ui/messages.h"
#include "platform/ui/timers.h"

#include <algorithm>

void TAdvStringGrid::WMTimer(TMessage& Message)
{
    if (Message.WParam == PanTimerID) {
        PanTick();
        return;
    }
    if (Message.WParam != TimerID) {
        Inherited(Message);
        return;
    }
    FBlinkOn = !FBlinkOn;
    const bool Blinking = RepaintBlinkingCells();
    const bool Hovering = HoverTick();
    if (!Blinking && !Hovering)
        StopTimer();
}

void TAdvStringGrid::StartTimerIfDue()
{
    if (FTimerStarted || !HandleAllocated())
        return;
    SetTimer(WindowHandle(), TimerID, 500);
    FTimerStarted = true;
}

void TAdvStringGrid::StopTimer()
{
    if (FTimerStarted && HandleAllocated())
        KillTimer(WindowHandle(), TimerID);
    FTimerStarted = false;
}

bool TAdvStringGrid::IsBlinkingCell(int ACol, int ARow) const
{
    return Pos("<BLI", UpperCase(Cells(RealColIndex(ACol), ARow))) > 0;
}

bool TAdvStringGrid::RepaintBlinkingCells()
{
    bool Found = false;
    int LastCol = std::min(LeftCol() + VisibleColCount(), ColCount() - 1);
    int LastRow = std::min(TopRow() + VisibleRowCount(), RowCount() - 1);
    auto Check = [this, &Found](int C, int R) {
        if (IsBlinkingCell(C, R)) {
            Found = true;
            RepaintCell(C, R);
        }
    };
    for (int C = LeftCol(); C <= LastCol; ++C) {
        for (int R = TopRow(); R <= LastRow; ++R)
            Check(C, R);
        for (int R = 0; R < FixedRows() && R < RowCount(); ++R)
            Check(C, R);
    }
    for (int C = 0; C < FixedCols() && C < ColCount(); ++C)
        for (int R = TopRow(); R <= LastRow; ++R)
            Check(C, R);
    return Found;
}
