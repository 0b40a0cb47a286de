// dataaware/grid/wwgridpaint.cpp: the grid's painting.
#include "dataaware/grid/wwgridpaint.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/field.h"

TwwGridPainter::TwwGridPainter(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

TwwGridPainter::~TwwGridPainter() = default;

bool TwwCustomDBGrid::UseDirectPaint()
{
    return true;
}

int TwwCustomDBGrid::GetLastVisibleRowBottom(const TGridDrawInfo& DrawInfo)
{
    return DrawInfo.Vert.FullVisBoundary + 1;
}

void TwwCustomDBGrid::DoCreateHintWindow() {}

void TwwCustomDBGrid::PaintAlternatingRowBackground(const TRect& /*R*/) {}

bool TwwCustomDBGrid::IsHighlightedCell(int /*ACol*/, int /*ARow*/, TGridDrawState State,
                                        const std::string& /*Text*/)
{
    return State.Contains(gdSelected);
}

void TwwCustomDBGrid::DoDrawTitleCell(TCanvas* /*ACanvas*/, TField* /*AField*/, const TRect& /*R*/,
                                      bool& /*DefaultDrawing*/)
{
}

void TwwCustomDBGrid::DoDrawGroupHeaderCell(TCanvas* /*ACanvas*/, const std::string& /*Name*/,
                                            const TRect& /*R*/, bool& /*DefaultDrawing*/)
{
}

void TwwCustomDBGrid::DoCalcTitleImage(TField* /*AField*/, TwwTitleImageAttributes& /*Attributes*/)
{
}

TColor TwwCustomDBGrid::FixedColumnColor(int /*ACol*/)
{
    return Color();
}

void TwwCustomDBGrid::DrawCheckBox(const TRect& /*R*/, int /*ACol*/, bool /*IsOn*/, int /*ARow*/) {}

void TwwCustomDBGrid::HideCellHint() {}

TwwGridHintWindow* TwwCustomDBGrid::CreateHintWindow(TField* /*AField*/)
{
    return nullptr;
}

void TwwCustomDBGrid::DrawGridLines() {}

void TwwCustomDBGrid::DrawPressedTitleButton() {}

void TwwCustomDBGrid::PaintDataBackground(const TRect& /*R*/, int /*ARow*/, TColor /*AColor*/) {}

void TwwCustomDBGrid::PaintFixedBackground(const TRect& /*R*/, int /*ARow*/, TColor /*AColor*/) {}

TRect TwwCustomDBGrid::GetTitleCellRect(int ACol, int ARow)
{
    return CellRect(ACol, ARow);
}

TRect TwwCustomDBGrid::GetGroupHeaderRect(int ACol, int ARow, bool /*WithinVisible*/, int& Last,
                                          int& First)
{
    Last = ACol;
    First = ACol;
    return CellRect(ACol, ARow);
}

TRect TwwCustomDBGrid::GetTitleTextRect(int ACol, int /*Y*/)
{
    return CellRect(ACol, 0);
}

void TwwCustomDBGrid::DoCalcTitleAttributes(const std::string& /*AFieldName*/, TFont* /*AFont*/,
                                            TBrush* /*ABrush*/, TAlignment& /*Alignment*/)
{
}

void TwwCustomDBGrid::DoCalcCellColors(TField* /*AField*/, TGridDrawState /*State*/,
                                       bool /*Highlight*/, TFont* /*AFont*/, TBrush* /*ABrush*/)
{
}

bool TwwCustomDBGrid::CalcCellColors(TField* /*AField*/, TGridDrawState /*State*/,
                                     TBrush* /*ABrush*/, TFont* /*AFont*/, bool /*Highlight*/)
{
    return false;
}

std::string TwwCustomDBGrid::GetCellText(int DataCol)
{
    TField* F = ColField(DataCol);
    return F != nullptr ? F->DisplayText() : std::string();
}

void TwwCustomDBGrid::DoDrawDataCell(const TRect& /*R*/, TField* /*AField*/,
                                     TGridDrawState /*State*/)
{
}

void TwwCustomDBGrid::Paint()
{
    TCustomGrid::Paint();
}

void TwwCustomDBGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    TCustomGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TwwCustomDBGrid::WMPaint(TMessage& Message)
{
    Inherited(Message);
}
