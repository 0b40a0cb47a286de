// The latch the windowless buttons share: going down in a group, a press dragged in and out and
// released, the disabled face.
#include "platform/stdctrls/buttonlatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets the group first, since SetDown(true) with group 0 leaves the latch up. AllowAllUp is forced
// on around SetDown, since SetDown(false) on a down latch is refused without it. The asked
// AllowAllUp is set last.
TButtonLatch Latch(int Group, bool AllowAllUp, bool Down)
{
    TButtonLatch L;
    L.SetGroupIndex(Group);
    L.SetAllowAllUp(true);
    L.SetDown(Down);
    L.SetAllowAllUp(AllowAllUp);
    return L;
}

} // namespace

TEST(ButtonLatch, GoesDownOnlyInAGroupAndUpOnlyWhenAllUpIsAllowed)
{
    // Set is passed to SetDown and Changed is its expected return. In "up refused without
    // AllowAllUp" the latch starts down in group 1, so SetDown(false) returns false and the face
    // stays bsExclusive.
    struct TCase {
        const char* Name;
        int Group;
        bool AllowAllUp;
        bool Down;
        bool Set;
        bool Changed;
        bool DownAfter;
        TButtonState State;
    };
    const std::vector<TCase> Cases = {
        {"no group stays up", 0, true, false, true, false, false, bsUp},
        {"a group's button goes down", 1, false, false, true, true, true, bsExclusive},
        {"down again changes nothing", 1, false, true, true, false, true, bsExclusive},
        {"up refused without AllowAllUp", 1, false, true, false, false, true, bsExclusive},
        {"up with AllowAllUp", 1, true, true, false, true, false, bsUp},
    };
    for (const TCase& C : Cases) {
        TButtonLatch L = Latch(C.Group, C.AllowAllUp, C.Down);
        EXPECT_EQ(L.SetDown(C.Set), C.Changed) << C.Name;
        EXPECT_EQ(L.Down(), C.DownAfter) << C.Name;
        EXPECT_EQ(L.State(), C.State) << C.Name;
    }
}

TEST(ButtonLatch, AnotherButtonGoingDownReleasesThisOne)
{
    TButtonLatch L = Latch(1, false, true);
    // OtherWentDown(true) releases a down latch and returns true. With false, or on a latch that
    // is already up, it changes nothing and returns false.
    EXPECT_FALSE(L.OtherWentDown(false));
    EXPECT_TRUE(L.Down());
    EXPECT_TRUE(L.OtherWentDown(true));
    EXPECT_FALSE(L.Down());
    EXPECT_EQ(L.State(), bsUp);
    EXPECT_FALSE(L.OtherWentDown(true)) << "already up";
}

TEST(ButtonLatch, APressDraggedAndReleased)
{
    struct TStep {
        char Action; // P press, I drag inside, O drag outside, R release inside, X release outside
        bool Changed;
        TButtonState State;
    };
    // In "a group's button latches", P gives bsDown and R inside gives bsExclusive with Clicked
    // and Down true. In "a latched one stays without AllowAllUp" the press changes nothing, but
    // the release still reports one.
    struct TCase {
        const char* Name;
        int Group;
        bool AllowAllUp;
        bool Down;
        std::vector<TStep> Steps;
        bool Clicked;
        bool DownAfter;
    };
    const std::vector<TCase> Cases = {
        {"a plain click",
         0,
         false,
         false,
         {{'P', true, bsDown}, {'I', false, bsDown}, {'R', true, bsUp}},
         true,
         false},
        {"dragged out and released outside",
         0,
         false,
         false,
         {{'P', true, bsDown},
          {'O', true, bsUp},
          {'I', true, bsDown},
          {'O', true, bsUp},
          {'X', true, bsUp}},
         false,
         false},
        {"released outside without a drag",
         1,
         false,
         false,
         {{'P', true, bsDown}, {'X', true, bsUp}},
         false,
         false},
        {"a group's button latches",
         1,
         false,
         false,
         {{'P', true, bsDown}, {'R', true, bsExclusive}},
         true,
         true},
        {"a latched one stays without AllowAllUp",
         1,
         false,
         true,
         {{'P', false, bsExclusive},
          {'O', false, bsExclusive},
          {'I', false, bsExclusive},
          {'R', true, bsExclusive}},
         true,
         true},
        {"a latched one goes up with AllowAllUp",
         1,
         true,
         true,
         {{'P', false, bsExclusive}, {'R', true, bsUp}},
         true,
         false},
        {"no press, no release",
         0,
         false,
         false,
         {{'I', false, bsUp}, {'R', false, bsUp}},
         false,
         false},
    };
    for (const TCase& C : Cases) {
        TButtonLatch L = Latch(C.Group, C.AllowAllUp, C.Down);
        bool Clicked = false;
        for (std::size_t I = 0; I < C.Steps.size(); ++I) {
            const TStep& S = C.Steps[I];
            const std::string Where = std::string(C.Name) + ", step " + std::to_string(I);
            bool Changed = false;
            switch (S.Action) {
            case 'P':
                Changed = L.Press();
                break;
            case 'I':
            case 'O':
                Changed = L.Drag(S.Action == 'I');
                break;
            // Both 'R' and 'X' land here; Release takes whether the pointer is inside.
            default: {
                const TButtonLatch::TRelease R = L.Release(S.Action == 'R');
                // Pressed tells whether a press was active, so a release without one, as in "no
                // press, no release", reports no change.
                Changed = R.Pressed;
                // Each release overwrites it, so only the last one counts.
                Clicked = R.Clicked;
                // DownChanged holds only when a press was active, the latch is in a group, the
                // release was inside and Down ended up differing from its start.
                EXPECT_EQ(R.DownChanged,
                          R.Pressed && C.Group != 0 && S.Action == 'R' && L.Down() != C.Down)
                    << Where;
            }
            }
            EXPECT_EQ(Changed, S.Changed) << Where;
            EXPECT_EQ(L.State(), S.State) << Where;
        }
        EXPECT_EQ(Clicked, C.Clicked) << C.Name;
        EXPECT_EQ(L.Down(), C.DownAfter) << C.Name;
        // No case leaves a drag behind, even one that ends outside or has no press.
        EXPECT_FALSE(L.Dragging()) << C.Name;
    }
}

// Normalise(false) shows bsDisabled whatever Down is. Normalise(true) brings back bsUp for an up
// latch and bsExclusive for a down one in a group.
TEST(ButtonLatch, TheDisabledFaceAndBack)
{
    TButtonLatch Up = Latch(1, false, false);
    Up.Normalise(false);
    EXPECT_EQ(Up.State(), bsDisabled);
    Up.Normalise(true);
    EXPECT_EQ(Up.State(), bsUp);
    TButtonLatch Down = Latch(1, false, true);
    Down.Normalise(false);
    Down.Normalise(true);
    EXPECT_EQ(Down.State(), bsExclusive);
}

// With last arguments 20 and 10, a first coordinate of 20 is outside but a second coordinate of 10
// is inside: the right edge is excluded and the bottom edge included.
TEST(ButtonLatch, TheBottomEdgeCountsAsInside)
{
    EXPECT_TRUE(InsideButton(0, 0, 20, 10));
    EXPECT_TRUE(InsideButton(19, 10, 20, 10));
    EXPECT_FALSE(InsideButton(20, 5, 20, 10));
    EXPECT_FALSE(InsideButton(-1, 5, 20, 10));
    EXPECT_FALSE(InsideButton(5, 11, 20, 10));
}
