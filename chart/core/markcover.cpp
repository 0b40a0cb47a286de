/*
 * Records, for each pixel of a domain, the outermost edges of all boxes added over it, in 32-by-32
 * tiles made only when first touched. Reset sizes the tile grid and drops every tile; Add clips a
 * box to the domain and widens the edges kept at each pixel it covers; Covered and Reach find one
 * pixel's tile and cell through TileAt.
 */
#include "chart/core/markcover.h"

#include <algorithm>
#include <limits>

void TMarkCover::Reset(const TRect& Domain)
{
    FDomain = Domain;
    const int Width = std::max(0, Domain.Width());
    const int Height = std::max(0, Domain.Height());
    // Ceiling division: a domain 100 wide takes 4 columns; a negative size counts as 0 and gives
    // no tiles.
    FColumns = (Width + TileSize - 1) / TileSize;
    FTiles.clear();
    FTiles.resize(static_cast<std::size_t>(FColumns) *
                  static_cast<std::size_t>((Height + TileSize - 1) / TileSize));
}

void TMarkCover::Add(const TRect& Box)
{
    const int X0 = std::max(Box.Left, FDomain.Left), X1 = std::min(Box.Right, FDomain.Right);
    const int Y0 = std::max(Box.Top, FDomain.Top), Y1 = std::min(Box.Bottom, FDomain.Bottom);
    // Right and Bottom are exclusive, so a box clipped to nothing adds nothing.
    if (X0 >= X1 || Y0 >= Y1)
        return;
    // Tiles run from the first covered pixel to the last one, Y1 - 1: with the domain's top at 0,
    // rows 5..69 touch tiles 0 to 2.
    for (int TY = (Y0 - FDomain.Top) / TileSize; TY <= (Y1 - 1 - FDomain.Top) / TileSize; ++TY)
        for (int TX = (X0 - FDomain.Left) / TileSize; TX <= (X1 - 1 - FDomain.Left) / TileSize;
             ++TX) {
            std::unique_ptr<TTile>& Tile =
                FTiles[static_cast<std::size_t>(TY) * static_cast<std::size_t>(FColumns) +
                       static_cast<std::size_t>(TX)];
            if (!Tile) {
                Tile = std::make_unique<TTile>();
                // These starting values let the first box's edges replace them, and a Bottom at
                // the int32 minimum reads as uncovered.
                std::fill(std::begin(Tile->Left), std::end(Tile->Left),
                          std::numeric_limits<std::int32_t>::max());
                std::fill(std::begin(Tile->Top), std::end(Tile->Top),
                          std::numeric_limits<std::int32_t>::max());
                std::fill(std::begin(Tile->Right), std::end(Tile->Right),
                          std::numeric_limits<std::int32_t>::min());
                std::fill(std::begin(Tile->Bottom), std::end(Tile->Bottom),
                          std::numeric_limits<std::int32_t>::min());
            }
            const int Left = FDomain.Left + TX * TileSize, Top = FDomain.Top + TY * TileSize;
            for (int Y = std::max(Y0, Top); Y < std::min(Y1, Top + TileSize); ++Y)
                for (int X = std::max(X0, Left); X < std::min(X1, Left + TileSize); ++X) {
                    const int Cell = (Y - Top) * TileSize + (X - Left);
                    // The box's own edges are kept, not the clipped ones, so a reach can run past
                    // the domain.
                    Tile->Left[Cell] = std::min(Tile->Left[Cell], Box.Left);
                    Tile->Top[Cell] = std::min(Tile->Top[Cell], Box.Top);
                    Tile->Right[Cell] = std::max(Tile->Right[Cell], Box.Right);
                    Tile->Bottom[Cell] = std::max(Tile->Bottom[Cell], Box.Bottom);
                }
        }
}

const TMarkCover::TTile* TMarkCover::TileAt(int X, int Y, int& Cell) const
{
    if (X < FDomain.Left || X >= FDomain.Right || Y < FDomain.Top || Y >= FDomain.Bottom)
        return nullptr;
    const int DX = X - FDomain.Left, DY = Y - FDomain.Top;
    Cell = (DY % TileSize) * TileSize + DX % TileSize;
    return FTiles[static_cast<std::size_t>(DY / TileSize) * static_cast<std::size_t>(FColumns) +
                  static_cast<std::size_t>(DX / TileSize)]
        .get();
}

bool TMarkCover::Covered(int X, int Y) const
{
    int Cell = 0;
    const TTile* Tile = TileAt(X, Y, Cell);
    // A touched tile's untouched cells keep the minimum Bottom, and any box over the pixel has its
    // Bottom above Y.
    return Tile != nullptr && Tile->Bottom[Cell] > Y;
}

TRect TMarkCover::Reach(int X, int Y) const
{
    int Cell = 0;
    const TTile* Tile = TileAt(X, Y, Cell);
    if (Tile == nullptr || Tile->Bottom[Cell] <= Y)
        return TRect{};
    return TRect{Tile->Left[Cell], Tile->Top[Cell], Tile->Right[Cell], Tile->Bottom[Cell]};
}
