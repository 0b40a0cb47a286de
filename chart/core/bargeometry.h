// chart/core/bargeometry.h: the arithmetic of bar series, free of canvas and axes: how the bar
// series of one chart share a category (side by side, stacked, over all points), how wide a bar
// is, where it stands along the category axis and what it stands on.
#pragma once

#include <vector>

// Scoped: a menu's break kind already takes mbNone.
enum class TMultiBar { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll };
enum TBarStyle {
    bsRectangle,
    bsPyramid,
    bsInvPyramid,
    bsCilinder,
    bsEllipse,
    bsArrow,
    bsRectGradient,
    bsCone
};

// One active series of the group, in the chart's list order.
struct TBarGroupMember {
    int Count = 0;
    int StackGroup = 0;
    bool Before = false; // stands before the series being laid out
};

struct TBarGroupFigures {
    int GroupPosition = 1;   // 1-based bar position of the series within a category
    int PointsBefore = 0;    // points of the members before it (mbSideAll)
    int GroupBarCount = 0;   // bar positions per category
    int GroupMaxPoints = -1; // the largest point count, or the page size
};

// The figures of a series of Mode and OwnStackGroup among Members; a MaxPointsPerPage above 0
// replaces the largest point count.
TBarGroupFigures BarGroupFigures(const std::vector<TBarGroupMember>& Members, TMultiBar Mode,
                                 int OwnStackGroup, int MaxPointsPerPage);
// The figures BarGroupFigures gives each member (its mode Modes[I], its own stack group, the
// members before it counted as before), worked out in one walk of the group.
std::vector<TBarGroupFigures> EachBarGroupFigures(const std::vector<TBarGroupMember>& Members,
                                                  const std::vector<TMultiBar>& Modes,
                                                  int MaxPointsPerPage);

// The widest custom bar, in pixels either way.
constexpr int MaxCustomBarSize = 65536;

struct TBarSizeInput {
    int CustomBarSize = 0;
    int GroupMaxPoints = 0;
    int GroupBarCount = 0;
    bool AutoBarSize = false;
    bool SideMargins = true;
    int BarWidthPercent = 70;
    int AxisSizePixels = 0;
    double AxisMinimum = 0;
    double AxisMaximum = 0;
};

// The width of one bar in pixels: the custom size, else the category's share rounded up to an
// even number. The same for the same input however often it is asked; 0 without points or bar
// positions.
int BarWidth(const TBarSizeInput& In);

// Pixels the bars need at each end of the category axis.
int BarCategoryMargin(int BarSize, int GroupBarCount, TMultiBar Mode, bool SideMargins);

// Where the bar's leading edge stands relative to the category's centre pixel (not used for
// mbSideAll, whose bars are centred on categories of their own).
int BarOffsetFromCentre(TMultiBar Mode, int GroupPosition, int GroupBarCount, int BarSize);

// The shift of OffsetPercent of the bar width.
int BarPercentOffset(int OffsetPercent, int BarSize);

// The sum of the values of the sign of Own (Own >= 0: those above 0, else those below 0): what a
// stacked bar stands on, given the values of the series stacked before it.
double StackSameSign(const std::vector<double>& Values, double Own);

// The value at which a 100 % stack of Total puts Value: a stack of positive values reaches 100,
// one of negative values -100. Zero is set when Total is 0 (the bar then goes to pixel 0).
double StackPercent(double Value, double Total, bool& Zero);
