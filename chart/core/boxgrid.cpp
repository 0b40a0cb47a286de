/*
 * Files screen rectangles in a hash of 64-pixel square cells, so that a search visits only the
 * boxes in the cells it touches. Boxes that are empty or span more than MostCells cells go on
 * FLarge, which every search scans. ForEachMeeting stamps each box with the search's number, so a
 * box filed in several cells is reported once. Clear drops every box and cell.
 */
#include "chart/core/boxgrid.h"

#include <algorithm>

namespace {

// This is floor division, so negative coordinates fall in negative cells. With Size 64, -1 and -64
// map to cell -1, and -65 maps to cell -2.
int CellOf(int At, int Size)
{
    return At >= 0 ? At / Size : -((-At + Size - 1) / Size);
}

std::int64_t Key(int CX, int CY)
{
    // CY is cast to unsigned before the OR, so a negative CY does not fill the high half that
    // holds CX.
    return (static_cast<std::int64_t>(CX) << 32) | static_cast<std::uint32_t>(CY);
}

bool Meet(const TRect& A, const TRect& B)
{
    // The rectangles are half-open, so boxes that only touch along an edge do not meet.
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

void TBoxGrid::Clear()
{
    FBoxes.clear();
    FSeen.clear();
    FCells.clear();
    FLarge.clear();
}

void TBoxGrid::Add(const TRect& Box)
{
    const std::size_t Index = FBoxes.size();
    FBoxes.push_back(Box);
    FSeen.push_back(0);
    // Right - 1 and Bottom - 1 are the last pixels inside the box. Left 0 with Right 64 lies in
    // cell 0 only.
    const int X0 = CellOf(Box.Left, CellSize), X1 = CellOf(Box.Right - 1, CellSize);
    const int Y0 = CellOf(Box.Top, CellSize), Y1 = CellOf(Box.Bottom - 1, CellSize);
    // An empty box lies in no cell, yet the edges' test below may find it between two others.
    if (X1 < X0 || Y1 < Y0 ||
        (std::int64_t{X1} - X0 + 1) * (std::int64_t{Y1} - Y0 + 1) > MostCells) {
        FLarge.push_back(Index);
        return;
    }
    // A box is listed in every cell it covers, which is why ForEachMeeting needs the seen-stamps.
    for (int CY = Y0; CY <= Y1; ++CY)
        for (int CX = X0; CX <= X1; ++CX)
            FCells[Key(CX, CY)].push_back(Index);
}

void TBoxGrid::ForEachMeeting(const TRect& Box, const std::function<void(const TRect&)>& Visit)
{
    if (FBoxes.empty())
        return;
    // FSeen starts each box at 0 and FSearch is always at least 1 during a search, so 0 always
    // means not seen in this search.
    if (++FSearch == 0) { // the stamps went round: none is recent
        std::fill(FSeen.begin(), FSeen.end(), 0);
        FSearch = 1;
    }
    const auto Look = [&](std::size_t Index) {
        if (FSeen[Index] == FSearch)
            return;
        FSeen[Index] = FSearch;
        if (Meet(FBoxes[Index], Box))
            Visit(FBoxes[Index]);
    };
    // The boxes on FLarge are filed in no cell, so every search must look at each of them.
    for (const std::size_t Index : FLarge)
        Look(Index);
    const int X0 = CellOf(Box.Left, CellSize), X1 = CellOf(Box.Right - 1, CellSize);
    const int Y0 = CellOf(Box.Top, CellSize), Y1 = CellOf(Box.Bottom - 1, CellSize);
    // An empty box, or one far larger than the cells (none in a drawing), looks at every box.
    if (X1 < X0 || Y1 < Y0 ||
        (std::int64_t{X1} - X0 + 1) * (std::int64_t{Y1} - Y0 + 1) >
            static_cast<std::int64_t>(FCells.size())) {
        for (std::size_t Index = 0; Index < FBoxes.size(); ++Index)
            Look(Index);
        return;
    }
    for (int CY = Y0; CY <= Y1; ++CY)
        for (int CX = X0; CX <= X1; ++CX)
            if (const auto Cell = FCells.find(Key(CX, CY)); Cell != FCells.end())
                for (const std::size_t Index : Cell->second)
                    Look(Index);
}
