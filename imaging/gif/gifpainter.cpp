// imaging/gif/gifpainter.cpp: the animation painter: timing, loop counts, the composition buffers
// of the disposal methods and the events.
#include "imaging/gif/gifpainter.h"

#include "imaging/gif/gifextensions.h"
#include "platform/gfx/canvas.h"
#include "platform/loop/wait.h"
#include "platform/rtl/clock.h"

#include <algorithm>

namespace {

// Makes a bitmap the size of R and sets its brush to Background without filling it, so later
// FillRect calls on it use that colour; callers copy the canvas into the bitmap when it needs
// content.
std::unique_ptr<TBitmap> NewBuffer(const TRect& R, TColor Background)
{
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(R.Width(), R.Height());
    Bitmap->Canvas()->Brush()->SetColor(Background);
    return Bitmap;
}

} // namespace

// The thread base is built with true, so a threaded painter does not run until ResumePainter. The
// constructor then scans every frame's graphic control extensions to decide which composition
// buffers the disposal methods will need.
TGIFPainter::TGIFPainter(TGIFPainter** Reference, TGIFPaintOptions AOptions, const TRect& ARect,
                         TCanvas* ACanvas, TGIFImage* AImage)
    : TThread(true), Options(AOptions), SpeedPercent(AImage->SpeedPercent()), FImage(AImage),
      FCanvas(ACanvas), FRect(ARect), FReference(Reference)
{
    // Publishes the painter into the caller's slot; DetachPainter clears the slot only while it
    // still holds this painter.
    if (FReference)
        *FReference = this;
    // The event exists only for a threaded, animated painter of more than one frame at
    // non-negative speed; Wait sleeps on it and StopPainter sets it to cut a delay short.
    if (Options.Contains(poThreaded) && Options.Contains(poAnimate) &&
        FImage->Images()->Count() > 1 && SpeedPercent >= 0)
        FEvent = std::make_unique<TEvent>(false, false);
    if (Threaded()) {
        SetFreeOnTerminate(true);
        // A self-freeing thread must leave the image's painter list and the caller's slot before
        // it is freed, so it detaches when it terminates.
        OnTerminate = [this](TObject*) { DetachPainter(); };
    }

    // The mask keeps only the red, green and blue bytes of the converted colour.
    FBackgroundColor = ColorToRGB(FImage->BackgroundColor()) & 0xFFFFFF;
    bool Restores = Options.Contains(poClearEachPass);
    bool Previous = false;
    for (int I = 0; I < FImage->Images()->Count(); ++I) {
        TGIFSubImage* Frame = FImage->Images()->SubImage(I);
        TGIFExtensionList* List = Frame->Extensions();
        for (int E = 0; E < List->Count(); ++E)
            if (auto* GCE = dynamic_cast<TGIFGraphicControlExtension*>(List->Extension(E))) {
                // Disposal 2 restores the frame's area to the background and disposal 3 restores
                // what was there before, so either one needs a composition buffer.
                Restores = Restores || GCE->DisposalMethod() == 2;
                Previous = Previous || GCE->DisposalMethod() == 3;
            }
    }
    const TRect Whole{0, 0, FRect.Width(), FRect.Height()};
    // The saved snapshot of the canvas is what a transparent restore copies back, so the area
    // shows what was behind the image rather than a flat colour.
    if (Restores && Options.Contains(poTransparent)) {
        FBackground = NewBuffer(FRect, FBackgroundColor);
        FBackground->Canvas()->CopyRect(Whole, FCanvas, FRect);
    }
    // Without any buffer, Paint draws each frame straight onto the canvas through
    // PaintFrameDirect. FBuffer starts as a copy of the canvas; FPreviousBuffer is only filled
    // when a disposal-3 frame needs it.
    if (Restores || Previous) {
        FBuffer = NewBuffer(FRect, FBackgroundColor);
        FBuffer->Canvas()->CopyRect(Whole, FCanvas, FRect);
        FPreviousBuffer = NewBuffer(FRect, FBackgroundColor);
    }
}

TGIFPainter::~TGIFPainter()
{
    // DetachPainter returns at once on a second call, so a painter that already detached when its
    // thread terminated is not detached twice.
    DetachPainter();
}

void TGIFPainter::ResumePainter()
{
    // A painter without a thread never starts here; its caller runs it through RunInCaller.
    if (Threaded())
        Resume();
}

void TGIFPainter::StopPainter()
{
    // The flag is set before the thread is woken so the woken loop sees the stop. Setting the
    // event ends a pending WaitFor early, and Resume lets a still-suspended thread run Execute and
    // leave.
    FStopped = true;
    Terminate();
    if (Threaded()) {
        if (FEvent)
            FEvent->SetEvent();
        Resume();
    }
}

void TGIFPainter::DetachPainter()
{
    // Idempotent: the flag makes every later call a no-op.
    if (FDetached)
        return;
    FDetached = true;
    if (FImage) {
        // The image's painter lock guards both the caller's slot and the image's painter list
        // while this painter is removed from them.
        std::lock_guard<std::recursive_mutex> Lock(FImage->PainterLock());
        if (FReference && *FReference == this)
            *FReference = nullptr;
        auto& List = FImage->Painters();
        List.erase(std::remove(List.begin(), List.end(), this), List.end());
    }
    // With FImage cleared, Paint returns at once and RunSynchronized's main-thread step skips its
    // work.
    FImage = nullptr;
    FBuffer.reset();
    FPreviousBuffer.reset();
    FBackground.reset();
}

void TGIFPainter::RunInCaller()
{
    // Only exceptions derived from Exception are kept in FKeptError instead of leaving the call;
    // any other kind propagates.
    try {
        Paint();
    } catch (const Exception&) {
        FKeptError = std::current_exception();
    }
}

void TGIFPainter::Execute()
{
    // Same handling as RunInCaller, but on the painter's own thread.
    try {
        Paint();
    } catch (const Exception&) {
        FKeptError = std::current_exception();
    }
}

void TGIFPainter::RunSynchronized(const std::function<void()>& Step)
{
    // Threaded steps run on the main thread via Synchronize, and FImage and the stop flag are
    // checked again there because DetachPainter or StopPainter may have run in the meantime.
    if (Stopped())
        return;
    if (Threaded())
        Synchronize([this, &Step] {
            if (FImage && !Stopped())
                Step();
        });
    else
        Step();
}

void TGIFPainter::FireEvent(const TNotifyEvent& Event)
{
    // Unset handlers are skipped; a set handler gets the painter as its sender.
    if (Event)
        RunSynchronized([this, &Event] { Event(this); });
}

// A painter without a thread sleeps in the message loop's wait, so the program stays responsive
// and a test clock drives it.
void TGIFPainter::Wait(int& WaitMs, std::uint32_t& LastTime, int& Carry)
{
    // FrameBitmap is called for the active frame and its result discarded; when threaded the call
    // is made on the main thread.
    TGIFSubImage* Frame = FImage->Images()->SubImage(FActiveFrame);
    if (Threaded())
        RunSynchronized([Frame] { Frame->FrameBitmap(); });
    else
        Frame->FrameBitmap();
    const std::uint32_t Now = GetTickCount();
    // The next delay is scaled by speed and corrected for drift. Now - LastTime - Carry wraps in
    // unsigned arithmetic, and the int cast gives the signed overshoot beyond the last planned
    // wait. Example: WaitMs 10, 20 ticks elapsed, Carry 0: Planned = 120 - 10 = 110; at 100
    // percent, (22000 + 100) / 200 = 110; at 50 percent, (22000 + 50) / 100 = 220. The result is
    // rounded and kept as Carry for the next call.
    if (SpeedPercent > 0) {
        const long long Planned =
            static_cast<long long>(WaitMs) * 12 - static_cast<int>(Now - LastTime - Carry) / 2;
        const long long Scaled = (Planned * 100 * 2 + SpeedPercent) / (2LL * SpeedPercent);
        WaitMs = static_cast<int>(Scaled);
        Carry = WaitMs;
    } else
        WaitMs = Threaded() ? -1 : 1000 * 12;
    LastTime = Now;
    if (Threaded()) {
        // Any result other than a timeout means the event was set, so the drift carry is dropped
        // and timing restarts from now. Without an event there is no sleep, only the same timing
        // reset.
        if ((WaitMs > 0 || SpeedPercent == 0) && FEvent) {
            const TWaitResult Result =
                FEvent->WaitFor(WaitMs < 0 ? INFINITE : static_cast<Cardinal>(WaitMs));
            if (Result != wrTimeout) {
                Carry = 0;
                LastTime = GetTickCount();
            }
        } else if (WaitMs > 0 || SpeedPercent == 0) {
            Carry = 0;
            LastTime = GetTickCount();
        }
        return;
    }
    // Without a thread, the wait is pumped through the message loop in slices of at most 100. Each
    // slice subtracts the ticks actually elapsed. The wait ends early on stop, on a restart
    // request, or when the loop reports quit, which stops the painter.
    if (WaitMs < 1)
        WaitMs = 1;
    std::uint32_t Mark = GetTickCount();
    while (WaitMs > 0 && !Stopped() && !FRestartRequested) {
        const TPumpResult Result = WaitUntil(
            [this] { return Stopped() || FRestartRequested.load(); }, std::min(WaitMs, 100));
        WaitMs -= static_cast<int>(GetTickCount() - Mark);
        Mark = GetTickCount();
        if (Result == prQuit) {
            StopPainter();
            break;
        }
    }
}

void TGIFPainter::Paint()
{
    if (!FImage)
        return;
    // Setting the request lets the outer loop run once. A later request made while painting ends
    // the current pass and starts again from frame 0, firing OnPaintStart again.
    FRestartRequested = true;
    while (FRestartRequested && !Stopped()) {
        FActiveFrame = 0;
        FireEvent(OnPaintStart);
        FFirstFrameShown = false;
        FRestartRequested = false;

        // One pass unless a loop extension changes the count. A threaded painter's first frame is
        // shown without waiting (WaitMs 0), while one without a thread first pumps messages for 1
        // tick.
        int LoopsLeft = 1;
        int RestartFrame = 0;
        bool LoopSeen = false;
        int WaitMs = Threaded() ? 0 : 1;
        FPreviousDisposal = 1;
        std::uint32_t LastTime = GetTickCount();
        int Carry = 0;
        // Without a thread the animation runs inside the caller, so it never loops for ever.
        const bool Forever = Options.Contains(poLoopForever) && Threaded();

        while ((LoopsLeft != 0 || Forever) && !Stopped() && !FRestartRequested) {
            FActiveFrame = RestartFrame;
            // OnPassStart is skipped on the first pass, because no frame has been shown yet.
            if (FFirstFrameShown)
                FireEvent(OnPassStart);
            while (FActiveFrame < FImage->Images()->Count() && !Stopped() && !FRestartRequested) {
                TGIFSubImage* Frame = FImage->Images()->SubImage(FActiveFrame);
                // An empty frame ends the pass.
                if (Frame->Empty())
                    break;
                if (WaitMs > 0)
                    Wait(WaitMs, LastTime, Carry);
                else
                    std::this_thread::yield();
                if (Stopped())
                    break;
                FireEvent(OnFrameShow);
                if (Stopped())
                    break;

                // A frame without a graphic control extension is painted with disposal 1.
                FDisposal = 1;
                TGIFExtensionList* List = Frame->Extensions();
                for (int E = 0; E < List->Count(); ++E) {
                    TGIFExtension* Ext = List->Extension(E);
                    // Only the first loop extension counts; it sets the pass count and makes later
                    // passes start at its frame. Threaded, a count of 0 or poLoopForever becomes
                    // -1, which is never decremented. Example: Loops() 2 gives two passes; without
                    // a thread, Loops() 0 gives a single pass.
                    if (auto* Loop = dynamic_cast<TGIFAppExtNSLoop*>(Ext)) {
                        if (!LoopSeen) {
                            LoopSeen = true;
                            LoopsLeft = Loop->Loops();
                            if ((LoopsLeft == 0 || Options.Contains(poLoopForever)) && Threaded())
                                LoopsLeft = -1;
                            RestartFrame = FActiveFrame;
                        }
                    } else if (auto* GCE = dynamic_cast<TGIFGraphicControlExtension*>(Ext))
                        FDisposal = GCE->DisposalMethod();
                }

                // Drawing runs on the main thread when the painter is threaded.
                RunSynchronized([this] {
                    if (FBuffer)
                        PaintFrameBuffered();
                    else
                        PaintFrameDirect();
                });
                FPreviousDisposal = FDisposal;
                if (Stopped())
                    break;

                // With no delay given, the wait is 10. A given delay is raised to at least 3, and
                // capped at 1000 without a thread.
                WaitMs = 10;
                if (TGIFGraphicControlExtension* GCE = Frame->GraphicControlExtension())
                    if (GCE->DelayHundredths() != 0) {
                        WaitMs = std::max(GCE->DelayHundredths(), 3);
                        if (!Threaded())
                            WaitMs = std::min(WaitMs, 1000);
                    }

                // An OnFrameShown handler may set FActiveFrame to jump; the painter advances only
                // if the handler left it unchanged.
                const int Remembered = FActiveFrame;
                FireEvent(OnFrameShown);
                if (Stopped())
                    break;
                if (FActiveFrame == Remembered)
                    ++FActiveFrame;
                // Without poAnimate only the first frame is drawn.
                if (!Options.Contains(poAnimate))
                    break;
            }
            if (LoopsLeft > 0)
                --LoopsLeft;
            // A further pass needs both poAnimate and poLoop.
            if (!(Options.Contains(poAnimate) && Options.Contains(poLoop)))
                break;
        }
    }
    // -1 marks that no frame is active while OnPaintEnd runs.
    FActiveFrame = -1;
    FireEvent(OnPaintEnd);
}

void TGIFPainter::PaintFrameDirect()
{
    TGIFSubImage* Frame = FImage->Images()->SubImage(FActiveFrame);
    // Used when no buffer was built, so disposal methods have no effect here.
    Frame->DrawFrame(FCanvas, FRect, Options.Contains(poTransparent), Options.Contains(poTile));
    FFirstFrameShown = true;
}

void TGIFPainter::RestoreFrameArea(TGIFSubImage* Frame, TBitmap* Buffer)
{
    // A zero-sized image would divide by zero in the scaling below, so nothing is restored.
    const int PW = FImage->Width(), PH = FImage->Height();
    if (PW <= 0 || PH <= 0)
        return;
    TCanvas* C = Buffer->Canvas();
    const TRect Whole{0, 0, FRect.Width(), FRect.Height()};
    // Frame bounds are scaled from image coordinates to the paint rectangle. Example: image width
    // 100, paint width 200, frame left 10 and width 20 give 20 to 60.
    const TRect Scaled{static_cast<int>(static_cast<long long>(Frame->Left()) * Whole.Width() / PW),
                       static_cast<int>(static_cast<long long>(Frame->Top()) * Whole.Height() / PH),
                       static_cast<int>(static_cast<long long>(Frame->Left() + Frame->Width()) *
                                        Whole.Width() / PW),
                       static_cast<int>(static_cast<long long>(Frame->Top() + Frame->Height()) *
                                        Whole.Height() / PH)};
    const bool Tile = Options.Contains(poTile);
    // For transparent painting the saved background is copied back. Tiled copies step by the image
    // size and use the unscaled frame rectangle at each repeat.
    if (Options.Contains(poTransparent) && FBackground) {
        if (Tile) {
            for (int Y = Frame->Top(); Y < Whole.Bottom; Y += PH)
                for (int X = Frame->Left(); X < Whole.Right; X += PW) {
                    const TRect R{X, Y, X + Frame->Width(), Y + Frame->Height()};
                    C->CopyRect(R, FBackground->Canvas(), R);
                }
        } else
            C->CopyRect(Scaled, FBackground->Canvas(), Scaled);
        return;
    }
    // Non-transparent tiled restores of a frame smaller in both directions fill each repeat with
    // the image's paint background colour. The brush is then set back to the background colour the
    // other fills expect.
    if (Tile && Frame->Width() != PW && Frame->Height() != PH) {
        C->Brush()->SetColor(ColorToRGB(FImage->PaintBackground()));
        for (int Y = Frame->Top(); Y < Whole.Bottom; Y += PH)
            for (int X = Frame->Left(); X < Whole.Right; X += PW)
                C->FillRect(TRect{X, Y, X + Frame->Width(), Y + Frame->Height()});
        C->Brush()->SetColor(FBackgroundColor);
        return;
    }
    C->Brush()->SetColor(FBackgroundColor);
    C->FillRect(Scaled);
}

void TGIFPainter::PaintFrameBuffered()
{
    TGIFSubImage* Frame = FImage->Images()->SubImage(FActiveFrame);
    // On frame 0 with poClearEachPass, the frame's area in FBuffer is cleared first, so the last
    // pass's composition does not show through.
    const bool ClearFirst = Options.Contains(poClearEachPass) && FActiveFrame == 0;
    const TRect Whole{0, 0, FRect.Width(), FRect.Height()};
    const bool Transparent = Options.Contains(poTransparent);
    const bool Tile = Options.Contains(poTile);

    TBitmap* Target = nullptr; // the buffer drawn into, or nil for the canvas itself
    bool Copy = true;
    // Disposals 0 to 2 draw into FBuffer, which keeps the running composition. Disposal 3 must
    // leave FBuffer unchanged. After a frame of disposal 0 or 1, it draws straight onto the
    // canvas. After disposal 2 or 3, it draws into a copy of FBuffer in FPreviousBuffer. Any other
    // combination draws nothing.
    switch (FDisposal) {
    case 0:
    case 1:
    case 2:
        Target = FBuffer.get();
        break;
    case 3:
        if (FPreviousDisposal <= 1) {
            Copy = false;
        } else if (FPreviousDisposal <= 3) {
            FPreviousBuffer->Canvas()->CopyRect(Whole, FBuffer->Canvas(), Whole);
            Target = FPreviousBuffer.get();
        } else
            return;
        break;
    default:
        return;
    }
    if (ClearFirst)
        RestoreFrameArea(Frame, FBuffer.get());
    if (Target)
        Frame->DrawFrame(Target->Canvas(), Whole, Transparent, Tile);
    else
        Frame->DrawFrame(FCanvas, FRect, Transparent, Tile);
    // The composed buffer replaces the whole paint rectangle on the canvas.
    if (Target && Copy)
        FCanvas->CopyRect(FRect, Target->Canvas(), Whole);
    // Disposal 2 clears the frame's area in FBuffer only after the copy, so this frame stays
    // visible while the next one composes over background.
    if (FDisposal == 2)
        RestoreFrameArea(Frame, FBuffer.get());
    FFirstFrameShown = true;
}
