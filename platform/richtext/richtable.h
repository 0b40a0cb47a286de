// platform/richtext/richtable.h: tables in the text. A row's definition (its cells' right edges,
// the row's indent, the gap inside each cell, its alignment and each cell's borders) is shared
// by the paragraphs of that row; a paragraph knows its row and its cell. The paragraphs of one
// row follow each other, cell by cell, and a row is the paragraphs that share one definition.
#pragma once

#include "platform/gfx/color.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TRichAlignment : std::uint8_t; // richformat.h

// The sides of a cell with a border line.
enum TRichBorderSide : std::uint8_t {
    rbsLeft = 0x01,
    rbsTop = 0x02,
    rbsRight = 0x04,
    rbsBottom = 0x08,
};

// A cell's part in a cell that spans rows: the first of the merged cells (its text the whole
// cell's), or one merged into the cell above it.
enum TRichVerticalMerge : std::uint8_t { rvmNone, rvmFirst, rvmContinued };

struct TRichTableCell {
    int Right = 0; // twips from the row's left edge
    std::uint8_t Borders = 0;
    TRichVerticalMerge Merge = rvmNone;
    bool AutoBorderColor = true; // the text colour; BorderColor is ignored
    TColor BorderColor = 0;
    friend bool operator==(const TRichTableCell&, const TRichTableCell&) = default;
};

struct TRichTableRow {
    int Left = 0;               // twips from the left edge to the row's first cell
    int Gap = 0;                // twips kept free at each side of a cell's text
    TRichAlignment Alignment{}; // left
    std::vector<TRichTableCell> Cells;

    // Where cell Index begins, in twips from the row's left edge.
    int CellLeft(int Index) const;
    int Width() const { return Cells.empty() ? 0 : Cells.back().Right; }
    friend bool operator==(const TRichTableRow&, const TRichTableRow&) = default;
};

// A paragraph's place in a table: none (Row empty), or its row and cell; a paragraph of a table
// inside that cell also has the inner table's row and cell (InnerRow), whose paragraphs follow
// each other within the outer cell's. A table nested deeper keeps its text in the inner cell.
// Places compare by the rows' definitions, so documents read again compare equal.
struct TRichTablePlace {
    std::shared_ptr<const TRichTableRow> Row;
    int Cell = 0;
    std::shared_ptr<const TRichTableRow> InnerRow;
    int InnerCell = 0;

    bool InTable() const { return Row != nullptr; }
    bool Nested() const { return Row != nullptr && InnerRow != nullptr; }
    friend bool operator==(const TRichTablePlace& A, const TRichTablePlace& B)
    {
        const auto SameRow = [](const std::shared_ptr<const TRichTableRow>& X,
                                const std::shared_ptr<const TRichTableRow>& Y) {
            return !X || !Y ? !X && !Y : *X == *Y;
        };
        if (!A.Row || !B.Row)
            return !A.Row && !B.Row;
        return A.Cell == B.Cell && *A.Row == *B.Row && SameRow(A.InnerRow, B.InnerRow) &&
               (!A.InnerRow || A.InnerCell == B.InnerCell);
    }
};
