// The chart list box's row sections as plain functions: the left edges with sections hidden,
// the hit test, and what a press, a double-click, the cursor and a chart event do.
#include "chart/tools/listboxsections.h"

#include <gtest/gtest.h>

#include <vector>

namespace ListBoxSectionsTest {

// Sections run icon, check, colour, title, 26, 16 and 26 pixels wide from lefts 0, 26, 42 and 68.
// A hidden section adds no width: with the icon hidden, the check starts at 0, the colour at 16
// and the title at 42. Hiding the title moves nothing.
TEST(ListBoxSections, LeftEdgesAddTheVisibleSectionsBefore)
{
    struct Case {
        std::array<bool, 4> Visible;
        std::array<int, 4> Lefts;
    };
    const std::vector<Case> Cases = {
        {{true, true, true, true}, {0, 26, 42, 68}},
        {{false, true, true, true}, {0, 0, 16, 42}}, // no icon: box at 2, title at 42 + 1
        {{true, false, true, true}, {0, 26, 26, 52}},
        {{true, true, false, true}, {0, 26, 42, 42}},
        {{true, true, true, false}, {0, 26, 42, 68}},
    };
    for (const Case& C : Cases) {
        TListBoxSections S;
        S.Visible = C.Visible;
        for (int I = 0; I < 4; ++I)
            EXPECT_EQ(S.Left(static_cast<TListBoxSection>(I)), C.Lefts[static_cast<std::size_t>(I)])
                << I;
    }
}

TEST(ListBoxSections, APointIsInASectionStrictlyInsideItsEdges)
{
    TListBoxSections S;
    // Each left edge (0, 26, 42, 68) belongs to no section. The title ends at 284, so both 284 and
    // 500 are in no section.
    const std::vector<std::pair<int, TListBoxSection>> All = {
        {0, lsNone},    {1, lsIcon},   {25, lsIcon},  {26, lsNone}, {27, lsCheck},
        {41, lsCheck},  {42, lsNone},  {43, lsColor}, {68, lsNone}, {69, lsTitle},
        {283, lsTitle}, {284, lsNone}, {500, lsNone},
    };
    for (const auto& [X, Section] : All)
        EXPECT_EQ(S.At(X), Section) << X;
    S.Visible[lsIcon] = false;
    // With the icon hidden, 5 falls in the check (0 to 16) and 50 in the title (from 42). With the
    // colour also hidden, the title starts at 16, so 20 is in the title.
    EXPECT_EQ(S.At(5), lsCheck);
    EXPECT_EQ(S.At(50), lsTitle);
    S.Visible[lsColor] = false;
    EXPECT_EQ(S.At(20), lsTitle);
}

TEST(ListBoxSections, WhatThePressesAndTheCursorDo)
{
    // A press on the check toggles the series even with the other flags off. A press on the title
    // starts a drag only when the second and fourth flags are true and the third is false. The
    // icon never starts a drag.
    EXPECT_EQ(ListBoxPressAction(lsCheck, false, true, false), TListBoxPress::ToggleActive);
    EXPECT_EQ(ListBoxPressAction(lsTitle, true, false, true), TListBoxPress::StartDrag);
    EXPECT_EQ(ListBoxPressAction(lsTitle, false, false, true), TListBoxPress::None);
    EXPECT_EQ(ListBoxPressAction(lsTitle, true, true, true), TListBoxPress::None)
        << "the press that follows a double-click";
    EXPECT_EQ(ListBoxPressAction(lsTitle, true, false, false), TListBoxPress::None)
        << "Shift, Ctrl or another button";
    EXPECT_EQ(ListBoxPressAction(lsIcon, true, false, true), TListBoxPress::None);

    using D = TListBoxDoubleClick;
    // An icon double-click changes the type only with the first flag. The colour needs all three
    // flags. The title raises its event whatever the flags. The check does nothing.
    EXPECT_EQ(ListBoxDoubleClickAction(lsIcon, true, true, true), D::ChangeType);
    EXPECT_EQ(ListBoxDoubleClickAction(lsIcon, false, true, true), D::None);
    EXPECT_EQ(ListBoxDoubleClickAction(lsColor, true, true, true), D::ChangeColor);
    EXPECT_EQ(ListBoxDoubleClickAction(lsColor, true, true, false), D::None) << "a pie";
    EXPECT_EQ(ListBoxDoubleClickAction(lsColor, true, false, true), D::None);
    EXPECT_EQ(ListBoxDoubleClickAction(lsTitle, false, false, true), D::TitleEvent);
    EXPECT_EQ(ListBoxDoubleClickAction(lsCheck, true, true, true), D::None);

    // The hand cursor shows over the icon with the first flag and over the colour with the second.
    // It never shows over the title.
    EXPECT_TRUE(ListBoxHandCursor(lsIcon, true, false));
    EXPECT_FALSE(ListBoxHandCursor(lsIcon, false, true));
    EXPECT_TRUE(ListBoxHandCursor(lsColor, false, true));
    EXPECT_FALSE(ListBoxHandCursor(lsTitle, true, true));
}

TEST(ListBoxSections, ChartEventsByCode)
{
    using E = TListBoxChartEvent;
    // Codes 0 and 4 refill the list, 1 deletes a row, 2 retitles it, 3 and 5 repaint, and 6 and 7
    // do nothing.
    const std::vector<E> Expected = {E::Refill, E::DeleteRow, E::Retitle, E::Repaint,
                                     E::Refill, E::Repaint,   E::None,    E::None};
    for (int Code = 0; Code < 8; ++Code)
        EXPECT_EQ(ListBoxChartEventAction(Code), Expected[static_cast<std::size_t>(Code)]) << Code;
}

} // namespace ListBoxSectionsTest
