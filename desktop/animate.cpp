// desktop/animate.cpp: the animated bitmap: the frame timer, the frame arithmetic and the
// painting of one frame, opaque or with a colour showing the control's.
#include "desktop/animate.h"

#include "platform/loop/ttimer.h"

TAnimated::TAnimated(TComponent* AOwner) : TGraphicControl(AOwner), FBitMap(new TBitmap)
{
    // Drawing on the strip, or loading another, makes the frame laid out last stale.
    FBitMap->OnChange = [this](TObject*) { FLaid.clear(); };
    // Each branch of Paint covers the whole client area, either filled white or copied from the
    // strip, so the control can be marked opaque.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetBounds(Left(), Top(), 30, 30);
}

TAnimated::~TAnimated()
{
    StopTimer();
}

void TAnimated::StartTimer()
{
    // Without a positive interval no timer is made, even though FPlay stays set; a later
    // SetInterval with a positive value then starts it.
    if (FTimer != nullptr || FInterval <= 0)
        return;
    FTimer = new TTimer(nullptr);
    FTimer->SetInterval(static_cast<Cardinal>(FInterval));
    FTimer->OnTimer = [this](TObject*) { TimerTick(); };
}

void TAnimated::StopTimer()
{
    delete FTimer;
    FTimer = nullptr;
}

void TAnimated::SetPlay(bool Value)
{
    FPlay = Value;
    if (Value)
        StartTimer();
    else
        StopTimer();
}

void TAnimated::SetInterval(int Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    // The timer is remade rather than changed so that the new interval applies; it restarts only
    // while play is on.
    StopTimer();
    if (FPlay)
        StartTimer();
}

void TAnimated::SetFrameCount(int Value)
{
    if (Value < 1)
        throw EAnimatedError("FrameCount must be at least 1");
    FFrameCount = Value;
    // Calling SetFrame again takes the frame modulo the new count: frame 5 with a count of 3
    // becomes frame 2.
    if (FFrame >= FFrameCount)
        SetFrame(FFrame);
}

void TAnimated::SetFrame(int Value)
{
    // Any negative value goes to the last frame and larger values wrap: with 4 frames, -1 gives 3
    // and 4 gives 0.
    const int New = Value < 0 ? FFrameCount - 1 : Value % FFrameCount;
    if (New == FFrame)
        return;
    FFrame = New;
    if (OnChangeFrame)
        OnChangeFrame(this);
    Invalidate();
}

void TAnimated::SetBitMap(const TBitmap* Value)
{
    FBitMap->Assign(Value);
    FLaid.clear();
    // Only the height follows the strip; the width stays as it is and sets each frame's width.
    SetHeight(FBitMap->Empty() ? 30 : FBitMap->Height());
    Invalidate();
}

void TAnimated::SetTransparentColor(TColor Value)
{
    if (Value == FTransparentColor)
        return;
    FTransparentColor = Value;
    Invalidate();
}

void TAnimated::TimerTick()
{
    // Without Loop, playing stops on reaching frame 0 in reverse or the last frame forwards; a
    // strip started at that end wraps once first.
    if (FReverse) {
        SetFrame(FFrame - 1);
        if (FFrame == 0 && !FLoop)
            SetPlay(false);
    } else {
        SetFrame(FFrame + 1);
        if (FFrame == FFrameCount - 1 && !FLoop)
            SetPlay(false);
    }
}

void TAnimated::Paint()
{
    TCanvas* C = Canvas();
    const TRect Area = ClientRect();
    if (FBitMap->Empty()) {
        C->Brush()->SetColor(clWhite);
        C->FillRect(Area);
    } else {
        // With a width of 30, frame 2 is columns 60 to 90 of the strip.
        const TRect Src = Rect(Width() * FFrame, 0, Width() * (FFrame + 1), FBitMap->Height());
        // A negative colour, the default -1, means no colour shows through.
        if (FTransparentColor < 0) {
            C->CopyRect(Area, FBitMap->Canvas(), Src);
        } else {
            C->CopyRect(Area, LaidFrame(Src)->Canvas(), Rect(0, 0, Src.Width(), Src.Height()));
        }
    }
    if (ComponentState().Contains(csDesigning)) {
        C->Pen()->SetStyle(psDash);
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(Area);
    }
}

TBitmap* TAnimated::LaidFrame(const TRect& Src)
{
    // A change of control colour, transparent colour or frame size drops every laid frame.
    const TLaidKey Key{ColorToRGB(Color()), ColorToRGB(FTransparentColor), Src.Width(),
                       Src.Height()};
    if (!(FLaidKey == Key))
        FLaid.clear();
    FLaidKey = Key;
    // One laid picture per frame: a playing strip shows its frames in turn.
    if (FLaid.size() <= static_cast<std::size_t>(FFrame))
        FLaid.resize(static_cast<std::size_t>(FFrame) + 1);
    std::unique_ptr<TBitmap>& Laid = FLaid[static_cast<std::size_t>(FFrame)];
    if (Laid)
        return Laid.get();
    // The frame on the control's colour, the strip's pixels laid over it but where they have
    // the transparent colour.
    auto Frame = std::make_unique<TBitmap>();
    Frame->SetSize(Src.Width(), Src.Height());
    TCanvas* S = Frame->Canvas();
    S->Brush()->SetColor(Color());
    S->FillRect(Rect(0, 0, Src.Width(), Src.Height()));
    TCanvas* Strip = FBitMap->Canvas();
    for (int Y = 0; Y < Src.Height(); ++Y)
        for (int X = 0; X < Src.Width(); ++X) {
            // Columns beyond the strip's right edge keep the control's colour: on an 80-wide
            // strip, frame 2 at width 30 stops after X = 19.
            if (Src.Left + X >= FBitMap->Width())
                break;
            const TColor Pixel = Strip->Pixels(Src.Left + X, Y);
            if (Pixel != Key.Transparent)
                S->SetPixels(X, Y, Pixel);
        }
    Laid = std::move(Frame);
    return Laid.get();
}
