/*
 * Works out the figures that bar series share in a category, and the pixel sizes and stack values
 * that follow from them. BarGroupFigures answers for one series by walking the whole group.
 * EachBarGroupFigures answers for every member in a single walk. Their GroupBarCount and
 * GroupMaxPoints are the same figures that BarWidth takes in its input. StackSameSign and
 * StackPercent give the base and the scaled value of a stacked bar.
 */
#include "chart/core/bargeometry.h"

#include "chart/core/teemath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

TBarGroupFigures BarGroupFigures(const std::vector<TBarGroupMember>& Members, TMultiBar Mode,
                                 int OwnStackGroup, int MaxPointsPerPage)
{
    using enum TMultiBar;
    TBarGroupFigures F;
    std::vector<int> Groups;
    // GroupMaxPoints takes the largest Count. In the side modes every member adds a bar position.
    // In the stacked modes only a stack group not seen before adds one. Positions added by Before
    // members move this series further along.
    for (const TBarGroupMember& M : Members) {
        if (F.GroupMaxPoints == -1 || F.GroupMaxPoints < M.Count)
            F.GroupMaxPoints = M.Count;
        switch (Mode) {
        case mbNone:
            F.GroupBarCount = 1;
            break;
        case mbSide:
        case mbSideAll:
            ++F.GroupBarCount;
            if (M.Before)
                ++F.GroupPosition;
            break;
        case mbStacked:
        case mbStacked100:
            if (std::find(Groups.begin(), Groups.end(), M.StackGroup) == Groups.end()) {
                Groups.push_back(M.StackGroup);
                ++F.GroupBarCount;
                if (M.Before)
                    ++F.GroupPosition;
            }
            break;
        }
        if (M.Before)
            F.PointsBefore += M.Count;
    }
    // Only the stacked modes fill Groups, so there the own group's order of first appearance
    // decides the position. Example: groups 0, 1, 0 with OwnStackGroup 1 give GroupBarCount 2 and
    // GroupPosition 2.
    const auto Own = std::find(Groups.begin(), Groups.end(), OwnStackGroup);
    if (Own != Groups.end())
        F.GroupPosition = static_cast<int>(Own - Groups.begin()) + 1;
    if (MaxPointsPerPage > 0)
        F.GroupMaxPoints = MaxPointsPerPage;
    return F;
}

std::vector<TBarGroupFigures> EachBarGroupFigures(const std::vector<TBarGroupMember>& Members,
                                                  const std::vector<TMultiBar>& Modes,
                                                  int MaxPointsPerPage)
{
    using enum TMultiBar;
    // What the members share: the largest count, and the stack groups in order of appearance.
    int MaxPoints = -1;
    std::unordered_map<int, int> Groups;
    for (const TBarGroupMember& M : Members) {
        MaxPoints = std::max(MaxPoints, M.Count);
        // emplace keeps an existing key, and the size is read before the insertion. So each
        // group's value is the number of distinct groups seen before it.
        Groups.emplace(M.StackGroup, static_cast<int>(Groups.size()));
    }
    std::vector<TBarGroupFigures> Each(Members.size());
    int PointsBefore = 0;
    for (std::size_t I = 0; I < Members.size(); ++I) {
        TBarGroupFigures& F = Each[I];
        F.GroupMaxPoints = MaxPointsPerPage > 0 ? MaxPointsPerPage : MaxPoints;
        F.PointsBefore = PointsBefore;
        PointsBefore += Members[I].Count;
        // Modes needs an entry for each member.
        switch (Modes[I]) {
        case mbNone:
            F.GroupBarCount = 1;
            break;
        case mbSide:
        case mbSideAll:
            // Every earlier member counts as before this one, so the position is I + 1.
            F.GroupBarCount = static_cast<int>(Members.size());
            F.GroupPosition = static_cast<int>(I) + 1;
            break;
        case mbStacked:
        case mbStacked100:
            F.GroupBarCount = static_cast<int>(Groups.size());
            F.GroupPosition = Groups.at(Members[I].StackGroup) + 1;
            break;
        }
    }
    return Each;
}

int BarWidth(const TBarSizeInput& In)
{
    if (In.CustomBarSize != 0)
        return In.CustomBarSize;
    // A local count: asking again (the chart asks once per axis) must not narrow the bars.
    int MaxPoints = In.GroupMaxPoints;
    if (MaxPoints <= 0 || In.GroupBarCount <= 0)
        return 0;
    int Space = 0;
    if (In.AutoBarSize) {
        // The pixels are divided by the axis range plus 2. A range at or below 0 leaves Space at
        // 0, and so the width is 0.
        const double Range = In.AxisMaximum + 2 - In.AxisMinimum;
        Space = Range > 0 ? TeeRound(In.AxisSizePixels / Range) : 0;
    } else {
        // Example: 600 pixels, 5 points and side margins give 6 slots of 100. At 70 percent that
        // makes 70, which over two bar positions is 35 and goes up to the even 36.
        if (In.SideMargins)
            ++MaxPoints;
        Space = In.AxisSizePixels / MaxPoints;
    }
    int Size = TeeRound(In.BarWidthPercent * 0.01 * Space) / In.GroupBarCount;
    if (Size > 0 && Size % 2 == 1)
        ++Size;
    return Size;
}

int BarCategoryMargin(int BarSize, int GroupBarCount, TMultiBar Mode, bool SideMargins)
{
    // Wide bars of many series side by side go past 32 bits.
    std::int64_t Margin = Mode == TMultiBar::mbSideAll
                              ? BarSize
                              : std::int64_t{BarSize} * std::int64_t{GroupBarCount};
    // Example: bars of 36 in 2 positions need 72 at each end, or 36 without side margins.
    // mbSideAll counts a single bar.
    if (!SideMargins)
        Margin /= 2;
    return static_cast<int>(std::clamp<std::int64_t>(Margin, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int BarOffsetFromCentre(TMultiBar Mode, int GroupPosition, int GroupBarCount, int BarSize)
{
    if (Mode == TMultiBar::mbNone)
        return -(BarSize / 2);
    // Example: two positions of 36 pixels give -36 for position 1 and 0 for position 2, so the
    // pair spans 72 pixels centred on the category.
    return TeeRound((GroupPosition - GroupBarCount * 0.5 - 1) * BarSize);
}

int BarPercentOffset(int OffsetPercent, int BarSize)
{
    return TeeRound(OffsetPercent * BarSize * 0.01);
}

double StackSameSign(const std::vector<double>& Values, double Own)
{
    double Sum = 0;
    // Values equal to 0 never count. With {3, 0, -2, 5}, Own 1 sums 8 and Own -1 sums -2.
    for (double V : Values)
        if (Own >= 0 ? V > 0 : V < 0)
            Sum += V;
    return Sum;
}

double StackPercent(double Value, double Total, bool& Zero)
{
    // Example: Value -5 in a stack totalling -20 gives -25. A Total of 0 answers 0 with Zero set,
    // so there is no division by 0.
    Zero = Total == 0;
    // A stack of negative values has a negative total: it hangs down to -100, never flips up
    // over the positive stack.
    return Zero ? 0 : Value * 100 / std::abs(Total);
}
