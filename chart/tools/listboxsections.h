// chart/tools/listboxsections.h: the four sections of a row of the chart list box (icon, check
// box, colour, title) as plain functions: their widths, left edges and the hit test, and what a
// press, a double-click, the cursor and a chart event do in them.
#pragma once

#include <array>

enum TListBoxSection { lsIcon = 0, lsCheck = 1, lsColor = 2, lsTitle = 3, lsNone = -1 };

struct TListBoxSections {
    std::array<bool, 4> Visible{true, true, true, true};

    static constexpr std::array<int, 4> Widths{26, 16, 26, 216};

    // The sum of the widths of the visible sections before Section.
    int Left(TListBoxSection Section) const;
    // The visible section with X strictly between its left edge and its left edge plus width.
    TListBoxSection At(int X) const;
};

// A press of the mouse (on a row, with a selection).
enum class TListBoxPress { None, ToggleActive, StartDrag };
TListBoxPress ListBoxPressAction(TListBoxSection Section, bool EnableDrag, bool AfterDoubleClick,
                                 bool LeftOnly);

// A double-click on a selected row.
enum class TListBoxDoubleClick { None, ChangeType, ChangeColor, TitleEvent };
TListBoxDoubleClick ListBoxDoubleClickAction(TListBoxSection Section, bool EnableChangeType,
                                             bool EnableChangeColor, bool HasSeriesColor);

// The hand pointer over the icon and colour sections while their double-click is enabled.
bool ListBoxHandCursor(TListBoxSection Section, bool EnableChangeType, bool EnableChangeColor);

// A series event of the chart (its code).
enum class TListBoxChartEvent { None, Refill, DeleteRow, Retitle, Repaint };
TListBoxChartEvent ListBoxChartEventAction(int Code);
