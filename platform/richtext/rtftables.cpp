// Rows of rich text's tables.
#include "platform/richtext/rtftables.h"

#include <algorithm>

using namespace std::string_view_literals;

namespace {

// Twips a cell is wide where a writer gave fewer \cellx words than cells.
constexpr int DefaultCellWidth = 1440;

std::uint8_t SideOf(char C)
{
    switch (C) {
    case 'l':
        return rbsLeft;
    case 't':
        return rbsTop;
    case 'r':
        return rbsRight;
    case 'b':
        return rbsBottom;
    default:
        return 0;
    }
}

// Cells that end where the cell before them ends (writers give merged or hidden columns so)
// share that cell's width with it, in equal parts, so that each shows its text; cells of no
// width at the row's start share the first cell's that has one. A row of no width at all gets
// the default width a cell.
void ShareOutEmptyCells(TRichTableRow& Row)
{
    std::vector<TRichTableCell>& Cells = Row.Cells;
    const int Count = static_cast<int>(Cells.size());
    int Left = 0;
    for (int First = 0; First < Count;) {
        // The cells [First, Last) share the edge of the first of them that has a width.
        int Last = First;
        while (Last < Count && Cells[static_cast<std::size_t>(Last)].Right <= Left)
            ++Last;
        if (Last < Count)
            ++Last;
        while (Last < Count && Cells[static_cast<std::size_t>(Last)].Right <=
                                   Cells[static_cast<std::size_t>(Last - 1)].Right)
            ++Last;
        const int Edge = Cells[static_cast<std::size_t>(Last - 1)].Right;
        const int Span = Edge - Left;
        const int Parts = Last - First;
        for (int K = First; K < Last; ++K) {
            TRichTableCell& Cell = Cells[static_cast<std::size_t>(K)];
            // Each keeps a twip at least, so that no cell ends where the one before it ends
            // and the row, written and read again, is shared out no more.
            Cell.Right = Span > 0 ? Left + std::max(K - First + 1,
                                                    static_cast<int>(static_cast<long long>(Span) *
                                                                     (K - First + 1) / Parts))
                                  : Left + DefaultCellWidth * (K - First + 1);
        }
        Left = Cells[static_cast<std::size_t>(Last - 1)].Right;
        First = Last;
    }
}

} // namespace

void NumberNestedCells(TRichDocument& Doc)
{
    const TRichTablePlace* Before = nullptr;
    int BeforeCell = 0; // Before's cell as read
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const TRichTablePlace& Place = Doc.Paragraph(I).Format.Table;
        if (!Place.Nested()) {
            Before = nullptr;
            continue;
        }
        const bool SameRow = Before != nullptr && Before->Row == Place.Row &&
                             Before->Cell == Place.Cell && Before->InnerRow == Place.InnerRow;
        const int Read = Place.InnerCell;
        const int Cell = !SameRow ? 0
                         : Read == BeforeCell
                             ? Before->InnerCell
                             : std::min(Before->InnerCell + 1, MaxRtfTableCells - 1);
        if (Cell != Read) {
            TRichTablePlace Numbered = Place;
            Numbered.InnerCell = Cell;
            Doc.SetParagraphTable(I, std::move(Numbered));
        }
        Before = &Doc.Paragraph(I).Format.Table;
        BeforeCell = Read;
    }
}

bool TRtfTableBuilder::Word(std::string_view W, bool Has, int N)
{
    if (W == "trowd"sv) {
        FRow = TRichTableRow{};
        FPendingCell = TRichTableCell{};
        FPendingColor = 0;
        FBorderColors.clear();
        FSide = 0;
    } else if (W == "trleft"sv && Has)
        FRow.Left = std::clamp(N, -31680, 31680);
    else if (W == "trgaph"sv && Has)
        FRow.Gap = std::clamp(N, 0, 1440);
    else if (W == "trql"sv)
        FRow.Alignment = raLeft;
    else if (W == "trqc"sv)
        FRow.Alignment = raCenter;
    else if (W == "trqr"sv)
        FRow.Alignment = raRight;
    else if (W == "clvmgf"sv)
        FPendingCell.Merge = rvmFirst;
    else if (W == "clvmrg"sv)
        FPendingCell.Merge = rvmContinued;
    else if (W.size() == 7 && W.substr(0, 6) == "clbrdr"sv) {
        FSide = SideOf(W[6]);
        FCellSide = true;
        FPendingCell.Borders |= FSide;
    } else if (W.size() == 7 && W.substr(0, 6) == "trbrdr"sv) {
        FCellSide = false;
    } else if (FCellSide && (W == "brdrnone"sv || (W == "brdrw"sv && Has && N <= 0))) {
        // The side just named has no line after all.
        FPendingCell.Borders &= static_cast<std::uint8_t>(~FSide);
    } else if (FCellSide && W == "brdrcf"sv && Has) {
        FPendingColor = N;
    } else if (W == "cellx"sv && Has) {
        if (static_cast<int>(FRow.Cells.size()) < MaxRtfTableCells) {
            // A cell no wider than nothing gets its width when the row ends.
            const int Before = FRow.Width();
            FPendingCell.Right = static_cast<int>(std::clamp<long long>(
                static_cast<long long>(N) - FRow.Left, Before, Before + 31680LL));
            FRow.Cells.push_back(FPendingCell);
            FBorderColors.push_back(FPendingColor);
        }
        FPendingCell = TRichTableCell{};
        FPendingColor = 0;
        FSide = 0;
        FCellSide = false;
    } else {
        return W.substr(0, 4) == "brdr"sv;
    }
    return true;
}

void TRtfTableBuilder::ParagraphEnded(TRichDocument& Doc, int Index)
{
    if (FFirst < 0)
        FFirst = Index;
    TRichTablePlace& Place = Doc.LastParagraph().Format.Table;
    (FInner ? Place.InnerCell : Place.Cell) = std::min(FCell, MaxRtfTableCells - 1);
}

void TRtfTableBuilder::RowEnded(TRichDocument& Doc,
                                const std::function<bool(int Index, TColor& Color)>& ColorOf)
{
    if (FFirst >= 0) {
        auto Row = std::make_shared<TRichTableRow>(FRow);
        const auto CellOf = [this](const TRichTablePlace& Place) {
            return FInner ? Place.InnerCell : Place.Cell;
        };
        int Cells = 1;
        for (int I = FFirst; I < Doc.ParagraphCount(); ++I)
            Cells = std::max(Cells, CellOf(Doc.Paragraph(I).Format.Table) + 1);
        ShareOutEmptyCells(*Row);
        // Cells the definition lacks get a width of their own.
        while (static_cast<int>(Row->Cells.size()) < Cells) {
            TRichTableCell Cell;
            Cell.Right = Row->Width() + DefaultCellWidth;
            Row->Cells.push_back(Cell);
        }
        for (std::size_t I = 0; I < FBorderColors.size() && I < Row->Cells.size(); ++I) {
            TRichTableCell& Cell = Row->Cells[I];
            // A colour for no line is none.
            if (Cell.Borders != 0)
                Cell.AutoBorderColor = !ColorOf(FBorderColors[I], Cell.BorderColor);
        }
        // Each half of a place is its own builder's: an inner row's paragraphs get their outer
        // row later, and keep the inner one then.
        for (int I = FFirst; I < Doc.ParagraphCount(); ++I) {
            TRichTablePlace Place = Doc.Paragraph(I).Format.Table;
            (FInner ? Place.InnerRow : Place.Row) = Row;
            Doc.SetParagraphTable(I, std::move(Place));
        }
    }
    FFirst = -1;
    FCell = 0;
}
