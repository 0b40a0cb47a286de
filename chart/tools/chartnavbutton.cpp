// chart/tools/chartnavbutton.cpp: TChartNavButton.
#include "chart/tools/chartnavbutton.h"

#include "chart/tools/teenavigator.h"

TChartNavButton::TChartNavButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TChartNavButton::~TChartNavButton() = default;

void TChartNavButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    // Created on the first press with no owner; the button owns it.
    if (FRepeatTimer == nullptr) {
        FRepeatTimer = std::make_unique<TTimer>(nullptr);
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
    }
    // Each press restarts with the initial delay; TimerExpired switches to the shorter repeat
    // interval.
    FRepeatTimer->SetInterval(NavInitialRepeat);
    FRepeatTimer->SetEnabled(true);
}

void TChartNavButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Release stops repeating; the timer is kept for the next press.
    if (FRepeatTimer != nullptr)
        FRepeatTimer->SetEnabled(false);
    TSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TChartNavButton::TimerExpired(TObject*)
{
    FRepeatTimer->SetInterval(NavRepeat);
    // Clicks repeat only while the button is still down and holds the mouse capture.
    if (State() == bsDown && MouseCapture()) {
        try {
            Click();
        } catch (...) {
            // A throwing click stops the timer before the exception propagates, so it does not
            // fire again.
            FRepeatTimer->SetEnabled(false);
            throw;
        }
    }
}

void TChartNavButton::Paint()
{
    TSpeedButton::Paint();
    auto* Navigator = dynamic_cast<TCustomChartNavigator*>(Parent());
    // The focus mark is drawn only on the navigator's focused button while the navigator has
    // focus.
    if (Navigator == nullptr || !Navigator->Focused() || Navigator->FocusedButton() != FIndex)
        return;
    TRect R{3, 3, Width() - 3, Height() - 3};
    // While pressed, the mark moves one pixel right and down, e.g. corner 3,3 becomes 4,4.
    if (State() == bsDown) {
        R.Left += 1;
        R.Top += 1;
        R.Right += 1;
        R.Bottom += 1;
    }
    Canvas()->DrawFocusRect(R);
}
