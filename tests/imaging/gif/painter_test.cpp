// tests/imaging/gif/painter_test.cpp: the animation painter on a virtual clock: delays, loop
// counts, the frame order and the pixels each disposal method leaves.
#include "tests/imaging/gif/gifsamples.h"

#include "imaging/gif/gifpainter.h"
#include "platform/gfx/canvas.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Entries: 0 red, 1 blue, 2 green, 3 white.
std::unique_ptr<TGIFImage> Animation(int Frames, int Width = 4, int Height = 1)
{
    // Every frame covers the whole picture with index 0, so a frame that is shown paints red over
    // all of it.
    auto Image = std::make_unique<TGIFImage>();
    Image->Header()->SetWidth(Width);
    Image->Header()->SetHeight(Height);
    // Packed by FillColorMap with red in the low byte. Entry 2 is full-intensity green, which
    // compares as clLime.
    FillColorMap(Image->Header()->ColorMap(), {255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 255});
    for (int I = 0; I < Frames; ++I)
        AddSampleFrame(*Image, 0, 0, Width, Height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(Width) * Height, 0));
    return Image;
}

TGIFGraphicControlExtension* Control(TGIFSubImage* Frame, int Delay, int Disposal = 0)
{
    auto* GCE = new TGIFGraphicControlExtension(Frame);
    Frame->Extensions()->Add(GCE);
    // The stored delay is in hundredths. Disposal 0 is the default when a test does not pass one.
    GCE->SetDelayHundredths(Delay);
    GCE->SetDisposalMethod(Disposal);
    return GCE;
}

void Loop(TGIFSubImage* Frame, int Count)
{
    auto* Ext = new TGIFAppExtNSLoop(Frame);
    Frame->Extensions()->Add(Ext);
    Ext->SetLoops(Count);
}

// There is no poThreaded, so StartPainter plays the animation inside the call.
const TGIFPaintOptions Inline{poAnimate, poLoop, poTransparent};

struct TShow {
    int Frame;
    std::uint32_t Time;
};

// Plays Image without a thread into a 4x1 canvas; the frames shown and when.
std::vector<TShow> Play(TGIFImage& Image, TGIFPaintOptions Options = Inline,
                        TBitmap* Target = nullptr)
{
    TBitmap Own;
    if (!Target) {
        Own.SetSize(Image.Width(), Image.Height());
        Target = &Own;
    }
    std::vector<TShow> Shows;
    // Each show records the active frame and the tick at that moment. The tests expect exact
    // differences between these ticks.
    Image.OnFrameShow = [&](TObject* Sender) {
        Shows.push_back({static_cast<TGIFPainter*>(Sender)->ActiveFrame(), GetTickCount()});
    };
    TGIFPainter* Painter = nullptr;
    // Inline, the whole animation is played before StartPainter returns, and Painter is left null.
    Image.StartPainter(Painter, Target->Canvas(), Options,
                       TRect{0, 0, Image.Width(), Image.Height()});
    EXPECT_EQ(Painter, nullptr);
    return Shows;
}

std::vector<int> Frames(const std::vector<TShow>& Shows)
{
    std::vector<int> Result;
    for (const TShow& S : Shows)
        Result.push_back(S.Frame);
    return Result;
}

TEST(GIFPainter, WaitsTwelveMillisecondsPerHundredthWithinItsLimits)
{
    TVirtualTime Clock;
    auto Image = Animation(4);
    Control(Image->Images()->SubImage(0), 5);
    Control(Image->Images()->SubImage(1), 1);    // raised to 3
    Control(Image->Images()->SubImage(2), 5000); // lowered to 1000 without a thread
    const std::vector<TShow> Shows = Play(*Image);
    ASSERT_EQ(Frames(Shows), (std::vector<int>{0, 1, 2, 3}));
    // Delays of 5, 1 and 5000 hundredths become 60, 36 and 12000 ms: the delay in hundredths × 12,
    // after raising to 3 and lowering to 1000. Frame 3 has no control extension and is last, so
    // its wait is not measured.
    EXPECT_EQ(Shows[1].Time - Shows[0].Time, 60u);
    EXPECT_EQ(Shows[2].Time - Shows[1].Time, 36u);
    EXPECT_EQ(Shows[3].Time - Shows[2].Time, 12000u);
}

TEST(GIFPainter, SpeedScalesTheWaits)
{
    TVirtualTime Clock;
    auto Image = Animation(2);
    Control(Image->Images()->SubImage(0), 10);
    Image->SetSpeedPercent(200);
    const std::vector<TShow> Shows = Play(*Image);
    ASSERT_EQ(Shows.size(), 2u);
    // 10 hundredths × 12 = 120 ms, halved at 200 %.
    EXPECT_EQ(Shows[1].Time - Shows[0].Time, 60u);
}

TEST(GIFPainter, LoopCountsRepeatFromTheLoopFrame)
{
    TVirtualTime Clock;
    auto Image = Animation(4);
    Loop(Image->Images()->SubImage(2), 3);
    // Frames 0 and 1 play once, then 2 and 3 play three times.
    EXPECT_EQ(Frames(Play(*Image)), (std::vector<int>{0, 1, 2, 3, 2, 3, 2, 3}));
}

// Without a thread the animation runs inside the caller: a count of 0 or poLoopForever plays
// the frames once instead of for ever.
TEST(GIFPainter, WithoutAThreadItNeverLoopsForEver)
{
    TVirtualTime Clock;
    auto Image = Animation(2);
    Loop(Image->Images()->SubImage(0), 0);
    // Both a count of 0 and poLoopForever give one pass inline.
    EXPECT_EQ(Frames(Play(*Image)), (std::vector<int>{0, 1}));
    EXPECT_EQ(Frames(Play(*Image, Inline + TGIFPaintOptions{poLoopForever})),
              (std::vector<int>{0, 1}));
}

TEST(GIFPainter, AHandlerMayMoveTheActiveFrame)
{
    TVirtualTime Clock;
    auto Image = Animation(3);
    bool Moved = false;
    Image->OnFrameShown = [&](TObject* Sender) {
        auto* Painter = static_cast<TGIFPainter*>(Sender);
        // Moved limits the jump to once. The painter then continues from frame 0, so frames 0 and
        // 1 show twice.
        if (Painter->ActiveFrame() == 1 && !Moved) {
            Moved = true;
            Painter->SetActiveFrame(0);
        }
    };
    EXPECT_EQ(Frames(Play(*Image)), (std::vector<int>{0, 1, 0, 1, 2}));
}

// Frame 0 fills the canvas red; frame 1 paints blue at x = 1..2 with the disposal method under
// test; frame 2 paints green at x = 3. The canvas after each frame.
std::vector<std::vector<TColor>> Disposal(int Method)
{
    TVirtualTime Clock;
    auto Image = Animation(1);
    // Disposal 2 restores to this white.
    Image->SetPaintBackground(clWhite);
    // Frame 0 uses disposal 1 (leave in place), so its red stays under frame 1.
    Control(Image->Images()->SubImage(0), 0, 1);
    TGIFSubImage* Second = AddSampleFrame(*Image, 1, 0, 2, 1, {1, 1});
    Control(Second, 0, Method);
    TGIFSubImage* Third = AddSampleFrame(*Image, 3, 0, 1, 1, {2});
    // Every delay is 0, so the three frames follow one another at once.
    Control(Third, 0, 1);
    TBitmap Target;
    Target.SetSize(4, 1);
    std::vector<std::vector<TColor>> States;
    // One snapshot per shown frame, which makes three rows.
    Image->OnFrameShown = [&](TObject*) {
        std::vector<TColor> Row;
        for (int X = 0; X < 4; ++X)
            Row.push_back(Target.Canvas()->Pixels(X, 0));
        States.push_back(Row);
    };
    Play(*Image, Inline, &Target);
    return States;
}

TEST(GIFPainter, DisposalMethodsLeaveTheirPixels)
{
    using TRow = std::vector<TColor>;
    // Left in place.
    EXPECT_EQ(Disposal(1), (std::vector<TRow>{{clRed, clRed, clRed, clRed},
                                              {clRed, clBlue, clBlue, clRed},
                                              {clRed, clBlue, clBlue, clLime}}));
    // Restored to the background.
    EXPECT_EQ(Disposal(2), (std::vector<TRow>{{clRed, clRed, clRed, clRed},
                                              {clRed, clBlue, clBlue, clRed},
                                              {clRed, clWhite, clWhite, clLime}}));
    // Restored to the previous image.
    EXPECT_EQ(Disposal(3), (std::vector<TRow>{{clRed, clRed, clRed, clRed},
                                              {clRed, clBlue, clBlue, clRed},
                                              {clRed, clRed, clRed, clLime}}));
}

TEST(GIFPainter, AThreadedPainterStopsWhenAsked)
{
    // There is no TVirtualTime here, so the threaded painter waits 3 hundredths of real time per
    // frame.
    auto Image = Animation(2);
    Control(Image->Images()->SubImage(0), 3);
    Control(Image->Images()->SubImage(1), 3);
    Loop(Image->Images()->SubImage(0), 0); // for ever
    int Shown = 0;
    Image->OnFrameShown = [&](TObject*) { ++Shown; };
    TBitmap Target;
    Target.SetSize(4, 1);
    TGIFPainter* Painter = nullptr;
    Image->StartPainter(Painter, Target.Canvas(), Inline + TGIFPaintOptions{poThreaded},
                        TRect{0, 0, 4, 1});
    ASSERT_NE(Painter, nullptr);
    Painter->ResumePainter();
    // CheckSynchronize runs on this thread the calls queued by the painter, where OnFrameShown
    // counts. Four shows mean the loop went round twice.
    while (Shown < 4)
        CheckSynchronize(5);
    // StartPainter took Painter by reference, and StopAllPainters must set that same variable back
    // to null.
    Image->StopAllPainters();
    EXPECT_EQ(Painter, nullptr);
    EXPECT_TRUE(Image->Painters().empty());
}

// Several animations painted by threads of their own at once, half of them through the
// composition buffers; half stop when asked, the others go with their picture.
TEST(GIFPainter, ManyThreadedPaintersRunTogetherAndEndWhenStoppedOrFreed)
{
    constexpr int Pictures = 8;
    std::vector<std::unique_ptr<TGIFImage>> Images;
    std::vector<std::unique_ptr<TBitmap>> Targets;
    std::vector<TGIFPainter*> Painters(Pictures, nullptr);
    std::vector<int> Shown(Pictures, 0); // main thread only
    for (int P = 0; P < Pictures; ++P) {
        auto Image = Animation(3);
        for (int F = 0; F < 3; ++F)
            Control(Image->Images()->SubImage(F), 3, P % 2 == 0 ? 1 : 2);
        Loop(Image->Images()->SubImage(0), 0); // for ever
        // Shown is captured by reference and P by value, so each handler counts into its own slot.
        Image->OnFrameShown = [&Shown, P](TObject*) { ++Shown[P]; };
        auto Target = std::make_unique<TBitmap>();
        Target->SetSize(4, 1);
        Image->StartPainter(Painters[P], Target->Canvas(), Inline + TGIFPaintOptions{poThreaded},
                            TRect{0, 0, 4, 1});
        ASSERT_NE(Painters[P], nullptr);
        Images.push_back(std::move(Image));
        Targets.push_back(std::move(Target));
    }
    for (TGIFPainter* Painter : Painters)
        Painter->ResumePainter();
    // The deadline is on the real clock, so a painter that stalls fails the test instead of
    // hanging it.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // 6 shows are two rounds of the 3 frames for every painter.
    while (*std::min_element(Shown.begin(), Shown.end()) < 6 &&
           std::chrono::steady_clock::now() < Deadline)
        CheckSynchronize(100);
    EXPECT_GE(*std::min_element(Shown.begin(), Shown.end()), 6) << "every painter went round";

    for (int P = 0; P < Pictures; ++P) {
        // Pictures 0, 1, 4 and 5 are stopped, and 2, 3, 6 and 7 are destroyed, so each group has
        // one picture of each disposal method.
        if (P % 4 < 2) {
            Images[P]->StopAllPainters();
            EXPECT_EQ(Painters[P], nullptr);
            EXPECT_TRUE(Images[P]->Painters().empty());
        } else {
            // Each picture is stopped or destroyed in this loop. So every painter has ended before
            // Targets, declared after Images, is destroyed first at the end of the test.
            Images[P].reset(); // stops its painter and waits for it first
        }
    }
}

} // namespace
