// dataaware/grid/wwexpandplace.cpp: the expand button's arithmetic.
#include "dataaware/grid/wwexpandplace.h"

#include <algorithm>

namespace wwexpand {

int Overflow(int DetailHeight, int CellBottom, int MasterClientHeight)
{
    // The extra −1 means a result below 1 counts as fitting. For example, a 100-pixel detail under
    // a cell ending at 150 in a 249-pixel client area gives 0.
    return DetailHeight + CellBottom - MasterClientHeight - 1;
}

int RowsToScroll(int Overflow, int DefaultRowHeight, bool RowLines)
{
    if (Overflow < 1)
        return 0;
    const int Row = std::max(1, DefaultRowHeight + (RowLines ? 1 : 0));
    // Integer division plus one always rounds up, and adds a whole row even on an exact multiple:
    // 38 pixels over 19-pixel rows gives 3.
    return Overflow / Row + 1;
}

int DesiredRowLimit(int ClientHeight, int DetailHeight, int ButtonHeight, int TitleRowHeight,
                    int DefaultRowHeight)
{
    // The height left after the detail, the button, the title row and 3 more pixels is counted in
    // whole rows, plus one.
    return (ClientHeight - DetailHeight - ButtonHeight - TitleRowHeight - 3) /
               std::max(1, DefaultRowHeight) +
           1;
}

std::string ExpandErrorText(int Shift, int Moved, int OrigActiveRecord, int DesiredRow,
                            int OrigDesiredRow)
{
    // Each line ends with a lone carriage return, not CR LF.
    const char CR = '\r';
    return "Shift Amount: " + std::to_string(Shift) + CR +
           "True Scroll Amount: " + std::to_string(Moved) + CR +
           "OrigActiveRecord: " + std::to_string(OrigActiveRecord) + CR +
           "DesiredRow: " + std::to_string(DesiredRow) + CR +
           "OrigDesiredRow: " + std::to_string(OrigDesiredRow) + CR;
}

} // namespace wwexpand
