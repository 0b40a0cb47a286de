// A moving button held down repeats after 500 ms and then every 100 ms on virtual time, clicks
// once more on release, and stops while the mouse is off it.
#include "platform/loop/virtualtime.h"
#include "tests/dataaware/dialogs/wwnavtest.h"

#include <gtest/gtest.h>

namespace WwNavRepeatTest {

class WwNavRepeat : public WwNavTest::NavigatorTest {};

TEST_F(WwNavRepeat, HoldingNextRepeatsAfterTheDelayThenAtTheInterval)
{
    TVirtualTime Time;
    TwwNavButton* Next = ButtonOf(nbsNext);
    MouseButtonAt(Next, 5, 5, true);
    EXPECT_TRUE(Next->Repeating());
    Spend(Time, 490);
    EXPECT_EQ(CurrentId(), 1);
    Spend(Time, 20);
    EXPECT_EQ(CurrentId(), 2);
    Spend(Time, 100);
    EXPECT_EQ(CurrentId(), 3);
    Spend(Time, 100);
    EXPECT_EQ(CurrentId(), 4);
    MouseButtonAt(Next, 5, 5, false);
    EXPECT_EQ(CurrentId(), 5); // the release is the normal click
    EXPECT_FALSE(Next->Repeating());
    Spend(Time, 300);
    EXPECT_EQ(CurrentId(), 5);
}

TEST_F(WwNavRepeat, SlidingOffStopsTheRepeatAndComingBackStartsItAgain)
{
    TVirtualTime Time;
    Nav->RepeatInterval()->SetInitialDelay(200);
    Nav->RepeatInterval()->SetInterval(50);
    TwwNavButton* Next = ButtonOf(nbsNext);
    MouseButtonAt(Next, 5, 5, true);
    Spend(Time, 210);
    EXPECT_EQ(CurrentId(), 2);
    MouseMoveAt(Next, -30, 5);
    EXPECT_FALSE(Next->Repeating());
    Spend(Time, 300);
    EXPECT_EQ(CurrentId(), 2);
    MouseMoveAt(Next, 5, 5);
    Spend(Time, 260);
    EXPECT_EQ(CurrentId(), 4);
    // Released off the button: no click.
    MouseMoveAt(Next, -30, 5);
    MouseButtonAt(Next, -30, 5, false, false);
    EXPECT_EQ(CurrentId(), 4);
    // A button that does not move clicks only once.
    TwwNavButton* Edit = ButtonOf(nbsEdit);
    MouseButtonAt(Edit, 5, 5, true);
    EXPECT_FALSE(Edit->Repeating());
    MouseButtonAt(Edit, 5, 5, false);
    EXPECT_EQ(Table->State(), dsEdit);
}

TEST_F(WwNavRepeat, TheRepeatStopsAtTheEnd)
{
    TVirtualTime Time;
    Table->MoveBy(6);
    TwwNavButton* Next = ButtonOf(nbsNext);
    MouseButtonAt(Next, 5, 5, true);
    Spend(Time, 1000);
    EXPECT_EQ(CurrentId(), 9);
    EXPECT_FALSE(Next->Enabled());
    EXPECT_FALSE(Next->Repeating());
    MouseButtonAt(Next, 5, 5, false);
    EXPECT_EQ(CurrentId(), 9);
}

} // namespace WwNavRepeatTest
