// chart/core/boxgrid.h: boxes on the screen filed by the square cells they lie in, so that those
// meeting a box are found among the few around it rather than among all of them (thousands of
// marks in one drawing).
#pragma once

#include "platform/rtl/geometry.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TBoxGrid {
public:
    void Clear();
    void Add(const TRect& Box);
    // Calls Visit once for each box added that meets Box: each one's left edge before the other's
    // right and top edge above the other's bottom (boxes that share a pixel, and an empty one
    // between the edges of the other).
    void ForEachMeeting(const TRect& Box, const std::function<void(const TRect&)>& Visit);

private:
    static constexpr int CellSize = 64;
    // A box over more cells than this is looked at by every search instead.
    static constexpr std::int64_t MostCells = 64;
    std::vector<TRect> FBoxes;
    // When each box was last visited, so that one found in several cells counts once.
    std::vector<std::uint32_t> FSeen;
    std::uint32_t FSearch = 0;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> FCells;
    std::vector<std::size_t> FLarge;
};
