// dataaware/grid/wwgridinput.cpp: the grid's keys and mouse.
#include "dataaware/grid/wwgridinput.h"

#include "dataaware/grid/wwcustomdbgrid.h"

TwwGridInput::TwwGridInput(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

TwwGridInput::~TwwGridInput() = default;

void TwwCustomDBGrid::DoURLOpen(std::string& /*Link*/, TField* /*AField*/, bool& /*UseDefault*/) {}

void TwwCustomDBGrid::InvalidateTitles()
{
    if (TitleOffset() > 0 && HandleAllocated())
        InvalidateRow(0);
}

void TwwCustomDBGrid::DoTitleButtonClick(const std::string& /*AFieldName*/) {}

void TwwCustomDBGrid::SplitURLLink(const std::string& Text, std::string& Display,
                                   std::string& Address)
{
    Display = Text;
    Address = Text;
}

bool TwwCustomDBGrid::DittoField(TField* /*AField*/, TwwDittoDirection /*Direction*/)
{
    return false;
}

void TwwCustomDBGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                      int& SizingOfs, TGridDrawInfo& FixedInfo)
{
    TCustomGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
}

bool TwwCustomDBGrid::SelectCell(int ACol, int ARow)
{
    return TCustomGrid::SelectCell(ACol, ARow);
}

void TwwCustomDBGrid::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomGrid::KeyDown(Key, Shift);
}

void TwwCustomDBGrid::KeyPress(char& Key)
{
    TCustomGrid::KeyPress(Key);
}

void TwwCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomGrid::MouseDown(Button, Shift, X, Y);
}

void TwwCustomDBGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomGrid::MouseMove(Shift, X, Y);
}

void TwwCustomDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomGrid::MouseUp(Button, Shift, X, Y);
}

void TwwCustomDBGrid::WMSetCursor(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::WMLButtonDown(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::WMRButtonDown(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::CMEnter(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::CMExit(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::CMDesignHitTest(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::CMCancelMode(TMessage& Message)
{
    Inherited(Message);
}
