// Where dragged columns land: plain columns either way, a whole group, a column kept inside its
// group, columns dropped onto a group landing beside it; and when the drag's timer scrolls.
#include "dataaware/grid/wwgridcoldrag.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Applies the moves to the column names, as the base grid's MoveColumn does.
std::vector<std::string> Moved(std::vector<std::string> Names, int First, int Last, int Target,
                               bool WithinGroup, const std::vector<std::string>& Groups)
{
    for (const auto& [From, To] :
         wwgridcoldrag::DropMoves(Groups, First, Last, Target, WithinGroup)) {
        const std::string Name = Names[std::size_t(From)];
        Names.erase(Names.begin() + From);
        Names.insert(Names.begin() + To, Name);
    }
    return Names;
}

} // namespace

TEST(GridColumnDrop, ColumnsLandWhereTheirKindAllows)
{
    // The indicator, then A, B (group G), C (group G), D, E.
    const std::vector<std::string> Names = {"*", "A", "B", "C", "D", "E"};
    const std::vector<std::string> Groups = {"", "", "G", "G", "", ""};
    struct TCase {
        const char* What;
        int First, Last, Target;
        bool WithinGroup;
        std::vector<std::string> Expected;
    };
    const std::vector<TCase> Cases = {
        {"plain column right", 1, 1, 5, false, {"*", "B", "C", "D", "E", "A"}},
        {"plain column left", 5, 5, 4, false, {"*", "A", "B", "C", "E", "D"}},
        {"onto itself", 4, 4, 4, false, Names},
        {"group right", 2, 3, 4, false, {"*", "A", "D", "B", "C", "E"}},
        {"group left", 2, 3, 1, false, {"*", "B", "C", "A", "D", "E"}},
        {"group onto itself", 2, 3, 3, false, Names},
        {"plain from the left onto the group", 1, 1, 2, false, {"*", "B", "C", "A", "D", "E"}},
        {"plain from the right onto the group", 5, 5, 3, false, {"*", "A", "E", "B", "C", "D"}},
        {"within the group", 3, 3, 2, true, {"*", "A", "C", "B", "D", "E"}},
        {"within the group, dropped outside", 2, 2, 5, true, {"*", "A", "C", "B", "D", "E"}},
        {"within the group, dropped left of it", 2, 2, 1, true, Names},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(Moved(Names, C.First, C.Last, C.Target, C.WithinGroup, Groups), C.Expected);
    }
}

TEST(GridColumnDrop, TheTimerScrollsOnlyAtTheEdgeTheMouseMovesTo)
{
    // Scrolling area from x 12 to 200; columns 1 to 9, 8 the last left column.
    struct TCase {
        int X, Direction, LeftCol, Expected;
    };
    const std::vector<TCase> Cases = {
        {195, 1, 3, 1},  {189, 1, 3, 0}, {195, -1, 3, 0}, {195, 1, 8, 0},
        {15, -1, 3, -1}, {22, -1, 3, 0}, {15, 1, 3, 0},   {15, -1, 1, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.X) + " " + std::to_string(C.Direction));
        EXPECT_EQ(wwgridcoldrag::EdgeScrollStep(C.X, C.Direction, 12, 200, C.LeftCol, 1, 8),
                  C.Expected);
    }
}
