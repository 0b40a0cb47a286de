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
