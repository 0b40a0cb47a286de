// The chart editor form's start page and series buttons as plain functions.
#include "chart/tools/editformrules.h"

#include <gtest/gtest.h>

namespace EditFormRulesTest {

// Starts from every sub-page visible and hides the listed indexes; std::array is indexed by
// size_t, hence the cast.
TSubPagesVisible AllBut(std::initializer_list<int> Hidden)
{
    TSubPagesVisible V;
    V.fill(true);
    for (int I : Hidden)
        V[static_cast<std::size_t>(I)] = false;
    return V;
}

TEST(ChartEditorStartPage, TheFirstVisibleAtOrAfterElseTheNearestBefore)
{
    // Value-initialized, so every entry is false.
    TSubPagesVisible None{};
    // Each case gives a start index, the visibility array and the expected index. For example,
    // start 2 with 2, 3 and 4 hidden looks forward and picks 5. Start 8 with 6, 7 and 8 hidden
    // finds nothing at or after it and falls back to 5.
    const struct {
        int Start;
        TSubPagesVisible Visible;
        int Chosen;
    } Cases[] = {
        {2, AllBut({}), 2},
        {2, AllBut({2}), 3},
        {2, AllBut({2, 3, 4}), 5},
        {8, AllBut({8}), 7},       // "3D" hidden opens "Walls"
        {8, AllBut({6, 7, 8}), 5}, // the nearest visible one before
        {7, AllBut({7, 8, 6}), 5},
        {0, AllBut({0}), 1},
        {0, None, -1},        // every sub-page hidden: none
        {-1, AllBut({}), -1}, // no start page
        {9, AllBut({}), -1},  // outside the sub-pages
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ChooseStartPage(C.Start, C.Visible), C.Chosen) << C.Start;
}

TEST(ChartEditorSeriesButtons, NoSeriesLeavesOnlyAdd)
{
    // The default input has no series, so only Add is on.
    TSeriesButtonInput In;
    const TSeriesButtonStates S = SeriesButtonStates(In);
    EXPECT_TRUE(S.Add);
    EXPECT_FALSE(S.Delete || S.Title || S.Change || S.Clone || S.Up || S.Down);
    // Clearing the lowest of the seven bits in 127 turns Add off, so Add follows that bit of
    // Allowed.
    In.Allowed = TChartEditorSeriesButtons::FromBits(127 & ~1u);
    EXPECT_FALSE(SeriesButtonStates(In).Add);
}

TEST(ChartEditorSeriesButtons, EveryStyleBitAgainstDeleteChangeAndClone)
{
    // One style bit at a time, against the Delete, Change and Clone states. tssIsTemplate blocks
    // Delete and Clone but not Change; tssIsPersistent and tssHideDataSource block none of them.
    const struct {
        TChartSeriesStyleItem Bit;
        bool Delete, Change, Clone;
    } Cases[] = {
        {tssIsTemplate, false, true, false}, {tssDenyChangeType, true, false, true},
        {tssDenyDelete, false, true, true},  {tssDenyClone, true, true, false},
        {tssIsPersistent, true, true, true}, {tssHideDataSource, true, true, true},
    };
    for (const auto& C : Cases) {
        // This is the middle series of three, selected alone, so Up and Down are both open and
        // only the style bit matters.
        TSeriesButtonInput In;
        In.HasSeries = true;
        In.Style = TChartSeriesStyle{C.Bit};
        In.SelectedCount = 1;
        In.Index = 1;
        In.Count = 3;
        const TSeriesButtonStates S = SeriesButtonStates(In);
        EXPECT_EQ(S.Delete, C.Delete) << C.Bit;
        EXPECT_EQ(S.Change, C.Change) << C.Bit;
        EXPECT_EQ(S.Clone, C.Clone) << C.Bit;
        EXPECT_TRUE(S.Title && S.Add && S.Up && S.Down) << C.Bit;
    }
}

TEST(ChartEditorSeriesButtons, TheCallersBitsInheritanceAndTheSelection)
{
    TSeriesButtonInput In;
    In.HasSeries = true;
    In.SelectedCount = 1;
    In.Index = 0;
    In.Count = 2;
    TSeriesButtonStates S = SeriesButtonStates(In);
    EXPECT_FALSE(S.Up) << "the first row";
    EXPECT_TRUE(S.Down);
    In.Index = 1;
    S = SeriesButtonStates(In);
    EXPECT_TRUE(S.Up);
    EXPECT_FALSE(S.Down) << "the last row";

    // Inheritance blocks Delete and Change but leaves Clone open.
    In.Inherited = true;
    S = SeriesButtonStates(In);
    EXPECT_FALSE(S.Delete);
    EXPECT_FALSE(S.Change);
    EXPECT_TRUE(S.Clone) << "an inherited series can be cloned";
    In.Inherited = false;

    // With two selected, only Delete and Change stay on.
    In.SelectedCount = 2;
    S = SeriesButtonStates(In);
    EXPECT_FALSE(S.Title || S.Clone || S.Up || S.Down);
    EXPECT_TRUE(S.Delete && S.Change);
    In.SelectedCount = 1;

    // Member pointers pair each caller bit with its state. Removing one bit from the defaults must
    // turn that button off, and restoring the defaults turns it back on.
    const struct {
        TChartEditorSeriesButton Bit;
        bool TSeriesButtonStates::*State;
    } Bits[] = {{cebAdd, &TSeriesButtonStates::Add},
                {cebDelete, &TSeriesButtonStates::Delete},
                {cebChange, &TSeriesButtonStates::Change},
                {cebClone, &TSeriesButtonStates::Clone},
                {cebTitle, &TSeriesButtonStates::Title}};
    for (const auto& B : Bits) {
        In.Allowed = DefaultSeriesButtons - TChartEditorSeriesButtons{B.Bit};
        EXPECT_FALSE(SeriesButtonStates(In).*B.State) << B.Bit;
        In.Allowed = DefaultSeriesButtons;
        EXPECT_TRUE(SeriesButtonStates(In).*B.State) << B.Bit;
    }
}

} // namespace EditFormRulesTest
