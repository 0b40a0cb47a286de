// platform/stdctrls/progressbar.cpp: TProgressBar.
#include "platform/stdctrls/progressbar.h"

#include "platform/stdctrls/progressbarwindow.h"

#include <algorithm>

// The default bounds keep the current position but set 150 by 16.
TProgressBar::TProgressBar(TComponent* AOwner) : TWrappedControl(AOwner, ProgressBarWndProc)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetBounds(Left(), Top(), 150, 16);
}

TProgressBar::~TProgressBar()
{
    // The window is destroyed here, while the control is still a TProgressBar.
    Destroying();
    DestroyHandle();
}

void TProgressBar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // The window class is registered before the window is created, so it exists by the time of
    // creation.
    RegisterProgressBarClass();
    if (FOrientation == TProgressBarOrientation::pbVertical)
        Params.Style |= PBS_VERTICAL;
    if (FSmooth)
        Params.Style |= PBS_SMOOTH;
}

void TProgressBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // A new window starts with the range, step and position kept on the control.
    Perform(PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    Perform(PBM_SETSTEP, static_cast<WPARAM>(FStep), 0);
    Perform(PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

void TProgressBar::DestroyWnd()
{
    // The window's position is kept in FPosition so that the next window, for example after
    // RecreateWnd, starts from it.
    if (WindowHandle() != 0)
        FPosition = static_cast<int>(Perform(PBM_GETPOS, 0, 0));
    TWinControl::DestroyWnd();
}

// Max never drops below Min, and the position is pulled into the new range. With 0..100 at
// position 80, SetMax(50) leaves 0..50 at position 50.
void TProgressBar::SetParams(int AMin, int AMax)
{
    FMin = AMin;
    FMax = std::max(AMin, AMax);
    FPosition = std::clamp(FPosition, FMin, FMax);
    if (HandleAllocated())
        Perform(PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}

void TProgressBar::SetMin(int Value)
{
    // Raising Min past Max drags Max with it: on 0..100, SetMin(150) gives 150..150.
    if (Value != FMin)
        SetParams(Value, std::max(Value, FMax));
}

void TProgressBar::SetMax(int Value)
{
    // Lowering Max below Min drags Min down to it.
    if (Value != FMax)
        SetParams(std::min(FMin, Value), Value);
}

int TProgressBar::Position() const
{
    // The window moves its own position through StepIt and StepBy, so when there is one, its value
    // is the current one.
    if (WindowHandle() != 0)
        return static_cast<int>(const_cast<TProgressBar*>(this)->Perform(PBM_GETPOS, 0, 0));
    return FPosition;
}

void TProgressBar::SetPosition(int Value)
{
    FPosition = std::clamp(Value, FMin, FMax);
    if (HandleAllocated())
        Perform(PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

void TProgressBar::SetStep(int Value)
{
    FStep = Value;
    if (HandleAllocated())
        Perform(PBM_SETSTEP, static_cast<WPARAM>(Value), 0);
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    // PBS_VERTICAL only takes effect when the window is created.
    RecreateWnd();
}

void TProgressBar::SetSmooth(bool Value)
{
    if (FSmooth == Value)
        return;
    FSmooth = Value;
    // PBS_SMOOTH is a creation style too, so the window is remade.
    RecreateWnd();
}

void TProgressBar::StepIt()
{
    if (HandleAllocated()) {
        Perform(PBM_STEPIT, 0, 0);
        return;
    }
    // Without a window, the step is worked out here in 64 bits so FPosition + FStep cannot
    // overflow. With 0..100, position 95 and step 10, 105 wraps to 0 + 5 = 5. A step carrying it
    // below Min is clamped to Min.
    long long Next = static_cast<long long>(FPosition) + FStep;
    if (Next > FMax)
        Next = FMin + (Next - FMax);
    FPosition = static_cast<int>(std::clamp<long long>(Next, FMin, FMax));
}

void TProgressBar::StepBy(int Delta)
{
    // Unlike StepIt, StepBy never wraps: without a window, the sum is clamped, so 95 + 10 on
    // 0..100 stops at 100.
    if (HandleAllocated())
        Perform(PBM_DELTAPOS, static_cast<WPARAM>(Delta), 0);
    else
        FPosition = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(FPosition) + Delta, FMin, FMax));
}
