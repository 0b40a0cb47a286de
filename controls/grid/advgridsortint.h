// controls/grid/advgridsortint.h: what the grid's comparison and sort share: a column's sort
// format and the comparison key of a cell, worked out once per cell and compared many times.
#pragma once

#include "controls/grid/advgrid.h"

#include <string>
#include <vector>

namespace advgridsort {

struct TColumnFormat {
    TSortStyle Style = 0;
    std::string Prefix;
    std::string Suffix;
};

// A cell's text read for one column format. Style is what the cell decides as the first of two
// compared cells (the automatic style resolved, anything unknown as plain text).
struct TCellKey {
    std::string Text;
    double Number = 0;
    bool NumberOk = false;
    TDateTime Date = 0;
    TSortStyle Style = 1;
    bool Empty = true;
};

// The column's format: the default style, then the grid's GetColumnFormat.
TColumnFormat ColumnFormat(TAdvStringGrid& Grid, int ACol);

// The key of one cell in row ARow read for Format, compared as Style; a style-0 column reads the
// number and the date only when asked.
void MakeKey(TAdvStringGrid& Grid, int ACol, int ARow, const std::string& Text,
             const TColumnFormat& Format, TSortStyle Style, bool NeedNumber, bool NeedDate,
             TCellKey& Key);

// Keys of a column's cells. A style-0 column reads numbers and dates only when some cell asks
// for them; NeedAll reads both regardless (two cells compared alone).
void MakeColumnKeys(TAdvStringGrid& Grid, int ACol, int FirstRow,
                    const std::vector<const std::string*>& Texts, const TColumnFormat& Format,
                    std::vector<TCellKey>& Keys, bool NeedAll = false);

// -1, 0 or 1, for ascending order. Row1 and Row2 are the rows the cells stand in (for the raw
// compare event). With SortIgnoreBlanks an empty cell goes after a filled one in the direction
// Descending names.
int CompareKeys(TAdvStringGrid& Grid, int ACol, const TCellKey& K1, const TCellKey& K2, int Row1,
                int Row2, bool Descending);

// What the automatic style becomes for a cell: numeric (2), date (3) or plain text (1).
TSortStyle AutoStyleOf(const std::string& Text);

// One step of a sort: a real column and its direction.
struct TFlatStep {
    int Col = 0;
    bool Descending = false;
};

// The order of the Count rows from FirstRow by Steps, when the first step's column compares plain
// texts, numbers or dates with no event to ask (an automatic column whose cells all read as one
// style counts too): Order[I] is the row (counted from FirstRow) that goes to place I, exactly as
// the general comparison would order them. Rows that tie on the first step are ordered by the
// other steps within their run, when those compare as a consistent order there. False, with
// Order left alone, whenever the general comparison must decide.
bool OrderByFlatKeys(TAdvStringGrid& Grid, const std::vector<TFlatStep>& Steps, int FirstRow,
                     int Count, std::vector<int>& Order);

} // namespace advgridsort
