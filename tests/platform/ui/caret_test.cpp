// tests/platform/ui/caret_test.cpp: the caret as the screen shows it: inverted over the window's
// picture, blinking on the clock, and never left behind by painting or moving.
#include "tests/platform/ui/uitest.h"

#include "platform/gfx/bitmap.h"
#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/windowdc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Paper is the one colour the owner fills its whole client area with, so every pixel of the owner
// reads back either as Native(Colour) or as its inverse; BoxShows depends on that uniform picture.
constexpr TColor Paper = 0x00302010; // what the window paints (0x00BBGGRR)
// Shown and Kept add OwnerX and OwnerY to client coordinates to index the top-level window's
// pixels, so they must match the Bounds given to Owner in SetUp.
constexpr int OwnerX = 10;           // the owner's place in the top-level window
constexpr int OwnerY = 6;

// A form with a child window that paints itself in one colour; the child owns the caret.
class CaretTest : public ::testing::Test {
protected:
    // The form is a 100x50 pop-up, and the owner is a 60x30 child placed at (OwnerX, OwnerY)
    // inside it; the final PumpPending delivers the first paints before any test reads pixels.
    void SetUp() override
    {
        Form = std::make_unique<TRecordingWindow>(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "",
                                                  0, 0, TRect{0, 0, 100, 50});
        Owner = std::make_unique<TRecordingWindow>(WS_CHILD | WS_VISIBLE, Form->Handle,
                                                   "TRecordingWindow", "", 0, 0,
                                                   Bounds(OwnerX, OwnerY, 60, 30));
        // The handler reads Colour at each WM_PAINT rather than at SetUp, so a test changes Colour
        // and invalidates the window to get a new picture; every other message goes to
        // DefWindowProc.
        Owner->OnMessage = [this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Msg != WM_PAINT)
                return DefWindowProc(Wnd, Msg, WParam, LParam);
            TPaintStruct PS;
            HDC DC = BeginPaint(Wnd, PS);
            DC->Brush()->SetColor(Colour);
            // The fill covers exactly the owner's 60x30 client area, which leaves no pixel of
            // another colour for BoxShows to trip on.
            DC->FillRect(Rect(0, 0, 60, 30));
            EndPaint(Wnd, PS);
            return 0;
        };
        PumpPending();
    }
    void TearDown() override
    {
        // The caret is destroyed while its owner still exists, and the child window goes before
        // the form it sits in.
        DestroyCaret();
        Owner.reset();
        Form.reset();
    }

    // What the screen shows at (X, Y) of the owner's client area (0x00RRGGBB).
    std::uint32_t Shown(int X, int Y) const
    {
        // Shown reads the headless driver's native pixels, which include the caret; the
        // dynamic_cast on a reference throws std::bad_cast if another driver is installed. Client
        // pixel (5, 4) is row 10, column 15 of the top-level window, at index 10 * Width + 15.
        const auto* Native =
            dynamic_cast<THeadlessDriver&>(DisplayDriver()).Find(GetTopLevelWindow(Owner->Handle));
        return Native->Pixels[static_cast<std::size_t>(Y + OwnerY) * Native->Width + X + OwnerX];
    }
    // What the back buffer keeps there.
    std::uint32_t Kept(int X, int Y) const
    {
        // Kept reads the form's back buffer rather than the screen, so it shows whether the caret
        // ever landed in the buffer itself.
        return WindowBackBuffer(Form->Handle)->Raster().ScanLine(Y + OwnerY)[X + OwnerX];
    }
    // Converts a TColor (0x00BBGGRR) into the screen's order so that it compares directly with
    // Shown.
    static std::uint32_t Native(TColor C) { return TRasterDevice::ToNative(C); }
    // True when every pixel of Box shows the paper inverted (Inverted) or as it is.
    bool BoxShows(const TRect& Box, bool Inverted) const
    {
        // BoxShows stops at the first mismatch, and an empty box passes. XOR with 0xFFFFFF flips
        // every colour bit, so a channel of 0x20 reads 0xDF when inverted. It compares against the
        // current Colour, so a test must set Colour before it repaints.
        for (int Y = Box.Top; Y < Box.Bottom; ++Y)
            for (int X = Box.Left; X < Box.Right; ++X)
                if (Shown(X, Y) != (Native(Colour) ^ (Inverted ? 0xFFFFFFu : 0u)))
                    return false;
        return true;
    }
    void Blink()
    {
        // Advancing by exactly one blink time reaches the next toggle, and pumping delivers it so
        // the screen changes.
        Time.Advance(GetCaretBlinkTime());
        PumpPending();
    }

    // Members are constructed in declaration order, so the clock exists before the windows and
    // outlives them.
    TVirtualTime Time;
    TColor Colour = Paper;
    std::unique_ptr<TRecordingWindow> Form;
    std::unique_ptr<TRecordingWindow> Owner;
};

} // namespace

TEST_F(CaretTest, ShownCaretInvertsThePictureAndBlinksOnTheClock)
{
    // A null bitmap gives a solid caret of the given 2x10 size; the caret starts hidden, which the
    // next check relies on.
    ASSERT_TRUE(CreateCaret(Owner->Handle, nullptr, 2, 10));
    SetCaretPos(5, 4);
    EXPECT_TRUE(BoxShows(Bounds(0, 0, 60, 30), false)) << "hidden after creation";
    ShowCaret(Owner->Handle);
    EXPECT_TRUE(BoxShows(Bounds(5, 4, 2, 10), true));
    EXPECT_TRUE(BoxShows(Bounds(7, 4, 10, 10), false));
    // Only the native picture carries the inversion; the back buffer still holds paper under the
    // shown caret.
    EXPECT_EQ(Kept(5, 4), Native(Paper)) << "the buffer's own pixels never hold the caret";

    // One tick short of the blink time must not toggle, while the next single tick must: the
    // toggle falls exactly at the blink time.
    Time.Advance(GetCaretBlinkTime() - 1);
    PumpPending();
    EXPECT_TRUE(BoxShows(Bounds(5, 4, 2, 10), true)) << "not yet";
    Time.Advance(1);
    PumpPending();
    EXPECT_TRUE(BoxShows(Bounds(5, 4, 2, 10), false)) << "off after one blink time";
    Blink();
    EXPECT_TRUE(BoxShows(Bounds(5, 4, 2, 10), true)) << "on again";
}

TEST_F(CaretTest, TheWaitSleepsUntilTheNextBlink)
{
    // Fixes the blink at 400 so that the length of the wait is known; the last line sets 530 so
    // later tests see that value.
    ASSERT_TRUE(SetCaretBlinkTime(400));
    ASSERT_TRUE(CreateCaret(Owner->Handle, nullptr, 1, 8));
    ShowCaret(Owner->Handle);
    const auto Before = Time.Skipped();
    // With nothing queued, the wait skips virtual time straight to the caret's next toggle, and
    // Skipped measures how far.
    WaitMessage();
    EXPECT_EQ(Time.Skipped() - Before, 400u) << "one wait, as long as the blink";
    PumpPending();
    // The caret was shown, so the toggle reached by the wait turns it off.
    EXPECT_TRUE(BoxShows(Bounds(0, 0, 1, 8), false));
    SetCaretBlinkTime(530);
}

TEST_F(CaretTest, GreyAndBitmapCaretsInvertTheirPattern)
{
    // 1-bit rows, padded to 2 bytes: 1 is white (inverts), 0 black (keeps).
    const Byte Bits[] = {0xA0, 0, 0x50, 0, 0xF0, 0};
    // A 4x3 one-bit bitmap built from Bits, whose rows are padded to two bytes as described above.
    HBITMAP Picture = CreateBitmap(4, 3, 1, 1, Bits);
    ASSERT_NE(Picture, nullptr);
    struct TCase {
        const char* Name;
        HBITMAP Bitmap;
        TSize Size;
        std::function<bool(int, int)> Inverted;
    };
    // Passing the handle value 1 selects the grey caret, which takes its 3x4 size from the
    // arguments and inverts where X + Y is even: (0,0) inverts and (1,0) keeps. The bitmap caret
    // takes its 4x3 size from Picture and ignores the 3 and 4 passed; its predicate tests bit 7 -
    // X of row Y's first byte.
    const std::vector<TCase> Cases = {
        {"grey", reinterpret_cast<HBITMAP>(1), TSize{3, 4},
         [](int X, int Y) { return (X + Y) % 2 == 0; }},
        {"bitmap", Picture, TSize{4, 3},
         [&](int X, int Y) { return (Bits[Y * 2] >> (7 - X) & 1) != 0; }},
    };
    for (const TCase& Case : Cases) {
        ASSERT_TRUE(CreateCaret(Owner->Handle, Case.Bitmap, 3, 4)) << Case.Name;
        EXPECT_EQ(GetCaretState().Width, Case.Size.cx) << Case.Name;
        EXPECT_EQ(GetCaretState().Height, Case.Size.cy) << Case.Name;
        SetCaretPos(8, 2);
        ShowCaret(Owner->Handle);
        for (int Y = 0; Y < Case.Size.cy; ++Y)
            for (int X = 0; X < Case.Size.cx; ++X)
                EXPECT_EQ(Shown(8 + X, 2 + Y),
                          Native(Paper) ^ (Case.Inverted(X, Y) ? 0xFFFFFFu : 0u))
                    << Case.Name << " at " << X << "," << Y;
        // The strip to the right of the pattern must stay untouched, which shows the pattern's
        // width was honoured.
        EXPECT_TRUE(BoxShows(Bounds(8 + Case.Size.cx, 2, 4, 4), false)) << Case.Name;
        DestroyCaret();
        // Destroying a shown caret must restore the plain picture before the next case creates its
        // own caret.
        EXPECT_TRUE(BoxShows(Bounds(0, 0, 60, 30), false)) << Case.Name << " gone";
    }
    DeleteObject(Picture);
}

TEST_F(CaretTest, PaintingUnderTheShownCaretLeavesNoRemnant)
{
    ASSERT_TRUE(CreateCaret(Owner->Handle, nullptr, 3, 10));
    SetCaretPos(20, 5);
    ShowCaret(Owner->Handle);

    // WM_PAINT in a new colour while the caret is on.
    Colour = 0x0000C0C0;
    // With erase true, the pump delivers WM_PAINT in the new colour, and the caret must be
    // inverted again over the fresh pixels.
    InvalidateRect(Owner->Handle, nullptr, true);
    PumpPending();
    EXPECT_TRUE(BoxShows(Bounds(20, 5, 3, 10), true)) << "over the new picture";
    // Columns 0 to 19 lie left of the caret at x = 20 and must show the new picture plainly.
    EXPECT_TRUE(BoxShows(Bounds(0, 0, 20, 30), false));

    // Drawing through GetDC, over part of the caret.
    HDC DC = GetDC(Owner->Handle);
    // Colour is set before the fill because BoxShows compares against it.
    Colour = 0x00408000;
    DC->Brush()->SetColor(Colour);
    DC->FillRect(Rect(0, 0, 60, 30));
    ReleaseDC(Owner->Handle, DC);
    EXPECT_TRUE(BoxShows(Bounds(20, 5, 3, 10), true));

    // Once hidden, no trace of the caret may remain over a picture that changed while it was
    // shown.
    HideCaret(Owner->Handle);
    EXPECT_TRUE(BoxShows(Bounds(0, 0, 60, 30), false)) << "hidden: the picture alone";
    ShowCaret(Owner->Handle);
    // ShowCaret puts the caret back on, and one blink turns it off, after which the picture must
    // stand alone.
    Blink();
    EXPECT_TRUE(BoxShows(Bounds(0, 0, 60, 30), false)) << "blinked off: the picture alone";
}

TEST_F(CaretTest, MovingTheCaretLeavesNoTrace)
{
    ASSERT_TRUE(CreateCaret(Owner->Handle, nullptr, 2, 8));
    SetCaretPos(4, 4);
    ShowCaret(Owner->Handle);
    // The caret is now in its off phase; the moves below must still draw it at once at each new
    // place.
    Blink(); // off phase: a move shows it at once
    SetCaretPos(30, 10);
    EXPECT_TRUE(BoxShows(Bounds(4, 4, 2, 8), false));
    EXPECT_TRUE(BoxShows(Bounds(30, 10, 2, 8), true));
    SetCaretPos(40, 12);
    EXPECT_TRUE(BoxShows(Bounds(30, 10, 2, 8), false));
    EXPECT_TRUE(BoxShows(Bounds(40, 12, 2, 8), true));
    // Partly outside the owner: clipped to it, the form around keeps its face.
    SetCaretPos(59, 25);
    // A 2x8 caret at (59, 25) would reach x = 61 and y = 33, but the owner is only 60x30, so a 1x5
    // part shows.
    EXPECT_TRUE(BoxShows(Bounds(59, 25, 1, 5), true));
    // Column 60 lies outside the owner, in the form, which keeps its button-face colour.
    EXPECT_EQ(Shown(60, 25), Native(ColorToRGB(clBtnFace)));
}

TEST_F(CaretTest, HidingCountsAndDestroyingTakesTheCaretAway)
{
    ASSERT_TRUE(CreateCaret(Owner->Handle, nullptr, 2, 8));
    ShowCaret(Owner->Handle);
    const TRect Box = Bounds(0, 0, 2, 8);
    EXPECT_TRUE(BoxShows(Box, true));
    HideCaret(Owner->Handle);
    // A hide through a null window counts as well, so two hides are now pending.
    HideCaret(0);
    EXPECT_TRUE(BoxShows(Box, false));
    ShowCaret(Owner->Handle);
    Blink();
    // One show against two hides leaves the caret hidden, and the blink timer does not bring it
    // back.
    EXPECT_TRUE(BoxShows(Box, false)) << "one hide still holds; no blink";
    EXPECT_FALSE(GetCaretState().Visible);
    ShowCaret(0);
    EXPECT_TRUE(BoxShows(Box, true));
    // ShowCaret on a caret already shown returns false and stores no extra show, so the single
    // hide below suffices.
    EXPECT_FALSE(ShowCaret(Owner->Handle)) << "shown does not count on";
    HideCaret(Owner->Handle);
    EXPECT_TRUE(BoxShows(Box, false)) << "one hide hides it again";

    ShowCaret(Owner->Handle);
    // Destroying a shown caret removes it from the screen at once, and no later blink draws it
    // again.
    ASSERT_TRUE(DestroyCaret());
    EXPECT_TRUE(BoxShows(Box, false));
    Blink();
    EXPECT_TRUE(BoxShows(Box, false));
}
