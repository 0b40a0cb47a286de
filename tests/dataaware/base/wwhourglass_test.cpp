/*
 * Checks that TwwHourGlass sets the screen cursor to crHourGlass while it is in scope and that
 * crDefault is back once it goes out of scope, including when an exception leaves the scope. A
 * second case checks that it can be built when no Screen exists.
 */
#include "dataaware/base/wwhourglass.h"

#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(WwHourGlass, ShownForTheScopeAndGoneAfterAnError)
{
    TApplication App(nullptr);
    ASSERT_NE(Screen, nullptr);
    {
        TwwHourGlass HourGlass;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
    try {
        TwwHourGlass HourGlass;
        throw std::runtime_error("the statement failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// Runs only when no Screen exists, and is skipped otherwise.
TEST(WwHourGlass, NothingWithoutAScreen)
{
    if (Screen != nullptr)
        GTEST_SKIP() << "a screen is still up";
    TwwHourGlass HourGlass; // must not touch a screen that is not there
}
