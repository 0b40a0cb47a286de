// platform/richtext/rtftables.h: how the reader makes tables of rich text's rows: the row
// definition (\trowd, \trleft, \trgaph, \trql/\trqc/\trqr, cell borders, \cellx) as it comes,
// the cell each paragraph ends in, and at \row the definition given to the row's paragraphs.
// Writers give the definition before a row's cells or after them; the last one before \row
// holds. The lines drawn are the cells' own (\clbrdr), in their colour; the row's (\trbrdr) are
// left out, as readers differ on them and writers give the cells' as well. A table inside a cell
// has a builder of its own, which gives its rows to the inner half of the paragraphs' places.
#pragma once

#include "platform/richtext/richdocument.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Most cells a row keeps.
constexpr int MaxRtfTableCells = 63;

// The cells of each nested row numbered as written: from 0 in the outer cell the row stands in,
// one more at each change (a nested row begun before its outer row, or left open, is numbered
// so).
void NumberNestedCells(TRichDocument& Doc);

class TRtfTableBuilder {
public:
    // Inner: the rows of a table inside a cell (\nestcell, \nestrow).
    explicit TRtfTableBuilder(bool Inner = false) : FInner(Inner) {}
    // A word of the row definition or its borders; false for any other word.
    bool Word(std::string_view W, bool Has, int N);
    // Paragraph Index of Doc ended inside the current cell (\intbl, a cell's end, or any end
    // once the row has begun).
    void ParagraphEnded(TRichDocument& Doc, int Index);
    // \cell: the next paragraph belongs to the next cell.
    void CellEnded() { ++FCell; }
    // \row: the paragraphs since the last row take the current definition, its border colours
    // looked up in the colour table (false: the automatic colour).
    void RowEnded(TRichDocument& Doc, const std::function<bool(int Index, TColor& Color)>& ColorOf);
    // A paragraph of the current row has ended (a later \cell or \row needs no paragraph end).
    bool RowStarted() const { return FFirst >= 0; }

private:
    TRichTableRow FRow;
    TRichTableCell FPendingCell;
    int FPendingColor = 0;
    std::vector<int> FBorderColors; // each cell's \brdrcf, 0 for none
    std::uint8_t FSide = 0;         // the side the last \clbrdr word named
    bool FCellSide = false;         // the last border word was a cell's (not a row's)
    int FCell = 0;
    int FFirst = -1; // the row's first paragraph
    bool FInner = false;
};
