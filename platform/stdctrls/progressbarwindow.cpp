// platform/stdctrls/progressbarwindow.cpp: the progress bar's window class.
#include "platform/stdctrls/progressbarwindow.h"

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

namespace {

constexpr int BlockGap = 2;

struct TProgressBarWindow {
    explicit TProgressBarWindow(HWND AWnd) : Wnd(AWnd) {}

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Moves to Value (clamped); the old position.
    int MoveTo(long long Value);
    int Shown(int P) const;
    void Paint(HDC DC);

    // The messages, each answered by one handler; the setters answer the old value.
    LRESULT SetRange(int AMin, int AMax);
    LRESULT GetRange(WPARAM Low, LPARAM Range) const;
    LRESULT SetStep(int AStep);
    LRESULT StepIt();

    HWND Wnd;
    int Min = 0;
    int Max = 100;
    int Pos = 0;
    int Step = 10;
};

int TProgressBarWindow::MoveTo(long long Value)
{
    const int Old = Pos;
    Pos = static_cast<int>(std::clamp<long long>(Value, Min, Max));
    // A move within one pixel or one block paints the same picture: nothing to redraw.
    if (Pos != Old && Shown(Pos) != Shown(Old))
        InvalidateRect(Wnd, nullptr, false);
    return Old;
}

// What Paint shows of the bar at position P: the filled length (smooth) or the count of
// blocks begun (blocks), in the geometry Paint uses.
int TProgressBarWindow::Shown(int P) const
{
    TRect R;
    GetClientRect(Wnd, R);
    // Inside the one-pixel sunken edge and the pixel Paint leaves within it.
    InflateRect(R, -2, -2);
    const DWORD Style = static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE));
    const bool Vertical = (Style & PBS_VERTICAL) != 0;
    const int Length = Vertical ? R.Height() : R.Width();
    const long long Span = static_cast<long long>(Max) - Min;
    if (Length <= 0 || Span <= 0)
        return 0;
    const int Filled = static_cast<int>((static_cast<long long>(P) - Min) * Length / Span);
    if (Filled <= 0)
        return 0;
    if (Style & PBS_SMOOTH)
        return std::min(Filled, Length);
    const int Block = std::max(2, (Vertical ? R.Width() : R.Height()) * 2 / 3);
    return (Filled - 1) / (Block + BlockGap) + 1;
}

void TProgressBarWindow::Paint(HDC DC)
{
    TRect R;
    GetClientRect(Wnd, R);
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(clBtnFace);
    DC->FillRect(R);
    DC->DrawEdge(R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    InflateRect(R, -1, -1);
    const DWORD Style = static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE));
    const bool Vertical = (Style & PBS_VERTICAL) != 0;
    const int Length = Vertical ? R.Height() : R.Width();
    const long long Span = static_cast<long long>(Max) - Min;
    // An empty range (Min = Max) shows an empty bar.
    if (Length <= 0 || Span <= 0)
        return;
    const int Filled = static_cast<int>((static_cast<long long>(Pos) - Min) * Length / Span);
    DC->Brush()->SetColor(clHighlight);
    auto Fill = [&](int From, int To) {
        To = std::min(To, Length);
        if (To <= From)
            return;
        if (Vertical)
            DC->FillRect(Rect(R.Left, R.Bottom - To, R.Right, R.Bottom - From));
        else
            DC->FillRect(Rect(R.Left + From, R.Top, R.Left + To, R.Bottom));
    };
    if (Style & PBS_SMOOTH) {
        Fill(0, Filled);
        return;
    }
    // Blocks two thirds as long as the bar is thick; the last one shows once partly reached.
    const int Block = std::max(2, (Vertical ? R.Width() : R.Height()) * 2 / 3);
    for (int At = 0; At < Filled; At += Block + BlockGap)
        Fill(At, At + Block);
}

LRESULT TProgressBarWindow::SetRange(int AMin, int AMax)
{
    const LRESULT Old = MakeLParam(Min & 0xFFFF, Max & 0xFFFF);
    Min = AMin;
    Max = std::max(Min, AMax);
    MoveTo(Pos);
    InvalidateRect(Wnd, nullptr, false);
    return Old;
}

LRESULT TProgressBarWindow::GetRange(WPARAM Low, LPARAM Range) const
{
    if (auto* Out = reinterpret_cast<TPBRange*>(Range)) {
        Out->iLow = Min;
        Out->iHigh = Max;
    }
    return Low != 0 ? Min : Max;
}

LRESULT TProgressBarWindow::SetStep(int AStep)
{
    const int Old = Step;
    Step = AStep;
    return Old;
}

// Past either end the position wraps round to the other.
LRESULT TProgressBarWindow::StepIt()
{
    long long Next = static_cast<long long>(Pos) + Step;
    if (Next > Max)
        Next = Min + (Next - Max);
    else if (Next < Min)
        Next = Max - (Min - Next);
    return MoveTo(Next);
}

LRESULT TProgressBarWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    switch (Msg) {
    case PBM_SETRANGE:
        return SetRange(static_cast<int>(LoWord(static_cast<WPARAM>(LParam))),
                        static_cast<int>(HiWord(static_cast<WPARAM>(LParam))));
    case PBM_SETRANGE32:
        return SetRange(static_cast<int>(WParam), static_cast<int>(LParam));
    case PBM_GETRANGE:
        return GetRange(WParam, LParam);
    case PBM_SETPOS:
        return MoveTo(static_cast<int>(WParam));
    case PBM_DELTAPOS:
        return MoveTo(static_cast<long long>(Pos) + static_cast<int>(WParam));
    case PBM_GETPOS:
        return Pos;
    case PBM_SETSTEP:
        return SetStep(static_cast<int>(WParam));
    case PBM_STEPIT:
        return StepIt();
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace

void RegisterProgressBarClass()
{
    RegisterControlClass(ProgressBarClassName, 0, ProgressBarWndProc);
}

LRESULT ProgressBarWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return ControlWindowProc<TProgressBarWindow>(Wnd, Msg, WParam, LParam);
}
