// platform/loop/ttimer.h: TTimer, the component that fires OnTimer every Interval milliseconds
// from the loop's timer table; with the window layer its timer belongs to a hidden window of its
// own and comes as WM_TIMER (so late ticks are merged, never queued up).
#pragma once

#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/types.h"

#include <cstdint>

TW_DECLARE_EXCEPTION(EOutOfResources, EOutOfMemory);

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Milliseconds; 0 stops the timer.
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal Value);

    TNotifyEvent OnTimer;

protected:
    // Fires OnTimer; an exception goes to the application's handler.
    virtual void Timer();

private:
    void UpdateTimer();
    void Tick();

    std::uintptr_t FTimerOwner = 0;
    bool FEnabled = true;
    Cardinal FInterval = 1000;
};
