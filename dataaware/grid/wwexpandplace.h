// dataaware/grid/wwexpandplace.h: the expand button's arithmetic alone: how far the detail runs
// past the master's bottom, how many rows the master moves for it, the highest row a detail
// holding buttons of its own may open on, and the text of the error when the master cannot move.
#pragma once

#include <string>

namespace wwexpand {

// Pixels of the detail below the master's client area (< 1: it fits).
int Overflow(int DetailHeight, int CellBottom, int MasterClientHeight);
// Rows the master moves up so that Overflow pixels come into view; a row is one pixel higher
// with row lines. A row height below 1 counts as 1.
int RowsToScroll(int Overflow, int DefaultRowHeight, bool RowLines);
// The lowest row the current record may stand on for a detail DetailHeight high under titles.
int DesiredRowLimit(int ClientHeight, int DetailHeight, int ButtonHeight, int TitleRowHeight,
                    int DefaultRowHeight);
// "Shift Amount: ", "True Scroll Amount: ", "OrigActiveRecord: ", "DesiredRow: " and
// "OrigDesiredRow: " with their numbers, each line ended by a carriage return.
std::string ExpandErrorText(int Shift, int Moved, int OrigActiveRecord, int DesiredRow,
                            int OrigDesiredRow);

} // namespace wwexpand
