// chart/core/markcover.h: the screen pixels a set of boxes covers within a domain (the marks'
// area and a pixel around it), and for each covered pixel how far the boxes over it reach each
// way. A mark looking for room asks only about the pixels around it, so its cost does not grow
// with the boxes already put down (thousands of marks, points and pieces of outline).
#pragma once

#include "platform/rtl/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class TMarkCover {
public:
    // Empty, over Domain (pixels outside it are never covered).
    void Reset(const TRect& Domain);
    const TRect& Domain() const { return FDomain; }
    // The pixels of Box within the domain become covered; each remembers Box's edges.
    void Add(const TRect& Box);
    bool Covered(int X, int Y) const;
    // The outermost edges of the boxes over (X, Y): the least left and top, the greatest right
    // and bottom; empty when none covers it.
    TRect Reach(int X, int Y) const;

private:
    static constexpr int TileSize = 32;
    // The edges of the boxes over each pixel of a tile, row by row.
    struct TTile {
        std::int32_t Left[TileSize * TileSize];
        std::int32_t Top[TileSize * TileSize];
        std::int32_t Right[TileSize * TileSize];
        std::int32_t Bottom[TileSize * TileSize];
    };
    const TTile* TileAt(int X, int Y, int& Cell) const;

    TRect FDomain{};
    int FColumns = 0;
    // Made when a box first covers one of its pixels.
    std::vector<std::unique_ptr<TTile>> FTiles;
};
