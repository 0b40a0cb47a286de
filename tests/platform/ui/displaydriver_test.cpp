// Tests of what the display driver is told about where windows go: owned pop-ups relative to
// their owner's native window, the rest on the screen.
#include "tests/platform/ui/uitest.h"

#include "platform/ui/displaydriver.h"
#include "platform/ui/headless/headlessdriver.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

using TestSupport::Headless;

namespace {

// The owner sits at screen (100, 50) with size 300x200; screen (130, 80, 170, 100) minus that
// origin gives (30, 30, 70, 50). Only caption-less pop-ups whose owner has a native window are
// placed relative to it, and every other case keeps screen bounds with RelativeTo 0.
TEST(NativeBounds, OnlyCaptionlessOwnedPopUpsArePlacedRelativeToTheirOwner)
{
    TRecordingWindow Owner(WS_OVERLAPPEDWINDOW);
    SetWindowPos(Owner.Handle, 0, 100, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    TRecordingWindow Child(WS_CHILD, Owner.Handle);
    const TRect Screen = Rect(130, 80, 170, 100);
    struct TCase {
        const char* What;
        DWORD Style;
        HWND Owner;
        TRect Bounds;
        HWND RelativeTo;
    };
    const TCase Cases[] = {
        {"a menu", WS_POPUP, Owner.Handle, Rect(30, 30, 70, 50), Owner.Handle},
        {"a hint with a border", WS_POPUP | WS_BORDER, Owner.Handle, Rect(30, 30, 70, 50),
         Owner.Handle},
        {"an owned dialog", WS_POPUP | WS_CAPTION, Owner.Handle, Screen, 0},
        {"a pop-up of nobody", WS_POPUP, 0, Screen, 0},
        {"an owned overlapped window", WS_OVERLAPPEDWINDOW, Owner.Handle, Screen, 0},
        {"a pop-up of a window without a native one", WS_POPUP, Child.Handle, Screen, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // The child has no native window of its own, so the pop-up it owns falls back to the
        // screen.
        const TNativeBounds Native = NativeBoundsOf(Screen, Case.Style, Case.Owner);
        EXPECT_EQ(Native.Bounds, Case.Bounds);
        EXPECT_EQ(Native.RelativeTo, Case.RelativeTo);
    }
}

TEST(NativeBounds, AnOwnedPopUpReachesTheDriverRelativeToItsOwner)
{
    TRecordingWindow Owner(WS_OVERLAPPEDWINDOW);
    SetWindowPos(Owner.Handle, 0, 100, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND Popup = CreateWindowEx(WS_EX_TOOLWINDOW, "TRecordingWindow", "", WS_POPUP, 130, 80,
                                      40, 20, Owner.Handle);
    ASSERT_NE(Popup, 0u);
    const THeadlessDriver::TNativeWindow* Native = Headless().Find(Popup);
    ASSERT_NE(Native, nullptr);
    // The driver keeps both views: Placed relative to the owner, and Bounds in screen coordinates.
    EXPECT_EQ(Native->RelativeTo, Owner.Handle);
    EXPECT_EQ(Native->Placed, Rect(30, 30, 70, 50));
    EXPECT_EQ(Native->Bounds, Rect(130, 80, 170, 100)) << "the screen position is the same";

    SetWindowPos(Popup, 0, 90, 260, 40, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Native->RelativeTo, Owner.Handle);
    // After the move, Placed is (90 - 100, 260 - 50) = (-10, 210): negative offsets are kept
    // rather than clamped.
    EXPECT_EQ(Native->Placed, Rect(-10, 210, 30, 230)) << "left of and below its owner";
    EXPECT_EQ(Native->Bounds, Rect(90, 260, 130, 280));

    // The owner itself is placed on the screen.
    const THeadlessDriver::TNativeWindow* OwnerNative = Headless().Find(Owner.Handle);
    ASSERT_NE(OwnerNative, nullptr);
    EXPECT_EQ(OwnerNative->RelativeTo, 0u);
    EXPECT_EQ(OwnerNative->Bounds, Rect(100, 50, 400, 250));
    // The pop-up is destroyed while its owner still exists.
    DestroyWindow(Popup);
}

} // namespace
